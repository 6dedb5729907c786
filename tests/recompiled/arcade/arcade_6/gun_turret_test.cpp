// The stage 6 gun turret: start, opening, one volley per rise of the attack
// state, turning back and closing, destruction with and without points, and
// the fragments before the explosion.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kRecordSetUp = 0x060E1ABA, kLink = 0x060136A4, kHitPoints = 0x06027B5C, kScript = 0x060141CC;
constexpr u32 kStep = 0x0601417A, kSpawnParts = 0x0602F07E, kAim = 0x06027DC8, kTurn = 0x060280A8;
constexpr u32 kOffScreen = 0x06014634, kFragment = 0x0602826E, kRemainder = 0x060532BC, kPlace = 0x0601378C;
constexpr u32 kHit = 0x06024826, kScore = 0x06026F26, kDraw = 0x0600E8B8, kHandOver = 0x06005F68;
constexpr u32 kState = 0x060F98A8, kCases = 0x060E1D50, kMuzzles = 0x060ED2D4, kShots = 0x060F56B0;
constexpr u32 kAppeared = 0x060CC264, kDestroyed = 0x060CC268;
constexpr u32 kSlot = slot_at(70);

// Call has room for four register arguments, so the fifth argument of the latest spawn call is
// kept here.
u32 g_fifth;
void spawn_parts_stand_in(SH2Context& ctx) {
    g_calls.push_back({kSpawnParts, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    // The SH-2 calling convention passes the first four arguments in r4 to r7; the fifth is the
    // long that r15 points at when the routine is entered.
    g_fifth = ld32(ctx.r[15]);
    rts(ctx);
}
// The dividend comes in r1 and the divisor in r0, and the result goes back in r0. It is worked out
// rather than answered with a fixed value: 7 in r1 and 3 in r0 leave 1. The divisor must not be
// zero.
void remainder_stand_in(SH2Context& ctx) {
    g_calls.push_back({kRemainder, ctx.r[1], ctx.r[0], 0, 0});
    ctx.r[0] = ctx.r[1] % ctx.r[0];
    rts(ctx);
}

class GunTurret : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kRecordSetUp, kLink, kHitPoints, kScript, kStep, kAim, kTurn, kOffScreen, kFragment, kPlace, kHit,
               kScore, kDraw, kHandOver>();
        stand_in(kSpawnParts, spawn_parts_stand_in);
        stand_in(kRemainder, remainder_stand_in);
        // One word for each of the phases 0 to 9; a phase of 10 or more has no entry here.
        put_words(kCases, {34, 98, 146, 180, 442, 458, 504, 520, 538, 568});
        // 121 is the value the start writes, so tests begin with a turret that is already running.
        // The start test puts 1 back to undo this.
        put8(kSlot, 121);
        put16(kSlot + 102, 0x0123);
        put16(kSlot + 146, 40);
    }
    void frame() {
        // Clearing here makes order(), count() and the indices into g_calls speak of a single
        // frame. Entries in g_answers are not cleared and hold until a test changes them.
        g_calls.clear();
        handler(p_arcade_6::f_060E1D08, kSlot);
    }
    void at(u32 phase, u32 state) {
        put8(kSlot + 2, phase);
        put32(kState, state);
    }
    u32 phase() const { return get8(kSlot + 2); }
};

TEST_F(GunTurret, starts_and_opens_in_the_same_frame_when_the_state_is_set) {
    put8(kSlot, 1);
    g_randoms = {0xFFFFFFE4};
    // Beginning at 7 tells an increment, which gives 8, from a plain store of 1.
    put32(kAppeared, 7);
    at(0, 1);
    frame();
    // The hit routine is absent from this list: while it opens, the turret cannot yet be hit.
    EXPECT_EQ(order(), (std::vector<u32>{kRecordSetUp, kLink, kHitPoints, kScript, kStep, kRandom, kPlace, kDraw}));
    EXPECT_EQ(get8(kSlot), 121u);
    EXPECT_EQ(g_calls[1].r5, 4u);
    EXPECT_EQ(g_calls[2].r5, 0x060EC9DCu);
    EXPECT_EQ(g_calls[3].r5, 0x060EF3BAu);
    EXPECT_EQ(get16(kSlot + 20), 10u);
    EXPECT_EQ(get8(kSlot + 16), 32u);
    EXPECT_EQ(get8(kSlot + 145), 2u);
    EXPECT_EQ(get16(kSlot + 142), 1u);
    EXPECT_EQ(get32(kAppeared), 8u);
    EXPECT_EQ(get8(kSlot + 18), 5u);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get16(kSlot + 24), 0x0123u);
    // Passing the call's own r6 and r7 back makes those two fields match whatever they hold, so
    // only r4 and r5 are really checked.
    EXPECT_EQ(g_calls.back(), (Call{kDraw, kSlot + 16, 0xFFFE0000, g_calls.back().r6, g_calls.back().r7}));
}

