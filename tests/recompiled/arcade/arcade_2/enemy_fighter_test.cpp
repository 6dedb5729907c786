// The enemy fighter's handler: set-up and its three entries, arrival, the
// attack stages, the turn to leave, leaving, and destruction.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

// The fighter owns a second record, reached through the pointer at + 0xBC, which keeps its own
// heading at + 0x4E and the facing shown at + 4.
constexpr u32 kSlot = slot_at(90), kHead = 0x060A4000;
constexpr u32 kReserve = 0x0601562A, kFill = 0x06040DC8, kClear = 0x060407FA, kPlaceHead = 0x0604111A;
constexpr u32 kPlacement = 0x0604AB08, kDirection = 0x06031E14, kVelocity = 0x060423E0;
constexpr u32 kToDouble = 0x06053BF4, kTimes = 0x06053CEC, kToInteger = 0x06053B68, kProject = 0x0600BEF8;
constexpr u32 kHit = 0x06024826, kAward = 0x06026F26, kWreck = 0x060458D8, kDepthProject = 0x0604B0A2;
constexpr u32 kOnScreenA = 0x0604AE64, kMargin = 0x06057B4C, kMove = 0x06014412, kHandOver = 0x06005F68;
constexpr u32 kQueue = 0x0600ECAA, kDepthMark = 0x06040C34, kTurn = 0x0602E8B2, kWebLock = 0x0601E420;
constexpr u32 kOnScreen = 0x0604ADD2, kLimit = 0x06027B02, kSteering = 0x060E59A4, kFiring = 0x060E5EA8;
constexpr u32 kDepthStep = 0x060415EC, kThrust = 0x06014570, kFlame = 0x06041E54, kOutOfRange = 0x0604AF08;
constexpr u32 kRelease = 0x06015792;
constexpr u32 kFrameCounter = 0x0608DB90, kAppeared = 0x060CC264, kDestroyedCount = 0x060CC268;

// The run-time library's doubles pop what was pushed for them: the area's
// address, the factor and result address with the product's 8 bytes, and
// the double converted back.
template <u32 A, u32 Popped>
void library_stand_in(SH2Context& ctx) {
    // These routines take their input in r0 and on the stack, so r0 is logged in the place of r4.
    g_calls.push_back({A, ctx.r[0], 0, 0, 0});
    // The callee removes its own stack arguments. A wrong count would leave the handler restoring
    // its saved registers from the wrong addresses.
    ctx.r[15] += Popped;
    // The answer is fixed at 65536, which is 1.0 in 16.16, and the handler then multiplies it by
    // the speed: a speed of 3 ends as 0x00030000.
    ctx.r[0] = A == kToInteger ? 65536 : ctx.r[0];
    rts(ctx);
}

class EnemyFighter : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        record<kReserve, kFill, kClear, kPlaceHead, kPlacement, kDirection, kVelocity, kProject,
               kHit, kAward, kWreck, kDepthProject, kOnScreenA, kMargin, kMove, kHandOver, kQueue, kDepthMark, kTurn,
               kWebLock, kOnScreen, kLimit, kSteering, kFiring, kDepthStep, kThrust, kFlame, kOutOfRange,
               kRelease>();
        stand_in(kToDouble, library_stand_in<kToDouble, 4>);
        stand_in(kTimes, library_stand_in<kTimes, 20>);
        stand_in(kToInteger, library_stand_in<kToInteger, 8>);
        stand_in(kPhaseStep, phase_step_stand_in);
        put8(kSlot, 1);
        // Tests that begin in a later phase never reserve the second record, so the link is made
        // here.
        put32(kSlot + 0xBC, kHead);
        g_answers[kReserve] = kHead;
        // An odd frame count keeps the periodic web search from running in tests that do not ask
        // for it.
        put32(kFrameCounter, 1);
    }
    void call() { handler(p_arcade_2::f_060E4D80, kSlot); }
    // The attack stage, such as 0x100 at the start, 0x300 for the dash and 0x400 after it.
    u32 mode() const { return get16(kSlot + 0x74); }
};

TEST_F(EnemyFighter, set_up_without_a_record_frees_the_slot) {
    // Without a second record the slot is given back before the fighter is counted as appeared.
    g_answers[kReserve] = 0;
    call();
    EXPECT_EQ(order(), std::vector<u32>{kReserve});
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(kAppeared), 0u);
}

