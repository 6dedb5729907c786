// The bookkeeping page: once a frame the title, the help lines and the
// current view (the totals view at first, then by the service switch the
// views of its table in turn), until the test switch. The totals view shows
// the firmware's counters and running times from the backup memory.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Shows the machine's stored counters in a loop that redraws the page once a field. The page
// routine keeps the current view's address in r10 and calls it each pass, so changing views only
// means changing that address and wiping the rows. The totals view walks down the screen by the
// shared text cursor, reading each value from backup memory just before printing it. Counter
// values go through one printer that replaces numbers too wide for their cells with a text.
Routine r_06022D24{module, 0x06022D24, f_06022D24, 128};
Routine r_06022E24{module, 0x06022E24, f_06022E24, 674};
Routine r_06023578{module, 0x06023578, f_06023578, 114};

namespace {
// The table has two entries, 8 bytes up to the title's address. The totals view's address is given
// here as well, because the first pass runs before the table is read.
constexpr u32 kViewTable = 0x06032F84, kTotalsView = 0x06022E24;
constexpr u32 kBookkeepingTitle = 0x06032F8C, kTotalsTitle = 0x06032FA0;
constexpr u32 kPlayerLabel = 0x06032D62, kTotalLabel = 0x06032D6E;
constexpr u32 kCounterLabels[4] = {0x06032D7A, 0x06032D8A, 0x06032D9A, 0x06032DAA};
constexpr u32 kTimeLabels[2] = {0x06032DBA, 0x06032DC9};
constexpr u32 kCounterOverflow = 0x06032FD0;
constexpr u32 kCounterLimit = 99999999;
// The counters are 8 bytes apart, so four players reach from 0x20183D0C up to the total's own
// address, 0x20183D2C.
constexpr u32 kPlayerCounters = 0x20183D0C, kTotalCounter = 0x20183D2C;
constexpr u32 kCounterA = 0x20183D34, kCounterB = 0x20183D3C, kCounterC = 0x20183D44;
constexpr u32 kRunningTime = 0x20180000, kRunningTime2 = 0x20183D54;
constexpr u32 kPerPlayerDisplay = 0x04;
constexpr u32 kWipeCells = 0xB00;

// One bookkeeping value through the firmware's backup access, its address
// read afresh for each call.
u32 backup_value(SH2Context& ctx, const Timing& tm, u32 address, u32 ret) {
    ctx.r[4] = 1;
    ctx.r[5] = address;
    ctx.r[6] = 0;
    polled_via(ctx, tm, ld32(service::kByteWideMemory), ret);
    return ctx.r[0];
}
void counter(SH2Context& ctx, const Timing& tm, u32 value, u32 ret) {
    ctx.r[4] = value;
    polled_call(ctx, tm, f_06023578, ret);
}
// Relies on the totals view's registers: r13 must point at the cursor column and r9 hold the
// attribute. The row is left as it is, so the caller moves down with next_row.
void label(SH2Context& ctx, const Timing& tm, u32 column, u32 text, u32 ret) {
    st32(ctx.r[13], column);
    held_print(ctx, tm, ctx.r[9], text, ret);
}
void next_row(SH2Context& ctx, u32 n) {
    st32(ctx.r[14], ld32(ctx.r[14]) + n);
}
} // namespace

// Frame: +0 the view index.
void f_06022D24(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06022D24);
    u32* r = ctx.r;
    open_frame(ctx, 4);
    r[8] = kWipeCells;
    r[9] = kTextPlane;
    r[10] = kTotalsView;
    r[11] = kInputBlock;
    r[12] = kRunFlag;
    r[13] = 1;
    r[14] = 0;
    st32(r[15], r[14]);
    st32(r[12], r[13]);
    clear_text_rows(ctx, tm);
    field_wait(ctx, tm, 0x06022D64);
    while ((r[0] = ld32(r[12])) != 0) {
        set_cursor(13, 1);
        kit_print(ctx, tm, 0x7000, kBookkeepingTitle, 0x06022D7C);
        polled_call(ctx, tm, f_06018374, 0x06022D82);
        polled_via(ctx, tm, r[10], 0x06022D86);
        if ((ld16(r[11] + 0x2C) & kSelectBits) != 0) st32(r[12], r[14]);
        if ((ld16(r[11] + 0x2C) & kMoveBits) != 0) {
            // The index flips between 0 and 1, which fits a table of two views.
            st32(r[15], ld32(r[15]) ^ 1);
            r[10] = ld32(kViewTable + 4 * ld32(r[15]));
            // The old view's text has to go, as the new one need not cover the same cells; the
            // title and help lines come back on the next pass.
            clear_text_rows(ctx, tm);
        }
        field_wait(ctx, tm, 0x06022DD0);
        branch_poll(ctx, tm);
    }
    close_frame(ctx, 4);
    rts(ctx);
}

