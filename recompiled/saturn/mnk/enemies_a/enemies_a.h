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

void f_060567B8(SH2Context& ctx);
void f_0605B91E(SH2Context& ctx);

void f_0602A594(SH2Context& ctx); // position ring reserved for slot r4; -1 none free
void f_0602A5DA(SH2Context& ctx); // slot r4's position stored in its ring
void f_0602A63E(SH2Context& ctx); // ring r5's records moved by vector r4
void f_0602A68E(SH2Context& ctx); // break record stored in slot r4's ring
void f_0602A6F2(SH2Context& ctx); // stage counters reset

void f_0602A730(SH2Context& ctx); // flags word |= 0x0100
void f_0602A73C(SH2Context& ctx); // flags word |= 0x0200
void f_0602A748(SH2Context& ctx); // record r4 placed by its depth, x spread r5
void f_0602A7C2(SH2Context& ctx); // x random within r5 of 0
void f_0602A85C(SH2Context& ctx); // x random within r5 of the camera
void f_0602A8D4(SH2Context& ctx); // x random within r5 of a player's ship
void f_0602A968(SH2Context& ctx); // as f_0602A7C2, half-width from table r5
void f_0602A986(SH2Context& ctx); // as f_0602A85C, half-width from table r5
void f_0602A9A4(SH2Context& ctx); // the same
void f_0602A9C2(SH2Context& ctx); // slot r4 placed by kind r5

void f_0602AA2A(SH2Context& ctx); // depth-band flag of record r4
void f_0602AA4A(SH2Context& ctx); // record r4's z toward 0 by r5
void f_0602AAAE(SH2Context& ctx); // z velocity toward 0 from speed table r6
void f_0602AAF4(SH2Context& ctx); // velocity += scroll_step
void f_0602AB28(SH2Context& ctx); // position += scroll_step
void f_0602AB44(SH2Context& ctx); // velocity += scroll_step / 64
void f_0602AB84(SH2Context& ctx); // flags word |= 0x0020

void f_0602AB8E(SH2Context& ctx); // pool part about slot r4 from entry r5
void f_0602ABF6(SH2Context& ctx); // run of parts about slot r4
void f_0602AC98(SH2Context& ctx); // part handler on its parent
void f_0602ACFE(SH2Context& ctx); // part handler turned and scaled by its parent

void f_0602AD64(SH2Context& ctx); // extra velocity and its steps cleared
void f_0602AD80(SH2Context& ctx); // r4 clamped into r5..r6, words
void f_0602ADC0(SH2Context& ctx); // dead zone r5 about 0, words
void f_0602ADF6(SH2Context& ctx); // dead zone r5 about 0, longs
void f_0602AE22(SH2Context& ctx); // magnitude limited to r5, words
void f_0602AE54(SH2Context& ctx); // magnitude limited to r5, longs

void f_0602AE7C(SH2Context& ctx); // hit points by progress / 32
void f_0602AE94(SH2Context& ctx); // hit points by progress / 16
void f_0602AEAA(SH2Context& ctx); // interval countdown by progress
void f_0602AECC(SH2Context& ctx); // speed and power by progress
void f_0602AF0C(SH2Context& ctx); // r4 + (r5 - r4) * progress / 256, words
void f_0602AF34(SH2Context& ctx); // the same on longs

void f_0602AF8E(SH2Context& ctx); // random in r4 .. r5 - 1
void f_0602AFB6(SH2Context& ctx); // nearest ship in play to slot r4, or 0
void f_0602B05A(SH2Context& ctx); // a ship in play, or 0

void f_0602B0E8(SH2Context& ctx); // nearest player to point r4: distance, direction
void f_0602B1B8(SH2Context& ctx); // distance, direction to the whole-unit target
void f_0602B240(SH2Context& ctx); // distance, direction to the 16.16 target
void f_0602B2A8(SH2Context& ctx); // distance to the nearest player, or 0
void f_0602B306(SH2Context& ctx); // target point: the nearest ship or a random one

void f_0602B358(SH2Context& ctx); // angle r4 turned by r6 toward r5
void f_0602B3C8(SH2Context& ctx); // angle r4 turned toward r5 at the table's rate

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
void f_0602C69E(SH2Context& ctx); // drifting explosion a destroyed enemy becomes
void f_0602C780(SH2Context& ctx); // fireball among a lost ship's pieces
void f_0602C816(SH2Context& ctx); // explosion burst
void f_0602CA10(SH2Context& ctx); // multi-part enemy that fires one volley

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
    polled_call(ctx, tm, f_0602AF0C, ret);
    return ctx.r[0];
}
inline u32 progress_long(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_0602AF34, ret);
    return ctx.r[0];
}
// The game's random number, and the run-time library's unsigned r1 mod r0.
inline u32 random_number(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_0605B91E, ret);
    return ctx.r[0];
}
inline u32 remainder(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, f_060567B8, ret);
    return ctx.r[0];
}
// A sound request at the default parameter.
inline void request_sound(SH2Context& ctx, const Timing& tm, u32 code, u32 ret) {
    ctx.r[4] = code;
    polled_call(ctx, tm, f_060120EC, ret);
}

} // namespace p_mnk
