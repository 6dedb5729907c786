// The stage background machinery: the entry table, the controller object and
// its program runners and commands, and the per-frame step and drawing of the
// layers.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_060259A8(SH2Context& ctx); // map row streamer: rows from the row stream
void f_060261F8(SH2Context& ctx); // map window streamer: rows, then columns
void f_06024308(SH2Context& ctx); // spawns the map objects of a rectangle
void f_0602456A(SH2Context& ctx); // x step of an entry
void f_0602459A(SH2Context& ctx); // y step of an entry
void f_06025944(SH2Context& ctx); // next row of the row stream, times 16
void f_060275CC(SH2Context& ctx); // copies one-word map cells into a window block
void f_060276AC(SH2Context& ctx); // copies two-word map cells into a window block
void f_06027450(SH2Context& ctx); // patches map cells, and the window near the position
void f_06027132(SH2Context& ctx); // sprite set loader (object handler)
void f_06027208(SH2Context& ctx); // starts a sprite set loader by set number
void f_06027234(SH2Context& ctx); // starts a sprite set loader by run list
void f_06027264(SH2Context& ctx); // VDP2 item streamer (object handler)
void f_060273D2(SH2Context& ctx); // starts a VDP2 item streamer
void f_06027420(SH2Context& ctx); // -1 while a streamer runs in the slots 7-13
void f_06027790(SH2Context& ctx); // part colour from its parent's
void f_060277BC(SH2Context& ctx); // resets the hit lists
void f_060277D0(SH2Context& ctx); // swaps the hit lists
} // namespace p_mnk

namespace p_mnk {
void f_06024228(SH2Context& ctx); // first free background entry, or -1
void f_06024256(SH2Context& ctx); // closes every entry with the id in r4
void f_06024EE0(SH2Context& ctx); // opens an entry from a screen configuration and a description
void f_06024D34(SH2Context& ctx); // background controller (object handler)
void f_0602416A(SH2Context& ctx); // runs the sequence and cue lists one frame
void f_060239EC(SH2Context& ctx); // one background program command
void f_060244B0(SH2Context& ctx); // entry step: ring refresh and window spawn
void f_06024456(SH2Context& ctx); // spawns the placements in the entry's window
void f_06025314(SH2Context& ctx); // full refresh of the entry's page ring
void f_06024F4C(SH2Context& ctx); // sets an entry up from a description
void f_060248DE(SH2Context& ctx); // draws one entry
void f_060244DA(SH2Context& ctx); // position step
void f_060245D4(SH2Context& ctx); // velocity toward the target velocity
void f_060246B2(SH2Context& ctx); // runs the entry's hooks
void f_060246F2(SH2Context& ctx); // layer placement from the camera
void f_0602579C(SH2Context& ctx); // velocity from the second pad

// Input sources, soft reset and control sets.
void f_06021F52(SH2Context& ctx); // input sources of the stage set up, random numbers seeded
void f_0602200E(SH2Context& ctx); // players' words primed before play
void f_0602210C(SH2Context& ctx); // players' words moved on by one frame
void f_0602231C(SH2Context& ctx); // 1 when a pad made the soft reset
void f_06022370(SH2Context& ctx); // direction and length words of the vector r4, r5
void f_060223B4(SH2Context& ctx); // player r4's custom sets reset, set 0 applied
void f_06022478(SH2Context& ctx); // control set r5 applied to player r4

// The status display.
void f_060225C4(SH2Context& ctx); // both players' flashes cleared
void f_060225F2(SH2Context& ctx); // flash r5 started for player r4
void f_06022614(SH2Context& ctx); // flash code r5 printed at r4
void f_06022698(SH2Context& ctx); // whole text layer blanked
void f_060226E0(SH2Context& ctx); // message r5 of player r4
void f_0602278C(SH2Context& ctx); // counter text
void f_060227E0(SH2Context& ctx); // status row entry r5 printed at r4
void f_060228AC(SH2Context& ctx); // countdown rows of player r4
void f_0602294A(SH2Context& ctx); // per-frame status display update
void f_06022B4A(SH2Context& ctx); // status message r4
void f_06022B98(SH2Context& ctx); // caption r5 of the first extra table at r4
void f_06022BBA(SH2Context& ctx); // caption r5 of the second extra table at r4
void f_06022BDC(SH2Context& ctx); // blinking caption
void f_06022C34(SH2Context& ctx); // blinking caption, one frame in 16
void f_06022C46(SH2Context& ctx); // score of player r4, recorded as shown
void f_06022CA8(SH2Context& ctx); // label and score of player r4
void f_06022D54(SH2Context& ctx); // caption and top score
void f_06022DBE(SH2Context& ctx); // r5 in 2 x 3 digits at r4
void f_06022FD4(SH2Context& ctx); // r5 in 3 x 4 digits at r4
void f_060231E0(SH2Context& ctx); // ranking place r5 at r4 with layout flags r6
void f_060232AE(SH2Context& ctx); // gauge of r6 icons r5 from r4, step r7 cells
void f_060232D0(SH2Context& ctx); // icon r5, x and digit r6 from r4
void f_060232FA(SH2Context& ctx); // lives field of player r4
void f_060233CC(SH2Context& ctx); // bomb field of player r4
void f_06023464(SH2Context& ctx); // whole text layer tiled
void f_060234CE(SH2Context& ctx); // 2 x 2 block of cells from r5 at r4
void f_060234E4(SH2Context& ctx); // label and ship icons of player r4
void f_06023550(SH2Context& ctx); // ship r5's block of player r4, icon or marker by r6
void f_060235EC(SH2Context& ctx); // ship message r5 of player r4
void f_0602361E(SH2Context& ctx); // lock-on ratio line
void f_06023698(SH2Context& ctx); // continue screen set up
void f_06023774(SH2Context& ctx); // countdown r4 as the large digit
void f_06023846(SH2Context& ctx); // continue screen removed, stream restarted
void f_0602386C(SH2Context& ctx); // the attract demo's stage caption

// The entry table's services.
void f_060238F0(SH2Context& ctx); // entry in use with id r4, or 0
void f_0602392E(SH2Context& ctx); // an attribute page taken, or 0
void f_06023964(SH2Context& ctx); // character-data size of entry r4's map
void f_060252AC(SH2Context& ctx); // every entry closed, every page freed
} // namespace p_mnk
