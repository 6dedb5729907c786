// The bounded turn, its arc clamp and the frame countdown.
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace {
using namespace enemies_test;

// Three routines are covered: a clamp that keeps an angle word inside an arc, a turn that applies
// the same arc limit before stepping toward a target, and a countdown with a reload byte. An arc
// runs upward from its lower to its upper end and may pass through 0. The turn either clamps an
// outside angle and stops there, or moves an inside one, so some situations take two calls to
// settle. The angle lives in memory between calls, and several tests rely on that by calling
// repeatedly without resetting it.
constexpr u32 kAngle = 0x06030000;

class TurnTest : public EnemyTest {
  protected:
    // The result is 0 when the angle was already inside the arc and 0xFFFFFFFF when it was moved
    // to an end.
    u32 clamp(u32 a, u32 upper, u32 lower) {
        put16(kAngle, a);
        return call(f_0602B47A, kAngle, upper, lower);
    }
    u32 turn(u32 target, u32 step, u32 upper, u32 lower) {
        return call5(f_0602B4CC, kAngle, target, step, upper, lower);
    }
};

TEST_F(TurnTest, clamp_puts_an_outside_angle_on_the_nearer_end) {
    // Distances are differences of the signed 16-bit values. With ends 0x1000 and 0xF000, the
    // angle 0x8000 is -0x8000, so it lies 0x9000 from the upper end and 0x7000 from the lower one.
    struct Case {
        const char* name;
        u32 a, upper, lower;
        u32 result, after;
    } const cases[] = {
        {"inside", 0x0800, 0x1000, 0xF000, 0, 0x0800},
        {"on the lower end", 0xF000, 0x1000, 0xF000, 0, 0xF000},
        {"one-angle arc, other angle", 0x1234, 0x2000, 0x2000, 0xFFFFFFFF, 0x2000},
        {"one-angle arc, that angle", 0x2000, 0x2000, 0x2000, 0, 0x2000},
        {"whole circle", 0x8000, 0x1FFF, 0x2000, 0, 0x8000},
        {"plain distance: half turn goes low", 0x8000, 0x1000, 0xF000, 0xFFFFFFFF, 0xF000},
        {"plain distance: 0x7000 goes high", 0x7000, 0x1000, 0xF000, 0xFFFFFFFF, 0x1000},
        {"tie goes to the upper end", 0x3000, 0x2000, 0x4000, 0xFFFFFFFF, 0x2000},
        {"plain distance across the wrap", 0x8000, 0x4000, 0xC000, 0xFFFFFFFF, 0xC000},
        {"high bits of the arguments ignored", 0x3000, 0xABCD2000, 0x12341000, 0xFFFFFFFF, 0x2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clamp(c.a, c.upper, c.lower), c.result);
        EXPECT_EQ(get16(kAngle), c.after);
    }
}

TEST_F(TurnTest, clamp_measures_plain_distances_not_wrapped_ones) {
    // The third row tells the two measures apart: around the circle 0xA000 is 0x7000 from both
    // ends, and a tie would choose the upper one.
    struct Case {
        u32 a, upper, lower, after;
    } const cases[] = {
        {0x6000, 0x3000, 0x1000, 0x3000}, // 0x5000 from L, 0x3000 from U
        {0xF000, 0x3000, 0x1000, 0x1000}, // -0x1000: 0x2000 from L, 0x4000 from U
        {0xA000, 0x3000, 0x1000, 0x1000}, // -0x6000: 0x7000 from L, 0x9000 from U
        {0x0000, 0xF000, 0x1000, 0xF000}, // 0x1000 from each end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(clamp(c.a, c.upper, c.lower), 0xFFFFFFFFu);
        EXPECT_EQ(get16(kAngle), c.after);
    }
}

TEST_F(TurnTest, bounded_turn_steps_toward_the_target_within_the_arc) {
    // The order of decisions shows in the rows. An outside angle is clamped first and nothing more
    // happens; then a target within one step is taken even if it lies outside the arc; only a full
    // step is limited by the end.
    struct Case {
        const char* name;
        u32 a, target, step, upper, lower;
        u32 after;
    } const cases[] = {
        {"within one step takes the target", 0x1000, 0x1200, 0x300, 0x4000, 0xC000, 0x1200},
        {"one step up", 0x1000, 0x2000, 0x300, 0x4000, 0xC000, 0x1300},
        {"one step down", 0x1000, 0x0000, 0x300, 0x4000, 0xC000, 0x0D00},
        {"up to the upper end", 0x3E00, 0x7000, 0x300, 0x4000, 0xC000, 0x4000},
        {"down to the lower end", 0xC100, 0x9000, 0x300, 0x4000, 0xC000, 0xC000},
        {"half a turn away turns down", 0x1000, 0x9000, 0x300, 0x7FFF, 0x8000, 0x0D00},
        {"step 0 does not move", 0x1000, 0x2000, 0, 0x4000, 0xC000, 0x1000},
        {"step 0 on the target", 0x1000, 0x1000, 0, 0x4000, 0xC000, 0x1000},
        {"outside: clamped, no turn", 0x5000, 0x0000, 0x300, 0x4000, 0xC000, 0x4000},
        {"target outside, within a step", 0x3F00, 0x4100, 0x300, 0x4000, 0xC000, 0x4100},
        {"arc over the half turn overshoots", 0x7F80, 0x8300, 0x300, 0x8100, 0x7000, 0x8280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kAngle, c.a);
        mark_saved();
        EXPECT_EQ(turn(c.target, c.step, c.upper, c.lower), 0xFFFFFFFFu);
        EXPECT_EQ(get16(kAngle), c.after);
        expect_saved();
    }
}

TEST_F(TurnTest, a_target_just_outside_alternates_with_the_end) {
    put16(kAngle, 0x3F00);
    // 0x3F00 is within 0x300 of the target and jumps onto it. That is outside the arc, so the next
    // call clamps to 0x4000, from where the target is again within one step.
    const u32 seen[] = {0x4100, 0x4000, 0x4100, 0x4000};
    for (u32 want : seen) {
        turn(0x4100, 0x300, 0x4000, 0xC000);
        EXPECT_EQ(get16(kAngle), want);
    }
}

TEST_F(TurnTest, an_overshoot_across_the_half_turn_lands_on_the_end_next_call) {
    put16(kAngle, 0x7F80);
    turn(0x8300, 0x300, 0x8100, 0x7000);
    EXPECT_EQ(get16(kAngle), 0x8280u);
    // The first call added the whole step, 0x7F80 + 0x300 = 0x8280, which is 0x180 past the upper
    // end. This call finds the angle outside and only clamps it.
    turn(0x8300, 0x300, 0x8100, 0x7000);
    EXPECT_EQ(get16(kAngle), 0x8100u);
}

TEST_F(TurnTest, the_lower_end_is_the_low_half_of_the_pushed_long) {
    put16(kAngle, 0x0000);
    // The low half makes the arc 0x2000 to 0x4000. Angle 0 is outside it and nearer to the lower
    // end.
    turn(0x0000, 0x300, 0x4000, 0xFFFF2000);
    EXPECT_EQ(get16(kAngle), 0x2000u);
}

TEST_F(TurnTest, distances_come_from_the_library_and_each_call_polls) {
    // The clamped row spends its two absolutes on the distances to both ends. In these rows the
    // ticks are one more than the absolutes.
    struct Case {
        const char* name;
        u32 a, target;
        int absolutes;
        i32 ticks;
    } const cases[] = {
        {"within a step", 0x1000, 0x1100, 1, 2},
        {"turning", 0x1000, 0x2000, 2, 3},
        {"clamped", 0x5000, 0x2000, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls().clear();
        ctx.poll_budget = kBudget;
        put16(kAngle, c.a);
        turn(c.target, 0x300, 0x4000, 0xC000);
        EXPECT_EQ(calls()[helper_callee::kAbsolute], c.absolutes);
        EXPECT_EQ(ticks(), c.ticks);
    }
}

TEST_F(TurnTest, countdown_reports_expiry_once_every_reload_plus_one_calls) {
    // Expiry is reported by the call that finds the counter at 0, so a start of 3 takes three
    // counting calls and expires on the fourth. The rows from 0x80 upward show that the byte
    // counts as unsigned.
    struct Case {
        u32 reload, start, calls;
        std::vector<u32> zeros; // the calls (1-based) that return 0
    } const cases[] = {
        {0, 0, 4, {1, 2, 3, 4}},    {3, 3, 9, {4, 8}},           {3, 0, 5, {1, 5}},
        {0x80, 0x81, 0x83, {0x82}}, {255, 255, 512, {256, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reload);
        put_bytes(kSlot + enemy_slot::kCountdown, {u8(c.start), u8(c.reload)});
        std::vector<u32> zeros;
        for (u32 n = 1; n <= c.calls; n++) {
            const u32 r0 = call(f_0602B56C, kSlot);
            EXPECT_TRUE(r0 == 0 || r0 == 0xFFFFFFFF);
            if (r0 == 0) zeros.push_back(n);
        }
        EXPECT_EQ(zeros, c.zeros);
    }
}

TEST_F(TurnTest, countdown_expiry_writes_the_wrapped_byte_then_the_reload) {
    std::vector<std::pair<u32, u32>> stores;
    // The report hook is a plain function pointer, so its lambda cannot capture a local; a static
    // pointer lets it reach the vector.
    static std::vector<std::pair<u32, u32>>* seen;
    seen = &stores;
    sh2_set_watch(kSlot + enemy_slot::kCountdown, 1);
    g_sh2_watch_report = [](u32 a, u32 v, int, const void*) { seen->push_back({a, v & 0xFF}); };
    put_bytes(kSlot + enemy_slot::kCountdown, {0, 7});
    ctx.r[1] = 0x1111;
    EXPECT_EQ(call(f_0602B56C, kSlot), 0u);
    // The decrement is stored before the test for expiry, so 0 briefly becomes 0xFF in memory and
    // the reload then overwrites it.
    const std::vector<std::pair<u32, u32>> want = {{kSlot + 0x96, 0xFF}, {kSlot + 0x96, 7}};
    EXPECT_EQ(stores, want);
    EXPECT_EQ(ctx.r[1], 0x1111u);
}

} // namespace
