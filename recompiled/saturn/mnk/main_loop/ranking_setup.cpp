// The display of the ranking name entry and records screens: a 352 x 224
// screen held black by colour offset A, blank text layer and score-table
// name table, the screens' graphics and files, sound bank 10 and VDP1; and
// the slow up-and-down slide of their NBG0.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Two routines form one sequence: the first, run once, builds the display under a black colour
// offset, and the second, run once per pass, moves NBG0 through a small state machine. The caller
// fades the picture in after the set-up returns and writes 0 to kSlidePhase, from which the slide
// resets itself. Position, speed and phase live in game memory, so the motion carries on from pass
// to pass.
Routine r_0600B1D6{module, 0x0600B1D6, f_0600B1D6, 120};
Routine r_0600B2CC{module, 0x0600B2CC, f_0600B2CC, 260};

namespace {
constexpr u32 kVramConfigRecord = 0x0606A198;
constexpr u32 kRegisterImages = 0x0606A150;
constexpr u32 kCyclePatternWords = 0x0606A140;
constexpr u32 kDataFile = 0x0606A4F4;
constexpr u32 kColourFile = 0x0606A501;
constexpr u32 kLanguageItems = 0x0606A4B8;
constexpr u32 kNbg0Record = 0x0606A234, kNbg1Record = 0x0606A1A8, kNbg3Record = 0x0606A2C0;
constexpr u32 kBackColour = 0x0606A34C;
constexpr u32 kVdp1Config = 0x06073640;
constexpr u32 kBackScreenColour = 0x25E71000;
constexpr u32 kAllButBackScreen = 0xFF3F;
constexpr u32 kLAndR = 0x88;
constexpr u32 kRankingSoundBank = 10;

// From rest the speed gains 0x80 per pass and reaches 0x4000 after 128 passes. A full trip to
// 0x800000 takes 576 passes: 128 accelerating, then 448 at top speed, the last one clamped.
constexpr u32 kAcceleration = 0x80, kTopSpeed = 0x4000, kBottom = 0x800000;
constexpr u32 kBottomRest = 60, kTopRest = 90;
} // namespace

// Must run before anything that draws through kTextPlane, since the plane pointers are set here.
// The mode loop's start_display reads that pointer for its fill.
void f_0600B2CC(SH2Context& ctx) {
    enter(ctx, r_0600B2CC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    block(ctx, tm, 4);
    polled_call(ctx, tm, f_0605CA7C, 0x0600B2D6);
    direct(ctx, tm, f_0605D4C0, 0x0600B2E2, 0, 0, 1);
    block(ctx, tm, 8);
    st32(kScreenWidth, 352);
    st32(kScreenHeight, 224);
    direct(ctx, tm, f_0605D1A2, 0x0600B2F4, 1);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_060116A8, 0x0600B2FA);
    // Black goes on before the files and maps are loaded, so the half-built picture stays hidden
    // until the caller's fade.
    direct5(ctx, tm, f_06060E0C, 0x0600B30A, 0, kAllButBackScreen, kBlack, kBlack, kBlack);
    direct(ctx, tm, f_0605EB50, 0x0600B312, kVramConfigRecord);
    block(ctx, tm, 6);
    // This callee takes its operands in r0 to r2, so they are set by hand before the call.
    r[0] = kVdp2RegisterBlockSize;
    r[1] = kVdp2RegisterBlock;
    r[2] = kRegisterImages;
    polled_call(ctx, tm, f_06056998, 0x0600B320);
    block(ctx, tm, 8);
    st32(kLineColourImage, 0x25E6FFFC);
    st32(kBackScreenImage, 0x25E6FFFE);
    direct(ctx, tm, f_0605F908, 0x0600B330, kCyclePatternWords);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_060121E6, 0x0600B336);
    direct(ctx, tm, f_060121FC, 0x0600B340, kDataFile, 0x00200000);
    direct(ctx, tm, f_060121FC, 0x0600B34A, kColourFile, 0x25F00000);
    direct(ctx, tm, f_06011822, 0x0600B352, 101);
    direct(ctx, tm, f_06011822, 0x0600B35A, 102);
    block(ctx, tm, 6);
    // The table holds one halfword per language: language 2 reads the item number at
    // kLanguageItems + 4.
    direct(ctx, tm, f_06011822, 0x0600B36A, ld16(kLanguageItems + 2 * ld32(kTextLanguage)));
    static constexpr u32 kScreens[][2] = {{4, kNbg0Record},
                                          {8, kNbg1Record},
                                          {16, kResetScreenConfig},
                                          {32, kNbg3Record},
                                          {1, kResetScreenConfig}};
    // Each call takes 8 bytes of SH-2 code, so the return address advances by 8. It runs on into
    // the priority loop, which starts at 0x0600B39C after five screens; both tables must keep
    // their order and length.
    u32 ret = 0x0600B374;
    for (const auto& s : kScreens) {
        direct(ctx, tm, f_0605EFC4, ret, s[0], s[1]);
        ret += 8;
    }
    static constexpr u32 kPriorities[][2] = {{0x100, 1}, {4, 3}, {8, 4}, {32, 6}};
    for (const auto& p : kPriorities) {
        direct(ctx, tm, f_0605E920, ret, p[0], p[1]);
        ret += 8;
    }
    block(ctx, tm, 12);
    st16(kZoomControlImage, 0x0100);
    st32(kTextPlane, kTextMap);
    st32(kTablePlane, kScreenMap);
    direct(ctx, tm, f_06011666, 0x0600B3D2, kScreenMap, 0x800, 0x0A000A00);
    direct(ctx, tm, f_06061060, 0x0600B3DE, kBackScreenColour, 1, kBackColour);
    direct(ctx, tm, f_0605E6F0, 0x0600B3E8, 3, 0, 0);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_06022698, 0x0600B3EE);
    block(ctx, tm, 10);
    // Both bits must be held on the first pad at this moment: 0x88 gives 1, while 0x80 or 0x08
    // alone gives 0.
    st8(kStampDisplay, (ld16(kPadState + pad_word::kHeld) & kLAndR) == kLAndR ? 1 : 0);
    block(ctx, tm, 4);
    // The bank is requested only when another one is current.
    if (ld8(kCurrentSoundBank) != kRankingSoundBank)
        direct(ctx, tm, f_0604F438, 0x0600B412, kRankingSoundBank);
    direct(ctx, tm, f_0605BBB4, 0x0600B41A, kVdp1Config);
    direct(ctx, tm, f_0605BDA2, 0x0600B424, 0, 2, 0);
    direct(ctx, tm, f_06007BB0, 0x0600B42A);
    direct(ctx, tm, f_060176E0, 0x0600B430);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_0601168A, 0x0600B436);
    block(ctx, tm, 6);
    ctx.r[4] = 1;
    // The return address is restored before the jump, so the last callee returns straight to this
    // routine's caller.
    ctx.pr = pop(ctx);
    jump(ctx, f_0605BDA8);
}

