// Aiming at points: interpolation, distances in the plane and in space, the
// steps toward a target, braking decelerations, the eased approach and the
// planar vector scaled to a length, on the worked figures of each family.
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace {
using namespace helpers_test;
constexpr u32 kDecel = 0x060300C0;
constexpr u32 kErrorWord = 0x060D84C4;

// Vectors are three 32-bit words in 16.16 fixed point, so 0x10000 is 1.0. The tests give each
// routine addresses in r4 to r7 and compare the words it leaves in memory as well as r0.
class Targets : public HelperTest {
  protected:
    // A call with the deceleration vector as the first stack argument.
    u32 call_braking(SH2Fn f, u32 r4, u32 r5, u32 r6, u32 r7) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.pr = kReturn;
        // The fifth argument travels on the stack, so r15 is lowered by one word and the address
        // of the deceleration vector stored there. The routine has to hand r15 back at this same
        // value, since removing the argument is the caller's job.
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, kDecel);
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        return ctx.r[0];
    }
    void expect_vec(u32 at, u32 x, u32 y, u32 z) {
        EXPECT_EQ(get32(at + 0), x);
        EXPECT_EQ(get32(at + 4), y);
        EXPECT_EQ(get32(at + 8), z);
    }
};

TEST_F(Targets, interpolation_floors_and_reaches_the_target_at_one) {
    struct Case {
        u32 fraction, target, value;
    };
    // Half of the smallest step shows the rounding: 0x8000 times 1 is 0.5 and gives 0, while
    // 0x8000 times -1 is -0.5 and gives -1. Rounding toward zero would give 0 for both.
    for (const Case c : {Case{0, 5, 0}, Case{0x10000, 0x12345, 0x12345}, Case{0x8000, 1, 0},
                         Case{0x8000, 0xFFFFFFFF, 0xFFFFFFFF}}) {
        put_vec(kVecA, 0, 0, 0);
        put_vec(kVecB, c.target, c.target, c.target);
        call(f_060166F6, kVecA, kVecB, c.fraction);
        expect_vec(kVecA, c.value, c.value, c.value);
        // f_060166F6 writes its result over the start vector, so the start is cleared again before
        // f_06016744, which has a separate output. The 7s in that output would show a word it
        // failed to write.
        put_vec(kVecA, 0, 0, 0);
        put_vec(kVecC, 7, 7, 7);
        call(f_06016744, kVecA, kVecB, kVecC, c.fraction);
        expect_vec(kVecC, c.value, c.value, c.value);
    }
    // Out = start + (end - start) * fraction, and an output over the start.
    put_vec(kVecA, 0x10000, 0x20000, 0x30000);
    put_vec(kVecB, 0x30000, 0x20000, 0x10000);
    // On x this is 1.0 + (3.0 - 1.0) * 0.5 = 2.0 and on z 3.0 + (1.0 - 3.0) * 0.5 = 2.0, so a
    // rising and a falling axis meet at the same value.
    call(f_06016744, kVecA, kVecB, kVecC, 0x8000);
    expect_vec(kVecC, 0x20000, 0x20000, 0x20000);
    call(f_06016744, kVecA, kVecB, kVecA, 0);
    expect_vec(kVecA, 0x10000, 0x20000, 0x30000);
    for (int i : {8, 10, 11, 12, 13, 14})
        EXPECT_EQ(ctx.r[i], made_up_register(i));
}

