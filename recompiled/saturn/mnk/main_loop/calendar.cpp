// Day numbers: a value that grows with the date, so that days between two
// dates can be counted. Every year counts 366 days, so a day number is only
// compared with others, never turned back into a date.
#include "recompiled/saturn/mnk/main_loop/calendar.h"

#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06005D40{module, 0x06005D40, f_06005D40, 125};

using namespace saves;

void f_06005D40(SH2Context& ctx) {
    enter(ctx, r_06005D40);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, ctx.macl);
    ctx.r[15] -= 16;
    const u32 table = r[14] = ctx.r[15];
    // The month table is summed from a copy on the stack.
    for (u32 i = 0; i < 16; i += 4) {
        block(ctx, tm, 7);
        st32(table + i, ld32(kMonthTable + i));
        if (i < 12) branch_poll(ctx, tm);
    }
    block(ctx, tm, 36);
    const u32 a = ld32(kClockReading);
    const u32 y1 = ld8(a + clock::kYearHigh), y0 = ld8(a + clock::kYearLow);
    ctx.macl = 1000 * ((y1 >> 4) & 15);
    u32 year = ctx.macl;
    ctx.macl = 100 * (y1 & 15);
    year += ctx.macl;
    ctx.macl = 10 * ((y0 >> 4) & 15);
    year += ctx.macl + (y0 & 15);
    const u32 month = ld8(a + clock::kMonth) & 15;
    u32 sum = 0;
    for (u32 i = 0; i < month; i++) {
        block(ctx, tm, 7);
        sum += ld8(table + i);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 22);
    const u32 d = ld8(a + clock::kDay);
    ctx.macl = 10 * ((d >> 4) & 15);
    const u32 day = ctx.macl + (d & 15);
    ctx.macl = year * 366;
    r[0] = ctx.macl + day + sum;
    r[1] = sum;
    ctx.r[15] += 16;
    ctx.macl = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
