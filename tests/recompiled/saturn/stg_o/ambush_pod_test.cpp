// The ambush pod's handler: its set-up and tables, the wait with its
// countdown, gates and trigger at the open picture, the common step's
// velocity source, motion, leave test and drawing, and its destruction into
// one of the main program's explosions.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

// The tables differ in grain: progress 0x30 is entry 1 where an entry spans 0x20, as for distances
// and bases, and entry 3 where it spans 0x10, as for the energies.
constexpr u32 kDistances = 0x060EF708, kBases = 0x060EF700, kEnergies = 0x060EF7A8;
constexpr u32 kHitBlock = 0x060EF6D0, kHandlers = 0x06075D0C;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
constexpr u32 kScriptStart = 0x06034380, kScriptFrame = 0x060344D4, kProject = 0x0600C1F4;
constexpr u32 kFiringTest = 0x06045E40, kHit = 0x06027A2E, kScore = 0x0602A246, kWebLock = 0x060214E0;
constexpr u32 kHeadingVelocity = 0x06045F14, kLeaveTest = 0x0604ED24;
constexpr u32 kMotion = 0x060E65A6, kFiring = 0x060E6A6C;
constexpr u32 kSpawnWord = 112, kMode = 116, kStep = 124, kPhaseWord = 126, kBase = 151;
using ScriptStart = Answer<kScriptStart>;
using ScriptFrame = Answer<kScriptFrame>;
using Project = Answer<kProject>;
using FiringTest = Answer<kFiringTest>;
using Hit = Answer<kHit>;
using Score = Answer<kScore>;
using WebLock = Answer<kWebLock>;
using HeadingVelocity = Answer<kHeadingVelocity>;
using LeaveTest = Answer<kLeaveTest>;
using Motion = Answer<kMotion>;
using Firing = Answer<kFiring>;

class AmbushPodTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kScriptStart, ScriptStart::fn);
        stand_in(kScriptFrame, ScriptFrame::fn);
        stand_in(kProject, Project::fn);
        stand_in(kFiringTest, FiringTest::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kScore, Score::fn);
        stand_in(kWebLock, WebLock::fn);
        stand_in(kHeadingVelocity, HeadingVelocity::fn);
        stand_in(kLeaveTest, LeaveTest::fn);
        stand_in(kMotion, Motion::fn);
        stand_in(kFiring, Firing::fn);
        // These answers are the quiet defaults: the firing test passes, nothing hits the pod, no
        // web lock holds it and the leave test keeps it. A test changes only the answer it is
        // about.
        FiringTest::value() = 1;
        Hit::value() = 0;
        WebLock::value() = 0;
        LeaveTest::value() = 0;
        put32(kGameProgress, 0x30); // entry 1 of the coarse tables, 3 of the energies
        put32(kDistances + 4, fx(150));
        put_bytes(kBases + 1, {0xFA}); // -6
        put16(kEnergies + 6, 12);
        put32(kAppeared, 7);
        put32(kDestroyed, 3);
        // Handlers 0x10 apart let the destruction test tell which of the eight entries was taken.
        for (u32 i = 0; i < 8; i++)
            put32(kHandlers + 4 * i, 0x06012000 + 0x10 * i);
    }
    void step() { run_handler(p_stg_o::f_060E6286); }
    // A waiting pod whose next idle advance shows the open picture.
    void in_phase(u32 phase, u16 mode = 0, u16 spawn = 0) {
        put_bytes(kObj, {0xD5, 0, u8(phase), 0});
        put16(kObj + kPattern, 7);
        put16(kObj + kMode, mode);
        put16(kObj + kSpawnWord, spawn);
        put16(kObj + kStep, 0x80);
        put16(kObj + kPhaseWord, 0x680);
        put_bytes(kObj + kCountdown, {0, 0xFA});
        put32(kObj + 76, fx(150));
        put_vec(kObj + kX, fx(10), fx(20), fx(5));
        // The z velocity is planted as well, so that a handler applying it would be noticed.
        put_vec(kObj + kVelocityX, fx(1), fx(2), fx(9));
    }
    u32 phase() const { return get8(kObj + kPhase); }
};

