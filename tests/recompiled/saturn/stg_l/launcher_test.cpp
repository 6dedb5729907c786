// The launcher: set-up and its first wait in one frame, the wake on its
// stage byte with a random delay, the script flags that spawn and launch the
// children, the second script and the return to waiting, the harmless and
// the damaging hit tests, destruction, removal and leaving off screen.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kByProgress = 0x0602AE7C, kLink = 0x06015654, kScriptStart = 0x0601617C,
              kScriptStep = 0x0601612A;
constexpr u32 kRandom = 0x0605B91E, kRemainder = 0x060567B8, kHarmless = 0x06027C02, kPlace = 0x0601573C;
constexpr u32 kDraw = 0x0600EC4C, kHitTest = 0x06027A2E, kScore = 0x0602A246, kHandOver = 0x06007EC8;
constexpr u32 kOffScreen = 0x060165E4, kSpawn = 0x06032562;
constexpr u32 kAttackScript = 0x060EF752, kSecondScript = 0x060EF78E, kHitReaction = 0x060ECC14;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;

using Step = Answer<kScriptStep>;
using HitTest = Answer<kHitTest>;
using OffScreen = Answer<kOffScreen>;
using Random = Answer<kRandom>;

// The unsigned remainder as the game computes it, recorded with r1 and r0.
void remainder(SH2Context& c) {
    // This routine takes its dividend in r1 and its divisor in r0, not in r4 and r5; the log
    // stores them in its r4 and r5 fields.
    log().push_back({kRemainder, c.r[1], c.r[0], 0, 0, 0});
    // A zero divisor answers 0 here, since the C++ remainder by zero is undefined.
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0];
    rts(c);
}

class LauncherTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        // These routines are needed just for their calls. The ones registered below also have an
        // answer that the tests control.
        for (u32 a : {kByProgress, kLink, kScriptStart, kHarmless, kPlace, kDraw, kScore, kHandOver, kSpawn})
            stand_in(a, recorder(a));
        stand_in(kScriptStep, Step::fn);
        stand_in(kRandom, Random::fn);
        stand_in(kRemainder, remainder);
        stand_in(kHitTest, HitTest::fn);
        stand_in(kOffScreen, OffScreen::fn);
        Step::value() = 0;
        HitTest::value() = 0;
        OffScreen::value() = 0;
        Random::value() = 1000; // 1000 mod 30 = 10, mod 3 = 1
        // Matches the + 1 in stage_byte. Destruction overwrites this word, so a test that destroys
        // the launcher in a loop has to write it again.
        put16(kObj + 112, 1);
        put16(kObj + kHitPoints, 5);
    }
    // The address is a template argument of Answer and must be known at compile time, so a loop
    // variable has to be mapped through a switch. An address without its own case would fall to
    // the default and be logged as kSpawn.
    static SH2Fn recorder(u32 a) {
        switch (a) {
        case kByProgress:
            return Answer<kByProgress>::fn;
        case kLink:
            return Answer<kLink>::fn;
        case kScriptStart:
            return Answer<kScriptStart>::fn;
        case kHarmless:
            return Answer<kHarmless>::fn;
        case kPlace:
            return Answer<kPlace>::fn;
        case kDraw:
            return Answer<kDraw>::fn;
        case kScore:
            return Answer<kScore>::fn;
        case kHandOver:
            return Answer<kHandOver>::fn;
        default:
            return Answer<kSpawn>::fn;
        }
    }
    void in_phase(u32 phase) { put_bytes(kObj, {123, 0, u8(phase), 0}); }
    // Takes a signed value because the launcher tells negative bytes from the range 0 to 3; -1 is
    // stored as 0xFF.
    void stage_byte(i32 v) { put_bytes(p_stg_l::kTargetGroupState + 1, {u8(v)}); }
    u32 phase() const { return get8(kObj + kPhase); }
};

