// How the stage 5 object handlers call the main program: a branch poll, the
// arguments in r4-r7, the call returning to an address inside the calling
// routine, and r0 back; a fifth argument is a long the caller pushes itself.
#pragma once
#include "recompiled/arcade/arcade_1/stage_code.h"
#include "recompiled/arcade/arcade_5/module.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "runtime/core/frame.h"

namespace p_arcade_5 {

// The prologues' saves and the epilogues' restores.
using p_arcade_1::restore;
using p_arcade_1::save;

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

// The frame of a stage 5 boss part: r14-r12 and PR saved at its start and
// restored at its end; and its first step, which keeps it on the body and,
// when the body is gone, frees its slot (its child records first, when it
// releases them).
inline void boss_part_save(SH2Context& ctx) { save(ctx, {14, 13, 12}); }
inline void boss_part_restore(SH2Context& ctx) { restore(ctx, {14, 13, 12}); }
inline bool boss_part_follows(const ObjectCalls& c, u32 obj, u32 follow_at, u32 release_at = 0) {
    if (c.call(p_stv::f_06013B9E, follow_at, obj) != 0xFFFFFFFF) return true;
    if (release_at != 0) c.call(p_stv::f_06015792, release_at, obj);
    st8(obj, 0);
    return false;
}

// One order to every entry of a part-signal array, the first entry first.
inline void order_all(u32 array, u32 entries, u32 value) {
    for (u32 i = 0; i < entries; i++)
        st8(array + 2 * i + 1, value);
}

// The entry of a stage table by game progress: progress >> shift entries of
// width bytes in.
inline u32 progress_row(u32 table, u32 shift, u32 width) {
    return table + width * (ld32(p_stv::kGameProgress) >> shift);
}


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
