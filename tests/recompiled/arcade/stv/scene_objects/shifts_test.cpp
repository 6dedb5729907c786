// The variable shifts and the fixed shifts by 12 and 8: the results, r1 and
// T that the runs leave, the counts that never reach a run, the entries
// reached by address, a table byte that leads off the runs, and the charges
// once combat is on.
#include "tests/recompiled/arcade/stv/scene_objects/runtime_fixture.h"

namespace runtime_test {
namespace {

// Each routine starts right behind its own 32-byte offset table: the left shift's table at
// 0x060534D4 plus 0x20 gives 0x060534F4, and the other two pairs are laid out the same way.
// put_shift_tables fills those tables.
constexpr u32 kLeft = 0x060534F4, kArithmetic = 0x060535B4, kLogical = 0x060536CC;

// The three offset tables as the game image lays them out: the distance from
// each run's base to the entry for count n.
void put_shift_tables() {
    // Left and logical counts below 28 fall in groups of eight, one end address per group. Each
    // further count in a group enters two bytes earlier, which is one more SH-2 instruction to
    // run. Count 5 enters at 0x0605352C - 10 = 0x06053522, so its table byte is 4. Counts 28 to 31
    // have entries of their own in the mask lists.
    const u32 left_ends[4] = {0x0605352C, 0x0605353E, 0x06053552, 0x0605355E};
    const u32 logical_ends[4] = {0x06053704, 0x06053716, 0x0605372A, 0x06053736};
    const u32 left_masks[4] = {0x06053566, 0x06053574, 0x06053580, 0x0605358A};
    const u32 logical_masks[4] = {0x0605373E, 0x0605374C, 0x06053758, 0x06053762};
    const u32 arithmetic_tail[8] = {0x06053632, 0x0605363E, 0x06053654, 0x06053668,
                                    0x0605367A, 0x0605368A, 0x06053698, 0x060536A4};
    for (u32 n = 0; n < 32; n++) {
        const u32 left = n >= 28 ? left_masks[n - 28] : left_ends[n / 8] - 2 * (n % 8);
        const u32 logical = n >= 28 ? logical_masks[n - 28] : logical_ends[n / 8] - 2 * (n % 8);
        // The arithmetic run is one long stretch for counts 0 to 23, and the remaining eight
        // counts have separate entries.
        const u32 arithmetic = n < 24 ? 0x0605362E - 2 * n : arithmetic_tail[n - 24];
        put8(0x060534D4 + n, left - 0x0605351E);
        put8(0x060536AC + n, logical - 0x060536F6);
        // The arithmetic base lies behind the long run, so offsets for counts below 24 are
        // negative and rely on the byte being read as signed: count 0 gives -4, stored as 0xFC.
        // The largest forward offset, 0x72 for count 31, still fits a signed byte.
        put8(0x06053594 + n, arithmetic - 0x06053632);
    }
}

// Goes by address rather than by symbol, so that the tests can also start a routine at an entry in
// its middle.
SH2Fn routine_at(u32 address) {
    return sh2_lookup(address);
}

// The reference result, worked out without the tables. A negative count leaves the value alone.
// Counts of 32 and more are settled before the C++ shift, which is undefined there: the arithmetic
// shift gives 32 copies of the sign, the others give 0.
u32 plain(u32 routine, u32 v, i32 count) {
    if (count < 0) return v;
    if (routine == kArithmetic) return count >= 32 ? u32(i32(v) >> 31) : u32(i32(v) >> count);
    if (count >= 32) return 0;
    return routine == kLeft ? v << count : v >> count;
}

class ShiftTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Each test begins with complete tables, so a test may overwrite a single byte without
        // harming the next one.
        put_shift_tables();
    }
    // Loads just r0 and r1 and leaves T and the other registers as the caller set them; tests
    // prepare those before calling. r1 and T can be read from ctx afterwards.
    u32 shift(u32 routine, u32 v, u32 count) {
        ctx.r[0] = v;
        ctx.r[1] = count;
        run(routine_at(routine));
        return ctx.r[0];
    }
};

TEST_F(ShiftTest, every_count_gives_the_plain_shift_and_keeps_the_other_registers) {
    const u32 values[] = {0, 1, 0x80000000, 0x7FFFFFFF, 0xFFFFFFFF, 0x12345678, 0xFFFFFF00, 0x40000000};
    // The counts run from -3 to 40, so they take in the negative ones, all 32 table entries and
    // the ones past the table: 3 routines by 8 values by 44 counts.
    for (u32 routine : {kLeft, kArithmetic, kLogical})
        for (u32 v : values)
            for (i32 count = -3; count <= 40; count++) {
                SCOPED_TRACE(testing::Message() << std::hex << routine << " " << v << " by " << std::dec << count);
                mark_registers();
                EXPECT_EQ(shift(routine, v, u32(count)), plain(routine, v, count));
                // The check starts at r2 because r0 carries the result and r1 is changed on the
                // way. r15 has its own check, which shows that the pushed word was popped again.
                expect_kept(2, 14);
                EXPECT_EQ(ctx.r[15], kStack);
            }
}

