// The flying particle: its random start in the game's draw order, the first
// frame's move and draw, the looping animation and the box that ends it.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

// Checks a short-lived particle whose start depends on the shared random seed. Set-up draws speed,
// pitch, animation step and sometimes a variant, in that order, then moves and draws the particle
// in the same frame. Phase 1 repeats the move and the animation until the position leaves a box.
// Changing the number or order of the draws would alter the seed that is left for whatever draws
// next.
constexpr u32 kVariants = 0x060ED084;

class ParticleTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        // Each variant has a base pattern and a frame count. Distinct values, 40/3, 50/4, 60/5 and
        // 70/6, reveal which entry was read.
        for (u32 v = 0; v < 4; v++) {
            put16(kVariants + 4 * v, 40 + 10 * v);
            put16(kVariants + 4 * v + 2, 3 + v);
        }
        put_bytes(kObj, {1, 0, 0, 0});
        put_vec(kObj + kX, fx(1), fx(2), fx(3));
    }
    void step() { run_handler(p_stg_o::f_060E2BE8); }
    i32 word(u32 offset) const { return i16(get16(kObj + offset)); }
};

TEST_F(ParticleTest, starts_from_three_or_four_random_numbers_in_order) {
    struct Case {
        const char* name;
        u16 variant_before;
        u32 draws_used;
    } const cases[] = {
        {"variant 3 kept", 3, 3},
        {"other values draw a variant", 7, 4},
        {"zero draws too", 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kObj, {1, 0, 0, 0});
        put16(kObj + 112, c.variant_before);
        put16(kObj + kHeading, 0x1234);
        // The animation phase is cleared by the test because set-up leaves it alone.
        put16(kObj + 124, 0);
        const u32 seed = 0x13572468;
        put32(kRandomSeed, seed);
        u32 r[4], s = seed;
        // Each number is also the next seed, so the same chain predicts the four draws and the
        // seed finally stored.
        for (u32& v : r)
            v = s = next_random(s);
        step();
        EXPECT_EQ(get8(kObj), 0x99u);
        EXPECT_EQ(get8(kObj + kPhase), 1u);
        EXPECT_EQ(get16(kObj + kSpeed), 0x200 + (r[0] & 0x3FF));
        // The mask and offset give pitches from -0x3F00 to 0x4000 in steps of 0x100.
        EXPECT_EQ(get16(kObj + kAngle), u16((r[1] & 0x7F00) - 0x3F00));
        EXPECT_EQ(get16(kObj + 122), 64 + (r[2] & 63));
        // The remainder by 3 yields 0 to 2, so variant 3 appears only when it was requested
        // beforehand.
        const u32 variant = c.draws_used == 3 ? 3 : (r[3] & 0xFFFF) % 3;
        EXPECT_EQ(get16(kObj + 112), variant);
        EXPECT_EQ(get16(kObj + 114), 40 + 10 * variant);
        EXPECT_EQ(get16(kObj + 116), 3 + variant);
        EXPECT_EQ(get32(kRandomSeed), c.draws_used == 3 ? r[2] : r[3]);
        EXPECT_EQ(get16(kObj + kHeading), 0x1234u);
        EXPECT_EQ(get8(kObj + kSize), 4u);
        EXPECT_EQ(get32(kObj + kPatternTable), 0x060EF178u);
    }
}

