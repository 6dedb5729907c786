// Registration into the fill list: one box or ball entry per call, or every
// element of the object's hit shape. A full list drops the entry silently;
// the entry takes the owner's mask, damage and flags as they are now.
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

Routine r_060265A0{module, 0x060265A0, f_060265A0, 61};
Routine r_06026680{module, 0x06026680, f_06026680, 44};
Routine r_0602661A{module, 0x0602661A, f_0602661A, 51};
Routine r_06026520{module, 0x06026520, f_06026520, 56};

using namespace hits;

namespace {
// The next free entry of the fill list with its head written, or 0 when full.
u32 append(u32 slot, u32 kind) {
    const u32 n = ld32(kHitListFilled);
    const u32 count = count_of(n);
    if (i32(count) >= i32(kListEntries)) return 0;
    st32(kHitListCounts + 4 * n, count + 1);
    const u32 e = entry_at(n, count);
    st8(e + entry::kMask, ld8(slot + slot::kMask));
    st8(e + entry::kShape, kind);
    st8(e + entry::kDamage, ld8(slot + slot::kDamage));
    st8(e + entry::kFlags, ld8(slot + slot::kFlags));
    st32(e + entry::kOwner, slot);
    return e;
}
// The slot's position plus the three offsets at `offsets` into `to`.
void placed(u32 slot, u32 offsets, u32 to) {
    for (u32 k = 0; k < 3; k++)
        st32(to + 4 * k, ld32(slot + slot::kX + 4 * k) + ld32(offsets + 4 * k));
}
} // namespace

void f_060265A0(SH2Context& ctx) {
    core_entry(ctx, r_060265A0);
    const u32 slot = ctx.r[4], box = ctx.r[5];
    if (const u32 e = append(slot, entry::kBox)) {
        placed(slot, box + part::kUpper, e + entry::kUpper);
        placed(slot, box + part::kLower, e + entry::kLower);
    }
    rts(ctx);
}

void f_06026680(SH2Context& ctx) {
    core_entry(ctx, r_06026680);
    const u32 slot = ctx.r[4];
    if (const u32 e = append(slot, entry::kSphere)) {
        for (u32 k = 0; k < 3; k++)
            st32(e + entry::kUpper + 4 * k, ld32(slot + slot::kX + 4 * k));
        st32(e + entry::kRadius, ctx.r[5]);
    }
    rts(ctx);
}

void f_0602661A(SH2Context& ctx) {
    core_entry(ctx, r_0602661A);
    const u32 slot = ctx.r[4], element = ctx.r[5];
    if (const u32 e = append(slot, entry::kSphere)) {
        placed(slot, element, e + entry::kUpper);
        st32(e + entry::kRadius, ld32(element + part::kRadius));
    }
    rts(ctx);
}

void f_06026520(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06026520);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = kHitShapeTable + 8 * ld16(r[14] + slot::kShapeIndex);
    const u32 klass = ld8(r[13] + shape::kClass);
    SH2Fn one = klass == shape::kBoxes ? f_060265A0 : klass == shape::kSpheres ? f_0602661A : nullptr;
    if (one) {
        const u32 at = klass == shape::kBoxes ? 0x06026548 : 0x0602656C;
        for (r[12] = 0; r[12] < ld8(r[13] + shape::kParts); r[12]++) {
            if (r[12] > 0) branch_poll(ctx, tm);
            r[4] = r[14];
            r[5] = ld32(ld32(r[13] + shape::kPartList) + 4 * r[12]);
            polled_call(ctx, tm, one, at);
        }
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
