// The mode 16 option menu: its own frame loop while mode 16 holds, with the
// set-up, the item under the cursor each frame (choice, control settings,
// sound output, records, sound test, level) and the leave to mode 2.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/end_of_play.h"
#include "recompiled/saturn/mnk/main_loop/play_options.h"
#include "recompiled/saturn/mnk/main_loop/save_write.h"
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Runs the option menu as a small state machine on kSubModeByte: 0 sets up, 1 runs the item under
// the cursor and 2 leaves. Each pass ends with frame_end, whatever the state, and the loop
// continues until kModeByte is no longer 16. In the running state f_06051A4C moves kMenuCursor
// first, and the item's function then acts on the result. The sound items share kMenuBank and
// kLevelTest, which remember the selected bank and the level last tried, so that banks and music
// are not restarted needlessly.
Routine r_06051148{module, 0x06051148, f_06051148, 580};

using namespace modes;

namespace {

constexpr u32 kOptionMode = 16;
// The highest level, not a count: kSoundLevel runs from 0 to 12.
constexpr u32 kLevels = 12;
constexpr u32 kLevelBank = 5;
constexpr u32 kLevelMusic = 0x8062, kLevelEffect = 0x8002;
constexpr u32 kMusicStopWait = 0x1000;

void frame_end(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06053C3C, 0x060511F2);
    block(ctx, tm, 2);
    ctx.r[4] = 1;
    polled_call(ctx, tm, f_06053BDA, 0x060511F8);
    block(ctx, tm, 2);
    ctx.r[4] = 0;
    polled_call(ctx, tm, f_06053DF2, 0x060511FE);
}

// ret is the return address of the particular call site, which is why callers pass a different one
// for each branch.
void set_output_mode(SH2Context& ctx, const Timing& tm, u32 mono, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = mono;
    polled_call(ctx, tm, f_06050800, ret);
}

void set_up(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    r[4] = kMenuScreens;
    polled_call(ctx, tm, f_06044318, 0x0605121A);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0606116E, 0x06051220);
    block(ctx, tm, 8);
    st32(kMenuCursor, 0);
    st32(kFrameCount, 0);
    // Cursor 0 and previous 5 differ, so the pair reads as a move from item 5 to item 0 before any
    // button is pressed.
    st32(kMenuPrevious, 5);
    polled_call(ctx, tm, f_0605B91E, 0x06051232);
    block(ctx, tm, 4);
    // f_0605B91E's result is handed over in r1 with 3 in r0, and what f_060567B8 returns in r0
    // becomes the background variant. It is stored before f_0605159E prepares the picture.
    r[1] = r[0];
    r[0] = 3;
    polled_call(ctx, tm, f_060567B8, 0x0605123C);
    block(ctx, tm, 6);
    st8(kBackgroundVariant, r[0]);
    st8(kOutputMirror, ld8(kOutputOption) & kMonoFlag);
    polled_call(ctx, tm, f_0604F668, 0x0605124C);
    block(ctx, tm, 4);
    set_output_mode(ctx, tm, (ld8(kOutputMirror) & kMonoFlag) ? 1 : 0, 0x0605125C);
    block(ctx, tm, 10);
    st8(kSoundTestCursor, 0);
    // 15 differs from kLevelBank, so the first level test selects its bank unless the sound test
    // has already done so.
    st8(kMenuBank, 15);
    // One more than the level can never equal it, which makes the first press on the level item
    // start the music. f_06051A4C sets the same value again when the cursor leaves the sound test
    // or level item.
    st8(kLevelTest, ld8(kSoundLevel) + 1);
    polled_call(ctx, tm, f_0605159E, 0x06051278);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0601168A, 0x0605127E);
    block(ctx, tm, 4);
    // Moves from state 0 to state 1, so the set-up runs once.
    st8(kSubModeByte, ld8(kSubModeByte) + 1);
    polled_call(ctx, tm, f_06053E54, 0x0605128A);
}

void choice_item(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06051C60, 0x060512C6);
    block(ctx, tm, 3);
    const u32 step = ctx.r[0];
    if (step == 0) return;
    block(ctx, tm, 4);
    const u32 choice = ld32(kDifficultySetting);
    // Keeps the setting within 0 to 7. At 7 a step to the right changes nothing and makes no
    // sound, but f_06006EAA below is still called.
    if (step == 1 ? choice < 7 : step == 0xFFFFFFFF && choice > 0) {
        block(ctx, tm, 2);
        ctx.r[4] = kRowSound;
        polled_call(ctx, tm, f_060120EC, step == 1 ? 0x060512E0 : 0x060512F4);
        block(ctx, tm, 4);
        // A left step is 0xFFFFFFFF, so the 32-bit sum wraps to one less: 5 becomes 4.
        st32(kDifficultySetting, ld32(kDifficultySetting) + step);
    }
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06006EAA, 0x06051304);
}

