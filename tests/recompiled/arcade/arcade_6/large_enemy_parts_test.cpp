// The large enemy's part routines: the ring controller, the volley series,
// charged volleys and bursts, the turret schedule, the fire patterns and the
// end-of-phase test.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(230);
constexpr u32 kRankOf = 0x06027BEC, kTurn = 0x06028038, kNearestShip = 0x06027C96, kAbsolute = 0x0605376C;
constexpr u32 kGroup = 0x0602EDEC, kParts = 0x0602F07E, kNearest = 0x06027DC8, kScript = 0x060141CC;
constexpr u32 kStep = 0x0601417A, kNear = 0x06013A30, kNearFirst = 0x06013A56, kFar = 0x06013A7C;
constexpr u32 kLevel = 0x060F98C0, kRingMode = 0x060F98C4, kVolleyCount = 0x060F98C8;
constexpr u32 kPatternMode = 0x060F98CC, kFirePattern = 0x060F98D0, kScheduleMode = 0x060F98D4;
constexpr u32 kCommands = 0x060F98D8, kState = 0x060F98DE, kSpin = 0x060F98E0, kRadius = 0x060F98E2;
constexpr u32 kSwing = 0x060F990E, kSweep = 0x060F9910, kRate = 0x060F9918, kTarget = 0x060F991A;
constexpr u32 kStart = 0x060F9920, kHold = 0x060F9916;

// The main program's angle turn: the word at r4 moved to r5 by at most r6.
void turn(SH2Context& ctx) {
    g_calls.push_back({kTurn, ctx.r[4], ctx.r[5], ctx.r[6], 0});
    // The distance is taken between the two signed 16-bit values without wrapping, so a turn from
    // -32536 to 32000 goes the long way through 0. A word at 100 with target 110 and step 16 lands
    // on 110 and returns 0; short of the target the result is -1.
    const i32 v = i16(get16(ctx.r[4])), t = i16(ctx.r[5]), s = i32(ctx.r[6]);
    const i32 d = t - v;
    const i32 n = d > s ? v + s : d < -s ? v - s : t;
    put16(ctx.r[4], u32(n));
    ctx.r[0] = n == t ? 0 : 0xFFFFFFFF;
    rts(ctx);
}
void absolute(SH2Context& ctx) {
    g_calls.push_back({kAbsolute, ctx.r[4], 0, 0, 0});
    ctx.r[0] = i32(ctx.r[4]) < 0 ? 0u - ctx.r[4] : ctx.r[4];
    rts(ctx);
}
// The searches by handler, answering by the handler asked for.
template <u32 A> void by_handler(SH2Context& ctx) {
    // The answer is keyed by the handler in r4, not by the address of the search, so the three
    // searches agree about one handler. The recorded functions are answered under their own
    // address instead, as kNearestShip and kStep are below.
    g_calls.push_back({A, ctx.r[4], 0, 0, 0});
    ctx.r[0] = g_answers[ctx.r[4]];
    rts(ctx);
}

class LargeParts : public StructureTest {
  protected:
    // The turn and the absolute value must really compute, since the ring tests run until an angle
    // rate arrives at its target. The group and part calls pass a fifth argument on the stack,
    // which needs its own recorder. Tests with a case table call SetUp and TearDown again by hand,
    // so that no memory, call or answer carries over from one case to the next.
    void SetUp() override {
        StructureTest::SetUp();
        record<kNearestShip, kNearest, kScript, kStep>();
        record_with_stack_long<kGroup, kParts>();
        stand_in(kRankOf, rank_at_zero);
        stand_in(kTurn, turn);
        stand_in(kAbsolute, absolute);
        stand_in(kNear, by_handler<kNear>);
        stand_in(kNearFirst, by_handler<kNearFirst>);
        stand_in(kFar, by_handler<kFar>);
        put8(kSlot, 118);
    }
    void call(SH2Fn fn) { handler(fn, kSlot); }
};