TEST_F(EnemyFighter, set_up_along_an_axis_draws_twice_and_sets_the_entry_velocity) {
    // Bit 0x1000 chooses the x axis, otherwise y. The speed is the digit in bits 8 to 11 plus one:
    // 0xF gives 16 and 2 gives 3. The fighter flies toward the centre; a position above 0 gives a
    // negative velocity directly, while 0 or less takes its sign from the doubles.
    struct Case {
        u32 flags, x, y, vx, vy;
        size_t randoms, doubles;
    } cases[] = {
        {0x1F00, 0x00010000, 0, 0xFFF00000, 0, 2, 0},      // along x from the right, speed 16
        {0x1000, 0x00000000, 0, 0x00010000, 0, 2, 1},      // x exactly 0: the doubles' way
        {0x0200, 0, 0xFFFF0000, 0, 0x00030000, 2, 1},      // along y from below, speed 3
        {0x4000 | 0x0000, 0, 5, 0, 0xFFFF0000, 1, 0},      // forced option: no draw for it
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.flags);
        SetUp();
        put16(kSlot + 0x70, k.flags);
        put32(kSlot + 0x34, k.x);
        put32(kSlot + 0x38, k.y);
        put16(kSlot + 0x5E, 0x2300);
        put32(kAppeared, 9);
        // The low four bits of the last draw go to + 0x96. With the option forced by 0x4000 its
        // draw is skipped, so the first number, 3, serves there in place of 0x2A.
        g_randoms = {0x00000003, 0x0000002A};
        call();
        EXPECT_EQ(get32(kSlot + 0x40), k.vx);
        EXPECT_EQ(get32(kSlot + 0x44), k.vy);
        EXPECT_EQ(count(kRandom), k.randoms);
        EXPECT_EQ(count(kToInteger), k.doubles);
        if (k.doubles) { EXPECT_EQ(first(kToDouble)->r4, 1u) << "the whole number 1 made a double"; }
        EXPECT_EQ(get8(kSlot), 0xD4u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 0x72), 0x5000u);
        EXPECT_EQ(get16(kSlot + 0x78), k.flags & 0x4000 ? 0x10u : 0x10u) << "(3 & 15) < 4 sets bit 4 too";
        EXPECT_EQ(get8(kSlot + 0x96), k.randoms == 2 ? 0x0Au : 3u);
        EXPECT_EQ(get16(kHead + 0x4E), 0x2300u);
        EXPECT_EQ(get32(kAppeared), 10u);
        EXPECT_EQ(*first(kPlaceHead), (Call{kPlaceHead, kSlot, 0, 0, 0xFFFFFFFC}));
        EXPECT_EQ(*first(kFill), (Call{kFill, kSlot, 0, 0x060EF888, first(kFill)->r7}));
        TearDown();
    }
}

TEST_F(EnemyFighter, aimed_entry_places_from_the_block_and_heads_for_the_near_edge) {
    // Bit 0x8000 selects the aimed entry. Its start is written to a block as whole numbers, x from
    // the slot and y as the upper or lower edge, and kPlacement then gets the address of the
    // slot's position to fill.
    put16(kSlot + 0x70, 0x8000 | 0x1000 | 0x0100);
    put32(kSlot + 0x34, 0x00420000);
    put32(kSlot + 0x38, 0);
    // The direction comes back as a signed byte angle and is shifted up by 8: -64 becomes the
    // heading 0xC000. The speed digit 1 plus one is the length 0x200.
    g_answers[kDirection] = 0xFFFFFFC0;
    call();
    EXPECT_EQ(get16(0x060EFE94), 0x0042u);
    EXPECT_EQ(get16(0x060EFE96), 0x0100u) << "y exactly 0 counts as above";
    EXPECT_EQ(first(kPlacement)->r4, kSlot + 0x34);
    EXPECT_EQ(first(kDirection)->r5, 0xFF900000u);
    EXPECT_EQ(*first(kVelocity), (Call{kVelocity, kSlot + 0x40, 0xFFFFC000, 0x200, first(kVelocity)->r7}));
    EXPECT_EQ(get16(kSlot + 0x5E), 0xC000u);
}

