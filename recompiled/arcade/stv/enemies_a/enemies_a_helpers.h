// The helpers that enemy handlers share: trail rings, stage counts, game-flag
// switches, clamps and limits and random integers.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"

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

namespace enemies_a {
inline u32 ring_of(u32 slot_index) {
    return kLockRings + kLockRingSize * slot_index;
}
// r0 = the run-time absolute value of v, called at `ret`.
inline u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    mode_calls::via(ctx, tm, kAbsoluteValue, ret);
    return ctx.r[0];
}
// r0 = the next random number.
inline u32 random(SH2Context& ctx, const Timing& tm, u32 ret) {
    mode_calls::via(ctx, tm, kRandom, ret);
    return ctx.r[0];
}
// r0 = dividend modulo divisor, unsigned, through the run time.
inline u32 remainder(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    mode_calls::via(ctx, tm, kUnsignedRemainder, ret);
    return ctx.r[0];
}
} // namespace enemies_a

} // namespace p_stv
