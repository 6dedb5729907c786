// The scroll-screen page: the four normal scroll screens and the rotation
// screen of VDP2 put up and animated by tasks, one task-list pass and one
// vertical blank a frame until a select switch.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601D8B0{module, 0x0601D8B0, f_0601D8B0, 120};

namespace {
constexpr u32 kTaskTable = 0x06027DA8;
}

void f_0601D8B0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D8B0);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11, 10});
    push(ctx, ctx.pr);
    r[10] = kit::kTaskScheduler;
    r[11] = kInputBlock;
    r[12] = 0x0204;
    r[13] = kit::kFieldWait;
    r[14] = kVdp2Base;
    polled_call(ctx, tm, f_06017F2A, 0x0601D8C8);
    polled_call(ctx, tm, f_06013A34, 0x0601D8CE);
    st32(kTextCommit, 0);
    image_rmw16(0x00, 0xFFFF, 0x8000);
    st32(image_word(0x10), 0xFFFFFFFF);
    st32(image_word(0x14), 0xFFFFFFFF);
    st32(image_word(0x18), 0x01450145);
    st32(image_word(0x1C), 0x2F3F6F7F);
    reset_heap();
    polled_call(ctx, tm, f_06024DA8, 0x0601D91A);
    r[4] = kTaskTable;
    polled_call(ctx, tm, f_06024F84, 0x0601D922);
    while ((ld16(r[11] + 44) & r[12]) == 0) {
        polled_call(ctx, tm, f_06024F12, 0x0601D92E);
        polled_call(ctx, tm, f_0601547E, 0x0601D932);
        branch_poll(ctx, tm);
    }
    st32(kTextCommit, 1);
    image_rmw16(0x20, 0xFFF8, 0);
    polled_call(ctx, tm, f_0601547E, 0x0601D94E);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {10, 11, 12, 13, 14});
    rts(ctx);
}

} // namespace p_cabinet
