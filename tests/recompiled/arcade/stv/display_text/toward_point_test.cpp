// Points moved toward targets, distances, whole-frame steps, vectors of a
// length, and the velocities and decelerations toward a target.
#include "tests/recompiled/arcade/stv/display_text/library_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Exercises the routines that move a point toward a target, from plain interpolation to steps,
// velocities and decelerations. Points A and B are the inputs, C usually takes the resulting point
// or vector and D the deceleration. Coordinates are 16.16 fixed point, while two of the plane
// routines take their speed as 8.8. Outputs are filled with 0x77 where a test must tell a
// component that was cleared from one that was left alone.
constexpr u32 kA = 0x06074000, kB = 0x06074100, kC = 0x06074200, kD = 0x06074300;
// What the routines return in r0 when there is no step or vector to give, for example at a length
// of zero.
constexpr u32 kNone = 0xFFFFFFFF;
using V3 = std::array<u32, 3>;

class TowardPoint : public LibraryTest {
  protected:
    u32 distance(SH2Fn fn, V3 a, V3 b) {
        put3(kA, a[0], a[1], a[2]);
        put3(kB, b[0], b[1], b[2]);
        ctx.r[5] = kB;
        call_on(fn, kA);
        return ctx.r[0];
    }
    // A routine taking A, B, r6, r7 and one stack argument.
    void with_stack(SH2Fn fn, u32 r6, u32 r7, u32 fifth) {
        // The fifth argument is passed on the stack. The routine must leave it there, so r15 is
        // expected at kStack - 4, and the helper pops it afterwards so that it can be called again
        // without a new SetUp.
        ctx.r[15] -= 4;
        st32(ctx.r[15], fifth);
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.macl = 0x5A5A;
        mark_saved();
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0xA5A50000u + i;
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack - 4);
        ctx.r[15] += 4;
    }
};

TEST_F(TowardPoint, interpolation_floors_the_product_and_may_write_over_its_input) {
    struct Case {
        u32 t, ax, bx;
        u32 ax_after;
    };
    // A factor of 0x10000 gives B exactly and 0 gives A. Half of a difference of 3 is 1.5, floored
    // to 1; half of -3 is -1.5, floored to -2, so 0x1003 also ends at 0x1001 where cutting toward
    // zero would give 0x1002.
    const Case cases[] = {
        {0x10000, 0x12345, 0xABCDE, 0xABCDE},
        {0, 0x12345, 0xABCDE, 0x12345},
        {0x8000, 0x1000, 0x1003, 0x1001},
        {0x8000, 0x1003, 0x1000, 0x1001},
    };
    for (const Case& c : cases) {
        put3(kA, c.ax, 0x20000, 0);
        put3(kB, c.bx, 0x40000, 0x10000);
        ctx.r[5] = kB;
        ctx.r[6] = c.t;
        call_on(f_06014746, kA);
        EXPECT_EQ(get32(kA), c.ax_after) << std::hex << c.t << " " << c.ax;
        // The in-place result is kept and A restored, so the second routine, told to write over
        // its own input, can be held to the same answer.
        const V3 moved = get3(kA);
        put3(kA, c.ax, 0x20000, 0);
        ctx.r[5] = kB;
        ctx.r[6] = kA; // the output over A
        ctx.r[7] = c.t;
        call_on(f_06014794, kA);
        EXPECT_EQ(get3(kA), moved);
    }
}

