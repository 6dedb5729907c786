// The compositor's rules on flat layers: priority ties, special priority,
// colour calculation ratios and modes, line colour, gradation, shadow, colour
// offset and windows; and the frame geometry of every TV mode.
#include <gtest/gtest.h>

#include <functional>

#include "tests/video/vdp2/vdp2_builder.h"

namespace {

using namespace vdp2_test;

// Frame pixels are 0xRRGGBB, and a five-bit colour channel appears there shifted left by three: 31
// becomes 0xF8, 16 becomes 0x80 and the 8 of the back screen becomes 0x40.
constexpr u32 kRed = 0xF80000, kGreen = 0x00F800, kBlue = 0x0000F8, kGrey = 0x808080;
constexpr u32 kYellow = 0xF8F800, kCyan = 0x00F8F8, kBack = 0x400040;

// Every layer is one flat colour: NBG0 red, NBG1 green, NBG2 blue, NBG3 grey,
// RBG0 yellow, the sprite (type 0, colour 0x601) cyan, the back screen purple.
// All layers start off with priority 0.
void flat_layers() {
    // The reset has to come first, since the writes below build on cleared registers. BGON and the
    // priority registers are left to the caller, so a test shows nothing but the back screen until
    // it sets them.
    reset();
    // Colour RAM mode 1 has 2048 entries. The RBG0 colour at 0x401 and the sprite colour at 0x601
    // need it, because mode 0 wraps indices at 1024.
    reg(RAMCTL, 0x1000);
    cell4_by(0x20000, [](int, int) { return 1u; });
    for (u32 k = 0; k < 4; k++) {
        // One-word pattern names, with 4 as the upper bits of the character number: (4 << 10)
        // cells of 32 bytes is 0x20000, the cell filled above. Cases that rewrite this register
        // must keep 0x8000 | 4.
        reg(PNCN0 + 2 * k, 0x8000 | 4);
        planes_at(int(k), 0x40000, 0x2000);
    }
    // A nibble per NBG layer, in steps of 0x100 entries, so the same dot value 1 reads entry
    // 0x001, 0x101, 0x201 or 0x301.
    reg(CRAOFA, 0x3210);
    cram16(0x001, c15(31, 0, 0));
    cram16(0x101, c15(0, 31, 0));
    cram16(0x201, c15(0, 0, 31));
    cram16(0x301, c15(16, 16, 16));
    cram16(0x401, c15(31, 31, 0));
    cram16(0x601, c15(0, 31, 31));
    // RBG0 becomes a 256-colour bitmap. MPOFR 3 places it at 3 * 0x20000 = 0x60000, and CRAOFB 4
    // turns its dot value 1 into entry 0x401.
    reg(CHCTLB, 0x1200);
    reg(MPOFR, 3);
    for (u32 i = 0; i < 512 * 256; i++)
        vram8(0x60000 + i, 1);
    reg(CRAOFB, 0x0004);
    rotation_table(0x52000, Rotation{});
    // The table address is given in words, hence the halving. With the top bit clear, the one
    // colour at 0x51000 serves the whole screen.
    reg32(BKTA, 0x51000 / 2);
    vram16(0x51000, c15(8, 0, 8));
    // Window 0 covers the test dot (10, 10); window 1 does not.
    reg(WPSX0, 0);
    reg(WPEX0, 100);
    reg(WPSY0, 0);
    reg(WPEY0, 100);
    reg(WPSX1, 400);
    reg(WPEX1, 600);
    reg(WPSY1, 0);
    reg(WPEY1, 100);
}

// Fills the whole 512 x 256 sprite framebuffer with one code, so the test dot gets it too.
void sprites(u16 code) {
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++)
            sprite(x, y, code);
}

