// The frame drawing: the composed picture scaled and letterboxed into the
// window, optionally through the TV filter, with the runtime's overlays on top.
#pragma once
#include "runtime/core/types.h"

// The renderer's output size, refreshed by every draw.
extern i32 output_w;
extern i32 output_h;
// The TV filter's texture holds the filtered current frame.
extern bool crt_current;
// The save-slot hint shows while the steady clock (ns) is before slot_hud_until.
extern u64 slot_hud_until;
extern bool slot_occupied;
// The pause menu's state that the drawing reads: the menu is open; the run is
// stopping after Quit or "Save files".
extern bool menu_shown;
extern bool quitting;

struct PictureRect {
    i32 x, y, w, h;
    bool operator==(const PictureRect&) const = default;
};
// Where a fw x fh frame goes in a W x H output for picture scale 0 (4:3 fit),
// 1 (4:3 integer) or 2 (square pixels).
PictureRect picture_rect(i32 W, i32 H, i32 fw, i32 fh, i32 scale, bool pal);

// Draws and presents one picture.
void draw();

// A change of TV filter: the filtered texture and the filter go, and a size
// that failed before is tried again.
void drop_tv_filter();
