// One row of the ranking panel's dates view: the play's date and time, the
// record's name, its score with leading zeros blanked, and its event mark.
// The score is drawn in two passes of four cells; the second entry starts a
// pass at its first glyph with the frame and registers the loop keeps.
#include "recompiled/saturn/stg_e/score_row_walk.h"

namespace p_stg_e {

Routine r_060E7188{module, 0x060E7188, f_060E7188, 463};
Routine r_060E736C{module, 0x060E736C, f_060E736C, 268};

namespace {

using namespace score_row;

constexpr u32 kEntry = 0x060E7188;
constexpr u32 kDateFormat = 0x060ECB08;
constexpr u32 kDateCells = 15;
constexpr u32 kNameCell = 16, kScoreCell = 20, kMarkCell = 29;
constexpr u32 kPassCells = 4;
// Offsets from the main entry: a pass's body, each cell's code, the pass's
// loop control, the mark and the epilogue.
constexpr u32 kBody = 0x1C0;
constexpr u32 kCellCode = 0x48;
constexpr u32 kControl = kBody + kPassCells * kCellCode;
constexpr u32 kMark = kControl + 8;
constexpr u32 kEpilogue = kMark + 40;

// From r10 = the pass's first cell and r14 = its place, to the return.
void score_passes(const OverlayCode& c, bool at_first_glyph) {
    SH2Context& ctx = c.ctx;
    const u32 origin = kEntry - c.base;
    for (;;) {
        for (u32 j = 0; j < kPassCells; j++) {
            Walk w{c, origin + kBody + j * kCellCode};
            const u32 k = ctx.r[10] + j;
            const u32 cell = ld16(kPrintCells + 2 * k);
            const u32 to = ctx.r[14] + 2 * j;
            if (at_first_glyph) {
                at_first_glyph = false;
                w.skip(18);
            } else {
                w.block(6);
                if (k < 7 && ld32(ctx.r[15] + local::kSeen) == 0 && cell == kZeroCell) {
                    w.copy(11, ld32(kGlyphMap) + 2 * ld16(ld32(ctx.r[15] + local::kGlyphIndex)), to,
                           ctx.r[9]);
                    continue;
                }
                w.skip(12);
            }
            w.copy(13, cell_glyph(cell), to, ctx.r[9]);
            w.block(2);
            if (cell != kZeroCell) {
                w.block(2);
                st32(ctx.r[15] + local::kSeen, 1);
            }
        }
        c.run(origin + kControl, origin + kControl + 6, 6);
        ctx.r[10] += kPassCells;
        ctx.r[14] += 2 * kPassCells;
        if (ctx.r[10] >= 8) break;
        branch_poll(ctx, c.tm);
    }
    Walk w{c, origin + kMark};
    w.block(5);
    const u32 row = ctx.r[14] - 2 * (kScoreCell + 8);
    const u32 mark = ld8(ld32(ctx.r[15] + local::kRecord)) & 3;
    if (mark != 0) w.copy(14, mark_cells(mark), row + 2 * kMarkCell, kCellsUnchanged);
    c.run(origin + kEpilogue, origin + kEpilogue + 20, 27);
    close_row(ctx);
}

} // namespace

void f_060E7188(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7188);
    Walk w{c, 0};
    w.block(20);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= local::kSize;
    const u32 record = ctx.r[4];
    const u32 row = ctx.r[5];
    ctx.r[8] = kCellToGlyph;
    ctx.r[9] = kScoreStyle;
    ctx.r[11] = kGlyphIndex;
    ctx.r[12] = kGlyphMap;
    ctx.r[13] = 0x0601159E;
    ctx.r[14] = row;
    st32(ctx.r[15] + local::kGlyphIndex, kGlyphIndex);
    st32(ctx.r[15] + local::kRecord, record);
    st32(ctx.r[15] + local::kSeen, 0);

    const u32 print = w.at + 2 * 21;
    w.block(23);
    push(ctx, ld8(record + 3));
    push(ctx, ld8(record + 2));
    push(ctx, ld8(record + 15));
    push(ctx, ld8(record + 14) & 0x0F);
    push(ctx, ld8(record + 13) + 1980);
    push(ctx, kDateFormat);
    c.call(p_mnk::f_060116BE, print, kPrintCells);
    w.block(1);
    ctx.r[15] += 24;
    for (u32 k = 0; k < kDateCells; k++)
        w.copy(7, cell_glyph(ld16(kPrintCells + 2 * k)), row + 2 * k, kLabelStyle);
    for (u32 j = 0; j < 3; j++)
        w.copy(11, glyph(ld8(record + 10 + j)), row + 2 * (kNameCell + j), kNameStyle);
    print_score(w, capped_score(w, record));
    w.block(3);
    ctx.r[10] = 0;
    ctx.r[14] = row + 2 * kScoreCell;
    score_passes(c, false);
}

void f_060E736C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E736C);
    score_passes(c, true);
}

} // namespace p_stg_e
