// The twin-gun large enemy: its set-up (reservation, variants, bank value,
// pattern 16, draws), its ends (destroyed or at the course depth, on or off
// screen, leaving the view) and the order in which a frame queues records.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kReserve = 0x0601562A, kClear = 0x060407FA, kShadow = 0x0604083C, kFill = 0x06040D90;
constexpr u32 kHeight = 0x06027428, kScriptStart = 0x06030BDC, kProject = 0x0600BEF8, kParts = 0x0602EF48;
constexpr u32 kAnimate = 0x060141CC, kPlaceGuns = 0x06040E2C, kHits = 0x06024A90, kOff = 0x0604ADD2;
constexpr u32 kRelease = 0x06015792, kScore = 0x06026F26, kWreck = 0x060458D8, kActivate = 0x06005F68;
constexpr u32 kScriptFrame = 0x06030D30, kPatternStep = 0x0603B5E8, kMove = 0x06014412, kOutOfView = 0x0604AF08;
constexpr u32 kPlaceShadow = 0x0604086A, kGuns = 0x0603BB50, kDecide = 0x0603CBC0, kQueue = 0x0600E352;
constexpr u32 kFarMark = 0x06040C34, kRandom = enemies_entry::kRandom;
constexpr u32 kEntry = 0x060C1BB4;
// This is 32.0 in 16.16. The enemy ends when its depth is at or below this value, so the cases
// place it just above, on or below the line.
constexpr u32 kCourse = 0x00200000;

class TwinGun : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        // The reservation succeeds unless a test sets 0 here. The object's run pointer is cleared
        // beside it, so a run found later must come from the reservation.
        g_result[kReserve] = kRun;
        put32(kObject + field::kRun, 0);
        stand_in(kReserve, reserve_run);
        stand_in(kRandom, random_seen);
// The address is needed twice, as the place to replace and as the template argument that names the
// call in the log. The macro keeps the two the same.
#define STAND_IN(t) stand_in(t, step_in<t>)
        STAND_IN(kClear);
        STAND_IN(kShadow);
        STAND_IN(kFill);
        STAND_IN(kHeight);
        STAND_IN(kScriptStart);
        STAND_IN(kProject);
        STAND_IN(kParts);
        STAND_IN(kAnimate);
        STAND_IN(kPlaceGuns);
        STAND_IN(kHits);
        STAND_IN(kOff);
        STAND_IN(kRelease);
        STAND_IN(kScore);
        STAND_IN(kWreck);
        STAND_IN(kActivate);
        STAND_IN(kScriptFrame);
        STAND_IN(kPatternStep);
        STAND_IN(kMove);
        STAND_IN(kOutOfView);
        STAND_IN(kPlaceShadow);
        STAND_IN(kGuns);
        STAND_IN(kDecide);
        STAND_IN(kQueue);
        STAND_IN(kFarMark);
#undef STAND_IN
        put32(kLinkedEntryPointer, kEntry);
        put32(kEntry + kCourseDepth, kCourse);
        put16(kEntry + kCourseMode, 0);
        put32(kCurrentStage, 2);
        put32(kGameProgress, 0x45); // hit points entry 4, gun period entry 2
        // Hit points are words indexed by 0x45 >> 4 = 4, hence byte 8; gun periods are bytes
        // indexed by 0x45 >> 5 = 2. Different numbers in the paired tables show which one was
        // read.
        put16(kTwinGunHitPoints + 8, 120);
        put16(kTwinGunHitPointsStage6 + 8, 150);
        put8(kTwinGunPeriods0 + 2, 33);
        put8(kTwinGunPeriods1 + 2, 44);
        // Unequal starting counts tell the two counters apart: set-up takes the first to 8, and a
        // destroyed enemy takes the second to 6.
        put32(kEnemiesAppeared, 7);
        put32(kEnemiesDestroyed, 5);
        // Kind 1 differs from both outcomes, 0xCB after a good set-up and 0 for a freed slot.
        put8(kObject + field::kKind, 1);
    }
    void run_handler() {
        g_seen.clear();
        call_pushed(f_0603B094, kObject, 0, 0, 0, {});
    }
    // Call this after SetUp(), which clears the run pointer and sets another kind. The depth is
    // 1.0 beyond the course depth, so no end is triggered unless a test moves it.
    void running() {
        put8(kObject + field::kPhase, 1);
        put8(kObject + field::kKind, 0xCB);
        put32(kObject + field::kRun, kRun);
        put32(kObject + field::kZ, kCourse + 0x10000);
    }
};