TEST_F(AmbushPodTest, sets_up_from_its_tables_with_one_draw_and_is_not_drawn) {
    put_bytes(kObj, {1, 0, 0, 0});
    put16(kObj + kSpawnWord, 0x0734);
    // Junk in the velocity and at offset 164 makes the later zeros prove that set-up clears them.
    put_vec(kObj + kVelocityX, 1, 2, 3);
    put32(kObj + 164, 9);
    const u32 seed = 0x1234;
    // With a known seed the single draw can be repeated in the test. Its low five bits become the
    // first countdown, from 0 to 31, and the stored seed shows that no second number was drawn.
    put32(kRandomSeed, seed);
    step();
    const u32 r = next_random(seed);
    EXPECT_EQ(get32(kRandomSeed), r);
    EXPECT_EQ(get8(kObj), 0xD5u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kPattern), 1u);
    EXPECT_EQ(get8(kObj + kSize), 20u);
    EXPECT_EQ(get16(kObj + kColour), 0x740u);
    EXPECT_EQ(get16(kObj + kSavedColour), 0x740u);
    EXPECT_EQ(get32(kObj + kPatternTable), 0x060EFBBCu);
    EXPECT_EQ(get8(kObj + kHitClass), 0xC5u);
    EXPECT_EQ(get8(kObj + kCredit), 0x20u);
    EXPECT_EQ(get16(kObj + kHitShape), 1u);
    EXPECT_EQ(get32(kObj + kVelocityX), 0u);
    EXPECT_EQ(get32(kObj + 164), 0u);
    EXPECT_EQ(get32(kObj + 76), fx(150));
    // The mode takes only the low byte of the spawn word 0x0734.
    EXPECT_EQ(get16(kObj + kMode), 0x34u);
    EXPECT_EQ(get16(kObj + 120), 1u);
    EXPECT_EQ(get16(kObj + kStep), 0x80u);
    EXPECT_EQ(get8(kObj + kBase), 0xFAu);
    EXPECT_EQ(get8(kObj + kCountdown), r & 31);
    EXPECT_EQ(get16(kObj + kDurability), 12u);
    EXPECT_EQ(get8(kObj + 152), 1u);
    // The count of appeared pods goes up from 7 during set-up, not when the pod is first drawn.
    EXPECT_EQ(get32(kAppeared), 8u);
    ASSERT_EQ(calls_to(kScriptStart).size(), 1u);
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x06042640u);
    EXPECT_EQ(calls_to(kProject).size(), 1u);
    EXPECT_TRUE(calls_to(kHit).empty());
    EXPECT_TRUE(calls_to(kMotion).empty());
    EXPECT_EQ(queued(), 0u);
}

