// The settings screen of mode 17: the master switch of the extra settings,
// five setting values, the control-settings and CD audio player sub-screens,
// and on Start the values written back, the new-play set-up, the backup save
// and the return to the front end.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/play_options.h"
#include "recompiled/saturn/mnk/main_loop/save_write.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Keeps looping while the mode byte is 17 and lets the sub-mode byte choose the work: 0 unpacks
// the saved settings into one byte per value, 1 lets the player change them, 2 packs them again
// and changes the mode. A normal pass ends with the frame calls. Start is the exception: it stores
// sub-mode 2 and returns at once, so the packing waits for the next call. The helpers reach the
// state and the values through addresses that the loop puts in r8 to r13 on each pass.
Routine r_060548D6{module, 0x060548D6, f_060548D6, 460};

using namespace modes;

namespace {

constexpr u32 kSettingsMode = 17;
constexpr u32 kFrontEndMode = 2;
constexpr u32 kAllScreens = 31;
constexpr u32 kColourOffsetScreens = 0x013F;
constexpr u32 kMaxRows = 10;

void frame_end(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06053C3C, 0x06054908);
    block(ctx, tm, 2);
    ctx.r[4] = 0;
    polled_call(ctx, tm, f_06053BDA, 0x0605490E);
    block(ctx, tm, 2);
    ctx.r[4] = 0;
    polled_call(ctx, tm, f_06053DF2, 0x06054914);
}

void row_sound(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = kRowSound;
    polled_call(ctx, tm, f_060120EC, ret);
}

void all_rows(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = 1;
    polled_call(ctx, tm, f_060558D0, ret);
}

void screens_off(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = kAllScreens;
    polled_call(ctx, tm, f_06044318, ret);
}

// One halfword per entry, nonzero when the item may be used. Entries count from 0 and the rows
// they belong to from 1, so row 3 asks for entry 2.
bool available(u32 entry) {
    return ld16(kRowAvailable + 2 * entry) != 0;
}

// Runs one pad test and hands back its r0: 1 or 0xFFFFFFFF for a step, 1 for a yes, 0 for nothing
// pressed.
u32 step(SH2Context& ctx, const Timing& tm, SH2Fn test, u32 ret) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, test, ret);
    block(ctx, tm, 2);
    return ctx.r[0];
}

void set_up(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    screens_off(ctx, tm, 0x06054932);
    block(ctx, tm, 2);
    r[4] = kSettingsPath;
    polled_call(ctx, tm, f_060124A8, 0x06054938);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0606116E, 0x0605493E);
    block(ctx, tm, 8);
    st32(kSettingsCursor, 0);
    st32(kFrameCount, 0);
    // Starts out different from the cursor, which has just been set to 0.
    st32(kSecondPrevious, 1);
    polled_call(ctx, tm, f_0605B91E, 0x06054950);
    block(ctx, tm, 3);
    r[1] = r[0];
    r[0] = 3;
    polled_call(ctx, tm, f_060567B8, 0x06054958);
    block(ctx, tm, 6);
    st8(kBackgroundVariant, r[0]);
    st8(kOutputMirror, ld8(kOutputOption) & kMonoFlag);
    polled_call(ctx, tm, f_0605577C, 0x06054966);
    block(ctx, tm, 20);
    // The option byte's address is parked in the routine's one stack local and read back four
    // lines down.
    st32(r[15], kOutputOption);
    // The packed byte holds three values: bits 0-1, bits 5-7 and bits 2-4. 0x72 unpacks to 2, 3
    // and 4. The fourth value is the low three bits of the output option byte.
    st8(r[13], ld8(kPackedSettings) & 3);
    st8(r[11], (ld8(kPackedSettings) >> 5) & 7);
    st8(r[12], (ld8(kPackedSettings) >> 2) & 7);
    st8(r[10], ld8(ld32(r[15])) & 7);
    polled_call(ctx, tm, f_060517B4, 0x06054996);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0601168A, 0x0605499C);
    block(ctx, tm, 4);
    // Moves the sub-mode from 0 to 1, so the next pass runs the cursor.
    st8(r[8], ld8(r[8]) + 1);
    polled_call(ctx, tm, f_06055DDC, 0x060549A6);
    block(ctx, tm, 3);
    // With the extra settings on, every row is drawn; with them off, only a 12 by 6 block is
    // copied from the settings picture into the screen map.
    if (ld8(r[9]) != 0) return all_rows(ctx, tm, 0x060549B2);
    copy_cells(ctx, tm, {2, 3, 0, 2, 3, kScreenMap, kSettingsPicture, 12, 6}, 0x060549D4);
}