TEST_F(LargeParts, the_ring_radius_grows_to_full_size_except_at_rest) {
    put32(kRingMode, 3);
    int frames = 0;
    // The 57 frames amount to 192 a frame: 57 x 192 = 10944. That is still under the full size of
    // 11008, so one more step overshoots to 11136, and the call after it brings the radius back to
    // 11008.
    while (get16(kRadius) < 10944) {
        call(p_arcade_6::f_060E42B2);
        frames++;
    }
    EXPECT_EQ(frames, 57);
    call(p_arcade_6::f_060E42B2);
    EXPECT_EQ(get16(kRadius), 11136u);
    call(p_arcade_6::f_060E42B2);
    EXPECT_EQ(get16(kRadius), 11008u);
    EXPECT_EQ(get8(kState), 0xFFu);
    // Mode 0 freezes the radius where it is but clears the turning rate and the state byte, which
    // is why the rate is given a value first.
    put32(kRingMode, 0);
    put16(kRate, 5);
    call(p_arcade_6::f_060E42B2);
    EXPECT_EQ(get16(kRadius), 11008u);
    EXPECT_EQ(get16(kRate), 0u);
    EXPECT_EQ(get8(kState), 0u);
}

TEST_F(LargeParts, the_swing_climbs_to_its_rate_and_holds_92_checks) {
    put32(kRingMode, 1);
    call(p_arcade_6::f_060E42B2);
    EXPECT_EQ(get16(kSwing), 1u);
    EXPECT_EQ(get8(kState), 1u);
    // This call sets the target and already takes the first step of 16. The loop below therefore
    // sees 95 of the 96 steps that make up 1536.
    call(p_arcade_6::f_060E42B2);
    EXPECT_EQ(get16(kTarget), 1536u);
    int frames = 0;
    while (get16(kRate) != 1536) {
        call(p_arcade_6::f_060E42B2);
        frames++;
    }
    EXPECT_EQ(frames, 95) << "96 steps of 16 counting the frame that set the target";
    put32(kLevel, 3);
    int checks = 0;
    // The draw is queued before the loop because the reversal happens inside it: when the stage
    // word leaves 2, the new target and the new hold are already stored.
    g_randoms = {7};
    while (get16(kSwing) == 2) {
        call(p_arcade_6::f_060E42B2);
        checks++;
    }
    EXPECT_EQ(checks, 92);
    EXPECT_EQ(get16(kTarget), 0xFA00u) << "-1536 at time level 3";
    EXPECT_EQ(get16(kHold), 97u);
}

// The enemy stands at x 0x200000. A ship at a smaller x gives the negative target 0xFF80, while an
// equal or larger x gives 0x80. With no ship found a second draw decides by its bit 0x100, so
// 0x100 turns negative and 0xFF does not; with a ship that second value stays in the queue, hence
// the differing draw counts.
TEST_F(LargeParts, a_sweep_turns_away_from_the_nearer_players_side) {
    struct Case {
        u32 ship, ship_x, random;
        bool negated;
    } cases[] = {{slot_at(14), 0x100000, 0, true},
                 {slot_at(14), 0x300000, 0, false},
                 {slot_at(14), 0x200000, 0, false},
                 {0, 0, 0x100, true},
                 {0, 0, 0xFF, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship_x);
        SetUp();
        put32(kRingMode, 2);
        put16(kSweep, 3);
        put16(kSpin, 0x1234);
        put32(kSlot + 52, 0x200000);
        if (c.ship != 0) put32(c.ship + 52, c.ship_x);
        g_answers[kNearestShip] = c.ship;
        g_randoms = {4, c.random};
        call(p_arcade_6::f_060E42B2);
        EXPECT_EQ(get16(kStart), 0x1234u);
        EXPECT_EQ(get16(kTarget), c.negated ? 0xFF80u : 0x80u);
        EXPECT_EQ(get16(0x060F991C), 2u);
        EXPECT_EQ(get16(0x060F9912), 54u);
        EXPECT_EQ(get16(kSweep), 4u);
        EXPECT_EQ(count(kRandom), c.ship ? 1u : 2u);
        TearDown();
    }
}