TEST_F(TowardPoint, distances_scale_by_the_largest_whole_difference) {
    struct Case {
        const char* what;
        SH2Fn fn;
        V3 a, b;
        u32 d;
        bool error;
    };
    // The result 0xCFFF0 instead of 13.0 fits scaling by 12: the parts become 0x4000, 0x5555 and
    // 0x10000, their squares add up to 0x12C71, the root is 0x11554, and 12 times that is 0xCFFF0.
    // A difference of 0.9 has no whole part to scale by, so the distance is 0 and the error word
    // is set.
    const Case cases[] = {
        {"3-4-5", f_06014816, {0, 0, 0}, {0x30000, 0x40000, 0}, 0x50000, false},
        {"3-4-12 cut short", f_06014816, {0x30000, 0x40000, 0xC0000}, {0, 0, 0}, 0xCFFF0, false},
        {"1.5 on x", f_06014816, {0, 0, 0}, {0x18000, 0, 0}, 0x18000, false},
        {"0.9 on x", f_06014816, {0, 0, 0}, {0xE666, 0, 0}, 0, true},
        {"plane 3-4-5", f_060147F6, {0x30000, 0x40000, 0}, {0, 0, 0}, 0x50000, false},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(distance(c.fn, c.a, c.b), c.d) << c.what;
        EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), c.error ? 0x44Eu : 0u) << c.what;
        if (c.fn == f_06014816) { EXPECT_EQ(distance(c.fn, c.b, c.a), c.d) << c.what << " swapped"; }
    }
}

TEST_F(TowardPoint, a_whole_frame_step_divides_the_difference_into_whole_steps) {
    struct Case {
        const char* what;
        u32 speed;
        u32 qx, qy;
        u32 vx, vy, r0;
    };
    // The distance is divided by the speed, the quotient cut to a whole number, and the difference
    // divided by that. For 10.5 at speed 1.0 this gives 10 steps, and 0xA8000 / 10 = 0x10CCC. With
    // less than one step, or a speed of zero or below, the velocity is cleared and kNone returned.
    // The third component is never written.
    const Case cases[] = {
        {"10 steps of 1.0", 0x0100, 0xA0000, 0, 0x10000, 0, 0},
        {"10 steps of 1.05", 0x0100, 0xA8000, 0, 0x10CCC, 0, 0},
        {"2 steps of 2.5", 0x0280, 0x30000, 0x40000, 0x18000, 0x20000, 0},
        {"half a step", 0x0100, 0x8000, 0, 0, 0, kNone},
        {"on the target", 0x0100, 0, 0, 0, 0, kNone},
        {"negative speed", 0xFF00, 0xA0000, 0, 0, 0, kNone},
        {"speed 0 in the low half", 0x10000, 0xA0000, 0, 0, 0, kNone},
    };
    for (const Case& c : cases) {
        SetUp();
        put3(kA, 0, 0, 0);
        put3(kB, c.qx, c.qy, 0);
        put3(kC, 0x77, 0x77, 0x77);
        ctx.r[5] = kB;
        ctx.r[6] = c.speed;
        ctx.r[7] = kC;
        call_on(f_060148FC, kA);
        EXPECT_EQ(ctx.r[0], c.r0) << c.what;
        EXPECT_EQ(get3(kC), (V3{c.vx, c.vy, 0x77})) << c.what;
    }
}

