// The launcher's child: set-up and the same frame's attached step, the lost
// parent, the launch frame, flight with its growing speed, the shot-down
// explosion, its slowing and its end, and leaving the screen.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kByProgress = 0x0602AE7C, kFollow = 0x06015A52, kScriptStart = 0x0601617C;
constexpr u32 kSound = 0x060120EC, kProgress = 0x0602AF34, kScriptStep = 0x0601612A;
constexpr u32 kDepth = 0x0602AA4A, kMove = 0x060163C2, kHitTest = 0x060279BC, kSlowSteps = 0x06016E34;
constexpr u32 kOffScreen = 0x060165E4, kDraw = 0x0600EC4C, kSlow = 0x0601706A, kPlainDraw = 0x0600E6E6;
constexpr u32 kFlightScript = 0x060EF7E2, kExplosionScript = 0x0606E83A;

using Follow = Answer<kFollow>;
using Progress = Answer<kProgress>;
using HitTest = Answer<kHitTest>;
using OffScreen = Answer<kOffScreen>;
using ScriptStep = Answer<kScriptStep>;

// The defaults describe a child whose parent exists, that is not hit and is still on screen. A
// test changes just the answer it is about.
class ChildTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kByProgress, Answer<kByProgress>::fn);
        stand_in(kFollow, Follow::fn);
        stand_in(kScriptStart, Answer<kScriptStart>::fn);
        stand_in(kSound, Answer<kSound>::fn);
        stand_in(kProgress, Progress::fn);
        stand_in(kScriptStep, ScriptStep::fn);
        stand_in(kDepth, Answer<kDepth>::fn);
        stand_in(kMove, Answer<kMove>::fn);
        stand_in(kHitTest, HitTest::fn);
        stand_in(kSlowSteps, Answer<kSlowSteps>::fn);
        stand_in(kOffScreen, OffScreen::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        stand_in(kSlow, Answer<kSlow>::fn);
        stand_in(kPlainDraw, Answer<kPlainDraw>::fn);
        Follow::value() = 0;
        Progress::value() = 0x6000;
        HitTest::value() = 0;
        OffScreen::value() = 0;
        ScriptStep::value() = 0;
        put32(kObj + kParent, kParentSlot);
        // The launch signal is read from the parent, at the same offset where the launcher writes
        // 0 when it spawns and 0xFFFF when it launches.
        put16(kParentSlot + 114, 0);
    }
    // Leaves the rest of the object alone; 124 is the state byte that set-up stores.
    void in_phase(u32 phase) { put_bytes(kObj, {124, 0, u8(phase), 0}); }
    u32 phase() const { return get8(kObj + kPhase); }
    // The attached and flying phases share this tail. The move comes before the hit test, and the
    // screen test before the draw, so both tests use the new position.
    static std::vector<u32> flight(std::vector<u32> before, bool drawn = true) {
        before.insert(before.end(), {kDepth, kMove, kHitTest, kOffScreen});
        if (drawn) before.push_back(kDraw);
        return before;
    }
};

TEST_F(ChildTest, the_first_frame_sets_up_and_rides_on_its_parent) {
    put_bytes(kObj, {1, 0, 0, 0});
    // Leftovers in the slot, to show that set-up clears these fields itself.
    put16(kObj + 28, 0x1234);
    put_bytes(kObj + kCredit, {0x77});
    run(p_stg_l::f_060E29B2);
    EXPECT_EQ(get8(kObj), 124u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kObj + 16), 16u);
    EXPECT_EQ(get16(kObj + kPattern), 9u);
    EXPECT_EQ(get8(kObj + kCredit), 0u);
    EXPECT_EQ(get8(kObj + kHitMask), 0xC5u);
    EXPECT_EQ(get16(kObj + 0x8E), 1u);
    EXPECT_EQ(get8(kObj + kDamage), 10u);
    EXPECT_EQ(get16(kObj + 28), 0u);
    EXPECT_EQ(get16(kObj + 30), 0u);
    EXPECT_EQ(get32(kObj + 108), p_stg_l::kPatternTable);
    // The parent is followed in the set-up frame already, so the child does not appear for one
    // frame at a stale position.
    EXPECT_EQ(addresses(), flight({kByProgress, kFollow}));
    EXPECT_EQ(calls_to(kByProgress)[0].r5, 0x060ECB44u);
    EXPECT_EQ(calls_to(kDepth)[0].r4, kObj + kRecord);
    EXPECT_EQ(calls_to(kDepth)[0].r5, 0x00010000u);
    // The upper half is 0xFFF4, which is -12 as a signed number.
    EXPECT_EQ(calls_to(kDraw)[0].r5, 0xFFF40000u);
}

// The follow routine's negative answer ends the frame at once: the slot is freed before any move,
// hit test or draw.
TEST_F(ChildTest, a_lost_parent_frees_the_attached_child_without_a_draw) {
    in_phase(1);
    Follow::value() = 0xFFFFFFFF;
    run(p_stg_l::f_060E29B2);
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow}));
}

