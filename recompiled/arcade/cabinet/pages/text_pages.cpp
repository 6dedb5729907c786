// The three text pages around a test body: a cleared screen, the title, the
// body's pass or fail verdict after a label, then the page end that shows the
// bottom lines and waits for a select switch. The page end is entered as a
// tail call, so it returns to the page's caller.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601D3DC{module, 0x0601D3DC, f_0601D3DC, 84};
Routine r_0601D484{module, 0x0601D484, f_0601D484, 88};
Routine r_0601D534{module, 0x0601D534, f_0601D534, 84};
Routine r_0601D5DC{module, 0x0601D5DC, f_0601D5DC, 30};

namespace {
constexpr u32 kPassVerdict = 0x06027D04;
constexpr u32 kFailVerdict = 0x06027D0C;
constexpr u32 kSelectMask = 0x0204;
constexpr u32 kNewSwitchesOffset = 44;
constexpr u32 kNoPlace = 0xFFFFFFFF;

struct PageText {
    u32 column, row, text;
};
struct TextPage {
    u32 entry;
    PageText title, label;
    u32 verdict_column, verdict_row; // kNoPlace: right after the label
    u32 printer_reg, column_reg;     // the registers the page keeps them in
};

// The page frame; its registers are the caller's again when the page end runs.
void run_page(SH2Context& ctx, const Timing& tm, const TextPage& p, SH2Fn body,
              std::initializer_list<int> saved) {
    u32* r = ctx.r;
    push_regs(ctx, saved);
    push(ctx, ctx.pr);
    r[14] = 0;
    r[15] -= 4;
    clear_text_rows(ctx, tm);
    r[p.printer_reg] = kit::kStringPrinter;
    r[p.column_reg] = kCursorColumn;
    r[11] = kCursorRow;
    if (p.printer_reg == 12) r[10] = 10;
    set_cursor(0, 2);
    set_cursor(p.title.column, p.title.row);
    u32 ret = p.entry + 0x3A;
    held_print(ctx, tm, pages::kPlainText, p.title.text, ret);
    polled_call(ctx, tm, body, ret + 4);
    st32(r[15], r[0]);
    set_cursor(p.label.column, p.label.row);
    held_print(ctx, tm, pages::kPlainText, p.label.text, ret + 0x12);
    if (p.verdict_column != kNoPlace) set_cursor(p.verdict_column, p.verdict_row);
    if (ld32(r[15]) == 1)
        held_print(ctx, tm, pages::kPassText, kPassVerdict, ret + 0x20);
    else
        held_print(ctx, tm, pages::kFailText, kFailVerdict, ret + 0x2A);
    r[15] += 4;
    ctx.pr = pop(ctx);
    for (auto it = saved.end(); it != saved.begin();) {
        --it;
        r[*it] = pop(ctx);
    }
    jump(ctx, f_0601D5DC);
}

constexpr TextPage kSerialPage{0x0601D3DC, {15, 1, 0x06027CDC}, {10, 20, 0x06027CEC}, kNoPlace, kNoPlace, 13,
                               12};
constexpr TextPage kWorkAreaPage{0x0601D484, {16, 0, 0x06027D14}, {10, 10, 0x06027D24}, 30, 10, 12, 13};
constexpr TextPage kDevicePage{0x0601D534, {16, 1, 0x06027D3C}, {10, 20, 0x06027D48}, kNoPlace, kNoPlace, 13,
                               12};
} // namespace

void clear_text_rows(SH2Context& ctx, const Timing& tm) {
    for (u32 i = 0; i < 2816; i++) {
        st16(kTextPlane + 2 * i, 0);
        st16(kTextMap + 2 * i, 0);
        if (i + 1 < 2816) branch_poll(ctx, tm);
    }
}

void copy_text_rows(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = kTextPlane;
    ctx.r[5] = kTextMap;
    ctx.r[6] = 0x580;
    polled_call(ctx, tm, f_06018C88, ret);
}

void f_0601D3DC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D3DC);
    run_page(ctx, tm, kSerialPage, f_06020D80, {14, 13, 12, 11});
}

void f_0601D484(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D484);
    run_page(ctx, tm, kWorkAreaPage, f_06020CDE, {14, 13, 12, 11, 10});
}

void f_0601D534(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D534);
    run_page(ctx, tm, kDevicePage, f_06021C98, {14, 13, 12, 11});
}

void f_0601D5DC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D5DC);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12});
    push(ctx, ctx.pr);
    r[12] = kInputBlock;
    r[13] = kSelectMask;
    r[14] = kit::kFieldWait;
    polled_call(ctx, tm, f_060183D8, 0x0601D5EE);
    for (;;) {
        polled_call(ctx, tm, f_0601547E, 0x0601D5F2);
        r[0] = kNewSwitchesOffset;
        r[2] = ld16(r[12] + r[0]) & r[13];
        ctx.t = r[2] == 0;
        if (!ctx.t) break;
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {12, 13, 14});
    rts(ctx);
}

} // namespace p_cabinet
