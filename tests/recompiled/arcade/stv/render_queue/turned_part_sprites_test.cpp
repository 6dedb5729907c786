// Turned part-list sprites: the corners of each part's box by heading and size
// factor, the floor of the products, the scale word it writes, and the count.
#include "tests/recompiled/arcade/stv/render_queue/draw_calls.h"

namespace stv_test {
namespace {

constexpr u32 kList = 0x06072000;
constexpr i16 X = 100, Y = -40;

class TurnedPartSprites : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        put16(kRecord + rq::sprite::kDrawMode, 0x0088);
        put16(kRecord + rq::sprite::kColour, 0x8001);
        put16(kRecord + rq::sprite::kScreenX, u16(X));
        put16(kRecord + rq::sprite::kScreenY, u16(Y));
        put16(kRecord + rq::sprite::kPriority, 0x9000);
        put16(kRecord + rq::sprite::kSizeWord, 0x100);
        put16(kRecord + rq::sprite::kScale, 0x7777);
        heading(0x10, 0, 0x100); // unturned
        heading(0x20, 0x100, 0); // a quarter turn
    }
    void heading(u32 d, u16 fx, u16 fy) {
        put16(p_stv::kDirectionXTable + 2 * d, fx);
        put16(p_stv::kDirectionYTable + 2 * d, fy);
    }
    static std::array<u16, 8> at(std::initializer_list<int> v) {
        std::array<u16, 8> out{};
        u32 k = 0;
        for (int w : v)
            out[k++] = u16(w);
        return out;
    }
};

TEST_F(TurnedPartSprites, each_part_becomes_a_box_turned_about_the_screen_position) {
    struct Case {
        u16 heading, size, width, height, x, y;
        std::array<u16, 8> corners;
    };
    const Case cases[] = {
        {0x1000, 0x100, 5, 7, 0, 0, at({X - 2, Y - 3, X + 2, Y - 3, X + 2, Y + 3, X - 2, Y + 3})},
        {0x10FF, 0x100, 5, 7, 0, 0, at({X - 2, Y - 3, X + 2, Y - 3, X + 2, Y + 3, X - 2, Y + 3})},
        {0x2000, 0x100, 5, 7, 0, 0, at({X + 3, Y - 2, X + 3, Y + 2, X - 3, Y + 2, X - 3, Y - 2})},
        // The floor, not truncation: half a pixel left of X lands on X - 1.
        {0x1000, 0x80, 0, 0, u16(-1), 0, at({X - 1, Y, X - 1, Y, X - 1, Y, X - 1, Y})},
        {0x1000, 0x80, 0, 0, 1, 0, at({X, Y, X, Y, X, Y, X, Y})},
        // A corner beyond 16 bits keeps its low 16 bits.
        {0x1000, 0x100, 0, 0, 0x7FF0, 0, at({X + 0x7FF0, Y, X + 0x7FF0, Y, X + 0x7FF0, Y, X + 0x7FF0, Y})},
    };
    for (const Case& c : cases) {
        g_draws.clear();
        put16(kRecord + rq::sprite::kAngle, c.heading);
        put16(kRecord + rq::sprite::kSizeWord, c.size);
        parts(kList, {1, 0x33, 0x8010, c.width, c.height, c.x, c.y});
        draw(p_stv::f_0600D398);
        EXPECT_EQ(g_draws, (std::vector<DrawCall>{{rq::kDistortedSprite, 0x9000, 0xFFFF8010, 0x88, 0xFFFF8001,
                                                   0x33, c.corners}}))
            << std::hex << c.heading << " " << c.x;
        EXPECT_EQ(get16(kRecord + rq::sprite::kScale), c.size) << "the scale word follows the size factor";
    }
}

TEST_F(TurnedPartSprites, the_count_word_draws_exactly_that_many_parts) {
    put16(kRecord + rq::sprite::kAngle, 0x1000);
    parts(kList, {0, 1, 0, 2, 2, 0, 0});
    draw(p_stv::f_0600D398);
    EXPECT_TRUE(g_draws.empty());
    EXPECT_EQ(get16(kRecord + rq::sprite::kScale), 0x7777u) << "no part: the scale word is left";
    // Three parts, then a fourth entry behind them that must not be drawn.
    parts(kList, {3, 1, 0, 2, 2, 0, 0, 2, 0, 2, 2, 4, 0, 3, 0, 2, 2, 8, 0, 4, 0, 2, 2, 0, 0});
    draw(p_stv::f_0600D398);
    ASSERT_EQ(g_draws.size(), 3u);
    for (u32 k = 0; k < 3; k++) {
        EXPECT_EQ(g_draws[k].first, k + 1);
        EXPECT_EQ(g_draws[k].v[0], u16(X - 1 + 4 * k));
    }
}

} // namespace
} // namespace stv_test
