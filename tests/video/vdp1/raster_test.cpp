// The rasteriser: dots worked out by hand from the stepping rules.
#include <algorithm>
#include <set>

#include "tests/video/vdp1/vdp1_builder.h"

namespace vdp1_test {
namespace {

using Raster = Vdp1Test;
using Dots = std::set<std::pair<int, int>>;

// A cell counts as drawn when it is non-zero, so a dot written with 0 looks untouched. The set
// ignores drawing order, and a dot written twice appears once.
Dots drawn_dots(int fb = 0) {
    Dots out;
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++)
            if (g_fb[fb][y * 512 + x]) out.insert({x, y});
    return out;
}

// An 8-bit texture of w x h texels whose value at (x, y) is f(x, y).
template <class F>
void texture8(u32 at, int w, int h, F f) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) g_vdp1_vram[at + u32(y * w + x)] = u8(f(x, y));
}

TEST_F(Raster, quadrilateral_of_one_point_draws_one_dot) {
    Table t;
    t.polygon(7, 9, 7, 9, 7, 9, 7, 9, 0x8123);
    t.end();
    draw_now();
    EXPECT_EQ(drawn_dots(), (Dots{{7, 9}}));
    EXPECT_EQ(cell(7, 9), 0x8123);
}

TEST_F(Raster, normal_sprite_maps_texels_one_to_one_and_flips) {
    // The largest value is 1 + 15 + 16 * 7 = 128. Rows 8 apart hold the same values, but a
    // vertical flip still shows, because y and 15 - y differ in their low three bits.
    auto value = [](int x, int y) { return 1 + x + 16 * (y & 7); };  // never 0 or 0xFF
    texture8(0x2000, 16, 16, value);
    struct Case {
        const char* name;
        u16 ctrl;
        bool flip_x, flip_y;
    };
    const Case cases[] = {{"plain", 0, false, false},
                          {"horizontal flip", kFlipH, true, false},
                          {"vertical flip", kFlipV, false, true},
                          {"both", kFlipH | kFlipV, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework runs SetUp once per test, so the loop calls it again to start each
        // case from the fixture's initial state. Texture and list come after it and so do not
        // depend on what it leaves in VRAM.
        SetUp();
        texture8(0x2000, 16, 16, value);
        Table t;
        t.sprite(10, 20, 16, 16, 0x2000, mode_bits(4), 0x8000, c.ctrl);
        t.end();
        draw_now();
        EXPECT_EQ(drawn_dots().size(), 256u);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                // With a horizontal flip the first dot of row 0 takes texel 15, so cell (10, 20)
                // must be 0x8000 | 16 = 0x8010.
                int tx = c.flip_x ? 15 - x : x, ty = c.flip_y ? 15 - y : y;
                ASSERT_EQ(cell(10 + x, 20 + y), 0x8000 | value(tx, ty)) << x << "," << y;
            }
    }
}

