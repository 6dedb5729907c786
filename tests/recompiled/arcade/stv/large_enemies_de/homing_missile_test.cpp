// The carried homing missile: set-up and its two draws, the sideways swing by
// the carrier's speed, the carrier lost, the break-away, homing, the launch
// delay and thrust, being shot down, and the order of its drawing.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kReserve = 0x0601562A, kClear = 0x060407FA, kShadow = 0x0604083C, kProject = 0x0600BEF8;
constexpr u32 kKeep = 0x060447EA, kHits = 0x06024826, kBurst = 0x06042974, kScore = 0x06026F26;
constexpr u32 kRelease = 0x06015792, kActivate = 0x06005F68, kOutside = 0x0604AF96, kLimit = 0x06027B34;
constexpr u32 kAim = 0x0602E6AC, kTurn = 0x0602E8B2, kVelocity = 0x060423E0, kMove = 0x06014412;
constexpr u32 kShadowOffset = 0x060409A0, kQueue = 0x0600E0C0, kRandom = enemies_entry::kRandom;
const u32 kCarrier = enemies_test::slot(100);
constexpr u32 kPlacedX = 0x00100000;

// Placement on the carrier: x put at kPlacedX, or the answer 1 when lost.
void keep(SH2Context& ctx) {
    // The call is logged before the answer is chosen, so a lost carrier still shows up in the
    // order of calls.
    g_seen.push_back({kKeep, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], 0});
    ctx.r[0] = g_result[kKeep];
    // x is written on the answer 0 alone. A later comparison with kPlacedX plus or minus a lag
    // therefore sees the handler's swing and nothing left over from an earlier frame.
    if (ctx.r[0] == 0) st32(ctx.r[4] + 52, kPlacedX);
    rts(ctx);
}
// The heading r4 toward r5 by at most r6 along the shorter arc.
void turn(SH2Context& ctx) {
    g_seen.push_back({kTurn, ctx.r[4], ctx.r[5], ctx.r[6], 0, 0});
    // The cut to 16 bits drops a sign-extended upper half of r4, and reading it as signed picks
    // the shorter way round. From 0xFFC0 to 0x0040 the difference is 0x80, so the turn runs up
    // through 0; from 0x3000 to 0xD000 it is 0xA000, that is -0x6000, so the turn runs down.
    const i32 d = i16(u16(ctx.r[5] - ctx.r[4]));
    const i32 s = i32(ctx.r[6]);
    // The difference is held within -s to s and the sum wraps to 16 bits: 0x3000 with d = -0x6000
    // and s = 256 gives 0x2F00.
    ctx.r[0] = (ctx.r[4] + u32(d > s ? s : d < -s ? -s : d)) & 0xFFFF;
    rts(ctx);
}

class HomingMissile : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        // By default a record is granted, at kRun. The case without a free record overrides this
        // with 0.
        g_result[kReserve] = kRun;
        stand_in(kReserve, reserve_run);
        stand_in(kRandom, random_seen);
        stand_in(kKeep, keep);
        stand_in(kLimit, limit_seen);
        stand_in(kTurn, turn);
#define STAND_IN(t) stand_in(t, step_in<t>)
        STAND_IN(kClear);
        STAND_IN(kShadow);
        STAND_IN(kProject);
        STAND_IN(kHits);
        STAND_IN(kBurst);
        STAND_IN(kScore);
        STAND_IN(kRelease);
        STAND_IN(kActivate);
        STAND_IN(kOutside);
        STAND_IN(kAim);
        STAND_IN(kVelocity);
        STAND_IN(kMove);
        STAND_IN(kShadowOffset);
        STAND_IN(kQueue);
