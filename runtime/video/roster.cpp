// The fourth ship's roster drawing: sprite substitution, texel sources,
// palette codes, the select panel and launch caption, and the ship choice.
//
// ilvo.bin as read here: frame i (0-79) is 40 x 40 palette indices at i * 1600
// (0 = transparent); the frame palette, 16 big-endian colours, at 127998.
// ilvo-select.bin (palettes are little-endian 16-bit colours):
//   0      portrait palette, 256 colours
//   512    portrait, 168 x 92 indices (255 = transparent)
//   15968  select-panel palette, 256 colours
//   16480  select panel, 320 x 88 indices
//   44640  Japanese launch caption, 144 x 32 indices into the caption palette
//   49248  English select-panel text, 218 x 88 grey levels
//   68432  English launch caption, 144 x 32 ink values (above 215 = transparent)
//   73040  caption palette, 16 colours
#include "runtime/video/roster.h"

#include <algorithm>

#include "runtime/core/sh2.h"
#include "runtime/video/video.h"

namespace roster {

bool enabled;
bool arcade;
bool english;
std::vector<u8> frames;
std::vector<u8> card;
// One cell per player: prepare_launch_cell fills it from the game's own texture, and launch_texel
// reads the frame and band levels back when a sprite address of 0x300000 + player is drawn.
LaunchCell launch_cells[2];

namespace {

// The game's own 40 x 40 ship frames by CRC-32; entry i stands for frame i.
constexpr u32 kBlueFrames[80] = {
    0x64989D8B, 0xD7422704, 0x9479C520, 0x4F200520, 0x186EA164, 0x9BD749E2, 0x95CD80CE, 0xFC368756, 0xB20243CE,
    0x2796CAD9, 0x1BBC66C7, 0x6ED49FDE, 0x54568AA4, 0xDD8A38BD, 0xE39D3DC6, 0x26E8B93E, 0xEC2C7FBD, 0x95DB304B,
    0xDE06A0B9, 0xFDAC17E1, 0x55C1C534, 0xE69FE6F8, 0x77286AB7, 0x325B2240, 0xF7A95E3D, 0x9176B4F8, 0xEC8B9E32,
    0x79C3798F, 0xBB9483FB, 0xDF4101CB, 0x3A0B79D7, 0x6B289EF0, 0x19AC7C5F, 0x45B001DA, 0xFDB2D3FB, 0x498A204F,
    0x638BFCD0, 0x48E67761, 0x82429E97, 0x4B67F2AD, 0x6599EF47, 0x3E50328F, 0xA0B9FF67, 0x863EB123, 0xF1B9CCC7,
    0x371BFBAC, 0x37F35DEA, 0xB9A6E9BB, 0xB41E4679, 0xBA98D788, 0x47657491, 0xF2878E2D, 0x3A1E95FE, 0x81C5D6C5,
    0x2C892702, 0xD67157F4, 0x39445BCE, 0xF74CDB0E, 0x160EDA0A, 0xEF2E15B9, 0x752B2155, 0xBB12EC93, 0x8D98F14C,
    0xB8851183, 0x9E996B2A, 0xBB721E72, 0x42D25112, 0xB8E8F895, 0xDC5E7DD9, 0xBB277DB4, 0x73DBAC4A, 0xA989DEA7,
    0xCE207413, 0x5ACE7803, 0xD5328E27, 0x225537E9, 0x56A643D1, 0x79BC9344, 0x4D256B45, 0x1B767C99,
};
// The mean brightness at which a band of eight texture rows reaches the full level 15;
// prepare_launch_cell divides by it, so no entry may be 0.
constexpr i32 kBandWeight[8] = {40, 32, 70, 59, 65, 78, 82, 88};

// Two bytes short of 80 x 1600 = 128000, so colour 0 lies on the last two dots of frame 79;
// colours 1 to 15 follow the frames.
constexpr u32 kFramePalette = 127998;
constexpr u32 kPortraitPalette = 0;
constexpr u32 kPortrait = 512;
constexpr u32 kPanelPalette = 15968;
constexpr u32 kPanel = 16480;
constexpr u32 kCaptionJapanese = 44640;
constexpr u32 kPanelEnglish = 49248;
constexpr u32 kCaptionEnglish = 68432;
constexpr u32 kCaptionPalette = 73040;

// The mask keeps the low 20 bits, so full SH-2 addresses can be passed: 0x0608DA80 reads offset
// 0x8DA80.
u32 wram8(u32 a) { return wram::get8(g_wram_h, a & 0xFFFFF); }
u32 wram16(u32 a) { return wram::get16(g_wram_h, a & 0xFFFFF); }
u32 mode() { return wram8(arcade ? 0x0608DA80 : 0x0608FFB8); }
u32 sub_mode() { return wram8(arcade ? 0x0608DA81 : 0x0608FFB9); }
u32 choice(u32 player) { return wram8((arcade ? 0x060BD9F6 : 0x060C5576) + player); }

// Bytes outside a file read as 0, so a short or missing file draws nothing.
u32 frame_byte(u32 at) { return at < frames.size() ? frames[at] : 0; }
u32 card_byte(u32 at) { return at < card.size() ? card[at] : 0; }
u16 card_colour(u32 at) { return u16(card_byte(at) | card_byte(at + 1) << 8); }
u16 frame_colour(u32 i) { return u16(frame_byte(kFramePalette + 2 * i) << 8 | frame_byte(kFramePalette + 2 * i + 1)); }
// The level must be 0 to 31, since a larger one would spill into the next channel.
i32 grey(u32 level) { return i32(0x8000 | level | level << 5 | level << 10); }

// Dot (row, column) of a 40 x 40 ship frame.
u32 frame_dot(i32 frame, i32 row, i32 column) {
    if (frame < 0 || frame >= 80 || row < 0 || row >= 40 || column < 0 || column >= 40) return 0;
    return frame_byte(u32(frame) * 1600 + u32(row) * 40 + u32(column));
}

u32 launch_texel(u32 p, u32 index) {
    if (p > 1 || index >= 64 * 64) return 0;
    const LaunchCell& cell = launch_cells[p];
    i32 y = i32(index / 64), x = i32(index % 64);
    // The cell shows the frame at 16/7 size: y = 63 gives ty = 72 and row 38, so rows and columns
    // 2 to 38 are drawn and their neighbours stay inside the 40 x 40 frame.
    i32 ty = 8 * y / 7, tx = 8 * x / 7;
    i32 r = (ty + 4) >> 1, c = (tx + 4) >> 1;
    u32 dot = frame_dot(cell.frame, r, c);
    u32 left = frame_dot(cell.frame, r, c - 1), right = frame_dot(cell.frame, r, c + 1);
    u32 up = frame_dot(cell.frame, r - 1, c), down = frame_dot(cell.frame, r + 1, c);
    if (left != right && up != down) {
        // Smooths the stair steps of the doubled dots on diagonal contours.
        u32 across = tx & 1 ? right : left;
        // The low bits of tx and ty tell which quarter of the doubled dot this is; it takes its
        // two nearest neighbours' index only where they agree.
        u32 along = ty & 1 ? down : up;
        if (across == along) dot = across;
    }
    // Must come before the level is added, or a transparent dot would get a nonzero code.
    if (dot == 0) return 0;
    i32 level = std::clamp(cell.level[y / 8], 0, 15);
    // Index in the low four bits, brightness in the high four, as sprite_colour takes them apart
    // for 0x7B codes.
    return (dot | u32(level) << 4) & 0xFF;
}

}  // namespace

// Redirects a recognised sprite by rewriting its address and colour code: texel picks its source
// by the address range, sprite_colour by the code's high byte. The new addresses start at
// 0x100000, above the 512 KB of VDP1 memory, so they can't clash with real ones. Sprites that
// match nothing keep both values.
void sprite(u32& srca, u16& colr, u16 ctrl, int width, int height, const u8* vram) {
    if (!(fourth[0] || fourth[1]) || !available) return;
    if (width == 160 && height == 120 && colr == 0x0400) {
        u32 p = (ctrl >> 4) & 1;  // the mirrored portrait is player 2's
        bool select = mode() == (arcade ? 10u : 11u) || (mode() == 4 && sub_mode() == 0);
        if (select && fourth[p]) {
            srca = 0x100000;
            colr = 0x7A00;
        }
    } else if (width == 64 && height == 64 && colr == 0x0100) {
        if (mode() != 4) return;
        u32 p = srca == 0x36440 ? 1 : srca == 0x37440 ? 0 : 2;
        if (p > 1 || !fourth[p]) return;
        // Has to read the game's texture while srca still points at it, as the next line replaces
        // the address.
        prepare_launch_cell(p, vram + srca);
        srca = 0x300000 + p;
        colr = 0x7B00;
    } else if (width == 40 && height == 40) {
        // 0x7F9C0 + 1600 = 0x80000, so the checksum below never reads past the end of video
        // memory.
        if (srca > 0x7F9C0) return;
        u32 p = colr == 0x0040 ? 0 : colr == 0x0080 ? 1 : 2;
        if (p > 1 || !fourth[p]) return;
        u32 crc = sh2_crc32(vram + srca, 1600, 0);
        const u32* hit = std::find(std::begin(kBlueFrames), std::end(kBlueFrames), crc);
        if (hit == std::end(kBlueFrames)) return;
        // The place in the table is the frame number: a match on entry 2 gives 0x200000 + 3200.
        srca = 0x200000 + u32(hit - kBlueFrames) * 1600;
        colr = 0x7900;
    }
}

void prepare_launch_cell(u32 player, const u8* texture) {
    if (player > 1) return;
    LaunchCell& cell = launch_cells[player];
    i32 xmin = 64, xmax = 0;
    for (int band = 0; band < 8; band++) {
        i64 n = 0, sum = 0;
        for (int i = band * 512; i < band * 512 + 512; i++) {
            u32 t = texture[i];
            if (t == 0) continue;
            // Entry 256 + t of colour memory, two bytes each, which is the bank that colr 0x0100
            // selects in sprite.
            u32 at = 512 + 2 * t;
            u32 c = u32(g_vdp2_cram[at]) << 8 | g_vdp2_cram[at + 1];
            // Brightness weighs blue 1, red 2 and green 4, so a white dot counts 7 x 31 = 217.
            sum += i64((c >> 10) & 31) + 2 * i64(c & 31) + 4 * i64((c >> 5) & 31);
            n++;
            xmin = std::min(xmin, i % 64);
            xmax = std::max(xmax, i % 64);
        }
        // An empty band counts as fully lit, which also avoids dividing by zero. In band 0 a mean
        // of 20 gives 15 x 20 / 40 = 7; a mean of 5 gives 1, which the next line raises to 4.
        i32 level = n == 0 ? 15 : i32(std::min<i64>(15, 15 * sum / (n * kBandWeight[band])));
        cell.level[band] = std::max(level, 4);
    }
    // The narrower the drawn outline, the later the frame: a span of 53 or more gives 0, 48 gives
    // 5, 45 or less gives 8. An empty texture leaves 64 - 0 + 53, which also ends at 8.
    cell.frame = std::min(8, std::max(0, xmin - xmax + 53));
}

u32 texel(u32 srca, u32 index) {
    if (srca < 0x200000) {
        // Only rows 16 to 103 of the 160 x 120 sprite hold the portrait; the rest is transparent.
        if (index < 2560 || index > 16639) return 0;
        u32 x = index % 160, y = index / 160;
        // The row is scaled and cut to a whole number before the multiplication by 168; in another
        // order the offset would land partway along a row.
        u32 e = card_byte(kPortrait + (y - 16) * 92 / 88 * 168 + x * 168 / 160);
        return e == 255 ? 0 : e;
    }
    if (srca < 0x300000) {
        u64 at = u64(srca - 0x200000) + index;
        return at < frames.size() ? frames[size_t(at)] : 0;
    }
    return launch_texel(srca - 0x300000, index);
}

u16 sprite_colour(u16 code) {
    // Eight big-endian colours from byte 144 of the web data on: code 0x78F3 reads bytes 150 and
    // 151.
    if (code >= 0x78F0 && code <= 0x78F7 && (fourth[0] || fourth[1] || legacy)) {
        const u8* web = legacy ? legacy_web_data : web_data;
        u32 at = 144 + 2 * u32(code - 0x78F0);
        return u16(web[at] << 8 | web[at + 1]);
    }
    if ((code >> 8) == 0x7A) return card_colour(kPortraitPalette + 2 * u32(code & 0xFF));
    u16 c = frame_colour(code & 0x0F);
    if ((code >> 8) != 0x7B) return c;
    u32 level = (code >> 4) & 0x0F;
    // Rounds to nearest, and level 15 leaves a channel unchanged; 31 at level 4 becomes 131 / 15 =
    // 8.
    auto scale = [&](u32 channel) { return (channel * level + 7) / 15; };
    return u16(0x8000 | scale(c & 31) | scale((c >> 5) & 31) << 5 | scale((c >> 10) & 31) << 10);
}

// Returns -1 where there is no replacement for the dot, 0 for a transparent caption dot, and
// otherwise a colour with bit 15 set.
i32 panel(int layer, int x, int y, u32 plane) {
    if (x < 0 || y < 0 || x > 351 || y > 223) return -1;
    if (layer == 3) {
        u32 p = y >= 128 ? 1 : 0;
        if (!fourth[p]) return -1;
        int bx = p == 0 ? 200 : 16, by = p == 0 ? 64 : 128;
        if (x < bx || x > bx + 151 || y < by || y > by + 31) return -1;
        u32 at = (plane + (p == 0 ? 0x438 : 0x80A)) & 0x7FFFE;
        u32 word = u32(g_vdp2_vram[at]) << 8 | g_vdp2_vram[at + 1];
        if (word != 0x5C10 && word != 0x3C04) return -1;  // the game's own caption is not there
        // Squeezes the 152 screen columns onto 144 caption columns: the last, 151, reads 143.
        u32 index = u32(y - by) * 144 + u32(18 * (x - bx) / 19);
        if (english) {
            u32 e = card_byte(kCaptionEnglish + index);
            return e > 215 ? 0 : grey(31 - (e >> 3));
        }
        u32 e = card_byte(kCaptionJapanese + index);
        return e == 0 ? 0 : i32(0x8000 | card_colour(kCaptionPalette + 2 * e));
    }
    if (layer == 1) {
        if (!(wram16(arcade ? 0x060BD9A2 : 0x060C5526) & 0x40)) return -1;
        if (y >= 96 && y <= 127) return -1;
        // The halves run opposite to the caption's: here the upper one belongs to player index 1.
        u32 p = y < 128 ? 1 : 0;
        if (!fourth[p]) return -1;
        u32 u = u32(x) * 320 / 352;
        u32 v = u32(p == 1 ? y : y - 128) * 88 / 96;
        // The text is 218 columns wide, and x = 239 maps to u = 217, its last; further right the
        // panel picture shows through.
        if (english && x <= 239) return grey(card_byte(kPanelEnglish + v * 218 + u) >> 3);
        return i32(0x8000 | card_colour(kPanelPalette + 2 * card_byte(kPanel + v * 320 + u)));
    }
    return -1;
}

// Steps a player's choice around ships 1 to 4 and updates that player's fourth flag. Ship 4 is
// returned as 2, so the flag alone tells it from ship 2, which is why the flags are asked before
// the choice bytes.
u32 move(u32 player, bool forward, bool skip_other) {
    player &= 1;
    u32 other = player ^ 1;
    i32 b = fourth[player] ? 4 : i32(choice(player));
    i32 o = fourth[other] ? 4 : i32(choice(other));
    i32 s = forward ? 1 : -1;
    // The added 4 keeps the remainder from going negative: back from ship 1 gives -1, then 3, then
    // ship 4.
    auto step = [s](i32 ship) { return (((ship - 1 + s) % 4) + 4) % 4 + 1; };
    i32 d = step(b);
    // One more step is enough, since the ship after the other player's can't be the same one.
    if (skip_other && d == o) d = step(d);
    fourth[player] = d == 4;
    return d == 4 ? 2 : u32(d);
}

}  // namespace roster