// The waiting launcher's tail. It uses the harmless hit test, and before placing, whereas the
// attack phases place first and then call the damaging one.
const std::vector<u32> kGuarded = {kHarmless, kPlace, kDraw};
std::vector<u32> with(std::vector<u32> a, const std::vector<u32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Set-up does not end the frame: the script is stepped and the stage byte is read at once. A wake
// still finishes with the harmless tail, so the launcher takes no damage in the frame in which it
// wakes.
TEST_F(LauncherTest, set_up_runs_into_the_wait_and_an_active_byte_wakes_it_in_the_same_frame) {
    struct Case {
        const char* name;
        i32 byte;
        u32 phase_after, credit;
        std::vector<u32> tail;
    } const cases[] = {
        {"byte 0 waits", 0, 1, 0, kGuarded},
        {"byte 2 wakes", 2, 2, 0x20, with({kScriptStart, kRandom, kRemainder}, kGuarded)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put32(kAppeared, 7);
        put_bytes(kObj, {1, 0, 0, 0});
        stage_byte(c.byte);
        run(p_stg_l::f_060E2730);
        EXPECT_EQ(get8(kObj), 123u);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(get8(kObj + kCredit), c.credit);
        EXPECT_EQ(get8(kObj + 16), 48u);
        EXPECT_EQ(get8(kObj + kHitMask), 2u);
        EXPECT_EQ(get16(kObj + 0x8E), 1u);
        EXPECT_EQ(get32(kAppeared), 8u);
        EXPECT_EQ(addresses(), with({kByProgress, kLink, kScriptStart, kScriptStep}, c.tail));
        EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
        EXPECT_EQ(calls_to(kHarmless)[0].r5, kHitReaction);
        // -10 in the upper half of the word.
        EXPECT_EQ(calls_to(kDraw)[0].r5, 0xFFF60000u);
        if (c.byte != 0) {
            // The delay is the remainder of the draw: 1000 mod 30 is 10. Entry 6 of the log is
            // that remainder call, after the four set-up calls, the script start and the draw.
            EXPECT_EQ(get8(kObj + 18), 10u);
            EXPECT_EQ(log()[6].r4, 1000u);
            EXPECT_EQ(log()[6].r5, 30u);
        }
    }
}

// The values just outside the range and the two extremes of a signed byte all free the slot before
// any call. The destroyed counter stays at 0, so a removal is not taken for a kill.
TEST_F(LauncherTest, a_waiting_launcher_with_its_byte_outside_0_to_3_is_removed_without_a_trace) {
    for (i32 b : {-1, 4, 127, -128}) {
        SCOPED_TRACE(b);
        log().clear();
        in_phase(1);
        stage_byte(b);
        run(p_stg_l::f_060E2730);
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get32(kDestroyed), 0u);
    }
}

// The script's answer is compared as a whole number and not as separate bits: 3 starts the second
// script and neither spawns like 1 nor launches like 2. A negative answer has the same effect as
// 3.
TEST_F(LauncherTest, the_attack_scripts_flags_spawn_launch_and_switch_to_the_second_script) {
    struct Case {
        u32 phase, result, phase_after, signal_after;
        std::vector<u32> calls;
    } const cases[] = {
        {2, 0, 2, 0x1234, {kScriptStep, kPlace, kHitTest, kDraw}},
        {2, 1, 2, 0, {kScriptStep, kSpawn, kPlace, kHitTest, kDraw}},
        {3, 1, 3, 0, {kScriptStep, kSpawn, kPlace, kHitTest, kDraw}},
        {2, 2, 3, 0xFFFF, {kScriptStep, kPlace, kHitTest, kDraw}},
        {3, 3, 4, 0x1234, {kScriptStep, kScriptStart, kPlace, kHitTest, kDraw}},
        {2, 0x80000000, 4, 0x1234, {kScriptStep, kScriptStart, kPlace, kHitTest, kDraw}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        log().clear();
        in_phase(c.phase);
        stage_byte(1);
        // 0x1234 marks an untouched signal. A spawn sets it to 0, so new children stay attached,
        // and a launch sets it to 0xFFFF, which they read as negative.
        put16(kObj + 114, 0x1234);
        Step::value() = c.result;
        run(p_stg_l::f_060E2730);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(get16(kObj + 114), c.signal_after);
        EXPECT_EQ(addresses(), c.calls);
        // The launcher passes itself as the first argument, which gives a child its way back to
        // the signal word.
        for (const Call& sp : calls_to(kSpawn))
            EXPECT_EQ(sp, (Call{kSpawn, kObj, 0x060ED2FC, 0, 256, 64}));
        for (const Call& st : calls_to(kScriptStart))
            EXPECT_EQ(st.r5, kSecondScript);
    }
}

// Phase 4 ends on a negative script answer. The attack script is started again ready for the next
// wake, the colour is restored from the word at 102, and the tail is already the harmless one.
TEST_F(LauncherTest, the_second_scripts_end_returns_to_waiting_with_a_short_delay) {
    in_phase(4);
    stage_byte(1);
    put16(kObj + 102, 0x0ABC);
    put16(kObj + kColour, 0x7777);
    Step::value() = 0xFFFFFFFF;
    run(p_stg_l::f_060E2730);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kColour), 0x0ABCu);
    // 1000 mod 3 is 1, so the delay before the next attack is 0 to 2, against 0 to 29 after a wake
    // from set-up.
    EXPECT_EQ(get8(kObj + 18), 1u);
    EXPECT_EQ(addresses(), with({kScriptStep, kScriptStart, kRandom, kRemainder}, kGuarded));
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, kAttackScript);
    EXPECT_EQ(calls_to(kRemainder)[0].r5, 3u);
}