// One case of the table: setup runs on top of flat_layers(), and expected is the pixel at (10,
// 10).
struct Rule {
    const char* name;
    std::function<void()> setup;
    u32 expected;
};
// GoogleTest finds this by its name and argument type, and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const Rule& r, std::ostream* os) {
    *os << r.name;
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores. In PRINA and PRINB the low byte belongs to the lower-numbered layer: 0x0304 puts
// NBG0 at 4 over NBG1 at 3.
const Rule kRules[] = {
    {"rbg0_beats_nbg0_of_equal_priority",
     [] {
         reg(BGON, 0x11);
         reg(PRIR, 3);
         reg(PRINA, 3);
     },
     kYellow},
    {"nbg0_beats_nbg1_of_equal_priority",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0303);
     },
     kRed},
    {"nbg1_beats_nbg2_of_equal_priority",
     [] {
         reg(BGON, 0x06);
         reg(PRINA, 0x0300);
         reg(PRINB, 0x0003);
     },
     kGreen},
    {"nbg2_beats_nbg3_of_equal_priority",
     [] {
         reg(BGON, 0x0C);
         reg(PRINB, 0x0303);
     },
     kBlue},
    {"higher_priority_wins_over_the_order",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0502);
     },
     kGreen},
    {"sprite_beats_a_layer_of_its_priority",
     [] {
         reg(BGON, 0x01);
         reg(PRINA, 5);
         // Code 0x0601 in sprite type 0 has zero priority bits, which select the low byte of
         // PRISA.
         reg(PRISA, 5);
         sprites(0x0601);
     },
     kCyan},
    {"layer_above_the_sprite_hides_it",
     [] {
         reg(BGON, 0x01);
         reg(PRINA, 6);
         reg(PRISA, 5);
         sprites(0x0601);
     },
     kRed},
    {"sprite_of_priority_0_is_not_shown",
     [] {
         reg(BGON, 0x01);
         reg(PRINA, 1);
         sprites(0x0601);
     },
     kRed},
    {"priority_0_layer_is_never_drawn_even_with_its_special_priority_bit",
     [] {
         reg(BGON, 0x01);
         // Mode 1 takes the lowest priority bit from the pattern name, where 0x200 sets it. That
         // would turn 0 into 1, yet the layer stays hidden because its register says 0.
         reg(SFPRMD, 1);
         reg(PNCN0, 0x8000 | 0x200 | 4);
     },
     kBack},
    {"special_priority_bit_raises_an_even_priority",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0404);
         // This field puts NBG1 in mode 1. Its special bit turns 4 into 5, which beats NBG0's 4.
         reg(SFPRMD, 0x0004);
         reg(PNCN0 + 2, 0x8000 | 0x200 | 4);
     },
     kGreen},
    {"without_the_special_bit_the_tie_goes_to_nbg0",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0404);
         reg(SFPRMD, 0x0004);
     },
     kRed},
    {"special_priority_by_dot_mode_2_does_nothing",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0404);
         reg(SFPRMD, 0x0008);
         reg(PNCN0 + 2, 0x8000 | 0x200 | 4);
     },
     kRed},
    {"ratio_0_weights_the_top_31_of_32",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         // Ratio r weights the top by (31 - r) / 32 and the second by (r + 1) / 32. With r = 0,
         // red is 248 * 31 / 32 = 240 (0xF0) and green is 248 / 32 = 7.
         reg(CCCTL, 1);
     },
     0xF00700},
    {"ratio_31_gives_the_second_screen",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         reg(CCCTL, 1);
         reg(CCRNA, 31);
     },
     kGreen},
    {"ratio_15_is_about_half",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         reg(CCCTL, 1);
         // Both weights are 16 / 32, so 248 becomes 124 (0x7C) in red and in green.
         reg(CCRNA, 15);
     },
     0x7C7C00},
    {"add_mode_sums_the_channels",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         reg(CCCTL, 0x101);
     },
     kYellow},
    {"add_mode_clamps_at_255",
     [] {
         reg(BGON, 0x11);
         reg(PRINA, 0x0004);
         reg(PRIR, 3);
         // Bit 8 selects adding. Red over yellow sums to 248 + 248 = 496, held at 255, while green
         // stays 248.
         reg(CCCTL, 0x101);
     },
     0xFFF800},
    {"ratio_from_the_second_screen",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         // Bit 9 takes the ratio of the second screen, NBG1, from the high byte of CCRNA. NBG0's
         // own ratio of 0 would give 0xF00700.
         reg(CCCTL, 0x201);
         reg(CCRNA, 31 << 8);
     },
     kGreen},
    {"colour_calculation_off_for_the_top_layer",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         reg(CCCTL, 2);
         reg(CCRNA, 31);
     },
     kRed},
    {"colour_calculation_over_the_back_screen",
     [] {
         reg(BGON, 0x01);
         reg(PRINA, 1);
         reg(CCCTL, 1);
         reg(CCRNA, 31);
     },
     kBack},
    {"colour_calculation_by_msb_mode_uses_the_entry_msb",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         reg(CCCTL, 1);
         reg(CCRNA, 31);
         // Mode 3 blends just those dots whose colour RAM entry has its top bit set. NBG0's entry
         // has it clear, so ratio 31 has no effect.
         reg(SFCCMD, 3);
     },
     kRed},
    {"colour_calculation_by_special_bit_mode",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         reg(CCCTL, 1);
         reg(CCRNA, 31);
         reg(SFCCMD, 1);
         reg(PNCN0, 0x8000 | 0x100 | 4);
     },
     kGreen},
    {"line_colour_replaces_the_second_screen",
     [] {
         reg(BGON, 0x01);
         reg(PRINA, 1);
         reg(CCCTL, 1);
         reg(CCRNA, 31);
         reg(LNCLEN, 1);
         reg32(LCTA, 0x51800 / 2);
         // The line colour table holds a colour RAM index, not a colour. Ratio 31 then shows entry
         // 0x700 alone, in place of the back screen.
         vram16(0x51800, 0x700);
         cram16(0x700, c15(5, 6, 7));
     },
     px(5, 6, 7)},
    {"line_colour_ratio_with_ratio_by_second_screen",
     [] {
         reg(BGON, 0x01);
         reg(PRINA, 1);
         reg(CCCTL, 0x201);
         reg(LNCLEN, 1);
         reg(CCRLB, 0);
         reg32(LCTA, 0x51800 / 2);
         vram16(0x51800, 0x700);
         cram16(0x700, c15(0, 31, 0));
     },
     0xF00700},
    {"shadow_of_equal_priority_halves_the_layer",
     [] {
         reg(BGON, 0x01);
         reg(PRINA, 3);
         reg(SDCTL, 1);
         reg(PRISA, 3);
         // Colour bits of all ones but the lowest, 0x7FE in type 0, mark a shadow: the dot below
         // is halved, 0xF8 to 0x7C, instead of being covered.
         sprites(0x07FE);
     },
     0x7C0000},
    {"shadow_of_lower_priority_leaves_the_layer",
     [] {
         reg(BGON, 0x01);
         reg(PRINA, 4);
         reg(SDCTL, 1);
         reg(PRISA, 3);
         sprites(0x07FE);
     },
     kRed},
    {"shadow_needs_the_layers_sdctl_bit",
     [] {
         reg(BGON, 0x01);
         reg(PRINA, 3);
         reg(SDCTL, 2);
         reg(PRISA, 3);
         sprites(0x07FE);
     },
     kRed},
    {"shadow_on_the_back_screen",
     [] {
         reg(SDCTL, 0x20);
         reg(PRISA, 3);
         sprites(0x07FE);
     },
     0x200020},
    {"msb_shadow_halves_the_sprite_itself",
     [] {
         reg(SPCTL, 3);
         reg(PRISA, 5);
         // In sprite type 3 bit 15 is the shadow flag and the rest is still colour 0x601, so the
         // sprite darkens its own cyan.
         sprites(0x8601);
     },
     0x007C7C},
    {"colour_offset_a_clamps_each_channel",
     [] {
         reg(BGON, 0x08);
         reg(PRINB, 0x0100);
         reg(CLOFEN, 8);
         reg(COAR, 8);
         // Offsets are nine-bit signed numbers. From 0x80, red gains 8 to 0x88, green loses 16 to
         // 0x70, and blue loses 256 and stops at 0.
         reg(COAR + 2, 0x1F0);
         reg(COAR + 4, 0x100);
     },
     0x887000},
    {"colour_offset_b_when_selected",
     [] {
         reg(BGON, 0x08);
         reg(PRINB, 0x0100);
         reg(CLOFEN, 8);
         // Picks offset B for NBG3. Red is 0x80 - 1 = 0x7F and green 0x80 + 0x7F = 0xFF; offset A
         // would have given red 0x88.
         reg(CLOFSL, 8);
         reg(COAR, 8);
         reg(COBR, 0x1FF);
         reg(COBR + 2, 0x07F);
         reg(COBR + 4, 0);
     },
     0x7FFF80},
    {"colour_offset_of_the_back_screen",
     [] {
         reg(CLOFEN, 0x20);
         reg(COAR, 0x10);
     },
     0x500040},
    {"window_0_cuts_a_layer_inside",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         reg(WCTLA, 0x0002);
     },
     kGreen},
    {"window_0_inverted_cuts_it_outside",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         reg(WCTLA, 0x0003);
     },
     kRed},
    {"and_logic_needs_both_windows",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         // Bits 1 and 3 enable the two windows and bit 7 joins them with AND. The test dot lies in
         // window 0 alone, so NBG0 is not cut; with OR, in the next case, it is.
         reg(WCTLA, 0x008A);
     },
     kRed},
    {"or_logic_needs_either_window",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         reg(WCTLA, 0x000A);
     },
     kGreen},
    {"window_byte_of_nbg1_is_the_high_byte",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0403);
         reg(WCTLA, 0x0200);
     },
     kRed},
    {"sprite_window_cuts_a_layer",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         reg(SPCTL, 0x0012);
         reg(WCTLA, 0x0020);
         // Code 0x8000 sets just the window bit of sprite type 2. Its colour is 0, so the sprite
         // marks an area without showing.
         sprites(0x8000);
     },
     kGreen},
    {"sprite_window_needs_palette_sprites",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         reg(SPCTL, 0x0032);
         reg(WCTLA, 0x0020);
         sprites(0x8000);
     },
     kRed},
    {"colour_calculation_window_stops_the_blend",
     [] {
         reg(BGON, 0x03);
         reg(PRINA, 0x0304);
         reg(CCCTL, 1);
         reg(CCRNA, 31);
         // The high byte of WCTLD is the colour calculation window. Inside window 0 the blend
         // stops and the top layer keeps its plain red.
         reg(WCTLD, 0x0200);
     },
     kRed},
    {"sprite_control_byte_cuts_the_sprite",
     [] {
         reg(BGON, 0x01);
         reg(PRINA, 1);
         reg(PRISA, 5);
         reg(WCTLC, 0x0200);
         sprites(0x0601);
     },
     kRed},
};

