// The sound test screen's entry panel: the entry's number in two large
// digits, its title in one or two lines of the large font and its label
// strip, all in the palette below when it is not the entry that plays; and
// the large-font string it draws the titles with, two map cells a character.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

Routine r_060552E6{module, 0x060552E6, f_060552E6, 250};
Routine r_06055634{module, 0x06055634, f_06055634, 110};

using namespace modes;

namespace {

constexpr u32 kOneLine = 0xFF;
constexpr u32 kDimmed = 0xFFFFF000;

struct Glyph {
    u32 sheet_row, index, height;
};

// The large font: lower case 6 rows high from sheet row 5, upper case and the
// digits and punctuation 5 rows high from rows 11 and 0; anything else is
// glyph 19.
Glyph glyph_of(u32 byte) {
    if (byte >= 'a' && byte <= 'z') return {5, byte - 'a', 6};
    if (byte >= 'A' && byte <= 'Z') return {11, byte - 'A', 5};
    if (byte >= '0' && byte <= '9') return {0, byte - '0', 5};
    struct Mark {
        u8 byte, index;
    };
    static constexpr Mark kMarks[] = {{'!', 14}, {'"', 10}, {'&', 16}, {'\'', 13}, {'-', 11},
                                      {'.', 12}, {':', 18}, {'?', 15}, {'@', 17}};
    for (const Mark& m : kMarks)
        if (m.byte == byte) return {0, m.index, 5};
    return {0, 19, 5};
}

// One title line in the large font; BSR to the string routine.
void title_line(SH2Context& ctx, const Timing& tm, u32 column, u32 row, u32 offset, u32 text, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[4] = column;
    r[5] = row;
    r[6] = offset;
    r[7] = text;
    polled_call(ctx, tm, f_06055634, ret);
}

} // namespace

void f_060552E6(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_060552E6);
    u32* r = ctx.r;
    block(ctx, tm, 30);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 16;
    r[14] = r[4] & 0xFF; // the marked entry
    r[13] = r[5];        // the entry shown
    r[12] = r[6] & 0xFFFF;
    blank_cells(ctx, tm, 3, 31, 18, 4, 0x06055310, false);
    blank_cells(ctx, tm, 4, 16, 36, 12, 0x06055322, false);
    block(ctx, tm, 6);
    r[15] += 8;
    const bool same = r[14] == (r[13] & 0xFF);
    r[11] = same ? 0 : kDimmed;
    // Both halves of the code exist, one for each offset; only the return
    // addresses tell them apart.
    struct Sites {
        u32 divide, tens, units, length, one_line, first, second, strip;
    };
    static constexpr Sites kSites[] = {
        {0x0605534C, 0x06055372, 0x0605539A, 0x060553E2, 0x060553F4, 0x0605541C, 0x06055432, 0x06055478},
        {0x060554AA, 0x060554D0, 0x060554F8, 0x06055540, 0x06055552, 0x0605557A, 0x06055590, 0x060555D6},
    };
    const Sites& at = kSites[same ? 0 : 1];
    block(ctx, tm, 8);
    r[10] = exts8(r[13] + 1);
    r[1] = r[10];
    r[0] = 10;
    polled_call(ctx, tm, f_06056594, at.divide);
    block(ctx, tm, 8);
    r[9] = r[0]; // tens
    ctx.macl = r[9] * 10;
    r[8] = r[10] - ctx.macl; // units
    copy_cells(ctx, tm, {20, 9, r[11], 2 * r[9], 0, kTextMap, kSoundTestSheet, 2, 5}, at.tens);
    copy_cells(ctx, tm, {22, 9, r[11], 2 * r[8], 0, kTextMap, kSoundTestSheet, 2, 5}, at.units);

    block(ctx, tm, 16);
    const u32 page = exts16(r[12] * kCdPageSize);
    const u32 record = kCdTrackList + page + exts8(r[13] * kCdEntrySize);
    const u32 titles = kSoundTestTitles + exts16(r[12] * 144) + (r[13] & 0xFF) * 8;
    st32(r[15], record);
    st32(r[15] + 4, titles);
    const u32 first_column = ld8(record + 2);
    if (first_column == kOneLine) {
        block(ctx, tm, 4);
        r[4] = ld32(titles);
        polled_call(ctx, tm, f_0605744C, at.length);
        title_line(ctx, tm, 22 - r[0], 19, r[11], ld32(titles), at.one_line);
    } else {
        title_line(ctx, tm, first_column, 16, r[11], ld32(titles), at.first);
        title_line(ctx, tm, ld8(record + 3), 22, r[11], ld32(titles + 4), at.second);
    }

    block(ctx, tm, 10);
    const u32 strip = lds8(record);
    const bool wide = i32(strip) >= 2;
    copy_cells(ctx, tm, {wide ? 3u : 4u, 31, r[11], 0, 16 + 4 * strip, kTextMap, kSoundTestSheet, wide ? 18u : 16u, 4},
               at.strip);

    block(ctx, tm, 23);
    r[15] += 16;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_06055634(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06055634);
    u32* r = ctx.r;
    block(ctx, tm, 22);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[10]);
    push(ctx, r[9]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    r[14] = exts16(r[4]);
    r[13] = exts16(r[5]);
    r[12] = exts16(r[6]);
    r[10] = r[7];
    r[9] = 0;
    for (;;) {
        block(ctx, tm, 5);
        r[8] = ld8(r[10]);
        if (r[8] == 0) break;
        const Glyph g = glyph_of(r[8]);
        block(ctx, tm, 12);
        const bool lower = g.height == 6;
        copy_cells(ctx, tm,
                   {r[14] + r[9], r[13], r[12], 2 * g.index, g.sheet_row, kTextMap, kSoundTestSheet, 2, g.height},
                   lower ? 0x060556D6 : 0x0605571A);
        block(ctx, tm, 3);
        r[9] += 2;
        r[10] += 1;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 21);
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[9] = pop(ctx);
    r[10] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
