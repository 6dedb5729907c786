// The stage 6 boss: set-up, the entry that cannot be destroyed, the dash
// cycle and its random targets, the three shot patterns and their hand-overs,
// the excursion, the destruction by hits or by time, and the explosion's
// countdown to the stage-clear sequence.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/queued_stand_ins.h"

namespace stg_l_test {
namespace {

constexpr u32 kHitPoints = 0x0602AE7C, kLinked = 0x060324A4, kScriptStart = 0x06034380,
              kScriptStep = 0x060344D4, kDecay3 = 0x06016E34, kDecay2 = 0x06016EAE, kSlow = 0x0601708E,
              kMove = 0x060163C2, kSoftHit = 0x06027C02, kHit = 0x06027D42, kRandom = 0x0605B91E,
              kChoose = 0x06031CE8, kAimAt = 0x06031B90, kDirection = 0x060355B8, kVelocity = 0x06034D68,
              kLinked16 = 0x06032562, kDebris = 0x060320C0, kClamp = 0x06031E0C, kAward = 0x0602A246,
              kBossFlag = 0x0602AB84, kRemove = 0x0603B4CE, kResult = 0x0603B0F2, kSpawnClear = 0x06007CEC,
              kSpawn = 0x06007C38, kQueue = 0x0600E6E6;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0, kStep = 0x060D6E6C;
constexpr u32 kBlast = slot_at(330);

using Randoms = Queued<kRandom>;
// The clamped step stand-in leaves a set step in the work long.
u32& clamp_step() {
    static u32 s;
    return s;
}
void clamp_fn(SH2Context& c) {
    log().push_back({kClamp, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    put32(kStep, clamp_step());
    rts(c);
}

using Slow = Answer<kSlow>;
using Hit = Answer<kHit>;
using SoftHit = Answer<kSoftHit>;
using Choose = Answer<kChoose>;
using Direction = Answer<kDirection>;
using AimAt = Answer<kAimAt>;
using SpawnClear = Answer<kSpawnClear>;

class StageBossTest : public StgLTest {
  protected:
    // Defaults are chosen so that little happens unasked: no hit is reported, kSlow answers 1 so
    // the drift does not restart, and the spawn succeeds. The boss stands at (10, -100, 500) and
    // the player at x 77 and the same y, so expected differences such as 0 - 10 and 0 + 100 can be
    // worked out by hand.
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kHitPoints, Answer<kHitPoints>::fn);
        stand_in(kLinked, Answer<kLinked>::fn);
        stand_in(kScriptStart, Answer<kScriptStart>::fn);
        stand_in(kScriptStep, Answer<kScriptStep>::fn);
        stand_in(kDecay3, Answer<kDecay3>::fn);
        stand_in(kDecay2, Answer<kDecay2>::fn);
        stand_in(kMove, Answer<kMove>::fn);
        stand_in(kVelocity, Answer<kVelocity>::fn);
        stand_in(kLinked16, Answer<kLinked16>::fn);
        stand_in(kDebris, Answer<kDebris>::fn);
        stand_in(kAward, Answer<kAward>::fn);
        stand_in(kBossFlag, Answer<kBossFlag>::fn);
        stand_in(kRemove, Answer<kRemove>::fn);
        stand_in(kResult, Answer<kResult>::fn);
        stand_in(kSpawn, Answer<kSpawn>::fn);
        stand_in(kQueue, Answer<kQueue>::fn);
        stand_in(kSlow, Slow::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kSoftHit, SoftHit::fn);
        stand_in(kChoose, Choose::fn);
        stand_in(kDirection, Direction::fn);
        stand_in(kAimAt, AimAt::fn);
        stand_in(kSpawnClear, SpawnClear::fn);
        stand_in(kRandom, Randoms::fn);
        stand_in(kClamp, clamp_fn);
        Slow::value() = 1;
        Hit::value() = SoftHit::value() = Choose::value() = Direction::value() = AimAt::value() = 0;
        SpawnClear::value() = kBlast;
        // The queue is shared by all tests of this fixture, so numbers left undrawn by an earlier
        // test would otherwise be handed to this one.
        Randoms::next().clear();
        clamp_step() = 0;
        // Entry 2 of a table of 16-bit words is 4 bytes in, hence the "+ 4" wherever a test writes
        // into a progress table.
        put32(p_mnk::kGameProgress, 0x40); // entry 2 of every progress table
        put_bytes(kObj, {0xA4, 0, 0});
        put32(kObj + 52, fx(10));
        put32(kObj + 56, fx(-100));
        put32(kObj + 60, fx(500));
        put32(0x060C554C, fx(77));
        put32(0x060C5550, fx(-100));
    }
    void phase(u8 p) { put_bytes(kObj + 2, {p}); }
    // Puts the object in phase 2, at rest and with no pause left. A frame run from here starts a
    // dash at once, so tests that want none set the pause at +124 to a positive value such as 5.
    // The position, the first byte and the shot count at +126 are left alone, so loops that care
    // about them must set them again.
    void fighting() {
        phase(2);
        put32(kObj + 64, 0);
        put32(kObj + 68, 0);
        // The three patterns are 0, 1 and 2; a value outside them keeps shot calls and their
        // random draws out of the dash tests.
        put16(kObj + 114, 0xFF); // no shot pattern
        put16(kObj + 116, 0);
        put16(kObj + 118, 0);
        put16(kObj + 122, 3);
        put16(kObj + 124, 0);
        put16(kObj + 130, 0);
        put16(kObj + 94, 0);
        put_bytes(kObj + 0x96, {0});
        // Clearing the log here lets a loop look at call [0] and at call counts for the current
        // row alone.
        log().clear();
    }
    u32 random_draws() const { return calls_to(kRandom).size(); }
};

TEST_F(StageBossTest, SetUpSpawnsThePartsStartsTheEntryAndCountsTheBossOnce) {
    put_words(0x060C5524, {0});
    run(p_stg_l::f_060E6838);
    EXPECT_EQ(addresses(), (std::vector<u32>{kHitPoints, kLinked, kScriptStart}));
    EXPECT_EQ(calls_to(kHitPoints)[0].r5, 0x060F1C1Au);
    // The fields of a Call are the address, r4 to r7, and then the argument passed on the stack.
    const Call parts{kLinked, kObj, 0x060F1C2C, 0, 208, 0xFFFF8030};
    EXPECT_EQ(calls_to(kLinked)[0], parts);
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x06035668u);
    EXPECT_EQ(get8(kObj), 0xA4u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get8(kObj + 16), 0x80u);
    EXPECT_EQ(get16(kObj + 20), 1u);
    EXPECT_EQ(get16(kObj + 22), 0x00A0u);
    EXPECT_EQ(get16(kObj + 24), 0x0100u);
    EXPECT_EQ(get16(kObj + 94), 0x3F00u);
    EXPECT_EQ(get16(kObj + 98), 0x0180u);
    EXPECT_EQ(get32(kObj + 108), 0x060F6120u);
    EXPECT_EQ(get16(kObj + 122), 3u);
    EXPECT_EQ(get16(kObj + 0x8E), 31u);
    EXPECT_EQ(get8(kObj + 0x90), 0x20u);
    EXPECT_EQ(get8(kObj + 0x91), 0x84u);
    EXPECT_EQ(get32(kAppeared), 1u);
    // The hit description is copied into the frame for the hit reactions.
    put32(0x060F218C, 0x11223344);
    put32(0x060F2190, 0x55667788);
    // A second frame, now in phase 1, shows that the appearance counter stays at 1 and that a soft
    // hit answer of -1 does not destroy the boss.
    phase(1);
    SoftHit::value() = 0xFFFFFFFF;
    log().clear();
    run(p_stg_l::f_060E6838);
    // The eight bytes at 0x060F218C go to kStack - 40 and kStack - 36, and the hit routine
    // receives the address of that copy, not of the table.
    EXPECT_EQ(calls_to(kSoftHit)[0].r5, kStack - 44 + 4);
    EXPECT_EQ(get32(kStack - 40), 0x11223344u);
    EXPECT_EQ(get32(kStack - 36), 0x55667788u);
    EXPECT_EQ(get32(kAppeared), 1u);
    EXPECT_EQ(get8(kObj), 0xA4u);
}

TEST_F(StageBossTest, EntryRunsTheScriptUntilItsFlagAndIsAlwaysDrawnAndCounted) {
    // Bit 1 alone ends the entry: 0xFFFD has all the other bits set and must still stay in phase
    // 1.
    for (const u16 flags : {u16(0x0000), u16(0x0002), u16(0xFFFD)}) {
        SCOPED_TRACE(flags);
        log().clear();
        phase(1);
        put16(kObj + 116, flags);
        put16(kObj + 130, 41);
        SoftHit::value() = 0xFFFFFFFF;
        run(p_stg_l::f_060E6838);
        const bool ends = (flags & 2) != 0;
        std::vector<u32> expected{kScriptStep};
        if (ends) expected.push_back(kDecay3);
        // These three calls close the frame whether or not the phase changes, and comparing the
        // whole address list fixes their order as well as their presence.
        for (const u32 a : {kMove, kSoftHit, kQueue})
            expected.push_back(a);
        EXPECT_EQ(addresses(), expected);
        if (ends) {
            EXPECT_EQ(calls_to(kDecay3)[0].r5, 30u);
        }
        EXPECT_EQ(get8(kObj + 2), ends ? 2u : 1u);
        EXPECT_EQ(get16(kObj + 130), 42u);
        EXPECT_EQ(calls_to(kQueue)[0].r4, kObj + 16);
    }
}

TEST_F(StageBossTest, DashCycleTargetsRandomPointsAndTheChosenPlayer) {
    struct Case {
        u16 dashes, pause;
        u32 vx;
        std::vector<u32> random;
        bool dashed;
        u32 dx, dy;
        u16 dashes_after, pause_after;
        u8 phase_after;
    };
    // A dash needs vx to be 0 and the pause to have run out: pause 5 only drops to 4, pause 1
    // reaches 0 and dashes in the same frame, and vx 1 blocks it. The first draw gives the target
    // y and the second the target x: 0x00100000 becomes 16 - 96 = -80, which is 20 above the
    // boss's -100, and 0x01000000 becomes 256 - 256 = 0, so dx is -10. With two dashes left there
    // is one draw, and x comes from the player.
    const Case cases[] = {
        {3, 5, 0, {}, false, 0, 0, 3, 4, 2},
        {3, 1, 0, {0x00100000, 0x01000000}, true, fx(-10), 0x00100000 + fx(100) - fx(96), 2, 20, 2},
        {3, 0, 1, {}, false, 0, 0, 3, 0, 2},
        {2, 0, 0, {0x003FFFFF}, true, fx(77), 0x003FFFFF + fx(100) - fx(96), 1, 20, 2},
        {1, 0, 0, {0xFFC00000, 0x00000000, 0x00000010}, true, fx(-256) - fx(10), fx(4), 3, 200, 2},
        {1, 0, 0, {0, 0, 0x00000040}, true, fx(-266), fx(4), 0, 0, 3},
        {0, 0, 0, {0, 0, 0x000000FF}, true, fx(-266), fx(4), 3, 200, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.dashes << " " << k.pause << " " << k.random.size());
        fighting();
        put16(kObj + 122, k.dashes);
        put16(kObj + 124, k.pause);
        put32(kObj + 64, k.vx);
        Randoms::next() = k.random;
        // The low byte of the direction becomes the high byte of the heading: 0xFFFFFFC0 shifted
        // up by 8 and cut to 16 bits is 0xC000.
        Direction::value() = 0xFFFFFFC0;
        run(p_stg_l::f_060E6838);
        EXPECT_EQ(random_draws(), k.random.size());
        EXPECT_EQ(calls_to(kDirection).size(), k.dashed ? 1u : 0u);
        if (k.dashed) {
            EXPECT_EQ(calls_to(kDirection)[0].r4, k.dx);
            EXPECT_EQ(calls_to(kDirection)[0].r5, k.dy);
            EXPECT_EQ(calls_to(kDecay2)[0].r5, 20u);
            EXPECT_EQ(get16(kObj + 88), 0x0800u);
        }
        EXPECT_EQ(get16(kObj + 122), k.dashes_after);
        EXPECT_EQ(get16(kObj + 124), k.pause_after);
        EXPECT_EQ(get8(kObj + 2), k.phase_after);
        // The last dash draws a third number that decides between another round and the excursion:
        // 0x40 leaves, while 0x10 and 0xFF reload 3 dashes and a pause of 200. Leaving overwrites
        // the dash heading with 0, so the velocity is worked out a second time.
        EXPECT_EQ(get16(kObj + 94), k.phase_after == 3 ? 0u : (k.dashed ? 0xC000u : 0u));
        EXPECT_EQ(calls_to(kVelocity).size(), k.phase_after == 3 ? 2u : (k.dashed ? 1u : 0u));
        EXPECT_EQ(calls_to(kQueue).size(), 1u);
    }
}

TEST_F(StageBossTest, FiringFlagFollowsTheLongPauseUnlessLeaving) {
    struct Case {
        u16 pause, exit, flags, after;
    };
    // The limit lies between 30, which clears bit 0, and 31, which sets it. A pause with its top
    // bit set does not count as long. An exit word of 16 still allows the flag, 48 clears it even
    // at a pause of 200, and the other bits must survive, as 0xFFFF to 0xFFFE shows.
    const Case cases[] = {{40, 0, 0x0000, 0x0001}, {32, 16, 0x0000, 0x0001},  {30, 0, 0x0001, 0x0000},
                          {31, 0, 0x0000, 0x0001}, {200, 48, 0xFFFF, 0xFFFE}, {0x8000, 0, 0x0001, 0x0000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pause);
        fighting();
        // The routine takes one off the pause during the frame, so one is added here to make the
        // table's value the one left afterwards.
        put16(kObj + 124, k.pause + 1);
        put16(kObj + 118, k.exit);
        put16(kObj + 116, k.flags);
        run(p_stg_l::f_060E6838);
        EXPECT_EQ(get16(kObj + 116), k.after);
    }
}

TEST_F(StageBossTest, FanPatternFiresByParityAndPlayerSideThenHandsOver) {
    put16(0x060F1DAC + 4, 3);
    put16(0x060F1DBC + 4, 9);
    // The timer is a byte, so of this 0x0150 only 0x50 is kept when the pattern hands over.
    put16(0x060F1D9C + 4, 0x0150);
    struct Case {
        u8 timer;
        u16 left;
        i32 player_y;
        u32 random;
        bool fired;
        u32 list, base;
        u16 left_after;
        u8 timer_after;
        u16 pattern_after;
    };
    // A timer of 0 or 1 fires, while 2 only counts down to 1. A count of 0 is first reloaded to 3,
    // so firing leaves 2. The list depends on the count before it drops: 3 and 1 use the first
    // list, 2 the one 24 bytes on. The base turns to 0xFFFF8000 only when the player's y is
    // greater than the boss's -100; equal gives 0.
    const Case cases[] = {
        {0, 0, -99, 0, true, 0x060F1C5C, 0xFFFF8000, 2, 9, 0},
        {0, 2, -100, 0, true, 0x060F1C5C + 24, 0, 1, 9, 0},
        {1, 1, -100, 0, true, 0x060F1C5C, 0, 0, 0x50, 1},
        {0, 1, -100, 1, true, 0x060F1C5C, 0, 0, 0x50, 2},
        {2, 1, -100, 0, false, 0, 0, 1, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.timer) << " " << k.left << " " << k.player_y);
        fighting();
        put16(kObj + 114, 0);
        // The running pause holds back the dash, which would otherwise take the random number
        // queued for the choice of the next pattern.
        put16(kObj + 124, 5);
        put_bytes(kObj + 0x96, {k.timer});
        put16(kObj + 126, k.left);
        put32(0x060C5550, fx(k.player_y));
        Randoms::next() = {k.random};
        run(p_stg_l::f_060E6838);
        EXPECT_EQ(calls_to(kLinked).size(), k.fired ? 1u : 0u);
        if (k.fired) {
            const Call fan{kLinked, kObj, k.list, k.base, 208, 0xFFFF8030};
            EXPECT_EQ(calls_to(kLinked)[0], fan);
        }
        EXPECT_EQ(get16(kObj + 126), k.left_after);
        EXPECT_EQ(get8(kObj + 0x96), k.timer_after);
        EXPECT_EQ(get16(kObj + 114), k.pattern_after);
    }
}