class Rules : public ::testing::TestWithParam<Rule> {};

// The setup must follow flat_layers(), whose reset would otherwise wipe the registers of the case.
TEST_P(Rules, composed_dot_follows_the_rule) {
    flat_layers();
    GetParam().setup();
    Frame f = compose();
    EXPECT_EQ(at(f, 10, 10), GetParam().expected) << std::hex << at(f, 10, 10);
}

INSTANTIATE_TEST_SUITE_P(Vdp2, Rules, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<Rule>& i) { return std::string(i.param.name); });

TEST(Vdp2Compose, gradation_blends_the_second_screen_with_its_left_neighbours) {
    flat_layers();
    // NBG1: green on even dots, black on odd ones.
    cell4_by(0x20020, [](int x, int) { return x % 2 ? 2u : 1u; });
    // NBG1 gets its own plane at 0x44000, filled with character 1, the striped cell 32 bytes after
    // the flat one. NBG0 keeps the shared plane and stays flat.
    reg(PNCN0 + 2, 0x8000 | 4);
    planes_at(1, 0x44000, 0x2000);
    for (int r = 0; r < 64; r++)
        for (int c = 0; c < 64; c++)
            name1(0x44000, c, r, 1);
    // Gradation works in colour RAM mode 0, so the mode of flat_layers() is replaced here.
    reg(RAMCTL, 0);
    reg(CRAOFA, 0x0010);
    cram16(0x001, c15(31, 0, 0));
    cram16(0x101, c15(0, 31, 0));
    cram16(0x102, 0);
    reg(BGON, 0x03);
    reg(PRINA, 0x0304);
    // Bit 15 turns gradation on, the field value 4 chooses NBG1 as its source, and bit 0 lets NBG0
    // blend. Ratio 31 below then shows the blurred second screen by itself.
    reg(CCCTL, 0x8000 | 4 << 12 | 1);
    reg(CCRNA, 31);
    // Steps NBG1 by one source dot per screen dot, so the stripes line up with even and odd x.
    reg(ZMXIN0 + 16, 1);
    Frame f = compose();
    EXPECT_EQ(at(f, 0, 5), 0x00F800u); // G[0] = c[0]
    EXPECT_EQ(at(f, 1, 5), 0x007C00u); // G[1] = avg(c[0], c[1])
    // 248 and 0 average to 124, and 124 with 248 gives 186, or 0xBA: the dot counts for half and
    // its two left neighbours for a quarter each.
    EXPECT_EQ(at(f, 2, 5), 0x00BA00u); // avg(avg(green, black), green)
    EXPECT_EQ(at(f, 3, 5), 0x003E00u); // avg(avg(black, green), black)
}

