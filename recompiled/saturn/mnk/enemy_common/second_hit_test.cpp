// The second hit test: the object's hit shape against the tested list, each
// counting overlap handed to the overlap check. Box shapes go to the
// box-overlap test; the sphere and turning-sphere walks are carried here.
#include "recompiled/saturn/mnk/enemy_common/part_walks.h"

namespace p_mnk {

Routine r_060283A2{module, 0x060283A2, f_060283A2, 511};

namespace {
void sphere_walk(SH2Context& ctx, const Timing& tm, u32 klass, u32 at) {
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= 8; // the fifth argument's word, then the damage-done byte
    const u32 done_at = r[15] + 4;
    st8(done_at, r[7]);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = 0;
    r[10] = ld8(r[13] + hit_shape::kLastPart);
    const part_walk::Walk w{r[14], r[13], kHitTestedIndex, klass, false, at};
    part_walk::walk(ctx, tm, w, [&](u32 i, u32 e) {
        if (i > r[10]) return;
        st32(r[15], done_at);
        r[4] = r[14];
        r[5] = r[12];
        r[6] = e;
        r[7] = r[11];
        polled_call(ctx, tm, f_0602935C, at + 0xB0);
        r[11] = r[0];
    });
    r[0] = exts8(r[11]);
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}
} // namespace

void f_060283A2(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060283A2);
    u32* r = ctx.r;
    const u32 shape = kHitShapeTable + ld16(r[4] + hit_slot::kKindWord) * 8;
    const u32 klass = ld8(shape + hit_shape::kClass);
    if (klass != hit_shape::kTurning && klass != hit_shape::kBoxes && klass != hit_shape::kSpheres) {
        r[0] = klass;
        return rts(ctx);
    }
    r[7] = r[6];
    r[6] = r[5];
    r[5] = shape;
    switch (klass) {
    case hit_shape::kTurning:
        return sphere_walk(ctx, tm, klass, 0x0602905C);
    case hit_shape::kBoxes:
        return jump(ctx, f_06028D3E);
    default:
        return sphere_walk(ctx, tm, klass, 0x06028ED8);
    }
}

} // namespace p_mnk
