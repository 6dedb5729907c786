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
// A push or a pop, reported to the issue tier before its store or load.
inline void push_at(SH2Context& ctx, const Timing& tm, u32 at, u32 value) {
    issue(ctx, tm, at);
    push(ctx, value);
}
inline u32 pop_at(SH2Context& ctx, const Timing& tm, u32 at) {
    issue(ctx, tm, at);
    return pop(ctx);
}

// The compiler's 0-or-1 result: a BRA to the epilogue with one value in its
// slot (3 units) or a MOV #imm at the test's branch target (1 unit).
inline void pick_result(SH2Context& ctx, const Timing& tm, bool by_bra, u32 bra, u32 bra_value, u32 mov,
                        u32 mov_value) {
    block(ctx, tm, by_bra ? 3 : 1);
    issue(ctx, tm, by_bra ? bra : mov);
    ctx.r[0] = by_bra ? bra_value : mov_value;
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
