// The short-lived enemy parts and effects: turns and countdowns that the
// stage overlays' objects call, the scatter spawner, projectiles, parts that
// break away, debris, ray streaks, explosions and the launcher part.
#pragma once
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "runtime/core/frame.h"

namespace p_mnk {

void f_0602B47A(SH2Context& ctx); // angle r4 clamped into the arc r6..r5
void f_0602B4CC(SH2Context& ctx); // angle r4 turned at most r6 toward r5 within the arc
void f_0602B56C(SH2Context& ctx); // frame countdown of slot r4

void f_0602B58E(SH2Context& ctx); // object scattered about record r4 by block r5

void f_0602B67E(SH2Context& ctx); // launcher part
void f_0602B7CC(SH2Context& ctx); // launched projectile
void f_0602B94A(SH2Context& ctx); // charging projectile

void f_0602BA7C(SH2Context& ctx); // part that breaks away and explodes
void f_0602BC26(SH2Context& ctx); // part that breaks away and is thrown

void f_0602BE30(SH2Context& ctx); // debris groups about slot r4 from list r5
void f_0602BF68(SH2Context& ctx); // r5 debris at point r4 fanned about heading r6
void f_0602BFEC(SH2Context& ctx); // one debris at point r4, random heading
void f_0602C028(SH2Context& ctx); // one debris at point r4, heading r5
void f_0602C074(SH2Context& ctx); // debris object

void f_0602C11C(SH2Context& ctx); // ray streak object

void f_0602C28C(SH2Context& ctx); // explosion kind 0
void f_0602C330(SH2Context& ctx); // explosion kind 3: kind 0 drifting
void f_0602C422(SH2Context& ctx); // explosion kind 1: two thirds the size
void f_0602C500(SH2Context& ctx); // explosion kind 4: kind 1 drifting
void f_0602C5C0(SH2Context& ctx); // explosion kind 2

// The projectile speed for the current game progress, zero-extended.
inline u32 projectile_speed() {
    return ld16(kProjectileSpeeds + 2 * (ld32(kGameProgress) >> 4));
}
// An object ends by freeing its slot and nothing else.
inline void free_slot(u32 slot) {
    st8(slot + slot::kKind, 0);
}

// The progress interpolations of words and of longs.
inline u32 progress_word(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call_via(ctx, tm, enemy_callee::kProgressWord, ret);
    return ctx.r[0];
}
inline u32 progress_long(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call_via(ctx, tm, enemy_callee::kProgressLong, ret);
    return ctx.r[0];
}
// The game's random number, and the run-time library's unsigned r1 mod r0.
inline u32 random_number(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call_via(ctx, tm, helper_callee::kRandom, ret);
    return ctx.r[0];
}
inline u32 remainder(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call_via(ctx, tm, enemy_callee::kRemainder, ret);
    return ctx.r[0];
}
// A sound request at the default parameter.
inline void request_sound(SH2Context& ctx, const Timing& tm, u32 code, u32 ret) {
    ctx.r[4] = code;
    polled_call(ctx, tm, f_060120EC, ret);
}

} // namespace p_mnk
