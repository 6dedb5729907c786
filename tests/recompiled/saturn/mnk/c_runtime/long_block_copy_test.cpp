// The block copy by long words: the table path for small blocks, the loop for
// larger ones, the run's own entries, and what each leaves in the registers.
#include "tests/recompiled/saturn/mnk/c_runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

constexpr u32 kCopy = 0x060568D8;
constexpr u32 kSource = 0x06030000;
constexpr u32 kDestination = 0x06031000;

class LongCopyTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The table as the game image holds it: count c names the run point
        // from which c / 4 moves remain.
        for (u32 c = 0; c <= 64; c += 4)
            put32(kLongCopyTable + c, 0x0605692E - c);
        for (u32 i = 0; i < 0x300; i += 4)
            put32(kSource + i, 0x51000000 + i);
    }
    void copy(u32 count, u32 to = kDestination, u32 from = kSource) {
        ctx.r[0] = count;
        ctx.r[1] = to;
        ctx.r[2] = from;
        ctx.r[3] = 0x33333333;
        ctx.r[4] = 0x44444444;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        ctx.pc = 0;
        run(kCopy);
        EXPECT_EQ(ctx.r[2], from);
        EXPECT_EQ(ctx.r[3], 0x33333333u);
        EXPECT_EQ(ctx.r[4], 0x44444444u);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(get32(kStack - 4), 0x33333333u);
    }
};

TEST_F(LongCopyTest, copies_exactly_the_whole_longs_of_the_block) {
    struct Case {
        u32 count, longs, r1_advance, t;
    };
    const Case cases[] = {
        {0, 0, 0, 1},    {4, 1, 0, 1},    {12, 3, 0, 1},   {64, 16, 0, 1},  {68, 17, 64, 0},
        {72, 18, 72, 0}, {66, 16, 64, 0}, {96, 24, 96, 0}, {84, 21, 80, 0}, {528, 132, 528, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        for (u32 i = 0; i < 0x300; i += 4)
            put32(kDestination + i, 0xDDDDDDDD);
        copy(c.count);
        for (u32 i = 0; i < c.longs; i++)
            ASSERT_EQ(get32(kDestination + 4 * i), 0x51000000 + 4 * i) << i;
        EXPECT_EQ(get32(kDestination + 4 * c.longs), 0xDDDDDDDDu);
        EXPECT_EQ(ctx.r[1], kDestination + c.r1_advance);
        EXPECT_EQ(ctx.t, c.t);
        // The table path ends on the long at offset 0, the loop on the one it
        // read past the last store.
        const u32 r0 = c.count == 0 ? 0 : c.count <= 64 ? 0x51000000 : 0x51000000 + 4 * c.longs;
        EXPECT_EQ(ctx.r[0], r0);
        if (c.count > 64) {
            EXPECT_EQ(get32(kStack - 8), kSource); // the saved r2
        }
    }
}

TEST_F(LongCopyTest, overlapping_blocks_follow_each_paths_order) {
    // Table path, highest offset first: a destination one long above the
    // source sees every source long before it is overwritten.
    copy(16, kSource + 4);
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(get32(kSource + 4 + 4 * i), 0x51000000 + 4 * i) << i;
    // Loop path, lowest first with one long read ahead: a destination two
    // longs above repeats the first two longs.
    for (u32 i = 0; i < 0x300; i += 4)
        put32(kSource + i, 0x51000000 + i);
    copy(80, kSource + 8);
    for (u32 i = 0; i < 20; i++)
        EXPECT_EQ(get32(kSource + 8 + 4 * i), 0x51000000 + 4 * (i % 2)) << i;
}

TEST_F(LongCopyTest, an_odd_table_word_is_a_tail_jump_with_r3_on_the_stack) {
    static u32 popped;
    static u32 landed;
    stand_in(0x06040000, [](SH2Context& c) {
        landed++;
        popped = c.r[3] = pop(c);
        rts(c);
    });
    popped = landed = 0;
    put32(kLongCopyTable + 8, 0x06040000);
    put32(kDestination, 0xDDDDDDDD);
    copy(8);
    EXPECT_EQ(landed, 1u);
    EXPECT_EQ(popped, 0x33333333u);
    EXPECT_EQ(get32(kDestination), 0xDDDDDDDDu);
}

TEST_F(LongCopyTest, run_entries_copy_from_their_offset_down_and_pop_r3) {
    struct Entry {
        u32 address, longs;
        std::vector<u32> units;
    };
    const Entry entries[] = {
        {0x060568EE, 16, {36, 36, 29}}, {0x060568F2, 15, {36, 36, 23}}, {0x060568F6, 14, {36, 36, 17}},
        {0x060568FA, 13, {36, 36, 11}}, {0x060568FE, 12, {36, 36, 5}},  {0x06056902, 11, {36, 35}},
        {0x06056906, 10, {36, 29}},     {0x0605690A, 9, {36, 23}},      {0x0605690E, 8, {36, 17}},
        {0x06056912, 7, {36, 11}},      {0x06056916, 6, {36, 5}},       {0x0605691A, 5, {35}},
        {0x0605691E, 4, {29}},          {0x06056922, 3, {23}},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(testing::Message() << std::hex << e.address);
        for (u32 i = 0; i < 0x80; i += 4)
            put32(kDestination + i, 0xDDDDDDDD);
        set({.combat = 1});
        ctx.poll_budget = kBudget;
        ctx.r[1] = kDestination;
        ctx.r[2] = kSource;
        ctx.r[3] = 0;
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, 0x33333333);
        ctx.t = 1;
        ctx.pr = kReturn;
        run(e.address);
        for (u32 i = 0; i < e.longs; i++)
            EXPECT_EQ(get32(kDestination + 4 * i), 0x51000000 + 4 * i) << i;
        EXPECT_EQ(get32(kDestination + 4 * e.longs), 0xDDDDDDDDu);
        EXPECT_EQ(ctx.r[0], 0x51000000u);
        EXPECT_EQ(ctx.r[1], kDestination);
        EXPECT_EQ(ctx.r[2], kSource);
        EXPECT_EQ(ctx.r[3], 0x33333333u);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.pc, kReturn);
        u32 sum = 0;
        for (u32 u : e.units)
            sum += u;
        EXPECT_EQ(units(), sum);
    }
}

TEST_F(LongCopyTest, units_and_ticks_per_path) {
    struct Case {
        u32 count, units, ticks; // units in combat, ticks outside it
    };
    const Case cases[] = {
        {0, 19, 0},
        {4, 25, 0},
        {64, 115, 0},
        {68, 7 + 5 + 8 * 21 + 15 + 8, 8},
        {72, 7 + 5 + 9 * 21 + 6 + 8, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        set({.combat = 1});
        ctx.poll_budget = kBudget;
        copy(c.count);
        EXPECT_EQ(units(), c.units);
        set({});
        ctx.poll_budget = kBudget;
        copy(c.count);
        EXPECT_EQ(ticks(), i32(c.ticks));
    }
}

TEST_F(LongCopyTest, results_are_the_same_when_every_instruction_is_reported) {
    for (u32 count : {0u, 12u, 64u, 72u}) {
        SCOPED_TRACE(count);
        sh2_issue::reset();
        set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
        copy(count);
        EXPECT_EQ(ctx.t, count <= 64 ? 1u : 0u);
        EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    }
}

} // namespace
} // namespace runtime_test
