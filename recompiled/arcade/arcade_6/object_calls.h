// How the stage 6 object handlers call the main program: the overlays' shared
// calls and a few of their own.
#pragma once
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/module.h"
#include "recompiled/arcade/overlay_calls.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "runtime/core/frame.h"

namespace p_arcade_6 {

using arcade_overlay::copy_longs;

// The overlays' shared calls, and two of stage 6's own.
struct ObjectCalls : arcade_overlay::Calls {
    // The main program's block copy: r0 = bytes, r1 = to, r2 = from.
    void copy_block(u32 bytes, u32 to, u32 from, u32 at) const {
        ctx.r[2] = from;
        call_r1_r0(p_stv::f_060533DC, at, to, bytes);
    }
    // The overlay's record set-up for sprite_record rec.
    void prepare_record(u32 rec, u32 at) const {
        ctx.r[4] = rec;
        bare(f_060E1ABA, at);
    }
};

// An object handler's frame: its flag and tier at entry, r8-r14 and PR saved,
// frame_bytes of locals below them and r14 = the slot; body(calls, slot,
// locals) runs inside it.
template <class Body> void saved_frame(SH2Context& ctx, const Routine& self, u32 frame_bytes, Body body) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, self.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= frame_bytes;
    ctx.r[14] = ctx.r[4];
    body(c, ctx.r[14], ctx.r[15]);
    ctx.r[15] += frame_bytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// A handler's phase dispatch through the game's table of 16-bit code
// offsets: the index of the case whose offset the phase's entry holds, or -1
// for an offset that names none of them.
inline int case_index(u32 table, u32 phase, const u16* offsets, int cases) {
    const u32 offset = ld16(table + 2 * phase);
    for (int i = 0; i < cases; i++)
        if (offsets[i] == offset) return i;
    return -1;
}

// A signed word counted down by 1: the value it had before, which the
// handlers test (most act once it was negative).
inline i32 count_down(u32 word) {
    const u32 v = lds16(word);
    st16(word, v - 1);
    return i32(v);
}

} // namespace p_arcade_6
