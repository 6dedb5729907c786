// The VDP2 background processor's compositor: the registers, VRAM and colour
// RAM that the field clock keeps (video.h) and the VDP1 framebuffer become
// picture lines of a Frame.
#pragma once
#include "runtime/core/types.h"
#include "runtime/video/frame.h"

class State;

// Lines of one field: 224, 240 or 256 by TVMD VRESO.
int vdp2_lines();
// Composes field lines [first, last) (non-interlaced numbering) into frame after
// giving it the current geometry; rows outside the band keep their pixels.
// Emulation thread only; bands of 32 rows or more run on the worker pool.
void vdp2_compose_lines(Frame& frame, int first, int last);
// The rank display's 16 colours (NBG3's palette 0x2C0, with colour offset).
bool vdp2_rank_palette(bool sprite_layer, u32 out[16]);
// Where a field line's colour RAM comes from, when it is not the live colour
// RAM (the arcade board keeps colour RAM as each line saw it); null: live.
void vdp2_set_line_colours(const u8* (*at_line)(int line));
// The "vdp2" save-state part: VRAM, colour RAM and registers as byte images.
void vdp2_state(State& s);