TEST(Vdp2Compose, gradation_is_off_in_high_resolution_and_other_colour_ram_modes) {
    flat_layers(); // colour RAM mode 1
    reg(BGON, 0x03);
    reg(PRINA, 0x0304);
    // The same gradation bits as in the test before, now with mode 1. The line colour differs from
    // NBG1's green, so the result tells which of the two became the second screen.
    reg(CCCTL, 0x8000 | 4 << 12 | 1);
    reg(CCRNA, 31);
    reg(LNCLEN, 1);
    reg32(LCTA, 0x51800 / 2);
    vram16(0x51800, 0x700);
    cram16(0x700, c15(5, 6, 7));
    // No gradation: the line colour takes the second screen's place.
    EXPECT_EQ(at(compose(), 10, 10), px(5, 6, 7));
}

struct Geometry {
    u32 tvmd;
    i32 width, height;
};

TEST(Vdp2Compose, frame_takes_the_width_and_height_of_the_tv_mode) {
    // The low bits of TVMD choose the width, bits 4-5 the height and bits 6-7 the interlace.
    // 0x80D3 doubles 240 lines to 480, while 0x8083 is interlaced without doubling. 0x0001 has the
    // display off and still sets the size.
    const Geometry cases[] = {
        {0x8000, 320, 224}, {0x8001, 352, 224}, {0x8002, 640, 224}, {0x8003, 704, 224},
        {0x8006, 320, 224}, {0x8010, 320, 240}, {0x8020, 320, 256}, {0x8030, 320, 224},
        {0x80D3, 704, 480}, {0x8083, 704, 224}, {0x80C0, 320, 448}, {0x0001, 352, 224},
    };
    for (const Geometry& g : cases) {
        reset();
        reg(TVMD, g.tvmd);
        Frame f;
        vdp2_compose_lines(f, 0, vdp2_lines());
        EXPECT_EQ(f.width, g.width) << std::hex << g.tvmd;
        EXPECT_EQ(f.height, g.height) << std::hex << g.tvmd;
        EXPECT_EQ(f.pixels.size(), size_t(g.width) * size_t(g.height));
    }
}

