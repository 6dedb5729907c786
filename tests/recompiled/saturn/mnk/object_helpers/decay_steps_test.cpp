// Braking to rest: the decay step's rules at and past the step, its wrap at
// 0x80000000, the combiners' OR and paths, the steps from a frame count, and
// the seek movers' acceleration, limit, reversal and arrival.
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace {
using namespace helpers_test;
namespace rec = helper_record;
constexpr u32 kErrorWord = 0x060D84C4;

class Decay : public HelperTest {};

// The step is subtracted from a positive value and added to a negative one, and a result that
// would cross zero becomes 0: 0x8000 with a step of 0x10000 ends at 0. The value 0x80000000 comes
// out as 0 whatever the step, even a step of 0. A negative step makes the value grow: 0 less -2 is
// 2, and 3 less -2 is 5.
TEST_F(Decay, value_moves_toward_zero_and_never_past_it) {
    struct Case {
        u32 value, step, after;
    };
    const Case cases[] = {
        {0x30000, 0x10000, 0x20000},
        {0x10000, 0x10000, 0},
        {0x8000, 0x10000, 0},
        {u32(-0x10000), 0x10000, 0},
        {u32(-0x30000), 0x10000, u32(-0x20000)},
        {0, 1, 0},
        {5, 0, 5},
        {0x80000000, 0, 0},
        {0x80000000, 0x80000000, 0},
        {0x80000000, 5, 0},
        {0, u32(-2), 2},
        {3, u32(-2), 5},
    };
    struct Member {
        SH2Fn fn;
        u32 base, value;
    };
    const Member members[] = {{f_06016FAA, kRecord, rec::kVelocityX},
                              {f_06016FDE, kRecord, rec::kVelocityY},
                              {f_0601701A, kRecord, rec::kVelocityZ},
                              {f_060170B0, kSlot, helper_slot::kExtraX}};
    for (const Member& m : members)
        for (const Case& c : cases) {
            put32(m.base + m.value, c.value);
            // The step lies 12 bytes past its velocity, three words on, in the record and in the
            // slot's extra velocity alike.
            put32(m.base + m.value + 12, c.step);
            EXPECT_EQ(call(m.fn, m.base), c.after) << std::hex << c.value << " " << c.step;
            EXPECT_EQ(get32(m.base + m.value), c.after);
            // The routine is entered with r5 at 0, the default of call, and must hand it back as
            // 0.
            EXPECT_EQ(ctx.r[5], 0u);
        }
}

TEST_F(Decay, combiners_or_the_new_values) {
    // The first call leaves 0, 0x20000 and 1, whose OR is 0x20001. The second leaves 0, 0x10000
    // and 0, so the return falls to 0x10000. A zero return thus means that the three components
    // are at rest.
    put_vec(kRecord + rec::kVelocityX, 0x10000, 0x30000, 0x20001);
    put_vec(kRecord + rec::kStepX, 0x10000, 0x10000, 0x20000);
    EXPECT_EQ(call(f_0601706A, kRecord), 0x20000u | 1);
    EXPECT_EQ(ctx.r[4], 0x20001u);
    EXPECT_EQ(call(f_0601706A, kRecord), 0x10000u);
    // This combiner covers x and y alone: z holds 7, which its step would brake to 0, yet it stays
    // and does not enter the OR.
    put_vec(kRecord + rec::kVelocityX, 0x10000, 0x20000, 7);
    EXPECT_EQ(call(f_0601708E, kRecord), 0x10000u);
    EXPECT_EQ(get32(kRecord + rec::kVelocityZ), 7u);
    EXPECT_EQ(call(f_0601708E, kRecord), 0u);
    // r8 to r14 belong to the caller in the SuperH calling convention, so the routine must restore
    // what it borrows.
    EXPECT_EQ(ctx.r[8], made_up_register(8));
    EXPECT_EQ(ctx.r[14], made_up_register(14));
}

TEST_F(Decay, extra_velocity_combiner_skips_zero_components) {
    using namespace helper_slot;
    put32(kSlot + kExtraX, 0x30000);
    put32(kSlot + kExtraStepX, 0x10000);
    // A zero value with a step of -5 would become 5 in the plain decay step, so finding 0
    // afterwards proves that the component was skipped.
    put32(kSlot + kExtraY, 0);
    put32(kSlot + kExtraStepY, u32(-5));
    // The return is 0 although x is still 0x20000: this combiner does not OR its components, and
    // in both halves of the test the return equals y.
    EXPECT_EQ(call(f_0601715C, kSlot), 0u);
    EXPECT_EQ(get32(kSlot + kExtraX), 0x20000u);
    EXPECT_EQ(get32(kSlot + kExtraY), 0u);
    EXPECT_EQ(ctx.r[4], kSlot);
    put32(kSlot + kExtraX, 0);
    put32(kSlot + kExtraStepX, u32(-5));
    put32(kSlot + kExtraY, u32(-0x30000));
    put32(kSlot + kExtraStepY, 0x10000);
    EXPECT_EQ(call(f_0601715C, kSlot), u32(-0x20000));
    EXPECT_EQ(get32(kSlot + kExtraX), 0u);
    EXPECT_EQ(ctx.r[4], kSlot);
    EXPECT_EQ(ctx.r[14], made_up_register(14));
}

// A step is the magnitude of velocity / count, raised to 1 when the quotient is 0, because a step
// of 0 would never bring the velocity to rest. 0x140000 over 20 frames gives 0x10000, while 19
// over 20 gives 0 and so 1. Just the low half of the count matters: 0x10014 also means 20. The
// magnitude of 0x80000000 wraps back to itself.
TEST_F(Decay, steps_from_a_frame_count_are_magnitudes_of_at_least_one) {
    using namespace helper_slot;
    struct Case {
        u32 velocity, count, step;
    };
    const Case cases[] = {
        {0x140000, 20, 0x10000},
        {u32(-0x140000), 0x10014, 0x10000},
        {0, 20, 1},
        {19, 20, 1},
        {0x80000000, 1, 0x80000000},
        {0x30000, 1, 0x30000},
    };
    for (const Case& c : cases) {
        put_vec(kSlot + kVelocityX, c.velocity, c.velocity, c.velocity);
        // The 9s mark untouched words: f_06016EAE must leave z at 9, and f_06016E34 must then fill
        // it.
        put_vec(kSlot + kOffsetX, 9, 9, 9);
        call(f_06016EAE, kSlot, c.count);
        EXPECT_EQ(get32(kSlot + kOffsetX), c.step) << std::hex << c.velocity;
        EXPECT_EQ(get32(kSlot + kOffsetY), c.step);
        EXPECT_EQ(get32(kSlot + kOffsetZ), 9u);
        call(f_06016E34, kSlot, c.count);
        EXPECT_EQ(get32(kSlot + kOffsetZ), c.step);
        put_vec(kSlot + kExtraX, c.velocity, c.velocity, c.velocity);
        call(f_06016F30, kSlot, c.count);
        EXPECT_EQ(get32(kSlot + kExtraStepZ), c.step);
    }
    put32(kErrorWord, 0);
    // The low half of this count is 0, so the division reports the error and yields 0, which is
    // raised to 1 like any small quotient.
    call(f_06016E34, kSlot, 0x10000);
    EXPECT_EQ(get32(kSlot + kOffsetX), 1u);
    EXPECT_EQ(get32(kErrorWord), 0x44Eu);
    EXPECT_EQ(ctx.r[0], 84u);
    EXPECT_EQ(ctx.r[1], kSlot + kOffsetZ);
    for (int i : {11, 12, 13, 14})
        EXPECT_EQ(ctx.r[i], made_up_register(i));
}

class Seek : public HelperTest {
  protected:
    // Positions, velocities and steps are words, 4 bytes apart per axis, but the target is a
    // halfword in whole units, 2 bytes apart.
    void place(u32 axis, u32 position, u32 velocity, u32 step, u32 target) {
        put32(kRecord + rec::kX + 4 * axis, position);
        put32(kRecord + rec::kVelocityX + 4 * axis, velocity);
        put32(kRecord + rec::kStepX + 4 * axis, step);
        put16(kRecord + rec::kHalfDistance + 2 * axis, target);
    }
    u32 velocity(u32 axis) const { return get32(kRecord + rec::kVelocityX + 4 * axis); }
};

// A velocity already pointing at the target gains the step once, then is held to the limit:
// 0x1F800 + 0x1000 is 0x20800, cut to 0x20000. At rest or pointing away it gains twice the step,
// so -0x1000 becomes 0x1000. On the target's whole part the velocity is braked by the step, and
// the arrival flag is set once it reaches 0.
TEST_F(Seek, movers_accelerate_limit_reverse_and_arrive) {
    struct Case {
        u32 position, velocity, target;
        u32 after, arrived;
    };
    put16(kRecord + rec::kSpeed, 0x200); // limit: 0x20000 per call
    const Case cases[] = {
        {0x50000, 0, 9, 0x2000, 0},            // at rest: the doubled step
        {0x50000, 0x1F000, 9, 0x20000, 0},     // reaches the limit: not cut
        {0x50000, 0x1F800, 9, 0x20000, 0},     // above it: cut to exactly the limit
        {0x50000, u32(-0x1000), 9, 0x1000, 0}, // pointing away: the doubled step, no limit
        {0x50000, 0, 2, u32(-0x2000), 0},      // toward smaller coordinates
        {0x50000, u32(-0x1F800), 2, u32(-0x20000), 0},
        {0x5FFFF, 0x800, 5, 0, 1},       // on the target's whole part: braked to rest
        {0x50000, 0x3000, 5, 0x2000, 0}, // on it but still moving
        {u32(-0x8000), 0, 0xFFFF, 0, 1}, // -0.5 counts as -1
    };
    for (u32 axis = 0; axis < 3; axis++) {
        const SH2Fn fn = axis == 0 ? f_06017184 : axis == 1 ? f_06017238 : f_060172F8;
        for (const Case& c : cases) {
            place(axis, c.position, c.velocity, 0x1000, c.target);
            // The 5 is neither outcome, so the mover must write the flag on arrival and on
            // non-arrival.
            put16(kRecord + rec::kArrivedX + 2 * axis, 5);
            call(fn, kRecord);
            EXPECT_EQ(velocity(axis), c.after) << axis << " " << std::hex << c.position << " " << c.velocity;
            EXPECT_EQ(get16(kRecord + rec::kArrivedX + 2 * axis), c.arrived);
            EXPECT_EQ(ctx.r[4], kRecord);
        }
    }
}

TEST_F(Seek, combiners_report_only_when_every_axis_arrived_in_the_call) {
    put16(kRecord + rec::kSpeed, 0x200);
    place(0, 0x50000, 0, 0x1000, 5);
    place(1, 0x60000, 0, 0x1000, 6);
    place(2, 0x70000, 0, 0x1000, 8);
    // f_060173B4 returns 0 for arrival on x and y, although z at 7 has not reached its target of
    // 8.
    EXPECT_EQ(call(f_060173B4, kRecord), 0u);
    EXPECT_EQ(ctx.r[4], kRecord + rec::kArrivedX);
    EXPECT_EQ(call(f_060173DE, kRecord), 0xFFFFFFFFu);
    // One doubled step from rest gives 0x2000. Had the two-axis combiner moved z as well, this
    // would be 0x3000.
    EXPECT_EQ(velocity(2), 0x2000u);
    place(2, 0x70000, 0, 0x1000, 7);
    EXPECT_EQ(call(f_060173DE, kRecord), 0u);
    EXPECT_EQ(ctx.r[14], made_up_register(14));
}

} // namespace
