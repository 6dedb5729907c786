// The lock range curves (segment choice, the caps, curve B's divisor form and
// its 255 limit on the low half) and the cone half-angle's bands.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Fills both range curves with simple segments so that a result can be worked out by hand, and
// calls the range and the cone routine with a state in r4 and a charge in r5.
class LockCurves : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        // Made-up segments: x0 = 15 k, slope k + 1, y0 = 100 k.
        for (u32 k = 0; k < 13; k++)
            segment(kRangeCurveA, k, 15 * k, k + 1, 100 * k);
        for (u32 k = 0; k < 14; k++)
            segment(kRangeCurveB, k, 15 * k, 1, 10 * k);
    }
    // A segment is three halfwords, 6 bytes: start charge, slope and base value. The result is the
    // base plus the slope applied to the charge past the start.
    static void segment(u32 curve, u32 k, u32 x0, u32 slope, u32 y0) {
        put_words(curve + 6 * k, {u16(x0), u16(slope), u16(y0)});
    }
    u32 range(u32 state, u32 charge) {
        ctx.r[4] = state;
        ctx.r[5] = charge;
        run(f_0601EAF8);
        // The routine multiplies, yet MACL has to hold the caller's marker again when it returns.
        EXPECT_EQ(ctx.macl, 0x5EED5EEDu);
        return ctx.r[0];
    }
    u32 cone(u32 state, u32 charge) {
        ctx.r[4] = state;
        ctx.r[5] = charge;
        run(f_0601F294);
        return ctx.r[0];
    }
};

// The segment is the charge divided by 15. States 0, 3 and 5 use curve A, states 1, 2 and 4 curve
// B. Charge 170 gives segment 11, which starts at 165: 1100 + 5 * 12 = 1160. On curve B, 200 is
// first cut to 190, segment 12 from 180: 120 + 10 = 130.
TEST_F(LockCurves, range_follows_the_segment_of_each_band_of_15) {
    struct Case {
        const char* name;
        u32 state, charge, range;
    } cases[] = {
        {"charge 0 reads y0 of segment 0", 0, 0, 0},
        {"charge 14 stays in segment 0", 3, 14, 14},
        {"charge 15 starts segment 1", 5, 15, 100},
        {"curve A at 170", 0, 170, 1100 + 5 * 12},
        {"curve A caps the charge at 170", 0, 200, 1100 + 5 * 12},
        {"curve B", 1, 31, 20 + 1},
        {"curve B caps the charge at 190", 2, 200, 120 + 10},
        {"state 6 is returned", 6, 50, 6},
        {"state 0xFFFF is returned", 0xFFFF, 50, 0xFFFF},
        {"only the low half of the state", 0x10001, 31, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(range(c.state, c.charge), c.range);
    }
}

// Bit 15 of the slope turns the multiplication into a division by the remaining bits. Charge 24 is
// 9 past the start of segment 1, so 0x8004 adds 9 / 4 = 2 and 0x0004 adds 36. The limit looks at
// the low half as unsigned, so a base of 0xFFFF also ends as 255.
TEST_F(LockCurves, curve_b_divides_with_bit_15_and_limits_the_low_half_to_255) {
    struct Case {
        const char* name;
        u16 slope, y0;
        u32 charge, range;
    } cases[] = {
        {"slope 0x8004 divides", 0x8004, 40, 15 + 9, 40 + 2},
        {"slope 0x0004 multiplies", 0x0004, 40, 15 + 9, 40 + 36},
        {"sum 256 gives 255", 0x0001, 256, 15, 255},
        {"sum -1 gives 255", 0x0001, 0xFFFF, 15, 255},
        {"sum 255 stays", 0x0001, 250, 20, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segment(kRangeCurveB, 1, 15, c.slope, c.y0);
        EXPECT_EQ(range(4, c.charge), c.range);
    }
    // A sum whose low half is small passes whole.
    segment(kRangeCurveB, 3, 29, 0x1000, 5);
    // The start is 29, so charge 45 is 16 past it: 16 * 0x1000 + 5 = 0x10005. The low half, 5, is
    // under the limit and the upper half is kept.
    EXPECT_EQ(range(1, 45), 0x00010005u) << "low half 5";
}

// 300 passes unchanged on curve A, though curve B would give 255. A slope of 0x8000 is a division
// by 0: the quotient counts as 0, the base 7 remains, and the runtime error word is set to 1102.
TEST_F(LockCurves, curve_a_is_never_capped_and_a_zero_divisor_gives_zero) {
    segment(kRangeCurveA, 2, 30, 1, 300);
    EXPECT_EQ(range(0, 30), 300u);
    segment(kRangeCurveB, 2, 30, 0x8000, 7);
    EXPECT_EQ(range(2, 35), 7u);
    EXPECT_EQ(get32(kRuntimeErrorWord), 1102u);
}

TEST_F(LockCurves, cone_half_angle_by_state_and_band) {
    // One branch offset for each band of 15 charge. Bands with the same offset share their code,
    // as bands 1 and 2 do, so 15 and 44 run through one path. The table ends with band 12, and
    // charges from 195 up must get their angle without reading past it.
    const u16 offsets[13] = {30, 36, 36, 52, 52, 68, 68, 68, 84, 84, 100, 100, 116};
    for (u32 k = 0; k < 13; k++)
        put16(kConeBranches + 2 * k, offsets[k]);
    struct Case {
        const char* name;
        u32 state, charge, angle;
    } cases[] = {
        {"state 1", 1, 100, 0},      {"state 2", 2, 100, 90},
        {"state 4", 4, 0, 90},       {"band 0", 0, 14, 10},
        {"band 1 start", 3, 15, 10}, {"band 1 end", 5, 44, 19},
        {"band 3", 0, 50, 20},       {"band 5", 0, 80, 23},
        {"band 8", 0, 125, 27},      {"band 11", 0, 179, 39},
        {"band 12", 0, 194, 39},     {"195 and above", 0, 195, 39},
        {"200", 5, 200, 39},         {"low half of the state", 0x10003, 15, 10},
        {"state 6", 6, 15, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cone(c.state, c.charge), c.angle);
    }
}

TEST_F(LockCurves, cone_with_an_unknown_offset_continues_where_the_table_points) {
    // 200 is not among the offsets of the cone test. Charge 20 falls in band 1, so the routine
    // reads this entry and has to jump to base + 200.
    put16(kConeBranches + 2 * 1, 200);
    stub<kConeBranchBase + 200>([](SH2Context& c) {
        c.r[0] = 77;
        c.pr = pop(c); // the continuation ends the routine
    });
    ctx.r[4] = 0;
    ctx.r[5] = 20;
    run(f_0601F294);
    EXPECT_EQ(ctx.r[0], 77u);
    EXPECT_EQ(calls_to(kConeBranchBase + 200).size(), 1u);
}

} // namespace
