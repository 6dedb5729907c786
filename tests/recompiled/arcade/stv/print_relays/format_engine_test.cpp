// The formatted print engine through its string entry: literal runs, flags,
// width and precision (from the format and from arguments), the integer,
// character, string, count and '%' directives, the fill on either side, and
// the refusals that stop the formatting with their error codes.
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "tests/recompiled/arcade/stv/print_relays/format_fixture.h"

namespace {
using namespace print_test;
using namespace p_stv;
namespace ps = print_state;

// Drives the formatted print from format string to delivered bytes. Most tests go through the
// fixture's print call, which lays out format and arguments in work RAM, runs the string entry and
// checks the terminator and count. Around it they plant marks in the error word and read the
// engine's state words afterwards. The stream checks call the engine itself, since the string
// entry has no stream to refuse. The last test replaces the engine to see the string entry's
// instructions alone.
constexpr u32 kMark = 0x12345678;
constexpr u32 kString = 0x06046000, kCountAt = 0x06047000;

class FormatEngine : public FormatTest {
  protected:
    void SetUp() override {
        FormatTest::SetUp();
        // An unchanged mark later proves that no error code was stored.
        put32(kRuntimeErrorWord, kMark);
        put_string(kString, "ab");
        put_string(kString + 0x10, "abc");
        put_string(kString + 0x20, "x");
    }
    static void put_string(u32 at, const char* s) {
        for (; *s; s++)
            put8(at++, u8(*s));
        put8(at, 0);
    }
};

TEST_F(FormatEngine, delivers_text_and_directives) {
    struct Case {
        const char* format;
        std::initializer_list<Argument> arguments;
        std::string delivered;
    };
    // Zero fill treats a sign and a prefix differently: %05d of -42 puts the zeros behind the
    // sign, while %#08x of 255 puts four zeros before 0xff. The h forms cut the argument to 16
    // bits, so 0x1FFFF prints as -1 or 65535. A negative width from an argument means left
    // alignment, and a negative precision means none.
    const Case cases[] = {
        {"", {}, ""},
        {"abc", {}, "abc"},
        {"%%", {}, "%"},
        {"%3%", {}, "  %"},
        {"%-3%", {}, "%  "},
        {"%03%", {}, "00%"},
        {"%5s", {kString}, "   ab"},
        {"%-5s", {kString}, "ab   "},
        {"%05s", {kString}, "000ab"},
        {"%-05s", {kString}, "ab000"},
        {"%.1s", {kString + 0x10}, "a"},
        {"%.0s", {kString + 0x10}, ""},
        {"%.s", {kString + 0x10}, "abc"},
        {"%.*s", {-1, kString + 0x10}, "abc"},
        {"%*s", {-4, kString + 0x20}, "x   "},
        {"%c", {0x141u}, "A"},
        {"%c", {0u}, std::string(1, '\0')},
        {"[%d|%i]", {-42, 7}, "[-42|7]"},
        {"%5d|%-5d|%05d", {-42, -42, -42}, "  -42|-42  |-0042"},
        {"%+d % d %+ d", {5, 5, 5}, "+5  5 +5"},
        {"%.3d", {-5}, "-05"}, // the sign counts in the precision
        {"%#x %#X %#o %x", {255u, 255u, 8u, 0u}, "0xff 0XFF 010 0"},
        {"%#08x", {255u}, "00000xff"}, // the fill goes before the prefix
        {"%08x", {255u}, "000000ff"},
        {"%hd %hu %hx", {0x1FFFFu, 0x1FFFFu, 0x12345u}, "-1 65535 2345"},
        {"%ld %lu", {-3, 3u}, "-3 3"},
        {"%p", {0x0604ABCDu}, "604abcd"},
        {"%*.*d", {6, 3, 7}, "   007"},
        {"%512s", {kString}, std::string(510, ' ') + "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(print(c.format, c.arguments), c.delivered);
        EXPECT_EQ(get32(kRuntimeErrorWord), kMark);
    }
}

TEST_F(FormatEngine, n_stores_the_count_as_a_long_word) {
    // All bits are set beforehand, so a store of only 16 bits for %hn would leave 0x0002FFFF
    // instead of 2.
    put32(kCountAt, 0xFFFFFFFF);
    put32(kCountAt + 4, 0xFFFFFFFF);
    EXPECT_EQ(print("x%ny%hnz", {kCountAt, kCountAt + 4}), "xyz");
    EXPECT_EQ(get32(kCountAt), 1u);
    EXPECT_EQ(get32(kCountAt + 4), 2u);
}

TEST_F(FormatEngine, refusals_store_the_code_and_end_the_formatting) {
    struct Case {
        const char* format;
        std::string delivered;
    };
    // Text ahead of the refused directive stays delivered. The order of flags matters: %0-5s is
    // refused here, while %-05s is accepted in the table above.
    const Case cases[] = {
        {"a%513sb", "a"}, {"a%.513sb", "a"}, {"%0-5s", ""}, {"a%lld", "a"},
        {"%F", ""},       {"%D", ""},        {"%U", ""},    {"ab%", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Each refusal overwrites the word, so the mark is renewed per case.
        put32(kRuntimeErrorWord, kMark);
        EXPECT_EQ(print(c.format, {kString, kString}), c.delivered);
        EXPECT_EQ(get32(kRuntimeErrorWord), print_error::kBadDirective);
        EXPECT_NE(get8(ps::kFlags) & print_flag::kStop, 0u);
    }
}

TEST_F(FormatEngine, width_digits_are_divided_against_the_limit_one_by_one) {
    // Each digit of the width calls the division with 512 minus the digit.
    print("%12d", {5});
    EXPECT_EQ(get32(ps::kWidth), 12u);
    put32(kRuntimeErrorWord, kMark);
    // The digits 5, 1 and 2 build 5, 51 and 512, which is exactly the limit; the next digit would
    // make 5120.
    print("%5120d", {5}); // the 0 would pass 512: refused, the width kept
    EXPECT_EQ(get32(ps::kWidth), 512u);
    EXPECT_EQ(get32(kRuntimeErrorWord), print_error::kBadDirective);
}

TEST_F(FormatEngine, string_entry_spills_its_arguments_and_passes_string_mode) {
    put32(kPrintPutRoutine, 0x06031234);
    print("q");
    // The frame can still be read after the return, below the restored stack pointer. The three
    // register arguments lie at -16 to -8, under the saved PR, and the argument pointer is pushed
    // once more at -20 as the engine's stack argument.
    EXPECT_EQ(get32(kStack - 16), kOutput);
    EXPECT_EQ(get32(kStack - 12), kFormat);
    EXPECT_EQ(get32(kStack - 8), kArguments);
    EXPECT_EQ(get32(kStack - 20), kArguments);
    EXPECT_EQ(get32(ps::kMode), 1u);
    EXPECT_EQ(get32(kPrintPutRoutine), 0x06031234u); // r5 = 0 is not stored
}

TEST_F(FormatEngine, stream_checks_refuse_before_any_state_is_written) {
    struct Case {
        u32 stream, status, code;
    };
    const Case cases[] = {{0, 0, print_error::kNoStream},
                          {kString + 0x100, 0x00, print_error::kStreamClosed},
                          {kString + 0x100, 0x01, print_error::kStreamReadOnly}};
    // The three cases cover a null stream, a status byte of 0 and a status byte of 1, each with
    // its own code.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        put8(kString + 0x100 + kStreamStatus, c.status);
        // Arbitrary values that the engine must not have replaced when it refuses.
        put32(ps::kMode, 7);
        put32(ps::kCount, 9);
        put8(kFormat, 'a');
        put8(kFormat + 1, 0);
        // The engine takes its argument pointer from the stack, because r4 to r7 already carry
        // mode, put routine, stream and format.
        put32(kStack, kArguments);
        mark_saved();
        ctx.r[4] = 0;
        ctx.r[5] = 0x06031234;
        ctx.r[6] = c.stream;
        ctx.r[7] = kFormat;
        run(f_0605407C);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
        EXPECT_EQ(get32(kRuntimeErrorWord), c.code);
        EXPECT_EQ(get32(ps::kMode), 7u);
        EXPECT_EQ(get32(ps::kCount), 9u);
    }
}

TEST_F(FormatEngine, in_combat_the_string_entry_reports_its_instructions) {
    // The entry's 17 instruction words have to be in memory, because in this tier its time is
    // taken from the instructions themselves.
    put_words(0x06053E9C, {0x4F22, 0x6363, 0xD307, 0x7FF4, 0x2F42, 0x1F51, 0x1F62, 0xE500, 0x2F66, 0x57F2,
                           0x56F1, 0x430B, 0xE401, 0x7F10, 0x4F26, 0x000B, 0x0009});
    // The literal that the entry's third instruction loads as its call target.
    put32(0x06053EC0, 0x0605407C);
    // A bare return keeps the engine's own instructions out of the report; the 7 shows that r0
    // passes through the entry unchanged.
    stand_in(0x0605407C, [](SH2Context& c) {
        c.r[0] = 7;
        rts(c);
    });
    start({.combat = 1});
    ctx.r[4] = kOutput;
    ctx.r[5] = kFormat;
    ctx.r[6] = kArguments;
    run(f_06053E9C);
    EXPECT_EQ(ctx.r[0], 7u);
    EXPECT_EQ(ctx.r[15], kStack);
    std::vector<u32> expected;
    // Sixteen addresses lie in this range; without the slot of the JSR at 0x06053EB2, fifteen
    // remain.
    for (u32 a = 0x06053E9C; a <= 0x06053EBA; a += 2)
        if (a != 0x06053EB4 && a != 0x06053EBC)
            expected.push_back(a); // the slots share their branch's commit
    EXPECT_EQ(boundaries().size(), 15u);
    EXPECT_EQ(boundaries(), expected);
    expect_only_model_time();
}

} // namespace
