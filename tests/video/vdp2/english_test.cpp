// English option screens: the text grid writer, the recognition of the game's
// screens, the font dots and their palettes; plus the rank palette and the
// "vdp2" save-state part.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/core/state.h"
#include "runtime/video/vdp2_english.h"
#include "tests/video/vdp2/vdp2_builder.h"

namespace {

using namespace vdp2_test;
using saturn_options::Cell;
using saturn_options::Grid;

const Cell& cell(const Grid& g, int column, int row) {
    return g[size_t(row * 44 + column)];
}

int written(const Grid& g) {
    int n = 0;
    for (const Cell& c : g)
        n += c.character != 0;
    return n;
}

TEST(Vdp2English, text_at_scale_1x2_covers_one_column_and_four_rows_a_letter) {
    Grid g{};
    saturn_options::text(g, 2, 16, "Controller setup", 1, 1, 2);
    EXPECT_EQ(written(g), 16 * 4);
    for (int r = 16; r <= 19; r++) {
        EXPECT_NE(cell(g, 2, r).character, 0) << r;
        EXPECT_NE(cell(g, 17, r).character, 0) << r;
        EXPECT_EQ(cell(g, 18, r).character, 0) << r;
    }
    // "C": top half 0x3EC0 + 29 on rows 16-17 (second row from dot row 4), bottom half below.
    EXPECT_EQ(cell(g, 2, 16).character, 0x3EC0 + 29);
    EXPECT_EQ(cell(g, 2, 17).character, 0x3EC0 + 29);
    EXPECT_EQ(cell(g, 2, 17).y_offset, 4);
    EXPECT_EQ(cell(g, 2, 18).character, 0x3F00 + 29);
    EXPECT_EQ(cell(g, 2, 16).scale, 2);
    EXPECT_EQ(cell(g, 12, 16).character, 0x3EC0); // the space is the blank glyph
    EXPECT_EQ(cell(g, 2, 16).palette, 1);
}

TEST(Vdp2English, title_at_scale_2x2_stops_before_column_44_is_exceeded) {
    Grid g{};
    saturn_options::text(g, 2, 4, "ABCDEFGHIJKLMNOPQRSTUVW", 10, 2, 2); // 23 letters
    EXPECT_EQ(written(g), 21 * 2 * 4);
    EXPECT_EQ(cell(g, 43, 4).character, 0x3EC0 + 27 + 20); // "U", the 21st
    EXPECT_EQ(cell(g, 43, 4).x_offset, 4);
    EXPECT_EQ(cell(g, 42, 7).y_offset, 4);
    EXPECT_EQ(cell(g, 42, 4).scale, 3);
}

TEST(Vdp2English, text_leaves_out_rows_and_columns_outside_the_grid) {
    struct Guarded {
        Cell before[64];
        Grid grid;
        Cell after[256];
    };
    static Guarded gd;
    std::memset(&gd, 0, sizeof gd);
    saturn_options::text(gd.grid, 0, 54, "Low", 1, 1, 2);   // rows 54-57: only 54-55 exist
    saturn_options::text(gd.grid, 0, -3, "High", 1, 1, 2);  // rows -3..0
    saturn_options::text(gd.grid, -1, 10, "Left", 1, 2, 1); // the first glyph half outside
    saturn_options::text(gd.grid, 40, 200, "Far", 1, 1, 2); // far below
    for (const Cell& c : gd.before)
        ASSERT_EQ(c.character, 0);
    for (const Cell& c : gd.after)
        ASSERT_EQ(c.character, 0);
    EXPECT_NE(cell(gd.grid, 0, 55).character, 0);
    EXPECT_NE(cell(gd.grid, 0, 0).character, 0);
    EXPECT_EQ(cell(gd.grid, 0, 0).y_offset, 4);
    EXPECT_NE(cell(gd.grid, 0, 10).character, 0); // the right half of "L"
    EXPECT_EQ(cell(gd.grid, 0, 10).x_offset, 4);
}

TEST(Vdp2English, text_with_nothing_to_write) {
    Grid g{};
    saturn_options::text(g, 0, 0, "", 1, 1, 2);
    saturn_options::text(g, 0, 0, "A", 1, 0, 2);
    saturn_options::text(g, 0, 0, "A", 1, 1, 0);
    EXPECT_EQ(written(g), 0);
}

// The OPTIONS screen as the game leaves it: a green NBG1 (priority 3) and an
// empty NBG3 (priority 2) under the highlight grid.
void options_screen(u16 identity = 0x0C01) {
    reset();
    reg(RAMCTL, 0x1000);
    cell4_by(0x20000, [](int, int) { return 1u; });
    reg(PNCN0 + 2, 0x8000 | 4);
    reg(PNCN0 + 6, 0x8000 | 5); // characters 0x1400 on: empty
    planes_at(1, 0x40000, 0x2000);
    planes_at(3, 0x40000, 0x2000);
    reg(ZMXIN0 + 16, 1);
    reg(ZMYIN0 + 16, 1);
    reg(BGON, 0x000A);
    reg(PRINA, 0x0300);
    reg(PRINB, 0x0200);
    reg(CRAOFA, 0x1010);
    cram16(0x101, c15(0, 31, 0));
    vram16(0x5E184, identity);
    // Font: every dot of "O" is colour 5; "E" has colour 1 in its row 0 and 5 in row 1.
    for (u32 i = 0; i < 32; i++)
        vram8((0x3EC0 + 41) * 32 + i, 0x55);
    for (u32 i = 0; i < 4; i++)
        vram8((0x3EC0 + 31) * 32 + i, 0x11);
    for (u32 i = 4; i < 8; i++)
        vram8((0x3EC0 + 31) * 32 + i, 0x55);
    for (u32 v = 0; v < 16; v++)
        for (u32 p = 0; p < 16; p++)
            cram16(0x600 + p * 16 + v, c15(p, v, 31 - v));
    roster::english = true;
    g_wram_h[0x8FFB8] = 16;
}

TEST(Vdp2English, english_text_replaces_the_game_text_on_the_options_screen) {
    options_screen();
    Frame f = compose();
    EXPECT_EQ(at(f, 16, 32), px(10, 5, 26)); // "O" of the title, palette 10: colour 5 as is
    EXPECT_EQ(at(f, 170, 10), px(0, 31, 0)); // outside the hidden title box: the game's layer
    EXPECT_EQ(at(f, 20, 30), 0u);            // hidden and no font dot: nothing of NBG1
    EXPECT_EQ(saturn_options::options[size_t(4 * 44 + 2)].character, 0x3EC0 + 41);
    // No sound test number recognised: the highlight grid hides only columns 1-19 of rows 31-34.
    EXPECT_EQ(saturn_options::options_highlight[size_t(31 * 44 + 19)].character, 1);
    EXPECT_EQ(saturn_options::options_highlight[size_t(31 * 44 + 20)].character, 0);
}

TEST(Vdp2English, low_palettes_collapse_the_font_to_colours_1_and_15) {
    options_screen();
    Frame f = compose();
    // "Easy" at column 18, row 11, palette 2, double height: font row 0 on lines 88-89, row 1 on 90-91.
    EXPECT_EQ(at(f, 18 * 8, 88), px(2, 1, 30));
    EXPECT_EQ(at(f, 18 * 8 + 1, 90), px(2, 15, 16));
}

TEST(Vdp2English, no_overlay_without_english_or_on_other_screens) {
    options_screen();
    roster::english = false;
    EXPECT_EQ(at(compose(), 20, 30), px(0, 31, 0));
    options_screen(0x0C02);
    EXPECT_EQ(at(compose(), 20, 30), px(0, 31, 0));
    options_screen();
    g_wram_h[0x8FFB8] = 15;
    EXPECT_EQ(at(compose(), 20, 30), px(0, 31, 0));
}

TEST(Vdp2English, sound_test_number_shows_its_title) {
    options_screen();
    // Digits 0, 0, 5: v = 2 x digit, word odd, palette 3 in bits 15-12.
    const u32 digits[3] = {0, 0, 5};
    for (u32 i = 0; i < 3; i++)
        vram16(0x7302A + 4 * i, 0x3000 | (167 + 2 * digits[i]) | 1);
    compose();
    const Grid& hl = saturn_options::options_highlight;
    EXPECT_EQ(hl[size_t(31 * 44 + 20)].character, 1);
    EXPECT_EQ(hl[size_t(31 * 44 + 17)].character, 0x3EC0 + 62);     // "0"
    EXPECT_EQ(hl[size_t(31 * 44 + 19)].character, 0x3EC0 + 57);     // "5"
    EXPECT_EQ(hl[size_t(31 * 44 + 23)].character, 0x3EC0 + 27 + 6); // "Gambiter Appears"
    EXPECT_EQ(hl[size_t(31 * 44 + 23)].palette, 3);
}

TEST(Vdp2English, fourth_ships_name_is_patched_into_the_status_bar) {
    reset();
    reg(BGON, 0x0008);
    reg(PRINB, 0x0100);
    reg(PNCN0 + 6, 0x8000);
    reg(ZMXIN0, 1);
    planes_at(3, 0x40000, 0x2000);
    cram16(0x1, c15(0, 31, 0)); // NBG3's own dots elsewhere: palette 0, code 1
    cell4_by(32, [](int, int) { return 1u; });
    for (int r = 0; r < 64; r++)
        for (int c = 0; c < 64; c++)
            name1(0x40000, c, r, 1);
    // The game's status bar leaves these names; NBG3's plane A address + base / 4.
    const u32 a = 0x40000 + 16 / 4;
    vram16(a + 0x182, 0xCA53);
    vram16(a + 0x184, 0xCA48);
    vram16(a + 0x186, 0xCA49);
    cell4_by(0xA49 * 32, [](int x, int) { return x == 0 ? 3u : 0u; }); // the game's "I"
    cram16(0xC3, c15(31, 31, 0));
    roster::available = true;
    roster::fourth[0] = true;
    Frame f = compose();
    EXPECT_EQ(at(f, 32, 24), px(31, 31, 0)); // "  IL-VO ": its "I" starts 16 dots after the base
    EXPECT_EQ(at(f, 33, 24), 0u);            // a clear dot of the character shows nothing
    EXPECT_EQ(at(f, 16, 24), 0u);            // the leading blank
    EXPECT_EQ(at(f, 32, 32), px(0, 31, 0));  // below the status bar the layer is itself
    roster::fourth[0] = false;
    EXPECT_EQ(at(compose(), 32, 24), 0u); // the game's own name there: an empty character
}

// The panels and patches are armed by the mode byte at each program's address;
// the select screen is mode 11 in the Saturn game and 10 in the arcade game.
TEST(Vdp2English, panels_and_patches_follow_each_program_s_mode_byte) {
    struct Case {
        const char* name;
        bool arcade;
        u32 mode_at;
        u8 mode, sub_mode;
        u16 bgon;
        bool panels, patches;
    };
    const Case cases[] = {
        {"saturn select screen", false, 0x0608FFB8, 11, 0, 0, true, false},
        {"saturn mode 10", false, 0x0608FFB8, 10, 0, 0, false, true},
        {"saturn launch, NBG0, 1 and 3 on", false, 0x0608FFB8, 4, 0, 0x0B, true, true},
        {"arcade select screen", true, 0x0608DA80, 10, 0, 0, true, false},
        {"arcade mode 11", true, 0x0608DA80, 11, 0, 0, false, true},
        {"arcade launch, NBG0, 1 and 3 on", true, 0x0608DA80, 4, 0, 0x0B, true, true},
        {"arcade launch, sub-mode 1", true, 0x0608DA80, 4, 1, 0x0B, false, true},
        {"arcade, the saturn game's select byte", true, 0x0608FFB8, 11, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        std::memset(g_wram_h, 0, kWorkRamSize);
        roster::arcade = c.arcade;
        roster::available = true;
        roster::fourth[1] = true;
        reg(BGON, c.bgon);
        g_wram_h[c.mode_at & 0xFFFFF] = c.mode;
        g_wram_h[(c.mode_at + 1) & 0xFFFFF] = c.sub_mode;
        vdp2::Nbg nbg[4];
        vdp2::arm_overlays(nbg);
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(nbg[k].panel_layer, c.panels ? k : -1) << k;
        EXPECT_EQ(nbg[3].patches, c.patches);
    }
    // The arcade game's screens get no English text, whatever its mode byte holds.
    options_screen();
    roster::arcade = true;
    g_wram_h[0x8DA80] = 16;
    vdp2::Nbg nbg[4];
    vdp2::arm_overlays(nbg);
    EXPECT_EQ(nbg[1].overlay, nullptr);
    EXPECT_EQ(nbg[3].overlay, nullptr);
    roster::arcade = false;
    roster::fourth[1] = false;
    std::memset(g_wram_h, 0, kWorkRamSize);
}

TEST(Vdp2RankPalette, reads_nbg3_palette_with_colour_offset) {
    reset();
    EXPECT_FALSE([] {
        u32 out[16];
        return vdp2_rank_palette(false, out);
    }());
    reg(BGON, 0x0008);
    reg(PRINB, 0x0100);
    for (u32 i = 0; i < 16; i++)
        cram16(0x2C0 + i, c15(i, i, i));
    u32 out[16];
    ASSERT_TRUE(vdp2_rank_palette(false, out));
    EXPECT_EQ(out[3], px(3, 3, 3));
    reg(CLOFEN, 0x0040);
    reg(CLOFSL, 0x0040);
    reg(COBR, 0x1F8); // -8 red
    ASSERT_TRUE(vdp2_rank_palette(true, out));
    EXPECT_EQ(out[3], 0x101818u);
    EXPECT_EQ(out[0], 0u);
    for (u32 i = 1; i < 16; i++)
        cram16(0x2C0 + i, 0);
    EXPECT_FALSE(vdp2_rank_palette(true, out)); // the sprite layer's palette must not be empty
    EXPECT_TRUE(vdp2_rank_palette(false, out));
    reg(RAMCTL, 0x1000);
    cram16(0x6C0 + 2, c15(31, 0, 0));
    ASSERT_TRUE(vdp2_rank_palette(false, out));
    EXPECT_EQ(out[2], px(31, 0, 0));
}

TEST(Vdp2State, part_round_trips_and_a_short_part_fails) {
    reset();
    vram16(0x7FFFE, 0xBEEF);
    cram16(5, 0x1234);
    reg(BGON, 0x001F);
    State save(false);
    vdp2_state(save);
    ASSERT_EQ(save.buffer().size(), 0x80000u + 0x1000u + 0x200u);
    std::vector<u8> bytes = save.buffer();
    reset();
    State load(true, bytes);
    vdp2_state(load);
    EXPECT_TRUE(load.at_end());
    EXPECT_EQ(g_vdp2_vram[0x7FFFE], 0xBE);
    EXPECT_EQ(g_vdp2_cram[11], 0x34);
    EXPECT_EQ(reg_get(BGON), 0x001Fu);
    bytes.resize(bytes.size() - 1);
    State short_load(true, bytes);
    try {
        vdp2_state(short_load);
        FAIL() << "a short part loaded";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message, "a part is shorter than this build reads");
    }
}

} // namespace
