// The flying enemy: its set-up paths and failures, the launch from the
// carrier, the attack state's turning, firing and attack sequence, the
// destruction, the leaving course and the drawing tail.
#include <algorithm>
#include <tuple>

#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

enum : u32 {
    kReserve = 0x06017716,
    kLink = 0x06015654,
    kPlace = 0x060156F8,
    kAnimStart = 0x0601617C,
    kAnimStep = 0x0601612A,
    kClear = 0x0604432E,
    kFill = 0x060448C4,
    kRandom = 0x0605B91E,
    kVelocity = 0x06045F14,
    kScript = 0x06034380,
    kBearing = 0x060355B8,
    kProject = 0x0600C1F4,
    kStep = 0x06045120,
    kEntryMove = 0x06045D66,
    kHit = 0x06027A2E,
    kAward = 0x0602A246,
    kWreck = 0x0604940C,
    kActivate = 0x06007EC8,
    kDistance = 0x0604E228,
    kAim = 0x0604751E,
    kMoves = 0x060E8128,
    kTurn = 0x06031D96,
    kClamp = 0x0602AE22,
    kNear = 0x06045E40,
    kShot = 0x060324A4,
    kWave = 0x060321C2,
    kView = 0x0604ED24,
    kRelease = 0x0601788A,
    kMove = 0x060163C2,
    kEmit = 0x0604913E,
    kDraw = 0x0600E9CE,
    kShadow = 0x06015844,
    kQueue = 0x0600F03E,
    kDepthBit = 0x06044768,
};
constexpr u32 kRecord0 = 0x060A0000;
// The tested function's locals start 240 bytes below the stack top. Nothing clears them on return,
// so the tests can read tables and working values there after the run.
constexpr u32 kFrameBase = kStack - 32 - 208;
// Entry 260 in an array of 192-byte objects. The firing test hands this address back as the newly
// made shot and then looks for the field written into it.
constexpr u32 kShotObject = 0x0607DEF8 + 260 * 192;
constexpr u32 kWreckHandlers = 0x06079EB4;

