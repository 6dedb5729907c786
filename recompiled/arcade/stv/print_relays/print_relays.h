// The arcade program's interrupt relay stubs, through which the firmware's
// dispatch reaches the handlers of interrupt_handler_table, and the small
// run-time routines of the formatted print: byte compare and string length,
// the decimal conversion's digit-array subtraction and byte-array shift, and
// the double equality test.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/print_relays/print_relays_memory.h"
#include "runtime/core/frame.h"

namespace p_stv {

void f_06055850(SH2Context& ctx); // length of the zero-terminated string r4
void f_060557BC(SH2Context& ctx); // r0 = 1 when the two doubles on the stack are equal
void f_06056300(SH2Context& ctx); // r5 bytes at r4 shifted right by r6 bits
void f_0605637C(SH2Context& ctx); // digits r5 -= r6 over r7 bytes
void f_0605640C(SH2Context& ctx); // compare r6 bytes at r4 and r5

namespace print_relays {

// The run time's variable shifts (r0 by r1), not yet translated: reached by
// address.
namespace callee {
constexpr u32 kShiftLeft = 0x060534F4;
constexpr u32 kArithmeticShiftRight = 0x060535B4;
constexpr u32 kLogicalShiftRight = 0x060536CC;
} // namespace callee
inline Timing entry_timing(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::ArcadeMain);
}
// JSR through a register: PR set at the jump, the branch poll, then the
// call, which must come back to ret.
inline void polled_call_via(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    ctx.pr = ret;
    branch_poll(ctx, tm);
    call_via(ctx, target, ret);
}
} // namespace print_relays

} // namespace p_stv
