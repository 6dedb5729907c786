// The ranking list: the ten ranking entries drawn one below the other on the
// ranking name table, each with its name in large glyphs, its score, the loop
// and stage reached and an icon.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Walks the ranking table and lays each record out from left to right on the ranking name table.
// The list routine steps a cell address and a record address together and calls the entry routine,
// which draws the name, score, stage and icon by moving one cell pointer along. Large glyphs and
// icons are block fills given a first word and a size in cells, while small glyphs are stored
// directly as two cells.
Routine r_0600AC6E{module, 0x0600AC6E, f_0600AC6E, 20};
Routine r_0600B7C4{module, 0x0600B7C4, f_0600B7C4, 10};
Routine r_0600B7D8{module, 0x0600B7D8, f_0600B7D8, 110};
Routine r_0600B8B4{module, 0x0600B8B4, f_0600B8B4, 38};

namespace {
constexpr u32 kRankingEnd = 0x0608DCD0;
constexpr u32 kFirstCell = 0x414; // row 8, column 10
constexpr u32 kEntryRows = 0x280; // five rows an entry
constexpr u32 kGlyphTable = 0x0606167C;
constexpr u32 kIconTable = 0x060616B0;
constexpr u32 kSpecialStage = 0xFF;
constexpr u32 kSmallGlyphs = 0x428C;
constexpr u32 kStageSeparator = 6;

void block(SH2Context& ctx, u32 at, u32 first, u32 columns, u32 rows) {
    u32* r = ctx.r;
    r[4] = at;
    r[5] = first;
    r[6] = columns;
    r[7] = rows;
}
} // namespace

void f_0600AC6E(SH2Context& ctx) {
    menu::page_entry(ctx, r_0600AC6E);
    u32* r = ctx.r;
    st8(r[15] - 4, r[5]);
    st16(r[15] - 8, r[6]);
    // 0xFFD0 acts as -48 in the low 16 bits, which makes the low half 9 * (code - 47) plus the
    // added word. Code 65 gives 0x900A2, whose low half is 162, or 18 glyphs of nine cells.
    const u32 first = 9 * (0xFFD0 + ld8(r[15] - 4)) + lds16(r[15] - 8) + 9;
    block(ctx, r[4], first, 3, 3);
    jump(ctx, f_06010F9E);
}

void f_0600B7C4(SH2Context& ctx) {
    menu::page_entry(ctx, r_0600B7C4);
    u32* r = ctx.r;
    // A small glyph is two consecutive words, the upper cell and the one a row below: index 3
    // gives 0x4292 and 0x4293.
    r[5] = (r[5] & 0xFF) * 2 + kSmallGlyphs;
    st16(r[4], r[5]);
    r[4] += 0x80;
    r[5] += 1;
    st16(r[4], r[5]);
    rts(ctx);
}

void f_0600B7D8(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600B7D8);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = exts16(r[6]);
    auto own = [&](SH2Fn fn, u32 ret) {
        branch_poll(ctx, tm);
        call(ctx, fn, ret);
    };
    for (r[11] = 0; r[11] < 3; r[11]++) {
        if (r[11] != 0) branch_poll(ctx, tm);
        // Each large glyph is three cells wide, hence 6 bytes a letter.
        r[4] = r[14] + 6 * r[11];
        r[5] = ld8(r[13] + 10 + r[11]);
        r[6] = r[12];
        own(f_0600AC6E, 0x0600B7FA);
    }
    r[14] += 18;
    r[4] = r[14];
    r[5] = ld32(r[13] + 4);
    polled_call(ctx, tm, f_0601FDE4, 0x0600B80E);
    // 0xA2 is one row of 0x80 plus 17 cells, which puts the stage and icon a row below the top of
    // the entry.
    r[14] += 0xA2;
    const u32 stage = ld8(r[13] + 1);
    // 0xFF has to be tested before the bits are split, or it would be drawn as loop bit 1 and
    // stage 7. Its block depends on the language word instead.
    if (stage == kSpecialStage) {
        block(ctx, r[14], lds16(kGlyphTable + 2 * ld32(kLanguageWord)), 3, 2);
        polled_call(ctx, tm, f_06010F9E, 0x0600B832);
    } else {
        r[4] = r[14];
        r[5] = (stage >> 3) & 1;
        own(f_0600B7C4, 0x0600B842);
        r[4] = r[14] + 2;
        r[5] = kStageSeparator;
        own(f_0600B7C4, 0x0600B84C);
        r[4] = r[14] + 4;
        r[5] = stage & 7;
        own(f_0600B7C4, 0x0600B858);
    }
    r[14] += 6;
    const u32 icon = ld16(kIconTable + 2 * (ld8(r[13]) & 3));
    // The address is copied out because restoring the saved registers overwrites r14.
    const u32 at = r[14];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    // An icon word of 0 means the entry has no icon.
    if (icon == 0) return rts(ctx);
    block(ctx, at, icon, 2, 2);
    jump(ctx, f_06010F9E);
}

void f_0600B8B4(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600B8B4);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = ld32(menu::kRankingPlane) + kFirstCell;
    r[13] = kRankingTable;
    r[12] = kRankingEnd;
    r[11] = kEntryRows;
    // Two entries a pass; the end test comes first and after each pair.
    while (r[13] < r[12]) {
        // Because the end is tested only between pairs, the table must hold an even number of
        // entries.
        for (u32 k = 0; k < 2; k++) {
            r[4] = r[14];
            r[5] = r[13];
            r[6] = 0;
            branch_poll(ctx, tm);
            call(ctx, f_0600B7D8, 0x0600B8D2 + 0xC * k);
            r[14] += r[11];
            r[13] += kRecordSize;
        }
        if (r[13] < r[12]) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_stv
