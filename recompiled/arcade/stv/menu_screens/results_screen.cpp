// The results and ranking screens' display: its set-up, black under colour
// offset A with blank text and ranking layers, and the slow pan of NBG0 down
// to 128 dots and back with a pause at each end.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"

namespace p_stv {

// Builds the screen once, then moves one layer a little on each call. The set-up routine blacks
// the picture, fills VDP2's register image, loads the graphics items, blanks the text cells and
// prepares sound and VDP1. The pan routine goes round phases 1 to 4 and hands the offset on for
// NBG0. The set-up does not itself write the pan's phase, so the ranking screen stores 0 there
// afterwards to start it. Both routines end in a jump, so the last routine they enter returns to
// their caller.
Routine r_0600AF9A{module, 0x0600AF9A, f_0600AF9A, 80};
Routine r_0600B08C{module, 0x0600B08C, f_0600B08C, 190};

namespace {
using mode_calls::via;
using mode_calls::via5;

constexpr SH2Fn kColourOffsets = f_0605D668;
constexpr SH2Fn kVramConfigure = f_0605B3AC;
constexpr SH2Fn kCyclePatterns = f_0605C164;
constexpr SH2Fn kGraphicsItem = f_06011266;
constexpr SH2Fn kScreenConfigure = f_0605B820;
constexpr SH2Fn kPriority = f_0605B17C;
constexpr SH2Fn kBackScreen = f_0605D8BC;
constexpr SH2Fn kSpriteControl = f_0605AF4C;
constexpr SH2Fn kSoundSetLoad = f_0604B5CA;
constexpr SH2Fn kSpriteStart = f_0605840C;
constexpr SH2Fn kVdp1TvMode = f_060585FA;
constexpr u32 kFrameChange = 0x06058600;

constexpr u32 kScreenWidth = 0x0608DA88, kScreenHeight = 0x0608DA8C;
constexpr u32 kVramRecord = 0x06061354;
constexpr u32 kRegisterValues = 0x0606130C;
constexpr u32 kByteRegisters = 72;
constexpr u32 kCycleValues = 0x060612FC;
constexpr u32 kResultsItems = 0x06061674;
constexpr u32 kBackColour = 0x06061508;
constexpr u32 kBackScreenAt = 0x25E71000;
constexpr u32 kLineColourTable = 0x25E6FFFC;
constexpr u32 kHalfReduction = 0x0100;
constexpr u32 kDemoSoundOff = 0x0608DBF0;
constexpr u32 kAfterGameMode = 11;
constexpr u32 kResultsSounds = 10, kDemoSounds = 1;
// As a signed number this is -255, which takes an 8-bit colour component from its highest value to
// zero.
constexpr u32 kBlack = 0xFFFFFF01;

constexpr struct {
    u32 bit, record;
} kScreens[] = {
    {0x04, 0x060613F0}, {0x08, 0x06061364}, {0x10, 0x0606460C}, {0x20, 0x0606147C}, {0x01, 0x0606460C}};
// VDP2 shows the higher number in front, so the layer with bit 0x20 covers the one with 0x08,
// which covers NBG0 at 0x04.
constexpr struct { u32 bits, priority; } kPriorities[] = {{0x100, 1}, {0x04, 3}, {0x08, 4}, {0x20, 6}};

// The pan's state and limits.
constexpr u32 kPanOffset = 0x0608DE58;
// In the two pause phases this word counts the calls left instead of holding a speed.
constexpr u32 kPanSpeed = 0x0608DE5C;
constexpr u32 kPanBottom = 0x800000; // 128.0
// A quarter of a dot a call, reached after 128 steps of 0x80. With that run-up, one trip over the
// 128 dots takes 576 calls.
constexpr u32 kPanTopSpeed = 0x4000;
constexpr u32 kPanSpeedUp = 0x80;
constexpr u32 kBottomPause = 60, kTopPause = 90;
constexpr u32 kNbg0 = 4;
} // namespace

void f_0600B08C(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600B08C);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    auto via1 = [&](SH2Fn target, u32 a, u32 ret) {
        r[4] = a;
        via(ctx, tm, target, ret);
    };
    // For a target with a third argument the caller puts r6 in place first, as neither lambda sets
    // it.
    auto via2 = [&](SH2Fn target, u32 a, u32 b, u32 ret) {
        r[5] = b;
        via1(target, a, ret);
    };

