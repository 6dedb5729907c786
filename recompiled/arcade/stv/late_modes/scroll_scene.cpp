// Sub-modes 7 to 9: a scene of three scroll screens placed so that the
// picture's bottom line is the same map line whatever the screen height,
// held still, then scrolled upwards until each screen reaches its bound; a
// fade-out, and the text page of the board clock's year (default language)
// or a message (English) on four screens.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv::late {
namespace {

constexpr u32 kSetUpAt = 0x0604ECCC;
constexpr u32 kHoldAt = 0x0604EF16;
constexpr u32 kRunAt = 0x0604EF84;

constexpr u32 kMusic = 0x805A;
constexpr u32 kSceneCycles = 0x0606C3B8;
constexpr u32 kSceneScreens[3][2] = {{4, 0x0606C3C8}, {8, 0x0606C454}, {16, 0x0606C4E0}};
constexpr u32 kSceneList = 0x0606CB08;
constexpr u32 kPageScreens = 0x0606C10C;
constexpr u32 kPageScreen3 = 0x0606C1F0;
constexpr u32 kPictureRecord = 0x0606C2A0;
constexpr u32 kTextRecord = 0x0606C32C;
constexpr u32 kPageCycles = 0x0606C28E;
constexpr u32 kPageCells = 0x25E62000;
constexpr u32 kYearCell = 0x25E7E128;
constexpr u32 kClockRecord = 0x060D1FF4;  // peripheral_work: the latest clock record
constexpr u32 kUnsignedToDouble = 0x06053E5C;
constexpr u32 kCellBlock = 0x0604FBE0;

void clear_velocity() {
    for (u32 k = 0; k < 6; k++)
        st32(kScrollVelocity + 4 * k, 0);
}

// (512 - H) in 16.16, through the program's double routines on the stack.
u32 map_bottom_position(SH2Context& ctx, const Timing& tm) {
    const u32 s = ctx.r[15];
    ctx.r[15] = s - 16;
    ctx.r[0] = 512 - ld32(kScreenHeight);
    push(ctx, s - 16);
    polled_via(ctx, tm, kUnsignedToDouble, kSetUpAt);
    push(ctx, 0);
    push(ctx, 0x40F00000);  // 65536.0
    push(ctx, s - 8);
    polled(ctx, tm, f_06053CEC, kSetUpAt);
    polled(ctx, tm, f_06053B68, kSetUpAt);
    return ctx.r[0];
}

} // namespace

Exit scroll_scene_set_up(SH2Context& ctx, const Timing& tm) {
    if (count_frame() < i32(ctx.r[4])) return Exit::per_frame;
    ctx.r[4] = kMusic;
    polled(ctx, tm, f_06011A48, kSetUpAt);
    ctx.r[4] = 85;
    polled(ctx, tm, f_0600DA56, kSetUpAt);
    ctx.r[4] = 80;
    polled(ctx, tm, f_0600DA48, kSetUpAt);
    ctx.r[4] = 42;
    polled(ctx, tm, f_0600DB6A, kSetUpAt);
    ctx.r[4] = kSceneCycles;
    polled(ctx, tm, f_0605C164, kSetUpAt);
    for (const auto& [code, record] : kSceneScreens) {
        ctx.r[4] = code;
        ctx.r[5] = record;
        through(ctx, tm, 10, f_0605B820, 0x0605B820, kSetUpAt);
    }
    constexpr u32 kPriorities[7][2] = {{0x100, 5}, {0x200, 4}, {0xC00, 3}, {4, 5}, {8, 5}, {16, 5}, {32, 6}};
    for (const auto& [mask, priority] : kPriorities) {
        ctx.r[4] = mask;
        ctx.r[5] = priority;
        polled(ctx, tm, f_0605B17C, kSetUpAt);
    }
    st16(kScrollBlock + 32, 0);
    st32(kScrollBlock + 16, 0);
    st32(kScrollBlock + 0, 0);
    st32(kScrollBlock + 4, map_bottom_position(ctx, tm));
    st32(kScrollBlock + 20, map_bottom_position(ctx, tm));
    st16(kScrollBlock + 34, 448 - ld32(kScreenHeight));
    clear_velocity();
    for (u32 item : {0xA9u, 0xAAu, 0xABu}) {
        ctx.r[4] = item;
        through(ctx, tm, 8, f_06011266, 0x06011266, kSetUpAt);
    }
    polled(ctx, tm, f_06005C50, kSetUpAt);
    polled(ctx, tm, f_060155F4, kSetUpAt);
    ctx.r[4] = kSceneList;
    ctx.r[5] = 208;
    ctx.r[6] = 48;
    polled(ctx, tm, f_0602EA3E, kSetUpAt);
    fade(ctx, tm, 0, 30, kOffsetsBlack, kOffsetsZero, kSetUpAt);
    st8(kSubModeByte, 8);
    st32(kSequenceTimer, 0);
    return Exit::frame_tail;
}