TEST_F(Targets, distance_in_space_scales_by_the_largest_whole_part) {
    struct Case {
        u32 ax, ay, bx, by;
        u32 distance;
    };
    // The first two rows are a 3-4-5 triangle walked in both directions, so the signs of the
    // differences must not matter. A gap of 0xE666, about 0.9, has no whole part and counts as
    // distance 0, while exactly 1.0 is measured.
    const Case cases[] = {
        {0, 0, 0x30000, 0x40000, 0x50000},
        {0x30000, 0x40000, 0, 0, 0x50000},
        {0, 0, 0xE666, 0, 0},
        {0, 0, 0x10000, 0, 0x10000},
    };
    for (const Case& c : cases) {
        put_vec(kVecA, c.ax, c.ay, 0);
        put_vec(kVecB, c.bx, c.by, 0);
        EXPECT_EQ(call(f_060167C6, kVecA, kVecB), c.distance) << std::hex << c.bx;
    }
    // The word is cleared after the table so that an earlier row cannot have left the value
    // expected below. Two coinciding points return 0 and leave 0x44E here.
    put32(kErrorWord, 0);
    put_vec(kVecB, 0, 0, 0);
    put_vec(kVecA, 0, 0, 0);
    EXPECT_EQ(call(f_060167C6, kVecA, kVecB), 0u);
    EXPECT_EQ(get32(kErrorWord), 0x44Eu);
    EXPECT_EQ(ctx.macl, 0u);
    put_vec(kVecA, 0, 0, 0);
    put_vec(kVecB, 0x30000, 0x40000, 0);
    EXPECT_EQ(call(f_060167A6, kVecA, kVecB), 0x50000u);
    EXPECT_EQ(calls()[helper_callee::kPlanarLength], 1);
}

TEST_F(Targets, steps_toward_a_target_by_the_remaining_ratio) {
    put_vec(kVecA, 0, 0, 0);
    put_vec(kVecB, 0x30000, 0x40000, 0);
    // A step of 1.0 over a distance of 5.0 is a ratio of 0.2, held as 0x3333. Three times that is
    // 0x9999 and four times is 0xCCCC, a little under the exact 0.6 and 0.8.
    EXPECT_EQ(call(f_06016924, kVecA, kVecB, 0x10000, kVecC), 0u);
    expect_vec(kVecC, 0x9999, 0xCCCC, 0);
    // A step of 0 is refused with all ones in r0, and the output is cleared rather than left with
    // the previous step.
    EXPECT_EQ(call(f_06016924, kVecA, kVecB, 0, kVecC), 0xFFFFFFFFu);
    expect_vec(kVecC, 0, 0, 0);
    // Exactly one step away: the division path gives the difference.
    EXPECT_EQ(call(f_06016924, kVecA, kVecB, 0x50000, kVecC), 0u);
    expect_vec(kVecC, 0x30000, 0x40000, 0);
    // Closer than 1.0 on every axis: distance 0, the whole gap at once.
    put_vec(kVecB, 0xE666, 0, 0);
    EXPECT_EQ(call(f_06016924, kVecA, kVecB, 0x4000, kVecC), 0u);
    expect_vec(kVecC, 0xE666, 0, 0);
}

TEST_F(Targets, point_moves_at_most_the_speed_and_returns_the_distance) {
    put_vec(kVecA, 0, 0, 0);
    put_vec(kVecB, 0x30000, 0x40000, 0);
    put_vec(kVecC, 1, 2, 3);
    // With speed 0 this routine also returns all ones but leaves its output alone, which the 1, 2,
    // 3 prove. f_06016924 clears its output in the same situation.
    EXPECT_EQ(call(f_060169B6, kVecA, kVecB, kVecC, 0), 0xFFFFFFFFu);
    expect_vec(kVecC, 1, 2, 3);
    // The output is the moving point itself. The 5.0 returned is the distance before the move, not
    // what remains after it.
    EXPECT_EQ(call(f_060169B6, kVecA, kVecB, kVecA, 0x10000), 0x50000u);
    expect_vec(kVecA, 0x9999, 0xCCCC, 0);
    put_vec(kVecA, 0, 0, 0);
    put_vec(kVecB, 0xE666, 0, 0);
    // The gap of 0xE666 is larger than the speed of 0x4000, yet the point lands on the target:
    // under 1.0 the distance reads as 0 and the speed no longer limits the move.
    EXPECT_EQ(call(f_060169B6, kVecA, kVecB, kVecA, 0x4000), 0u);
    expect_vec(kVecA, 0xE666, 0, 0);
}

