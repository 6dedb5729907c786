// Shadows: the object's position moved along shadow_direction until it lies
// at the depth of a linked entry. The result may be the object's own
// position: each input is read before the result field it feeds is written.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

Routine r_06015788{module, 0x06015788, f_06015788, 41};
Routine r_060157DA{module, 0x060157DA, f_060157DA, 41};
Routine r_06015844{module, 0x06015844, f_06015844, 42};

namespace {
// plane: the long holding the entry, or 0 for the object's own link.
void project(SH2Context& ctx, const Routine& self, u32 plane, int lowest) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    auto entry = [&] { return plane ? ld32(plane) : ld32(r[14] + helper_slot::kLink); };

    block(ctx, tm, {at, at + 26, 30});
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    r[14] = r[4]; // object
    r[13] = r[5]; // result
    r[12] = kShadowDirection;
    r[11] = entry();
    const u32 height = ld32(r[14] + helper_slot::kZ) - ld32(r[11] + linked_field::kZ);
    r[11] = fixed_divide(ctx, tm, height, ld32(r[12] + 8), at + 30);

    block(ctx, tm, {at + 30, at + 36, 8});
    r[0] = fixed_multiply(ctx, tm, ld32(r[12] + 0), r[11], at + 40);
    block(ctx, tm, {at + 40, at + 48, 11});
    st32(r[13] + 0, ld32(r[14] + helper_slot::kX) + r[0]);
    r[0] = fixed_multiply(ctx, tm, ld32(r[12] + 4), r[11], at + 52);
    block(ctx, tm, {at + 52, at + 80, 30});
    r[0] = ld32(r[14] + helper_slot::kY) + r[0];
    st32(r[13] + 4, r[0]);
    st32(r[13] + 8, ld32(entry() + linked_field::kZ));
    if (plane == kShadowPlane2) r[0] = 0;
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}
} // namespace

void f_06015788(SH2Context& ctx) {
    project(ctx, r_06015788, 0, 10);
}
void f_060157DA(SH2Context& ctx) {
    project(ctx, r_060157DA, kShadowPlane1, 11);
}
void f_06015844(SH2Context& ctx) {
    project(ctx, r_06015844, kShadowPlane2, 11);
}

} // namespace p_mnk
