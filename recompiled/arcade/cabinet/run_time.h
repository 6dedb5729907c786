// The cabinet program's routines that its page kit and the firmware reach
// without the pages' header: the task kit's cleared allocation and child
// task, the run-time library's divisions and shifts (r1 divided by r0, r0
// shifted by r1; the result in r0) and the string printer. The firmware calls
// the library and the printer at their work-RAM addresses while the program
// is loaded.
#pragma once
#include <type_traits>

#include "runtime/core/frame.h"

namespace p_cabinet {

void f_06017DF4(SH2Context& ctx); // byte string r5 with attribute r4
void f_06024FE0(SH2Context& ctx); // child task with a 44-byte data block
void f_06025124(SH2Context& ctx); // cleared allocation of r5 x r6 bytes for task r4
void f_06026350(SH2Context& ctx); // signed quotient r1 / r0
void f_06026404(SH2Context& ctx); // unsigned r1 / r0
void f_060264AC(SH2Context& ctx); // signed remainder r1 mod r0
void f_06026574(SH2Context& ctx); // unsigned remainder r1 mod r0
void f_0602664C(SH2Context& ctx); // r0 shifted left by r1
void f_0602670C(SH2Context& ctx); // r0 shifted right arithmetically by r1

namespace kit {
constexpr u32 kStringPrinter = 0x06017DF4;
constexpr u32 kSignedDivide = 0x06026350;
constexpr u32 kUnsignedDivide = 0x06026404;
constexpr u32 kSignedRemainder = 0x060264AC;
constexpr u32 kUnsignedRemainder = 0x06026574;
constexpr u32 kShiftLeft = 0x0602664C;
constexpr u32 kShiftRight = 0x0602670C;
} // namespace kit

// The run time's shifts (r0 shifted by r1) and divisions (r1 / r0): the
// operands, a poll tick, the call (of the routine itself, or at its address
// from outside the program), the result in r0.
template <class Callee>
u32 run_time_via(SH2Context& ctx, const Timing& tm, Callee routine, u32 r0, u32 r1, u32 ret) {
    ctx.r[0] = r0;
    ctx.r[1] = r1;
    branch_poll(ctx, tm);
    if constexpr (std::is_same_v<Callee, SH2Fn>)
        call(ctx, routine, ret);
    else
        call_via(ctx, routine, ret);
    return ctx.r[0];
}
template <class Callee>
u32 shift_via(SH2Context& ctx, const Timing& tm, Callee shift, u32 value, u32 count, u32 ret) {
    return run_time_via(ctx, tm, shift, value, count, ret);
}
template <class Callee>
u32 divide_via(SH2Context& ctx, const Timing& tm, Callee divide, u32 dividend, u32 divisor, u32 ret) {
    return run_time_via(ctx, tm, divide, divisor, dividend, ret);
}

} // namespace p_cabinet
