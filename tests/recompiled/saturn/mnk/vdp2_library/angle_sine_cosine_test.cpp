// Sine and cosine of any angle: the fold into the first quadrant, the
// answers given without the table, and the raise of a full lookup to 1.0.
// The quarter-wave lookups stand in as a made-up table that records the
// angles it is asked for.
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;

// Angles are 16.16 fixed point and negative ones wrap: -90 becomes 0xFFA60000.
constexpr u32 deg(i32 d) {
    return u32(d) << 16;
}
// A made-up quarter wave: 90 degrees gives the table's 0xFFFF.
u32 made_up(u32 angle) {
    // Below 90 degrees the value grows in a straight line, so angles half a degree apart differ:
    // 30 gives 0x1E00 and 30.5 gives 0x1E80.
    return angle == deg(90) ? 0xFFFF : (angle >> 8) & 0xFFFF;
}
std::vector<u32> g_lookups;
void sine_lookup(SH2Context& ctx) {
    g_lookups.push_back(ctx.r[4]);
    ctx.r[0] = made_up(ctx.r[4]);
    ctx.pc = ctx.pr;
}
void cosine_lookup(SH2Context& ctx) {
    g_lookups.push_back(ctx.r[4]);
    // Mirrors the sine table, so the two lookups agree: the cosine of 60 is the made-up sine of
    // 30.
    ctx.r[0] = made_up(deg(90) - ctx.r[4]);
    ctx.pc = ctx.pr;
}

class AngleSineCosine : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in(0x0605B3CE, sine_lookup);
        stand_in(0x0605B3C8, cosine_lookup);
    }
    u32 of(SH2Fn fn, u32 angle) {
        g_lookups.clear();
        ctx.r[4] = angle;
        // Marks r12 to r14 so that the check after the run shows whether the routine gave them
        // back unchanged.
        for (int i = 12; i <= 14; i++)
            ctx.r[i] = 0xC0DE0000u + i;
        run(fn);
        for (int i = 12; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xC0DE0000u + i);
        return ctx.r[0];
    }
};

TEST_F(AngleSineCosine, sine_folds_each_quadrant_and_raises_only_a_positive_full_lookup) {
    struct Case {
        u32 angle, lookup, result;
    };
    // The table's 0xFFFF at 90 degrees is raised to 0x00010000, but at 270 the negated value stays
    // 0xFFFF0001. A negative angle gives the negated answer of its positive twin, so -90 is a full
    // -1.0 and -270 is 0x0000FFFF.
    const Case cases[] = {
        {deg(0), deg(0), 0},
        {deg(30), deg(30), made_up(deg(30))},
        {deg(30) + 0x8000, deg(30) + 0x8000, made_up(deg(30) + 0x8000)},
        {deg(90), deg(90), 0x00010000},
        {deg(-90), deg(90), 0xFFFF0000},
        {deg(120), deg(60), made_up(deg(60))},
        {deg(180), deg(0), 0},
        {deg(210), deg(30), 0 - made_up(deg(30))},
        {deg(270), deg(90), 0xFFFF0001},
        {deg(-270), deg(90), 0x0000FFFF},
        {deg(300), deg(60), 0 - made_up(deg(60))},
        {deg(450), deg(90), 0x00010000},
        {deg(-30), deg(30), 0 - made_up(deg(30))},
        {deg(720 + 45), deg(45), made_up(deg(45))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(i32(c.angle) >> 16);
        EXPECT_EQ(of(f_0605F934, c.angle), c.result);
        EXPECT_EQ(g_lookups, std::vector<u32>{c.lookup});
    }
}

TEST_F(AngleSineCosine, cosine_answers_0_and_180_without_the_table) {
    struct Case {
        u32 angle;
        std::vector<u32> lookups;
        u32 result;
    };
    const auto c = [](i32 d) { return made_up(deg(90) - deg(d)); };
    // Whole turns give 1.0 and odd half turns -1.0 with no lookup recorded. Other angles fold to
    // at most 90 degrees: 120 looks up 180 - 120 = 60 and is negated, 200 looks up 20 and is
    // negated, and 330 looks up 30 and stays positive.
    const Case cases[] = {
        {deg(0), {}, 0x00010000},         {deg(360), {}, 0x00010000},      {deg(-720), {}, 0x00010000},
        {deg(180), {}, 0xFFFF0000},       {deg(-180), {}, 0xFFFF0000},     {deg(540), {}, 0xFFFF0000},
        {deg(60), {deg(60)}, c(60)},      {deg(90), {deg(90)}, 0 - c(90)}, {deg(120), {deg(60)}, 0 - c(60)},
        {deg(200), {deg(20)}, 0 - c(20)}, {deg(270), {deg(90)}, c(90)},    {deg(-60), {deg(60)}, c(60)},
        {deg(330), {deg(30)}, c(30)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(i32(k.angle) >> 16);
        EXPECT_EQ(of(f_0605F9A4, k.angle), k.result);
        EXPECT_EQ(g_lookups, k.lookups);
    }
}

} // namespace
