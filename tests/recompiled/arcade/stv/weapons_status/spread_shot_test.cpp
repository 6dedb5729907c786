// The lock-on homing shot, frame by frame, with the real point rings and the
// object library's callees stood in.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

// Object slots lie 0xC0 bytes apart: the ship is slot 2 and the shot slot 44 of one table, the
// enemy slot 6 of another.
constexpr u32 kShip = 0x0607B9C0 + 0xC0 * 2;
constexpr u32 kShot = 0x0607B9C0 + 0xC0 * 44;
constexpr u32 kEnemy = 0x060855C0 + 0xC0 * 6;
constexpr u32 kEntry = 0x060C10AC + 64 + 8 * 1;
// Child records are 96 bytes long, so the tests reach child i at kRun + 96 * i. Child 0 is the
// head and children 1 to 7 are the segments behind it.
constexpr u32 kRun = 0x060BA99C + 96 * 10;
constexpr u32 kLockTest = 0x0601C3F0;
constexpr u32 kSteer = 0x0601CD7A;
constexpr u32 kAppend = 0x0600ECAA;

class SpreadShot : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        // logged takes the address as a template argument, so a loop over run-time values has to
        // go through logger to find the matching instantiation.
        for (u32 a : {kHitEntry, kMove, kAxisSteps, kVelocityFromAngle, kAnimationStart, kReleaseChildren})
            stand_in(a, logger(a));
        stand_in(kRandom, logged<kRandom>);
        stand_in(kReserveChildren, logged<kReserveChildren>);
        stand_in(kDecay, logged<kDecay>);
        stand_in(kFollowParent, logged<kFollowParent>);
        stand_in(kAnimationStep, logged<kAnimationStep>);
        stand_in(kDirection, logged<kDirection>);
        stand_in(kLockTest, logged<kLockTest>);
        stand_in(kSteer, logged<kSteer>);
        stand_in(kAppend, logged<kAppend>);
        g_answers[kReserveChildren] = kRun;
        g_answers[kDecay] = 1;
        put8(kShot, 1);
        put32(kShot + object::kParent, kShip);
        put32(kShot + slot::kEntry, kEntry);
        put32(kShot + 0xBC, kRun);
        put16(kShot + slot::kRangeIndex, 13); // direction 5
        put16(kShot + slot::kShotKind, 1);
        put_point(kShot + slot::kPosition, 0x00100000, 0x00200000, 0x00300000);
        put8(kEntry, 9);
        put32(kEntry + entry::kTarget, kEnemy);
        // Distinct entries make a wrong index show: direction 5 must yield angle 0x5000, and child
        // 7 must yield pattern 0x76.
        for (u32 i = 0; i < 8; i++)
            put16(kSpreadAngles + 2 * i, 0x1000 * i);
        for (u32 i = 0; i < 7; i++)
            put16(kSpreadSegmentPatterns + 2 * i, 0x70 + i);
        put32(kSparkScripts + 4, 0x06099000);
        put32(render_queue::kScreenWidth, 352);
        put32(render_queue::kScreenHeight, 224);
    }
    static SH2Fn logger(u32 a) {
        switch (a) {
        case kHitEntry: return logged<kHitEntry>;
        case kMove: return logged<kMove>;
        case kAxisSteps: return logged<kAxisSteps>;
        case kVelocityFromAngle: return logged<kVelocityFromAngle>;
        case kAnimationStart: return logged<kAnimationStart>;
        // An address added to the loop in SetUp needs its own case, or its calls are logged as
        // kReleaseChildren.
        default: return logged<kReleaseChildren>;
        }
    }
    // Runs one update of the shot. The log is emptied first, so counts and indexes into g_calls
    // refer to the latest frame alone.
    void frame() {
        g_calls.clear();
        mark_saved();
        ctx.r[4] = kShot;
        run(f_0601DB42);
        expect_saved();
    }
    // A shot in flight on ring 9 holding n points.
    void flying(u32 phase, u32 n, u32 cut = 0) {
        // The shot's first byte and its entry are left as they are, so a test that goes on after a
        // release has to set them again.
        put8(kShot + object::kPhase, phase);
        put16(kShot + slot::kCount, 9);
        put8(kTrailInUse + 9, 0xFF);
        for (u32 i = 0; i < 32; i++)
            put_point(trail_point(9, i), 0x10000 * (i + 1), 0x20000, 0x30000);
        // Ring 9's write index and fill count are halfwords at offset 2 * 9. The index wraps at 32
        // points; the fill does not.
        put16(kTrailWrite + 18, n % 32);
        put16(kTrailFill + 18, n);
        put16(kShot + slot::kHitPhase, 16);
        put16(kShot + slot::kCut, cut);
        put16(kShot + slot::kLaunchIndex, 100);
        put32(kShot + slot::kTarget, kEnemy);
    }
    size_t segments() const {
        size_t n = 0;
        // The strict lower bound leaves out child 0, the head, so a full trail counts as 7.
        for (const Call& c : g_calls)
            n += c.address == kAppend && c.r4 > kRun && c.r4 < kRun + 96 * 8;
        return n;
    }
};

