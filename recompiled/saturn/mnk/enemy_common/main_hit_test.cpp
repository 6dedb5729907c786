// The main hit test: the object's hit shape against the entries registered so
// far this frame; touching entries push and damage the object (unless the
// caller rules damage out) and are settled on their owners.
#include "recompiled/saturn/mnk/enemy_common/part_walks.h"

namespace p_mnk {

Routine r_0602865A{module, 0x0602865A, f_0602865A, 882};

void f_0602865A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602865A);
    u32* r = ctx.r;
    const u32 shape = kHitShapeTable + ld16(r[4] + hit_slot::kKindWord) * 8;
    const u32 klass = ld8(shape + hit_shape::kClass);
    u32 walk_at;
    switch (klass) {
    case hit_shape::kTurning:
        walk_at = 0x06028AC6;
        break;
    case hit_shape::kBoxes:
        walk_at = 0x060286DA;
        break;
    case hit_shape::kSpheres:
        walk_at = 0x060288D4;
        break;
    default:
        r[0] = klass;
        return rts(ctx);
    }
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4]; // slot
    r[13] = r[5]; // hit profile
    r[12] = r[6]; // no-damage flag, then the damage routine's last result
    r[11] = 0;    // running result
    r[10] = ld8(shape + hit_shape::kLastPart);
    const part_walk::Walk w{r[14], shape, kHitFillIndex, klass, true, walk_at};
    part_walk::walk(ctx, tm, w, [&](u32 i, u32 e) {
        if (i <= r[10]) {
            if ((r[12] & 0xFF) == 0) {
                r[4] = r[14];
                r[5] = e;
                polled_call(ctx, tm, f_060299F8, walk_at + 0xA0);
                r[4] = r[14];
                r[5] = r[13];
                r[6] = e;
                polled_call(ctx, tm, f_060296F0, walk_at + 0xA8);
                r[12] = r[0];
                r[11] = i8(r[12]) < 0 ? 0xFFFFFFFF : 1;
            } else if (r[11] == 0) {
                r[11] = 1;
            }
        }
        r[4] = e;
        r[5] = r[14];
        polled_call(ctx, tm, f_0602952C, walk_at + 0xB0);
    });
    r[0] = r[11];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
