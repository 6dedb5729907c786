// Sub-modes 1 to 6: the two openings and the object scene after them. The
// opening of sub-modes 1 to 3 fades the sprite layer in over objects and
// shows a page; that of sub-modes 4 and 5 shows a page from black; sub-mode 6
// clears the objects, rebuilds the scroll screens black and fades a second
// object scene in and out. The page is a message (English text) or a pair of
// VDP2 graphics items.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/late_modes/late_modes_memory.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv::late {
namespace {

constexpr u32 kOpeningObjectsAt = 0x0604E9D2;
constexpr u32 kOpeningPageAt = 0x0604EA94;
constexpr u32 kOpeningFadeOutAt = 0x0604EAFE;
constexpr u32 kPageFadeInAt = 0x0604EB42;
constexpr u32 kPageHoldAt = 0x0604EBD6;
constexpr u32 kObjectSceneAt = 0x0604EC00;

constexpr u32 kSpriteLayer = 0x100;
constexpr u32 kScrollLayers = 0x9F;
constexpr u32 kAllLayers = 0x19F;
constexpr u32 kSetA = 0, kSetB = 1;
constexpr u32 kFadeFrames = 30;

constexpr u32 kOpeningList = 0x0606CAE8;
constexpr u32 kSceneList = 0x0606CDE8;
constexpr u32 kPictureRecord = 0x0606C2A0;
constexpr u32 kTextRecord = 0x0606C32C;
constexpr u32 kPageCycles = 0x0606C28E;
constexpr u32 kSceneCycles = 0x0606C8F4;
constexpr u32 kPageCells = 0x25E62000;
constexpr u32 kPageCellCount = 0x700;
constexpr u32 kBlankCell = 0x0A00;

// The page on NBG0 from its record, with the cycle pattern of the pages.
void set_up_page(SH2Context& ctx, const Timing& tm, u32 message, u32 first_item, u32 ret) {
    configure(ctx, tm, 4, page_picture(ctx, tm, message, first_item, ret), ret);
    one_arg(ctx, tm, f_0605C164, kPageCycles, ret);
}

} // namespace

u32 page_picture(SH2Context& ctx, const Timing& tm, u32 message, u32 first_item, u32 ret) {
    if (ld32(kLanguageWord) != 0) {
        ctx.r[4] = kPageCells;
        ctx.r[5] = kPageCellCount;
        ctx.r[6] = kBlankCell;
        polled_call(ctx, tm, f_060110BC, ret);
        one_arg(ctx, tm, f_06038344, message, ret);
        return kTextRecord;
    }
    item(ctx, tm, first_item, ret);
    item(ctx, tm, first_item + 1, ret);
    return kPictureRecord;
}

Exit opening_objects(SH2Context& ctx, const Timing& tm) {
    if (count_frame() == 1) {
        // Each call sees its own long on top; both come off after the second.
        ctx.r[4] = kSetB;
        ctx.r[5] = kSpriteLayer;
        ctx.r[6] = ctx.r[7] = kBlack;
        push(ctx, kBlack);
        polled_call(ctx, tm, f_0605D668, kOpeningObjectsAt);
        ctx.r[4] = kSetA;
        ctx.r[5] = kScrollLayers;
        ctx.r[6] = ctx.r[7] = 0;
        push(ctx, 0);
        polled_call(ctx, tm, f_0605D668, kOpeningObjectsAt);
        ctx.r[15] += 8;
        return Exit::per_frame;
    }
    fade(ctx, tm, kSetB, kFadeFrames, kOffsetsBlack, kOffsetsZero, kOpeningObjectsAt);
    spawn(ctx, tm, kOpeningList, kOpeningObjectsAt);
    advance_sub_mode();
    return Exit::per_frame;
}

Exit opening_page(SH2Context& ctx, const Timing& tm) {
    if (count_frame() >= i32(ctx.r[5])) {
        set_up_page(ctx, tm, 2, 0xB8, kOpeningPageAt);
        advance_sub_mode();
    }
    if (timer() == 64) fade(ctx, tm, kSetB, 8, kOffsetsZero, kTintColour, kOpeningPageAt);
    return Exit::per_frame;
}

Exit opening_fade_out(SH2Context& ctx, const Timing& tm) {
    const i32 t = count_frame();
    if (t == 152) fade(ctx, tm, kSetB, 8, kTintColour, kOffsetsBlack, kOpeningFadeOutAt);
    if (timer() >= 161) {
        fade(ctx, tm, kSetA, kFadeFrames, kOffsetsZero, kOffsetsBlack, kOpeningFadeOutAt);
        st8(kSubModeByte, 6);
        st32(kSequenceTimer, 0);
    }
    return Exit::per_frame;
}

Exit page_fade_in(SH2Context& ctx, const Timing& tm) {
    set_up_page(ctx, tm, 0, 0xB6, kPageFadeInAt);
    fade(ctx, tm, kSetA, kFadeFrames, kOffsetsBlack, kOffsetsZero, kPageFadeInAt);
    advance_sub_mode();
    return Exit::per_frame;
}

Exit page_hold(SH2Context& ctx, const Timing& tm) {
    if (count_frame() >= i32(ctx.r[5])) {
        fade(ctx, tm, kSetA, kFadeFrames, kOffsetsZero, kOffsetsBlack, kPageHoldAt);
        advance_sub_mode();
    }
    return Exit::per_frame;
}

Exit object_scene(SH2Context& ctx, const Timing& tm) {
    if (count_frame() == 32) {
        polled_call(ctx, tm, f_06005C50, kObjectSceneAt);
        polled_call(ctx, tm, f_060155F4, kObjectSceneAt);
        set_offsets(ctx, tm, kSetA, kAllLayers, kBlack, kBlack, kBlack, kObjectSceneAt);
        for (u32 code : {4u, 8u, 16u})
            configure(ctx, tm, code, kScrollScreens, kObjectSceneAt);
        one_arg(ctx, tm, f_0605C164, kSceneCycles, kObjectSceneAt);
    }
    if (timer() == 33) {
        spawn(ctx, tm, kSceneList, kObjectSceneAt);
        fade(ctx, tm, kSetA, kFadeFrames, kOffsetsBlack, kOffsetsZero, kObjectSceneAt);
    }
    if (timer() >= 212) {
        fade(ctx, tm, kSetA, kFadeFrames, kOffsetsZero, kOffsetsBlack, kObjectSceneAt);
        advance_sub_mode();
    }
    return Exit::per_frame;
}

} // namespace p_stv::late
