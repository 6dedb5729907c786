// The memory check page's list: one line per entry of the check table with
// its label, label number and state text, and the page's fixed texts.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Draws the page in two stages: the fixed texts first, then a tail jump into the list routine,
// which itself ends with a jump to f_0601547E. Both restore PR and the stack before jumping, so
// the last routine returns straight to the page's caller. The list is driven by a table of twelve
// 4-byte entries: column, row, label number and status.
Routine r_0601C5B0{module, 0x0601C5B0, f_0601C5B0, 172};
Routine r_0601CC20{module, 0x0601CC20, f_0601CC20, 40};

namespace {
constexpr u32 kLabel = 0x06027BD4;
struct StateText {
    u32 text, attribute;
};
// Indexed by an entry's status byte, 0 to 4, so the order of the rows matters.
constexpr StateText kStateTexts[] = {
    {0x06027BD8, 0x6000}, {0x06027BF0, 0x4000}, {0x06027BE0, 0x1000}, {0x06027BE8, 0x2000}, {0x06027BF8, 0x4000},
};
} // namespace

void f_0601C5B0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601C5B0);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = 0x4000;
    r[9] = kCursorRow;
    r[12] = 0x7000;
    r[13] = kit::kStringPrinter;
    r[14] = kCursorColumn;
    r[15] -= 8;
    st32(r[15], kCheckTable);
    st32(r[15] + 4, kCheckTable + 12 * 4); // the table's end
    // Two pointers walk the table together: r10 serves the place and the number, the long at r15
    // serves the status. Both must advance by 4 on each pass or a line would show another entry's
    // state.
    for (r[10] = kCheckTable; r[10] < ld32(r[15] + 4); r[10] += 4) {
        set_cursor(ld8(r[10]), ld8(r[10] + 1));
        kit_print(ctx, tm, 0x7000, kLabel, 0x0601C5EA);
        const u32 n = ld8(r[10] + 2);
        // A single digit is written straight into the cell as attribute plus character code, so 7
        // gives 0x7037; larger numbers go through the number printer.
        if (n < 10) {
            st16(cursor_cell(), 0x7000 | (0x30 + n));
            advance_column(2);
        } else {
            r[4] = 0x7000;
            r[5] = n;
            polled_call(ctx, tm, f_0601765A, 0x0601C660);
        }
        advance_column(1);
        const u32 status = ld8(ld32(r[15]) + 3);
        // A status of 5 or more prints no state text, which keeps the lookup inside the table.
        if (status < std::size(kStateTexts))
            kit_print(ctx, tm, kStateTexts[status].attribute, kStateTexts[status].text, 0x0601C6A0);
        st32(r[15], ld32(r[15]) + 4);
        branch_poll(ctx, tm);
    }
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    jump(ctx, f_0601547E);
}

void f_0601CC20(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601CC20);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12});
    push(ctx, ctx.pr);
    r[12] = kCursorRow;
    r[13] = kCursorColumn;
    r[14] = kit::kStringPrinter;
    set_cursor(16, 2);
    kit_print(ctx, tm, 0x7000, 0x06027C00, 0x0601CC32);
    set_cursor(12, 4);
    kit_print(ctx, tm, 0x3000, 0x06027C0C, 0x0601CC40);
    set_cursor(12, 8);
    kit_print(ctx, tm, 0x3000, 0x06027C20, 0x0601CC4E);
    set_cursor(35, 2);
    kit_print(ctx, tm, 0x4000, 0x06027C34, 0x0601CC5C);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {12, 13, 14});
    jump(ctx, f_0601C5B0);
}

} // namespace p_cabinet
