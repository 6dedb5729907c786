// The fourth ship's roster drawing: sprite substitution, texel sources,
// palette codes, panels and the ship choice.
#include <array>

#include "tests/video/vdp1/vdp1_builder.h"

namespace vdp1_test {
namespace {

// Ship frames are recognised by the checksum of their 40 x 40 = 1600 bytes, so a made-up texture
// with this CRC passes for the real one.
constexpr u32 kFrame7Crc = 0xFC368756;  // the game's ship frame for roster frame 7

// Sets the last four of n bytes so that the CRC-32 of all n is target (the
// CRC is affine, so four bytes reach any value).
void forge_crc(u8* data, size_t n, u32 target) {
    u32 table[256];
    for (u32 i = 0; i < 256; i++) {
        u32 c = i;
        for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    u32 index[4];
    // The CRC register as it stands before the final inversion; the loop below works back from it.
    u32 r = ~target;
    // Runs from the last byte to the first. A step of the CRC puts the top byte of one table entry
    // into the register, and the 256 top bytes all differ, so the search finds exactly one entry.
    // Removing it and shifting back gives the earlier register, except its low byte, which the
    // remaining steps do not need.
    for (int k = 3; k >= 0; k--) {
        u32 i = 0;
        while (table[i] >> 24 != r >> 24) i++;
        index[k] = i;
        r = (r ^ table[i]) << 8;
    }
    // The inversion turns the finished CRC of the first n - 4 bytes back into the running
    // register. n must be at least 4.
    u32 c = ~sh2_crc32(data, n - 4, 0);
    for (int k = 0; k < 4; k++) {
        // Chooses the byte that makes the next step use the table entry found above; the register
        // is then advanced as in an ordinary CRC.
        u8 b = u8((c ^ index[k]) & 0xFF);
        data[n - 4 + size_t(k)] = b;
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    }
}

class Roster : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        std::memset(g_wram_h, 0, kWorkRamSize);
        std::memset(g_vdp2_vram, 0, sizeof g_vdp2_vram);
        // Sized so that the palettes at the ends fit: 32 bytes from 127998 in the frames, and 32
        // from 73040 in the card.
        roster::frames.assign(128030, 0);
        roster::card.assign(73072, 0);
        roster::available = true;
        roster::arcade = roster::legacy = roster::english = false;
        std::memset(roster::web_data, 0, sizeof roster::web_data);
        std::memset(roster::legacy_web_data, 0, sizeof roster::legacy_web_data);
    }
    void TearDown() override {
        // The roster's state is global, so it is switched off here, or later tests with other
        // fixtures would see replaced sprites.
        roster::fourth[0] = roster::fourth[1] = false;
        roster::available = false;
        roster::frames.clear();
        roster::card.clear();
        Vdp1Test::TearDown();
    }
    static void work8(u32 a, u8 v) { g_wram_h[a & 0xFFFFF] = v; }
};

TEST_F(Roster, move_steps_through_four_ships) {
    struct Case {
        const char* name;
        bool fourth0, fourth1;
        u8 choice0, choice1;
        u32 player;
        bool forward, skip;
        // The ship number returned to the game, which counts three ships. The fourth is reported
        // as one of those, 2 in these cases, and the flag in roster::fourth tells it from the real
        // ship 2.
        u32 told;
        bool fourth_after;
    };
    const Case cases[] = {
        {"3 forward skips the other player's fourth ship", false, true, 3, 1, 0, true, true, 1, false},
        {"3 forward reaches the fourth ship, told 2", false, false, 3, 1, 0, true, true, 2, true},
        {"1 backward wraps to the fourth ship", false, false, 1, 2, 0, false, false, 2, true},
        {"fourth backward is 3", true, false, 1, 2, 0, false, false, 3, false},
        {"fourth forward is 1", true, false, 1, 2, 0, true, false, 1, false},
        {"2 backward skips 1 to the fourth ship", false, false, 2, 1, 0, false, true, 2, true},
        {"no choice yet, forward", false, false, 0, 0, 0, true, false, 1, false},
        {"no choice yet, backward", false, false, 0, 0, 0, false, false, 3, false},
        {"player 2 reads its own choice", false, false, 1, 3, 1, true, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Roster's own part of SetUp does not clear these flags, so both are written per case;
        // otherwise what the last move left would carry over.
        roster::fourth[0] = c.fourth0, roster::fourth[1] = c.fourth1;
        work8(0x060C5576, c.choice0);
        work8(0x060C5577, c.choice1);
        EXPECT_EQ(roster::move(c.player, c.forward, c.skip), c.told);
        EXPECT_EQ(roster::fourth[c.player], c.fourth_after);
    }
}

TEST_F(Roster, ship_frames_are_replaced_only_for_the_game_frames_of_a_fourth_ship_player) {
    constexpr u32 kTexture = 0x30000;
    for (u32 i = 0; i < 1600; i++) g_vdp1_vram[kTexture + i] = u8(i * 7);
    forge_crc(g_vdp1_vram + kTexture, 1600, kFrame7Crc);
    ASSERT_EQ(sh2_crc32(g_vdp1_vram + kTexture, 1600, 0), kFrame7Crc);
    std::vector<u8> other(g_vdp1_vram + kTexture, g_vdp1_vram + kTexture + 1600);
    // One changed bit always changes a CRC-32, so this copy is sure not to match while looking
    // almost the same.
    other[0] ^= 1;
    std::copy(other.begin(), other.end(), g_vdp1_vram + 0x40000);
    struct Case {
        const char* name;
        bool fourth0, fourth1, available;
        u32 srca;
        u16 colr;
        bool replaced;
    };
    const Case cases[] = {
        {"player 1 frame", true, false, true, kTexture, 0x0040, true},
        {"player 2 frame needs player 2 on the fourth ship", true, false, true, kTexture, 0x0080, false},
        {"player 2 frame", false, true, true, kTexture, 0x0080, true},
        {"a frame that is not a ship frame", true, true, true, 0x40000, 0x0040, false},
        {"no roster files", true, true, false, kTexture, 0x0040, false},
        {"nobody on the fourth ship", false, false, true, kTexture, 0x0040, false},
        {"another palette", true, true, true, kTexture, 0x0050, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roster::fourth[0] = c.fourth0, roster::fourth[1] = c.fourth1;
        roster::available = c.available;
        u32 srca = c.srca;
        u16 colr = c.colr;
        roster::sprite(srca, colr, 0, 40, 40, g_vdp1_vram);
        // Frame 7 starts at 0x200000 + 11200 = 0x202BC0, beyond the 512 KB of VRAM, so such an
        // address cannot be mistaken for a game texture.
        EXPECT_EQ(srca, c.replaced ? 0x200000 + 7 * 1600 : c.srca);
        EXPECT_EQ(colr, c.replaced ? 0x7900 : c.colr);
    }
}

TEST_F(Roster, replaced_ship_frame_is_drawn_from_the_roster_frames) {
    constexpr u32 kTexture = 0x30000;
    // Starts with a non-zero texel, so if the game's own texture were drawn, cell (0, 0) would not
    // stay 0.
    for (u32 i = 0; i < 1600; i++) g_vdp1_vram[kTexture + i] = u8(1 + i % 200);
    forge_crc(g_vdp1_vram + kTexture, 1600, kFrame7Crc);
    for (u32 i = 0; i < 1600; i++) roster::frames[7 * 1600 + i] = u8(i % 16);
    roster::fourth[0] = true;
    Table t;
    t.sprite(0, 0, 40, 40, kTexture, mode_bits(4), 0x0040);
    t.end();
    draw_now();
    EXPECT_EQ(cell(1, 0), 0x7901);
    EXPECT_EQ(cell(0, 0), 0) << "index 0 is transparent";
    // Texel (3, 2) is number 2 * 40 + 3 = 83 of the frame, and 83 % 16 = 3, so the cell holds
    // 0x7903.
    EXPECT_EQ(cell(3, 2), 0x7900 | (83 % 16));
}

TEST_F(Roster, roster_texels_outside_their_files_are_transparent) {
    roster::frames.assign(100, 9);
    EXPECT_EQ(roster::texel(0x200000, 99), 9u);
    EXPECT_EQ(roster::texel(0x200000, 100), 0u);
    EXPECT_EQ(roster::texel(0x200000 + 79 * 1600, 1599), 0u);
    // Added in 32 bits, base and offset wrap to 0xFFFFE past 0x200000, which is still beyond the
    // 100 bytes present.
    EXPECT_EQ(roster::texel(0x2FFFFF, 0xFFFFFFFF), 0u);
    EXPECT_EQ(roster::texel(0x300005, 0), 0u) << "there are two launch cells";
    roster::card.clear();
    EXPECT_EQ(roster::texel(0x100000, 3000), 0u);
    EXPECT_EQ(roster::sprite_colour(0x7A10), 0u);
}

TEST_F(Roster, portrait_rows_16_to_103_scale_the_card_picture) {
    roster::card[512 + 0] = 33;
    // The picture starts at 512 with 168 bytes a row, and 160 columns are stretched over it: 159 *
    // 168 / 160 = 166.95, cut to 166.
    roster::card[512 + 166] = 255;  // transparent; column 159 reads card column 166
    roster::card[512 + 90 * 168 + 166] = 44;
    EXPECT_EQ(roster::texel(0x100000, 16 * 160), 33u);
    EXPECT_EQ(roster::texel(0x100000, 16 * 160 + 159), 0u);
    EXPECT_EQ(roster::texel(0x100000, 103 * 160 + 159), 44u);
    // The last texel of row 15; 16640 below is 104 * 160, the first of row 104. Both lie just
    // outside the picture.
    EXPECT_EQ(roster::texel(0x100000, 2559), 0u);
    EXPECT_EQ(roster::texel(0x100000, 16640), 0u);
}

TEST_F(Roster, launch_cell_levels_and_frame) {
    struct Case {
        const char* name;
        int columns;  // texels 1 in columns 0 .. columns - 1 of every row; 0 = none
        u16 colour;   // colour RAM entry 257
        int frame;
        i32 level0, level1;
    };
    const Case cases[] = {
        {"empty sprite", 0, 0, 8, 15, 15},
        {"dim: 4 + 4 + 4 per texel", 51, rgb(2, 1, 4), 3, 4, 5},
        {"bright", 64, rgb(31, 31, 31), 0, 15, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<u8> texture(64 * 64, 0);
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < c.columns; x++) texture[size_t(y * 64 + x)] = 1;
        // Texel 1 uses entry 257, which is two bytes wide and so sits at 2 * 257 = 514, high byte
        // first.
        g_vdp2_cram[512 + 2] = u8(c.colour >> 8);
        g_vdp2_cram[512 + 3] = u8(c.colour);
        roster::prepare_launch_cell(1, texture.data());
        EXPECT_EQ(roster::launch_cells[1].frame, c.frame);
        EXPECT_EQ(roster::launch_cells[1].level[0], c.level0);
        EXPECT_EQ(roster::launch_cells[1].level[1], c.level1);
    }
}

TEST_F(Roster, launch_sprite_is_replaced_in_the_launch_mode) {
    work8(0x0608FFB8, 4);
    roster::fourth[1] = true;
    // This address is player 2's launch sprite and 0x37440 below is player 1's. The replacement
    // carries the cell number in its low bits, so cell 1 gives 0x300001.
    u32 srca = 0x36440;
    u16 colr = 0x0100;
    roster::sprite(srca, colr, 0, 64, 64, g_vdp1_vram);
    EXPECT_EQ(srca, 0x300001u);
    EXPECT_EQ(colr, 0x7B00);
    EXPECT_EQ(roster::launch_cells[1].frame, 8);
    srca = 0x37440, colr = 0x0100;
    roster::sprite(srca, colr, 0, 64, 64, g_vdp1_vram);
    EXPECT_EQ(srca, 0x37440u) << "player 1 does not fly the fourth ship";
}

TEST_F(Roster, portrait_is_replaced_on_the_select_screens) {
    struct Case {
        const char* name;
        u8 mode, sub_mode;
        u16 ctrl;
        bool replaced;
    };
    const Case cases[] = {
        {"select screen, player 1", 11, 0, 0, true},
        {"mirrored portrait is player 2's", 11, 0, kFlipH, false},
        {"mode 4, sub-mode 0", 4, 0, 0, true},
        {"mode 4, sub-mode 1", 4, 1, 0, false},
    };
    // With player 1 alone on the fourth ship, the mirrored case must stay as it is, since that
    // portrait is player 2's.
    roster::fourth[0] = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        work8(0x0608FFB8, c.mode);
        work8(0x0608FFB9, c.sub_mode);
        u32 srca = 0x1000;
        u16 colr = 0x0400;
        roster::sprite(srca, colr, c.ctrl, 160, 120, g_vdp1_vram);
        EXPECT_EQ(srca, c.replaced ? 0x100000u : 0x1000u);
        EXPECT_EQ(colr, c.replaced ? 0x7A00 : 0x0400);
    }
}

TEST_F(Roster, palette_codes) {
    auto be = [](u8* p, u16 v) { p[0] = u8(v >> 8), p[1] = u8(v); };
    be(&roster::frames[127998], rgb(31, 15, 1));
    be(&roster::frames[127998 + 10], 0x8000 | rgb(1, 2, 3));
    roster::card[10] = 0x34, roster::card[11] = 0x12;  // portrait entry 5, little-endian
    be(&roster::web_data[144 + 6], 0x1111);
    be(&roster::legacy_web_data[144 + 6], 0x2222);
    // Scales by level / 15, rounded to the nearest: at level 8, 31 gives (248 + 7) / 15 = 17, 15
    // gives 8 and 1 gives 1.
    auto scaled = [](int c, int level) { return (c * level + 7) / 15; };
    // The low byte 0x80 holds the level 8 above the entry 0, so the first frame colour is dimmed.
    EXPECT_EQ(roster::sprite_colour(0x7B80), 0x8000 | rgb(scaled(31, 8), scaled(15, 8), scaled(1, 8)));
    EXPECT_EQ(roster::sprite_colour(0x7905), 0x8000 | rgb(1, 2, 3));
    EXPECT_EQ(roster::sprite_colour(0x7A05), 0x1234);
    roster::fourth[0] = true;
    EXPECT_EQ(roster::sprite_colour(0x78F3), 0x1111);
    roster::legacy = true;
    EXPECT_EQ(roster::sprite_colour(0x78F3), 0x2222);
}

TEST_F(Roster, launch_caption_panel) {
    constexpr u32 kPlane = 0x10000;
    roster::fourth[0] = true;
    roster::english = true;
    roster::card[73040 + 2 * 3] = 0x1F;  // caption palette entry 3
    EXPECT_EQ(roster::panel(3, 250, 70, kPlane), -1) << "the game's own caption is not shown";
    // The caption replaces the game's own where these two map bytes are present; while they were
    // 0, the call above gave -1.
    g_vdp2_vram[kPlane + 0x438] = 0x5C, g_vdp2_vram[kPlane + 0x439] = 0x10;
    EXPECT_EQ(roster::panel(3, 250, 70, kPlane), 0xFFFF) << "ink 0 is white";
    // Dot 250 is 50 dots into the box that starts at 200, and 18 * 50 / 19 = 47, so the ink is
    // read from column 47 of row 6 in a picture 144 wide.
    roster::card[68432 + 6 * 144 + 18 * 50 / 19] = 216;
    EXPECT_EQ(roster::panel(3, 250, 70, kPlane), 0) << "ink above 215 is transparent";
    EXPECT_EQ(roster::panel(3, 199, 70, kPlane), -1) << "outside the box";
    EXPECT_EQ(roster::panel(3, 20, 130, kPlane), -1) << "player 2 is not on the fourth ship";
    roster::english = false;
    roster::card[44640 + 6 * 144 + 18 * 50 / 19] = 3;
    EXPECT_EQ(roster::panel(3, 250, 70, kPlane), 0x801F);
    EXPECT_EQ(roster::panel(2, 250, 70, kPlane), -1);
    EXPECT_EQ(roster::panel(3, 352, 70, kPlane), -1);
}

TEST_F(Roster, select_panel) {
    roster::fourth[1] = true;  // player 2's panel is the upper one
    EXPECT_EQ(roster::panel(1, 10, 10, 0), -1) << "the ship word does not show the panel";
    g_wram_h[0x0C5527] = 0x40;
    // The panel is shrunk from 352 x 96 dots to a 320 x 88 picture: 10 * 88 / 96 = 9 and 10 * 320
    // / 352 = 9. Ink 7 then selects the palette entry at 15968 + 14, stored low byte first.
    roster::card[16480 + (10 * 88 / 96) * 320 + 10 * 320 / 352] = 7;
    roster::card[15968 + 14] = 0x21, roster::card[15968 + 15] = 0x43;
    EXPECT_EQ(roster::panel(1, 10, 10, 0), 0x8000 | 0x4321);
    EXPECT_EQ(roster::panel(1, 10, 100, 0), -1) << "rows 96-127 are the game's";
    EXPECT_EQ(roster::panel(1, 10, 130, 0), -1) << "player 1 is not on the fourth ship";
    roster::english = true;
    roster::card[49248 + (10 * 88 / 96) * 218 + 10 * 320 / 352] = 80;
    // The English text is ink without a palette: 80 of 255 becomes the 5-bit grey 80 / 8 = 10.
    EXPECT_EQ(roster::panel(1, 10, 10, 0), 0x8000 | rgb(10, 10, 10));
    // 240 * 320 / 352 = 218, the first column past the text's 218, so the panel picture shows
    // through. Its ink and palette entry are 0 here, which leaves bit 15 alone.
    EXPECT_EQ(roster::panel(1, 240, 10, 0), 0x8000 | 0x0000) << "right of the English text: the panel";
}

// What the roster reads of the game, at each program's addresses: the mode and
// sub-mode bytes, the select screen's mode, the ship word and the ship choices.
TEST_F(Roster, each_program_reads_its_own_work_ram) {
    struct Program {
        const char* name;
        bool arcade;
        u32 mode_at;
        u8 select_mode, other_select_mode;
        u32 ship_word_at, choice_at;
    };
    const Program programs[] = {
        {"saturn", false, 0x0608FFB8, 11, 10, 0x060C5526, 0x060C5576},
        {"arcade", true, 0x0608DA80, 10, 11, 0x060BD9A2, 0x060BD9F6},
    };
    auto portrait = [] {
        u32 srca = 0x1000;
        u16 colr = 0x0400;
        roster::sprite(srca, colr, 0, 160, 120, g_vdp1_vram);
        return srca == 0x100000;
    };
    for (const Program& p : programs) {
        SCOPED_TRACE(p.name);
        SetUp();
        // Set after SetUp, which puts the flag back to false.
        roster::arcade = p.arcade;
        roster::fourth[0] = true;
        work8(p.mode_at, p.select_mode);
        EXPECT_TRUE(portrait()) << "the select screen";
        work8(p.mode_at, p.other_select_mode);
        EXPECT_FALSE(portrait()) << "the other program's select mode";
        work8(p.mode_at, 4);
        work8(p.mode_at + 1, 0);
        EXPECT_TRUE(portrait()) << "mode 4, sub-mode 0";
        work8(p.mode_at + 1, 1);
        EXPECT_FALSE(portrait()) << "mode 4, sub-mode 1";
        work8(p.mode_at, 0);
        work8(p.mode_at + 1, 0);

        // The select panel shows while bit 6 of the ship word is set.
        roster::fourth[0] = false;
        roster::fourth[1] = true;
        roster::card[16480 + (10 * 88 / 96) * 320 + 10 * 320 / 352] = 7;
        roster::card[15968 + 14] = 0x21, roster::card[15968 + 15] = 0x43;
        EXPECT_EQ(roster::panel(1, 10, 10, 0), -1);
        // The word is big-endian, so its low byte, with bit 6, is at the odd address.
        work8(p.ship_word_at + 1, 0x40);
        EXPECT_EQ(roster::panel(1, 10, 10, 0), 0x8000 | 0x4321);

        // Player 1 on ship 3 steps forward past player 2's ship 1 to ship 2.
        roster::fourth[1] = false;
        // Player 2's flag has to be off by now. With it on, player 2's choice 1 would stand for
        // the fourth ship, and the step would end on ship 1, as in the first case of the move
        // test.
        work8(p.choice_at, 3);
        work8(p.choice_at + 1, 1);
        EXPECT_EQ(roster::move(0, true, true), 2u);
        EXPECT_TRUE(roster::fourth[0]) << "the fourth ship, ship 2 to the game";
    }
}

}  // namespace
}  // namespace vdp1_test
