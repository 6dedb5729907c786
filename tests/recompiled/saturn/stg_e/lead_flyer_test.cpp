// The lead flyer: its hidden wait, the climb, the swing about its centre
// line, the chase of the speed and the run away, and the follow shift block
// it publishes from the follow value.
#include "tests/recompiled/saturn/stg_e/scene_objects_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kObj = 0x0607DEF8 + 70 * 192;
constexpr u32 kBase = 0x060E5FB8;
// Six longs, written in the chase and run-away code under test from the follow value at +122.
constexpr u32 kBlock = 0x060EFAF8;
constexpr u32 kScript = 0x0601617C;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kDraw = 0x0600E89C;

// Puts a live flyer in phase 0 at x = 16.0, y = 64.0. The object and the block are filled with
// patterns, so a block that still begins with 0xB10CB10C was not published in that frame.
class LeadFlyerTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        note<kScript>();
        note<kAnimate>();
        note<kSound>();
        note<kDraw>();
        for (u32 i = 0; i < 192; i += 4)
            put32(kObj + i, 0x44444444);
        put_bytes(kObj, {1, 0, 0});
        put_bytes(kObj + 19, {0});
        put32(kObj + 52, 0x00100000);
        put32(kObj + 56, 0x00400000);
        for (u32 i = 0; i < 24; i += 4)
            put32(kBlock + i, 0xB10CB10C);
    }
    void frame() { step(p_stg_e::f_060E5FB8, kObj); }
    // Sets the phase, the speed at +88 and the follow value at +122. Position and the timer at
    // +128 are left alone, so they carry over from case to case unless a test sets them.
    void at_phase(u8 phase, u16 speed, u16 follow) {
        put_bytes(kObj + 2, {phase});
        put16(kObj + 88, speed);
        put16(kObj + 122, follow);
    }
    std::vector<u32> block() const {
        std::vector<u32> out;
        for (u32 i = 0; i < 24; i += 4)
            out.push_back(get32(kBlock + i));
        return out;
    }
};

TEST_F(LeadFlyerTest, hidden_for_150_frames_then_climbs_on_the_diagonal) {
    frame();
    EXPECT_EQ(get16(kObj + 22), 0x0080u);
    EXPECT_EQ(get32(kObj + 108), 0x060EF694u);
    EXPECT_EQ(get16(kObj + 20), 1u);
    EXPECT_EQ(get16(kObj + 24), 0x0100u);
    EXPECT_EQ(get16(kObj + 88), 0x1000u);
    EXPECT_EQ(get16(kObj + 98), 0x0100u);
    ASSERT_EQ(callees(), (std::vector<u32>{kScript}));
    EXPECT_EQ(scene_log()[0].r5, 0x060EA2BCu);
    EXPECT_EQ(scene_log()[0].pr, 0x060E6016u);
    // The timer is loaded with 150 and already lowered in the set-up frame. It runs out in frame
    // 150, which still draws nothing; frame 151 is the first to move and draw.
    EXPECT_EQ(get16(kObj + 128), 149u);
    for (int f = 2; f <= 150; f++) {
        frame();
        ASSERT_TRUE(scene_log().empty()) << f;
    }
    EXPECT_EQ(get8(kObj + 2), 2u);
    EXPECT_EQ(get32(kObj + 52), 0x00100000u);
    frame();
    ASSERT_EQ(callees(), (std::vector<u32>{kAnimate, kDraw}));
    EXPECT_EQ(scene_log()[0].pr, 0x060E6044u);
    EXPECT_EQ(scene_log()[1].r4, kObj + 16);
    EXPECT_EQ(scene_log()[1].pr, kReturn);
    // Speed 0x1000 shifted left by 8 is 16.0 in 16.16: x goes from 16.0 to 32.0 and y from 64.0 to
    // 48.0.
    EXPECT_EQ(get32(kObj + 52), 0x00200000u);
    EXPECT_EQ(get32(kObj + 56), 0x00300000u);
    EXPECT_EQ(block()[0], 0xB10CB10Cu);
}

