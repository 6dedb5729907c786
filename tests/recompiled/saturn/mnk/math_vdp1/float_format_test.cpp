// Floating-point directives through the engine: the field conversion, the
// double-to-decimal conversion and every step beneath them.
#include <limits>

#include "tests/recompiled/saturn/mnk/math_vdp1/format_fixture.h"

namespace {
using namespace format_test;

// Runs floating-point directives at three levels: whole format strings through print, the field
// conversion that leaves text plus counts of zeros, and the rounding of a digit string. The field
// conversion takes its flags, width and precision from shared format state, and its double from
// the stack. It answers through the buffer and through pointers and counts in that same state, so
// the state has to be set again before each case.
constexpr double kInf = std::numeric_limits<double>::infinity();
// The high word is the same as infinity's, so this value is told apart from infinity by its low
// word alone. The next constant is the opposite case, with its fraction bit in the high word and a
// low word of zero.
const double kNaN = std::bit_cast<double>(u64(0x7FF0000000000001));
const double kNegNaN = std::bit_cast<double>(u64(0xFFF8000000000000));
// The smallest positive double, a denormal of about 4.94e-324.
const double kTiny = std::bit_cast<double>(u64(1));

// Halves round away from zero, so 2.5 prints as 3 and -12.25 as -12.3, where a C library commonly
// rounds such ties to even. Minus zero loses its sign. Digits stop after 17 significant ones and
// zeros follow, as the 0.1 case shows. Infinities and NaNs fill the field with one repeated
// character, to the width if there is one and otherwise to the precision, so %.0f of a NaN prints
// nothing.
TEST_F(FormatTest, floating_point_directives_print_as_the_game_rounds) {
    struct Case {
        const char* format;
        double value;
        std::string out;
    } const cases[] = {
        {"%f", 0.0, "0.000000"},
        {"%f", -0.0, "0.000000"},
        {"%+f", -0.0, "+0.000000"},
        {"%e", 0.0, "0.000000e+00"},
        {"%g", 0.0, "0"},
        {"%#g", 0.0, "0.000000"},
        {"%f", 3.14159265, "3.141593"},
        {"%e", 3.14159265, "3.141593e+00"},
        {"%g", 3.14159265, "3.141593"},
        {"%E", -31415.9265, "-3.141593E+04"},
        {"%.0f", 0.5, "1"},
        {"%.0f", 2.5, "3"},
        {"%.0f", 0.45, "0"},
        {"%.1f", 999.96, "1000.0"},
        {"%.2e", 9.9999, "1.00e+01"},
        {"%.0e", 9.5, "1e+01"},
        {"%.2f", 0.009, "0.01"},
        {"%.2f", 0.004, "0.00"},
        {"%.3f", 0.0005, "0.001"},
        {"%.3f", 1e-7, "0.000"},
        {"%.2f", 1234.5678, "1234.57"},
        {"%3.1f", -12.25, "-12.3"},
        {"%g", 1234567.0, "1234567"},
        {"%G", 12345678.0, "1.234568E+07"},
        {"%g", 0.0001, "0.0001"},
        {"%g", 0.00001, "1e-05"},
        {"%g", 0.000123456, "0.000123"},
        {"%g", 123456789.0, "1.234568e+08"},
        {"%g", 100.0, "100"},
        {"%#g", 100.0, "100.000000"},
        {"%.0g", 5.0, "5"},
        {"%.0g", 50.0, "5e+01"},
        {"%.2g", 0.0001234, "0"},
        {"%.0e", 1.0, "1e+00"},
        {"%#.0e", 1.0, "1.e+00"},
        {"%.0f", 1.0, "1"},
        {"%#.0f", 1.0, "1."},
        {"%e", 1e100, "1.000000e+100"},
        {"%e", 1e-100, "1.000000e-100"},
        {"%.3e", kTiny, "4.941e-324"},
        {"%.0f", 1e20, "100000000000000000000"},
        {"%.2f", 1e20, "100000000000000000000.00"},
        {"%8.2f", -1.5, "   -1.50"},
        {"%-8.2f", -1.5, "-1.50   "},
        {"%+8.2f", 1.5, "   +1.50"},
        {"%08.2f", -1.5, "-0001.50"},
        {"%08.2f", 1.5, "00001.50"},
        {"%-08.2f", -1.5, "-0001.50"},
        {"%-08.2f", 1.5, "1.500000"},
        {"%012.3e", -1234.5, "-001.235e+03"},
        {"% .2f", 1.5, " 1.50"},
        {"% +.2f", 1.5, "+1.50"},
        {"%+ .2f", 1.5, "+1.50"},
        {"%f", kInf, "++++++"},
        {"%10.3e", -kInf, "----------"},
        {"%-3.0f", kInf, "+++"},
        {"%g", kNaN, "******"},
        {"%+f", kNegNaN, "******"},
        {"%.0f", kNaN, ""},
        {"%Lf", 2.5, "2.500000"},
        {"%.f", 2.5, "2.500000"},
        {"%.20f", 0.1, "0.10000000000000001000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(print(c.format, {D(c.value)}), c.out) << c.value;
    }
}

// Offsets refer to the short text, before zeros are put in. For 1e20 with %.2f the text is "1.":
// 20 zeros go in at offset 1 and 2 more at offset 2, after the point. For -1.5 with %08.2f three
// zeros go in behind the sign and one at the end, giving -0001.50. A position of -1 in the table
// means the pointer stays zero.
TEST_F(FormatTest, floating_point_field_leaves_zero_runs_as_counts) {
    struct Field {
        const char* directive;
        char pad, conversion;
        i32 width, precision;
        double value;
        std::string text;
        u32 first, first_zeros, second, second_zeros;
        i32 position;
        u32 trailing, pad_count;
    } const cases[] = {
        {"%.2f", ' ', 'f', 0, 2, 1e20, "1.", 0, 0, 1, 20, 2, 2, 0},
        {"%e", ' ', 'e', 0, 6, 1e100, "1.e+100", 0, 0, 2, 6, -1, 0, 0},
        {"%.20f", ' ', 'f', 0, 20, 0.1, "0.10000000000000001", 0, 0, 0, 0, 19, 3, 0},
        {"%.3f", ' ', 'f', 0, 3, 0.0005, "0.1", 0, 0, 2, 2, -1, 0, 0},
        {"%g", ' ', 'g', 0, 6, 100.0, "1", 0, 0, 1, 2, -1, 0, 0},
        {"%08.2f", '0', 'f', 8, 2, -1.5, "-1.5", 1, 3, 4, 1, -1, 0, 0},
        {"%8.2f", ' ', 'f', 8, 2, -1.5, "-1.5", 0, 0, 4, 1, -1, 0, 3},
        {"%012.3e", '0', 'e', 12, 3, -1234.5, "-1.235e+03", 1, 2, 6, 0, -1, 0, 0},
        {"%10.3e", ' ', 'e', 10, 3, -kInf, "", 0, 0, 0, 0, -1, 0, 10},
    };
    for (const Field& c : cases) {
        SCOPED_TRACE(c.directive);
        field_state(0, c.pad, c.width, c.precision);
        // The conversion leaves the 8-byte double on the stack for its caller to remove, so the
        // stack pointer is set back for each case.
        ctx.r[15] = kStack;
        push_double(ctx, hi_of(c.value), lo_of(c.value));
        mark_saved();
        run(f_06058878, {{4, kFieldBuffer}, {5, u32(c.conversion)}});
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack - 8);
        EXPECT_EQ(string_at(kFieldBuffer), c.text);
        EXPECT_EQ(get32(format_state::kFirstPoint) - kFieldBuffer, c.first);
        EXPECT_EQ(get32(format_state::kFirstZeros), c.first_zeros);
        EXPECT_EQ(get32(format_state::kSecondPoint) - kFieldBuffer, c.second);
        EXPECT_EQ(get32(format_state::kSecondZeros), c.second_zeros);
        if (c.position < 0) {
            EXPECT_EQ(get32(format_state::kFloatPosition), 0u);
        } else {
            EXPECT_EQ(get32(format_state::kFloatPosition) - kFieldBuffer, u32(c.position));
        }
        EXPECT_EQ(get32(format_state::kTrailingZeros), c.trailing);
        EXPECT_EQ(get32(format_state::kPadCount), c.pad_count);
    }
    // Reads what the last case left: minus infinity has an empty text and a pad count of 10, and
    // the pad character itself has been changed to a minus sign.
    EXPECT_EQ(get8(format_state::kPadChar), u32('-'));
}

// Two integer digits plus a precision of 0x7FFFFFFF exceed a signed 32-bit position. The text must
// still be 12.5, with the zeros kept as a number: the precision less the one decimal digit
// present, 0x7FFFFFFE.
TEST_F(FormatTest, largest_precision_wraps_the_rounding_position_and_only_counts) {
    field_state(0, ' ', 0, 0x7FFFFFFF);
    ctx.r[15] = kStack;
    push_double(ctx, hi_of(12.5), lo_of(12.5));
    run(f_06058878, {{4, kFieldBuffer}, {5, 'f'}});
    EXPECT_EQ(string_at(kFieldBuffer), "12.5");
    EXPECT_EQ(get32(format_state::kSecondZeros), 0x7FFFFFFEu);
}

// 1e300 has 301 integer digits, then a point and six decimals, 308 characters in total. The second
// case is "0." followed by 512 decimals.
TEST_F(FormatTest, wide_fields_stay_counts_in_a_short_buffer) {
    const std::string out = print("%f", {D(1e300)});
    EXPECT_EQ(out.size(), 301u + 7u);
    EXPECT_EQ(print("%.512f", {D(1e-5)}).size(), 514u);
}

// The index names the first dropped digit, and the leading 0 is the guard that takes a carry out
// of the top. In 0995 the 5 at index 3 becomes 0 and the carry runs through both nines into the
// guard, giving 1000. A dropped digit below 5 leaves the string as it was, that digit included, as
// 0994 shows.
TEST_F(FormatTest, digit_rounding_is_half_up_into_the_guard) {
    struct Case {
        std::string digits;
        u32 at;
        std::string after;
    } const cases[] = {
        {"0129", 3, "0130"},
        {"0994", 3, "0994"},
        {"0995", 3, "1000"},
        {"09999", 2, "10099"}, // digits behind the first dropped one keep their values
    };
    for (const Case& c : cases) {
        put_string(kStrings, c.digits);
        run(f_06059054, {{4, kStrings}, {5, c.at}});
        EXPECT_EQ(string_at(kStrings), c.after) << c.digits;
        EXPECT_EQ(ctx.r[4], kStrings);
    }
}

} // namespace
