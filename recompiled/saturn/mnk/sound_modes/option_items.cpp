// The option screen's items: the whole screen (heading, switch picture, and
// each of items 1-7 with its label and value, or the placeholder look when it
// is not available), or only the value under the cursor, highlighted, which
// the screen redraws every frame.
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

// Draws the option screen's items in one of two ways, chosen by r4 on entry. A nonzero r4 draws
// everything in its plain look, apart from the switch picture; zero goes to redraw_value, which
// touches just the value under kSettingsCursor. Both ways use option_value, which the highlight
// code also calls, to turn a stored setting into a picture or text position. Copies made with a
// final false leave five argument words on the stack, so each path has to take off exactly what it
// pushed before restore runs.
Routine r_060558D0{module, 0x060558D0, f_060558D0, 520};

using namespace modes;

namespace modes {

// For items 2 to 5 the caller must remove five stack words afterwards; item 6 leaves none. The add
// value goes into the copied cells, or for item 6 merely selects the text style. Only item 5 looks
// at multiply: f_060558D0 passes true there and saves macl around its whole run.
void option_value(SH2Context& ctx, const Timing& tm, u32 item, u32 add, const OptionValueCalls& at,
                  bool multiply) {
    u32* r = ctx.r;
    switch (item) {
    case 2: {
        const u32 v = ld8(kSettingsValue2);
        // The pictures start ten columns apart: value 0 at column 31, 1 at 41 and 2 at 51. The
        // last one is 12 cells wide instead of 10.
        copy_cells(ctx, tm, {25, 16, add, 31 + 10 * v, 0, kTextMap, kCellSheet, v == 2 ? 12u : 10u, 4},
                   at.first, false);
        return;
    }
    case 3:
        // Each value is two cells wide on the sheet, so value 3 starts at column 13 + 6 = 19. Item
        // 4 counts from column 11 instead.
        copy_cells(ctx, tm, {27, 21, add, 13 + 2 * ld8(kSettingsValue3), 0, kTextMap, kCellSheet, 2, 4},
                   at.first, false);
        return;
    case 4:
        copy_cells(ctx, tm, {27, 26, add, 11 + 2 * ld8(kSettingsValue4), 0, kTextMap, kCellSheet, 2, 4},
                   at.first, false);
        return;
    case 5: {
        const u32 w = lds16(kCreditSetting);
        // Zero has its own four-cell picture, one column further left than the numbers. Other
        // values use two cells, so a setting of 3 is read from column 17.
        if (w == 0) {
            copy_cells(ctx, tm, {28, 31, add, 11, 4, kTextMap, kCellSheet, 4, 4}, at.first, false);
            return;
        }
        // The doubled value, a signed 16-bit product (MULS.W where it multiplies).
        const u32 doubled = u32(i32(i16(w)) * 2);
        if (multiply) ctx.macl = doubled;
        copy_cells(ctx, tm, {29, 31, add, doubled + 11, 0, kTextMap, kCellSheet, 2, 4}, at.second, false);
        return;
    }
    case 6: {
        // Each value has two text pointers, eight bytes in all, for the lines at rows 38 and 40.
        const u32 texts = kOptionValueTexts + 8 * ld8(kSettingsValue6);
        block(ctx, tm, 9);
        r[4] = 25;
        r[5] = 38;
        r[6] = add != 0 ? kHighlightStyle : kPlainStyle;
        r[7] = ld32(texts);
        polled_call(ctx, tm, f_06053D04, at.first);
        block(ctx, tm, 9);
        r[4] = 25;
        r[5] = 40;
        r[6] = add != 0 ? kHighlightStyle : kPlainStyle;
        r[7] = ld32(texts + 4);
        // r4 to r7 are already loaded for the second line here, so the caller must reach
        // f_06053D04 without changing them.
        if (at.second == 0) return; // the caller makes the second call its tail
        polled_call(ctx, tm, f_06053D04, at.second);
        return;
    }
    default:
        return;
    }
}

} // namespace modes

namespace {

constexpr u32 kHighlight = 0x1000;
constexpr u32 kItemRows[] = {5, 11, 16, 21, 26, 31, 36, 41};

bool available(u32 item) {
    return ld16(kRowAvailable + 2 * (item - 1)) != 0;
}

void restore(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 21);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}

// Removes copy arguments still on the stack; ten words move r15 up by 40 bytes.
void take_off(SH2Context& ctx, const Timing& tm, u32 words) {
    block(ctx, tm, 1);
    ctx.r[15] += 4 * words;
}

