// English option screens and the fourth ship's status-bar patches. The screens
// are recognised by words the game leaves in VDP2 VRAM: 0x5E184 holds the
// screen's identity, and the highlight state of each entry shows in the colour
// bytes of its own pattern names.
#include "runtime/video/vdp2_english.h"

#include <algorithm>
#include <string>

#include "runtime/core/memory.h"
#include "runtime/video/roster.h"
#include "runtime/video/vdp2_regs.h"

namespace saturn_options {

Grid options;
Grid options_highlight;

namespace {

// Gives the character's place in the font: a-z are 1 to 26, A-Z 27 to 52, 1-9 53 to 61 and 0 is
// 62. Everything else, spaces included, gets 0.
u32 glyph(char c) {
    if (c >= 'a' && c <= 'z') return u32(c - 'a' + 1);
    if (c >= 'A' && c <= 'Z') return u32(c - 'A' + 27);
    if (c >= '1' && c <= '9') return u32(c - '1' + 53);
    if (c == '0') return 62;
    return 0;
}

} // namespace

// A glyph is two font characters high, the lower one 0x40 after the upper. At x_scale 1 and
// y_scale 2 it fills one column and four rows: two rows for each character, with y_offset 0 then
// 4. A space also writes cells, so it covers the layer beneath instead of letting it through.
void text(Grid& grid, int column, int row, std::string_view t, u8 palette, int x_scale, int y_scale) {
    if (t.empty() || y_scale == 0 || x_scale < 1) return;
    u8 scale = u8(((x_scale - 1) | (2 * y_scale - 2)) & 0xFF);
    int h = std::max(2 * y_scale, 1);
    int at = column;
    for (char c : t) {
        int first = at;
        at += x_scale;
        // The end column is tested before anything is drawn, so a glyph ending exactly at column
        // 44 fits, while one that would cross it is dropped whole with the rest of the text.
        if (at > kColumns) return;
        u16 top = u16(0x3EC0 + glyph(c));
        for (int i = 0; i < h; i++) {
            int r = row + i;
            if (r < 0 || r >= kRows) continue;
            for (int j = 0; j < x_scale; j++) {
                int col = first + j;
                if (col < 0) continue;
                Cell& cell = grid[size_t(r * kColumns + col)];
                cell.character = u16(top + 0x40 * (i / y_scale));
                cell.palette = palette;
                cell.scale = scale;
                cell.x_offset = u8(4 * j);
                cell.y_offset = u8(4 * (i % y_scale));
            }
        }
    }
}

} // namespace saturn_options