TEST_F(EnemyFighter, entry_flight_arrives_inside_the_margin_and_draws_with_its_facing) {
    // Arrival needs |x| below 264.0 less the margin: 263.0 arrives with margin 0 but not with
    // margin 1. Facings are eight sectors of 0x2000 centred on their headings, (heading + 0x1000)
    // >> 13 plus 1, so 0x0FFF is still 1, 0x1000 is 2, and 0xEFFF is 8.
    struct Case {
        u32 flags, x, heading, facing;
        bool arrives;
    } cases[] = {{0x1000, 0x01070000, 0xF000, 1, true},
                 {0x1000, 0x01080000, 0x0FFF, 1, false},
                 {0x1001, 0xFEF90000, 0x1000, 2, false}, // |x| 263.0, margin 1
                 {0x1000, 0, 0xEFFF, 8, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        SetUp();
        put8(kSlot + 2, 1);
        put16(kSlot + 0x70, k.flags);
        put32(kSlot + 0x34, k.x);
        put32(kSlot + 0x40, 0x5000);
        put16(kHead + 0x4E, k.heading);
        g_answers[kMargin] = (k.flags & 0xFF) << 16;
        call();
        EXPECT_EQ(get8(kSlot + 2), k.arrives ? 2u : 1u);
        // Arriving clears the velocity and the entry flags, which later attack stages use for
        // their own values.
        EXPECT_EQ(get32(kSlot + 0x40), k.arrives ? 0u : 0x5000u);
        EXPECT_EQ(get16(kSlot + 0x70), k.arrives ? 0u : k.flags);
        EXPECT_EQ(get16(kHead + 4), k.facing);
        EXPECT_EQ(order(), (std::vector<u32>{kHit, kMargin, kMove, kPlaceHead, kQueue, kQueue, kDepthMark}));
        EXPECT_EQ(g_calls.back(), (Call{kDepthMark, kSlot, 0, 1, g_calls.back().r7}));
        EXPECT_EQ(get16(kHead + 0x52), 0x180u);
        EXPECT_EQ(get16(kSlot + 0x62), 0x180u);
        TearDown();
    }
}

TEST_F(EnemyFighter, a_destroying_hit_scores_and_restarts_the_slot_with_a_wreck_handler) {
    // Phase 3 is left out because the turn to leave makes no hit test, as the test of a zero stay
    // shows.
    for (u32 phase : {1u, 2u, 4u}) {
        SCOPED_TRACE(phase);
        SetUp();
        put8(kSlot + 2, phase);
        put32(0x06075500 + 4 * 5, 0x0604CCCC);
        g_answers[kHit] = 0xFFFFFFFF;
        // The draw is masked to choose the next handler: 0x25 leaves 5, the entry at 4 * 5. The
        // slot is then handed over without being drawn as a fighter.
        g_randoms = {0x25};
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kHit, kAward, kWreck, kRandom, kHandOver}));
        EXPECT_EQ(g_calls[1].r5, 1000u);
        EXPECT_EQ(g_calls[2], (Call{kWreck, kSlot, 0x060EFEA8, 0xFF, g_calls[2].r7}));
        EXPECT_EQ(g_calls[4].r4, 0x0604CCCCu);
        EXPECT_EQ(g_calls[4].r5, kSlot);
        EXPECT_EQ(get32(kDestroyedCount), 1u);
        TearDown();
    }
}

TEST_F(EnemyFighter, cruise_slows_by_the_turn_penalty_and_runs_steering_and_firing_near_depth_zero) {
    // The penalty is the size of the head's signed angle divided by 32: 0x1000 costs 128, and
    // 0xF0F1 is -3855 and costs 120. A speed of 0x40 would fall below 0 and is held at 0. Firing
    // needs |z| under 2.0, so -2.0 is already too far, while steering runs in all three cases.
    struct Case {
        u32 head, speed, z, velocity_length;
        size_t firing;
    } cases[] = {{0x1000, 0x300, 0, 0x280, 1}, {0xF0F1, 0x300, 0x1FFFF, 0x300 - 120, 1},
                 {0x1000, 0x40, 0xFFFE0000, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.head);
        SetUp();
        put8(kSlot + 2, 2);
        put16(kSlot + 0x72, 100);
        put16(kSlot + 0x58, k.speed);
        put16(kHead + 0x4E, k.head);
        put32(kSlot + 0x3C, k.z);
        g_answers[kOnScreen] = 0xFFFFFFFF;
        call();
        const Call* v = first(kVelocity);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->r6, k.velocity_length);
        EXPECT_EQ(count(kSteering), 1u);
        EXPECT_EQ(count(kFiring), k.firing);
        EXPECT_EQ(count(kWebLock), 0u) << "frame 1: no search";
        EXPECT_EQ(get16(kSlot + 0x72), 99u);
        TearDown();
    }
}

