// Mode 11, the ship selection screen: players join, move their cursors and
// confirm a ship against a 20-second countdown; a closing window follows in
// which Start goes on to the game (mode 6), and otherwise mode 4 follows.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/startup/pad_input.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Callees of other subsystems, declared here so that this file takes none of
// their memory names.
void f_0602278C(SH2Context& ctx); // counter text
void f_060252AC(SH2Context& ctx); // every entry closed, every page freed

Routine r_0600A2B2{module, 0x0600A2B2, f_0600A2B2, 560};

namespace {
constexpr u32 kMode = 11;
constexpr u32 kStart = 0x0800, kConfirm = 0x0E00;
// Bits of kShipWord per player: kChoosing while the cursor is active, kOut while the player has
// not joined.
constexpr u32 kChoosing[2] = {0x1000, 0x2000};
constexpr u32 kOut[2] = {0x0010, 0x0020};
constexpr u32 kPressed[2] = {kPad1Pressed, kPad2Pressed};
constexpr u32 kRepeat[2] = {kPad1Repeat, kPad2Repeat};
constexpr u32 kStartMask = 0x3070;
constexpr u32 kCountdown = 1200;
// The closing window covers timer values -1 to -60, which is 60 passes.
constexpr i32 kWindowEnd = -60;
constexpr u32 kTopSpeed = 0x40000, kSpeedUp = 0x4000, kSlowDown = 0x1000;
constexpr u32 kJapaneseWrap = 0x02400000; // 576.0
constexpr u32 kWrapMask = 0x03FFFFFF;     // 1024.0
constexpr u32 kBandFirst = 12, kBandRecords = 4, kBandVertical = 0x03E00000;
constexpr u32 kLineScrollVram = 0x25E6FC00;
constexpr u32 kVdp1Config = 0x06073640;
constexpr u32 kSelectMusic = 0x805B;
constexpr u32 kTickSound = 5;
constexpr u32 kGameFileGroup = 16;
constexpr u32 kAllButBackScreen = 0xFF3F;

u32 width() {
    // The size is a big-endian long, and its low halfword is at +2.
    return ld16(kScreenWidth + 2);
}
u32 height() {
    return ld16(kScreenHeight + 2);
}

// The two words (x, y) at the stack slot handed to the clip and origin calls.
void point_call(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 ret, u32 x, u32 y) {
    // The words are written below the stack pointer first, then the pointer is lowered over them
    // for the call, so the callee's own pushes cannot overwrite them.
    block(ctx, tm, 12);
    const u32 at = ctx.r[15] - 8;
    st16(at, x);
    st16(at + 2, y);
    ctx.r[15] -= 8;
    set_arguments(ctx, 0, at);
    polled_call(ctx, tm, target, ret);
    ctx.r[15] += 8;
}

// Prepares display, records, countdown, default ships and music, then raises the sub mode so that
// it runs once per visit to the screen.
void set_up(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 6);
    // player_step reads the repeat word in this same pass, before tail has made its first
    // f_060154E6 call, so the word is seeded from the fresh presses.
    st16(kPad1Repeat, ld16(kPad1Pressed));
    direct(ctx, tm, f_0605BBB4, 0x0600A2EA, kVdp1Config);
    direct(ctx, tm, f_0605BDA2, 0x0600A2F4, 0, 2, 0);
    direct5(ctx, tm, f_0605BAC2, 0x0600A30C, 0, 0, 0, exts16(width() - 1), exts16(height() - 1));
    direct(ctx, tm, f_0605BDB0, 0x0600A314, 0);
    direct(ctx, tm, f_06007BB0, 0x0600A31A);
    direct(ctx, tm, f_060252AC, 0x0600A320);
    direct(ctx, tm, f_060176E0, 0x0600A326);
    direct(ctx, tm, f_06009CCC, 0x0600A32C);
    direct(ctx, tm, f_0602278C, 0x0600A332);
    block(ctx, tm, 4);
    st32(kScreenTimer, kCountdown);
    direct(ctx, tm, f_0600A024, 0x0600A33E, kCountdown);
    block(ctx, tm, 14);
    st16(kPlayerFlags, ld16(kPlayerFlags) & 0xFF7F);
    // Keeps the choosing bits, the out bits and 0x0040, and drops everything else left in the
    // word.
    st16(kShipWord, ld16(kShipWord) & kStartMask);
    // A player who is in starts on a fixed ship, 1 for the first and 2 for the second. One who is
    // out gets the same ship on joining, in player_step.
    if ((ld16(kShipWord) & kOut[0]) == 0) {
        block(ctx, tm, 4);
        st8(kShipChoice, 1);
        direct(ctx, tm, f_06009F2A, 0x0600A364, 0, 1);
    }
    block(ctx, tm, 6);
    if ((ld16(kShipWord) & kOut[1]) == 0) {
        block(ctx, tm, 4);
        st8(kShipChoice + 1, 2);
        direct(ctx, tm, f_06009F2A, 0x0600A37C, 1, 2);
    }
    block(ctx, tm, 12);
    st8(kPausePlayer, 0);
    st32(kBandScroll, 0);
    st32(kSecondPassCounter, 0);
    st32(kBandSpeed, 0);
    // The bank request is skipped when bank 1 is already current. The music start follows in
    // either case.
    if (ld8(kCurrentSoundBank) != 1) direct(ctx, tm, f_0604F438, 0x0600A39E, 1);
    direct(ctx, tm, f_06011FF4, 0x0600A3A6, kSelectMusic);
    direct5(ctx, tm, f_06060CB8, 0x0600A3B6, 0, 1, 10, kColourOffsetDark, kNormalColour);
    direct(ctx, tm, f_0605BDA8, 0x0600A3BE, 1);
    block(ctx, tm, 4);
    st8(kSubModeByte, ld8(kSubModeByte) + 1);
}

