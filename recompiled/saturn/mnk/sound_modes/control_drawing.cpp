// The control-settings screen's drawing: each player's action rows with their
// button marks and the controller option lines of the peripheral on the
// player's port, the configuration and peripheral captions, and the pair that
// redraws after a change. Every text is a message object.
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"

namespace p_mnk {

// Both players' lists are drawn from shared memory words: the cursors, the entry table, the
// control settings, the device kinds and the caption words. f_06052E5E draws the rows and option
// lines of both players, while f_060528C6 draws the two captions of the player in r4. The routines
// here do not compute the caption words, so these must be current before the rows are drawn;
// f_060524F2 ensures that by running f_060526BE first. Texts go through f_06053D04 with column,
// row, attribute and text pointer in r4 to r7.
Routine r_06052E5E{module, 0x06052E5E, f_06052E5E, 330};
Routine r_060528C6{module, 0x060528C6, f_060528C6, 40};
Routine r_060524F2{module, 0x060524F2, f_060524F2, 5};

using namespace modes;

namespace {

// The table argument is the address of a pointer slot, not of the text: the pointer is loaded from
// it here, which is why callers add 4 per text.
void message(SH2Context& ctx, const Timing& tm, u32 column, u32 row, u32 attribute, u32 table, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[4] = column;
    r[5] = row;
    r[6] = attribute;
    r[7] = ld32(table);
    polled_call(ctx, tm, f_06053D04, ret);
}
void marks(SH2Context& ctx, const Timing& tm, u32 player, u32 action, u32 row, u32 attribute, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 5);
    r[4] = player;
    r[5] = action;
    r[6] = row;
    r[7] = attribute;
    polled_call(ctx, tm, f_060536D0, ret);
}

// Gives the list position of entry k, or kNotListed when the list does not offer it.
u32 entry_at(u32 k) {
    return ld16(kEntryTable + 2 * k);
}

// One player's rows and option lines.
void draw_player(SH2Context& ctx, const Timing& tm, u32 p) {
    // The cursor is a list position. The value 0xFFFFFFFF, set while no list is being edited,
    // equals no position, so all lines are then plain.
    const u32 cursor = ld32(kListCursors + 4 * p);
    const u32 settings = kControlSettings + kControlRecordSize * p;
    const u32 column_m = lds16(kListColumns + 2 * p);
    // The second pair of halfwords follows the first: player 0 reads at offset 4, player 1 at
    // offset 6.
    const u32 column_l = lds16(kListColumns + 4 + 2 * p);
    auto attribute = [&](u32 value) { return cursor == value ? kHighlighted : kPlain; };
    for (u32 a = 0; a < control_word::kActions; a++) {
        block(ctx, tm, 8);
        const u32 t = entry_at(a);
        if (extended_list()) {
            // The extended list gives an action a fixed row whether it is offered or not: action 0
            // at row 21, action 11 at row 43, just above the option rows 45 and 47.
            const u32 row = 2 * a + 21, at = attribute(a);
            if (t == kNotListed) {
                message(ctx, tm, column_l, row, at, control_text::kWithheld, 0x06052EB0);
            } else {
                block(ctx, tm, 6);
                // Action 0 gets its other caption when its button mask and that of action 4, at
                // byte offset 8, have no button in common.
                const bool second = a == 0 && (ld16(settings) & ld16(settings + 8)) == 0;
                message(ctx, tm, column_l, row, at,
                        second ? control_text::kSecondAction0 : control_text::kActions + 4 * a, 0x06052ED4);
                marks(ctx, tm, p, a, row, at, 0x06052EE2);
            }
        } else if (t != kNotListed) {
            // The short list places an action by its position, four rows apart: positions 0 to 4
            // fall on rows 22, 26, 30, 34 and 38. Unlisted actions leave no row.
            const u32 row = 4 * t + 22, at = attribute(t);
            message(ctx, tm, column_l, row, at, control_text::kActions + 4 * a, 0x06052F0E);
            marks(ctx, tm, p, a, row, at, 0x06052F1C);
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 6);
    const u32 kind = ld16(kPadDeviceKind + 2 * p);
    const bool variant = ld8(kGameVariant) != 0;
    const u32 locks = ld8(kPresetLocks);
    const u32 first = ld16(settings + control_word::kFirstOption);
    if (kind == 1) {
        // Entry 12 is looked up because its position differs: 5 in the short list, its own index
        // in the extended one.
        const u32 at = attribute(entry_at(12));
        message(ctx, tm, column_m, 45, at, control_text::kModeFirstLabel, 0x06052F5A);
        block(ctx, tm, 8);
        // The full value is shown when the line is highlighted or the variant has lock bit 0
        // clear. Otherwise the low bit alone picks the text, so a stored 2 shows as 0.
        const u32 v = at == kHighlighted || (variant && (locks & 1) == 0) ? first : first & 1;
        message(ctx, tm, column_l, 45, at, control_text::kModeFirstValues + 4 * v, 0x06052F86);
        block(ctx, tm, 6);
        // With all three low lock bits set there is no second option to show, in step with the
        // entry count in f_060524FC.
        if (!variant || (ld8(kPresetLocks) & 7) == 7) return;
        const u32 at2 = attribute(13);
        message(ctx, tm, column_m, 47, at2, control_text::kModeSecondLabel, 0x06052FAA);
        message(ctx, tm, column_l, 47, at2, control_text::kModeSecondValues + 4 * ld16(kModeCaptions + 2 * p),
                0x06052FC0);
    } else if (kind == 2) {
        const u32 at = attribute(entry_at(12));
        message(ctx, tm, column_m, 45, at, control_text::kSwitchFirstLabel, 0x06052FE4);
        message(ctx, tm, column_l, 45, at, control_text::kSwitchFirstValues + 4 * first, 0x06052FFA);
        block(ctx, tm, 6);
        if (!variant || (ld8(kPresetLocks) & 2) != 0) return;
        block(ctx, tm, 4);
        // Without a listed entry 14 this line appears just while the cursor stands on it.
        if (cursor != 13 && entry_at(14) == kNotListed) return;
        const u32 at2 = attribute(13);
        message(ctx, tm, column_m, 47, at2, control_text::kSwitchSecondLabel, 0x0605302E);
        // The switch captions lie 4 bytes apart per player, the mode captions 2.
        message(ctx, tm, column_l, 47, at2,
                control_text::kSwitchSecondValues + 4 * ld16(kSwitchCaptions + 4 * p), 0x06053044);
    } else {
        message(ctx, tm, column_l, 45, kPlain, control_text::kNoOptions, 0x06053060);
        message(ctx, tm, column_l, 47, kPlain, control_text::kNoOptions, 0x06053070);
    }
}

} // namespace

void f_06052E5E(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06052E5E);
    block(ctx, tm, 10);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    for (u32 p = 0; p < 2; p++) {
        draw_player(ctx, tm, p);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_060528C6(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_060528C6);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    r[14] = r[4];
    block(ctx, tm, 10);
    // The configuration caption is highlighted while the player chooses a row and turns plain
    // during editing, when the highlight belongs to the list.
    const u32 attribute = exts16(ld8(kRowBytes + r[14]) == kEditingRow ? kPlain : kHighlighted);
    message(ctx, tm, lds16(kCaptionColumns + 2 * r[14]), 13, attribute,
            control_text::kConfigurations + 4 * ld8(kControlChoice + r[14]), 0x060528F6);
    block(ctx, tm, 2);
    const u32 column = lds16(kCaptionColumns + 4 + 2 * r[14]);
    // All that depends on r14 must be read before pop_saved puts the caller's value back.
    const u32 table = control_text::kPeripherals + 4 * ld16(kPadDeviceKind + 2 * r[14]);
    r[4] = column;
    r[5] = 16;
    r[6] = exts16(kHighlighted);
    r[7] = ld32(table);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    // The last spawn is the routine's tail: it returns to the caller.
    branch_poll(ctx, tm);
    jump(ctx, f_06053D04);
}

// The caption words are recomputed before the jump because the option lines read them.
void f_060524F2(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_060524F2);
    block(ctx, tm, 4);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_060526BE, 0x060524F8);
    block(ctx, tm, 3);
    ctx.pr = pop(ctx);
    jump(ctx, f_06052E5E);
}

} // namespace p_mnk
