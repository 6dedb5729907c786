// Sine and cosine of 16.16 degrees: the reduction modulo 360, the quadrant
// folds, the exact values the cosine gives without a lookup, and the sine's
// one-sided rounding of 0xFFFF up to 1.0.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

constexpr u32 deg(i32 d) {
    return u32(d) << 16;
}
// A made-up first-quadrant table: 0xFFFF at 90 degrees, else 0x100 + x >> 8.
u32 table(u32 x) {
    return x == deg(90) ? 0xFFFF : 0x100 + (x >> 8);
}
std::vector<u32> g_looked_up;
void sine(SH2Context& ctx) {
    g_looked_up.push_back(ctx.r[4]);
    ctx.r[0] = table(ctx.r[4]);
    rts(ctx);
}
void cosine(SH2Context& ctx) {
    ctx.r[4] = deg(90) - ctx.r[4];
    sine(ctx);
}

class Angles : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in_runtime();
        stand_in(callee::kSineLookup, sine);
        stand_in(callee::kCosineLookup, cosine);
        g_looked_up.clear();
    }
    u32 of(SH2Fn fn, u32 angle) {
        g_looked_up.clear();
        ctx.r[4] = angle;
        ctx.poll_budget = kBudget;
        mark_saved();
        run(fn);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(Angles, sine) {
    struct Case {
        u32 angle, sine;
    };
    const Case cases[] = {
        {deg(90), 0x00010000},        {deg(-90), 0xFFFF0000},       {deg(270), 0xFFFF0001},
        {deg(-270), 0x0000FFFF},      {0, 0x100},                   {deg(360), 0x100},
        {deg(180), 0u - 0x100},       {deg(450), 0x00010000},       {deg(-450), 0xFFFF0000},
        {deg(30), 0x100 + 0x1E00},    {deg(150), 0x100 + 0x1E00},   {deg(210), 0u - (0x100 + 0x1E00)},
        {deg(330), 0u - (0x100 + 0x1E00)},
        // The one angle still negative after the negation: -8 degrees, unfolded.
        {0x80000000, 0u - table(0xFFF80000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(of(f_0605C190, c.angle), c.sine);
        EXPECT_EQ(g_looked_up.size(), 1u);
        EXPECT_EQ(ticks(), 2); // the remainder and the lookup
    }
}

TEST_F(Angles, cosine) {
    struct Case {
        u32 angle, cosine;
        size_t lookups;
    };
    const Case cases[] = {
        {0, 0x00010000, 0},
        {deg(360), 0x00010000, 0},
        {deg(-720), 0x00010000, 0},
        {deg(180), 0xFFFF0000, 0},
        {deg(-180), 0xFFFF0000, 0},
        {deg(90), 0u - table(0), 1},
        {deg(270), table(0), 1},
        {1, table(deg(90) - 1), 1},
        {deg(450), 0u - table(0), 1},
        {deg(-450), 0u - table(0), 1},
        {deg(45), table(deg(45)), 1},
        {deg(200), 0u - table(deg(70)), 1},
        {deg(300), table(deg(30)), 1},
        {0x80000000, table(deg(90) - 0xFFF80000), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(of(f_0605C200, c.angle), c.cosine);
        EXPECT_EQ(g_looked_up.size(), c.lookups);
        EXPECT_EQ(ticks(), i32(1 + c.lookups));
    }
}

} // namespace
