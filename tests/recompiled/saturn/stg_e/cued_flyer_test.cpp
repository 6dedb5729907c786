// The cued flyer: its set-up, the cue sound and its remembered effect slot,
// the sixth loop that stops the sound and turns it, and the departure run's
// cue-driven speed changes.
#include "tests/recompiled/saturn/stg_e/scripted_flyer_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kObj = 0x0607DEF8 + 60 * 192;
constexpr u32 kBase = 0x060E64E2;
constexpr u32 kStop = 0x0604FD5C;
constexpr u32 kDraw = 0x0600EB0C;
constexpr u32 kLoop = 0x80000001;

class CuedFlyerTest : public ScriptedFlyerTest {
  protected:
    void SetUp() override {
        ScriptedFlyerTest::SetUp();
        note<kVelocity>();
        note<kStop>();
        note<kDraw>();
        // The filler is nonzero so that a field the set-up must clear, such as the loop count at
        // +122, can't pass by having started at zero.
        for (u32 i = 0; i < 192; i += 4)
            put32(kObj + i, 0x33333333);
        put_bytes(kObj, {1, 0, 0});
        put_bytes(kObj + 19, {0});
        put16(kObj + 112, 0x0009);
    }
    void frame() { step(p_stg_e::f_060E64E2, kObj); }
    // Phase 1 with loops counted up to the one before the sixth.
    void flying(u16 loops) {
        // Only the phase and loop count are written here. The cue byte and the sound slot keep
        // their values, so a test that depends on them has to set them itself.
        put_bytes(kObj + 2, {1});
        put16(kObj + 122, loops);
    }
};

TEST_F(CuedFlyerTest, first_frame_sets_up_and_flies_the_script) {
    frame();
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get16(kObj + 20), 1u);
    EXPECT_EQ(get16(kObj + 22), 0x0080u);
    EXPECT_EQ(get16(kObj + 24), 0x0100u);
    EXPECT_EQ(get16(kObj + 98), 0x0100u);
    EXPECT_EQ(get32(kObj + 108), 0x060EF7A8u);
    EXPECT_EQ(get16(kObj + 128), 150u);
    EXPECT_EQ(get16(kObj + 122), 0u);
    EXPECT_EQ(get16(kObj + 112), 9u); // the spawner's value until a request
    ASSERT_EQ(callees(), (std::vector<u32>{kScript, kMovementStart, kMovement, kMove, kAnimate, kDraw}));
    const auto& l = scene_log();
    EXPECT_EQ(l[0].r5, 0x060EAD12u);
    EXPECT_EQ(l[1].r4, kObj);
    EXPECT_EQ(l[1].r5, 0x06035710u);
    EXPECT_EQ(l[2].r4, kObj);
    EXPECT_EQ(l[3].r4, kObj);
    EXPECT_EQ(l[4].r4, kObj + 16);
    EXPECT_EQ(l[5].r4, kObj + 16);
    EXPECT_EQ(l[5].r5, 0x00100000u);
    // The draw carries the caller's own return address, so it is a tail call. That is why six
    // calls give only five ticks.
    EXPECT_EQ(l[5].pr, kReturn);
    EXPECT_EQ(ticks(), 5);
}

TEST_F(CuedFlyerTest, cue_four_requests_the_sound_until_one_is_placed) {
    // The slot kept is the low byte of the result, sign extended: 0x180 is cut to 0x80 and stored
    // as 0xFF80. Only a low byte of 0xFF leaves cue 4 standing for another try; 0xFF80 is negative
    // too, yet it clears the cue.
    struct Case {
        u32 result;
        u16 slot;
        u8 cue_after;
    } const cases[] = {
        {3, 3, 0}, {0xFFFFFFFF, 0xFFFF, 4}, {0x000000FF, 0xFFFF, 4}, {0x00000180, 0xFF80, 0}, {0, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.result);
        flying(0);
        put_bytes(kObj + 19, {4});
        answer(kSound, {k.result});
        frame();
        ASSERT_EQ(count(kSound), 1u);
        EXPECT_EQ(calls_of(kSound)[0].r4, 0x8038u);
        EXPECT_EQ(get16(kObj + 112), k.slot);
        EXPECT_EQ(get8(kObj + 19), k.cue_after);
    }
}

