// The option screen's cursor highlight: when the cursor has moved, the item
// now under it takes its highlighted look and the item it left its plain
// look, the lower-numbered first. An item that is not available shows the
// placeholder look instead, and only while the switch is on.
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

// Compares kSettingsCursor with kSecondPrevious, the pair f_0605582E updates, and draws nothing
// when they are equal. Otherwise item 0 is handled by itself, then items 1 to 7 are scanned in
// order and the two concerned are redrawn. Label areas come from kLooks, and a plain item's value
// comes from option_value. The value of a newly highlighted item is not drawn here; f_060558D0,
// called with r4 zero, does that.
Routine r_06055DDC{module, 0x06055DDC, f_06055DDC, 560};

using namespace modes;

namespace {

constexpr u32 kHighlight = 0x1000;
constexpr u32 kItemRows[] = {5, 11, 16, 21, 26, 31, 36, 41};

// An item's label areas: highlighted from the highlight picture, blanked for
// the plain look.
struct Area {
    // A width of zero marks an unused slot and ends the loops over an item's areas.
    u32 column, width;
};
struct ItemLook {
    Area areas[2];
    u32 highlight_calls[2], blank_calls[2]; // return addresses
    OptionValueCalls value;                 // the plain look's value
    u32 placeholder_call;
};
constexpr ItemLook kLooks[8] = {
    {},
    {{{10, 11}, {}}, {0x06055E7E, 0}, {0x06055E9A, 0}, {0, 0}, 0x06055EB0},
    {{{13, 6}, {}}, {0x06055EDA, 0}, {0x06055EF6, 0}, {0x06055F1E, 0}, 0x06055F34},
    {{{13, 6}, {30, 2}}, {0x06055F5E, 0x06055F7C}, {0x06055F98, 0x06055FB0}, {0x06055FD8, 0}, 0x06055FEE},
    {{{11, 10}, {30, 2}}, {0x06056018, 0x06056036}, {0x06056052, 0x0605606A}, {0x06056092, 0}, 0x060560A8},
    {{{11, 11}, {}}, {0x060560D2, 0}, {0x060560EE, 0}, {0x06056126, 0x06056146}, 0x0605615C},
    {{{9, 15}, {}}, {0x06056186, 0}, {0x060561A2, 0}, {0x060561C6, 0x060561DC}, 0x060561F2},
    {{{13, 8}, {}}, {0x0605621C, 0}, {0x06056238, 0}, {0, 0}, 0},
};

// The flags are 16-bit words starting with item 1, so item 3 is read at kRowAvailable + 4.
// f_0605577C stores the item number there, or zero when the item's bit is set.
bool available(u32 item) {
    return ld16(kRowAvailable + 2 * (item - 1)) != 0;
}

void restore(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 19);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}

void highlighted(SH2Context& ctx, const Timing& tm, u32 item) {
    const ItemLook& look = kLooks[item];
    const u32 row = kItemRows[item];
    for (u32 k = 0; k < 2 && look.areas[k].width != 0; k++) {
        // Source and target share the same column and row, so the highlight picture must be laid
        // out exactly like the screen.
        const Area& a = look.areas[k];
        copy_cells(ctx, tm,
                   {a.column, row, kHighlight, a.column, row, kTextMap, kOptionHighlights, a.width, 4},
                   look.highlight_calls[k]);
    }
}

void plain(SH2Context& ctx, const Timing& tm, u32 item) {
    const ItemLook& look = kLooks[item];
    const u32 row = kItemRows[item];
    for (u32 k = 0; k < 2 && look.areas[k].width != 0; k++)
        blank_cells(ctx, tm, look.areas[k].column, row, look.areas[k].width, 4, look.blank_calls[k]);
    // Items 1 and 7 have a label but no value to redraw.
    if (item < 2 || item > 6) return;
    if (item == 5) {
        // The value goes through the frame's 16-bit local first.
        block(ctx, tm, 4);
        st16(ctx.r[15] + 2, ld16(kCreditSetting));
    }
    option_value(ctx, tm, item, 0, look.value);
    // For items 2 to 5 option_value leaves five argument words, 20 bytes, on the stack. Item 6
    // passes its arguments in registers, so there is nothing to remove.
    if (item != 6) {
        block(ctx, tm, 1);
        ctx.r[15] += 20;
    }
}

} // namespace

void f_06055DDC(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06055DDC);
    u32* r = ctx.r;
    block(ctx, tm, 26);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = ld32(kSettingsCursor);
    r[13] = ld32(kSecondPrevious);
    if (r[14] == r[13]) {
        restore(ctx, tm);
        return rts(ctx);
    }

    block(ctx, tm, 4);
    if (ld32(kSettingsCursor) == 0) {
        // Six columns are cleared because the two switch pictures differ in width: four cells from
        // column 0 of the sheet, or five from column 4.
        blank_cells(ctx, tm, 15, 5, 6, 4, 0x06055E16);
        block(ctx, tm, 4);
        const bool on = ld8(kGameVariant) != 0;
        copy_cells(ctx, tm, {15, 5, kHighlight, on ? 0u : 4u, 4, kTextMap, kCellSheet, on ? 4u : 5u, 4},
                   on ? 0x06055E3A : 0x06055E5A);
    } else if (block(ctx, tm, 4), ld32(kSecondPrevious) == 0) {
        blank_cells(ctx, tm, 15, 5, 6, 4, 0x06055E68);
        copy_cells(ctx, tm, {15, 5, 0, 0, 4, kTextMap, kCellSheet, 4, 4}, 0x06055E76);
    }

    // Moving from item 2 to item 3, both available, calls plain(2) and then highlighted(3); the
    // other five items draw nothing.
    for (u32 item = 1; item <= 7; item++) {
        block(ctx, tm, 5);
        if (available(item)) {
            if (ld32(kSettingsCursor) == item) {
                highlighted(ctx, tm, item);
            } else if (block(ctx, tm, 4), ld32(kSecondPrevious) == item) {
                plain(ctx, tm, item);
            }
            continue;
        }
        block(ctx, tm, 4);
        if (ld8(kGameVariant) == 0) continue;
        block(ctx, tm, 4);
        u32 look;
        if (ld32(kSettingsCursor) == item) {
            look = 1;
        } else if (block(ctx, tm, 4), ld32(kSecondPrevious) == item) {
            look = 0;
        } else {
            continue;
        }
        r[4] = kItemRows[item];
        r[5] = look;
        // Item 7 ends the scan, so its placeholder call is a tail jump. The stack must be restored
        // first, because f_06056394 then returns straight to this routine's caller.
        if (item == 7) {
            restore(ctx, tm);
            branch_poll(ctx, tm);
            return jump(ctx, f_06056394);
        }
        polled_call(ctx, tm, f_06056394, kLooks[item].placeholder_call);
    }
    restore(ctx, tm);
    rts(ctx);
}

} // namespace p_mnk