TEST_F(EnemyFighter, a_stay_of_zero_starts_an_attack_and_turns_to_leave_in_one_frame) {
    put8(kSlot + 2, 2);
    put16(kSlot + 0x72, 0);
    put16(kSlot + 0x78, 1);
    // The first aim is stored at + 0x76 for the attack. The second, plus 0x6000 and a draw,
    // becomes the heading for leaving at + 0x80, and the z target is -128.0 less the other draw.
    g_aims = {0x2000, 0x1000};
    g_randoms = {0x00123456, 0x00001F00};
    call();
    EXPECT_EQ(mode(), 0x100u);
    EXPECT_EQ(get16(kSlot + 0x70), 0x200u);
    EXPECT_EQ(get16(kSlot + 0x76), 0x2000u);
    EXPECT_EQ(get32(kSlot + 0x50), 0xFF800000u - 0x00123456);
    EXPECT_EQ(get16(kSlot + 0x80), 0x1000u + 0x6000 + 0x1F00);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    // The following frame draws only once, since the z target is already set, and moves on to
    // phase 4.
    g_calls.clear();
    g_aims = {0x1000};
    g_randoms = {0x00000100};
    call();
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(count(kRandom), 1u) << "the z target stays";
    EXPECT_EQ(count(kHit), 0u);
}

TEST_F(EnemyFighter, the_dash_counts_down_sixteen_patterns_thrusting_below_nine) {
    put8(kSlot + 2, 2);
    put16(kSlot + 0x72, 100);
    put16(kSlot + 0x74, 0x300);
    // The high byte of this counter is the pattern shown, 16 at the start, and it falls by one
    // each frame.
    put16(kSlot + 0x7E, 0x1000);
    put16(kSlot + 0x70, 0x0800);
    put16(kSlot + 0x58, 0);
    std::vector<u32> shown;
    for (int f = 0; f < 16; f++) {
        g_calls.clear();
        call();
        shown.push_back(get16(kSlot + 0x14));
        EXPECT_EQ(count(kFlame), get16(kSlot + 0x14) < 9 ? 2u : 0u);
    }
    EXPECT_EQ(shown, (std::vector<u32>{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // Below pattern 9 each frame adds 53 less the pattern, so thrust grows from 45 at pattern 8 to
    // 52 at pattern 1. The eight patterns before that add nothing.
    EXPECT_EQ(get16(kSlot + 0x58), u32(45 + 46 + 47 + 48 + 49 + 50 + 51 + 52));
    // Pattern 0 is not shown: the seventeenth call changes the stage and clears the flags without
    // lighting a flame.
    g_calls.clear();
    call();
    EXPECT_EQ(mode(), 0x400u);
    EXPECT_EQ(get16(kSlot + 0x70), 0u);
    EXPECT_EQ(count(kFlame), 0u);
}

TEST_F(EnemyFighter, leaving_speeds_up_turns_the_head_and_frees_the_slot_out_of_range) {
    put8(kSlot + 2, 4);
    put16(kSlot + 0x58, 0x3F8);
    put16(kSlot + 0x80, 0x9000);
    put16(kHead + 0x4E, 0x8800);
    // Both headings reach the turn routine sign-extended, with 0x100 as the largest step, and its
    // answer is stored as the new head heading.
    g_answers[kTurn] = 0x8900;
    call();
    EXPECT_EQ(get16(kSlot + 0x58), 0x408u);
    EXPECT_EQ(count(kFlame), 2u);
    EXPECT_EQ(*first(kTurn), (Call{kTurn, 0xFFFF8800, 0xFFFF9000, 0x100, first(kTurn)->r7}));
    EXPECT_EQ(get16(kHead + 0x4E), 0x8900u);
    EXPECT_EQ(get8(kSlot), 1u);
    EXPECT_EQ(g_calls.back().at, kDepthMark);
    g_calls.clear();
    // The second call finds a speed of 0x408 and adds nothing, so the top speed has been reached.
    // Being out of range then releases the fighter in place of the depth mark.
    g_answers[kOutOfRange] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(get16(kSlot + 0x58), 0x408u);
    EXPECT_EQ(g_calls.back().at, kRelease);
    EXPECT_EQ(get8(kSlot), 0u);
}

TEST_F(EnemyFighter, phases_above_four_do_nothing) {
    // 5 is the first value past the last phase; the handler returns without calling a recorded
    // routine.
    put8(kSlot + 2, 5);
    call();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
