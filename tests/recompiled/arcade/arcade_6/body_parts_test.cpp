// The large enemy body's parts: the firing part, the opening turret that
// pairs with it, and the rotating gun turret.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kHitPoints = 0x06027B5C, kLink = 0x060136A4, kPlace = 0x06013748, kReserve = 0x0601562A;
constexpr u32 kRelease = 0x06015792, kShielded = 0x06024998, kHit = 0x06024826, kScore = 0x06026F26;
constexpr u32 kBounds = 0x0602DF38, kAim = 0x0602E6AC, kTurn = 0x0602E8B2, kMayFire = 0x0602E77E;
constexpr u32 kParts = 0x0602F07E, kVolley = 0x0602EFC0, kExplosion = 0x0602EABA, kActivate = 0x06005F68;
constexpr u32 kProject = 0x0600BEF8, kSizedDraw = 0x0600E0C0, kBiasDraw = 0x0600E8B8, kScript = 0x060141CC;
constexpr u32 kStep = 0x0601417A, kDepthDraw = 0x0600DF7E;
// The words from kFlags on are indexed by the part number a slot holds at +0x70, two bytes each:
// part 3 uses kFlags + 6. The firing part writes its word and the opening turret reads it, so both
// must agree on the number.
constexpr u32 kSignal = 0x060F994C, kFlags = 0x060F994E, kBoundsFlag = 0x060F9894, kClamp = 0x060CF312;

// The routines under test run against recorded callees, so a test sets up slot memory and answers,
// runs one frame and reads back memory and calls.
class BodyPart : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kHitPoints, kLink, kPlace, kReserve, kRelease, kShielded, kHit, kScore, kBounds, kAim, kTurn,
               kMayFire, kActivate, kProject, kSizedDraw, kBiasDraw, kScript, kStep, kDepthDraw>();
        // These three also take an argument on the stack, which plain recording of registers would
        // miss; it lands in g_stack_longs.
        record_with_stack_long<kParts, kVolley, kExplosion>();
    }
    void call(SH2Fn fn, u32 slot) { handler(fn, slot); }
};

// Record 40 of a table of 96-byte records. The slot holds its address at +0xBC.
constexpr u32 kFiring = slot_at(216), kFiringRecord = 0x060B799C + 96 * 40;

