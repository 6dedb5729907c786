// Values stepped toward targets and the approaches that drive a velocity:
// the tie-break at a distance equal to the step, the word form's 16-bit
// reading, the late braking and the settling variants.
#include "tests/recompiled/arcade/stv/enemies_f/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kNone = 0xFFFFFFFF;

class ValueSteps : public KitTest {};

TEST_F(ValueSteps, LongStepLandsMovesOrStays) {
    struct Case {
        u32 v, target, step, want_v, want_r0;
    } cases[] = {
        {0x30000, 0x10000, 0x20000, 0x10000, 0},     // distance equal to the step
        {0x30000, 0x10000, 0x20001, 0x10000, 1},     // closer than a step
        {0x10000, 0x30000, 0x8000, 0x18000, 0},      // one step up
        {0x10000, 0x10000, 0x7FFFFFFF, 0x10000, kNone},
        {0xFFFF0000, 0x10000, 0, 0xFFFF0000, 0},     // a zero step never arrives
        {0x10000, 0x30000, 0xFFFF8000, 0x8000, 0},   // a negative step moves away
    };
    for (const Case& c : cases) {
        put32(kValue, c.v);
        EXPECT_EQ(run_kit(f_060415EC, kValue, c.target, c.step), c.want_r0) << std::hex << c.v << " " << c.step;
        EXPECT_EQ(get32(kValue), c.want_v) << std::hex << c.v << " " << c.step;
    }
    // After landing with result 0 the next call finds the target.
    put32(kValue, 0x30000);
    run_kit(f_060415EC, kValue, 0x10000, 0x20000);
    EXPECT_EQ(run_kit(f_060415EC, kValue, 0x10000, 0x20000), kNone);
    EXPECT_EQ(ticks(), 0);
}

TEST_F(ValueSteps, WordStepReadsOnlyLowHalves) {
    put32(kValue, 0x0064AAAA);
    EXPECT_EQ(run_kit(f_06041634, kValue, 0x1234FF9C, 0xBEEF0010), 0u);
    EXPECT_EQ(get32(kValue), 0x0054AAAAu); // only the word changes
    put16(kValue, 0x0064);
    EXPECT_EQ(run_kit(f_06041634, kValue, 0x77770064, 16), kNone);
    put16(kValue, 0x0064);
    EXPECT_EQ(run_kit(f_06041634, kValue, 0xFFFF0070, 16), 1u);
    EXPECT_EQ(get16(kValue), 0x0070u);
}

TEST_F(ValueSteps, DepthAddAndSignPull) {
    put32(kRecord + rec::kZ, 0x7FFFFFFF);
    put32(kRecord + rec::kVelocityZ, 1);
    ctx.r[0] = 0x1234;
    EXPECT_EQ(run_kit(f_060415A0, kRecord), 0x1234u);
    EXPECT_EQ(get32(kRecord + rec::kZ), 0x80000000u);

    struct Case {
        u32 x, bound, rate, w, want_w, want_r0;
    } cases[] = {
        {0, 0x50000, 0x1000, 0x100, 0x1100, 0},        // zero counts as not positive
        {0x60000, 0x50000, 0x1000, 0x100, 0xFFFFF100, 0},
        {0x50800, 0x50000, 0x1000, 0x100, 0xFFFB0000, 1}, // within the rate: W = -B
        {0x51000, 0x50000, 0x1000, 0x100, 0xFFFFF100, 0}, // at the rate: pulled
    };
    for (const Case& c : cases) {
        put32(kRecord + rec::kZ, c.x);
        put32(kRecord + rec::kPulled, c.w);
        EXPECT_EQ(run_kit(f_060415AA, kRecord, c.bound, c.rate), c.want_r0) << std::hex << c.x;
        EXPECT_EQ(get32(kRecord + rec::kPulled), c.want_w) << std::hex << c.x;
    }
}

// V at kValue, P at kOther.
struct Approach {
    u32 v, p, target, rate, want_v, want_p, want_r0;
};

