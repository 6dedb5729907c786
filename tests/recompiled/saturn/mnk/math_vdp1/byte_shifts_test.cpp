// One-bit shifts of byte arrays and digit addition: the bit that leaves, the
// bytes that stay untouched, the carry lost out of the top digit.
#include <vector>

#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace {
using namespace library_test;

constexpr u32 kArray = 0x06030000;
constexpr u32 kOther = 0x06031000;

std::vector<u8> bytes_at(u32 a, int n) {
    std::vector<u8> v;
    for (int i = 0; i < n; i++)
        v.push_back(u8(get8(a + i)));
    return v;
}

class ByteShiftTest : public LibraryTest {
  protected:
    // A tick counts as 15 units and the pending units are added on top, so 4 ticks with 8 units
    // pending read as 68.
    u32 charged() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
};

TEST_F(ByteShiftTest, shifts_return_the_bit_that_leaves) {
    struct Case {
        const char* name;
        SH2Fn fn;
        std::initializer_list<u8> in;
        i32 n;
        // The bytes expected afterwards include one or more beyond the length passed, such as the
        // 0x77 guard, so a shift that runs too far shows up.
        std::vector<u8> out;
        u32 bit;
    } const cases[] = {
        {"left, top bit leaves", f_06059E84, {0x80, 0x01, 0x77}, 2, {0x00, 0x02, 0x77}, 1},
        {"left, carry between bytes", f_06059E84, {0x01, 0x80, 0x77}, 2, {0x03, 0x00, 0x77}, 0},
        {"left, nothing", f_06059E84, {0xFF, 0x77}, 0, {0xFF, 0x77}, 0},
        {"right, bottom bit leaves", f_0605A50C, {0x01, 0x01, 0x77}, 2, {0x00, 0x80, 0x77}, 1},
        {"right, plain", f_0605A50C, {0x80, 0x00, 0x77}, 2, {0x40, 0x00, 0x77}, 0},
        {"right, nothing", f_0605A50C, {0xFF, 0x77}, 0, {0xFF, 0x77}, 0},
        {"right, negative length", f_0605A50C, {0xFF, 0x77}, -3, {0xFF, 0x77}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shift works in place, so the bytes are laid down again for each case.
        put_bytes(kArray, c.in);
        mark_registers();
        // The length goes in as an unsigned register: -3 arrives as 0xFFFFFFFD and must still be
        // taken as signed, which shifts nothing and returns 0.
        EXPECT_EQ(run(c.fn, {{4, kArray}, {5, u32(c.n)}}), c.bit);
        EXPECT_EQ(bytes_at(kArray, int(c.out.size())), c.out);
        EXPECT_EQ(ctx.r[15], kStack);
        // Registers 8 to 14 must come back with the marks they were given, 0xA5A50000 plus the
        // register number.
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        if (c.fn == f_06059E84) {
            // The left shift leaves T as the inverse of the bit it returns.
            EXPECT_EQ(ctx.t, c.bit == 0);
            EXPECT_EQ(ctx.r[4], kArray);
            // The left shift walks from the last byte down to the first, because a byte's top bit
            // has to enter the byte before it: 0x01 0x80 becomes 0x03 0x00. Its pointers therefore
            // end one below the array, even for a length of 0.
            EXPECT_EQ(ctx.r[5], kArray - 1);
            EXPECT_EQ(ctx.r[6], kArray - 1);
            EXPECT_EQ(ctx.r[2], 0x80u);
        } else {
            EXPECT_EQ(ctx.t, 1u);
            EXPECT_EQ(ctx.r[7], c.bit);
            EXPECT_EQ(ctx.r[5], u32(c.n));
            // The right shift walks upwards, so after n bytes r4 stands just behind them; the end
            // address is checked only where something was shifted.
            if (c.n > 0) {
                EXPECT_EQ(ctx.r[4], kArray + c.n);
            }
            // The routine's third stack word is a copy of the array address.
            EXPECT_EQ(get32(kStack - 12), kArray);
        }
    }
}

TEST_F(ByteShiftTest, digit_addition_wraps_and_drops_the_top_carry) {
    struct Case {
        const char* name;
        std::initializer_list<u8> a, b;
        i32 length;
        std::vector<u8> out;
        // For lengths 1 and -1 the expected value is the mark of r0, since the routine returns
        // without setting it.
        u32 carry;
        int divisions;
    } const cases[] = {
        {"carry between digits", {0, 0, 0xFF, 0xFF}, {0, 0, 0, 1}, 4, {0, 1, 0, 0}, 0, 2},
        {"carry lost", {0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 1}, 4, {0, 0, 0, 0}, 1, 2},
        {"odd length keeps its last byte",
         {0, 1, 0, 2, 0x77},
         {0, 1, 0, 2, 0x11},
         5,
         {0, 2, 0, 4, 0x77},
         0,
         2},
        {"one byte adds nothing", {0, 1}, {0, 1}, 1, {0, 1}, 0xA5A50000, 0},
        {"minus one adds nothing", {0, 1}, {0, 1}, -1, {0, 1}, 0xA5A50000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call counts add up over runs, so they are emptied before the divisions of this case
        // are counted.
        calls().clear();
        put_bytes(kArray, c.a);
        put_bytes(kOther, c.b);
        mark_registers();
        EXPECT_EQ(run(f_0605A330, {{4, kArray}, {5, kOther}, {6, u32(c.length)}}), c.carry);
        EXPECT_EQ(bytes_at(kArray, int(c.out.size())), c.out);
        EXPECT_EQ(ctx.r[7], c.divisions ? c.carry : 0u);
        EXPECT_EQ(ctx.t, 0u);
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        // One division per digit: two for lengths 4 and 5, none when no whole digit fits.
        EXPECT_EQ(calls()[lc::kDivide], c.divisions);
    }
}

TEST_F(ByteShiftTest, combat_charges_per_byte_and_outside_it_loops_tick) {
    set({.combat = 1});
    struct Case {
        const char* name;
        SH2Fn fn;
        std::initializer_list<u8> in;
        // The units are written as entry, per-byte or per-digit and exit shares: shifting one byte
        // left costs 10 + 22 + 3 + 3 = 38.
        u32 n, units;
    } const cases[] = {
        // 0x01 0x80: the second byte's top bit carries into the first.
        {"left shift", f_06059E84, {0x01, 0x80}, 2, 10 + 22 + 22 + 7 + 3 + 4},
        {"left shift out", f_06059E84, {0x80}, 1, 10 + 22 + 3 + 3},
        {"right shift", f_0605A50C, {0x01, 0x01}, 2, 20 + 24 + 24 + 7 + 10},
        {"digit addition", f_0605A330, {0, 1, 0, 1}, 4, 27 + 2 * 29 + 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Budget and pending units start afresh, so that charged() covers this run alone.
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        put_bytes(kArray, c.in);
        put_bytes(kOther, c.in);
        // The shifts take their length in r5, the addition takes its second array there and its
        // length in r6.
        run(c.fn, {{4, kArray}, {5, c.fn == f_0605A330 ? kOther : c.n}, {6, c.n}});
        EXPECT_EQ(charged(), c.units);
    }
    set({});
    ctx.poll_budget = kBudget;
    run(f_06059E84, {{4, kArray}, {5, 3}});
    // Three bytes cost two ticks, one for each turn back to the top of the loop.
    EXPECT_EQ(ticks(), 2);
    ctx.poll_budget = kBudget;
    run(f_0605A330, {{4, kArray}, {5, kOther}, {6, 6}});
    // Six bytes are three digits, which makes five ticks outside combat.
    EXPECT_EQ(ticks(), 3 + 2);
}

} // namespace
