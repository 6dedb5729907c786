// Stage 4's set-up, run once by the stage dispatcher before the stage's
// objects exist: the VDP2 screens programmed, the first three scenery
// entries opened (two with their layer handlers), the graphics loaded, the
// stage message or the caption, and the camera, course and scripts given
// their start values.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_arcade_3 {

// Runs straight through once, handing the image's tables to the library routines and then storing
// the start values of the shared stage variables. The screens are configured first, then the
// scenery entries are opened, and install gives the second and third their layer handlers. The
// language word and the mode byte each choose between two calls on the way. The back screen colour
// is passed by address, so it lives in a long reserved on the emulated stack for the whole
// routine.
Routine r_060E0954{module, 0x060E0954, f_060E0954, 226};

namespace {
// The image's set-up data.
constexpr u32 kScrollStepStart = 0x060E7100, kCyclePatterns = 0x060E710C, kScreenValues = 0x060E713C;
// The tables lie end to end in the image: 72 bytes from 0x060E713C finish at 0x060E7184, where
// kVramRecord starts, so a larger count would run into it.
constexpr u32 kScreenValueBytes = 72, kVramRecord = 0x060E7184;
// These are addresses of cells that hold the script pointers, so each is read with ld32 before
// use.
constexpr u32 kStageScriptAStart = 0x060E8194, kStageScriptBStart = 0x060E819C, kThirdEntryScript = 0x060E81A0;

struct Opening {
    u32 config, layout;
};
constexpr Opening kFirstEntry{0x060E7450, 0x060E9CF4};
constexpr Opening kOpeningLayer{0x060E7194, 0x060E9730};
constexpr Opening kApproachingLayer{0x060E7338, 0x060E9A64};

// Addresses in the emulated program, not host function pointers, because they are stored in a
// 32-bit field of the entry.
constexpr u32 kOpeningLayerHandler = 0x060E044C, kApproachingLayerHandler = 0x060E05BC;
constexpr u32 kBackScreenColour = 0x8000;
constexpr u32 kItemOriginal = 55, kItemTranslated = 128, kPaletteIndex = 0x6E0;
constexpr u32 kScreens[4] = {4, 8, 16, 1}; // NBG0, NBG1, NBG2, RBG0
// A mask can name several planes at once: 0xD00 is 0x800 + 0x400 + 0x100, and all three get
// priority 5. On the VDP2 a higher number is in front, so NBG2 at 5 covers NBG0 at 4 and NBG1 at
// 3.
constexpr u32 kPriorities[6][2] = {{0xD00, 5}, {0x200, 3}, {4, 4}, {8, 3}, {16, 5}, {32, 6}};

// An entry that could not be opened comes back as 0 and is skipped, and set-up carries on without
// that layer's handler.
void install(u32 e, u32 handler, u32 ground_kind) {
    if (e == 0) return;
    st32(e + entry::kHandler, handler);
    st8(e + entry::kHandlerControl, entry::kHandlerOn);
    st16(e + entry::kGroundKind, ground_kind);
}
} // namespace