TEST_F(StageBossTest, AimedAndSprayPatternsPickTheirListsAndHandOver) {
    put16(0x060F1D4C + 4, 4);
    put16(0x060F1D5C + 4, 7);
    put16(0x060F1D3C + 4, 60);
    put16(0x060F1D8C + 4, 11);
    put16(0x060F1D7C + 4, 12);
    put16(0x060F1D6C + 4, 90);
    struct Case {
        u16 pattern, left;
        i32 player_y;
        u32 random;
        u32 list, heading;
        u16 left_after;
        u8 timer_after;
        u16 pattern_after;
    };
    // In pattern 1 the shot that reloads the count takes its heading from the aiming routine, and
    // later ones reuse the word at +90. In pattern 2 the player's y picks a pair of lists, with
    // -100 on the same side as -150, and the parity of the count picks one of the pair and the
    // interval: a reloaded 6 and a 2 give 12, a 5 gives 11. The last shot uses the hand-over delay
    // instead, and the draw selects the next pattern.
    const Case cases[] = {
        {1, 0, 0, 0, 0x060F1C8C, 0xFFFF9A00, 3, 7, 1},
        {1, 3, 0, 0, 0x060F1CFC, 0x00001234, 2, 7, 1},
        {1, 1, 0, 0xFFFFFFFF, 0x060F1CFC, 0x00001234, 0, 60, 2},
        {1, 1, 0, 0xFFFFFFFD, 0x060F1CFC, 0x00001234, 0, 60, 0},
        {2, 0, -50, 0, 0x060F1DCC, 0, 5, 12, 2},
        {2, 5, -50, 0, 0x060F1E9C, 0, 4, 11, 2},
        {2, 5, -100, 0, 0x060F203C, 0, 4, 11, 2},
        {2, 2, -150, 0, 0x060F1F6C, 0, 1, 12, 2},
        {2, 1, -150, 0xFFFFFFFF, 0x060F203C, 0, 0, 90, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.pattern << " " << k.left << " " << k.player_y);
        fighting();
        put16(kObj + 114, k.pattern);
        put16(kObj + 124, 5);
        put16(kObj + 126, k.left);
        put16(kObj + 90, 0x1234);
        AimAt::value() = 0xFFFF9A00;
        put32(0x060C5550, fx(k.player_y));
        Randoms::next() = {k.random};
        run(p_stg_l::f_060E6838);
        const Call shot{kLinked16, kObj, k.list, k.heading, 256, 128};
        ASSERT_EQ(calls_to(kLinked16).size(), 1u);
        EXPECT_EQ(calls_to(kLinked16)[0], shot);
        EXPECT_EQ(get16(kObj + 126), k.left_after);
        EXPECT_EQ(get8(kObj + 0x96), k.timer_after);
        EXPECT_EQ(get16(kObj + 114), k.pattern_after);
    }
}

