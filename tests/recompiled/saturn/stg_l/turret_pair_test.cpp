// The marker enemy's two turrets: the aimed turn toward the player with its
// timed three-list volley, the opposite sweeps with their firing angles, the
// depth and hold gates, and the 32 direction patterns of an angle.
#include <deque>

#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kAim = 0x06031B90, kSpawn = 0x060324A4;
// The two records lie side by side, 96 bytes apart, so a field of turret 1 sits 96 bytes above the
// same field of turret 0.
constexpr u32 kRecords = 0x06052000, kTurret1 = kRecords + 96;
constexpr u32 kLists = 0x060F2E60;
constexpr u32 kShotA = slot_at(256), kShotB = slot_at(257);
// Local frame of the routine under test, 140 bytes below the starting stack. The tests read it
// after the return, so a change to the routine's stack use moves this address.
constexpr u32 kFrame = kStack - 32 - 108;

// What each spawner call returns, in order; 0 once the queue is empty.
std::deque<u32>& spawned() {
    static std::deque<u32> q;
    return q;
}
// Logs the word at the top of the stack as the fifth argument, then answers with the next queued
// slot address. The answer 0 stands for a failed spawn.
void spawn(SH2Context& c) {
    log().push_back({kSpawn, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    c.r[0] = 0;
    if (!spawned().empty()) {
        c.r[0] = spawned().front();
        spawned().pop_front();
    }
    rts(c);
}

// The run time's arithmetic shift, which walks a table of the image.
void shift(SH2Context& c) {
    // The signed cast makes the sign bit fill in from the left, and the mask keeps the count below
    // 32, where a C++ shift is defined.
    c.r[0] = u32(i32(c.r[0]) >> (c.r[1] & 31));
    rts(c);
}

class TurretPairTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kAim, Answer<kAim>::fn);
        stand_in(kSpawn, spawn);
        stand_in(0x06056B64, shift);
        // The queue is static and outlives a test, so leftovers of the previous one must go.
        spawned().clear();
        put32(kObj + 0xBC, kRecords);
        // Gives each word of the four 24-byte lists its own value, so that a misplaced word in the
        // frame's copy shows.
        for (u32 i = 0; i < 96; i += 4)
            put32(kLists + i, 0xA0000000 + i);
    }
    void aimed_mode(u32 target) {
        put16(kObj + 120, 1);
        Answer<kAim>::value() = target;
    }
};

TEST_F(TurretPairTest, PatternFollowsTheAngleInThirtyTwoDirections) {
    // The table fits this rule: take the angle as signed, add 0x400, divide by 0x800 toward zero,
    // keep five bits and add 1. Thus 0x0400 gives 1 + 1 = 2. Negative angles round the other way:
    // 0xF500 is -0xB00, which becomes -0x700, then 0, hence pattern 1, while 0xF400 reaches -1 and
    // wraps to 32.
    struct Case {
        u32 angle, pattern;
    } const cases[] = {{0, 1},       {0x03FF, 1},  {0x0400, 2},  {0x7BFF, 16}, {0x7C00, 17},
                       {0x7FFF, 17}, {0x8000, 18}, {0xF400, 32}, {0xF500, 1},  {0xFFFF, 1}};
    put32(kObj + 60, 0x10001); // no firing
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        // The target equals the current angle, so no turn disturbs the value whose pattern is
        // checked.
        aimed_mode(exts16(k.angle));
        put16(kRecords + 78, k.angle);
        put16(kTurret1 + 78, k.angle);
        run(p_stg_l::f_060EC830);
        EXPECT_EQ(get16(kRecords + 78), k.angle);
        EXPECT_EQ(get16(kRecords + 4), k.pattern);
        EXPECT_EQ(get16(kTurret1 + 4), k.pattern);
    }
    EXPECT_TRUE(calls_to(kSpawn).empty());
}

