// The formatted conversion engine with its integer field and output routines.
#include "tests/recompiled/saturn/mnk/math_vdp1/format_fixture.h"

namespace {
using namespace format_test;

// One row of a directive table: the arguments are laid out in order as the engine's variable
// arguments, and the text is what must end up in the output string.
struct Case {
    const char* format;
    std::vector<Arg> args;
    std::string out;
};

// Goes through print, so each row also checks that the returned count equals the text's length and
// that the destination pointer stops at the terminator. The trace names the format of a failing
// row.
void expect_prints(FormatTest& t, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(t.print(c.format, c.args), c.out);
    }
}

// Rows must not be filled in from the host's printf, because the engine counts differently.
// Precision includes the sign or prefix, so "%.5d" of -42 gives "-0042" and "%#.5x" of 255 gives
// "0x0ff". Zero padding by width goes in front of a 0x prefix ("00xff") but behind a sign, and it
// still applies when a precision is given. Zero with precision 0 prints no digit and no sign.
TEST_F(FormatTest, integer_directives_follow_flags_width_and_precision) {
    expect_prints(*this, {
                             {"%d", {L(0)}, "0"},
                             {"%.0d", {L(0)}, ""},
                             {"%+.0d", {L(0)}, ""},
                             {"% .0d", {L(0)}, ""},
                             {"%3.0d", {L(0)}, "   "},
                             {"%+d", {L(0)}, "+0"},
                             {"% d", {L(0)}, " 0"},
                             {"% +d", {L(5)}, "+5"},
                             {"%d", {L(0x80000000)}, "-2147483648"},
                             {"%u", {L(0xFFFFFFFF)}, "4294967295"},
                             {"%o", {L(0xFFFFFFFF)}, "37777777777"},
                             {"%#o", {L(0xFFFFFFFF)}, "037777777777"},
                             {"%x", {L(0xDEADBEEF)}, "deadbeef"},
                             {"%X", {L(0xDEADBEEF)}, "DEADBEEF"},
                             {"%#x", {L(255)}, "0xff"},
                             {"%#X", {L(255)}, "0XFF"},
                             {"%hd", {L(0x0001FFFF)}, "-1"},
                             {"%hu", {L(0x0001FFFF)}, "65535"},
                             {"%hx", {L(0x0001FFFF)}, "ffff"},
                             {"%#x", {L(0)}, "0"},
                             {"%#o", {L(0)}, "0"},
                             {"%#.0x", {L(0)}, ""},
                             {"%#.0o", {L(0)}, ""},
                             {"%#.3x", {L(0)}, "000"},
                             {"%#o", {L(8)}, "010"},
                             {"%#.5o", {L(8)}, "00010"},
                             {"%.5d", {L(u32(-42))}, "-0042"},
                             {"%.5d", {L(42)}, "00042"},
                             {"%#.4x", {L(255)}, "0xff"},
                             {"%#.5x", {L(255)}, "0x0ff"},
                             {"%5.3d", {L(7)}, "  007"},
                             {"%05d", {L(u32(-42))}, "-0042"},
                             {"%+05d", {L(42)}, "+0042"},
                             {"% 05d", {L(42)}, " 0042"},
                             {"%05d", {L(42)}, "00042"},
                             {"%#05x", {L(255)}, "00xff"},
                             {"%08.3d", {L(u32(-42))}, "-0000042"},
                             {"%05.3d", {L(7)}, "00007"},
                             {"%-05d", {L(u32(-42))}, "-0042"},
                             {"%2d", {L(u32(-42))}, "-42"},
                             {"%-+5d", {L(42)}, "+42  "},
                             {"%+5d", {L(u32(-7))}, "   -7"},
                             {"%ld and %Ld", {L(u32(-7)), L(u32(-7))}, "-7 and -7"},
                             {"%p", {L(0x0607AD30)}, "607ad30"},
                             {"%#p", {L(0x0607AD30)}, "0x607ad30"},
                             {"%10p", {L(0x0607AD30)}, "   607ad30"},
                             {"%hp", {L(0x0607AD30)}, "607ad30"},
                         });
}

