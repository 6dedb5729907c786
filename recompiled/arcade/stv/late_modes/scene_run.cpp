// Mode 4's run step, once a frame in sub-state 2: the stop switch, the
// players' input (a player in the game skips the scene, one not in the game
// joins it when the firmware grants the start), the scene objects' end
// request, the clock, and the scene frame, which sub-state 4 runs as well:
// a new VDP1 list, the random shake of the two background entries, every
// object, the display list and the frame count.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv::late::mode4 {
namespace {

constexpr u32 kRunAt = 0x0604D294;
constexpr u32 kSceneAt = 0x0604D3FC;
constexpr u32 kStopSwitch = 0x80;
constexpr u32 kButton1 = 0x01, kAnyButton = 0x0F;
constexpr u32 kInputOn = 0x1, kClockOn = 0x2, kShakeOn = 0x10, kLateShake = 0x80;
constexpr u32 kEndTaken = 0x4000, kEndRequest = 0x8000;
constexpr u32 kSkipCount = 45;

void leave_scene(u32 exit_count) {
    st8(kSubModeByte, 3);
    st32(kMode4ExitTimer, exit_count);
}

// A player not in the game who pressed start joins when the firmware grants
// it; false when it does not.
bool join(SH2Context& ctx, const Timing& tm, u32 player) {
    st8(kFirmwareStatusBuffer + player, 0);
    ctx.r[4] = kFirmwareStatusBuffer;
    service_call(ctx, tm, kInPlayService, kRunAt);
    ctx.r[4] = player;
    if (service_call(ctx, tm, kStartVector, kRunAt) == 0) return false;
    st8(kCounterRedraw, 1);
    one_arg(ctx, tm, f_06012E2A, player, kRunAt);
    st16(kShipWord, ld16(kShipWord) | (1u << player));
    leave_scene(kSkipCount);
    return true;
}

// A player's press in the frame; true when it ended the scene.
bool player_input(SH2Context& ctx, const Timing& tm, u32 player, u32 pressed) {
    if ((ld16(kShipWord) & (0x10u << player)) == 0) {
        if ((pressed & kAnyButton) == 0) return false;
        leave_scene(kSkipCount);
        return true;
    }
    if ((pressed & kStartBit) == 0) return false;
    return join(ctx, tm, player);
}

void shake(SH2Context& ctx, const Timing& tm) {
    const u32 timer = ld32(kMode4ShakeTimer) - 1;
    st32(kMode4ShakeTimer, timer);
    if (i32(timer) >= 0) return;
    polled_call(ctx, tm, f_06058176, kSceneAt);
    const u32 i = ctx.r[0] & 7;
    st32(kMode4ShakeIndex, i);
    const u32 x = ld32(kMode4ShakeOffsets + 4 * i) + ld32(kMode4Entry0X);
    st32(ld32(kMode4Entry0) + 24, x);
    st32(ld32(kMode4Entry1) + 24, x);
    const bool late_timing = (ld32(kMode4ControlFlags) & kLateShake) != 0;
    ctx.r[1] = ld32(kMode4FrameCount);
    ctx.r[0] = late_timing ? 60 : 10;
    polled_call(ctx, tm, f_06053098, kSceneAt);
    st32(kMode4ShakeTimer, late_timing ? ctx.r[0] - 10 : 31 - ctx.r[0]);
}

void scene_frame(SH2Context& ctx, const Timing& tm, u32 frame) {
    polled_call(ctx, tm, f_0600DB78, kSceneAt);
    st16(kDisplayListCount, 0);
    one_arg(ctx, tm, f_060588AC, 1, kSceneAt);
    st16(frame, ld16(kScreenWidthLow) - 1);
    st16(frame + 2, ld16(kScreenHeightLow) - 1);
    ctx.r[5] = frame;
    one_arg(ctx, tm, f_06058AF4, 0, kSceneAt);
    st16(frame, ld32(kScreenWidth) >> 1);
    st16(frame + 2, ld32(kScreenHeight) >> 1);
    ctx.r[5] = frame;
    one_arg(ctx, tm, f_06058AB8, 0, kSceneAt);
    if ((ld32(kMode4ControlFlags) & kShakeOn) != 0) shake(ctx, tm);
    polled_call(ctx, tm, f_06005FC8, kSceneAt);
    polled_call(ctx, tm, f_06010460, kSceneAt);
    polled_call(ctx, tm, f_06058954, kSceneAt);
    st32(kMode4FrameCount, ld32(kMode4FrameCount) + 1);
}

} // namespace

void clock_and_scene(SH2Context& ctx, const Timing& tm, u32 frame) {
    if (ld8(kSubModeByte) == 2 && (ld32(kMode4ControlFlags) & kClockOn) != 0) clock(ctx, tm, frame);
    scene_frame(ctx, tm, frame);
}

void run_step(SH2Context& ctx, const Timing& tm, u32 frame) {
    if (ld32(kFreezeSetting) != 0 && (ld8(kSystemPressed) & kStopSwitch) != 0)
        st32(kMode4RunFlag, ld32(kMode4RunFlag) ^ 1);
    const u32 pressed1 = ld8(kPlayer1Pressed);
    // A stopped scene runs a frame for each new press of button 1 and then
    // skips the players' tests.
    bool single_frame = false;
    if ((ld32(kMode4RunFlag) & 1) == 0) {
        if ((pressed1 & kButton1) == 0 && (ld8(kPlayer2Pressed) & kButton1) == 0) return;
        single_frame = true;
    }
    if (!single_frame && (ld32(kMode4ControlFlags) & kInputOn) != 0) {
        if (player_input(ctx, tm, 0, pressed1)) return;
        if (player_input(ctx, tm, 1, ld8(kPlayer2Pressed))) return;
    }
    if ((ld32(kMode4ControlFlags) & kEndRequest) != 0) {
        leave_scene(0);
        st32(kMode4ControlFlags, ld32(kMode4ControlFlags) | kEndTaken);
        return;
    }
    clock_and_scene(ctx, tm, frame);
}

} // namespace p_stv::late::mode4