TEST_F(Raster, normal_sprite_of_width_or_height_0_is_one_dot_wide_or_high) {
    struct Case {
        int w, h;  // CMDSIZE fields: width / 8 and height
        int dots_x, dots_y;
    };
    const Case cases[] = {{0, 4, 1, 4}, {1, 0, 8, 1}, {0, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SetUp();
        std::fill(g_vdp1_vram + 0x100, g_vdp1_vram + 0x200, 1);
        Table t;
        t.add(Entry{kNormal, 0, mode_bits(4), 0x8000, 0x100 / 8, u16(c.w << 8 | c.h), 5, 5});
        t.end();
        draw_now();
        Dots expected;
        for (int y = 0; y < c.dots_y; y++)
            for (int x = 0; x < c.dots_x; x++) expected.insert({5 + x, 5 + y});
        EXPECT_EQ(drawn_dots(), expected);
    }
}

TEST_F(Raster, scaled_sprite_zoom_points) {
    std::fill(g_vdp1_vram + 0x100, g_vdp1_vram + 0x300, 1);
    struct Case {
        const char* name;
        // Goes into bits 8 to 11 of the control word. The low two bits place the sprite
        // horizontally about A and the upper two vertically: 1 is left or upper, 2 centre, 3 right
        // or lower. So 0x9 is left and vertically centred.
        int zoom;
        // For zoom 0, C is the corner opposite A; otherwise B holds the size, and a size of n
        // covers n + 1 dots. Centred, the start is A less half the size rounded down: size 5 runs
        // from 50 - 2 = 48 to 48 + 5 = 53.
        i16 xb, yb, xc, yc;
        int x0, x1, y0, y1;  // drawn rectangle, inclusive
    };
    // A = (50, 40) in every case; the texture is 8 x 8.
    const Case cases[] = {
        {"centre, size 5: rows A - 2 to A + 3", 0xA, 5, 5, 0, 0, 48, 53, 38, 43},
        {"upper left", 0x5, 3, 4, 0, 0, 50, 53, 40, 44},
        {"lower right", 0xF, 3, 4, 0, 0, 47, 50, 36, 40},
        {"two coordinates", 0x0, 0, 0, 60, 45, 50, 60, 40, 45},
        {"left, vertical centre", 0x9, 2, 3, 0, 0, 50, 52, 39, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::fill(g_vdp1_vram + 0x100, g_vdp1_vram + 0x300, 1);
        Table t;
        t.add(Entry{u16(kScaled | c.zoom << 8), 0, mode_bits(4), 0x8000, 0x100 / 8, u16(1 << 8 | 8), 50, 40, c.xb,
                    c.yb, c.xc, c.yc});
        t.end();
        draw_now();
        Dots expected;
        for (int y = c.y0; y <= c.y1; y++)
            for (int x = c.x0; x <= c.x1; x++) expected.insert({x, y});
        EXPECT_EQ(drawn_dots(), expected);
    }
}

TEST_F(Raster, half_size_sprite_takes_every_other_texel_and_shrink_picks_by_eos) {
    texture8(0x2000, 16, 16, [](int x, int y) { return 1 + x + 16 * (y & 7); });
    auto run = [&](u16 pmod, u16 fbcr) {
        SetUp();
        texture8(0x2000, 16, 16, [](int x, int y) { return 1 + x + 16 * (y & 7); });
        reg(0x02, fbcr);
        Table t;
        t.add(Entry{kDistorted, 0, u16(mode_bits(4) | pmod), 0x8000, 0x2000 / 8, u16(2 << 8 | 16), 0, 0, 7, 0, 7, 7,
                    0, 7});
        t.end();
        draw_now();
    };
    struct Case {
        const char* name;
        u16 pmod, fbcr;
        int first_column;  // texture column of dot 0; the columns step by 2
    };
    // Without kHss the stepping lands on the second texel of each pair, as it does for the rows in
    // all three cases. With kHss, bit 4 of the register at 0x02 picks the column: 0 for even, 1
    // for odd.
    const Case cases[] = {{"stepped", 0, 0, 1}, {"shrink, even", kHss, 0, 0}, {"shrink, odd", kHss, 0x10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.pmod, c.fbcr);
        EXPECT_EQ(drawn_dots().size(), 64u);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++) {
                int tx = c.first_column + 2 * x, ty = 2 * y + 1;  // rows 1, 3, ... 15
                // In the stepped case, dot (2, 3) has tx = 5 and ty = 7, so its texel is 1 + 5 +
                // 112 = 118 and the cell holds 0x8076.
                ASSERT_EQ(cell(x, y), 0x8000 | (1 + tx + 16 * (ty & 7))) << x << "," << y;
            }
    }
}

TEST_F(Raster, polygon_rows_get_extra_dots_and_lines_do_not) {
    // Rows from (0, y) to (3, y + 3): diagonal, so each step has its corner dot.
    Table t;
    t.polygon(0, 0, 3, 3, 3, 4, 0, 1, 0x8001);
    t.end();
    draw_now();
    // A diagonal step from (x, y) also fills (x + 1, y), which makes 7 dots a row. The second row
    // shares (1, 1), (2, 2) and (3, 3) with the first, so the set holds 11.
    Dots polygon{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3},
                 {0, 1}, {1, 2}, {2, 3}, {3, 4}};
    EXPECT_EQ(drawn_dots(), polygon);

    SetUp();
    Table l;
    l.add(Entry{kLine, 0, 0, 0x8001, 0, 0, 0, 0, 3, 3});
    l.end();
    draw_now();
    EXPECT_EQ(drawn_dots(), (Dots{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST_F(Raster, lines_cover_the_same_dots_in_either_direction) {
    struct Case {
        i16 ax, ay, bx, by;
        Dots dots;
    };
    // The halfway points decide this test. On the line between (0, 0) and (4, 2), x = 1 falls at y
    // = 0.5, and both directions must round toward the end with y = 0, giving (1, 0). On the steep
    // line (2, 1) wins over (1, 1) by the same rule.
    const Case cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {2, 0, 0, 4, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}}},
        {0, 4, 2, 0, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << "," << c.ay << " to " << c.bx << "," << c.by);
        SetUp();
        Table t;
        t.add(Entry{kLine, 0, 0, 0x8001, 0, 0, c.ax, c.ay, c.bx, c.by});
        t.end();
        draw_now();
        EXPECT_EQ(drawn_dots(), c.dots);
    }
}

TEST_F(Raster, polyline_draws_four_sides) {
    Table t;
    t.add(Entry{kPolyline, 0, 0, 0x8001, 0, 0, 1, 1, 4, 1, 4, 3, 1, 3});
    t.end();
    draw_now();
    Dots expected{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3}, {2, 3}, {1, 3}, {1, 2}};
    EXPECT_EQ(drawn_dots(), expected);
}

