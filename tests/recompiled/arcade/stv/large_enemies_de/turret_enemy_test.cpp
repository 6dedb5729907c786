// The turret enemy: set-up of its two variants and its failures, death,
// the sub-states' motion, the depth modes, the exit test, the turret's turn
// and pattern, the shot decision, the animation and the drawing order.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kReserve = 0x0601562A, kLink = 0x060136A4, kClear = 0x060407FA, kOnEntry = 0x06013728;
constexpr u32 kScriptStart = 0x06030BDC, kProject = 0x0600BEF8, kBodyFields = 0x06040DC8, kShadow = 0x0604083C;
constexpr u32 kCopyFlags = 0x06040832, kAtBody = 0x0604105C, kRemainder = enemies_entry::kRemainder;
constexpr u32 kHits = 0x06024826, kScore = 0x06026F26, kWreck = 0x060458D8, kActivate = 0x06005F68;
constexpr u32 kScriptFrame = 0x06030D30, kLimit = 0x06027B34, kAim = 0x0602E6AC, kDistance = 0x0604A47C;
constexpr u32 kSteer = 0x06041CAC, kNearer = 0x0602E804, kToward = 0x060415EC, kMove = 0x06014412;
constexpr u32 kOutOfView = 0x0604AF08, kRelease = 0x06015792, kChildStep = 0x06044F0A, kMayFire = 0x0604230C;
constexpr u32 kShots = 0x0602EFC0, kPhaseStep = 0x0602E5AE, kPlaceView = 0x06040904, kPlaceViewWith = 0x06040A34;
constexpr u32 kQueue = 0x0600E352, kDepthFlag = 0x06040C34, kRandom = enemies_entry::kRandom;
constexpr u32 kToFixed = enemies_entry::kToFixed;
constexpr u32 kEntry = 0x060C1BB4, kPlayerEntry = 0x060C1BB4 + 0x140;
// The handler's own stack frame lies 72 bytes below the test's stack top; its copy of the shot
// list starts 4 bytes in.
constexpr u32 kFrame = stv_test::kStack - 72;