TEST_F(Targets, planar_velocity_in_whole_steps) {
    put_vec(kVecA, 0, 0, 0);
    put_vec(kVecB, 0xA8000, 0, 0);
    put_vec(kVecC, 5, 5, 5);
    // The speed 0x100 stands for 1.0 here. A gap of 10.5 holds ten whole steps, and 0xA8000 / 10
    // is 0x10CCC, so the steps come out slightly longer than asked and end on the target. The z
    // word keeps its 5 because the routine is planar.
    EXPECT_EQ(call(f_060168AC, kVecA, kVecB, 0x100, kVecC), 0u);
    expect_vec(kVecC, 0x10CCC, 0, 5);
    // A gap of 0.5 does not hold one whole step, so the call returns all ones and clears x and y.
    put_vec(kVecB, 0x8000, 0, 0);
    EXPECT_EQ(call(f_060168AC, kVecA, kVecB, 0x100, kVecC), 0xFFFFFFFFu);
    expect_vec(kVecC, 0, 0, 5);
    put_vec(kVecB, 0xA8000, 0, 0);
    EXPECT_EQ(call(f_060168AC, kVecA, kVecB, 0x10000, kVecC), 0xFFFFFFFFu);
}

TEST_F(Targets, braking_decelerations_bring_each_axis_to_rest) {
    put_vec(kVecA, 0, 0, 0);
    put_vec(kVecB, 0x60000, 0, 0x80000);
    // The distance is 10.0, so a speed of 2.0 splits into 1.2 on x and 1.6 on z. Each deceleration
    // is v * v / (2 * d): 1.44 / 12 = 0.12, or 0x1EB8, and 2.56 / 16 = 0.16, or 0x28F5.
    EXPECT_EQ(call_braking(f_06016B04, kVecA, kVecB, 0x20000, kVecC), 0u);
    expect_vec(kVecC, 0x13333, 0, 0x19999);
    expect_vec(kDecel, 0x1EB8, 0, 0x28F5);
    // No z distance: the x deceleration is cleared and z's is left.
    put_vec(kDecel, 9, 9, 9);
    put_vec(kVecB, 0xA0000, 0, 0);
    EXPECT_EQ(call_braking(f_06016B04, kVecA, kVecB, 0x20000, kVecC), 0u);
    expect_vec(kVecC, 0x20000, 0, 0);
    expect_vec(kDecel, 0, 0, 9);
    // Both gaps are 0.5, below 1.0, and the same formula with a velocity of 0.5 gives 0.25 / 1.0 =
    // 0x4000 on each axis.
    put_vec(kVecB, 0x8000, 0, 0x8000);
    EXPECT_EQ(call_braking(f_06016B04, kVecA, kVecB, 0x20000, kVecC), 0u);
    expect_vec(kDecel, 0x4000, 0, 0x4000);
    EXPECT_EQ(call_braking(f_06016B04, kVecA, kVecB, 0, kVecC), 0xFFFFFFFFu);
    expect_vec(kDecel, 0, 0, 0);
    for (int i : {8, 9, 10, 11, 12, 13, 14})
        EXPECT_EQ(ctx.r[i], made_up_register(i));
}

TEST_F(Targets, planar_braking_toward_a_new_y) {
    put_vec(kVecA, 0x50000, 0, 0);
    put_vec(kVecB, 0x50000, 0x3C0000, 0);
    put_vec(kDecel, 9, 9, 9);
    // The speed 0x600 is 6.0 and the gap 60.0, which makes ten steps of 6.0. The deceleration is
    // 36 / 120 = 0.3, or 0x4CCC. The z word of the vector stays 9 even when the call is refused.
    EXPECT_EQ(call_braking(f_06016A4E, kVecA, kVecB, 0x600, kVecC), 0u);
    EXPECT_EQ(get32(kVecC + 4), 0x60000u);
    expect_vec(kDecel, 0, 0x4CCC, 9);
    put_vec(kVecB, 0x50000, 0x8000, 0);
    EXPECT_EQ(call_braking(f_06016A4E, kVecA, kVecB, 0x600, kVecC), 0xFFFFFFFFu);
    expect_vec(kDecel, 0, 0, 9);
}

