// A background layer that comes toward the camera and passes it: its depth
// follows the travel speed, its screen fades out by colour calculation over
// the last 128.0 of the way, and at 128.0 the layer retires with its screen
// set back from the shared screen record. On its way in, once its depth is
// above 0, it hands the sprite shadow to the other layer.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E0630{module, 0x060E0630, f_060E0630, 215};

namespace {
constexpr u32 kNbg0 = 4, kNbg1 = 8;
constexpr u32 kShadowFlag = 0x060C553C;
constexpr u32 kSharedScreen = 0x0606D954;
constexpr u32 kId = 2, kPreviousPosition = 44, kCountdown = 0xC8;

namespace at {
constexpr u32 kShadowScreens = 0x4E, kShadowEntry = 0x58, kNbg0Entry = 0xCA, kFirstPriority = 0xE0;
constexpr u32 kSecondPriority = 0xEA, kWhole = 0x17A;
} // namespace at

void advance(u32 e) {
    st8(e + layer::kControl, ld8(e + layer::kControl) + 1);
}

void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
}

// Priorities of NBG0 and NBG1 and the layer's screen out of the colour
// calculation, by the retiring layer's screen.
void retire_screens(const OverlayCode& c, u32 id) {
    u32 nbg0 = 3, nbg1 = 4, keep = 0xFFFE;
    if (id == kNbg1) {
        const u32 other = c.call(p_mnk::f_060238F0, at::kNbg0Entry, kNbg0);
        const bool shown = ld16(other + layer::kPriorityChoice) != 0;
        nbg0 = shown ? 4 : 3;
        nbg1 = shown ? 3 : 2;
        keep = 0xFFFD;
    }
    c.call(p_mnk::f_0605E920, at::kFirstPriority, kNbg0, nbg0);
    c.call(p_mnk::f_0605E920, at::kSecondPriority, kNbg1, nbg1);
    st8(kRegisterImagesChanged, ld8(kRegisterImagesChanged) | 0x80);
    st16(kCcctlImage, ld16(kCcctlImage) & keep);
}
} // namespace

void f_060E0630(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0630);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    const u32 e = ctx.r[14] = ctx.r[4];
    switch (ld8(e + layer::kControl) & 0x7F) {
    case 0:
        advance(e);
        break;
    case 1:
        if (i32(ld32(e + layer::kPosition)) > 0) {
            st8(kShadowFlag, 0);
            const u32 id = ld16(e + kId);
            if (id == kNbg0 || id == kNbg1) {
                const u32 other = id == kNbg0 ? kNbg1 : kNbg0;
                c.call(p_mnk::f_0605E598, at::kShadowScreens, other);
                c.call(p_mnk::f_060155A4, at::kShadowEntry, other);
            }
            st16(e + kCountdown, 1);
            advance(e);
        }
        break;
    case 2: {
        const u32 before = ld16(e + kCountdown);
        st16(e + kCountdown, before - 1);
        if (before == 0) {
            st8(kShadowFlag, 0xFF);
            advance(e);
        }
        break;
    }
    default:
        break;
    }

    st32(e + kPreviousPosition, ld32(e + layer::kPosition));
    const u32 z = ld32(e + layer::kPosition) + ld32(kScrollSpeed);
    st32(e + layer::kPosition, z);
    const i32 d = i32(0x01000000u - z);
    if (d <= 0x00800000) {
        const u32 id = ld16(e + kId);
        if (id == kNbg0 || id == kNbg1) retire_screens(c, id);
        st8(e + layer::kControl, 0);
        st32(e + layer::kHandler, 0);
        st16(e, 0);
        restore(ctx);
        ctx.r[4] = u32(i16(id));
        ctx.r[5] = kSharedScreen;
        branch_poll(ctx, c.tm);
        return jump(ctx, p_mnk::f_0605EFC4);
    }
    u32 ratio = 0;
    if (d > 0x01000000) {
        if (d >= 0x01100000) {
            restore(ctx);
            return rts(ctx);
        }
    } else {
        ratio = u32(i32(c.call(p_mnk::f_0605B2FC, at::kWhole, z)) >> 2);
    }
    restore(ctx);
    ctx.r[4] = ld16(e + kId);
    ctx.r[5] = ratio;
    branch_poll(ctx, c.tm);
    jump(ctx, p_mnk::f_0605D6D2);
}

} // namespace p_stg_c