namespace vdp2 {

namespace {

using saturn_options::Grid;
using saturn_options::text;

constexpr const char* kLabels[6] = {"Difficulty",  "Controller setup", "Audio mode",
                                    "High scores", "Sound test",       "Audio balance"};
constexpr const char* kDifficulties[8] = {"Easiest",       "Easier",      "Easy",   "Normal",
                                          "Arcade normal", "Challenging", "Brutal", "Extreme"};
// Indexed by the sound number, 0 to 21; build_options rejects larger numbers before the lookup.
constexpr const char* kTitles[22] = {
    "Kobarei Scroll",   "Coin Sound",         "Pilot Selection",  "Ignition and Launch", "Over Ota Ward",
    "Gambiter Appears", "Satellite Orbit",    "Into the Abyss",   "Through the Clouds",  "Gale of Descenter",
    "Shadowed City",    "Victimizer Assault", "Arctic Oil Base",  "Swirling Sea Wind",   "Mars Entry",
    "Surface Barrage",  "Arsenal Explosion",  "Gambiter Returns", "Final Curtain",       "Kobarei Funeral",
    "High Earners",     "Company Offices"};
constexpr const char* kSuffixes[5] = {"st", "nd", "rd", "th", "th"};

// The values index kScreenTitles in arm_overlays, so both must keep the same order.
enum Screen { kNone, kOptions, kControls, kScores };

// Full CPU addresses; the readers mask them with 0xFFFFF to get an offset into high work RAM, so
// 0x0608DA80 becomes 0x8DA80.
u32 mode_address() {
    return roster::arcade ? 0x0608DA80 : 0x0608FFB8;
}
u32 mode_byte() {
    return wram::get8(g_wram_h, mode_address() & 0xFFFFF);
}
u32 sub_mode_byte() {
    return wram::get8(g_wram_h, (mode_address() + 1) & 0xFFFFF);
}

// Both ends are inclusive and nothing is clipped, so callers must stay within rows 0 to 55 and
// columns 0 to 43. It overwrites whatever is in the cells, so it must run before the text that
// goes there.
void hide(Grid& grid, int row0, int row1, int col0, int col1) {
    for (int r = row0; r <= row1; r++)
        for (int c = col0; c <= col1; c++)
            grid[size_t(r * saturn_options::kColumns + c)].character = 1;
}

void build_options(Grid& o, Grid& hl) {
    hide(o, 11, 14, 1, 43);
    hide(o, 15, 15, 23, 42);
    hide(o, 16, 19, 1, 19);
    hide(o, 16, 19, 23, 42);
    hide(o, 21, 24, 1, 19);
    hide(o, 21, 24, 22, 39);
    hide(o, 26, 29, 1, 19);
    hide(o, 31, 34, 1, 19);
    hide(o, 36, 39, 1, 22);
    hide(o, 41, 44, 10, 17);
    hide(o, 41, 44, 32, 42);
    hide(hl, 11, 14, 1, 43);
    hide(hl, 16, 19, 1, 19);
    hide(hl, 21, 24, 1, 19);
    hide(hl, 21, 24, 22, 39);
    hide(hl, 26, 29, 1, 19);
    hide(hl, 31, 34, 1, 19);
    hide(hl, 36, 39, 1, 22);
    hide(hl, 41, 44, 10, 17);
    hide(hl, 41, 44, 32, 42);

    static constexpr u32 kLabelColumn[6] = {6, 4, 5, 2, 2, 2};
    for (u32 l = 0; l < 6; l++) {
        int row = 11 + 5 * int(l);
        text(o, 2, row, kLabels[l], 1, 1, 2);
        // Labels are five rows apart, and 0x280 bytes is five rows of 64 two-byte names. Label 1
        // is read at 0x72888. The top four bits are the name's palette, and any value but 0 is
        // reused to draw the highlight.
        u32 b = vram8(0x72600 + 0x280 * l + 2 * kLabelColumn[l]);
        if (b >= 0x10) text(hl, 2, row, kLabels[l], u8(b >> 4), 1, 2);
    }
    text(o, 18, 11, "Easy", 2, 1, 2);
    text(o, 39, 11, "Hard", 2, 1, 2);
    for (u32 m = 0; m < 8; m++) {
        char digit[2] = {char('1' + m), 0};
        text(o, 23 + 2 * int(m), 11, digit, 1, 1, 2);
        if ((vram8(0x72630 + 4 * m) >> 4) == 2) {
            text(hl, 23 + 2 * int(m), 11, digit, 2, 1, 2);
            std::string_view name = kDifficulties[m];
            // Right-aligned to end at column 41: "Easiest" has 7 letters and starts at column 35.
            text(o, 42 - int(name.size()), 16, name, 3, 1, 2);
        }
    }
    text(o, 23, 21, "Stereo", 1, 1, 2);
    text(o, 33, 21, "Mono", 1, 1, 2);
    if ((vram8(0x72B2E) >> 4) == 2) text(hl, 23, 21, "Stereo", 2, 1, 2);
    if ((vram8(0x72B40) >> 4) == 2) text(hl, 33, 21, "Mono", 2, 1, 2);
    text(o, 10, 41, "Music", 2, 1, 2);
    text(o, 32, 41, "Effects", 2, 1, 2);
    if ((vram8(0x73514) >> 4) == 1) text(hl, 10, 41, "Music", 1, 1, 2);
    if ((vram8(0x73540) >> 4) == 1) text(hl, 32, 41, "Effects", 1, 1, 2);

    // The sound test number: three digit characters of the game's font.
    int digits[3];
    u32 first_word = vram16(0x7302A);
    for (int i = 0; i < 3; i++) {
        u32 w = vram16(0x7302A + 4 * u32(i));
        // The low 12 bits of the name are the character. Digits are two characters apart from 167,
        // so 167 is 0, 169 is 1 and 185 is 9. Any other value returns early and leaves the game's
        // own number showing.
        i32 v = i32(((w >> 8) & 0xF) << 8 | (w & 0xFF)) - 167;
        if (v < 0 || v > 18 || !(w & 1)) return;
        digits[i] = v / 2;
    }
    // Digits 0, 1, 2 give 12, "Arctic Oil Base". The limit of 21 keeps the index inside kTitles
    // and means the first printed digit can be a fixed 0.
    int n = 100 * digits[0] + 10 * digits[1] + digits[2];
    if (n > 21) return;
    hide(hl, 31, 34, 20, 43);
    u8 palette = u8(first_word >> 12);
    char number[4] = {'0', char('0' + n / 10), char('0' + n % 10), 0};
    text(hl, 17, 31, number, palette, 1, 2);
    text(hl, 23, 31, kTitles[n], palette, 1, 2);
}

void build_scores(Grid& o) {
    hide(o, 4, 10, 27, 43);
    for (int j = 0; j < 5; j++)
        hide(o, 12 + 8 * j, 17 + 8 * j, 4, 6);
    text(o, 27, 4, "Continues do not", 2, 1, 1);
    text(o, 27, 7, "count for scores", 2, 1, 1);
    for (int j = 0; j < 5; j++)
        text(o, 4, 14 + 8 * j, kSuffixes[j], 10, 1, 2);
}

Screen recognise() {
    // The arcade game's screens have no replacement text.
    if (roster::arcade || !roster::english || mode_byte() != 16) return kNone;
    // The VRAM word is consulted only once the mode byte is 16; in other modes the same address
    // does not count as a screen.
    switch (vram16(0x5E184)) {
    case 0x0C01:
        return kOptions;
    case 0x0A01:
        return kControls;
    case 0x0BAA:
        return kScores;
    default:
        return kNone;
    }
}

} // namespace

void arm_overlays(Nbg (&nbg)[4]) {
    using saturn_options::options;
    using saturn_options::options_highlight;
    Screen screen = recognise();
    if (screen != kNone) {
        // Both grids are cleared first, so text from the previously shown screen cannot linger.
        // The records keep pointers to these globals, and the next call rewrites the cells in
        // place.
        options.fill({});
        options_highlight.fill({});
        hide(options, 3, 8, 2, 21);
        static constexpr const char* kScreenTitles[4] = {"", "OPTIONS", "CONTROLS", "SCORES"};
        text(options, 2, 4, kScreenTitles[screen], 10, 2, 2);
        if (screen == kOptions) build_options(options, options_highlight);
        if (screen == kScores) build_scores(options);
        nbg[1].overlay = options.data();
        nbg[3].overlay = options_highlight.data();
    }

    bool ship = roster::fourth[0] || roster::fourth[1];
    u32 select_mode = roster::arcade ? 10 : 11;
    u32 mode = mode_byte();
    bool panels = roster::available && ship &&
                  (mode == select_mode || ((reg(0x20) & 0x1F) == 0x0B && mode == 4 && sub_mode_byte() == 0));
    for (int k = 0; k < 4; k++)
        nbg[k].panel_layer = panels ? k : -1;
    // The patches replace status-bar names on NBG3 only, and stay off in the mode where the panels
    // are drawn.
    nbg[3].patches = roster::available && (roster::enabled || ship) && mode != select_mode;
}

int overlay_dot(const Nbg& g, int x, int line, Pix& out) {
    if (x > 351 || line > 447 || x < 0 || line < 0) return -1;
    const saturn_options::Cell& cell = g.overlay[(line >> 3) * saturn_options::kColumns + (x >> 3)];
    if (cell.character == 0) return -1;
    if (cell.character == 1) return 0;
    // A doubled cell shows half a character, each dot twice. With the width bit set and x_offset
    // 4, x & 7 = 5 gives 2 + 4 = column 6.
    u32 cx = u32((x & 7) >> (cell.scale & 1)) + cell.x_offset;
    u32 cy = u32((line & 7) >> ((cell.scale >> 1) & 1)) + cell.y_offset;
    u32 b = vram8(u32(cell.character) * 32 + cy * 4 + cx / 2);
    u32 v = cx & 1 ? b & 15 : b >> 4;
    if (v == 0) return 0;
    // For palettes 0 to 3 every visible code except 1 is flattened to 15, leaving two colours per
    // glyph. Palette 2 with code 15 then reads colour entry 0x62F.
    if (cell.palette <= 3 && v != 1) v = 15;
    u32 e = g.cram->entry[((u32(cell.palette) << 4 | v) + 0x600) & g.cram->mask];
    out.colour = e & 0xFFFFFF;
    out.msb = u8(e >> 31);
    return 1;
}

int patch_dot(const Nbg& g, int x, int line, Pix& out) {
    int p = x > 175 ? 1 : 0;
    u32 base = p ? 240 : 16;
    int d = x - int(base);
    if (d < 0 || d > 103) return -1;
    int ly = line - 8;
    // One two-byte name covers 8 dots, so base / 4 is the byte offset of the area's first column:
    // 4 for dot 16 and 60 for dot 240.
    u32 a = g.planes[0] + base / 4;
    // Decodes a one-word name as read_name does for small cells in supplement mode. A transparent
    // dot gives 0, not -1, so the game's original dot does not show through the patch.
    auto draw = [&](u32 n, int cx, int cy) {
        u32 character = ((u32(g.supplement) >> 2) & 7) << 12 | (n & 0xFFF);
        u32 palette = (n >> 12 & 0xF) | ((u32(g.supplement) >> 5) & 7) << 4;
        return dot(g, character * 32, cx & 7, cy & 7, 8, palette, out) ? 1 : 0;
    };
    if (line >= 24) {
        static constexpr char kName[] = "  IL-VO ";
        if (d <= 63 && roster::fourth[p] && vram16(a + 0x182) == 0xCA53 && vram16(a + 0x184) == 0xCA48 &&
            vram16(a + 0x186) == 0xCA49)
            return draw(0xCA00 | u32(u8(kName[d / 8])), d, ly);
        return -1;
    }
    if (d < 32 || !roster::enabled || vram16(a) != 0xCA44 || vram16(a + 2) != 0xCA45) return -1;
    // Three slots 24 dots apart are redrawn 18 dots apart, which makes room for a fourth in the
    // same 72 dots. Each is 16 dots wide with a 2-dot gap. At d = 70, f is 2 and group is 2.
    int f = (d - 32) % 18, group = (d - 32) / 18;
    if (f > 15) return 0;
    if (d <= 85) {
        u32 n;
        if (d >= 50 && d <= 67 && roster::fourth[p])
            n = 0xDB19 + u32((f >> 3) | ((ly >> 3) << 1));
        else
            n = vram16(g.planes[0] + 136 + u32(ly >> 3) * 128 +
                       ((u32(f | int(base)) >> 3) + 3 * u32(group)) * 2);
        return draw(n, f, ly);
    }
    // Offset 142 is the first name of the game's middle slot; for the fourth ship the last slot
    // stays blank unless that name is 0xDB19.
    if (roster::fourth[p] && vram16(a + 142) != 0xDB19) return 0;
    size_t at = size_t(ly) * 80 + size_t(f) * 2 + 124;
    // An index past the end of the frames reads as 0, which shows nothing.
    u32 b = at < roster::frames.size() ? roster::frames[at] : 0;
    if (b == 0) return 0;
    out.colour = rgb(roster::sprite_colour(u16(0x7900 | b)));
    out.msb = 1;
    return 1;
}

} // namespace vdp2
