// The enemy fighter's steering: the veer decision, the heading-lag gate, the
// turn step asked twice, the manoeuvre start and both manoeuvres run whole.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kSlot = slot_at(41), kRecord = 0x060A2000;
constexpr u32 kVerdict = 0x0604237A, kDivide = 0x06053098, kLimit = 0x06027B02, kTurn = 0x0602E8B2;
constexpr u32 kFrameCounter = 0x0608DB90;
// 256.0 in 16.16, beyond the 215.0 below which veering starts.
constexpr u32 kFar = 0x01000000;

// This helper takes its operands outside the usual argument registers: dividend in r1, divisor in
// r0, quotient back in r0. They are logged in the r4 and r5 places. The division is signed and
// truncates towards zero.
void divide_stand_in(SH2Context& ctx) {
    g_calls.push_back({kDivide, ctx.r[1], ctx.r[0], 0, 0});
    ctx.r[0] = u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}
// Reads the low 16 bits of r4 as a signed value and clamps it to plus or minus r5.
void limit_stand_in(SH2Context& ctx) {
    g_calls.push_back({kLimit, ctx.r[4], ctx.r[5], 0, 0});
    const i32 v = i32(i16(ctx.r[4])), l = i32(ctx.r[5]);
    ctx.r[0] = u32(v > l ? l : v < -l ? -l : v);
    rts(ctx);
}
// The turn lands on its target, or answers a chosen heading.
inline u32 g_turned = 0;
inline bool g_turn_lands = true;
// The last logged field is not r7 but the word on top of the stack, where the caller passes the
// address of the heading being turned.
void turn_stand_in(SH2Context& ctx) {
    g_calls.push_back({kTurn, ctx.r[4], ctx.r[5], ctx.r[6], get32(ctx.r[15])});
    ctx.r[0] = g_turn_lands ? ctx.r[5] : g_turned;
    rts(ctx);
}

class FighterSteering : public OverlayTest {
  protected:
    // The baseline starts nothing by itself: the distance is far, 1 at 0x80 means no veer offset
    // is chosen, the high byte of 0x7C leaves cycles to run, and the frame counter's low byte is
    // not 0, which would bring on the lag test.
    void SetUp() override {
        OverlayTest::SetUp();
        record<kVerdict>();
        stand_in(kDivide, divide_stand_in);
        stand_in(kLimit, limit_stand_in);
        stand_in(kTurn, turn_stand_in);
        stand_in(kPhaseStep, phase_step_stand_in);
        g_turn_lands = true;
        put8(kSlot, 1);
        put32(kSlot + 0xBC, kRecord);
        put32(kSlot + 0x4C, kFar);
        put16(kSlot + 0x72, 100);
        put16(kSlot + 0x80, 1);
        put16(kSlot + 0x58, 0x300);
        put16(kSlot + 0x7C, 0x0200);
        put32(kFrameCounter, 0x101);
    }
    void aim(u32 a) { g_aims = {a}; }
    void verdict(u32 v) { g_answers[kVerdict] = v; }
    void call() { handler(p_arcade_2::f_060E59A4, kSlot); }
    u32 flags() const { return get16(kSlot + 0x70); }
};

