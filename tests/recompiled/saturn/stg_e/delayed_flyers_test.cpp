// The three delayed flyers: their set-up from the member's constants, the
// wait that ends in the sound and the first move a frame later, and the
// second animation on any bit of the script flags.
#include "tests/recompiled/saturn/stg_e/scripted_flyer_fixture.h"

namespace stg_e_test {
namespace {

// Checks three routines that behave alike and differ in their constants, by running the same tests
// over a table of members. Phase 0 sets the slot up and already counts as the first frame of the
// wait. Phase 1 counts the halfword at +122 down to zero, requests the sound when it gets there,
// and moves from the next frame on. Apart from that wait, the script flags at +116 start the
// second animation whenever a bit is set. Drawing comes last in both phases.
constexpr u32 kObj = 0x0607DEF8 + 40 * 192;
constexpr u32 kDraw = 0x0600E89C;

// The three bodies are laid out alike, so a return address is the member's base plus a shared
// offset: 0x060E6786 + 0x32 gives 0x060E67B8 for the first script call. This pins down which call
// site made a call, not just which routine was called.
struct Member {
    SH2Fn fn;
    u32 base, patterns, first_script, step_record, delay, second_script;
};
const Member kMembers[] = {
    {p_stg_e::f_060E6786, 0x060E6786, 0x060EF858, 0x060EB0DE, 0x06035724, 240, 0x060EB0F2},
    {p_stg_e::f_060E6868, 0x060E6868, 0x060EF88C, 0x060EB29E, 0x06035738, 180, 0x060EB2B2},
    {p_stg_e::f_060E6962, 0x060E6962, 0x060EF8C4, 0x060EB4FA, 0x0603574C, 30, 0x060EB50E},
};

class DelayedFlyersTest : public ScriptedFlyerTest {
  protected:
    void SetUp() override {
        ScriptedFlyerTest::SetUp();
        note<kDraw>();
    }
    void spawn() {
        // The filler makes cleared fields visible, and it is also the untouched value, 0x5A5A,
        // that the test of other phases looks for in the counter.
        for (u32 i = 0; i < 192; i += 4)
            put32(kObj + i, 0x5A5A5A5A);
        put_bytes(kObj, {1, 0, 0});
    }
};

TEST_F(DelayedFlyersTest, first_frame_sets_up_from_the_member_and_waits) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(testing::Message() << std::hex << m.base);
        spawn();
        step(m.fn, kObj);
        EXPECT_EQ(get8(kObj + 2), 1u);
        EXPECT_EQ(get16(kObj + 20), 1u);
        EXPECT_EQ(get16(kObj + 22), 0x0080u);
        EXPECT_EQ(get16(kObj + 24), 0u);
        EXPECT_EQ(get16(kObj + 98), 0x0100u);
        EXPECT_EQ(get32(kObj + 108), m.patterns);
        EXPECT_EQ(get16(kObj + 116), 0u);
        // The set-up frame stores the delay and counts it down once, so a delay of 240 reads 239
        // afterwards.
        EXPECT_EQ(get16(kObj + 122), m.delay - 1);
        ASSERT_EQ(callees(), (std::vector<u32>{kScript, kMovementStart, kAnimate, kDraw}));
        const auto& l = scene_log();
        EXPECT_EQ(l[0].r4, kObj + 16);
        EXPECT_EQ(l[0].r5, m.first_script);
        EXPECT_EQ(l[1].r4, kObj);
        EXPECT_EQ(l[1].r5, m.step_record);
        EXPECT_EQ(l[2].r4, kObj + 16);
        EXPECT_EQ(l[3].r4, kObj + 16);
        EXPECT_EQ(l[3].pr, kReturn);
        EXPECT_EQ(l[0].pr, m.base + 0x32);
        EXPECT_EQ(l[1].pr, m.base + 0x3A);
        EXPECT_EQ(l[2].pr, m.base + 0x82);
        EXPECT_TRUE(calls_of(kDraw).size() == 1);
    }
}