// The parent's word is tested by its sign, so 0x7FFF still holds the child and 0x8000 launches it.
// The flight script is started in that frame but not stepped until the next.
TEST_F(ChildTest, a_negative_parent_word_launches_it_in_that_frame_without_a_script_step) {
    struct Case {
        u16 signal;
        bool launches;
    } const cases[] = {{0x0000, false}, {0x7FFF, false}, {0x8000, true}, {0xFFFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        log().clear();
        in_phase(1);
        put16(kParentSlot + 114, c.signal);
        // A recognisable old value: it must survive while the child is attached and be replaced by
        // the progress routine's 0x6000 at launch.
        put32(kObj + 80, 0x00050000);
        run(p_stg_l::f_060E29B2);
        if (!c.launches) {
            EXPECT_EQ(phase(), 1u);
            EXPECT_EQ(addresses(), flight({kFollow}));
            EXPECT_EQ(get32(kObj + 80), 0x00050000u);
            continue;
        }
        EXPECT_EQ(phase(), 2u);
        EXPECT_EQ(addresses(), flight({kFollow, kScriptStart, kSound, kProgress}));
        EXPECT_EQ(calls_to(kScriptStart)[0].r5, kFlightScript);
        EXPECT_EQ(calls_to(kSound)[0].r4, 43u);
        EXPECT_EQ(calls_to(kProgress)[0].r4, 0x4000u);
        EXPECT_EQ(calls_to(kProgress)[0].r5, 0x8000u);
        EXPECT_EQ(get32(kObj + 80), 0x6000u);
        EXPECT_EQ(get8(kObj + kCredit), 0x20u);
    }
}

// The word at 80 is added to the vertical velocity before the move: 0xFFFFF000 is -0x1000, and
// -0x1000 + 0x7FC0 is 0x6FC0.
TEST_F(ChildTest, in_flight_the_speed_grows_before_the_move_and_off_screen_frees_after_the_draw) {
    in_phase(2);
    put32(kObj + kVelocityY, 0xFFFFF000);
    put32(kObj + 80, 0x7FC0);
    run(p_stg_l::f_060E29B2);
    EXPECT_EQ(get32(kObj + kVelocityY), 0x6FC0u);
    EXPECT_EQ(addresses(), flight({kScriptStep}));

    log().clear();
    OffScreen::value() = 0xFFFFFFFF;
    // Phase 7 has no work of its own, so it shows the shared tail by itself, without a script
    // step. In both phases the child is drawn once more before its slot is freed.
    for (u32 p : {2u, 7u}) {
        SCOPED_TRACE(p);
        log().clear();
        in_phase(p);
        run(p_stg_l::f_060E29B2);
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_EQ(addresses(), flight(p == 2 ? std::vector<u32>{kScriptStep} : std::vector<u32>{}));
    }
}

// Both -1 and -2 count as shot down, and it can happen while the child is still attached. The slot
// is kept with state 124 and changes to phase 3, so the explosion takes over the child's position.
// The screen test and the draw are skipped for this frame.
TEST_F(ChildTest, a_negative_hit_result_starts_the_explosion_where_it_is_with_nothing_drawn) {
    for (u32 hit : {0xFFFFFFFFu, 0xFFFFFFFEu}) {
        SCOPED_TRACE(hit);
        log().clear();
        in_phase(1);
        HitTest::value() = hit;
        run(p_stg_l::f_060E29B2);
        EXPECT_EQ(get8(kObj), 124u);
        EXPECT_EQ(phase(), 3u);
        EXPECT_EQ(get32(kObj + 108), 0x060759D4u);
        EXPECT_EQ(get16(kObj + kPattern), 1u);
        EXPECT_EQ(get16(kObj + kColour), 0x0680u);
        EXPECT_EQ(addresses(),
                  (std::vector<u32>{kFollow, kDepth, kMove, kHitTest, kScriptStart, kSlowSteps}));
        EXPECT_EQ(calls_to(kScriptStart)[0].r5, kExplosionScript);
        EXPECT_EQ(calls_to(kSlowSteps)[0].r4, kObj);
        EXPECT_EQ(calls_to(kSlowSteps)[0].r5, 20u);
    }
}

// Phase 3 makes no hit test, so an explosion cannot be hit again. It slows before it moves. A
// script answer with the top bit set frees the slot before the move and the draw, so the last
// frame shows nothing.
TEST_F(ChildTest, the_explosion_slows_moves_and_draws_until_its_script_ends) {
    in_phase(3);
    run(p_stg_l::f_060E29B2);
    EXPECT_EQ(get8(kObj), 124u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kSlow, kScriptStep, kMove, kPlainDraw}));
    EXPECT_EQ(calls_to(kSlow)[0].r4, kObj + kRecord);

    log().clear();
    ScriptStep::value() = 0x80000000;
    run(p_stg_l::f_060E29B2);
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kSlow, kScriptStep}));
}

} // namespace
} // namespace stg_l_test