class Turret : public LargeTest {
  protected:
    // Every routine the handler can reach in these tests is replaced by a recorder, so order()
    // shows the complete sequence of a frame. Tests with several cases call this again to start
    // each one from the same state.
    void SetUp() override {
        LargeTest::SetUp();
        put32(kObject + field::kRun, 0);
        g_result[kReserve] = kRun;
        stand_in(kReserve, reserve_run);
        stand_in(kRandom, random_seen);
        stand_in(kLimit, limit_seen);
        stand_in(kRemainder, remainder_stand_in);
        for (u32 t : {kLink, kClear, kOnEntry, kScriptStart, kProject, kBodyFields, kShadow, kCopyFlags, kAtBody, kHits,
                      kScore, kWreck, kActivate, kScriptFrame, kAim, kDistance, kSteer, kNearer, kToward, kMove,
                      kOutOfView, kRelease, kChildStep, kMayFire, kShots, kPhaseStep, kPlaceView, kPlaceViewWith,
                      kQueue, kDepthFlag})
            stand_in(t, answer_for(t));
        put32(kLinkedEntryPointer, kPlayerEntry);
        put32(kGameProgress, 0x45); // reload and range entry 2, hit points entry 4
        // Entry 2 is at byte offset 2 in the reload table and at offset 4 in the halfword range
        // table; entry 4 of the halfword hit point table is at offset 8.
        put8(kFireReloadTable + 2, 40);
        put16(kTurretHitPoints + 8, 300);
        put16(kFireRangeTable + 4, 100);
        // The two counters start at different values, so a rise in one cannot be mistaken for the
        // other.
        put32(kEnemiesAppeared, 7);
        put32(kEnemiesDestroyed, 5);
        put8(kObject + field::kKind, 1);
        // Nine longwords, each with its own offset in the low byte, so a misplaced or missing one
        // is visible in the copy.
        for (u32 k = 0; k < 36; k += 4)
            put32(kTurretShotList + k, 0x0A0B0C00 + k);
    }
    // The stand-ins, one per address.
    static SH2Fn answer_for(u32 t) {
        // The table is built once, on the first call. The recorders are templates on a constant
        // address, so they cannot be made from the loop variable in SetUp and have to be looked
        // up.
        static const std::map<u32, SH2Fn> fns = [] {
            std::map<u32, SH2Fn> m;
#define ADD(a) m[a] = step_in<a>
            ADD(kLink); ADD(kClear); ADD(kOnEntry); ADD(kScriptStart); ADD(kProject); ADD(kBodyFields);
            ADD(kShadow); ADD(kCopyFlags); ADD(kAtBody); ADD(kHits); ADD(kScore); ADD(kWreck); ADD(kActivate);
            ADD(kScriptFrame); ADD(kAim); ADD(kDistance); ADD(kSteer); ADD(kNearer); ADD(kToward); ADD(kMove);
            ADD(kOutOfView); ADD(kRelease); ADD(kChildStep); ADD(kMayFire); ADD(kShots); ADD(kPhaseStep);
            ADD(kPlaceView); ADD(kPlaceViewWith); ADD(kQueue); ADD(kDepthFlag);
#undef ADD
            return m;
        }();
        // at() throws for an address without an entry, so a routine added to the list in SetUp
        // needs an ADD line too.
        return fns.at(t);
    }
    // Both logs are emptied, because some routines are recorded in g_seen and others in g_calls.
    void run_turret() {
        g_seen.clear();
        g_calls.clear();
        call_pushed(f_0603C21C, kObject, 0, 0, 0, {});
    }
    // A running turret enemy in sub-state s.
    void running(u32 state) {
        // Puts the object straight into phase 1, past set-up, so the links that set-up would have
        // made have to be written by hand: the record run and the entry pointer at offset 0xA0.
        put8(kObject + field::kKind, 0xCD);
        put8(kObject + field::kPhase, 1);
        put32(kObject + field::kRun, kRun);
        put32(kObject + 0xA0, kEntry);
        put16(kObject + turret::kState, state);
    }
};