#undef STAND_IN
        // The eight lag words run from 0x11 to 0x88, all different and none zero, so the size of a
        // shift names the entry that was used.
        for (u32 i = 0; i < 8; i++)
            put16(kMissileLag + 2 * i, 0x11 * (i + 1));
        // Progress 0x35 goes with the hit-point word at offset 6, entry 3 (0x35 >> 4 = 3). The
        // set-up test expects its 40.
        put32(kGameProgress, 0x35);
        put16(kMissileHitPoints + 6, 40);
        put8(kObject + field::kKind, 1);
        put32(kObject + field::kParent, kCarrier);
        put8(kCarrier + field::kKind, 0x42);
        put16(kCarrier + field::kDirection, 0x1200);
    }
    // Both logs are emptied first, so that indexes such as g_seen[4] count within one frame.
    // g_answers and g_result are left as they are: a result set for one frame still holds in the
    // next.
    void run_handler() {
        g_seen.clear();
        g_calls.clear();
        call_pushed(f_060394C0, kObject, 0, 0, 0, {});
    }
    // Puts the object into the state the set-up leaves, without running it. Tests call this before
    // every frame of a loop because the handler may itself move the sub-state on to 1.
    void carried() {
        put8(kObject + field::kPhase, 1);
        put8(kObject + field::kKind, 0xD3);
        put32(kObject + field::kRun, kRun);
        put16(kObject + missile::kSubState, 0);
    }
    void flying(u32 delay, u32 speed) {
        carried();
        put16(kObject + missile::kSubState, 1);
        put16(kObject + missile::kDelay, delay);
        put16(kObject + missile::kSpeed, speed);
        // A count of 1 becomes 2 in the first frame, so a test that does not choose its own count
        // starts away from an aiming frame.
        put16(kObject + missile::kFlightFrames, 1);
        put16(kObject + field::kPattern, 1);
    }
    static const std::vector<u32>& drawn() {
        // The shadow is placed first, then its record is queued, then the missile itself.
        static const std::vector<u32> d = {kShadowOffset, kQueue, kQueue};
        return d;
    }
    // The first list is taken by value and extended, so the shared list from drawn() stays
    // unchanged.
    static std::vector<u32> then(std::vector<u32> a, const std::vector<u32>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(HomingMissile, SetUpTakesTwoDrawsAndIsNotDrawn) {
    put8(kObject + field::kPhase, 0);
    // Both draws have more bits set than are kept: 0xFF & 63 = 63 is added to the base speed 256,
    // and 0x1F & 15 = 15 to the base delay 28.
    g_answers = {0x000000FF, 0x0000001F};
    run_handler();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kClear, kKeep, kProject, kRandom, kRandom, kShadow}));
    EXPECT_EQ(g_seen[1].r5, 16u);
    // The heading 0x8000 reaches the placement sign-extended, hence 0xFFFF8000, while the field
    // itself holds the plain word.
    EXPECT_EQ(g_seen[2], (Seen{kKeep, kObject, 0xFFFF8000, 0, 0, 0}));
    EXPECT_EQ(g_seen[6].r5, 0u);
    EXPECT_EQ(get8(kObject + field::kKind), 0xD3u);
    EXPECT_EQ(get8(kObject + field::kPhase), 1u);
    EXPECT_EQ(get16(kObject + missile::kSpeed), 256u + 63);
    EXPECT_EQ(get16(kObject + missile::kDelay), 28u + 15);
    EXPECT_EQ(get16(kObject + twin::kHitPoints), 40u);
    EXPECT_EQ(get16(kObject + field::kDirection), 0x8000u);
    EXPECT_EQ(get16(kObject + missile::kScaleWord), 0x180u);
    EXPECT_EQ(get16(kObject + field::kColour), 0x7A0u);
    EXPECT_EQ(get8(kObject + field::kSize), 48u);
    EXPECT_EQ(get8(kObject + 145), 0u);
    EXPECT_EQ(get16(kObject + twin::kWeight), 16u);

    // No record: only the kind byte changes, no draw.
    SetUp();
    g_result[kReserve] = 0;
    put8(kObject + field::kPhase, 0);
    // A marker value: it survives if the set-up stops before it stores a speed.
    put16(kObject + missile::kSpeed, 0x5A5A);
    run_handler();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kObject + field::kKind), 0u);
    EXPECT_EQ(get16(kObject + missile::kSpeed), 0x5A5Au);
    // Other phases: nothing at all.
    for (u32 phase : {2u, 255u}) {
        put8(kObject + field::kPhase, phase);
        run_handler();
        EXPECT_TRUE(g_seen.empty());
    }
}