// Right turns the extra settings off and Left turns them on. Each acts only when the byte holds
// the opposite value, so pressing towards the present state neither sounds nor redraws.
void master_switch(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 d = step(ctx, tm, f_06051CB4, 0x06054A7A);
    block(ctx, tm, 4);
    if (d == 1 && ld8(r[9]) == 1) {
        st8(r[9], 0);
        polled_call(ctx, tm, f_0600704A, 0x06054A8A);
        row_sound(ctx, tm, 0x06054A92);
        // Two layers have to be emptied: the text cells here, then the slightly larger area of the
        // screen map behind them.
        blank_cells(ctx, tm, 9, 11, 33, 34, 0x06054AA2);
        block(ctx, tm, 8);
        push(ctx, kScreenMap);
        push(ctx, modes::kBlankCell);
        r[4] = 8;
        r[5] = 10;
        r[6] = 25;
        r[7] = 36;
        polled_call(ctx, tm, f_0605645C, 0x06054AB6);
        block(ctx, tm, 1);
        r[15] += 8;
        copy_cells(ctx, tm, {15, 5, 0x1000, 4, 4, kTextMap, kCellSheet, 5, 4}, 0x06054ADA);
    } else if (d == 0xFFFFFFFF && ld8(r[9]) == 0) {
        st8(r[9], 1);
        polled_call(ctx, tm, f_0600704A, 0x06054AEA);
        row_sound(ctx, tm, 0x06054AF2);
        all_rows(ctx, tm, 0x06054AFA);
        // The word drawn next is four cells wide and the one it replaces five, so without this
        // blanking the old fifth column would stay.
        blank_cells(ctx, tm, 15, 5, 5, 4, 0x06054B0A);
        copy_cells(ctx, tm, {15, 5, 0x1000, 0, 4, kTextMap, kCellSheet, 4, 4}, 0x06054B2E);
    }
}

// Rows 3, 4 and 6: a value 0-7 stepped with wrap.
void wrapping_value(SH2Context& ctx, const Timing& tm, u32 entry, u32 value, u32 ret) {
    block(ctx, tm, 3);
    if (!available(entry)) return;
    const u32 d = step(ctx, tm, f_06051C60, ret);
    if (d == 0) return;
    row_sound(ctx, tm, ret + 8);
    block(ctx, tm, 6);
    // The byte store and the mask make the wrap: 7 + 1 = 8 becomes 0, and 0 - 1 = 0xFF becomes 7.
    st8(value, ld8(value) + d);
    st8(value, ld8(value) & 7);
}

void value_2(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    if (!available(1)) return;
    const u32 d = step(ctx, tm, f_06051C60, 0x06054B5E);
    block(ctx, tm, 5);
    const u32 v = ld8(r[13]);
    // This value stops at 0 and 2 instead of wrapping, and the sound is asked for only when it
    // really moves.
    if (d == 1 && v < 2) {
        row_sound(ctx, tm, 0x06054B70);
        block(ctx, tm, 3);
        st8(r[13], ld8(r[13]) + 1);
    } else if (d == 0xFFFFFFFF && v > 0) {
        row_sound(ctx, tm, 0x06054B86);
        block(ctx, tm, 3);
        st8(r[13], ld8(r[13]) - 1);
    }
}