TEST_F(FighterSteering, veering_starts_near_takes_its_offset_and_ends_on_screen_and_far) {
    // With the veer bit 0x400 set and the target off screen, the offset ends as 0x5000 for |a| of
    // 0x3F00 and as 0xB000, which is -0x5000 as a word, from 0x4000 on. Ending the veer puts the
    // offset back to 1 and clears the bit. Starting one needs a distance below 215.0; it draws an
    // offset only if the word is still 1, and that row also loses 32 of speed, 0x300 to 0x2E0.
    struct Case {
        const char* what;
        u32 stay, flags, v, a, distance, veer, speed;
        u32 veer_after, flags_after, speed_after;
        size_t randoms;
    } cases[] = {
        {"off screen, |a| 0x4000", 1, 0x400, 0xFFFF, 0x4000, kFar, 0x6000, 0x300, 0xB000, 0x400, 0x300, 0},
        {"off screen, a -0x4000", 1, 0x400, 0xFFFF, 0xFFFFC000, kFar, 0x6000, 0x300, 0xB000, 0x400, 0x300, 0},
        {"off screen, |a| 0x3F00", 1, 0x400, 0xFFFF, 0x3F00, kFar, 0x6000, 0x300, 0x5000, 0x400, 0x300, 0},
        {"on screen and far ends it", 1, 0x400, 1, 0, kFar, 0x6000, 0x300, 1, 0, 0x300, 0},
        {"a verdict of 2 keeps it", 1, 0x400, 2, 0, kFar, 0x6000, 0x300, 0x6000, 0x400, 0x300, 0},
        {"no stay: nothing", 0, 0x400, 0xFFFF, 0, 0, 0x6000, 0x300, 0x6000, 0x400, 0x300, 0},
        {"215.0 exactly does not start", 1, 0, 0, 0, 0x00D70000, 1, 0x300, 1, 0, 0x300, 0},
        {"near starts with a drawn offset", 1, 0, 0, 0, 0x00D6FFFF, 1, 0x300, 0x7600, 0x400, 0x2E0, 1},
        {"an offset chosen is kept", 0, 0, 0, 0, 0x00D6FFFF, 0x7000, 32, 0x7000, 0x400, 32, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        put16(kSlot + 0x74, 0x10); // a firing state: no manoeuvre starts
        put16(kSlot + 0x72, k.stay);
        put16(kSlot + 0x70, k.flags);
        verdict(k.v);
        put32(kSlot + 0x4C, k.distance);
        put16(kSlot + 0x80, k.veer);
        put16(kSlot + 0x58, k.speed);
        aim(k.a);
        // Both headings equal the aim, so the lag gate lets the call through and only the veer
        // decision is under test.
        put16(kRecord + 0x4E, k.a);
        put16(kSlot + 0x5E, k.a);
        g_randoms = {0x12345678};
        call();
        EXPECT_EQ(get16(kSlot + 0x80), k.veer_after);
        EXPECT_EQ(flags(), k.flags_after);
        EXPECT_EQ(get16(kSlot + 0x58), k.speed_after);
        EXPECT_EQ(count(kRandom), k.randoms);
        ASSERT_GE(g_calls.size(), 2u);
        EXPECT_EQ(g_calls[0].at, kAim);
        EXPECT_EQ(g_calls[0].r4, kRecord);
        EXPECT_EQ(g_calls[1], (Call{kVerdict, kRecord, 0x01180000, kSlot + 0x4C, 0}));
        TearDown();
    }
}

TEST_F(FighterSteering, the_turn_step_grows_with_the_error_and_is_asked_twice) {
    // The step is |a - r| / 10 + 0x100: 0x1E00 / 10 = 0x300 gives 0x400, and 0x1400 / 10 = 0x200
    // gives 0x300. A veer offset enters the target only: in the last row the target is 0x0A00 +
    // 0x7000, but the error stays 0x0A00 and the step 0x200.
    struct Case {
        u32 r, a, flags, veer, step, target;
    } cases[] = {
        {0x1000, 0x1000, 0, 1, 0x100, 0x1000},
        {0x0000, 0x1E00, 0, 1, 0x400, 0x1E00},
        {0x0000, 0xFFFFEC00, 0, 1, 0x300, 0xFFFFEC00},
        {0x0000, 0x0A00, 0x400, 0x7000, 0x200, 0x7A00}, // veering: the offset added to a
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.a);
        SetUp();
        put16(kSlot + 0x74, 0x10);
        put16(kSlot + 0x70, k.flags);
        put16(kSlot + 0x80, k.veer);
        put16(kRecord + 0x4E, k.r);
        put16(kSlot + 0x5E, k.r);
        aim(k.a);
        g_turn_lands = false;
        g_turned = 0x12344321;
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kAim, kVerdict, kDivide, kLimit, kDivide, kLimit, kTurn}));
        // The absolute error as a signed 32-bit difference, with the heading sign-extended first.
        // Both divisions must receive this same value.
        const u32 d = i32(k.a - exts16(k.r)) < 0 ? exts16(k.r) - k.a : k.a - exts16(k.r);
        EXPECT_EQ(g_calls[2], g_calls[4]);
        EXPECT_EQ(g_calls[2].r4, d);
        EXPECT_EQ(g_calls[2].r5, 10u);
        EXPECT_EQ(g_calls[6], (Call{kTurn, exts16(k.r), k.target, k.step, kRecord + 0x4E}));
        EXPECT_EQ(get16(kRecord + 0x4E), 0x4321u) << "the turn's low 16 bits";
        TearDown();
    }
}

