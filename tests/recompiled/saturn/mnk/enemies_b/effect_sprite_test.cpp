// The animated effect sprite: its set-up from the variant tables, the frames
// it shows for a count and a step, and its ends off the screen and at the wrap.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

constexpr u32 kEffect = slot_at(340);
constexpr u32 kFirst = 0x40;

// The four variant tables each hold three 16-bit words and follow one another 6 bytes apart. The
// tests use variant 1, so a wrong index would pick up a neighbour's value.
class EffectSpriteTest : public ShotTest {
  protected:
    // Variant 1 gets the count and step; the others made-up neighbours.
    void variant_tables(u32 count, u32 step) {
        put_words(kEffectVariants, {0x10, kFirst, 0x70});          // first patterns
        put_words(kEffectVariants + 6, {0x111, 0x222, 0x333});     // colours
        put_words(kEffectVariants + 12, {3, u16(count), 5});       // counts
        put_words(kEffectVariants + 18, {0x100, u16(step), 0x80}); // steps
    }
    void spawn() {
        spawned(kEffect, 0);
        put16(kEffect + enemy_slot::kWordA, 1);
    }
    // The patterns drawn on each call until the slot is free.
    std::vector<u32> run_out(u32 calls) {
        std::vector<u32> drawn;
        for (u32 n = 0; n < calls && get8(kEffect) != 0; n++) {
            const u32 before = queued();
            step(f_0602EE38, kEffect);
            if (queued() > before) drawn.push_back(get16(kEffect + 20) - kFirst);
        }
        return drawn;
    }
};

// Set-up runs straight on into the first animation step. The phase word is already 0x180
// afterwards, and its high byte, 1, is the frame shown.
TEST_F(EffectSpriteTest, first_call_sets_up_from_the_variant_and_draws_at_once) {
    variant_tables(4, 0x180);
    spawn();
    put32(kEffect + kVelocityX, 0x3C0000);
    put32(kEffect + kVelocityZ, 0x5555);
    put_vec(kScrollStep, 0x100, 0x200, 0);
    step(f_0602EE38, kEffect);
    expect_fields(kEffect, {{0, 1, 0x86},
                            {2, 1, 1},
                            {22, 2, 0x80},
                            {108, 4, kCommonPatternTable},
                            {102, 2, 0x222},
                            {24, 2, 0x222},
                            {0x90, 1, 0},
                            {0x91, 1, 0},
                            {16, 1, 8},
                            {114, 2, 4},
                            {116, 2, 0x180},
                            {122, 2, 0x180},
                            {72, 4, 0},
                            {76, 4, 0x20000},
                            {80, 4, 1},
                            {84, 4, 1},
                            {20, 2, kFirst + 1}});
    EXPECT_EQ(get32(kEffect + kVelocityX), 0x3C0100u) << "the scroll step is added after the steps";
    EXPECT_EQ(get32(kEffect + kX), 0x3C0100u);
    EXPECT_EQ(queued(), 1u);
    EXPECT_EQ(get8(kEffect + 16 + 1), 1u) << "drawn in perspective";
}

// The step is added before drawing, and the high byte of the sum is the frame. With count 4 and
// step 0x100 the frames are 1, 2 and 3, and the fourth call reaches 4 and frees the slot undrawn.
// Frame 0 appears only if the step is below 0x100, and a first step that reaches the count shows
// nothing.
TEST_F(EffectSpriteTest, plays_the_frames_of_its_count_and_step_once) {
    struct Case {
        u32 count, step;
        std::vector<u32> frames;
    } const cases[] = {
        {4, 0x100, {1, 2, 3}}, {8, 0x80, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}},
        {2, 0x200, {}},        {2, 0x300, {}},
        {0x100, 0x100, {}}, // only the low byte of the count counts: it wraps at once
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count * 0x10000 + k.step);
        put16(kDisplayListCount, 0);
        // The error word has to be cleared for each case, because the count whose low byte is 0 is
        // expected to leave 0x44E in it.
        put32(kRuntimeError, 0);
        variant_tables(k.count, k.step);
        spawn();
        EXPECT_EQ(run_out(40), k.frames);
        EXPECT_EQ(get8(kEffect), 0u);
        EXPECT_EQ(get32(kRuntimeError), (k.count & 0xFF) == 0 ? 0x44Eu : 0u);
    }
}

// The phase word has 16 bits. After 127 steps of 0x200 it is 0xFE00, frame 254, still below the
// count of 255; the next step carries out to 0 and so never meets the end. The effect is therefore
// still drawn after 200 calls.
TEST_F(EffectSpriteTest, a_phase_word_that_passes_0xFFFF_carries_out_without_wrapping) {
    variant_tables(255, 0x200);
    spawn();
    EXPECT_EQ(run_out(200).size(), 200u);
    EXPECT_EQ(get8(kEffect), 0x86u);
}

// The screen test comes before the animation: the pattern and the phase word keep the values of
// the first call, and the one queued record is from that call as well.
TEST_F(EffectSpriteTest, off_the_screen_it_is_freed_before_the_animation_advances) {
    variant_tables(8, 0x100);
    spawn();
    step(f_0602EE38, kEffect);
    off_screen(kEffect);
    step(f_0602EE38, kEffect);
    EXPECT_EQ(get8(kEffect), 0u);
    EXPECT_EQ(get16(kEffect + 20), kFirst + 1);
    EXPECT_EQ(get16(kEffect + 122), 0x100u);
    EXPECT_EQ(queued(), 1u);
}

// Neither the set-up nor the flight runs in phase 2: byte 0 keeps its 1, the velocity doesn't move
// the object and nothing is queued.
TEST_F(EffectSpriteTest, a_phase_of_2_leaves_the_slot_undrawn) {
    variant_tables(8, 0x100);
    spawn();
    put_bytes(kEffect + slot::kPhase, {2});
    put32(kEffect + kVelocityX, 0x10000);
    step(f_0602EE38, kEffect);
    EXPECT_EQ(get8(kEffect), 1u);
    EXPECT_EQ(get32(kEffect + kX), 0u);
    EXPECT_EQ(queued(), 0u);
}

} // namespace
