// The backup RAM clear page: a three-line menu, the counter clear and the
// full clear of the backup window's first 0x4000 bytes, each followed by the
// firmware's own set-up and paced messages.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// The menu routine loops under a run flag, redrawing its lines, reading the buttons and waiting
// one field per pass. Choosing either of the first two lines recolours it, runs the matching clear
// and holds the result on screen; the third leaves without clearing. Both clears follow the same
// order: zero the memory, call the firmware through its pointer, then print messages spaced by
// field waits. Registers are loaded with the values the program keeps in them and restored at the
// end, and the poll ticks follow its loop branches.
Routine r_0601CE88{module, 0x0601CE88, f_0601CE88, 198};
Routine r_0601D014{module, 0x0601D014, f_0601D014, 62};
Routine r_0601D090{module, 0x0601D090, f_0601D090, 28};
Routine r_0601D0C8{module, 0x0601D0C8, f_0601D0C8, 24};
Routine r_0601D0F8{module, 0x0601D0F8, f_0601D0F8, 90};
Routine r_0601D1AC{module, 0x0601D1AC, f_0601D1AC, 212};

namespace {
constexpr u32 kLineTexts = 0x06027CD0;
constexpr u32 kCounterArea = 0x20183D00;
constexpr u32 kMessage = 0x06027CA1, kMessageTail = 0x06027CAD, kStepHead = 0x06027CA8, kClosing = 0x06027CC5;
constexpr u32 kText = 0x6000, kClosingAttribute = 0x4000;

// The length is in longs and must be at least 1: f_06018C96 stores before it counts down, so zero
// would wrap round instead of doing nothing.
void fill(SH2Context& ctx, const Timing& tm, u32 at, u32 longs, u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = 0;
    ctx.r[6] = longs;
    polled_call(ctx, tm, f_06018C96, ret);
}
// n field waits, counted down in a register.
void wait_frames(SH2Context& ctx, const Timing& tm, u32& counter, u32 n, u32 ret) {
    for (counter = n; counter != 0; counter--) {
        polled_call(ctx, tm, f_0601547E, ret);
        // The last pass does not branch back and so costs no tick: 30 waits come with 29 ticks.
        if (counter != 1) branch_poll(ctx, tm);
    }
}
void first_message(SH2Context& ctx, const Timing& tm, u32 ret) {
    set_cursor(7, 15);
    kit_print(ctx, tm, kText, kMessage, ret);
    // No cursor is set in between, so the tail continues from where the first text ends.
    kit_print(ctx, tm, kText, kMessageTail, ret + 8);
}
void closing_message(SH2Context& ctx, const Timing& tm, u32 ret) {
    set_cursor(7, 20);
    kit_print(ctx, tm, kClosingAttribute, kClosing, ret);
}
} // namespace

void f_0601CE88(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601CE88);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = 0x2000;
    r[9] = 0x7000;
    r[10] = kit::kFieldWait;
    r[11] = kCursorRow;
    r[13] = kit::kStringPrinter;
    r[14] = 0;
    r[15] -= 4;
    const u32 line = r[15];
    // The page opens on the third line, the one that clears nothing, so pressing select straight
    // away just leaves.
    st32(line, 2);
    st32(kRunFlag, 1);
    clear_text_screen(ctx, tm, r[14]);
    polled_call(ctx, tm, f_0601547E, 0x0601CEC4);
    set_cursor(13, 1);
    kit_print(ctx, tm, r[9], 0x06026AD0, 0x0601CED4);
    polled_call(ctx, tm, f_060182F0, 0x0601CEDA);
    while (ld32(kRunFlag) != 0) {
        set_cursor(10, 8);
        for (r[12] = 0; r[12] < 3; r[12]++) {
            // The chosen line gets attribute 0x2000 and the others 0x7000, and the attribute in
            // turn picks the mark printed before the text.
            const u32 attribute = ld32(line) == r[12] ? r[8] : r[9];
            kit_print(ctx, tm, attribute, attribute == r[8] ? 0x06026CDA : 0x06026CDE, 0x0601CF06);
            kit_print(ctx, tm, attribute, ld32(kLineTexts + 4 * r[12]), 0x0601CF12);
            set_cursor(10, ld32(r[11]) + 2);
            if (r[12] + 1 < 3) branch_poll(ctx, tm);
        }
        if (menu_pressed() & kMoveBits) {
            st32(line, ld32(line) + 1);
            if (ld32(line) == 3) st32(line, 0);
        }
        // This runs after the move, so if both buttons register in one pass, the line just moved
        // to is the one chosen.
        if (menu_pressed() & kSelectBits) {
            const u32 chosen = ld32(line);
            if (chosen == 0 || chosen == 1) {
                r[4] = chosen;
                polled_call(ctx, tm, f_0601D014, 0x0601CF6A);
                if (chosen == 0)
                    polled_call(ctx, tm, f_0601D0F8, 0x0601CF70);
                else
                    polled_call(ctx, tm, f_0601D1AC, 0x0601CF90);
                // Sixty field waits keep the closing message up before the page ends.
                for (u32 k = 60; k != 0; k--) {
                    polled_call(ctx, tm, f_0601547E, 0x0601CF7A);
                    if (k != 1) branch_poll(ctx, tm);
                }
            }
            st32(kRunFlag, 0);
        }
        polled_call(ctx, tm, f_0601547E, 0x0601CFD4);
        branch_poll(ctx, tm);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0601D014(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D014);
    push(ctx, ctx.r[14]);
    set_cursor(10, 8 + 2 * ctx.r[4]);
    const TextPlace at = text_place(ld32(kCursorColumn), ld32(kCursorRow), true);
    for (u32 k = 0; k < 33; k++) {
        const u32 a = at.at + k * at.step;
        // Only the top four bits change, so the 33 cells keep their characters: 0x7041 becomes
        // 0x1041.
        st16(a, 0x1000 | (ld16(a) & 0x0FFF));
        if (k + 1 < 33) branch_poll(ctx, tm);
    }
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_0601D090(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D090);
    u32* r = ctx.r;
    push_regs(ctx, {13, 12});
    r[12] = 0x1D;
    r[13] = 0x80;
    set_cursor(7, 15);
    for (u32 row = 15; row <= 20; row++) {
        for (u32 k = 0; k < r[12]; k++) {
            // Blanks 29 cells from column 7 on rows 15 to 20, the area of the clear messages. A
            // row is 0x80 bytes of two-byte cells, so row 15 starts at offset 0x78E.
            st16(kTextMap + row * r[13] + (7 + k) * 2, 0);
            if (k + 1 < r[12]) branch_poll(ctx, tm);
        }
        if (row < 20) branch_poll(ctx, tm);
    }
    pop_regs(ctx, {12, 13});
    rts(ctx);
}

