// The arcade program's interrupt relay stubs, through which the firmware's
// dispatch reaches the handlers of interrupt_handler_table, and the C run
// time's formatted print: its string entry, the engine with its output
// routines and its integer and floating-point conversions, the double to
// decimal digits under them with their small helpers (byte compare, string
// length, digit-array subtraction, byte-array shift, double equality), and
// the division routines of the on-chip divider.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/print_relays/print_relays_memory.h"
#include "runtime/core/frame.h"

namespace p_stv {

// Callees of other subsystems, called directly.
void f_0605377C(SH2Context& ctx); // r6 bytes r5 -> r4, overlap allowed

void f_06055850(SH2Context& ctx); // length of the zero-terminated string r4
void f_060557BC(SH2Context& ctx); // r0 = 1 when the two doubles on the stack are equal
void f_06056300(SH2Context& ctx); // r5 bytes at r4 shifted right by r6 bits
void f_0605637C(SH2Context& ctx); // digits r5 -= r6 over r7 bytes
void f_0605640C(SH2Context& ctx); // compare r6 bytes at r4 and r5

// Division: r1 dividend, r0 divisor, r0 result.
void f_06053EC4(SH2Context& ctx); // r1 / r0 on the divider
void f_060553E4(SH2Context& ctx); // r1 % r0 on the divider
void f_06053EE0(SH2Context& ctx); // r1 / r0 on the low 16 bits, DIV1 steps

// Formatted print.
void f_06053E9C(SH2Context& ctx); // vsprintf(r4, r5, r6)
void f_0605407C(SH2Context& ctx); // the engine: mode r4, put r5, destination r6, format r7
void f_0605531C(SH2Context& ctx); // r5 characters at r4 to the destination
void f_06055384(SH2Context& ctx); // the string's terminating zero
void f_06055398(SH2Context& ctx); // r0 = the stream's error bit, 0 for strings
void f_060548A6(SH2Context& ctx); // integer r4 as letter r6 into the text at r5
void f_06054AE0(SH2Context& ctx); // the double on the stack as letter r5 into r4
void f_06055400(SH2Context& ctx); // the double on the stack as r4 digits N at r5, E at r6
void f_060552BC(SH2Context& ctx); // digit string r4 rounded half up at index r5
void f_06055694(SH2Context& ctx); // r6 digits of the 8 bytes at r4 into r5, units first

namespace print_relays {

// The run time's variable shifts (r0 by r1), not yet translated: reached by
// address.
namespace callee {
constexpr u32 kShiftLeft = 0x060534F4;
constexpr u32 kArithmeticShiftRight = 0x060535B4;
constexpr u32 kLogicalShiftRight = 0x060536CC;
// The memory move: r6 bytes r5 -> r4.
constexpr u32 kPrintMove = 0x0605377C;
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
// The prologue's pushes of r14 down to r8 and PR, and the epilogue's pops.
inline void save_all(SH2Context& ctx) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
}
inline void restore_all(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}
// A straight segment first..last with the issue units it charges.
inline void span(SH2Context& ctx, const Timing& tm, u32 first, u32 last, u32 units) {
    block(ctx, tm, BlockSpan{first, last, units});
}
// The byte compare's body, for each entry that holds its code.
void compare_bytes(SH2Context& ctx, const Timing& tm, u32 entry);
// The memory move: r6 bytes from r5 to r4.
inline void print_move(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 count, u32 ret) {
    ctx.r[4] = to;
    ctx.r[5] = from;
    ctx.r[6] = count;
    polled_call(ctx, tm, f_0605377C, ret);
}
} // namespace print_relays

} // namespace p_stv
