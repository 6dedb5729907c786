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

// Counts integer-to-double conversions. The routines convert a z offset for each part, and some
// also convert a depth bias, so the total shows which of the two were read.
u32 g_conversions = 0;
// A double lies in memory with its high word at the lower address, as on the big-endian SH-2.
double double_at(u32 a) {
    return std::bit_cast<double>(u64(ld32(a)) << 32 | ld32(a + 4));
}
// The integer comes in r0 and the address for the result on the stack. The helper removes that
// address itself, so leaving it there would shift the caller's frame by 4 bytes.
void to_double_stand_in(SH2Context& ctx) {
    const u64 v = std::bit_cast<u64>(double(i32(ctx.r[0])));
    const u32 a = pop(ctx);
    st32(a, u32(v >> 32));
    st32(a + 4, u32(v));
    g_conversions++;
    rts(ctx);
}
// The stack holds the result address, then two 8-byte operands. All 20 bytes are dropped here,
// because the caller does not remove them.
void double_multiply_stand_in(SH2Context& ctx) {
    const u32 sp = ctx.r[15];
    const u64 v = std::bit_cast<u64>(double_at(sp + 4) * double_at(sp + 12));
    st32(ld32(sp), u32(v >> 32));
    st32(ld32(sp) + 4, u32(v));
    ctx.r[15] += 20;
    rts(ctx);
}
void to_int_stand_in(SH2Context& ctx) {
    // The cast goes through i64 because converting a negative double straight to u32 is undefined
    // in C++. The fraction is cut toward zero and the low 32 bits are kept.
    ctx.r[0] = u32(i64(double_at(ctx.r[15])));
    ctx.r[15] += 8;
    rts(ctx);
}
// The arguments as the routine receives them: screen centre, the two turn factors already
// multiplied by the scale, the part's offset, and half its width and height.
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
    // Corner order is upper left, upper right, lower right, lower left; the expected vertex lists
    // in the tests below follow it.
    const u32 v[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (u32 i = 0; i < 4; i++) {
        // Products wrap at 32 bits and are then shifted as signed values, which rounds toward
        // minus infinity. With c = 0x10000 and s = 0 the point comes out unchanged.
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
        // With a size word of 0x100, depth 256.0 gives a scale of exactly 0x100, or 1.0, so tests
        // that keep this depth can read part offsets as pixels.
        depth(fx(256.0));
        put16(kRecord + rq::sprite::kDrawMode, 0x0080);
        put16(kRecord + rq::sprite::kColour, 0x0501);
        put16(kRecord + rq::sprite::kSizeWord, 0x100);
        put16(p_stv::kDirectionXTable, 0);
        put16(p_stv::kDirectionYTable, 0x100);
        put16(p_stv::kDirectionXTable + 0x80, 0x100); // direction 0x40
        put16(p_stv::kDirectionYTable + 0x80, 0);
        // Direction 0xFF sits at byte offset 2 * 0xFF. Its values 3 and 0xFF differ from each
        // other and from the round directions, so swapped tables or a wrong index would show.
        put16(p_stv::kDirectionXTable + 0x1FE, 0x0003); // direction 0xFF
        put16(p_stv::kDirectionYTable + 0x1FE, 0x00FF);
    }
    // Depth is camera z minus record z, so a larger d puts the record further ahead. A part's
    // positive z offset brings it nearer: offset 128 at depth 256.0 leaves 128.0.
    void depth(u32 d) { put32(kRecord + rq::sprite::kZ, kCameraZ - d); }
    // Writes the count and then the parts in the layout of the given entry length. The length must
    // match the routine under test, or the second part is read from the wrong words.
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
        // Pattern numbers start at 1, so pattern 1 takes the table's first pointer.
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
// Tests below pick members by index: 2 and 3 are the routines that read the depth bias, and 2 to 4
// those whose parts carry a mode and colour. Keep the order when adding a row.
const Member kMembers[] = {{p_stv::f_0600C220, 7, "C220"},
                           {p_stv::f_0600C442, 7, "C442"},
                           {p_stv::f_0600C75E, 9, "C75E"},
                           {p_stv::f_0600C9DA, 10, "C9DA"},
                           {p_stv::f_0600CD76, 9, "CD76"}};

TEST_F(PerspectiveModels, an_empty_list_calls_and_writes_nothing) {
    for (const Member& m : kMembers) {
        model(m.words, {});
        // The filler 0x5A5A makes a write of any other value visible, including a zero.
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
    // Below 128 the level is 512 - whole / 4, so 16 gives 0x1FC. From 128 it is 480 - (whole -
    // 128) / 2, reaching 0xE0 at 640. From 640 it is 224 - (whole - 640) / 4, so 1151 gives 0x61.
    // From 1152 on it is 0, with no call for the whole part.
    const Case cases[] = {
        {fx(16.0), false, 0, 0},         {fx(16.0) + 1, true, 0x1FC, 1}, {fx(127.99), true, 0x1E1, 1},
        {fx(128.0), true, 0x1E0, 1},     {fx(640.0), true, 0xE0, 1},     {fx(640.0) + 1, true, 0xE0, 1},
        {fx(1152.0) - 1, true, 0x61, 1}, {fx(1152.0), true, 0, 0},       {fx(5000.0), true, 0, 0},
    };
    for (const Member& m : kMembers) {
        for (const Case& c : cases) {
            g_draws.clear();
            g_integer_part_args.clear();
            // Set again for each case, so a culled part can be told from one given level 0.
            put16(kRecord + rq::sprite::kPriority, 0x5A5A);
            depth(c.depth);
            model(m.words, {Part{}});
            draw(m.fn);
            ASSERT_EQ(g_draws.size(), c.drawn ? 1u : 0u) << m.name << " " << c.depth;
            EXPECT_EQ(field(rq::sprite::kPriority), c.drawn ? c.level : 0x5A5Au) << m.name << " " << c.depth;
            if (c.drawn) { EXPECT_EQ(g_draws[0].level, c.level); }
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
    // The scale is size * 256 / depth, cut to a whole number: 0x100 at 16.5 is 65536 / 16.5 =
    // 3971, or 0xF83. Size 0x1000 gives 0xF83E, which fits the 16-bit field but is negative when
    // read back.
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
        // The record-depth routine would draw all three parts here, since its record stands at
        // 256.0.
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
        // The record keeps what the third part left, at depth 256 - 128 = 128.0: level 0x1E0, and
        // scale 0x100 * 256 / 128 = 0x200.
        EXPECT_EQ(field(rq::sprite::kPriority), 0x1E0u) << m.name;
        EXPECT_EQ(field(rq::sprite::kScreenX), 2u) << m.name << ": 256 * 1.0 / 128.0";
        if (m.fn != p_stv::f_0600C442) { EXPECT_EQ(field(rq::sprite::kScale), 0x200u) << m.name; }
        const bool biased = m.fn == p_stv::f_0600C75E || m.fn == p_stv::f_0600C9DA;
        // Three z offsets are converted, one of them for the skipped part; the biased routines add
        // one conversion for each of the two drawn parts.
        EXPECT_EQ(g_conversions, biased ? 5u : 3u) << m.name << ": the bias only for drawn parts";
    }
}

TEST_F(PerspectiveModels, the_shared_corner_routine_gets_the_turn_and_the_part_box) {
    // The high byte alone picks the direction, so the 0x40 in the low byte has no effect.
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
    // Halving cuts toward zero: width -5 gives -2 (0xFFFFFFFE), where an arithmetic shift would
    // give -3, and height 7 gives 3.
    EXPECT_EQ(g_corner_calls[0], (CornerCall{0, 0, 0x100 * 3, 0x100 * 0xFF, 10, 0xFFFFFFFA, 0xFFFFFFFE, 3}));
    ASSERT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(g_draws[0].first, 0xFFFF8009u);
    EXPECT_EQ(g_draws[0].control, 0x30u);
    EXPECT_EQ(g_draws[0].mode, 0x80u);
    EXPECT_EQ(g_draws[0].colour, 0x501u) << "no offsets in seven-word parts";
}

TEST_F(PerspectiveModels, the_depth_bias_moves_only_the_priority) {
    struct Case {
        i16 bias;
        u32 level;
    };
    // The bias is taken off the depth before the level is chosen. 1100 - 1000 = 100 gives 512 - 25
    // = 0x1E7; 1100 - 1200 = -100 gives 512 + 25 = 0x219, above the level of anything at the
    // camera itself.
    const Case cases[] = {{1000, 0x1E7}, {1200, 0x219}};
    for (const Member& m : {kMembers[2], kMembers[3]}) {
        for (const Case& c : cases) {
            depth(fx(1100.0));
            put16(kRecord + rq::sprite::kDepthBias, u16(c.bias));
            model(m.words, {Part{}});
            draw(m.fn);
            EXPECT_EQ(field(rq::sprite::kPriority), c.level) << m.name << " " << c.bias;
            EXPECT_EQ(field(rq::sprite::kScale), 0x10000u / 1100) << m.name << ": scaled at 1100.0";
        }
    }
    put16(kRecord + rq::sprite::kDepthBias, 1000);
    model(7, {Part{}});
    draw(p_stv::f_0600C220);
    EXPECT_EQ(field(rq::sprite::kPriority), 0xE0u - ((1100 - 0x280) >> 2))
        << "seven-word models read no bias";
}

TEST_F(PerspectiveModels, the_record_depth_model_draws_all_parts_or_none) {
    put32(kRecord + rq::sprite::kX, fx(3.0));
    depth(fx(16.0));
    model(9, {Part{.z = 0}, Part{.z = u16(-100)}});
    draw(p_stv::f_0600CD76);
    EXPECT_TRUE(g_draws.empty());
    EXPECT_EQ(g_conversions, 2u) << "the z offsets are still converted";
    depth(fx(16.0) + 1);
    draw(p_stv::f_0600CD76);
    EXPECT_EQ(g_draws.size(), 2u) << "a part behind the camera by its offset is drawn all the same";
    g_draws.clear();
    g_corner_calls.clear();
    depth(fx(300.0));
    // The z offsets still set the levels part by part: depth 300 gives 480 - 86 = 0x18A, and 300 -
    // 100 = 200 gives 480 - 36 = 0x1BC.
    model(9, {Part{.z = 0}, Part{.z = 100}});
    draw(p_stv::f_0600CD76);
    ASSERT_EQ(g_draws.size(), 2u);
    EXPECT_EQ(g_draws[0].level, 0x18Au);
    EXPECT_EQ(g_draws[1].level, 0x1BCu);
    ASSERT_EQ(g_corner_calls.size(), 2u);
    EXPECT_EQ(g_corner_calls[0], g_corner_calls[1]) << "one scale and centre for the whole model";
    EXPECT_EQ(g_corner_calls[0].sx, 2u) << "256 * 3.0 / 300.0";
    EXPECT_EQ(field(rq::sprite::kScale), 0x10000u / 300);
}

TEST_F(PerspectiveModels, nine_and_ten_word_parts_add_their_mode_and_colour) {
    struct Case {
        u16 colour, offset;
        u32 want;
    };
    // The offset wraps at 16 bits, so 0xFFF0 + 0x20 gives 0x10. It is left out when the record
    // colour's low byte is zero, as in 0x0D00 and 0x8500.
    const Case cases[] = {
        {0x0D00, 0x20, 0x0D00}, {0x0501, 0x20, 0x0521}, {0xFFF0, 0x20, 0x10}, {0x8500, 0x7, 0xFFFF8500}};
    for (const Member& m : {kMembers[2], kMembers[3], kMembers[4]}) {
        for (const Case& c : cases) {
            g_draws.clear();
            put16(kRecord + rq::sprite::kColour, c.colour);
            model(m.words, {Part{.mode = 4, .colour = c.offset}, Part{.mode = 0x100, .colour = c.offset}});
            draw(m.fn);
            ASSERT_EQ(g_draws.size(), 2u);
            // A mode carried over from the first part would make the second 0x184 instead of
            // 0x180.
            EXPECT_EQ(g_draws[0].mode, 0x84u) << m.name;
            EXPECT_EQ(g_draws[1].mode, 0x180u) << m.name << ": each part starts again from the record's mode";
            EXPECT_EQ(u16(g_draws[0].colour), u16(c.want)) << m.name << " " << c.colour;
        }
    }
}

TEST_F(PerspectiveModels, the_fixed_size_model_scales_x_and_y_apart) {
    struct Case {
        u16 kx, ky;
        std::array<u16, 8> corners; // about the centre, box 4 x 6 at offset (10, 0)
    };
    // The size word scales x and the scale word scales y. Half extents 2 and 3 at offset 10 span 8
    // to 12 and -3 to 3; at y scale 0x80, -1.5 rounds down to -2 and 1.5 to 1.
    const Case cases[] = {
        {0x100, 0x100, {8, u16(-3), 12, u16(-3), 12, 3, 8, 3}},
        {0x200, 0x80, {16, u16(-2), 24, u16(-2), 24, 1, 16, 1}},
        {0, 0, {}},
        {0x100, 0, {8, 0, 12, 0, 12, 0, 8, 0}}, // collapses to a line
    };
    // Both depths must give the same corners, since distance does not change the size here.
    for (const u32 d : {fx(100.0), fx(1000.0)}) {
        for (const Case& c : cases) {
            g_draws.clear();
            depth(d);
            put16(kRecord + rq::sprite::kSizeWord, c.kx);
            put16(kRecord + rq::sprite::kScale, c.ky);
            model(7, {Part{.width = 4, .height = 6, .x = 10, .y = 0}});
            draw(p_stv::f_0600C442);
            ASSERT_EQ(g_draws.size(), 1u);
            EXPECT_EQ(g_draws[0].v, c.corners) << c.kx << "," << c.ky << " at " << d;
            EXPECT_EQ(field(rq::sprite::kScale), c.ky);
        }
    }
    // This routine works out its own corners and does not divide a size by the depth.
    EXPECT_TRUE(g_corner_calls.empty());
    EXPECT_TRUE(g_divide_args.empty());
}

TEST_F(PerspectiveModels, turned_parts_turn_about_their_centre_by_heading_plus_angle) {
    struct Case {
        u16 heading, angle;
        std::array<u16, 8> corners;
    };
    // Box 5 x 7 (half extents 2, 3) at offset (10, 0), scale 1.0.
    const Case cases[] = {
        {0x0000, 0x0000, {8, u16(-3), 12, u16(-3), 12, 3, 8, 3}},
        {0x0000, 0x0080, {8, u16(-3), 12, u16(-3), 12, 3, 8, 3}}, // half a step: the same direction
        {0x0000, 0x4000, {13, u16(-2), 13, 2, 7, 2, 7, u16(-2)}}, // a quarter turn of the box alone
        {0x4000, 0xC000, {u16(-2), 7, 2, 7, 2, 13, u16(-2), 13}}, // offset turned, box back at direction 0
    };
    // The heading turns the offset, and heading plus angle turns the box. A quarter turn maps (x,
    // y) to (-y, x), so in the third case corner (-2, -3) becomes (3, -2) and lands at (13, -2).
    for (const Case& c : cases) {
        g_draws.clear();
        put16(kRecord + rq::sprite::kAngle, c.heading);
        model(10, {Part{.width = 5, .height = 7, .x = 10, .y = 0, .angle = c.angle}});
        draw(p_stv::f_0600C9DA);
        ASSERT_EQ(g_draws.size(), 1u);
        EXPECT_EQ(g_draws[0].v, c.corners) << std::hex << c.heading << " " << c.angle;
    }
    EXPECT_TRUE(g_corner_calls.empty());
    // 0xFF80 + 0x0100 wraps to 0x0080: the box at direction 0, the offset at 0xFF.
    put16(kRecord + rq::sprite::kAngle, 0xFF80);
    // Half width 1 and half height 0 keep the box's share small: the offset gives x = 0xFF and y =
    // 3, and the second corner adds 1 to x alone.
    model(10, {Part{.width = 2, .height = 0, .x = 0x100, .y = 0, .angle = 0x0100}});
    g_draws.clear();
    draw(p_stv::f_0600C9DA);
    ASSERT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(g_draws[0].v[2], u16(((0x100 * 0xFF * 0x100) >> 16) + 1)) << "box corner x one unit right";
    EXPECT_EQ(g_draws[0].v[3], u16((0x100 * 3 * 0x100) >> 16)) << "the box's direction 0 adds no y";
}

} // namespace
} // namespace stv_test
