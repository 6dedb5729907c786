// Steppers, velocity movers, the depth step and the restoring step.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

// Runs emulated movement routines on scratch words in memory and compares the result in r0 and the
// stored words with worked cases. The long stepper is called repeatedly from one starting value,
// so its list of pairs shows the whole approach to a target. The velocity movers share one case
// type: each case seeds velocity and position, makes a single call and reads both back. A result
// of -1, 0, 1 or 2 tells the caller which branch was taken, so it is checked together with the
// memory.
constexpr u32 kValue = kWord;
constexpr u32 kVelocity = kWord + 8;
constexpr u32 kPosition = kWord + 16;

class StepperTest : public KitTest {
  protected:
    // Results and values of successive steps of the long at kValue.
    std::vector<std::pair<u32, u32>> steps(u32 from, u32 target, u32 step, int n) {
        // Written once, before the loop, so each call carries on from the value the previous call
        // stored.
        put32(kValue, from);
        std::vector<std::pair<u32, u32>> out;
        for (int i = 0; i < n; i++) {
            const u32 result = call(f_06045120, kValue, target, step);
            // The routine has to leave its argument registers as it found them. The loop reloads
            // them for each call, so a change would otherwise go unseen.
            EXPECT_EQ(ctx.r[4], kValue);
            EXPECT_EQ(ctx.r[5], target);
            EXPECT_EQ(ctx.r[6], step);
            out.push_back({result, get32(kValue)});
        }
        return out;
    }
};

using Steps = std::vector<std::pair<u32, u32>>;
constexpr u32 kMinus1 = 0xFFFFFFFF;

TEST_F(StepperTest, the_long_stepper_never_passes_the_target) {
    EXPECT_EQ(steps(fx(10), fx(10), fx(1), 1), (Steps{{kMinus1, fx(10)}}));
    // A step that lands exactly on the target still returns 0. The -1 comes from the next call,
    // which finds value and target equal.
    EXPECT_EQ(steps(0, fx(3), fx(1), 4), (Steps{{0, fx(1)}, {0, fx(2)}, {0, fx(3)}, {kMinus1, fx(3)}}));
    // From 2 a whole step would give 3, past 2.5, so the value is cut to the target and the result
    // is 1 instead of 0.
    EXPECT_EQ(steps(0, fx(2.5), fx(1), 4), (Steps{{0, fx(1)}, {0, fx(2)}, {1, fx(2.5)}, {kMinus1, fx(2.5)}}));
    EXPECT_EQ(steps(fx(5), fx(1), fx(2), 3), (Steps{{0, fx(3)}, {0, fx(1)}, {kMinus1, fx(1)}}));
    EXPECT_EQ(steps(fx(5), fx(1), 0, 2), (Steps{{0, fx(5)}, {0, fx(5)}}));
    // The step is not taken as a magnitude. Moving down from 5 towards 1 subtracts it, and 5 -
    // (-1) = 6, so the value runs away from the target.
    EXPECT_EQ(steps(fx(5), fx(1), u32(-fx(1)), 2), (Steps{{0, fx(6)}, {0, fx(7)}}));
    // A difference of 2^31 reads as negative: arrived.
    EXPECT_EQ(steps(0x80000000, 0, fx(1), 1), (Steps{{1, 0}}));
}

// Value, target and step count only by their low 16 bits, read as signed. Target 0x00010010
// therefore equals the value 0x0010 and gives -1, while 0x0010 to 0x0018 with step 16 would
// overshoot and is cut to 0x0018 with result 1.
TEST_F(StepperTest, the_word_stepper_compares_sign_extended_values) {
    struct Case {
        u16 from;
        u32 target, step;
        u32 result;
        u16 after;
    } const cases[] = {
        {0x7F00, 0x8100, 16, 0, 0x7EF0},         // -32512 lies below: down through 0
        {0x7F00, 0x8100, 0x00010010, 0, 0x7EF0}, // the step from the low half
        {0x0010, 0x0018, 16, 1, 0x0018},         {0x0010, 0x00010010, 16, kMinus1, 0x0010},
        {0xFFF0, 0x0000, 16, 0, 0x0000}, // a whole step landing on the target
        {0x0000, 0xFFFF8000, 0x100, 0, 0xFF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.from << " " << c.target << " " << c.step);
        put16(kValue, c.from);
        mark_saved();
        EXPECT_EQ(call(f_06045168, kValue, c.target, c.step), c.result);
        expect_saved();
        EXPECT_EQ(get16(kValue), c.after);
    }
}

