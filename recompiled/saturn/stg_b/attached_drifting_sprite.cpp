// The drifting attached sprite: hangs on a background layer, wanders along a
// movement script whose speed drifts at random every 64 frames, is drawn
// while on screen, and ends once it has been seen and then left the view.
#include "recompiled/saturn/stg_b/attached_objects.h"

#include <iterator>

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b {

// Runs one sprite slot, one frame per call. Phase 0 links the slot to a background layer and fills
// its fields, and control then goes straight on to the phase 1 step in the same call. That step
// follows the layer, then either drifts, moves and draws the sprite or just projects it while it
// is out of view. The state lives in the slot at s, where a kind byte of 0 ends the object, and a
// latch in the slot holds back the bounds test until the sprite has been seen or has passed below.
Routine r_060E5B38{module, 0x060E5B38, f_060E5B38, 236};

namespace {
constexpr u32 kKind = 0;
constexpr u32 kPhase = 2;
constexpr u32 kRecord = 16;
constexpr u32 kSize = 16;
constexpr u32 kPattern = 20;
constexpr u32 kDrawFlags = 22;
constexpr u32 kColour = 24;
constexpr u32 kY = 56;
constexpr u32 kSpeed = 88;
constexpr u32 kLength = 96;
constexpr u32 kZoom = 98;
constexpr u32 kBaseColour = 102;
constexpr u32 kDrawData = 108;
constexpr u32 kParameter = 112;
constexpr u32 kScriptVariable = 116;
constexpr u32 kSeen = 120;
constexpr u32 kDriftTimer = 122;
constexpr u32 kScriptWait = 140;
constexpr u32 kScoreBits = 144;
constexpr u32 kHitClass = 145;

constexpr u32 kSpriteKind = 0xEF;
constexpr u32 kSpriteDrawing = 0x060F1E94;
constexpr u32 kMovementScript = 0x060426F4;
constexpr u32 kFirstColour = 0x22D0;
constexpr u32 kDriftFrames = 300;
constexpr i32 kSeenBelow = 0x01000000; // 256.0
constexpr u32 kNoLayer = 0xFFFFFFFF;
// Layer ids by the parameter's selector; selectors past the table hang on layer 4.
constexpr u32 kLayerIds[] = {4, 8, 16, 32, 1, 2};

namespace at {
// Each value is the place of one call, counted from the routine's entry. The same callee can
// appear twice, as f_0600C1F4 does at 0x94 and 0x17E, so a call must keep the value that belongs
// to its own branch.
constexpr u32 kLink = 0x2C;
constexpr u32 kRemainder = 0x5E;
constexpr u32 kPlaceScaled = 0x80;
constexpr u32 kClear = 0x8A;
constexpr u32 kProject = 0x94;
constexpr u32 kStartScript = 0xA6;
constexpr u32 kFollow = 0xD0;
constexpr u32 kOnScreen = 0xDA;
constexpr u32 kScriptStep = 0xF8;
constexpr u32 kDrift = 0x110;
constexpr u32 kSlower = 0x11E;
constexpr u32 kFaster = 0x13A;
constexpr u32 kMove = 0x158;
constexpr u32 kDraw = 0x162;
constexpr u32 kProjectOff = 0x17E;
constexpr u32 kBounds = 0x1AC;
} // namespace at

u32 layer_id(u32 parameter) {
    // Bits 8 to 11 select the layer: 0x5203 gives selector 2 and id 16, while 0x0700 gives
    // selector 7, past the six entries, and falls back to id 4.
    const u32 selector = (parameter >> 8) & 0x0F;
    return selector < std::size(kLayerIds) ? kLayerIds[selector] : kLayerIds[0];
}

// False when no layer with the chosen id is in use and the slot was freed.
bool set_up(const OverlayCode& c, u32 s) {
    const u32 parameter = ld16(s + kParameter);
    if (c.call(p_mnk::f_06015654, at::kLink, s, layer_id(parameter)) == kNoLayer) {
        st8(s + kKind, 0);
        return false;
    }
    st8(s + kKind, kSpriteKind);
    st16(s + kDrawFlags, 0x80);
    // The parameter packs three values. With 0x5203 the pattern is 5, the layer selector 2 and the
    // script variable 3; the mask removes the sign bits that the signed shift brings in.
    st16(s + kPattern, (lds16(s + kParameter) >> 12) & 0x0F);
    st8(s + kSize, 16);
    st32(s + kDrawData, kSpriteDrawing);
    // The colour steps by 16 through three values as the pattern grows: pattern 5 leaves remainder
    // 1 and so takes 0x22E0.
    const u32 r = c.remainder(at::kRemainder, ld16(s + kPattern) - 1, 3);
    const u32 colour = kFirstColour + 16 * r;
    st16(s + kBaseColour, colour);
    st16(s + kColour, colour);
    st8(s + kScoreBits, 0);
    st8(s + kHitClass, 0);
    c.call(p_mnk::f_060156F8, at::kPlaceScaled, s);
    c.call(p_mnk::f_0604432E, at::kClear, s, 0);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    st16(s + kScriptVariable, ld16(s + kParameter) & 0xFF);
    c.call(p_mnk::f_06034380, at::kStartScript, s, kMovementScript);
    st16(s + kZoom, 0x0180);
    st16(s + kLength, 0x0100);
    st16(s + kSeen, 0);
    st16(s + kDriftTimer, kDriftFrames);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return true;
}

void drift(const OverlayCode& c, u32 s) {
    // The frame counter is global, so sprites on screen together change speed on the same frame.
    if ((ld32(p_mnk::kFrameCounter) & 0x3F) != 0) return;
    const u32 d = c.random(at::kDrift) & 0x1F;
    // d runs from 0 to 31, so 15 values in 32 slow the sprite and 17 speed it up, by 0 to 31
    // units. Speeding up also needs a nonzero drift timer, so once that runs out the speed can
    // only fall or stay.
    if (d < 15) {
        st16(s + kSpeed, ld16(s + kSpeed) - (c.random(at::kSlower) & 0x1F));
    } else if (ld16(s + kDriftTimer) != 0) {
        st16(s + kSpeed, ld16(s + kSpeed) + (c.random(at::kFaster) & 0x1F));
    }
    // Stored at each drift, even when the spent timer left the speed alone.
    st16(s + kScriptWait, 1);
}

void running(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_060156D8, at::kFollow, s);
    if (c.call(p_mnk::f_0604EBFC, at::kOnScreen, s + kRecord) == 0) {
        // Counts on-screen frames only and stops at 0, so the 300 frames do not pass while the
        // sprite is out of view.
        if (ld16(s + kDriftTimer) != 0) st16(s + kDriftTimer, ld16(s + kDriftTimer) - 1);
        c.call(p_mnk::f_060344D4, at::kScriptStep, s);
        drift(c, s);
        c.call(p_mnk::f_060163C2, at::kMove, s);
        c.call(p_mnk::f_0600F03E, at::kDraw, s + kRecord);
        st16(s + kSeen, 1);
    } else {
        c.call(p_mnk::f_0600C1F4, at::kProjectOff, s + kRecord);
        // The signed compare keeps a negative height from counting as past the limit. Passing
        // 256.0 sets the latch even for a sprite that was never drawn, so it can still be ended.
        if (i32(ld32(s + kY)) > kSeenBelow) st16(s + kSeen, 1);
    }
    // The latch is tested first: a sprite that starts outside the view would otherwise be freed
    // before it drifted in.
    if (ld16(s + kSeen) != 0 && c.call(p_mnk::f_0604ED9E, at::kBounds, s + kRecord, 0) == 0xFFFFFFFF)
        st8(s + kKind, 0);
}
} // namespace

void f_060E5B38(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5B38);
    const u32 s = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = s;
    const u32 phase = ld8(s + kPhase);
    // A failed set-up has already cleared the kind byte, so the frame step must be skipped. Phases
    // above 1 do nothing.
    if ((phase == 0 && set_up(c, s)) || phase == 1) running(c, s);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_b