TEST_F(SpreadShot, launch_failures_release_from_their_level) {
    struct Case {
        bool ring_free;
        u32 children;
    };
    for (const Case c : {Case{false, kRun}, Case{true, 0}}) {
        for (u32 k = 0; k < 32; k++)
            put8(kTrailInUse + k, c.ring_free && k == 31 ? 0 : 0xFF);
        put8(kShot, 1);
        put8(kShot + object::kPhase, 0);
        // Flag 4 must stay 0xFF below: a failed launch may not free a ring it did not take itself.
        put16(kShot + slot::kCount, 4); // an earlier use's ring
        put8(kEntry, 9);
        g_answers[kReserveChildren] = c.children;
        frame();
        EXPECT_EQ(get8(kShot), 0u);
        EXPECT_EQ(get8(kEntry), 0u);
        EXPECT_EQ(get8(kTrailInUse + 31), c.ring_free ? 0u : 0xFFu); // taken and freed again
        EXPECT_EQ(get8(kTrailInUse + 4), 0xFFu);
        // Neither case has reserved children, so there is nothing to give back; without a ring the
        // launch stops before it asks for them.
        EXPECT_EQ(calls_to(kReleaseChildren), 0u);
        EXPECT_EQ(calls_to(kReserveChildren), c.ring_free ? 1u : 0u);
    }
}

TEST_F(SpreadShot, launch_sets_up_from_one_random_draw) {
    // One draw feeds two fields. Its low bits 0x1F2 plus 0x600 give the halfword at 88, and the
    // draw with its low byte cleared, 0x3A500, plus 0x50000 gives the second velocity component.
    g_answers[kRandom] = 0x0003A5F2;
    g_answers[kDirection] = 0xFFFFFF90;
    put32(kShot + slot::kVelocity + 4, 0x00077777); // left by the speed routine
    stand_in(kVelocityFromAngle, [](SH2Context& c) {
        g_calls.push_back({kVelocityFromAngle, c.r[4], c.r[5], 0, 0});
        put32(kShot + slot::kVelocity + 4, 0x00077777);
        rts(c);
    });
    frame();
    EXPECT_EQ(get8(kShot + object::kPhase), 1u);
    EXPECT_EQ(get16(kShot + 88), 0x1F2u + 0x600);
    EXPECT_EQ(g_calls[2], (Call{kVelocityFromAngle, kShot, 0x5000, 0, 0}));
    EXPECT_EQ(get32(kShot + slot::kVelocity + 8), 0x00077777u);
    EXPECT_EQ(get32(kShot + slot::kVelocity + 4), 0x3A500u + 0x50000);
    // The low byte of the direction answer becomes the high byte of the halfword: 0xFFFFFF90 gives
    // 0x9000.
    EXPECT_EQ(get16(kShot + 94), 0x9000u);
    EXPECT_EQ(calls_to(kAxisSteps), 1u);
    for (const Call& c : g_calls)
        if (c.address == kAxisSteps) {
            EXPECT_EQ(c.r5, 2u + 10);
        }
    EXPECT_EQ(get16(kShot + slot::kLaunchIndex), 100u);
    EXPECT_EQ(get32(kShot + slot::kTarget), kEnemy);
    EXPECT_EQ(get16(kTrailFill + 0), 1u); // ring 0 holds the launch point
    EXPECT_EQ(get8(kShot + slot::kHitClass), 0x3Eu);
    EXPECT_EQ(get16(kShot + slot::kHitPhase), 16u);
    for (u32 i = 0; i < 8; i++) {
        EXPECT_EQ(get16(kRun + 96 * i + 6), 0x1080u);
        EXPECT_EQ(get32(kRun + 96 * i + 92), p_stv::kSpritePatternTable);
        EXPECT_EQ(get16(kRun + 96 * i + 4), i == 0 ? 0u : 0x70 + i - 1);
    }
    EXPECT_EQ(calls_to(kAppend), 0u); // nothing drawn
}

