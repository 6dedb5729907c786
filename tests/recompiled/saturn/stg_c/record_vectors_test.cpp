// The chain arm's record routines: vector components filled along a row,
// the agreement test that skips the row's last record, the approach of the
// current values in eight frame slots, and the arm's break.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

// Exercises four routines that work on rows of 96-byte records, and one that breaks the arm. The
// two fills write a word into each record of a row, the agreement test compares one vector with
// the next, and the approach moves vector 1 towards vector 2 by the steps in vector 3. Component c
// of vector v lies at 12 + 6v + 2c in its record, which gives the offsets 18, 24 and 30 used
// throughout. The break is checked on a slot and its controller, with the random draw repeated on
// the host side.
constexpr u32 kList = 0x060E9000;
constexpr u32 kFrameCounter = 0x060C552C;

class RecordVectorsTest : public StgCTest {
  protected:
    // A call with the fifth argument pushed on the caller's stack, as the arm
    // makes it; the argument is left there for the caller to remove.
    void run_with(SH2Fn fn, u32 first, u32 v, u32 c, u32 n, u32 fifth) {
        // The fifth argument sits at r15 on entry, and r15 must be the same on return, because
        // removing it is the caller's job.
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, fifth);
        mark_saved();
        ctx.r[4] = first;
        ctx.r[5] = v;
        ctx.r[6] = c;
        ctx.r[7] = n;
        // A marker that lets a test check whether the routine left r0 alone.
        ctx.r[0] = 0x0BADF00D;
        fn(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack - 4);
        EXPECT_EQ(ctx.pc, kReturn);
        // The record pointer ends one past the last record filled; with n = 0 it stays at the
        // first.
        EXPECT_EQ(ctx.r[4], first + 96 * n);
    }
    // Every record byte in the row, to show which ones changed.
    std::vector<u8> row(u32 records) const {
        std::vector<u8> out;
        for (u32 a = kRun; a < kRun + 96 * records; a++)
            out.push_back(u8(get8(a)));
        return out;
    }
    // Neighbouring bytes differ in this pattern, so a misplaced word shows up when the row is
    // compared.
    void fill_row(u32 records) {
        for (u32 a = kRun; a < kRun + 96 * records; a++)
            put8(a, (a * 7) & 0xFF);
    }
};

TEST_F(RecordVectorsTest, word_list_fills_one_component_per_record) {
    // Offsets follow 12 + 6v + 2c, so v = 3, c = 1 gives 32. Only the product 6v is cut to a
    // signed byte.
    struct Case {
        u32 v, c, n, offset;
    } const cases[] = {
        {3, 1, 8, 32}, {2, 0, 3, 24},
        {2, 2, 3, 28}, {3, 0, 2, 30},
        {1, 0, 1, 18}, {22, 0, 2, u32(12 - 124)}, // 6 x 22 = 132 wraps to -124 as a signed byte
        {0, 0, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << "," << c.c << "," << c.n);
        fill_row(10);
        for (u32 i = 0; i < 8; i++)
            put16(kList + 2 * i, 0x8100 + i);
        std::vector<u8> expected = row(10);
        for (u32 i = 0; i < c.n; i++) {
            // For v = 22 the offset is -112, so the first word lands at 192 - 112 = 80, inside
            // record 0. Starting the row at record 2 keeps that write within the bytes compared.
            const size_t at = size_t(i32(96 * (i + 2)) + i32(c.offset)); // the row starts at record 2
            expected[at] = 0x81;
            expected[at + 1] = u8(i);
        }
        run_with(p_stg_c::f_060E0FA6, record(2), c.v, c.c, c.n, kList);
        EXPECT_EQ(ctx.r[0], 0x0BADF00Du);
        // The list pointer is advanced in its pushed stack long, two bytes for each record.
        EXPECT_EQ(get32(kStack - 4), kList + 2 * c.n);
        EXPECT_EQ(row(10), expected);
    }
}

TEST_F(RecordVectorsTest, one_value_fills_one_component_per_record) {
    // Only the low word is stored: 0x00012345 becomes 0x2345. Unlike the list fill, this one
    // leaves the pushed argument as it was.
    struct Case {
        u32 fifth, stored, n;
    } const cases[] = {{0x00012345, 0x2345, 8}, {0xFFFF8000, 0x8000, 8}, {0x00000380, 0x0380, 1}, {7, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.fifth);
        fill_row(10);
        std::vector<u8> expected = row(10);
        for (u32 i = 0; i < c.n; i++) {
            const u32 at = 96 * (i + 1) + 24;
            expected[at] = u8(c.stored >> 8);
            expected[at + 1] = u8(c.stored);
        }
        run_with(p_stg_c::f_060E0FE2, record(1), 2, 0, c.n, c.fifth);
        EXPECT_EQ(row(10), expected);
        EXPECT_EQ(get32(kStack - 4), c.fifth);
    }
}

