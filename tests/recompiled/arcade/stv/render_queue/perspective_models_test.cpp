// Perspective models: the cull at 16.0, the depth bands, the scale by depth,
// the corners (shared routine, two scales, two turns), the per-part mode and
// colour, which depth each routine uses, and what a skipped part leaves.
#include <bit>

#include "tests/recompiled/arcade/stv/render_queue/draw_calls.h"

namespace stv_test {
namespace {

constexpr u32 kList = 0x06072000;
constexpr u32 kCameraZ = fx(2000.0);
constexpr u32 kToDouble = 0x06053BF4, kDoubleMultiply = 0x06053CEC, kToInt = 0x06053B68,
              kCorners = 0x0601198C;

u32 g_conversions = 0;
double double_at(u32 a) {
    return std::bit_cast<double>(u64(ld32(a)) << 32 | ld32(a + 4));
}
void to_double_stand_in(SH2Context& ctx) {
    const u64 v = std::bit_cast<u64>(double(i32(ctx.r[0])));
    const u32 a = pop(ctx);
    st32(a, u32(v >> 32));
    st32(a + 4, u32(v));
    g_conversions++;
    rts(ctx);
}
void double_multiply_stand_in(SH2Context& ctx) {
    const u32 sp = ctx.r[15];
    const u64 v = std::bit_cast<u64>(double_at(sp + 4) * double_at(sp + 12));
    st32(ld32(sp), u32(v >> 32));
    st32(ld32(sp) + 4, u32(v));
    ctx.r[15] += 20;
    rts(ctx);
}
void to_int_stand_in(SH2Context& ctx) {
    ctx.r[0] = u32(i64(double_at(ctx.r[15])));
    ctx.r[15] += 8;
    rts(ctx);
}
struct CornerCall {
    u32 sx, sy, s, c, xo, yo, hw, hh;
    bool operator==(const CornerCall&) const = default;
};
std::vector<CornerCall> g_corner_calls;
void corners_stand_in(SH2Context& ctx) {
    const u32* r = ctx.r;
    const u32 sp = r[15];
    CornerCall k{r[4], r[5], r[6], r[7], ld32(sp), ld32(sp + 4), ld32(sp + 8), ld32(sp + 12)};
    g_corner_calls.push_back(k);
    const u32 x1 = k.xo - k.hw, x2 = k.xo + k.hw, y1 = k.yo - k.hh, y2 = k.yo + k.hh;
    const u32 v[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (u32 i = 0; i < 4; i++) {
        st16(ld32(sp + 16) + 4 * i, k.sx + u32(i32(k.c * v[i][0] - k.s * v[i][1]) >> 16));
        st16(ld32(sp + 16) + 4 * i + 2, k.sy + u32(i32(k.s * v[i][0] + k.c * v[i][1]) >> 16));
    }
    rts(ctx);
}

// A part of a 7-, 9- or 10-word entry; the words the shorter forms lack are left out.
struct Part {
    u16 character = 1, control = 0, mode = 0, colour = 0, width = 4, height = 4, x = 0, y = 0, z = 0,
        angle = 0;
};

class PerspectiveModels : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        g_conversions = 0;
        g_corner_calls.clear();
        stand_in(kToDouble, to_double_stand_in);
        stand_in(kDoubleMultiply, double_multiply_stand_in);
        stand_in(kToInt, to_int_stand_in);
        stand_in(kCorners, corners_stand_in);
        camera(0, 0, kCameraZ);
        depth(fx(256.0));
        put16(kRecord + rq::sprite::kDrawMode, 0x0080);
        put16(kRecord + rq::sprite::kColour, 0x0501);
        put16(kRecord + rq::sprite::kSizeWord, 0x100);
        put16(rq::kDirectionXTable, 0);
        put16(rq::kDirectionYTable, 0x100);
        put16(rq::kDirectionXTable + 0x80, 0x100); // direction 0x40
        put16(rq::kDirectionYTable + 0x80, 0);
        put16(rq::kDirectionXTable + 0x1FE, 0x0003); // direction 0xFF
        put16(rq::kDirectionYTable + 0x1FE, 0x00FF);
    }
    void depth(u32 d) { put32(kRecord + rq::sprite::kZ, kCameraZ - d); }
    void model(u32 words, std::initializer_list<Part> list) {
        std::vector<u16> w{u16(list.size())};
        for (const Part& p : list) {
            w.push_back(p.character);
            w.push_back(p.control);
            if (words >= 9) {
                w.push_back(p.mode);
                w.push_back(p.colour);
            }
            for (u16 v : {p.width, p.height, p.x, p.y, p.z})
                w.push_back(v);
            if (words == 10) w.push_back(p.angle);
        }
        put32(kRecord + rq::sprite::kPatternTable, 0x06071000);
        put16(kRecord + rq::sprite::kPattern, 1);
        put32(0x06071000, kList);
        for (u32 k = 0; k < w.size(); k++)
            put16(kList + 2 * k, w[k]);
    }
    u32 field(u32 offset) const { return get16(kRecord + offset); }
};

struct Member {
    SH2Fn fn;
    u32 words;
    const char* name;
};
const Member kMembers[] = {{p_stv::f_0600C220, 7, "C220"},
                           {p_stv::f_0600C442, 7, "C442"},
                           {p_stv::f_0600C75E, 9, "C75E"},
                           {p_stv::f_0600C9DA, 10, "C9DA"},
                           {p_stv::f_0600CD76, 9, "CD76"}};

TEST_F(PerspectiveModels, an_empty_list_calls_and_writes_nothing) {
    for (const Member& m : kMembers) {
        model(m.words, {});
        for (u32 o : {rq::sprite::kScreenX, rq::sprite::kScreenY, rq::sprite::kScale, rq::sprite::kPriority})
            put16(kRecord + o, 0x5A5A);
        draw(m.fn);
        EXPECT_TRUE(g_draws.empty()) << m.name;
        EXPECT_EQ(g_conversions, 0u) << m.name;
        for (u32 o : {rq::sprite::kScreenX, rq::sprite::kScreenY, rq::sprite::kScale, rq::sprite::kPriority})
            EXPECT_EQ(field(o), 0x5A5Au) << m.name << " +" << o;
    }
}

TEST_F(PerspectiveModels, parts_take_their_level_from_the_depth_band) {
    struct Case {
        u32 depth;
        bool drawn;
        u32 level;
        size_t whole_calls;
    };
    const Case cases[] = {
        {fx(16.0), false, 0, 0},         {fx(16.0) + 1, true, 0x1FC, 1}, {fx(127.99), true, 0x1E1, 1},
        {fx(128.0), true, 0x1E0, 1},     {fx(640.0), true, 0xE0, 1},     {fx(640.0) + 1, true, 0xE0, 1},
        {fx(1152.0) - 1, true, 0x61, 1}, {fx(1152.0), true, 0, 0},       {fx(5000.0), true, 0, 0},
    };
    for (const Member& m : kMembers) {
        for (const Case& c : cases) {
            g_draws.clear();
            g_integer_part_args.clear();
            put16(kRecord + rq::sprite::kPriority, 0x5A5A);
            depth(c.depth);
            model(m.words, {Part{}});
            draw(m.fn);
            ASSERT_EQ(g_draws.size(), c.drawn ? 1u : 0u) << m.name << " " << c.depth;
            EXPECT_EQ(field(rq::sprite::kPriority), c.drawn ? c.level : 0x5A5Au) << m.name << " " << c.depth;
            if (c.drawn) EXPECT_EQ(g_draws[0].level, c.level);
            EXPECT_EQ(g_integer_part_args.size(), c.whole_calls) << m.name << " " << c.depth;
        }
    }
}

TEST_F(PerspectiveModels, the_scale_is_size_over_depth_kept_to_16_bits) {
    struct Case {
        u16 size;
        u32 depth;
        u32 scale;
    };
    const Case cases[] = {{0x100, fx(256.0), 0x100},
                          {0x100, fx(16.5), 0xF83},
                          {0x800, fx(16.5), 0x7C1F},
                          {0x1000, fx(16.5), 0xF83E}};
    for (const Case& c : cases) {
        g_corner_calls.clear();
        put16(kRecord + rq::sprite::kSizeWord, c.size);
        depth(c.depth);
        model(7, {Part{}});
        draw(p_stv::f_0600C220);
        EXPECT_EQ(field(rq::sprite::kScale), c.scale) << c.size;
        ASSERT_EQ(g_corner_calls.size(), 1u);
        EXPECT_EQ(g_corner_calls[0].c, u32(i32(i16(c.scale))) * 0x100) << "read back sign-extended";
    }
    put16(kRecord + rq::sprite::kScale, 0x1234);
    draw(p_stv::f_0600C442);
    EXPECT_EQ(field(rq::sprite::kScale), 0x1234u) << "the fixed-size model writes no scale";
}

TEST_F(PerspectiveModels, a_skipped_part_writes_nothing_and_the_last_drawn_stays) {
    put32(kRecord + rq::sprite::kX, fx(1.0));
    for (const Member& m : kMembers) {
        if (m.fn == p_stv::f_0600CD76) continue; // it culls on the record's depth
        g_draws.clear();
        g_conversions = 0;
        depth(fx(256.0));
        // The middle part comes to within 16.0 of the camera.
        model(m.words,
              {Part{.character = 1, .z = 0}, Part{.character = 2, .z = 250}, Part{.character = 3, .z = 128}});
        draw(m.fn);
        ASSERT_EQ(g_draws.size(), 2u) << m.name;
        EXPECT_EQ(g_draws[0].first, 1u);
        EXPECT_EQ(g_draws[1].first, 3u);
        EXPECT_EQ(field(rq::sprite::kPriority), 0x1E0u) << m.name;
        EXPECT_EQ(field(rq::sprite::kScreenX), 2u) << m.name << ": 256 * 1.0 / 128.0";
        if (m.fn != p_stv::f_0600C442) EXPECT_EQ(field(rq::sprite::kScale), 0x200u) << m.name;
        const bool biased = m.fn == p_stv::f_0600C75E || m.fn == p_stv::f_0600C9DA;
        EXPECT_EQ(g_conversions, biased ? 5u : 3u) << m.name << ": the bias only for drawn parts";
    }
}

TEST_F(PerspectiveModels, the_shared_corner_routine_gets_the_turn_and_the_part_box) {
    put16(kRecord + rq::sprite::kAngle, 0xFF40); // direction 0xFF
    model(7, {Part{.character = 0x8009,
                   .control = 0x30,
                   .width = u16(-5),
                   .height = 7,
                   .x = 10,
                   .y = u16(-6),
                   .z = 0}});
    draw(p_stv::f_0600C220);
    ASSERT_EQ(g_corner_calls.size(), 1u);
    EXPECT_EQ(g_corner_calls[0], (CornerCall{0, 0, 0x100 * 3, 0x100 * 0xFF, 10, 0xFFFFFFFA, 0xFFFFFFFE, 3}));
    ASSERT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(g_draws[0].first, 0xFFFF8009u);
    EXPECT_EQ(g_draws[0].control, 0x30u);
    EXPECT_EQ(g_draws[0].mode, 0x80u);
    EXPECT_EQ(g_draws[0].colour, 0x501u) << "no offsets in seven-word parts";
}

} // namespace
} // namespace stv_test