TEST_F(HomingMissile, SwingByTheCarriersSpeed) {
    struct Case {
        u32 v, ox;
        i32 shift; // lag entry added (+) or subtracted (-), 0 none
        u32 entry;
    };
    // The entry is the magnitude of v divided by 18724, at most 7. 131072 gives 7 but 131067 falls
    // just short of 7 * 18724 = 131068 and gives 6; 0x30000 would give 10 and is held at 7. The
    // shift is subtracted for v of 0 or more with a negative offset, added for a negative v with a
    // positive offset, and left out in the other pairings listed.
    const Case cases[] = {
        {0x20000, u32(-1), -1, 7},  {u32(-0x30000), 1, 1, 7}, {131067, u32(-5), -1, 6},
        {0, u32(-1), -1, 0},        {0, 0, 0, 0},             {u32(-1), u32(-1), 0, 0},
        {0x8000, 1, 0, 1},          {u32(-0x10000), 0x10000, 1, 3},
    };
    for (const Case& c : cases) {
        carried();
        put32(kCarrier + field::kVelocityX, c.v);
        put32(kObject + field::kOffsetX, c.ox);
        run_handler();
        const u32 lag = u32(0x11 * (c.entry + 1)) << 16;
        // The subtraction is modulo 2^32, as in the handler's registers: entry 7 gives 0x00100000
        // - 0x00880000 = 0xFF880000.
        const u32 want = c.shift > 0 ? kPlacedX + lag : c.shift < 0 ? kPlacedX - lag : kPlacedX;
        EXPECT_EQ(get32(kObject + field::kX), want) << c.v;
        EXPECT_EQ(order(), then({kHits, kKeep, kLimit, kLimit}, drawn())) << c.v;
        // The table is looked up even in the cases without a shift, so these two calls are
        // expected in every pass.
        EXPECT_EQ(calls_of(enemies_entry::kDivide)[0].r5, 18724u);
        EXPECT_EQ(calls_of(enemies_entry::kToFixed)[0].r4, 0x11 * (c.entry + 1));
        EXPECT_EQ(get16(kObject + field::kDirection), 0x1200u);
    }
    // The log now holds the last case's frame, and what follows checks the arguments of its
    // drawing.
    const auto draw = seen_of(kShadowOffset);
    EXPECT_EQ(draw[0], (Seen{kShadowOffset, kObject, kRun, 2, 3, 1}));
    const auto queued = seen_of(kQueue);
    // The record at kRun goes into the queue before the object's own at kObject + 16.
    EXPECT_EQ(queued[0].r4, kRun);
    EXPECT_EQ(queued[1].r4, kObject + 16);
    EXPECT_EQ(queued[1].r5, 0xFFFE0000u);
}

TEST_F(HomingMissile, CarrierLostAndBreakAway) {
    // The view test decides how a lost missile ends: outside, the slot is simply freed; still in
    // view, it is handed to the routine at 0x06028F6C. The record is released either way.
    for (u32 off : {0xFFFFFFFFu, 0u}) {
        carried();
        g_result[kKeep] = 1;
        g_result[kOutside] = off;
        run_handler();
        if (off) {
            EXPECT_EQ(order(), (std::vector<u32>{kHits, kKeep, kOutside, kRelease}));
            EXPECT_EQ(get8(kObject + field::kKind), 0u);
        } else {
            EXPECT_EQ(order(), (std::vector<u32>{kHits, kKeep, kOutside, kRelease, kActivate}));
            EXPECT_EQ(g_seen[4].r4, 0x06028F6Cu);
            EXPECT_EQ(g_seen[4].r5, kObject);
        }
    }
    g_result[kKeep] = 0;
    // The low seven bits of the carrier's state must all be set: 0x017E & 127 = 126 keeps the
    // missile attached, 0x00FF & 127 = 127 lets it go.
    for (u32 state : {0x017Eu, 0x00FFu}) {
        carried();
        put8(kObject + 145, 0);
        put16(kCarrier + missile::kCarrierState, state);
        run_handler();
        const bool away = (state & 127) == 127;
        EXPECT_EQ(get16(kObject + field::kDirection), away ? 0x8000u : 0x1200u);
        EXPECT_EQ(get16(kObject + missile::kSubState), away ? 1u : 0u);
        EXPECT_EQ(get8(kObject + 145), away ? 0x45u : 0u);
        // The frame of the break-away still draws both records.
        EXPECT_EQ(seen_of(kQueue).size(), 2u);
    }
}

