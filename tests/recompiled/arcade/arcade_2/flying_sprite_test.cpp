// The free-flying sprite: the order of its four random draws at the set-up,
// the forced fourth animation, and its frame of move, range test, animation
// and draw.
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

class FlyingSprite : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        stand_in(kPhaseStep, phase_step_stand_in);
        put8(kPart + 2, 0);
        // Four animations of two words each: the first pattern, then the word handed on to the
        // phase step. The one that can be forced is the last row, pattern 0x40.
        put_words(0x060ECF80, {0x0010, 4, 0x0020, 5, 0x0030, 6, 0x0040, 7});
    }
    void call() { PartsTest::call(p_arcade_2::f_060E2B30); }
};

TEST_F(FlyingSprite, set_up_draws_speed_pitch_rate_and_variant_in_order_and_flies_in_the_same_call) {
    put16(kPart + 0x70, 1);
    put16(kPart + 0x7C, 0x0180);
    // One value for each draw in turn. The first gives the speed 0x345 + 0x200 = 0x545, the second
    // a pitch of 0, the third the rate 127, and the last picks the animation.
    g_randoms = {0x00012345, 0x00003F00, 0xFFFFFFFF, 0x00010005};
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kRandom, kPitchVelocity, kRandom, kRandom, kRemainder, kMove3,
                                         kBox, kPhaseStep, kFlatDraw}));
    // 5 by 3 leaves 2, the row {0x30, 6}. The whole draw 0x10005 divides evenly by 3 and would
    // have picked row 0.
    EXPECT_EQ(the(kRemainder), (Call{kRemainder, 5, 3, 0, 0})) << "the low half of the draw, by 3";
    EXPECT_EQ(get8(kPart), 0x99u);
    EXPECT_EQ(get8(kPart + 2), 1u);
    EXPECT_EQ(get8(kPart + 0x10), 4u);
    EXPECT_EQ(get16(kPart + 0x58), 0x545u);
    EXPECT_EQ(get16(kPart + 0x5C), 0u) << "random bits 8-14 of 0x3F: a flat course";
    EXPECT_EQ(get16(kPart + 0x7A), 127u);
    EXPECT_EQ(get16(kPart + 0x70), 2u);
    EXPECT_EQ(get16(kPart + 0x72), 0x30u);
    EXPECT_EQ(get16(kPart + 0x74), 6u);
    EXPECT_EQ(the(kPhaseStep), (Call{kPhaseStep, kPart + 0x7C, 127, 6, the(kPhaseStep).r7}));
    // 0x180 + 127 = 0x1FF, whose high byte is frame 1, so the pattern is 0x31.
    EXPECT_EQ(get16(kPart + 0x14), 0x30u + ((0x180 + 127) >> 8)) << "first pattern plus the frame";
    EXPECT_EQ(the(kFlatDraw).r4, kPart + 0x10);
}

TEST_F(FlyingSprite, only_the_fourth_animation_can_be_forced_and_a_sprite_out_of_the_box_is_freed_undrawn) {
    put16(kPart + 0x70, 3);
    // Three draws are enough, because an entry value of 3 at +0x70 replaces the fourth.
    g_randoms = {0, 0, 0};
    g_answers[kBox] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kRandom, kPitchVelocity, kRandom, kMove3, kBox}));
    EXPECT_EQ(get16(kPart + 0x72), 0x40u);
    EXPECT_EQ(get16(kPart + 0x5C), u16(0 - 0x3F00u));
    EXPECT_EQ(get8(kPart), 0u);
}

} // namespace
