// The two start-up notice pages: a fresh dark screen, a fresh heap and the
// tasks of the page's handler list, its texts at the rows of its layout, one
// frame shown, then the page frame loop until a task ends the wait.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06012880{module, 0x06012880, f_06012880, 191};
Routine r_060129FE{module, 0x060129FE, f_060129FE, 198};

namespace {
struct Text {
    u32 column, text;
};
struct NoticePage {
    u32 rows, rows_per_layout, handlers;
    std::initializer_list<Text> texts;
    u32 ret;
};

// The frame loop both pages end in: frames until a task clears the wait.
void page_frames(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11, 10});
    push(ctx, ctx.pr);
    r[10] = kit::kFieldWait;
    r[11] = 0x06013AC4;
    r[12] = kit::kTaskScheduler;
    r[13] = kit::kFrameCommands;
    r[14] = kRunFlag;
    st32(r[14], 1);
    while (ld32(r[14]) != 0) {
        polled_call(ctx, tm, f_06013FF8, ret);
        polled_call(ctx, tm, f_06024F12, ret + 4);
        polled_call(ctx, tm, f_06013AC4, ret + 8);
        polled_call(ctx, tm, f_0601547E, ret + 12);
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {10, 11, 12, 13, 14});
    rts(ctx);
}

void notice_page(SH2Context& ctx, const Timing& tm, const NoticePage& p) {
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11, 10, 9});
    push(ctx, ctx.pr);
    r[14] = p.rows + exts8(u8(ld8(kLayoutByte) * p.rows_per_layout));
    polled_call(ctx, tm, f_06017F2A, p.ret);
    polled_call(ctx, tm, f_06013A34, p.ret + 4);
    for (u32 offset : {0x114u, 0x116u, 0x118u})
        st16(image_word(offset), 0xFF00);
    for (u32 k = 0; k < 4; k++)
        st16(image_word(0xF0 + 2 * k), 0x0606);
    reset_heap();
    polled_call(ctx, tm, f_06024DA8, p.ret + 0x30);
    r[4] = p.handlers;
    polled_call(ctx, tm, f_06024F84, p.ret + 0x36);
    u32 ret = p.ret + 0x40;
    for (const Text& t : p.texts) {
        st32(kCursorColumn, t.column);
        st32(kCursorRow, lds8(r[14]++));
        kit_print(ctx, tm, 0x7000, t.text, ret);
        ret += 12;
    }
    polled_call(ctx, tm, f_060184B8, ret);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {9, 10, 11, 12, 13, 14});
    page_frames(ctx, tm, ret + 0x20);
}
} // namespace

void f_06012880(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06012880);
    notice_page(ctx, tm,
                {0x060272AB,
                 9,
                 0x06026F88,
                 {{15, 0x060272F1},
                  {2, 0x06027318},
                  {2, 0x06027344},
                  {2, 0x06027368},
                  {2, 0x06027388},
                  {2, 0x060273B0},
                  {2, 0x060273D8},
                  {2, 0x060273F8},
                  {20, 0x060272FF}},
                 0x0601288E});
}

void f_060129FE(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060129FE);
    notice_page(ctx, tm,
                {0x0602729F,
                 6,
                 0x06026F90,
                 {{3, 0x060271DE}, {3, 0x060271E7}, {3, 0x0602720E}, {3, 0x0602721F}, {3, 0x06027234}, {3, 0x0602724A}},
                 0x06012A0C});
}

} // namespace p_cabinet
