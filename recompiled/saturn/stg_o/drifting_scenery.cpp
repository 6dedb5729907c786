// A scenery sprite of stage 3: placed below the bottom edge of the view at
// its spawn depth, it drifts up with the NBG0 plane (linked entry 4) and
// frees its slot once it has come into view and left it again. It has no
// hit test and no score.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

Routine r_060E0492{module, 0x060E0492, f_060E0492, 0x150};

namespace {
using namespace o_slot;

constexpr u32 kSceneryPatterns = 0x060EDBCC;
constexpr u32 kNearColour = 0x24E0;
constexpr u32 kFarColour = 0x24F0;
constexpr u32 kSpread = 0x100;
constexpr u32 kPlaneId = 4;
constexpr u32 kFlatScale = 0x100;
constexpr u32 kVariant = 0x70; // signed halfword: above 3 a flat sprite of that pattern
constexpr u32 kCleared = 0x7A; // halfword
constexpr u32 kTargetFlags = 0x90;
constexpr u32 kLinkedEntry = 0xA0;
// Of the linked entry: its per-frame y shift and its scale long.
constexpr u32 kEntryShiftY = 0x34;
constexpr u32 kEntryScale = 0x54;
// Depth classes by z: nearer than -768.0 and than -1024.0.
constexpr i32 kNearDepth = i32(0xFD000000);
constexpr i32 kMiddleDepth = i32(0xFC000000);

namespace at {
constexpr u32 kPlace = 0x46;
constexpr u32 kLink = 0x52;
constexpr u32 kOffScreen = 0xAA;
constexpr u32 kShift = 0xCA;
} // namespace at

void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
}

void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1A, 0x48, 24);
    st16(s + kDrawFlags, 0x80);
    st32(s + kPatternTable, kSceneryPatterns);
    st32(s + kZ, ld32(s + kY));
    st8(s + kSize, 0x80);
    st8(s + kTargetFlags, 0);
    st8(s + kHitClass, 0);
    st16(s + kHitShape, 0);
    c.call(p_mnk::f_0602A748, at::kPlace, s + kRecord, kSpread);
    c.run(0x4A, 0x54, 6);
    c.call(p_mnk::f_06015654, at::kLink, s, kPlaneId);
    c.run(0x56, 0x64, 8);
    st16(s + kCleared, 0);
    const i32 variant = i32(exts16(ld16(s + kVariant)));
    if (variant > 3) {
        c.run(0x66, 0x72, 7);
        st16(s + kColour, kFarColour);
        st16(s + kPattern, u32(variant));
        st16(s + kSecondScale, kFlatScale);
    } else {
        c.run(0x74, 0x88, 11);
        const i32 z = i32(ld32(s + kZ));
        const u32 depth_class = z > kNearDepth ? 1 : z > kMiddleDepth ? 2 : 3;
        st16(s + kPattern, depth_class);
        st16(s + kColour, depth_class == 1 ? kNearColour : kFarColour);
    }
    c.run(0x8A, 0x8E, 4);
    st8(s + kPhase, 1);
    leave(ctx);
    rts(ctx);
}

// Every frame after the set-up that keeps the sprite: the drift with the
// plane, then the draw, whose return is the routine's.
void drift_and_draw(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xBC, 0xCC, 9);
    const u32 entry = ld32(s + kLinkedEntry);
    const u32 shift =
        c.call(p_mnk::f_0605B2CC, at::kShift, ld32(entry + kEntryShiftY), ld32(entry + kEntryScale) >> 8);
    c.run(0xCE, 0xE0, 9);
    st32(s + kY, ld32(s + kY) - shift);
    const bool flat = i32(exts16(ld16(s + kVariant))) > 3;
    c.run(0xE2, 0xEC, 6);
    ctx.r[4] = s + kRecord;
    leave(ctx);
    if (flat) return jump(ctx, p_mnk::f_0600F03E);
    jump(ctx, p_mnk::f_0600DF42);
}

void entering(const OverlayCode& c, u32 s) {
    c.run(0x90, 0x9A, 6);
    if (i32(ld32(s + kY)) > 0) {
        c.run(0x9C, 0xA0, 3);
        st8(s + kPhase, 2);
    }
    drift_and_draw(c, s);
}

void on_screen(const OverlayCode& c, u32 s) {
    c.run(0xA4, 0xAC, 5);
    const u32 off = c.call(p_mnk::f_060165E4, at::kOffScreen, s);
    c.run(0xAE, 0xB2, 3);
    if (i32(off) != -1) return drift_and_draw(c, s);
    c.run(0xB4, 0xBA, 4);
    st8(s + kKind, 0);
    leave(c.ctx);
    rts(c.ctx);
}
} // namespace

void f_060E0492(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0492);
    c.run(0x00, 0x18, 13);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        return set_up(c, s);
    case 1:
        return entering(c, s);
    case 2:
        return on_screen(c, s);
    default:
        return drift_and_draw(c, s);
    }
}

} // namespace p_stg_o