    branch_poll(ctx, tm);
    call(ctx, f_0600D78A, 0x0600B098);
    polled_call(ctx, tm, f_060592D4, 0x0600B09E);
    r[6] = 1;
    r[5] = 0;
    r[4] = 0;
    polled_call(ctx, tm, f_06059D18, 0x0600B0AA);
    // The ranking picture's camera reads both words back and halves them, to 176 and 112, for the
    // screen's centre.
    st32(kScreenWidth, 352);
    st32(kScreenHeight, 224);
    r[4] = 1;
    polled_call(ctx, tm, f_060599FA, 0x0600B0BA);
    polled_call(ctx, tm, f_060110EC, 0x0600B0C0);
    // Black comes before the graphics items are loaded, so the building stays out of sight until
    // the caller fades in.
    r[4] = 0;
    r[5] = 0xFF3F;
    r[6] = r[7] = kBlack;
    via5(ctx, tm, kColourOffsets, kBlack, 0x0600B0D4);
    via1(kVramConfigure, kVramRecord, 0x0600B0DC);
    r[1] = kVdp2RegisterImage + 0x28;
    r[2] = kRegisterValues;
    r[0] = kByteRegisters;
    polled_call(ctx, tm, f_0605349C, 0x0600B0E8);
    st32(kVdp2RegisterImage + 0xA8, kLineColourTable);
    st32(kVdp2RegisterImage + 0xAC, kBackColourWord);
    via1(kCyclePatterns, kCycleValues, 0x0600B0FA);
    r[4] = 31;
    branch_poll(ctx, tm);
    call(ctx, f_0600DB6A, 0x0600B102);
    via1(kGraphicsItem, 101, 0x0600B10A);
    via1(kGraphicsItem, 102, 0x0600B112);
    via1(kGraphicsItem, lds16(kResultsItems + 2 * ld32(kLanguageWord)), 0x0600B120);
    // One return address runs through both loops, eight bytes a call: the five screens take it
    // from 0x0600B12A to 0x0600B152, where the priorities go on. A row added to or taken from the
    // first table would shift the addresses of the second.
    u32 ret = 0x0600B12A;
    for (const auto& s : kScreens) {
        via2(kScreenConfigure, s.bit, s.record, ret);
        ret += 8;
    }
    for (const auto& p : kPriorities) {
        via2(kPriority, p.bits, p.priority, ret);
        ret += 8;
    }
    // Bit 8 of VDP2's reduction register lets NBG1 shrink to half its width, which a zoom above
    // 1.0 in the ranking picture depends on.
    st16(kVdp2RegisterImage + 0x98, kHalfReduction);
    st32(menu::kTextPlane, kTextCellsAt);
    st32(menu::kRankingPlane, kTextCells);
    r[6] = menu::kBlankCells;
    via2(f_060110AA, kTextCells, menu::kClearLongs, 0x0600B19C);
    r[6] = kBackColour;
    via2(kBackScreen, kBackScreenAt, 1, 0x0600B1AA);
    r[6] = 0;
    via2(kSpriteControl, 3, 0, 0x0600B1B6);
    polled_call(ctx, tm, f_0601F334, 0x0600B1BC);
    // Mode 11 gets set 10 whatever the setting; in other modes a nonzero setting word picks set 1.
    // The load is skipped when the wanted set is already the current one.
    const u32 wanted =
        ld8(kModeByte) != kAfterGameMode && ld32(kDemoSoundOff) != 0 ? kDemoSounds : kResultsSounds;
    if (ld8(display_text::kSoundBankByte) != wanted) via1(kSoundSetLoad, wanted, 0x0600B1E4);
    via1(kSpriteStart, kVdp1LibraryConfig, 0x0600B1EC);
    r[6] = 0;
    via2(kVdp1TvMode, 0, 2, 0x0600B1F8);
    polled_call(ctx, tm, f_0601F498, 0x0600B1FE);
    branch_poll(ctx, tm);
    call(ctx, f_06005C50, 0x0600B204);
    polled_call(ctx, tm, f_060155F4, 0x0600B20A);
    polled_call(ctx, tm, f_060110CE, 0x0600B210);
    // The return address and saved registers go back before the jump, because its target returns
    // straight to this routine's caller.
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    r[4] = 1;
    jump(ctx, f_06058600);
}

void f_0600AF9A(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600AF9A);
    u32* r = ctx.r;
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    const u32 phase = ld8(menu::kPanPhase);
    const u32 entry_speed = ld32(kPanSpeed);
    auto next_phase = [] { st8(menu::kPanPhase, ld8(menu::kPanPhase) + 1); };
    auto speed_up = [&] {
        if (i32(entry_speed) < i32(kPanTopSpeed)) st32(kPanSpeed, ld32(kPanSpeed) + kPanSpeedUp);
    };
    auto pause = [&] {
        // The old value is tested, so a pause of 60 sees 60 down to -1 and lasts 62 calls, and one
        // of 90 lasts 92. The word is cleared at the end because the next phase gathers speed in
        // it from zero.
        const u32 left = ld32(kPanSpeed);
        st32(kPanSpeed, left - 1);
        if (i32(left) < 0) {
            st32(kPanSpeed, 0);
            return true;
        }
        return false;
    };
    switch (phase) {
    case 0:
        st32(kPanOffset, 0);
        st32(kPanSpeed, 0);
        next_phase();
        break;
    case 1:
        speed_up();
        st32(kPanOffset, ld32(kPanOffset) + ld32(kPanSpeed));
        if (i32(ld32(kPanOffset)) > i32(kPanBottom)) {
            // The last step overshoots, so the offset is put exactly on the limit, and the way
            // back covers the same distance.
            st32(kPanOffset, kPanBottom);
            st32(kPanSpeed, kBottomPause);
            next_phase();
        }
        break;
    case 2:
        if (pause()) next_phase();
        break;
    case 3:
        speed_up();
        st32(kPanOffset, ld32(kPanOffset) - ld32(kPanSpeed));
        // The offset passes below zero before it is caught, which is why the comparison has to be
        // signed.
        if (i32(ld32(kPanOffset)) < 0) {
            st32(kPanOffset, 0);
            st32(kPanSpeed, kTopPause);
            next_phase();
        }
        break;
    case 4:
        // The ring closes on phase 1 and not 0, since offset and speed are both zero by now.
        if (pause()) st8(menu::kPanPhase, 1);
        break;
    default:
        break;
    }
    r[4] = kNbg0;
    polled_call(ctx, tm, f_06059470, 0x0600B05E);
    r[4] = 0;
    r[5] = ld32(kPanOffset);
    r[6] = 0;
    polled_call(ctx, tm, f_060594C8, 0x0600B06C);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    jump(ctx, f_06059484);
}

} // namespace p_stv
