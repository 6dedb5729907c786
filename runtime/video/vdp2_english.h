// English text laid over the game's option, controls and score screens with the
// game's own font, and the fourth ship's additions to the game's pictures
// (status bar on NBG3, select and launch panels over any layer).
#pragma once
#include <array>
#include <string_view>

#include "runtime/core/types.h"
#include "runtime/video/vdp2_fetch.h"

namespace saturn_options {

// One 8 x 8-dot cell of a text grid.
struct Cell {
    u16 character; // 0: no overlay; 1: hide the layer's dot; else a font character
    u8 palette;
    u8 scale;    // bit 0 double width, bit 1 double height
    u8 x_offset; // 0 or 4: first dot column of the character used
    u8 y_offset; // 0 or 4: first dot row
};

constexpr int kColumns = 44;
constexpr int kRows = 56; // covers dots 0-351 of lines 0-447 (interlaced numbering)
using Grid = std::array<Cell, kColumns * kRows>;

extern Grid options;           // on NBG1
extern Grid options_highlight; // on NBG3

// Writes text into a grid in the game's font; glyphs that do not fit in the
// grid are left out.
void text(Grid& grid, int column, int row, std::string_view text, u8 palette, int x_scale, int y_scale);

} // namespace saturn_options

namespace vdp2 {

// Band setup: attaches the text grids (rebuilt while an option screen shows)
// and arms the status-bar patches and panels on the four NBG records.
void arm_overlays(Nbg (&nbg)[4]);
// The steps of nbg_pixel before the layer's own data: -1 passes on, 0 shows
// nothing, 1 a dot.
int overlay_dot(const Nbg& g, int x, int line, Pix& out);
int patch_dot(const Nbg& g, int x, int line, Pix& out);

} // namespace vdp2