// A low spawn byte of 0xFF makes the attached variant: fixed colour, no colour cycle, not counted
// as appeared. Any other value is a free one, whose colour comes from the cycle count modulo 3
// before the count goes up.
TEST_F(Turret, SetUpOfTheAttachedAndFreeVariants) {
    struct Case {
        u32 spawn, cycle, mode;
        bool attached;
        u32 colour, resting, cycle_after;
    };
    // Counts 0, 1 and 2 give 0x01C0, 0x0700 and 0x0740, and 3 starts over. The count is signed:
    // 0xFFFD is -3, remainder 0, while 0xFFFF gives -1, which matches no colour and leaves the
    // 0x5555 in place. A set mode word ORs 0x2000 into the shown colour but not into the resting
    // one.
    const Case cases[] = {
        {0x12FF, 0, 0, true, 0x21C0, 0x21C0, 0},
        {0x00FE, 0, 0, false, 0x01C0, 0x01C0, 1},
        {0x0010, 1, 0, false, 0x0700, 0x0700, 2},
        {0x0010, 2, 1, false, 0x2740, 0x0740, 3},
        {0x0010, 3, 0, false, 0x01C0, 0x01C0, 4},
        {0x0010, 0xFFFF, 0, false, 0x5555, 0x5555, 0},  // remainder -1: no colour
        {0x0010, 0xFFFD, 0, false, 0x01C0, 0x01C0, 0xFFFE},
        {0x00FF, 0, 1, true, 0x21C0 | 0x2000, 0x21C0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kObject + field::kSpawnFlags, c.spawn);
        put16(kColourCycleCount, c.cycle);
        put16(kPlayerEntry + 0xB0, c.mode);
        // The filler 0x5555 is none of the colours set-up can choose, so an untouched field can be
        // recognised.
        put16(kObject + field::kColour, 0x5555);
        put16(kObject + field::kBaseColour, 0x5555);
        // The low two bits of 0x77 give the child counter 3, and the low five bits of 0x3E give
        // the fire timer 0x1E.
        g_answers = {0x12345677, 0xABCDEF3E};
        run_turret();
        // The variants differ in order as well as in calls: the free one starts its script before
        // the clear, the attached one is placed on its entry after it.
        std::vector<u32> want = {kReserve, kLink};
        if (c.attached)
            want.insert(want.end(), {kClear, kOnEntry});
        else
            want.insert(want.end(), {kScriptStart, kClear});
        want.insert(want.end(), {kProject, kBodyFields, kShadow, kCopyFlags, kRandom, kRandom, kAtBody});
        EXPECT_EQ(order(), want) << std::hex << c.spawn;
        EXPECT_EQ(calls_of(kRemainder).size(), c.attached ? 0u : 3u);
        // Fields compared with themselves are left unchecked; what counts is the object and the 4
        // in the second argument.
        EXPECT_EQ(g_seen[1], (Seen{kLink, kObject, 4, g_seen[1].r6, g_seen[1].r7, g_seen[1].fifth}));
        if (!c.attached) { EXPECT_EQ(g_seen[2].r5, kApproachDescriptor); }
        EXPECT_EQ(get16(kObject + field::kColour), c.colour) << std::hex << c.cycle;
        EXPECT_EQ(get16(kObject + field::kBaseColour), c.resting) << std::hex << c.cycle;
        EXPECT_EQ(get16(kColourCycleCount), c.cycle_after) << std::hex << c.cycle;
        // Only the free variant raises the counter of enemies that appeared, from 7 to 8.
        EXPECT_EQ(get32(kEnemiesAppeared), c.attached ? 7u : 8u);
        EXPECT_EQ(get32(kObject + field::kOffsetZ), c.attached ? 0x01000000u : 0u);
        EXPECT_EQ(get8(kObject + field::kKind), 0xCDu);
        EXPECT_EQ(get8(kObject + field::kPhase), 1u);
        // The low byte of the spawn flags becomes the first sub-state, which is why 0xFF also
        // selects the attached motion later on.
        EXPECT_EQ(get16(kObject + turret::kState), c.spawn & 0xFF);
        EXPECT_EQ(get16(kObject + turret::kChildCounter), 3u);
        EXPECT_EQ(get8(kObject + turret::kFireTimer), 0x1Eu);
        EXPECT_EQ(get8(kObject + turret::kFireReload), 40u);
        EXPECT_EQ(get16(kObject + turret::kHitPoints), 300u);
        EXPECT_EQ(get16(record(0) + rec::kAngle), 0x8000u);
        EXPECT_EQ(get8(kObject + field::kSize), 20u);
        EXPECT_EQ(get16(kObject + field::kDrawMode), 0xA0u);
        EXPECT_EQ(get32(kObject + field::kPatternTable), kBodyPieceTable);
        EXPECT_EQ(get8(kObject + field::kHit), 69u);
        EXPECT_EQ(get8(kObject + field::kCredit), 0x20u);
        EXPECT_EQ(get16(kObject + turret::kWord9E), 0x200u);
        EXPECT_EQ(get8(kObject + turret::kByte98), 1u);
        const Seen fields = seen_of(kBodyFields)[0];
        EXPECT_EQ(fields.r6, kTurretPieceTable);
        EXPECT_EQ(seen_of(kCopyFlags)[0].r4, record(2));
        EXPECT_EQ(seen_of(kAtBody)[0], (Seen{kAtBody, kObject, 0, 0, 0, seen_of(kAtBody)[0].fifth}));
    }
}