// From 32000 to -32536 the plain difference is -64536, while a 16-bit wrap would make it 1000. The
// full 32-bit value has to reach the absolute value, and its size is what makes the rate head for
// 0 although it already equals its target.
TEST_F(LargeParts, the_sweep_distance_is_not_wrapped) {
    put32(kRingMode, 2);
    put16(kSweep, 5);
    put16(kStart, 32000);
    put16(kSpin, 0x80E8); // -32536
    put16(kRate, 0x100);
    put16(kTarget, 0x100);
    call(p_arcade_6::f_060E42B2);
    EXPECT_EQ(first(kAbsolute)->r4, u32(-32536 - 32000));
    EXPECT_EQ(first(kTurn)->r5, 0u) << "slowing down at once";
}

TEST_F(LargeParts, a_volley_series_fires_count_plus_one_groups) {
    // The four list pointers are spaced 0x10 apart so that the address in r5 can be turned back
    // into the table index.
    for (u32 i = 0; i < 4; i++)
        put32(0x060F5680 + 4 * i, 0x060F7000 + 0x10 * i);
    put32(kVolleyCount, 5);
    call(p_arcade_6::f_060E467E);
    EXPECT_EQ(count(kGroup), 0u);
    for (int k = 0; k < 60; k++)
        call(p_arcade_6::f_060E467E);
    // The list index is the low two bits of the remaining count. A count of 5 runs 5, 4, 3, 2, 1,
    // 0 and so picks lists 1, 0, 3, 2, 1, 0, six groups in all.
    std::vector<u32> lists;
    for (const Call& c : calls_to(kGroup))
        lists.push_back((c.r5 - 0x060F7000) / 0x10);
    EXPECT_EQ(lists, (std::vector<u32>{1, 0, 3, 2, 1, 0}));
    EXPECT_EQ(get32(kVolleyCount), 0u);
    EXPECT_EQ(*first(kGroup), (Call{kGroup, kSlot + 0x10, 0x060F7010, 0, 256}));
    EXPECT_EQ(g_stack_longs[kGroup][0], 64u);
}

// The series tests the low 16 bits as a signed number: 0x10000 has a low half of 0, 0x8000 is
// -32768 and 0xFFFE is -2. One group still goes out, from list 0, 0 and 2 by the low two bits, and
// then all 32 bits of the count are cleared.
TEST_F(LargeParts, a_count_with_no_or_negative_low_half_fires_one_group) {
    for (u32 n : {0x00010000u, 0x00008000u, 0x0000FFFEu}) {
        SCOPED_TRACE(n);
        SetUp();
        put32(kVolleyCount, n);
        for (int k = 0; k < 20; k++)
            call(p_arcade_6::f_060E467E);
        ASSERT_EQ(count(kGroup), 1u);
        EXPECT_EQ(first(kGroup)->r5, get32(0x060F5680 + 4 * (n & 3)));
        EXPECT_EQ(get32(kVolleyCount), 0u);
        TearDown();
    }
}