TEST_F(CuedFlyerTest, sixth_loop_stops_a_placed_sound_and_turns_for_the_departure) {
    // Slots 0 and 7 are the ends of the range that gets stopped. 0xFFFF and 0x8000 are there
    // because, read as signed, they would pass a lone "below 8" check.
    struct Case {
        u16 slot;
        bool stopped;
    } const cases[] = {{0, true}, {7, true}, {8, false}, {0xFFFF, false}, {0x8000, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.slot);
        // Five loops are already counted, so the loop answered in this frame makes the sixth.
        flying(5);
        put16(kObj + 112, k.slot);
        put_bytes(kObj + 19, {4});
        // The new script's start clears the cue, so the check sees no cue 4.
        scene_effects()[kScript] = [](SH2Context&) { put_bytes(kObj + 19, {0}); };
        answer(kAnimate, {kLoop});
        frame();
        EXPECT_EQ(get16(kObj + 122), 6u);
        EXPECT_EQ(get8(kObj + 2), 2u);
        EXPECT_EQ(get16(kObj + 88), 0u);
        EXPECT_EQ(get16(kObj + 94), 0xC200u);
        EXPECT_EQ(count(kSound), 0u);
        // Speed and angle are rewritten in this frame, but the velocity is not recomputed from
        // them yet.
        EXPECT_EQ(count(kVelocity), 0u);
        ASSERT_EQ(count(kStop), k.stopped ? 1u : 0u);
        if (k.stopped) {
            EXPECT_EQ(calls_of(kStop)[0].r4, u32(k.slot));
            EXPECT_EQ(calls_of(kStop)[0].pr, kBase + 0x92);
        }
        ASSERT_EQ(count(kScript), 1u);
        EXPECT_EQ(calls_of(kScript)[0].r5, 0x060EAD62u);
    }
}

TEST_F(CuedFlyerTest, loops_other_than_the_sixth_leave_the_phase) {
    // Starting from 6 gives 7 and stays in phase 1, so the turn depends on the count being exactly
    // six, not six or more. 0xFFFF wraps to 0.
    for (u16 loops : {u16(0), u16(4), u16(6), u16(0xFFFF)}) {
        SCOPED_TRACE(loops);
        flying(loops);
        answer(kAnimate, {kLoop});
        frame();
        EXPECT_EQ(get16(kObj + 122), u16(loops + 1));
        EXPECT_EQ(get8(kObj + 2), loops == 5 ? 2u : 1u);
        EXPECT_EQ(count(kScript), 0u);
    }
    // One short of the sixth loop, an answer without the loop mark must leave the count at 5.
    flying(5);
    answer(kAnimate, {0x00000006}); // a cue, not a loop
    frame();
    EXPECT_EQ(get16(kObj + 122), 5u);
}

TEST_F(CuedFlyerTest, departure_cues_change_the_speed_and_the_boost_ends_the_phase) {
    // From 0x0100, cue 1 takes off 0x10 and cue 2 adds 8, both staying in phase 2. Cue 3 gives
    // 0x0500, requests a sound and moves to phase 3. The velocity is recomputed just in the rows
    // where the speed changes.
    struct Case {
        u8 cue;
        u16 speed;
        u8 phase;
        size_t velocity, sounds;
    } const cases[] = {
        {0, 0x0100, 2, 0, 0}, {1, 0x00F0, 2, 1, 0}, {2, 0x0108, 2, 1, 0},
        {3, 0x0500, 3, 1, 1}, {4, 0x0100, 2, 0, 0}, {98, 0x0100, 2, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.cue));
        put_bytes(kObj + 2, {2});
        put_bytes(kObj + 19, {k.cue});
        put16(kObj + 88, 0x0100);
        frame();
        EXPECT_EQ(get16(kObj + 88), k.speed);
        EXPECT_EQ(get8(kObj + 2), k.phase);
        EXPECT_EQ(count(kVelocity), k.velocity);
        EXPECT_EQ(count(kSound), k.sounds);
        if (k.sounds) {
            EXPECT_EQ(calls_of(kSound)[0].r4, 0x8039u);
        }
        EXPECT_EQ(callees().back(), kDraw);
        EXPECT_EQ(count(kMove), 1u);
        EXPECT_EQ(count(kMovement), 0u);
    }
}

TEST_F(CuedFlyerTest, acceleration_adds_to_the_speed_every_frame_and_wraps) {
    put_bytes(kObj + 2, {3});
    // 0x7FF0 plus 0x40 is 0x8030: the sum runs into the sign bit with no clamp.
    put16(kObj + 88, 0x7FF0);
    frame();
    EXPECT_EQ(get16(kObj + 88), 0x8030u);
    // The velocity comes before the move; the other way round, the move would lag one frame behind
    // the speed.
    EXPECT_EQ(callees(), (std::vector<u32>{kAnimate, kVelocity, kMove, kDraw}));
    EXPECT_EQ(calls_of(kVelocity)[0].r4, kObj + 16);
    EXPECT_EQ(get8(kObj + 2), 3u);
}

TEST_F(CuedFlyerTest, other_phases_return_at_once) {
    // Phase 4 doesn't even draw, so the log stays empty.
    put_bytes(kObj + 2, {4});
    frame();
    EXPECT_TRUE(scene_log().empty());
}

} // namespace
} // namespace stg_e_test
