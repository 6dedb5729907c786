/*
 * Runs the routine f_0603CF8C for a part that first rides on a parent object and later flies by
 * itself, checking the slot's fields and the recorded calls after each pass. Set-up tests start
 * from an empty slot, while attached() and launched() write a live slot in one of the two states
 * directly. Many loops call SetUp() again for each case, because flags, counters and the call log
 * would otherwise carry over.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {
using namespace large_slot;
using namespace carried_part;

constexpr u32 kParent = kObjectTable + 220 * kObjectSlotSize;
constexpr u32 kReserve = 0x06017716;
constexpr u32 kRelease = 0x0601788A;
constexpr u32 kReactivate = 0x06007EC8;
constexpr u32 kHitTest = 0x06027A2E;
constexpr u32 kDraw = 0x0600E454;

class CarriedPartTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        // Entry i holds 10 + i, so a shift seen in x tells which entry was used: 13 is entry 3 and
        // 17 is entry 7, the last.
        for (u32 i = 0; i < 8; i++)
            put16(kShiftTable + 2 * i, 10 + i);
        put16(kHitPointTable, 5);
        put16(kHitPointTable + 2, 6);
    }
    // Doesn't write the launch flag and so relies on a fresh SetUp() having left it clear. The
    // parent's heading of 0x1234 is what an attached part must copy.
    void attached(u32 parent_vx, u32 offset_x) {
        put_bytes(kSlot, {kKind, 0, 1});
        set_l(slot::kParent, kParent);
        set_l(kOffsetX, offset_x);
        set_l(kX, 0x100000);
        set_l(kFirstRecord, kRecordAddress);
        put32(kParent + kVx, parent_vx);
        put16(kParent + kHeading, 0x1234);
    }
    // Links no parent, since heading, speed and countdown drive a launched part. A non-zero
    // countdown keeps acceleration out of tests about other behaviour.
    void launched(u32 heading, u32 countdown, u32 frames) {
        put_bytes(kSlot, {kKind, 0, 1});
        set_w(kLaunchFlag, 1);
        set_w(kHeading, heading);
        set_w(kCountdown, countdown);
        set_w(kFlightFrames, frames);
        set_w(kSpeed, 0x100);
        set_w(kPattern, 1);
        set_l(kFirstRecord, kRecordAddress);
    }
};

TEST_F(CarriedPartTest, set_up_without_a_free_record_frees_the_slot_at_once) {
    // Nothing was reserved, so the slot is freed without a release call.
    queue(kReserve, {0});
    run(f_0603CF8C);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), std::vector<u32>{kReserve});
}

TEST_F(CarriedPartTest, set_up_places_the_part_and_draws_its_speed_and_countdown) {
    queue(kReserve, {kRecordAddress});
    // Two random values are used, one for the speed and one for the countdown. The countdown is 28
    // plus a random share, to which 0x1F contributes 15, making 43.
    queue(large_callee::kRandom, {0xFFFFFF7F, 0x1F});
    put32(kGameProgress, 0x1F);
    // Set beforehand because set-up must keep this offset; it is checked again below.
    set_l(kOffsetX, 0x50000);
    run(f_0603CF8C);
    EXPECT_EQ(get8(kSlot), kKind);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
    EXPECT_EQ(w(kSpeed), 0x13Fu);
    EXPECT_EQ(w(kCountdown), 28u + 15u);
    EXPECT_EQ(w(kHitPoints), 6u);
    EXPECT_EQ(w(kHeading), 0x8000u);
    EXPECT_EQ(w(kColour), 0x7A0u);
    EXPECT_EQ(get8(kSlot + kHitMask), 0u) << "not hittable while attached";
    EXPECT_EQ(w(kWord9E), 16u);
    EXPECT_EQ(l(kOffsetX), 0x50000u);
    EXPECT_EQ(calls_to(large_callee::kClearGroups)[0].r5, 16u);
    const Call carry = calls_to(large_callee::kCarryOnParent)[0];
    EXPECT_EQ(carry.r5, 0x8000u);
    EXPECT_EQ(carry.r6, 0u);
    EXPECT_EQ(carry.r7, 0u);
    EXPECT_EQ(count(kDraw), 0u);
}

TEST_F(CarriedPartTest, attached_parts_shift_with_the_parents_sideways_motion) {
    struct Case {
        u32 parent_vx, offset_x, x;
    };
    // A part with a negative offset shifts left when the parent's x speed is zero or positive; one
    // with a positive offset shifts right when that speed is negative. In the other pairings x
    // stays put. The table index grows with the speed and stops at 7, so 0x20000 and 0x7FFFFFFF
    // both shift by 17.
    const Case cases[] = {
        {0, 0xFFFF0000, 0x100000 - (10u << 16)},          {0, 0x10000, 0x100000},
        {0xFFFF0000, 0x10000, 0x100000 + (13u << 16)},    {0x20000, 0xFFFF0000, 0x100000 - (17u << 16)},
        {0x7FFFFFFF, 0xFFFF0000, 0x100000 - (17u << 16)}, {0xFFFF0000, 0xFFFF0000, 0x100000},
    };
    for (const Case& k : cases) {
        SetUp();
        attached(k.parent_vx, k.offset_x);
        run(f_0603CF8C);
        EXPECT_EQ(l(kX), k.x) << std::hex << k.parent_vx << " " << k.offset_x;
        EXPECT_EQ(w(kHeading), 0x1234u);
        EXPECT_EQ(w(kLaunchFlag), 0u);
        EXPECT_EQ(count(kDraw), 2u);
    }
}

TEST_F(CarriedPartTest, the_parents_kind_0x7F_launches_the_part) {
    attached(0, 0);
    // Only the low byte carries the kind here; 0x12 above it must not prevent the launch.
    put16(kParent + kKindWord, 0x127F);
    run(f_0603CF8C);
    EXPECT_EQ(w(kLaunchFlag), 1u);
    // The launch replaces the heading copied from the parent, 0x1234, with 0x8000. The part also
    // becomes hittable from this frame on.
    EXPECT_EQ(w(kHeading), 0x8000u);
    EXPECT_EQ(get8(kSlot + kHitMask), 0x45u);
    const auto draws = calls_to(kDraw);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].r4, kRecordAddress) << "the second image is queued first";
    EXPECT_EQ(draws[0].r5, 0xFFFE0000u);
    EXPECT_EQ(draws[1].r4, kSlot + 16);
    EXPECT_EQ(calls_to(large_callee::kPlaceInView)[0].stack, 1u);
}

TEST_F(CarriedPartTest, a_part_whose_parent_is_gone_vanishes_off_screen_and_explodes_on_it) {
    struct Case {
        u32 screen;
        u8 kind;
        size_t blasts;
    };
    // A result of 1 from the carry routine reports the parent as gone. Off screen the slot is
    // simply cleared; on screen it is passed on as a small blast, and the kind byte stays because
    // that call is only recorded. The record is released either way, with no score, shots or
    // drawing.
    const Case cases[] = {{0xFFFFFFFF, 0, 0}, {0, kKind, 1}};
    for (const Case& k : cases) {
        SetUp();
        attached(0, 0);
        queue(large_callee::kCarryOnParent, {1});
        queue(large_callee::kRecordOffScreen, {k.screen});
        run(f_0603CF8C);
        EXPECT_EQ(get8(kSlot), k.kind);
        EXPECT_EQ(count(kRelease), 1u);
        ASSERT_EQ(count(kReactivate), k.blasts);
        if (k.blasts) {
            EXPECT_EQ(calls_to(kReactivate)[0].r4, kSmallBlast);
        }
        EXPECT_EQ(count(kDraw) + count(0x0602A246) + count(large_callee::kShotPattern), 0u);
    }
}

TEST_F(CarriedPartTest, the_launched_part_steers_only_within_its_window) {
    struct Case {
        u32 heading, aim, after;
    };
    // Headings wrap at 16 bits. From 0x0800 to 0xF800 is a turn of -0x1000, inside the window, so
    // the part turns by one step of 0x100 to 0x0700. A target 0x80 away is reached exactly, not
    // overshot. A target 0x4000 away is outside the window and ignored.
    const Case cases[] = {
        {0x8000, 0x7F00, 0x7F00},
        {0x0800, 0xF800, 0x0700},
        {0, 0x4000, 0},
        {0x7F80, 0x8000, 0x8000},
    };
    for (const Case& k : cases) {
        SetUp();
        launched(k.heading, 5, 3);
        queue(large_callee::kAimHeading, {k.aim});
        run(f_0603CF8C);
        EXPECT_EQ(w(kHeading), k.after) << std::hex << k.heading << " " << k.aim;
        EXPECT_EQ(w(kFlightFrames), 4u);
        // Velocity must be computed from the heading after the turn, so steering has to come
        // first.
        EXPECT_EQ(calls_to(large_callee::kHeadingVelocity)[0].r5, k.after);
    }
    SetUp();
    // Starting at 4, the count becomes 5 and no aim is taken; starting at 3 it becomes 4 and one
    // is.
    launched(0x8000, 5, 4);
    run(f_0603CF8C);
    EXPECT_EQ(count(large_callee::kAimHeading), 0u) << "every fourth launched frame only";
}

TEST_F(CarriedPartTest, acceleration_waits_out_the_countdown_and_stops_at_top_speed) {
    launched(0x8000, 1, 0);
    run(f_0603CF8C);
    EXPECT_EQ(w(kCountdown), 0u);
    EXPECT_EQ(w(kPattern), 1u);
    EXPECT_EQ(count(large_callee::kRandom), 0u);
    // Carries on from the previous run without a reset: the countdown has just reached 0, so this
    // is the first frame that accelerates. The speed grows by 28 plus a random share, 7 for a draw
    // of 0xF.
    queue(large_callee::kRandom, {0xF});
    run(f_0603CF8C);
    EXPECT_EQ(w(kPattern), 2u);
    EXPECT_EQ(w(kSpeed), 0x100u + 28 + 7);
    // Once accelerating, the picture cycles through 2, 3 and 4 and never returns to 1.
    for (u32 want : {3u, 4u, 2u}) {
        run(f_0603CF8C);
        EXPECT_EQ(w(kPattern), want);
    }
    SetUp();
    launched(0x8000, 0, 1);
    // At 0xF00 the speed is left alone and no random value is used up.
    set_w(kSpeed, 0xF00);
    run(f_0603CF8C);
    EXPECT_EQ(w(kSpeed), 0xF00u);
    EXPECT_EQ(count(large_callee::kRandom), 0u);
}

TEST_F(CarriedPartTest, destruction_and_leaving_the_screen_end_the_part) {
    launched(0x8000, 5, 0);
    queue(kHitTest, {0xFFFFFFFF});
    run(f_0603CF8C);
    // Record release comes before the slot is reactivated as a blast, and nothing is moved or
    // drawn after the hit.
    EXPECT_EQ(order(),
              (std::vector<u32>{kHitTest, large_callee::kShotPattern, 0x0602A246, kRelease, kReactivate}));
    EXPECT_EQ(calls_to(large_callee::kShotPattern)[0].r5, 1u);
    EXPECT_EQ(calls_to(0x0602A246)[0].r5, 50000u);
    EXPECT_EQ(calls_to(kReactivate)[0].r4, kSmallBlast);
    SetUp();
    launched(0x8000, 5, 0);
    queue(large_callee::kRecordOffScreen, {0xFFFFFFFF});
    run(f_0603CF8C);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kRelease), 1u);
    EXPECT_EQ(count(kDraw), 0u);
}

TEST_F(CarriedPartTest, other_phases_write_nothing) {
    put_bytes(kSlot, {kKind, 0, 7});
    run(f_0603CF8C);
    EXPECT_TRUE(calls().empty());
    // The eight two-byte entries take 16 bytes, lying below 32 bytes of other stack use. Finding
    // the first entry there shows that the copy is made before the phase is looked at.
    EXPECT_EQ(get16(kStack - 32 - 16), 10u) << "the shift table still copied";
}

} // namespace
} // namespace large_enemies_test
