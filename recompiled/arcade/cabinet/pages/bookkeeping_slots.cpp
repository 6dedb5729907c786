// The bookkeeping page's slot view: a line per slot with its number and the
// firmware's label, and a block of six values per slot from the backup
// memory; with the single-slot setting only slot 0's block. The text table
// printer places each of a list of texts by its own position.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06023368{module, 0x06023368, f_06023368, 213};
Routine r_06023512{module, 0x06023512, f_06023512, 23};
Routine r_06023540{module, 0x06023540, f_06023540, 28};

namespace {
constexpr u32 kSlotTitle = 0x06032FAC, kFourSlotTexts = 0x06032E4C, kOneSlotTexts = 0x06032F18;
constexpr u32 kSlotLabel = 0x06032DD8, kSlotPresent = 0x06032FB8, kSlotAbsent = 0x06032FBC;
constexpr u32 kBlankValue = 0x06032E45, kBlankSteps = 0x06032FC9;
constexpr u32 kSingleSlot = 0x20;
constexpr u32 kSlotBlocks = 0x20183D80, kSlotBlockSize = 64;
constexpr u32 kValueA = 4, kValueB = 12, kValueD = 20, kValueE = 28, kValueC = 36;
constexpr u32 kLabelBytes = 16;

u32 slot_status(SH2Context& ctx, const Timing& tm, u32 slot, u32 ret) {
    ctx.r[0] = ld16(kSlotStates);
    ctx.r[1] = 4 * slot;
    polled_call(ctx, tm, f_0602670C, ret);
    return ctx.r[0] & 0xF;
}
u32 slot_value(SH2Context& ctx, const Timing& tm, u32 slot, u32 offset, u32 ret) {
    ctx.r[4] = 1;
    ctx.r[5] = kSlotBlocks + kSlotBlockSize * slot + offset;
    ctx.r[6] = 0;
    polled_via(ctx, tm, ld32(ctx.r[9]), ret);
    return ctx.r[0];
}
void six_digits(SH2Context& ctx, const Timing& tm, u32 column, u32 row, u32 value, u32 ret) {
    set_cursor(column, row);
    ctx.r[4] = 0x6000;
    ctx.r[5] = value;
    polled_call(ctx, tm, f_060177E0, ret);
}
void minutes(SH2Context& ctx, const Timing& tm, u32 column, u32 row, u32 value, u32 ret) {
    set_cursor(column, row);
    ctx.r[4] = value;
    polled_call(ctx, tm, f_06017CD0, ret);
}
} // namespace

// A slot above status 7 is absent: six blank texts, nothing read. The last
// line of a present slot is the printer jumped to, returning to the caller.
// Frame: +0 scratch, then value B; +4 the row.
void f_06023368(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06023368);
    u32* r = ctx.r;
    open_frame(ctx, 8);
    r[8] = r[6];
    r[9] = service::kByteWideMemory;
    r[11] = kBackupWindow;
    r[12] = r[4];
    r[13] = kCursorColumn;
    r[14] = kCursorRow;
    st32(r[15] + 4, r[5]);
    st32(r[15], kSlotBlockSize * r[8]);
    if (slot_status(ctx, tm, r[8], 0x06023396) > 7) {
        set_cursor(r[12] + 2, ld32(r[15] + 4));
        u32 step = kBlankSteps;
        for (u32 n = 7; --n != 0;) {
            branch_poll(ctx, tm);
            kit_print(ctx, tm, 0x3000, kBlankValue, 0x060234E8);
            st32(r[13], r[12] + 2);
            st32(r[14], ld32(r[14]) + ld8(step++));
        }
        close_frame(ctx, 8);
        rts(ctx);
        return;
    }
    const u32 row = ld32(r[15] + 4), slot = r[8];
    r[10] = slot_value(ctx, tm, slot, kValueA, 0x060233BE);
    st32(r[15], slot_value(ctx, tm, slot, kValueB, 0x060233D2));
    six_digits(ctx, tm, r[12], row, r[10] - ld32(r[15]), 0x060233E8);
    six_digits(ctx, tm, r[12], row + 1, ld32(r[15]), 0x060233F8);
    six_digits(ctx, tm, r[12], row + 2, r[10], 0x06023408);
    if (r[10] != 0) {
        const u32 c = slot_value(ctx, tm, slot, kValueC, 0x0602342C);
        r[1] = c;
        r[0] = r[10];
        polled_call(ctx, tm, f_06026404, 0x06023434);
        minutes(ctx, tm, r[12], row + 6, r[0], 0x0602343A);
    } else {
        minutes(ctx, tm, r[12], row + 6, 0, 0x0602346E);
    }
    const u32 d = slot_value(ctx, tm, slot, kValueD, 0x06023490);
    minutes(ctx, tm, r[12], row + 7, d, 0x06023496);
    set_cursor(r[12], row + 8);
    const u32 e = slot_value(ctx, tm, slot, kValueE, 0x060234B0);
    close_frame(ctx, 8);
    r[4] = e;
    jump(ctx, f_06017CD0);
}

