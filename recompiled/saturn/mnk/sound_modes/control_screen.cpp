// The two-player control-settings screen: its own frame loop with the
// set-up, a running pass per frame (each player's configuration row, or the
// edit list of a custom configuration) and the closing back to the caller's
// background.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_mnk {

// A state word drives the loop: 0 sets the screen up and runs a first pass, 1 runs a pass per
// frame, and 2 closes and jumps out. In a pass each player either picks a configuration row or,
// with the row byte at kEditingRow, edits a custom record. An edit goes to the custom record,
// f_06022478 is called for that player's choice, and then the captions, rows and panel are redrawn
// from shared memory. A player leaving the edit list ends the pass early. Start closes the screen
// when neither player is editing.
Routine r_06051D40{module, 0x06051D40, f_06051D40, 946};

using namespace modes;

namespace {

// The same rectangle that f_060539EC fills; it is blanked here when a player leaves the list, so
// the two sets of numbers must agree.
constexpr u32 kPanelColumn = 2, kPanelRow = 48, kPanelWidth = 20, kPanelHeight = 4;

void request(SH2Context& ctx, const Timing& tm, u32 code, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = code;
    polled_call(ctx, tm, f_060120EC, ret);
}
void apply(SH2Context& ctx, const Timing& tm, u32 p, u32 ret) {
    block(ctx, tm, 4);
    ctx.r[4] = p;
    ctx.r[5] = ld8(kControlChoice + p);
    polled_call(ctx, tm, f_06022478, ret);
}
// The caption words are refreshed between the two drawing calls because f_06052E5E reads them for
// the option lines.
void redraw(SH2Context& ctx, const Timing& tm, u32 p, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = p;
    polled_call(ctx, tm, f_060528C6, ret);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_060526BE, ret + 4);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06052E5E, ret + 8);
}
// The answer is taken out of r0 at once, since the next call may overwrite it.
u32 ask(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 p, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = p;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
// Runs once before the loop and after each pass that stays on the screen.
void frame_end(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06053C3C, 0x06051D5A);
    block(ctx, tm, 2);
    ctx.r[4] = 0;
    polled_call(ctx, tm, f_06053BDA, 0x06051D60);
    block(ctx, tm, 2);
    ctx.r[4] = 0;
    polled_call(ctx, tm, f_06053DF2, 0x06051D66);
}

// The entry table is filled by f_06052784 before anything reads it, and the players' row bytes and
// cursors are set before their captions and rows are drawn.
void set_up(SH2Context& ctx, const Timing& tm, u32 selector) {
    u32* r = ctx.r;
    request(ctx, tm, kOpenSound, 0x06051D8A);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06052784, 0x06051D90);
    block(ctx, tm, 2);
    r[4] = selector;
    polled_call(ctx, tm, f_060515E2, 0x06051D96);
    block(ctx, tm, 6);
    r[4] = 2;
    r[5] = 13;
    r[6] = 0x5EC0;
    r[7] = ld32(kFixedLine);
    polled_call(ctx, tm, f_06053D04, 0x06051DA6);
    block(ctx, tm, 8);
    // Builds the list that second_option steps through, from index 1 up. With both locks clear the
    // count is 2 and the values are 2, 3; with bit 0 set and bit 2 clear the count is 1 and index
    // 1 holds 3.
    u32 n = 0;
    st32(kModeValueCount, n);
    if ((ld8(kPresetLocks) & 0x01) == 0) {
        st32(kModeValueCount, ++n);
        st16(kModeValues + 2 * n, 2);
    }
    block(ctx, tm, 6);
    if ((ld8(kPresetLocks) & 0x04) == 0) {
        st32(kModeValueCount, ++n);
        st16(kModeValues + 2 * n, 3);
    }
    for (u32 p = 0; p < 2; p++) {
        apply(ctx, tm, p, 0x06051DEA);
        block(ctx, tm, 6);
        st8(kRowBytes + p, ld8(kControlChoice + p));
        // No position equals this value, so no list line is highlighted until editing starts.
        st32(kListCursors + 4 * p, 0xFFFFFFFF);
        block(ctx, tm, 2);
        r[4] = p;
        polled_call(ctx, tm, f_060528C6, 0x06051E04);
    }
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_060526BE, 0x06051E0E);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06052E5E, 0x06051E14);
    block(ctx, tm, 4);
    st16(kControlState, ld16(kControlState) + 1);
}