// Two things destroy the launcher: the hit result -2 and a negative stage byte. Both are counted,
// but the score depends on the hit points being 0, so a launcher removed by its byte with 5 left
// gives no points.
TEST_F(LauncherTest, destruction_counts_scores_only_without_hit_points_and_hands_over_to_the_explosion) {
    struct Case {
        const char* name;
        u32 hit;
        i32 byte;
        u16 hit_points;
        bool scored;
    } const cases[] = {
        {"shot down", 0xFFFFFFFE, 1, 0, true},
        {"negative byte, hit points left", 0, -1, 5, false},
        {"negative byte, no hit points", 1, -1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put32(kDestroyed, 2);
        // The previous case left 0x300 here.
        put16(kObj + 112, 1);
        in_phase(7);
        stage_byte(c.byte);
        HitTest::value() = c.hit;
        put16(kObj + kHitPoints, c.hit_points);
        run(p_stg_l::f_060E2730);
        EXPECT_EQ(get32(kDestroyed), 3u);
        std::vector<u32> order = {kPlace, kHitTest};
        if (c.scored) order.push_back(kScore);
        // The hand-over comes last and replaces the draw; the explosion code receives the same
        // slot with its phase back at 0.
        order.push_back(kHandOver);
        EXPECT_EQ(addresses(), order);
        EXPECT_EQ(calls_to(kHandOver)[0].r4, 0x0602C816u);
        if (c.scored) {
            EXPECT_EQ(calls_to(kScore)[0].r5, 10000u);
        }
        EXPECT_EQ(phase(), 0u);
        EXPECT_EQ(get16(kObj + 112), 0x300u);
        EXPECT_EQ(get16(kObj + 114), 0u);
        EXPECT_EQ(get16(kObj + kHeading), 1u);
    }
}

// With byte 1 the screen test is not even called, so the launcher survives off screen. With byte 3
// it is called before the draw, and the slot is freed although that last draw still takes place.
TEST_F(LauncherTest, only_byte_3_frees_an_active_launcher_off_screen_after_its_draw) {
    for (i32 b : {1, 3}) {
        SCOPED_TRACE(b);
        log().clear();
        in_phase(9);
        stage_byte(b);
        OffScreen::value() = 0xFFFFFFFF;
        run(p_stg_l::f_060E2730);
        EXPECT_EQ(get8(kObj), b == 3 ? 0u : 123u);
        EXPECT_EQ(addresses(), b == 3 ? (std::vector<u32>{kPlace, kHitTest, kOffScreen, kDraw})
                                      : (std::vector<u32>{kPlace, kHitTest, kDraw}));
    }
}

} // namespace
} // namespace stg_l_test
