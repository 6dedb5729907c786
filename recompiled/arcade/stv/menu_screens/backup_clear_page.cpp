// The test menu's backup-data page: clear the arcade program's area of backup
// memory, or leave it as it is. The clear rebuilds the area through the
// start-up check, so the stage adjustments held in work RAM survive it.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

Routine r_06009576{module, 0x06009576, f_06009576, 252};

using namespace menu;

namespace {
constexpr u32 kSetUp = 0, kChoose = 1, kMessage = 2, kLeave = 3;
constexpr u32 kTitle = 0x060603F0;
constexpr u32 kClearChoice = 0x06060CFC;
constexpr u32 kLeaveChoice = 0x06060D08;
constexpr u32 kBottomLines[] = {0x0606040C, 0x06060428};
constexpr u32 kDoneMessage = 0x06060D18;
constexpr u32 kBeforeClear = 0x06000674; // firmware vector, called with no arguments
constexpr u32 kMessageTurns = 60;        // the last old counter value that stays

u32 cursor_cell(u32 cursor) {
    return cell(10 + 2 * cursor, 12);
}
} // namespace

void f_06009576(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_06009576);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4; // the message counter's byte
    r[14] = kSetUp;
    r[13] = 1; // the cursor
    for (;;) {
        switch (r[14] & 0xFFFF) {
        case kSetUp:
            clear_text_layer(ctx, tm, 0x0600959A);
            print(ctx, tm, cell(3, 9), kTitle, 0x060095A6);
            print(ctx, tm, cell(10, 15), kClearChoice, 0x060095B2);
            print(ctx, tm, cell(12, 15), kLeaveChoice, 0x060095BE);
            print(ctx, tm, cell(25, 9), kBottomLines[0], 0x060095CA);
            print(ctx, tm, cell(26, 9), kBottomLines[1], 0x060095D6);
            print(ctx, tm, cursor_cell(r[13] & 0xFF), kCursorMark, 0x060095E6);
            r[14] = kChoose;
            break;
        case kChoose:
            if (move_pressed()) {
                print(ctx, tm, cursor_cell(r[13] & 0xFF), kBlankMark, 0x06009610);
                r[13] = (r[13] + 1) & 0xFF;
                if (r[13] > 1) r[13] = 0;
                print(ctx, tm, cursor_cell(r[13]), kCursorMark, 0x06009628);
            }
            if (confirm_pressed()) {
                if ((r[13] & 0xFF) == 0) {
                    branch_poll(ctx, tm);
                    call_via(ctx, ld32(kBeforeClear), 0x0600965C);
                    branch_poll(ctx, tm);
                    call(ctx, f_06004DF0, 0x06009662);
                    branch_poll(ctx, tm);
                    call(ctx, f_06004EF0, 0x06009668);
                    print(ctx, tm, cell(16, 15), kDoneMessage, 0x06009674);
                    st8(r[15], 0);
                    r[14] = kMessage;
                } else {
                    r[14] = kLeave;
                }
            }
            break;
        case kMessage: {
            const u32 old = ld8(r[15]);
            st8(r[15], old + 1);
            if (old > kMessageTurns) r[14] = kLeave;
            break;
        }
        case kLeave:
            r[15] += 4;
            ctx.pr = pop(ctx);
            pop_saved(ctx, 8);
            return rts(ctx);
        default:
            break;
        }
        end_turn(ctx, tm, 0x06009740);
    }
}

} // namespace p_stv