TEST_F(TurretPairTest, AimedTurretTurnsAtMostOneStepTheShorterWay) {
    // The step is 0x100, and a nearer target is reached exactly, as with 0x80. From 0xFF80 to
    // 0x7F00 the difference is +0x7F80, so the turret goes up and wraps: 0xFF80 + 0x100 = 0x0080.
    struct Case {
        u32 from, target, to;
    } const cases[] = {{0, 0x1000, 0x100}, {0, 0x80, 0x80}, {0x100, 0xFFFFF000, 0}, {0xFF80, 0x7F00, 0x0080}};
    put16(kObj + 112, 0x40); // bit 6: turning only
    for (const Case& k : cases) {
        SCOPED_TRACE(k.from);
        aimed_mode(k.target);
        put16(kRecords + 78, k.from);
        run(p_stg_l::f_060EC830);
        EXPECT_EQ(get16(kRecords + 78), k.to);
    }
    EXPECT_TRUE(calls_to(kSpawn).empty());
}

TEST_F(TurretPairTest, AimedVolleyFiresWhenTheTimerRunsOutAndTheGatesAllow) {
    // A timer of 0 or 1 fires and reloads 9 from the byte at +151; a timer of 2 drops to 1. The
    // depth limit is 0x10000 inclusive on both sides, and behind a closed gate the timer stands
    // still.
    struct Case {
        u32 depth, parameter, timer, fires, timer_after;
    } const cases[] = {
        {0, 0, 0, 1, 9},          {0, 0, 1, 1, 9},       {0, 0, 2, 0, 1},          {0x10000, 0, 0, 1, 9},
        {0xFFFF0000, 0, 0, 1, 9}, {0x10001, 0, 0, 0, 0}, {0xFFFEFFFF, 0, 0, 0, 0}, {0, 0x40, 1, 0, 1},
        {0x80000000, 0, 0, 1, 9}, // its magnitude wraps negative and passes
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.depth);
        SCOPED_TRACE(k.timer);
        log().clear();
        aimed_mode(0);
        put32(kObj + 60, k.depth);
        put16(kObj + 112, k.parameter);
        put16(kObj + 90, 3); // the hold bits do not matter when aimed
        put_bytes(kObj + 151, {9});
        put16(kRecords + 74, k.timer);
        // Turret 1 cannot run out in one frame from 5, so the three calls counted below belong to
        // turret 0.
        put16(kTurret1 + 74, 5);
        spawned() = {kShotA, 0, 0};
        run(p_stg_l::f_060EC830);
        EXPECT_EQ(get16(kRecords + 74), k.timer_after);
        EXPECT_EQ(calls_to(kSpawn).size(), 3 * k.fires);
        if (k.fires) {
            EXPECT_EQ(get16(kShotA + 112), 0x0510u);
        }
    }
}

TEST_F(TurretPairTest, VolleyTriesEachListAndTagsWhatCameBack) {
    aimed_mode(0);
    put_bytes(kObj + 151, {0});
    put16(kRecords + 78, 0xFF00);
    put16(kTurret1 + 78, 0x0200);
    put16(kTurret1 + 74, 1);
    // Three answers for each turret: turret 0 succeeds on its second list, turret 1 on its first.
    // A failed or successful spawn must not end the volley early.
    spawned() = {0, kShotA, 0, kShotB, 0, 0};
    put16(kShotA + 114, 0x1234);
    run(p_stg_l::f_060EC830);
    const std::vector<Call> calls = calls_to(kSpawn);
    ASSERT_EQ(calls.size(), 6u);
    const u32 angles[] = {0, 0x100}; // each already turned toward 0
    for (u32 i = 0; i < 6; i++) {
        const u32 turret = i / 3, list = 1 + i % 3;
        // Lists 1 to 3 start at +36, +60 and +84 of the frame; list 0 at +12 is left to the sweep.
        EXPECT_EQ(calls[i], (Call{kSpawn, kObj, kFrame + 12 + 24 * list, angles[turret], 0x100, 64})) << i;
    }
    EXPECT_EQ(get16(kShotA + 112), 0x0510u);
    EXPECT_EQ(get16(kShotA + 114), 0x1234u) << "aimed shots keep the spawner's word";
    EXPECT_EQ(get16(kShotB + 112), 0x0511u);
    EXPECT_EQ(get16(kRecords + 74), 0u) << "an interval of 0 fires every frame";
    // Turret 1 runs last, so the frame still holds its values: its tag at +4, and at +8 the
    // address of list 1.
    EXPECT_EQ(get16(kFrame), 4u);
    EXPECT_EQ(get16(kFrame + 4), 0x0511u);
    EXPECT_EQ(get32(kFrame + 8), kFrame + 36);
    for (u32 i = 0; i < 96; i += 4)
        EXPECT_EQ(get32(kFrame + 12 + i), 0xA0000000 + i);
}