TEST_F(LargeParts, the_charged_volley_fires_when_its_first_script_ends) {
    const u32 run = 0x060B799C;
    // The long at offset 0xBC points to the enemy's run of 96-byte records, so the script at run +
    // 288 belongs to record 3.
    put32(kSlot + 0xBC, run);
    put32(kPatternMode, 2);
    put16(0x060F9930, 0x4000);
    // A negative answer from the script step means the script has ended. The volley goes out in
    // that same call and the next script is started, which is why the last script call is the one
    // examined.
    g_answers[kStep] = 0x80000000;
    call(p_arcade_6::f_060E4720);
    EXPECT_EQ(first(kScript)->r4, run + 288);
    EXPECT_EQ(*first(kParts), (Call{kParts, kSlot, 0x060F5700, 0x4000, 256}));
    EXPECT_EQ(g_stack_longs[kParts][0], 64u);
    EXPECT_EQ(calls_to(kScript).back().r5, 0x060EF5DEu);
    // The step still answers "ended", so this call finishes the second script as well and stores
    // the wait before the next charge.
    put32(kLevel, 3);
    g_randoms = {2};
    call(p_arcade_6::f_060E4720);
    EXPECT_EQ(get16(0x060F992A), 12u);
    put32(kPatternMode, 0);
    call(p_arcade_6::f_060E4720);
    EXPECT_EQ(get16(0x060F992C), 0u);
}

