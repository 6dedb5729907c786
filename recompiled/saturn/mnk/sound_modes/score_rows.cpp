// The five top entries of a score table drawn as large glyphs: the name's
// three characters, the score in eight digits, the stage mark and the two-bit
// mark, one entry after another with a busy-wait between them.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"

namespace p_mnk {

// Turns score records in memory into cell copies on the text map. The table number in r4 picks a
// base address, and each entry is then drawn from left to right: name bytes go through the
// alphabet to a glyph cell, the score is split by repeated division, and two packed bytes choose
// the closing marks. The stack frame holds the table base, which is read again for every entry.
Routine r_0605466C{module, 0x0605466C, f_0605466C, 300};

using namespace modes;

namespace {

constexpr u32 kShownEntries = 5;
constexpr u32 kNameAt = 10, kScoreAt = 4, kStageAt = 1, kFlagAt = 0;
constexpr u32 kDigits = 8;
// This must stay even, because the wait ends only at exactly 0; 0x20000 gives 65,536 passes per
// entry.
constexpr u32 kEntryWait = 0x20000; // counted down by 2

struct Glyph {
    u32 column, row;
};
// Glyphs are three columns wide on three sheet rows: index 30 gives column 3 * (30 - 24) = 18 on
// row 22. An index of 39 or more takes the last cell.
Glyph name_glyph(u32 i) {
    if (i < 14) return {3 * i, 10};
    if (i < 26) return {3 * (i - 14), 16};
    if (i < 36) return {3 * (i - 24), 22};
    if (i == 36) return {39, 16};
    if (i == 37) return {0, 22};
    if (i == 38) return {3, 22};
    return {108, 22};
}
// The first alphabet index whose byte equals the signed name byte.
u32 alphabet_index(u32 c) {
    for (u32 i = 0; i < kAlphabetSize; i++)
        if (ld8(kNameAlphabet + i) == c) return i;
    return kAlphabetSize;
}

void glyph(SH2Context& ctx, const Timing& tm, u32 column, u32 row, Glyph g, u32 width, u32 height, u32 ret,
           bool take_off = true) {
    copy_cells(ctx, tm, {column, row, kScoreCellAdd, g.column, g.row, kTextMap, kScoreGlyphs, width, height},
               ret, take_off);
}

} // namespace

void f_0605466C(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_0605466C);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 28;
    ctx.macl = r[4] * kScoreTableSize;
    // The product is cut to a signed 16-bit offset, so the table number must keep it below 0x8000.
    const u32 base = kTopTenTables + exts16(ctx.macl);
    st32(r[15], base);
    for (u32 k = 0; k < kShownEntries; k++) {
        block(ctx, tm, 10);
        const u32 y = 12 + 8 * k;
        const u32 e = ld32(r[15]) + kScoreEntrySize * k;
        st32(r[15] + 4, k);
        st32(r[15] + 12, y);
        st32(r[15] + 20, e);
        for (u32 j = 0; j < 3; j++) {
            block(ctx, tm, 8);
            const u32 i = alphabet_index(lds8(e + kNameAt + j));
            glyph(ctx, tm, 10 + 3 * j, y, name_glyph(i), 3, 6, 0x060546F2);
            branch_poll(ctx, tm);
        }
        u32 s = ld32(e + kScoreAt);
        // Highest digit first: 1234567 gives 0 for 10^7, then 1 for 10^6, leaving 234567. The
        // score must stay below 100,000,000, or the first quotient exceeds 9 and points past the
        // ten digit glyphs.
        for (u32 p = kDigits; p-- > 0;) {
            block(ctx, tm, 6);
            u32 power = 1;
            for (u32 m = 0; m < p; m++) {
                block(ctx, tm, 4);
                power *= 10;
                branch_poll(ctx, tm);
            }
            r[1] = s;
            r[0] = power;
            polled_call(ctx, tm, f_06056648, 0x0605474A);
            block(ctx, tm, 8);
            const u32 q = r[0];
            s -= q * power;
            st32(r[15] + 24, s);
            glyph(ctx, tm, 21 + 2 * (7 - p), y, {2 * q, 4}, 2, 6, 0x06054780);
            branch_poll(ctx, tm);
        }
        block(ctx, tm, 6);
        const u32 b = ld8(e + kStageAt);
        // A low nibble of 15 has one wide glyph of its own. Otherwise bit 3 and the low three bits
        // are drawn on either side of a fixed glyph: 0x0A gives 1 and 2.
        if ((b & 0x0F) == 15) {
            glyph(ctx, tm, 38, y, {13, 0}, 3, 4, 0x060547B2);
        } else {
            glyph(ctx, tm, 38, y, {(b & 0x08) >> 3, 0}, 1, 4, 0x060547E6, false);
            glyph(ctx, tm, 39, y, {6, 0}, 1, 4, 0x06054806, false);
            glyph(ctx, tm, 40, y, {ld8(e + kStageAt) & 7, 0}, 1, 4, 0x06054828, false);
            block(ctx, tm, 1);
            // Takes off the words of all three copies at once, 3 * 20 bytes; until then the locals
            // cannot be reached at their usual offsets from r15.
            r[15] += 60;
        }
        block(ctx, tm, 6);
        glyph(ctx, tm, 41, y, {5 + 2 * (ld8(e + kFlagAt) & 3), 0}, 2, 4, 0x06054858);
        // Drawn rows come up one by one while the display scans out.
        for (u32 n = kEntryWait; n != 0; n -= 2) {
            block(ctx, tm, 3);
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    r[15] += 28;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
