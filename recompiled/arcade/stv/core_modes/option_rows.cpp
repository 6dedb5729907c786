// The option screen's rows: the cursor mark, a value stepped within the
// row's limit, and the value printed as a text (rows 0-2) or a number
// (rows 3-7). The step wraps at 256, so a value never passes either end.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

Routine r_06007310{module, 0x06007310, f_06007310, 7};
Routine r_0600731E{module, 0x0600731E, f_0600731E, 7};
Routine r_0600732C{module, 0x0600732C, f_0600732C, 21};
Routine r_06007356{module, 0x06007356, f_06007356, 44};

namespace {

u32 option_row(const SH2Context& ctx) {
    return ctx.r[4] & 0xFFFF;
}
} // namespace

void f_06007310(SH2Context& ctx) {
    core_entry(ctx, r_06007310);
    st16(kOptionMarkCell + kOptionRowStride * option_row(ctx), kOptionNoMark);
    rts(ctx);
}

void f_0600731E(SH2Context& ctx) {
    core_entry(ctx, r_0600731E);
    st16(kOptionMarkCell + kOptionRowStride * option_row(ctx), kOptionMark);
    rts(ctx);
}

void f_0600732C(SH2Context& ctx) {
    core_entry(ctx, r_0600732C);
    const u32 row = option_row(ctx);
    if (row >= kOptionRows) return rts(ctx);
    const u32 value = (ld8(kStageSelectBytes + row) + ctx.r[5]) & 0xFF;
    if (value >= ld8(kOptionLimits + row)) return rts(ctx);
    st8(kStageSelectBytes + row, value);
    jump(ctx, f_06007356);
}

void f_06007356(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06007356);
    u32* r = ctx.r;
    const u32 row = option_row(ctx);
    if (row >= kOptionRows) return rts(ctx);
    push(ctx, ctx.pr);
    const u32 value = ld8(kStageSelectBytes + row);
    r[4] = kOptionValueCell + kOptionRowStride * row;
    if (row < 3) {
        r[5] = ld32(kOptionTexts[row] + 4 * value);
        branch_poll(ctx, tm);
        call(ctx, f_06010F5C, 0x06007380);
    } else {
        push(ctx, value);
        push(ctx, kOptionFormats[row - 3]);
        branch_poll(ctx, tm);
        call(ctx, f_06011102, 0x060073A0);
        r[15] += 8;
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