TEST_F(TwinGun, SetUpOfEitherVariant) {
    struct Case {
        u32 spawn, pattern;
        u32 variant, colour, records, offsets, period, bank;
    };
    // The bank value fits the low four spawn bits times 5, negated by bit 4: 0x03 gives 15, 0x1F
    // gives -(15 x 5) = -75, and 0x10 gives 0. Bit 8 picks the variant, with its colour, records,
    // offsets and gun period.
    const Case cases[] = {
        {0x0003, 4, 0, 0x200, kTwinGunRecords0, kTwinGunOffsets0, 33, 15},
        {0x011F, 5, 1, 0x280, kTwinGunRecords1, kTwinGunOffsets1, 44, u32(-75) & 0xFFFF},
        {0x0010, 6, 0, 0x200, kTwinGunRecords0, kTwinGunOffsets0, 33, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kObject + field::kSpawnFlags, (0xFF00 & ~0x100u) | c.spawn);
        // On entry the bank field holds the pattern number. Set-up must move it to its own field
        // before writing the bank value over it.
        put16(kObject + field::kBank, c.pattern);
        // The draws are used in order. The first gives the draw counter, 0x77 AND 3 = 3. The other
        // two give the gun countdowns from their low five bits: 0x3E becomes 0x1E, and 0x1F stays.
        g_answers = {0x12345677, 0xABCDEF3E, 0x1111111F};
        run_handler();
        const bool v1 = c.variant == 1;
        std::vector<u32> want = {kReserve, kClear, kShadow, kFill, kRandom, kScriptStart, kProject, kParts};
        // Variant 1 starts a script on both gun records, which puts two extra calls before the
        // guns are placed.
        if (v1) want.insert(want.end(), {kAnimate, kAnimate});
        want.insert(want.end(), {kPlaceGuns, kRandom, kRandom});
        EXPECT_EQ(order(), want) << c.spawn;
        // Three records are reserved, 96 bytes apart: the two guns at the run's start and at +96,
        // and the shadow at +192.
        EXPECT_EQ(g_seen[0], (Seen{kReserve, kObject, 3, 0, 0, 0}));
        EXPECT_EQ(g_seen[1].r5, 0u);
        EXPECT_EQ(g_seen[2].r5, 2u);
        EXPECT_EQ(g_seen[3].r4, kRun);
        EXPECT_EQ(g_seen[3].r5, c.records);
        // Counted from the end, because variant 1's two extra calls shift the position from the
        // front.
        const Seen& guns = g_seen[want.size() - 3];
        EXPECT_EQ(guns, (Seen{kPlaceGuns, kRun, kObject + 16, c.offsets, guns.r7, guns.fifth}));
        EXPECT_EQ(get8(kObject + field::kKind), 0xCBu);
        EXPECT_EQ(get8(kObject + field::kPhase), 1u);
        EXPECT_EQ(get16(kObject + field::kVariant), c.variant);
        EXPECT_EQ(get16(kObject + field::kColour), c.colour);
        EXPECT_EQ(get16(kObject + twin::kNormalColour), c.colour);
        EXPECT_EQ(get16(kObject + field::kPatternNumber), c.pattern);
        EXPECT_EQ(get16(kObject + field::kBank), c.bank) << c.spawn;
        // The five bits that gave the bank value are cleared from the spawn flags once used.
        EXPECT_EQ(get16(kObject + field::kSpawnFlags) & 0x1F, 0u);
        EXPECT_EQ(get16(kObject + twin::kDrawCounter), 3u);
        EXPECT_EQ(get16(record(0) + twin::kGunCountdown), 0x1Eu);
        EXPECT_EQ(get16(record(1) + twin::kGunCountdown), 0x1Fu);
        EXPECT_EQ(get8(kObject + twin::kGunPeriod), c.period);
        EXPECT_EQ(get16(kObject + twin::kHitPoints), 120u);
        EXPECT_EQ(get16(record(0) + rec::kDrawMode), 0x80u);
        EXPECT_EQ(get16(kObject + field::kDrawMode), 0x80u);
        EXPECT_EQ(get8(kObject + field::kSize), 66u);
        EXPECT_EQ(get32(kObject + field::kPatternTable), kTwinGunPatterns);
        EXPECT_EQ(get8(kObject + 144), 0x20u);
        EXPECT_EQ(get8(kObject + 145), 0xC5u);
        EXPECT_EQ(get16(kObject + twin::kWeight), 0x800u);
        EXPECT_EQ(get8(kObject + twin::kStrength), 1u);
        EXPECT_EQ(get32(kEnemiesAppeared), 8u);
        if (v1) {
            // Entries 8 and 9 follow the eight calls both variants share, and exist just for
            // variant 1.
            EXPECT_EQ(g_seen[8].r4, kRun);
            EXPECT_EQ(g_seen[9].r4, kRun + 96);
            EXPECT_EQ(g_seen[8].r5, kTwinGunScript);
            EXPECT_EQ(get16(record(0) + rec::kPattern), 5u);
            EXPECT_EQ(get16(record(1) + rec::kPattern), 5u);
        }
    }
}

