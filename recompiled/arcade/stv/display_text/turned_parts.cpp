// Parts that follow their parent turned by its heading: the offset is kept in
// the parent's unturned frame and turned (and, for two of them, scaled) each
// time the part is placed. A gone parent leaves the part untouched; the
// parent test alone frees the part for its handler.
#include "recompiled/arcade/stv/display_text/object_library.h"

namespace p_stv {

Routine r_06013CFA{module, 0x06013CFA, f_06013CFA, 79};
Routine r_06013D98{module, 0x06013D98, f_06013D98, 132};
Routine r_06013EAE{module, 0x06013EAE, f_06013EAE, 123};
Routine r_06015462{module, 0x06015462, f_06015462, 13};

namespace {
using namespace display_text;
using namespace library_slot;

void depth_from_parent(u32 part, u32 parent) {
    st32(part + kZ, ld32(parent + kZ) + ld32(part + kOffsetZ));
}

// The placements' frame: MACL (and r14 where asked) kept on the stack with
// one scratch long below it; the body runs once the parent is known present.
template <typename Body> void placement(SH2Context& ctx, const Routine& self, bool save_r14, Body body) {
    core_entry(ctx, self);
    u32* r = ctx.r;
    if (save_r14) push(ctx, r[14]);
    push(ctx, ctx.macl);
    r[15] -= 4;
    r[5] = ld32(r[4] + object::kParent);
    if (!parent_present(r[4])) {
        r[0] = 0xFFFFFFFF;
    } else {
        body(r[5]);
        r[0] = 0;
    }
    r[15] += 4;
    ctx.macl = pop(ctx);
    if (save_r14) r[14] = pop(ctx);
    rts(ctx);
}

// The offset turned by the parent's heading word and scaled by its scale
// word; the offsets are cut to 1/256 before they are multiplied.
void turned_scaled(SH2Context& ctx, u32 p) {
    u32* r = ctx.r;
    const u32 n = ld16(p + kHeading) >> 8;
    st32(r[15], 2 * n);
    const u32 k = lds16(p + kScale);
    r[6] = sar(k * direction_x(n), 8); // S
    r[7] = sar(k * direction_y(n), 8); // C
    const u32 ox = sar(ld32(r[4] + kOffsetX), 8), oy = sar(ld32(r[4] + kOffsetY), 8);
    st32(r[4] + kX, ld32(p + kX) + ox * r[7] - oy * r[6]);
    st32(r[4] + kY, ld32(p + kY) + ox * r[6] + oy * r[7]);
    depth_from_parent(r[4], p);
}
} // namespace

void f_06013CFA(SH2Context& ctx) {
    u32* r = ctx.r;
    placement(ctx, r_06013CFA, false, [&](u32 p) {
        const u32 n = ld16(p + kSecondHeading) >> 8;
        st32(r[15], 2 * n);
        r[6] = direction_x(n);
        r[7] = direction_y(n);
        const u32 ox = ld32(r[4] + kOffsetX), oy = ld32(r[4] + kOffsetY);
        st32(r[4] + kX, ld32(p + kX) + sar(ox * r[7] - oy * r[6], 8));
        st32(r[4] + kY, ld32(p + kY) + sar(ox * r[6] + oy * r[7], 8));
        depth_from_parent(r[4], p);
    });
}

void f_06013D98(SH2Context& ctx) {
    u32* r = ctx.r;
    placement(ctx, r_06013D98, true, [&](u32 p) {
        turned_scaled(ctx, p);
        for (u32 k = 0; k < 3; k++)
            st32(r[4] + kVelocityX + 4 * k, ld32(p + kVelocityX + 4 * k));
    });
}

void f_06013EAE(SH2Context& ctx) {
    u32* r = ctx.r;
    placement(ctx, r_06013EAE, false, [&](u32 p) {
        turned_scaled(ctx, p);
        st16(r[4] + kHeading, ld16(p + kHeading));
    });
}

void f_06015462(SH2Context& ctx) {
    core_entry(ctx, r_06015462);
    u32* r = ctx.r;
    r[5] = ld32(r[4] + object::kParent);
    if (parent_present(r[4])) {
        r[0] = 0;
        return rts(ctx);
    }
    st8(r[4] + object::kKind, 0);
    r[0] = 0xFFFFFFFF;
    rts(ctx);
}

} // namespace p_stv