// The first controller option: three values for the analog kind in the
// game variant, two otherwise.
void first_option(SH2Context& ctx, const Timing& tm, u32 p, u32 record) {
    // The record holds halfwords: offsets 18 and 20 cleared below are the masks of actions 9 and
    // 10.
    const u32 w12 = record + control_word::kFirstOption, w13 = record + control_word::kMode;
    block(ctx, tm, 10);
    if (ld16(kPadDeviceKind + 2 * p) == 1 && ld8(kGameVariant) != 0 && (ld8(kPresetLocks) & 1) == 0) {
        const u32 press = ask(ctx, tm, f_06051BD0, p, 0x0605210A);
        // A press counts as one step forward; the direction is asked for when there was no press.
        const u32 step = press == 1 ? 1 : ask(ctx, tm, f_06051B6A, p, 0x06052116);
        block(ctx, tm, 8);
        u32 v = (ld16(w12) + step) & 0xFFFF;
        // Wraps 0 to 2 both ways. From 0 a step of -1 becomes 0xFFFF, which is above 3 and gives
        // 2; from 2 a step of 1 gives 3, which goes to 0.
        v = v > 3 ? 2 : v > 2 ? 0 : v;
        st16(w12, v);
        block(ctx, tm, 6);
        // First option 2 and mode 2 exclude each other, so the mode and its index are reset
        // together. second_option applies the same rule from the other side.
        if (ld16(w12) == 2 && ld16(w13) == 2) {
            st16(kModeIndices + 4 * p, 0);
            st16(w13, 0);
        }
        block(ctx, tm, 4);
        // Value 2 also takes the buttons off actions 9 and 10; f_06052934 drops the value again
        // when either of them gets a button.
        if (ld16(w12) == 2) {
            st16(record + 18, 0);
            st16(record + 20, 0);
        }
        return;
    }
    const u32 step = ask(ctx, tm, f_06051B6A, p, 0x06052176);
    const u32 press = step == 0 ? ask(ctx, tm, f_06051BD0, p, 0x06052180) : 0;
    block(ctx, tm, 6);
    // With two values, a step in either direction and a press all do the same: they flip the low
    // bit.
    if (step != 0 || press == 1) st16(w12, ld16(w12) ^ 1);
    block(ctx, tm, 4);
    // A 2 left from the three-value case is brought back into range: unchanged it becomes 1, and
    // flipped to 3 it becomes 1 as well.
    if (ld16(w12) > 1) st16(w12, 1);
}

void second_option(SH2Context& ctx, const Timing& tm, u32 p, u32 record) {
    const u32 w12 = record + control_word::kFirstOption, w13 = record + control_word::kMode;
    block(ctx, tm, 6);
    if (ld16(kPadDeviceKind + 2 * p) == 1) {
        const u32 index_at = kModeIndices + 4 * p;
        const u32 press = ask(ctx, tm, f_06051BD0, p, 0x060521C2);
        const u32 step = press == 1 ? 1 : ask(ctx, tm, f_06051B6A, p, 0x060521CE);
        block(ctx, tm, 10);
        const u32 n = ld32(kModeValueCount);
        u32 index = (ld16(index_at) + step) & 0xFFFF;
        // Wraps 0 to n. With n = 2, a step back from 0 gives 0xFFFF and so 2, and a step on from 2
        // gives 3 and so 0. With n = 0 a step in either direction ends at 0.
        index = index > n + 1 ? n : index > n ? 0 : index;
        st16(index_at, index);
        block(ctx, tm, 6);
        st16(w13, ld16(kModeValues + 2 * ld16(index_at)));
        block(ctx, tm, 3);
        const u32 mode = ld16(w13);
        // Mode 0 takes no buttons, so the action masks stay as they are.
        if (mode == 0) return;
        for (u32 k = 0; k < control_word::kActions; k++) {
            block(ctx, tm, 6);
            // Clears bits 0x0088, R and L, from all action masks, because a set mode and an action
            // using R or L exclude each other. f_06052934 resets the mode when an action is given
            // one of them.
            st16(record + 2 * k, ld16(record + 2 * k) & 0xFF77);
            if (k + 1 < control_word::kActions) branch_poll(ctx, tm);
        }
        block(ctx, tm, 4);
        // Mode 2 also empties actions 9 and 10 and ends first option 2; mode 3 empties actions 7
        // and 8, at offsets 14 and 16.
        if (mode == 2) {
            block(ctx, tm, 4);
            if (ld16(w12) == 2) st16(w12, 0);
            st16(record + 18, 0);
            st16(record + 20, 0);
        } else if (mode == 3) {
            block(ctx, tm, 4);
            st16(record + 14, 0);
            st16(record + 16, 0);
        }
        return;
    }
    const u32 caption_at = kSwitchCaptions + 4 * p;
    const u32 step = ask(ctx, tm, f_06051B6A, p, 0x06052270);
    const u32 press = step == 0 ? ask(ctx, tm, f_06051BD0, p, 0x0605227A) : 0;
    block(ctx, tm, 6);
    // The caption word doubles as the index of this two-value option, so it is flipped first and
    // the record's switch word is then looked up from it.
    if (step != 0 || press == 1) st16(caption_at, ld16(caption_at) ^ 1);
    block(ctx, tm, 4);
    if (ld16(caption_at) > 1) st16(caption_at, 1);
    block(ctx, tm, 6);
    st16(record + control_word::kSwitch, ld16(kSwitchValues + 2 * ld16(caption_at)));
    block(ctx, tm, 4);
    // The second value empties actions 5 and 6, and f_06052934 resets a switch word of 4 when one
    // of those gets a button.
    if (ld16(caption_at) == 1) {
        st16(record + 10, 0);
        st16(record + 12, 0);
    }
}

