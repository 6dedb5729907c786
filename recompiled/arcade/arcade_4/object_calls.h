// How the stage 2 object handlers call the main program: a branch poll, the
// arguments in r4-r7 (one more as the long pushed for the call), the call
// returning to an address inside the calling routine, and r0 back.
#pragma once
#include "recompiled/arcade/arcade_4/module.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de_memory.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "runtime/core/frame.h"

namespace p_arcade_4 {

struct Calls {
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
    u32 call_pushing(SH2Fn fn, u32 at, u32 pushed, u32 r4, u32 r5, u32 r6, u32 r7) const {
        push(ctx, pushed);
        const u32 v = call(fn, at, r4, r5, r6, r7);
        ctx.r[15] += 4;
        return v;
    }
    // The run-time library's helpers that take r1 and r0 (remainders).
    u32 call_r1_r0(SH2Fn fn, u32 at, u32 r1, u32 r0) const {
        ctx.r[1] = r1;
        ctx.r[0] = r0;
        branch_poll(ctx, tm);
        ::call(ctx, fn, base + at);
        return ctx.r[0];
    }
    // A whole number as 16.16 through double precision, the three run-time
    // calls returning at at, at + 12 and at + 16: reserves 16 bytes, converts
    // n into their low half, multiplies by 65536.0 into their high half and
    // converts that back; the stack ends where it began.
    u32 whole_to_fixed(u32 n, u32 at) const {
        ctx.r[15] -= 16;
        const u32 area = ctx.r[15];
        push(ctx, area);
        ctx.r[0] = n;
        branch_poll(ctx, tm);
        ::call(ctx, p_stv::f_06053BF4, base + at);
        push(ctx, 0);
        push(ctx, 0x40F00000); // 65536.0, high word on top
        push(ctx, area + 8);
        branch_poll(ctx, tm);
        ::call(ctx, p_stv::f_06053CEC, base + at + 12);
        branch_poll(ctx, tm);
        ::call(ctx, p_stv::f_06053B68, base + at + 16);
        return ctx.r[0];
    }
};

// The handler that takes a destroyed enemy's slot: the locked explosion while
// a player's web lock holds it, else one of the eight follow-ups by a random
// number (the test returns at at, the draw at at + 10).
inline u32 explosion_for(const Calls& c, u32 obj, u32 at) {
    constexpr u32 kLockedExplosion = 0x060291EC;
    if (c.call(p_stv::f_0601E420, at, obj) == 0xFFFFFFFF) return kLockedExplosion;
    return ld32(p_stv::large_enemies_de::kFlyerFollowUps + 4 * (c.call(p_stv::f_06058176, at + 10) & 7));
}

// The overlay-image block that a handler copies below its saved registers on
// every entry, whatever its phase; returns the copy's address (the new r15).
inline u32 copy_to_frame(SH2Context& ctx, u32 from, u32 bytes) {
    ctx.r[15] -= bytes;
    for (u32 k = 0; k < bytes; k += 4)
        st32(ctx.r[15] + k, ld32(from + k));
    return ctx.r[15];
}

} // namespace p_arcade_4