TEST_F(SpreadShot, spread_frames_draw_head_flash_and_capped_segments) {
    struct Case {
        u32 n, cut, segments;
        bool flash;
    };
    // n points before the frame, one more once the frame records its position.
    put16(kTailPatterns + 4, 0x33);
    // Recording makes n + 1 points, which give n segments up to a limit of seven: 4 gives 4, 19
    // gives 7. With n = 1 the head shows the flash pattern 0x33 instead and no segment is drawn.
    for (const Case c : {Case{1, 0, 0, true}, Case{2, 0, 2, false}, Case{4, 0, 4, false}, Case{7, 0, 7, false},
                         Case{19, 0, 7, false}, Case{31, 0, 7, false}}) {
        flying(1, c.n, c.cut);
        // A decay answer of 0 moves the shot on to phase 2, and the frame in which that happens
        // still draws its segments.
        g_answers[kDecay] = c.n == 4 ? 0 : 1;
        frame();
        EXPECT_EQ(get8(kShot), 1u);
        EXPECT_EQ(get8(kShot + object::kPhase), c.n == 4 ? 2u : 1u);
        EXPECT_EQ(g_calls[0].address, kLockTest);
        EXPECT_EQ(calls_to(kHitEntry), 0u); // the distance is still 100
        EXPECT_EQ(segments(), c.segments) << c.n;
        EXPECT_EQ(get16(kRun + 4) == 0x33, c.flash) << c.n;
        // A flash pattern left here would make the next case look like a flash.
        put16(kRun + 4, 0);
    }
    // Each segment one unit further back in z than its ring point.
    flying(1, 10);
    frame();
    EXPECT_EQ(get32(kRun + 96 * 3 + 44), 0x30000u - 3 * 0x10000);
}

TEST_F(SpreadShot, hit_turns_the_shot_into_a_spark) {
    struct Case {
        u32 test, mark;
        u32 phase; // 0: released
        bool steered;
    };
    // A lock test answer of 0 steers the shot and minus one does not. A marked hit then leads to
    // phase 4 or 5 respectively; without a mark the steered shot stays in phase 2 and the other is
    // released.
    for (const Case c : {Case{0, 0x21, 4, true}, Case{0xFFFFFFFF, 0x21, 5, false}, Case{0xFFFFFFFF, 0, 0, false},
                         Case{0, 0, 2, true}}) {
        flying(2, 12);
        // Earlier cases free the entry, clear the pointer to it or release the shot, so these are
        // rebuilt for each case.
        put8(kShot, 1);
        put8(kEntry, 9);
        put32(kShot + slot::kEntry, kEntry);
        put8(kShot + slot::kHitReport, c.mark);
        g_answers[kLockTest] = c.test;
        // The steering answer is stored as the new distance: 7 is near enough for a hit entry, the
        // initial 100 is not.
        g_answers[kSteer] = 7;
        frame();
        EXPECT_EQ(get8(kShot), c.phase ? 1u : 0u) << c.test << " " << c.mark;
        EXPECT_EQ(calls_to(kSteer), c.steered ? 1u : 0u);
        if (c.phase == 0) {
            EXPECT_EQ(calls_to(kReleaseChildren), 1u);
            continue;
        }
        EXPECT_EQ(get8(kShot + object::kPhase), c.phase);
        EXPECT_EQ(get16(kShot + slot::kLaunchIndex), c.steered ? 7u : 100u);
        EXPECT_EQ(get16(kTrailFill + 18), 13u); // the position recorded
        if (c.phase != 2) {
            EXPECT_EQ(get8(kEntry), 0u);
            EXPECT_EQ(get32(kShot + slot::kEntry), 0u);
            EXPECT_EQ(get16(kShot + slot::kHitPhase), 15u);
            EXPECT_EQ(get16(kShot + slot::kColour), 0x06B0u);
            EXPECT_EQ(calls_to(kAnimationStart), 1u);
            EXPECT_EQ(calls_to(kHitEntry), c.steered ? 1u : 0u); // a near distance after steering
        }
    }
}

TEST_F(SpreadShot, sparks_count_down_their_budget_and_end) {
    flying(3, 12, 0);
    // A budget of one pays for the hit entry of the first frame and leaves 0, so the second frame
    // makes none.
    put16(kShot + slot::kHitPhase, 1);
    g_answers[kFollowParent] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kShot + object::kPhase), 4u);
    EXPECT_EQ(get16(kShot + slot::kHitPhase), 0u);
    EXPECT_EQ(calls_to(kHitEntry), 1u);
    EXPECT_EQ(get16(kShot + slot::kCut), 1u);
    frame();
    EXPECT_EQ(get8(kShot + object::kPhase), 5u);
    EXPECT_EQ(calls_to(kHitEntry), 0u);
    EXPECT_EQ(segments(), 5u); // one fewer from the far end a frame
    // Off screen ends a spark only from a count of 300 on.
    put16(kShot + slot::kScreenX, 400);
    // The frame raises the count before testing it: 298 becomes 299 and the spark lives, 299
    // becomes 300 and it is released. The x of 400 lies beyond the width of 352.
    for (u32 cut : {298u, 299u}) {
        flying(5, 2, cut);
        frame();
        EXPECT_EQ(get8(kShot), cut == 299 ? 0u : 1u) << cut;
    }
    // A negative animation result ends it.
    flying(5, 12, 3);
    put8(kShot, 1);
    // With the count at 3 the off-screen rule cannot apply, so the release comes from the sign of
    // this answer.
    g_answers[kAnimationStep] = 0x80000000;
    frame();
    EXPECT_EQ(get8(kShot), 0u);
    EXPECT_EQ(get8(kTrailInUse + 9), 0u);
}

} // namespace
} // namespace stv_test