// Frame: +0 the player line, +4 the player count.
void f_06022E24(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06022E24);
    u32* r = ctx.r;
    open_frame(ctx, 8);
    r[8] = kit::kStringPrinter;
    r[9] = 0x7000;
    r[10] = kTextMap;
    r[11] = kRunningTime;
    r[12] = service::kByteWideMemory;
    r[13] = kCursorColumn;
    r[14] = kCursorRow;
    set_cursor(35, 2);
    held_print(ctx, tm, 0x4000, kTotalsTitle, 0x06022E52);
    // With the per-player bit set, the low two bits of the config word's last byte give 1 to 4
    // players: 2 there means 3 lines. Without it the view shows 2.
    const u32 players = (ld8(kBoardCreditSettings) & kPerPlayerDisplay) != 0 ? (ld8(kBoardConfigWord + 3) & 3) + 1 : 2;
    st32(r[15] + 4, players);
    set_cursor(3, 5);
    st32(r[15], 0);
    while (i32(ld32(r[15])) < i32(ld32(r[15] + 4))) {
        branch_poll(ctx, tm);
        const u32 i = ld32(r[15]);
        label(ctx, tm, 10, kPlayerLabel, 0x06022E84);
        cell_at_cursor(0x3023);
        // The digit is the line's index plus the code for 1, so index 0 prints as 1 after the
        // number sign.
        cell_at_cursor(0x3000 | (0x31 + i));
        counter(ctx, tm, backup_value(ctx, tm, kPlayerCounters + 8 * i, 0x06022F54), 0x06022F58);
        next_row(ctx, 1);
        st32(r[15], i + 1);
    }
    label(ctx, tm, 12, kTotalLabel, 0x06022F76);
    counter(ctx, tm, backup_value(ctx, tm, kTotalCounter, 0x06022F82), 0x06022F86);
    // The lines below must not move with the player count, so the missing player rows are made up
    // here. With 2 players the total is on row 7, and 2 + 2 rows lead to row 11; with 4 it is on
    // row 9, and 2 rows lead to row 11 too.
    next_row(ctx, 2);
    for (u32 down = 4; i32(ld32(r[15] + 4)) < i32(down); down--) {
        if (down < 4) branch_poll(ctx, tm);
        next_row(ctx, 1);
    }
    label(ctx, tm, 8, kCounterLabels[0], 0x06022FAC);
    // The first value waits on the stack while the second call uses the registers. The line shows
    // counter B less counter A, and the two lines after it show A and B themselves.
    push(ctx, backup_value(ctx, tm, kCounterB, 0x06022FB8));
    const u32 second = backup_value(ctx, tm, kCounterA, 0x06022FC6);
    counter(ctx, tm, pop(ctx) - second, 0x06022FCC);
    next_row(ctx, 1);
    label(ctx, tm, 8, kCounterLabels[1], 0x06022FDC);
    counter(ctx, tm, backup_value(ctx, tm, kCounterA, 0x06022FE8), 0x06022FEC);
    next_row(ctx, 1);
    label(ctx, tm, 8, kCounterLabels[2], 0x06022FFC);
    counter(ctx, tm, backup_value(ctx, tm, kCounterB, 0x06023008), 0x0602300C);
    next_row(ctx, 2);
    label(ctx, tm, 8, kCounterLabels[3], 0x0602301C);
    counter(ctx, tm, backup_value(ctx, tm, kCounterC, 0x0602304A), 0x0602304E);
    next_row(ctx, 2);
    label(ctx, tm, 6, kTimeLabels[0], 0x0602305E);
    // Leaves one blank column between the label and the time, which the time printer takes in r4.
    advance_column(1);
    r[4] = backup_value(ctx, tm, r[11], 0x0602306E);
    polled_call(ctx, tm, f_06017A6E, 0x06023074);
    next_row(ctx, 1);
    label(ctx, tm, 6, kTimeLabels[1], 0x06023084);
    advance_column(1);
    r[4] = backup_value(ctx, tm, kRunningTime2, 0x06023096);
    polled_call(ctx, tm, f_06017A6E, 0x0602309C);
    next_row(ctx, 1);
    close_frame(ctx, 8);
    rts(ctx);
}

// Two blank cells and the value in 8 cells, or the overflow text: either
// printer is jumped to, so it returns to this routine's caller.
void f_06023578(SH2Context& ctx) {
    kit_entry(ctx, r_06023578);
    u32* r = ctx.r;
    // r4 is pushed last so that it comes off first, which lets the pops below choose the register
    // it returns to.
    push_regs(ctx, {14, 13, 12, 11, 4});
    r[11] = 0x7020;
    r[12] = kCursorRow;
    r[13] = kTextMap;
    r[14] = kCursorColumn;
    // The limit is the largest number of eight digits, the width of the field; the compare is
    // unsigned, so a difference that fell below zero also gets the text.
    if (r[4] > kCounterLimit) {
        pop_regs(ctx, {4, 11, 12, 13, 14});
        r[4] = 0x2000;
        r[5] = kCounterOverflow;
        jump(ctx, f_06017DF4);
        return;
    }
    cell_at_cursor(r[11]);
    cell_at_cursor(r[11]);
    // The saved value is popped into r5, not r4: the number printer takes it as its second
    // argument, after the attribute.
    pop_regs(ctx, {5, 11, 12, 13, 14});
    r[4] = 0x6000;
    jump(ctx, f_06017716);
}

} // namespace p_cabinet
