// One layer's dot at one screen position: scroll screens from pattern names and
// characters or bitmaps, the rotation screen's bitmap, and the sprite layer
// from the VDP1 framebuffer through the sprite data types; plus the per-line
// line scroll and windows. Records are built once per band and copied per line
// routine, since the tile cache and line scroll write into the copies.
#pragma once
#include <memory>

#include "runtime/core/types.h"
#include "runtime/video/frame.h"
#include "runtime/video/video.h"

namespace saturn_options {
struct Cell;
}

namespace vdp2 {

struct Pix {
    u32 colour; // 0x00RRGGBB
    u8 priority;
    u8 ratio;
    u8 cc;       // colour calculation enabled
    u8 offset;   // colour offset enabled
    u8 offset_b; // offset set B
    u8 special_priority;
    u8 special_cc;
    u8 msb;
    u8 msb_shadow; // sprite only: the dot shadows the sprite itself
};

// Colour RAM for one band: colour | MSB << 31 for every index of the mode's mask,
// and the same as a line buffer's packed dot (bit 31 set, the MSB in bit 24).
struct Palette {
    u32 entry[2048];
    u32 packed[2048];
    u32 mask;
    u32 mode;
    u64 generation; // a number of its own for each build: the layers' colour tables are keyed by it
};

struct Nbg {
    const saturn_options::Cell* overlay = nullptr;
    i32 panel_layer = -1;
    bool patches = false;
    bool enabled = false;
    bool transparent_shown = false;
    bool bitmap = false;
    bool large = false;
    bool one_word = false;
    bool supplement_mode = false;
    mutable i32 cache_column = -1;
    mutable i32 cache_line = 0;
    // The cached tile row (a cache: nbg_pixel updates it through a const record).
    mutable u32 cell_address = 0;
    mutable u32 palette = 0;
    mutable i32 row = 0;
    mutable i32 flip = 0;
    mutable u8 cell_special_priority = 0;
    mutable u8 cell_special_cc = 0;
    mutable bool row_empty = false;
    i32 colours = 0; // 0 = 16, 1 = 256, 2 = 2048, 3 = 32768 RGB, 4 = 16M RGB
    u16 supplement = 0;
    i32 plane_w = 1, plane_h = 1;
    u32 planes[4] = {};
    i32 page_size = 0;
    i32 bitmap_w = 512, bitmap_h = 256;
    u32 bitmap_base = 0;
    u16 bitmap_palette = 0;
    u8 bitmap_special_priority = 0;
    u8 bitmap_special_cc = 0;
    u32 cram_offset = 0;
    u32 x_scroll = 0, y_scroll = 0; // 8 fraction bits
    i32 x_step = 0x100, y_step = 0x100;
    u8 priority = 0;
    u8 ratio = 0;
    u8 cc_on = 0;
    u8 offset_on = 0;
    u8 offset_b = 0;
    const Palette* cram = nullptr;
    // Palette layers: the packed dot of each colour RAM index past the layer's
    // offset (bank + code), 0 where the code is a transparent 0; shared by the
    // record's copies, which the line routines make.
    std::shared_ptr<const u32[]> colour_dots;
};

// The sprite layer's set-up for one band.
struct Sprite {
    u32 type = 0;
    u32 pri_shift = 0, pri_mask = 0, ratio_shift = 0, ratio_mask = 0, colour_mask = 0;
    bool rgb_mode = false;    // SPCTL bit 5
    bool window_bit = false;  // SPCTL bit 4
    bool shadow_zero = false; // SDCTL bit 8: an MSB dot of colour 0 is a shadow
    u8 priorities[8] = {};
    u8 ratios[8] = {};
    u32 cram_offset = 0;
    u32 cc_condition = 0, cc_number = 0;
    bool cc_on = false, offset_on = false, offset_b = false;
    bool roster_codes = false; // the fourth ship flies: 0x79xx-0x7Bxx are roster codes
    bool roster_78 = false;    // 0x78F0-0x78F7 are the fourth ship's colours
    const Palette* cram = nullptr;
    // The rotated framebuffer (VDP1 TVMR bit 1).
    bool rotated = false;
    bool x_reread = false, y_reread = false;
    i32 sx = 0, dsx = 0, dx = 0, sy = 0, dsy = 0, dy = 0;
};

struct WindowLine {
    i32 start, end;
    bool inside;
};

void build_palette(Palette& p, const u8* colours = g_vdp2_cram);
// NBG k's record from the registers.
void build_nbg(Nbg& g, int k, const Palette* cram);
// The record's colour_dots from its colour RAM, offset and colours.
void build_colour_dots(Nbg& g);
void build_sprite(Sprite& sp, const Palette* cram, u32 rotation_table);

// Applies NBG n's (0 or 1) line scroll table for an interlaced line to the line
// routine's copy; control is the NBG's byte of SCRCTL.
void set_line_scroll(Nbg& line_copy, const Nbg& band, int n, int line, u32 control);
// Window n on an interlaced line: its start and end x and whether the line is inside.
WindowLine window_line(int n, int line, bool interlace);
// The NBG's dot; false where nothing is drawn. Updates the record's tile cache.
bool nbg_pixel(const Nbg& g, int x, int line, Pix& out);
// Dot (x, y) of a character row or bitmap `width` dots wide at VRAM byte base.
bool dot(const Nbg& g, u32 base, int x, int y, int width, u32 palette, Pix& out);
// A whole line of a layer, packed: bit 31 set where there is a dot, then bit 26
// special colour calculation, 25 special priority, 24 colour MSB and the colour.
// Dots where cut[x] is set (cut may be null) are not fetched.
void nbg_line(const Nbg& g, int line, int width, const u8* cut, u32* out);
// RBG0's bitmap along a line from the rotation start (x0, y0) and steps (dx, dy), 26 fraction bits.
void rbg_line(const Nbg& g, u32 over, i64 x0, i64 dx, i64 y0, i64 dy, int width, const u8* cut, u32* out);
// The sprite layer's raw dot, through the rotated framebuffer when VDP1 TVMR bit 1 is set.
u16 sprite_dot(const Sprite& sp, int x, int line, bool interlace);
// 0 nothing, 1 a sprite dot, 2 a shadow dot (out.priority is the shadow's priority).
int sprite_pixel(const Sprite& sp, u16 code, Pix& out);

// Whether the loops written for AVX2 (the scroll screens' cell rows, the
// compositor's choice of screens) run, where the host has it; the tests clear
// it to hold them against the plain loops.
extern bool use_avx2;

// The rotation parameter table A's VRAM byte address.
u32 rotation_table();

// vdp2_compose_lines in its plain form, one dot at a time on the calling
// thread: the reference its faster form is checked against.
void compose_lines_plain(Frame& frame, int first, int last);

} // namespace vdp2