TEST(Vdp2Compose, display_off_clears_the_band_and_keeps_the_geometry) {
    flat_layers();
    reg(BGON, 1);
    reg(PRINA, 1);
    // Clears the display bit and also asks for 352 dots, so the frame has to change size as well
    // as go black. Not even the back screen colour remains.
    reg(TVMD, 0x0001);
    Frame f;
    f.width = 320;
    f.height = 224;
    f.pixels.assign(320 * 224, 0xFFFFFF);
    vdp2_compose_lines(f, 0, 224);
    EXPECT_EQ(f.width, 352);
    EXPECT_EQ(f.height, 224);
    for (u32 p : f.pixels)
        ASSERT_EQ(p, 0u);
}

TEST(Vdp2Compose, band_is_clamped_to_the_frame_and_other_rows_keep_their_pixels) {
    flat_layers();
    reg(BGON, 1);
    reg(PRINA, 1);
    Frame f;
    vdp2_compose_lines(f, 0, 0); // geometry only
    ASSERT_EQ(f.pixels.size(), 320u * 224u);
    for (u32 p : f.pixels)
        ASSERT_EQ(p, 0u);
    // A marker that the flat scene does not produce, so untouched rows can be told from drawn
    // ones.
    std::fill(f.pixels.begin(), f.pixels.end(), 0x123456u);
    // The band excludes its end line and is cut at 224: rows 200 to 223 are drawn and row 199
    // keeps the marker.
    vdp2_compose_lines(f, 200, 400);
    EXPECT_EQ(at(f, 5, 199), 0x123456u);
    EXPECT_EQ(at(f, 5, 200), kRed);
    EXPECT_EQ(at(f, 319, 223), kRed);
    vdp2_compose_lines(f, 100, 100);
    EXPECT_EQ(at(f, 5, 100), 0x123456u);
}