TEST_F(StageBossTest, ExcursionLeavesSlidesAndReturnsToTheFight) {
    // Exit: the target x is drawn once the boss is above -352.
    for (const i32 y : {-352, -353}) {
        SCOPED_TRACE(y);
        fighting();
        phase(3);
        put32(kObj + 56, fx(y));
        Randoms::next() = {0x00FF1234};
        run(p_stg_l::f_060E6838);
        EXPECT_EQ(get8(kObj + 2), y == -353 ? 4u : 3u);
        EXPECT_EQ(random_draws(), y == -353 ? 1u : 0u);
        if (y == -353) {
            // The target is a whole number: the draw's low half, 0x1234, must not reach the field.
            EXPECT_EQ(get32(kObj + 76), fx(127));
        }
        EXPECT_TRUE(calls_to(kLinked).empty());
        EXPECT_EQ(calls_to(kQueue).size(), 1u);
    }
    // Slide: the clamped step becomes the velocity; a step of 0 returns.
    for (const u32 step : {fx(8), fx(-3), 0u}) {
        SCOPED_TRACE(step);
        fighting();
        phase(4);
        put32(kObj + 76, fx(-5));
        put32(kObj + 68, 0x1234);
        clamp_step() = step;
        run(p_stg_l::f_060E6838);
        // The expected r7 is copied from the logged call, so that register is deliberately left
        // out of the comparison.
        const Call clamp{kClamp, fx(10), fx(-5), 0x00080000, calls_to(kClamp)[0].r7, 0};
        EXPECT_EQ(calls_to(kClamp)[0], clamp);
        EXPECT_EQ(get32(kObj + 64), step);
        EXPECT_EQ(get32(kObj + 68), 0u);
        EXPECT_EQ(get8(kObj + 2), step == 0 ? 5u : 4u);
        EXPECT_EQ(calls_to(kScriptStart).size(), step == 0 ? 1u : 0u);
        if (step == 0) {
            EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x0603567Cu);
        }
    }
    // Return: the script's flag resumes the fight with a long pause.
    for (const u16 flags : {u16(0x0003), u16(0x0007)}) {
        SCOPED_TRACE(flags);
        fighting();
        phase(5);
        put16(kObj + 116, flags);
        put16(kObj + 122, 0);
        run(p_stg_l::f_060E6838);
        const bool back = (flags & 4) != 0;
        EXPECT_EQ(get8(kObj + 2), back ? 2u : 5u);
        EXPECT_EQ(get16(kObj + 116), 0x0003u);
        EXPECT_EQ(get16(kObj + 122), back ? 3u : 0u);
        EXPECT_EQ(get16(kObj + 124), back ? 200u : 0u);
    }
}