TEST_F(Turret, SetUpFailuresFreeTheSlot) {
    // Without a record run nothing may be linked or drawn, so the slot is given up after the first
    // call.
    g_result[kReserve] = 0;
    run_turret();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kObject + field::kKind), 0u);

    SetUp();
    g_result[kLink] = 0xFFFFFFFF;
    run_turret();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kLink}));
    EXPECT_EQ(get8(kObject + field::kKind), 0u);
    EXPECT_EQ(get8(kObject + 0x9D), 3u); // the run stays reserved

    // Another phase: only the shot list reaches the frame.
    SetUp();
    // The shot list is copied into the frame before the phase is looked at, so even a phase with
    // nothing to do leaves the nine longwords there.
    put8(kObject + field::kPhase, 2);
    run_turret();
    EXPECT_TRUE(g_seen.empty());
    for (u32 k = 0; k < 36; k += 4)
        EXPECT_EQ(get32(kFrame + 4 + k), 0x0A0B0C00 + k);
}

TEST_F(Turret, DeathByHitsOrTheGameFlag) {
    // Either cause is enough: a hit test answer of -1 with no flags, or game flag 0x0200 while the
    // hit test reports the enemy alive.
    for (auto [hits, flags] : {std::pair{0xFFFFFFFFu, 0u}, std::pair{1u, 0x0200u}}) {
        SetUp();
        running(0x100);
        g_result[kHits] = hits;
        put16(kGameFlags, flags);
        // The velocity of the linked entry is taken off the enemy's own: 3.0 - 1.0 = 2.0 in x and
        // 3.0 - (-1.0) = 4.0 in y.
        put32(kPlayerEntry + 48, 0x00010000);
        put32(kPlayerEntry + 52, 0xFFFF0000);
        put32(kObject + field::kVelocityX, 0x00030000);
        put32(kObject + field::kVelocityY, 0x00030000);
        put32(kRandomEndHandlers + 4 * 5, 0x06045990);
        // The low three bits of the draw pick the handler: 0x0D & 7 = 5, the table entry filled in
        // just above.
        g_answers = {0x0D};
        run_turret();
        // The score is given and the wreck set up before the draw that picks the next handler;
        // nothing is steered or drawn in this frame.
        EXPECT_EQ(order(), (std::vector<u32>{kHits, kScore, kWreck, kRandom, kActivate}));
        EXPECT_EQ(g_seen[0].r5, kTurretHits);
        EXPECT_EQ(g_seen[1].r5, 0x640u);
        EXPECT_EQ(g_seen[2], (Seen{kWreck, kObject, kTurretWreck, 0, g_seen[2].r7, g_seen[2].fifth}));
        EXPECT_EQ(g_seen[4], (Seen{kActivate, 0x06045990, kObject, g_seen[4].r6, g_seen[4].r7, g_seen[4].fifth}));
        EXPECT_EQ(get32(kObject + field::kVelocityX), 0x00020000u);
        EXPECT_EQ(get32(kObject + field::kVelocityY), 0x00040000u);
        // The destroyed counter goes up once per death, from 5 to 6.
        EXPECT_EQ(get32(kEnemiesDestroyed), 6u);
    }
}

