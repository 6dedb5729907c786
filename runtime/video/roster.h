// The fourth ship's pictures in the game's own drawing: VDP1 sprites of the
// ship, its portrait and its launch sprite are redirected to roster texture
// sources beyond VRAM, with palette codes 0x79xx-0x7Bxx that only the roster
// turns into colours; the select panel and launch caption are drawn over VDP2
// layers; and the ship choice steps through four ships.
//
// Roster texture sources (a command's texture address, beyond 512 KiB of VRAM):
//   0x100000          the portrait
//   0x200000 + 1600i  ship frame i (40 x 40)
//   0x300000 + p      player p's launch cell
#pragma once
#include <vector>
#include "runtime/core/memory.h"
#include "runtime/core/types.h"

namespace roster {

// fourth, available, legacy, web_data and legacy_web_data live with the work
// RAM (runtime/core/memory.h): the extension window reads them.
extern bool enabled;  // the fourth ship is offered in this run
extern bool arcade;   // the arcade program runs: its work-RAM addresses apply
extern bool english;  // English captions
extern std::vector<u8> frames;  // ilvo.bin, 128030 bytes
extern std::vector<u8> card;    // ilvo-select.bin, 73072 bytes

struct LaunchCell {
    i32 frame;
    i32 level[8];
};
extern LaunchCell launch_cells[2];

// Called for every command before it is decoded; may redirect the texture and
// replace the colour code.
void sprite(u32& srca, u16& colr, u16 ctrl, int width, int height, const u8* vram);
void prepare_launch_cell(u32 player, const u8* texture);
// The 8-bit texel e of a roster source at texel index (0 = transparent).
u32 texel(u32 srca, u32 index);
// The 15-bit colour (bit 15 as returned) of a roster palette code.
u16 sprite_colour(u16 code);
// The select panel (layer 1) or launch caption (layer 3) at (x, y): -1 where the
// layer draws normally, 0 for a transparent dot, else a colour with bit 15 set.
i32 panel(int layer, int x, int y, u32 plane);
// Steps a player's ship choice; the result is the ship the game is told.
u32 move(u32 player, bool forward, bool skip_other);

}  // namespace roster