TEST_F(GunTurret, closed_turret_ignores_hits_and_never_fires) {
    for (int i = 0; i < 3; i++) {
        at(1, 0);
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kPlace, kDraw}));
        EXPECT_EQ(phase(), 1u);
    }
}

TEST_F(GunTurret, opening_end_makes_it_a_target_facing_the_closed_direction) {
    // An answer of -1 from the step routine means the script has ended; phase 2 then gives way to
    // 3, and the hit test already runs in the same frame.
    g_answers[kStep] = u32(-1);
    at(2, 1);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kStep, kPlace, kHit, kDraw}));
    EXPECT_EQ(get16(kSlot + 94), 0x8000u);
    EXPECT_EQ(get8(kSlot + 144), 0x20u);
    // The value follows the angle at slot + 94: 0x8000 gives 47 here, and angle 0 gives 31 in the
    // test of phases past 9, so half a turn spans 16 steps.
    EXPECT_EQ(get16(kSlot + 20), 47u);
    EXPECT_EQ(phase(), 3u);
}

TEST_F(GunTurret, fires_one_volley_per_rise_of_the_state) {
    put16(kSlot + 94, 0x8000);
    put16(kSlot + 20, 47);
    // Entry 16, at 8 bytes an entry, belongs to the value 47 set above, since 47 - 31 = 16. It
    // holds an x and y pair for each of two shots.
    put_words(kMuzzles + 8 * 16, {0x0010, 0xFFF3, 0xFFF0, 0x0007});
    put32(kShots, 0x06099999);
    at(3, 2);
    frame();
    // The volley is spawned before the turret aims and turns, so the shots use the angle left by
    // the frame before.
    EXPECT_EQ(order(), (std::vector<u32>{kSpawnParts, kAim, kTurn, kPlace, kHit, kDraw}));
    EXPECT_EQ(g_calls[0], (Call{kSpawnParts, kSlot, kShots, 0, 256}));
    EXPECT_EQ(g_fifth, 0xFFFF8040u);
    // Each muzzle offset is stored one and a half times as large, rounded down: 16 becomes 24, -13
    // becomes -20 (0xFFEC), -16 becomes -24 (0xFFE8) and 7 becomes 10. The second shot's fields
    // lie 16 bytes after the first's.
    EXPECT_EQ(get16(kShots + 4), 0x0018u);
    EXPECT_EQ(get16(kShots + 6), 0xFFECu);
    EXPECT_EQ(get16(kShots + 10), 128u);
    EXPECT_EQ(get16(kShots + 20), 0xFFE8u);
    EXPECT_EQ(get16(kShots + 22), 0x000Au);
    EXPECT_EQ(get16(kShots + 26), 128u);
    // The first long of the shot list must survive; only the fields behind it are filled in for a
    // volley.
    EXPECT_EQ(get32(kShots), 0x06099999u);
    EXPECT_EQ(g_calls[1], (Call{kAim, kSlot + 52, kSlot + 118, kSlot + 120, g_calls[1].r7}));
    EXPECT_EQ(g_calls[2].r6, 512u);
    EXPECT_EQ(phase(), 4u);
    // Held at 3: no second volley, no turning; below 2 back to tracking.
    put32(kState, 3);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kHit, kDraw}));
    put32(kState, 1);
    frame();
    EXPECT_EQ(phase(), 3u);
    // The frame before only changed the phase. This one runs phase 3 with state 1, which is too
    // low to fire.
    frame();
    EXPECT_EQ(count(kSpawnParts), 0u);
}