// Only the answer 1 triggers; 0 and -1 leave the pod waiting, with its countdown still at 0. The
// test is asked for only when the countdown is out and the open picture is showing: phase word
// 0x580 advances to 0x600, which is picture 7, so that case makes no call.
TEST_F(AmbushPodTest, waits_for_its_countdown_and_triggers_only_at_the_open_picture) {
    struct Case {
        const char* name;
        u16 mode, spawn;
        u8 countdown;
        u16 phase_word; // 0x680 shows picture 8 after the advance
        u32 answer;
        u32 phase_after;
        u8 countdown_after;
        size_t tests;
    } const cases[] = {
        {"countdown runs", 0, 0, 3, 0x680, 1, 1, 2, 0},
        {"countdown out, test passes", 0, 0, 0, 0x680, 1, 2, 0xFF, 1},
        {"countdown out, other picture", 0, 0, 0, 0x580, 1, 1, 0, 0},
        {"countdown out, inside the screen", 0, 0, 0, 0x680, 0xFFFFFFFF, 1, 0, 1},
        {"countdown out, no player", 0, 0, 0, 0x680, 0, 1, 0, 1},
        {"spawn bit 11 stops the countdown", 0, 0x0800, 3, 0x680, 1, 1, 3, 0},
        {"spawn bit 15 stops the trigger", 0, 0x8000, 0, 0x680, 1, 1, 0, 0},
        {"mode bit 11 triggers at once", 0x0800, 0x8800, 3, 0x680, 1, 2, 0x00, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(1, c.mode, c.spawn);
        put_bytes(kObj + kCountdown, {c.countdown});
        put16(kObj + kPhaseWord, c.phase_word);
        FiringTest::value() = c.answer;
        const u32 seed = 0x0000000B;
        put32(kRandomSeed, seed);
        step();
        EXPECT_EQ(phase(), c.phase_after);
        const std::vector<Call> tests = calls_to(kFiringTest);
        ASSERT_EQ(tests.size(), c.tests);
        if (!tests.empty()) {
            EXPECT_EQ(given(tests[0], 3), (Call{kFiringTest, kObj + 16, fx(150), 0, 0, tests[0].stacked}));
        }
        if (c.phase_after == 2) {
            const u32 r = next_random(seed);
            // The next countdown is the draw's low four bits plus the base -6, so from -6 to 9,
            // with negative values kept as a byte such as 0xFA.
            EXPECT_EQ(get8(kObj + kCountdown), u8((r & 15) - 6));
            EXPECT_EQ(get16(kObj + kMode) & 0x0800, 0u);
            EXPECT_EQ(get32(kRandomSeed), r);
        } else {
            EXPECT_EQ(get8(kObj + kCountdown), c.countdown_after);
            // A pod that goes on waiting must not draw, or the random sequence would shift for
            // everything after it.
            EXPECT_EQ(get32(kRandomSeed), seed);
        }
        EXPECT_EQ(calls_to(kMotion).size(), 1u);
    }
}

// Bit 14 or bit 12 of the mode takes the velocity from heading and speed; the other modes run the
// script. Either way the hit test comes first, then the velocity source, then the motion step.
TEST_F(AmbushPodTest, the_common_step_takes_its_velocity_from_the_mode_and_moves_after_the_motion_step) {
    struct Case {
        u16 mode;
        bool heading;
    } const cases[] = {{0x0004, false}, {0x4000, true}, {0xC001, true}, {0x8000, false}, {0x1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        log().clear();
        in_phase(3, c.mode);
        put16(kObj + kHeading, 0x9A00);
        put16(kObj + kSpeed, 0x0300);
        step();
        ASSERT_GE(log().size(), 3u);
        EXPECT_EQ(log()[0].address, kHit);
        EXPECT_EQ(log()[0].r5, kHitBlock);
        EXPECT_EQ(log()[1].address, c.heading ? kHeadingVelocity : kScriptFrame);
        if (c.heading) {
            EXPECT_EQ(log()[1],
                      (Call{kHeadingVelocity, kObj + 64, 0xFFFF9A00, 0x300, log()[1].r7, log()[1].stacked}));
        }
        EXPECT_EQ(log()[2].address, kMotion);
        EXPECT_EQ(get32(kObj + kX), fx(11));
        EXPECT_EQ(get32(kObj + kY), fx(22));
        EXPECT_EQ(get32(kObj + kZ), fx(5)); // the z velocity is never applied
    }
}

// Bit 15 of the mode is the leave bit, and it is looked at in phases 1, 2 and 3 alike. Only the
// answer -1 removes the pod, and removal comes before drawing.
TEST_F(AmbushPodTest, only_a_leaving_mode_runs_the_leave_test_and_a_removed_pod_is_not_drawn) {
    struct Case {
        const char* name;
        u32 phase;
        u16 mode;
        u32 answer;
        bool tested, removed, idle;
    } const cases[] = {
        {"no leave bit", 3, 0x4000, 0xFFFFFFFF, false, false, false},
        {"leaving, in view", 3, 0xC001, 0, true, false, true},
        {"leaving, out of view", 3, 0xC001, 0xFFFFFFFF, true, true, true},
        {"leaving in the firing cycle: no idle picture", 2, 0x8000, 0, true, false, false},
        {"waiting with the leave bit", 1, 0x8000, 0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // Spawn bit 15 keeps the waiting case from triggering, so phase 1 stays phase 1.
        in_phase(c.phase, c.mode, 0x8000);
        put16(kObj + kPattern, 3);
        put16(kObj + kPhaseWord, 0x100);
        LeaveTest::value() = c.answer;
        // The draw queue isn't emptied between cases, so each one compares with the number queued
        // before it.
        const u32 drawn = queued();
        step();
        EXPECT_EQ(calls_to(kLeaveTest).size(), c.tested ? 1u : 0u);
        EXPECT_EQ(get8(kObj), c.removed ? 0u : 0xD5u);
        EXPECT_EQ(queued(), drawn + (c.removed ? 0u : 1u));
        // Phase 1 shows its idle picture anyway; the leave bit adds one only in phase 3.
        const u32 advances = (c.phase == 1 ? 1 : 0) + (c.idle && c.phase == 3 ? 1 : 0);
        EXPECT_EQ(get16(kObj + kPhaseWord), 0x100u + 0x80 * advances);
        EXPECT_EQ(calls_to(kFiring).size(), c.phase == 2 ? 1u : 0u);
    }
}

// A held pod takes one fixed handler and draws no number. Otherwise a draw's low three bits choose
// among the eight table entries, so a draw ending in 5 gives 0x06012050. In both cases the object
// lives on as the explosion, the score call gets 1000 and the destroyed count goes from 3 to 4.
TEST_F(AmbushPodTest, destroyed_it_becomes_an_explosion_chosen_by_the_web_lock_or_a_draw) {
    struct Case {
        u32 held;
        bool drawn_number;
    } const cases[] = {{0xFFFFFFFF, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        log().clear();
        // Needed on every pass, because the pod of the previous one has become an explosion.
        in_phase(3);
        put32(kDestroyed, 3);
        Hit::value() = 0xFFFFFFFF;
        WebLock::value() = c.held;
        const u32 seed = 0x5555;
        put32(kRandomSeed, seed);
        const u32 drawn = queued();
        step();
        const u32 r = next_random(seed);
        EXPECT_EQ(get32(kRandomSeed), c.drawn_number ? r : seed);
        EXPECT_EQ(get32(kObj + kHandler), c.drawn_number ? 0x06012000 + 0x10 * (r & 7) : 0x0602C69Eu);
        EXPECT_EQ(get8(kObj), 1u);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kObj + kSecondScale), 0x180u);
        EXPECT_EQ(get16(kObj + kSpeed), 0x100u);
        EXPECT_EQ(get32(kDestroyed), 4u);
        ASSERT_EQ(calls_to(kScore).size(), 1u);
        EXPECT_EQ(calls_to(kScore)[0].r5, 1000u);
        // Destruction ends the frame: no motion step and no drawing follow the hit.
        EXPECT_TRUE(calls_to(kMotion).empty());
        EXPECT_EQ(queued(), drawn);
    }
}

TEST_F(AmbushPodTest, phases_past_leaving_do_nothing) {
    // 0x80 is negative as a signed byte, so it also catches a phase test that would treat it as
    // lower than the known phases.
    for (u8 p : {4, 0x80}) {
        in_phase(p);
        step();
        EXPECT_EQ(phase(), p);
    }
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(queued(), 0u);
}

} // namespace
} // namespace stg_o_test
