// The two shots that a parent holds until they launch: the homing shot with
// its trail of six records (reservation, launch, braking, steering and the
// trail's order) and the aimed shot (launch, flight and its ends).
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kRecords = 0x060B8000;

class TrailShot : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        g_answers[kReserve] = kRecords;
        // The later phases find their trail through this long. Tests that skip the set-up need it
        // filled beforehand.
        put32(kPart + 0xBC, kRecords);
        // Step 5 selects the words at +10: 0x0180 is the turn limit and 0x0240 the speed.
        put32(kProgress, 0x50); // >> 4 = 5
        put16(0x060ED2B4 + 10, 0x0180);
        put16(0x060ED294 + 10, 0x0240);
        put32(kPart + 0x34, 0x00110000);
        put32(kPart + 0x38, 0x00220000);
        put32(kPart + 0x3C, 0xFFA60000); // -90.0
    }
    void call() { PartsTest::call(p_arcade_2::f_060E4048); }
    u32 record(u32 i) const { return kRecords + 96 * i; }
};

// Set-up, riding and launch can all happen in one call. The launch frame does not move the shot,
// since no move call appears, and only the shot itself is drawn.
TEST_F(TrailShot, set_up_prepares_six_records_and_a_first_step_with_bit_0_launches_at_once) {
    put8(kPart + 2, 0);
    put16(kParentSlot + 0x70, 0x8001);
    g_answers[kAnimStep] = 1;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kAnimStart, kFollowFlat, kAnimStep, kFlatVelocity, kDivide,
                                         kBrakeSteps, kSound, kScaleDraw}));
    EXPECT_EQ(the(kReserve), (Call{kReserve, kPart, 6, the(kReserve).r6, the(kReserve).r7}));
    EXPECT_EQ(the(kAnimStart).r5, 0x060EC442u);
    // The depth -90.0 is negated and divided by 30, which gives 3.0 a frame: after 30 frames the
    // shot is at depth 0. The braking is spread over the same 30 steps.
    EXPECT_EQ(the(kDivide), (Call{kDivide, 0x005A0000, 30, 0, 0}));
    EXPECT_EQ(get32(kPart + 0x48), 0x00030000u);
    EXPECT_EQ(the(kBrakeSteps).r5, 30u);
    EXPECT_EQ(the(kSound).r4, 47u);
    EXPECT_EQ(the(kScaleDraw).r4, kPart + 0x10);
    EXPECT_EQ(get8(kPart), 0x9Bu);
    EXPECT_EQ(get8(kPart + 2), 3u);
    EXPECT_EQ(get16(kPart + 0x72), 0x0180u);
    EXPECT_EQ(get16(kPart + 0x58), 0x0240u);
    // One more than the 30 braking steps.
    EXPECT_EQ(get16(kPart + 0x7C), 31u);
    EXPECT_EQ(get8(kPart + 0x91), 0x41u);
    EXPECT_EQ(get8(kPart + 0x98), 10u);
    EXPECT_EQ(get16(kParentSlot + 0x70), 0x0001u) << "the parent's busy bit is cleared";
    // All six records start at the launch position, so the trail begins gathered on the shot and
    // spreads only as it moves.
    for (u32 i = 0; i < 6; i++) {
        EXPECT_EQ(get16(record(i) + 4), 9 + i);
        EXPECT_EQ(get16(record(i) + 8), 0x02A0u);
        EXPECT_EQ(get32(record(i) + 92), 0x060EF428u);
        EXPECT_EQ(get32(record(i) + 36), 0x00110000u) << "placed at the launch, not drawn";
        EXPECT_EQ(get32(record(i) + 44), 0xFFA60000u);
    }
}

TEST_F(TrailShot, no_six_free_records_or_a_lost_parent_free_the_slot_undrawn) {
    put8(kPart + 2, 0);
    g_answers[kReserve] = 0;
    // A marker value: when the reservation fails, this long must stay untouched and nothing may be
    // released, since no records are held.
    put32(kPart + 0xBC, 0x12345678);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_EQ(get8(kPart + 2), 0u);
    EXPECT_EQ(get32(kPart + 0xBC), 0x12345678u);

    // From phase 1 on the records are held, so losing the parent has to release them before the
    // slot is freed.
    SetUp();
    put8(kPart + 2, 1);
    parent_gone();
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollowFlat, kRelease}));
    EXPECT_EQ(get8(kPart), 0u);
}

TEST_F(TrailShot, braking_frames_then_a_snap_to_the_aim_then_limited_turns) {
    put8(kPart + 2, 3);
    put16(kPart + 0x72, 0x0180);
    put16(kPart + 0x5E, 0xFF00);
    // All ones means nothing was touched; 0 would end the shot in the first case.
    g_answers[kTouch] = 0xFFFFFFFF;
    const struct {
        u32 braking;
        std::vector<u32> steer;
        u32 braking_after;
    } cases[] = {
        {5, {kBrake}, 4},
        {1, {kBrake, kAim, kFlatVelocity}, 0},
        {0, {kAim, kTurn, kFlatVelocity}, 0},
    };
    // The cases run on without a new SetUp because the heading carries over: the snap in the
    // second case leaves 0x0100, from which the third case turns.
    for (const auto& c : cases) {
        g_calls.clear();
        put16(kPart + 0x7C, c.braking);
        g_aims = {0x0100};
        g_answers[kTurn] = 0x0080;
        call();
        std::vector<u32> calls = c.steer;
        // Seven draws: the six trail records, then the shot.
        calls.insert(calls.end(), {kMove3, kOffScreen, kTouch, kScaleDraw, kScaleDraw, kScaleDraw, kScaleDraw,
                                   kScaleDraw, kScaleDraw, kScaleDraw});
        EXPECT_EQ(order(), calls) << c.braking;
        EXPECT_EQ(get16(kPart + 0x7C), c.braking_after);
    }
    EXPECT_EQ(the(kTurn), (Call{kTurn, 0x0100, 0x0100, 0x0180, the(kTurn).r7})) << "the snap left the aim";
    EXPECT_EQ(get16(kPart + 0x5E), 0x0080u);
}