TEST_F(ShiftTest, r1_and_t_are_what_the_paths_leave) {
    struct Case {
        u32 routine, value, count, result, r1, t;
    };
    // For counts inside the table r1 usually ends as the address of the entry taken: a left shift
    // by 31 leaves 0x0605358A, the last left mask entry. For counts outside 0 to 31 it still holds
    // the count. The arithmetic shift of a negative value by 24 is the exception, where r1 ends
    // equal to the result.
    const Case cases[] = {
        {kLeft, 1, 31, 0x80000000, 0x0605358A, 1},
        {kLeft, 0x12345678, 0, 0x12345678, 0x0605352C, 0},
        {kLeft, 1, 32, 0, 32, 1},
        {kLeft, 0xFFFFFFFF, 100, 0, 100, 1},
        {kLeft, 0x12345678, 0xFFFFFFFF, 0x12345678, 0xFFFFFFFF, 0},
        {kLogical, 0x80000000, 31, 1, 0x06053762, 1},
        {kLogical, 0x80000000, 28, 8, 0x0605373E, 0},
        {kLogical, 0xFFFFFFFF, 16, 0x0000FFFF, 0x0605372A, 0},
        {kLogical, 0x55555555, 0x80000000, 0x55555555, 0x80000000, 0},
        {kArithmetic, 0x80000000, 24, 0xFFFFFF80, 0xFFFFFF80, 1},
        {kArithmetic, 0x80000000, 31, 0xFFFFFFFF, 0x060536A4, 1},
        {kArithmetic, 0xFFFFFF00, 4, 0xFFFFFFF0, 0x06053626, 0},
        {kArithmetic, 0x7FFFFFFF, 30, 1, 0x06053758, 1}, // through the logical code
        {kArithmetic, 0x40000000, 8, 0x00400000, 0x0605361E, 0},
        {kArithmetic, 0x7FFFFFFF, 32, 0, 32, 0},
        {kArithmetic, 0x80000000, 32, 0xFFFFFFFF, 32, 1},
        {kArithmetic, 0x12345678, u32(-3), 0x12345678, u32(-3), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.value << " by " << c.count);
        // T starts at 1, so a row that expects 0 proves that its path wrote T.
        ctx.t = 1;
        EXPECT_EQ(shift(c.routine, c.value, c.count), c.result);
        EXPECT_EQ(ctx.r[1], c.r1);
        EXPECT_EQ(ctx.t, c.t);
    }
}

TEST_F(ShiftTest, only_the_arithmetic_shift_of_a_small_non_negative_value_polls) {
    // Count 8 polls while count 9, further down, does not, which fixes the limit between the two
    // paths for non-negative values. A negative value does not poll even with a small count, and
    // neither do the other two routines.
    shift(kArithmetic, 0x40000000, 8);
    EXPECT_EQ(ticks(), 1);
    shift(kArithmetic, 0x80000000, 4);
    shift(kArithmetic, 0x40000000, 9);
    shift(kLeft, 0x100, 4);
    shift(kLogical, 0x100, 4);
    EXPECT_EQ(ticks(), 1);
}

TEST_F(ShiftTest, charges_once_combat_has_come_on) {
    // Combat comes on at the push, so the entry block goes uncharged.
    struct Case {
        u32 routine, value, count, units;
    };
    // The units are written as one term per block passed. The term just before the last one in the
    // run cases is the number of two-byte steps from the entry to the end of its group: a left
    // shift by 9 enters one step ahead, hence 10 + 1 + 6, and one by 27 enters three ahead, hence
    // 10 + 3 + 7.
    const Case cases[] = {
        {kLeft, 1, u32(-1), 5},
        {kLeft, 1, 32, 6},
        {kLeft, 1, 0, 10 + 5},
        {kLeft, 1, 9, 10 + 1 + 6},
        {kLeft, 1, 27, 10 + 3 + 7},
        {kLeft, 1, 28, 10 + 10},
        {kLogical, 1, 31, 10 + 7},
        {kArithmetic, 1, 40, 3 + 6},
        {kArithmetic, 0x80000000, 24, 4 + 11 + 9},
        {kArithmetic, 0x80000000, 31, 4 + 11 + 6},
        {kArithmetic, 0x80000000, 2, 4 + 11 + 2 + 5},
        {kArithmetic, 0x100, 4, 4 + 4 + 11 + 4 + 5},
        {kArithmetic, 0x7FFFFFFF, 17, 4 + 4 + 4 + 10 + 1 + 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.value << " by " << std::dec << c.count);
        // Armed anew for each case, because the expected units are those of one run and not a
        // running total.
        combat_from_first_store();
        shift(c.routine, c.value, c.count);
        EXPECT_EQ(units(), c.units);
    }
}