TEST_F(FighterSteering, a_heading_lag_of_an_eighth_ends_the_call_before_the_turn) {
    // The lag lies between the record's heading and the slot's, which stays at 0. The aim equals
    // the record's heading, so there is no turn error and only the lag can end the call. 0x2000 in
    // either direction ends it; 0x1F00 goes on to the turn and to the speed floor, 0x1FF to 0x200.
    for (u32 h : {0x2000u, 0xFFFFE000u, 0x1F00u}) {
        SCOPED_TRACE(h);
        SetUp();
        put16(kSlot + 0x74, 0x10);
        put16(kRecord + 0x4E, h);
        aim(h);
        verdict(0xFFFF);
        put16(kSlot + 0x58, 0x1FF);
        call();
        const bool turns = h == 0x1F00;
        EXPECT_EQ(count(kTurn), turns ? 1u : 0u);
        EXPECT_EQ(get16(kSlot + 0x58), turns ? 0x200u : 0x1FFu) << "the speed floor off screen";
        TearDown();
    }
}

TEST_F(FighterSteering, a_manoeuvre_starts_by_the_turn_lag_or_the_speed_or_a_rare_draw) {
    // The lag is measured on the heading the turn answers: 0xE000 is -0x2000 and not enough,
    // 0xDF00 is -0x2100 and starts a burst, flag 0x1000, which also takes one off the low byte of
    // the cycles word. At speed 0x180 the lag counts only if the counter's low byte is 0 or the
    // high byte of the cycles word is 0. Without a burst, a speed above 0x500 starts the braking
    // turn, flag 0x2000. Otherwise a draw must exceed 0xFF000000, about one in 256.
    struct Case {
        const char* what;
        u32 turned, speed, cycles, counter, v, random;
        u32 flags_after, cycles_after;
        size_t randoms;
    } cases[] = {
        {"lag 0x2000: no burst", 0xE000, 0x100, 0x0200, 1, 0, 0, 0, 0x0200, 1},
        {"lag 0x2100: burst", 0xDF00, 0x100, 0x0201, 1, 0, 0, 0x1000, 0x0200, 0},
        {"lag test skipped", 0xDF00, 0x180, 0x0201, 1, 0, 0, 0, 0x0201, 1},
        {"lag test on counter low byte 0", 0xDF00, 0x180, 0x0201, 0x300, 0, 0, 0x1000, 0x0200, 0},
        {"lag test when no cycles are left", 0xDF00, 0x180, 0x0001, 1, 0, 0, 0x1000, 0x0200, 0},
        {"off screen: nothing", 0, 0x300, 0x0200, 1, 0xFFFF, 0xFFFFFFFF, 0, 0x0200, 0},
        {"fast: braking turn", 0, 0x501, 0x0200, 1, 0, 0, 0x2000, 0x0200, 0},
        {"0x500: a draw", 0, 0x500, 0x0200, 1, 0, 0xFF000000, 0, 0x0200, 1},
        {"a draw above 0xFF000000", 0, 0x500, 0x0200, 1, 1, 0xFF000001, 0x2000, 0x0200, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        aim(0);
        verdict(k.v);
        g_turn_lands = false;
        g_turned = k.turned;
        put16(kSlot + 0x58, k.speed);
        put16(kSlot + 0x7C, k.cycles);
        put32(kFrameCounter, k.counter);
        g_randoms = {k.random};
        call();
        EXPECT_EQ(flags(), k.flags_after);
        EXPECT_EQ(get16(kSlot + 0x7C), k.cycles_after);
        EXPECT_EQ(count(kRandom), k.randoms);
        // Starting only sets the flag; the pattern first moves in a later call.
        EXPECT_EQ(count(kPhaseStep), 0u);
        TearDown();
    }
}

TEST_F(FighterSteering, manoeuvres_run_whole_and_end_at_pattern_nine) {
    // Both manoeuvres leave from pattern 9 and come back to it. The first half takes eight calls,
    // down to pattern 1 for a burst or up to 17 for a braking turn. The low nibble of the mode is
    // then 2 until the speed releases the second half, 3 during it, and 0 at the end.
    struct Case {
        const char* what;
        u32 flag, speed, released;
        std::vector<u32> before, after;
    } cases[] = {
        {"burst", 0x1000, 0x280, 0x281, {8, 7, 6, 5, 4, 3, 2, 1}, {2, 3, 4, 5, 6, 7, 8, 9}},
        {"braking turn", 0x2000, 0x400, 0x307, {10, 11, 12, 13, 14, 15, 16, 17}, {16, 15, 14, 13, 12, 11, 10, 9}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        put16(kSlot + 0x70, k.flag);
        put16(kSlot + 0x58, k.speed);
        put16(kSlot + 0x74, 0x0300);
        std::vector<u32> shown;
        for (size_t i = 0; i < k.before.size(); i++) {
            aim(0);
            call();
            shown.push_back(get16(kSlot + 0x14));
            EXPECT_EQ((flags() & 0x800) != 0, k.flag == 0x1000) << "thrust through the first half";
        }
        EXPECT_EQ(shown, k.before);
        EXPECT_EQ(get16(kSlot + 0x74), 0x0302u);
        aim(0);
        call();
        const bool waits = k.flag == 0x1000;
        EXPECT_EQ(get16(kSlot + 0x74), waits ? 0x0302u : 0x0302u) << "one call of waiting or slowing";
        // The speed is set by hand to the release point. A burst waits at 0x280 and goes on at
        // 0x281; a braking turn loses 8 in this call, 0x307 to 0x2FF, and so drops below 0x300.
        put16(kSlot + 0x58, k.released);
        aim(0);
        call();
        EXPECT_EQ(get16(kSlot + 0x74), 0x0303u);
        if (!waits) { EXPECT_EQ(get16(kSlot + 0x58), 0x2FFu); }
        // The second half starts from the phase where the first stopped: 0 is pattern 1, 0x1000 is
        // pattern 17.
        EXPECT_EQ(get16(kSlot + 0x7E), waits ? 0u : 0x1000u);
        EXPECT_EQ(flags() & 0x800, 0u);
        shown.clear();
        for (size_t i = 0; i < k.after.size(); i++) {
            aim(0);
            call();
            shown.push_back(get16(kSlot + 0x14));
        }
        EXPECT_EQ(shown, k.after);
        EXPECT_EQ(flags(), 0u);
        EXPECT_EQ(get16(kSlot + 0x74), 0x0300u);
        EXPECT_EQ(get16(kSlot + 0x7E), 0u);
        TearDown();
    }
}

TEST_F(FighterSteering, a_second_manoeuvre_bit_or_a_firing_state_freezes_the_pattern) {
    // Each pass isolates one cause: 0x3000 has both manoeuvre bits with no firing state, 0x1000 a
    // single bit with firing state 0x10. No draw is made either, since a manoeuvre bit is already
    // set.
    for (u32 flags_word : {0x3000u, 0x1000u}) {
        SCOPED_TRACE(flags_word);
        SetUp();
        put16(kSlot + 0x70, flags_word);
        put16(kSlot + 0x74, flags_word == 0x1000 ? 0x11 : 0x01);
        put16(kSlot + 0x14, 5);
        aim(0);
        call();
        EXPECT_EQ(get16(kSlot + 0x14), 5u);
        EXPECT_EQ(count(kPhaseStep), 0u);
        EXPECT_EQ(count(kRandom), 0u);
        TearDown();
    }
}

} // namespace