// Calls the integer field routine directly. It writes just the sign or prefix and the digits, and
// leaves the zeros and pads as counts. For "%08.3d" of -42 the text "-42" already fills the
// precision of 3, so the 5 characters missing from width 8 become zeros inserted at offset 1,
// behind the sign. With a blank pad character the same 5 go to the pad count instead.
TEST_F(FormatTest, integer_field_leaves_the_zeros_and_pads_as_counts) {
    namespace ff = format_flag;
    // The directive is a label for the trace; the routine sees the already parsed flags, pad,
    // width and precision. A directive without a precision is entered as precision 1. The point is
    // the offset in the text at which the zeros belong.
    struct Field {
        const char* directive;
        u32 flags;
        char pad, conversion;
        i32 width, precision;
        u32 value;
        std::string text;
        u32 point, zeros, pad_count;
    } const cases[] = {
        {"%08.3d", 0, '0', 'd', 8, 3, u32(-42), "-42", 1, 5, 0},
        {"%8.3d", 0, ' ', 'd', 8, 3, u32(-42), "-42", 1, 0, 5},
        {"%#5x", ff::kAlternate, ' ', 'x', 5, 1, 255, "0xff", 2, 0, 1},
        {"%5.3d", 0, ' ', 'd', 5, 3, 7, "7", 0, 2, 2},
        {"%#.5o", ff::kAlternate, ' ', 'o', 0, 5, 8, "010", 1, 2, 0},
        {"%#.3x", ff::kAlternate, ' ', 'x', 0, 3, 0, "0", 0, 2, 0},
        {"%.0u", 0, ' ', 'u', 0, 0, 0, "", 0, 0, 0},
        {"%512d", 0, ' ', 'd', 512, 1, 7, "7", 0, 0, 511},
    };
    for (const Field& c : cases) {
        SCOPED_TRACE(c.directive);
        field_state(c.flags, c.pad, c.width, c.precision);
        mark_saved();
        // r4 carries the value, r5 the buffer to write to and r6 the conversion letter.
        run(f_0605863E, {{4, c.value}, {5, kFieldBuffer}, {6, u32(c.conversion)}});
        expect_saved();
        EXPECT_EQ(string_at(kFieldBuffer), c.text);
        // The routine hands back the end of its text in r5, which is how the length is known: 3
        // past the buffer for "-42".
        EXPECT_EQ(ctx.r[5], kFieldBuffer + c.text.size());
        // The state holds this point as an address, so the buffer start is taken off to compare it
        // with the offset in the table.
        EXPECT_EQ(get32(format_state::kSecondPoint) - kFieldBuffer, c.point);
        EXPECT_EQ(get32(format_state::kSecondZeros), c.zeros);
        EXPECT_EQ(get32(format_state::kPadCount), c.pad_count);
        // The stack pointer must be back where it was on entry.
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

// One remainder and one division per digit: 1234, 123, 12 and 1 each give a digit, and the
// quotient 0 of the fourth division ends the loop.
TEST_F(FormatTest, integer_digits_come_from_the_remainder_then_the_division) {
    print("%d", {L(1234)});
    EXPECT_EQ(calls()[lc::kUnsignedRemainder], 4);
    EXPECT_EQ(calls()[lc::kUnsignedDivide], 4);
}

// A dot without digits or a negative starred precision means no limit, while an explicit 0 prints
// nothing of the string. A negative starred width aligns left with its magnitude, and digits after
// the star replace it, so "%*5d" with 9 is 5 wide. 0x80000000 is its own 32-bit negation and pads
// nothing. Zeros may pad on the right too, as in "ab000".
TEST_F(FormatTest, text_character_and_percent_directives) {
    expect_prints(*this, {
                             {"", {}, ""},
                             {"abc", {}, "abc"},
                             {"%%", {}, "%"},
                             {"%5%", {}, "    %"},
                             {"%-5%", {}, "%    "},
                             {"%05%", {}, "0000%"},
                             {"%c", {L(65)}, "A"},
                             {"%3c", {L(65)}, "  A"},
                             {"%-3c", {L(65)}, "A  "},
                             {"%03c", {L(65)}, "00A"},
                             {"%s", {S("hello")}, "hello"},
                             {"%.2s", {S("hello")}, "he"},
                             {"%7.2s", {S("hello")}, "     he"},
                             {"%-7s", {S("hello")}, "hello  "},
                             {"%.0s", {S("hello")}, ""},
                             {"%.s", {S("hello")}, "hello"},
                             {"%.*s", {L(u32(-3)), S("hello")}, "hello"},
                             {"%-05s", {S("ab")}, "ab000"},
                             {"%*d", {L(u32(-5)), L(42)}, "42   "},
                             {"%-*d", {L(u32(-5)), L(42)}, "42   "},
                             {"%*5d", {L(9), L(42)}, "   42"},
                             {"%00d", {L(7)}, "7"},
                             {"x%sy%dz", {S("mid"), L(3)}, "xmidy3z"},
                             {"%*d", {L(0x80000000), L(7)}, "7"},
                         });
    // 512 is the widest field accepted: 510 blanks and two digits. A width of 513 is refused in
    // the bad directive test.
    EXPECT_EQ(print("%512d", {L(42)}), blanks(510) + "42");
}

TEST_F(FormatTest, plain_text_and_fields_are_single_emissions) {
    // Counted through the string copy: one per run, one per pad character.
    calls().clear();
    print("abc");
    EXPECT_EQ(calls()[lc::kCopyBytes], 1);
    // Without this second clear the copy from "abc" would be added and the count would be 4. The
    // field "  5" takes three copies, two for its blanks and one for its digit.
    calls().clear();
    print("%3d", {L(5)});
    EXPECT_EQ(calls()[lc::kCopyBytes], 3);
}

// Uses format rather than print, because print measures the text up to the first zero byte and
// would find length 0 against a count of 1.
TEST_F(FormatTest, character_zero_is_written_and_counted) {
    // The non-zero fill proves that both zero bytes below were written by the engine: the first is
    // the character, the second the terminator.
    put32(kOutput, 0xEEEEEEEE);
    EXPECT_EQ(format(1, kOutput, "%c", {L(0)}), 1u);
    EXPECT_EQ(get8(kOutput), 0u);
    EXPECT_EQ(get8(kOutput + 1), 0u);
}

// Covers widths and precisions over 512, given as digits or by a star, a minus after a zero flag,
// doubled length modifiers, an unsupported conversion letter and a format that ends after the
// percent sign. Text in front of the bad directive stays and is counted; the "z" behind it is not
// printed.
TEST_F(FormatTest, bad_directives_stop_the_formatting_with_1304) {
    struct Failure {
        const char* format;
        std::vector<Arg> args;
        std::string out;
    } const cases[] = {
        {"a%513dz", {L(42)}, "a"},    {"a%*dz", {L(513), L(42)}, "a"},
        {"%.600d", {L(1)}, ""},       {"%0-5d", {L(1)}, ""},
        {"%lld", {L(1)}, ""},         {"%hhd", {L(1)}, ""},
        {"x%F", {D(1.0)}, "x"},       {"abc%", {}, "abc"},
        {"%.*d", {L(513), L(1)}, ""},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.format);
        // Cleared for each row, so that the code found afterwards comes from this row and not from
        // the one before.
        put32(kRuntimeErrorWord, 0);
        EXPECT_EQ(print(c.format, c.args), c.out);
        EXPECT_EQ(get32(kRuntimeErrorWord), 1304u);
        EXPECT_EQ(get8(format_state::kFlags) & format_flag::kStop, 1u);
    }
}

// The width in "%5n" adds no padding either, since the text stays "ab".
TEST_F(FormatTest, count_directive_stores_the_count_whatever_the_modifier) {
    for (const char* f : {"ab%n", "ab%hn", "ab%ln", "ab%5n"}) {
        SCOPED_TRACE(f);
        // All bits are set beforehand so that a 16-bit store for "%hn" would leave half of them
        // behind and fail the comparison with 2.
        put32(0x06047000, 0xFFFFFFFF);
        EXPECT_EQ(print(f, {L(0x06047000)}), "ab");
        EXPECT_EQ(get32(0x06047000), 2u);
    }
}

TEST_F(FormatTest, count_directive_that_overwrites_its_own_format_emits_nothing) {
    // The store lands on the directive's own conversion character; the
    // earlier directive leaves its text in the frame for the second case.
    struct Overwrite {
        // The count is a big-endian long. In "%c%n" it covers the whole format, and the "n"
        // becomes the byte 1; in "xyz%n" it starts at the "y" and the "n" becomes 3. Each expected
        // text is just what was printed before the count was stored.
        const char* format;
        std::vector<Arg> args;
        std::string out;
        u32 at;
    } const cases[] = {
        {"%c%n", {L('A'), L(kFormat)}, "A", kFormat},
        {"xyz%n", {L(kFormat + 1)}, "xyz", kFormat + 1},
    };
    for (const Overwrite& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(print(c.format, c.args), c.out);
        EXPECT_EQ(get32(c.at), c.out.size());
    }
}

// With the list starting 2 bytes off a long boundary, the second argument is taken 8 bytes after
// the first instead of 4. The engine is set up by hand here because format() fixes the list at the
// aligned kArguments.
TEST_F(FormatTest, arguments_off_a_long_boundary_skip_a_long) {
    put_string(kFormat, "%d %d");
    put32(kArguments + 2, 11);
    put32(kArguments + 10, 22);
    // The address of the argument list is passed on the stack, at the place r15 points to.
    put32(kStack - 4, kArguments + 2);
    ctx.r[15] = kStack - 4;
    ctx.r[4] = 1;
    ctx.r[6] = kOutput;
    ctx.r[7] = kFormat;
    f_06057E14(ctx);
    EXPECT_EQ(string_at(kOutput), "11 22");
}

// The byte 0xE9 from the string reaches the routine sign-extended as 0xFFFFFFE9, and it still
// counts as one character.
TEST_F(FormatTest, stream_output_sends_each_character_with_the_record) {
    put_bytes(kStream + kStreamModeByte, {0x06});
    EXPECT_EQ(format(0, kStream, "a%sc", {S("\xE9")}), 3u);
    EXPECT_EQ(stream_log().chars, (std::vector<u32>{'a', 0xFFFFFFE9, 'c'}));
    EXPECT_EQ(stream_log().records, (std::vector<u32>{kStream, kStream, kStream}));
    // The engine stores the routine it was given in r5, and the output goes through this stored
    // address.
    EXPECT_EQ(get32(kPutCharRoutine), kPutChar);
}

TEST_F(FormatTest, stream_refusal_stops_the_run_uncounted) {
    put_bytes(kStream + kStreamModeByte, {0x06});
    // The index starts at 0, so this refuses "b". It is logged as sent but not counted, which
    // leaves a count of 1 for "a".
    stream_log().refuse_at = 1;
    EXPECT_EQ(format(0, kStream, "abc"), 1u);
    EXPECT_EQ(stream_log().chars.size(), 2u); // the third is never sent
}

// The error code depends on why the stream is refused, and the result is -1 each time. The first
// row keeps a mode byte that is otherwise accepted, so the zero record alone causes its refusal.
TEST_F(FormatTest, refused_streams_return_minus_one_without_output) {
    struct Refusal {
        u32 record;
        u32 mode;
        u32 code;
    } const cases[] = {
        {0, 0x06, 1106},
        {kStream, 0x00, 1300},
        {kStream, 0x01, 1302},
        {kStream, 0x46, 0}, // already failed: no code
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.mode);
        put32(kRuntimeErrorWord, 0);
        // A marker that shows whether the engine stored the routine before it gave up. It does so
        // just for the stream that has already failed; the other three rows leave the marker in
        // place.
        put32(kPutCharRoutine, 0x12345678);
        put_bytes(kStream + kStreamModeByte, {u8(c.mode)});
        stream_log() = {};
        EXPECT_EQ(format(0, c.record, "abc"), 0xFFFFFFFFu);
        EXPECT_EQ(get32(kRuntimeErrorWord), c.code);
        EXPECT_TRUE(stream_log().chars.empty());
        EXPECT_EQ(get32(kPutCharRoutine), c.code == 0 ? kPutChar : 0x12345678u);
    }
}

