// Pad auto-repeat: the first delay and the repeat rate of a held set, a change
// restarting the delay, the countdown's wrap, both pads apart, and the first
// block's units.
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace {
using namespace helpers_test;
constexpr u32 kPad1 = kPadState, kPad2 = kPadState + kPadStateSize;

class PadRepeat : public HelperTest {
  protected:
    // One frame of sampling as the pad routine leaves it, then the repeat.
    u32 frame(u32 pad, u32 held) {
        const u32 previous = get16(pad + pad_word::kHeld);
        put16(pad + pad_word::kPrevious, previous);
        put16(pad + pad_word::kHeld, held);
        put16(pad + pad_word::kPressed, (previous ^ held) & held);
        run(f_060154E6);
        return get16(pad + pad_word::kRepeat);
    }
};

TEST_F(PadRepeat, held_set_repeats_after_sixteen_frames_then_every_second) {
    std::vector<int> reported;
    for (int n = 0; n < 24; n++)
        if (frame(kPad1, 0x0010) != 0) reported.push_back(n);
    EXPECT_EQ(reported, (std::vector<int>{0, 16, 18, 20, 22}));
}

TEST_F(PadRepeat, added_button_restarts_the_delay_and_repeats_the_whole_set) {
    for (int n = 0; n < 5; n++)
        frame(kPad1, 0x0010);
    EXPECT_EQ(frame(kPad1, 0x0030), 0x0020u);
    for (int n = 1; n < 16; n++)
        EXPECT_EQ(frame(kPad1, 0x0030), 0u) << n;
    EXPECT_EQ(frame(kPad1, 0x0030), 0x0030u);
}

TEST_F(PadRepeat, nothing_held_keeps_the_countdown_at_sixteen) {
    EXPECT_EQ(frame(kPad1, 0), 0u);
    EXPECT_EQ(get16(kPad1 + pad_word::kRepeatCounter), 16u);
}

TEST_F(PadRepeat, countdown_of_zero_wraps_to_ffff) {
    put16(kPad1 + pad_word::kHeld, 0x0004);
    put16(kPad1 + pad_word::kPrevious, 0x0004);
    put16(kPad1 + pad_word::kRepeatCounter, 0);
    run(f_060154E6);
    EXPECT_EQ(get16(kPad1 + pad_word::kRepeatCounter), 0xFFFFu);
    EXPECT_EQ(get16(kPad1 + pad_word::kRepeat), 0u);
}

TEST_F(PadRepeat, pads_repeat_independently) {
    for (int n = 0; n < 16; n++) {
        frame(kPad2, 0x0100);
        put16(kPad1 + pad_word::kHeld, 0);
    }
    EXPECT_EQ(frame(kPad2, 0x0100), 0x0100u);
    EXPECT_EQ(get16(kPad1 + pad_word::kRepeat), 0u);
    EXPECT_EQ(get16(kPad1 + pad_word::kRepeatCounter), 16u);
}

TEST_F(PadRepeat, first_block_charges_twenty_two_units_in_combat) {
    set({.combat = 1});
    const u32 before = units();
    run(f_060154E6);
    EXPECT_GE(units() - before, 22u);
    // Nothing held takes the shortest path: the copies, then the reset of each pad.
    EXPECT_EQ(units() - before, 22u + 2 * (11 + 7) + 3);
}

} // namespace