// The state word holds the sub-state in its low byte and flags above it, so most cases are
// followed by how that word changes: 16 becomes 0x110 when the approach target is set, and 0x0407
// becomes 0x0507 when the step flag has been acted on.
TEST_F(Turret, SubStatesMoveTheBody) {
    struct Case {
        const char* why;
        u32 state, spawn, argument, x, y, vx, vy, timer;
        u32 state_after, vx_after, vy_after, timer_after;
        u32 target_x, target_y, heading; // +76, +80, +94
    };
    // A value no sub-state writes, so it shows whether the heading was left alone.
    const u32 keep = 0xDEAD;
    // Approach velocity is the distance to the target divided by 32: 0x00100000 >> 5 = 0x8000. At
    // vy 0x8000 the timer stays at 5. Starting 0x20 closer in y gives 0x7FFF, just under that
    // limit, so the timer runs from 1 to 0 and the state turns to 0x8200. A departure already at
    // 2.5 and -3.0 is at its limits and gains nothing more.
    const Case cases[] = {
        {"approach start, positive side", 16, 0, 0x1234, 0, 0, 0, 0, 0, 0x110, 0, 0, 210, 0x00120000, 0xFF8C0000, keep},
        {"approach start, negative side", 16, 0, 0x1234, 0xFFFFFFFF, 0, 0, 0, 0, 0x110, 0, 0, 210, 0xFFEE0000,
         0xFF8C0000, keep},
        {"approaching, vy 0.5 stops the timer", 0x110, 0, 0, 0, 0, 0, 0, 5, 0x110, 0x00100000 >> 5, 0x8000, 5,
         0x00100000, 0x00100000, keep},
        {"approaching, timer runs out", 0x110, 0, 0, 0, 0x20, 0, 0, 1, 0x8200, 0x8000, 0x7FFF, 0, 0x00100000,
         0x00100000, keep},
        {"departure, positive side", 0x200, 0, 0, 0, 0, 0x00028000, 0xFFFD0000, 0, 0x200, 0x00028000, 0xFFFD0000, 0, 0,
         0, keep},
        {"departure, negative side", 0x200, 0, 0, 0x80000000, 0, 0, 0, 0, 0x200, 0xFFFFFD71, 0xFFFFCCCD, 0, 0, 0, keep},
        {"step flag with heading by side", 0x0407, 0x0400, 0, 0x80000000, 0, 0, 0, 0, 0x0507, 0, 0, 0, 0, 0, 0x6400},
        {"step flag, depth mode 3", 0x0408, 0, 0, 0, 0, 0, 0, 0, 0x3508, 0, 0, 0, 0, 0, keep},
        {"sub-state 7 without the step flag", 0x0007, 0x0400, 0, 0, 0, 0, 0, 0, 0x0007, 0, 0, 0, 0, 0, keep},
    };
    for (const Case& c : cases) {
        SetUp();
        running(c.state);
        put16(kObject + field::kSpawnFlags, c.spawn);
        put16(kObject + turret::kSpawnArgument, c.argument);
        put32(kObject + field::kX, c.x);
        put32(kObject + field::kY, c.y);
        put32(kObject + field::kVelocityX, c.vx);
        put32(kObject + field::kVelocityY, c.vy);
        put16(kObject + turret::kApproachTimer, c.timer);
        put16(kObject + field::kDirection, keep);
        // The target fields are input only while approaching. In the approach start they are
        // results: the high byte 0x12 of the argument becomes 18.0, or -18.0 on the negative side.
        if (c.state == 0x110) {
            put32(kObject + field::kOffsetX, c.target_x);
            put32(kObject + field::kOffsetY, c.target_y);
        }
        run_turret();
        EXPECT_EQ(get16(kObject + turret::kState), c.state_after) << c.why;
        EXPECT_EQ(get32(kObject + field::kVelocityX), c.vx_after) << c.why;
        EXPECT_EQ(get32(kObject + field::kVelocityY), c.vy_after) << c.why;
        EXPECT_EQ(get16(kObject + turret::kApproachTimer), c.timer_after) << c.why;
        EXPECT_EQ(get32(kObject + field::kOffsetX), c.target_x) << c.why;
        EXPECT_EQ(get32(kObject + field::kOffsetY), c.target_y) << c.why;
        EXPECT_EQ(get16(kObject + field::kDirection), c.heading) << c.why;
    }
}

