// The scene of mode 5 and the game image's run-time library: integer division
// by DIV1 steps, the long-word and byte copies, and the software double
// multiply and conversion. The library routines keep nothing between calls:
// operands come in r0-r2 or on the SH-2 stack, results go back in r0 or
// through a result pointer.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects_memory.h"
#include "runtime/core/frame.h"

namespace p_stv {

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

// Software doubles: operands on the stack.
void f_06053CEC(SH2Context& ctx); // left x right through the result pointer at r15 + 0
void f_06053B68(SH2Context& ctx); // double at r15 -> r0, truncated

namespace scene_objects {
// The library's entry: its coverage flag and its timing tier for the call.
inline Timing runtime_entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::ArcadeMain);
}
} // namespace scene_objects

} // namespace p_stv
