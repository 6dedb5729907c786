// The decimal conversion's digit-array subtraction and byte-array shift:
// results on small arrays, the borrow and its stack word, the shift's calls
// of the variable shifts (stood in here by the rules they follow) and the
// odd bit counts.
#include "tests/recompiled/arcade/stv/print_relays/print_fixture.h"

namespace {
using namespace print_test;
using namespace p_stv;

constexpr u32 kMinuend = 0x06040000, kSubtrahend = 0x06041000;
// A long in the routine's own stack frame, 20 bytes below the starting stack pointer, where it
// keeps the difference of the current digit.
constexpr u32 kLocalWord = kStack - 20;

class DigitArrays : public PrintTest {};

// A digit is a 16-bit word, most significant byte first, and the work runs from the last digit to
// the first. r7 counts bytes, so an odd last byte belongs to no digit and keeps its value.
TEST_F(DigitArrays, subtraction_in_place_with_borrow_and_outcome) {
    struct Case {
        const char* name;
        u32 r4, r7;
        std::vector<u8> minuend, subtrahend, difference;
        u32 r0, borrow;
        i32 polls;
    };
    // In the case with a borrow into the first digit, 0x0000 - 0x0001 gives 0xFFFF and a borrow,
    // then 0x0001 - 0 - 1 gives 0. r0 is 0 for a zero difference and 1 for a nonzero one; a borrow
    // out of the first digit gives -1 when r4 is 0, but 1 when r4 is set.
    const Case cases[] = {
        {"no digit", 0, 0, {1, 2, 3}, {0, 1, 0}, {1, 2, 3}, 0, 0, 0},
        {"one byte is no digit", 0, 1, {1, 2, 3}, {0, 1, 0}, {1, 2, 3}, 0, 0, 0},
        {"a negative length", 0, u32(-3), {1, 2}, {0, 1}, {1, 2}, 0, 0, 0},
        {"an odd last byte stays", 0, 3, {0x12, 0x34, 0x56}, {0x01, 0x01, 0x50}, {0x11, 0x33, 0x56}, 1, 0, 0},
        {"borrow into the first digit", 0, 4, {0, 1, 0, 0}, {0, 0, 0, 1}, {0, 0, 0xFF, 0xFF}, 1, 0, 1},
        {"equal arrays", 0, 4, {0xAB, 0xCD, 1, 2}, {0xAB, 0xCD, 1, 2}, {0, 0, 0, 0}, 0, 0, 1},
        {"borrow out, reported", 0, 4, {0, 0, 0, 0}, {0, 0, 0, 1}, {0xFF, 0xFF, 0xFF, 0xFF}, u32(-1), 1, 1},
        {"borrow out, flag set", 5, 4, {0, 0, 0, 0}, {0, 0, 0, 1}, {0xFF, 0xFF, 0xFF, 0xFF}, 1, 1, 1},
        {"digits read as unsigned",
         0,
         4,
         {0x80, 0x00, 0x80, 0x00},
         {0x7F, 0xFF, 0x00, 0x01},
         {0x00, 0x01, 0x7F, 0xFF},
         1,
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.minuend.size(); i++) {
            put8(kMinuend + u32(i), c.minuend[i]);
            put8(kSubtrahend + u32(i), c.subtrahend[i]);
        }
        mark_saved();
        ctx.r[4] = c.r4;
        ctx.r[5] = kMinuend;
        ctx.r[6] = kSubtrahend;
        ctx.r[7] = c.r7;
        ctx.poll_budget = kBudget;
        run(f_0605637C);
        for (size_t i = 0; i < c.difference.size(); i++)
            EXPECT_EQ(get8(kMinuend + u32(i)), c.difference[i]) << "byte " << i;
        EXPECT_EQ(ctx.r[0], c.r0);
        // r6 entered as the subtrahend's address and leaves as the final borrow, 0 or 1.
        EXPECT_EQ(ctx.r[6], c.borrow);
        EXPECT_EQ(ctx.r[4], c.r4);
        EXPECT_EQ(ticks(), c.polls); // one loop back per digit after the first
        expect_saved();
    }
}

// Every store to the local word, and a switch into combat at the first one.
std::vector<u32> g_local_stores;
// When set, the first store to the local word turns combat on in the middle of the routine. Tests
// set it explicitly, since it outlives a single test.
bool g_combat_at_store = false;
void local_store(u32, u32 value, int, const void*) {
    g_local_stores.push_back(value);
    if (g_combat_at_store) ostrel_timing::combat_active = 1;
}

TEST_F(DigitArrays, a_borrowing_step_writes_the_local_word_twice) {
    put_bytes(kMinuend, {0x00, 0x05, 0x00, 0x03});
    put_bytes(kSubtrahend, {0x00, 0x07, 0x00, 0x03});
    g_local_stores.clear();
    g_combat_at_store = false;
    sh2_set_watch(kLocalWord, 4);
    g_sh2_watch_report = local_store;
    ctx.r[4] = 1;
    ctx.r[5] = kMinuend;
    ctx.r[6] = kSubtrahend;
    ctx.r[7] = 4;
    run(f_0605637C);
    // Last digit 0, then the first: -2 and its correction 0xFFFE.
    EXPECT_EQ(g_local_stores, (std::vector<u32>{0, 0xFFFFFFFE, 0xFFFE}));
    EXPECT_EQ(get32(kLocalWord), 0xFFFEu);
    EXPECT_EQ(get16(kMinuend), 0xFFFEu);
    EXPECT_EQ(ctx.r[0], 1u);
}

TEST_F(DigitArrays, blocks_after_combat_begins_are_charged) {
    // One digit 5 - 3; combat begins at the local word's store, after the
    // loop block's charge: 1 + 6 + 1 + 11 + 4 + 4 + 1 + 15 = 43 units.
    put_bytes(kMinuend, {0x00, 0x05});
    put_bytes(kSubtrahend, {0x00, 0x03});
    g_local_stores.clear();
    g_combat_at_store = true;
    sh2_set_watch(kLocalWord, 4);
    g_sh2_watch_report = local_store;
    // The routine is entered outside combat, so the switch comes from the watched store alone.
    start({});
    ctx.r[4] = 0;
    ctx.r[5] = kMinuend;
    ctx.r[6] = kSubtrahend;
    ctx.r[7] = 2;
    run(f_0605637C);
    // 43 units are two full ticks of 15 with 13 left pending.
    EXPECT_EQ(ticks(), 2);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 13u);
    // Time is charged by whole blocks here: combat that begins during the run does not turn on the
    // reports for single instructions.
    EXPECT_TRUE(boundaries().empty());
    EXPECT_EQ(ctx.r[0], 1u);
    g_combat_at_store = false;
}