// Drives the three output routines directly, with the state they share set by hand: output kind,
// destination and count. f_060590B4 emits r5 characters from r4, f_0605911C finishes the output
// and f_06059130 reports a failure.
TEST_F(FormatTest, output_routines_count_and_terminate_only_strings) {
    put32(format_state::kOutputKind, 1);
    put32(format_state::kDestination, kOutput);
    // Starting at 5 shows that the routine adds to the count: 5 + 3 gives 8.
    put32(format_state::kCount, 5);
    put_string(kStrings, "abc");
    put32(kOutput, 0xEEEEEEEE);
    run(f_060590B4, {{4, kStrings}, {5, 0}});
    EXPECT_EQ(get32(format_state::kDestination), kOutput);
    EXPECT_EQ(get32(format_state::kCount), 5u);
    run(f_060590B4, {{4, kStrings}, {5, 3}});
    EXPECT_EQ(string_at(kOutput, 3), "abc");
    EXPECT_EQ(get32(format_state::kDestination), kOutput + 3);
    EXPECT_EQ(get32(format_state::kCount), 8u);
    EXPECT_EQ(get8(kOutput + 3), 0xEEu); // no terminator yet
    // The terminator goes to the current destination without moving it or raising the count, so
    // later output would overwrite it.
    run(f_0605911C, {});
    EXPECT_EQ(get8(kOutput + 3), 0u);
    EXPECT_EQ(get32(format_state::kDestination), kOutput + 3);
    EXPECT_EQ(run(f_06059130, {}), 0u);

    put32(format_state::kOutputKind, 0);
    put32(format_state::kDestination, kStream);
    put32(kPutCharRoutine, kPutChar);
    // For a stream the destination is the record itself, so a terminator written there would
    // damage it. This pattern must survive the finishing call.
    put32(kStream, 0xEEEEEEEE);
    run(f_060590B4, {{4, kStrings}, {5, 0}});
    EXPECT_TRUE(stream_log().chars.empty());
    run(f_0605911C, {});
    EXPECT_EQ(get32(kStream), 0xEEEEEEEEu);
    // Bit 0x40 of the mode byte alone decides the result: 0xC1 contains it and gives 64, 0x3F has
    // all the bits below it and gives 0.
    for (auto [mode, result] : {std::pair{0xC1u, 64u}, {0x3Fu, 0u}}) {
        put_bytes(kStream + kStreamModeByte, {u8(mode)});
        EXPECT_EQ(run(f_06059130, {}), result);
    }
}

} // namespace
