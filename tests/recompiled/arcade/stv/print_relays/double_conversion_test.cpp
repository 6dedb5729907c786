// The floating-point print: e, f and g text as the engine delivers it from
// the conversion's stored text and recorded zeros (the 17 digits stood in
// by the host's own rounding), the half-up rounding of digit strings, and
// the digit characters of an 8-byte integer.
#include <limits>

#include "tests/recompiled/arcade/stv/print_relays/format_fixture.h"

namespace {
using namespace print_test;
using namespace p_stv;
namespace ps = print_state;

// Runs the floating-point print from two sides. The first two tests send whole format strings
// through the fixture's print call, with the split of a double into digits and exponent replaced
// by a host routine, so their results depend on the engine's layout and rounding alone. The others
// call the rounding and digit-writing routines directly, passing operands in registers and
// big-endian bytes in work RAM. The last test also replaces the digit writer's own callees, so
// that the time it counts belongs to the writer only.
constexpr u32 kDigits = 0x06040000, kValue = 0x06041000;

class DoubleConversion : public FormatTest {
  protected:
    void SetUp() override {
        FormatTest::SetUp();
        // Goes in after the base set-up, beside the move and shift routines replaced there. For
        // 1.5 it hands back N = 15000000000000000 and E = -16.
        stand_in(0x06055400, decomposition_stand_in);
    }
};

TEST_F(DoubleConversion, delivered_text) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* format;
        double value;
        std::string delivered;
    };
    // The expected strings are this engine's own rules, which differ from the C library's. An
    // infinity or NaN fills the width, or the precision when no width is given: %10f gives ten
    // characters, %f six. The sign is left out of the width, so %8.2f of -1.5 is nine characters
    // long. The precision of %g counts decimals, so %.3g of 3.14159 is 3.142.
    const Case cases[] = {
        {"%f", 0.0, "0.000000"},
        {"%f", -0.0, "0.000000"},
        {"%+f", -0.0, "+0.000000"},
        {"%g", 0.0, "0"},
        {"%#g", 0.0, "0.000000"},
        {"%e", 0.0, "0.000000e+00"},
        {"%f", inf, "++++++"},
        {"%10f", -inf, "----------"},
        {"%3.2f", std::nan(""), "***"},
        {"%.0f", inf, ""},
        {"%.0f", 2.5, "3"},
        {"%.0f", 0.5, "1"},
        {"%.2f", 0.125, "0.13"},
        {"%.0f", 99.5, "100"},
        {"%.1f", 0.96, "1.0"},
        {"%.0e", 9.5, "1e+01"},
        {"%e", 1.0, "1.000000e+00"},
        {"%e", 1e100, "1.000000e+100"},
        {"%e", 1.5e-5, "1.500000e-05"},
        {"%E", 1e-10, "1.000000E-10"},
        {"%G", 1e-10, "1E-10"},
        {"%g", 1234567.0, "1234567"},
        {"%g", 12345678.0, "1.234568e+07"},
        {"%g", 0.0001, "0.0001"},
        {"%g", 0.00001, "1e-05"},
        {"%g", 0.0001234567, "0.000123"},
        {"%.3g", 3.14159, "3.142"},
        {"%g", 100.0, "100"},
        {"%#g", 100.0, "100.000000"},
        {"%.1g", 0.001, "0"},
        {"%.0g", 10.0, "1e+01"},
        {"%#.0f", 3.0, "3."},
        {"%#.0e", 3.0, "3.e+00"},
        {"%8.2f", -1.5, "    -1.50"},
        {"%8.2f", 1.5, "    1.50"},
        {"%08.2f", -1.5, "-00001.50"},
        {"%08.2f", 1.5, "00001.50"},
        {"%+08.2f", 1.5, "+00001.50"},
        {"%-8.2f", -1.5, "-1.50    "},
        {"%-08.2f", 1.5, "1.500000"},
        {"%012.2e", -1.5, "-00001.50e+00"},
        {"%+f", 1.5, "+1.500000"},
        {"% f", 1.5, " 1.500000"},
        {"% +f", 1.5, "1.500000"},
        {"%f", 1e20, "100000000000000000000.000000"},
        {"%f", 1.5, "1.500000"},
        {"%.3f", -0.0625, "-0.063"}, // half up on the digits, not to even
        {"%.10f", 0.001, "0.0010000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " of " << c.value);
        // The double travels as two argument words, high word first.
        EXPECT_EQ(print(c.format, {Argument(c.value)}), c.delivered);
    }
}

