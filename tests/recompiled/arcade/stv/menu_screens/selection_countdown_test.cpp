// The selection countdown: seconds and fraction from a frame count, and the
// cells of the one or two displays by language.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Checks the digits written to video memory for a number of frames at 60 to the second. Whole
// seconds give two digits of two cells each, and the remaining frames index a 60-byte table of
// two-digit fractions, which set-up fills with made-up values. The language word decides between
// one display and two equal ones at other addresses.
constexpr u32 kFractions = 0x06068A28;

class Countdown : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Entry n holds a made-up two-digit fraction, different for each n.
        for (u32 n = 0; n < 60; n++)
            put8(kFractions + n, (n * 37 + 11) % 100);
        ctx.r[4] = 0; // fixture default
    }
    // The same formula as in set-up, so entry 59 gives 2194 % 100 = 94.
    static u32 fraction(u32 entry) { return (entry * 37 + 11) % 100; }
    static u32 vram(u32 a) { return ld16(a); }
};

// Negative counts show as zero. Seconds stop at 99, but the fraction keeps following the
// remainder: 6061 frames show 99 with entry 1.
TEST_F(Countdown, seconds_and_fraction_from_the_count) {
    struct Case {
        i32 frames;
        u32 tens, units, entry;
    } cases[] = {
        {600, 1, 0, 0},  {599, 0, 9, 59},  {-1, 0, 0, 0},   {i32(0x80000000), 0, 0, 0},
        {5940, 9, 9, 0}, {5999, 9, 9, 59}, {6000, 9, 9, 0}, {6061, 9, 9, 1},
        {61, 0, 1, 1},
    };
    put32(kLanguageWord, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        ctx.r[4] = u32(c.frames);
        mark_saved();
        run(f_06009E3A);
        expect_saved();
        const u32 b = 0x25E717BA, f = fraction(c.entry);
        // A seconds digit advances the cell value by 4, with its lower half 2 higher and 0x40
        // bytes further on. Fraction digits take one cell each and advance by 2.
        EXPECT_EQ(vram(b), 0x3402 + 4 * c.tens);
        EXPECT_EQ(vram(b + 0x40), 0x3402 + 4 * c.tens + 2);
        EXPECT_EQ(vram(b + 2), 0x3402 + 4 * c.units);
        EXPECT_EQ(vram(b + 0x42), 0x3402 + 4 * c.units + 2);
        EXPECT_EQ(vram(b + 0x44), 0x342A + 2 * (f / 10));
        // In this layout the last fraction digit has an address of its own instead of following
        // the first.
        EXPECT_EQ(vram(0x25E71FC0), 0x342A + 2 * (f % 10));
    }
}

TEST_F(Countdown, japanese_layout_leaves_the_cell_after_the_fraction) {
    put32(kLanguageWord, 0);
    // Marks in the cell after the fraction and in the first cell of the other layout, both of
    // which must survive.
    st16(0x25E717BA + 0x46, 0x1234);
    st16(0x25E71F88, 0x1234);
    ctx.r[4] = 600;
    run(f_06009E3A);
    EXPECT_EQ(vram(0x25E717BA), 0x3406u);
    EXPECT_EQ(vram(0x25E717BA + 0x40), 0x3408u);
    EXPECT_EQ(vram(0x25E717BA + 2), 0x3402u);
    EXPECT_EQ(vram(0x25E717BA + 0x42), 0x3404u);
    EXPECT_EQ(vram(0x25E717BA + 0x46), 0x1234u);
    EXPECT_EQ(vram(0x25E71F88), 0x1234u);
}

TEST_F(Countdown, english_layout_writes_two_equal_displays) {
    put32(kLanguageWord, 1);
    st16(0x25E717BA, 0x1234);
    st16(0x25E71FC0, 0x1234);
    ctx.r[4] = 1234; // 20 seconds, entry 34
    run(f_06009E3A);
    // Entry 34 gives 1269 % 100 = 69, so the fraction digits are 6 and 9.
    const u32 f = fraction(34);
    for (u32 b : {0x25E71F88u, 0x25E71F88u + 0x28}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(vram(b), 0x0402u + 8);
        EXPECT_EQ(vram(b + 0x40), 0x0402u + 8 + 2);
        EXPECT_EQ(vram(b + 2), 0x0402u);
        EXPECT_EQ(vram(b + 0x42), 0x0402u + 2);
        EXPECT_EQ(vram(b + 0x44), 0x042A + 2 * (f / 10));
        EXPECT_EQ(vram(b + 0x46), 0x042A + 2 * (f % 10));
    }
    EXPECT_EQ(vram(0x25E717BA), 0x1234u);
    EXPECT_EQ(vram(0x25E71FC0), 0x1234u);
}

TEST_F(Countdown, polls_before_each_of_the_six_divisions) {
    put32(kLanguageWord, 0);
    ctx.r[4] = 600;
    run(f_06009E3A);
    EXPECT_EQ(ticks(), 6);
}

} // namespace
} // namespace stv_test
