// One row of the ranking panel's places view: the place's three-letter
// label, the record's name, its score with leading zeros blanked, and its
// event mark, each element a glyph one cell wide and two rows high. The
// score is printed through the formatted print into the print cells and
// read back as eight characters.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

Routine r_060E6DB0{module, 0x060E6DB0, f_060E6DB0, 459};

namespace {

constexpr u32 kPlaceLabels = 0x060EFA54; // long per place: its label text
constexpr u32 kGlyphIndex = 0x060ECA24;  // word per character from 32
constexpr u32 kMarkIndex = 0x060ECAE4;   // word per event-flag value from 1
constexpr u32 kPrintCells = 0x060EFB2A;
constexpr u32 kScoreFormat = 0x060ECB00;
constexpr u32 kHighestScore = 99999999;
constexpr u32 kZeroCell = 0xCA30;
constexpr u32 kCellToGlyph = 0xFFFF35E0; // minus the cell of character 32
constexpr u32 kPlaces = 5;
constexpr u32 kLabelStyle = 0x3000;
constexpr u32 kNameStyle = 0x4000;
constexpr u32 kScoreStyle = 0x5000;
constexpr u32 kCellsUnchanged = 1;
constexpr u32 kNameCell = 4, kScoreCell = 8, kMarkCell = 17;
constexpr u32 kEpilogue = 0x380;

// The locals below the saved registers.
namespace local {
constexpr u32 kGlyphIndex = 0;
constexpr u32 kRecord = 8;
constexpr u32 kSeen = 12; // a digit other than a leading zero was drawn
constexpr u32 kSize = 16;
} // namespace local

// The straight-line walk through the row's unrolled code.
struct Walk {
    const OverlayCode& c;
    u32 at;
    void block(u32 n) {
        c.run(at, at + 2 * (n - 1), n + n / 2);
        at += 2 * n;
    }
    void skip(u32 n) { at += 2 * n; }
    // One 1 x 2 copy: its block ends with the call, the style is pushed
    // before it and removed in the one instruction after.
    void copy(u32 n, u32 from, u32 to, u32 style) {
        SH2Context& ctx = c.ctx;
        const u32 jsr = at + 2 * (n - 2);
        block(n);
        push(ctx, style);
        c.call(p_mnk::f_0601159E, jsr, from, to, 1, 2);
        block(1);
        ctx.r[15] += 4;
    }
};

u32 glyph(u32 code) {
    return ld32(kGlyphMap) + 2 * ld16(kGlyphIndex + 2 * (code - 32));
}

void close_row(SH2Context& ctx) {
    ctx.r[15] += local::kSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace

void f_060E6DB0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6DB0);
    Walk w{c, 0};
    w.block(20);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= local::kSize;
    const u32 record = ctx.r[4];
    const u32 row = ctx.r[5];
    ctx.r[8] = kCellToGlyph;
    ctx.r[9] = kScoreStyle;
    ctx.r[10] = 0;
    ctx.r[11] = kGlyphIndex;
    ctx.r[12] = kGlyphMap;
    ctx.r[13] = 0x0601159E;
    ctx.r[14] = row;
    st32(ctx.r[15] + local::kGlyphIndex, kGlyphIndex);
    st32(ctx.r[15] + local::kRecord, record);
    st32(ctx.r[15] + local::kSeen, 0);
    w.block(3);
    const u32 place = ctx.r[6];
    if (place >= kPlaces) {
        c.run(kEpilogue, kEpilogue + 20, 27);
        close_row(ctx);
        return;
    }
    const u32 label = ld32(kPlaceLabels + 4 * place);
    for (u32 j = 0; j < 3; j++)
        w.copy(15, glyph(ld8(label + j)), row + 2 * j, kLabelStyle);
    for (u32 j = 0; j < 3; j++)
        w.copy(15, glyph(ld8(record + 10 + j)), row + 2 * (kNameCell + j), kNameStyle);
    w.block(6);
    u32 score = ld32(record + 4);
    if (score >= kHighestScore) {
        w.block(3);
        score = kHighestScore;
    } else {
        w.skip(3);
    }
    const u32 print = w.at + 2 * 9;
    w.block(11);
    push(ctx, score);
    push(ctx, kScoreFormat);
    c.call(p_mnk::f_060116BE, print, kPrintCells);
    w.block(1);
    ctx.r[15] += 8;
    for (u32 k = 0; k < 8; k++) {
        ctx.r[10] = k;
        ctx.r[14] = row + 2 * (kScoreCell + k);
        w.block(6);
        const u32 cell = ld16(kPrintCells + 2 * k);
        const bool leading = k < 7 && ld32(ctx.r[15] + local::kSeen) == 0 && cell == kZeroCell;
        if (leading) {
            w.copy(11, ld32(kGlyphMap) + 2 * ld16(ld32(ctx.r[15] + local::kGlyphIndex)), ctx.r[14],
                   kScoreStyle);
            w.skip(14 + 4);
            continue;
        }
        w.skip(12);
        w.copy(13, ld32(kGlyphMap) + 2 * ld16(kGlyphIndex + 2 * (cell + kCellToGlyph)), ctx.r[14],
               kScoreStyle);
        w.block(2);
        if (cell != kZeroCell) {
            w.block(2);
            st32(ctx.r[15] + local::kSeen, 1);
        } else {
            w.skip(2);
        }
    }
    w.block(5);
    const u32 mark = ld8(ld32(ctx.r[15] + local::kRecord)) & 3;
    if (mark != 0)
        w.copy(14, ld32(kPanelCellMap) + 2 * ld16(kMarkIndex + 2 * (mark - 1)), row + 2 * kMarkCell,
               kCellsUnchanged);
    else
        w.skip(15);
    w.block(11);
    close_row(ctx);
}

} // namespace p_stg_e