TEST_F(TowardPoint, a_vector_of_a_length_is_the_whole_difference_when_near) {
    struct Case {
        const char* what;
        u32 length;
        V3 q;
        V3 v;
        u32 r0;
    };
    // For (3, 4) the distance is 5, so length 1.0 gives 0.6 and 0.8, cut to 0x9999 and 0xCCCC. A
    // length of 10 passes the target and gives the whole difference, as does a negative one.
    // Standing on the target still counts as success, with a zero vector.
    const Case cases[] = {
        {"no length", 0, {0x30000, 0x40000, 0}, {0, 0, 0}, kNone},
        {"length 1.0", 0x10000, {0x30000, 0x40000, 0}, {0x9999, 0xCCCC, 0}, 0},
        {"length 10.0", 0xA0000, {0x30000, 0x40000, 0}, {0x30000, 0x40000, 0}, 0},
        {"on the target", 0x10000, {0, 0, 0}, {0, 0, 0}, 0},
        {"negative length", 0xFFFF0000, {0x30000, 0x40000, 0}, {0x30000, 0x40000, 0}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put3(kA, 0, 0, 0);
        put3(kB, c.q[0], c.q[1], c.q[2]);
        put3(kC, 0x77, 0x77, 0x77);
        ctx.r[5] = kB;
        ctx.r[6] = c.length;
        ctx.r[7] = kC;
        call_on(f_06014974, kA);
        EXPECT_EQ(ctx.r[0], c.r0) << c.what;
        EXPECT_EQ(get3(kC), c.v) << c.what;
    }
}

TEST_F(TowardPoint, a_bounded_step_lands_on_the_target_within_one_step) {
    struct Case {
        const char* what;
        V3 a, b;
        u32 step;
        V3 out;
        u32 r0;
    };
    // r0 is the distance before the step, so 0xA0000 is returned although one unit has been
    // covered. A step of 8 over a distance of 5 lands on the target instead of passing it. A step
    // of zero leaves the output untouched, unlike the routine above, which clears it.
    const Case cases[] = {
        {"one step of 1.0 along x", {0, 0, 0}, {0xA0000, 0, 0}, 0x10000, {0x10000, 0, 0}, 0xA0000},
        {"within a step", {0, 0, 0}, {0x30000, 0x40000, 0}, 0x80000, {0x30000, 0x40000, 0}, 0x50000},
        {"negative step", {0, 0, 0}, {0xA0000, 0, 0}, 0xFFFF0000, {0xA0000, 0, 0}, 0xA0000},
        {"no step", {0, 0, 0}, {0xA0000, 0, 0}, 0, {0x77, 0x77, 0x77}, kNone},
    };
    for (const Case& c : cases) {
        SetUp();
        put3(kA, c.a[0], c.a[1], c.a[2]);
        put3(kB, c.b[0], c.b[1], c.b[2]);
        put3(kC, 0x77, 0x77, 0x77);
        ctx.r[5] = kB;
        ctx.r[6] = kC;
        ctx.r[7] = c.step;
        call_on(f_06014A06, kA);
        EXPECT_EQ(ctx.r[0], c.r0) << c.what;
        EXPECT_EQ(get3(kC), c.out) << c.what;
    }
}

TEST_F(TowardPoint, decelerations_bring_each_component_to_rest_over_its_distance) {
    // Plane: (30, 40) at speed 5.0 gives V = (3.0, 4.0) and D = V^2 / 2d.
    put3(kA, 0, 0, 0);
    put3(kB, 0x1E0000, 0x280000, 0);
    put3(kD, 0x77, 0x77, 0x77);
    with_stack(f_06014A9E, 0x0500, kC, kD);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get3(kC), (V3{0x30000, 0x40000, 0}));
    // The distance is 50, so x gives 9 / 60 = 0.15, or 0x2666, and y gives 16 / 80 = 0.2, or
    // 0x3333. The plane form does not write z.
    EXPECT_EQ(get3(kD), (V3{0x2666, 0x3333, 0x77}));
    // No speed: nothing set.
    put3(kD, 0x77, 0x77, 0x77);
    with_stack(f_06014A9E, 0, kC, kD);
    EXPECT_EQ(ctx.r[0], kNone);
    EXPECT_EQ(get3(kD), (V3{0, 0, 0x77}));

    struct Case {
        const char* what;
        V3 b;
        u32 length;
        V3 d;
        u32 r0;
    };
    // This routine takes its length as 16.16, so 5.0 is 0x50000 here and not 0x0500. When the
    // length of 100 exceeds the distance, the velocity is the difference itself and V^2 / 2d comes
    // to half of it: 30, 40 and 20 give 15, 20 and 10.
    const Case cases[] = {
        {"y and z", {0, 0x1E0000, 0x280000}, 0x50000, {0, 0x2666, 0x3333}, 0},
        {"no z distance clears x", {0x1E0000, 0x280000, 0}, 0x50000, {0, 0x3333, 0x77}, 0},
        {"nearer than the length", {0x1E0000, 0x280000, 0x140000}, 0x640000, {0xF0000, 0x140000, 0xA0000}, 0},
        {"no length", {0x1E0000, 0x280000, 0x140000}, 0, {0, 0, 0}, kNone},
    };
    for (const Case& c : cases) {
        put3(kB, c.b[0], c.b[1], c.b[2]);
        put3(kD, 0x77, 0x77, 0x77);
        with_stack(f_06014B54, c.length, kC, kD);
        EXPECT_EQ(ctx.r[0], c.r0) << c.what;
        EXPECT_EQ(get3(kD), c.d) << c.what;
    }
}

} // namespace
} // namespace stv_test
