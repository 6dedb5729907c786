// The diagnostics page: its text put on the screen by hand, the firmware's
// diagnostics program run with every interrupt held off, then a check and
// rewrite of a pattern over the first 8192 bytes of backup RAM. It ends in
// the text pages' page end.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "recompiled/arcade/diagnostics/diagnostics.h"

namespace p_cabinet {

// Prints a page, runs the firmware program and then tests backup RAM, in that order. f_0601ED38
// calls f_0601EDBC first because that routine clears the text rows; f_0601EF68 then writes its
// result into the page left on the screen. The routines share the text cursor, and the text cells
// are the only thing passed from one to the next. The footer comes last, before control moves on
// to f_0601D5DC.
Routine r_0601ED38{module, 0x0601ED38, f_0601ED38, 66};
Routine r_0601EDBC{module, 0x0601EDBC, f_0601EDBC, 214};
Routine r_0601EF68{module, 0x0601EF68, f_0601EF68, 140};

namespace {
constexpr u32 kTitle = 0x06032148;
constexpr u32 kFooter = 0x06032158;
constexpr u32 kPattern = 0x06032261;
constexpr u32 kChecking = 0x06032268;
constexpr u32 kPassed = 0x06032270;
constexpr u32 kFailed = 0x06032278;
constexpr u32 kBackupSpan = 0x2000;
constexpr u32 kSameRow = 0xFFFFFFFF;
constexpr u32 kSamePlace = 0xFFFFFFFE;

struct Line {
    u32 column, row, text, attribute;
};
// The page text; kSameRow sets only the column, kSamePlace neither.
constexpr Line kPageText[] = {
    {6, 4, 0x06032170, 0x3000},          {7, 5, 0x06032178, 0x7000},
    {7, 7, 0x0603218C, 0x7000},          {7, 9, 0x060321A0, 0x7000},
    {27, 5, 0x060321B4, 0x6000},         {27, 7, 0x060321B4, 0x6000},
    {27, 9, 0x060321B4, 0x6000},         {6, 12, 0x060321BC, 0x3000},
    {7, 13, 0x060321C4, 0x7000},         {27, 13, 0x060321B4, 0x6000},
    {4, 16, 0x060321D0, 0x7000},         {4, kSameRow, 0x060321F8, 0x7000},
    {0, kSamePlace, 0x060321FC, 0x2000}, {0, kSamePlace, 0x06032200, 0x7000},
    {4, kSameRow, 0x06032220, 0x7000},   {0, kSamePlace, 0x060321FC, 0x2000},
    {0, kSamePlace, 0x06032224, 0x7000}, {4, kSameRow, 0x06032244, 0x7000},
};

void title(SH2Context& ctx, const Timing& tm, u32 ret) {
    set_cursor(0, 2);
    set_cursor(16, 1);
    held_print(ctx, tm, pages::kPlainText, kTitle, ret);
}
} // namespace

void f_0601ED38(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601ED38);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12});
    push(ctx, ctx.pr);
    clear_text_rows(ctx, tm);
    r[14] = kit::kStringPrinter;
    title(ctx, tm, 0x0601ED6C);
    polled_call(ctx, tm, f_0601EDBC, 0x0601ED70);
    polled_call(ctx, tm, f_0601EF68, 0x0601ED74);
    set_cursor(12, 23);
    held_print(ctx, tm, pages::kPlainText, kFooter, 0x0601ED82);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {12, 13, 14});
    // The return address and saved registers are restored first, so f_0601D5DC returns straight to
    // this page's caller.
    jump(ctx, f_0601D5DC);
}

void f_0601EDBC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601EDBC);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[11] = 0;
    clear_text_rows(ctx, tm);
    r[14] = kit::kStringPrinter;
    // Printed again because the clear just above removed the title that f_0601ED38 had put there.
    title(ctx, tm, 0x0601EDF0);
    u32 ret = 0x0601EDFC;
    for (const Line& l : kPageText) {
        if (l.row != kSamePlace) st32(kCursorColumn, l.column);
        // kSamePlace is the lower of the two markers, so this one comparison shuts out both, while
        // the test above still lets kSameRow set its column.
        if (l.row < kSamePlace) st32(kCursorRow, l.row);
        held_print(ctx, tm, l.attribute, l.text, ret);
        ret += 12;
    }
    // The text has to be copied before interrupts go off, since no interrupt can do it while the
    // program runs.
    copy_text_rows(ctx, tm, 0x0601EEE6);
    mask_interrupts(ctx, tm);
    kit_service(ctx, tm, service::kSetInterruptMask, 0xFFFFFFFF, r[5], 0x0601EEF6);
    kit_service(ctx, tm, service::kChangeInterruptMask, 0xFFFFFFFF, 0, 0x0601EF02);
    polled_call(ctx, tm, p_diagnostics::f_0002F000, 0x0601EF08);
    unmask_interrupts(ctx, tm);
    r[3] = ld32(service::kChangeInterruptMask);
    // As an AND mask this clears bits 0 to 2, which reopens the SCU's two vertical-blank
    // interrupts and the horizontal-blank one; the other bits stay as set above.
    r[4] = 0xFFFFFFF8;
    r[5] = 0;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    jump_via(ctx, r[3]);
    rts(ctx);
}

void f_0601EF68(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601EF68);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[9] = r[10] = 1;
    r[13] = 0;
    r[14] = 3;
    // r11 is both the loop limit and, at the end, the attribute of the failure text, so changing
    // the span also changes how that text is printed.
    r[11] = kBackupSpan;
    r[12] = kPattern;
    r[8] = kCursorColumn;
    st32(r[8], 27);
    st32(kCursorRow, 13);
    held_print(ctx, tm, 0x4000, kChecking, 0x0601EF96);
    // Backup byte unsigned against pattern byte signed, as the game compares.
    for (u32 i = 0; i < r[11] && r[10] == 1; i++) {
        // Backup RAM answers on every second address and the pattern repeats after four bytes: i =
        // 5 compares the byte at offset 10 with pattern byte 1. A mismatch clears r10, which stops
        // the loop, and r9, which keeps the verdict.
        if (ld8(kBackupBytes + 2 * i) != lds8(r[12] + (i & r[14]))) r[9] = r[10] = r[13];
        branch_poll(ctx, tm);
    }
    // Runs whatever the check found, and must follow it: the check is then about what survived
    // from an earlier visit, not about bytes just written. Other data in this span is overwritten.
    for (u32 i = 0; i < r[11]; i += 2) {
        st8(kBackupBytes + 2 * i, ld8(r[12] + (i & r[14])));
        st8(kBackupBytes + 2 * i + 2, ld8(r[12] + ((i + 1) & r[14])));
        if (i + 2 < r[11]) branch_poll(ctx, tm);
    }
    // Back to the same cell, so the verdict is printed over the checking text.
    st32(r[8], 27);
    st32(kCursorRow, 13);
    if (r[9] == 1)
        held_print(ctx, tm, pages::kPassText, kPassed, 0x0601F03E);
    else
        held_print(ctx, tm, r[11], kFailed, 0x0601F04C);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
