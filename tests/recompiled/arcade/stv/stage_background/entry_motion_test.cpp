// The free motion step and the single-axis steps: the four motion modes
// against the two that the axis steps know, the top byte lost before a
// divide, and the velocity ramp and handler calls that run around them.
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

namespace stv_test {
namespace {

namespace en = bg::entry;

class EntryMotion : public StageBackgroundTest {
  protected:
    void place(u32 flags, u32 vx, u32 vy, u32 vz, u32 unit) {
        put16(field(en::kFlags), flags);
        put32(field(en::kPositionX), fx(10.0));
        put32(field(en::kPositionY), fx(20.0));
        put32(field(en::kPositionZ), fx(30.0));
        put32(field(en::kVelocityX), vx);
        put32(field(en::kVelocityY), vy);
        put32(field(en::kVelocityZ), vz);
        put32(field(en::kUnitDepth), unit);
    }
};

TEST_F(EntryMotion, the_free_step_scales_x_and_y_by_its_mode_and_always_moves_z) {
    struct Case {
        u32 flags, vx, unit;
        u32 dx; // added to x (and, with vx for vy, to y)
    };
    const Case cases[] = {
        {0x1000, fx(1.5), fx(100.0), fx(1.5)},
        {0x1020, fx(1.0), 0x02000000, fx(1.0)},          // times unit >> 9 = 1.0
        {0x1020, fx(1.0), 0x1FF, 0},                     // a factor of 0
        {0x1020, fx(1.0), 0x80000000, fx(64.0)},         // the factor is never negative
        {0x1040, fx(1.0), fx(256.0), fx(1.0)},           // (v << 8) / unit
        {0x1040, 0x00800000, fx(256.0), u32(-0x800000)}, // 128.0 turns into -128.0 << 8
        {0x1040, 0x01000000, fx(256.0), 0},              // 256.0 loses all its bits
        {0x1040, fx(1.0), 0, 0x7FFFFFFF},                // a zero divisor's quotient
        {0x1040, fx(-1.0), 0, 0x80000000},
        {0x1060, fx(5.0), fx(1.0), 0}, // no x or y motion
    };
    for (const Case& c : cases) {
        place(c.flags, c.vx, c.vx, fx(-2.0), c.unit);
        put32(field(en::kPreviousX), 0x5555);
        on(p_stv::f_0602151E);
        EXPECT_EQ(get32(field(en::kPreviousX)), fx(10.0));
        EXPECT_EQ(get32(field(en::kPreviousY)), fx(20.0));
        EXPECT_EQ(get32(field(en::kPreviousZ)), fx(30.0));
        EXPECT_EQ(get32(field(en::kPositionX)), fx(10.0) + c.dx) << std::hex << c.flags << " " << c.vx;
        EXPECT_EQ(get32(field(en::kPositionY)), fx(20.0) + c.dx) << std::hex << c.flags << " " << c.vx;
        EXPECT_EQ(get32(field(en::kPositionZ)), fx(28.0));
    }
}

TEST_F(EntryMotion, the_axis_steps_divide_on_bit_6_alone_and_keep_the_previous_position) {
    struct Case {
        u32 flags, v, unit, d;
    };
    const Case cases[] = {
        {0x0000, fx(3.0), fx(256.0), fx(3.0)},
        {0x0020, fx(3.0), fx(256.0), fx(3.0)}, // plain, where the free step would multiply
        {0x0060, fx(3.0), fx(256.0), fx(3.0)}, // divided, where the free step would not move
        {0x0040, fx(3.0), fx(128.0), fx(6.0)},
        {0x0040, 0x00800000, fx(256.0), u32(-0x800000)},
        {0x0040, 0, 0, 0x7FFFFFFF},          // 0 / 0 still adds the overflow quotient
        {0x0000, 0x7FFFFFFF, 0, 0x7FFFFFFF}, // the sum wraps
    };
    for (const Case& c : cases) {
        for (const bool y : {false, true}) {
            place(c.flags, c.v, c.v, 0, c.unit);
            put32(field(en::kPreviousX), 0x5555);
            on(y ? p_stv::f_060215DE : p_stv::f_060215AE);
            EXPECT_EQ(get32(field(en::kPositionX)), y ? fx(10.0) : fx(10.0) + c.d) << std::hex << c.flags;
            EXPECT_EQ(get32(field(en::kPositionY)), y ? fx(20.0) + c.d : fx(20.0)) << std::hex << c.flags;
            EXPECT_EQ(get32(field(en::kPositionZ)), fx(30.0));
            EXPECT_EQ(get32(field(en::kPreviousX)), 0x5555u);
        }
    }
}

class VelocityRamp : public StageBackgroundTest {
  protected:
    void axis(u32 i, u32 v, u32 target, u32 step) {
        put32(field(en::kVelocityX + 4 * i), v);
        put32(field(en::kTargetVelocityX + 4 * i), target);
        put32(field(en::kVelocityStepX + 4 * i), step);
    }
    u32 velocity(u32 i) const { return get32(field(en::kVelocityX + 4 * i)); }
};

TEST_F(VelocityRamp, each_call_moves_by_the_step_and_lands_on_the_target) {
    struct Case {
        u32 v, target, step;
        std::vector<u32> after; // the velocity after successive calls
    };
    const Case cases[] = {
        {fx(1.0), fx(3.0), 0x8000, {0x18000, 0x20000, 0x28000, 0x30000, 0x30000}},
        {fx(1.0), 0x14000, 0x8000, {0x14000}},
        {fx(3.0), fx(1.0), fx(2.0), {fx(1.0)}},                      // a difference equal to the step
        {fx(1.0), fx(9.0), 0, {fx(1.0), fx(1.0)}},                   // a step of 0 leaves it
        {0, fx(1.0), u32(-0x100), {u32(-0x100), u32(-0x200)}},       // a negative step drives it away
        {0x7FFF0000, 0x80010000, fx(1.0), {0x80000000, 0x80010000}}, // through the wrap
        {0, 0x80000000, fx(1.0), {0x80000000}},                      // |d| = 0x80000000 is below any step
    };
    for (const Case& c : cases) {
        axis(1, c.v, c.target, c.step);
        for (u32 n = 0; n < c.after.size(); n++) {
            on(p_stv::f_06021618);
            EXPECT_EQ(velocity(1), c.after[n]) << std::hex << c.v << " call " << n;
        }
    }
}

TEST_F(VelocityRamp, axes_are_independent_and_a_settled_axis_calls_nothing) {
    axis(0, fx(1.0), 0x14000, 0x8000);  // takes its target
    axis(1, fx(1.0), fx(3.0), 0x8000);  // moves by the step
    axis(2, fx(2.0), fx(2.0), u32(-1)); // at its target: nothing, whatever the step
    on(p_stv::f_06021618);
    EXPECT_EQ(velocity(0), 0x14000u);
    EXPECT_EQ(velocity(1), 0x18000u);
    EXPECT_EQ(velocity(2), fx(2.0));
    const auto abs_calls = calls(bg::kAbsolute);
    ASSERT_EQ(abs_calls.size(), 2u);
    EXPECT_EQ(abs_calls[0].r4, u32(fx(1.0) - 0x14000));
    EXPECT_EQ(abs_calls[1].r4, u32(fx(1.0) - fx(3.0)));
    EXPECT_EQ(ticks(), 2);
}

// Handlers that log their calls and act on their entry.
constexpr u32 kHandlerA = 0x060E0100, kHandlerB = 0x060E0200;
inline u32 g_a_sets_b_control = 0xFFFF;
void handler_a(SH2Context& ctx) {
    log_call(ctx, kHandlerA);
    if (g_a_sets_b_control != 0xFFFF) st8(ctx.r[4] + en::kHandlerBControl, g_a_sets_b_control);
    ctx.r[0] = 0xAAAA;
    rts(ctx);
}
void handler_b(SH2Context& ctx) {
    log_call(ctx, kHandlerB);
    ctx.r[0] = 0xBBBB;
    rts(ctx);
}

class HandlerCalls : public StageBackgroundTest {
  protected:
    void SetUp() override {
        StageBackgroundTest::SetUp();
        g_a_sets_b_control = 0xFFFF;
        stand_in(kHandlerA, handler_a);
        stand_in(kHandlerB, handler_b);
        put32(field(en::kHandlerA), kHandlerA);
        put32(field(en::kHandlerB), kHandlerB);
    }
};

TEST_F(HandlerCalls, bit_7_of_each_control_byte_arms_its_handler) {
    struct Case {
        u8 a, b;
        u32 a_sets_b;
        std::vector<u32> called;
        u32 r0;
    };
    const Case cases[] = {
        {0x7F, 0x00, 0xFFFF, {}, 0x00},
        {0x80, 0x00, 0xFFFF, {kHandlerA}, 0x00},
        {0x85, 0x7F, 0xFFFF, {kHandlerA}, 0x7F},
        {0x00, 0x80, 0xFFFF, {kHandlerB}, 0xBBBB},
        {0x80, 0x80, 0xFFFF, {kHandlerA, kHandlerB}, 0xBBBB},
        {0x80, 0x80, 0x00, {kHandlerA}, 0x00},              // the first handler switched the second off
        {0x80, 0x00, 0x80, {kHandlerA, kHandlerB}, 0xBBBB}, // or on, in the same call
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_a_sets_b_control = c.a_sets_b;
        put8(field(en::kHandlerAControl), c.a);
        put8(field(en::kHandlerBControl), c.b);
        on(p_stv::f_060216F6);
        EXPECT_EQ(order(), c.called) << int(c.a) << " " << int(c.b);
        for (const Call& k : g_calls)
            EXPECT_EQ(k.r4, kEntry);
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

} // namespace
} // namespace stv_test
