// The stage 7 overlay's one routine, the stage set-up: the VDP2 screens
// programmed from the overlay's blocks, four layer entries opened, the
// stage's graphics and palettes loaded, the caption item by language, and the
// camera, its target and the scroll step the stage starts from. Stage 7 then
// runs on the main program's background and camera objects alone.
#include "recompiled/arcade/arcade_7/arcade_7.h"
#include "recompiled/arcade/overlay_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/stage_background/stage_view.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status_memory.h"
#include "runtime/core/frame.h"

namespace p_arcade_7 {

Routine r_060E0000{module, 0x060E0000, f_060E0000, 197};

namespace {
// The overlay image's set-up data.
constexpr u32 kCyclePatterns = 0x060E0284, kMapRegisters = 0x060E0294, kVramConfig = 0x060E02DC;
constexpr u32 kMapRegisterBytes = 72;
constexpr u32 kScrollStepStart = 0x060E051C, kBackgroundPrograms = 0x060E0528;
constexpr u32 kSecondItem = 0x060E086C, kFirstItem = 0x060E0874;
constexpr u32 kPalettes = 0x060E0884, kSpriteCharacters = 0x060E0918;
struct Layer {
    u32 config, description;
};
constexpr Layer kFirstLayer{0x060E0490, 0x060E07C8};
constexpr Layer kLayers[3] = {{0x060E02EC, 0x060E05DC}, {0x060E0378, 0x060E0680}, {0x060E0404, 0x060E0724}};

// Offsets from VDP2 register 0x70 of its image, which the routine keeps in r13.
constexpr u32 kRegisters70 = 0x060D0A9C;
constexpr u32 kLineColourAt = 56, kBackScreenAt = 60, kNbg1ZoomYAt = 28, kNbg1ZoomXAt = 24, kZoomControlAt = 40;

constexpr u32 kScreens[4] = {4, 8, 16, 1}; // NBG0, NBG1, NBG2, RBG0
constexpr u32 kPriorities[7][2] = {{0x0D00, 5}, {0x0200, 2}, {1, 3}, {4, 5}, {8, 4}, {16, 1}, {32, 7}};
constexpr u32 kBackScreenColour = 0x8000;
constexpr u32 kItemOriginal = 47, kItemTranslated = 0x80, kPaletteIndex = 0x06E0;

// A layer entry opened by the main program's layer set-up.
void open_layer(const arcade_overlay::Calls& s, const Layer& l, u32 at) {
    s.call(p_stv::f_06021D00, at, l.config, l.description, 0, 0xFFFFFFFF);
}
} // namespace

void f_060E0000(SH2Context& ctx) {
    enter(ctx, r_060E0000);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const arcade_overlay::Calls s{ctx, tm, r_060E0000.address};
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st16(r[15], kBackScreenColour);

    s.call(p_stv::f_06010BA4, 0x0E);
    s.call(p_stv::f_0605B3AC, 0x16, kVramConfig);
    s.call(p_stv::f_0602212A, 0x1C);
    // The byte copy: r0 bytes, r1 to, r2 from.
    r[2] = kMapRegisters;
    s.call_r1_r0(p_stv::f_0605349C, 0x28, p_stv::kScreenRegisterImage, kMapRegisterBytes);
    r[13] = kRegisters70;
    st32(r[13] + kLineColourAt, 0x25E6FFFC);
    st32(r[13] + kBackScreenAt, 0x25E6FFFE);
    st32(r[13] + kNbg1ZoomYAt, 0x00010000);
    st32(r[13] + kNbg1ZoomXAt, 0x00010000);
    s.call(p_stv::f_0605C2A4, 0x44, 0x25E6FF00, 1, 1, 0);
    s.call(p_stv::f_0605C164, 0x4C, kCyclePatterns);
    s.call(p_stv::f_0605D8BC, 0x58, 0x25E7FFFE, 1, r[15]);
    u32 at = 0x60;
    for (u32 screen : kScreens) {
        s.call(p_stv::f_0605B820, at, screen, p_stv::kClosingScreenConfig);
        at += 6;
    }
    s.call(p_stv::f_06012EDC, 0x7C);
    open_layer(s, kFirstLayer, 0x88);
    s.call(p_stv::f_0601F334, 0x8E);
    s.call(p_stv::f_0600DB3C, 0x96, kPalettes);
    if (ld32(p_stv::kLanguageWord) == 0) {
        s.call(p_stv::f_0601147C, 0x124, kItemOriginal);
    } else {
        s.call(p_stv::f_0601147C, 0x12E, kItemTranslated);
        s.call(p_stv::f_060384DA, 0x138, kPaletteIndex, 1);
    }
    s.call(p_stv::f_060111B0, 0x140, kFirstItem);
    at = 0x148;
    for (const auto& [mask, priority] : kPriorities) {
        s.call(p_stv::f_0605B17C, at, mask, priority);
        at += 6;
    }
    at = 0x17A;
    for (const Layer& l : kLayers) {
        open_layer(s, l, at);
        at += 10;
    }
    s.call(p_stv::f_060111B0, 0x1A2, kSecondItem);
    s.call(p_stv::f_0600DA22, 0x1AA, kSpriteCharacters);
    st32(p_stv::kWaitScriptStart, ld32(kBackgroundPrograms));
    st32(p_stv::kFrameScriptStart, ld32(kBackgroundPrograms + 4));
    st16(r[13] + kZoomControlAt, 0x0101);
    s.call(p_stv::f_0605AF4C, 0x1C4, 3, 0, 0);
    s.call(p_stv::f_0605ADF4, 0x1CC, 5);

    p_stv::stage_background::open_stage_view(kScrollStepStart);
    r[0] = p_stv::kScrollStepXYZ;
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_arcade_7