void value_5(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 3);
    if (!available(4)) return;
    const u32 d = step(ctx, tm, f_06051C60, 0x06054C36);
    if (d == 0) return;
    row_sound(ctx, tm, 0x06054C40);
    if (d == 1) {
        row_sound(ctx, tm, 0x06054C4C);
        block(ctx, tm, 6);
        st16(kCreditSetting, ld16(kCreditSetting) + 1);
        // The setting runs from 0 to 9, so 10 goes back to 0.
        if (ld16(kCreditSetting) > 9) st16(kCreditSetting, 0);
    } else if (d == 0xFFFFFFFF) {
        block(ctx, tm, 6);
        st16(kCreditSetting, ld16(kCreditSetting) - 1);
        // Stepping down from 0 stores 0xFFFF, which this unsigned test catches and turns into 9.
        if (ld16(kCreditSetting) > 10) st16(kCreditSetting, 9);
    }
}

void control_settings(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 3);
    if (!available(0)) return;
    if (step(ctx, tm, f_06051C20, 0x06054B3A) == 0) return;
    block(ctx, tm, 2);
    ctx.r[4] = 1;
    polled_call(ctx, tm, f_06051D40, 0x06054B46);
    // The sub-screen has returned by now, so the whole option screen is drawn again.
    all_rows(ctx, tm, 0x06054B4E);
}

void cd_player(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    if (!available(6)) return;
    if (step(ctx, tm, f_06051C20, 0x06054C8E) == 0) return;
    screens_off(ctx, tm, 0x06054C98);
    block(ctx, tm, 3);
    r[4] = 201;
    r[5] = 0x4000;
    polled_call(ctx, tm, f_0601190A, 0x06054CA2);
    block(ctx, tm, 4);
    r[4] = kScreenMap;
    // Destination, source and byte count of a copy that replaces the entire screen map with the
    // player's picture before the player runs.
    r[5] = kCdPlayerPicture;
    r[6] = kScreenMapBytes;
    polled_call(ctx, tm, f_0606220E, 0x06054CAE);
    block(ctx, tm, 3);
    r[4] = 202;
    r[5] = 0x6000;
    polled_call(ctx, tm, f_0601190A, 0x06054CB8);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06054E08, 0x06054CBE);
    all_rows(ctx, tm, 0x06054CC6);
}

// How a running frame ended: go on to the frame calls, leave through the routine's own exit, or
// leave with the exit already done by the handler jumped to.
enum class Ran : u8 { framed, returned, jumped };

// One running frame: the cursor, the row's handler through the jump table,
// the highlight and the value of the row under the cursor.
Ran running(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0605582E, 0x06054A1C);
    block(ctx, tm, 8);
    r[4] = r[5] = kRowAvailable;
    u32 offset = 612;
    const u32 cursor = ld32(kSettingsCursor);
    if (cursor >= kMaxRows) {
        // A cursor of 10 or more is put on row 7, and the preset offset 612 runs that row's
        // handler without reading past the table.
        st32(kSettingsCursor, 7);
    } else {
        block(ctx, tm, 5);
        // The entry is a signed distance from the jump base, and the cases below are those
        // distances, so the table's contents and the case labels must agree.
        offset = lds16(kSettingsJumpTable + 2 * cursor);
    }
    switch (offset) {
    case 30:
        // This entry first sends the cursor back to the top row, then acts as that row.
        st32(kSettingsCursor, 0);
        [[fallthrough]];
    case 36:
        master_switch(ctx, tm);
        break;
    case 218:
        control_settings(ctx, tm);
        break;
    case 256:
        value_2(ctx, tm);
        break;
    case 388:
        wrapping_value(ctx, tm, 2, kSettingsValue3, 0x06054BAE);
        break;
    case 432:
        wrapping_value(ctx, tm, 3, kSettingsValue4, 0x06054BDA);
        break;
    case 476:
        value_5(ctx, tm);
        break;
    case 560:
        wrapping_value(ctx, tm, 5, kSettingsValue6, 0x06054C62);
        break;
    case 612:
        cd_player(ctx, tm);
        break;
    case 678:
        block(ctx, tm, 3);
        // The next call of the routine finds sub-mode 2 and does the leaving.
        st8(r[8], 2);
        return Ran::returned;
    default:
        // A handler outside the known ones returns for the routine.
        jump_via(ctx, kSettingsJumpBase + offset);
        return Ran::jumped;
    }
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_06055DDC, 0x06054D20);
    block(ctx, tm, 3);
    // Read after the handler, so a pass that has just switched the extra settings off draws no
    // value; r4 = 0 limits the drawing to the cursor's row.
    if (ld8(r[9]) != 0) {
        block(ctx, tm, 2);
        r[4] = 0;
        polled_call(ctx, tm, f_060558D0, 0x06054D2C);
    }
    return Ran::framed;
}

