// The flying enemy's movement step and its tilted records 5 to 8.
#include "tests/recompiled/arcade/arcade_1/flyer_fixture.h"

namespace arcade_1_test {
namespace {

using namespace flyer;

// Drives f_060E3AC8 one frame at a time on the slot that FlyerTest prepares. Slot fields and
// queued results outlive a step, so the loops below write again the fields a case depends on.
class MovementTest : public FlyerTest {
  protected:
    void SetUp() override {
        FlyerTest::SetUp();
        // Each entry carries its own index in the low digit, so a stored pattern such as 0x103
        // shows that band 3 was read.
        for (u32 i = 0; i < 9; i++)
            put16(0x060EA654 + 2 * i, 0x100 + i); // tilt patterns by band
        put32(kFrameCounter, 1);                  // no steering or push draws
    }
    void step() {
        log().clear();
        run_frame(f_060E3AC8, kSlot);
    }
    // A frame with no state work still limits the vertical speed, divides it into a tilt band and
    // clamps the steering step, in that order.
    std::vector<u32> tail_only() const { return {kLimit, kDivide, kClamp, kLinkedShift}; }
};

TEST_F(MovementTest, a_state_of_none_of_the_three_runs_the_tail_alone) {
    // The state is the low byte: 0x00 arrives, 0x10 hovers, 0xF0 departs. 0x0F matches none of
    // them, so the depth must stay as set.
    put16(kSlot + kSpawnWord, 0x000F);
    put32(kSlot + kZ, 0xFF800000);
    put16(kSlot + kSteerStep, 9);
    step();
    EXPECT_EQ(order(), tail_only());
    EXPECT_EQ(get32(kSlot + kZ), 0xFF800000u);
    EXPECT_EQ(get16(kSlot + kSteerStep), 4u); // clamped
    EXPECT_EQ(calls_to(kLinkedShift)[0].r4, kSlot);
}

TEST_F(MovementTest, arrival_waits_for_the_screen_then_steps_depth_by_a_64th) {
    // The depth step is the distance to 0 over 64, held to at least 0x10000: from 0xFF800000 it is
    // 0x800000 / 64 = 0x20000, while 0x100 / 64 = 4 is raised. No step is made until screen y is
    // above -90, so -90 itself still waits.
    struct Case {
        i16 screen_y;
        u32 z, step; // step 0: no depth step
        u32 arrived; // the depth step's answer
        u16 state_after, height_after;
    } const cases[] = {
        {-90, 0xFF800000, 0, 0, 0x00, 200},
        {-89, 0xFF800000, 0x20000, 0, 0x00, 200},
        {-89, 0xFFFFFF00, 0x10000, 0, 0x00, 200}, // at least 1.0
        {-89, 0, 0x10000, 0xFFFFFFFF, 0x10, 145}, // already there: hover at once
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z);
        // The waiting case makes no kStepToward call, so its queued answer would otherwise be
        // handed to the next case.
        queued_results().clear();
        queue(kStepToward, {k.arrived});
        put16(kSlot + kSpawnWord, 0);
        put16(kSlot + kArrivalStep, 0);
        put16(kSlot + kScreenY, u16(k.screen_y));
        put16(kSlot + kHoverHeight, 200);
        put32(kSlot + kZ, k.z);
        put32(kSlot + kX, 5);
        step();
        if (k.step == 0) {
            EXPECT_EQ(order(), tail_only());
            EXPECT_EQ(get16(kSlot + kArrivalStep), 0u);
            continue;
        }
        // r7 and the stacked long are copied from the call itself, which leaves them out of the
        // comparison.
        EXPECT_EQ(calls_to(kStepToward)[0],
                  (Call{kStepToward, kSlot + kZ, 0, k.step, calls_to(kStepToward)[0].r7,
                        calls_to(kStepToward)[0].stacked}));
        EXPECT_EQ(get16(kSlot + kSpawnWord), k.state_after);
        EXPECT_EQ(get16(kSlot + kHoverHeight), k.height_after);
        EXPECT_EQ(get16(kSlot + kSteerStep), 2u); // x not 0
        // the settle runs in the same frame, toward -(height) with step 0x8000 stacked
        const Call settle = calls_to(kSettle).at(0);
        // For a height of 200 the target is 0xFF380000. The last case expects 145 here, so the
        // settle must read the height after arrival has replaced it.
        EXPECT_EQ(settle, (Call{kSettle, kSlot + kVelocityY, 0xFFFE0000, kSlot + kY,
                                0 - (u32(k.height_after) << 16), 0x8000}));
    }
}

TEST_F(MovementTest, the_tilt_pattern_follows_the_limited_vertical_speed) {
    // The band is the limited speed / 0xA000, cut toward zero, plus 4: -0x9FFF gives 4 and -0xA000
    // gives 3. The limit of 0x28000 either way keeps the index in 0 to 8; 0x50000 unlimited would
    // give 12, past the nine patterns.
    struct Case {
        u32 vy, limited;
        u16 pattern;
    } const cases[] = {
        {0x9FFF, 0x9FFF, 0x104},   {0xFFFF6001, 0xFFFF6001, 0x104}, {0xFFFF6000, 0xFFFF6000, 0x103},
        {0x28000, 0x28000, 0x108}, {0x50000, 0x28000, 0x108},       {0xFFF00000, 0xFFFD8000, 0x100},
    };
    put16(kSlot + kSpawnWord, 0x0F);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.vy);
        put32(kSlot + kVelocityY, k.vy);
        step();
        EXPECT_EQ(get32(kSlot + kVelocityY), k.limited);
        EXPECT_EQ(get16(record_at(2) + 4), k.pattern);
    }
}