// The three variable shifts are replaced by recorders, so the tests see the value, count and
// return address of each call as well as the final bytes.
class ByteShift : public DigitArrays {
  protected:
    void SetUp() override {
        DigitArrays::SetUp();
        g_shifts.clear();
        stand_in(0x060534F4, shift_stand_in<0x060534F4>);
        stand_in(0x060535B4, shift_stand_in<0x060535B4>);
        stand_in(0x060536CC, shift_stand_in<0x060536CC>);
    }
    void shift(u32 bytes, u32 bits) {
        mark_saved();
        // r0 gets a marker so that a return that sets no result can be told from a result of 0.
        ctx.r[0] = 0x5A5A5A5A;
        ctx.r[4] = kMinuend;
        ctx.r[5] = bytes;
        ctx.r[6] = bits;
        ctx.poll_budget = kBudget;
        run(f_06056300);
        expect_saved();
        // The byte count and bit count must come back unchanged, the upper half of the bit count
        // included.
        EXPECT_EQ(ctx.r[5], bytes);
        EXPECT_EQ(ctx.r[6], bits);
    }
};

TEST_F(ByteShift, shifts_right_and_reports_lost_bits) {
    struct Case {
        const char* name;
        std::vector<u8> before;
        u32 bits;
        std::vector<u8> after;
        u32 r0;
    };
    // The array is one long number with its first byte on top: 0x0180 shifted right by one is
    // 0x00C0. r0 is 1 when bits of the last byte were lost: 0xFF shifted by 7 leaves 1 and drops
    // ones, while a last byte of 0x00 drops none.
    const Case cases[] = {
        {"one bit into the next byte", {0x01, 0x80}, 1, {0x00, 0xC0}, 0},
        {"a bit off the end", {0x00, 0x01}, 1, {0x00, 0x00}, 1},
        {"seven bits", {0xFF}, 7, {0x01}, 1},
        {"no bits", {0x12, 0x34}, 0, {0x12, 0x34}, 0},
        {"a count of -1 rewrites the bytes", {0x12, 0x34}, u32(-1), {0x12, 0x34}, 0},
        {"a count of 9 moves the bytes one place", {0x12, 0x34, 0x56}, 9, {0x00, 0x12, 0x34}, 1},
        {"a count of 9 with a zero last byte", {0x12, 0x00}, 9, {0x00, 0x12}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.before.size(); i++)
            put8(kMinuend + u32(i), c.before[i]);
        const u32 n = u32(c.before.size());
        shift(n, c.bits);
        for (size_t i = 0; i < c.after.size(); i++)
            EXPECT_EQ(get8(kMinuend + u32(i)), c.after[i]) << "byte " << i;
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[4], kMinuend + n);
        // Three calls per byte's worth: the mask, then two per byte, each
        // with its poll, and a loop back between bytes.
        EXPECT_EQ(ticks(), i32(1 + 2 * n + (n - 1)));
    }
}

