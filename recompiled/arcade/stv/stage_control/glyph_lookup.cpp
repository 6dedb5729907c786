// Where a character's glyph lies in the font sheet and how big it is. Each
// font holds the digits with twelve punctuation glyphs, the capitals and the
// small letters in three sheet rows, one glyph beside the next, so a glyph's
// column is the sum of the widths before it in its row.
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

Routine r_0603819C{module, 0x0603819C, f_0603819C, 68};

namespace {
using namespace stage_control;

constexpr u32 kUnmapped = 0xFFFFFFFF;

struct Pick {
    u32 glyph = kUnmapped, row = 0;
    bool font_2 = false;
};

// The punctuation outcomes by their displacement in the branch table; false
// for one the game's code does not list.
bool punctuation(u32 displacement, Pick& pick) {
    switch (displacement) {
    case 62:
        pick = {10, 0};
        return true;
    case 66:
        pick = {11, 0};
        return true;
    case 70:
        pick = {12, 0};
        return true;
    case 74:
        pick = {13, 0};
        return true;
    case 78:
        pick = {14, 0};
        return true;
    case 82:
        pick = {10, 0, true};
        return true;
    case 88:
        pick = {15, 0};
        return true;
    case 92:
        pick = {16, 0};
        return true;
    case 96:
        pick = {17, 0};
        return true;
    case 100:
        pick = {18, 0};
        return true;
    case 104:
        pick = {19, 0};
        return true;
    case 108:
        pick = {20, 0};
        return true;
    case 112:
        pick = {21, 0};
        return true;
    case 116:
        pick = {};
        return true;
    default:
        return false;
    }
}

void save(SH2Context& ctx) {
    push_saved(ctx, 8);
    push(ctx, ctx.macl);
}
void restore(SH2Context& ctx) {
    ctx.macl = pop(ctx);
    pop_saved(ctx, 8);
}

} // namespace

void f_0603819C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0603819C);
    u32* r = ctx.r;
    save(ctx);
    u32 starts[3];
    for (u32 k = 0; k < 3; k++)
        starts[k] = lds16(kGlyphRowStarts + 2 * k);
    const u32 c = r[6] & 0xFF;
    u32 font = r[5];
    Pick pick;
    if (c >= 'a' && c <= 'z') {
        pick = {c - 49, 2};
    } else if (c >= 'A' && c <= 'Z') {
        pick = {c - 43, 1};
    } else if (c >= '0' && c <= '9') {
        pick = {c - 48, 0};
    } else if (c >= 33 && c <= 63) {
        const u32 displacement = lds16(kPunctuationTable + 2 * (c - 33));
        if (!punctuation(displacement, pick)) {
            restore(ctx);
            return jump_via(ctx, kPunctuationTable + displacement);
        }
        if (pick.font_2) font = 2;
    }
    if (pick.glyph == kUnmapped) {
        st16(r[4] + cursor::kColumn, 0);
        st16(r[4] + cursor::kRow, kUnmappedRow);
        const i32 f = i32(exts16(font));
        if (f >= 0 && f <= 2) {
            st16(r[7] + block_size::kWidth, 1);
            st16(r[7] + block_size::kHeight, u32(f) + 2);
        }
        restore(ctx);
        return rts(ctx);
    }
    ctx.macl = kGlyphsPerFont * (font & 0xFFFF);
    const u32 k = (pick.glyph + ctx.macl) & 0xFF;
    st16(r[4] + cursor::kColumn, 0);
    st16(r[4] + cursor::kRow, 3 * pick.row + 9 * font);
    u32 i = starts[pick.row] + ctx.macl;
    while (i32(i) < i32(k)) {
        st16(r[4] + cursor::kColumn, ld16(r[4] + cursor::kColumn) + ld16(kGlyphSizeTable + 4 * i));
        i++;
        loop_poll(ctx, tm, i32(i) < i32(k));
    }
    st16(r[7] + block_size::kWidth, ld16(kGlyphSizeTable + 4 * i + block_size::kWidth));
    st16(r[7] + block_size::kHeight, ld16(kGlyphSizeTable + 4 * i + block_size::kHeight));
    restore(ctx);
    rts(ctx);
}

} // namespace p_stv
