// The twin-gun enemy's two parts: the frame's copies, release mode's idle,
// releasing and closing steps, and aiming mode's tracking, sweep, bursts,
// countdown and cone test.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kMayFire = 0x0604230C, kAim = 0x0602E6AC, kScriptStart = 0x060141CC, kScriptStep = 0x0601417A;
constexpr u32 kNextChild = 0x0604A5C0, kShift = 0x060535B4, kDistance = 0x0604237A, kShots = 0x0602EFC0;
// The frame is 264 bytes starting 36 bytes below the stack top. Its parts meet exactly: the script
// pointer at +20, the child lists from +24 (216 bytes, up to +240) and the shot list from +240 (24
// bytes, up to +264).
constexpr u32 kFrame = stv_test::kStack - 36 - 264;
const u32 kShot = enemies_test::slot(260);

// The list spawner: index + 1, or 0 when g_result says the group ends.
void next_child(SH2Context& ctx) {
    // The fifth argument comes from the stack at r15. There is no field for a sixth, so the word
    // at r15 + 4 is packed into the upper half of r6: 64 on the stack with r6 = 0 is recorded as
    // 64 << 16.
    g_seen.push_back({kNextChild, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld32(ctx.r[15])});
    g_seen.back().r6 = ld32(ctx.r[15] + 4) << 16 | ctx.r[6];
    // The index is read and written back through r7, so the caller's own counter moves: 3 becomes
    // 4, or 0 when the group ends. The caller learns of the end from that 0.
    st16(ctx.r[7], g_result[kNextChild] != 0 ? 0 : ld16(ctx.r[7]) + 1);
    rts(ctx);
}
// This one has to compute, because the result is used as a table index: 0x45 >> 5 = 2 and 0x45 >>
// 4 = 4. The shift is arithmetic, so a negative value keeps its sign.
void shift_right(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[0]) >> ctx.r[1]);
    rts(ctx);
}
// The distance test: writes g_result's distance and answers 1.
u32 g_distance = 0;
void distance(SH2Context& ctx) {
    g_seen.push_back({kDistance, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], 0});
    st32(ctx.r[6], g_distance);
    // The answer is read at call time, so a test can turn it to 0 after SetUp, as the last test
    // does to stop a part early.
    ctx.r[0] = g_result[kDistance];
    rts(ctx);
}

// Fixture for both modes. A test picks release_mode() or aiming_mode(), adjusts the records, then
// calls run_parts() once for a frame. Tests with case tables call SetUp() again for each row, so a
// row's own values must be written after that call.
class Parts : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        stand_in(kMayFire, step_in<kMayFire>);
        stand_in(kAim, answering<kAim>);
        stand_in(kScriptStart, step_in<kScriptStart>);
        stand_in(kScriptStep, step_in<kScriptStep>);
        stand_in(kShots, step_in<kShots>);
        stand_in(kNextChild, next_child);
        stand_in(kShift, shift_right);
        stand_in(kDistance, distance);
        put32(kGameProgress, 0x45); // tables by >> 5: entry 2, by >> 4: entry 4
        // The tables hold words, so entry 2 lies at byte 4 and entry 4 at byte 8. The start value
        // 20 is added to a part's release index to find its child list.
        put16(kReleaseRangeTable + 4, 50);
        put16(kReleaseStartTable + 8, 20);
        // A = 8 and B = 3 give a firing cycle of 8 x 3 = 24 counts, with shots possible in the
        // first 8 and a pause after them.
        put16(kBurstLengthTable + 4, 8);
        put16(kBurstFactorTable + 4, 3);
        // The reload goes into a part's timer after a successful near or far shot and when closing
        // ends, which is why 33 turns up in those expectations.
        put8(kObject + part::kReload, 33);
        put16(kObject + field::kPattern, 5);
        g_result[kMayFire] = 1;
        g_result[kDistance] = 1;
        g_result[kShots] = kShot;
        g_distance = 0x00100000;
    }
    // The logs are emptied first, so the expectations after a run speak of that one frame.
    // g_answers is left alone, and a test that runs twice fills it again.
    void run_parts() {
        g_seen.clear();
        g_calls.clear();
        call_pushed(f_0603BB50, kObject, 0, 0, 0, {});
    }
    void release_mode() {
        // Tests that leave the mode word as the fixture set it run the aiming code; this value
        // selects releasing.
        put16(kObject + part::kModeWord, 0x0A51);
        put16(record(1) + part::kTimer, 100); // part 1 only counts
        // As a signed 16.16 number this is just above -1.0, so it lies below the 1.0 limit and the
        // idle timers count.
        put32(kObject + field::kZ, 0xFFFF0001);
    }
    // Bit 0 turns part 0 off and bit 1 part 1, so 2 leaves part 0 as the one that aims.
    void aiming_mode() { put16(kObject + part::kOffBits, 2); } // part 1 off
};

