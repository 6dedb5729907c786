// The arcade board's additions to the field clock and the VDP2 compositor:
// colour RAM as each raster line saw it, the clock's quiet restart, and the
// per-VBlank board work.
#pragma once
#include <vector>

#include "runtime/core/types.h"

// Colour RAM as it was just before the first change made during line.
struct RasterPalette {
    u16 line;
    u8 colours[0x1000];
};
// The current field's records, lines strictly increasing; emptied at line 0.
extern std::vector<RasterPalette> raster_palettes;

// The colour record's hook before a colour RAM store at address (its low 12
// bits the offset). Once it finds that no store can make a record until the
// raster line changes, the records are replaced or TVMD (which sets the
// visible lines) is written, the direct path calls it no more until then.
void stv_record_colour_write(u32 address, u32 value, int size);
// For a colour RAM store of 1, 2 or 4 bytes (index 0-2), the bits of its
// offset in the bus's direct path that send it out of line, to the hook: the
// graphics bus's (scu.h's g_scu_paced_bits), and all of them while a store
// may record, so that the direct path tests both at once.
extern u32 g_colour_store_bits[3];
// Takes g_scu_paced_bits again after they change.
void stv_colour_store_bits_renew();
// A CPU write of size (1, 2 or 4) bytes of the VDP2's registers at address
// (its low 9 bits the offset, wrapping at 512): one that may reach TVMD's low
// byte, which sets the visible lines, lets a store record.
void stv_record_colour_due();
inline void stv_note_vdp2_register_write(u32 address, int size) {
    if (((size == 4 ? address + 2 : address) & 0x1FC) == 0) [[unlikely]]
        stv_record_colour_due();
}

// The colour RAM image in force for raster line `line` of the current field:
// a change made during line L shows from line L + 1. Never null.
const u8* stv_palette_at_line(int line);
// The board firmware's clock change: the clock restarts at the line in
// progress, silent until quiet_until.
void stv_video_clock_reset(u64 quiet_until);
// When the next vertical sync begins (now while one runs).
u64 stv_video_next_vsync();