TEST_F(StepperTest, the_depth_step_and_the_restoring_step) {
    put32(kRecord + 44, fx(3));
    put32(kRecord + 56, u32(-fx(5)));
    // Seeded to show that the depth step leaves r0 alone; its sum, 3 + (-5) = -2, comes back in r1
    // as well as in memory.
    ctx.r[0] = 0x1234;
    call(f_060450D4, kRecord);
    EXPECT_EQ(get32(kRecord + 44), u32(-fx(2)));
    EXPECT_EQ(ctx.r[0], 0x1234u);
    EXPECT_EQ(ctx.r[1], u32(-fx(2)));

    // The long at +44 is only read and the one at +68 is adjusted. With reference 5 and step 1, a
    // measured 3 is 2 away, so 10 becomes 9; a measured 5 is within the step, so +68 is replaced
    // by -5 and the result is 1.
    struct Case {
        u32 measured, reference, step, before;
        u32 result, after;
    } const cases[] = {
        {0, fx(5), fx(1), fx(10), 0, fx(11)},          // 0 counts as not above 0: add
        {fx(3), fx(5), fx(1), fx(10), 0, fx(9)},       // above 0: subtract, whatever r5
        {fx(5), fx(5), fx(1), fx(10), 1, u32(-fx(5))}, // within the step: -r5
        {u32(-fx(3)), fx(5), fx(1), 0, 0, fx(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.measured);
        put32(kRecord + 44, c.measured);
        put32(kRecord + 68, c.before);
        EXPECT_EQ(call(f_060450DE, kRecord, c.reference, c.step), c.result);
        EXPECT_EQ(get32(kRecord + 68), c.after);
        EXPECT_EQ(get32(kRecord + 44), c.measured);
    }
}

// One row for all three movers: the inputs come first, then the expected result and what memory
// holds after a single call.
struct MoverCase {
    const char* name;
    u32 velocity, position, target, a;
    u32 result, velocity_after, position_after;
};

TEST_F(StepperTest, velocity_movers_by_zone) {
    const u32 a = fx(0.5);
    // Moving cases change only the velocity; the position changes only in the snap at rest. Near
    // the target the brake is 2a = 1, so 2 becomes 1. Far below, a speed of 4 needs 4 * 4 / (2 *
    // 0.5) = 16 to stop with 8 left, so it brakes; a speed of 1 needs 1 and gains 0.5.
    const MoverCase first[] = {
        {"on the target", fx(1), fx(8), fx(8), a, kMinus1, fx(1), fx(8)},
        {"near, braking not done", fx(2), fx(8.25), fx(8), a, 1, fx(1), fx(8.25)},
        {"near at 2a: cleared, still 1", fx(1), fx(8.25), fx(8), a, 1, 0, fx(8.25)},
        {"near at rest: the snap", 0, fx(8.25), fx(8), a, 2, 0, fx(8)},
        {"far below, slow: speeds up", fx(1), fx(0), fx(8), a, 0, fx(1.5), fx(0)},
        {"far below, fast: brakes", fx(4), fx(0), fx(8), a, 0, fx(3.5), fx(0)},
        {"far above, falling: never braked", u32(-fx(6)), fx(16), fx(8), a, 0, u32(-fx(6.5)), fx(16)},
        {"far above, rising fast: pushed up", fx(4), fx(16), fx(8), a, 0, fx(4.5), fx(16)},
    };
    for (const MoverCase& c : first) {
        SCOPED_TRACE(c.name);
        put32(kVelocity, c.velocity);
        put32(kPosition, c.position);
        mark_saved();
        EXPECT_EQ(call(f_060451CC, kVelocity, kPosition, c.target, c.a), c.result);
        expect_saved();
        EXPECT_EQ(get32(kVelocity), c.velocity_after);
        EXPECT_EQ(get32(kPosition), c.position_after);
    }
    // Here 2 does not prove arrival: at rest 0.75 away the position moves by a, from 8.75 to 8.25,
    // and still returns 2. Only within a does it land on 8.
    const MoverCase second[] = {
        {"on the target: velocity cleared", fx(1), fx(8), fx(8), a, kMinus1, 0, fx(8)},
        {"between a and 2a at rest: a step, not arrived", 0, fx(8.75), fx(8), a, 2, 0, fx(8.25)},
        {"within a at rest: arrives", 0, fx(8.25), fx(8), a, 2, 0, fx(8)},
        {"between a and 2a moving: braked", fx(2), fx(8.75), fx(8), a, 1, fx(1), fx(8.75)},
    };
    for (const MoverCase& c : second) {
        SCOPED_TRACE(c.name);
        put32(kVelocity, c.velocity);
        put32(kPosition, c.position);
        mark_saved();
        EXPECT_EQ(call(f_0604525A, kVelocity, kPosition, c.target, c.a), c.result);
        expect_saved();
        EXPECT_EQ(get32(kVelocity), c.velocity_after);
        EXPECT_EQ(get32(kPosition), c.position_after);
    }
}

TEST_F(StepperTest, the_mover_with_a_final_velocity) {
    // The target is to be reached at velocity -2, with a as the tolerance: -1.75 and -2.25 both
    // lie within 0.5 and are set to exactly -2. Otherwise the velocity changes by 0.5.
    const u32 a = fx(0.5), vf = u32(-fx(2));
    const MoverCase cases[] = {
        {"on the target, velocity there", u32(-fx(1.75)), fx(8), fx(8), a, kMinus1, vf, fx(8)},
        {"on the target, velocity off: far step", fx(1), fx(8), fx(8), a, 0, fx(0.5), fx(8)},
        {"on the target, negative velocity off", u32(-fx(4)), fx(8), fx(8), a, 0, u32(-fx(3.5)), fx(8)},
        {"near with the velocity there: arrives", u32(-fx(2.25)), fx(8.25), fx(8), a, 1, vf, fx(8)},
        {"near, velocity off", 0, fx(8.25), fx(8), a, 0, u32(-fx(0.5)), fx(8.25)},
        {"far below", 0, fx(0), fx(8), a, 0, fx(0.5), fx(0)},
    };
    for (const MoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kVelocity, c.velocity);
        put32(kPosition, c.position);
        mark_saved();
        // r4 to r7 are taken by the two addresses, the final velocity and the target, so a travels
        // on the stack.
        EXPECT_EQ(call_stacked(f_060452F2, kVelocity, vf, kPosition, c.target, {c.a}), c.result);
        expect_saved();
        EXPECT_EQ(get32(kVelocity), c.velocity_after);
        EXPECT_EQ(get32(kPosition), c.position_after);
    }
}

} // namespace
} // namespace kit_d_test