// Phases run 0, 1, 2, 3, 4 and then back to 1; 0 is only the reset. The mode loop skips this call
// while kPausePlayer is set, which freezes the rests as well as the motion.
void f_0600B1D6(SH2Context& ctx) {
    enter(ctx, r_0600B1D6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    push(ctx, ctx.pr);
    block(ctx, tm, 10);
    const i32 speed = i32(ld32(kSlideSpeed));
    switch (ld8(kSlidePhase)) {
    case 0:
        block(ctx, tm, 8);
        st32(kSlidePosition, 0);
        st32(kSlideSpeed, 0);
        st8(kSlidePhase, 1);
        break;
    case 1:
    case 3: {
        const bool down = ld8(kSlidePhase) == 1;
        block(ctx, tm, 8);
        if (speed < i32(kTopSpeed)) st32(kSlideSpeed, ld32(kSlideSpeed) + kAcceleration);
        block(ctx, tm, 8);
        // The speed is read again after its increase, so the first moving pass already shifts by
        // 0x80.
        const u32 position =
            down ? ld32(kSlidePosition) + ld32(kSlideSpeed) : ld32(kSlidePosition) - ld32(kSlideSpeed);
        st32(kSlidePosition, position);
        if (down && i32(position) > i32(kBottom)) {
            block(ctx, tm, 8);
            st32(kSlidePosition, kBottom);
            // During a rest the speed cell serves as the countdown.
            st32(kSlideSpeed, kBottomRest);
            st8(kSlidePhase, 2);
        } else if (!down && i32(position) < 0) {
            // The position may wrap below zero as unsigned, so the test is signed and the clamp
            // puts it back to 0.
            block(ctx, tm, 8);
            st32(kSlidePosition, 0);
            st32(kSlideSpeed, kTopRest);
            st8(kSlidePhase, 4);
        }
        break;
    }
    case 2:
    case 4: {
        block(ctx, tm, 8);
        const u32 next = ld8(kSlidePhase) == 2 ? 3 : 1;
        st32(kSlideSpeed, u32(speed) - 1);
        // The test uses the value from before the decrement, so a rest of 60 lasts 62 passes: 60
        // down to 0, then one at -1 that clears the speed and starts the next trip from
        // standstill.
        if (speed < 0) {
            st32(kSlideSpeed, 0);
            st8(kSlidePhase, next);
        }
        break;
    }
    default:
        break;
    }
    // Sent in every phase, rests included; 4 is the code that the set-up pairs with the NBG0
    // record.
    direct(ctx, tm, f_0605CC18, 0x0600B2A8, 4);
    direct(ctx, tm, f_0605CC70, 0x0600B2B4, 0, ld32(kSlidePosition), 0);
    block(ctx, tm, 3);
    ctx.pr = pop(ctx);
    jump(ctx, f_0605CC2C);
}

} // namespace p_mnk