TEST_F(TwinGun, SetUpEdges) {
    // No run: the slot frees itself, nothing drawn or counted.
    g_result[kReserve] = 0;
    run_handler();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kObject + field::kKind), 0u);
    EXPECT_EQ(get8(kObject + field::kPhase), 0u);
    EXPECT_EQ(get32(kEnemiesAppeared), 7u);

    // Pattern 16 by the course mode; stage 6's hit points.
    struct Case {
        u32 mode, stage;
        u32 z, pattern, credit, points;
        bool height;
    };
    // Mode 1 keeps pattern 16 and leaves bytes 144 and 145 at 0. Modes 0 and 2 add 256 to the
    // pattern, 16 + 256 = 272, set those bytes to 0x20 and 0xC5, and ask for the height. The stage
    // 6 row reads the other hit point table, 150 instead of 120.
    const Case cases[] = {{1, 2, kCourse - 0x200000, 16, 0, 120, false},
                          {0, 2, 0, 272, 0x20, 120, true},
                          {2, 6, 0, 272, 0x20, 150, true}};
    for (const Case& c : cases) {
        SetUp();
        put16(kEntry + kCourseMode, c.mode);
        put32(kCurrentStage, c.stage);
        put16(kObject + field::kBank, 16);
        // The depth starts at an odd value, so the expected one must have been written by set-up.
        put32(kObject + field::kZ, 0x12345678);
        run_handler();
        EXPECT_EQ(get32(kObject + field::kZ), c.z) << c.mode;
        EXPECT_EQ(get16(kObject + field::kPatternNumber), c.pattern);
        EXPECT_EQ(get8(kObject + 144), c.credit);
        EXPECT_EQ(get8(kObject + 145), c.credit ? 0xC5u : 0u);
        EXPECT_EQ(get16(kObject + twin::kHitPoints), c.points);
        const auto height = seen_of(kHeight);
        ASSERT_EQ(height.size(), c.height ? 1u : 0u);
        if (c.height) {
            EXPECT_EQ(height[0].r4, kObject + 16);
            EXPECT_EQ(height[0].r5, 0u);
        }
    }
    // Any phase but 0 or 1 does nothing.
    SetUp();
    // Phase 2 must return before the first call, so the log stays empty.
    put8(kObject + field::kPhase, 2);
    run_handler();
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(TwinGun, EndsByHitsOrCourseDepthOnAndOffScreen) {
    struct Case {
        u32 hits, z, mode, stage, off;
        bool ends;
    };
    // A nonzero hit answer ends the enemy at any depth tried here. The depth ends it at exactly
    // kCourse but not one unit above, and not in course mode 1 or stage 6. For both causes, a
    // nonzero answer from kOff then selects the off-screen end.
    const Case cases[] = {
        {0xFFFFFFFF, kCourse + 0x10000, 0, 2, 0, true},
        {0xFFFFFFFF, kCourse + 0x10000, 0, 2, 0xFFFFFFFF, true},
        {0, kCourse, 0, 2, 0, true},
        {0, kCourse, 0, 2, 0xFFFFFFFF, true},
        {0, kCourse + 1, 0, 2, 0, false},
        {0, kCourse, 1, 2, 0, false},
        {0, kCourse - 0x10000, 0, 6, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        running();
        put32(kObject + field::kZ, c.z);
        put16(kEntry + kCourseMode, c.mode);
        put32(kCurrentStage, c.stage);
        // A nonzero direction makes its clearing in the on-screen end visible.
        put16(kObject + field::kDirection, 0x1234);
        // The draw 0x19 selects follow-up 0x19 AND 15 = 9, and the table holds longwords, so the
        // entry lies at 4 * 9.
        put32(kTwinGunFollowUps + 4 * 9, 0x06039999);
        g_result[kHits] = c.hits;
        g_result[kOff] = c.off;
        g_answers = {0x00000019};
        run_handler();
        const auto seq = order();
        if (!c.ends) {
            // When nothing ends the enemy, the script frame comes straight after the hit test; the
            // off-screen test is not made.
            EXPECT_EQ(seq[1], kScriptFrame) << c.z;
            continue;
        }
        // Off screen the object is released without score, wreck or follow-up, and the destroyed
        // count stays at 5.
        if (c.off) {
            EXPECT_EQ(seq, (std::vector<u32>{kHits, kOff, kRelease})) << c.z;
            EXPECT_EQ(get8(kObject + field::kKind), 0u);
            EXPECT_EQ(get32(kEnemiesDestroyed), 5u);
        } else {
            // On screen the score of 10000 and the wreck come before the draw. The drawn follow-up
            // is then activated on the same object, so this path does not release it.
            EXPECT_EQ(seq, (std::vector<u32>{kHits, kOff, kScore, kWreck, kRandom, kActivate})) << c.z;
            EXPECT_EQ(g_seen[2].r5, 10000u);
            EXPECT_EQ(g_seen[3], (Seen{kWreck, kObject, kTwinGunWreck, 2, g_seen[3].r7, g_seen[3].fifth}));
            EXPECT_EQ(g_seen[5].r4, 0x06039999u);
            EXPECT_EQ(g_seen[5].r5, kObject);
            EXPECT_EQ(get16(kObject + field::kDirection), 0u);
            EXPECT_EQ(get32(kEnemiesDestroyed), 6u);
            EXPECT_EQ(get8(kObject + field::kKind), 0xCBu); // the activation's to write
        }
        EXPECT_EQ(g_seen[0].r5, kTwinGunHits);
    }
}

TEST_F(TwinGun, FrameMovesPlacesAndQueuesByTheDrawDecision) {
    struct Case {
        u32 stage, decision, z;
        bool shadow, drawn, decided;
    };
    // In stage 2 a decision of 0 draws nothing, 1 draws without the shadow, and 256 also allows
    // the shadow, provided the depth is more than 16.0 beyond the course depth: 0x100001 passes,
    // 0x100000 does not. Stage 6 draws without asking, and depth still rules its shadow.
    const Case cases[] = {
        {2, 256, kCourse + 0x100001, true, true, true},
        {2, 256, kCourse + 0x100000, false, true, true},
        {2, 1, kCourse + 0x200000, false, true, true},
        {2, 0, kCourse + 0x200000, false, false, true},
        {6, 0, kCourse + 0x200000, true, true, false},
        {6, 0, kCourse - 0x10000, false, true, false},
    };
    put32(kTwinGunAttack, 0x06077777);
    for (const Case& c : cases) {
        SetUp();
        running();
        put32(kCurrentStage, c.stage);
        put32(kObject + field::kZ, c.z);
        // The variant is tested as zero or nonzero, so 0x10 takes the second offset table just as
        // 1 would.
        put16(kObject + field::kVariant, 0x10);
        g_result[kDecide] = c.decision;
        run_handler();
        // Movement comes before placing, so shadow and guns follow the new position. The shadow is
        // queued before the projection, the other records after it, and the far mark closes the
        // frame.
        std::vector<u32> want = {kHits, kScriptFrame, kPatternStep, kMove, kPlaceShadow, kPlaceGuns, kGuns};
        if (c.decided) want.push_back(kDecide);
        if (c.shadow) want.push_back(kQueue);
        want.push_back(kProject);
        if (c.drawn) want.insert(want.end(), {kQueue, kQueue, kQueue});
        want.push_back(kFarMark);
        EXPECT_EQ(order(), want) << c.stage << " " << c.decision << " " << c.z;
        std::vector<u32> queued;
        for (const Seen& s : seen_of(kQueue))
            queued.push_back(s.r4);
        std::vector<u32> want_queued;
        if (c.shadow) want_queued.push_back(kRun + 192);
        // The body, at +16 in the object, is queued before the two gun records.
        if (c.drawn) want_queued.insert(want_queued.end(), {kObject + 16, kRun, kRun + 96});
        EXPECT_EQ(queued, want_queued);
        EXPECT_EQ(seen_of(kPlaceShadow)[0].r5, 0xFFFF8002u);
        EXPECT_EQ(seen_of(kPlaceGuns)[0].r6, kTwinGunOffsets1);
        EXPECT_EQ(seen_of(kFarMark)[0], (Seen{kFarMark, kObject, 0, 2, seen_of(kFarMark)[0].r7, seen_of(kFarMark)[0].fifth}));
        if (c.decided) {
            const Seen d = seen_of(kDecide)[0];
            // The last two arguments are addresses of two words in the object, at +122 and +124.
            EXPECT_EQ(d, (Seen{kDecide, kObject, 0, 2, kObject + 122, kObject + 124}));
        }
    }
}

TEST_F(TwinGun, LeavingTheViewVolumeEndsOnlyWithBit7) {
    // The view test answers "out" in both rows. Without bit 7 of the spawn flags it is not even
    // called, and the frame goes on to place the guns.
    for (u32 flags : {0x80u, 0x00u}) {
        SetUp();
        running();
        put16(kObject + field::kSpawnFlags, flags);
        put16(kObject + field::kVariant, 0);
        g_result[kOutOfView] = 0xFFFFFFFF;
        run_handler();
        if (flags) {
            // The view test comes right after the move, so an enemy that has left is released
            // before its shadow or guns are placed or queued.
            EXPECT_EQ(order(), (std::vector<u32>{kHits, kScriptFrame, kPatternStep, kMove, kOutOfView, kRelease}));
            EXPECT_EQ(get8(kObject + field::kKind), 0u);
        } else {
            EXPECT_TRUE(seen_of(kOutOfView).empty());
            EXPECT_EQ(seen_of(kPlaceGuns)[0].r6, kTwinGunOffsets0);
            EXPECT_EQ(get8(kObject + field::kKind), 0xCBu);
        }
    }
}

} // namespace
} // namespace large_test