TEST_F(MovementTest, seventy_settled_frames_pick_a_new_height) {
    // From 145 up the height drops by 64 to 95, and from 85 down it rises by as much, on one draw.
    // In between, a second draw picks the sign of a change of 32 to 63.
    struct Case {
        i16 height;
        int draws;
    } const cases[] = {{145, 1}, {144, 2}, {86, 2}, {85, 1}, {40, 1}};
    put16(kSlot + kSpawnWord, 0x10);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.height);
        queued_results().clear();
        queue(kSettle, {1});
        put16(kSlot + kHoverHeight, u16(k.height));
        // One settled frame short of seventy: the answer 1 from kSettle completes the count, which
        // then restarts at 0.
        put16(kSlot + kSettleCount, 69);
        put16(kSlot + kHoverTimer, 50);
        put32(kSlot + kX, 0);
        u32 seed = 0x12345677 + u32(k.height);
        put32(kRandomSeed, seed);
        step();
        const u32 r1 = next_random(seed);
        i32 expected;
        if (k.height >= 145) {
            expected = k.height - i32((r1 & 31) + 64);
        } else if (k.height > 85) {
            // The signed remainder is -1, 0 or 1, so the second draw can also leave the height as
            // it was.
            const i32 sign = i32(next_random(seed)) % 2;
            expected = k.height + i32((r1 & 31) + 32) * sign;
        } else {
            expected = k.height + i32((r1 & 31) + 64);
        }
        EXPECT_EQ(calls_to(kRandom).size(), u32(k.draws));
        EXPECT_EQ(get16(kSlot + kHoverHeight), u32(u16(expected)));
        EXPECT_EQ(get16(kSlot + kSettleCount), 0u);
        EXPECT_EQ(get16(kSlot + kHoverTimer), 49u);
    }
}