// Frame of the four-slot layout: +0 the label's next byte, +4 the slot
// line, later the block column, +8 the status shift, +12 and +16 the digit.
void f_06023512(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06023512);
    u32* r = ctx.r;
    branch_poll(ctx, tm);
    if ((ld32(kBoardConfigWord) & kSingleSlot) != 0) {
        push(ctx, ctx.pr);
        set_cursor(35, 2);
        kit_print(ctx, tm, 0x4000, kSlotTitle, 0x060230CE);
        r[4] = kOneSlotTexts;
        polled_call(ctx, tm, f_06023540, 0x060230D4);
        r[4] = 28;
        r[5] = 8;
        r[6] = 0;
        ctx.pr = pop(ctx);
        jump(ctx, f_06023368);
        return;
    }
    open_frame(ctx, 20);
    r[8] = kit::kStringPrinter;
    r[9] = 0x3000;
    r[10] = kLayoutByte;
    r[11] = 43;
    r[12] = kTextMap;
    r[13] = kCursorRow;
    r[14] = kCursorColumn;
    set_cursor(35, 2);
    held_print(ctx, tm, 0x4000, kSlotTitle, 0x06023132);
    r[4] = kFourSlotTexts;
    polled_call(ctx, tm, f_06023540, 0x06023138);
    set_cursor(8, 5);
    for (u32 j = 0; j < 4; j++) {
        if (j != 0) branch_poll(ctx, tm);
        st32(r[15] + 4, j);
        st32(r[15] + 8, 4 * j);
        st32(r[15] + 12, 0x31 + j);
        st32(r[15] + 16, 0x31 + j);
        st32(r[15], kCartridgeSlotNames + kLabelBytes * j);
        held_print(ctx, tm, 0x7000, kSlotLabel, 0x06023160);
        cell_at_cursor(0x3023);
        cell_at_cursor(r[9] | ld32(r[15] + 12));
        if (slot_status(ctx, tm, j, 0x06023218) <= 7) {
            held_print(ctx, tm, 0x7000, kSlotPresent, 0x0602322A);
            for (u32 k = 0; k < kLabelBytes; k++) {
                branch_poll(ctx, tm);
                cell_at_cursor(0x5000 | ld8(ld32(r[15])));
                st32(r[15], ld32(r[15]) + 1);
            }
            cell_at_cursor(0x705D);
        } else {
            held_print(ctx, tm, r[9], kSlotAbsent, 0x060232E6);
        }
        st32(r[14], 8);
        st32(r[13], ld32(r[13]) + 1);
    }
    u32 column = 14;
    for (u32 k = 0; i32(k) <= 3;) {
        branch_poll(ctx, tm);
        for (u32 ret : {0x06023328u, 0x0602333Cu}) {
            st32(r[15] + 4, column);
            r[4] = column;
            r[5] = 14;
            r[6] = k;
            polled_call(ctx, tm, f_06023368, ret);
            k++;
            column += 7;
        }
    }
    close_frame(ctx, 20);
    rts(ctx);
}

// Entries of 12 bytes: column, row and attribute as signed half-words, the
// text's address at +8; a negative column ends the list and stays in the
// cursor.
void f_06023540(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06023540);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11});
    push(ctx, ctx.pr);
    r[11] = kCursorColumn;
    r[12] = kit::kStringPrinter;
    r[13] = kCursorRow;
    r[14] = r[4];
    for (;;) {
        st32(r[11], lds16(r[14]));
        if (i32(ld32(r[11])) < 0) break;
        st32(r[13], lds16(r[14] + 2));
        branch_poll(ctx, tm);
        held_print(ctx, tm, lds16(r[14] + 4), ld32(r[14] + 8), 0x06023562);
        r[14] += 12;
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {11, 12, 13, 14});
    rts(ctx);
}

} // namespace p_cabinet