TEST_F(TrailShot, the_trail_moves_down_one_record_a_frame_oldest_drawn_first) {
    put8(kPart + 2, 3);
    g_answers[kTouch] = 0xFFFFFFFF;
    // Different values make each shift visible. Record 5 ends with the 0x5000 that record 4 held,
    // and its own 0x6000 drops out. The copy has to run from the far end, or record 0's value
    // would spread down the whole trail.
    for (u32 i = 0; i < 6; i++)
        put32(record(i) + 36, 0x1000 * (i + 1));
    put32(kPart + 0x34, 0x00770000);
    call();
    std::vector<u32> drawn;
    for (const Call& c : g_calls)
        if (c.at == kScaleDraw) drawn.push_back(c.r4);
    EXPECT_EQ(drawn, (std::vector<u32>{record(5), record(4), record(3), record(2), record(1), record(0),
                                       kPart + 0x10}));
    for (u32 i = 1; i < 6; i++)
        EXPECT_EQ(get32(record(i) + 36), 0x1000 * i) << i;
    EXPECT_EQ(get32(record(0) + 36), 0x00770000u) << "where the shot was before this frame's move";
}

TEST_F(TrailShot, off_screen_comes_before_the_touch_test_and_both_release_the_records) {
    for (bool off : {true, false}) {
        SetUp();
        put8(kPart + 2, 3);
        g_answers[kOffScreen] = off ? 1 : 0;
        // A touch is pending in both rounds, so its missing call in the first shows that leaving
        // the screen is settled earlier.
        g_answers[kTouch] = 0;
        call();
        std::vector<u32> tail = {kMove3, kOffScreen};
        if (!off) tail.push_back(kTouch);
        tail.push_back(kRelease);
        const std::vector<u32> o = order();
        // Only the end of the call list is compared, because the steering calls come before it.
        EXPECT_EQ(std::vector<u32>(o.end() - tail.size(), o.end()), tail) << off;
        EXPECT_EQ(get8(kPart), 0u);
        TearDown();
    }
}

class AimedShot : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        put32(kProgress, 0x30); // >> 4 = 3
        put16(0x060ED2D4 + 6, 0x0300);
    }
    void call() { PartsTest::call(p_arcade_2::f_060E4310); }
};

// The first call only holds the shot, since the step answers 0. The second runs on from that state
// without a new SetUp and launches, because 0x81 has bit 0 set.
TEST_F(AimedShot, set_up_holds_it_and_the_launch_adds_the_aim_to_its_heading) {
    put8(kPart + 2, 0);
    put16(kPart + 0x5E, 0x0400);
    put16(kParentSlot + 0x70, 0xFFFF);
    g_answers[kAnimStep] = 0;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kAnimStart, kFollowFlat, kAnimStep, kWideDraw}));
    EXPECT_EQ(the(kAnimStart).r5, 0x060EC486u);
    EXPECT_EQ(get8(kPart), 0x9Au);
    EXPECT_EQ(get8(kPart + 2), 1u);
    EXPECT_EQ(get16(kParentSlot + 0x70), 0xFFFFu);

    g_calls.clear();
    g_answers[kAnimStep] = 0x81;
    g_aims = {0xFF00};
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollowFlat, kAnimStep, kAim, kFlatVelocity, kSound, kWideDraw}));
    // The sum wraps at 16 bits: 0x0400 + 0xFF00 leaves 0x0300. The speed on the next line has the
    // same value but comes from the table.
    EXPECT_EQ(get16(kPart + 0x5E), 0x0300u);
    EXPECT_EQ(get16(kPart + 0x58), 0x0300u);
    // Only bit 15 of the parent's word goes; the other fifteen stay set.
    EXPECT_EQ(get16(kParentSlot + 0x70), 0x7FFFu);
    EXPECT_EQ(the(kSound).r4, 40u);
    EXPECT_EQ(get8(kPart + 2), 2u);
    EXPECT_EQ(get8(kPart + 0x91), 0x41u);
    EXPECT_EQ(get16(kPart + 0x8E), 1u);
}

// Each end cuts the frame short: off screen skips the touch test although one is pending, and a
// touch skips animation and draw. This shot holds no records, so a lost parent frees the slot
// without a release call.
TEST_F(AimedShot, in_flight_it_moves_and_ends_off_screen_or_on_a_touch_and_a_lost_parent_frees_it_held) {
    const struct {
        const char* why;
        u32 phase, off, touch;
        bool gone;
        std::vector<u32> calls;
        u32 kind;
    } cases[] = {
        {"flying", 2, 0, 0xFFFFFFFF, false, {kMove2, kOffScreen, kTouch, kAnimStep, kWideDraw}, 1},
        {"off screen", 2, 1, 0, false, {kMove2, kOffScreen}, 0},
        {"touched", 2, 0, 0, false, {kMove2, kOffScreen, kTouch}, 0},
        {"held, parent gone", 1, 0, 0, true, {kFollowFlat}, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        put8(kPart + 2, c.phase);
        if (c.gone) parent_gone();
        g_answers[kOffScreen] = c.off;
        g_answers[kTouch] = c.touch;
        call();
        EXPECT_EQ(order(), c.calls) << c.why;
        EXPECT_EQ(get8(kPart), c.kind) << c.why;
        TearDown();
    }
}

} // namespace
