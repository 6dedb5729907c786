// Field blanking and the percentages of the briefing: a value and its percent
// sign in block digits or in glyph digits, the capped forms showing at most
// 100 in a blanked 11 x 4 field. The block forms draw from the cursor row
// down, the glyph forms on it as their baseline, so the glyph forms' blank
// does not reach their own digits.
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

Routine r_0603720C{module, 0x0603720C, f_0603720C, 48};
Routine r_0603726C{module, 0x0603726C, f_0603726C, 28};
Routine r_060372A4{module, 0x060372A4, f_060372A4, 57};
Routine r_06037316{module, 0x06037316, f_06037316, 28};
Routine r_0603734E{module, 0x0603734E, f_0603734E, 66};

namespace {
using namespace stage_control;

constexpr u32 kFieldWidth = 11;
constexpr u32 kFieldHeight = 4;
constexpr u32 kCap = 100;

// A printer with two stack words: the second pushed first, both removed after.
void call_with_words(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 word0, u32 word1, u32 ret) {
    push(ctx, word1);
    push(ctx, word0);
    polled_call(ctx, tm, fn, ret);
    ctx.r[15] += 8;
}
void block_digits(SH2Context& ctx, const Timing& tm, u32 at, u32 first, u32 table, u32 mask, u32 value,
                  u32 places, u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = first;
    ctx.r[6] = table;
    ctx.r[7] = mask;
    call_with_words(ctx, tm, f_06036AA4, value, places, ret);
}
void glyph_digits(SH2Context& ctx, const Timing& tm, u32 at, u32 flags, u32 mask, u32 value, u32 places,
                  u32 style, u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = flags;
    ctx.r[6] = mask;
    ctx.r[7] = value;
    call_with_words(ctx, tm, f_06036CDC, places, style, ret);
}
void blank_field(SH2Context& ctx, const Timing& tm, u32 at, u32 word, u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = kFieldWidth;
    ctx.r[6] = kFieldHeight;
    ctx.r[7] = word;
    polled_call(ctx, tm, f_0603720C, ret);
}
// The block percent sign one row lower, by a jump: the printer returns to the
// caller's caller.
void block_percent(SH2Context& ctx, u32 at, u32 mask) {
    st16(at + cursor::kRow, lds16(at + cursor::kRow) + 1);
    ctx.r[4] = at;
    ctx.r[5] = kPercentCode;
    ctx.r[6] = kPercentBlock;
    ctx.r[7] = mask;
    jump(ctx, f_06036FB0);
}
void glyph_percent(SH2Context& ctx, const Timing& tm, u32 at, u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = kFontItem;
    ctx.r[6] = kPercentCharacter;
    ctx.r[7] = 0xEC00;
    push(ctx, 2);
    polled_call(ctx, tm, f_06037084, ret);
    ctx.r[15] += 4;
}
void open(SH2Context& ctx) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = ctx.r[5];
    ctx.r[12] = ctx.r[6];
}
void close(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}

} // namespace

void f_0603720C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0603720C);
    u32* r = ctx.r;
    const i32 w = i32(exts16(r[5]));
    const i32 h = i32(exts16(r[6]));
    const u32 word = r[7] & 0xFF00;
    for (i32 i = 0; i < h; i++) {
        const u32 row = u32(word_at(r[4] + cursor::kRow) + i);
        u32 a = ld32(kTextPlane) + 2 * u32(word_at(r[4] + cursor::kColumn)) + kRowPitch * row;
        for (i32 j = 0; j < w; j++) {
            st16(a, word);
            a += 2;
            loop_poll(ctx, tm, j + 1 < w);
        }
        loop_poll(ctx, tm, i + 1 < h);
    }
    rts(ctx);
}

void f_0603726C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0603726C);
    open(ctx);
    const u32 mask = exts16(ctx.r[12]);
    block_digits(ctx, tm, ctx.r[14], 0x8001, kBlockDigits, mask, ctx.r[13], 3, 0x06037284);
    const u32 at = ctx.r[14];
    close(ctx);
    block_percent(ctx, at, mask);
}

void f_060372A4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060372A4);
    open(ctx);
    blank_field(ctx, tm, ctx.r[14], ctx.r[12], 0x060372BA);
    if (i32(ctx.r[13]) > 99)
        block_digits(ctx, tm, ctx.r[14], 1, kBlockDigits, ctx.r[12], kCap, 3, 0x060372D4);
    else
        block_digits(ctx, tm, ctx.r[14], 1, kNarrowBlockDigits, ctx.r[12], ctx.r[13], 2, 0x060372EA);
    const u32 at = ctx.r[14];
    const u32 mask = ctx.r[12];
    close(ctx);
    block_percent(ctx, at, mask);
}

void f_06037316(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06037316);
    const u32 style = exts16(ctx.r[7]);
    open(ctx);
    glyph_digits(ctx, tm, ctx.r[14], 0x8081, ctx.r[12], ctx.r[13], 3, style, 0x06037330);
    glyph_percent(ctx, tm, ctx.r[14], 0x06037342);
    close(ctx);
    rts(ctx);
}

void f_0603734E(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0603734E);
    const u32 style = exts16(ctx.r[7]);
    open(ctx);
    blank_field(ctx, tm, ctx.r[14], ctx.r[12], 0x06037366);
    if (i32(ctx.r[13]) > 99)
        glyph_digits(ctx, tm, ctx.r[14], kFontItem, ctx.r[12], kCap, 3, style, 0x06037382);
    else
        glyph_digits(ctx, tm, ctx.r[14], kFontItem, ctx.r[12], ctx.r[13], 2, style, 0x0603739A);
    glyph_percent(ctx, tm, ctx.r[14], 0x060373AC);
    close(ctx);
    rts(ctx);
}

} // namespace p_stv
