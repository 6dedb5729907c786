// The stage 7 overlay's routines: the stage sequence's services and tail
// entries and its drift particle, and the mode-4 screen's cue services.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/overlay_code.h"
#include "recompiled/saturn/stg_e/module.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"
#include "runtime/core/frame.h"

namespace p_stg_e {

void f_060E129E(SH2Context& ctx); // sequence step's tail: step (+0.8, r5)
void f_060E12E6(SH2Context& ctx); // sequence step's tail: step (+0.8, 0)
void f_060E13E2(SH2Context& ctx); // posts r4 as the sequence event
void f_060E13EE(SH2Context& ctx); // NBG0 command r4: picture, ratio and fade
void f_060E156C(SH2Context& ctx); // event 0x100's sprite object (object handler)
void f_060E1700(SH2Context& ctx); // ship-variant sprite object (object handler)
void f_060E1A58(SH2Context& ctx); // drift particle (object handler)
void f_060E1B82(SH2Context& ctx); // two-stage object: its children spawned, then handed over
void f_060E1DA0(SH2Context& ctx); // two-stage object: run, then wander

void f_060E210C(SH2Context& ctx); // the mode-4 screen: its loop while mode_byte is 4
void f_060E2D50(SH2Context& ctx); // player ship figure (object handler)

void f_060E32C2(SH2Context& ctx); // screen flags |= mask
void f_060E32DC(SH2Context& ctx); // screen cues |= mask
void f_060E32E8(SH2Context& ctx); // screen cues &= ~mask
void f_060E3AFC(SH2Context& ctx); // placeholder object: freed on its first frame

void f_060E6A50(SH2Context& ctx); // menu choices brought into range
void f_060E6AA0(SH2Context& ctx); // pad bits r4 as a step: -1, 0 or +1
void f_060E6ACC(SH2Context& ctx); // ship choice stepped from the pad
void f_060E6B30(SH2Context& ctx); // stage choice stepped by pad bits r4
void f_060E6BA0(SH2Context& ctx); // ranking category stepped from the pad
void f_060E6BD4(SH2Context& ctx); // menu row r4 drawn with cell adder r5
void f_060E6C7E(SH2Context& ctx); // the current row's panel for the blink phase
void f_060E6CA6(SH2Context& ctx); // picture of ship r4
void f_060E6CEA(SH2Context& ctx); // backdrop back over the ship picture
void f_060E6D0A(SH2Context& ctx); // VRAM start and the picture map cleared
void f_060E6D22(SH2Context& ctx); // picture of stage r4
void f_060E6DB0(SH2Context& ctx); // ranking row r6 of record r4 at r5: place, name, score, mark
void f_060E7188(SH2Context& ctx); // ranking row of record r4 at r5: date, name, score, mark
void f_060E736C(SH2Context& ctx); // the same row's score loop entered at a pass's first glyph
void f_060E7574(SH2Context& ctx); // ranking panel, places view
void f_060E7632(SH2Context& ctx); // its category name loop entered at a character
void f_060E76E0(SH2Context& ctx); // ranking panel, dates view
void f_060E7758(SH2Context& ctx); // its category name loop entered at a character
void f_060E7674(SH2Context& ctx); // ranking panel erased
void f_060E779A(SH2Context& ctx); // brackets around the category name blinked
void f_060E7854(SH2Context& ctx); // page viewer r4's fixed picture
void f_060E78D0(SH2Context& ctx); // page viewer r4's panel of item r5 in layout r6
void f_060E7896(SH2Context& ctx); // page viewer r4's two areas cleared
void f_060E79A6(SH2Context& ctx); // page viewer r4's marker for phase r5
void f_060E79FC(SH2Context& ctx); // page picture of item r4 in layout r5
void f_060E7A98(SH2Context& ctx); // NBG0's level r4 on colour offset B
void f_060E7AC6(SH2Context& ctx); // NBG0's level one step toward its target
void f_060E7B0E(SH2Context& ctx); // the backdrop picture streamed again
void f_060E7B54(SH2Context& ctx); // menu left for play with its choices
void f_060E7BC8(SH2Context& ctx); // menu left for mode 2
void f_060E875C(SH2Context& ctx); // menu backgrounds moved toward the state's place
void f_060E8850(SH2Context& ctx); // menu pages' data file streamed one step
void f_060E3804(SH2Context& ctx); // alternate-frame sprite on entry 8 (object handler)
void f_060E372E(SH2Context& ctx); // wandering particle thrown out by a parent (object handler)
void f_060E38CA(SH2Context& ctx); // display piece on a linked entry (object handler)
void f_060E32F6(SH2Context& ctx); // emitter part riding on a parent (object handler)
void f_060E7C88(SH2Context& ctx); // the mode-8 screen: its loop while mode_byte is 8
void f_060E3B38(SH2Context& ctx); // the mode-15 screen entered at its loop head
void f_060E5132(SH2Context& ctx); // the mode-15 screen entered at its frame's tail

void f_060E0000(SH2Context& ctx); // stage 7 set-up: VDP2 layout, entries, palette, camera
void f_060E0298(SH2Context& ctx); // the end-of-game sequence screen: its loop while mode_byte is 5
void f_060E0B9E(SH2Context& ctx); // one frame of the end-of-game sequence, drawn
void f_060E0C60(SH2Context& ctx); // the sequence's screen effects: its request, then the scrolls
void f_060E11BA(SH2Context& ctx); // the screen effects' plain NBG0 drift, entered by address

using p_mnk::OverlayCode;

} // namespace p_stg_e

// The scene objects of the large screen routine (object handlers).
namespace p_stg_e {
void f_060E5C16(SH2Context& ctx); // tethered child of the launcher
void f_060E5FB8(SH2Context& ctx); // lead flyer that publishes the follow shift
void f_060E624C(SH2Context& ctx); // launcher of tethered children
void f_060E64E2(SH2Context& ctx); // cued flyer with its departure run
void f_060E66C4(SH2Context& ctx); // shrinking effect riding on a parent
void f_060E6786(SH2Context& ctx); // delayed flyer, 240 frames
void f_060E6868(SH2Context& ctx); // delayed flyer, 180 frames
void f_060E6962(SH2Context& ctx); // delayed flyer, 30 frames
} // namespace p_stg_e
