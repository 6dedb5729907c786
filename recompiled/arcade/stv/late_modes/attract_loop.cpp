// Mode 14's loop: the loop head and the dispatch to the sub-mode's step, the
// per-frame block (VDP1 frame, objects, display list, scroll movement, counter
// and prompts) and the frame tail (ways out, start buttons, frame wait,
// peripheral read, hold wait, frame counters). The mode's entry builds the
// routine's frame and goes on at the loop test. The entry at the loop head runs
// one iteration and goes on at the frame tail; the entries at the frame tail
// and at the loop test loop until mode 14 ends, then take the routine's frame
// down.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0604E6AC{module, 0x0604E6AC, f_0604E6AC, 14};
Routine r_0604E6C8{module, 0x0604E6C8, f_0604E6C8, 2566};
Routine r_0604FAD4{module, 0x0604FAD4, f_0604FAD4, 116};
Routine r_0604FBBC{module, 0x0604FBBC, f_0604FBBC, 18};

namespace late {

const Step kSteps[26] = {
    sequence_set_up,   opening_objects,  opening_page,     opening_fade_out,
    page_fade_in,      page_hold,        object_scene,     scroll_scene_set_up,
    scroll_scene_hold, scroll_scene_run, picture_fade_out, first_scene,
    blend_ramp,        first_objects,    second_scene,     first_caption,
    caption_scene_2,   second_caption,   caption_scene_3,  third_caption,
    camera_scene,      camera_run,       zoom_out,         blend_away,
    picture_hold,      hand_over,
};

namespace {

constexpr u32 kMode = 14;
constexpr u32 kSubModes = 26;
constexpr u32 kStartMode = 10;
constexpr u32 kEventMode = 2;
constexpr u32 kPerFrame = 0x0604EE70;
constexpr u32 kFrameTail = 0x0604FAD4;
// The jump table's offsets, by sub-mode.
constexpr i32 kOffsets[kSubModes] = {80,   730,  924,  1030, 1098, 1246, 1288, 1492, 2078,
                                     2188, 2540, 2582, 2768, 2920, 2962, 3264, 3352, 3648,
                                     3730, 3976, 4066, 4348, 4580, 4838, 5012, 5054};
// Sub-modes from this one on branch back to the per-frame block.
constexpr u32 kFirstBackward = 8;

void load_head_registers(SH2Context& ctx) {
    ctx.r[8] = 0x06011266;
    ctx.r[13] = 0;
    ctx.r[14] = kSequenceTimer;
    ctx.r[6] = 30;
    ctx.r[9] = kSceneDrift;
    ctx.r[5] = 92;
    ctx.r[10] = 0x0605B820;
    ctx.r[4] = 32;
    ctx.r[11] = kSubModeByte;
    ctx.r[12] = kScrollBlock;
}

void per_frame_block(SH2Context& ctx, const Timing& tm) {
    one_arg(ctx, tm, f_060588AC, 1, kPerFrame);
    st16(kFramePoint, lds16(kScreenWidthLow) - 1);
    st16(kFramePoint + 2, lds16(kScreenHeightLow) - 1);
    ctx.r[4] = 0;
    ctx.r[5] = kFramePoint;
    polled_call(ctx, tm, f_06058AF4, kPerFrame);
    st16(kFramePoint, ld32(kScreenWidth) >> 1);
    st16(kFramePoint + 2, ld32(kScreenHeight) >> 1);
    ctx.r[4] = 0;
    ctx.r[5] = kFramePoint;
    polled_call(ctx, tm, f_06058AB8, kPerFrame);
    polled_call(ctx, tm, f_0600DB78, kPerFrame);
    st16(kDisplayListCount, 0);
    polled_call(ctx, tm, f_06005FC8, kPerFrame);
    polled_call(ctx, tm, f_06010460, kPerFrame);
    polled_call(ctx, tm, f_06058954, kPerFrame);
    // NBG0 and NBG1 move in 16.16, NBG2 in whole pixels kept to 16 bits.
    constexpr u32 kLongMoves[4][2] = {{0, 0}, {4, 4}, {16, 8}, {20, 12}};
    for (const auto& [view, velocity] : kLongMoves)
        st32(kScrollBlock + view, ld32(kScrollBlock + view) - ld32(kSceneDrift + velocity));
    st16(kScrollBlock + 32, lds16(kScrollBlock + 32) - ld32(kSceneDrift + 16));
    st16(kScrollBlock + 34, lds16(kScrollBlock + 34) - ld32(kSceneDrift + 20));
    polled_call(ctx, tm, f_0601F498, kPerFrame);
    polled_call(ctx, tm, f_0601FCAA, kPerFrame);
    st16(kVdp2Dirty, 1);
}

// One iteration from the loop head to the frame tail; false when the
// iteration left the routine through the runtime.
bool head_to_tail(SH2Context& ctx, const Timing& tm) {
    load_head_registers(ctx);
    const u32 sub_mode = ld8(kSubModeByte);
    if (sub_mode >= kSubModes) return true;
    const i32 offset = i32(lds16(kJumpTable + 2 * sub_mode));
    u32 step = 0;
    while (step < kSubModes && kOffsets[step] != offset)
        step++;
    if (step == kSubModes) {
        jump_via(ctx, kJumpBase + u32(offset));
        return false;
    }
    if (kSteps[step](ctx, tm) == Exit::frame_tail) return true;
    if (step >= kFirstBackward) branch_poll(ctx, tm);
    per_frame_block(ctx, tm);
    return true;
}

void player_start(SH2Context& ctx, const Timing& tm, u32 player) {
    if ((ld8(kPlayer1Pressed + 5 * player) & kStartBit) == 0) return;
    if ((ld16(kShipWord) & (0x10u << player)) == 0) return;
    st8(ctx.r[14] + player, 0);
    ctx.r[4] = kFirmwareStatusBuffer;
    service_call(ctx, tm, kInPlayService, kFrameTail);
    ctx.r[4] = player;
    if (service_call(ctx, tm, kStartVector, kFrameTail) == 0) return;
    st8(kCounterRedraw, 1);
    polled_call(ctx, tm, f_06012BF2, kFrameTail);
    one_arg(ctx, tm, f_06012E2A, player, kFrameTail);
    st8(kModeByte, kStartMode);
    st8(kSubModeByte, 0);
}

void frame_tail(SH2Context& ctx, const Timing& tm) {
    if (lds8(kStartEventByte) != 0) {
        st8(kModeByte, kEventMode);
        st8(kSubModeByte, 0);
    } else {
        ctx.r[14] = kFirmwareStatusBuffer;
        player_start(ctx, tm, 0);
        player_start(ctx, tm, 1);
    }
    polled_call(ctx, tm, f_0605D9CA, kFrameTail);
    ctx.r[4] = kPeripheralResults;
    ctx.r[5] = kPeripheralResults2;
    polled_call(ctx, tm, f_0605DE0C, kFrameTail);
    while ((ld8(kSystemHeld) & kHoldBit) != 0 && ld32(kFreezeSetting) != 0)
        branch_poll(ctx, tm);
    st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
    st32(kPlayFrameCounter, ld32(kPlayFrameCounter) + 1);
}

// The loop from the frame tail or from the loop test, until mode 14 ends;
// then the routine's frame comes down.
void run_loop(SH2Context& ctx, const Timing& tm, bool from_tail) {
    for (;;) {
        if (from_tail) frame_tail(ctx, tm);
        from_tail = true;
        if (ld8(kModeByte) != kMode) break;
        branch_poll(ctx, tm);
        if (!head_to_tail(ctx, tm)) return;
    }
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace
} // namespace late

// The routine's frame for the whole mode: r14 to r8 and PR saved, and the
// local slot that some steps use; the loop test takes it down again.
void f_0604E6AC(SH2Context& ctx) {
    enter(ctx, r_0604E6AC);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    jump(ctx, f_0604FBBC);
}

void f_0604E6C8(SH2Context& ctx) {
    enter(ctx, r_0604E6C8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    if (late::head_to_tail(ctx, tm)) jump(ctx, f_0604FAD4);
}

void f_0604FAD4(SH2Context& ctx) {
    enter(ctx, r_0604FAD4);
    late::run_loop(ctx, timing_at_entry(ctx, ModuleFamily::ArcadeMain), true);
}

void f_0604FBBC(SH2Context& ctx) {
    enter(ctx, r_0604FBBC);
    late::run_loop(ctx, timing_at_entry(ctx, ModuleFamily::ArcadeMain), false);
}

} // namespace p_stv
