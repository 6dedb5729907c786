// The large screen routine's loop test, its tile block writer and the
// handlers of the objects its scenes spawn, with the overlay data and work
// longs they use. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

void f_060E3B1C(SH2Context& ctx); // the large screen where the main loop calls it: saves, then the loop test
void f_060E520E(SH2Context& ctx); // the large screen's loop test: another frame while mode_byte is 15
void f_060E5232(
    SH2Context& ctx); // block of consecutive cells at r4 from tile block entry r5; r0 = just right of it
void f_060E52F4(SH2Context& ctx); // scenery: fixed on screen (object handler)
void f_060E5342(SH2Context& ctx); // scenery: still, its pattern stepped up after a delay (object handler)
void f_060E5400(SH2Context& ctx); // scenery: bobbing on a wave with NBG0 (object handler)
void f_060E546C(SH2Context& ctx); // scenery: drifting in x, y and z (object handler)
void f_060E54C6(SH2Context& ctx); // scenery: still (object handler)
void f_060E5538(SH2Context& ctx); // scenery: drifting down (object handler)
void f_060E5580(SH2Context& ctx); // scenery: drifting toward the camera (object handler)
void f_060E55C8(SH2Context& ctx); // scenery: falling with NBG2, removed at 192.0 (object handler)
void f_060E567C(SH2Context& ctx); // shot-firing object with NBG2 (object handler)
void f_060E5814(SH2Context& ctx); // drifting shot emitter with its colour flash (object handler)
void f_060E59BE(SH2Context& ctx); // the shot-firing object's shrinking child (object handler)
void f_060E5A86(SH2Context& ctx); // decelerating scatter object (object handler)
void f_060E5B9C(SH2Context& ctx); // scenery: drifting with NBG2, unprojected (object handler)

// The large screen's loop head, entered again after each frame's test.
constexpr u32 kLargeScreenLoopHead = 0x060E3B38;

// Per-frame scroll steps that the screen subtracts from its scroll screens
// after the objects ran: NBG0 x, y and NBG1 x, y in 16.16, NBG2 x, y whole.
constexpr u32 kNbg0StepY = kViewDrift + 4;
constexpr u32 kNbg2Steps = kViewDrift + 16;

// Eleven entries of width, height and first value, halfwords each.
constexpr u32 kTileBlockTable = 0x060EC5F4;
constexpr u32 kTileBlockTableBytes = 66;

} // namespace p_stg_e
