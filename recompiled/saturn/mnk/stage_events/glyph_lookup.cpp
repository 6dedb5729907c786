// Where a character's glyph lies in the proportional cell fonts and how big
// it is. Each glyph set holds the digits and twelve punctuation glyphs, the
// capitals and the small letters in three strips of the font map, one glyph
// beside the next, so a glyph's column is the sum of the widths before it.
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/stage_events/script_message.h"

namespace p_mnk {

Routine r_0603BC30{module, 0x0603BC30, f_0603BC30, 212};

namespace {

constexpr u32 kFrame = 8; // the copy of the three class starts
constexpr u32 kNoGlyph = 0xFFFFFFFF;
constexpr u32 kBlankRow = 24;

struct Pick {
    u32 glyph, klass;
    bool forces_set_2 = false;
};

// The punctuation cases by their offset in the branch table.
bool punctuation(u32 offset, Pick& pick) {
    switch (offset) {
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
        pick = {kNoGlyph, 0};
        return true;
    default:
        return false;
    }
}

void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x84, 0x86, 2);
    ctx.r[15] += kFrame;
    rts(ctx);
}

} // namespace

void f_0603BC30(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603BC30);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    r[15] -= kFrame;
    for (u32 k = 0; k < 6; k += 2)
        st16(r[15] + k, ld16(kGlyphClassStarts + k));
    const u32 code = r[6] & 0xFF;
    u32 set = r[5];
    Pick pick{kNoGlyph, 0};
    c.run(0x14, 0x2E, 14);
    if (code >= 'a' && code <= 'z') {
        pick = {code - 49, 2};
    } else if (code >= 'A' && code <= 'Z') {
        pick = {code - 43, 1};
    } else if (code >= '0' && code <= '9') {
        pick = {code - 48, 0};
    } else if (code >= 33 && code <= 63) {
        c.run(0x30, 0x3C, 9);
        const u32 offset = lds16(kPunctuationTable + 2 * (code - 33));
        if (!punctuation(offset, pick)) {
            r[15] += kFrame;
            return jump_via(ctx, kPunctuationTable + offset);
        }
        if (pick.forces_set_2) set = 2;
    }
    if (pick.glyph == kNoGlyph) {
        c.run(0x40, 0x4E, 10);
        st16(r[4], 0);
        st16(r[4] + 2, kBlankRow);
        if (set <= 2) {
            st16(r[7], 1);
            st16(r[7] + 2, 2 + set);
        }
        return leave(ctx, c);
    }
    c.run(0x50, 0x66, 14);
    const u32 row = 3 * pick.klass + 9 * set;
    const u32 k = (pick.glyph + kGlyphsPerSet * set) & 0xFF;
    u32 j = lds16(r[15] + 2 * pick.klass) + kGlyphsPerSet * set;
    u32 x = 0;
    while (i32(j) < i32(k)) {
        c.run(0x68, 0x72, 8);
        x = (x + ld16(kGlyphMetrics + 4 * j)) & 0xFFFF;
        j++;
        branch_poll(ctx, c.tm);
    }
    c.run(0x74, 0x82, 12);
    st16(r[4], x);
    st16(r[4] + 2, row);
    st16(r[7], ld16(kGlyphMetrics + 4 * j));
    st16(r[7] + 2, ld16(kGlyphMetrics + 4 * j + 2));
    leave(ctx, c);
}

} // namespace p_mnk