// The redraw of the value under the cursor, highlighted.
void redraw_value(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 6);
    if (ld32(kSettingsCursor) == 2 && available(2)) {
        // The value is 10 or 12 cells wide, so all 12 are cleared first; otherwise the end of the
        // wide picture would stay behind a narrower one.
        blank_cells(ctx, tm, 25, 16, 12, 4, 0x06055C7A);
        option_value(ctx, tm, 2, kHighlight, {0x06055CA2, 0});
        take_off(ctx, tm, 5);
    }
    block(ctx, tm, 6);
    if (ld32(kSettingsCursor) == 3 && available(3)) {
        option_value(ctx, tm, 3, kHighlight, {0x06055CD2, 0});
        take_off(ctx, tm, 5);
    }
    block(ctx, tm, 6);
    if (ld32(kSettingsCursor) == 4 && available(4)) {
        option_value(ctx, tm, 4, kHighlight, {0x06055D02, 0});
        take_off(ctx, tm, 5);
    }
    block(ctx, tm, 6);
    if (ld32(kSettingsCursor) == 5 && available(5)) {
        // Clears columns 28 to 31, since the two-cell numbers would leave the outer cells of the
        // zero picture standing.
        blank_cells(ctx, tm, 28, 31, 4, 4, 0x06055D24);
        option_value(ctx, tm, 5, kHighlight, {0x06055D4C, 0x06055D6C}, true);
        take_off(ctx, tm, 5);
    }
    block(ctx, tm, 6);
    if (ld32(kSettingsCursor) == 6 && available(6)) {
        // The zero second address makes option_value stop with the second text line loaded in r4
        // to r7, and the jump below draws it.
        option_value(ctx, tm, 6, kHighlight, {0x06055D96, 0});
        restore(ctx, tm);
        branch_poll(ctx, tm);
        return jump(ctx, f_06053D04);
    }
    restore(ctx, tm);
    rts(ctx);
}

} // namespace

void f_060558D0(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_060558D0);
    u32* r = ctx.r;
    block(ctx, tm, 24);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    if (r[4] == 0) return redraw_value(ctx, tm);

    block(ctx, tm, 2);
    copy_cells(ctx, tm, {2, 3, 0, 2, 3, kScreenMap, kSettingsPicture, 12, 6}, 0x06055906, false);
    copy_cells(ctx, tm, {15, 5, kHighlight, 0, 4, kTextMap, kCellSheet, 4, 4}, 0x06055922, false);
    take_off(ctx, tm, 10);

    struct ItemCalls {
        u32 placeholder, labels[2], value[2];
    };
    static constexpr ItemCalls kCalls[] = {
        {},
        {0x0605593A, {0x06055958, 0}, {0, 0}},
        {0x0605596E, {0x0605598C, 0}, {0x060559B4, 0}},
        {0x060559CA, {0x060559E8, 0x06055A06}, {0x06055A2A, 0}},
        {0x06055A40, {0x06055A5E, 0x06055A7C}, {0x06055AA0, 0}},
        {0x06055AB6, {0x06055AD4, 0}, {0x06055AF8, 0x06055B16}},
        {0x06055B2C, {0x06055B4A, 0}, {0x06055B6A, 0x06055B80}},
        {0, {0x06055BB0, 0}, {0, 0}},
    };
    // Each label is copied from the same position in kSettingsPicture that it takes on kScreenMap.
    // Highlights go to kTextMap instead.
    static constexpr CellBlock kLabels[8][2] = {
        {},
        {{10, 11, 0, 10, 11, kScreenMap, kSettingsPicture, 11, 4}, {}},
        {{13, 16, 0, 13, 16, kScreenMap, kSettingsPicture, 6, 4}, {}},
        {{13, 21, 0, 13, 21, kScreenMap, kSettingsPicture, 6, 4},
         {30, 21, 0, 30, 21, kScreenMap, kSettingsPicture, 2, 4}},
        {{11, 26, 0, 11, 26, kScreenMap, kSettingsPicture, 10, 4},
         {30, 26, 0, 30, 26, kScreenMap, kSettingsPicture, 2, 4}},
        {{11, 31, 0, 11, 31, kScreenMap, kSettingsPicture, 11, 4}, {}},
        {{9, 36, 0, 9, 36, kScreenMap, kSettingsPicture, 15, 4}, {}},
        {{13, 41, 0, 13, 41, kScreenMap, kSettingsPicture, 8, 4}, {}},
    };
    for (u32 item = 1; item <= 7; item++) {
        const ItemCalls& at = kCalls[item];
        block(ctx, tm, 5);
        if (!available(item)) {
            r[4] = kItemRows[item];
            r[5] = 0;
            // The last item's placeholder is drawn by a tail jump, so the saved registers come
            // back before it.
            if (item == 7) {
                restore(ctx, tm);
                branch_poll(ctx, tm);
                return jump(ctx, f_06056394);
            }
            polled_call(ctx, tm, f_06056394, at.placeholder);
            continue;
        }
        u32 words = 0;
        // words counts the arguments left on the stack. Item 3 has two labels and a value, so 15
        // words come off together.
        for (u32 k = 0; k < 2 && at.labels[k] != 0; k++, words += 5)
            copy_cells(ctx, tm, kLabels[item][k], at.labels[k], false);
        if (item >= 2 && item <= 5) {
            option_value(ctx, tm, item, 0, {at.value[0], at.value[1]}, true);
            words += 5;
        }
        // This comes before item 6's texts, whose calls use registers and add no stack words of
        // their own.
        take_off(ctx, tm, words);
        if (item == 6) option_value(ctx, tm, 6, 0, {at.value[0], at.value[1]});
    }
    restore(ctx, tm);
    rts(ctx);
}

} // namespace p_mnk