// The cursor moves first, so the edit below applies to the entry it lands on in this frame.
void edit_step(SH2Context& ctx, const Timing& tm, u32 p) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    r[4] = p;
    polled_call(ctx, tm, f_060524FC, 0x0605205A);
    block(ctx, tm, 4);
    const u32 cursor = ld32(kListCursors + 4 * p);
    u32 j = 0;
    // Turns the list position back into an entry number. In the short list position 4 gives j = 11
    // and position 5 gives j = 12. A position whose entry is not offered matches nothing, leaves j
    // at 14 and edits nothing.
    for (; j < 14; j++) {
        block(ctx, tm, 5);
        if (ld16(kEntryTable + 2 * j) == cursor) break;
        if (j + 1 < 14) branch_poll(ctx, tm);
    }
    block(ctx, tm, 10);
    // The choice must be 4 or 5 here. The record number is 2 * p + choice - 4, so player 1 with
    // choice 5 edits record 3; both products are taken as signed bytes.
    const u32 choice = lds8(kControlChoice + p);
    const u32 record =
        kCustomControls + exts8(p * 2 * kControlRecordSize) + exts8((choice - 4) * kControlRecordSize);
    if (j < control_word::kActions) {
        block(ctx, tm, 5);
        r[4] = j;
        r[5] = lds16(kPadState + kPadStateSize * p + pad_word::kPressed);
        r[6] = p;
        polled_call(ctx, tm, f_06052934, 0x060520E4);
    } else if (j == 12) {
        first_option(ctx, tm, p, record);
    } else if (j == 13) {
        second_option(ctx, tm, p, record);
    }
    // Runs after the edit so that it follows the new record, and before the drawing, which reads
    // the settings and the caption words.
    apply(ctx, tm, p, 0x060522D0);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_060526BE, 0x060522D6);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06052E5E, 0x060522DC);
    block(ctx, tm, 2);
    r[4] = p;
    polled_call(ctx, tm, f_060539EC, 0x060522E2);
}

