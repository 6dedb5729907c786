// Single dots worked out by hand: palette entries, flipped characters,
// transparent codes, bitmaps of every colour count, RBG0 through an identity
// rotation, sprite data types, windows and line scroll.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/video/vdp2_fetch.h"
#include "runtime/video/vdp2_regs.h"
#include "tests/video/vdp2/vdp2_builder.h"

namespace {

using namespace vdp2_test;

// Byte addresses in VDP2 memory; the table address registers count 16-bit words, so the tests
// halve them when they write BKTA, LSTA0 or LWTA0.
constexpr u32 kPlane = 0x40000;
constexpr u32 kChar = 0x20000; // character 0x1000
constexpr u32 kBack = 0x51000;

// NBG0 of 16-colour 8 x 8 characters with one-word names (characters from
// 0x1000), priority 1, planes at kPlane; a grey back screen.
void nbg0_cells(u32 supplement_p = 4) {
    // Cases that need other settings write them after this call, since it sets BGON, PNCN0 and the
    // planes itself.
    reg(BGON, 0x0001);
    reg(PRINA, 0x0001);
    // Bit 15 selects one-word names, and the low five supplement bits supply the character bits
    // above the name's ten: 4 << 10 = 0x1000, which at 32 bytes a cell is 0x20000, kChar.
    reg(PNCN0, 0x8000 | supplement_p);
    reg(ZMXIN0, 1);
    reg(ZMYIN0, 1);
    planes_at(0, kPlane, 0x2000);
    // The grey shows wherever NBG0 has no dot, so px(10, 10, 10) is the expected value of a
    // transparent dot.
    reg32(BKTA, kBack / 2);
    vram16(kBack, c15(10, 10, 10));
}

// NBG0 as a bitmap at unit zoom, priority 1.
void bitmap0(u32 chctla) {
    reg(BGON, 0x0001);
    reg(PRINA, 0x0001);
    reg(ZMXIN0, 1);
    reg(ZMYIN0, 1);
    // Neither the map offset nor the back screen is written here: cases that put the bitmap at
    // 0x20000 or expect grey behind it do so themselves.
    reg(CHCTLA, chctla);
}

// One dot check: setup writes registers and memory after a reset, then the composed frame must
// hold expected at (x, y).
struct DotCase {
    const char* name;
    std::function<void()> setup;
    int x, y;
    u32 expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of DotCase;
// failures then print the name instead of raw bytes.
void PrintTo(const DotCase& c, std::ostream* os) {
    *os << c.name;
}

// Opposite corners hold different codes so that each flip gives its own answer: 1 at the upper
// left, 8 at the upper right, 10 at the lower left and 11 at the lower right.
const u8 kRamp[8][8] = {
    {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8},         {1, 2, 3, 4, 5, 6, 7, 8},
    {1, 2, 3, 4, 5, 6, 7, 8}, {9, 9, 9, 9, 9, 9, 9, 9},         {9, 9, 9, 9, 9, 9, 9, 9},
    {9, 9, 9, 9, 9, 9, 9, 9}, {10, 10, 10, 10, 10, 10, 10, 11},
};

// Gives code i the colour (2i, 31 - i, i), so a wrong code changes all three channels. It starts
// at 1 because code 0 is normally transparent; 2 x 15 = 30 still fits five bits.
void ramp_colours(u32 palette) {
    for (u32 i = 1; i < 16; i++)
        cram16(palette * 16 + i, c15(i * 2, 31 - i, i));
}

const DotCase kDots[] = {
    {"palette_entry_of_a_16_colour_cell",
     [] {
         nbg0_cells();
         cell4(kChar, kRamp);
         name1(kPlane, 1, 0, 0x3000); // palette 3, character 0x1000
         // Dot 12 is column 4 of the second cell, code 5; palette 3 x 16 + 5 = entry 0x35.
         cram16(0x35, c15(31, 0, 0));
     },
     8 + 4, 0, px(31, 0, 0)},
    {"colour_ram_offset_moves_the_palette",
     [] {
         nbg0_cells();
         cell4(kChar, kRamp);
         name1(kPlane, 0, 0, 0x3000);
         // Offset 1 adds 0x100 to the index: palette 3 with code 5 moves from 0x35 to 0x135.
         reg(CRAOFA, 0x0001);
         cram16(0x135, c15(0, 31, 0));
     },
     4, 1, px(0, 31, 0)},
    {"supplement_bits_7_5_and_name_bits_15_12_give_palette_0x53",
     [] {
         // Colour RAM mode 1 has 2048 entries; mode 0 has 1024, too few for entry 0x535.
         reg(RAMCTL, 0x1000);
         nbg0_cells(5 << 5 | 4);
         cell4(kChar, kRamp);
         name1(kPlane, 0, 0, 0x3000);
         // Supplement 5 goes above the name's 3: palette 5 x 16 + 3 = 0x53, and code 5 makes it
         // entry 0x535.
         cram16(0x535, c15(3, 5, 7));
     },
     4, 0, px(3, 5, 7)},
    {"horizontal_flip_mirrors_the_row",
     [] {
         nbg0_cells();
         cell4(kChar, kRamp);
         ramp_colours(0);
         // Name bit 10 flips horizontally: dot 0 reads column 7, code 8, so (16, 23, 8).
         name1(kPlane, 0, 0, 0x0400);
     },
     0, 0, px(16, 23, 8)},
    {"vertical_flip_shows_the_last_row_first",
     [] {
         nbg0_cells();
         cell4(kChar, kRamp);
         ramp_colours(0);
         name1(kPlane, 0, 0, 0x0800);
     },
     7, 0, px(22, 20, 11)},
    {"both_flips",
     [] {
         nbg0_cells();
         cell4(kChar, kRamp);
         ramp_colours(0);
         // With both bits set, dot (7, 7) reads the character's dot (0, 0), code 1.
         name1(kPlane, 0, 0, 0x0C00);
     },
     7, 7, px(2, 30, 1)},
    {"code_0_is_transparent",
     [] {
         nbg0_cells();
         name1(kPlane, 0, 0, 0x3000);
         // Entry 0 of palette 3 is made yellow so that a wrongly drawn code 0 can't pass for the
         // grey back screen.
         cram16(0x30, c15(31, 31, 0));
     },
     2, 2, px(10, 10, 10)},
    {"code_0_with_transparent_code_shown_is_palette_entry_0",
     [] {
         nbg0_cells();
         // Bit 8 shows NBG0's code 0 as a colour. It must follow nbg0_cells(), which writes BGON
         // without it.
         reg(BGON, 0x0101);
         name1(kPlane, 0, 0, 0x3000);
         reg(CRAOFA, 0x0002);
         // Offset 2 adds 0x200 to palette 3's entry 0 at 0x30.
         cram16(0x230, c15(31, 31, 0));
     },
     2, 2, px(31, 31, 0)},
    {"two_word_name_256_colours",
     [] {
         nbg0_cells();
         reg(PNCN0, 0);
         reg(CHCTLA, 0x0010);
         // Two-word names take 4 bytes, so a plane of 64 x 64 names grows from 0x2000 to 0x4000
         // bytes.
         planes_at(0, kPlane, 0x4000);
         // Character numbers count 32-byte units even for 64-byte cells: 0x28000 / 32 = 0x1400,
         // the number in the name.
         cell8_by(0x28000, [](int x, int y) { return u32(0x20 + x + 8 * y); });
         name2(kPlane, 1, 1, 0x0035, 0x1400); // palette 0x35: bank 0x300
         // A 256-colour cell uses only the upper three palette bits: 0x35 gives 0x300. Dot (3, 2)
         // has code 0x20 + 3 + 16 = 0x33, so entry 0x333.
         cram16(0x300 + 0x20 + 3 + 8 * 2, c15(9, 8, 7));
     },
     8 + 3, 8 + 2, px(9, 8, 7)},
    {"bitmap_256_colours_with_bitmap_palette",
     [] {
         reg(RAMCTL, 0x1000);
         bitmap0(0x0012);
         // Map offset 1 starts the bitmap at 0x20000, and bitmap palette 1 adds 0x100 to code
         // 0x42, giving entry 0x142.
         reg(MPOFN, 0x0001);
         reg(BMPNA, 0x0001);
         vram8(0x20000 + 2 * 512 + 3, 0x42);
         cram16(0x142, c15(1, 2, 3));
     },
     3, 2, px(1, 2, 3)},
    {"bitmap_16_colours_odd_dot_is_the_low_nibble",
     [] {
         bitmap0(0x0002);
         vram8(5 * 256 + 2, 0x7C); // dots 4 and 5 of line 5 in a 512-dot bitmap
         cram16(0x0C, c15(4, 4, 4));
     },
     5, 5, px(4, 4, 4)},
    {"bitmap_rgb_32768_colours",
     [] {
         bitmap0(0x0032);
         // Two bytes a dot, 512 dots a line; the last argument sets bit 15, which makes an RGB dot
         // opaque.
         vram16(2 * (1 * 512 + 6), c15(1, 2, 3, true));
     },
     6, 1, px(1, 2, 3)},
    {"bitmap_rgb_without_msb_is_transparent",
     [] {
         bitmap0(0x0032);
         reg32(BKTA, kBack / 2);
         vram16(kBack, c15(10, 10, 10));
         vram16(2 * (1 * 512 + 6), c15(1, 2, 3));
     },
     6, 1, px(10, 10, 10)},
    {"bitmap_16m_colours",
     [] {
         bitmap0(0x0042);
         // Four bytes a dot: the top bit makes it opaque, then come blue 0x11, green 0x22 and red
         // 0x33. The frame keeps red uppermost, hence 0x332211.
         vram32(4 * (3 * 512 + 1), 0x80112233);
     },
     1, 3, 0x332211},
    {"colour_ram_mode_2_entries_are_8_bit_channels",
     [] {
         reg(RAMCTL, 0x2000);
         nbg0_cells();
         cell4(kChar, kRamp);
         name1(kPlane, 0, 0, 0x1000);
         // Palette 1 and code 3 give entry 0x13; mode 2 keeps eight bits a channel, so the colour
         // arrives unscaled.
         cram32(0x13, 0x81, 0x42, 0x24);
     },
     2, 0, 0x814224},
    {"rbg0_identity_rotation_shows_the_bitmap_as_is",
     [] {
         reg(RAMCTL, 0x1000);
         reg(BGON, 0x0010);
         // Selects a 256-colour bitmap for RBG0; map offset 1 below places it at 0x20000.
         reg(CHCTLB, 0x1200);
         reg(MPOFR, 0x0001);
         reg(PRIR, 0x0001);
         rotation_table(0x52000, Rotation{});
         vram8(0x20000 + 7 * 512 + 5, 0x99);
         cram16(0x099, c15(20, 21, 22));
     },
     5, 7, px(20, 21, 22)},
    {"rbg0_over_area_mode_2_shows_nothing_outside_the_bitmap",
     [] {
         reg(RAMCTL, 0x1000);
         reg(BGON, 0x0010);
         reg(CHCTLB, 0x1200);
         reg(PRIR, 0x0001);
         // Bits 11-10 hold the over-area mode of rotation table A; 0x0800 is mode 2.
         reg(PLSZ, 0x0800);
         Rotation r;
         r.mx = 300 << 10; // dot 0 reads bitmap column 300; dot 250 reads 550
         rotation_table(0x52000, r);
         // The whole row is filled, so a read that wrapped to column 38 would show magenta instead
         // of grey.
         for (u32 x = 0; x < 512; x++)
             vram8(4 * 512 + x, 0x11);
         cram16(0x11, c15(31, 0, 31));
         reg32(BKTA, kBack / 2);
         vram16(kBack, c15(10, 10, 10));
     },
     250, 4, px(10, 10, 10)},
    {"rbg0_over_area_mode_0_repeats_the_bitmap",
     [] {
         reg(RAMCTL, 0x1000);
         reg(BGON, 0x0010);
         reg(CHCTLB, 0x1200);
         reg(PRIR, 0x0001);
         Rotation r;
         r.mx = 300 << 10;
         rotation_table(0x52000, r);
         // PLSZ is not written here, leaving mode 0. Only this one dot of the row is set, so a
         // wrap to another column misses it.
         vram8(4 * 512 + 38, 0x11); // 550 - 512
         cram16(0x11, c15(31, 0, 31));
     },
     250, 4, px(31, 0, 31)},
};

class Dots : public ::testing::TestWithParam<DotCase> {};

TEST_P(Dots, dot_matches_the_hand_worked_colour) {
    // Each setup writes only what it needs and relies on the rest being at its reset state, so the
    // cases can run in any order.
    reset();
    GetParam().setup();
    Frame f = compose();
    EXPECT_EQ(at(f, GetParam().x, GetParam().y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Vdp2, Dots, ::testing::ValuesIn(kDots),
                         [](const ::testing::TestParamInfo<DotCase>& i) {
                             // The case name becomes part of the test's name, so it must be unique
                             // and hold only letters, digits and underscores.
                             return std::string(i.param.name);
                         });

TEST(Vdp2Fetch, large_character_with_horizontal_flip_shows_its_right_half_mirrored_on_the_left) {
    reset();
    nbg0_cells();
    reg(CHCTLA, 0x0001);
    // A plane of 32 x 32 large characters holds 1024 one-word names, 0x800 bytes; this replaces
    // the plane size set by nbg0_cells().
    planes_at(0, kPlane, 0x800);
    // Upper-left cell: 1 with 2 in its last column; upper-right: 3 in its first column, else 4.
    cell4_by(kChar, [](int x, int) { return x == 7 ? 2u : 1u; });
    cell4_by(kChar + 32, [](int x, int) { return x == 0 ? 3u : 4u; });
    // The flip mirrors all 16 dots together, so dot x reads column 15 - x: dot 7 reads column 8
    // (code 3) and dot 8 reads column 7 (code 2). Mirroring each cell alone would leave the halves
    // in place.
    name1(kPlane, 0, 0, 0x0400);
    for (u32 i = 1; i <= 4; i++)
        cram16(i, c15(i, 0, 0));
    Frame f = compose();
    EXPECT_EQ(at(f, 0, 0), px(4, 0, 0));
    EXPECT_EQ(at(f, 6, 0), px(4, 0, 0));
    EXPECT_EQ(at(f, 7, 0), px(3, 0, 0));
    EXPECT_EQ(at(f, 8, 0), px(2, 0, 0));
    EXPECT_EQ(at(f, 15, 0), px(1, 0, 0));
}

TEST(Vdp2Fetch, tile_cache_follows_every_cell_of_a_row) {
    reset();
    nbg0_cells();
    for (u32 c = 0; c < 4; c++)
        cell4_by(kChar + 32 * c, [c](int, int) { return c + 1; });
    // Neighbouring cells never share a character, so a cell kept from the column before shows up
    // as a wrong colour. Dot 15 is in column 1, code 2, red 14.
    for (int col = 0; col < 40; col++)
        name1(kPlane, col, 0, u16(col % 4));
    for (u32 i = 1; i <= 4; i++)
        cram16(i, c15(i * 7, 0, 0));
    Frame f = compose();
    for (int x = 0; x < 320; x++)
        ASSERT_EQ(at(f, x, 3), px(u32((x / 8) % 4 + 1) * 7, 0, 0)) << x;
}

// Sprite data types: kind (0 nothing, 1 dot, 2 shadow), colour RAM index and MSB shadow.
struct SpriteCase {
    u32 spctl, sdctl;
    u16 code;
    int kind;
    // Compared only when kind is 1, while msb_shadow is compared for dots and shadows alike.
    u32 colour_index;
    u8 msb_shadow;
};

TEST(Vdp2Fetch, sprite_types_decide_dot_shadow_and_colour) {
    const SpriteCase cases[] = {
        {0, 0, 0x07FE, 2, 0, 0},        // colour mask - 1 is the normal shadow
        {0, 0, 0x07FD, 1, 0x7FD, 0},    // one below is a dot
        {0, 0, 0x4001, 1, 0x001, 0},    // priority field 1
        {3, 0, 0x8000, 0, 0, 0},        // MSB alone is transparent...
        {3, 0x100, 0x8000, 2, 0, 1},    // ...unless SDCTL bit 8 asks for a shadow
        {3, 0, 0x8123, 1, 0x123, 1},    // MSB marks the sprite's own shadow
        {0x13, 0, 0x8123, 1, 0x123, 0}, // but not with the sprite window on
        {1, 0, 0x8123, 1, 0x123, 0},    // nor for types 0 and 1
        {8, 0, 0x007E, 2, 0, 0},        // 8-bit type: mask 0x7F
        {8, 0, 0x1234, 1, 0x34, 0},     // the high byte is not used
        {12, 0, 0x00FF, 1, 0xFF, 0},    {0, 0, 0x0000, 0, 0, 0},
    };
    for (const SpriteCase& c : cases) {
        reset();
        reg(SPCTL, c.spctl);
        reg(SDCTL, c.sdctl);
        // Every priority field gets 2, because a sprite dot of priority 0 counts as nothing and
        // would hide the result under test.
        for (u32 r = 0; r < 8; r += 2)
            reg(PRISA + r, 0x0202);
        reg(RAMCTL, 0x1000);
        // Each entry holds its own index as its colour, so the colour of a dot tells which entry
        // was read. Mode 1 is needed to reach 0x7FD.
        for (u32 i = 0; i < 0x800; i++)
            cram16(i, u16(i));
        vdp2::Palette pal;
        // The palette is built from colour RAM, so this must come after the writes above.
        vdp2::build_palette(pal);
        vdp2::Sprite sp;
        vdp2::build_sprite(sp, &pal, 0);
        vdp2::Pix p{};
        int kind = vdp2::sprite_pixel(sp, c.code, p);
        SCOPED_TRACE(testing::Message() << "type " << (c.spctl & 15) << " code " << std::hex << c.code);
        EXPECT_EQ(kind, c.kind);
        if (kind == 1) {
            EXPECT_EQ(p.colour, vdp2::rgb(c.colour_index));
        }
        if (kind != 0) {
            EXPECT_EQ(p.msb_shadow, c.msb_shadow);
        }
    }
}

TEST(Vdp2Fetch, sprite_priority_ratio_and_colour_calculation_condition_come_from_the_fields) {
    struct Case {
        u32 spctl;
        u16 code;
        u8 priority, ratio, cc;
    };
    // PRISA-D give priority p + 1 to field p; CCRSA-D give ratio 3r + 1.
    const Case cases[] = {
        {0x0000 | 0x0300, 0x4801, 2, 4, 1}, // type 0: priority field 1, ratio field 1; 2 <= 3
        {0x0000 | 0x0100, 0x4801, 2, 4, 0}, // 2 <= 1 fails
        {0x1000 | 0x0200, 0x4801, 2, 4, 1}, // equal
        {0x2000 | 0x0300, 0x4801, 2, 4, 0}, // 2 >= 3 fails
        {0x3001, 0xE801, 8 & 7, 4, 0},      // type 1: priority field 7 -> 8 & 7 = 0: nothing
        {0x3001, 0xC001, 7, 1, 0},          // type 1: priority field 6; MSB condition, entry MSB clear
        {0x0020, 0x8421, 1, 1, 1}, // RGB dot: PRISA and CCRSA of field 0; condition 0 (1 <= 0 fails)...
    };
    for (const Case& c : cases) {
        reset();
        reg(SPCTL, c.spctl);
        reg(CCCTL, 0x0040);
        for (u32 p = 0; p < 8; p += 2) {
            // One register serves two fields: the low byte field p, the high byte field p + 1. For
            // p = 0 they get priorities 1 and 2, and ratios 1 and 4.
            reg(PRISA + p, (p + 2) << 8 | (p + 1));
            reg(CCRSA + p, (3 * (p + 1) + 1) << 8 | (3 * p + 1));
        }
        vdp2::Palette pal;
        vdp2::build_palette(pal);
        vdp2::Sprite sp;
        vdp2::build_sprite(sp, &pal, 0);
        vdp2::Pix p{};
        int kind = vdp2::sprite_pixel(sp, c.code, p);
        SCOPED_TRACE(testing::Message() << "spctl " << std::hex << c.spctl << " code " << c.code);
        EXPECT_EQ(p.priority, c.priority);
        // Priority 0 means no dot, so ratio and colour calculation have nothing to be checked
        // against.
        if (c.priority == 0) {
            EXPECT_EQ(kind, 0);
            continue;
        }
        EXPECT_EQ(p.ratio, c.ratio);
        if ((c.spctl & 0x20) == 0) {
            EXPECT_EQ(p.cc, c.cc);
        }
    }
}

TEST(Vdp2Fetch, rgb_sprite_dot_is_its_own_colour) {
    reset();
    // Bit 5 lets palette and RGB dots mix in the framebuffer; bit 15 of the sprite word then marks
    // an RGB dot.
    reg(SPCTL, 0x0020);
    reg(PRISA, 0x0006);
    sprite(9, 4, c15(1, 2, 3, true));
    Frame f = compose();
    EXPECT_EQ(at(f, 9, 4), px(1, 2, 3));
}

TEST(Vdp2Fetch, window_x_registers_of_320_dot_modes_are_halved) {
    reset();
    reg(WPSX0, 0x000);
    reg(WPEX0, 0x27F);
    reg(WPSY0, 0);
    reg(WPEY0, 223);
    vdp2::WindowLine w = vdp2::window_line(0, 10, false);
    EXPECT_EQ(w.start, 0);
    EXPECT_EQ(w.end, 319);
    EXPECT_TRUE(w.inside);
    EXPECT_FALSE(vdp2::window_line(0, 224, false).inside);
    reg(TVMD, 0x8002); // 640 dots: no halving
    EXPECT_EQ(vdp2::window_line(0, 10, false).end, 0x27F);
}

TEST(Vdp2Fetch, line_window_reads_start_and_end_per_line_from_vram) {
    reset();
    // In a 640-dot mode the x values are used unhalved, so 100 and 120 come back as stored.
    reg(TVMD, 0x8002);
    reg32(LWTA0, 0x80000000u | (0x60000 / 2));
    vram16(0x60000 + 5 * 4, 100);
    vram16(0x60000 + 5 * 4 + 2, 120);
    // The line table supplies only x; the vertical range still comes from these registers.
    reg(WPSY0, 0);
    reg(WPEY0, 300);
    vdp2::WindowLine w = vdp2::window_line(0, 5, false);
    EXPECT_EQ(w.start, 100);
    EXPECT_EQ(w.end, 120);
    EXPECT_TRUE(w.inside);
}

TEST(Vdp2Fetch, vertical_line_scroll_with_interval_2_continues_each_group_with_the_y_step) {
    reset();
    nbg0_cells();
    reg(ZMYIN0, 1);
    reg(ZMYDN0, 0x8000); // y step 1.5
    reg(SCYIN0, 3);
    reg(SCRCTL, 0x0014); // vertical line scroll, one entry per 2 lines
    reg32(LSTA0, 0x60000 / 2);
    // Scroll values have 8 fraction bits here, while a table entry keeps its whole part in the
    // upper 16 bits, hence the second shift by 8.
    const u32 values[3] = {10 << 8, 50 << 8, 7 << 8};
    for (u32 i = 0; i < 3; i++)
        vram32(0x60000 + i * 4, values[i] << 8);
    vdp2::Palette pal;
    vdp2::build_palette(pal);
    vdp2::Nbg band;
    vdp2::build_nbg(band, 0, &pal);
    for (int line = 0; line < 6; line++) {
        // Every line starts from an unchanged copy of band, so one line's scroll can't build up in
        // the next.
        vdp2::Nbg copy = band;
        vdp2::set_line_scroll(copy, band, 0, line, 0x14);
        u32 y = copy.y_scroll + u32(line) * u32(copy.y_step);
        u32 group = u32(line) / 2;
        EXPECT_EQ(y, (3u << 8) + values[group] + u32(line % 2) * 0x180) << line;
    }
}

TEST(Vdp2Fetch, horizontal_line_scroll_shifts_each_line) {
    reset();
    nbg0_cells();
    for (u32 c = 0; c < 2; c++)
        cell4_by(kChar + 32 * c, [c](int, int) { return c + 1; });
    // Odd columns get the second character, green; the even ones keep name 0, red. Line l scrolled
    // by l cells therefore starts red when l is even and green when it is odd.
    for (int col = 0; col < 64; col += 2)
        name1(kPlane, col + 1, 0, 1);
    cram16(1, c15(31, 0, 0));
    cram16(2, c15(0, 31, 0));
    reg(SCRCTL, 0x0002);
    reg32(LSTA0, 0x60000 / 2);
    for (u32 l = 0; l < 8; l++)
        vram32(0x60000 + l * 4, (l * 8) << 16); // line l moves l cells
    Frame f = compose();
    for (int l = 0; l < 8; l++)
        EXPECT_EQ(at(f, 0, l), l % 2 ? px(0, 31, 0) : px(31, 0, 0)) << l;
}

TEST(Vdp2Fetch, rotated_framebuffer_reads_vdp1_through_the_rotation_table) {
    reset();
    reg(PRISA, 0x0001);
    reg(RAMCTL, 0x1000);
    cram16(0x100, c15(31, 31, 31));
    sprite(20, 10, 0x0100);
    vdp1_reg_write(0, 2, 2); // TVMR: rotation
    Rotation r;
    // Screen dot (10, 5) now reads framebuffer dot (20, 10), where the sprite is. Dot (20, 10)
    // reads (30, 15), which is empty, and no back screen colour is set.
    r.xst = 10 << 10; // the table's start moves the picture by 10 dots and 5 lines
    r.yst = 5 << 10;
    rotation_table(0x52000, r);
    Frame f = compose();
    EXPECT_EQ(at(f, 10, 5), px(31, 31, 31));
    EXPECT_EQ(at(f, 20, 10), 0u);
}

} // namespace
