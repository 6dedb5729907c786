// The game image's run-time library (variable shifts, string and byte
// routines, software doubles, the print into a buffer) and the interrupt
// relays. The library routines keep nothing between calls: operands come in
// registers and on the SH-2 stack, results go back in r0 or through a
// result pointer.
#pragma once
#include "recompiled/saturn/mnk/c_runtime/c_runtime_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Variable shifts: r0 value, r1 count; r2 pushed and popped around the run.
void f_06056AA4(SH2Context& ctx); // r0 << r1
void f_06056B64(SH2Context& ctx); // r0 >> r1, sign-filling
void f_06056C7C(SH2Context& ctx); // r0 >> r1, zero-filling
void f_06056ACE(SH2Context& ctx); // r0 << 7, r2 popped
void f_06056BE2(SH2Context& ctx); // negative r0 >> 24, r2 popped
void f_06056C88(SH2Context& ctx); // r0 >> r1 (0-31) through the table, r2 popped
void f_06056CA6(SH2Context& ctx); // r0 >> 7, zero-filling, r2 popped

// Division by DIV1 steps: r1 dividend, r0 divisor, result in r0.
void f_06056594(SH2Context& ctx); // signed r1 / r0
void f_06056648(SH2Context& ctx); // unsigned r1 / r0
void f_060566F0(SH2Context& ctx); // signed r1 % r0, the dividend's sign
void f_060567B8(SH2Context& ctx); // unsigned r1 % r0
void f_06056870(SH2Context& ctx); // signed 16-bit r1 % r0

// Strings and bytes.
void f_060568D8(SH2Context& ctx); // r0 bytes r2 -> r1 by long words
void f_060568EE(SH2Context& ctx); // the long copy's run from offset 60 ...
void f_060568F2(SH2Context& ctx);
void f_060568F6(SH2Context& ctx);
void f_060568FA(SH2Context& ctx);
void f_060568FE(SH2Context& ctx);
void f_06056902(SH2Context& ctx);
void f_06056906(SH2Context& ctx);
void f_0605690A(SH2Context& ctx);
void f_0605690E(SH2Context& ctx);
void f_06056912(SH2Context& ctx);
void f_06056916(SH2Context& ctx);
void f_0605691A(SH2Context& ctx);
void f_0605691E(SH2Context& ctx);
void f_06056922(SH2Context& ctx);          // ... and from offset 8, r3 popped
void f_06056998(SH2Context& ctx);          // r0 bytes r2 -> r1, any alignment
void f_060569D0(SH2Context& ctx);          // compare strings r0 and r1
void f_06056A34(SH2Context& ctx);          // string r1 copied to r0
void f_06056D1C(SH2Context& ctx);          // |r4|
void copy_bytes_06056D2C(SH2Context& ctx); // r6 bytes r5 -> r4, overlap allowed
void f_06056D70(SH2Context& ctx);          // r6 bytes at r4 set to r5
void f_0605744C(SH2Context& ctx);          // length of string r4
void f_0605745C(SH2Context& ctx);          // string r5 into r6 bytes at r4, zero-padded

// Software doubles: operands on the stack, a result pointer at r15 + 0.
void f_06056E58(SH2Context& ctx); // left + right
void f_06056DA0(SH2Context& ctx); // left - right
void f_0605729C(SH2Context& ctx); // left x right
void f_06057118(SH2Context& ctx); // double at r15 -> r0, truncated
void f_060571A4(SH2Context& ctx); // signed r0 -> double
void f_0605740C(SH2Context& ctx); // unsigned r0 -> double

// Formatted print of format r5 with arguments at r6 into buffer r4.
void f_06057490(SH2Context& ctx);

// The body every interrupt relay stub runs: relay n of the 256 (vector n),
// registered as self.
void interrupt_relay(SH2Context& ctx, const Routine& self, u32 n);

// The library's entry: its coverage flag and its timing tier for the call.
inline Timing runtime_entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::SaturnMain);
}
} // namespace p_mnk