void leaving(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    r[4] = kCloseSound;
    polled_call(ctx, tm, f_060120EC, 0x06054D3A);
    screens_off(ctx, tm, 0x06054D42);
    block(ctx, tm, 2);
    r[4] = kColourOffsetScreens;
    polled_call(ctx, tm, f_0604E0F4, 0x06054D4A);
    block(ctx, tm, 24);
    // Each field is written in two steps, cleared and then filled, which leaves the neighbouring
    // bits alone. Values 2, 3 and 4 give 0x02, 0x60 and 0x10, together 0x72. The credit setting is
    // missing here because its row changes the stored halfword directly.
    auto rmw = [](u32 at, u32 keep, u32 add) { st8(at, (ld8(at) & keep) | add); };
    rmw(kPackedSettings, 0xFC, 0);
    // Merged without a mask, so this value must already be within two bits; its row keeps it at 0
    // to 2.
    rmw(kPackedSettings, 0xFF, ld8(r[13]));
    rmw(kPackedSettings, 0x1F, 0);
    rmw(kPackedSettings, 0xFF, (ld8(r[11]) << 5) & 0xE0);
    rmw(kPackedSettings, 0xE3, 0);
    rmw(kPackedSettings, 0xFF, (ld8(r[12]) << 2) & 0x1C);
    rmw(kOutputOption, 0xF8, 0);
    // The upper five bits of the option byte, the mono flag among them, pass through unchanged.
    rmw(kOutputOption, 0xFF, ld8(r[10]));
    polled_call(ctx, tm, f_06006284, 0x06054D96);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06005A44, 0x06054D9C);
    block(ctx, tm, 4);
    // Ends the loop: the frame calls still run once, then the mode test fails.
    st8(kModeByte, kFrontEndMode);
    st8(r[8], 1);
}

} // namespace

void f_060548D6(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_060548D6);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    for (;;) {
        block(ctx, tm, 4);
        if (ld8(kModeByte) != kSettingsMode) break;
        block(ctx, tm, 12);
        // Set again on every pass; the helpers use these registers as addresses without loading
        // them, so the calls in between must preserve them.
        r[8] = kSubModeByte;
        r[9] = kGameVariant;
        r[10] = kSettingsValue6;
        r[11] = kSettingsValue3;
        r[12] = kSettingsValue4;
        r[13] = kSettingsValue2;
        r[14] = 0x060120EC;
        const u32 state = ld8(r[8]);
        if (state == 0) {
            set_up(ctx, tm);
        } else if (state == 1) {
            const Ran ran = running(ctx, tm);
            // The stack is not unwound here, because the handler jumped to returns on the
            // routine's behalf.
            if (ran == Ran::jumped) return;
            if (ran == Ran::returned) break;
        } else if (state == 2) {
            leaving(ctx, tm);
        }
        frame_end(ctx, tm);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 10);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
