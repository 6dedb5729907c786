// Text positions from the layout table, the fixed lines that many pages share
// and the scrolling window of text rows. A fixed line's last text goes to the
// printer as a tail call, so the printer returns to the line's caller.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_060182D0{module, 0x060182D0, f_060182D0, 16};
Routine r_060182F0{module, 0x060182F0, f_060182F0, 52};
Routine r_06018374{module, 0x06018374, f_06018374, 21};
Routine r_0601839E{module, 0x0601839E, f_0601839E, 29};
Routine r_060183D8{module, 0x060183D8, f_060183D8, 19};
Routine r_060183FE{module, 0x060183FE, f_060183FE, 29};
Routine r_06018438{module, 0x06018438, f_06018438, 64};

namespace {
constexpr u32 kAttributeBright = 0x7000;
constexpr u32 kAttributeKey = 0x2000;
constexpr u32 kMapRow = 128;

struct Text {
    u32 attribute, address;
};

void print(SH2Context& ctx, const Timing& tm, const Text& t, u32 ret) {
    ctx.r[4] = t.attribute;
    ctx.r[5] = t.address;
    polled_call(ctx, tm, f_06017DF4, ret);
}
void at_record(SH2Context& ctx, const Timing& tm, u32 record, u32 ret) {
    ctx.r[4] = record;
    polled_call(ctx, tm, f_060182D0, ret);
}
// The line's texts: all but the last printed, PR restored, the last a tail call.
void finish_line(SH2Context& ctx, const Timing& tm, std::initializer_list<Text> texts, u32 ret) {
    const Text* last = texts.end() - 1;
    for (const Text* t = texts.begin(); t != last; t++, ret += 12)
        print(ctx, tm, *t, ret);
    ctx.pr = pop(ctx);
    ctx.r[4] = last->attribute;
    ctx.r[5] = last->address;
    jump(ctx, f_06017DF4);
}
} // namespace

void f_060182D0(SH2Context& ctx) {
    kit_entry(ctx, r_060182D0);
    const u32 a = kLayoutTable + 4 * ctx.r[4] + 2 * lds8(kLayoutByte);
    st32(kCursorColumn, ld8(a));
    st32(kCursorRow, ld8(a + 1));
    rts(ctx);
}

// Both rows are chosen before the first print, by the layout byte tested for
// zero only.
void f_060182F0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060182F0);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    const bool upright = ld8(kLayoutByte) == 0;
    r[14] = upright ? 25 : 40;
    r[13] = upright ? 26 : 41;
    set_cursor(9, r[14]);
    print(ctx, tm, {kAttributeBright, 0x06027610}, 0x06018312);
    print(ctx, tm, {kAttributeKey, 0x06027620}, 0x0601831A);
    print(ctx, tm, {kAttributeBright, 0x0602762C}, 0x06018322);
    set_cursor(11, r[13]);
    print(ctx, tm, {kAttributeBright, 0x06027634}, 0x06018334);
    print(ctx, tm, {kAttributeKey, 0x06027640}, 0x0601833C);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    r[4] = kAttributeBright;
    r[5] = 0x0602762C;
    jump(ctx, f_06017DF4);
}

void f_06018374(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018374);
    push(ctx, ctx.pr);
    at_record(ctx, tm, 26, 0x0601837E);
    print(ctx, tm, {kAttributeKey, 0x06027620}, 0x06018384);
    print(ctx, tm, {kAttributeBright, 0x06027648}, 0x0601838A);
    at_record(ctx, tm, 27, 0x06018390);
    finish_line(ctx, tm, {{kAttributeKey, 0x06027640}, {kAttributeBright, 0x06027660}}, 0x06018396);
}

void f_0601839E(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601839E);
    push(ctx, ctx.pr);
    at_record(ctx, tm, 25, 0x060183A8);
    finish_line(ctx, tm, {{kAttributeBright, 0x06027674}, {kAttributeKey, 0x06027640}, {kAttributeBright, 0x0602767C}},
                0x060183B0);
}

void f_060183D8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060183D8);
    push(ctx, ctx.pr);
    st32(kCursorColumn, 8);
    st32(kCursorRow, 26);
    finish_line(ctx, tm, {{kAttributeBright, 0x06027674}, {kAttributeKey, 0x06027640}, {kAttributeBright, 0x06027660}},
                0x060183E4);
}

void f_060183FE(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060183FE);
    push(ctx, ctx.pr);
    at_record(ctx, tm, 28, 0x06018408);
    finish_line(ctx, tm, {{kAttributeBright, 0x06027674}, {kAttributeKey, 0x06027640}, {kAttributeBright, 0x0602768C}},
                0x06018410);
}

void f_06018438(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018438);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 top = r[4], bottom = r[5];
    if (i32(ld32(kCursorRow)) > i32(bottom)) {
        r[14] = top;
        r[13] = bottom;
        for (r[12] = 0; i32(r[12]) < i32(r[13] - r[14]); r[12]++) {
            r[4] = kTextMap + (r[14] + r[12]) * kMapRow;
            r[5] = r[4] + kMapRow;
            r[6] = 64;
            polled_call(ctx, tm, f_06018C7A, 0x06018464);
            branch_poll(ctx, tm);
        }
        st32(kCursorRow, r[13]);
        // The row after the last one copied into: row B, or row T when B < T.
        const u32 row = kTextMap + (r[14] + r[12]) * kMapRow;
        for (u32 k = 0; k < 64; k += 2) {
            st16(row + 2 * k, 0);
            st16(row + 2 * k + 2, 0);
            if (k + 2 < 64) branch_poll(ctx, tm);
        }
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
