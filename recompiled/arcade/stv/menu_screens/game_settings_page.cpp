// The test menu's game-settings page: a cursor over eleven rows, the change
// of the field under it, the defaults, the stage-adjustment editor from the
// switch row, and on leaving the save and the hand-over of the settings
// bytes to the firmware, whose return is the page's.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

Routine r_06007BEC{module, 0x06007BEC, f_06007BEC, 246};

using namespace menu;

namespace {
constexpr u32 kSetUp = 0, kInput = 1, kRedraw = 2, kLeave = 3;
constexpr u32 kDirections = 0xF0;
constexpr u32 kCaption = 0x060603D0;
constexpr u32 kBottomLines[] = {0x0606040C, 0x06060428};
constexpr u32 kSettingsOut = 0x06000630; // firmware vector, r4 = the settings bytes
constexpr u32 kLeaveRow = 10, kSwitchRow = 1;
// The game's jump table of the rows' change actions.
constexpr u32 kActionTable = 0x06007DC8, kActionBase = 0x06007DC2;
constexpr u16 kActionOffsets[] = {0x1C, 0x24, 0x2C, 0x34, 0x50, 0x68, 0x70, 0x78, 0x80, 0x88, 0xA8};

u32 screen_row(u32 cursor) {
    return cursor < 2 ? 4 + cursor : cursor < 5 ? 12 + cursor : 13 + cursor;
}
void toggle(u32 address, u32 bits) {
    st8(address, ld8(address) ^ bits);
}
// Adds step to the field under mask, wrapping from its top value to 0.
void next_value(u32 address, u32 mask, u32 step) {
    const u32 v = ld8(address);
    st8(address, (v & mask) == mask ? v & ~mask : v + step);
}
// Row c's change; r14 is the page state.
void change(SH2Context& ctx, u32 row) {
    u32& state = ctx.r[14];
    state = kRedraw;
    switch (row) {
    case 0:
        return st8(kSettings0, ld8(kSettings0) + 0x20);
    case 1:
        return toggle(kSettings0, 0x10);
    case 2:
        return st8(kSettings1, ld8(kSettings1) + 0x20);
    case 3:
        return next_value(kSettings1, 0x1C, 4);
    case 4:
        return next_value(kSettings2, 0x07, 1);
    case 5:
        return toggle(kSettings0, 0x01);
    case 6:
        return toggle(kSettings0, 0x04);
    case 7:
        return toggle(kSettings2, 0x10);
    case 8:
        return toggle(kSettings0, 0x02);
    case 9:
        st8(kSettings0, 0x60);
        st8(kSettings1, 0x4C);
        st8(kSettings2, 0x14);
        for (u32 i = 0; i < 6; i++)
            st8(kSettingsBlock + i, 0);
        return;
    default:
        state = kLeave;
        return;
    }
}
} // namespace

void f_06007BEC(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_06007BEC);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = kSetUp;
    for (;;) {
        const u32 state = r[14] & 0xFFFF;
        if (state == kSetUp) {
            clear_text_layer(ctx, tm, 0x06007C12);
            r[13] = kLeaveRow;
        }
        if (state == kSetUp || state == kRedraw) {
            print(ctx, tm, cell(2, 9), kCaption, 0x06007C2A);
            branch_poll(ctx, tm);
            call(ctx, f_06007EB4, 0x06007C30);
            print(ctx, tm, cell(25, 9), kBottomLines[0], 0x06007C3C);
            print(ctx, tm, cell(26, 9), kBottomLines[1], 0x06007C48);
            print(ctx, tm, cell(screen_row(r[13] & 0xFFFF), 1), kCursorMark, 0x06007C64);
            r[14] = kInput;
        } else if (state == kInput) {
            const u32 c = r[13] & 0xFFFF;
            bool move_on = move_pressed();
            if (c == kSwitchRow && (ld8(kSettings0) & 0x10) != 0 &&
                (move_on || (ld8(kPlayer1Pressed) & kDirections) != 0)) {
                branch_poll(ctx, tm);
                call(ctx, f_0600820A, 0x06007CA4);
                move_on = true;
            }
            if (move_on) {
                print(ctx, tm, cell(screen_row(c), 1), kBlankMark, 0x06007CD0);
                r[13] = c + 1 > kLeaveRow ? 0 : c + 1;
                r[14] = kRedraw;
            } else if (confirm_pressed() && c <= kLeaveRow) {
                const u16 offset = u16(ld16(kActionTable + 2 * c));
                u32 row = 0;
                while (row <= kLeaveRow && kActionOffsets[row] != offset)
                    row++;
                if (row <= kLeaveRow) {
                    change(ctx, row);
                } else {
                    branch_poll(ctx, tm);
                    call_via(ctx, kActionBase + exts16(offset), 0x06007DC6);
                }
            }
        } else if (state == kLeave) {
            branch_poll(ctx, tm);
            call(ctx, f_06004D20, 0x06007D84);
            ctx.pr = pop(ctx);
            pop_saved(ctx, 8);
            r[4] = kSettings0;
            branch_poll(ctx, tm);
            return jump_via(ctx, ld32(kSettingsOut));
        }
        end_turn(ctx, tm, 0x06007DAA);
    }
}

} // namespace p_stv
