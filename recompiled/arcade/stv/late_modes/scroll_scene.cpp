// Sub-modes 7 to 9: a scene of three scroll screens placed so that the
// picture's bottom line is the same map line whatever the screen height,
// held still, then scrolled upwards until each screen reaches its bound; a
// fade-out, and the text page of the board clock's year (default language)
// or a message (English) on four screens.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/late_modes/late_modes_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/system_library/system_library_memory.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv::late {
namespace {

constexpr u32 kSetUpAt = 0x0604ECCC;
constexpr u32 kRunAt = 0x0604EF84;

constexpr u32 kMusic = 0x805A;
constexpr u32 kSceneCycles = 0x0606C3B8;
constexpr u32 kSceneScreens[3][2] = {{4, 0x0606C3C8}, {8, 0x0606C454}, {16, 0x0606C4E0}};
constexpr u32 kSceneList = 0x0606CB08;
constexpr u32 kPageCycles = 0x0606C28E;
constexpr u32 kYearCell = 0x25E7E128;

} // namespace

u32 to_fixed(SH2Context& ctx, const Timing& tm, u32 pixels, u32 ret) {
    const u32 s = ctx.r[15];
    ctx.r[0] = pixels;
    ctx.r[15] = s - 16;
    push(ctx, s - 16);
    polled_call(ctx, tm, f_06053E5C, ret);
    push(ctx, 0);
    push(ctx, 0x40F00000); // 65536.0
    push(ctx, s - 8);
    polled_call(ctx, tm, f_06053CEC, ret);
    polled_call(ctx, tm, f_06053B68, ret);
    return ctx.r[0];
}

u32 height_position(SH2Context& ctx, const Timing& tm, u32 base, u32 ret) {
    return to_fixed(ctx, tm, base - ld32(kScreenHeight), ret);
}

Exit scroll_scene_set_up(SH2Context& ctx, const Timing& tm) {
    if (count_frame() < i32(ctx.r[4])) return Exit::per_frame;
    one_arg(ctx, tm, f_06011A48, kMusic, kSetUpAt);
    one_arg(ctx, tm, f_0600DA56, 85, kSetUpAt);
    one_arg(ctx, tm, f_0600DA48, 80, kSetUpAt);
    one_arg(ctx, tm, f_0600DB6A, 42, kSetUpAt);
    one_arg(ctx, tm, f_0605C164, kSceneCycles, kSetUpAt);
    for (const auto& [code, record] : kSceneScreens)
        configure(ctx, tm, code, record, kSetUpAt);
    for (const auto& [mask, level] : kLayerPriorities)
        priority(ctx, tm, mask, level, kSetUpAt);
    st16(kScrollBlock + 32, 0);
    st32(kScrollBlock + 16, 0);
    st32(kScrollBlock + 0, 0);
    st32(kScrollBlock + 4, height_position(ctx, tm, 512, kSetUpAt));
    st32(kScrollBlock + 20, height_position(ctx, tm, 512, kSetUpAt));
    st16(kScrollBlock + 34, 448 - ld32(kScreenHeight));
    clear_steps();
    for (u32 number : {0xA9u, 0xAAu, 0xABu})
        item(ctx, tm, number, kSetUpAt);
    polled_call(ctx, tm, f_06005C50, kSetUpAt);
    polled_call(ctx, tm, f_060155F4, kSetUpAt);
    spawn(ctx, tm, kSceneList, kSetUpAt);
    fade(ctx, tm, 0, 30, kOffsetsBlack, kOffsetsZero, kSetUpAt);
    st8(kSubModeByte, 8);
    st32(kSequenceTimer, 0);
    return Exit::frame_tail;
}

Exit scroll_scene_hold(SH2Context&, const Timing&) {
    if (count_frame() < 60) return Exit::per_frame;
    st32(kSceneDrift + 4, 0x00018000);
    st32(kSceneDrift + 12, 0x00014000);
    st32(kSceneDrift + 20, 1);
    advance_sub_mode();
    return Exit::per_frame;
}

Exit scroll_scene_run(SH2Context& ctx, const Timing& tm) {
    if (i32(ld32(kScrollBlock + 4)) < 0x00900000) st32(kSceneDrift + 4, 0);
    if (i32(ld32(kScrollBlock + 20)) < 16) st32(kSceneDrift + 12, 0);
    if (ld16(kScrollBlock + 34) < 16) st32(kSceneDrift + 20, 0);
    if (count_frame() == 180) fade(ctx, tm, 0, 30, kOffsetsZero, kOffsetsBlack, kRunAt);
    if (timer() < 212) return Exit::per_frame;

    polled_call(ctx, tm, f_06005C50, kRunAt);
    polled_call(ctx, tm, f_060155F4, kRunAt);
    const u32 record = page_picture(ctx, tm, 1, 0xBA, kRunAt);
    const u32 screens[4][2] = {{4, record}, {8, kScrollScreens}, {16, kScrollScreens}, {32, kScrollScreen3}};
    for (const auto& [code, screen_record] : screens)
        configure(ctx, tm, code, screen_record, kRunAt);
    one_arg(ctx, tm, f_0605C164, kPageCycles, kRunAt);
    fade(ctx, tm, 0, 30, kOffsetsBlack, kOffsetsZero, kRunAt);
    st16(kScrollBlock + 32, 0);
    st32(kScrollBlock + 16, 0);
    st32(kScrollBlock + 0, 0);
    st16(kScrollBlock + 34, 0);
    st32(kScrollBlock + 20, 0);
    st32(kScrollBlock + 4, 0);
    clear_steps();
    advance_sub_mode();
    if (ld32(kLanguageWord) == 0) {
        ctx.r[4] = kYearCell;
        ctx.r[5] = ld8(ld32(syslib::periph::kClockRead) + 5) & 15;
        polled_call(ctx, tm, f_0604FBE0, 0x0604F086);
        ctx.r[4] = ctx.r[0];
        ctx.r[5] = 10;
        polled_call(ctx, tm, f_0604FBE0, 0x0604F08C);
    }
    return Exit::per_frame;
}

} // namespace p_stv::late