void f_060E0954(SH2Context& ctx) {
    pr_frame(ctx, r_060E0954, [](const Calls& c) {
        SH2Context& ctx = c.ctx;
        // Four bytes of emulated stack, because the back screen call below takes the colour's
        // address. The matching add at the end must stay, or the stack pointer would be off when
        // the frame is undone.
        ctx.r[15] -= 4;
        const u32 colour = ctx.r[15];
        st16(colour, kBackScreenColour);
        c.call(p_stv::f_06010BA4, 0x0E);
        c.call(p_stv::f_0605B3AC, 0x16, kVramRecord);
        c.call(p_stv::f_0602212A, 0x1C);
        // The bare call takes no argument list, so its inputs go straight into r0 to r2 and
        // nothing may change them before it.
        ctx.r[0] = kScreenValueBytes;
        ctx.r[1] = kScreenRegisterImage;
        ctx.r[2] = kScreenValues;
        c.bare(p_stv::f_0605349C, 0x26);
        // The VRAM address is the value being stored here, not the place written to.
        st32(kLineColourImage, 0x25E6FFFC);
        c.call(p_stv::f_0605C164, 0x30, kCyclePatterns);
        c.call(p_stv::f_0605D8BC, 0x3C, 0x25E7FFFE, 1, colour);
        c.call(p_stv::f_0605C2A4, 0x48, 0x25E5FF00, 1, 1, 0);
        // The second argument is the call's offset in the routine, so each pass needs its own:
        // 0x52, 0x58, 0x5E and 0x64.
        u32 at = 0x52;
        for (u32 screen : kScreens) {
            c.call(p_stv::f_0605B820, at, screen, kClosingScreenConfig);
            at += 6;
        }
        c.call(p_stv::f_06012EDC, 0x6C);
        c.call(p_stv::f_06021D00, 0x78, kFirstEntry.config, kFirstEntry.layout, 0, 0xFFFFFFFF);
        c.call(p_stv::f_0601F334, 0x7E);
        c.call(p_stv::f_0600DB6A, 0x86, 2);
        if (ld32(kLanguageWord) == 0) {
            c.call(p_stv::f_0601147C, 0x94, kItemOriginal);
        } else {
            c.call(p_stv::f_0601147C, 0x9C, kItemTranslated);
            c.call(p_stv::f_060384DA, 0xA6, kPaletteIndex, 1);
        }
        if (ld8(kModeByte) == kPlayModeByte)
            c.call(p_stv::f_060365C8, 0xB4, 0);
        else
            c.call(p_stv::f_060208C4, 0xBC);
        at = 0xC6;
        for (const auto& [mask, priority] : kPriorities) {
            c.call(p_stv::f_0605B17C, at, mask, priority);
            at += 8;
        }
        install(c.call(p_stv::f_06021D00, 0x102, kOpeningLayer.config, kOpeningLayer.layout, 0, 0xFFFFFFFF),
                kOpeningLayerHandler, 4);
        install(c.call(p_stv::f_06021D00, 0x11E, kApproachingLayer.config, kApproachingLayer.layout,
                       ld32(kThirdEntryScript), 0xFFFFFFFF),
                kApproachingLayerHandler, 1);
        c.call(p_stv::f_0600DA48, 0x13A, 12);
        st32(kStageScriptB, ld32(kStageScriptBStart));
        st32(kStageScriptA, ld32(kStageScriptAStart));
        st16(kZoomControlImage, 0x0101);
        // An increment of 1.0 in 16.16 fixed point, which shows NBG1 at its normal size.
        st32(kNbg1IncrementY, 0x00010000);
        st32(kNbg1IncrementX, 0x00010000);
        c.call(p_stv::f_060110AA, 0x15E, 0x25E72000, 2048, 0);
        c.call(p_stv::f_0605AF4C, 0x16A, 3, 0, 0);
        c.call(p_stv::f_0605ADF4, 0x172, 4);
        c.call(p_stv::f_060135F4, 0x17A, 4);
        st8(kShadowFlag, 0xFF);
        st16(kVdp2Dirty, 1);
        st32(kCameraTarget + 4, 0);
        st32(kCameraTarget, 0);
        st32(kCameraPosition + 4, 0);
        st32(kCameraPosition, 0);
        // The camera starts at 256 * 65536 and its target at 384 * 65536 on the third axis, with
        // the other two at 0, so it looks straight along that axis.
        st32(kCameraPosition + 8, 0x01000000);
        st32(kCameraTarget + 8, 0x01800000);
        st32(kCameraMode, 2);
        st32(kScrollSpeedStep, 0);
        st32(kScrollSpeedTarget, 0);
        st32(kScrollSpeed, 0);
        copy_longs(kScrollStepXYZ, kScrollStepStart, 12);
        ctx.r[15] += 4;
    });
}

} // namespace p_arcade_3
