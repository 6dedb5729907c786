// Lines, polylines and polygons: the words each command carries, the colour
// and Gouraud rules, the words a line leaves, and the calls each makes.
#include <vector>

#include "tests/recompiled/saturn/mnk/math_vdp1/vdp1_fixture.h"

namespace {
using namespace vdp1_test;
using namespace p_mnk;
using namespace p_mnk::vdp1;

constexpr u32 kArea = 0x060C4000, kVertices = 0x060C3F00;

struct Call {
    u32 target, r4, r5, r6, pr;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;

class LineCommands : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        g_calls.clear();
        // The r5 slot of the log holds the command count as it stands during the call, not a
        // register, which shows that the count is raised after the link.
        stand_in(kChainLink, [](SH2Context& c) {
            g_calls.push_back({kChainLink, c.r[4], get32(kCommandCount), 0, c.pr});
            c.pc = c.pr;
        });
        // The word copy, done as the library's own does it.
        stand_in(kCopyWords, [](SH2Context& c) {
            g_calls.push_back({kCopyWords, c.r[4], c.r[5], c.r[6], c.pr});
            for (u32 i = 0; i < c.r[6]; i++)
                put16(c.r[4] + 2 * i, get16(c.r[5] + 2 * i));
            c.pc = c.pr;
        });
        put16(kClutLink, 0x2000);
        put16(kBufferGouraudLink, 0x3000);
        reset_area();
        put_words(kVertices, {1, 2, 3, 4, 5, 6, 7, 8});
    }
    // Marks three records' worth of words with 0xEE00 plus their offset, so a word the routine
    // leaves alone can be told from one it writes, even where it writes zero.
    void reset_area() {
        g_calls.clear();
        put32(kCommandWrite, kArea);
        put32(kCommandCount, 0);
        for (u32 o = 0; o < 96; o += 2)
            put16(kArea + o, 0xEE00 + o);
        ctx.poll_budget = kBudget;
    }
    // The table number goes on the stack and the other four arguments in r4 to r7. The callee
    // leaves the stacked word in place, hence r15 at kStack - 4 until it is reset here.
    void append(SH2Fn fn, u32 level, u32 mode, u32 colour, u32 gouraud) {
        push(ctx, gouraud);
        ctx.r[4] = level;
        ctx.r[5] = mode;
        ctx.r[6] = colour;
        ctx.r[7] = kVertices;
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        ctx.r[15] = kStack;
    }
};

TEST_F(LineCommands, colour_and_gouraud_words_follow_the_mode_and_table_number) {
    struct Case {
        u32 mode, colour, gouraud;
        u32 colour_word, gouraud_word;
    };
    // Modes 0x08 and 0xC8 give the link base plus four times the colour: 0x2000 + 4 * 3 = 0x200C,
    // and 0x4001 wraps to 0x2004. Modes 0x28 and 0xC0 store the colour's low half. A table number
    // whose low half is 0xFFFF gives 0; others are added to 0x3000 in 16 bits, so 0xD000 wraps to
    // 0.
    const Case cases[] = {
        {0x0008, 3, 0x0000FFFF, 0x200C, 0},
        {0x00C8, 3, 0x0001FFFF, 0x200C, 0},
        {0x0028, 3, 0, 0x0003, 0x3000},
        {0x00C0, 0x12345, 2, 0x2345, 0x3002},
        {0x0008, 0x4001, 0xFFFFD000, 0x2004, 0x0000},
        {0x10008, 1, 0xABCD0001, 0x2004, 0x3001},
    };
    for (SH2Fn fn : {f_0605C30C, f_0605C3B4, f_0605C42C}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mode * 0x10000 + c.colour);
            reset_area();
            append(fn, 0, c.mode, c.colour, c.gouraud);
            EXPECT_EQ(get16(kArea + 4), c.mode & 0xFFFF);
            EXPECT_EQ(get16(kArea + 6), c.colour_word);
            EXPECT_EQ(get16(kArea + 28), c.gouraud_word);
        }
    }
}

TEST_F(LineCommands, each_kind_writes_its_control_word_and_vertices) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 control, link_ret, copy_ret;
        u32 vertex_words;
    };
    const Case cases[] = {
        {"line", f_0605C30C, 0x1006, 0x0605C31E, 0, 4},
        {"polyline", f_0605C3B4, 0x1005, 0x0605C3C8, 0x0605C40A, 8},
        {"polygon", f_0605C42C, 0x1004, 0x0605C440, 0x0605C482, 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset_area();
        mark_saved();
        append(k.fn, 5, 0x0004, 0x7FFF, 0xFFFF);
        expect_saved();
        std::vector<Call> want = {{kChainLink, 5, 0, 0, k.link_ret}};
        // A zero copy_ret marks the line, which stores its four vertex words without calling the
        // word copy.
        if (k.copy_ret != 0) want.push_back({kCopyWords, kArea + 12, kVertices, 8, k.copy_ret});
        EXPECT_EQ(g_calls, want);
        EXPECT_EQ(ticks(), int(want.size()));
        for (u32 o = 0; o < 32; o += 2) {
            u32 expect = 0xEE00 + o;
            if (o == 0) expect = k.control;
            if (o == 4) expect = 0x0004;
            if (o == 6) expect = 0x7FFF;
            // Offset 12 expects 1 and offset 18 expects 4; a line stops there, so offset 20 must
            // still hold 0xEE14, while the other two kinds run on to 8 at offset 26.
            if (o >= 12 && o < 12 + 2 * k.vertex_words) expect = (o - 12) / 2 + 1;
            if (o == 28) expect = 0;
            EXPECT_EQ(get16(kArea + o), expect) << o;
        }
        EXPECT_EQ(get32(kCommandWrite), kArea + 32);
        EXPECT_EQ(get32(kCommandCount), 1u);
    }
}

TEST_F(LineCommands, appends_in_a_row_take_consecutive_records_and_numbers) {
    append(f_0605C42C, 1, 0, 0, 0xFFFF);
    append(f_0605C30C, 2, 0, 0, 0xFFFF);
    append(f_0605C3B4, 40, 0, 0, 0xFFFF);
    std::vector<u32> numbers, levels;
    // Polygon and polyline also log a word copy, so the link calls are filtered out before levels
    // and numbers are compared.
    for (const Call& c : g_calls)
        if (c.target == kChainLink) {
            levels.push_back(c.r4);
            numbers.push_back(c.r5);
        }
    EXPECT_EQ(levels, (std::vector<u32>{1, 2, 40}));
    EXPECT_EQ(numbers, (std::vector<u32>{0, 1, 2}));
    EXPECT_EQ(get16(kArea), 0x1004u);
    EXPECT_EQ(get16(kArea + 32), 0x1006u);
    EXPECT_EQ(get16(kArea + 64), 0x1005u);
    EXPECT_EQ(get32(kCommandWrite), kArea + 96);
}

} // namespace