TEST_F(HomingMissile, HomingEveryFourthFrameWithinTheWindow) {
    struct Case {
        u32 heading, target, after;
        bool turns;
    };
    // The window is not the plain angular distance. 0x3000 and 0xD000 lie 0x6000 apart, far beyond
    // 4095, yet as signed words they have equal magnitudes and the turn is made.
    const Case cases[] = {
        {0x0100, 0x1000, 0x0200, true},   // |a - b| = 0xF00
        {0x0000, 0x0FFF, 0x0100, true},   // 4095
        {0x0000, 0x1000, 0x0000, false},  // 4096
        {0x3000, 0xD000, 0x2F00, true},   // the mirror image about 0
        {0x2000, 0x20C0, 0x20C0, true},   // within 256: exactly the target
        {0xFFC0, 0x0040, 0x0040, true},   // across 0
    };
    for (const Case& c : cases) {
        flying(5, 4000);
        // The count goes from 3 to 4 in this frame, and a multiple of four is when the missile
        // aims.
        put16(kObject + missile::kFlightFrames, 3);
        put16(kObject + field::kDirection, c.heading);
        // The upper half is filled with ones to show that just the low word of the answer counts
        // as the heading.
        g_result[kAim] = 0xFFFF0000u | c.target;
        run_handler();
        EXPECT_EQ(get16(kObject + field::kDirection), c.after) << c.heading << " " << c.target;
        EXPECT_EQ(seen_of(kTurn).size(), c.turns ? 1u : 0u);
        if (c.turns) {
            EXPECT_EQ(seen_of(kTurn)[0].r4, u32(i32(i16(u16(c.heading)))));
            EXPECT_EQ(seen_of(kTurn)[0].r6, 256u);
        }
    }
    // Frames 1-3 of each four do not aim.
    flying(5, 4000);
    put16(kObject + missile::kFlightFrames, 4);
    run_handler();
    EXPECT_TRUE(seen_of(kAim).empty());
    EXPECT_EQ(get16(kObject + missile::kFlightFrames), 5u);
}

TEST_F(HomingMissile, LaunchDelayPatternsAndThrust) {
    flying(2, 3839);
    std::vector<u32> patterns;
    size_t draws = 0;
    for (int n = 0; n < 7; n++) {
        // Refilled for every frame, although one frame alone draws. 0xFFFFFFFF & 7 = 7 gives the
        // largest increase, 28 + 7 = 35.
        g_answers = {0xFFFFFFFF};
        run_handler();
        patterns.push_back(get16(kObject + field::kPattern));
        draws += seen_of(kRandom).size();
    }
    // Two frames use up the delay with pattern 1. From the third on the pattern runs 2, 3, 4 and
    // goes back to 2, not to 1.
    EXPECT_EQ(patterns, (std::vector<u32>{1, 1, 2, 3, 4, 2, 3}));
    // 3839 accelerates once more by 28 + 7, then no draw.
    EXPECT_EQ(get16(kObject + missile::kSpeed), 3839u + 35);
    EXPECT_EQ(draws, 1u);
    const auto v = seen_of(kVelocity);
    // r7 and the fifth argument are compared with themselves, so this checks the target, the
    // address, the heading and the speed 3839 + 35 = 3874.
    EXPECT_EQ(v.back(), (Seen{kVelocity, kObject + 64, 0, 3874, v.back().r7, v.back().fifth}));
    // A negative speed moves by its magnitude.
    flying(1, u32(-300) & 0xFFFF);
    run_handler();
    // The stored word 0xFED4 is read as -300. The delay of 1 also keeps the thrust out of this
    // frame, so the magnitude arrives unchanged.
    EXPECT_EQ(seen_of(kVelocity)[0].r6, 300u);
    // Leaving the screen still took its draw; the missile is not drawn.
    flying(0, 100);
    g_result[kOutside] = 0xFFFFFFFF;
    g_answers = {0};
    run_handler();
    // The thrust comes before the velocity that uses it, and the view test comes after the move,
    // so the draw has already been taken when the missile is found to be outside.
    EXPECT_EQ(order(), (std::vector<u32>{kHits, kRandom, kVelocity, kMove, kOutside, kRelease}));
    EXPECT_EQ(get8(kObject + field::kKind), 0u);
}

TEST_F(HomingMissile, ShotDownSpawnsScoresAndExplodes) {
    flying(0, 100);
    g_result[kHits] = 0xFFFFFFFF;
    run_handler();
    // A non-zero answer from the hit test ends the frame: no thrust, move or drawing follows, and
    // the slot goes to the same routine as a missile whose carrier is lost in view.
    EXPECT_EQ(order(), (std::vector<u32>{kHits, kBurst, kScore, kRelease, kActivate}));
    EXPECT_EQ(g_seen[0].r5, kMissileHits);
    EXPECT_EQ(g_seen[1].r4, kObject + 16);
    EXPECT_EQ(g_seen[1].r5, 1u);
    EXPECT_EQ(g_seen[2].r5, 50000u);
    EXPECT_EQ(g_seen[4].r4, 0x06028F6Cu);
}

} // namespace
} // namespace large_test
