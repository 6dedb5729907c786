// Local coordinates and clipping: the command words each writes, the words it
// leaves, the chain link it asks for, and the records and numbers it takes.
#include <vector>

#include "tests/recompiled/saturn/mnk/math_vdp1/vdp1_fixture.h"

namespace {
using namespace vdp1_test;
using namespace p_mnk;
using namespace p_mnk::vdp1;

constexpr u32 kArea = 0x060C4000, kPoint = 0x060C3F00;

// What the chain link sees when it is called: the level, the command count at that moment and the
// return address, which tells the three callers apart.
struct Link {
    u32 level, number, pr;
    bool operator==(const Link&) const = default;
};
std::vector<Link> g_links;

class ClippingCommands : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        g_links.clear();
        stand_in(kChainLink, [](SH2Context& c) {
            g_links.push_back({c.r[4], get32(kCommandCount), c.pr});
            c.r[5] = c.r[6] = c.r[7] = 0xDEAD;
            c.pc = c.pr;
        });
        put32(kCommandWrite, kArea);
        put32(kCommandCount, 0);
        // Every word of the two records gets a different mark, so a stray write shows which word
        // it hit.
        for (u32 o = 0; o < 64; o += 2)
            put16(kArea + o, 0xEE00 + o);
    }
    void append(SH2Fn fn, u32 level, i16 x, i16 y) {
        // Two marks follow the coordinates, to be noticed if more than x and y were copied.
        put_words(kPoint, {u16(x), u16(y), 0x7777, 0x8888});
        ctx.r[4] = level;
        ctx.r[5] = kPoint;
        run(fn);
    }
};

TEST_F(ClippingCommands, each_command_writes_only_its_own_words) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 control, ret;
        // Whether the command fills the coordinate pair at bytes 12 and 14, and the pair at 20 and
        // 22.
        bool a, c;
    };
    const Case cases[] = {
        {"local coordinates", f_0605C260, 0x100A, 0x0605C26A, true, false},
        {"system clipping", f_0605C29C, 0x1009, 0x0605C2A8, false, true},
        {"user clipping", f_0605C2D4, 0x1008, 0x0605C2DE, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_links.clear();
        put32(kCommandWrite, kArea);
        put32(kCommandCount, 0);
        // The marks are laid down again, as the command before has overwritten some of them.
        for (u32 o = 0; o < 64; o += 2)
            put16(kArea + o, 0xEE00 + o);
        ctx.poll_budget = kBudget;
        put32(kLocalX, 0x11111111);
        put32(kLocalY, 0x22222222);
        mark_saved();
        append(k.fn, 3, -16, 200);
        expect_saved();
        // The link is asked for with number 0, so the count goes up only after the call.
        EXPECT_EQ(g_links, (std::vector<Link>{{3, 0, k.ret}}));
        EXPECT_EQ(ticks(), 1);
        // Word by word, the record must hold the control word and the chosen pairs, with -16
        // stored as 0xFFF0, and the old marks elsewhere.
        for (u32 o = 0; o < 32; o += 2) {
            u32 want = 0xEE00 + o;
            if (o == 0) want = k.control;
            if (k.a && o == 12) want = 0xFFF0;
            if (k.a && o == 14) want = 0x00C8;
            if (k.c && o == 20) want = 0xFFF0;
            if (k.c && o == 22) want = 0x00C8;
            EXPECT_EQ(get16(kArea + o), want) << o;
        }
        const bool local = k.fn == f_0605C260;
        // Only the local coordinates are remembered, widened with their sign to 32 bits; both
        // clipping commands leave the stored origin alone.
        EXPECT_EQ(get32(kLocalX), local ? 0xFFFFFFF0u : 0x11111111u);
        EXPECT_EQ(get32(kLocalY), local ? 200u : 0x22222222u);
        EXPECT_EQ(get32(kCommandWrite), kArea + 32);
        EXPECT_EQ(get32(kCommandCount), 1u);
    }
}

// Nothing is reset between the three calls, so each must start where the one before ended: records
// 32 bytes apart, numbers 0, 1 and 2.
TEST_F(ClippingCommands, the_frame_pair_takes_consecutive_records_and_numbers) {
    append(f_0605C29C, 0, 351, 223);
    append(f_0605C260, 0, 176, 112);
    append(f_0605C2D4, 9, 10, 20);
    EXPECT_EQ(g_links, (std::vector<Link>{{0, 0, 0x0605C2A8}, {0, 1, 0x0605C26A}, {9, 2, 0x0605C2DE}}));
    EXPECT_EQ(get16(kArea + 20), 351u);
    EXPECT_EQ(get16(kArea + 22), 223u);
    EXPECT_EQ(get16(kArea + 32 + 12), 176u);
    EXPECT_EQ(get16(kArea + 32 + 14), 112u);
    EXPECT_EQ(get16(kArea + 64 + 12), 10u);
    EXPECT_EQ(get16(kArea + 64 + 22), 20u);
    EXPECT_EQ(get32(kCommandWrite), kArea + 96);
    EXPECT_EQ(get32(kCommandCount), 3u);
}

} // namespace
