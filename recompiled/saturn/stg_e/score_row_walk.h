// What the ranking panel's two row routines share: the glyph lookup, the
// tables and print cells they read, and the walk through their unrolled
// straight-line code.
#pragma once
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e::score_row {

constexpr u32 kGlyphIndex = 0x060ECA24; // word per character from 32
constexpr u32 kMarkIndex = 0x060ECAE4;  // word per event-flag value from 1
constexpr u32 kPrintCells = 0x060EFB2A;
constexpr u32 kScoreFormat = 0x060ECB00;
constexpr u32 kHighestScore = 99999999;
constexpr u32 kZeroCell = 0xCA30;
constexpr u32 kCellToGlyph = 0xFFFF35E0; // minus the cell of character 32
constexpr u32 kLabelStyle = 0x3000;
constexpr u32 kNameStyle = 0x4000;
constexpr u32 kScoreStyle = 0x5000;
constexpr u32 kCellsUnchanged = 1;

// The locals below the saved registers.
namespace local {
constexpr u32 kGlyphIndex = 0;
constexpr u32 kRecord = 8;
constexpr u32 kSeen = 12; // a digit other than a leading zero was drawn
constexpr u32 kSize = 16;
} // namespace local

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

inline u32 glyph(u32 code) {
    return ld32(kGlyphMap) + 2 * ld16(kGlyphIndex + 2 * (code - 32));
}
// The glyph of a print cell: its character less 32 as the index entry.
inline u32 cell_glyph(u32 cell) {
    return ld32(kGlyphMap) + 2 * ld16(kGlyphIndex + 2 * (cell + kCellToGlyph));
}
inline u32 mark_cells(u32 mark) {
    return ld32(kPanelCellMap) + 2 * ld16(kMarkIndex + 2 * (mark - 1));
}
inline u32 capped_score(Walk& w, u32 record) {
    w.block(6);
    const u32 score = ld32(record + 4);
    if (score < kHighestScore) {
        w.skip(3);
        return score;
    }
    w.block(3);
    return kHighestScore;
}
inline void print_score(Walk& w, u32 score) {
    SH2Context& ctx = w.c.ctx;
    const u32 print = w.at + 2 * 9;
    w.block(11);
    push(ctx, score);
    push(ctx, kScoreFormat);
    w.c.call(p_mnk::f_060116BE, print, kPrintCells);
    w.block(1);
    ctx.r[15] += 8;
}
inline void close_row(SH2Context& ctx) {
    ctx.r[15] += local::kSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_e::score_row