TEST_F(LargeParts, the_burst_pause_shortens_after_900_frames_of_the_phase) {
    // With the same draw of 15 the pause is 35 at 900 frames and 10 at both 1220 and 2000, so it
    // does not keep falling. The draw that matters is the fourth one; the three before it are
    // filled with 0.
    struct Case {
        u32 frames, random, pause;
    } cases[] = {{900, 15, 35}, {1220, 15, 10}, {2000, 15, 10}, {1000, 0, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        SetUp();
        put32(kPatternMode, 3);
        // Both countdown words start at 0, so a single call fires and stores the next pause.
        put16(0x060F9932, 1);
        put16(0x060F992A, 0);
        put16(0x060F9934, 0);
        put16(kSlot + 0x7C, c.frames);
        g_randoms = {0, 0, 0, c.random};
        call(p_arcade_6::f_060E4720);
        EXPECT_EQ(count(kParts), 1u);
        EXPECT_EQ(g_stack_longs[kParts][0], 0x8040u);
        EXPECT_EQ(get16(0x060F992A), c.pause);
        EXPECT_EQ(get16(0x060F9934), 8u);
        TearDown();
    }
}

TEST_F(LargeParts, the_turret_schedule_ripples_or_fires_freely) {
    put32(kScheduleMode, 1);
    for (u32 i = 0; i < 6; i++)
        put8(kCommands + i, 9);
    call(p_arcade_6::f_060E4A9E);
    for (u32 i = 0; i < 6; i++)
        EXPECT_EQ(get8(kCommands + i), 0u);
    int frames = 1;
    // Entry 2 is watched because it has the smallest value when the ripple is read. The values 11,
    // 6 and 1 lie 5 apart, and entries 3 to 5 repeat those of 0 to 2.
    while (get8(kCommands + 2) == 0 && frames < 200) {
        call(p_arcade_6::f_060E4A9E);
        frames++;
    }
    EXPECT_EQ(frames, 93) << "92 frames after the frame of step 0";
    const u32 expected[6] = {11, 6, 1, 11, 6, 1};
    for (u32 i = 0; i < 6; i++)
        EXPECT_EQ(get8(kCommands + i), expected[i]);
    put32(kScheduleMode, 2);
    call(p_arcade_6::f_060E4A9E);
    EXPECT_EQ(get8(kCommands + 4), 127u);
    // Mode 3 must leave the commands alone, so a value that the other two modes do not write is
    // planted first.
    put32(kScheduleMode, 3);
    put8(kCommands, 5);
    call(p_arcade_6::f_060E4A9E);
    EXPECT_EQ(get8(kCommands), 5u);
}

TEST_F(LargeParts, fire_pattern_1_spreads_then_follows_up_then_pauses) {
    put32(kFirePattern, 1);
    call(p_arcade_6::f_060E4BA2);
    // The two list entries are 16 bytes apart and are moved by the same 4 in opposite directions:
    // 0x104 is 0x100 + 4 and 0x1FC is 0x200 - 4. The part call receives that 4 in r6.
    EXPECT_EQ(get16(0x060F57C0 + 10), 0x104u);
    EXPECT_EQ(get16(0x060F57C0 + 16 + 10), 0x1FCu);
    EXPECT_EQ(*first(kParts), (Call{kParts, kSlot, 0x060F57C0, 4, 256}));
    int frames = 0, shots = 0;
    std::vector<int> at;
    while (get16(0x060F9942) != 2 && frames < 200) {
        // Clearing the calls makes the count that of a single frame, so the frame numbers of the
        // shots can be collected: the first after 6 frames, then one every 10.
        g_calls.clear();
        call(p_arcade_6::f_060E4BA2);
        frames++;
        if (count(kParts)) at.push_back(frames);
        shots += int(count(kParts));
    }
    EXPECT_EQ(shots, 5);
    EXPECT_EQ(at, (std::vector<int>{6, 16, 26, 36, 46}));
    EXPECT_EQ(get16(0x060F9944), 100u);
}

TEST_F(LargeParts, a_salvo_waits_for_its_launchers_and_missiles) {
    put32(kFirePattern, 2);
    // Stage 2 is the wait. The search answers 0 for a launcher still there and -1 for none, and
    // the stage returns to 0 once launcher and missile searches both give -1.
    put16(0x060F994A, 2);
    g_answers[0x060E5E2E] = 0;
    call(p_arcade_6::f_060E4BA2);
    EXPECT_EQ(get16(0x060F994A), 2u);
    EXPECT_EQ(calls_to(kFar).size(), 1u) << "the missile is not searched while a launcher lives";
    g_answers[0x060E5E2E] = 0xFFFFFFFF;
    g_answers[0x060E5F4E] = 0xFFFFFFFF;
    call(p_arcade_6::f_060E4BA2);
    EXPECT_EQ(get16(0x060F994A), 0u);
}

TEST_F(LargeParts, the_end_of_phase_test_by_phase) {
    // A result of 0 ends the phase and -1 lets it go on. A timer of 0 ends phase 1 before any
    // search is made. Otherwise phase 1 goes on while volleys remain and then asks the far search,
    // phase 5 asks the near one, and phases 3 and 7 ask nothing. The timer is counted down in all
    // six rows, so 0 becomes 0xFFFF.
    struct Case {
        u32 phase, timer, volleys, far, near, result;
        size_t searches;
    } cases[] = {{1, 0, 3, 0, 0, 0, 0},          {1, 5, 3, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0},
                 {1, 5, 0, 0xFFFFFFFF, 0, 0, 1}, {3, 5, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0},
                 {5, 5, 0, 0, 0xFFFFFFFF, 0, 1}, {7, 5, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        SetUp();
        put16(kSlot + 0x70, c.phase);
        put16(kSlot + 0x8C, c.timer);
        put32(kVolleyCount, c.volleys);
        g_answers[0x0602C0D4] = c.far;
        g_answers[0x060E3CE0] = c.near;
        call(p_arcade_6::f_060E4DE4);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(get16(kSlot + 0x8C), (c.timer - 1) & 0xFFFF);
        EXPECT_EQ(g_calls.size(), c.searches);
        TearDown();
    }
}

TEST_F(LargeParts, phase_4_ends_early_only_below_300_with_no_salvo_left) {
    // A timer of 300 on entry already allows the early end and 301 does not. Even at 300 a missile
    // still in flight, answered by 0, keeps the phase going.
    struct Case {
        u32 timer, missile, result;
    } cases[] = {{300, 0xFFFFFFFF, 0}, {300, 0, 0xFFFFFFFF}, {301, 0xFFFFFFFF, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        SetUp();
        put16(kSlot + 0x70, 4);
        put16(kSlot + 0x8C, c.timer);
        g_answers[0x060E3F20] = slot_at(210);
        g_answers[0x060E5E2E] = 0xFFFFFFFF;
        g_answers[0x060E5F4E] = c.missile;
        call(p_arcade_6::f_060E4DE4);
        EXPECT_EQ(ctx.r[0], c.result);
        TearDown();
    }
}

} // namespace
