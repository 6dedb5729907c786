// Sub-modes 20 and 21: the scene after the third caption, built under a fade
// from black, then a camera run forward and upwards over its last 61 frames,
// after which the page of the zoom-out is set up.
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/late_modes/late_modes_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv::late {
namespace {

// Both steps run once a frame and count in the sequence timer. camera_scene waits until that count
// reaches the limit in r4, builds its scene in one frame and advances the sub-mode; camera_run
// then moves the camera, writes the next page's settings and stores sub-mode 22. Each clears the
// timer as it leaves, so the step that follows counts from 1.
constexpr u32 kSceneAt = 0x0604F6DA;
constexpr u32 kRunAt = 0x0604F7F4;
constexpr u32 kScenePriorities[4][2] = {{0x100, 2}, {4, 3}, {8, 3}, {16, 4}};

} // namespace

Exit camera_scene(SH2Context& ctx, const Timing& tm) {
    if (count_frame() < i32(ctx.r[4])) return Exit::per_frame;
    polled_call(ctx, tm, f_06005C50, kSceneAt);
    polled_call(ctx, tm, f_060155F4, kSceneAt);
    fade(ctx, tm, 0, 30, kOffsetsBlack, kOffsetsZero, kSceneAt);
    for (u32 code : {4u, 8u, 16u})
        configure(ctx, tm, code, kScrollScreens, kSceneAt);
    one_arg(ctx, tm, f_0600DA56, 83, kSceneAt);
    if (ld32(kLanguageWord) != 0) {
        item(ctx, tm, 0x9B, kSceneAt);
    } else {
        item(ctx, tm, 0xB2, kSceneAt);
        item(ctx, tm, 0xB3, kSceneAt);
    }
    one_arg(ctx, tm, f_0600DB6A, 47, kSceneAt);
    one_arg(ctx, tm, f_0605C164, 0x0606C8F4, kSceneAt);
    for (const auto& [mask, level] : kScenePriorities)
        priority(ctx, tm, mask, level, kSceneAt);
    one_arg(ctx, tm, f_0600DA48, 84, kSceneAt);
    // Caption scene 3 left steps 0xC000, 0x30000 and 12 in entries 0, 2 and 4, which would
    // otherwise stay set in this scene.
    clear_steps();
    spawn(ctx, tm, 0x0606CD98, kSceneAt);
    advance_sub_mode();
    return Exit::per_frame;
}

Exit camera_run(SH2Context& ctx, const Timing& tm) {
    // Counts 420 to 480 each move the camera, 61 times in all: 0x3D00000 is added at +8 and
    // 0x16E0000 at +4. Frame 480 still moves it before the page is set up below.
    if (count_frame() >= 420) {
        st32(kCameraX + 8, ld32(kCameraX + 8) + 0x100000);
        st32(kCameraX + 4, ld32(kCameraX + 4) + 0x60000);
    }
    if (timer() < 480) return Exit::per_frame;
    polled_call(ctx, tm, f_06005C50, kRunAt);
    polled_call(ctx, tm, f_060155F4, kRunAt);
    set_offsets(ctx, tm, 0, 0x19F, 0, 0, 0, kRunAt);
    configure(ctx, tm, 8, kScrollScreens, kRunAt);
    configure(ctx, tm, 16, kScrollScreens, kRunAt);
    if (ld32(kLanguageWord) != 0) {
        item(ctx, tm, 0x9C, kRunAt);
        configure(ctx, tm, 4, 0x0606C9D0, kRunAt);
        one_arg(ctx, tm, f_0605C164, 0x0606C914, kRunAt);
        st32(kScrollBlock + 16, 0);
        st32(kScrollBlock + 0, 0);
    } else {
        item(ctx, tm, 0xB4, kRunAt);
        item(ctx, tm, 0xB5, kRunAt);
        configure(ctx, tm, 4, 0x0606C944, kRunAt);
        one_arg(ctx, tm, f_0605C164, 0x0606C904, kRunAt);
        st32(kScrollBlock + 16, 0x100000);
        st32(kScrollBlock + 0, 0x100000);
    }
    // With the longs at +0 and +16 set by the language branch, this completes all six longs of the
    // block.
    for (u32 at : {12u, 8u, 20u, 4u})
        st32(kScrollBlock + at, 0);
    st8(kSubModeByte, 22);
    st32(kSequenceTimer, 0);
    return Exit::per_frame;
}

} // namespace p_stv::late