// The half circle includes both ends: 0x4000 and 0xC000 fire, 0x3F00 and 0xC100 do not. A timer of
// 0 or 1 runs out in this call, while 2 drops to 1 and holds fire even at 0x8000. The timer
// reloads to 6 whether or not the angle allowed a shot.
TEST_F(BodyPart, the_firing_part_fires_only_into_the_lower_half_circle) {
    struct Case {
        u32 aim, timer;
        size_t shots;
        u32 timer_after;
    } cases[] = {
        {0x4000, 0, 1, 6}, {0xC000, 1, 1, 6}, {0x3F00, 0, 0, 6}, {0xC100, 0, 0, 6}, {0x8000, 2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        // Each row gets a fresh machine by calling SetUp and TearDown by hand. GoogleTest also
        // calls them around the test body, so the fixture has to bear being set up twice in a row
        // and torn down twice.
        SetUp();
        put8(kFiring, 0x9E);
        put8(kFiring + 2, 2);
        put32(kFiring + 0xBC, kFiringRecord);
        put16(kSignal, 1);
        put8(kFiring + 0x96, c.timer);
        // The timer is a byte, so of 0x1206 just the 0x06 arrives at +0x96.
        put16(0x060F4D28, 0x1206);
        // The high half is filled with ones to show that the routine judges the angle by its low
        // 16 bits.
        g_answers[kAim] = 0xFFFF0000 | c.aim;
        call(p_arcade_6::f_060E93C0, kFiring);
        EXPECT_EQ(count(kParts), c.shots);
        if (c.shots) {
            EXPECT_EQ(g_stack_longs[kParts][0], 0xFFFF8040u);
        }
        EXPECT_EQ(get8(kFiring + 0x96), c.timer_after);
        EXPECT_EQ(given(*first(kSizedDraw), 2), (Call{kSizedDraw, kFiringRecord, 0xFFE00000, 0, 0}));
        TearDown();
    }
}

// The part can end by the signal word going to 0xFFFF, in phase 1 or 2, or by a hit in phase 2.
// The explosion and the flag are the same in the three rows, but the score is given for the hit
// alone.
TEST_F(BodyPart, the_firing_parts_end_marks_its_part_number) {
    struct Case {
        u32 phase, signal, hit;
        size_t scores;
    } cases[] = {{1, 0xFFFF, 0, 0}, {2, 0xFFFF, 0xFFFFFFFF, 0}, {2, 1, 0xFFFFFFFF, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        SetUp();
        put8(kFiring, 0x9E);
        put8(kFiring + 2, c.phase);
        put16(kFiring + 0x70, 3);
        put16(kSignal, c.signal);
        g_answers[kHit] = c.hit;
        call(p_arcade_6::f_060E93C0, kFiring);
        // Part number 3 selects the word at 3 * 2 = 6. This 0xFFFF is the value the opening turret
        // waits for in the word of its own number.
        EXPECT_EQ(get16(kFlags + 6), 0xFFFFu);
        EXPECT_EQ(count(kScore), c.scores);
        EXPECT_EQ(*first(kExplosion), (Call{kExplosion, kFiring + 0x10, 0x060667F8, 0x140, 0xFFFF8040}));
        EXPECT_EQ(first(kActivate)->r4, 0x060291ECu);
        // With the signal at 0xFFFF the part ends before it is placed; the hit row shows that
        // placing comes ahead of the hit's outcome.
        EXPECT_EQ(count(kPlace), c.phase == 2 && c.signal == 1 ? 1u : 0u);
        TearDown();
    }
}

// A successful start needs a record from kReserve. It clears the flag word of part 2, preset to
// 0xFFFF so that the change shows, and drops the top bit of the timer byte: 0x85 becomes 5.
TEST_F(BodyPart, the_firing_part_starts_with_its_flag_clear_or_frees_its_slot) {
    put8(kFiring, 1);
    put16(kFiring + 0x70, 2);
    put16(kFlags + 4, 0xFFFF);
    put8(kFiring + 0x96, 0x85);
    g_answers[kReserve] = kFiringRecord;
    call(p_arcade_6::f_060E93C0, kFiring);
    EXPECT_EQ(get16(kFlags + 4), 0u);
    EXPECT_EQ(get16(kFiring + 0x14), 67u);
    EXPECT_EQ(get8(kFiring + 0x96), 5u);
    EXPECT_EQ(get16(kFiringRecord + 4), 67u);
    EXPECT_EQ(get32(kAppeared), 1u);
    // After this second SetUp no answer is given for kReserve, so the reservation yields no
    // record: the slot is freed and kAppeared stays 0.
    SetUp();
    put8(kFiring, 1);
    call(p_arcade_6::f_060E93C0, kFiring);
    EXPECT_EQ(get8(kFiring), 0u);
    EXPECT_EQ(get32(kAppeared), 0u);
}

constexpr u32 kOpening = slot_at(218);

// Opening needs the flag at 0xFFFF, a nonzero signal and a turret that did not move this frame.
// With these met, a countdown of 1 or 0 opens it and 5 just drops to 4. With one of them unmet the
// countdown stands still at 1 instead of running on.
TEST_F(BodyPart, the_opening_turret_opens_after_its_countdown_once_its_firing_part_is_gone) {
    struct Case {
        u32 flag, signal, moved, countdown, phase, countdown_after;
    } cases[] = {{0xFFFF, 1, 0, 1, 2, 0}, {0xFFFF, 1, 0, 0, 2, 0}, {0xFFFF, 1, 0, 5, 1, 4},
                 {0, 1, 0, 1, 1, 1},      {0xFFFF, 0, 0, 1, 1, 1}, {0xFFFF, 1, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        SetUp();
        put8(kOpening, 0xA0);
        put8(kOpening + 2, 1);
        put16(kOpening + 0x70, 1);
        put16(kFlags + 2, c.flag);
        put16(kSignal, c.signal);
        put16(kOpening + 0x7A, c.countdown);
        if (c.moved)
            stand_in(kPlace, [](SH2Context& x) {
                put32(x.r[4] + 0x38, get32(x.r[4] + 0x38) + 1);
                rts(x);
            });
        call(p_arcade_6::f_060E8FA6, kOpening);
        EXPECT_EQ(get8(kOpening + 2), c.phase);
        EXPECT_EQ(get16(kOpening + 0x7A), c.countdown_after);
        EXPECT_EQ(get8(kOpening + 0x90), c.phase == 2 ? 0x20u : 0u);
        EXPECT_EQ(count(kBiasDraw), 1u);
        EXPECT_EQ(count(kHit), 0u) << "never hit while closed";
        TearDown();
    }
}

// The first call turns from 0x8000 towards 0x7000 by at most 0x100, fires because its timer of 1
// runs out, and reloads the timer from +0x97. It also sets the top bit of +0x70, and while that
// bit is up the second call skips turning. Across both calls the countdown at +0x7A loses just
// one.
TEST_F(BodyPart, the_opening_turret_aims_fires_and_holds_while_its_volley_is_out) {
    put8(kOpening, 0xA0);
    put8(kOpening + 2, 3);
    put16(kOpening + 0x5E, 0x8000);
    put16(kOpening + 0x7A, 100);
    put8(kOpening + 0x96, 1);
    put8(kOpening + 0x97, 9);
    put16(kSignal, 1);
    const u32 part = slot_at(300);
    g_answers[kAim] = 0x7000;
    // The new heading is whatever kTurn returns, so this answer, not the aim, appears in the
    // volley's arguments.
    g_answers[kTurn] = 0x7F00;
    g_answers[kMayFire] = 0xFFFFFFFF;
    g_answers[kVolley] = part;
    put16(0x060F4CD8, 0x55);
    call(p_arcade_6::f_060E8FA6, kOpening);
    EXPECT_EQ(given(*first(kTurn), 3), (Call{kTurn, 0xFFFF8000, 0x7000, 0x100, 0}));
    EXPECT_EQ(*first(kVolley), (Call{kVolley, kOpening, 0x060F4CF8, 0x7F00, 0x100}));
    EXPECT_EQ(get16(part + 0x72), 0x55u);
    EXPECT_EQ(get16(kOpening + 0x70), 0x8000u);
    EXPECT_EQ(get8(kOpening + 0x96), 9u);
    EXPECT_EQ(get16(kOpening + 0x14), 33u) << "0x7F00 lies in the rest pattern's 0x800";
    g_calls.clear();
    call(p_arcade_6::f_060E8FA6, kOpening);
    EXPECT_EQ(count(kTurn), 0u) << "holds while the volley is out";
    EXPECT_EQ(get16(kOpening + 0x7A), 99u);
    EXPECT_EQ(count(kHit), 1u);
}

// Closing walks through phase 4, turning back to 0x8000 by up to 0x200, then phase 5, which waits
// for kStep to report the end, then phase 1 with a countdown of 60.
TEST_F(BodyPart, the_opening_turret_returns_to_rest_and_closes) {
    put8(kOpening, 0xA0);
    put8(kOpening + 2, 4);
    // A remaining turn of 0 tells phase 4 that the rest heading is reached, so a single call moves
    // on to phase 5.
    put16(kClamp, 0);
    call(p_arcade_6::f_060E8FA6, kOpening);
    EXPECT_EQ(get8(kOpening + 2), 5u);
    EXPECT_EQ(given(*first(kTurn), 3), (Call{kTurn, 0, 0xFFFF8000, 0x200, 0}));
    g_answers[kStep] = 1;
    call(p_arcade_6::f_060E8FA6, kOpening);
    EXPECT_EQ(get8(kOpening + 2), 1u);
    EXPECT_EQ(get16(kOpening + 0x7A), 60u);
    // Back in the open phase, the turret is now found out of bounds, which frees its slot.
    put8(kOpening + 2, 3);
    put32(kBoundsFlag, 0xFFFFFFFF);
    g_answers[kBounds] = 1;
    call(p_arcade_6::f_060E8FA6, kOpening);
    EXPECT_EQ(get8(kOpening), 0u);
}

constexpr u32 kGun = slot_at(228);

// The burst has two shots. The first leaves the short gap of 3 in the timer, and the last loads
// the long pause of 40 and refills the shot count with 2. The aim of 0x4000 is passed on as
// 0x4400, an offset of 0x400 to the side.
TEST_F(BodyPart, the_gun_turret_fires_bursts_aimed_aside_and_alternates_its_muzzle) {
    put8(kGun, 0xA2);
    put8(kGun + 2, 2);
    put16(kSignal, 1);
    put16(kGun + 0x70, 1);
    put16(kGun + 0x72, 0);
    put8(kGun + 0x97, 2);
    put16(0x060F4DA0, 3);
    put16(0x060F4D90, 40);
    put16(0x060F4DB0, 2);
    g_answers[kAim] = 0x4000;
    g_answers[kTurn] = 0x4400;
    call(p_arcade_6::f_060E9798, kGun);
    EXPECT_EQ(first(kTurn)->r5, 0x4400u);
    // The muzzle word takes the value +0x72 had before the shot flips it, hence 0 here and 1 after
    // the second shot.
    EXPECT_EQ(get16(0x060F8E38 + 10), 0u);
    EXPECT_EQ(get16(kGun + 0x72), 1u);
    EXPECT_EQ(get8(kGun + 0x96), 3u);
    // Adding 0x8400 is a half turn plus 0x400, half of a 0x800 sector, so the heading rounds to
    // the nearest of 32 patterns: 0x4400 + 0x8400 = 0xC800, shifted down by 11 is 25, plus 1 is
    // 26.
    EXPECT_EQ(get16(kGun + 0x14), ((0x4400 + 0x8400) >> 11 & 31) + 1);
    // Clearing the timer skips the wait between shots, so the next call fires at once.
    put8(kGun + 0x96, 0);
    call(p_arcade_6::f_060E9798, kGun);
    EXPECT_EQ(get16(0x060F8E38 + 10), 1u);
    EXPECT_EQ(get8(kGun + 0x96), 40u) << "the burst's last shot";
    EXPECT_EQ(get8(kGun + 0x97), 2u);
    EXPECT_EQ(count(kVolley), 2u);
    EXPECT_EQ(count(kDepthDraw), 2u);
}

// A draw of 2 takes the third pointer of the table at 0x060F85FC, at offset 2 * 4 = 8, as the
// wreck's script. This end through the signal word gives no score.
TEST_F(BodyPart, the_gun_turret_becomes_a_wreck_that_leaves_below_the_view) {
    put8(kGun, 0xA2);
    put8(kGun + 2, 2);
    put16(kSignal, 0xFFFF);
    g_randoms = {2};
    put32(0x060F85FC + 8, 0x060F0100);
    call(p_arcade_6::f_060E9798, kGun);
    EXPECT_EQ(get8(kGun + 2), 3u);
    EXPECT_EQ(count(kScore), 0u);
    EXPECT_EQ(get16(kGun + 0x18), 0x270u);
    EXPECT_EQ(first(kScript)->r5, 0x060F0100u);
    EXPECT_EQ(count(kDepthDraw), 1u);
    // The limit itself still counts as in view: 0x01000000, which is 256 in 16.16 fixed point,
    // keeps the wreck, and one unit more frees the slot without drawing it.
    put32(kGun + 0x38, 0x01000000);
    call(p_arcade_6::f_060E9798, kGun);
    EXPECT_EQ(get8(kGun), 0xA2u);
    put32(kGun + 0x38, 0x01000001);
    g_calls.clear();
    call(p_arcade_6::f_060E9798, kGun);
    EXPECT_EQ(get8(kGun), 0u);
    EXPECT_EQ(count(kDepthDraw), 0u);
}

} // namespace
