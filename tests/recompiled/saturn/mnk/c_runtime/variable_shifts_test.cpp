// The variable shifts: every count against the plain shift, the registers and
// T they leave, their charges, the second entries and a table entry that
// leads nowhere known.
#include "tests/recompiled/saturn/mnk/c_runtime/runtime_fixture.h"
#include "tests/recompiled/saturn/mnk/c_runtime/shift_tables.h"

namespace runtime_test {
namespace {

constexpr u32 kLeftShift = 0x06056AA4, kArithmeticShift = 0x06056B64, kLogicalShift = 0x06056C7C;

// The leading :: is needed: this function hides the template of the same name in the global
// namespace.
void put_shift_tables() {
    ::put_shift_tables([](u32 at, u8 v) { put_bytes(at, {v}); });
}

// Models the routines' rule for counts outside 0 to 31, where a C++ shift would be undefined. A
// negative count returns the value unchanged; from 32 up the result is 0, or all sign bits for the
// arithmetic shift.
u32 plain(u32 routine, u32 v, i32 count) {
    if (count < 0) return v;
    if (routine == kArithmeticShift) return count >= 32 ? u32(i32(v) >> 31) : u32(i32(v) >> count);
    if (count >= 32) return 0;
    return routine == kLeftShift ? v << count : v >> count;
}

class ShiftTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        put_shift_tables();
    }
    u32 shift(u32 routine, u32 v, u32 count) {
        ctx.r[0] = v;
        ctx.r[1] = count;
        // Clearing the PC word first means that kReturn afterwards must have been set by this
        // call.
        ctx.pc = 0;
        run(routine);
        EXPECT_EQ(ctx.pc, kReturn);
        return ctx.r[0];
    }
};

TEST_F(ShiftTest, every_count_gives_the_plain_shift_and_keeps_r2_and_the_stack) {
    const u32 values[] = {0,          1,          0x80000000, 0x7FFFFFFF, 0xFFFFFFFF,
                          0x12345678, 0xFFFFFF00, 0x00010000, 0xC0000001};
    for (u32 routine : {kLeftShift, kArithmeticShift, kLogicalShift})
        for (u32 v : values)
            for (i32 count = -3; count <= 40; count++) {
                SCOPED_TRACE(testing::Message()
                             << std::hex << routine << " " << v << " by " << std::dec << count);
                mark_registers();
                const u32 r2 = ctx.r[2];
                EXPECT_EQ(shift(routine, v, u32(count)), plain(routine, v, count));
                EXPECT_EQ(ctx.r[2], r2);
                EXPECT_EQ(ctx.r[15], kStack);
                for (int i = 3; i < 15; i++)
                    EXPECT_EQ(ctx.r[i], 0x11111111u * u32(i) + 0x0100);
            }
    EXPECT_EQ(shift(kLeftShift, 0xFFFFFFFF, 1000), 0u);
    // The count is read as signed: 0x80000000 is negative, so the value comes back unshifted
    // instead of being reduced to its sign.
    EXPECT_EQ(shift(kArithmeticShift, 0x7FFFFFFF, 0x80000000), 0x7FFFFFFFu);
}

TEST_F(ShiftTest, r1_and_t_are_what_the_runs_leave) {
    struct Case {
        u32 routine, value, count, result, r1, t;
    };
    // After a table jump r1 often holds the address of the run entered: left by 1 gives 0x06056ADC
    // - 2 = 0x06056ADA. Arithmetic counts 24, 25 and 30 leave the mask they used, which equals the
    // result here. Counts that are negative or at least 32 skip the table and leave r1 as passed.
    const Case cases[] = {
        {kArithmeticShift, 0x80000000, 24, 0xFFFFFF80, 0xFFFFFF80, 1}, // swap run and its mask
        {kArithmeticShift, 0x80000000, 25, 0xFFFFFFC0, 0xFFFFFFC0, 0},
        {kArithmeticShift, 0x80000000, 30, 0xFFFFFFFE, 0xFFFFFFFE, 0},
        {kArithmeticShift, 0x80000000, 31, 0xFFFFFFFF, 0x06056C54, 1},
        {kArithmeticShift, 0x7FFFFFFF, 9, 0x003FFFFF, 0x06056CC4, 1}, // the logical path
        {kArithmeticShift, 0x7FFFFFFF, 8, 0x007FFFFF, 0x06056BCE, 1}, // eight shar
        {kArithmeticShift, 0xFFFFFF00, 4, 0xFFFFFFF0, 0x06056BD6, 0},
        {kArithmeticShift, 0x80000000, 40, 0xFFFFFFFF, 40, 1},
        {kArithmeticShift, 0x7FFFFFFF, 40, 0, 40, 0},
        {kLeftShift, 0xFFFFFFFF, 31, 0x80000000, 0x06056B3A, 1},
        {kLeftShift, 0xFFFFFFFF, 28, 0xF0000000, 0x06056B16, 1},
        {kLeftShift, 0x40000000, 1, 0x80000000, 0x06056ADA, 0},
        {kLeftShift, 5, 0xFFFFFFFF, 5, 0xFFFFFFFF, 0},
        {kLeftShift, 5, 32, 0, 32, 1},
        {kLogicalShift, 0x80000000, 31, 1, 0x06056D12, 1},
        {kLogicalShift, 0x80000000, 24, 0x80, 0x06056CE6, 0},
        {kLogicalShift, 3, 1, 1, 0x06056CB2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.value << " by " << c.count);
        // Starting from 0 makes each expected T of 1 the routine's own doing.
        ctx.t = 0;
        EXPECT_EQ(shift(c.routine, c.value, c.count), c.result);
        EXPECT_EQ(ctx.r[1], c.r1);
        EXPECT_EQ(ctx.t, c.t);
    }
}