TEST_F(Turret, AttachedAndDistanceKeepingSubStates) {
    // Attached: a random nudge of vy, vx limited, the body placed on its entry.
    running(0xFF);
    // This draw changes vy by -6, from 100 to 94.
    g_answers = {1};
    put32(kObject + field::kVelocityY, 100);
    run_turret();
    EXPECT_EQ(get32(kObject + field::kVelocityY), 94u);
    const auto on_entry = seen_of(kOnEntry);
    ASSERT_EQ(on_entry.size(), 1u);
    EXPECT_EQ(seen_of(kLimit)[0].r5, 0x10000u);
    // 0xFF draws only the body and the turret.
    EXPECT_EQ(seen_of(kQueue).size(), 2u);

    // Distance keeping: steer by the distance, then vy by the screen distance.
    SetUp();
    running(0x100);
    // 40 is the distance to keep; it reaches the steering call unchanged, beside the measured
    // distance 0x00500000 and the aim.
    put16(kObject + turret::kSpawnArgument, 40);
    put16(kObject + field::kScreenY, 10);
    g_result[kAim] = 0xFFFF8000;
    g_result[kDistance] = 0x00500000;
    // An answer of 1 picks the second player, whose screen word is 4 bytes after the first
    // player's.
    g_result[kNearer] = 1;
    put16(0x060BD9C4 + 4, 0xFFD0); // player 2's word: -48, 58 away
    run_turret();
    const auto steer = seen_of(kSteer);
    ASSERT_EQ(steer.size(), 1u);
    EXPECT_EQ(steer[0], (Seen{kSteer, kObject + 16, 0x00500000, 40, 0x1999, 0xFFFF8000}));
    EXPECT_EQ(seen_of(kNearer).size(), 2u);
    // At 10 - (-48) = 58 apart vy gains 0x28F.
    EXPECT_EQ(get32(kObject + field::kVelocityY), 0x028Fu);
    // At -48 - (-80) = 32 apart the gap is too small, and vy falls by 0x7AE instead, to
    // 0xFFFFF852.
    put16(kObject + field::kScreenY, 0xFFB0); // -80: 32 away
    put32(kObject + field::kVelocityY, 0);
    run_turret();
    EXPECT_EQ(get32(kObject + field::kVelocityY), 0xFFFFF852u);
}

TEST_F(Turret, DepthModesStepTowardTheirTargets) {
    struct Case {
        u32 state, spawn, argument, target, step;
    };
    // The top digit of the state picks the target depth: 1 is zero, 2 the depth of the linked
    // entry, 3 the spawn argument as a whole number if spawn flag 0x200 is set and -64.0 if not.
    // Spawn flag 0x100 makes the step follow the speed: 3.0 + 4.0 in mode 1 and 3.0 + 2.0 in mode
    // 2. Mode 3 keeps its plain 2.0.
    const Case cases[] = {
        {0x1000, 0, 0, 0, 0x20000},
        {0x1000, 0x100, 0, 0, 0x30000 + 0x40000},
        {0x2000, 0, 0, 0x00400000, 0x20000},
        {0x2000, 0x100, 0, 0x00400000, 0x30000 + 0x20000},
        {0x3000, 0x200, 0xFFF0, 0xFFF00000, 0x20000},
        {0x3000, 0x100, 0, 0xFFC00000, 0x20000},
    };
    for (const Case& c : cases) {
        SetUp();
        running(c.state | 0x55);
        put32(kEntry + 32, 0x00400000);
        // The speed is negative on purpose: the step has to use its magnitude, or mode 1 would
        // give 1.0 instead of 7.0.
        put32(0x0608DB80, 0xFFFD0000); // |speed| = 3.0
        put16(kObject + field::kSpawnFlags, c.spawn);
        put16(kObject + turret::kSpawnArgument, c.argument);
        run_turret();
        const auto toward = seen_of(kToward);
        ASSERT_EQ(toward.size(), 1u) << std::hex << c.state;
        EXPECT_EQ(toward[0].r4, kObject + field::kZ);
        EXPECT_EQ(toward[0].r5, c.target) << std::hex << c.state << " " << c.spawn;
        EXPECT_EQ(toward[0].r6, c.step) << std::hex << c.state << " " << c.spawn;
    }
    // Departure: no depth mode, no step.
    SetUp();
    // 0x8200 has the exit bit but none of the depth digits, so the depth must be left alone.
    running(0x8200);
    run_turret();
    EXPECT_TRUE(seen_of(kToward).empty());
}

