/*
 * Checks the two routines that decide whether a staged polygon is drawn and at what depth it is
 * sorted. f_0000D00C tests the four corners against the screen box and then for facing. f_0000D1FA
 * reduces the four corner depths to one by a rule number. The fixture writes corners and depths to
 * the polygon stage, runs a routine and returns its r0; both routines must also leave the stage's
 * address in r5.
 */
#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

struct Corner {
    i32 x, y;
};

class FaceTests : public LibraryTest {
  protected:
    // Corners are stored as 16-bit words, x before y, so a coordinate outside -32768 to 32767
    // would be cut.
    void stage(const Corner (&c)[4]) {
        for (u32 j = 0; j < 4; j++) {
            put16(kCabinetPolygonStage + 4 + 4 * j, u32(c[j].x) & 0xFFFF);
            put16(kCabinetPolygonStage + 6 + 4 * j, u32(c[j].y) & 0xFFFF);
        }
    }
    void depths(const i32 (&d)[4]) {
        for (u32 j = 0; j < 4; j++)
            put32(kCabinetPolygonStage + 20 + 4 * j, u32(d[j]));
    }
    // Returns 1 for a polygon to draw and 0 for one to drop. MACL is given a known value because
    // the routine multiplies and must still hand it back unchanged.
    u32 visible(const Corner (&c)[4], u32 flag) {
        stage(c);
        ctx.r[4] = flag;
        mark_saved();
        ctx.macl = 0x4321;
        run(f_0000D00C);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x4321u);
        EXPECT_EQ(ctx.r[5], kCabinetPolygonStage);
        EXPECT_EQ(ticks(), 0);
        return ctx.r[0];
    }
    u32 sort_depth(u32 rule) {
        ctx.r[4] = rule;
        mark_saved();
        run(f_0000D1FA);
        expect_saved();
        EXPECT_EQ(ctx.r[5], kCabinetPolygonStage);
        return ctx.r[0];
    }
};

// The screen runs from -176 up to but not including 176, and from -112 up to but not including
// 112. Facing is the sign of (x0-x1)(y2-y1) - (x2-x1)(y0-y1): the first row gives -100 and is
// drawn, the reversed one gives 100 and is dropped, and so is 0. If corners 0 and 1 coincide,
// corners 1 to 3 are used instead. A nonzero low byte in the flag skips the facing test but not
// the box.
TEST_F(FaceTests, screen_box_and_facing) {
    struct Case {
        const char* what;
        Corner c[4];
        u32 flag, drawn;
    } cases[] = {
        {"facing the viewer", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0, 1},
        {"turned away", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 0, 0},
        {"turned away, double-sided", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 1, 1},
        {"only the low byte marks double-sided", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 0x100, 0},
        {"collinear corner", {{0, 0}, {10, 0}, {20, 0}, {0, 10}}, 0, 0},
        {"doubled first corner, tested at corner 2", {{0, 0}, {0, 0}, {10, 0}, {10, 10}}, 0, 1},
        {"doubled first corner, turned away", {{0, 0}, {0, 0}, {10, 10}, {10, 0}}, 0, 0},
        {"doubled first corner, the rest collinear", {{5, 5}, {5, 5}, {6, 6}, {7, 7}}, 0, 0},
        {"touches the left edge", {{-200, 0}, {-176, 0}, {-176, 10}, {-200, 10}}, 1, 1},
        {"touches the top edge", {{0, -120}, {10, -120}, {10, -112}, {0, -112}}, 1, 1},
        {"left of the screen", {{-200, 0}, {-177, 0}, {-177, 10}, {-200, 10}}, 1, 0},
        {"starts at the right edge", {{176, 0}, {200, 0}, {200, 10}, {176, 10}}, 1, 0},
        {"starts at the bottom edge", {{0, 112}, {10, 112}, {10, 120}, {0, 120}}, 1, 0},
        {"reaches the right edge", {{175, 0}, {200, 0}, {200, 10}, {175, 10}}, 1, 1},
        {"box around the screen", {{-300, -300}, {300, -300}, {300, 300}, {-300, 300}}, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(visible(c.c, c.flag), c.drawn) << c.what;
    }
}

TEST_F(FaceTests, cross_product_wraps_at_32_bits) {
    // (x0 - x1)(y2 - y1) = (-32768 - 32767)(32767 + 32768) wraps to a
    // positive value only in 64 bits; in 32 bits it is negative.
    const Corner c[4] = {{-32768, 0}, {32767, -32768}, {0, 32767}, {0, 0}};
    // The exact result is -3221127169, which would count as facing. Its low 32 bits are
    // 1073840127, which is positive, and the routine goes by those.
    const i64 wide = i64(-32768 - 32767) * i64(32767 + 32768) - i64(0 - 32767) * i64(0 + 32768);
    const i32 low = i32(u32(u64(wide)));
    EXPECT_GT(low, 0);
    EXPECT_LT(wide, 0);
    // Box test passes (it covers the screen); low 32 bits not negative: dropped.
    EXPECT_EQ(visible(c, 0), 0u);
}

// Rule 0 takes the largest depth, 1 the smallest and 2 the average. The average is a wrapping
// 32-bit sum shifted right by 2: a sum of -5 gives -2, and four times 0x40000000 wraps to 0.
// Another rule comes back as its own sign-extended low byte, so 0xFF gives -1, while 0x100 counts
// as rule 0.
TEST_F(FaceTests, sort_depth_rules) {
    struct Case {
        i32 d[4];
        u32 rule, result;
    } cases[] = {
        {{5, -3, 5, 2}, 0, 5},
        {{5, -3, 5, 2}, 1, u32(-3)},
        {{5, -3, 5, 2}, 2, 2},
        {{-1, -1, -1, -2}, 2, u32(-2)},
        {{0x40000000, 0x40000000, 0x40000000, 0x40000000}, 2, 0},
        {{1, 9, 4, 12}, 0, 12},
        {{7, 9, 4, 12}, 1, 4},
        {{5, -3, 5, 2}, 3, 3},
        {{5, -3, 5, 2}, 7, 7},
        {{5, -3, 5, 2}, 0xFF, 0xFFFFFFFF},
        {{5, -3, 5, 2}, 0x100, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        depths(c.d);
        EXPECT_EQ(sort_depth(c.rule), c.result) << c.rule << " " << c.d[0];
        // Only the three rules branch back to their code: one tick.
        const bool ruled = (c.rule & 0xFF) <= 2;
        EXPECT_EQ(ticks(), ruled ? 1 : 0) << c.rule;
    }
}

} // namespace