TEST_F(GunTurret, destruction_by_hit_or_by_a_negative_state) {
    // A hit answer of -1 gives points, a state of -1 does not. In the second case state 0 alone
    // would lead from phase 4 to 5, but the hit wins and the phase becomes 8.
    struct Case {
        u32 phase, state, hit;
        bool points;
    } cases[] = {{3, 1, u32(-1), true}, {4, 0, u32(-1), true}, {3, u32(-1), 0, false}, {5, u32(-1), 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phase);
        // The case before left 255 here and cleared slot + 144, so both are set again; otherwise
        // the checks below would pass on old values.
        put8(kSlot, 121);
        put8(kSlot + 144, 0x21);
        g_answers[kHit] = k.hit;
        // A nonzero answer means the turn is not finished, which keeps the case in phase 5 from
        // moving on to closing.
        g_answers[kTurn] = 1;
        put32(kDestroyed, 3);
        at(k.phase, k.state);
        frame();
        EXPECT_EQ(count(kScore), k.points ? 1u : 0u);
        if (k.points) { EXPECT_EQ(first(kScore)->r5, 50000u); }
        EXPECT_EQ(get32(kDestroyed), 4u);
        EXPECT_EQ(get8(kSlot), 255u);
        EXPECT_EQ(get8(kSlot + 144), 0u);
        EXPECT_EQ(phase(), 8u);
        EXPECT_EQ(order().back(), kDraw);
    }
}

TEST_F(GunTurret, phases_past_9_run_only_tail_a) {
    put16(kSlot + 94, 0);
    at(10, 1);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kHit, kDraw}));
    EXPECT_EQ(get16(kSlot + 20), 31u);
    EXPECT_EQ(phase(), 10u);
    // The step from state 0 to phase 5 does not depend on the phase table: it happens for 0xFF as
    // well, while phase 10 with state 1 stays as it was.
    at(0xFF, 0);
    frame();
    EXPECT_EQ(phase(), 5u);
}

TEST_F(GunTurret, state_0_turns_back_closes_and_leaves_off_screen) {
    at(4, 0);
    frame();
    EXPECT_EQ(phase(), 5u);
    g_answers[kTurn] = 1;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kTurn, kPlace, kHit, kDraw}));
    // The target is the closed direction 0x8000, passed sign-extended. The turn amount is 384 here
    // against 512 while tracking.
    EXPECT_EQ(g_calls[0], (Call{kTurn, kSlot + 94, 0xFFFF8000, 384, g_calls[0].r7}));
    // Zero means the direction is reached. The closing script is then started and stepped in that
    // same frame, and the hit test stops.
    g_answers[kTurn] = 0;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kTurn, kScript, kStep, kPlace, kDraw}));
    EXPECT_EQ(g_calls[1].r5, 0x060EF41Au);
    EXPECT_EQ(phase(), 6u);
    g_answers[kStep] = u32(-1);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kStep, kOffScreen, kPlace, kDraw}));
    EXPECT_EQ(phase(), 7u);
    // The script has ended, but the slot is kept until the off-screen test answers -1.
    EXPECT_EQ(get8(kSlot), 121u);
    g_answers[kOffScreen] = u32(-1);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
}

TEST_F(GunTurret, fragments_for_the_death_timer_then_the_explosion) {
    constexpr u32 kPiece = slot_at(330);
    g_answers[kFragment] = kPiece;
    for (u32 k = 0; k < 3; k++)
        put32(0x060EF9C8 + 4 * k, 0x100 + k);
    g_randoms = {0x01, 0x07};
    at(8, 1);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kFragment, kRandom, kRemainder, kPlace, kDraw}));
    EXPECT_EQ(get16(kSlot + 122), 60u); // 61, counted down once
    EXPECT_EQ(g_calls[1], (Call{kFragment, kSlot + 16, 0x060ED6D0, 320, 64}));
    EXPECT_EQ(get32(kPiece + 68), 0x101u);
    EXPECT_EQ(get8(kSlot + 150), 4u);
    EXPECT_EQ(phase(), 9u);
    // The frame run above counts as the first. The bound of 200 ends the loop should the hand-over
    // never come.
    int frames = 1;
    while (count(kHandOver) == 0 && frames < 200) {
        frame();
        frames++;
    }
    // A timer of 61 gives 62 frames of fragments; the 63rd hands over.
    EXPECT_EQ(frames, 63);
    // The frame of the hand-over neither places nor draws the turret.
    EXPECT_EQ(order(), (std::vector<u32>{kHandOver}));
    EXPECT_EQ(g_calls[0], (Call{kHandOver, 0x06028FEC, kSlot, g_calls[0].r6, g_calls[0].r7}));
}

} // namespace
