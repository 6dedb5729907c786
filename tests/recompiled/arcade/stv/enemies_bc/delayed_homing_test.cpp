// The delayed homing trail enemy: set-up, start delay, homing pull and the
// handovers to the trail projectile's run-out and explosion.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv::enemies_bc::delayed_homing;

constexpr u32 kVelocity = 0x060315C4, kProject = 0x0600BEF8, kSound = 0x06011B44;
constexpr u32 kAimAt = 0x0602E6AC, kLimit = 0x0602E540, kMove = 0x06014412;
constexpr u32 kOffScreen = 0x06014634, kHit = 0x060247B4, kQueue = 0x0600ECAA;
constexpr u32 kDrawTrail = 0x0602BE7C, kScriptStart = 0x060141CC, kSteps = 0x06014E84;

class DelayedHoming : public EnemiesTest {
  protected:
    const u32 s = slot(230);
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(kVelocity, logging<kVelocity>);
        stand_in(kProject, logging<kProject>);
        stand_in(kSound, logging<kSound>);
        stand_in(kLimit, logging<kLimit>);
        stand_in(kMove, logging<kMove>);
        stand_in(kQueue, logging<kQueue>);
        stand_in(kDrawTrail, logging<kDrawTrail>);
        stand_in(kScriptStart, logging<kScriptStart>);
        stand_in(kSteps, logging<kSteps>);
        // These three share one answer queue: a homing frame takes aim, off-screen and hit in
        // turn, a delay frame only the last two.
        stand_in(kAimAt, answering<kAimAt>);
        stand_in(kOffScreen, answering<kOffScreen>);
        stand_in(kHit, answering<kHit>);
        put32(kGameProgress, 0x20); // entry 1
        put16(kSpeedTable + 2, 0x0300);
        put16(kTimeTable + 2, 9);
        put16(kDelayTable + 2, 4);
        put16(kTrailEnemyEnergies + 2, 21);
        put8(kTrailEnemyDamages + 1, 6);
    }
    void go() {
        ctx.r[4] = s;
        ctx.macl = 0x0BADF00D;
        mark_saved();
        run(f_0602C578);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x0BADF00Du);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.target);
        return out;
    }
};

TEST_F(DelayedHoming, SetUpPushesAPointAndCountsTheDelay) {
    struct Case {
        u16 delay;
        u32 phase, countdown;
    };
    // A zero word takes the table's delay of 4, and the set-up frame already counts once, so 0
    // leaves 3 and 2 leaves 1. The result is judged as a signed word: 0xFFFF becomes -2 and enters
    // phase 2 with the time of 9, while 0x8000 wraps to 0x7FFF and keeps waiting.
    const Case cases[] = {{0, 1, 3}, {2, 1, 1}, {1, 2, 9}, {0xFFFF, 2, 9}, {0x8000, 1, 0x7FFF}};
    for (const Case& c : cases) {
        g_calls.clear();
        put8(p_stv::kEnemyRingInUse, 0);
        put16(p_stv::kLockFilled, 0);
        put16(p_stv::kTrailWriteIndex, 0);
        put8(s + slot::kPhase, 0);
        put16(s + slot::kWord112, c.delay);
        put16(s + kRuns, 0);
        put32(s + slot::kVelocityZ, 0x1234);
        go();
        EXPECT_EQ(get8(s + slot::kKind), 0x91u);
        EXPECT_EQ(get8(s + slot::kPhase), c.phase) << c.delay;
        EXPECT_EQ(get16(s + kCountdown), c.countdown) << c.delay;
        EXPECT_EQ(get16(s + slot::kSpeed), 0x0300u);
        EXPECT_EQ(get32(s + slot::kVelocityZ), 0u);
        EXPECT_EQ(get16(s + 0x92), 21u);
        EXPECT_EQ(get8(s + 0x98), 6u);
        EXPECT_EQ(get16(s + kEntry), 0u);
        EXPECT_EQ(get16(p_stv::kLockFilled), 1u); // the set-up run's point
        // The same calls are expected when the delay ends in this frame: kAimAt is absent, so the
        // pull starts only on the next run.
        EXPECT_EQ(targets(), (std::vector<u32>{kVelocity, kProject, kSound, kMove, kOffScreen, kHit, kQueue}));
        EXPECT_EQ(get16(s + kRuns), 1u);
    }
}

