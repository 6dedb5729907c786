// Status flashes: the timer's start and cap, and which text each code prints
// with which digits patched in.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

// Checks how a flash is started and which text its code prints. Starting stores a code and a timer
// for each player; the printer turns a code into one of four texts, writing digits over the
// question marks. SetUp plants those texts, each with a different shape, so the result shows which
// was chosen.
class StatusFlashes : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        divisions();
        put_text(kFlashBlank, "abcd");
        put_text(kFlashOneDigit, "x*?y");
        put_text(kFlashTwoDigits, "x*??");
        put_text(kFlashFraction, "1/ ?");
    }
};

TEST_F(StatusFlashes, starting_adds_60_up_to_120_and_replaces_the_code) {
    struct Case {
        u32 player; // r4: its low byte, signed
        u16 timer;
        u32 code;
        u32 want_timer;
    } cases[] = {
        {0, 0, 2, 60}, {1, 59, 0x82, 119}, {0, 60, 3, 120}, {0x101, 100, 0x1FF, 120}, {0, u16(-5), 4, 55},
    };
    // The timer adds up as a signed value before the cap: -5 gives 55, and 100 gives 160, cut to
    // 120.
    for (const Case& k : cases) {
        const u32 p = k.player & 1;
        put16(kFlashCodes + 2 * p, 0x77);
        put16(kFlashTimers + 2 * p, k.timer);
        ctx.r[4] = k.player;
        ctx.r[5] = k.code;
        run(f_060225F2);
        EXPECT_EQ(get16(kFlashTimers + 2 * p), k.want_timer) << k.timer;
        EXPECT_EQ(get16(kFlashCodes + 2 * p), k.code & 0xFF);
    }
    run(f_060225C4);
    for (u32 a = kFlashCodes; a < kFlashCodes + 8; a += 2)
        EXPECT_EQ(get16(a), 0u);
}

TEST_F(StatusFlashes, each_code_prints_its_text_with_the_digits_written_in) {
    struct Case {
        u32 code;
        const char* want;
    } cases[] = {
        {0, "abcd"},  {1, "abcd"},   {0x0105, "x*5y"}, {9, "x*9y"},    {2, "x*2y"},    {10, "x*10"},
        {20, "x*20"}, {105, "x*95"}, {127, "x*97"},    {0x82, "1/ 2"}, {0x80, "1/ 0"}, {0xFF, "1/ 9"},
    };
    // Only the low byte counts. Codes 0 and 1 are blank, 2 to 9 take one digit and 10 to 127 take
    // two, with the tens held at 9: 105 has ten tens and prints 95. From 0x80 on, the low seven
    // bits are the fraction's digit, also held at 9, so 0xFF prints 1/ 9.
    for (const Case& k : cases) {
        ctx.r[4] = kPlane + 0x194;
        ctx.r[5] = k.code;
        run(f_06022614);
        EXPECT_EQ(text_at(0x194), k.want) << k.code;
    }
}

} // namespace