void f_0601D0C8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D0C8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    r[14] = r[4];
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[13] = kit::kFieldWait;
    // The count in r4 is signed and tested first, so zero or a negative number returns without
    // waiting.
    while (i32(r[14]) > 0) {
        polled_call(ctx, tm, f_0601547E, 0x0601D0DE);
        r[14]--;
        if (i32(r[14]) > 0) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0601D0F8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D0F8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    r[6] = 2;
    push_regs(ctx, {13, 12});
    push(ctx, ctx.pr);
    r[12] = kit::kStringPrinter;
    r[13] = kit::kFieldWait;
    fill(ctx, tm, kBackupWindow, 2, 0x0601D10C);
    // 0xC0 longs are 0x300 bytes, from 0x20183D00 up to 0x20183FFF. Together with the two longs at
    // the window's start, this is all the counter clear zeroes itself; the firmware call comes
    // after both fills.
    fill(ctx, tm, kCounterArea, 0xC0, 0x0601D118);
    polled_via(ctx, tm, ld32(service::kCounterNotice), 0x0601D120);
    wait_frames(ctx, tm, r[14], 30, 0x0601D12A);
    first_message(ctx, tm, 0x0601D140);
    wait_frames(ctx, tm, r[14], 30, 0x0601D156);
    closing_message(ctx, tm, 0x0601D16C);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {12, 13, 14});
    rts(ctx);
}

void f_0601D1AC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D1AC);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = 0x6020;
    r[9] = kit::kStringPrinter;
    r[10] = kit::kFieldWait;
    r[11] = kTextMap;
    r[12] = kCursorRow;
    r[13] = kText;
    r[14] = kCursorColumn;
    r[15] -= 16;
    const u32 frames = r[15], row = r[15] + 4, character = r[15] + 8;
    // 0x1000 longs make the 0x4000 bytes. The firmware's set-up has to follow, since the fill
    // would wipe whatever it writes there.
    fill(ctx, tm, kBackupWindow, 0x1000, 0x0601D1D0);
    polled_via(ctx, tm, ld32(service::kBackupInitRom), 0x0601D1DA);
    // Here the countdown lives in a stack slot, as r8 to r14 already hold other values, and it is
    // loaded and stored again on every pass.
    const auto wait = [&](u32 n, u32 ret) {
        for (st32(frames, n); ld32(frames) != 0; st32(frames, ld32(frames) - 1)) {
            polled_call(ctx, tm, f_0601547E, ret);
            if (ld32(frames) != 1) branch_poll(ctx, tm);
        }
    };
    wait(30, 0x0601D1E6);
    first_message(ctx, tm, 0x0601D1FC);
    wait(30, 0x0601D212);
    st32(row, 16);
    st32(character, 0x31);
    st32(character + 4, 0x31);
    // Four steps on rows 16 to 19, numbered by codes 0x31 to 0x34, the ASCII digits 1 to 4, with
    // 15 field waits after each. The closing message then lands on row 20, just below.
    do {
        set_cursor(7, ld32(row));
        kit_print(ctx, tm, r[13], kStepHead, 0x0601D236);
        cell_at_cursor(r[13] | ld32(character));
        // 0x6020 is a space in the text's own attribute, which separates the number from the tail.
        cell_at_cursor(r[8]);
        kit_print(ctx, tm, r[13], kMessageTail, 0x0601D2B0);
        wait(15, 0x0601D2BC);
        st32(character, ld32(character) + 1);
        st32(row, ld32(row) + 1);
        if (ld32(row) <= 19) branch_poll(ctx, tm);
    } while (ld32(row) <= 19);
    closing_message(ctx, tm, 0x0601D2E8);
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