void output_item(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06051CB4, 0x06051326);
    block(ctx, tm, 3);
    const u32 step = ctx.r[0];
    if (step == 0) return;
    const bool mono = step == 1;
    set_output_mode(ctx, tm, mono ? 1 : 0, mono ? 0x06051338 : 0x0605134C);
    block(ctx, tm, 8);
    st8(kOutputMirror, mono ? kMonoFlag : 0);
    // Replaces just the mono bit and keeps the other bits of the option byte.
    st8(kOutputOption, (ld8(kOutputOption) & ~kMonoFlag) | ld8(kOutputMirror));
}

void screen_item(SH2Context& ctx, const Timing& tm, bool records) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06051C20, records ? 0x06051392 : 0x06051366);
    block(ctx, tm, 3);
    if (ctx.r[0] == 0) return;
    if (records) {
        block(ctx, tm, 2);
        return polled_call(ctx, tm, f_06054516, 0x0605139C);
    }
    block(ctx, tm, 2);
    ctx.r[4] = 0;
    polled_call(ctx, tm, f_06051D40, 0x06051370);
}

void select_bank(SH2Context& ctx, const Timing& tm, u32 bank, u32 ret) {
    block(ctx, tm, 4);
    st8(kMenuBank, bank);
    // The bank is read back as a signed byte, so r4 carries the sign-extended form of what was
    // stored.
    ctx.r[4] = lds8(kMenuBank);
    polled_call(ctx, tm, f_0604F438, ret);
}

void sound_test_item(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06051C60, 0x060513B6);
    block(ctx, tm, 8);
    // The step is added within one byte. Left from entry 0 gives 255, which the later test turns
    // into the last entry, while a right step past the end gives kSoundTestEntries and becomes 0.
    // This needs the entry count to stay below 255.
    u32 cursor = (ld8(kSoundTestCursor) + r[0]) & 0xFF;
    st8(kSoundTestCursor, cursor);
    if (cursor == kSoundTestEntries) st8(kSoundTestCursor, 0);
    block(ctx, tm, 4);
    if (ld8(kSoundTestCursor) > kSoundTestEntries) st8(kSoundTestCursor, kSoundTestEntries - 1);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06051C20, 0x060513E4);
    block(ctx, tm, 3);
    if (r[0] != 0) {
        block(ctx, tm, 8);
        cursor = ld8(kSoundTestCursor);
        // Each entry is two signed bytes, the sound code and then its bank, so entry 18 lies at
        // offset 36.
        const u32 entry = kSoundTestTable + 2 * cursor;
        const u32 code = lds8(entry), bank = lds8(entry + 1);
        if (i32(code) >= i32(sound::kFirstMusic)) {
            polled_call(ctx, tm, f_0604FEFC, 0x060513FE);
            // Waits 4096 rounds after the stop call and before any bank change. The poll belongs
            // to the backward branch, which the last round does not take, so it runs 4095 times.
            for (u32 k = 0; k < kMusicStopWait; k++) {
                block(ctx, tm, 4);
                if (k + 1 < kMusicStopWait) branch_poll(ctx, tm);
            }
            block(ctx, tm, 5);
            if (bank != ld8(kMenuBank)) select_bank(ctx, tm, bank, 0x06051428);
        } else {
            block(ctx, tm, 6);
            // A bank byte of 0xFF reads as 0xFFFFFFFF and means the effect plays with whatever
            // bank is selected.
            if (bank != 0xFFFFFFFF && bank != ld8(kMenuBank)) select_bank(ctx, tm, bank, 0x06051448);
        }
        block(ctx, tm, 6);
        // With kGameVariant nonzero, entries 0 and 18 go to f_06050836 with 2 and 3 instead of
        // sending their table code to f_060505D0.
        const bool disc = ld8(kGameVariant) != 0 && (cursor == 0 || cursor == 18);
        if (disc) {
            r[4] = cursor == 0 ? 2 : 3;
            r[5] = 0xFF;
            r[6] = 0;
            polled_call(ctx, tm, f_06050836, 0x06051474);
        } else {
            r[4] = code;
            polled_call(ctx, tm, f_060505D0, 0x06051486);
        }
    }
    block(ctx, tm, 3);
    r[4] = 0x0100;
    polled_call(ctx, tm, f_06051D20, 0x06051494);
    block(ctx, tm, 3);
    // The button in this mask makes the same two calls as leaving the menu does, while the cursor
    // stays on the sound test.
    if (r[0] != 0) {
        block(ctx, tm, 3);
        if (ld8(kGameVariant) != 0) polled_call(ctx, tm, f_06050986, 0x060514A2);
        block(ctx, tm, 2);
        polled_call(ctx, tm, f_0604FEFC, 0x060514A8);
    }
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0605418A, 0x060514AE);
}