TEST_F(Turret, TheExitTestEndsTheFrame) {
    // The exit bit 0x8000 enables the test. Once out of view, the record run is released, the slot
    // freed and the frame ended before the turret, the shots and the drawing, which would
    // otherwise work on released records.
    running(0x8200);
    g_result[kOutOfView] = 0xFFFFFFFF;
    run_turret();
    EXPECT_EQ(order(), (std::vector<u32>{kHits, kScriptFrame, kLimit, kLimit, kMove, kOutOfView, kRelease}));
    EXPECT_EQ(get8(kObject + field::kKind), 0u);
    // Without the exit bit the test is not made.
    SetUp();
    running(0x0200);
    // The same answer is prepared, so it is the missing bit alone that keeps the enemy alive.
    g_result[kOutOfView] = 0xFFFFFFFF;
    run_turret();
    EXPECT_TRUE(seen_of(kOutOfView).empty());
    EXPECT_EQ(get8(kObject + field::kKind), 0xCDu);
}

// Each frame turns the turret first, picks its pattern from the new angle and only then decides on
// a shot, so a shot is always judged by the angle after the turn.
TEST_F(Turret, TurretTurnsShowsItsPatternAndFires) {
    struct Case {
        const char* why;
        u32 state, hold, angle, aim, timer, may_fire, z;
        bool turned, fired;
        u32 pattern, timer_after;
    };
    // State bit 0x4000 allows aimed fire, which needs the timer at 0, the aim in the cone, the
    // range answer, a depth below 2.0 and no exit bit. Bit 0x0800 is a requested shot: it fires
    // with 7 left on the timer and with the aim far off. 0xF500 and 0xF4FF lie on the two sides of
    // the edge between patterns 1 and 32.
    const Case cases[] = {
        {"aimed, in the cone", 0x4000, 0, 0x0000, 0x0100, 0, 1, 0, true, true, 1, 40 + 5},
        {"aimed, the timer runs", 0x4000, 0, 0x0400, 0x0400, 9, 1, 0, true, false, 2, 8},
        {"aimed, out of the cone", 0x4000, 0, 0x7C00, 0xFFFF8000, 0, 1, 0, true, false, 17, 0},
        {"aimed, out of range", 0x4000, 0, 0xF500, 0xF500, 0, 0, 0, true, false, 1, 0},
        {"aimed, too deep", 0x4000, 0, 0xF4FF, 0xF4FF, 0, 1, 0x20000, true, false, 32, 0},
        {"exit bit stops aimed fire", 0xC000, 0, 0x8000, 0xFFFF8000, 0, 1, 0, true, false, 18, 0},
        {"requested shot needs no aim", 0x0800, 0, 0x4000, 0xFFFFC000, 7, 1, 0xFFFE0001, true, true, 9, 45},
        {"held turret: aim taken as 0", 0x4000, 1, 0x1F00, 0x4000, 0, 1, 0, false, true, 0x77, 45},
    };
    // One entry per case, in the same order. 0x7C00 toward 0x8000 stops after 0x200 at 0x7E00.
    // From 0x4000 the aim 0xC000 is exactly half a turn away, and the turret goes down, to 0x3E00.
    const u32 angles_after[] = {0x0100, 0x0400, 0x7E00, 0xF500, 0xF4FF, 0x8000, 0x3E00, 0x1F00};
    for (const Case& c : cases) {
        SetUp();
        // A requested shot starts with both bits of 0x0C00 set, so that their clearing can be
        // checked; the next line takes them out again for the aimed cases.
        running(c.state | 0x0C00 | 0x55);
        if ((c.state & 0x0800) == 0) put16(kObject + turret::kState, c.state | 0x55);
        put16(kObject + turret::kHold, c.hold);
        put16(record(0) + rec::kAngle, c.angle);
        // 0x77 lies outside the 32 turret patterns, so a held turret, which keeps its pattern, can
        // be told from one that was redrawn.
        put16(record(0) + rec::kPattern, 0x77);
        put8(kObject + turret::kFireTimer, c.timer);
        put8(kObject + turret::kFireReload, 40);
        put32(kObject + field::kZ, c.z);
        g_result[kAim] = c.aim;
        g_result[kMayFire] = c.may_fire;
        // The low bits of the draw, 5, are added to the reload of 40, so the timer reads 45 after
        // a shot.
        g_answers = {0x25};
        run_turret();
        const auto aims = seen_of(kAim);
        EXPECT_EQ(aims.size(), c.turned ? 1u : 0u) << c.why;
        // The turn by at most 0x200 along the shorter arc (the game's step).
        EXPECT_EQ(get16(record(0) + rec::kAngle), angles_after[&c - cases]) << c.why;
        EXPECT_EQ(get16(record(0) + rec::kPattern), c.pattern) << c.why;
        const auto shots = seen_of(kShots);
        ASSERT_EQ(shots.size(), c.fired ? 1u : 0u) << c.why;
        if (c.fired) {
            // The shot leaves along the shown pattern and not the exact angle: pattern 9 gives 8
            // << 11 = 0x4000 although the turret stands at 0x3E00. The shot list passed is the
            // copy in the stack frame.
            EXPECT_EQ(shots[0], (Seen{kShots, kObject, kFrame + 4, (c.pattern - 1) << 11 & 0xFFFFFFFF, 0x100, 64}))
                << c.why;
            EXPECT_EQ(get16(kObject + turret::kState) & 0x0C00, 0u) << c.why;
        }
        EXPECT_EQ(get8(kObject + turret::kFireTimer), c.timer_after) << c.why;
        // The animation runs with the timer as it stands after the shot.
        const auto phase = seen_of(kPhaseStep);
        ASSERT_EQ(phase.size(), 1u);
        // A shot in this frame already counts here: 45 + 64 = 109. Stepping the animation before
        // the shot would pass the old timer.
        EXPECT_EQ(phase[0].r5, c.timer_after + 64) << c.why;
    }
}

