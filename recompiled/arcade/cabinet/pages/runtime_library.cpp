// The run-time library's unsigned division, its two right shifts by a
// variable count and the cache purge over an address range. They take their
// operands in r0 and r1 and keep r2 on the stack, as the C run time does.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "recompiled/arcade/cabinet/pages/pages_memory.h"
#include "recompiled/shared/c_runtime/division_steps.h"

namespace p_cabinet {

Routine r_06026404{module, 0x06026404, f_06026404, 84};
Routine r_0602670C{module, 0x0602670C, f_0602670C, 63};
Routine r_06026824{module, 0x06026824, f_06026824, 6};
Routine r_06024D78{module, 0x06024D78, f_06024D78, 24};

namespace {
// The library's signed division is at 0x06026350; the program has no routine
// of its 16-bit remainder.
constexpr c_runtime::DivisionCode kDivisionCode{0x06026350, kRuntimeError, 0};
// The offset tables in front of the shift runs and the runs' bases: the
// count's entry point is base + the table's signed byte.
constexpr u32 kArithmeticTable = 0x060266EC, kArithmeticRun = 0x0602678A;
constexpr u32 kLogicalRun = 0x0602684E;

u32 entry_point(u32 table, u32 run, u32 count) {
    return run + lds8(table + count);
}

// The frame the shifts share: a negative count leaves the value, a count of
// 32 or more gives the fill; otherwise the run shifts by exactly the count.
// T ends with the last bit the run shifted out.
template <class Shift>
void shift_frame(SH2Context& ctx, u32 fill, u32 table, u32 run, Shift shift) {
    u32* r = ctx.r;
    push(ctx, r[2]);
    const u32 count = r[1];
    if (i32(count) < 0) {
        ctx.t = 0;
    } else if (count >= 32) {
        r[2] = 32;
        ctx.t = 1;
        r[0] = fill;
    } else {
        r[2] = 32;
        r[1] = entry_point(table, run, count);
        ctx.t = count == 0 ? 0 : shift(count - 1) & 1;
        r[0] = shift(count);
    }
    r[2] = pop(ctx);
    rts(ctx);
}
} // namespace

// The compiler's own unsigned division, the code the other programs' copies of
// the library run.
void f_06026404(SH2Context& ctx) {
    c_runtime::unsigned_divide(ctx, kit_entry(ctx, r_06026404), kDivisionCode);
}

// A value of 0 or more with a count of 9 or more takes the logical run; the
// short counts of such a value pass one poll tick on the way to the
// arithmetic run, which every negative value takes.
void f_0602670C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0602670C);
    const u32 value = ctx.r[0], count = ctx.r[1];
    const bool negative = i32(value) < 0;
    auto arithmetic = [value](u32 n) { return u32(i32(value) >> n); };
    if (!negative && i32(count) >= 9) {
        shift_frame(ctx, 0, kLogicalOffsets, kLogicalRun, arithmetic);
        return;
    }
    if (!negative && i32(count) >= 0) branch_poll(ctx, tm);
    shift_frame(ctx, negative ? 0xFFFFFFFF : 0, kArithmeticTable, kArithmeticRun, arithmetic);
}

void f_06026824(SH2Context& ctx) {
    kit_entry(ctx, r_06026824);
    const u32 value = ctx.r[0];
    shift_frame(ctx, 0, kLogicalOffsets, kLogicalRun, [value](u32 n) { return value >> n; });
}

// Stores into the cache's associative purge area, one per 16-byte line from
// the line that holds the start; the bus ignores them, so only the ticks stay.
void f_06024D78(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024D78);
    u32* r = ctx.r;
    r[2] = 0x40000000;
    r[3] = 0x1FFFFFF0;
    r[6] = 0;
    r[4] = (r[4] & r[3]) | r[2];
    r[7] = r[4] + r[5];
    while (r[4] < r[7]) {
        st32(r[4], r[6]);
        r[4] += 16;
        if (r[4] >= r[7]) break;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_cabinet
