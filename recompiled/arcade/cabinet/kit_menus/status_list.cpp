// The entry status list of the start-up: for each entry whose code is shown,
// a header line with its number and name and the three-line message of its
// code, each with a pause; then, when the firmware asks for it, the switch
// notice until a service switch is newly pressed.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06013078{module, 0x06013078, f_06013078, 642};

namespace {
constexpr u32 kMessageTable = 0x0602725F; // two bytes a code: message, palette
constexpr u32 kMessages = 0x06026FA4;     // 114 bytes a message, three texts
constexpr u32 kEntryLabel = 0x0602743C;
constexpr u32 kNoticeBit = 0x200; // in the firmware's status long
constexpr u32 kNoticeSwitches = 0x0408;

bool shown(u32 code) {
    return code <= 2 || (code >= 11 && code <= 13);
}

// n field waits, `per_test` waits to each test of the counter on the stack.
void pause(SH2Context& ctx, const Timing& tm, u32 n, u32 per_test, u32 ret) {
    u32* r = ctx.r;
    for (st32(r[15], n); ld32(r[15]) != 0;) {
        for (u32 k = 0; k < per_test; k++) {
            polled_call(ctx, tm, f_0601547E, ret + 4 * k);
            st32(r[15], ld32(r[15]) - 1);
        }
        branch_poll(ctx, tm);
    }
}

void cell(u32 value) {
    cell_at_cursor(value);
}
} // namespace

void f_06013078(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06013078);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 20; // +0 pause counter, +4 code shift, +8 name, +12 digit, +16 shown flag
    r[8] = 0;
    r[9] = kLayoutByte;
    r[10] = 43;
    r[11] = kit::kFieldWait; // the wait, called through r11
    r[12] = kTextMap;
    r[13] = kCursorRow;
    r[14] = kCursorColumn;
    st32(r[15] + 16, 0);
    polled_call(ctx, tm, f_06017F2A, 0x060130A0);
    pause(ctx, tm, 30, 3, 0x060130AA);
    clear_text_screen(ctx, tm, 0);
    for (u32 offset : {0x114u, 0x116u, 0x118u})
        st16(image_word(offset), 0);
    for (u32 k = 0; k < 4; k++)
        st16(image_word(0xF0 + 2 * k), 0x0606);
    image_rmw16(0x00, 0xFFFF, 0x8000);
    st32(r[13], 2);
    for (u32 k = 0; k < 4; k++) {
        st32(r[15] + 4, 4 * k);
        st32(r[15] + 8, kCartridgeSlotNames + 16 * k);
        st32(r[15] + 12, 0x31 + k);
        r[0] = lds16(kSlotStates);
        r[1] = ld32(r[15] + 4);
        polled_call(ctx, tm, f_0602670C, 0x06013128);
        const u32 code = r[0] & 0xF;
        if (shown(code)) {
            st32(r[15] + 16, 1);
            st32(r[14], 6);
            kit_print(ctx, tm, 0x7000, kEntryLabel, 0x0601314A);
            cell(0x3023);
            cell(0x3000 | ld32(r[15] + 12));
            advance_column(1);
            cell(0x705B);
            u32 name = ld32(r[15] + 8);
            for (u32 b = 0; b < 16; b++) {
                const u32 c = lds8(name++);
                cell(c != 0 ? (0x5000 | c) & 0xFFFF : 0x7020);
                if (b + 1 < 16) branch_poll(ctx, tm);
            }
            cell(0x705D);
            st32(r[13], ld32(r[13]) + 1);
            st32(r[14], 4);
            const u32 entry = kMessageTable + 2 * code;
            const u32 message = kMessages + 114 * lds8(entry);
            const u32 attribute = (ld8(entry + 1) & 0xF) << 12;
            for (u32 line = 0; line < 3; line++) {
                kit_print(ctx, tm, attribute, message + 38 * line, 0x06013226 + 12 * line);
                st32(r[14], 4);
            }
            st32(r[13], ld32(r[13]) + 1);
            pause(ctx, tm, 40, 2, 0x0601326A);
        }
        if (k + 1 < 4) branch_poll(ctx, tm);
    }
    if (ld32(r[15] + 16) != 0) pause(ctx, tm, 120, 3, 0x06013296);
    polled_via(ctx, tm, ld32(service::kPromptCheckRom), 0x060132B2);
    if (r[0] == 0) {
        st32(kFirmwareStatusWord, ld32(kFirmwareStatusWord) & ~kNoticeBit);
        kit_cursor_to(ctx, tm, 0, 0x060132CA);
        kit_print(ctx, tm, 0x2000, 0x06027444, 0x060132D2);
        kit_cursor_to(ctx, tm, 1, 0x060132D8);
        kit_print(ctx, tm, 0x7000, 0x06027458, 0x060132E0);
        kit_print(ctx, tm, 0x2000, 0x06027460, 0x060132E8);
        kit_print(ctx, tm, 0x7000, 0x0602746C, 0x060132F0);
        st32(kRunFlag, 1);
        do {
            if ((menu_pressed() & kNoticeSwitches) != 0) st32(kRunFlag, 0);
            polled_call(ctx, tm, f_0601547E, 0x0601330A);
            if (ld32(kRunFlag) != 0) branch_poll(ctx, tm);
        } while (ld32(kRunFlag) != 0);
    }
    polled_call(ctx, tm, f_0601547E, 0x06013316);
    st32(kFirmwareStatusWord, ld32(kFirmwareStatusWord) | kNoticeBit);
    r[15] += 20;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
