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
// bits the offset). While g_colour_quiet_mode equals the low byte of TVMD
// (which sets the visible lines), no store can make a record until the
// raster line changes or the records are replaced: the direct path then
// calls no hook. kColourRecordDue, which no byte equals, means one may.
void stv_record_colour_write(u32 address, u32 value, int size);
inline constexpr u16 kColourRecordDue = 0x100;
extern u16 g_colour_quiet_mode;

// The colour RAM image in force for raster line `line` of the current field:
// a change made during line L shows from line L + 1. Never null.
const u8* stv_palette_at_line(int line);
// The board firmware's clock change: the clock restarts at the line in
// progress, silent until quiet_until.
void stv_video_clock_reset(u64 quiet_until);
// When the next vertical sync begins (now while one runs).
u64 stv_video_next_vsync();