TEST_F(DoubleConversion, stored_text_stays_short_and_zeros_are_counted) {
    // 1e20 has 21 digits before its point, more than the 17 the decomposition supplies.
    print("%f", {Argument(1e20)});
    EXPECT_EQ(get8(kOutput), '1');
    EXPECT_EQ(get32(ps::kPart2Zeros), 0u); // counted down by the engine
    // 17 digits at most, the rest recorded zeros; the sign is not counted
    // in the width.
    const std::string wide = print("%-30.20e|", {Argument(-1.2345678901234567e-300)});
    // Without the sign the number takes 27 characters, so the width of 30 leaves three spaces and
    // the whole field is 31 long.
    EXPECT_EQ(wide, "-1.23456789012345680000e-300   |");
}

TEST_F(DoubleConversion, rounding_is_half_up_on_the_first_dropped_character) {
    struct Case {
        std::string before;
        u32 r5;
        std::string after;
    };
    // r5 is the index of the first dropped character. In 012345 with r5 = 5 the dropped 5 raises
    // the 4 before it and becomes 0 itself. The leading 0 is room for a carry: 09995 with r5 = 4
    // runs through the nines to 10000.
    const Case cases[] = {
        {"012345", 5, "012350"}, {"012345", 4, "012345"}, {"09995", 4, "10000"},
        {"06", 1, "10"},         {"0123", 4, "0123"},   // the dropped character is the terminator
        {"09996", 4, "10000"},   {"01949", 2, "02049"}, // characters after the dropped one are left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The bound includes the size itself, so the terminator is written too; the case 0123 with
        // r5 = 4 reads it as the dropped character.
        for (u32 k = 0; k <= c.before.size(); k++)
            put8(kDigits + k, k < c.before.size() ? u8(c.before[k]) : 0);
        ctx.r[4] = kDigits;
        ctx.r[5] = c.r5;
        // An arbitrary mark that must still be in r8 after the run.
        ctx.r[8] = 0x88;
        ctx.poll_budget = kBudget;
        run(f_060552BC);
        std::string after;
        for (u32 k = 0; k < c.before.size(); k++)
            after += char(get8(kDigits + k));
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(ctx.r[4], kDigits);
        EXPECT_EQ(ctx.r[8], 0x88u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(DoubleConversion, digits_of_an_eight_byte_integer_units_first) {
    struct Case {
        u64 value;
        u32 n;
        std::string digits; // most significant first
    };
    // A place is not limited to 9: 12 is added to the character 0, and 48 + 12 = 60 is '<'.
    const Case cases[] = {
        {0, 17, std::string(17, '0')},
        {1, 17, std::string(16, '0') + "1"},
        {10000000000000000ull, 17, "1" + std::string(16, '0')},
        {80000000000000000ull, 17, "8" + std::string(16, '0')},
        {12345678901234567ull, 17, "12345678901234567"},
        {99999999999999999ull, 17, "99999999999999999"},
        {120000000000000000ull, 17, "<" + std::string(16, '0')}, // 12 x 10^16 in the first place
        {4321, 4, "4321"},
        {7, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Most significant byte first, the order in which the routine reads the integer.
        for (u32 k = 0; k < 8; k++)
            put8(kValue + k, u32(c.value >> (56 - 8 * k)));
        // The filler is neither a digit nor zero, so a place or terminator that was not written
        // shows up.
        for (u32 k = 0; k < 20; k++)
            put8(kDigits + k, 0xEE);
        mark_saved();
        ctx.r[4] = kValue;
        ctx.r[5] = kDigits;
        ctx.r[6] = c.n;
        run(f_06055694);
        expect_saved();
        std::string digits;
        // The units digit lies at the lowest address, so reading backwards gives the usual order.
        for (u32 k = c.n; k-- > 0;)
            digits += char(get8(kDigits + k));
        EXPECT_EQ(digits, c.digits);
        EXPECT_EQ(get8(kDigits + c.n), 0u);
        EXPECT_EQ(get8(kValue + 7), u32(c.value & 0xFF)); // the input is not changed
    }
}

// The digit writer's callees, by their rules, charging nothing of their own.
void divide_stand_in(SH2Context& x) {
    // A signed division of r1 by r0, with the quotient replacing the divisor.
    x.r[0] = u32(i32(x.r[1]) / i32(x.r[0]));
    rts(x);
}
// Compares r6 bytes from the front. On big-endian numbers the first difference decides which is
// larger, and r0 is zero only when all bytes agree.
void compare_stand_in(SH2Context& x) {
    x.r[0] = 0;
    for (u32 k = 0; k < x.r[6]; k++)
        if (ld8(x.r[4] + k) != ld8(x.r[5] + k)) {
            x.r[0] = ld8(x.r[4] + k) - ld8(x.r[5] + k);
            break;
        }
    rts(x);
}
// Subtracts the r7-byte number at r6 from the one at r5, in place. The u64 accumulators hold at
// most eight bytes.
void subtract_stand_in(SH2Context& x) {
    u64 a = 0, b = 0;
    for (u32 k = 0; k < x.r[7]; k++) {
        a = a << 8 | ld8(x.r[5] + k);
        b = b << 8 | ld8(x.r[6] + k);
    }
    a -= b;
    // Has to be taken before the store loop, which shifts the difference out of a.
    x.r[0] = a != 0;
    for (u32 k = x.r[7]; k-- > 0; a >>= 8)
        st8(x.r[5] + k, u32(a & 0xFF));
    rts(x);
}
// Shifts an r5-byte number right by one bit. The bit leaving each byte enters the top of the next,
// so 01 00 becomes 00 80.
void halve_stand_in(SH2Context& x) {
    u32 carry = 0;
    for (u32 k = 0; k < x.r[5]; k++) {
        const u32 b = ld8(x.r[4] + k);
        st8(x.r[4] + k, b >> 1 | carry << 7);
        carry = b & 1;
    }
    rts(x);
}

TEST_F(DoubleConversion, digit_writer_charges_its_segments_once_combat_begins) {
    stand_in(0x06053098, divide_stand_in);
    stand_in(0x0605640C, compare_stand_in);
    stand_in(0x0605637C, subtract_stand_in);
    stand_in(0x06056300, halve_stand_in);
    // Combat begins at the first push, after the entry's choice of tier.
    sh2_set_watch(kStack - 64, 64);
    // The callback fires on a write to the watched 64 bytes below the stack top, so the routine is
    // entered outside combat and charged inside it.
    g_sh2_watch_report = [](u32, u32, int, const void*) { ostrel_timing::combat_active = 1; };
    struct Case {
        u64 value;
        u32 units;
    };
    // 0: every position; 1: sixteen positions with no subtraction, then the
    // units position's one and the end of an empty fill.
    const Case cases[] = {{0, 78 + 194 * 17}, {1, 44 + 16 * 194 + 197 + 5 + 10 + 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        for (u32 k = 0; k < 8; k++)
            put8(kValue + k, u32(c.value >> (56 - 8 * k)));
        // The previous case's callback left combat on; the entry has to find it off again.
        ostrel_timing::combat_active = 0;
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        ctx.r[4] = kValue;
        ctx.r[5] = kDigits;
        ctx.r[6] = 17;
        run(f_06055694);
        // One tick stands for 15 units, so ticks and remainder together give the exact charge:
        // 3376 units for the value 0 are 225 ticks and 1 unit.
        EXPECT_EQ(u32(ticks()) * 15 + ostrel_timing::pending_issue_units, c.units);
        EXPECT_EQ(get8(kDigits), c.value == 1 ? u32('1') : u32('0'));
    }
    ostrel_timing::combat_active = 0;
}

} // namespace