TEST_F(TurretPairTest, SweepingTurretsFireOnTheirAnglesOppositeWays) {
    put16(kObj + 120, 0);
    // Sixteen moving frames from angle 0: the angles each turret fires at.
    std::vector<u32> fired0, fired1;
    // Each frame moves a turret by 0x1000, so sixteen frames make one full turn and end at angle
    // 0.
    for (int frame = 0; frame < 16; frame++) {
        log().clear();
        // Refilled each frame, so the first shot of a frame gets kShotA, whichever turret fired
        // it.
        spawned() = {kShotA, kShotB};
        run(p_stg_l::f_060EC830);
        const u32 a1 = get16(kTurret1 + 78);
        if (frame == 0) {
            EXPECT_EQ(get16(kShotA + 112), 0x8110u) << "turret 0's shot";
            EXPECT_EQ(get16(kShotA + 114), 0x0200u);
        }
        const std::vector<Call> calls = calls_to(kSpawn);
        for (const Call& c : calls) {
            EXPECT_EQ(c.r5, kFrame + 12) << "list 0";
            EXPECT_EQ(c.stacked, 64u);
        }
        // Turret 0 goes first; a lone shot is told by its angle.
        if (calls.size() == 2) {
            // The spawner receives the angle sign-extended, 0x8000 as 0xFFFF8000, so the upper
            // half is cut off before comparing.
            fired0.push_back(calls[0].r6 & 0xFFFF);
            fired1.push_back(calls[1].r6 & 0xFFFF);
        } else if (calls.size() == 1) {
            (calls[0].r6 == exts16(a1) ? fired1 : fired0).push_back(calls[0].r6 & 0xFFFF);
        }
    }
    EXPECT_EQ(fired0, (std::vector<u32>{0x1000, 0x2000, 0x3000, 0x4000, 0x5000, 0x6000, 0x7000, 0x8000}));
    EXPECT_EQ(fired1,
              (std::vector<u32>{0xF000, 0xE000, 0xD000, 0xC000, 0xB000, 0xA000, 0x9000, 0x8000, 0x0000}));
    // In the last frame both turrets stand at 0 and turret 1 alone fires, so its tag lands in
    // kShotA.
    EXPECT_EQ(get16(kShotA + 112), 0x8111u) << "turret 1's lone shot at 0";
}

TEST_F(TurretPairTest, SweepHoldBitStopsOneTurretAndGatesStopBoth) {
    // Bit 0 holds turret 0 and bit 1 turret 1. The row with 0xFFFC shows that the other bits of
    // the word hold neither.
    struct Case {
        u32 hold, depth, parameter, angle0, angle1;
    } const cases[] = {
        {1, 0, 0, 0, 0xF000},  {2, 0, 0, 0x1000, 0}, {3, 0, 0, 0, 0},
        {0, 0x10001, 0, 0, 0}, {0, 0, 0x40, 0, 0},   {0xFFFC, 0, 0, 0x1000, 0xF000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hold);
        put16(kObj + 120, 0);
        put16(kObj + 90, k.hold);
        put32(kObj + 60, k.depth);
        put16(kObj + 112, k.parameter);
        put16(kRecords + 78, 0);
        put16(kTurret1 + 78, 0);
        // 0x77 is no valid pattern; finding it afterwards proves that a stopped turret's pattern
        // was not rewritten.
        put16(kRecords + 4, 0x77);
        put16(kTurret1 + 4, 0x77);
        run(p_stg_l::f_060EC830);
        EXPECT_EQ(get16(kRecords + 78), k.angle0);
        EXPECT_EQ(get16(kTurret1 + 78), k.angle1);
        EXPECT_EQ(get16(kRecords + 4), k.angle0 == 0 ? 0x77u : 3u);
        EXPECT_EQ(get16(kTurret1 + 4), k.angle1 == 0 ? 0x77u : 32u);
    }
}

} // namespace
} // namespace stg_l_test