TEST_F(StageBossTest, DestroyedByHitsOrByTimeOnAnExcursion) {
    struct Case {
        u8 phase;
        u32 hit;
        u16 frames;
        bool destroyed;
    };
    // Only a hit answer of -1 destroys; 1 does not. Time counts in phases 3 to 5 but not in the
    // fight, and must exceed 7200. The count is signed, so 0x8000 is not late, and it is tested
    // before it is incremented: 0x7FFF destroys although the stored result is 0x8000.
    const Case cases[] = {
        {2, 0xFFFFFFFF, 0, true}, {2, 0, 7201, false}, {2, 1, 0, false},      {3, 0xFFFFFFFF, 0, true},
        {4, 0, 7201, true},       {5, 0, 7200, false}, {3, 0, 0x8000, false}, {5, 0, 0x7FFF, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.phase) << " " << k.hit << " " << k.frames);
        fighting();
        phase(k.phase);
        // Pattern 0 with its timer at 0 would fire a fan in phase 2, so the empty kLinked log
        // below shows that a destroyed boss no longer shoots that frame.
        put16(kObj + 114, 0);
        put16(kObj + 124, 5);
        put16(kObj + 130, k.frames);
        put16(kObj + 102, 0x0777);
        put_bytes(kObj + 0x90, {0x23});
        put32(kObj + 76, fx(10));
        clamp_step() = fx(1);
        put32(kDestroyed, 4);
        Hit::value() = k.hit;
        Direction::value() = 0x20;
        run(p_stg_l::f_060E6838);
        EXPECT_EQ(calls_to(kAward).size(), k.destroyed ? 1u : 0u);
        EXPECT_EQ(calls_to(kQueue).size(), 1u);
        EXPECT_EQ(get16(kObj + 130), k.frames + 1u);
        if (!k.destroyed) continue;
        EXPECT_EQ(calls_to(kAward)[0].r5, 1000000u);
        EXPECT_TRUE(calls_to(kLinked).empty());
        EXPECT_EQ(get8(kObj), 0xFFu);
        EXPECT_EQ(get8(kObj + 2), 6u);
        EXPECT_EQ(get16(kObj + 24), 0x0777u);
        EXPECT_EQ(get8(kObj + 0x90), 0u);
        EXPECT_EQ(get16(kObj + 122), 240u);
        // The first debris set is thrown right here, so the index already points at the next one.
        EXPECT_EQ(get16(kObj + 124), 1u);
        EXPECT_EQ(get16(kObj + 94), 0x2000u);
        EXPECT_EQ(get16(kObj + 88), 0x0400u);
        // The differences are taken to the point (0, 0): 0 - 10 and 0 + 100.
        EXPECT_EQ(calls_to(kDirection).back().r4, fx(-10));
        EXPECT_EQ(calls_to(kDirection).back().r5, fx(100));
        EXPECT_EQ(calls_to(kDecay2).back().r5, 60u);
        const Call debris{kDebris, kObj + 16, 0x060F210C, 320, 64, calls_to(kDebris)[0].stacked};
        EXPECT_EQ(calls_to(kDebris)[0], debris);
        EXPECT_EQ(calls_to(kBossFlag).size(), 1u);
        EXPECT_EQ(get32(kDestroyed), 5u);
        EXPECT_EQ(calls_to(kRemove)[0].r4, 0u);
        EXPECT_EQ(calls_to(kResult)[0].r4, 0u);
    }
}

