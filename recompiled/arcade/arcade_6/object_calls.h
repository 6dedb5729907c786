// How the stage 6 object handlers call the main program: a branch poll, the
// arguments in r4-r7 (a fifth as the long pushed just before the call), the
// call returning to an address inside the calling routine, and r0 back.
#pragma once
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/module.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "runtime/core/frame.h"

namespace p_arcade_6 {

struct ObjectCalls {
    SH2Context& ctx;
    const Timing& tm;
    u32 base; // the calling routine's SH-2 address

    u32 ret(u32 offset) const { return base + offset; }
    u32 call(SH2Fn fn, u32 at, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) const {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        branch_poll(ctx, tm);
        ::call(ctx, fn, ret(at));
        return ctx.r[0];
    }
    u32 call5(SH2Fn fn, u32 at, u32 r4, u32 r5, u32 r6, u32 r7, u32 fifth) const {
        push(ctx, fifth);
        const u32 v = call(fn, at, r4, r5, r6, r7);
        ctx.r[15] += 4;
        return v;
    }
    // The draw that ends a routine as its tail: the callee returns for it.
    void tail(SH2Fn fn, u32 r4) const {
        ctx.r[4] = r4;
        branch_poll(ctx, tm);
        jump(ctx, fn);
    }
    void tail(SH2Fn fn, u32 r4, u32 r5) const {
        ctx.r[5] = r5;
        tail(fn, r4);
    }
    // The main program's block copy: r0 = bytes, r1 = to, r2 = from.
    void copy_block(u32 bytes, u32 to, u32 from, u32 at) const {
        ctx.r[0] = bytes;
        ctx.r[1] = to;
        ctx.r[2] = from;
        branch_poll(ctx, tm);
        ::call(ctx, p_stv::f_060533DC, ret(at));
    }
    // The overlay's record set-up for sprite_record rec.
    void prepare_record(u32 rec, u32 at) const {
        ctx.r[4] = rec;
        branch_poll(ctx, tm);
        ::call(ctx, f_060E1ABA, ret(at));
    }
    // The main program's unsigned remainder: r1 = value, r0 = divisor.
    u32 remainder(u32 value, u32 divisor, u32 at) const {
        ctx.r[1] = value;
        ctx.r[0] = divisor;
        branch_poll(ctx, tm);
        ::call(ctx, p_stv::f_060532BC, ret(at));
        return ctx.r[0];
    }
    // The main program's one random generator.
    u32 random(u32 at) const { return call(p_stv::f_06058176, at); }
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

// A table or point copied long by long (into a frame, or between points).
inline void copy_longs(u32 to, u32 from, u32 bytes) {
    for (u32 i = 0; i < bytes; i += 4)
        st32(to + i, ld32(from + i));
}

} // namespace p_arcade_6