void level_item(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06051C60, 0x060514C6);
    block(ctx, tm, 4);
    if (r[0] == 1) {
        if (ld8(kSoundLevel) < kLevels) st8(kSoundLevel, ld8(kSoundLevel) + 1);
    } else {
        // The pads are polled a second time for the left step; both directions stop at their limit
        // instead of wrapping.
        block(ctx, tm, 2);
        polled_call(ctx, tm, f_06051C60, 0x060514E2);
        block(ctx, tm, 4);
        if (r[0] == 0xFFFFFFFF && ld8(kSoundLevel) > 0)
            st8(kSoundLevel, ld8(kSoundLevel) - 1);
    }
    block(ctx, tm, 3);
    r[4] = 0x0700;
    polled_call(ctx, tm, f_06051D20, 0x060514FC);
    block(ctx, tm, 3);
    if (r[0] == 0) return;
    block(ctx, tm, 5);
    // Music restarts only when the level has changed since the last press. At level 5 with
    // kLevelTest 6, the first press starts it and stores 5, and a second press plays just the
    // effect below.
    if (ld8(kLevelTest) != ld8(kSoundLevel)) {
        st8(kLevelTest, ld8(kSoundLevel));
        polled_call(ctx, tm, f_0604FEFC, 0x06051512);
        block(ctx, tm, 4);
        if (ld8(kMenuBank) != kLevelBank) select_bank(ctx, tm, kLevelBank, 0x06051524);
        block(ctx, tm, 3);
        r[4] = kLevelMusic;
        polled_call(ctx, tm, f_060505D0, 0x06051530);
    }
    block(ctx, tm, 3);
    r[4] = kLevelEffect;
    polled_call(ctx, tm, f_060505D0, 0x0605153A);
}

void running(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06051A4C, 0x060512A2);
    block(ctx, tm, 6);
    // f_06051A4C does not limit the cursor, so the wrap happens here: 6 becomes 0, and 0xFFFFFFFF,
    // one above item 0, falls to the default case and becomes 5. The item wrapped to is handled in
    // the same pass.
    switch (ld32(kMenuCursor)) {
    case 0:
        choice_item(ctx, tm);
        break;
    case 1:
        screen_item(ctx, tm, false);
        break;
    case 2:
        output_item(ctx, tm);
        break;
    case 3:
        screen_item(ctx, tm, true);
        break;
    case 4:
        sound_test_item(ctx, tm);
        break;
    case 5:
        level_item(ctx, tm);
        break;
    case 6:
        st32(kMenuCursor, 0);
        choice_item(ctx, tm);
        break;
    case kMenuLeave:
        // Only the state changes here; leave runs on the next pass of the loop, after this frame
        // has been finished.
        st8(kSubModeByte, 2);
        break;
    default:
        st32(kMenuCursor, 5);
        level_item(ctx, tm);
        break;
    }
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06053E54, 0x060512B8);
}

void leave(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    if (ld8(kGameVariant) != 0) polled_call(ctx, tm, f_06050986, 0x0605155A);
    block(ctx, tm, 2);
    // The stop call comes before the close sound is requested, so that it does not act on that
    // sound.
    polled_call(ctx, tm, f_0604FEFC, 0x06051560);
    block(ctx, tm, 3);
    r[4] = kCloseSound;
    polled_call(ctx, tm, f_060120EC, 0x06051568);
    block(ctx, tm, 3);
    r[4] = kMenuScreens;
    polled_call(ctx, tm, f_06044318, 0x06051570);
    block(ctx, tm, 3);
    r[4] = 0x13F;
    polled_call(ctx, tm, f_0604E0F4, 0x06051578);
    block(ctx, tm, 4);
    // Keeps the low five bits of this byte and clears the top three, so 0xFF becomes 0x1F.
    st8(kOptionBits, ld8(kOptionBits) & 0x1F);
    polled_call(ctx, tm, f_06006284, 0x06051584);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06005A44, 0x0605158A);
    block(ctx, tm, 4);
    // Changing the mode ends the loop in f_06051148, though frame_end still runs once more for
    // this pass.
    st8(kModeByte, 2);
    st8(kSubModeByte, 1);
}

} // namespace

// Expects kSubModeByte to be 0 on entry for the set-up to run. If the mode is not 16, it returns
// without doing a frame.
void f_06051148(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06051148);
    block(ctx, tm, 10);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    for (;;) {
        block(ctx, tm, 4);
        if (ld8(kModeByte) != kOptionMode) break;
        block(ctx, tm, 4);
        switch (ld8(kSubModeByte)) {
        case 0:
            set_up(ctx, tm);
            break;
        case 1:
            running(ctx, tm);
            break;
        case 2:
            leave(ctx, tm);
            break;
        // Other state values do no menu work, but the frame is still ended, so the loop keeps its
        // pace.
        default:
            break;
        }
        frame_end(ctx, tm);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
