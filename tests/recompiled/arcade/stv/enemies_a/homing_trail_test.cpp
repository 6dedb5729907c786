// The homing projectile that leaves a trail: set-up, launch drift, flight
// with its trail points, leaving, being destroyed and the trail's run-out.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv::enemies_a::homing_trail;
using p_stv::f_0602C0D4;
using p_stv::kTrailEnemyDamages;
using p_stv::kTrailEnemyEnergies;

// Runs the trail-leaving projectile's handler over its life: set-up, launch drift, homing flight,
// and the ways it can end. The projectile holds one of 32 shared trail entries, marked in the
// in-use bytes, and its run counter decides which frames add to and draw the trail. Whether it
// holds an entry also decides how it ends, since the trail has to run out or be released before
// the entry is free again. Tests set the phase and fields in the slot, queue replies in g_results
// and compare the recorded calls.
constexpr u32 kProject = 0x0600BEF8, kVelocity = 0x060315C4, kSteps = 0x06014E84;
constexpr u32 kSound = 0x06011B44, kAim = 0x0602E6AC, kSlowX = 0x06014FFA, kSlowY = 0x0601502E;
constexpr u32 kSlowAll = 0x060150BA, kDepth = 0x0602772A, kMove = 0x06014412;
constexpr u32 kQueue = 0x0600ECAA, kOffScreen = 0x06014634, kHit = 0x060247B4;
constexpr u32 kScriptStart = 0x060141CC, kScriptStep = 0x0601417A, kPerspective = 0x0600E352;
constexpr u32 kDrawTrail = 0x0602BE7C;
// 1.0 in 16.16 fixed point.
constexpr u32 kWhole = 0x10000;

class HomingTrail : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kProject>();
        record<kVelocity>();
        record<kSteps>();
        record<kSound>();
        record<kAim>();
        record<kSlowX>();
        record<kSlowY>();
        record<kSlowAll>();
        record<kDepth>();
        record<kMove>();
        record<kQueue>();
        record<kOffScreen>();
        record<kHit>();
        record<kScriptStart>();
        record<kScriptStep>();
        record<kPerspective>();
        record<kDrawTrail>();
        put32(kProgressValue, 0x45); // entry 2
        // Entry 2 lies 4 bytes into the tables of words but 2 bytes into this table of bytes.
        put16(kTrailEnemyEnergies + 4, 33);
        put8(kTrailEnemyDamages + 2, 7);
        put16(kTargetSpeeds + 4, 0x300);
        put16(kStartSpeeds + 4, 0x280);
        put16(kHomingFrames + 4, 12);
        put16(kTurnLimits + 4, 0x200);
    }
    // Neither sets the phase nor clears the call record: the slot carries its state from run to
    // run and calls add up until a test clears them.
    void go() {
        ctx.r[4] = kSlot;
        run_kept(f_0602C0D4);
    }
    static constexpr u32 kProgressValue = 0x0608DBA4;
};

TEST_F(HomingTrail, SetUpWithLaunchDriftTakesAnEntryAndTheProgressValues) {
    go();
    EXPECT_EQ(get8(kSlot), 0x84u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + kTargetSpeed), 0x300u);
    EXPECT_EQ(get16(kSlot + kTurnLimit), 0x200u);
    EXPECT_EQ(get16(kSlot + 0x92), 33u);
    EXPECT_EQ(get8(kSlot + 0x98), 7u);
    EXPECT_EQ(get16(kSlot + kTrailEntry), 0u); // the first free entry
    // Taking an entry marks it with 0xFF, which keeps other projectiles from sharing it.
    EXPECT_EQ(get8(p_stv::kEnemyRingInUse), 0xFFu);
    EXPECT_EQ(get16(kSlot + 88), 0x400u);
    EXPECT_EQ(get16(kSlot + kFlightCountdown), 29u); // the set-up run's pass counts
    // The run counter began at 0, an even value, so the trail is not drawn in this run although an
    // entry is held.
    EXPECT_EQ(called(), (std::vector<u32>{kProject, kVelocity, kSteps, kSound, kAim, kSlowX, kSlowY, kMove,
                                          kQueue, kOffScreen, kHit}));
    EXPECT_EQ(g_calls[3].r4, 43u);
    EXPECT_EQ(g_calls[2].r5, 30u);
    EXPECT_EQ(get16(kSlot + kRunCounter), 1u);
}