TEST_F(MovementTest, hover_steering_speed_and_its_timer) {
    // Steering changes only when x is beyond 0x5A0000, so that exact value does nothing. The timer
    // is tested after it is lowered: 1 reaches 0 and starts the departure, but 0 wraps to 0xFFFF
    // and the hover goes on.
    struct Case {
        i32 x;
        i16 steer, steer_after;
        u32 vy, vy_after;
        u16 timer, timer_after, state_after;
    } const cases[] = {
        {-0x5A0001, -2, -1, 0x100, 0, 5, 4, 0x10},
        {-0x5A0001, 1, 1, 0xFFFF0000, 0xFFFF0000, 1, 0, 0xF0}, // bound without the sign: no change here
        {0x5A0001, 3, 2, 0, 0, 0, 0xFFFF, 0x10},               // 0 counts down through the wrap
        {0x5A0000, 3, 3, 0, 0, 2, 1, 0x10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        put16(kSlot + kSpawnWord, 0x10);
        put32(kSlot + kX, u32(k.x));
        put16(kSlot + kSteerStep, u16(k.steer));
        put32(kSlot + kVelocityY, k.vy);
        put16(kSlot + kHoverTimer, k.timer);
        step();
        EXPECT_EQ(get16(kSlot + kSteerStep), u32(u16(k.steer_after)));
        EXPECT_EQ(get32(kSlot + kVelocityY), k.vy_after);
        EXPECT_EQ(get16(kSlot + kHoverTimer), k.timer_after);
        EXPECT_EQ(get16(kSlot + kSpawnWord), k.state_after);
        EXPECT_TRUE(calls_to(kRandom).empty());
    }
}

TEST_F(MovementTest, every_32nd_frame_draws_for_steering_first_and_the_push_last) {
    put16(kSlot + kSpawnWord, 0x10);
    put32(kSlot + kX, 0);
    put32(kSlot + kVelocityY, 0xFFFF0000);
    // Set once for the three cases: the timer ends at 47, so no step leaves the hover state.
    put16(kSlot + kHoverTimer, 50);
    put32(kFrameCounter, 64);
    for (u32 parent_bits : {0u, 0x0800u, 0x0400u}) {
        SCOPED_TRACE(parent_bits);
        put16(kParentSlot + kSpawnWord, parent_bits);
        put32(kSlot + kVelocityX, 0x777);
        step();
        std::vector<u32> draws_and_push;
        for (u32 a : order())
            if (a == kRandom || a == kLimit || a == kSettle) draws_and_push.push_back(a);
        if (parent_bits == 0) {
            EXPECT_EQ(draws_and_push, (std::vector<u32>{kRandom, kSettle, kLimit, kRandom, kLimit}));
            // the push stores the vertical speed held to 0x4000
            EXPECT_EQ(get32(kSlot + kVelocityX), 0xFFFFC000u);
            EXPECT_EQ(calls_to(kLimit)[1].r5, 0x4000u);
        } else {
            EXPECT_EQ(draws_and_push, (std::vector<u32>{kRandom, kSettle, kLimit}));
            EXPECT_EQ(get32(kSlot + kVelocityX), 0x777u);
        }
    }
}

TEST_F(MovementTest, departure_accelerates_toward_256) {
    put16(kSlot + kSpawnWord, 0x12F0);
    step();
    EXPECT_EQ(calls_to(kAccelerate).at(0), (Call{kAccelerate, kSlot + kVelocityY, kSlot + kY, 0x01000000,
                                                 0x1999, calls_to(kAccelerate)[0].stacked}));
    EXPECT_EQ(get16(kSlot + kSpawnWord), 0x12F0u);
}

TEST_F(FlyerTest, tilted_records_take_band_angles_and_hang_by_the_speed) {
    // The two tables of nine halfwords lie back to back, 18 bytes apart, and the bases 0xA00 and
    // 0xB00 show which one a record read.
    for (u32 i = 0; i < 9; i++) {
        put16(0x060EA630 + 2 * i, 0xA00 + i);
        put16(0x060EA642 + 2 * i, 0xB00 + i);
    }
    // The entry is vy / 0xA000 + 4 and the shift is 1 - vy / 0x7FC3, both quotients cut toward
    // zero. For 0x28000 that is 4 + 4 = 8 and 1 - 5 = -4.
    struct Case {
        u32 vy;
        u32 entry;
        i32 shift;
    } const cases[] = {
        {0, 4, 1},          {0x7FC2, 4, 1},     {0x7FC3, 4, 0},   {0xFFFF803D, 4, 2},
        {0xFFFF6001, 4, 2}, {0xFFFF6000, 3, 2}, {0x28000, 8, -4}, {0xFFFD8000, 0, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.vy);
        log().clear();
        put32(kSlot + flyer::kVelocityY, k.vy);
        run_frame(f_060E394C, kSlot);
        const std::vector<Call> places = calls_to(kPlaceOnRecord);
        ASSERT_EQ(places.size(), 4u);
        for (u32 j = 0; j < 4; j++) {
            const u32 record = record_at(5 + j);
            EXPECT_EQ(get16(record + 78), (j < 2 ? 0xA00u : 0xB00u) + k.entry);
            EXPECT_EQ(places[j],
                      (Call{kPlaceOnRecord, record_at(3), record, 0, u32(k.shift), places[j].stacked}));
        }
        // One pair of divisions serves the four records, the band first and the shift second.
        EXPECT_EQ(calls_to(kDivide),
                  (std::vector<Call>{{kDivide, k.vy, 0xA000, 0, 0, 0}, {kDivide, k.vy, 0x7FC3, 0, 0, 0}}));
    }
}

} // namespace
} // namespace arcade_1_test