TEST_F(StageBossTest, ExplosionCountsDownWithDebrisAndBurstsThenStartsTheStageClear) {
    struct Case {
        u16 countdown;
        bool debris;
        u32 burst;
    };
    // Rows give the countdown before the frame takes one off. Bursts come on odd counts above 15,
    // with 0x0200 when the remainder by 4 is 3 (239, 19) and 0x0100 when it is 1 (237, 25, 17).
    // Debris comes at 25, 20 and 15 but not at 240, so divisibility by 5 is not enough.
    const Case cases[] = {{240, false, 0}, {239, false, 0x0200}, {237, false, 0x0100}, {25, true, 0x0100},
                          {20, true, 0},   {19, false, 0x0200},  {18, false, 0},       {17, false, 0x0100},
                          {16, false, 0},  {15, true, 0},        {14, false, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.countdown);
        fighting();
        phase(6);
        put16(kObj + 122, k.countdown);
        put16(kObj + 124, 2);
        put16(kObj + 130, 99);
        put32(kBlast + 52, 0);
        Randoms::next() = {0x00000000, 0x003FFFFF};
        run(p_stg_l::f_060E6838);
        EXPECT_EQ(get16(kObj + 122), k.countdown - 1u);
        EXPECT_EQ(calls_to(kDebris).size(), k.debris ? 1u : 0u);
        if (k.debris) {
            // Debris sets are 32 bytes apart, so index 2 lies 64 bytes in, and the index then
            // moves on to 3.
            EXPECT_EQ(calls_to(kDebris)[0].r5, 0x060F210Cu + 64);
        }
        EXPECT_EQ(get16(kObj + 124), k.debris ? 3u : 2u);
        EXPECT_EQ(calls_to(kSpawnClear).size(), k.burst != 0 ? 1u : 0u);
        if (k.burst != 0) {
            EXPECT_EQ(calls_to(kSpawnClear)[0].r4, 0x06032B70u);
            // The first draw shifts x by itself minus 128 and the second shifts y by itself minus
            // 32; z is copied from the boss unchanged.
            EXPECT_EQ(get32(kBlast + 52), fx(10) + 0xFF800000u);
            EXPECT_EQ(get32(kBlast + 56), fx(-100) + 0x003FFFFFu + 0xFFE00000u);
            EXPECT_EQ(get32(kBlast + 60), fx(500));
            EXPECT_EQ(get16(kBlast + 112), k.burst);
        }
        EXPECT_EQ(calls_to(kQueue).size(), 1u);
        // The frame count used for the time limit stands still during the explosion.
        EXPECT_EQ(get16(kObj + 130), 99u);
        EXPECT_EQ(get8(kObj), 0xA4u);
    }
    // A failed burst spawn draws nothing.
    fighting();
    phase(6);
    put16(kObj + 122, 240);
    SpawnClear::value() = 0;
    run(p_stg_l::f_060E6838);
    EXPECT_EQ(random_draws(), 0u);
    // The last frame frees the slot first, then starts the stage clear.
    fighting();
    phase(6);
    put16(kObj + 122, 1);
    put16(0x060C5524, 0x8001);
    run(p_stg_l::f_060E6838);
    EXPECT_EQ(get8(kObj), 0u);
    const Call clear{kSpawn, 0x06014CC4, 0, 7, calls_to(kSpawn)[0].r7, calls_to(kSpawn)[0].stacked};
    EXPECT_EQ(calls_to(kSpawn)[0], clear);
    // Bit 0x20 is added to the word and the bits already set are kept, which starting from 0x8001
    // makes visible.
    EXPECT_EQ(get16(0x060C5524), 0x8021u);
    EXPECT_TRUE(calls_to(kQueue).empty());
}

