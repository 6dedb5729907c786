// The board's test pages one after another; the last is entered by a jump,
// so its end returns straight to the sequence's caller.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601D354{module, 0x0601D354, f_0601D354, 68};

void f_0601D354(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D354);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_0601ED38, 0x0601D35C);
    polled_call(ctx, tm, f_06018CA4, 0x0601D362);
    polled_call(ctx, tm, f_0601E090, 0x0601D368);
    polled_call(ctx, tm, f_0601D618, 0x0601D36E);
    polled_call(ctx, tm, f_0601D8B0, 0x0601D374);
    polled_call(ctx, tm, f_0601E4B0, 0x0601D37A);
    polled_call(ctx, tm, f_0601F6F8, 0x0601D380);
    polled_call(ctx, tm, f_06020AD0, 0x0601D386);
    polled_call(ctx, tm, f_0601E698, 0x0601D38C);
    polled_call(ctx, tm, f_0601D484, 0x0601D390);
    polled_call(ctx, tm, f_060224E4, 0x0601D396);
    polled_call(ctx, tm, f_060226E0, 0x0601D39C);
    polled_call(ctx, tm, f_0601F080, 0x0601D3A2);
    polled_call(ctx, tm, f_0601D3DC, 0x0601D3A6);
    ctx.pr = pop(ctx);
    jump(ctx, f_0601D534);
}

} // namespace p_cabinet