TEST_F(DelayedHoming, HomingPullsTowardTheAimAndKeepsToTheSpeed) {
    put8(s + slot::kPhase, 2);
    put16(s + kEntry, 0xFFFF);
    put16(s + kCountdown, 3);
    put16(s + slot::kHeading, 0x0000);
    put16(s + slot::kSpeed, 0x0300);
    put16(p_stv::kDirectionXTable + 0x80, 0x0100); // direction 0x40
    put16(p_stv::kDirectionYTable + 0x80, 0xFFF0);
    put32(s + slot::kVelocityX, 0x1000);
    put32(s + slot::kVelocityY, 0x1000);
    g_answers = {0x4000, 0, 0};
    go();
    EXPECT_EQ(get16(s + kAim), 0x4000u);
    EXPECT_EQ(get16(s + kCountdown), 2u);
    EXPECT_EQ(get16(s + slot::kHeading), 0x0400u);
    // The pull follows the aim's direction 0x40, not the heading, which has only reached 0x0400. X
    // gains 0x100 * 0x300 >> 4 = 0x3000. Y gains 0x300, because its factor 0xFFF0 is -16 and is
    // subtracted. kLimit only logs, so the sums stay unclamped.
    EXPECT_EQ(get32(s + slot::kVelocityX), 0x1000u + (0x100 * 0x300 >> 4));
    EXPECT_EQ(get32(s + slot::kVelocityY), 0x1000u + (0x10 * 0x300 >> 4));
    EXPECT_EQ(calls_of(kLimit).at(0).r5, 0x30000u);
}

TEST_F(DelayedHoming, LeavingAndDestroyedHandOverOnlyWithATrail) {
    struct Case {
        u16 entry;
        u32 off, hit, kind, phase, handler;
    };
    // Entry 0xFFFF means no trail: the slot is freed off screen or turned over to the blast when
    // hit. With entry 4 it keeps kind 0x91 and passes to kHandOver, in phase 4 or 3.
    const Case cases[] = {
        {4, kYes, 0, 0x91, 4, kHandOver}, {0xFFFF, kYes, 0, 0, 1, 0x0602C578},
        {4, 0, kYes, 0x91, 3, kHandOver}, {0xFFFF, 0, kYes, 1, 1, kBlastHandler},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(s + slot::kKind, 0x91);
        put8(s + slot::kPhase, 1);
        put32(s + 4, 0x0602C578);
        put16(s + kEntry, c.entry);
        put16(s + kCountdown, 5);
        put16(s + kRuns, 0);
        g_answers = {c.off, c.hit};
        go();
        EXPECT_EQ(get8(s + slot::kKind), c.kind) << c.entry << " " << c.off;
        EXPECT_EQ(get8(s + slot::kPhase), c.phase) << c.entry << " " << c.off;
        EXPECT_EQ(get32(s + 4), c.handler) << c.entry << " " << c.off;
        EXPECT_EQ(calls_of(kQueue).size(), 0u);
        EXPECT_EQ(get16(s + kRuns), 0u);
        if (c.phase == 4) { EXPECT_EQ(get16(s + kCountdown), 20u); }
        if (c.phase == 3) { EXPECT_EQ(calls_of(kSteps).at(0).r5, 20u); }
    }
    // go() enters f_0602C578 whatever handler the slot now names, and in phase 3 that routine must
    // call nothing.
    g_calls.clear();
    put8(s + slot::kPhase, 3);
    go();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace enemies_test
