// How the stage 5 object handlers call the main program: a branch poll, the
// arguments in r4-r7, the call returning to an address inside the calling
// routine, and r0 back; a fifth argument is a long the caller pushes itself.
#pragma once
#include "recompiled/arcade/arcade_1/stage_code.h"
#include "recompiled/arcade/arcade_5/module.h"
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
    // A call whose arguments the caller has put in place itself (the run-time
    // library's r0/r1 conventions, or none).
    u32 bare(SH2Fn fn, u32 at) const {
        branch_poll(ctx, tm);
        ::call(ctx, fn, base + at);
        return ctx.r[0];
    }
};

// The prologues' saves and the epilogues' restores.
using p_arcade_1::restore;
using p_arcade_1::save;

} // namespace p_arcade_5

// The blow-up of a linked part going down (the volley and turret parts).
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_arcade_5 {
// Its list and fragment record, and the return offsets of its three calls.
struct BlowUp {
    u32 fragment, last_list;
    u32 at_random, at_fragment, at_last;
};
// One frame of it: the delay (word +122) counted down; at its end a fragment
// thrown at rest with a random next delay of 0-3 frames while fragments
// (word +124) are left, else the last list. True in the frame of the last
// list; the caller frees the slot then.
inline bool blow_up_step(const ObjectCalls& c, u32 obj, const BlowUp& b) {
    constexpr u32 kRecord = 16, kDelay = 122, kLeft = 124, kVelocity = 64, kFirstSlot = 0x140, kSlots = 64;
    const u32 delay = ld16(obj + kDelay);
    st16(obj + kDelay, delay - 1);
    if (delay != 0) return false;
    const u32 left = ld16(obj + kLeft);
    st16(obj + kLeft, left - 1);
    if (left == 0) {
        c.call(p_stv::f_0602EBDC, b.at_last, obj + kRecord, b.last_list, kFirstSlot, kSlots);
        return true;
    }
    st16(obj + kDelay, c.call(p_stv::f_06058176, b.at_random) & 3);
    const u32 o = c.call(p_stv::f_0602826E, b.at_fragment, obj + kRecord, b.fragment, kFirstSlot, kSlots);
    if (o != 0) {
        st32(o + kVelocity, 0);
        st32(o + kVelocity + 4, 0);
        st32(o + kVelocity + 8, 0);
    }
    return false;
}
} // namespace p_arcade_5
