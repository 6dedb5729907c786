// The scene of mode 5 and the game image's run-time library: variable and
// fixed shifts, integer division by DIV1 steps, the long-word and byte
// copies, the absolute value, byte move and fill, and the software double
// arithmetic and conversions. The library routines keep nothing between calls:
// operands come in r0-r2 or on the SH-2 stack, results go back in r0 or
// through a result pointer.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects_memory.h"
#include "runtime/core/frame.h"

namespace p_stv {

// Variable shifts: r0 value, r1 count; r2 pushed and popped around the run.
void f_060534F4(SH2Context& ctx); // r0 << r1
void f_060535B4(SH2Context& ctx); // r0 >> r1, sign-filling
void f_060536CC(SH2Context& ctx); // r0 >> r1, zero-filling
void f_0605351E(SH2Context& ctx); // r0 << 7, r2 popped
void f_06053632(SH2Context& ctx); // negative r0 >> 24, r2 popped
void f_060536D8(SH2Context& ctx); // r0 >> r1 (0-31) through the table, r2 popped
void f_060536F6(SH2Context& ctx); // r0 >> 7, zero-filling, r2 popped
// Fixed shifts of r0, sign-filling.
void f_06054022(SH2Context& ctx); // by 12
void f_0605402A(SH2Context& ctx); // by 8

// Division by DIV1 steps: r1 dividend, r0 divisor, result in r0.
void f_06053098(SH2Context& ctx); // signed r1 / r0
void f_0605314C(SH2Context& ctx); // unsigned r1 / r0
void f_060531F4(SH2Context& ctx); // signed r1 % r0, the dividend's sign
void f_060532BC(SH2Context& ctx); // unsigned r1 % r0
void f_06053374(SH2Context& ctx); // signed 16-bit r1 % r0

// Copies: r0 bytes from r2 to r1.
void f_060533DC(SH2Context& ctx); // by long words
void f_060533F2(SH2Context& ctx); // the long copy's run from offset 60 ...
void f_060533F6(SH2Context& ctx);
void f_060533FA(SH2Context& ctx);
void f_060533FE(SH2Context& ctx);
void f_06053402(SH2Context& ctx);
void f_06053406(SH2Context& ctx);
void f_0605340A(SH2Context& ctx);
void f_0605340E(SH2Context& ctx);
void f_06053412(SH2Context& ctx);
void f_06053416(SH2Context& ctx);
void f_0605341A(SH2Context& ctx);
void f_0605341E(SH2Context& ctx);
void f_06053422(SH2Context& ctx);
void f_06053426(SH2Context& ctx); // ... and from offset 8, r3 popped
void f_0605349C(SH2Context& ctx); // byte by byte, any alignment

// Bytes: r4 destination or value, r5 source or fill byte, r6 count.
void f_0605376C(SH2Context& ctx); // |r4|
void f_0605377C(SH2Context& ctx); // r6 bytes r5 -> r4, overlap allowed
void f_060537C0(SH2Context& ctx); // r6 bytes at r4 set to r5

// Software doubles: operands on the stack.
void f_060538A8(SH2Context& ctx); // left + right through the result pointer at r15 + 0
void f_060537F0(SH2Context& ctx); // (r15 + 12) - (r15 + 4) through the result pointer
void f_06053CEC(SH2Context& ctx); // left x right through the result pointer at r15 + 0
void f_06053B68(SH2Context& ctx); // double at r15 -> r0, truncated
void f_06053BF4(SH2Context& ctx); // signed r0 -> double through the pointer at r15
void f_06053E5C(SH2Context& ctx); // unsigned r0 -> double through the pointer at r15

namespace scene_objects {
// The library's entry: its coverage flag and its timing tier for the call.
inline Timing runtime_entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::ArcadeMain);
}
} // namespace scene_objects

} // namespace p_stv
