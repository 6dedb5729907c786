// How the stage 5 object handlers call the main program: a branch poll, the
// arguments in r4-r7, the call returning to an address inside the calling
// routine, and r0 back; a fifth argument is a long the caller pushes itself.
#pragma once
#include "recompiled/arcade/arcade_1/stage_code.h"
#include "recompiled/arcade/arcade_5/module.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "runtime/core/frame.h"

namespace p_arcade_5 {

struct ObjectCalls {
    SH2Context& ctx;
    const Timing& tm;
    u32 base; // the calling routine's SH-2 address

    u32 call(SH2Fn fn, u32 at, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) const {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        branch_poll(ctx, tm);
        ::call(ctx, fn, base + at);
        return ctx.r[0];
    }
    // A call with a fifth argument: the long pushed before it, dropped after.
    u32 call5(SH2Fn fn, u32 at, u32 r4, u32 r5, u32 r6, u32 r7, u32 fifth) const {
        push(ctx, fifth);
        const u32 v = call(fn, at, r4, r5, r6, r7);
        ctx.r[15] += 4;
        return v;
    }
    // A tail call: the routine's frame already undone, the callee returns
    // for it.
    void tail(SH2Fn fn, u32 r4 = 0, u32 r5 = 0) const {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        branch_poll(ctx, tm);
        jump(ctx, fn);
    }
    // A call whose arguments the caller has put in place itself (the run-time
    // library's r0/r1 conventions, or none).
    u32 bare(SH2Fn fn, u32 at) const {
        branch_poll(ctx, tm);
        ::call(ctx, fn, base + at);
        return ctx.r[0];
    }
};

// One frame of the bursts a part goes down in: the delay word counted down;
// when it has run out, the burst count counted down and, while bursts are
// left, the next delay drawn (random & 3) and one fragment spawned with its
// velocity cleared (+72 first when asked, else +64 first).
enum class Burst { waiting, fired, last };
struct Bursts {
    u32 delay, count, fragment, first_slot, slots;
    bool z_first;
};
inline Burst burst_step(const ObjectCalls& c, u32 obj, const Bursts& b, u32 random_at, u32 spawn_at) {
    const u32 t = lds16(obj + b.delay);
    st16(obj + b.delay, t - 1);
    if (t != 0) return Burst::waiting;
    const u32 n = lds16(obj + b.count);
    st16(obj + b.count, n - 1);
    if (n == 0) return Burst::last;
    st16(obj + b.delay, c.call(p_stv::f_06058176, random_at) & 3);
    const u32 o = c.call(p_stv::f_0602826E, spawn_at, obj + 16, b.fragment, b.first_slot, b.slots);
    if (o != 0)
        for (u32 i = 0; i < 12; i += 4)
            st32(o + 64 + (b.z_first ? 8 - i : i), 0);
    return Burst::fired;
}

// One order to every entry of a part-signal array, the first entry first.
inline void order_all(u32 array, u32 entries, u32 value) {
    for (u32 i = 0; i < entries; i++)
        st8(array + 2 * i + 1, value);
}

// The entry of a stage table by game progress: progress >> shift entries of
// width bytes in.
inline u32 progress_row(u32 table, u32 shift, u32 width) {
    return table + width * (ld32(p_stv::display_text::kRankValue) >> shift);
}

// The prologues' saves and the epilogues' restores.
using p_arcade_1::restore;
using p_arcade_1::save;

} // namespace p_arcade_5