TEST_F(ParticleTest, moves_and_is_drawn_in_its_first_frame) {
    put16(kObj + 112, 3);
    put16(kObj + kHeading, 0);
    put16(kObj + 124, 0x0280); // the phase is not reset
    // The second number gives the pitch: 0x3F00 makes it flat.
    put32(kRandomSeed, seed_before(seed_before(0x00003F00)));
    step();
    const u32 speed = get16(kObj + kSpeed);
    EXPECT_EQ(word(kAngle), 0);
    EXPECT_EQ(get32(kObj + kVelocityZ), 0u);
    EXPECT_EQ(get32(kObj + kVelocityX), u32(made_up_x(0) * i32(speed)));
    EXPECT_EQ(get32(kObj + kX), fx(1) + get32(kObj + kVelocityX));
    EXPECT_EQ(get32(kObj + kY), fx(2) + get32(kObj + kVelocityY));
    const u32 step_size = get16(kObj + 122);
    // The high byte is the frame. With a step of 64 to 127 the phase lands between 0x2C0 and
    // 0x2FF, so the pattern is 70 + 2.
    const u32 phase = (0x0280 + step_size) % (6 * 256);
    EXPECT_EQ(get16(kObj + 124), phase);
    EXPECT_EQ(get16(kObj + kPattern), 70 + (phase >> 8));
    EXPECT_EQ(get8(kObj + 17), 11u);
    EXPECT_EQ(queued(), 1u);
}

TEST_F(ParticleTest, loops_its_animation_below_the_frame_count) {
    put_bytes(kObj, {0x99, 0, 1, 0});
    put16(kObj + 114, 100);
    put16(kObj + 116, 2);
    put16(kObj + 122, 0x90);
    put16(kObj + 124, 0x01C0);
    step();
    // Two frames give a limit of 0x200: 0x1C0 + 0x90 = 0x250 wraps to 0x50, frame 0. The next
    // steps reach 0xE0 and then 0x170, which is frame 1.
    EXPECT_EQ(get16(kObj + 124), 0x0250u - 0x0200u);
    EXPECT_EQ(get16(kObj + kPattern), 100u);
    step();
    EXPECT_EQ(get16(kObj + 124), 0x00E0u);
    EXPECT_EQ(get16(kObj + kPattern), 100u);
    step();
    EXPECT_EQ(get16(kObj + kPattern), 101u);
}

TEST_F(ParticleTest, is_removed_past_the_box_and_kept_on_its_bound) {
    struct Case {
        const char* name;
        i32 x, y, z; // whole units after the move
        bool kept;
    } const cases[] = {
        {"inside", 0, 0, 0, true},      {"on the x bound", 388, 0, 0, true},  {"past x", 389, 0, 0, false},
        {"past -y", 0, -229, 0, false}, {"on the z bound", 0, 0, -516, true}, {"past z", 0, 0, 517, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kObj, {0x99, 0, 1, 0});
        put_bytes(kObj + kSize, {4});
        put16(kObj + kPattern, 0);
        put16(kObj + 114, 5);
        put16(kObj + 116, 4);
        // Starting one unit short on each axis makes the position after the move equal the case's
        // values, as the box is tested after moving.
        put_vec(kObj + kX, fx(c.x - 1), fx(c.y - 1), fx(c.z - 1));
        put_vec(kObj + kVelocityX, fx(1), fx(1), fx(1));
        // The queue keeps growing across cases, so the check counts from here. A removed particle
        // must add nothing.
        const u32 drawn = queued();
        step();
        EXPECT_EQ(get8(kObj), c.kept ? 0x99u : 0u);
        EXPECT_EQ(queued(), drawn + (c.kept ? 1u : 0u));
    }
}

TEST_F(ParticleTest, a_zero_frame_count_shows_the_base_pattern) {
    put_bytes(kObj, {0x99, 0, 1, 0});
    put16(kObj + 114, 9);
    put16(kObj + 116, 0);
    put16(kObj + 122, 0x80);
    put16(kObj + 124, 0x0300);
    step();
    EXPECT_EQ(get16(kObj + 124), 0u);
    EXPECT_EQ(get16(kObj + kPattern), 9u);
    // A zero count makes the wrap limit 0. The remainder comes back as 0 and the zero divisor is
    // recorded as 0x44E, so the handler carries on with frame 0.
    EXPECT_EQ(get32(kRuntimeError), 0x44Eu);
}

TEST_F(ParticleTest, other_phases_do_nothing) {
    put_bytes(kObj, {0x99, 0, 2, 0});
    step();
    EXPECT_EQ(get32(kObj + kX), fx(1));
    EXPECT_EQ(queued(), 0u);
}

} // namespace
} // namespace stg_o_test
