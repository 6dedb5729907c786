// The stage 5 core: its first frame, the rise out of its parent, the orders
// to its parts, the end of a flight leg, the shared tail's destruction and
// half-damage switch, the recoil away from a near player, and the sinking
// end with its fading ratio.
#include "recompiled/saturn/stg_s/core_object.h"
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {
namespace at = p_stg_s::core_object::at;

constexpr u32 kJumpTable = 0x060E4DE4;
// Offsets of the 22 phase handlers, which the routine reads from memory. Phases 5 and 16 share an
// offset, as do 17 and 18. SetUp has to write them before a frame can be run.
constexpr u16 kEntries[22] = {58,   226,  422,  646,  886,  3104, 2500, 1012, 1200, 1226, 1540,
                              1596, 1902, 1938, 2006, 2102, 3104, 2414, 2414, 2516, 2758, 2974};
// Record 30 in an array of 96-byte records. The core uses a run of three, at +0, +96 and +192.
constexpr u32 kRecords = 0x060BF44C + 30 * 96;
constexpr u32 kReferenceEntry = 0x060C970C;

constexpr u32 kSpriteSetUp = 0x060E091A;
constexpr u32 kHitPoints = 0x0602AE7C;
constexpr u32 kReserve = 0x06017716;
constexpr u32 kLinkOwner = 0x0601D9A0;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kOffsetStep = 0x060163FA;
constexpr u32 kFollow = 0x06015A86;
constexpr u32 kSidePiece = 0x060E416A;
constexpr u32 kSlowSteps = 0x06016E34;
constexpr u32 kDecay = 0x0601706A;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kRemainder = 0x060567B8;
constexpr u32 kGunsGone = 0x060E4B78, kPodsGone = 0x060E4B98, kArmsGone = 0x060E4BB8;
constexpr u32 kArmSweep = 0x060E4B52, kPodCommand = 0x060E4B06, kGunVolleys = 0x060E4AE0;
constexpr u32 kGunOrder = 0x060E4AA6, kArmTarget = 0x060E4B2C;
constexpr u32 kArmAngles = 0x060E399C, kDestination = 0x060E4BE4, kHalfway = 0x06016BD4;
constexpr u32 kLegSpeed = 0x06016C30, kDirection = 0x060355B8, kArmsFlight = 0x060E43D0;
constexpr u32 kResult = 0x0603B0F2;
constexpr u32 kHit = 0x06027D42, kScore = 0x0602A246, kEnding = 0x0602AB84;
constexpr u32 kMove = 0x06016378, kExtraDecay = 0x0601715C, kDraw = 0x0600F1BC, kShadow = 0x06015844;
constexpr u32 kBurst = 0x060320C0, kRemoveKind = 0x06007DD8, kNearest = 0x0602B0E8, kAbs = 0x06056D1C;
constexpr u32 kVelocity = 0x06034EBC, kEaseTurn = 0x0602B3C8, kStepToward = 0x0602B358;
constexpr u32 kPlainMove = 0x06016330, kSpawnEnd = 0x06007C38, kDebris = 0x0602B58E, kRelease = 0x0601788A;
constexpr u32 kSlowDown = 0x0601708E, kApproach = 0x060173DE, kTwoAxisStep = 0x060173B4;
constexpr u32 kCountKind = 0x060159A4, kOffScreen = 0x060165E4;
// The three groups lie end to end: 8 bytes for the sides, 4 for the pods and 6 for the guns. One
// loop over 18 bytes therefore covers them all.
constexpr u32 kSideCells = 0x060F149C, kPodCells = 0x060F14A4, kGunCells = 0x060F14A8;
constexpr u32 kCoreDepth = 0x060F14C4;
constexpr u32 kEnemiesDestroyed = 0x060D3DC0;
constexpr u32 kPlayerFlags = 0x060C5524;
constexpr u32 kRatio2 = 0x060D94BC;

struct Nearest {
    u32 present, distance, direction;
};
// The function below is called through a plain pointer and cannot capture anything, so each case
// passes its answer through this global.
Nearest nearest;
void nearest_player(SH2Context& c) {
    log().push_back({kNearest, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    // Distance and direction are returned through pointers in r5 and r6, and r0 tells whether
    // there is a player at all.
    put16(c.r[5], nearest.distance);
    put16(c.r[6], nearest.direction);
    c.r[0] = nearest.present;
    rts(c);
}

class CoreObjectTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        for (u32 k = 0; k < 22; k++)
            put16(kJumpTable + 2 * k, kEntries[k]);
        record<kSpriteSetUp>();
        record<kHitPoints>();
        // Reservation succeeds by default. A test that needs the waiting phase overrides it with
        // 0.
        record<kReserve>(kRecords);
        record<kLinkOwner>();
        record<kSound>();
        record<kOffsetStep>();
        record<kFollow>();
        record<kSidePiece>();
        record<kSlowSteps>();
        record<kDecay>();
        record<kRandom>();
        record<kRemainder>();
        record<kGunsGone>();
        record<kPodsGone>();
        record<kArmsGone>();
        record<kArmSweep>();
        record<kPodCommand>();
        record<kGunVolleys>();
        record<kGunOrder>();
        record<kArmTarget>();
        record<kArmAngles>();
        record<kDestination>();
        record<kHalfway>();
        record<kLegSpeed>();
        record<kDirection>();
        record<kArmsFlight>();
        record<kResult>();
        record<kHit>();
        record<kScore>();
        record<kEnding>();
        record<kMove>();
        record<kExtraDecay>();
        record<kDraw>();
        record<kShadow>();
        record<kBurst>();
        record<kRemoveKind>();
        record<kAbs>();
        record<kVelocity>();
        record<kEaseTurn>();
        record<kStepToward>();
        record<kPlainMove>();
        record<kSpawnEnd>();
        record<kDebris>();
        record<kRelease>();
        record<kSlowDown>();
        record<0x060E43C0>();
        record<kApproach>();
        record<kTwoAxisStep>();
        record<kCountKind>();
        record<kOffScreen>();
        put32(kSlot + at::kRecords, kRecords);
        put32(0x060C5538, kReferenceEntry);
    }
    // The phase byte is written before each run, so a test can enter any phase directly without
    // playing through the ones before it.
    void frame(u8 phase) {
        put_bytes(kSlot + 2, {phase});
        log().clear();
        run(p_stg_s::f_060E4D9C);
    }
    u32 phase() const { return get8(kSlot + 2); }
    u32 word(u32 at) const { return get16(kSlot + at); }
};

// The cells are filled with 5 first so that the zeros prove they were cleared. Set-up ends in
// phase 2 without a draw. If the reservation returns 0 the core stays in phase 1, with no sound
// and no sprites for its parts.
TEST_F(CoreObjectTest, FirstFrameSetsUpAndReservesTheRecordRunOrWaitsForIt) {
    put_bytes(kSideCells, {5, 5, 5, 5, 5, 5, 5, 5});
    put_bytes(kPodCells, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    frame(0);
    EXPECT_EQ(get8(kSlot), 122u);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(word(at::kPattern), 0x1CCu);
    EXPECT_EQ(word(at::kPhaseTimer), 30u);
    EXPECT_EQ(word(at::kSideWord), 0xFFE8u);
    EXPECT_EQ(word(at::kHitKind), 15u);
    EXPECT_EQ(get8(kSlot + at::kHitMask), 0x84u);
    EXPECT_EQ(word(at::kHitSize), 0x200u);
    for (u32 a = kSideCells; a < kGunCells + 6; a++)
        EXPECT_EQ(get8(a), 0u) << std::hex << a;
    EXPECT_EQ(get16(kRecords + 6), 0x8080u);
    EXPECT_EQ(get32(kRecords + 96 + 60), 0x000B0000u);
    EXPECT_EQ(get32(kRecords + 192 + 60), 0xFFF40000u);
    EXPECT_EQ(get32(kRecords + 192 + 64), 0x00390000u);
    EXPECT_EQ(calls_to(kHitPoints).at(0).r5, 0x060EC9E4u);
    EXPECT_EQ(calls_to(kSound).at(0).r4, 73u);
    EXPECT_EQ(calls_to(kLinkOwner).size(), 1u);
    EXPECT_TRUE(calls_to(kDraw).empty());

    returns(kReserve, 0);
    put32(0x060900FC, 1);
    frame(0);
    EXPECT_EQ(phase(), 1u);
    EXPECT_TRUE(calls_to(kSound).empty());
    EXPECT_TRUE(calls_to(kSpriteSetUp).size() == 1); // only the core's own
}

// The bounds are -172, -220 and -244 in 16.16, and each takes effect just past the exact value.
// Below -172 the pattern becomes 0x10D, below -220 two side pieces are added each frame, and below
// -244 the phase ends with no more pieces.
TEST_F(CoreObjectTest, RiseBoundsChoosePatternSidePiecesAndTheEndOfThePhase) {
    struct Case {
        u32 offset_y, pattern, pieces, phase;
    };
    const Case cases[] = {
        {0xFF540000, 0x1CC, 0, 2}, {0xFF53FFFF, 0x10D, 0, 2}, {0xFF240000, 0x10D, 0, 2},
        {0xFF23FFFF, 0x10D, 2, 2}, {0xFF0C0000, 0x10D, 2, 2}, {0xFF0BFFFF, 0x10E, 0, 3},
    };
    for (const Case& k : cases) {
        put32(kSlot + at::kStepY, k.offset_y);
        put16(kSlot + at::kPhaseTimer, 5);
        put32(p_stg_s::kTravelGoalSecondary, 0x00120000);
        frame(2);
        EXPECT_EQ(word(at::kPattern), k.pattern) << std::hex << k.offset_y;
        EXPECT_EQ(calls_to(kSidePiece).size(), k.pieces) << std::hex << k.offset_y;
        EXPECT_EQ(phase(), k.phase) << std::hex << k.offset_y;
        EXPECT_EQ(calls_to(kShadow).size(), 1u);
        if (k.phase == 3) {
            EXPECT_EQ(get32(kCoreDepth), 0x00120000u);
            EXPECT_EQ(get8(kGunCells + 1), 1u);
            EXPECT_EQ(get8(kGunCells + 4), 1u);
            EXPECT_EQ(calls_to(kSlowSteps).at(0).r5, 32u);
        }
    }
}

// The countdown is compared as signed. At 0 the speed is unchanged, while at 0xFFFF, which is -1,
// it falls by 0x800 from 0x10000 to 0xF800. Lower values are faster upward, as the offset grows
// more negative during the rise.
TEST_F(CoreObjectTest, RiseSpeedsUpOnlyOnceTheCountdownHasRunOut) {
    put32(kSlot + at::kStepY, 0);
    for (const auto& [timer, vy] : {std::pair{0u, 0x00010000u}, std::pair{0xFFFFu, 0x0000F800u}}) {
        put16(kSlot + at::kPhaseTimer, timer);
        put32(kSlot + at::kVelocityY, 0x00010000);
        frame(2);
        EXPECT_EQ(get32(kSlot + at::kVelocityY), vy);
    }
}

TEST_F(CoreObjectTest, UnfoldWritesTheAnimationWordsAndEndsAfterIndex31) {
    // Indices 0 and 31 are the two ends of three tables of 32 halfwords, each 64 bytes after the
    // one before.
    for (const u32 i : {0u, 31u}) {
        put16(0x060EA132 + 2 * i, 0x0005 + i);
        put16(0x060EA172 + 2 * i, 0x0100 + i);
        put16(0x060EA1B2 + 2 * i, 0xFFF0 + i);
        put16(kSlot + at::kPhaseTimer, i);
        frame(3);
        EXPECT_EQ(word(at::kPhaseTimer), i == 31 ? 300u : i + 1);
        EXPECT_EQ(get16(0x060EE4A0 + 86), 0x0005 + i);
        // One side gets the table value and the other its negative, so the two halves mirror each
        // other.
        EXPECT_EQ(get16(0x060EE4A0 + 68), u16(-(0x0005 + i)));
        EXPECT_EQ(get16(0x060EE4A0 + 70), 0x0100 + i);
        // The value is taken as a signed halfword before it is negated: at index 0, 0xFFF0 is -16
        // and gives 16. At index 31 the sum wraps to 0x000F and gives -15, or 0xFFF1.
        EXPECT_EQ(get16(0x060EE4A0 + 32), u16(-i32(i16(0xFFF0 + i))));
        EXPECT_EQ(phase(), i == 31 ? 4u : 3u);
        EXPECT_EQ(word(at::kPattern), i == 31 ? 0x110u : 0x10Fu);
    }
    EXPECT_EQ(get8(kSideCells + 2), 1u);
    EXPECT_EQ(get8(kSideCells + 6), 1u);
    EXPECT_EQ(get8(kGunCells + 1), 2u);
    EXPECT_EQ(get8(kGunCells + 4), 2u);
    EXPECT_EQ(word(at::kTargetY), 0xFFC4u);
    EXPECT_EQ(word(at::kAuxTimer), 60u);
    EXPECT_EQ(calls_to(0x060E43C0).size(), 2u);
}

// A count of 2 means that a group is gone. With guns and pods gone the arms sweep, and with one
// group left that group gets the order 30. With both present the remainder decides: 1 gives two
// legs and gun volleys, 0 gives one leg and a pod command.
TEST_F(CoreObjectTest, OrdersGoToThePartsByWhatIsGone) {
    struct Case {
        u32 guns, pods, legs_odd, routine, order;
    };
    put32(0x06090120, 32);
    // Each expected order differs from the bytes before it in its table, so reading a neighbouring
    // entry would make the test fail.
    put_bytes(0x060EC2C0, {1, 0x11});
    put_bytes(0x060EC088, {2, 3, 0x22});
    put_bytes(0x060EC138, {4, 5, 0x33});
    const Case cases[] = {
        {2, 2, 0, kArmSweep, 0x11},   {2, 1, 0, kPodCommand, 30},
        {1, 2, 0, kGunVolleys, 30},   {0, 0, 1, kGunVolleys, 0x33}, // two legs
        {0, 0, 0, kPodCommand, 0x22},                               // one leg
    };
    for (const Case& k : cases) {
        returns(kGunsGone, k.guns);
        returns(kPodsGone, k.pods);
        returns(kRemainder, k.legs_odd);
        frame(7);
        // The number of legs is the remainder plus one, held in the same timer that phase 9 later
        // reads as legs left.
        EXPECT_EQ(word(at::kAuxTimer), k.legs_odd + 1);
        const auto sent = calls_to(k.routine);
        ASSERT_EQ(sent.size(), 1u) << k.guns << k.pods;
        EXPECT_EQ(sent[0].r4, k.order);
        EXPECT_EQ(calls_to(kArmSweep).size() + calls_to(kPodCommand).size() + calls_to(kGunVolleys).size(),
                  1u);
        EXPECT_EQ(phase(), 9u);
        EXPECT_EQ(calls_to(kRandom).size(), 1u);
        EXPECT_EQ(calls_to(kRemainder).size(), 1u);
    }
}

// A leg ends once the distance is below 10. With 2700 frames counted the flight goes on to the
// next leg, or to a pause of 10 frames after the last. With 2701 the core escapes instead.
TEST_F(CoreObjectTest, LegEndEscapesOnlyAfterTheFightHasPassedItsLength) {
    struct Case {
        u32 distance, frames, legs, phase;
    };
    const Case cases[] = {
        {10, 2701, 2, 9}, // still flying
        {9, 2700, 2, 8},  // the next leg
        {9, 2700, 1, 10}, // the pause
        {0x10009, 2701, 1, 17},
    };
    for (const Case& k : cases) {
        returns(kLegSpeed, k.distance);
        put16(kSlot + at::kFrameCount, k.frames);
        put16(kSlot + at::kAuxTimer, k.legs);
        frame(9);
        EXPECT_EQ(phase(), k.phase) << k.distance << " " << k.frames;
        EXPECT_EQ(calls_to(kArmsFlight).size(), k.phase == 9 ? 1u : 0u);
        if (k.phase == 17) {
            EXPECT_EQ(calls_to(kRandom).size(), 4u);
            EXPECT_EQ(word(at::kTargetY), 0x9000u);
            EXPECT_EQ(word(at::kSpinTarget), 0xFF00u);
            // An escape reports -1, whereas the core being shot down reports 0.
            EXPECT_EQ(calls_to(kResult).at(0).r4, 0xFFFFFFFFu);
            EXPECT_EQ(get8(kSideCells + 1), 1u);
            EXPECT_EQ(get8(kSideCells + 6), 2u);
        }
        if (k.phase == 10) {
            EXPECT_EQ(word(at::kAuxTimer), 10u);
        }
        EXPECT_EQ(word(at::kFrameCount), k.frames + 1);
    }
}

// Half of 101 is 50 in whole numbers, so 49 switches to phase 11 and 50 does not. Destruction is
// handled first, so a killing hit at 10 points leads to phase 19. The mark 0xFFFF in the
// parts-shed word keeps the switch from happening again.
TEST_F(CoreObjectTest, SharedTailDestroysBeforeItSwitchesAtHalfDamage) {
    struct Case {
        u32 hit, hp, shed, phase;
    };
    const Case cases[] = {
        {0xFFFFFFFF, 10, 0, 19}, // destroyed and below half: no recoil
        {0, 49, 0, 11},
        {0, 50, 0, 10},
        {0, 10, 0xFFFF, 10}, // the switch happens once
    };
    for (const Case& k : cases) {
        put32(kEnemiesDestroyed, 7);
        returns(kHit, k.hit);
        put16(kSlot + at::kHitPoints, k.hp);
        put16(kSlot + at::kHitPointsMax, 101);
        put16(kSlot + at::kPartsShed, k.shed);
        // A pause with frames left keeps phase 10 from ending by itself, so a change of phase can
        // come only from the tail.
        put16(kSlot + at::kAuxTimer, 5);
        frame(10);
        EXPECT_EQ(phase(), k.phase) << k.hp;
        EXPECT_EQ(get32(kEnemiesDestroyed), k.phase == 19 ? 8u : 7u);
        if (k.phase == 19) {
            EXPECT_EQ(calls_to(kScore).at(0).r5, 100000u);
        }
        EXPECT_EQ(calls_to(kGunOrder).size(), k.phase == 11 ? 1u : 0u);
        if (k.phase == 11) {
            EXPECT_EQ(word(at::kPartsShed), 0xFFFFu);
            EXPECT_EQ(calls_to(kPodCommand).at(0).r4, 0xFFFFFFFFu);
        }
    }
}

// The depth gains the speed, 0x20 + 1 = 0x21, and the position on screen is that depth less the
// distance travelled, 0x21 - 5 = 0x1C. The step comes first, as subtracting from the old depth
// would give 0x1B.
TEST_F(CoreObjectTest, SharedTailScrollsTheDepthAndDrawsTheBodyRecord) {
    put32(kCoreDepth, 0x00200000);
    put32(kSlot + at::kVelocityZ, 0x00010000);
    put32(p_stg_s::kTravelPosition, 0x00050000);
    put16(kSlot + at::kPattern, 0x110);
    put16(kSlot + at::kHeading, 0x1234);
    put16(kSlot + at::kBaseColour, 0x4200);
    frame(4);
    EXPECT_EQ(get32(kCoreDepth), 0x00210000u);
    EXPECT_EQ(get32(kSlot + at::kZ), 0x001C0000u);
    EXPECT_EQ(get16(kRecords + 4), 0x110u);
    EXPECT_EQ(get16(kRecords + 78), 0u); // the approach leaves heading 0
    EXPECT_EQ(word(at::kColour), 0x4200u);
    EXPECT_EQ(calls_to(kShadow).at(0).r5, kRecords + 36);
    EXPECT_EQ(addresses().back(), kDraw);
    EXPECT_EQ(calls_to(kDraw).back().r4, kRecords);
    // Phase 4 still shares the tail's drawing and shadow but is not hit-tested.
    EXPECT_TRUE(calls_to(kHit).empty());
}

// The turn needs a player closer than 128 and an angle difference below 0x2000. It then points a
// quarter turn, 0x4000, off the player's direction: 0x7000 becomes 0x3000 and 0x0000 becomes
// 0x4000. In the other cases the rate keeps its 0x1000.
TEST_F(CoreObjectTest, RecoilTurnsAwayFromANearPlayerOnly) {
    struct Case {
        u32 present, distance, direction, abs, spin_rate;
    };
    const Case cases[] = {
        {1, 100, 0x7000, 0x1000, 0x3000}, {1, 100, 0x7000, 0x2000, 0x1000}, // not close enough in direction
        {1, 128, 0x7000, 0x1000, 0x1000},                                   // too far away
        {0, 100, 0x7000, 0x1000, 0x1000},                                   // no player
        {1, 100, 0x0000, 0x1000, 0x4000}, // player on the other side: +quarter
    };
    stand_in(kNearest, nearest_player);
    for (const Case& k : cases) {
        put16(kSlot + at::kSpinRate, 0x1000);
        put16(kSlot + at::kHeading, 0x0ABC);
        put16(kSlot + at::kPartsShed, 0);
        nearest = {k.present, k.distance, k.direction};
        returns(kAbs, k.abs);
        returns(kEaseTurn, 1);
        frame(11);
        EXPECT_EQ(word(at::kSpinRate), k.spin_rate) << std::hex << k.direction << " " << k.distance;
        EXPECT_EQ(word(at::kHeading), 0x0ABCu);
        // This word is 0x1000 in each case, even where the rate itself was changed.
        EXPECT_EQ(word(at::kSpinTarget), 0x1000u);
        EXPECT_EQ(phase(), 12u);
        EXPECT_TRUE(calls_to(kBurst).empty());
    }
}

// The ratio is 31 less the whole depth and stops at 0: depth 0 gives 31, 30 gives 1 and 64 gives
// 0. The end needs a depth above 64, so 64 still runs on and 65 releases the records, frees the
// slot and sets a player flag.
TEST_F(CoreObjectTest, SinkingFadesTheRatioAndEndsTheStageBelowDepth64) {
    struct Case {
        u32 depth, ratio;
        bool ends;
    };
    const Case cases[] = {{0, 31, false}, {30, 1, false}, {64, 0, false}, {65, 0, true}};
    for (const Case& k : cases) {
        // The kind byte is restored for each case because the end of the phase clears it.
        put_bytes(kSlot, {122});
        returns(kRandom, 1);
        // The added half, 0x8000, must be dropped when the depth is reduced to whole units.
        put32(kReferenceEntry + 32, (k.depth << 16) + 0x8000);
        put32(kSlot + at::kZ, 0);
        // The low byte starts at 0x15 and is replaced, while the high byte 0x1F has to survive.
        put16(kRatio2, 0x1F00 | 0x15);
        put16(kPlayerFlags, 0);
        frame(21);
        EXPECT_EQ(word(at::kPhaseTimer), k.depth);
        EXPECT_EQ(get8(kSlot) == 0, k.ends);
        EXPECT_EQ(calls_to(kRelease).size(), k.ends ? 1u : 0u);
        EXPECT_EQ(get16(kPlayerFlags), k.ends ? 0x20u : 0u);
        if (!k.ends) {
            EXPECT_EQ(get16(kRatio2), 0x1F00u | k.ratio) << k.depth;
        }
        EXPECT_EQ(calls_to(kDebris).empty(), k.depth >= 4);
    }
}

// Phase 19 goes straight on into phase 20, so a single frame shows both the last burst's work and
// the first step of the fall.
TEST_F(CoreObjectTest, ShotDownFiresTheLastBurstAndFallsInTheSameFrame) {
    put32(kReferenceEntry + 32, 0xFF000000);
    put32(kSlot + at::kZ, 0);
    put16(kSlot + at::kHeading, 0x0456);
    put16(kSlot + at::kSpinRate, 0x10);
    // The direction is a byte angle with 256 steps to the turn, so 0xC0 is the same as a quarter
    // turn backwards. The target that follows is negative too, 0xF000 or -0x1000.
    returns(kDirection, 0xC0); // a quarter turn back
    frame(19);
    EXPECT_EQ(phase(), 20u);
    EXPECT_EQ(word(at::kSpinTarget), 0xF000u);
    // The heading has already moved by the spin rate, 0x0456 + 0x10 = 0x0466, which shows that the
    // fall ran in this frame.
    EXPECT_EQ(word(at::kHeading), 0x0466u);
    EXPECT_EQ(word(at::kPattern), 0x111u);
    EXPECT_EQ(word(at::kTargetTimer), 89u);
    EXPECT_EQ(calls_to(kRemoveKind).at(0).r4, 123u);
    EXPECT_EQ(calls_to(kResult).at(0).r4, 0u);
    EXPECT_EQ(get32(kSlot + at::kVelocityZ), 0xFFFFFD00u);
    EXPECT_EQ(calls_to(kPlainMove).size(), 1u);
    EXPECT_EQ(calls_to(kShadow).size(), 1u);
}

} // namespace
} // namespace stg_s_test