TEST_F(DelayedFlyersTest, sound_comes_in_the_delay_frame_and_movement_the_frame_after) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(testing::Message() << std::hex << m.base);
        spawn();
        int sound_frame = 0, move_frame = 0, movement_frame = 0;
        // The loop runs two frames past the delay: one for the first move, and one more to catch a
        // second sound, which would fail the check that sound_frame is still 0. With a delay of
        // 30, frame 30 brings the counter to 0 and sounds, and frame 31 moves.
        for (int frame = 1; frame <= int(m.delay) + 2; frame++) {
            step(m.fn, kObj);
            if (count(kSound) != 0) {
                EXPECT_EQ(sound_frame, 0);
                sound_frame = frame;
                EXPECT_EQ(calls_of(kSound)[0].r4, 24u);
                EXPECT_EQ(calls_of(kSound)[0].pr, m.base + 0x7A);
            }
            if (count(kMove) != 0 && move_frame == 0) move_frame = frame;
            if (count(kMovement) != 0 && movement_frame == 0) {
                movement_frame = frame;
                EXPECT_EQ(callees(), (std::vector<u32>{kMovement, kMove, kAnimate, kDraw}));
                EXPECT_EQ(calls_of(kMovement)[0].pr, m.base + 0x5E);
                EXPECT_EQ(calls_of(kMove)[0].pr, m.base + 0x64);
            }
            // The draw is expected during the wait as well, so the flyer is visible before it
            // moves.
            EXPECT_EQ(count(kDraw), 1u);
        }
        EXPECT_EQ(sound_frame, int(m.delay));
        EXPECT_EQ(move_frame, int(m.delay) + 1);
        EXPECT_EQ(movement_frame, int(m.delay) + 1);
        // Once at zero the counter stays there; wrapping to 0xFFFF would start a new wait.
        EXPECT_EQ(get16(kObj + 122), 0u);
    }
}

TEST_F(DelayedFlyersTest, any_script_flag_bit_restarts_the_second_animation_and_is_cleared) {
    // The 30-frame delay outlasts the seven frames run here, so neither sound nor movement gets
    // mixed in.
    const Member& m = kMembers[2];
    spawn();
    step(m.fn, kObj);
    struct Case {
        u16 flags;
        bool second;
    } const cases[] = {{0, false}, {1, true}, {0x8000, true}, {0x0240, true}, {0, false}, {2, true}};
    // The second row of 0 follows rows with bits set, which shows that the restart does not latch.
    // 0x8000 and 0x0240 show that no single bit is singled out.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.flags);
        put16(kObj + 116, k.flags);
        step(m.fn, kObj);
        ASSERT_EQ(count(kScript), k.second ? 1u : 0u);
        if (k.second) {
            EXPECT_EQ(calls_of(kScript)[0].r5, m.second_script);
            EXPECT_EQ(calls_of(kScript)[0].r4, kObj + 16);
            EXPECT_EQ(calls_of(kScript)[0].pr, m.base + 0x92);
        }
        EXPECT_EQ(get16(kObj + 116), 0u);
        EXPECT_EQ(callees().back(), kDraw);
    }
}

TEST_F(DelayedFlyersTest, other_phases_do_nothing_and_draw_nothing) {
    for (const Member& m : kMembers) {
        spawn();
        put_bytes(kObj + 2, {2});
        step(m.fn, kObj);
        EXPECT_TRUE(scene_log().empty());
        EXPECT_EQ(get16(kObj + 122), 0x5A5Au);
    }
}

TEST_F(DelayedFlyersTest, every_call_but_the_tail_call_is_a_poll_point) {
    spawn();
    // A zero counter in phase 1 means the wait is over, and the flag set below adds the script
    // call. The sound is absent because it belongs to the frame in which the counter reaches zero.
    put16(kObj + 122, 0);
    put_bytes(kObj + 2, {1});
    put16(kObj + 116, 4);
    step(kMembers[1].fn, kObj);
    EXPECT_EQ(callees(), (std::vector<u32>{kMovement, kMove, kAnimate, kScript, kDraw}));
    // Five calls give four ticks, since the closing draw is a tail call.
    EXPECT_EQ(ticks(), 4);
}

} // namespace
} // namespace stg_e_test
