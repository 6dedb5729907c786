// Steps the effect handlers share: the blast look, group spawns into the
// effect range, one object spawned at a position, and the slowing motion.
#pragma once
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv::enemies_bc {

inline void blast_look(u32 s) {
    st16(s + slot::kDrawMode, kExplosionDrawMode);
    st32(s + slot::kPatternTable, kExplosionPatternTable);
    st16(s + slot::kPattern, 1);
    st16(s + slot::kColour, kBlastColour);
}
// The list spawned about slot s in the effect range (count: with kFromTop
// to search from its last slot).
inline void spawn_group(SH2Context& ctx, const Timing& tm, u32 s, u32 list, u32 count, u32 ret) {
    ctx.r[4] = s + slot::kRecord;
    ctx.r[5] = list;
    ctx.r[6] = kEffectFirstSlot;
    ctx.r[7] = count;
    call_fn(ctx, tm, f_0602EABA, ret);
}
// handler spawned at slot s's position with words +94 = 0 and +112 = 0;
// r0 the new slot or 0. The four words go on the stack, +94's lowest.
inline u32 spawn_at(SH2Context& ctx, const Timing& tm, u32 handler, u32 s, u32 count, u32 ret) {
    push(ctx, count);
    push(ctx, kEffectFirstSlot);
    push(ctx, 0);
    push(ctx, 0);
    ctx.r[4] = handler;
    ctx.r[5] = ld32(s + slot::kX);
    ctx.r[6] = ld32(s + slot::kY);
    ctx.r[7] = ld32(s + slot::kZ);
    call_fn(ctx, tm, f_0602EC96, ret);
    ctx.r[15] += 16;
    return ctx.r[0];
}
// A call of a library routine with r4 = slot s (or its record).
inline void on_slot(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 s, u32 ret) {
    ctx.r[4] = s;
    call_fn(ctx, tm, fn, ret);
}
// The animation stepped; true when its script ended and the slot is freed.
inline bool script_ended(SH2Context& ctx, const Timing& tm, u32 s, u32 ret) {
    ctx.r[4] = s + slot::kRecord;
    if (i32(call_fn(ctx, tm, f_0601417A, ret)) >= 0) return false;
    st8(s + slot::kKind, 0);
    return true;
}
// A fresh effect credits nobody and takes no hits.
inline void clear_hits(u32 s) {
    st8(s + slot::kCredit, 0);
    st8(s + slot::kHit, 0);
}
// The slowing motion: velocity and extra velocity toward 0, then the move.
inline void slow_and_move(SH2Context& ctx, const Timing& tm, u32 s, u32 at) {
    on_slot(ctx, tm, f_060150BA, s + slot::kRecord, at);
    on_slot(ctx, tm, f_060151AC, s, at + 8);
    on_slot(ctx, tm, f_06014380, s, at + 16);
}

} // namespace p_stv::enemies_bc