TEST(Vdp2Compose, interlace_doubles_the_band) {
    flat_layers();
    reg(BGON, 1);
    reg(PRINA, 1);
    reg(TVMD, 0x80C0);
    Frame f;
    // Sizes the frame first, so that the marker fill covers the 448 rows and the next call has no
    // reason to resize.
    vdp2_compose_lines(f, 0, 0);
    std::fill(f.pixels.begin(), f.pixels.end(), 0x123456u);
    // The band counts lines before doubling, so 10 to 20 covers frame rows 20 to 39.
    vdp2_compose_lines(f, 10, 20);
    EXPECT_EQ(at(f, 0, 19), 0x123456u);
    EXPECT_EQ(at(f, 0, 20), kRed);
    EXPECT_EQ(at(f, 0, 39), kRed);
    EXPECT_EQ(at(f, 0, 40), 0x123456u);
}

TEST(Vdp2Compose, back_screen_table_per_line) {
    reset();
    reg32(BKTA, 0x80000000u | (0x51000 / 2));
    for (u32 l = 0; l < 224; l++)
        vram16(0x51000 + l * 2, c15(l % 32, 0, 0));
    Frame f = compose();
    EXPECT_EQ(at(f, 3, 0), px(0, 0, 0));
    EXPECT_EQ(at(f, 3, 7), px(7, 0, 0));
    EXPECT_EQ(at(f, 3, 40), px(8, 0, 0));
}

} // namespace

namespace {

TEST(Vdp2Compose, a_colour_ram_write_between_bands_shows_in_the_next_band) {
    using namespace vdp2_test;
    flat_layers();
    reg(BGON, 1);
    reg(PRINA, 1);
    Frame f;
    vdp2_compose_lines(f, 0, 10);
    // Bands are composed with the colours in force at the call: rows 0 to 9 stay red in the frame
    // although the entry turns blue here.
    cram16(0x001, c15(0, 0, 31));
    vdp2_compose_lines(f, 10, 20);
    reg(RAMCTL, 0x0000); // the mode alone changes the table too
    cram16(0x001, c15(31, 0, 0));
    // Green is what the third band would show if index 0x401 were read without wrapping.
    cram16(0x401, c15(0, 31, 0));
    reg(CRAOFA, 0x0004);
    vdp2_compose_lines(f, 20, 30);
    EXPECT_EQ(at(f, 0, 5), kRed);
    EXPECT_EQ(at(f, 0, 15), kBlue);
    EXPECT_EQ(at(f, 0, 25), kRed); // index 0x401 wraps to 0x001 in mode 0
}

} // namespace