Exit scroll_scene_hold(SH2Context&, const Timing&) {
    if (count_frame() < 60) return Exit::per_frame;
    st32(kScrollVelocity + 4, 0x00018000);
    st32(kScrollVelocity + 12, 0x00014000);
    st32(kScrollVelocity + 20, 1);
    advance_sub_mode();
    return Exit::per_frame;
}

Exit scroll_scene_run(SH2Context& ctx, const Timing& tm) {
    if (i32(ld32(kScrollBlock + 4)) < 0x00900000) st32(kScrollVelocity + 4, 0);
    if (i32(ld32(kScrollBlock + 20)) < 16) st32(kScrollVelocity + 12, 0);
    if (ld16(kScrollBlock + 34) < 16) st32(kScrollVelocity + 20, 0);
    if (count_frame() == 180) fade(ctx, tm, 0, 30, kOffsetsZero, kOffsetsBlack, kRunAt);
    if (timer() < 212) return Exit::per_frame;

    polled(ctx, tm, f_06005C50, kRunAt);
    polled(ctx, tm, f_060155F4, kRunAt);
    u32 record;
    if (ld32(kLanguageWord) != 0) {
        ctx.r[4] = kPageCells;
        ctx.r[5] = 0x700;
        ctx.r[6] = 0x0A00;
        polled(ctx, tm, f_060110BC, kRunAt);
        ctx.r[4] = 1;
        polled(ctx, tm, f_06038344, kRunAt);
        record = kTextRecord;
    } else {
        for (u32 item : {0xBAu, 0xBBu}) {
            ctx.r[4] = item;
            through(ctx, tm, 8, f_06011266, 0x06011266, kRunAt);
        }
        record = kPictureRecord;
    }
    const u32 screens[4][2] = {{4, record}, {8, kPageScreens}, {16, kPageScreens}, {32, kPageScreen3}};
    for (const auto& [code, screen_record] : screens) {
        ctx.r[4] = code;
        ctx.r[5] = screen_record;
        through(ctx, tm, 10, f_0605B820, 0x0605B820, kRunAt);
    }
    ctx.r[4] = kPageCycles;
    polled(ctx, tm, f_0605C164, kRunAt);
    fade(ctx, tm, 0, 30, kOffsetsBlack, kOffsetsZero, kRunAt);
    st16(kScrollBlock + 32, 0);
    st32(kScrollBlock + 16, 0);
    st32(kScrollBlock + 0, 0);
    st16(kScrollBlock + 34, 0);
    st32(kScrollBlock + 20, 0);
    st32(kScrollBlock + 4, 0);
    clear_velocity();
    advance_sub_mode();
    if (ld32(kLanguageWord) == 0) {
        ctx.r[4] = kYearCell;
        ctx.r[5] = ld8(ld32(kClockRecord) + 5) & 15;
        polled_via(ctx, tm, kCellBlock, kRunAt);
        ctx.r[4] = ctx.r[0];
        ctx.r[5] = 10;
        polled_via(ctx, tm, kCellBlock, kRunAt);
    }
    return Exit::per_frame;
}

} // namespace p_stv::late
