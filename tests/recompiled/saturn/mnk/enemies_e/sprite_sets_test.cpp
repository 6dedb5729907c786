// Sprite sets: the size of one pattern by the format tag (low 16 bits kept,
// unknown tags clearing the pattern word), the set load and the character's
// VRAM word; the transfer's entry choice, its wait for the running copy after
// the decoding, and its tail call with the signed byte count.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

constexpr u32 kSlot = 0x06030000;
constexpr u32 kSetTable = 0x06031000;
constexpr u32 kSetRecord = 0x06031100;
// The pattern entries, 8 bytes each: the format tag word, width and height bytes, and the data
// address at +4.
constexpr u32 kArray = 0x06031200;
constexpr u32 kBuffer = 0x060951A4;

struct Call {
    u32 at, r4, r5, r6, r7;
};
std::vector<Call> g_calls;
int g_busy; // answers of 2 before the copy service is idle
template <u32 At> void recorder(SH2Context& ctx) {
    g_calls.push_back({At, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    // Set high bits show that only the low word, 0x8123, reaches the slot.
    if (At == 0x0605BF8C) ctx.r[0] = 0xFFFF8123;
    // Counts down once per poll: g_busy = 2 answers 2, 2, then 0, making three polls.
    if (At == 0x0606232E) ctx.r[0] = g_busy-- > 0 ? 2 : 0;
    rts(ctx);
}
std::vector<u32> order() {
    std::vector<u32> v;
    for (const Call& c : g_calls)
        v.push_back(c.at);
    return v;
}

class SpriteSets : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_calls.clear();
        g_busy = 0;
        stand_in(0x0600DAE8, recorder<0x0600DAE8>);
        stand_in(0x0605BF8C, recorder<0x0605BF8C>);
        stand_in(0x06004704, recorder<0x06004704>);
        stand_in(0x0606232E, recorder<0x0606232E>);
        stand_in(0x0606220E, recorder<0x0606220E>);
        // The chain the set-up follows: table pointer, entry 5, set record, and the pattern
        // array's address at +12.
        put32(0x060B59AC, kSetTable);
        put32(kSetTable + 4 * 5, kSetRecord);
        put32(kSetRecord + 12, kArray);
    }
    // Both defaults carry stray high bits: r5 must count as set 5, and r6 as the signed word
    // 0xFFF3, or -13.
    void run(SH2Fn fn, u32 r5 = 0x00010005, u32 r6 = 0x0001FFF3) {
        ctx.r[4] = kSlot;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        // A marker that must survive the call, so a routine that multiplies has to restore MACL.
        ctx.macl = 0x24681357;
        mark_saved();
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.macl, 0x24681357u);
        expect_saved();
    }
};

TEST_F(SpriteSets, set_up_sizes_one_pattern_by_its_format_tag) {
    // Size is width * height times 4, 8 or 16 by tag: 3 * 5 * 4 = 60, 4 * 32 * 8 = 1024, 2 * 16 *
    // 16 = 512. Only the low word is kept, so 64 * 64 * 16 = 0x10000 becomes 0 and 255 * 255 * 4 =
    // 0x3F804 becomes 0xF804. A size of 0 under a known tag leaves the pattern word at 7; an
    // unknown tag clears it too.
    struct Case {
        u16 tag;
        u8 w, h;
        u32 size, pattern;
    } const cases[] = {
        {0x4346, 3, 5, 60, 7},    {0x5046, 3, 5, 60, 7},    {0x434B, 4, 32, 1024, 7},
        {0x434E, 4, 32, 1024, 7}, {0x4350, 4, 32, 1024, 7}, {0x504B, 4, 32, 1024, 7},
        {0x504E, 4, 32, 1024, 7}, {0x5050, 4, 32, 1024, 7}, {0x4443, 2, 16, 512, 7},
        {0x4443, 64, 64, 0, 7},   {0x434B, 0, 32, 0, 7},    {0x434C, 4, 32, 0, 0},
        {0x5253, 4, 32, 0, 0},    {0x504C, 1, 1, 0, 0},     {0x4346, 255, 255, 0xF804, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.tag << " " << int(c.w) << " " << int(c.h));
        g_calls.clear();
        put16(kArray, c.tag);
        put_bytes(kArray + 2, {c.w, c.h});
        put16(kSlot + 0x14, 7);
        // Filled beforehand so that a size of 0 is seen to be written.
        put16(kSlot + 0x32, 0xAAAA);
        run(f_0604DEF0);
        EXPECT_EQ(get16(kSlot + 0x32), c.size);
        EXPECT_EQ(get16(kSlot + 0x14), c.pattern);
        EXPECT_EQ(get32(kSlot + 0x84), kArray);
        EXPECT_EQ(get16(kSlot + 0x1A), 0x8123u);
        ASSERT_EQ(order(), (std::vector<u32>{0x0600DAE8, 0x0605BF8C}));
        EXPECT_EQ(g_calls[0].r4, kArray);
        EXPECT_EQ(g_calls[0].r5, 0u);
        EXPECT_EQ(g_calls[0].r6, 0xFFFFFFF3u) << "the character sign-extended";
        EXPECT_EQ(g_calls[0].r7, 0u);
        EXPECT_EQ(g_calls[1].r4, 0xFFFFFFF3u);
    }
}

TEST_F(SpriteSets, transfer_decodes_the_current_pattern_then_waits_then_copies) {
    // Pattern words count from 1, so the entry is kArray + 8 * (pattern - 1): 3 selects kArray +
    // 16. The size word is sign-extended into the byte count, turning 0x8000 into 0xFFFF8000.
    struct Case {
        u32 pattern, entry;
        int busy;
        u32 size, count;
    } const cases[] = {
        {1, kArray, 0, 60, 60},
        {3, kArray + 16, 2, 0x0400, 0x400},
        {2, kArray + 8, 1, 0x8000, 0xFFFF8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        g_calls.clear();
        g_busy = c.busy;
        put16(kSlot + 0x14, c.pattern);
        put32(kSlot + 0x84, kArray);
        put16(kSlot + 0x1A, 0x9001);
        put16(kSlot + 0x32, c.size);
        // A different data address for each pattern, so the decoder's r5 reveals which entry was
        // read.
        put32(c.entry + 4, 0x06040000 + c.pattern);
        run(f_0604DFE0);
        std::vector<u32> expected{0x06004704};
        // One poll for each busy answer plus the one that finds the service idle, hence <=.
        for (int i = 0; i <= c.busy; i++)
            expected.push_back(0x0606232E);
        expected.push_back(0x0606220E);
        ASSERT_EQ(order(), expected);
        EXPECT_EQ(g_calls[0].r4, kBuffer);
        EXPECT_EQ(g_calls[0].r5, 0x06040000 + c.pattern);
        const Call& copy = g_calls.back();
        // The slot's VRAM word counts units of 8 bytes and is taken as unsigned: 0x9001 gives
        // 0x25C48008 despite its top bit.
        EXPECT_EQ(copy.r4, 0x25C00000u + 8 * 0x9001);
        EXPECT_EQ(copy.r5, kBuffer);
        EXPECT_EQ(copy.r6, c.count);
    }
    g_calls.clear();
    // With entries counted from 1, word 0 selects none, so there must be no decoding, poll or
    // copy.
    put16(kSlot + 0x14, 0);
    run(f_0604DFE0);
    EXPECT_TRUE(g_calls.empty()) << "pattern word 0 does nothing";
}

} // namespace
