// The port pin page: bit 6 of the SMPC's two port data registers shown once
// a frame until a select switch; the frame in which it shows still draws.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "recompiled/arcade/cabinet/pages/pages_memory.h"

namespace p_cabinet {

Routine r_06020AD0{module, 0x06020AD0, f_06020AD0, 42};
Routine r_06020B24{module, 0x06020B24, f_06020B24, 174};

namespace {
constexpr u32 kCellPrinter = 0x06017EDC;
constexpr u32 kPdr1 = 0x20100075;
constexpr u32 kPinTitle = 0x06032734, kPinHeading = 0x06032744, kPinHeadingEnd = 0x06032750;
constexpr u32 kPinLabels = 0x06032710, kPinLabelSize = 17;
constexpr u32 kPinMask = 0x40;

// Expects r8 to hold the text table, r9 the printer, r10 the pin mask and r11 the column, as
// f_06020B24 loads them.
void pin_state(SH2Context& ctx, const Timing& tm, u32 row, u32 port, u32 ret) {
    u32* r = ctx.r;
    set_cursor(r[11], row);
    // The masked bit becomes a byte offset into two string pointers: a port reading 0x40 gives 4,
    // the second string, and 0x3F gives 0, the first.
    r[0] = (ld8(port) & r[10]) != 0 ? 4 : 0;
    r[4] = ld32(r[8] + r[0]);
    held_call(ctx, tm, r[9], kCellPrinter, f_06017EDC, ret);
}
} // namespace

// Calls the page body until it returns 1. r14 is the loop flag and r13 the zero that clears it;
// the body loads both with its own values, so its frame has to bring them back.
void f_06020AD0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06020AD0);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[13] = 0;
    r[14] = 1;
    polled_call(ctx, tm, f_06017F2A, 0x06020ADE);
    polled_call(ctx, tm, f_06013A34, 0x06020AE4);
    r[4] = kVdp2Base;
    // Sets bit 15, the VDP2's display enable, and keeps the other bits.
    image_rmw16(0, 0xFFFF, 0x8000);
    while (r[14] != 0) {
        polled_call(ctx, tm, f_06020B24, 0x06020AFE);
        if (r[0] == 1) r[14] = r[13];
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

// Frame: +0 the label printed, +4 running.
void f_06020B24(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06020B24);
    u32* r = ctx.r;
    open_frame(ctx, 0);
    r[8] = kBitStateTexts;
    r[9] = kCellPrinter;
    r[10] = kPinMask;
    r[11] = 32;
    r[12] = kCursorRow;
    r[13] = kCursorColumn;
    r[14] = 0;
    r[15] -= 8;
    st32(r[15] + 4, 1);
    clear_text_rows(ctx, tm);
    set_cursor(14, 1);
    kit_print(ctx, tm, 0x7000, kPinTitle, 0x06020B74);
    set_cursor(7, 5);
    kit_print(ctx, tm, 0x6000, kPinHeading, 0x06020B86);
    // Sets no cursor, so this part continues where the heading's first part ended.
    kit_print(ctx, tm, 0x7000, kPinHeadingEnd, 0x06020B90);
    st32(r[15], kPinLabels);
    set_cursor(8, 9);
    kit_print(ctx, tm, 0x7000, ld32(r[15]), 0x06020BA4);
    // Labels lie 17 bytes apart, which puts the second at 0x06032721.
    st32(r[15], ld32(r[15]) + kPinLabelSize);
    set_cursor(8, 10);
    kit_print(ctx, tm, 0x7000, ld32(r[15]), 0x06020BBA);
    polled_call(ctx, tm, f_060183D8, 0x06020BC0);
    while (ld32(r[15] + 4) != 0) {
        // Tests new presses, so a switch merely held down does not end the page.
        if ((newly_pressed() & kSelectBits) != 0) st32(r[15] + 4, r[14]);
        pin_state(ctx, tm, 9, kPdr1, 0x06020C2C);
        pin_state(ctx, tm, 10, kPdr2, 0x06020C4A);
        field_wait(ctx, tm, 0x06020C50);
        branch_poll(ctx, tm);
    }
    r[0] = 1;
    close_frame(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
