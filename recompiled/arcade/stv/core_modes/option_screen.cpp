// Mode 8, the hidden option screen on the text layer: nine rows under a
// title, Up and Down move the cursor (wrapping), Left and Right step the
// current row's value, buttons try out sound and sprite sets on rows 5-7,
// and Start (or a button on row 8) goes back to the start screen with the
// values handed to the next play start.
#include <initializer_list>

#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

// Each pass of the loop runs one sub-mode: 0 draws the screen and already reads the buttons, 1
// reads the buttons, 2 hands over the values and leaves. The option values live in
// kStageSelectBytes, one byte per row, where the row routines step and print them and the button
// actions read them. The cursor row is a local of the loop, passed by reference to the steps that
// move it. Leaving takes two passes: a button sets sub-mode 2, and the next pass writes the new
// mode.
void f_0601352E(SH2Context& ctx); // menu input repeat, of the display and text routines

Routine r_06006EB4{module, 0x06006EB4, f_06006EB4, 330};

namespace {
using namespace mode_calls;
constexpr u32 kMode = 8;
constexpr u32 kRows = 9; // rows 0-7 with values, row 8 leaves
// The SH-2 is big-endian, so the low byte of an aligned long is at its highest address, here the
// one ending in B.
constexpr u32 kLevelSettingLow = 0x0608DBBB;
constexpr u32 kScreenWidthLow = 0x0608DA8A, kScreenHeightLow = 0x0608DA8E;
constexpr u32 kDown = 0x10, kUp = 0x20, kRight = 0x40, kLeft = 0x80;

constexpr u32 kTitleCell = 0x25E5E188, kTitle = 0x06060234;
constexpr u32 kLabelCell = 0x25E5E392;
constexpr u32 kLabels[kRows] = {0x06060240, 0x0606024C, 0x06060258, 0x06060264, 0x06060270,
                                0x0606027C, 0x0606028C, 0x0606029C, 0x060602B8};
constexpr u32 kColourTableCell = 0x25E5EC94, kColourTableText = 0x060602C0;
constexpr u32 kMessageCell1 = 0x25E5ED14, kMessageCell2 = 0x25E5ED94;
constexpr u32 kCleared = 0x060602DC, kEmpty = 0x060602FC, kLoadedAt = 0x0606031C, kRoomLeft = 0x06060338;

constexpr u32 kSpriteSetUp = 0x0605840C;
constexpr SH2Fn kVdp1TvMode = f_060585FA;
constexpr u32 kEraseColour = 0x06058608;
constexpr SH2Fn kPriority = f_0605B17C;
constexpr SH2Fn kSpriteControl = f_0605AF4C;
constexpr SH2Fn kColourRamArea = f_0605B072;
constexpr u32 kColourTableAddress = 0x060587D8;
constexpr SH2Fn kBackScreen = f_0605D8BC;
constexpr u32 kFrameChange = 0x06058600;

void via3(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 r4, u32 r5, u32 r6, u32 ret) {
    ctx.r[4] = r4;
    ctx.r[5] = r5;
    ctx.r[6] = r6;
    via(ctx, tm, target, ret);
}
// The formatted print: the arguments are pushed last first, then the text.
void print(SH2Context& ctx, const Timing& tm, u32 cell, u32 text, std::initializer_list<u32> args, u32 ret) {
    for (auto it = args.end(); it != args.begin();)
        push(ctx, *--it);
    push(ctx, text);
    ctx.r[4] = cell;
    polled_call(ctx, tm, f_06011102, ret);
    // The caller releases the stack: one argument plus the text is two longs, 8 bytes. A wrong
    // size here would make the later pops restore wrong registers.
    ctx.r[15] += 4 * u32(1 + args.size());
}
void row_call(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 row, u32 ret) {
    ctx.r[4] = row;
    polled_call(ctx, tm, fn, ret);
}

void set_up(SH2Context& ctx, const Timing& tm, u32& row) {
    u32* r = ctx.r;
    // menu_rows reads kRepeat1 later in this same pass, before the input-repeat routine has run
    // for the first time, so the byte is seeded from the current presses rather than left with an
    // old value.
    st8(kRepeat1, ld8(kPlayer1Pressed));
    r[4] = 0x0606EEB8;
    polled_call(ctx, tm, f_0605840C, 0x06006EE6);
    via3(ctx, tm, kVdp1TvMode, 0, 2, 0, 0x06006EF2);
    r[4] = r[5] = r[6] = 0;
    // Adding 0xFFFF subtracts 1 in the low 16 bits: a width of 352 gives 0x1015F, whose low word
    // is 351. The height is treated alike and goes on the stack as the fifth argument.
    r[7] = lds16(kScreenWidthLow) + 0xFFFF;
    push(ctx, lds16(kScreenHeightLow) + 0xFFFF);
    polled_call(ctx, tm, f_0605831A, 0x06006F0A);
    r[15] += 4;
    r[4] = 0;
    polled_call(ctx, tm, f_06058608, 0x06006F14);
    polled_call(ctx, tm, f_06005C50, 0x06006F1A);
    polled_call(ctx, tm, f_06010C18, 0x06006F20);
    // These calls set only r4 and r5; passing r[6] back in leaves that register as the previous
    // call left it.
    via3(ctx, tm, kPriority, 0xFF00, 5, r[6], 0x06006F2A);
    via3(ctx, tm, kPriority, 13, 0, r[6], 0x06006F34);
    via3(ctx, tm, kPriority, 16, 6, r[6], 0x06006F3E);
    via3(ctx, tm, kSpriteControl, 1, 1, 1, 0x06006F4A);
    polled_call(ctx, tm, f_0601F334, 0x06006F50);
    via3(ctx, tm, kColourRamArea, 16, 16, 0, 0x06006F5C);
    r[4] = 31;
    polled_call(ctx, tm, f_06011266, 0x06006F64);
    r[4] = 12;
    polled_call(ctx, tm, f_0600DB6A, 0x06006F6C);
    r[4] = 15;
    polled_call(ctx, tm, f_060587D8, 0x06006F74);
    // Taken from r0 at once, since the calls below may overwrite it. VDP1 addresses count in units
    // of 8 bytes, so a result of 0x100 is printed as 0x800.
    const u32 colour_table = (r[0] & 0xFFFF) * 8;
    via3(ctx, tm, kBackScreen, 0x25E70000, 1, 0x06060232, 0x06006F82);
    polled_call(ctx, tm, f_06005854, 0x06006F88);
    // Must come before the loop that prints the values, because f_06007356 reads row 1 from this
    // byte.
    st8(kStageSelectBytes + 1, ld8(kLevelSettingLow));
    print(ctx, tm, kTitleCell, kTitle, {}, 0x06006F9A);
    for (u32 i = 0; i < kRows; i++) {
        print(ctx, tm, kLabelCell + kOptionRowStride * i, kLabels[i], {}, 0x06006FB4);
        if (i + 1 < kRows) branch_poll(ctx, tm);
    }
    print(ctx, tm, kColourTableCell, kColourTableText, {colour_table}, 0x06006FCE);
    row = 0;
    row_call(ctx, tm, f_0600731E, row, 0x06006FD8);
    for (u32 i = 0; i < kOptionRows; i++) {
        row_call(ctx, tm, f_06007356, i, 0x06006FE2);
        if (i + 1 < kOptionRows) branch_poll(ctx, tm);
    }
    r[4] = 1;
    polled_call(ctx, tm, f_06058600, 0x06006FF4);
    st8(kSubModeByte, ld8(kSubModeByte) + 1);
}

void row_buttons(SH2Context& ctx, const Timing& tm, u32 row, u32 b) {
    u32* r = ctx.r;
    // On rows 5 to 7 the button bits are compared as a whole, so two buttons pressed together,
    // such as 1 and 2 giving 3, do nothing; on row 8 any of the three leaves.
    switch (row) {
    case 5:
        if (b == 1) {
            r[4] = ld8(kStageSelectBytes + 5);
            polled_call(ctx, tm, f_0604C320, 0x060070B4);
        } else if (b == 2) {
            r[4] = ld8(kStageSelectBytes + 6);
            polled_call(ctx, tm, f_0604C234, 0x060070C4);
        } else if (b == 4) {
            polled_call(ctx, tm, f_0604BF34, 0x060070CE);
        }
        break;
    case 6:
        if (b == 1 || b == 2 || b == 4) {
            r[4] = ld8(kStageSelectBytes + 6);
            polled_call(ctx, tm, f_0604B5CA, 0x060070E6);
        }
        break;
    case 7:
        if (b == 1) {
            polled_call(ctx, tm, f_0605878A, 0x060070FA);
            print(ctx, tm, kMessageCell1, kCleared, {}, 0x06007108);
            print(ctx, tm, kMessageCell2, kEmpty, {}, 0x06007116);
        } else if (b == 2) {
            polled_call(ctx, tm, f_0600D78A, 0x06007122);
            r[4] = ld8(kStageSelectBytes + 7);
            polled_call(ctx, tm, f_0600DA48, 0x0600712C);
            // The word counts units of 8 bytes within VDP1's 0x80000 bytes of video memory: 0x2000
            // means 0x10000 used and 0x70000 left. Even 0xFFFF leaves 8, so the subtraction below
            // can't go negative.
            const u32 used = ld16(render_queue::kLastCharacterAddress) * 8;
            print(ctx, tm, kMessageCell1, kLoadedAt, {used}, 0x06007140);
            print(ctx, tm, kMessageCell2, kRoomLeft, {0x80000 - used}, 0x06007156);
        } else if (b == 4) {
            polled_call(ctx, tm, f_0600D78A, 0x06007162);
            r[4] = ld8(kStageSelectBytes + 7);
            polled_call(ctx, tm, f_0600DA56, 0x0600716C);
            print(ctx, tm, kMessageCell1, kEmpty, {}, 0x0600717A);
            print(ctx, tm, kMessageCell2, kEmpty, {}, 0x06007188);
        }
        break;
    case 8:
        st8(kSubModeByte, 2);
        break;
    default:
        break;
    }
}

void menu_rows(SH2Context& ctx, const Timing& tm, u32& row) {
    const u32 vertical = ld8(kPlayer1Pressed) & (kDown | kUp);
    const u32 old = row;
    // Up and Down together give 0x30, which matches neither test, so the cursor stays.
    if (vertical == kDown) row = row == kRows - 1 ? 0 : row + 1;
    if (vertical == kUp) row = row == 0 ? kRows - 1 : row - 1;
    if (row != old) {
        row_call(ctx, tm, f_0600731E, row, 0x06007024);
        row_call(ctx, tm, f_06007310, old, 0x0600702C);
    }
    // Sideways steps use the repeat byte, while the cursor and the buttons use kPlayer1Pressed.
    const u32 horizontal = ld8(kRepeat1) & (kLeft | kRight);
    if (horizontal == kRight || horizontal == kLeft) {
        ctx.r[4] = row;
        // 0xFFFF acts as -1 because f_0600732C keeps only the low 8 bits of the sum: 3 becomes 2,
        // and 0 becomes 255, which no byte-sized limit admits. On row 8 that routine returns
        // without a change.
        ctx.r[5] = horizontal == kRight ? 1 : 0xFFFF;
        polled_call(ctx, tm, f_0600732C, horizontal == kRight ? 0x06007046 : 0x06007056);
    }
    if (ld8(kPlayer1Pressed) & kStartButton) st8(kSubModeByte, 2);
    const u32 b = ld8(kPlayer1Pressed) & 0x07;
    // Comes last, so a button pressed together with a direction acts on the new row and the
    // stepped value.
    if (b != 0) row_buttons(ctx, tm, row, b);
}

void leave(SH2Context& ctx, const Timing& tm) {
    polled_call(ctx, tm, f_0601F334, 0x060071A4);
    // The byte is widened to a full long; set_up filled it from the level setting, and row 1 may
    // have stepped it since.
    st32(display_text::kDifficultySetting, ld8(kStageSelectBytes + 1));
    st8(kModeByte, 2);
    st8(kSubModeByte, 0);
    st32(kStartStageSwitch, 0xFFFFFFFF);
    st8(kInputSourceMode, ld8(kStageSelectBytes + 2));
}
} // namespace

// The cursor row lives only in the loop, as the game keeps it in a register.
void f_06006EB4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06006EB4);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    u32 row = 0;
    while (ld8(kModeByte) == kMode) {
        switch (ld8(kSubModeByte)) {
        case 0:
            set_up(ctx, tm, row);
            // set_up has already moved the sub-mode to 1, so this call can still set it to 2
            // without being overwritten.
            menu_rows(ctx, tm, row);
            break;
        case 1:
            menu_rows(ctx, tm, row);
            break;
        case 2:
            leave(ctx, tm);
            break;
        default:
            break;
        }
        polled_call(ctx, tm, f_0605D9CA, 0x060071D0);
        polled_call(ctx, tm, f_0604B8B2, 0x060071D6);
        polled_call(ctx, tm, f_0601352E, 0x060071DC);
        st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
        branch_poll(ctx, tm);
    }
    // The mode that ended the loop is also returned in r0.
    ctx.r[0] = ld8(kModeByte);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