TEST_F(HomingTrail, ImmediateStartWithoutAnEntryHomesAndRetriesOnTrailFrames) {
    // Occupies all 32 entries, so that set-up finds none free.
    for (u32 i = 0; i < 32; i++)
        put8(p_stv::kEnemyRingInUse + i, 0xFF);
    put16(kSlot + kStartMode, 1);
    // An even counter makes this run no trail frame. It leaves the counter at 1, so the next run
    // is one and may try again for an entry.
    put16(kSlot + kRunCounter, 0);
    go();
    // 0xFFFF, or -1, means that no entry is held.
    EXPECT_EQ(get16(kSlot + kTrailEntry), 0xFFFFu);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 88), 0x280u);
    EXPECT_EQ(get16(kSlot + kFlightCountdown), 12u);
    // No velocity from the heading and no depth step in the set-up run.
    EXPECT_EQ(called(), (std::vector<u32>{kProject, kMove, kQueue, kOffScreen, kHit}));
    // A trail frame with a free entry now: it is taken, the point follows later.
    put8(p_stv::kEnemyRingInUse + 5, 0);
    g_calls.clear();
    go();
    EXPECT_EQ(get16(kSlot + kTrailEntry), 5u);
    // The new entry's count of points starts at 0; the counts are words, so entry 5 sits at offset
    // 10.
    EXPECT_EQ(get16(p_stv::kLockFilled + 10), 0u);
    EXPECT_EQ(get16(kSlot + kFlightCountdown), 11u);
    EXPECT_EQ(called(), (std::vector<u32>{kAim, kVelocity, kDepth, kMove, kQueue, kOffScreen, kHit, kDrawTrail}));
    EXPECT_EQ(g_calls[2].r5, 0x10000u);
}

TEST_F(HomingTrail, TrailPointLiesBehindTheHeading) {
    put8(kSlot + 2, 2);
    put16(kSlot + kTrailEntry, 3);
    put8(p_stv::kEnemyRingInUse + 3, 0xFF);
    put16(kSlot + kRunCounter, 1);
    put16(kSlot + 94, 0x407F); // rounds to direction 0x40
    // The tables hold words, so direction 0x40 is at byte 0x80.
    put16(p_stv::kDirectionXTable + 0x80, 0x0100);
    put16(p_stv::kDirectionYTable + 0x80, 0xFFFE);
    put_point(kSlot + 52, 10 * kWhole, 20 * kWhole, 30 * kWhole);
    go();
    const u32 point = p_stv::kTrailEntries + 384 * 3;
    // The point lies the table value times 0xC00 behind the position: 0x100 * 0xC00 is 12.0, so x
    // goes from 10.0 to -2.0.
    EXPECT_EQ(get32(point), 10 * kWhole - 0x100 * 0xC00);
    // The y part is added, not subtracted: 0xFFFE is -2, which moves the point by -0x1800.
    EXPECT_EQ(get32(point + 4), 20 * kWhole - 2 * 0xC00);
    EXPECT_EQ(get32(point + 8), 30 * kWhole);
    EXPECT_EQ(get16(p_stv::kTrailWriteIndex + 6), 1u);
}

