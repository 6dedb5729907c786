// Single characters of the glyph fonts at a cursor that advances and wraps
// over the 44 x 28 text screen, and the short texts printed with them. The
// cursor row is the glyph's baseline; a step back goes over the glyph printed
// last, which char_glyph still holds.
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

Routine r_06037084{module, 0x06037084, f_06037084, 152};
Routine r_06036A22{module, 0x06036A22, f_06036A22, 65};

using namespace stage_control;

void f_06037084(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06037084);
    u32* r = ctx.r;
    const u32 font = lds16(r[15] + 2);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    const u32 at = r[14];
    const bool back = (r[13] & 0x8000) != 0;
    if (back) {
        st16(at + cursor::kColumn, u32(word_at(at + cursor::kColumn) - word_at(kCharGlyph + glyph::kWidth)));
        if (word_at(at + cursor::kColumn) < 0) {
            st16(at + cursor::kColumn, kColumns);
            st16(at + cursor::kRow, u32(word_at(at + cursor::kRow) - word_at(kCharGlyph + glyph::kHeight)));
        }
        if (word_at(at + cursor::kRow) < 0) st16(at + cursor::kRow, kRows);
    }
    r[4] = kCharGlyph + glyph::kColumn;
    r[5] = font;
    r[7] = kCharGlyph;
    polled_call(ctx, tm, f_0603819C, 0x060370F2);
    const i32 w = word_at(kCharGlyph + glyph::kWidth);
    const i32 h = word_at(kCharGlyph + glyph::kHeight);
    auto plane = [] { return ld32(kTextPlane); };
    copy_glyph(ctx, tm, plane, item_data(r[13] & 0x7FFF), word_at(kCharGlyph + glyph::kColumn),
               word_at(kCharGlyph + glyph::kRow), w, h, word_at(at + cursor::kColumn),
               word_at(at + cursor::kRow) - h, r[12]);
    if (!back) {
        st16(at + cursor::kColumn, u32(word_at(at + cursor::kColumn) + w));
        if (word_at(at + cursor::kColumn) >= i32(kColumns)) {
            st16(at + cursor::kColumn, 0);
            st16(at + cursor::kRow, u32(word_at(at + cursor::kRow) + h));
        }
        if (word_at(at + cursor::kRow) >= i32(kRows)) st16(at + cursor::kRow, 0);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_06036A22(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06036A22);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = exts16(r[5]);
    // Entry 14 and above wrap in the 8-bit offset, as the game's index does.
    r[12] = kShortTextTable + exts8((r[6] - 1) * kShortTextLength);
    for (u32 k = 0; k < kShortTextLength; k++) {
        const u32 c = ld8(r[12] + k);
        if (c == 0) break;
        r[4] = r[14];
        r[5] = kFontItem;
        r[6] = c;
        r[7] = r[13];
        push(ctx, 1);
        polled_call(ctx, tm, f_06037084, 0x06036A6C);
        r[15] += 4;
        loop_poll(ctx, tm, k + 1 < kShortTextLength);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
