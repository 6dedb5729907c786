// Outline shapes: the scale, turn and origin of every point, truncation toward
// zero of each quotient, 16-bit wrapping, the count, and chain 0 throughout.
#include "tests/recompiled/arcade/stv/render_queue/draw_calls.h"

namespace stv_test {
namespace {

constexpr u32 kList = 0x06072000;
constexpr i16 CX = 50, CY = -20;
// The frame's vertex array, below nine saved registers and 24 bytes into the frame.
constexpr u32 kVertices = kStack - 36 - 40 + 24;

std::vector<u32> g_dividends;
void runtime_divide_stand_in(SH2Context& ctx) {
    u32* r = ctx.r;
    EXPECT_EQ(r[0], 0x100u);
    g_dividends.push_back(r[1]);
    r[0] = r[1] = u32(i32(r[1]) / 256);
    rts(ctx);
}

class OutlineShapes : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        g_dividends.clear();
        stand_in(rq::kRuntimeDivide, runtime_divide_stand_in);
        put32(kRecord + rq::sprite::kX, u32(CX) << 16 | 0xFFFF);
        put32(kRecord + rq::sprite::kY, u32(u16(CY)) << 16 | 0x8000);
        put16(kRecord + rq::sprite::kDrawMode, 0x8000);
        put16(kRecord + rq::sprite::kPriority, 9);
        scales(0x100, 0x100);
        // Direction 0 unturned, 0x40 a quarter turn.
        put16(p_stv::kDirectionXTable, 0);
        put16(p_stv::kDirectionYTable, 0x100);
        put16(p_stv::kDirectionXTable + 0x80, 0x100);
        put16(p_stv::kDirectionYTable + 0x80, 0);
    }
    void scales(u16 x, u16 y) {
        put16(kRecord + rq::sprite::kSizeWord, x);
        put16(kRecord + rq::sprite::kScale, y);
    }
    // One outline of colour 0x1234 through four points, each at (x, y).
    void one_point_shape(u16 x, u16 y) { parts(kList, {1, 0x1234, x, y, x, y, x, y, x, y}); }
};

TEST_F(OutlineShapes, points_are_scaled_turned_and_placed_about_the_origin) {
    struct Case {
        u16 direction, xscale, yscale, x, y;
        i32 vx, vy; // relative to the origin
    };
    const Case cases[] = {
        {0x0000, 0x100, 0x100, 7, u16(-3), 7, -3},
        {0x0140, 0x100, 0x100, 7, u16(-3), 3, 7}, // only the low byte turns
        {0x0040, 0x100, 0x100, 7, u16(-3), 3, 7},
        {0x0000, 0x80, 0x100, u16(-1), 0, 0, 0}, // q(-128) = 0, not -1
        {0x0000, 0x100, 0x100, u16(-1), 0, -1, 0},
        {0x0000, 0x200, 0x200, 0x0100, 0, 0x0200, 0},
        {0x0000, 0, 0, 0x7FFF, 0x7FFF, 0, 0},
        // 0x2345 * 8 = 0x11A28 enters the turn as 0x1A28.
        {0x0000, 0x800, 0x100, 0x2345, 0, 0x1A28, 0},
        {0x0000, 0x100, 0x100, 0x7FF0, 0, 0x7FF0, 0}, // the sum wraps to 16 bits
    };
    for (const Case& c : cases) {
        g_draws.clear();
        put16(kRecord + rq::sprite::kAngle, c.direction);
        scales(c.xscale, c.yscale);
        one_point_shape(c.x, c.y);
        draw(p_stv::f_0600D14A);
        const u16 vx = u16(CX + c.vx), vy = u16(CY + c.vy);
        EXPECT_EQ(
            g_draws,
            (std::vector<DrawCall>{
                {rq::kPolyline, 0, 0xFFFF8000, 0x1234, kVertices, 0xFFFF, {vx, vy, vx, vy, vx, vy, vx, vy}}}))
            << c.x << "," << c.y << " @" << std::hex << c.direction;
    }
}

TEST_F(OutlineShapes, four_quotients_a_point_in_order_and_each_outline_one_polyline) {
    parts(kList, {3,      0x0011, 1, 2, 3, 4, 5, 6, 7, 8,      0x8022, 9, 10, 11, 12, 13, 14, 15, 16,
                  0x0033, 0,      0, 0, 0, 0, 0, 0, 0, 0x0044, 1,      1, 1,  1,  1,  1,  1,  1});
    scales(0x100, 0x200);
    draw(p_stv::f_0600D14A);
    ASSERT_EQ(g_draws.size(), 3u) << "the count, not the list's end, stops it";
    EXPECT_EQ(g_draws[1].mode, 0xFFFF8022u) << "r6 carries the colour, sign-extended";
    for (const DrawCall& d : g_draws) {
        EXPECT_EQ(d.level, 0u);
        EXPECT_EQ(d.first, 0xFFFFu);
    }
    EXPECT_EQ(g_draws[0].v, (std::array<u16, 8>{u16(CX + 1), u16(CY + 4), u16(CX + 3), u16(CY + 8),
                                                u16(CX + 5), u16(CY + 12), u16(CX + 7), u16(CY + 16)}));
    ASSERT_EQ(g_dividends.size(), 3u * 16);
    // Point 0: x * xscale, y * yscale, then the turned x and y.
    EXPECT_EQ(g_dividends[0], 0x100u);
    EXPECT_EQ(g_dividends[1], 0x400u);
    EXPECT_EQ(g_dividends[2], 0x100u);
    EXPECT_EQ(g_dividends[3], 0x400u);
}

TEST_F(OutlineShapes, an_empty_list_draws_nothing) {
    parts(kList, {0, 0x1234});
    draw(p_stv::f_0600D14A);
    EXPECT_TRUE(g_draws.empty());
    EXPECT_TRUE(g_dividends.empty());
}

} // namespace
} // namespace stv_test