// One player's step; false when the player left the edit list, which ends
// the pass.
bool player_step(SH2Context& ctx, const Timing& tm, u32 p) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    u32 row = ld8(kRowBytes + p);
    // A player who is editing keeps the row byte at kEditingRow, so moving between rows is skipped
    // and the choice byte still names the configuration.
    if (row != kEditingRow) {
        const u32 step = ask(ctx, tm, f_06051B6A, p, 0x06051E40);
        block(ctx, tm, 3);
        if (step != 0) {
            request(ctx, tm, kRowSound, 0x06051E4C);
            block(ctx, tm, 4);
            row = (ld8(kRowBytes + p) + step) & 0xFF;
        }
        block(ctx, tm, 8);
        // Wraps 0 to 5: a step back from 0 gives 0xFF and so 5, and a step on from 5 gives 6 and
        // so 0.
        row = row > 6 ? 5 : row > 5 ? 0 : row;
        st8(kRowBytes + p, row);
        st8(kControlChoice + p, row);
    }
    apply(ctx, tm, p, 0x06051E82);
    block(ctx, tm, 4);
    row = ld8(kRowBytes + p);
    // Rows 4 and 5 are the custom configurations, the ones that can be opened for editing. Opening
    // starts at the top of the list, and the first edit step comes in the next pass, since this
    // branch excludes the one below.
    if (row == 4 || row == 5) {
        if (ask(ctx, tm, f_06051BD0, p, 0x06051E9A) != 0) {
            block(ctx, tm, 5);
            st32(kListCursors + 4 * p, 0);
            st8(kRowBytes + p, kEditingRow);
        }
    } else if (row == kEditingRow) {
        if (ask(ctx, tm, f_06051BF8, p, 0x06051EC2) != 0) {
            block(ctx, tm, 12);
            st32(kListCursors + 4 * p, 0xFFFFFFFF);
            // The row returns to the configuration that was being edited.
            st8(kRowBytes + p, ld8(kControlChoice + p));
            // The fill cell is the fifth argument and travels on the stack; its 4 bytes are taken
            // off again after the call.
            push(ctx, kBlankCell);
            r[4] = kPanelWidth * p + kPanelColumn;
            r[5] = kPanelRow;
            r[6] = kPanelWidth;
            r[7] = kPanelHeight;
            polled_call(ctx, tm, f_0603AC5C, 0x06051EEE);
            block(ctx, tm, 1);
            r[15] += 4;
            // Returning here skips the update of the previous row, which still holds kEditingRow,
            // so the next pass sees a change and redraws without the highlight.
            return false;
        }
        edit_step(ctx, tm, p);
    }
    block(ctx, tm, 6);
    // Entering or leaving the list and choosing another row all change the row byte, so one
    // comparison catches them. The device kind is compared separately below, for a peripheral that
    // changes while the screen is open.
    if (ld8(kPreviousRows + p) != ld8(kRowBytes + p)) redraw(ctx, tm, p, 0x06051F0A);
    block(ctx, tm, 6);
    if (ld16(kPreviousKinds + 2 * p) != ld16(kPadDeviceKind + 2 * p)) redraw(ctx, tm, p, 0x06051F2A);
    block(ctx, tm, 10);
    st8(kPreviousRows + p, ld8(kRowBytes + p));
    st16(kPreviousKinds + 2 * p, ld16(kPadDeviceKind + 2 * p));
    st32(kPreviousCursors + 4 * p, ld32(kListCursors + 4 * p));
    return true;
}

void running_pass(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    // When player 0 leaves the list, player 1's step and the Start test wait for the next frame.
    if (!player_step(ctx, tm, 0)) return;
    if (!player_step(ctx, tm, 1)) return;
    block(ctx, tm, 3);
    r[4] = button::kStart;
    polled_call(ctx, tm, f_06051D20, 0x06051F6A);
    block(ctx, tm, 3);
    if (r[0] == 0) return;
    block(ctx, tm, 6);
    // Start is ignored while either player is still in an edit list.
    if (ld8(kRowBytes) == kEditingRow || ld8(kRowBytes + 1) == kEditingRow) return;
    block(ctx, tm, 4);
    // Moves the state from 1 to 2; the closing runs on the next turn of the loop, after the frame
    // end. If this happens in the set-up pass the state has already been raised to 1.
    st16(kControlState, ld16(kControlState) + 1);
}

} // namespace

void f_06051D40(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06051D40);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = r[4]; // the caller selector
    // Resetting the state makes each entry begin with the set-up.
    st16(kControlState, 0);
    frame_end(ctx, tm);
    for (;;) {
        block(ctx, tm, 6);
        switch (ld16(kControlState)) {
        case 0:
            set_up(ctx, tm, r[8]);
            running_pass(ctx, tm);
            break;
        case 1:
            running_pass(ctx, tm);
            break;
        case 2: {
            request(ctx, tm, kCloseSound, 0x06052490);
            block(ctx, tm, 4);
            // The selector from the caller decides which previous-screen word is set and which
            // routine brings that screen's background back.
            if (r[8] == 0) {
                st32(kMenuPrevious, 5);
                polled_call(ctx, tm, f_0605159E, 0x060524A0);
            } else {
                st32(kSecondPrevious, 0);
                polled_call(ctx, tm, f_060517B4, 0x060524B0);
            }
            block(ctx, tm, 12);
            ctx.pr = pop(ctx);
            pop_saved(ctx, 8);
            // The argument is loaded after the registers are restored, because f_06053BDA is
            // entered by a jump and returns straight to this routine's caller.
            r[4] = 0;
            branch_poll(ctx, tm);
            return jump(ctx, f_06053BDA);
        }
        default:
            break;
        }
        frame_end(ctx, tm);
        branch_poll(ctx, tm);
    }
}

} // namespace p_mnk