TEST_F(Turret, TheFrameDrawsCopiesBodyAndTurret) {
    running(0x0055);
    // The angle equals the aim, so the turret stays put and shows pattern 9, which the second
    // placement call receives as its third argument.
    put16(record(0) + rec::kAngle, 0x4000);
    g_result[kAim] = 0x4000;
    // The step answers with a frame number from 0, and the body's pattern is one higher, 7.
    g_result[kPhaseStep] = 6;
    put32(kFragmentTemplates, 0x06072F00);
    // Nine different values, so the child step's fifth argument, 0x100, can be recognised as the
    // first of them.
    for (u32 k = 0; k < 9; k++)
        put32(0x06072F00 + 4 * k, 0x100 + k);
    run_turret();
    EXPECT_EQ(order(), (std::vector<u32>{kHits, kScriptFrame, kMove, kChildStep, kAim, kAtBody, kPhaseStep, kPlaceView,
                                         kPlaceViewWith, kQueue, kQueue, kQueue, kQueue, kDepthFlag}));
    const Seen child = seen_of(kChildStep)[0];
    EXPECT_EQ(child, (Seen{kChildStep, kObject, 0x0800, kObject + 124, child.r7, 0x100}));
    EXPECT_EQ(get16(kObject + field::kPattern), 7u);
    EXPECT_EQ(seen_of(kPlaceView)[0], (Seen{kPlaceView, kObject, 0x8001, 2, 3, seen_of(kPlaceView)[0].fifth}));
    EXPECT_EQ(seen_of(kPlaceViewWith)[0], (Seen{kPlaceViewWith, kObject, 0x8002, 9, 2, 3}));
    const auto queued = seen_of(kQueue);
    // Records 1 and 2, the copies, are queued before the body and the turret in record 0 after it.
    // The depth flag call comes last, once all four are in the queue.
    EXPECT_EQ(queued[0].r4, record(1));
    EXPECT_EQ(queued[1].r4, record(2));
    EXPECT_EQ(queued[2].r4, kObject + 16);
    EXPECT_EQ(queued[3].r4, record(0));
    EXPECT_EQ(seen_of(kDepthFlag)[0].r6, 1u);
}

} // namespace
} // namespace large_test