TEST_F(StageBossTest, DriftRestartsWithAHeadingMaskedToTwelveBits) {
    fighting();
    phase(6);
    // An even count that is above the debris range keeps bursts and debris out of the frame,
    // leaving the queued draw to the drift.
    put16(kObj + 122, 100);
    Slow::value() = 0;
    Direction::value() = 0xFFFFFF80;
    Randoms::next() = {0x0000F123};
    SpawnClear::value() = 0;
    run(p_stg_l::f_060E6838);
    // The direction gives 0x8000; adding 0xF123 makes 0x17123, and the mask leaves 0x0123.
    EXPECT_EQ(get16(kObj + 94), (0x8000u + 0xF123u) & 0x0FFF);
    EXPECT_EQ(get16(kObj + 88), 0x0100u);
    EXPECT_EQ(calls_to(kDecay2)[0].r5, 32u);
}

TEST_F(StageBossTest, UnknownPhasesDoNothing) {
    // 7 is the first value past the last phase, and 0xFF becomes -1 if the byte is sign-extended,
    // so the range check has to hold at both ends.
    for (const u8 p : {u8(7), u8(0xFF)}) {
        fighting();
        phase(p);
        run(p_stg_l::f_060E6838);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get8(kObj + 2), p);
        EXPECT_EQ(get16(kObj + 130), 0u);
    }
}

} // namespace
} // namespace stg_l_test