// The movement step as a stand-in that can raise mode bits.
u32 g_moves_mode_or = 0;
void moves(SH2Context& c) {
    log().push_back({kMoves, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    put16(c.r[4] + 0x74, get16(c.r[4] + 0x74) | g_moves_mode_or);
    rts(c);
}
// The turn toward a target, as the real one: at most r6, the shorter way.
void turn(SH2Context& c) {
    log().push_back({kTurn, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    // Cutting the difference to 16 signed bits makes the turn take the shorter way across the
    // wrap. From 0x0100 to 0xFF00 it is -0x0200 and not 0xFE00, so the heading goes back through
    // zero.
    const i32 d = i16(u16(c.r[5] - c.r[4]));
    const i32 step = i32(c.r[6]);
    // The step must not be negative, since std::clamp needs its lower bound to be no greater than
    // the upper one. The mask then brings the sum back to a 16-bit angle.
    c.r[0] = u32(i32(c.r[4]) + std::clamp(d, -step, step)) & 0xFFFF;
    rts(c);
}
// Limits r4 to the range from -r5 to r5, both read as signed. As in turn(), the bound must not be
// negative.
void clamp(SH2Context& c) {
    log().push_back({kClamp, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    c.r[0] = u32(std::clamp(i32(c.r[4]), -i32(c.r[5]), i32(c.r[5])));
    rts(c);
}

class FlyingEnemyTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kReserve>(1);
        record<kLink>();
        record<kPlace>();
        record<kAnimStart>();
        record<kAnimStep>();
        record<kClear>();
        record<kFill>();
        record<kRandom>(0x12345679);
        record<kVelocity>();
        record<kScript>();
        record<kBearing>(0xC0);
        record<kProject>();
        record<kStep>();
        record<kEntryMove>();
        record<kHit>();
        record<kAward>();
        record<kWreck>();
        record<kActivate>();
        record<kDistance>(0x00500000);
        record<kAim>(0x00004000);
        record<kNear>();
        record<kShot>();
        record<kWave>();
        record<kView>();
        record<kRelease>();
        record<kMove>();
        record<kEmit>();
        record<kDraw>();
        record<kShadow>();
        record<kQueue>();
        record<kDepthBit>();
        stand_in(kMoves, moves);
        stand_in(kTurn, turn);
        stand_in(kClamp, clamp);
        g_moves_mode_or = 0;
        // The slot points to its drawing record through this field. The record's address is fixed
        // here so the tests can read the angles and flags written into it.
        put32(kSlot + 0xBC, kRecord0);
        // Marker values in the source tables. Finding them later in the frame or in a call's
        // arguments shows which table word was copied there.
        put32(0x060EE3D4, 0xA1A2A3A4);
        put32(0x060EE488, 0x11112222);
        put32(0x060EE48C, 0x33334444);
        put32(0x06090120, 0);
    }
    // Marks the slot as an enemy already set up and puts it straight into a state. Tests of the
    // set-up path write a kind of 1 instead.
    void state(u8 s) { put_bytes(kSlot, {0xDA, 0, s}); }
    u16 w(u32 off) const { return get16(kSlot + off); }
};

TEST_F(FlyingEnemyTest, SetUpChoosesLaunchOrFlightAndMarksVariants) {
    struct Case {
        u16 spawn;
        u8 state, hit_mask;
        u16 pattern, mode;
        u32 script;
        u16 heading, param;
    };
    // Spawn bit 0x1000 selects the launch and outweighs 0x0200, so the last two rows are alike.
    // Without it the object starts in state 3, and 0x0200 picks the other pattern and script. The
    // low digit picks the variant: 2 gives mode 0x0402 and 1 gives 0x0001.
    const Case cases[] = {
        {0x0000, 3, 0xC5, 24, 0x0000, 0x060EDCC4, 0x1234, 0},
        {0x0200, 3, 0xC5, 19, 0x0000, 0x060EDCD8, 0x1234, 0},
        {0x0202, 3, 0xC5, 19, 0x0402, 0x060EDCD8, 0x1234, 0},
        {0x0201, 3, 0xC5, 19, 0x0001, 0x060EDCD8, 0x1234, 0},
        {0x1200, 1, 0x02, 1, 0x0000, 0x060EDC64, 0x1200, 0x3040},
        {0x1000, 1, 0x02, 1, 0x0000, 0x060EDC64, 0x1200, 0x3040},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.spawn);
        log().clear();
        put_bytes(kSlot, {1, 0, 0});
        put16(kSlot + 0x70, k.spawn);
        put16(kSlot + 0x5E, 0x1234);
        run(p_stg_s::f_060E7534);
        EXPECT_EQ(get8(kSlot), 0xDAu);
        EXPECT_EQ(get8(kSlot + 2), u32(k.state));
        EXPECT_EQ(get8(kSlot + 0x91), u32(k.hit_mask));
        EXPECT_EQ(w(0x14), k.pattern);
        EXPECT_EQ(w(0x74), k.mode);
        EXPECT_EQ(w(0x5E), k.heading);
        EXPECT_EQ(get16(kRecord0 + 78), k.heading);
        if (k.state == 1) {
            EXPECT_EQ(w(0x72), k.param);
        }
        ASSERT_EQ(calls_to(kAnimStart).size(), 1u);
        EXPECT_EQ(calls_to(kAnimStart)[0].r5, k.script);
        EXPECT_EQ(calls_to(kPlace).size(), k.state == 1 ? 1u : 0u);
    }
    // One count for each of the six set-ups in the loop, launches included.
    EXPECT_EQ(get32(0x060D3DBC), 6u);
    EXPECT_EQ(w(0x18), 0x0740);
    EXPECT_EQ(get8(kSlot + 0x10), 24u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060F0D90u);
    EXPECT_EQ(get8(kSlot + 0x98), 1u);
    // The first firing delay is the low five bits of the random value: 0x79 & 31 is 25.
    EXPECT_EQ(get8(kSlot + 0x96), 0x79 & 31);
    EXPECT_EQ(get16(kRecord0 + 74), 1);
    EXPECT_EQ(get16(kRecord0 + 82), 0x0180);
    // The frame's tables were copied before anything else happened.
    EXPECT_EQ(log()[0].address, kReserve);
    // The marker from the source table now stands in the frame, 88 bytes from its start. The
    // attack and firing tests expect their shot lists at this place.
    EXPECT_EQ(get32(kFrameBase + 88), 0xA1A2A3A4u);
    EXPECT_EQ(calls_to(kFill)[0].r5, kFrameBase + 28);
}

TEST_F(FlyingEnemyTest, VariantThreeFliesAlongTheSpawnHeadingAndVariantFourFacesTheCentre) {
    put_bytes(kSlot, {1, 0, 0});
    put16(kSlot + 0x70, 0x0003);
    put16(kSlot + 0x5E, 0x9000);
    run(p_stg_s::f_060E7534);
    // The spawn heading becomes the course at 0x7A, while the object itself is turned to 0x8000.
    // The velocity call gets the course with its sign extended, hence 0xFFFF9000.
    EXPECT_EQ(w(0x5E), 0x8000);
    EXPECT_EQ(w(0x7A), 0x9000);
    EXPECT_EQ(w(0x58), 0x0380);
    ASSERT_EQ(calls_to(kVelocity).size(), 1u);
    EXPECT_EQ(calls_to(kVelocity)[0].r5, 0xFFFF9000u);
    EXPECT_EQ(calls_to(kVelocity)[0].r6, 0x0380u);

    log().clear();
    put_bytes(kSlot, {1, 0, 0});
    put16(kSlot + 0x70, 0x0004);
    put32(kSlot + 0x34, fx(10));
    put32(kSlot + 0x38, fx(-20));
    run(p_stg_s::f_060E7534);
    ASSERT_EQ(calls_to(kBearing).size(), 1u);
    // The bearing is asked for the way from the object to the origin, so (10, -20) is passed as
    // (-10, 20). The result 0xC0 becomes the high byte of both heading and course, 0xC000.
    EXPECT_EQ(calls_to(kBearing)[0].r4, fx(-10));
    EXPECT_EQ(calls_to(kBearing)[0].r5, fx(20));
    EXPECT_EQ(w(0x5E), 0xC000);
    EXPECT_EQ(w(0x7A), 0xC000);
    EXPECT_EQ(w(0x74), 0x0404);
}

TEST_F(FlyingEnemyTest, SetUpFailuresFreeTheSlotWithoutCounting) {
    // The first round fails the reservation, and the link must then not be tried. The second
    // reserves successfully and fails the link with -1. Either way the kind byte goes back to zero
    // and the count of set-ups stays at zero.
    for (int failing_link = 0; failing_link < 2; failing_link++) {
        log().clear();
        put_bytes(kSlot, {1, 0, 0});
        returns(kReserve, failing_link ? 1 : 0);
        returns(kLink, failing_link ? 0xFFFFFFFF : 0);
        run(p_stg_s::f_060E7534);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get32(0x060D3DBC), 0u);
        EXPECT_EQ(calls_to(kLink).size(), failing_link ? 1u : 0u);
    }
}

TEST_F(FlyingEnemyTest, LaunchRiseWaitsThenAnimatesAndMovesTheDepth) {
    struct Case {
        u16 phase;
        i32 y, z;
        u32 anim_result;
        u16 pattern;
        u16 phase_after;
        u8 state_after;
        int steps;
        u32 goal;
    };
    // Phase 0 waits until y is above -132, so -132 itself still waits and -131 moves on, with no
    // animation step yet. In phase 1 pattern 5 moves the depth toward 48 units from z = 0, or
    // toward 0 from z = -16. Pattern 3 does not move it until the animation reports its end, and
    // that call enters state 2 and takes a step as well.
    const Case cases[] = {
        {0, -132, 0, 0, 5, 0, 1, 0, 0},       {0, -131, 0, 0, 5, 1, 1, 0, 0},
        {1, 0, 0, 0, 5, 1, 1, 1, 0x00300000}, {1, 0, -16, 0, 5, 1, 1, 1, 0},
        {1, 0, 0, 0, 3, 1, 1, 0, 0},          {1, 0, 0, 0xFFFFFFFF, 3, 1, 2, 1, 0x00300000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y * 1000 + k.z);
        log().clear();
        state(1);
        put16(kSlot + 0x7A, k.phase);
        put32(kSlot + 0x38, fx(k.y));
        put32(kSlot + 0x3C, fx(k.z));
        put16(kSlot + 0x14, k.pattern);
        returns(kAnimStep, k.anim_result);
        run(p_stg_s::f_060E7534);
        EXPECT_EQ(w(0x7A), k.phase_after);
        EXPECT_EQ(get8(kSlot + 2), u32(k.state_after));
        EXPECT_EQ(calls_to(kAnimStep).size(), k.phase ? 1u : 0u);
        ASSERT_EQ(calls_to(kStep).size(), size_t(k.steps));
        if (k.steps) {
            EXPECT_EQ(calls_to(kStep)[0].r5, k.goal);
        }
        EXPECT_EQ(calls_to(kEntryMove).size(), 1u);
        // The trail emitters run only once the launch has settled.
        EXPECT_EQ(calls_to(kEmit).size(), k.state_after > 1 ? 2u : 0u);
    }
}

TEST_F(FlyingEnemyTest, LaunchSettleEntersTheAttackOnceTheDepthStepReports) {
    // Any nonzero report from the depth step counts as arrived, -1 as well as 1. It stops the
    // sideways velocity, clears the phase and enters state 3. With 0 all three stay as they were.
    for (u32 r : {0u, 1u, 0xFFFFFFFFu}) {
        state(2);
        put16(kSlot + 0x7A, 1);
        put32(kSlot + 0x40, fx(3));
        put32(kSlot + 0x44, fx(4));
        returns(kStep, r);
        run(p_stg_s::f_060E7534);
        EXPECT_EQ(get8(kSlot + 2), r ? 3u : 2u);
        EXPECT_EQ(get32(kSlot + 0x40), r ? 0u : fx(3));
        EXPECT_EQ(w(0x7A), r ? 0 : 1);
    }
}

TEST_F(FlyingEnemyTest, DestructionCountsScoresAndHandsOverInEveryState) {
    for (u8 s : {1, 2, 3, 4}) {
        // Two causes lead to the same destruction: a hit result of -1 or the 0x0200 flag in a
        // global word. Each round switches the other cause off, so both paths are shown to work
        // alone.
        for (bool by_flag : {false, true}) {
            SCOPED_TRACE(s * 10 + by_flag);
            log().clear();
            state(s);
            returns(kHit, by_flag ? 0 : 0xFFFFFFFF);
            put16(0x060C5524, by_flag ? 0x0200 : 0);
            // The random value picks the wreck's handler from a table of 4-byte entries. 0x17
            // leads to entry 7, which is the one filled in next.
            returns(kRandom, 0x00000017);
            put32(kWreckHandlers + 4 * 7, 0x0604ABCD);
            // The count of destroyed enemies keeps growing over the eight rounds, so it is
            // compared with its value before the run.
            const u32 before = get32(0x060D3DC0);
            run(p_stg_s::f_060E7534);
            EXPECT_EQ(get32(0x060D3DC0), before + 1);
            ASSERT_EQ(calls_to(kAward).size(), 1u);
            EXPECT_EQ(calls_to(kAward)[0].r5, 3000u);
            EXPECT_EQ(calls_to(kWreck)[0].r5, 0x060F1470u);
            EXPECT_EQ(calls_to(kWreck)[0].r6, 255u);
            ASSERT_EQ(calls_to(kActivate).size(), 1u);
            EXPECT_EQ(calls_to(kActivate)[0].r4, 0x0604ABCDu);
            EXPECT_EQ(calls_to(kActivate)[0].r5, kSlot);
            // The destroyed object is handed over within this call, so it is neither moved nor
            // drawn again as an enemy.
            EXPECT_TRUE(calls_to(kMove).empty());
            EXPECT_TRUE(calls_to(kDraw).empty());
        }
    }
}

TEST_F(FlyingEnemyTest, AttackSequenceStepsAndWaves) {
    struct Case {
        u16 pitch, spawn;
        u32 progress;
        u32 anim_result;
        u16 pitch_after;
        bool attack_after;
        u32 wave_list; // 0: no wave
        u32 script;    // 0: none started
    };
    // The step at 0x5C drives the sequence. Step 0 goes straight to 2 with spawn bit 0x0200. Step
    // 1 waits for the animation to end. Waves go out when steps 11 and 31 are processed. At step
    // 21 the finished animation ends the attack if progress is 127 but leads on to 22 at 128, so
    // the second wave needs at least 128. Step 41 ends it once its animation is done.
    const Case cases[] = {
        {0, 0x0200, 0, 0, 2, true, 0, 0},
        {1, 0, 0, 0xFFFFFFFF, 2, true, 0, 0x060EDCD8},
        {1, 0, 0, 0, 1, true, 0, 0},
        {5, 0, 0, 0, 6, true, 0, 0},
        {11, 0, 0x40, 0, 12, true, kFrameBase + 88 + 24, 0},
        {31, 0, 0x80, 0, 32, true, kFrameBase + 88 + 84, 0},
        {21, 0, 127, 0xFFFFFFFF, 0, false, 0, 0x060EDCC4},
        {21, 0, 128, 0xFFFFFFFF, 22, true, 0, 0},
        {41, 0, 128, 0xFFFFFFFF, 0, false, 0, 0x060EDCC4},
        {41, 0, 128, 0, 41, true, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pitch);
        log().clear();
        state(3);
        put16(kSlot + 0x5C, k.pitch);
        put16(kSlot + 0x70, k.spawn);
        // Mode bit 0x2000 is the attack request that sends the frame through the sequence. It is
        // dropped when the sequence ends, and the step goes back to 0.
        put16(kSlot + 0x74, 0x2000);
        put16(kSlot + 0x5E, 0x1000);
        put32(0x06090120, k.progress);
        returns(kAnimStep, k.anim_result);
        run(p_stg_s::f_060E7534);
        EXPECT_EQ(w(0x5C), k.pitch_after);
        EXPECT_EQ((w(0x74) & 0x2000) != 0, k.attack_after);
        const auto waves = calls_to(kWave);
        ASSERT_EQ(waves.size(), k.wave_list ? 1u : 0u);
        if (k.wave_list) {
            EXPECT_EQ(waves[0].r5, k.wave_list);
            EXPECT_EQ(waves[0].r7, 256u);
            EXPECT_EQ(waves[0].extra, 64u);
        }
        const auto starts = calls_to(kAnimStart);
        ASSERT_EQ(starts.size(), k.script ? 1u : 0u);
        if (k.script) {
            EXPECT_EQ(starts[0].r5, k.script);
        }
        // The sequence neither turns toward the aim nor fires.
        EXPECT_TRUE(calls_to(kShot).empty());
        EXPECT_EQ(calls_to(kMoves).size(), 1u);
        // The movement step still runs once during the attack and is given the aim in r5.
        EXPECT_EQ(calls_to(kMoves)[0].r5, 0x00004000u);
    }
    // Every attack frame keeps the distance to the nearer player.
    EXPECT_EQ(get32(kSlot + 0x4C), 0x00500000u);
}

TEST_F(FlyingEnemyTest, AttackStepZeroTurnsTowardTheRearUntilFacingIt) {
    state(3);
    put16(kSlot + 0x74, 0x2000);
    put16(kSlot + 0x5E, 0x7000);
    run(p_stg_s::f_060E7534);
    // Each frame turns the heading by 0x0400 toward 0x8000. Pattern 24 faces that way, and 0x7400
    // lies just before it, so the index wraps round to 31 and gives 55.
    EXPECT_EQ(w(0x5E), 0x7400);
    EXPECT_EQ(w(0x14), 24 + 31);
    EXPECT_EQ(w(0x5C), 0);
    put16(kSlot + 0x5E, 0x7A00);
    run(p_stg_s::f_060E7534);
    // 0x7E00 is close enough to count as facing the rear. The slot keeps that value, while the
    // drawing record is set to exactly 0x8000 and the sequence moves to step 1.
    EXPECT_EQ(w(0x5E), 0x7E00);
    EXPECT_EQ(w(0x14), 24);
    EXPECT_EQ(get16(kRecord0 + 78), 0x8000);
    EXPECT_EQ(w(0x5C), 1);
}

TEST_F(FlyingEnemyTest, TurningEveryFourthFrameWithABoundedStep) {
    struct Case {
        u16 count, heading;
        u32 aim;
        u16 heading_after;
        u32 step;
    };
    // A turn happens when the raised count is a multiple of 4, so 3 turns and 4 does not. The step
    // is half the remaining angle, held between 128 and 2048: 0x4000 gives 0x2000, cut to 0x0800,
    // and 0x0600 gives 0x0300. For 0x0040 the step is 128, but the turn stops at the target.
    const Case cases[] = {
        {3, 0x0000, 0x4000, 0x0800, 2048}, {3, 0x0000, 0x0100, 0x0080, 128},
        {3, 0x0000, 0x0040, 0x0040, 128},  {3, 0x0000, 0x0600, 0x0300, 0x300},
        {4, 0x0000, 0x4000, 0x0000, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.aim);
        log().clear();
        state(3);
        put16(kSlot + 0x7E, k.count);
        put16(kSlot + 0x5E, k.heading);
        returns(kAim, k.aim);
        run(p_stg_s::f_060E7534);
        EXPECT_EQ(w(0x7E), k.count + 1);
        EXPECT_EQ(w(0x5E), k.heading_after);
        EXPECT_EQ(calls_to(kClamp).size(), k.step ? 2u : 0u);
        if (k.step) {
            EXPECT_EQ(get16(kFrameBase + 4), k.step);
        }
        EXPECT_EQ(get16(kFrameBase + 8), k.aim & 0xFFFF);
    }
    // Turning held: the frame counter stops.
    log().clear();
    // A nonzero value at 0x5A holds the turning. The count stands still as well, so turning picks
    // up at the same place in the four-frame cycle afterwards.
    put16(kSlot + 0x5A, 1);
    put16(kSlot + 0x7E, 3);
    run(p_stg_s::f_060E7534);
    EXPECT_EQ(w(0x7E), 3);
    EXPECT_TRUE(calls_to(kClamp).empty());
}

TEST_F(FlyingEnemyTest, FiringFollowsRequestTimerAndProximity) {
    struct Case {
        u16 mode;
        u8 timer;
        u32 near, shot;
        bool fired;
        u8 timer_after;
        bool request_after;
    };
    // Random 0x..05 and interval -2: the reload is 3.
    const Case cases[] = {
        {0x0800, 9, 0, kShotObject, true, 3, false},  {0x0800, 9, 0, 0, true, 3, true},
        {0x1000, 0, 1, kShotObject, true, 3, false},  {0x1000, 1, 1, kShotObject, true, 3, false},
        {0x1000, 2, 1, kShotObject, false, 1, false}, {0x1000, 0, 0, kShotObject, false, 0, false},
        {0x0000, 0, 1, kShotObject, false, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode * 100 + k.timer);
        log().clear();
        state(3);
        put16(kSlot + 0x74, k.mode);
        put16(kSlot + 0x7E, 0); // next count 1: a firing frame
        put16(kSlot + 0x5E, 0x8000);
        put_bytes(kSlot + 0x96, {u8(k.timer)});
        put_bytes(kSlot + 0x97, {u8(0xFE)});
        // The field is cleared first, so a 7 left by an earlier case cannot pass for a new write.
        // When no object is returned it must stay zero.
        put16(kShotObject + 116, 0);
        returns(kNear, k.near);
        returns(kShot, k.shot);
        returns(kRandom, 0x00000105);
        run(p_stg_s::f_060E7534);
        const auto shots = calls_to(kShot);
        ASSERT_EQ(shots.size(), k.fired ? 1u : 0u);
        if (k.fired) {
            EXPECT_EQ(shots[0].r5, kFrameBase + 88);
            EXPECT_EQ(shots[0].r6, 0xFFFF8000u); // the part's angle, not the aim
            EXPECT_EQ(shots[0].extra, 64u);
            EXPECT_EQ(get16(kShotObject + 116), k.shot ? 7 : 0);
        }
        EXPECT_EQ(get8(kSlot + 0x96), u32(k.timer_after));
        EXPECT_EQ((w(0x74) & 0x0800) != 0, k.request_after);
    }
}

TEST_F(FlyingEnemyTest, FinishedObjectLeavesOrIsRemoved) {
    struct Case {
        u16 mode;
        u8 timer;
        u32 view;
        u8 state_after, kind_after;
        bool drawn;
    };
    // Bit 0x8000 sends the object to state 4 only while its timer is nonzero and 0x4000 is clear.
    // A view result of -1 removes it: the slot is freed, the release is called and nothing is
    // drawn. In the last row the state has already become 4 on removal, so the change of state
    // comes before the view test.
    const Case cases[] = {
        {0x8000, 1, 0, 4, 0xDA, true},        {0x8000, 0, 0, 3, 0xDA, true},
        {0xC000, 1, 0, 3, 0xDA, true},        {0xC000, 1, 0xFFFFFFFF, 3, 0, false},
        {0x8000, 1, 0xFFFFFFFF, 4, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode + k.timer);
        log().clear();
        state(3);
        put16(kSlot + 0x74, k.mode | 0x0400);
        put_bytes(kSlot + 0x96, {u8(k.timer)});
        returns(kView, k.view);
        run(p_stg_s::f_060E7534);
        EXPECT_EQ(get8(kSlot + 2), u32(k.state_after));
        EXPECT_EQ(get8(kSlot), u32(k.kind_after));
        EXPECT_EQ(calls_to(kRelease).size(), k.kind_after ? 0u : 1u);
        EXPECT_EQ(calls_to(kDraw).size(), k.drawn ? 1u : 0u);
    }
}

TEST_F(FlyingEnemyTest, LeavingStylesPrepareThenSteer) {
    // Preparation: speed from the mean velocity, goal depth and course offset.
    state(4);
    put16(kSlot + 0x74, 0x8002);
    put_bytes(kSlot + 0x96, {u8(1)});
    put16(kSlot + 0x5E, 0x8000);
    put32(kSlot + 0x40, 0xFFFF0000);
    put32(kSlot + 0x44, 0xFFFF0001);
    returns(kRandom, 0x12345678);
    returns(kAim, 0x8000);
    run(p_stg_s::f_060E7534);
    // Bit 0x0010 records that the preparation is done, so later frames go straight to steering.
    // This first call works out the values and does not yet ask for a velocity.
    EXPECT_EQ(w(0x74), 0x8012);
    EXPECT_EQ(w(0x8C), 0x4000);
    EXPECT_EQ(get32(kSlot + 0x54), 0x00140000u + 0x00200000u);
    // -0x1FFFF halved toward zero is -0xFFFF: below one step of 0x100 after the shift.
    EXPECT_EQ(w(0x58), 0);
    EXPECT_TRUE(calls_to(kVelocity).empty());

    struct Case {
        u16 offset;
        u32 step_result;
        u16 offset_after;
        u16 speed_after;
    };
    // While the depth still moves, the course offset grows by 0x0100 up to 0x6000 and the speed by
    // 4. Once the depth step reports any nonzero value they grow by 0x0800 up to 0x8000 and by 8.
    // So 0x5F00 becomes 0x6700, past the earlier limit.
    const Case cases[] = {
        {0x4000, 0, 0x4100, 0x0104},
        {0x6000, 0, 0x6000, 0x0104},
        {0x5F00, 1, 0x6700, 0x0108},
        {0x8000, 0xFFFFFFFF, 0x8000, 0x0108},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.offset);
        log().clear();
        put16(kSlot + 0x74, 0x8012);
        put16(kSlot + 0x8C, k.offset);
        put16(kSlot + 0x58, 0x0100);
        put32(kSlot + 0x3C, 0);
        put32(kSlot + 0x54, fx(400));
        returns(kStep, k.step_result);
        run(p_stg_s::f_060E7534);
        EXPECT_EQ(w(0x8C), k.offset_after);
        EXPECT_EQ(w(0x58), k.speed_after);
        ASSERT_EQ(calls_to(kStep).size(), 1u);
        // The depth step is 1/128 of the distance left: 400 units give 3.125.
        EXPECT_EQ(calls_to(kStep)[0].r6, u32(fx(400) >> 7));
        ASSERT_EQ(calls_to(kVelocity).size(), 1u);
        // The course is the heading plus the offset just updated, in 16 bits. With the heading at
        // 0x8000, an offset of 0x4100 gives 0xC100 and one of 0x8000 wraps to 0.
        EXPECT_EQ(calls_to(kVelocity)[0].r5 & 0xFFFF, (0x8000u + k.offset_after) & 0xFFFF);
    }

    // Style 17 keeps its velocity while still moving the depth.
    for (u32 r : {0u, 1u}) {
        log().clear();
        put16(kSlot + 0x74, 0x8011);
        put16(kSlot + 0x58, 1530);
        returns(kStep, r);
        run(p_stg_s::f_060E7534);
        EXPECT_EQ(calls_to(kVelocity).size(), r ? 1u : 0u);
        // The speed stops at 1536: adding 8 to 1530 would give 1538. While the depth is still
        // moving it stays at 1530.
        EXPECT_EQ(w(0x58), r ? 1536 : 1530);
    }
}

TEST_F(FlyingEnemyTest, DrawingTailDrawsThePartOnlyForFlightPatterns) {
    for (const auto& [pattern, spawn, shadow] :
         {std::tuple{24, 0, true}, std::tuple{23, 0, false}, std::tuple{19, 0x0100, true}}) {
        log().clear();
        state(3);
        put16(kSlot + 0x70, spawn | 0x0200);
        put16(kSlot + 0x74, 0x0400);
        put16(kSlot + 0x14, pattern);
        run(p_stg_s::f_060E7534);
        EXPECT_EQ(calls_to(kShadow).size(), shadow ? 1u : 0u);
        EXPECT_EQ(calls_to(kQueue).size(), shadow ? 1u : 0u);
        const auto emits = calls_to(kEmit);
        ASSERT_EQ(emits.size(), 2u);
        EXPECT_EQ(emits[0].r5, kRecord0 + 74);
        EXPECT_EQ(emits[1].r5, kRecord0 + 76);
        EXPECT_EQ(emits[0].r6, kFrameBase + 52);
        EXPECT_EQ(emits[0].r7, kFrameBase + 4);
        // The two emitters share one frame buffer and differ in the record field they use and in
        // the word passed on the stack. The markers show that each gets its own entry of the
        // source pair.
        EXPECT_EQ(emits[0].extra, 0x11112222u);
        EXPECT_EQ(emits[1].extra, 0x33334444u);
        EXPECT_EQ(addresses().back(), kDepthBit);
    }
}

TEST_F(FlyingEnemyTest, UnknownStateOnlyBuildsTheFrame) {
    state(7);
    put32(kSlot + 0x34, 0x55555555);
    run(p_stg_s::f_060E7534);
    // The frame's tables are filled before the state is looked at, so both markers are there even
    // though state 7 matches no handler. No routine is called and the state byte is left alone.
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get32(kFrameBase + 88), 0xA1A2A3A4u);
    EXPECT_EQ(get32(kFrameBase + 24), 0x33334444u);
    EXPECT_EQ(get8(kSlot + 2), 7u);
}

} // namespace
} // namespace stg_s_test