TEST_F(RecordVectorsTest, agreement_covers_all_but_the_last_record) {
    // The result is 0 for agreement and 0xFFFFFFFF for a difference. Since n records give n - 1
    // comparisons, rows of none or one agree even though record 0 differs here.
    struct Case {
        const char* name;
        u32 c, n;
        int differing; // record whose vector 2 word differs, -1 for none
        u32 result;
    } const cases[] = {
        {"empty row", 1, 0, 0, 0},
        {"one record", 1, 1, 0, 0},
        {"two records, first differs", 1, 2, 0, 0xFFFFFFFF},
        {"two records, last differs", 1, 2, 1, 0},
        {"eight records, last differs", 2, 8, 7, 0},
        {"eight records, seventh differs", 0, 8, 6, 0xFFFFFFFF},
        {"all agree", 2, 8, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 k = 0; k < 8; k++) {
            // Vector 1 gets a different value in each record, so comparing words of two different
            // records would not pass for agreement.
            put16(record(k) + 18 + 2 * c.c, 0x0380 + k);
            put16(record(k) + 24 + 2 * c.c, 0x0380 + k + (int(k) == c.differing ? 1 : 0));
        }
        mark_saved();
        ctx.r[4] = record(0);
        ctx.r[5] = 1;
        ctx.r[6] = c.c;
        ctx.r[7] = c.n;
        p_stg_c::f_060E1068(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
    }
}

// With eight records in the row, the difference in record 0 must end the search before the loop
// goes round.
TEST_F(RecordVectorsTest, agreement_stops_at_the_first_difference) {
    // Record 1 would differ in the other component too, but is never read.
    put16(record(0) + 18, 1);
    put16(record(0) + 24, 2);
    ctx.r[4] = record(0);
    ctx.r[5] = 1;
    ctx.r[6] = 0;
    ctx.r[7] = 8;
    p_stg_c::f_060E1068(ctx);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(ticks(), 0); // no loop back
}

// One component's values before the call and the current value expected after it. They are signed
// 16-bit angles, so differences wrap: from 0x7000 to 0x9000 is 0x2000 upwards.
struct Approach {
    const char* name;
    i16 current, goal, step, after;
};
// A gap smaller than the step is closed at once: 0x0100 to 0x0180 with step 0x0100 lands on
// 0x0180. Otherwise the step is added or subtracted by the direction of the gap, so a negative
// step moves away from the goal and a zero step stays put.
const Approach kApproaches[] = {
    {"closer than a step lands on the goal", 0x0100, 0x0180, 0x0100, 0x0180},
    {"a step down", 0x0500, 0x0100, 0x0100, 0x0400},
    {"a step up", 0x0100, 0x0500, 0x0100, 0x0200},
    {"at the goal", 0x0300, 0x0300, 0x0010, 0x0300},
    {"step 0 never moves", 0x0300, 0x0100, 0, 0x0300},
    {"step 0 at the goal", 0x0300, 0x0300, 0, 0x0300},
    {"negative step moves away", 0x0300, 0x0100, -0x10, 0x0310},
    {"the short way round the circle", 0x7000, i16(0x9000), 0x0400, 0x7400},
    {"half a circle apart goes up", 0x0000, i16(0x8000), 0x7FFF, 0x7FFF},
    {"exactly one step lands by arithmetic", 0x0200, 0x0100, 0x0100, 0x0100},
};

TEST_F(RecordVectorsTest, approach_moves_each_component_by_its_step) {
    for (const Approach& a : kApproaches) {
        SCOPED_TRACE(a.name);
        for (u32 comp = 0; comp < 3; comp++) {
            put16(record(0) + 18 + 2 * comp, u16(a.current));
            put16(record(0) + 24 + 2 * comp, u16(a.goal));
            put16(record(0) + 30 + 2 * comp, u16(a.step));
        }
        // The low three bits of the record's first byte name its frame slot. They must equal the
        // counter's low three bits for the record to move, and 0x1235 + 24 = 0x124D gives 5.
        put8(record(0), 0x80 | 5);
        put32(kFrameCounter, 0x1235 + 8 * 3); // slot 5
        ctx.r[5] = 1;
        run(p_stg_c::f_060E10B8, record(0));
        for (u32 comp = 0; comp < 3; comp++)
            EXPECT_EQ(get16(record(0) + 18 + 2 * comp), u16(a.after)) << comp;
        EXPECT_EQ(get16(record(0) + 24), u16(a.goal));
    }
}

TEST_F(RecordVectorsTest, approach_moves_only_the_records_of_the_frames_slot) {
    for (u32 k = 0; k < 9; k++) {
        put8(record(k), 0x80 | (k & 7));
        put16(record(k) + 20, 0x0100);
        put16(record(k) + 26, 0x0200);
        put16(record(k) + 32, 0x0010);
    }
    for (u32 frame = 0; frame < 8; frame++) {
        // The counter runs from 0xFFFFFFF8 to 0xFFFFFFFF, so its low three bits go through slots 0
        // to 7.
        put32(kFrameCounter, 0xFFFFFFF8 + frame);
        ctx.r[5] = 8;
        run(p_stg_c::f_060E10B8, record(0));
        // Values are not reset between frames, so record k moves once, in frame k, and then keeps
        // 0x0110. Record 8 shares slot 0 but lies beyond the count of 8, so it never moves.
        for (u32 k = 0; k < 9; k++)
            EXPECT_EQ(get16(record(k) + 20), k <= frame && k < 8 ? 0x0110u : 0x0100u)
                << "frame " << frame << " record " << k;
    }
}

TEST_F(RecordVectorsTest, approach_of_an_empty_row_writes_nothing) {
    put8(record(0), 0);
    put16(record(0) + 18, 5);
    put16(record(0) + 30, 1);
    ctx.r[5] = 0;
    run(p_stg_c::f_060E10B8, record(0));
    EXPECT_EQ(get16(record(0) + 18), 5u);
}

class ChainArmBreakTest : public StgCTest {};

// Flags 2 turn the controller's 0x0041 into 0x0061 and flags 3 turn it into 0x0051. In the last
// two rows those bits are already set and the word must come back unchanged.
TEST_F(ChainArmBreakTest, break_sets_phase_timer_and_the_sides_flag) {
    struct Case {
        u32 seed; // the seed before the draw
        u16 flags, told_before, told_after;
    } const cases[] = {
        {0x00000000, 2, 0x0041, 0x0061},
        {0x00000001, 3, 0x0041, 0x0051},
        {0x12345678, 1, 0x0010, 0x0010},
        {0xFFFFFFFF, 0, 0xFFFF, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.seed);
        put32(kRandomSeed, c.seed);
        // The draw is made on a copy, giving both the expected random value and the seed the
        // routine must leave behind; a second draw would fail the last check.
        u32 seed = c.seed;
        const u32 r = next_random(seed);
        put8(kSlot + 2, 7);
        put16(kSlot + 102, 0x1234);
        // A stale value that must be replaced by the word at +102.
        put16(kSlot + 24, 0x9999);
        put16(kSlot + 112, c.flags);
        put8(kSlot + 150, 9);
        put16(kControllerSlot + 118, c.told_before);
        ctx.r[5] = kControllerSlot;
        run(p_stg_c::f_060E1200);
        EXPECT_EQ(get8(kSlot + 2), 13u);
        EXPECT_EQ(get16(kSlot + 24), 0x1234u);
        EXPECT_EQ(get16(kSlot + 140), 180 + (r & 63));
        EXPECT_EQ(get8(kSlot + 150), 0u);
        EXPECT_EQ(get16(kControllerSlot + 118), c.told_after);
        EXPECT_EQ(get32(kRandomSeed), seed);
    }
}

// The timer is 180 plus the low six bits of the draw, so 180 + 63 = 243 is the most it can reach.
// The 200 seeds check the bounds, not that both ends occur.
TEST_F(ChainArmBreakTest, broken_timer_spans_180_to_243) {
    u32 low = 0xFFFF, high = 0;
    for (u32 s = 0; s < 200; s++) {
        put32(kRandomSeed, s * 0x01010101u);
        ctx.r[5] = kControllerSlot;
        run(p_stg_c::f_060E1200);
        low = std::min(low, get16(kSlot + 140));
        high = std::max(high, get16(kSlot + 140));
    }
    EXPECT_GE(low, 180u);
    EXPECT_LE(high, 243u);
}

} // namespace
} // namespace stg_c_test
