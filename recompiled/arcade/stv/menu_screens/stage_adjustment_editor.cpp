// The stage-adjustment editor inside the game-settings page: a cursor over
// the six value rows, +8, +1 and -1 on the adjustment under it, with the
// held-key repeat of player 1's lines. It leaves by moving down past the
// last row.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"

namespace p_stv {

// Runs a small state loop in guest registers: r14 holds the state, r13 the cursor, r12 the input
// sample and r11 the repeat countdown, while one stack byte keeps the last held lines. Set-up runs
// on into the redraw, which prints the page and hands over to input; input moves the cursor or
// changes a byte of kSettingsBlock, then asks for a redraw or the exit. A pass that does not leave
// ends with a polled call, a fresh input sample and one more count on the stage frame counter.
Routine r_0600820A{module, 0x0600820A, f_0600820A, 207};

using namespace menu;

namespace {
constexpr u32 kSetUp = 0, kRedraw = 1, kInput = 2, kLeave = 3;
constexpr u32 kUp = 0x20, kDown = 0x10, kRight = 0x40, kLeft = 0x80;
constexpr u32 kLastRow = 5;
// An input pass that acts is followed by a redraw pass, which ignores r12, so a repeat every 2
// passes lands on the input passes.
constexpr u32 kRepeatDelay = 16, kRepeatRate = 2;

u32 mark_cell(u32 cursor) {
    return cell(8 + cursor, 2);
}
} // namespace

void f_0600820A(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_0600820A);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The repeat state starts as after a change of the held lines.
    st8(r[15], ld8(kPadHeld));
    r[11] = kRepeatDelay;
    r[14] = kSetUp;
    r[12] = ld8(kPlayer1Pressed);
    for (;;) {
        const u32 state = r[14] & 0xFFFF;
        if (state == kSetUp) {
            r[13] = 0;
        }
        if (state == kSetUp || state == kRedraw) {
            branch_poll(ctx, tm);
            call(ctx, f_06007EB4, 0x06008240);
            print(ctx, tm, mark_cell(r[13] & 0xFFFF), kEditorCursorMark, 0x06008254);
            r[14] = kInput;
        } else if (state == kInput) {
            const u32 k = r[12] & 0xFF;
            const u32 a = kSettingsBlock + (r[13] & 0xFFFF);
            if ((k & kUp) != 0) {
                print(ctx, tm, mark_cell(r[13] & 0xFFFF), kBlankMark, 0x0600827A);
                // Only upward moves wrap: from row 0 the signed test sees -1 and picks row 5,
                // while moving down from 5 gives 6 and the exit.
                r[13] = i16(r[13]) - 1 < 0 ? kLastRow : (r[13] - 1) & 0xFFFF;
                r[14] = kRedraw;
            } else if (move_pressed() || (k & kDown) != 0) {
                print(ctx, tm, mark_cell(r[13] & 0xFFFF), kBlankMark, 0x060082AC);
                r[13] = (r[13] + 1) & 0xFFFF;
                r[14] = r[13] > kLastRow ? kLeave : kRedraw;
            } else if (confirm_pressed()) {
                st8(a, ld8(a) + 8);
                r[14] = kRedraw;
            } else if ((k & kRight) != 0) {
                // The byte is signed; this guard and the one for -1 stop at 127 and -128 so that a
                // single step cannot wrap to the other end.
                if (i32(lds8(a)) < 127) st8(a, ld8(a) + 1);
                r[14] = kRedraw;
            } else if ((k & kLeft) != 0) {
                if (i32(lds8(a)) > -128) st8(a, ld8(a) - 1);
                r[14] = kRedraw;
            }
        } else if (state == kLeave) {
            r[15] += 4;
            ctx.pr = pop(ctx);
            pop_saved(ctx, 8);
            return rts(ctx);
        }
        polled_call(ctx, tm, f_0605D9CA, 0x06008356);
        const u32 h = ld8(kPadHeld);
        if (h == 0 || h != ld8(r[15])) {
            r[11] = kRepeatDelay;
            st8(r[15], h);
            r[12] = ld8(kPlayer1Pressed);
        } else {
            r[11]--;
            if ((r[11] & 0xFF) == 0) {
                r[12] = h;
                r[11] = kRepeatRate;
            } else {
                r[12] = ld8(kPlayer1Pressed);
            }
        }
        st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
        branch_poll(ctx, tm);
    }
}

} // namespace p_stv
