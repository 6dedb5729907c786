// The helpers that enemy handlers share: trail rings, stage counts, game-flag
// switches, clamps and limits and random integers.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

void f_06027274(SH2Context& ctx); // free trail ring taken for slot r4: r0 0, or -1 none free
void f_060272BA(SH2Context& ctx); // slot r4's position recorded in its ring
void f_0602731E(SH2Context& ctx); // vector r4 added to ring r5's points up to a break
void f_0602736E(SH2Context& ctx); // break recorded in slot r4's ring
void f_060273D2(SH2Context& ctx); // stage counts cleared, stage colour by phase
void f_06027410(SH2Context& ctx); // game flags bit 8 set
void f_0602741C(SH2Context& ctx); // game flags bit 9 set
void f_06027A44(SH2Context& ctx); // push velocity and steps of slot r4 cleared
void f_06027A60(SH2Context& ctx); // r0 = word r4 clamped into r5..r6
void f_06027AA0(SH2Context& ctx); // r0 = word r4 stepped toward 0 by r5
void f_06027AD6(SH2Context& ctx); // r0 = r4 stepped toward 0 by r5
void f_06027B02(SH2Context& ctx); // r0 = word r4 limited to +/- r5
void f_06027B34(SH2Context& ctx); // r0 = r4 limited to +/- r5
void f_06027C6E(SH2Context& ctx); // r0 = random integer from r4 to r5 - 1
void f_06027428(SH2Context& ctx); // record r4's height from its depth; x random by r5 unless 0
void f_060274A2(SH2Context& ctx); // record r4's x random within +/- r5 units
void f_0602753C(SH2Context& ctx); // the same around the camera's x
void f_060275B4(SH2Context& ctx); // the same around a player's ship
void f_06027D3A(SH2Context& ctx); // r0 = slot of a ship in play (random of two), or 0
void f_0602770A(SH2Context& ctx); // record r4's depth-range flag kept
void f_0602772A(SH2Context& ctx); // record r4's depth stepped toward 0 by r5
void f_0602778E(SH2Context& ctx); // record r4's depth velocity from table r6 within bound r5
void f_060277D4(SH2Context& ctx); // scroll step added to record r4's velocity
void f_06027808(SH2Context& ctx); // scroll step added to record r4's position
void f_06027824(SH2Context& ctx); // a 64th of the scroll step added to record r4's velocity
void f_06027864(SH2Context& ctx); // game flags bit 5 set
void f_0602786E(SH2Context& ctx); // part sprite from entry r5 queued around slot r4
void f_060278D6(SH2Context& ctx); // run of part records r5 from entries r6 queued
void f_06027978(SH2Context& ctx); // part object at a fixed offset from its parent
void f_060279DE(SH2Context& ctx); // part object at an offset turned with its parent
void f_06027648(SH2Context& ctx); // random x by the progress entry of long table r5
void f_06027666(SH2Context& ctx); // the same around the camera
void f_06027684(SH2Context& ctx); // the same around the camera
void f_060276A2(SH2Context& ctx); // placement of slot r4 by kind r5 from its table at +0xA0
void f_06027B5C(SH2Context& ctx); // hit points by progress from word table r5
void f_06027B74(SH2Context& ctx); // hit points by progress from 16-entry word table r5
void f_06027B8A(SH2Context& ctx); // countdown by progress from byte table r5
void f_06027BAC(SH2Context& ctx); // speed from word table r5 and parameter from byte table r6
void f_06027BEC(SH2Context& ctx); // r0 = word r4 toward word r5 by progress
void f_06027C14(SH2Context& ctx); // r0 = r4 toward r5 by progress

namespace enemies_a {
// A routine's saves of r14 down to `lowest` and PR, and their restore with the return.
inline void open_frame(SH2Context& ctx, int lowest) {
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
}
inline void close_frame(SH2Context& ctx, int lowest) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}
inline u32 ring_of(u32 slot_index) {
    return kTrailEntries + kLockRingSize * slot_index;
}
// r0 = the next random number.
inline u32 random(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_06058176, ret);
    return ctx.r[0];
}
// r0 = dividend modulo divisor, unsigned, through the run time.
inline u32 remainder(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, f_060532BC, ret);
    return ctx.r[0];
}
} // namespace enemies_a

} // namespace p_stv