TEST_F(Parts, EveryCallCopiesTheListsIntoTheFrame) {
    // A different value in each longword makes a shifted, swapped or shortened copy show up.
    for (u32 k = 0; k < 24; k += 4)
        put32(kPartShotList + k, 0x11000000 + k);
    for (u32 k = 0; k < 216; k += 4)
        put32(kPartChildLists + k, 0x22000000 + k);
    release_mode();
    put16(record(0) + part::kTimer, 3);
    run_parts();
    EXPECT_TRUE(g_seen.empty());
    for (u32 k = 0; k < 24; k += 4)
        EXPECT_EQ(get32(kFrame + 240 + k), 0x11000000 + k);
    for (u32 k = 0; k < 216; k += 4)
        EXPECT_EQ(get32(kFrame + 24 + k), 0x22000000 + k);
    EXPECT_EQ(get32(kFrame + 20), kTwinGunScript);
    EXPECT_EQ(get16(record(0) + part::kTimer), 2u);
    EXPECT_EQ(get16(record(1) + part::kTimer), 99u);
}

TEST_F(Parts, AnIdlePartStartsAReleaseOnlyWhenEverythingHolds) {
    struct Case {
        const char* why;
        u32 part, timer, z, flags, may_fire, pattern, aim;
        bool started;
        u32 timer_after;
    };
    // Depth is compared with 1.0 (0x00010000): 0x0000FFFF lets the timer count from 4 to 3, while
    // exactly 1.0 freezes it and also blocks a start. The aim answer is a signed direction:
    // 0xFFFFFF00 is negative and stops part 0, and 0xFFFF8000 lets part 1 start.
    const Case cases[] = {
        {"timer counts below 1.0", 0, 4, 0x0000FFFF, 0, 1, 5, 0, false, 3},
        {"timer frozen at 1.0", 0, 4, 0x00010000, 0, 1, 5, 0, false, 4},
        {"held", 0, 0, 0, 0x40, 1, 5, 0, false, 0},
        {"player too near", 0, 0, 0, 0, 0, 5, 0, false, 0},
        {"pattern not 5", 0, 0, 0, 0, 1, 6, 0, false, 0},
        {"part 0 needs a direction from 0", 0, 0, 0, 0, 1, 5, 0xFFFFFF00, false, 0},
        {"part 0 starts", 0, 0, 0xFFFF0001, 0, 1, 5, 0x100, true, 0},
        {"part 1 needs a negative direction", 1, 0, 0, 0, 1, 5, 0, false, 0},
        {"part 1 starts", 1, 0, 0, 0, 1, 5, 0xFFFF8000, true, 0},
        {"no start at 1.0", 0, 0, 0x00010000, 0, 1, 5, 0, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        release_mode();
        const u32 other = 1 - c.part;
        // The other part is kept counting, so the calls and the change of the mode word belong to
        // the part under test.
        put16(record(other) + part::kTimer, 100);
        put16(record(c.part) + part::kTimer, c.timer);
        put32(kObject + field::kZ, c.z);
        put16(kObject + part::kFlags, c.flags);
        put16(kObject + field::kPattern, c.pattern);
        // A nonzero index makes the reset to 0 at the start of a release visible.
        put16(record(c.part) + part::kReleaseIndex, 9);
        g_result[kMayFire] = c.may_fire;
        g_answers = {c.aim};
        run_parts();
        EXPECT_EQ(get16(record(c.part) + part::kState), c.started ? 1u : 0u) << c.why;
        EXPECT_EQ(get16(record(c.part) + part::kTimer), c.timer_after) << c.why;
        // A start takes 0x50 out of the mode word: 0x0A51 becomes 0x0A01.
        EXPECT_EQ(get16(kObject + part::kModeWord), c.started ? 0x0A01u : 0x0A51u) << c.why;
        const auto starts = seen_of(kScriptStart);
        ASSERT_EQ(starts.size(), c.started ? 1u : 0u) << c.why;
        if (c.started) {
            EXPECT_EQ(starts[0].r4, record(c.part));
            EXPECT_EQ(starts[0].r5, kTwinGunScript);
            EXPECT_EQ(get16(record(c.part) + part::kReleaseIndex), 0u);
            EXPECT_EQ(get16(record(c.part) + rec::kPattern), 1u);
        }
        // A part with timer 0 that is not held asks the range test even if depth, pattern or
        // direction then refuses the start. The range is table entry 2 as a 16.16 number, 50 <<
        // 16. Fields r7 and fifth are compared with themselves, so they are left open.
        if (c.timer == 0 && c.flags == 0) {
            const auto tests = seen_of(kMayFire);
            ASSERT_EQ(tests.size(), 1u) << c.why;
            EXPECT_EQ(tests[0], (Seen{kMayFire, record(c.part), 50u << 16, 0, tests[0].r7, tests[0].fifth}));
        }
    }
}

TEST_F(Parts, ReleasingLetsAChildGoEverySixthFrameWhileThePatternIs15) {
    release_mode();
    put16(record(0) + part::kState, 4);
    put16(record(0) + rec::kPattern, 15);
    put16(record(0) + part::kReleaseIndex, 3);
    put16(record(0) + part::kTimer, 0);
    run_parts();
    const auto released = seen_of(kNextChild);
    ASSERT_EQ(released.size(), 1u);
    // ((20 + 3) * 12) AND 0xFF = 276 AND 0xFF = 20.
    EXPECT_EQ(released[0], (Seen{kNextChild, record(0), kFrame + 24 + 20, 64u << 16, record(0) + 72, 0x100}));
    EXPECT_EQ(get16(record(0) + part::kReleaseIndex), 4u);
    EXPECT_EQ(get16(record(0) + part::kTimer), 5u);
    EXPECT_EQ(get16(record(0) + part::kState), 4u);
    // The release left 5 in the timer. Five runs bring it to 0, and the next run releases again,
    // which makes the period six frames.
    for (u32 k = 0; k < 5; k++)
        run_parts();
    EXPECT_EQ(get16(record(0) + part::kTimer), 0u);
    // The group ends: closing.
    g_result[kNextChild] = 1;
    run_parts();
    EXPECT_EQ(seen_of(kNextChild).size(), 1u);
    EXPECT_EQ(get16(record(0) + part::kState), 7u);
    // Another pattern: the timer waits.
    put16(record(0) + part::kState, 1);
    put16(record(0) + rec::kPattern, 14);
    // The expected 5 is what the last release left behind: with pattern 14 the script still steps,
    // but the timer does not move.
    run_parts();
    EXPECT_EQ(order(), (std::vector<u32>{kScriptStep}));
    EXPECT_EQ(get16(record(0) + part::kTimer), 5u);
}

TEST_F(Parts, ClosingWaitsForTheScriptsEnd) {
    // State 0x8000 must take the same closing path as 7.
    for (u32 state : {7u, 0x8000u}) {
        SetUp();
        release_mode();
        put16(record(0) + part::kState, state);
        // A positive answer such as 0x7F means the script is still running, so the state stays.
        // The end is told by the top bit, 0x80000000.
        g_result[kScriptStep] = 0x7F;
        run_parts();
        EXPECT_EQ(get16(record(0) + part::kState), state);
        g_result[kScriptStep] = 0x80000000;
        // This is the value a start leaves. Closing adds 0xA0 to it, giving 0x0AA1, and puts the
        // part back to state 0 with the reload in its timer.
        put16(kObject + part::kModeWord, 0x0A01);
        run_parts();
        EXPECT_EQ(get16(kObject + part::kModeWord), 0x0AA1u);
        EXPECT_EQ(get16(record(0) + part::kState), 0u);
        EXPECT_EQ(get16(record(0) + part::kTimer), 33u);
    }
}

TEST_F(Parts, AimingTracksSweepsAndFiresByBand) {
    struct Case {
        const char* why;
        u32 z, flags, off, d, angle, count, dist, cone_spawn;
        u32 angle_after, flags_after, count_after;
        bool fired;
    };
    const u32 none = 0;
    // A turn moves at most 0x200 a frame, by the shorter way: from 0x9000 towards 0x7000 gives
    // 0x8E00. Near and middle sweep instead of tracking; flag 0x0100 makes the sweep rise, and it
    // is cleared on landing at 0x3000. In the middle band the count goes up: 3 to 4 fires, 8 to 9
    // pauses, and 23 + 1 = 24 wraps to 0. In the far band it goes down and fires at 0.
    const Case cases[] = {
        {"tracking above 1.0 even when off", 0x00010001, 0, 1, 0x1000, 0, 0, 0, none, 0x0200, 0, 0, false},
        {"tracking while held", 0, 0x40, 0, 0xFFFFF000, 0, 0, 0, none, 0xFE00, 0x40, 0, false},
        {"off: no turn", 0x00010000, 0, 1, 0x1000, 0, 0, 0, none, 0, 0, 0, false},
        {"near: sweep lands, fires", 0, 0x0100, 0, 0x1000, 0x2E00, 7, 0x00100000, none, 0x3000, 0, 33, true},
        {"near: sweep under way", 0, 0, 0, 0x1000, 0x0000, 7, 0x00100000, none, 0xFE00, 0, 7, false},
        {"middle: burst on the fourth count", 0, 0, 0, 0x1000, 0x0000, 3, 0x00400000, none, 0xFE00, 0, 4, true},
        {"middle: pause", 0, 0, 0, 0x1000, 0x0000, 8, 0x00400000, none, 0xFE00, 0, 9, false},
        {"middle: cycle restarts at A x B", 0, 0, 0, 0x1000, 0x0000, 23, 0x00400000, none, 0xFE00, 0, 0, false},
        {"far: countdown", 0, 0, 0, 0x1000, 0x1000, 5, 0x012E0000, none, 0x1000, 0, 4, false},
        {"far: countdown reaches 0", 0, 0, 0, 0x1000, 0x1000, 1, 0x012E0000, none, 0x1000, 0, 33, true},
        {"far: out of the cone keeps 0", 0, 0, 0, 0x7000, 0x9000, 0, 0x012E0000, none, 0x9200 - 0x400, 0, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        aiming_mode();
        put32(kObject + field::kZ, c.z);
        put16(kObject + part::kFlags, c.flags);
        put16(kObject + part::kOffBits, 2 | c.off);
        put16(record(0) + rec::kAngle, c.angle);
        put16(record(0) + part::kTimer, c.count);
        g_distance = c.dist;
        // The directions are taken in part order: the first answer is part 0's, the second part
        // 1's.
        g_answers = {c.d, 0};
        run_parts();
        EXPECT_EQ(get16(record(0) + rec::kAngle), c.angle_after) << c.why;
        // The pattern follows the angle only when the part turns. An off part at depth 1.0 or less
        // keeps pattern 0.
        const bool turned = !(c.off && c.z <= 0x10000);
        EXPECT_EQ(get16(record(0) + rec::kPattern), turned ? angle_pattern(c.angle_after) : 0u) << c.why;
        EXPECT_EQ(get16(kObject + part::kFlags), c.flags_after) << c.why;
        EXPECT_EQ(get16(record(0) + part::kTimer), c.count_after) << c.why;
        const auto shots = seen_of(kShots);
        ASSERT_EQ(shots.size(), c.fired ? 1u : 0u) << c.why;
        if (c.fired) {
            // The shot's heading comes from the pattern number, not the exact angle, so it moves
            // in steps of 0x800: pattern 7 gives 6 << 11 = 0x3000.
            EXPECT_EQ(shots[0], (Seen{kShots, kObject, kFrame + 240, (angle_pattern(c.angle_after) - 1) << 11, 0x100, 64}))
                << c.why;
            EXPECT_EQ(get16(kShot + field::kSpawnFlags), 0x110u) << c.why;
        }
        // Part 1 is off: its direction is still taken.
        EXPECT_EQ(calls_of(kAim).size(), 2u) << c.why;
    }
}

TEST_F(Parts, AFailedShotReloadsNothingAndPartOneMarksItsShots) {
    aiming_mode();
    put16(kObject + part::kOffBits, 1); // part 0 off, part 1 aims
    // The angle already equals the direction answered for part 1, so the part stays in the cone
    // and a timer of 0 leads straight to a shot.
    put16(record(1) + rec::kAngle, 0x1000);
    put16(record(1) + part::kTimer, 0);
    g_distance = 0x012E0000;
    g_answers = {0, 0x1000};
    // A 0 from the shot spawner means no slot. The timer then stays at 0 instead of taking the
    // reload, so the next frame tries again.
    g_result[kShots] = 0;
    run_parts();
    EXPECT_EQ(seen_of(kShots).size(), 1u);
    EXPECT_EQ(get16(record(1) + part::kTimer), 0u);
    g_answers = {0, 0x1000};
    g_result[kShots] = kShot;
    run_parts();
    // Bit 0 of the spawn flags carries the part number: 0x111 here, 0x110 for part 0.
    EXPECT_EQ(get16(kShot + field::kSpawnFlags), 0x111u);
    EXPECT_EQ(get16(record(1) + part::kTimer), 33u);
    // The band test's 0 stops the part before any turn.
    put16(record(1) + rec::kAngle, 0);
    g_result[kDistance] = 0;
    g_answers = {0, 0x1000};
    run_parts();
    EXPECT_EQ(get16(record(1) + rec::kAngle), 0u);
    EXPECT_TRUE(seen_of(kShots).empty());
}

} // namespace
} // namespace large_test
