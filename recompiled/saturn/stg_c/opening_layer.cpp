// The opening background layer's script: it waits for the layer to climb past
// 1184.0, eases it toward its course, hands the sprite shadow to NBG1 once it
// has dropped below 384.0, stops it past 1920.0 and then sets NBG0 up for the
// next layer, opens that layer and frees its own entry.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E0474{module, 0x060E0474, f_060E0474, 210};

namespace {
constexpr u32 kNbg0 = 4, kNbg1 = 8;
constexpr u32 kShadowFlag = 0x060C553C;
constexpr u32 kSharedScreen = 0x0606D954;
constexpr u32 kCyclePatterns = 0x060E726C;

namespace entry {
constexpr u32 kFlags = 0, kY = 28, kVelocityY = 52, kVelocityZ = 56;
constexpr u32 kTargetX = 60, kTargetY = 64, kTargetZ = 68, kEaseX = 72, kEaseY = 76, kEaseZ = 80;
constexpr u32 kCountdown = 0xC8;
} // namespace entry

namespace at {
constexpr u32 kShadowEntry = 0x9C, kShadowScreens = 0xC0, kConfigure = 0x128, kCycles = 0x132;
constexpr u32 kNbg0Priority = 0x13E, kNbg1Priority = 0x14A, kNextLayer = 0x150;
} // namespace at

void advance(u32 e) {
    st8(e + layer::kControl, ld8(e + layer::kControl) + 1);
}
// The countdown word, lowered; true on the call that finds it at 0.
bool counted_out(u32 e) {
    const u32 before = ld16(e + entry::kCountdown);
    st16(e + entry::kCountdown, before - 1);
    return before == 0;
}
} // namespace

void f_060E0474(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0474);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    const u32 e = ctx.r[14] = ctx.r[4];
    const i32 y = i32(ld32(e + entry::kY));
    switch (ld8(e + layer::kControl) & 0x7F) {
    case 0:
        advance(e);
        break;
    case 1:
        if (y > 0x04A00000) {
            st32(e + entry::kTargetY, 0xFFFFE000);
            st32(e + entry::kEaseY, 0x00002000);
            st16(e + entry::kCountdown, 300);
            advance(e);
        }
        break;
    case 2:
        if (counted_out(e)) {
            st32(e + entry::kTargetX, 0x00008000);
            st32(e + entry::kTargetY, 0xFFF80000);
            st32(e + entry::kTargetZ, 0xFFFF8000);
            st32(e + entry::kEaseX, 0x00000300);
            st32(e + entry::kEaseY, 0x00000800);
            st32(e + entry::kEaseZ, 0x00000200);
            advance(e);
        }
        break;
    case 3:
        if (y < 0x01800000) {
            st8(kShadowFlag, 0);
            c.call(p_mnk::f_060155A4, at::kShadowEntry, kNbg1);
            st16(e + entry::kCountdown, 1);
            advance(e);
        }
        break;
    case 4:
        if (counted_out(e)) {
            c.call(p_mnk::f_0605E598, at::kShadowScreens, kNbg1);
            st8(kShadowFlag, 0xFF);
            advance(e);
        }
        break;
    case 5:
        if (y > 0x07800000) {
            for (u32 f : {entry::kEaseY, entry::kVelocityY, entry::kTargetY, entry::kEaseZ, entry::kVelocityZ,
                          entry::kTargetZ})
                st32(e + f, 0);
            advance(e);
        }
        break;
    case 6:
        c.call(p_mnk::f_0605EFC4, at::kConfigure, kNbg0, kSharedScreen);
        c.call(p_mnk::f_0605F908, at::kCycles, kCyclePatterns);
        c.call(p_mnk::f_0605E920, at::kNbg0Priority, kNbg0, 3);
        c.call(p_mnk::f_0605E920, at::kNbg1Priority, kNbg1, 4);
        c.call(f_060E0E40, at::kNextLayer);
        st8(e + layer::kControl, 0);
        st32(e + layer::kHandler, 0);
        st16(e + entry::kFlags, 0);
        break;
    default:
        break;
    }
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_c
