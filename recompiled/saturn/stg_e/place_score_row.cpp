// One row of the ranking panel's places view: the place's three-letter
// label, the record's name, its score with leading zeros blanked, and its
// event mark, each element a glyph one cell wide and two rows high. The
// score is printed through the formatted print into the print cells and
// read back as eight characters.
#include "recompiled/saturn/stg_e/score_row_walk.h"

namespace p_stg_e {

Routine r_060E6DB0{module, 0x060E6DB0, f_060E6DB0, 459};

namespace {

using namespace score_row;

constexpr u32 kPlaceLabels = 0x060EFA54; // long per place: its label text
constexpr u32 kPlaces = 5;
constexpr u32 kNameCell = 4, kScoreCell = 8, kMarkCell = 17;
constexpr u32 kEpilogue = 0x380;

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
    print_score(w, capped_score(w, record));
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
        w.copy(13, cell_glyph(cell), ctx.r[14], kScoreStyle);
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
        w.copy(14, mark_cells(mark), row + 2 * kMarkCell, kCellsUnchanged);
    else
        w.skip(15);
    w.block(11);
    close_row(ctx);
}

} // namespace p_stg_e
