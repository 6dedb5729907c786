// Velocity x and y stepped toward a wanted distance by the sense word's side.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

// Checks two members that move a velocity by a fixed step, f_060457E0 the one at +48 and
// f_06045870 the one at +52. The measured value is compared with the low half of the threshold,
// read as a signed whole number; if equal, the result is 0 and nothing moves. Above it the step is
// added if the signed sense word is over 0 for x or over 0x4000 for y, and subtracted otherwise;
// below it the two swap. So above the threshold a sense of 0x4001 gives 1 for both, and 0x4000
// gives 1 for x but -1 for y.
class DistanceStepTest : public KitTest {};

TEST_F(DistanceStepTest, the_direction_follows_the_distance_and_the_sense) {
    constexpr u32 kStep = 0x1999, kV = 0x00100000;
    struct Case {
        u32 measured, threshold, sense; // the sense is the stacked long
        u32 x_result, y_result;
    } const cases[] = {
        {0x00400000, 0x0040, 0x0100, 0, 0},
        {0x00400000, 0x0040, 0x4001, 0, 0},
        {0x00400001, 0x0040, 0x0100, 1, 0xFFFFFFFF},
        {0x00400001, 0x0040, 0x0000, 0xFFFFFFFF, 0xFFFFFFFF},
        {0x003FFFFF, 0x0040, 0x0100, 0xFFFFFFFF, 1},
        {0x003FFFFF, 0x0040, 0x8000, 1, 1},                       // -0x8000 is not above 0
        {0x00400001, 0x00010040, 0x0100, 1, 0xFFFFFFFF},          // the threshold from the low half
        {0xFFFF0000, 0x0000FFFF, 0x0100, 0, 0},                   // threshold -1
        {0x00400001, 0x0040, 0x0000FF00, 0xFFFFFFFF, 0xFFFFFFFF}, // -0x100
        {0x00400001, 0x0040, 0x00010100, 1, 0xFFFFFFFF},
        {0x00400001, 0x0040, 0x4000, 1, 0xFFFFFFFF},
        {0x00400001, 0x0040, 0xC000, 0xFFFFFFFF, 0xFFFFFFFF},
        {0x00400001, 0x0040, 0x4001, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.measured << " " << c.threshold << " " << c.sense);
        for (bool y : {false, true}) {
            put32(kRecord + 48, kV);
            put32(kRecord + 52, kV);
            // Emptied before each call, so that the conversions compared below are just the one or
            // two of this call.
            log().clear();
            mark_saved();
            const u32 d =
                call_stacked(y ? f_06045870 : f_060457E0, kRecord, c.measured, c.threshold, kStep, {c.sense});
            expect_saved();
            const u32 want = y ? c.y_result : c.x_result;
            EXPECT_EQ(d, want) << y;
            const u32 moved = want == 1 ? kV + kStep : want == 0 ? kV : kV - kStep;
            EXPECT_EQ(get32(kRecord + (y ? 52 : 48)), moved) << y;
            EXPECT_EQ(get32(kRecord + (y ? 48 : 52)), kV) << y;
            // Converted once, and again unless the value lies below.
            const bool below = i32(c.measured) < i32(exts16(c.threshold) << 16);
            EXPECT_EQ(converted(), std::vector<u32>(below ? 1 : 2, exts16(c.threshold))) << y;
        }
    }
}

// One raw unit above a threshold of 0 adds the step 1 to the greatest positive value, and the sum
// must turn negative rather than stop there.
TEST_F(DistanceStepTest, the_velocity_wraps) {
    put32(kRecord + 48, 0x7FFFFFFF);
    call_stacked(f_060457E0, kRecord, 1, 0, 1, {1});
    EXPECT_EQ(get32(kRecord + 48), 0x80000000u);
}

} // namespace
} // namespace kit_d_test