TEST_F(ValueSteps, ApproachDrivesBrakesAndSettles) {
    const Approach cases[] = {
        {0x8000, 0x40000, 0x40000, 0x2666, 0x8000, 0x40000, kNone},        // at the target
        {0, 0, 0x00800000, 0x2666, 0x2666, 0, 0},                           // far, from rest
        {0x00400000, 0, 0x00800000, 0x2666, 0x00400000 - 0x2666, 0, 0},     // half: braking
        {0xFFB00000, 0, 0xFF800000, 0x2666, 0xFFB00000 - 0x2666, 0, 0},     // no braking downward
        {3 * 0x1000, 0x10800, 0x10000, 0x1000, 0x1000, 0x10800, 1},          // near: braking
        {0x1000, 0x10800, 0x10000, 0x1000, 0, 0x10000, 2},                  // near: settles
    };
    for (const Approach& c : cases) {
        put32(kValue, c.v);
        put32(kOther, c.p);
        EXPECT_EQ(run_kit(f_06041698, kValue, kOther, c.target, c.rate), c.want_r0) << std::hex << c.v << " " << c.p;
        EXPECT_EQ(get32(kValue), c.want_v) << std::hex << c.v << " " << c.p;
        EXPECT_EQ(get32(kOther), c.want_p) << std::hex << c.v << " " << c.p;
    }
}

TEST_F(ValueSteps, NearStepsCallTheLongStep) {
    put32(kValue, 0x1000);
    put32(kOther, 0x10800);
    run_kit(f_06041698, kValue, kOther, 0x10000, 0x1000);
    // Both steps are polled calls; the far step calls nothing.
    EXPECT_EQ(ticks(), 2);
    put32(kOther, 0x90000);
    ctx.poll_budget = stv_test::kBudget;
    run_kit(f_06041698, kValue, kOther, 0x10000, 0x1000);
    EXPECT_EQ(ticks(), 0);
}

TEST_F(ValueSteps, WideBandVariant) {
    const Approach cases[] = {
        {0x8000, 0x40000, 0x40000, 0x2666, 0, 0x40000, kNone},      // at the target: V cleared
        {0, 0x11800, 0x10000, 0x1000, 0, 0x10800, 2},               // inside 2A: P may fall short
        {0x3000, 0x11800, 0x10000, 0x1000, 0x1000, 0x11800, 1},      // braking by 2A
        {0, 0x12000, 0x10000, 0x1000, 0xFFFFF000, 0x12000, 0},      // 2A away: far step
    };
    for (const Approach& c : cases) {
        put32(kValue, c.v);
        put32(kOther, c.p);
        EXPECT_EQ(run_kit(f_06041726, kValue, kOther, c.target, c.rate), c.want_r0) << std::hex << c.p;
        EXPECT_EQ(get32(kValue), c.want_v) << std::hex << c.p;
        EXPECT_EQ(get32(kOther), c.want_p) << std::hex << c.p;
    }
}

TEST_F(ValueSteps, RestingVelocityVariant) {
    constexpr u32 kRest = 0xFFFE0000, kRate = 0x8000;
    struct Case {
        u32 v, p, target, want_v, want_p, want_r0;
    } cases[] = {
        {0, 0x50000, 0x50000, 0xFFFF8000, 0x50000, 0},                 // toward 0 first, not toward R
        {0x12345, 0x50000, 0x50000, 0x12345 - kRate, 0x50000, 0},
        {0xFFFE4000, 0x50000, 0x50000, kRest, 0x50000, kNone},         // at rest on R
        {0xFFFE4000, 0x54000, 0x50000, kRest, 0x50000, 1},             // settles both
        {0, 0x54000, 0x50000, 0xFFFF8000, 0x54000, 0},                 // V far from R: far step
    };
    for (const Case& c : cases) {
        put32(kValue, c.v);
        put32(kOther, c.p);
        EXPECT_EQ(run_kit(f_060417BE, kValue, kRest, kOther, c.target, {kRate}), c.want_r0) << std::hex << c.v;
        EXPECT_EQ(get32(kValue), c.want_v) << std::hex << c.v;
        EXPECT_EQ(get32(kOther), c.want_p) << std::hex << c.v;
    }
}

TEST_F(ValueSteps, ApproachSwingsPastTheTarget) {
    // From rest at 0 toward 128.0: the velocity added after each call.
    put32(kValue, 0);
    put32(kOther, 0);
    i32 highest = 0;
    for (int frame = 0; frame < 400; frame++) {
        run_kit(f_06041698, kValue, kOther, 0x00800000, 0x2666);
        put32(kOther, get32(kOther) + get32(kValue));
        highest = std::max(highest, i32(get32(kOther)));
    }
    EXPECT_NEAR(highest / 65536.0, 251.0, 0.1);
}

} // namespace
} // namespace kit_test
