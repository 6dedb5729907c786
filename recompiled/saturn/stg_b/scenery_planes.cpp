// The stage's scenery planes on their linked entries: each moves its plane
// along the depth axis by the scroll speed. The third also raises RBG0 once
// its plane is in front, fades RBG0's colour calculation with the depth, and
// gives up its entry when the plane has passed.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

Routine r_060E01AA{module, 0x060E01AA, f_060E01AA, 8};
Routine r_060E01BA{module, 0x060E01BA, f_060E01BA, 8};
Routine r_060E01CA{module, 0x060E01CA, f_060E01CA, 104};

namespace {
constexpr u32 kPhaseBits = 0x7F;
constexpr u32 kRbg0 = 1, kRbg0Priority = 5;
constexpr u32 kNear = 0x01000000, kPassed = 0x00800000, kFar = 0x01100000;
constexpr u32 kLeastRatio = 15;
constexpr u32 kRbg0ColourCalc = 0xFFEF;

// The old z into r1; z moved on by the scroll speed.
u32 plane_step(SH2Context& ctx, u32 entry) {
    u32* r = ctx.r;
    r[1] = ld32(entry + plane::kZ);
    st32(entry + plane::kPreviousZ, r[1]);
    r[2] = ld32(scroll::kSpeed);
    r[3] = r[1] + r[2];
    st32(entry + plane::kZ, r[3]);
    return r[1];
}
void mark_changed(u32 groups) {
    st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | groups);
}
} // namespace

void f_060E01AA(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E01AA);
    c.run(0x00, 0x0E, 8);
    plane_step(ctx, ctx.r[4]);
    rts(ctx);
}

void f_060E01BA(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E01BA);
    c.run(0x00, 0x0E, 8);
    ctx.r[0] = plane_step(ctx, ctx.r[4]);
    rts(ctx);
}

void f_060E01CA(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E01CA);
    u32* r = ctx.r;
    c.run(0x00, 0x0C, 8);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 entry = r[14];
    if ((ld8(entry + plane::kHandlerFlags) & kPhaseBits) == 0 && i32(ld32(entry + plane::kZ)) > 0) {
        c.call(p_mnk::f_0605E920, 0x7A, kRbg0, kRbg0Priority);
        c.run(0x7E, 0x84, 4);
        st8(entry + plane::kHandlerFlags, ld8(entry + plane::kHandlerFlags) + 1);
    }
    c.run(0x86, 0x98, 10);
    plane_step(ctx, entry);
    const u32 z = ld32(entry + plane::kZ);
    const u32 t = kNear - z;
    if (i32(t) <= i32(kPassed)) {
        c.run(0x9A, 0xC4, 20);
        mark_changed(kChangedCcctl);
        st16(kCcctlImage, ld16(kCcctlImage) & kRbg0ColourCalc);
        st8(entry + plane::kHandlerFlags, 0);
        st32(entry + plane::kHandler, 0);
        st16(entry + plane::kFlags, 0);
        r[4] = lds16(entry + plane::kScreen);
        r[5] = kPlaneEndConfig;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
        jump(ctx, p_mnk::f_0605EFC4);
        return;
    }
    if (i32(t) > i32(kNear)) {
        c.run(0xC6, 0xCC, 4);
        if (i32(t) < i32(kFar)) {
            c.run(0xCE, 0xDA, 7);
            mark_changed(kChangedCcrr);
            st16(kCcrrImage, kLeastRatio);
        }
    } else {
        c.run(0xDC, 0xE4, 6);
        mark_changed(kChangedCcrr);
        const u32 whole = c.call(p_mnk::f_0605B2FC, 0xE6, z);
        c.run(0xEA, 0xF4, 6);
        st16(kCcrrImage, u32(i32(exts16(whole)) >> 3) + kLeastRatio);
    }
    c.run(0xF6, 0xFE, 5);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_stg_b
