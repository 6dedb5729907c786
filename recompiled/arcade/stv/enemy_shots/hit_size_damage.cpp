// Damage by hit size, for objects that carry a size in whole units instead of
// a hit shape: every fill-list entry touching the object (boxes widened by
// half the size, spheres by all of it) is recorded on its owner and adds its
// damage, which then comes off the object's strength; a marked entry that is
// still marked after its record makes the answer -1.
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/draw_arithmetic.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_060247B4{module, 0x060247B4, f_060247B4, 50};
Routine r_06024D50{module, 0x06024D50, f_06024D50, 155};

using namespace hits;
namespace rq = render_queue;

void f_060247B4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060247B4);
    u32* r = ctx.r;
    push(ctx, r[14]);
    r[14] = r[4];
    push(ctx, ctx.pr);
    // The word made 16.16 through the C run time's doubles: converted at F,
    // times 65536.0 into F + 8, truncated; each callee takes its arguments off.
    r[0] = ld16(r[14] + slot::kShapeIndex);
    r[15] -= 16;
    const u32 f = r[15];
    push(ctx, f);
    polled_call(ctx, tm, f_06053E5C, 0x060247C8);
    push(ctx, 0);
    push(ctx, 0x40F00000);
    push(ctx, f + 8);
    polled_call(ctx, tm, f_06053CEC, 0x060247D6);
    polled_call(ctx, tm, f_06053B68, 0x060247DC);
    r[5] = r[0];
    r[4] = r[14];
    polled_call(ctx, tm, f_06024D50, 0x060247E4);
    r[4] = r[0];
    const u32 d = r[4];
    if (d == 0) {
        r[0] = 0;
    } else if (i32(d) < 0) {
        r[0] = 0xFFFFFFFF;
    } else if (i32(lds16(r[14] + slot::kHitPoints)) > i32(d)) {
        st16(r[14] + slot::kHitPoints, lds16(r[14] + slot::kHitPoints) - d);
        r[0] = 1;
    } else {
        st16(r[14] + slot::kHitPoints, 0);
        r[0] = 0xFFFFFFFE;
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06024D50(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06024D50);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[5]); // the size
    r[14] = r[4];
    r[13] = rq::half_toward_zero(r[5]);
    r[12] = 0; // result
    for (r[11] = 0;; r[11]++) {
        const u32 index = ld32(kHitListFilled);
        if (!(i32(r[11]) < i32(count_of(index)))) break;
        if (r[11] > 0) branch_poll(ctx, tm);
        const u32 e = entry_at(ld32(kHitListFilled), r[11]);
        const u32 s = candidate(e, r[14]);
        bool touch;
        if (s == entry::kBox) {
            touch = point_in_box(r[14] + slot::kX, e, r[13]);
        } else if (s == entry::kSphere) {
            push(ctx, ld32(e + entry::kRadius) + ld32(r[15]));
            const u32 d = distance_from(ctx, tm, e, r[14] + slot::kX, 0x06024E3A);
            touch = i32(pop(ctx)) > i32(d);
        } else {
            continue;
        }
        if (!touch) continue;
        r[4] = e;
        r[5] = r[14];
        polled_call(ctx, tm, f_0602620C, 0x06024E56);
        // The record may have spent the entry: the mask is read again.
        if (ld8(e + entry::kMask) == entry::kMarkedMask)
            r[12] = 0xFFFFFFFF;
        else if (i32(r[12]) >= 0)
            r[12] += ld8(e + entry::kDamage);
    }
    r[0] = r[12];
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
