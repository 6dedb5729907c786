// Dispatcher states 6 to 9, the game-over sequence: the fade to black of every
// screen but the text layer and the rebuild of the screens, the sprites'
// fade-in, the picture's steps with the white background and its fades, and
// the wait; every pass ends with the sequence's exit test.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/game_state/dispatcher_states.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk::dispatcher {

namespace {
using namespace flow;
constexpr u32 kAllButNbg3 = 0x0008011D;
// This is kAllButNbg3 without the kSprites bit: 0x0008011D less 0x100.
constexpr u32 kAllButNbg3Sprites = 0x0008001D;
constexpr u32 kSprites = 0x100;
constexpr i32 kBlack = -255;
constexpr u32 kFadeOutStep = 7;
constexpr u32 kFadeInStep = 5;
constexpr u32 kLastStep = 33;
constexpr i32 kPictureFrames = 720;
constexpr u32 kBackColours = 0x0606ADBC;
constexpr u32 kSpriteSet = 73;
constexpr u32 kGraphicsSet = 39;
constexpr u32 kScrollScreens[] = {4, 8, 16, 1};

// Only the low word of r8 counts, read as signed. The register carries the level from pass to pass
// in states 6 and 7 and serves as the frame count in state 8.
i32 fade_level(const SH2Context& ctx) {
    return i32(exts16(ctx.r[kFade]));
}
// Runs last in each state, so when the sequence ends its sub-mode 3 replaces one the state has
// just set. The result in r0 is not used here.
void exit_test(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_06013F80, ret);
}
// The picture step itself is the character number handed to the list builder.
void draw_picture(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = lds16(frame_at(ctx, frame::kPictureStep));
    polled_call(ctx, tm, f_06013EFA, ret);
}
} // namespace

// Takes 7 off the level each pass and stops at -255. From a level of 0, pass 36 gives -252 and
// pass 37 would give -259, so it is held at -255 and the rebuild runs in that pass.
void fade_out(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 16);
    i32 level = i32(exts16(r[kFade] - kFadeOutStep));
    if (level <= kBlack) level = kBlack;
    r[kFade] = u32(level);
    st8(kVdp2ChangedGroups, ld8(kVdp2ChangedGroups) | kColourOffsetsChanged);
    // With its enable bit cleared, NBG3 takes no colour offset and the text keeps its colours
    // while the rest darkens.
    word_bits(kColourOffsetEnable, ~kNbg3Offset, 0);
    colour_offset(ctx, tm, 1, kAllButNbg3, r[kFade], r[kFade], r[kFade], 0x0601481A);
    block(ctx, tm, 3);
    // Until full black only the offset changes. The screens are rebuilt in the one pass that
    // reaches -255, when the change cannot be seen.
    if (fade_level(ctx) > kBlack) return exit_test(ctx, tm, 0x06014974);
    block(ctx, tm, 3);
    r[4] = 29;
    r[5] = 0;
    polled_call(ctx, tm, f_0605E920, 0x0601482A);
    block(ctx, tm, 3);
    r[4] = 0xF00;
    r[5] = 5;
    polled_call(ctx, tm, f_0605E920, 0x06014834);
    polled_call(ctx, tm, f_0605BF32, 0x0601483A);
    u32 ret = 0x06014842;
    for (u32 screen : kScrollScreens) {
        block(ctx, tm, 3);
        r[4] = screen;
        r[5] = kResetScreenConfig;
        polled_call(ctx, tm, f_0605EFC4, ret);
        // The four calls return to addresses 8 bytes apart, from 0x06014842 to 0x0601485A.
        ret += 8;
    }
    block(ctx, tm, 6);
    r[4] = ld32(kTextPlane) + 0x1000;
    r[5] = 1;
    r[6] = kBackColours;
    polled_call(ctx, tm, f_06061060, 0x0601486E);
    block(ctx, tm, 2);
    r[4] = kSpriteSet;
    polled_call(ctx, tm, f_0600DDDC, 0x06014876);
    block(ctx, tm, 2);
    r[4] = kGraphicsSet;
    polled_call(ctx, tm, f_0600DEFE, 0x0601487C);
    block(ctx, tm, 4);
    // r14 holds 0 throughout the dispatcher, so the picture begins at step 0. r8 stays at -255,
    // which is where fade_in starts.
    st16(frame_at(ctx, frame::kPictureStep), r[14]);
    set_sub_mode(ctx, 7);
    exit_test(ctx, tm, 0x06014974);
}

// Raises the level by 5 a pass, so from -255 it reaches 0 on pass 51. Offset set A is given to the
// sprites alone, which leaves the other screens black under set B. Step 0 is drawn on every pass.
void fade_in(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    i32 level = i32(exts16(r[kFade] + kFadeInStep));
    if (level >= 0) level = 0;
    r[kFade] = u32(level);
    colour_offset(ctx, tm, 0, kSprites, r[kFade], r[kFade], r[kFade], 0x060148A6);
    draw_picture(ctx, tm, 0x060148AE);
    block(ctx, tm, 4);
    if (fade_level(ctx) >= 0) set_sub_mode(ctx, 8);
    exit_test(ctx, tm, 0x060148C0);
}

// r8 arrives as 0 from fade_in and now counts frames. The step rises whenever the count before its
// increment divides by 4: count 0 gives step 1, count 4 step 2, and count 128 gives step 33, the
// last.
void picture(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    const u32 step_at = frame_at(ctx, frame::kPictureStep);
    if (i32(lds16(step_at)) < i32(kLastStep)) {
        block(ctx, tm, 4);
        r[1] = r[kFade];
        r[0] = 4;
        polled_call(ctx, tm, f_060566F0, 0x06014914);
        block(ctx, tm, 4);
        const u32 remainder = r[0];
        r[kFade] += 1;
        if (remainder == 0) {
            block(ctx, tm, 6);
            st16(step_at, ld16(step_at) + 1);
            // True in one pass only, since later passes take the other branch. The screens behind
            // the sprites jump to full white through set B and then fade to normal over 30 frames.
            if (lds16(step_at) == kLastStep) {
                colour_offset(ctx, tm, 1, kAllButNbg3Sprites, 0xFF, 0xFF,
                              lds16(frame_at(ctx, frame::kFullWhite)), 0x06014938);
                colour_fade(ctx, tm, 1, 30, kWhiteColour, kNormalColour, 0x0601494C);
            }
        }
    } else {
        block(ctx, tm, 4);
        // The count runs on from the steps, so the 720 frames include them. At 721 the fade of set
        // A to dark begins and the state moves to the wait.
        if (i32(exts16(r[kFade])) > kPictureFrames) {
            colour_fade(ctx, tm, 0, 60, kNormalColour, kColourOffsetDark, 0x06014962);
            block(ctx, tm, 2);
            set_sub_mode(ctx, 9);
        }
        r[kFade] += 1;
    }
    draw_picture(ctx, tm, 0x0601496E);
    exit_test(ctx, tm, 0x06014974);
}

// The picture is no longer drawn, and the state is left only when the exit test writes the
// sub-mode.
void wait(SH2Context& ctx, const Timing& tm) {
    exit_test(ctx, tm, 0x06014978);
}

} // namespace p_mnk::dispatcher
