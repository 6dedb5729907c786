// How the stage 2 object handlers call the main program: the overlays' shared
// calls and the few of their own.
#pragma once
#include "recompiled/arcade/arcade_4/module.h"
#include "recompiled/arcade/overlay_calls.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de_memory.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "runtime/core/frame.h"

namespace p_arcade_4 {

using arcade_overlay::copy_longs;

// The overlays' shared calls, and stage 2's conversion through the run-time
// library's double precision.
struct Calls : arcade_overlay::Calls {
    // A whole number as 16.16 through double precision, the three run-time
    // calls returning at at, at + 12 and at + 16: reserves 16 bytes, converts
    // n into their low half, multiplies by 65536.0 into their high half and
    // converts that back; the stack ends where it began.
    u32 whole_to_fixed(u32 n, u32 at) const {
        ctx.r[15] -= 16;
        const u32 area = ctx.r[15];
        push(ctx, area);
        ctx.r[0] = n;
        bare(p_stv::f_06053BF4, at);
        push(ctx, 0);
        push(ctx, 0x40F00000); // 65536.0, high word on top
        push(ctx, area + 8);
        bare(p_stv::f_06053CEC, at + 12);
        return bare(p_stv::f_06053B68, at + 16);
    }
};

// The handler that takes a destroyed enemy's slot: the locked explosion while
// a player's web lock holds it, else one of the eight follow-ups by a random
// number (the test returns at at, the draw at at + 10).
inline u32 explosion_for(const Calls& c, u32 obj, u32 at) {
    constexpr u32 kLockedExplosion = 0x060291EC;
    if (c.call(p_stv::f_0601E420, at, obj) == 0xFFFFFFFF) return kLockedExplosion;
    return ld32(p_stv::large_enemies_de::kFlyerFollowUps + 4 * (c.random(at + 10) & 7));
}

// The overlay-image block that a handler copies below its saved registers on
// every entry, whatever its phase; returns the copy's address (the new r15).
inline u32 copy_to_frame(SH2Context& ctx, u32 from, u32 bytes) {
    ctx.r[15] -= bytes;
    copy_longs(ctx.r[15], from, bytes);
    return ctx.r[15];
}

} // namespace p_arcade_4
