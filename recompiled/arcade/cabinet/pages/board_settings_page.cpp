// The board settings page: eight bit fields of the firmware's settings long,
// each with the text of its value, and an exit line; the test switch steps
// the chosen field, the service switch moves the cursor. The long goes back,
// with the firmware told, only when it changed.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Lets the operator edit a working copy of the settings long in r8 while the live word stays
// untouched until the page is left. Each pass draws the eight table lines and the exit line, then
// acts on the newly pressed switches and waits a field. Records in the table drive both halves:
// they give the name and value texts for drawing, and the mask and shift for reading and stepping
// the field. On exit the copy is compared with the live word, and stored only if they differ.
Routine r_06022AC8{module, 0x06022AC8, f_06022AC8, 302};

namespace {
// Eight records of 12 bytes fill 0x60 bytes, which ends the table exactly where the title begins.
// A record holds the name's address, the address of a list of value texts, the mask and the shift.
constexpr u32 kSettingsTable = 0x06032CDC, kSettingRecord = 12;
constexpr u32 kSettingsTitle = 0x06032D3C, kExitLabel = 0x06026AF1;
// The exit line's index is one past the last setting, so it must never be used to reach a record.
constexpr u32 kSettingLines = 8, kExitLine = 8;

u32 setting_record(u32 i) {
    return kSettingsTable + kSettingRecord * i;
}
// The mask belongs to the field after it is shifted down to bit 0, not to its place in the long.
u32 field_mask(u32 record) {
    return lds16(record + 8);
}
u32 field_shift(u32 record) {
    return lds16(record + 10);
}
// The shift routine takes the value in r0 and the count in r1, and answers in r0.
u32 shift_right(SH2Context& ctx, const Timing& tm, u32 value, u32 count, u32 ret) {
    ctx.r[0] = value;
    ctx.r[1] = count;
    polled_call(ctx, tm, f_06026824, ret);
    return ctx.r[0];
}
} // namespace

// Frame: +0 the name attribute, later the value shown; +4 the record;
// +8 the value attribute; +12 running.
void f_06022AC8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06022AC8);
    u32* r = ctx.r;
    open_frame(ctx, 16);
    r[10] = kCursorRow;
    r[12] = kit::kStringPrinter;
    r[13] = 0;
    r[14] = kCursorColumn;
    st32(r[15] + 12, 1);
    // The cursor starts on the exit line, so pressing the test switch at once leaves without a
    // change.
    r[9] = kExitLine;
    r[8] = ld32(kBoardConfigWord);
    clear_text_rows(ctx, tm);
    field_wait(ctx, tm, 0x06022B10);
    set_cursor(12, 1);
    held_print(ctx, tm, 0x7000, kSettingsTitle, 0x06022B22);
    polled_call(ctx, tm, f_060182F0, 0x06022B26);
    while (ld32(r[15] + 12) != 0) {
        branch_poll(ctx, tm);
        for (r[11] = 0; r[11] < kSettingLines; r[11]++) {
            branch_poll(ctx, tm);
            const bool chosen = r[11] == r[9];
            set_cursor(5, r[11] + 6);
            st16(r[15], chosen ? 0x2000 : 0x7000);
            st16(r[15] + 8, chosen ? 0x2000 : 0x5000);
            st32(r[15] + 4, setting_record(r[11]));
            held_print(ctx, tm, lds16(r[15]), chosen ? kMarkerSelected : kMarkerOther, 0x06022B6E);
            advance_column(1);
            held_print(ctx, tm, lds16(r[15]), ld32(ld32(r[15] + 4)), 0x06022B7E);
            const u32 record = ld32(r[15] + 4);
            // The name has been printed by now, so its attribute's slot is free to hold the
            // field's value, which then indexes the list of texts.
            st32(r[15], shift_right(ctx, tm, r[8], field_shift(record), 0x06022B8E) & field_mask(record));
            set_cursor(23, r[11] + 6);
            held_print(ctx, tm, lds16(r[15] + 8), ld32(ld32(record + 4) + 4 * ld32(r[15])), 0x06022BAA);
        }
        r[11] = r[9] == kExitLine ? 0x2000 : 0x7000;
        set_cursor(5, 21);
        held_print(ctx, tm, r[11], r[9] == kExitLine ? kMarkerSelected : kMarkerOther, 0x06022BD6);
        advance_column(1);
        held_print(ctx, tm, r[11], kExitLabel, 0x06022BE2);
        const u32 pressed = newly_pressed();
        if ((pressed & kSelectBits) != 0) {
            if (r[9] == kExitLine) {
                // Only the flag is cleared; the pass still finishes with its cursor step and field
                // wait.
                st32(r[15] + 12, r[13]);
            } else {
                const u32 record = setting_record(r[9]);
                const u32 shift = field_shift(record), mask = field_mask(record);
                const u32 field = shift_via(ctx, tm, f_0602664C, mask, shift, 0x06022C1A);
                // The mask makes the step wrap: with mask 3 and shift 4, a field of 3 becomes 4
                // and then 0, and the long's bits 4 and 5 are replaced while the others stay.
                const u32 value = (shift_right(ctx, tm, r[8], shift, 0x06022C2C) + 1) & mask;
                r[8] = shift_via(ctx, tm, f_0602664C, value, shift, 0x06022C3E) | (r[8] & ~field);
            }
        }
        // Done after the select, so a press of both switches steps the old line's field before the
        // cursor moves on.
        if ((pressed & kMoveBits) != 0) r[9] = r[9] == kExitLine ? 0 : r[9] + 1;
        field_wait(ctx, tm, 0x06022C70);
    }
    image_rmw16(0, 0x7FFF, 0);
    field_wait(ctx, tm, 0x06022C88);
    if (ld32(kBoardConfigWord) != r[8]) {
        st32(kBoardConfigWord, r[8]);
        // Interrupt level 15 keeps maskable interrupts out during the firmware call. Afterwards
        // the level is set to 0, not to a remembered value.
        sh2_set_sr(ctx, sh2_sr(ctx) | 0xF0);
        polled_via(ctx, tm, ld32(service::kEepromRestore), 0x06022CA6);
        sh2_set_sr(ctx, sh2_sr(ctx) & 0xFFFFFF0F);
    }
    close_frame(ctx, 16);
    rts(ctx);
}

} // namespace p_cabinet