TEST_F(ShiftTest, charges_follow_the_blocks_of_each_path) {
    struct Case {
        u32 routine, value, count, units;
    };
    // In the table-driven runs below count 24, the count modulo 8 gives the single shifts, at one
    // unit each. Left by 9 therefore costs 7 + 3 + 10, then 1 for the single shift and 6 for the
    // rest of the run, 27 in all. A negative count leaves after 12 units.
    const Case cases[] = {
        {kLeftShift, 1, u32(-1), 7 + 5},
        {kLeftShift, 1, 32, 7 + 3 + 6},
        {kLeftShift, 1, 0, 7 + 3 + 10 + 5},
        {kLeftShift, 1, 3, 7 + 3 + 10 + 3 + 5},
        {kLeftShift, 1, 9, 7 + 3 + 10 + 1 + 6},
        {kLeftShift, 1, 24, 7 + 3 + 10 + 7},
        {kLeftShift, 1, 28, 7 + 3 + 10 + 10},
        {kLeftShift, 1, 31, 7 + 3 + 10 + 7},
        {kLogicalShift, 1, 17, 7 + 3 + 10 + 1 + 6},
        {kArithmeticShift, 1, 40, 7 + 3 + 3 + 6},
        {kArithmeticShift, 0x80000000, 24, 7 + 3 + 4 + 11 + 9},
        {kArithmeticShift, 0x80000000, 25, 7 + 3 + 4 + 11 + 14},
        {kArithmeticShift, 0x80000000, 2, 7 + 3 + 4 + 11 + 2 + 5},
        {kArithmeticShift, 0x100, 4, 7 + 3 + 4 + 4 + 11 + 4 + 5},
        {kArithmeticShift, 0x7FFFFFFF, 9, 7 + 3 + 4 + 4 + 4 + 10 + 1 + 6},
    };
    combat();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.routine << " " << c.value << " by " << std::dec << c.count);
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        shift(c.routine, c.value, c.count);
        EXPECT_EQ(units(), c.units);
    }
}

// A value without the sign bit and a count of 4 takes the polling branch. A negative value does
// not, nor does count 9, which goes over to the logical shift's code. The budget is not reset, so
// the final 1 is still the tick of the first call.
TEST_F(ShiftTest, only_the_arithmetic_shift_back_branch_polls) {
    shift(kArithmeticShift, 0x100, 4);
    EXPECT_EQ(ticks(), 1);
    shift(kArithmeticShift, 0x80000000, 4);
    shift(kArithmeticShift, 0x100, 9);
    shift(kLeftShift, 0x100, 4);
    shift(kLogicalShift, 0x100, 4);
    EXPECT_EQ(ticks(), 1);
}

TEST_F(ShiftTest, second_entries_pop_the_word_their_callers_pushed) {
    struct Case {
        u32 routine, value, result, units;
    };
    // The first two addresses are the code bases, which a table byte of 0 reaches; that is the
    // entry for count 7 (0x0E - 2 * 7 = 0). The third is the arithmetic run for count 24. Their
    // charges equal the closing part of a full call, such as 7 + 5 = 12.
    const Case cases[] = {
        {0x06056ACE, 3, 3u << 7, 12},
        {0x06056CA6, 0x80000000, 0x80000000u >> 7, 12},
        {0x06056BE2, 0x80000000, 0xFFFFFF80, 9},
    };
    combat();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine);
        ostrel_timing::pending_issue_units = 0;
        // Stands in for the push that a full call makes before its table jump. r2 is cleared
        // below, so the value found there afterwards was popped from this word.
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, 0x2222AAAA);
        ctx.r[0] = c.value;
        ctx.r[2] = 0;
        run(c.routine);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[2], 0x2222AAAAu);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(units(), c.units);
    }
    // The logical shift's table jump with the count in r1.
    ctx.r[15] = kStack - 4;
    put32(kStack - 4, 0x2222AAAA);
    ctx.r[0] = 0xF0000000;
    ctx.r[1] = 12;
    run(0x06056C88);
    EXPECT_EQ(ctx.r[0], 0x000F0000u);
    EXPECT_EQ(ctx.r[2], 0x2222AAAAu);
    EXPECT_EQ(ctx.r[15], kStack);
}

int strays;
void stray(SH2Context& c) {
    strays++;
    c.r[0] = 0x5A5A5A5A;
    rts(c);
}

TEST_F(ShiftTest, a_table_entry_off_the_runs_is_called_by_address) {
    strays = 0;
    // The proper byte for count 5 is 4. With 1 the target becomes 0x06056ACE + 1 = 0x06056ACF, an
    // odd address that matches no run, so the routine has to look it up and call what is
    // registered there.
    put_bytes(shift_table::kLeft + 5, {0x01});
    stand_in(0x06056ACF, stray);
    EXPECT_EQ(shift(kLeftShift, 1, 5), 0x5A5A5A5Au);
    EXPECT_EQ(ctx.r[1], 0x06056ACFu);
    EXPECT_EQ(strays, 1);
}

} // namespace
} // namespace runtime_test