TEST_F(HomingTrail, LeavingAndDestroyedDependOnTheTrailEntry) {
    struct Case {
        i16 entry;
        u32 off_screen, hit;
        u32 kind, phase, handler, countdown;
    };
    // Leaving the screen with an entry starts phase 4 with 20 frames for the trail to run out;
    // without one the slot is freed at once. Destroyed with an entry, it explodes in phase 3 under
    // its own handler so that it can release the entry later; without one it becomes the common
    // explosion. Hit replies of -1 and -2 both destroy it, while 1 lets it fly on.
    const Case cases[] = {
        {2, 0xFFFFFFFF, 0, 0x84, 4, 0x0602C0D4, 20},
        {-1, 0xFFFFFFFF, 0, 0, 2, 0x0602C0D4, 7},
        {2, 0, 0xFFFFFFFE, 0x84, 3, 0x0602C0D4, 7},
        {-1, 0, 0xFFFFFFFF, 1, 1, 0x0602FB9A, 7},
        {2, 0, 1, 0x84, 2, 0x0602C0D4, 7},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_results.clear();
        put8(kSlot, 0x84);
        put8(kSlot + 2, 2);
        // The case that turns into the common explosion overwrites the handler address, so it is
        // written again each time.
        put32(kSlot + 4, 0x0602C0D4);
        put16(kSlot + kTrailEntry, u16(c.entry));
        // Starts at 8 so that 7 afterwards shows the flight step ran before the end was decided;
        // only leaving with an entry replaces it, with 20.
        put16(kSlot + kFlightCountdown, 8);
        put16(kSlot + kRunCounter, 2);
        g_results[kOffScreen] = {c.off_screen};
        g_results[kHit] = {c.hit};
        go();
        EXPECT_EQ(get8(kSlot), c.kind) << c.entry << " " << c.off_screen << " " << c.hit;
        EXPECT_EQ(get8(kSlot + 2), c.phase) << c.entry << " " << c.off_screen << " " << c.hit;
        EXPECT_EQ(get32(kSlot + 4), c.handler);
        EXPECT_EQ(get16(kSlot + kFlightCountdown), c.countdown);
        // Only a run that reaches the trail-draw step counts.
        EXPECT_EQ(get16(kSlot + kRunCounter), c.hit == 1 ? 3u : 2u);
        if (c.phase == 3) {
            EXPECT_EQ(get32(kSlot + 108), 0x0607114Cu);
            EXPECT_EQ(get16(kSlot + 24), 0x0680u);
        }
    }
}

TEST_F(HomingTrail, RunOutWritesTwentyBreaksThenReleases) {
    put8(kSlot, 0x84);
    put8(kSlot + 2, 4);
    put16(kSlot + kTrailEntry, 6);
    put8(p_stv::kEnemyRingInUse + 6, 0xFF);
    put16(kSlot + kFlightCountdown, 20);
    for (int run = 1; run <= 20; run++)
        go();
    EXPECT_EQ(get8(kSlot), 0x84u);
    // One break is written per run, so 20 runs bring the count of entry 6 to 20.
    EXPECT_EQ(get16(p_stv::kLockFilled + 12), 20u);
    // go() keeps adding to the record, so this is the total over 20 runs, not the calls of the
    // last one.
    EXPECT_EQ(called().size(), 10u); // the trail drawn every other run
    // With the countdown used up, the 21st run writes no further break and gives back both the
    // slot and the trail entry.
    go();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(p_stv::kEnemyRingInUse + 6), 0u);
    EXPECT_EQ(get16(p_stv::kLockFilled + 12), 20u);
}

TEST_F(HomingTrail, ExplosionEndsAtTheScriptsEndAndOtherPhasesDoNothing) {
    put8(kSlot, 0x84);
    put8(kSlot + 2, 3);
    put16(kSlot + kTrailEntry, 1);
    put8(p_stv::kEnemyRingInUse + 1, 0xFF);
    // One reply for each of the two runs: the script goes on in the first and reports its end, by
    // the top bit, in the second.
    g_results[kScriptStep] = {0, 0x80000000};
    go();
    EXPECT_EQ(called(), (std::vector<u32>{kSlowAll, kScriptStep, kMove, kPerspective}));
    go();
    EXPECT_EQ(get8(kSlot), 0u);
    // The entry must be released together with the slot, or it would stay taken with no projectile
    // left to free it.
    EXPECT_EQ(get8(p_stv::kEnemyRingInUse + 1), 0u);
    g_calls.clear();
    put8(kSlot + 2, 5);
    go();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace enemies_test