// Handles one player's input: joining, confirming or moving the cursor. The return addresses of
// the second player's calls lie 0x40 after the first's.
void player_step(SH2Context& ctx, const Timing& tm, u32 p) {
    block(ctx, tm, 10);
    const u32 pressed = ld16(kPressed[p]);
    const u32 ship_word = ld16(kShipWord);
    // A join ends this player's step, so the Start press that joins cannot also confirm a ship in
    // the same pass.
    if (ship_word & kOut[p]) {
        if (pressed & kStart) {
            block(ctx, tm, 4);
            st8(kShipChoice + p, p + 1);
            direct(ctx, tm, f_0600A15E, 0x0600A434 + 0x40 * p, p);
        }
        return;
    }
    // Neither out nor choosing means the ship is settled, and the pad is ignored here.
    if ((ship_word & kChoosing[p]) == 0) return;
    block(ctx, tm, 10);
    // The counter starts at 0, so confirmation is held back for the first 13 passes (0 to 12).
    // After that a timer at 0 or below confirms the ship under the cursor without a button.
    if (ld32(kSecondPassCounter) > 12 && ((pressed & kConfirm) || i32(ld32(kScreenTimer)) <= 0)) {
        direct(ctx, tm, f_0600A1C4, 0x0600A44E + 0x40 * p, p, pressed);
        return;
    }
    const u32 before = ld8(kShipChoice + p);
    direct(ctx, tm, f_06009FB8, 0x0600A460 + 0x40 * p, p, lds8(kShipChoice + p), ld16(kRepeat[p]));
    block(ctx, tm, 8);
    st8(kShipChoice + p, ctx.r[0]);
    // Read back as a byte so that it compares evenly with the earlier value. The panel is redrawn
    // just when the ship changed.
    const u32 after = ld8(kShipChoice + p);
    if (after != before) direct(ctx, tm, f_06009BB4, 0x0600A472 + 0x40 * p, p, exts8(after));
}

// The countdown step; true when it ends the screen.
bool countdown_step(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 8);
    st32(kScreenTimer, ld32(kScreenTimer) - 1);
    const i32 timer = i32(ld32(kScreenTimer));
    if (timer >= 0) {
        block(ctx, tm, 8);
        // The band gains 0.25 a pass and reaches its top speed of 4.0 after 16 passes.
        if (i32(ld32(kBandSpeed)) < i32(kTopSpeed)) st32(kBandSpeed, ld32(kBandSpeed) + kSpeedUp);
        block(ctx, tm, 4);
        ctx.r[1] = ld32(kScreenTimer);
        ctx.r[0] = 60;
        polled_call(ctx, tm, f_060566F0, 0x0600A4EE);
        block(ctx, tm, 3);
        // Sounds whenever the timer is a multiple of 60: first at 1140, last at 0.
        if (ctx.r[0] == 0) direct(ctx, tm, f_060120EC, 0x0600A4F8, kTickSound);
        block(ctx, tm, 6);
        // With nobody left choosing, the rest of the countdown is cut. The next pass takes the
        // timer to -1 and opens the closing window.
        if ((ld16(kShipWord) & (kChoosing[0] | kChoosing[1])) == 0) st32(kScreenTimer, 0);
        return false;
    }
    block(ctx, tm, 6);
    // Reached at -61, when no Start came during the window.
    if (timer < kWindowEnd) {
        st8(kModeByte, 4);
        st8(kSubModeByte, 0);
        return true;
    }
    block(ctx, tm, 16);
    const u32 ship_word = ld16(kShipWord);
    // Start counts just from a player who is in. For one who is out, the same button means
    // joining.
    const bool start = ((ship_word & kOut[0]) == 0 && (ld16(kPad1Pressed) & kStart)) ||
                       ((ship_word & kOut[1]) == 0 && (ld16(kPad2Pressed) & kStart));
    if (start) {
        // The screens are darkened before the file group is loaded, and the mode changes after
        // both load calls have returned.
        direct5(ctx, tm, f_06060E0C, 0x0600A54A, 0, kAllButBackScreen, kBlack, kBlack, kBlack);
        block(ctx, tm, 4);
        st32(kStagePhase, kGameFileGroup);
        direct(ctx, tm, f_0601250E, 0x0600A556, kGameFileGroup);
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_06012D24, 0x0600A55C);
        block(ctx, tm, 10);
        st8(kModeByte, 6);
        st8(kSubModeByte, 0);
        st16(kPlayerFlags, ld16(kPlayerFlags) | 0x0800);
        return true;
    }
    block(ctx, tm, 6);
    // Slowing is a quarter of the speed-up rate: from 4.0, 60 passes of 0x1000 leave 0x4000, so
    // the band is still moving when the window ends.
    if (i32(ld32(kBandSpeed)) > 0) st32(kBandSpeed, ld32(kBandSpeed) - kSlowDown);
    return false;
}