TEST_F(LeadFlyerTest, climb_ends_on_the_frame_that_reaches_minus_128) {
    struct Case {
        u32 y;
        // y is tested after the step of 16.0, as a signed value: 0xFF900000 is -112.0 and lands on
        // -128.0 exactly, which ends the climb, while one unit more does not. The ending frame
        // copies the speed into the follow value and loads the timer with 130.
        bool ends;
    } const cases[] = {{0xFF900001, false}, {0xFF900000, true}, {0xFF8FFFFF, true}, {0x7FFFFFFF, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y);
        at_phase(2, 0x1000, 0x4444);
        put16(kObj + 128, 0x4444);
        put32(kObj + 56, k.y);
        frame();
        EXPECT_EQ(get32(kObj + 56), k.y - 0x00100000);
        EXPECT_EQ(get8(kObj + 2), k.ends ? 3u : 2u);
        EXPECT_EQ(get16(kObj + 122), k.ends ? 0x1000u : 0x4444u);
        EXPECT_EQ(get16(kObj + 128), k.ends ? 130u : 0x4444u);
        EXPECT_EQ(callees().back(), kDraw);
        EXPECT_EQ(block()[0], 0xB10CB10Cu);
    }
}

TEST_F(LeadFlyerTest, swing_starts_backwards_and_turns_about_the_centre_line) {
    at_phase(3, 0x1000, 0x1000);
    put16(kObj + 128, 130);
    put32(kObj + 56, 0xFF800000);
    frame();
    EXPECT_EQ(get16(kObj + 122), 0x101Du);
    // The follow value changes first and the move uses speed less follow: 0x1000 - 0x101D = -29,
    // shifted left by 8. x therefore falls and y rises, the reverse of the climb.
    EXPECT_EQ(get32(kObj + 52), 0x00100000u - (29u << 8));
    EXPECT_EQ(get32(kObj + 56), 0xFF800000u + (29u << 8));
    ASSERT_EQ(callees(), (std::vector<u32>{kAnimate, kDraw}));
    EXPECT_EQ(scene_log()[0].pr, 0x060E60A2u);
    struct Case {
        u32 y;
        // The centre line is y = 6.0. Below it, signed, the follow value gains 29; on or above it,
        // it loses 29. The timer is not set again here, but five frames from 130 leave it far from
        // running out.
        u16 follow;
    } const cases[] = {
        {0x0005FFFF, 0x101D}, {0x00060000, 0x0FE3}, {0x80000000, 0x101D}, {0x7FFFFFFF, 0x0FE3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y);
        at_phase(3, 0x1000, 0x1000);
        put32(kObj + 56, k.y);
        frame();
        EXPECT_EQ(get16(kObj + 122), k.follow);
    }
}

// A timer of 1 reaches 0 in this frame. The new script has to be started before kAnimate runs, so
// the chase animation already advances in the frame that changes the phase.
TEST_F(LeadFlyerTest, swing_timer_out_starts_the_chase_animation) {
    at_phase(3, 0x1000, 0x1000);
    put16(kObj + 128, 1);
    frame();
    EXPECT_EQ(get8(kObj + 2), 4u);
    EXPECT_EQ(get16(kObj + 128), 0u);
    ASSERT_EQ(callees(), (std::vector<u32>{kScript, kAnimate, kDraw}));
    EXPECT_EQ(scene_log()[0].r5, 0x060EA2D0u);
    EXPECT_EQ(scene_log()[0].pr, 0x060E6096u);
    EXPECT_EQ(scene_log()[1].pr, 0x060E60A2u);
}

TEST_F(LeadFlyerTest, chase_cues_change_the_speed_and_the_follow_value_chases_it) {
    struct Case {
        u8 cue;
        u16 speed, follow;
        u16 speed_after, follow_after;
        // The cue acts first: 1 takes 16 from the speed, 2 adds 8, 3 adds 0x800. Then 16 comes off
        // if the result is above 0x0600, so cue 2 at 0x0600 gives 0x0608, then 0x05F8. The follow
        // value then moves towards the new speed by at most 16 and stops on it: 0x0108 goes to
        // 0x0100, not past it.
        u8 phase;
    } const cases[] = {
        {0, 0x1000, 0x1000, 0x0FF0, 0x0FF0, 4}, {1, 0x1000, 0x1000, 0x0FE0, 0x0FF0, 4},
        {2, 0x1000, 0x1000, 0x0FF8, 0x0FF8, 4}, {3, 0x1000, 0x1000, 0x17F0, 0x1010, 5},
        {0, 0x0600, 0x0700, 0x0600, 0x06F0, 4}, {0, 0x0601, 0x0601, 0x05F1, 0x05F1, 4},
        {2, 0x0600, 0x0500, 0x05F8, 0x0510, 4}, {1, 0x0600, 0x0600, 0x05F0, 0x05F0, 4},
        {7, 0x0100, 0x0108, 0x0100, 0x0100, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.cue) << " " << k.speed);
        at_phase(4, k.speed, k.follow);
        put_bytes(kObj + 19, {k.cue});
        frame();
        EXPECT_EQ(get16(kObj + 88), k.speed_after);
        EXPECT_EQ(get16(kObj + 122), k.follow_after);
        EXPECT_EQ(get8(kObj + 2), k.phase);
        EXPECT_EQ(count(kSound), k.cue == 3 ? 1u : 0u);
        if (k.cue == 3) {
            EXPECT_EQ(calls_of(kSound)[0].r4, 0x8039u);
            EXPECT_EQ(calls_of(kSound)[0].pr, 0x060E61DCu);
        }
        EXPECT_EQ(calls_of(kAnimate)[0].pr, 0x060E61ACu);
        EXPECT_EQ(callees().back(), kDraw);
    }
}