TEST_F(Raster, preclip_turns_and_rejects_lines) {
    // (400, 10) to (200, 10) with the window 0-319: drawn from 200 rightward,
    // stopping at 320.
    Table t;
    t.add(Entry{kLine, 0, 0, 0x8001, 0, 0, 400, 10, 200, 10});
    t.end();
    draw_now();
    Dots expected;
    for (int x = 200; x <= 319; x++) expected.insert({x, 10});
    EXPECT_EQ(drawn_dots(), expected);
    // 16 fetch, 1 for a line command, 12 set-up, 120 dots (the one that stops
    // the line is not charged), 120 x 48 / 256 = 22; then END.
    EXPECT_EQ(end_ns(), onchip_phi_ns(16 + 1 + 12 + 120 + 22 + 16));

    // Both ends beyond the left and top: rejected, but as a single line it
    // still charges one dot.
    SetUp();
    Table r;
    r.add(Entry{kLine, 0, 0, 0x8001, 0, 0, -10, -10, -5, -20});
    r.end();
    draw_now();
    EXPECT_TRUE(drawn_dots().empty());
    // The one dot's share, 48 / 256, rounds down to 0, so it has no term here; the sum is 46
    // clocks.
    EXPECT_EQ(end_ns(), onchip_phi_ns(16 + 1 + 12 + 1 + 16));
}

TEST_F(Raster, line_entering_the_window_stops_when_it_leaves) {
    // Without pre-clipping, dots before the window are passed over (but charged).
    Table t;
    t.add(Entry{kLine, 0, kPreclipOff, 0x8001, 0, 0, -5, 3, 330, 3});
    t.end();
    draw_now();
    Dots expected;
    for (int x = 0; x <= 319; x++) expected.insert({x, 3});
    EXPECT_EQ(drawn_dots(), expected);
    // 5 passed-over dots and 320 drawn: 325 x 48 = 60 whole clocks and 240/256.
    EXPECT_EQ(end_ns(), onchip_phi_ns(16 + 1 + 8 + 325 + 60 + 16));
}

