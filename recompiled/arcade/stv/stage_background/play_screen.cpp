// The play screen brought back after the continue screen (the text rows it
// blanked blanked again, graphics set 29, the kept VDP2 item once more), and
// the demonstration play's picture at a stage start, sized by the language.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_0602089A{module, 0x0602089A, f_0602089A, 21};
Routine r_060208C4{module, 0x060208C4, f_060208C4, 62};

using namespace stage_background;

namespace {
constexpr u32 kTextPlane = 0x0608DAA8;
constexpr u32 kBlank = 0xCA00;
constexpr u32 kPlaySet = 29, kDemoItem = 32;
} // namespace

void f_0602089A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602089A);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[4] = ld32(kTextPlane) + 0x200;
    r[5] = kBlank;
    r[6] = 44;
    r[7] = 22;
    polled_call(ctx, tm, f_0601101E, 0x060208AE);
    r[4] = kPlaySet;
    polled_call(ctx, tm, f_0600DB6A, 0x060208B6);
    ctx.pr = pop(ctx);
    r[4] = lds16(kKeptGraphicsItem);
    branch_poll(ctx, tm);
    jump(ctx, f_060112AC);
}

void f_060208C4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060208C4);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[4] = kDemoItem;
    polled_call(ctx, tm, f_06011266, 0x060208D2);
    r[4] = kDemoItems;
    polled_call(ctx, tm, f_0600DB3C, 0x060208DA);
    const bool japanese = ld32(kLanguageWord) == 0;
    r[4] = ld32(kTextPlane) + (japanese ? 0x238 : 0x23C);
    r[5] = japanese ? 0xEF01 : 0xFF47;
    r[6] = japanese ? 14 : 12;
    r[7] = japanese ? 5 : 7;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    branch_poll(ctx, tm);
    jump(ctx, f_06010F9E);
}

} // namespace p_stv
