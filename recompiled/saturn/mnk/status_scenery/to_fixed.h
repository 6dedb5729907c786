// An integer turned into 16.16 the way the game's compiled code does it:
// through the run-time double routines, in a 16-byte scratch area reserved
// below the stack pointer (the converted value, then the product), each
// routine removing its own operands so the stack is back where it was.
#pragma once
#include "runtime/core/frame.h"

namespace p_mnk {

void f_060571A4(SH2Context& ctx);
void f_0605740C(SH2Context& ctx);

// Declared here: their subsystem's header brings memory names that clash with
// its includers'.
void f_06057118(SH2Context& ctx);
void f_0605729C(SH2Context& ctx);

inline u32 to_fixed_by_doubles(SH2Context& ctx, const Timing& tm, u32 n, bool is_signed, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[15] -= 16;
    const u32 area = r[15];
    r[0] = n;
    push(ctx, area);
    branch_poll(ctx, tm);
    call(ctx, is_signed ? f_060571A4 : f_0605740C, ret);
    block(ctx, tm, 8);
    push(ctx, 0x00000000);
    push(ctx, 0x40F00000);
    push(ctx, area + 8);
    branch_poll(ctx, tm);
    call(ctx, f_0605729C, ret + 12);
    branch_poll(ctx, tm);
    call(ctx, f_06057118, ret + 16);
    return r[0];
}

} // namespace p_mnk