// The complementary count is 8 - 2 = 6, and 0xFF shifted right by 6 gives the mask 3. 0x81 becomes
// 0x20 and passes its low bits 01 on as 0x40; 0x03 becomes 0 and takes in that 0x40. Its own low
// bits, 0xC0 after the left shift, have no next byte, so r0 is 1.
TEST_F(ByteShift, each_byte_goes_through_the_two_shifts) {
    put_bytes(kMinuend, {0x81, 0x03});
    shift(2, 2);
    const u32 c = 6;
    EXPECT_EQ(g_shifts, (std::vector<ShiftCall>{{0x060535B4, 0xFF, c, 0x0605631E},
                                                {0x060536CC, 0x81, 2, 0x0605633A},
                                                {0x060534F4, 0x01, c, 0x0605634A},
                                                {0x060536CC, 0x03, 2, 0x0605633A},
                                                {0x060534F4, 0x03, c, 0x0605634A}}));
    EXPECT_EQ(get8(kMinuend), 0x20u);
    EXPECT_EQ(get8(kMinuend + 1), 0x40u);
    EXPECT_EQ(ctx.r[0], 1u);
}

TEST_F(ByteShift, a_count_of_8_or_no_bytes_leaves_the_array) {
    put_bytes(kMinuend, {0x12, 0x34});
    shift(2, 8);
    // A count of 8 returns before any work: r0 keeps its marker, r4 does not move and no shift is
    // called.
    EXPECT_EQ(ctx.r[0], 0x5A5A5A5Au);
    EXPECT_EQ(ctx.r[4], kMinuend);
    EXPECT_TRUE(g_shifts.empty());
    // Only the low 16 bits of the count are used.
    shift(2, 0x00010008);
    EXPECT_EQ(ctx.r[0], 0x5A5A5A5Au);
    EXPECT_TRUE(g_shifts.empty());

    // The byte count is tested as signed, so -1 acts like 0. The mask is made before that test,
    // which is why one call is still recorded and r0 is 0 rather than the marker.
    for (u32 bytes : {0u, u32(-1)}) {
        g_shifts.clear();
        shift(bytes, 1);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[4], kMinuend);
        EXPECT_EQ(g_shifts.size(), 1u); // the mask alone
    }
    EXPECT_EQ(get8(kMinuend), 0x12u);
    EXPECT_EQ(get8(kMinuend + 1), 0x34u);
}

TEST_F(ByteShift, a_shift_returning_elsewhere_stops_the_run) {
    // The replacement sets its own return address instead of the one it was given. The death test
    // expects the run to end with both addresses in the message, not to carry on from the wrong
    // place.
    stand_in(0x060535B4, [](SH2Context& c) { c.pc = 0x06001234; });
    ctx.r[5] = 1;
    ctx.r[6] = 1;
    EXPECT_DEATH(f_06056300(ctx), "returned to 06001234, expected 0605631E");
}

TEST_F(DigitArrays, in_combat_the_subtraction_reports_each_instruction) {
    put_bytes(kMinuend, {0x00, 0x05});
    put_bytes(kSubtrahend, {0x00, 0x07});
    start({.combat = 1});
    ctx.r[4] = 0;
    ctx.r[5] = kMinuend;
    ctx.r[6] = kSubtrahend;
    ctx.r[7] = 2;
    run(f_0605637C);
    std::vector<u32> expected;
    // Adds an unbroken stretch of instruction addresses, both ends included. Addresses between two
    // stretches are not expected as reports on this path.
    auto run_of = [&](u32 first, u32 last) {
        for (u32 a = first; a <= last; a += 2)
            expected.push_back(a);
    };
    run_of(0x0605637C, 0x060563A4); // the BF/S with its slot
    // 5 - 7 needs the correction, so this path runs through it and then jumps over the code for a
    // digit without a borrow.
    run_of(0x060563A8, 0x060563C6); // a borrow: the correction, BRA with its slot
    run_of(0x060563CC, 0x060563DC);
    run_of(0x060563E0, 0x060563E8); // the borrow is out and r4 is 0
    run_of(0x060563EA, 0x060563EA);
    run_of(0x060563FA, 0x06056402);
    EXPECT_EQ(boundaries(), expected);
    // The one digit borrows with nothing above it and r4 is 0, so the result is -1 and the stored
    // digit is 0xFFFE.
    EXPECT_EQ(ctx.r[0], u32(-1));
    EXPECT_EQ(get16(kMinuend), 0xFFFEu);
    expect_only_model_time();
}

} // namespace
