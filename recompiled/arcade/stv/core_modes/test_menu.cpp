// Mode 9, the program's own test and settings menu on the text layer: six
// rows under a title, a cursor that only moves down (wrapping), rows 0-4
// open pages that run their own frame loops, row 5 clears the layer, sets
// the start screen and hands control back to the board firmware.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/core_modes/core_modes_memory.h"

namespace p_stv {

// Runs the menu as a loop over the sub-mode byte: 0 sets up and draws, 1 redraws, 2 waits for
// input and 3 leaves. Drawing advances the byte by one, so both 0 and 1 end in 2. A page is called
// straight from the input step and returns to it by way of a redraw. The cursor is a local of the
// loop, handed to the drawing and input steps, and it keeps its row while a page runs.
Routine r_06007498{module, 0x06007498, f_06007498, 260};

namespace {
using namespace mode_calls;
constexpr u32 kMode = 9;
constexpr u32 kRows = 6;
constexpr u32 kExitRow = kRows - 1;
constexpr u32 kTextPlane = 0x0608DAA8;
// Any one bit of a mask is enough. The move and choose masks share no bits, so one input cannot do
// both.
constexpr u32 kMoveSystem = 0x28, kMovePort = 0x04;
constexpr u32 kChooseSystem = 0x14, kChoosePort = 0x02;
constexpr u32 kExitService = 0x0600060C;

constexpr u32 kTitleCell = 0x25E5E19A, kTitle = 0x060603AC;
// Rows are 0x100 bytes apart, two text lines of 0x80, which leaves a blank line between labels.
constexpr u32 kLabelCell = 0x25E5E39A, kRowStride = 0x100;
constexpr u32 kLabels[kRows] = {0x060603B8, 0x060603C4, 0x060603D0, 0x060603E4, 0x060603F0, 0x06060404};
constexpr u32 kFooterCell1 = 0x25E5EC92, kFooter1 = 0x0606040C;
constexpr u32 kFooterCell2 = 0x25E5ED12, kFooter2 = 0x06060428;
// Works out to 0x25E5E394, three 16-bit cells to the left of the first label.
constexpr u32 kMarkCell = 0x25E5E014 + 0x80 * 7;

constexpr u32 kSpriteSetUp = 0x0605840C;
constexpr SH2Fn kPriority = f_0605B17C;
constexpr SH2Fn kSpriteControl = f_0605AF4C;
constexpr SH2Fn kColourRamArea = f_0605B072;
constexpr u32 kFrameChange = 0x06058600;
constexpr SH2Fn kFillLongs = f_060110AA;
constexpr u32 kPages[kExitRow] = {0x060077BE, 0x060079E8, 0x06007BEC, 0x060083A8, 0x06009576};

void via3(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 r4, u32 r5, u32 r6, u32 ret) {
    ctx.r[4] = r4;
    ctx.r[5] = r5;
    ctx.r[6] = r6;
    via(ctx, tm, target, ret);
}
// The formatted print with no arguments after the text.
void print(SH2Context& ctx, const Timing& tm, u32 cell, u32 text, u32 ret) {
    push(ctx, text);
    ctx.r[4] = cell;
    polled_call(ctx, tm, f_06011102, ret);
    ctx.r[15] += 4;
}
void print_mark(SH2Context& ctx, const Timing& tm, u32 cursor, u32 text, u32 ret) {
    print(ctx, tm, kMarkCell + kRowStride * (cursor & 0xFFFF), text, ret);
}

void set_up(SH2Context& ctx, const Timing& tm) {
    ctx.r[4] = 0x0606EEB8;
    polled_call(ctx, tm, f_0605840C, 0x060074D4);
    polled_call(ctx, tm, f_06005C50, 0x060074DA);
    polled_call(ctx, tm, f_06010C18, 0x060074E0);
    // The call takes two arguments here; passing r6 back to itself leaves the register unchanged.
    via3(ctx, tm, kPriority, 0xFF00, 5, ctx.r[6], 0x060074EA);
    via3(ctx, tm, kPriority, 0x2D, 0, ctx.r[6], 0x060074F4);
    via3(ctx, tm, kPriority, 0x10, 6, ctx.r[6], 0x060074FE);
    via3(ctx, tm, kSpriteControl, 1, 1, 1, 0x0600750A);
    via3(ctx, tm, kColourRamArea, 16, 16, 0, 0x06007516);
    ctx.r[4] = 6;
    polled_call(ctx, tm, f_06011266, 0x0600751E);
    ctx.r[4] = 12;
    polled_call(ctx, tm, f_0600DB6A, 0x06007526);
    ctx.r[4] = 1;
    polled_call(ctx, tm, f_06058600, 0x0600752E);
}

void draw(SH2Context& ctx, const Timing& tm, u32 cursor) {
    // The fill value holds the same 16-bit cell twice, so each long written covers two cells.
    via3(ctx, tm, kFillLongs, ld32(kTextPlane), 0x800, 0x0A000A00, 0x06007548);
    print(ctx, tm, kTitleCell, kTitle, 0x06007554);
    for (u32 i = 0; i < kRows; i++) {
        print(ctx, tm, kLabelCell + kRowStride * i, kLabels[i], 0x0600756E);
        if (i + 1 < kRows) branch_poll(ctx, tm);
    }
    print(ctx, tm, kFooterCell1, kFooter1, 0x06007584);
    print(ctx, tm, kFooterCell2, kFooter2, 0x06007590);
    print_mark(ctx, tm, cursor, menu::kCursorMark, 0x060075A4);
    // Leads from 1 to 2, the input step. The set-up case has already raised 0 to 1 when it calls
    // this, so it reaches 2 in the same pass.
    st8(kSubModeByte, ld8(kSubModeByte) + 1);
}

// Handles the move before the choice, so when both arrive in one pass the row just moved to is the
// one chosen.
void choose(SH2Context& ctx, const Timing& tm, u32& cursor) {
    if ((ld8(kSystemPressed) & kMoveSystem) != 0 || (ld8(menu::kPort2Pressed) & kMovePort) != 0) {
        // The old mark is blanked before the cursor changes, since its cell is computed from the
        // cursor.
        print_mark(ctx, tm, cursor, menu::kBlankMark, 0x060075CE);
        cursor++;
        // Row 5 steps to 6 and wraps to 0. As the menu opens on the exit row, the first move lands
        // on the first page.
        if ((cursor & 0xFFFF) > kExitRow) cursor = 0;
        print_mark(ctx, tm, cursor, menu::kCursorMark, 0x060075EA);
    }
    if ((ld8(kSystemPressed) & kChooseSystem) == 0 && (ld8(menu::kPort2Pressed) & kChoosePort) == 0) return;
    const u32 row = cursor & 0xFFFF;
    if (row < kExitRow) {
        // The page keeps control until it is finished. Its return address follows the row in steps
        // of 6, so row 4 uses 0x06007638.
        via(ctx, tm, kPages[row], 0x06007620 + 6 * row);
        // The layer is drawn afresh in the next pass, since the page has had the screen in the
        // meantime.
        st8(kSubModeByte, 1);
    } else if (row == kExitRow) {
        st8(kSubModeByte, ld8(kSubModeByte) + 1);
    }
}

// Selects mode 2, the start screen, at its set-up step; the changed mode byte also ends the menu
// loop.
void leave_menu(SH2Context& ctx, const Timing& tm) {
    via3(ctx, tm, kFillLongs, kTextCells, 0x800, 0xC00, 0x06007660);
    st8(kModeByte, 2);
    st8(kSubModeByte, 0);
}
} // namespace

// The cursor lives only in the loop, as the game keeps it in a register; an
// entry past the set-up starts it on the exit row.
void f_06007498(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06007498);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[4] = kGameSettingsRecord;
    service_call(ctx, tm, service::kGameSettings, 0x060074B0);
    polled_call(ctx, tm, f_06004A44, 0x060074B6);
    u32 cursor = kExitRow;
    while (ld8(kModeByte) == kMode) {
        switch (ld8(kSubModeByte)) {
        case 0:
            set_up(ctx, tm);
            cursor = kExitRow;
            st8(kSubModeByte, ld8(kSubModeByte) + 1);
            draw(ctx, tm, cursor);
            break;
        case 1:
            draw(ctx, tm, cursor);
            break;
        case 2:
            choose(ctx, tm, cursor);
            break;
        case 3:
            leave_menu(ctx, tm);
            break;
        default:
            break;
        }
        polled_call(ctx, tm, f_0605D9CA, 0x06007676);
        st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
        branch_poll(ctx, tm);
    }
    // The argument for the firmware service. The stack and the return address are restored before
    // the jump, so the service returns directly to the menu's caller.
    ctx.r[4] = 2;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    const u32 target = ld32(kExitService);
    branch_poll(ctx, tm);
    jump_via(ctx, target);
}

} // namespace p_stv
