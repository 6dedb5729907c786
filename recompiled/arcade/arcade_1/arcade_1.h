// The arcade stage 1 overlay's routines.
#pragma once
#include "recompiled/arcade/arcade_1/arcade_1_memory.h"
#include "recompiled/arcade/arcade_1/module.h"
#include "recompiled/arcade/stage_code.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "runtime/core/frame.h"

namespace p_arcade_1 {

using arcade_overlay::copy_longs;
using arcade_overlay::copy_words;
using arcade_overlay::restore;
using arcade_overlay::save;
using arcade_overlay::StageCode;

void f_060E0000(SH2Context& ctx); // stage 1's approach: forward_speed and approach_distance, slot r4
void f_060E0108(SH2Context& ctx); // entry r4's x stepped every fifth call
void f_060E0132(SH2Context& ctx); // entry 1 reopened with its second look; r0 the sprite object
void f_060E01AA(SH2Context& ctx); // entry r4 moved in depth by forward_speed
void f_060E01BA(SH2Context& ctx); // the same for entry 1
void f_060E01CA(SH2Context& ctx); // entry 2: RBG0 priority, ratio ramp and release
void f_060E0308(SH2Context& ctx); // stage 1 set up
void f_060E06B8(SH2Context& ctx); // slowly descending sprite (object handler)
void f_060E0728(SH2Context& ctx); // arm beam (object handler)
void f_060E09CC(SH2Context& ctx); // swivel arm (object handler)
void f_060E0C64(SH2Context& ctx); // large enemy's child object (object handler)
void f_060E0E94(SH2Context& ctx); // large enemy's opening part (object handler)
void f_060E14E8(SH2Context& ctx); // kind-230 object within r5 of r4 marked; r0 it or 0
void f_060E155A(SH2Context& ctx); // slot r4's destination across, at its own depth
void f_060E15A2(SH2Context& ctx); // slot r4's random destination and speed
void f_060E161C(SH2Context& ctx); // slot r4's destination over the nearest ship
void f_060E16A8(SH2Context& ctx); // stage 1's large enemy (object handler)
void f_060E2740(SH2Context& ctx); // its common frame tail, in its frame (slot r14)
void f_060E2984(SH2Context& ctx); // its epilogue
void f_060E29B0(SH2Context& ctx); // flying enemy of two forms (object handler)
void f_060E394C(SH2Context& ctx); // its records 5-8 tilted by slot r4's vertical speed
void f_060E3AC8(SH2Context& ctx); // its movement step, slot r4
void f_060E3E00(SH2Context& ctx); // its side part (object handler)
void f_060E4190(SH2Context& ctx); // aiming craft (object handler)
void f_060E4998(SH2Context& ctx); // its four outer parts placed by the bends of slot r4's records 0, 1
void f_060E4B90(SH2Context& ctx); // a byte load, then the behaviour step below
void f_060E4B92(SH2Context& ctx); // its behaviour state and bend steering, slot r4
void f_060E51F0(SH2Context& ctx); // large enemy that releases linked parts (object handler)
void f_060E5A74(SH2Context& ctx); // scripted scenery sprite on a frame entry (object handler)
void f_060E5C7A(SH2Context& ctx); // breakable part on a frame entry (object handler)
void f_060E6078(SH2Context& ctx); // hit-box piece on frame entry 4 (object handler)
void f_060E6258(SH2Context& ctx); // palette-cycle starter (object handler)
void f_060E62CE(SH2Context& ctx); // animated character streamer (object handler)
void f_060E63EA(SH2Context& ctx); // self-freeing empty object (object handler)

// The VDP2 register image's changed byte and colour-calculation control
// word, which the vertical-blank commit reads and clears, changed in step
// with the run's reports.
using p_stv::vdp2::mark_group;
inline void edit_control(SteppedRun& run, u32 keep, u32 set) {
    p_stv::vdp2::marked_field(run, vdp2::kChangedControl, vdp2::kColourControl, keep, set);
}

// The frame entry's id that bits 8-11 of a part's spawn word choose.
inline u32 linked_entry_id(u32 spawn) {
    switch ((spawn >> 8) & 15) {
    case 1: return 8;
    case 2: return 16;
    case 3: return 32;
    case 4: return 1;
    case 5: return 2;
    default: return 4;
    }
}

} // namespace p_arcade_1
