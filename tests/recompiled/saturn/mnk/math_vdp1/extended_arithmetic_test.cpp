// Rounding, the sticky fold, the 128-bit product, the multiplication step and
// the mantissa division, each on the bytes they leave, and their charges.
#include "tests/recompiled/saturn/mnk/math_vdp1/extended_fixture.h"

namespace {
using namespace extended_test;

// Exercises the arithmetic beneath the extended numbers, which keep a signed 16-bit exponent apart
// from a 64-bit mantissa whose following byte carries the guard, round and sticky bits. The tests
// write operands to the fixed addresses below, call one routine through run with its arguments in
// r4 to r7, then compare the bytes, registers and stack pointer it leaves. Cost is measured in two
// modes: as issue units with combat set, as ticks with it cleared. Both meters accumulate, so
// start_timing must come before a measured run.
constexpr u32 kExponent = 0x06030000;
constexpr u32 kMantissa = 0x06030010;
constexpr u32 kOther = 0x06030040;
constexpr u32 kProduct = 0x06030080;

// With 64 bits kept, byte 8 holds the guard bit as 0x80, the round bit as 0x40 and the sticky bit
// as 0x20. The guard bit alone is an exact half, so 0x80 rounds up when the last kept bit is 1
// (…01 becomes …02) and leaves …00 alone. 0x60 is below half and changes nothing, although two of
// its bits are set.
TEST_F(ExtendedTest, rounding_is_to_nearest_with_ties_to_even) {
    struct Case {
        const char* name;
        u64 kept;
        u8 guard;
        u64 rounded;
        u32 carry;
    } const cases[] = {
        {"tie, last bit 0", 0x8000000000000000, 0x80, 0x8000000000000000, 0},
        {"tie, last bit 1", 0x8000000000000001, 0x80, 0x8000000000000002, 0},
        {"above half by the round bit", 0x8000000000000000, 0xC0, 0x8000000000000001, 0},
        {"above half by the sticky bit", 0x8000000000000000, 0xA0, 0x8000000000000001, 0},
        {"guard bit clear", 0x8000000000000001, 0x60, 0x8000000000000001, 0},
        {"carry into the next byte", 0x00000000000000FF, 0xC0, 0x0000000000000100, 0},
        {"carry out of the top", 0xFFFFFFFFFFFFFFFF, 0xC0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put64(kMantissa, c.kept);
        // The 0x5A byte lies one past the guard byte, so a write that runs too far shows up.
        put_bytes(kMantissa + 8, {c.guard, 0x5A});
        put_bytes(kMantissa - 1, {0x77});
        mark_registers();
        EXPECT_EQ(run(f_0605A08C, {{4, kMantissa}, {5, 64}}), c.carry);
        EXPECT_EQ(get64(kMantissa), c.rounded);
        EXPECT_EQ(get8(kMantissa + 8), c.guard) << "bits from N on are kept";
        EXPECT_EQ(get8(kMantissa + 9), 0x5Au);
        EXPECT_EQ(get8(kMantissa - 1), 0x77u) << "a carry out writes nothing before the string";
        EXPECT_EQ(ctx.r[4], kMantissa);
        EXPECT_EQ(ctx.r[7], 1u);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
    }
    // Seven bits kept: bit 7 is the low bit of byte 0 and nothing follows it.
    for (const auto& [in, out] : {std::pair<u8, u8>{0x03, 0x05}, {0x01, 0x01}}) {
        // 0x03 is the seven kept bits 0000001 followed by a guard bit of 1: a tie on an odd value,
        // so the kept part becomes 0000010 and, with the guard bit still in place, the byte is
        // 0x05. 0x01 is a tie on an even value and stays. The 0xFF behind it must not count as
        // sticky bits, or 0x01 would round up too.
        put_bytes(kMantissa, {in, 0xFF});
        EXPECT_EQ(run(f_0605A08C, {{4, kMantissa}, {5, 7}}), 0u);
        EXPECT_EQ(get8(kMantissa), out);
        EXPECT_EQ(get8(kMantissa + 1), 0xFFu);
    }
}

TEST_F(ExtendedTest, rounding_charges_per_cleared_bit) {
    set({.combat = 1});
    put64(kMantissa, 0x8000000000000000);
    put_bytes(kMantissa + 8, {0x40});
    start_timing();
    run(f_0605A08C, {{4, kMantissa}, {5, 64}});
    EXPECT_EQ(charged(), 98u) << "guard bit clear";
    // 0x1FF ends in nine ones. Rounding up clears the eight in the last byte and the ninth in the
    // byte before it, then sets the tenth bit, which gives 0x200. This takes the carry across one
    // byte boundary.
    put64(kMantissa, 0x80000000000001FF);
    put_bytes(kMantissa + 8, {0xC0});
    start_timing();
    run(f_0605A08C, {{4, kMantissa}, {5, 64}});
    EXPECT_EQ(get64(kMantissa), 0x8000000000000200u);
    // Nine bits cleared, one of them moving the carry to the byte before.
    EXPECT_EQ(charged(), 81u + 16 + 9 * 24 + 2 + 33);
    set({});
    start_timing();
    // Eight trailing ones give eight cleared bits, hence eight polls. The guard byte still holds
    // 0xC0 from the run above, since rounding keeps it, and that is what makes this value round
    // up.
    put64(kMantissa, 0x80000000000000FF);
    run(f_0605A08C, {{4, kMantissa}, {5, 64}});
    EXPECT_EQ(ticks(), 6 + 8) << "six calls and a poll per cleared bit";
}

// Positions count from the top bit of byte 0, so 66 is byte 8, mask 0x80 >> 2 = 0x20. A bit set
// anywhere after that position, up to the end of the 16 bytes, turns the mask bit on: 0x10 in byte
// 8 becomes 0x30. Bits before it do not count, so 0xC0 stays 0xC0, and at position 121 (byte 15,
// mask 0x40) the earlier 0x80 has no effect.
TEST_F(ExtendedTest, sticky_fold_sets_the_bit_from_any_later_one) {
    struct Case {
        const char* name;
        u32 at;
        u32 value;
        u32 position;
        u8 after;
    } const cases[] = {
        {"a bit in the last byte", 15, 0x01, 66, 0x20},
        {"a lower bit of the same byte", 8, 0x10, 66, 0x30},
        {"only bits before the position", 8, 0xC0, 66, 0xC0},
        {"already set", 8, 0x20, 66, 0x20},
        {"only an earlier bit of the last byte", 15, 0x80, 121, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears one byte more than the 16 the routine is given, so that the loop at the end can
        // also see a write just past the string.
        for (u32 i = 0; i < 17; i++)
            put_bytes(kProduct + i, {0});
        put_bytes(kProduct + c.at, {u8(c.value)});
        mark_registers();
        run(f_0605A16C, {{4, kProduct}, {5, 16}, {6, c.position}});
        EXPECT_EQ(get8(kProduct + c.position / 8), c.after);
        EXPECT_EQ(ctx.r[0], 0x80u >> (c.position % 8));
        EXPECT_EQ(ctx.r[5], 16u);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
        for (u32 i = 0; i < 17; i++)
            if (i != c.at && i != c.position / 8) {
                EXPECT_EQ(get8(kProduct + i), 0u) << "byte " << i;
            }
    }
    set({.combat = 1});
    for (u32 i = 0; i < 16; i++)
        put_bytes(kProduct + i, {0});
    // With the sole set bit in byte 15, the scan cannot stop early and passes over bytes 9 to 15.
    put_bytes(kProduct + 15, {0x01});
    start_timing();
    run(f_0605A16C, {{4, kProduct}, {5, 16}, {6, 66}});
    // Six passes of the mask loop, seven bytes scanned up to the last one.
    EXPECT_EQ(charged(), 43u + 4 + 7 * 4 + 6 * 3 + 4 + 3 + 7 * (4 + 6) + 9 + 17);
}

// The second factor is taken as four 16-bit digits, and rows is the number of them that are not
// zero. 0x0000FFFF00000001 splits into 0, FFFF, 0 and 1, so two rows are expected. The fill and
// copy counts prove the skipping, which the product alone could not show.
TEST_F(ExtendedTest, product_is_exact_and_skips_zero_digits) {
    struct Case {
        const char* name;
        u64 a, b;
        int rows;
    } const cases[] = {
        {"all ones squared", 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, 4},
        {"zero digits in the second factor", 0x123456789ABCDEF0, 0x0000FFFF00000001, 2},
        {"only the top digit", 0xFEDCBA9876543210, 0x8000000000000000, 1},
        {"zero second factor", 0xFFFFFFFFFFFFFFFF, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls().clear();
        put64(kMantissa, c.a);
        put64(kOther, c.b);
        // The product area starts as 0xEE bytes, so a zero second factor passes only if the
        // routine clears the area itself.
        for (u32 i = 0; i < 16; i++)
            put_bytes(kProduct + i, {0xEE});
        mark_registers();
        // The multiplier's accumulator belongs to the caller; these marks must come back although
        // the routine has to multiply.
        ctx.macl = 0x13572468;
        ctx.mach = 0x24681357;
        run(f_0605A390, {{4, kMantissa}, {5, kOther}, {6, kProduct}});
        const u128 p = u128(c.a) * c.b;
        EXPECT_EQ(get64(kProduct), u64(p >> 64));
        EXPECT_EQ(get64(kProduct + 8), u64(p));
        EXPECT_EQ(ctx.macl, 0x13572468u);
        EXPECT_EQ(ctx.mach, 0x24681357u);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
        EXPECT_EQ(calls()[lc::kFillBytes], 1 + c.rows);
        // A nonzero lowest digit costs one extra copy call on top of the eight for its row.
        const bool digit3 = (c.b & 0xFFFF) != 0;
        EXPECT_EQ(calls()[lc::kCopyBytes], 8 * c.rows + (digit3 ? 1 : 0));
    }
    set({.combat = 1});
    put64(kMantissa, 0xFFFFFFFFFFFFFFFF);
    put64(kOther, 0xFFFF000000000000);
    start_timing();
    run(f_0605A390, {{4, kMantissa}, {5, kOther}, {6, kProduct}});
    // Three zero digits, then digit 0 with its four inner passes and the addition.
    const u32 own = 45 + 13 + 3 * (10 + 5) + (10 + 6 + 2 + 4 * 56 + 6 + 12 + 5) + 30;
    const u32 addition = 27 + 5 * 29 + 14;
    EXPECT_EQ(charged(), own + addition);
}

// Mantissas read as 1.x, and exponents add. 1.0 x 1.0 leaves the product's top bit clear, so it
// moves up one bit and the exponent stays 5 - 3 = 2. 1.5 x 1.5 = 2.25 already has the top bit set,
// so the exponent becomes 3 and the mantissa is 2.25 / 2 = 1.125, or 0x9000000000000000. The
// exponent sum is kept to 16 bits: 32767 + 1 gives -32768.
TEST_F(ExtendedTest, multiplication_step_normalises_and_keeps_guard_bits) {
    struct Case {
        const char* name;
        i32 e1, e2;
        u64 a, b;
        Extended out;
    } const cases[] = {
        {"1.0 x 1.0", 5, -3, 0x8000000000000000, 0x8000000000000000, {2, 0x8000000000000000, 0}},
        {"1.5 x 1.5", 5, -3, 0xC000000000000000, 0xC000000000000000, {3, 0x9000000000000000, 0}},
        {"all ones", 5, -3, 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, {3, 0xFFFFFFFFFFFFFFFE, 0x20}},
        {"guard bit", 5, -3, 0x8000000000000001, 0xC000000000000000, {2, 0xC000000000000001, 0x80}},
        {"sticky bit", 5, -3, 0x8000000000000001, 0x8000000000000001, {2, 0x8000000000000002, 0x20}},
        {"exponent wraps", 32767, 1, 0x8000000000000000, 0x8000000000000000, {-32768, 0x8000000000000000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kExponent, u32(c.e1));
        put64(kMantissa, c.a);
        // A stale guard byte of 0xFF must be replaced, not merged into the new guard bits.
        put_bytes(kMantissa + 8, {0xFF});
        put64(kOther, c.b);
        mark_registers();
        run(f_06059EC8, {{4, kExponent}, {5, kMantissa}, {6, u32(c.e2)}, {7, kOther}});
        EXPECT_EQ(extended_at(kExponent, kMantissa), c.out);
        EXPECT_EQ(ctx.r[0], kMantissa);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
    }
}

// The result exponent is the dividend's minus the divisor's, less one if the quotient is below
// 1.0. For 1.0 by 1.5 the quotient bits run 0.1010…, and the byte after the mantissa would be
// 0x60: guard 0, round 1, sticky 1. The normalising shift by one gives mantissa 0xAAAAAAAAAAAAAAAA
// and turns 0x60 into 0xC0. A zero dividend is not normalised and its exponent is still the plain
// difference.
TEST_F(ExtendedTest, division_delivers_quotient_guard_and_sticky_bits) {
    struct Case {
        const char* name;
        u64 dividend, divisor;
        Extended out; // exponent relative to 10 - 4
    } const cases[] = {
        {"1.0 by itself", 0x8000000000000000, 0x8000000000000000, {0, 0x8000000000000000, 0}},
        {"1.0 by 1.5", 0x8000000000000000, 0xC000000000000000, {-1, 0xAAAAAAAAAAAAAAAA, 0xC0}},
        {"all ones by 1.0", 0xFFFFFFFFFFFFFFFF, 0x8000000000000000, {0, 0xFFFFFFFFFFFFFFFF, 0}},
        {"1.0 by all ones", 0x8000000000000000, 0xFFFFFFFFFFFFFFFF, {-1, 0x8000000000000000, 0xC0}},
        {"1.5 by 1.0", 0xC000000000000000, 0x8000000000000000, {0, 0xC000000000000000, 0}},
        {"zero dividend", 0, 0x8000000000000000, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kExponent, 4);
        put64(kMantissa, c.divisor);
        put_bytes(kMantissa + 8, {0x55});
        put64(kOther, c.dividend);
        mark_registers();
        run(f_06059CBC, {{4, kExponent}, {5, kMantissa}, {6, 10}, {7, kOther}});
        Extended want = c.out;
        want.exponent += 6;
        EXPECT_EQ(extended_at(kExponent, kMantissa), want);
        EXPECT_EQ(get64(kOther), c.dividend) << "the dividend is only read";
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
    }
    // The dividend at the divisor's own address, the result over both.
    put16(kExponent, 0xFFFE);
    // A value divided by itself gives 1.0, which holds only if the dividend is read before the
    // result overwrites it. The exponent is 3 - (-2) = 5: just the low 16 bits of r6 count, so
    // 0x1234 above them has no influence.
    put64(kMantissa, 0xB504F333F9DE6484);
    run(f_06059CBC, {{4, kExponent}, {5, kMantissa}, {6, 0x12340003}, {7, kMantissa}});
    EXPECT_EQ(extended_at(kExponent, kMantissa), (Extended{5, 0x8000000000000000, 0}));
}

// The division's byte-array callees done without charges, so that only the
// division's own blocks show.
void shift_right_one(SH2Context& c) {
    // Runs from the most significant byte down, handing each byte's low bit to the top of the next
    // one. The bit that falls off the end is returned in r0.
    u32 carry = 0;
    for (u32 i = 0; i < c.r[5]; i++) {
        const u32 b = get8(c.r[4] + i);
        put_bytes(c.r[4] + i, {u8(b >> 1 | carry << 7)});
        carry = b & 1;
    }
    c.r[0] = carry;
    rts(c);
}
void subtract_digits(SH2Context& c) {
    u32 borrow = 0;
    for (u32 i = c.r[7]; i-- > 0;) {
        const u32 d = get8(c.r[5] + i) - get8(c.r[6] + i) - borrow;
        put_bytes(c.r[5] + i, {u8(d)});
        // A negative difference wraps in 32 bits: 0x10 - 0x20 is 0xFFFFFFF0, whose top bit is the
        // borrow for the next higher byte.
        borrow = d >> 31;
    }
    // Reports the sign alone: equal strings also return 1, never 0.
    c.r[0] = borrow ? 0xFFFFFFFF : 1;
    rts(c);
}
void add_digits(SH2Context& c) {
    u32 carry = 0;
    for (u32 i = c.r[6]; i-- > 0;) {
        const u32 d = get8(c.r[4] + i) + get8(c.r[5] + i) + carry;
        put_bytes(c.r[4] + i, {u8(d)});
        // The largest sum is 0xFF + 0xFF + 1 = 0x1FF, so the carry is 0 or 1.
        carry = d >> 8;
    }
    c.r[0] = carry;
    rts(c);
}

// Equal mantissas give a quotient whose first bit is set and leave nothing over; the 65 later
// subtractions each borrow and are undone by an addition. That fixes the number of passes, so the
// sums can be stated block by block.
TEST_F(ExtendedTest, division_charges_every_pass_and_polls_at_each_call) {
    stand_in(0x06059E84, library_stand_ins::shift_left_one);
    stand_in(0x0605A50C, shift_right_one);
    stand_in(0x06059B58, subtract_digits);
    stand_in(0x0605A330, add_digits);
    struct Case {
        u64 dividend, divisor;
        u32 units;
        i32 ticks;
    } const cases[] = {
        // One quotient bit set, 65 added back; no remainder, no normalising step.
        {0x8000000000000000, 0x8000000000000000,
         87 + 35 + 65 * 28 + 7 + 2 * 8 + 3 + (11 * 6 + 9) + 16 + 5 + 7 + 8 + 27, 5 + 66 * 4 + 65 + 2 * 2 + 1},
    };
    for (const Case& c : cases) {
        put16(kExponent, 0);
        put64(kMantissa, c.divisor);
        put64(kOther, c.dividend);
        set({.combat = 1});
        start_timing();
        run(f_06059CBC, {{4, kExponent}, {5, kMantissa}, {6, 0}, {7, kOther}});
        EXPECT_EQ(charged(), c.units);
        const Extended combat = extended_at(kExponent, kMantissa);
        // The first run left its quotient over the divisor and its exponent, so both are written
        // again. The dividend is only read and can stay. The second result must equal the first,
        // because the mode may change the cost but not the value.
        put16(kExponent, 0);
        put64(kMantissa, c.divisor);
        set({});
        start_timing();
        run(f_06059CBC, {{4, kExponent}, {5, kMantissa}, {6, 0}, {7, kOther}});
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(extended_at(kExponent, kMantissa), combat);
    }
}

} // namespace