void running(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 6);
    // Cleared in paused passes too, since the two calls at the end run either way.
    st16(kDisplayListCount, 0);
    // While a player has paused, input, countdown and new drawing stand still.
    if (ld8(kPausePlayer) == 0) {
        direct(ctx, tm, f_0605C054, 0x0600A3D4, 1);
        // The clip corner is the last visible dot and the origin the middle of the screen: a width
        // of 320 would give 319 and 160.
        point_call(ctx, tm, f_0605C29C, 0x0600A3EA, width() - 1, height() - 1);
        point_call(ctx, tm, f_0605C260, 0x0600A400, width() >> 1, height() >> 1);
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_0600DF0C, 0x0600A406);
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_06007F28, 0x0600A40C);
        player_step(ctx, tm, 0);
        player_step(ctx, tm, 1);
        // When the screen ends, the countdown text and the two closing calls are skipped. tail
        // still runs for this pass.
        if (countdown_step(ctx, tm)) return;
        direct(ctx, tm, f_0600A024, 0x0600A586, ld32(kScreenTimer));
    }
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_060107F4, 0x0600A58E);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_0605C0FC, 0x0600A594);
}

// Ends every pass of the loop, whatever the sub mode: band scroll, line scroll copy, frame wait,
// pads and counters.
void tail(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 8);
    if (ld8(kPausePlayer) == 0) {
        u32 scroll = ld32(kBandScroll) + ld32(kBandSpeed);
        block(ctx, tm, 8);
        if (ld32(kTextLanguage) == 0) {
            // One subtraction is enough because a pass adds at most 4.0: 575.0 + 4.0 = 579.0 wraps
            // to 3.0. The mask for the other languages works because 1024.0 is a power of two.
            if (i32(scroll) >= i32(kJapaneseWrap)) scroll -= kJapaneseWrap;
        } else {
            scroll &= kWrapMask;
        }
        st32(kBandScroll, scroll);
    }
    block(ctx, tm, 10);
    // The fifth argument is an increment of 1.0, so the band is shown unstretched.
    push(ctx, 0x00010000);
    set_arguments(ctx, kBandFirst, kBandRecords, ld32(kBandScroll), kBandVertical);
    polled_call(ctx, tm, f_060099A2, 0x0600A5C6);
    ctx.r[15] += 4;
    // Must follow the band update above, as it copies the whole table of 28 * 12 = 336 bytes to
    // VRAM.
    direct(ctx, tm, f_0605D17E, 0x0600A5D2, kLineScrollVram, kLineScrollTable,
        kLineScrollRecords * kLineScrollRecordSize);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_0606116E, 0x0600A5D8);
    direct(ctx, tm, f_06061530, 0x0600A5E2, kPeripheralDataPointer, kPortStatusPointer);
    block(ctx, tm, 3);
    polled_call(ctx, tm, sample_controller_edges_0600562A, 0x0600A5E8);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_0602231C, 0x0600A5EE);
    block(ctx, tm, 3);
    // The repeat step comes after the pads are sampled, so that the next pass's cursor movement
    // works from the new state.
    polled_call(ctx, tm, f_060154E6, 0x0600A5F4);
    block(ctx, tm, 10);
    st32(kFrameCounter, ld32(kFrameCounter) + 1);
    // Counts paused passes as well. player_step uses it for the delay before a ship can be
    // confirmed.
    st32(kSecondPassCounter, ld32(kSecondPassCounter) + 1);
}
} // namespace

// Stays in its own loop until the mode byte changes, one turn per frame. Sub mode 0 sets up and
// goes straight on to the first running pass, 1 just runs, and other values leave tail alone to
// keep frames and pads going.
void f_0600A2B2(SH2Context& ctx) {
    enter(ctx, r_0600A2B2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    push(ctx, ctx.pr);
    block(ctx, tm, 28);
    while (ld8(kModeByte) == kMode) {
        block(ctx, tm, 6);
        const u32 sub_mode = ld8(kSubModeByte);
        if (sub_mode == 0) {
            set_up(ctx, tm);
            running(ctx, tm);
        } else if (sub_mode == 1) {
            running(ctx, tm);
        }
        tail(ctx, tm);
        block(ctx, tm, 4);
        // The mode is tested again because running may have changed it, and the poll belongs to
        // the jump back, which the last pass does not take.
        if (ld8(kModeByte) == kMode) branch_poll(ctx, tm);
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
