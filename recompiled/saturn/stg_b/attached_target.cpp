// The destructible attached target: a large target hung on a background
// layer. Live, it follows its layer along a movement script and can be shot;
// shot down or released, it bursts, fires its two aimed lists when on screen
// and stays on its layer as a wreck. Wrecks of the higher patterns shed a
// fragment every eight frames on screen.
#include "recompiled/saturn/stg_b/attached_objects.h"

#include <iterator>

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b {

// Keeps one target slot through three phases: set-up, live and wreck. A live frame runs the hit
// test and then either bursts the target, which moves it to the wreck phase, or hands over to the
// layer step that wrecks also use. That step follows the layer, tests the screen, sheds fragments,
// moves a live target and draws it. Tables for the burst and the fragments are copied into a stack
// frame at entry, and the helpers read them through the frame pointer they are given.
Routine r_060E5D6A{module, 0x060E5D6A, f_060E5D6A, 419};

namespace {
constexpr u32 kKind = 0;
constexpr u32 kPhase = 2;
constexpr u32 kRecord = 16;
constexpr u32 kSize = 16;
constexpr u32 kPattern = 20;
constexpr u32 kDrawFlags = 22;
constexpr u32 kColour = 24;
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kOffsetZ = 84;
constexpr u32 kZoom = 98;
constexpr u32 kBaseColour = 102;
constexpr u32 kDrawData = 108;
constexpr u32 kParameter = 112;
constexpr u32 kRelease = 114;
constexpr u32 kScriptVariable = 116;
constexpr u32 kFragmentCount = 122;
constexpr u32 kHitShape = 142;
constexpr u32 kScoreBits = 144;
constexpr u32 kHitClass = 145;
constexpr u32 kHitPoints = 146;
constexpr u32 kFlash = 154;
constexpr u32 kMultiplier = 156;
constexpr u32 kLayer = 160;

constexpr u32 kTargetKind = 0xE6;
constexpr u32 kTargetDrawing = 0x060F18B4;
constexpr u32 kTargetColour = 0x0290;
constexpr u32 kMovementScript = 0x06042690;
constexpr u32 kHitBlock = 0x060ECD88;
constexpr u32 kHitPointTable = 0x060ECE50;
constexpr u32 kWreckPatterns = 0x060EA8C8;
constexpr u32 kShotLists = 0x060EA8D4;
constexpr u32 kFragment = 0x060EA904;
constexpr u32 kReleaseBit = 0x0200;
constexpr u32 kFirstWreck = 6;
constexpr u32 kSpawnPattern = 3;
constexpr u32 kFirstSlot = 0x140;
constexpr u32 kSlotCount = 64;
constexpr i32 kFreedBelow = 0x01000000; // 256.0
constexpr u32 kFailed = 0xFFFFFFFF;
constexpr u32 kLayerIds[] = {4, 8, 16, 32, 1, 2};

// The stack frame: the fragment record, the two shot lists and the wreck patterns.
constexpr u32 kFrameBytes = 96;
// The copies lie end to end: 36 bytes of fragment record, two 24-byte shot lists from 36 and 60,
// then five 16-bit wreck patterns from 84. Moving one offset means moving its neighbours and
// checking kFrameBytes.
constexpr u32 kFragmentCopy = 0;
constexpr u32 kFirstListCopy = 36;
constexpr u32 kSecondListCopy = 60;
constexpr u32 kWreckCopy = 84;

namespace at {
constexpr u32 kLink = 0x5A;
constexpr u32 kClearLongs = 0xCA;
constexpr u32 kPlaceScaled = 0xD2;
constexpr u32 kProject = 0xDE;
constexpr u32 kStartScript = 0x106;
constexpr u32 kRandom = 0x116;
constexpr u32 kHit = 0x142;
constexpr u32 kBurstPattern = 0x17E;
constexpr u32 kBurstReciprocal = 0x1B6;
constexpr u32 kBurstOnScreen = 0x1CA;
constexpr u32 kFirstShots = 0x1DE;
constexpr u32 kSecondShots = 0x1F0;
constexpr u32 kFollow = 0x21A;
constexpr u32 kReciprocal = 0x232;
constexpr u32 kOnScreen = 0x246;
constexpr u32 kProjectOff = 0x258;
constexpr u32 kShed = 0x29A;
constexpr u32 kScriptStep = 0x2BA;
constexpr u32 kMove = 0x2C2;
constexpr u32 kBounds = 0x2CE;
constexpr u32 kDraw = 0x2E6;
} // namespace at

u32 layer_id(u32 parameter) {
    const u32 selector = (parameter >> 8) & 0x0F;
    return selector < std::size(kLayerIds) ? kLayerIds[selector] : kLayerIds[0];
}

bool set_up(const OverlayCode& c, u32 s) {
    // The link comes before the other fields are filled, so a failure needs no more undoing than
    // clearing the kind byte, and the false result keeps the caller from stepping the slot.
    if (c.call(p_mnk::f_06015654, at::kLink, s, layer_id(ld16(s + kParameter))) == kFailed) {
        st8(s + kKind, 0);
        return false;
    }
    st8(s + kKind, kTargetKind);
    st16(s + kDrawFlags, 0x80);
    st16(s + kPattern, ld16(s + kParameter) & 0x0F);
    st8(s + kSize, 0xD8);
    st32(s + kDrawData, kTargetDrawing);
    st16(s + kBaseColour, kTargetColour);
    st16(s + kColour, kTargetColour);
    st8(s + kHitClass, 2);
    st8(s + kScoreBits, 0);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kMultiplier, 0);
    st16(s + kHitPoints, ld16(p_mnk::progress_entry(kHitPointTable, 4, 2)));
    c.call(p_mnk::f_0602AD64, at::kClearLongs, s);
    c.call(p_mnk::f_060156F8, at::kPlaceScaled, s);
    // Cleared after the place call and before the projection, so whatever offset the slot held
    // until then does not reach the projected position.
    st32(s + kOffsetZ, 0);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    // live_step reads this word in the same frame, so a leftover nonzero value would burst the
    // target at once.
    st16(s + kRelease, 0);
    st16(s + kScriptVariable, (lds16(s + kParameter) >> 12) & 0x0F);
    c.call(p_mnk::f_06034380, at::kStartScript, s, kMovementScript);
    st16(s + kZoom, 0x0300);
    // A random start from 0 to 7 keeps wrecks from shedding in step. A count of 5 reaches 8 on the
    // third on-screen frame and sheds there.
    st16(s + kFragmentCount, c.random(at::kRandom) & 7);
    // Patterns 6 and up start out as wrecks and skip phase 1. The first frame still goes through
    // live_step, where phase 2 already holds back the movement script.
    if (ld16(s + kPattern) >= kFirstWreck)
        st8(s + kPhase, 2);
    else
        st8(s + kPhase, ld8(s + kPhase) + 1);
    return true;
}

// 0 when the target lies on screen, widened by its projected half size.
u32 screen_test(const OverlayCode& c, u32 s, u32 reciprocal_jsr, u32 test_jsr) {
    const u32 depth = ld32(p_mnk::kCameraPosition + 8) - ld32(s + kZ);
    const u32 q = c.call(p_mnk::f_0605B2E0, reciprocal_jsr, 0x00010000, depth);
    // The margin scales the size byte by the reciprocal, keeping 8 fraction bits out of the
    // result: size 0xD8 (216) with q = 0x80 gives 216 * 128 >> 8 = 108.
    const u32 margin = u32(i32(ld8(s + kSize) * q) >> 8);
    return c.call(p_mnk::f_0604EC70, test_jsr, s + kRecord, margin);
}

void burst(const OverlayCode& c, u32 s, u32 frame) {
    c.call(p_mnk::f_060464A8, at::kBurstPattern, s + kRecord, kSpawnPattern);
    st8(s + kScoreBits, 0);
    st8(s + kHitClass, 0);
    // Live patterns 1 to 5 take wreck entries 0 to 4, indexed by the parameter's low four bits.
    // Patterns from 6 up are wrecks already and keep their own.
    if (ld16(s + kPattern) <= 5)
        st16(s + kPattern, ld16(frame + kWreckCopy + 2 * ((ld16(s + kParameter) & 0x0F) - 1)));
    // Goes back to the base colour, so the wreck does not keep a colour that was changed while it
    // was live.
    st16(s + kColour, ld16(s + kBaseColour));
    // The shots are fired only on screen, but the change to phase 2 below happens either way.
    if (screen_test(c, s, at::kBurstReciprocal, at::kBurstOnScreen) == 0) {
        c.call(p_mnk::f_06032014, at::kFirstShots, s + kRecord, frame + kFirstListCopy, kFirstSlot,
               kSlotCount);
        const u32 shot = c.call(p_mnk::f_06032014, at::kSecondShots, s + kRecord, frame + kSecondListCopy,
                                kFirstSlot, kSlotCount);
        // The second list's object inherits the target's layer; a result of 0 means there is none
        // to write to. The first list's result is not used.
        if (shot != 0) st32(shot + kLayer, ld32(s + kLayer));
    }
    st8(s + kPhase, 2);
}

void layer_step(const OverlayCode& c, u32 s, u32 frame) {
    c.call(p_mnk::f_060156D8, at::kFollow, s);
    if (screen_test(c, s, at::kReciprocal, at::kOnScreen) != 0) {
        c.call(p_mnk::f_0600C1F4, at::kProjectOff, s + kRecord);
        // Off screen, the slot is freed only once its height passes 256.0. A target still above
        // the view has a smaller or negative height and is kept until it scrolls in.
        if (i32(ld32(s + kY)) > kFreedBelow) st8(s + kKind, 0);
        return;
    }
    if (ld16(s + kPattern) >= kFirstWreck) {
        // The count moves only on screen, so time out of view brings no fragment nearer.
        st16(s + kFragmentCount, ld16(s + kFragmentCount) + 1);
        if ((lds16(s + kFragmentCount) & 7) == 0) {
            const u32 fragment = c.call(p_mnk::f_0602B58E, at::kShed, s + kRecord, frame + kFragmentCopy,
                                        kFirstSlot, kSlotCount);
            if (fragment != 0) st32(fragment + kLayer, ld32(s + kLayer));
        }
    }
    // A wreck gets no script or movement of its own and changes place only through the follow call
    // above.
    if (ld8(s + kPhase) != 2) {
        c.call(p_mnk::f_060344D4, at::kScriptStep, s);
        c.call(p_mnk::f_060163C2, at::kMove, s);
    }
    // Tested after the move and before drawing, so a slot freed here is not drawn in its last
    // frame.
    if (c.call(p_mnk::f_0604ED9E, at::kBounds, s + kRecord, 0) == kFailed) {
        st8(s + kKind, 0);
        return;
    }
    c.call(p_mnk::f_0600F03E, at::kDraw, s + kRecord);
}

void live_step(const OverlayCode& c, u32 s, u32 frame) {
    const u32 h = c.call(p_mnk::f_06027A2E, at::kHit, s, kHitBlock);
    // Three things burst the target: a hit result of -1, its own release word, or bit 0x0200 of
    // the player flags. The boss's entry_flight sets that bit, which bursts the live targets
    // together. The hit test has already run by then, whichever cause applies.
    if (h == kFailed || ld16(s + kRelease) != 0 || (ld16(kPlayerFlags) & kReleaseBit) != 0)
        burst(c, s, frame);
    else
        layer_step(c, s, frame);
}
} // namespace

void f_060E5D6A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5D6A);
    const u32 s = ctx.r[4];
    push_saved(ctx, 10);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[14] = s;
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    // Copied on every call, since the frame lasts for one call only and both burst and layer_step
    // read from it. The 48 bytes of shot lists fill both list areas at once.
    copy_table(frame + kWreckCopy, kWreckPatterns, 10);
    copy_table(frame + kFirstListCopy, kShotLists, 48);
    copy_table(frame + kFragmentCopy, kFragment, 36);

    switch (ld8(s + kPhase)) {
    case 0:
        if (set_up(c, s)) live_step(c, s, frame);
        break;
    case 1:
        live_step(c, s, frame);
        break;
    case 2:
        layer_step(c, s, frame);
        break;
    default:
        break;
    }

    // The frame must be dropped before the pops, which then mirror the pushes in reverse order.
    ctx.r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_stg_b
