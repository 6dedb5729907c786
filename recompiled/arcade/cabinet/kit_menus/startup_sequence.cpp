// The start-ups that show the firmware's entry check: the handlers and the
// display brought up, the firmware's data block copied, then the status list
// with, for the full start-up, the notice pages, a pause and the two header
// lines; the short start-up ends in the status list itself.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601258C{module, 0x0601258C, f_0601258C, 116};
Routine r_06012674{module, 0x06012674, f_06012674, 76};

namespace {
constexpr u32 kFirstNoticeSelect = 1; // bits 12-15 of the firmware's area word

// Steps both start-ups share up to the data block; the SCU mask differs.
void bring_up(SH2Context& ctx, const Timing& tm, bool full, u32 ret) {
    st32(kVdp2Commit, 0);
    polled_call(ctx, tm, f_060103C4, ret);
    install_field_handlers(ctx, tm, ret + 10, ret + 20);
    if (full) {
        kit_service(ctx, tm, service::kSetInterruptMask, 0xFFFFFFFF, ctx.r[5], ret + 28);
        kit_service(ctx, tm, service::kChangeInterruptMask, 0xFFFFFFFC, 0, ret + 38);
    } else {
        kit_service(ctx, tm, service::kSetInterruptMask, 0xFFFFFFFC, ctx.r[5], ret + 28);
    }
    sh2_set_sr(ctx, sh2_sr(ctx) & 0xFFFFFF0F);
    polled_call(ctx, tm, f_06024860, ret + 50);
    polled_call(ctx, tm, f_06013A34, ret + 54);
    polled_call(ctx, tm, f_0601547E, ret + 58);
    st32(kVdp2Commit, 1);
    copy_data_block(ctx, tm);
}
} // namespace

void f_0601258C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601258C);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[14] = kit::kFieldWait; // the wait, called through r14
    bring_up(ctx, tm, true, 0x0601259A);
    polled_call(ctx, tm, f_06013078, 0x060125F2);
    st32(kEntryWord, 1);
    if ((ld32(kBoardAreaWord) >> 12 & 0xF) == kFirstNoticeSelect) polled_call(ctx, tm, f_06012880, 0x06012608);
    polled_call(ctx, tm, f_060129FE, 0x0601260C);
    for (r[13] = 20; r[13] != 0; r[13] -= 2) {
        polled_call(ctx, tm, f_0601547E, 0x06012612);
        polled_call(ctx, tm, f_0601547E, 0x06012616);
        if (r[13] != 2) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});

    // The header step.
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    clear_text_screen(ctx, tm, 0);
    for (u32 offset : {0x114u, 0x116u, 0x118u})
        st16(image_word(offset), 0);
    image_rmw16(0x00, 0xFFFF, 0x8000);
    kit_cursor_to(ctx, tm, 2, 0x0601264E);
    kit_print(ctx, tm, 0x7000, 0x060272C0, 0x06012656);
    kit_cursor_to(ctx, tm, 3, 0x0601265C);
    kit_print(ctx, tm, 0x7000, 0x060272D4, 0x06012664);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    jump(ctx, f_0601547E);
}

void f_06012674(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06012674);
    push(ctx, ctx.pr);
    bring_up(ctx, tm, false, 0x0601267E);
    ctx.pr = pop(ctx);
    jump(ctx, f_06013078);
}

} // namespace p_cabinet