TEST_F(Raster, end_codes_and_transparency_of_a_4_bit_row) {
    // Texels 1, 0, F, 2, F, 3, 0, 4 in colour bank 0x0100.
    const u8 row[4] = {0x10, 0xF2, 0xF3, 0x04};
    struct Case {
        const char* name;
        u16 pmod;
        std::vector<int> colours;  // per dot; -1 = not written
    };
    // The high half of a byte is the left texel. In the first case the 0 and the first F leave
    // dots 1 and 2 unwritten, the row goes on to draw 2 as 0x102, and the second F ends it, so 3
    // and 4 never appear. kSpd changes texels of 0, not end codes.
    const Case cases[] = {
        {"second end code stops the row", 0, {0x101, -1, -1, 0x102, -1, -1, -1, -1}},
        {"end codes drawn as colour 15", kEcdOff, {0x101, -1, 0x10F, 0x102, 0x10F, 0x103, -1, 0x104}},
        {"texels of 0 drawn with SPD", kSpd, {0x101, 0x100, -1, 0x102, -1, -1, -1, -1}},
        {"both", kSpd | kEcdOff, {0x101, 0x100, 0x10F, 0x102, 0x10F, 0x103, 0x100, 0x104}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::copy(row, row + 4, g_vdp1_vram + 0x400);
        Table t;
        t.sprite(0, 0, 8, 1, 0x400, u16(mode_bits(0) | c.pmod), 0x0100);
        t.end();
        // A marker that none of the cases writes. It tells an untouched dot from one written with
        // the bare bank colour 0x0100 or with 0.
        for (int x = 0; x < 8; x++) cell_ref(x, 0) = 0x7777;
        draw_now();
        for (int x = 0; x < 8; x++) EXPECT_EQ(cell(x, 0), c.colours[size_t(x)] < 0 ? 0x7777 : c.colours[size_t(x)]) << x;
    }
}

TEST_F(Raster, texel_modes) {
    struct Case {
        const char* name;
        int mode;
        std::vector<u8> texture;  // at 0x800
        // Its meaning depends on the mode. In the bank modes the texel supplies the low 4, 6, 7 or
        // 8 bits: with 7, 0x12FF keeps 0x1280 and takes 0x45 from 0xC5, giving 0x12C5. In mode 1
        // it is the table's address divided by 8.
        u16 colr;
        u16 expected;  // the first dot
    };
    const Case cases[] = {
        {"16 colours by bank", 0, {0x50}, 0x1230, 0x1235},
        {"16 colours by table", 1, {0x30}, u16(0x3000 / 8), 0xABCD},
        {"64 colours", 2, {0xC5}, 0x1200, 0x1205},
        {"128 colours", 3, {0xC5}, 0x12FF, 0x12C5},
        {"256 colours", 4, {0xC5}, 0x12FF, 0x12C5},
        {"RGB", 5, {0x80, 0x1F}, 0, 0x801F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::copy(c.texture.begin(), c.texture.end(), g_vdp1_vram + 0x800);
        put16(0x3000 + 2 * 3, 0xABCD);  // lookup table entry 3
        Table t;
        t.sprite(0, 0, 8, 1, 0x800, mode_bits(c.mode), c.colr);
        t.end();
        draw_now();
        EXPECT_EQ(cell(0, 0), c.expected);
    }
}

TEST_F(Raster, rgb_texels_below_0x4000_are_transparent_and_01_is_an_end_code) {
    // Words 0x8001, 0x0005, 0x4000, 0x8002, 0x7FFF, 0x8003.
    const u16 words[6] = {0x8001, 0x0005, 0x4000, 0x8002, 0x7FFF, 0x8003};
    for (int i = 0; i < 6; i++) put16(0x800 + 2 * u32(i), words[i]);
    Table t;
    t.sprite(0, 0, 8, 1, 0x800, mode_bits(5), 0);
    t.end();
    draw_now();
    EXPECT_EQ(cell(0, 0), 0x8001);
    // Transparent, and not counted as an end code: otherwise 0x4000 would be the second one and
    // 0x8002 would not be drawn.
    EXPECT_EQ(cell(1, 0), 0);
    EXPECT_EQ(cell(2, 0), 0);
    EXPECT_EQ(cell(3, 0), 0x8002);
    EXPECT_EQ(cell(5, 0), 0) << "the second end code stopped the row";
}

TEST_F(Raster, colour_calculation) {
    struct Case {
        const char* name;
        u16 pmod;
        u16 old, colour;
        u16 expected;
    };
    // Averages the channels side by side. Taking off the low bits in which a and b differ keeps a
    // lost half from falling into the channel below: 0x83E0 and 0x801F give 0x103FF - 0x21 =
    // 0x103DE, halved to 0x81EF, which is 15 in both channels.
    auto blend = [](u16 a, u16 b) { return u16((a + b - ((a ^ b) & 0x8421)) >> 1); };
    // The mask 0x3DEF clears the bit that each channel receives from above when the word is
    // halved, so 0xFFFF ends as 0xBDEF, with 31 become 15. Bit 15 of the old dot decides whether
    // shadow and half transparency act on it.
    const Case cases[] = {
        {"replace", 0, 0x8421, 0x801F, 0x801F},
        {"shadow over a dot with bit 15", 1, 0xFFFF, 0x801F, u16(((0xFFFF >> 1) & 0x3DEF) | 0x8000)},
        {"shadow over a dot without bit 15 keeps it", 1, 0x7FFF, 0x801F, 0x7FFF},
        {"half luminance", 2, 0x0000, 0xFFFF, u16(0x8000 | ((0xFFFF >> 1) & 0x3DEF))},
        {"half transparency over bit 15", 3, 0x83E0, 0x801F, blend(0x83E0, 0x801F)},
        {"half transparency over a dot without bit 15 writes the colour", 3, 0x03E0, 0x801F, 0x801F},
        {"Gouraud with shadow writes 0", 5, 0x8421, 0x801F, 0},
        {"MSB on sets bit 15 only", kMsbOn, 0x1234, 0x801F, 0x9234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        gouraud_table(0x4000, rgb(16, 16, 16), rgb(16, 16, 16), rgb(16, 16, 16), rgb(16, 16, 16));
        Table t;
        t.polygon(3, 3, 3, 3, 3, 3, 3, 3, c.colour, c.pmod, 0x4000 / 8);
        t.end();
        // Must be in place before drawing, because shadow, half transparency and MSB on work from
        // the dot they write over.
        cell_ref(3, 3) = c.old;
        draw_now();
        EXPECT_EQ(cell(3, 3), c.expected);
    }
}

TEST_F(Raster, gouraud_ramp_steps_one_level_per_dot) {
    // Red 0 on the left, 31 on the right over 32 dots; the colour is the
    // neutral 16, so each dot's red is its shade.
    gouraud_table(0x4000, rgb(0, 16, 16), rgb(31, 16, 16), rgb(31, 16, 16), rgb(0, 16, 16));
    Table t;
    t.polygon(0, 0, 31, 0, 31, 3, 0, 3, u16(0x8000 | rgb(16, 16, 16)), 4, 0x4000 / 8);
    t.end();
    draw_now();
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 32; x++) ASSERT_EQ(cell(x, y), 0x8000 | rgb(x, 16, 16)) << x << "," << y;
}

TEST_F(Raster, gouraud_clamps_each_channel) {
    gouraud_table(0x4000, rgb(31, 0, 20), rgb(31, 0, 20), rgb(31, 0, 20), rgb(31, 0, 20));
    Table t;
    t.polygon(0, 0, 0, 0, 0, 0, 0, 0, u16(0x8000 | rgb(20, 10, 3)), 4, 0x4000 / 8);
    t.end();
    draw_now();
    // A channel is colour + shade - 16, held within 0 to 31: red 20 + 31 - 16 = 35 becomes 31,
    // green 10 + 0 - 16 = -6 becomes 0, and blue 3 + 20 - 16 = 7 stays.
    EXPECT_EQ(cell(0, 0), 0x8000 | rgb(31, 0, 7));
}

TEST_F(Raster, mesh_writes_dots_with_even_x_plus_y) {
    Table t;
    t.polygon(0, 0, 3, 0, 3, 3, 0, 3, 0x8001, kMesh);
    t.end();
    draw_now();
    Dots expected;
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            if ((x + y) % 2 == 0) expected.insert({x, y});
    EXPECT_EQ(drawn_dots(), expected);
}

TEST_F(Raster, user_clipping) {
    struct Case {
        const char* name;
        u16 pmod;
        int inside;  // dots drawn inside the user window 4-7 x 4-7
        int outside;
    };
    // The polygon has 12 x 12 = 144 dots, and the window, both corners included, 4 x 4 = 16. kClip
    // turns the window on; kClipOutside merely reverses its sense.
    const Case cases[] = {
        {"no clipping", 0, 16, 144 - 16},
        {"inside the user window", kClip, 16, 0},
        {"outside the user window", kClip | kClipOutside, 0, 144 - 16},
        {"outside bit alone does nothing", kClipOutside, 16, 144 - 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Table t;
        t.user_clip(4, 4, 7, 7);
        t.polygon(0, 0, 11, 0, 11, 11, 0, 11, 0x8001, c.pmod);
        t.end();
        draw_now();
        int in = 0, out = 0;
        for (auto [x, y] : drawn_dots()) (x >= 4 && x <= 7 && y >= 4 && y <= 7 ? in : out)++;
        EXPECT_EQ(in, c.inside);
        EXPECT_EQ(out, c.outside);
    }
}

TEST_F(Raster, user_window_beyond_the_system_window_is_cut_by_it) {
    // Polygon rows, a sprite's rows and a line, each wholly inside the user
    // window 4-30 but crossing the system window's far corner (9, 9).
    for (int shape = 0; shape < 3; shape++) {
        SCOPED_TRACE(shape);
        SetUp();
        for (int i = 0; i < 16 * 16; i++) g_vdp1_vram[0x1000 + i] = 1;
        Table t;
        t.sys_clip(9, 9);
        t.user_clip(4, 4, 30, 30);
        if (shape == 0) t.polygon(4, 4, 15, 4, 15, 15, 4, 15, 0x8001, kClip);
        if (shape == 1) t.sprite(4, 4, 16, 16, 0x1000, u16(mode_bits(4) | kClip), 0x8000);
        if (shape == 2) t.add(Entry{kLine, 0, kClip, 0x8001, 0, 0, 4, 4, 15, 15});
        t.end();
        draw_now();
        const Dots dots = drawn_dots();
        // The two windows together leave 4 to 9 on both axes: 6 x 6 = 36 dots for the filled
        // shapes and 6 on the diagonal.
        EXPECT_EQ(dots.size(), shape == 2 ? 6u : 36u);
        for (auto [x, y] : dots) EXPECT_TRUE(x >= 4 && x <= 9 && y >= 4 && y <= 9) << x << ", " << y;
    }
}

TEST_F(Raster, local_coordinates_and_system_clip) {
    Table t;
    t.local(100, 50);
    // The local offset moves the polygon to 100-109 by 50-59 but not this corner, which is
    // absolute and inclusive, so 3 x 2 dots remain. An offset corner would be (202, 101) and cut
    // nothing.
    t.sys_clip(102, 51);
    t.polygon(0, 0, 9, 0, 9, 9, 0, 9, 0x8001);
    t.end();
    draw_now();
    Dots expected{{100, 50}, {101, 50}, {102, 50}, {100, 51}, {101, 51}, {102, 51}};
    EXPECT_EQ(drawn_dots(), expected);
}

TEST_F(Raster, eight_bit_mode_writes_bytes_of_cells) {
    reg(0x00, 1);  // 8-bit framebuffer
    Table t;
    t.polygon(5, 0, 5, 0, 5, 0, 5, 0, 0x00AB);
    t.polygon(4, 1, 4, 1, 4, 1, 4, 1, 0x00CD);
    t.end();
    // The dot at x = 5 shares cell 5 / 2 = 2 with x = 4. The high byte 0x12 belongs to x = 4 and
    // must survive the write.
    cell_ref(2, 0) = 0x1200;
    draw_now();
    EXPECT_EQ(cell(2, 0), 0x12AB) << "x = 5 is the low byte of cell 2";
    EXPECT_EQ(cell(2, 1), 0xCD00);
    EXPECT_EQ(vdp1_dot(4, 1, false), 0) << "framebuffer 0 is not shown";
}

TEST_F(Raster, long_edges_wrap_their_error_terms_without_faults) {
    // Coordinates near the 13-bit limits: the scaled terms wrap; the picture
    // must still be drawn within the framebuffer.
    Table t;
    // The corners lie near -4096 and 4095, the ends of 13 signed bits, and kPreclipOff leaves the
    // rows to be walked in from far outside the window.
    t.polygon(-4000, -4000, 4000, -3000, 4095, 4095, -4096, 3000, 0x8001, kPreclipOff);
    t.add(Entry{kLine, 0, 0, 0x8001, 0, 0, -4096, 100, 4095, 101});
    t.end();
    draw_now();
    EXPECT_EQ(vdp1_reg_read(0x10, 2) & 2, 2u);
    for (int i = 0; i < kFbCells; i++) ASSERT_EQ(g_fb[1][i], 0) << "the shown framebuffer is untouched";
}

}  // namespace
}  // namespace vdp1_test
