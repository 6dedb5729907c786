// Sub-mode 0: the sequence's set-up in one frame. Sound, screens and both
// VDP libraries are started afresh, the picture is built black with the
// display off, the graphics of the sequence are loaded (with the English
// caption palette when English text is chosen), the scroll state is put at
// rest, and the demo-play run without players begins with one of the two
// openings, alternating from pass to pass.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/late_modes/late_modes_memory.h"
#include "recompiled/arcade/stv/memory_map.h"

namespace p_stv::late {
namespace {

constexpr u32 kAt = 0x0604E748;
constexpr u32 kVramConfig = 0x0606C1E0;
constexpr u32 kScreenControlValues = 0x0606C198;
constexpr u32 kScreenControlBytes = 72;
constexpr u32 kCyclePattern = 0x0606C27E;
constexpr u32 kBackColour = 0x0606C27C;
constexpr u32 kBackTable = 0x25E71800;

} // namespace

Exit sequence_set_up(SH2Context& ctx, const Timing& tm) {
    polled_call(ctx, tm, f_0600D78A, kAt);
    polled_call(ctx, tm, f_06011B64, kAt);
    ctx.r[4] = 0;
    polled_call(ctx, tm, f_0604B5CA, kAt);
    polled_call(ctx, tm, f_06010BA4, kAt);
    one_arg(ctx, tm, f_0605840C, kVdp1LibraryConfig, kAt);
    ctx.r[5] = 2;
    ctx.r[6] = 0;
    one_arg(ctx, tm, f_060585FA, 0, kAt);

    // The erase window's bottom-right corner, kept in 16 bits by the callee.
    ctx.r[5] = 0;
    ctx.r[6] = 0;
    ctx.r[7] = lds16(kScreenWidthLow) + 0xFFFF;
    push(ctx, lds16(kScreenHeightLow) + 0xFFFF);
    one_arg(ctx, tm, f_0605831A, 0, kAt);
    one_arg(ctx, tm, f_06058608, 0, kAt);
    one_arg(ctx, tm, f_06058600, 1, kAt);

    st32(kCameraX + 4, 0);
    st32(kCameraX, 0);
    st32(kCameraX + 8, 0x01000000);

    ctx.r[5] = 0x19F;
    ctx.r[6] = kBlack;
    ctx.r[7] = kBlack;
    push(ctx, kBlack);
    one_arg(ctx, tm, f_0605D668, 0, kAt);
    // Both pushed longs come off in the next call's delay slot.
    ctx.r[4] = kVramConfig;
    ctx.r[15] += 8;
    polled_call(ctx, tm, f_0605B3AC, kAt);

    ctx.r[1] = kScreenRegisterImage;
    ctx.r[2] = kScreenControlValues;
    ctx.r[0] = kScreenControlBytes;
    polled_call(ctx, tm, f_0605349C, kAt);
    st32(kLineColourImage, 0x25E6FFFC);
    ctx.r[4] = kCyclePattern;
    st32(kBackScreenImage, 0x25E6FFFE);
    polled_call(ctx, tm, f_0605C164, kAt);

    configure(ctx, tm, 4, kScrollScreens, kAt);
    configure(ctx, tm, 8, kScrollScreens, kAt);
    configure(ctx, tm, 16, kScrollScreens, kAt);
    configure(ctx, tm, 32, kScrollScreen3, kAt);
    polled_call(ctx, tm, f_060110EC, kAt);

    for (const auto& [mask, level] : kLayerPriorities)
        priority(ctx, tm, mask, level, kAt);
    // Colour-calculation mode, gradation and extended calculation off.
    for (u32 keep : {0xFEFFu, 0x7FFFu, 0xFBFFu}) {
        st8(kRegisterChanges, ld8(kRegisterChanges) | 0x80);
        st16(kColourCalculationImage, ld16(kColourCalculationImage) & keep);
    }

    one_arg(ctx, tm, f_0600DB6A, 41, kAt);
    for (u32 number : {31u, 168u, 166u, 167u})
        item(ctx, tm, number, kAt);
    if (ld32(kLanguageWord) != 0) {
        item(ctx, tm, 128, kAt);
        ctx.r[4] = 0x6E0;
        ctx.r[5] = 0;
        polled_call(ctx, tm, f_060384DA, kAt);
    }
    polled_call(ctx, tm, f_0605878A, kAt);
    one_arg(ctx, tm, f_0600DA48, 85, kAt);
    ctx.r[5] = 0;
    ctx.r[6] = 0;
    one_arg(ctx, tm, f_0605AF4C, 3, kAt);

    st16(kScrollBlock + 32, 0);
    st32(kScrollBlock + 16, 0);
    st32(kScrollBlock + 0, 0);
    st16(kScrollBlock + 34, 0);
    st32(kScrollBlock + 20, 0);
    st32(kScrollBlock + 4, 0);
    clear_steps();
    st32(kTextPlane, kTextCellsAt);

    ctx.r[4] = kBackTable;
    ctx.r[6] = kBackColour;
    ctx.r[5] = 1;
    polled_call(ctx, tm, f_0605D8BC, kAt);
    polled_call(ctx, tm, f_0601F334, kAt);
    polled_call(ctx, tm, f_060110CE, kAt);
    polled_call(ctx, tm, f_06005C88, kAt);
    polled_call(ctx, tm, f_060155F4, kAt);

    if (ld8(kBranchToggle) != 0) {
        st8(kSubModeByte, 1);
        st8(kBranchToggle, 0);
    } else {
        st8(kSubModeByte, 4);
        st8(kBranchToggle, 1);
    }
    st16(kShipWord, 0x0070);
    st16(kGameFlags, ld16(kGameFlags) | kDemoPlayBit);
    st16(kStartRequestWord, 0);
    st32(kSequenceTimer, 0);
    return Exit::frame_tail;
}

} // namespace p_stv::late