TEST_F(ShiftTest, entries_reached_by_address_pop_the_word_their_shift_pushed) {
    struct Case {
        u32 entry, value, count, result, t;
    };
    // The first two entries are the run bases, seven steps ahead of the first group's end
    // (0x0605352C - 14 = 0x0605351E), so they shift by 7 whatever r1 holds. 0x06053632 is the
    // arithmetic entry for count 24. 0x060536D8 lies before the table lookup and still takes its
    // count from r1, as the rows with 12 and 30 show.
    const Case cases[] = {
        {0x0605351E, 3, 0, 3u << 7, 0},
        {0x060536F6, 0x80000040, 0, 0x01000000, 1},
        {0x06053632, 0x80000000, 0, 0xFFFFFF80, 1},
        {0x060536D8, 0xF0000000, 12, 0x000F0000, 0},
        {0x060536D8, 0xF0000000, 30, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.entry << " by " << c.count);
        combat_from_first_store();
        // Starting in the middle skips the push, so the test plays its part: the stack pointer is
        // one word down and that word holds a marker. The routine must pop the marker into r2 and
        // bring r15 back to kStack. r2 is cleared first so that the marker can only come from the
        // pop.
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, 0x2222AAAA);
        ctx.r[0] = c.value;
        ctx.r[1] = c.count;
        ctx.r[2] = 0;
        run(routine_at(c.entry));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(ctx.r[2], 0x2222AAAAu);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

int g_strays;
// Returns a value that none of the shifts under test would give, and counts its calls, so the
// tests can tell that control really came here. The rts hands control back to the caller of the
// shift.
void stray(SH2Context& c) {
    g_strays++;
    c.r[0] = 0x5A5A5A5A;
    rts(c);
}

TEST_F(ShiftTest, a_table_byte_off_the_run_jumps_by_address) {
    g_strays = 0;
    // The byte for count 5 becomes 1, so the jump goes to 0x0605351E + 1 = 0x0605351F, an odd
    // address that no regular entry uses. The routine must then look up the code at that address
    // instead of shifting by 5.
    put8(0x060534D4 + 5, 0x01);
    stand_in(0x0605351F, stray);
    EXPECT_EQ(shift(kLeft, 1, 5), 0x5A5A5A5Au);
    EXPECT_EQ(ctx.r[1], 0x0605351Fu);
    EXPECT_EQ(g_strays, 1);
    // The arithmetic shift's table, entered with the count less 24.
    put8(0x06053594 + 2, 0x02);
    // 0x06053632 + 2 falls between the entries for counts 24 and 25. The operand of the call is
    // negative so that the arithmetic table is the one consulted.
    stand_in(0x06053634, stray);
    EXPECT_EQ(shift(kArithmetic, 0x80000000, 2), 0x5A5A5A5Au);
    EXPECT_EQ(g_strays, 2);
}

TEST_F(ShiftTest, fixed_shifts_fill_with_the_sign_and_charge_nothing) {
    struct Case {
        SH2Fn routine;
        u32 value, result, t;
    };
    // T ends as the last bit shifted out: bit 11 for the shift by 12, bit 7 for the shift by 8.
    // That is why 0x00000FFF and 0x000000FF give result 0 with T set.
    const Case cases[] = {
        {p_stv::f_06054022, 0x3000, 3, 0},
        {p_stv::f_06054022, 0xFFFFF000, 0xFFFFFFFF, 0},
        {p_stv::f_06054022, 0x00000FFF, 0, 1},
        {p_stv::f_0605402A, 0x0700, 7, 0},
        {p_stv::f_0605402A, 0x80000000, 0xFF800000, 0},
        {p_stv::f_0605402A, 0x000000FF, 0, 1},
    };
    set({.combat = 1});
    ctx.cpu = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value);
        mark_registers();
        ctx.r[0] = c.value;
        run(c.routine);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.t, c.t);
        // These routines take no count, so r1 must survive as well and the check starts one
        // register earlier than for the variable shifts.
        expect_kept(1, 14);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    // Read once after all the runs; with combat on, a charge made by one of them would show here.
    EXPECT_EQ(units(), 0u);
}

} // namespace
} // namespace runtime_test

namespace runtime_test {
namespace {

// On the master in combat every instruction goes to the pipeline model
// instead; what the routines compute stays the same.
TEST_F(ShiftTest, the_issue_tier_computes_the_same) {
    struct Case {
        u32 routine, value, count;
    };
    const Case cases[] = {{kLeft, 3, 5},       {kLeft, 1, 40},       {kArithmetic, 0x80000000, 27},
                          {kArithmetic, 5, 2}, {kArithmetic, 5, 20}, {kLogical, 0xF0000000, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " by " << c.count);
        set({});
        // The plain run comes first and supplies the expected result and r1 for the second run
        // through the model.
        const u32 expected = shift(c.routine, c.value, c.count);
        const u32 r1 = ctx.r[1];
        sh2_issue::reset();
        issue_tier();
        EXPECT_EQ(shift(c.routine, c.value, c.count), expected);
        EXPECT_EQ(ctx.r[1], r1);
        // Shows that the second run did go through the pipeline model; without this the test could
        // pass by taking the plain path twice.
        EXPECT_GT(sh2_issue::master.committed_cycle, 0u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    // The issue tier is still on from the last case, so the fixed shift by 12 is tried on it too.
    ctx.r[0] = 0xFFFFF000;
    run(p_stv::f_06054022);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
}

} // namespace
} // namespace runtime_test