class Eased : public Targets {
  protected:
    // Puts the record at the origin and the target on the x axis at a distance in whole units,
    // then returns r0. The velocity itself is read from the record afterwards.
    u32 velocity(u32 distance_x, u32 peak, u32 end) {
        put_vec(kRecord + helper_record::kX, 0, 0, 0);
        put_vec(kVecB, distance_x << 16, 0, 0);
        return call(f_06016C30, kRecord, kVecB, peak, end);
    }
};

TEST_F(Eased, set_up_keeps_half_the_distance_at_least_sixteen) {
    // Halving drops the remainder, so 101 gives 50. For 31 the half would be 15 and is raised to
    // 16, the same floor that a distance of 0 gets.
    for (auto [distance, half] : {std::pair{100u, 50u}, {101u, 50u}, {31u, 16u}, {0u, 16u}}) {
        put_vec(kRecord + helper_record::kX, 0, 0, 0x70000);
        put_vec(kVecB, distance << 16, 0, 0x70000);
        call(f_06016BD4, kRecord, kVecB);
        EXPECT_EQ(get16(kRecord + helper_record::kHalfDistance), half) << distance;
        EXPECT_EQ(ctx.r[0], 74u);
        // Cleared so that f_06016C02 has to write the half distance itself instead of passing on
        // the value from f_06016BD4.
        put16(kRecord + helper_record::kHalfDistance, 0);
        call(f_06016C02, kRecord, kVecB);
        EXPECT_EQ(get16(kRecord + helper_record::kHalfDistance), half);
    }
}

TEST_F(Eased, speed_rises_to_the_peak_half_way_and_falls_back) {
    put16(kRecord + helper_record::kHalfDistance, 50);
    struct Case {
        u32 distance, r0, vx;
    };
    // With a half distance of 50, the speed is the end value 1.0 at 100 and the peak 8.0 at 50. At
    // 101 r0 is held to 100, twice the half, and vx becomes 101 / 100 of the end speed, 0x1028F.
    const Case cases[] = {{100, 100, 0x10000}, {50, 50, 0x80000}, {101, 100, 0x1028F}};
    for (const Case& c : cases) {
        EXPECT_EQ(velocity(c.distance, 0x80000, 0x10000), c.r0) << c.distance;
        EXPECT_EQ(get32(kRecord + helper_record::kVelocityX), c.vx) << c.distance;
    }
    // At the target the velocity is what is left of the gap; a zero speed clears it.
    put_vec(kRecord + helper_record::kX, 0, 0, 0);
    put_vec(kVecB, 0x8000, 0, 0);
    EXPECT_EQ(call(f_06016C30, kRecord, kVecB, 0x80000, 0x10000), 0u);
    EXPECT_EQ(get32(kRecord + helper_record::kVelocityX), 0x8000u);
    // The 7 shows that the zero-speed exit clears the x velocity without touching z.
    put32(kRecord + helper_record::kVelocityZ, 7);
    EXPECT_EQ(call(f_06016D50, kRecord, kVecB, 0x80000, 0), 0u);
    EXPECT_EQ(get32(kRecord + helper_record::kVelocityX), 0u);
    EXPECT_EQ(get32(kRecord + helper_record::kVelocityZ), 7u);
    EXPECT_EQ(calls()[helper_callee::kUnsignedToDouble], 4);
}

TEST_F(Targets, vector_scaled_to_a_length) {
    put_vec(kVecA, 0x30000, 0x40000);
    EXPECT_EQ(call(f_06017444, kVecA, 0x10000), 0xCCCCu);
    EXPECT_EQ(get32(kVecA), 0x9999u);
    EXPECT_EQ(get32(kVecA + 4), 0xCCCCu);
    put_vec(kVecA, 0, 0);
    EXPECT_EQ(call(f_06017444, kVecA, 0x10000), 0u);
    EXPECT_EQ(calls()[helper_callee::kFixedDivide], 4);
    put_vec(kVecA, 0x30000, 0x40000);
    // A negative length turns the vector round. The x result is -0x9999, the exact mirror of the
    // positive case, where flooring -0.6 would have given -0x999A.
    call(f_06017444, kVecA, u32(-0x10000));
    EXPECT_EQ(get32(kVecA), u32(-0x9999));
}

} // namespace