TEST_F(LeadFlyerTest, follow_step_publishes_the_block_and_moves_by_speed_less_follow) {
    struct Case {
        u16 follow;
        // With the follow value f read as signed, the longs are -f, f, -16f, 16f, -(f >> 8) and f
        // >> 8. The shift rounds down and comes before the negation: 0xFEFF is -257, which gives
        // -2 and so 2, while 0x00FF gives 0 in both.
        std::vector<u32> block;
    } const cases[] = {
        {0x1000, {0xFFFFF000, 0x1000, 0xFFFF0000, 0x10000, 0xFFFFFFF0, 0x10}},
        {0xFFFF, {1, 0xFFFFFFFF, 16, 0xFFFFFFF0, 1, 0xFFFFFFFF}},
        {0xFF00, {0x100, 0xFFFFFF00, 0x1000, 0xFFFFF000, 1, 0xFFFFFFFF}},
        {0xFEFF, {0x101, 0xFFFFFEFF, 0x1010, 0xFFFFEFF0, 2, 0xFFFFFFFE}},
        {0x00FF, {0xFFFFFF01, 0xFF, 0xFFFFF010, 0xFF0, 0, 0}},
        {0x0000, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.follow);
        at_phase(5, 0x0100, k.follow);
        put32(kObj + 52, 0x00100000);
        put32(kObj + 56, 0x00400000);
        frame();
        EXPECT_EQ(block(), k.block);
        EXPECT_EQ(get16(kObj + 88), 0x0140u);
        EXPECT_EQ(get16(kObj + 122), k.follow);
        // The speed has already gained 0x40 when the move is made, and the follow value is
        // sign-extended: for 0xFFFF the difference is 0x0140 + 1 = 0x0141. Unsigned arithmetic
        // lets a negative difference wrap as the 32-bit position does.
        const u32 net = (0x0140u - u32(i32(i16(k.follow)))) << 8;
        EXPECT_EQ(get32(kObj + 52), 0x00100000u + net);
        EXPECT_EQ(get32(kObj + 56), 0x00400000u - net);
        ASSERT_EQ(callees(), (std::vector<u32>{kAnimate, kDraw}));
        EXPECT_EQ(scene_log()[0].pr, 0x060E621Eu);
    }
}

// 0x7FF0 + 0x40 = 0x8030, which reads as -32720. With a follow value of 0 the flyer moves by
// -127.8125 in x and +127.8125 in y, so the direction flips when the speed wraps.
TEST_F(LeadFlyerTest, run_away_speed_wraps_and_the_move_follows_the_wrapped_value) {
    at_phase(5, 0x7FF0, 0);
    put32(kObj + 52, 0);
    put32(kObj + 56, 0);
    frame();
    EXPECT_EQ(get16(kObj + 88), 0x8030u);
    EXPECT_EQ(get32(kObj + 52), u32(i32(i16(0x8030)) * 256));
    EXPECT_EQ(get32(kObj + 56), u32(-i32(i16(0x8030)) * 256));
}

TEST_F(LeadFlyerTest, other_phases_return_without_drawing) {
    at_phase(6, 0x1000, 0x1000);
    frame();
    EXPECT_TRUE(scene_log().empty());
    EXPECT_EQ(block()[0], 0xB10CB10Cu);
    // No ticks are charged either, so an unknown phase leaves before any timed work.
    EXPECT_EQ(ticks(), 0);
}

} // namespace
} // namespace stg_e_test
