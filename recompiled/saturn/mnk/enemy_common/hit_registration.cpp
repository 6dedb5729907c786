// Hit-list registration: an object appends its hit shapes, as world-space
// boxes and spheres carrying its class, power and credit bits, to the list
// this frame fills. A full list takes nothing and tells no one; the count
// goes up before the entry is written.
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"

namespace p_mnk {

Routine r_06029840{module, 0x06029840, f_06029840, 52};
Routine r_060298C0{module, 0x060298C0, f_060298C0, 55};
Routine r_0602993A{module, 0x0602993A, f_0602993A, 45};
Routine r_060299A0{module, 0x060299A0, f_060299A0, 38};

namespace {
using namespace helper_slot;
constexpr u32 kListCapacity = 128;

// The next entry of the fill list with its count raised and its first eight
// bytes written, or 0 when the list is full.
u32 append_entry(SH2Context& ctx, const Timing& tm, u32 at, u32 shape) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 12, 16});
    r[7] = ld32(kHitFillIndex);
    r[3] = ld32(kHitCounts + 4 * r[7]);
    ctx.t = i32(r[3]) >= i32(kListCapacity);
    if (ctx.t) {
        block(ctx, tm, {at + 14, at + 16, 3});
        r[0] = r[3];
        return 0;
    }
    block(ctx, tm, {at + 18, at + 46, 36});
    st32(kHitCounts + 4 * r[7], r[3] + 1);
    const u32 e = hit_entry_at(r[7], r[3]);
    st8(e + hit_entry::kMask, ld8(r[4] + hit_slot::kMask));
    st8(e + hit_entry::kShape, shape);
    st8(e + hit_entry::kDamage, ld8(r[4] + hit_slot::kPower));
    st8(e + hit_entry::kFlags, ld8(r[4] + hit_slot::kHitFlags));
    st32(e + hit_entry::kOwner, r[4]);
    r[6] = e;
    return e;
}

// Sphere entries leave +24 and +28 as an earlier entry left them.
void sphere_entry(SH2Context& ctx, const Timing& tm, u32 at, u32 dx, u32 dy, u32 dz, u32 radius) {
    u32* r = ctx.r;
    const u32 e = append_entry(ctx, tm, at, hit_entry::kSphere);
    if (e != 0) {
        block(ctx, tm, {at + 48, at + 74, 30});
        st32(e + hit_entry::kUpper, ld32(r[4] + kX) + dx);
        st32(e + hit_entry::kUpper + 4, ld32(r[4] + kY) + dy);
        r[2] = ld32(r[4] + kZ) + dz;
        st32(e + hit_entry::kUpper + 8, r[2]);
        st32(e + hit_entry::kRadius, radius);
        r[0] = hit_entry::kRadius;
    }
    rts(ctx);
}
} // namespace

void f_060298C0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060298C0);
    u32* r = ctx.r;
    const u32 e = append_entry(ctx, tm, 0x060298C0, hit_entry::kBox);
    if (e != 0) {
        block(ctx, tm, {0x060298F0, 0x06029924, 52});
        // Six longs in entry order: the high corner, then the low one.
        for (u32 k = 0; k < 6; k++) {
            r[2] = ld32(r[4] + kX + 4 * (k % 3)) + ld32(r[5] + 4 * k);
            st32(e + hit_entry::kUpper + 4 * k, r[2]);
        }
        r[0] = hit_entry::kLower + 8;
    }
    rts(ctx);
}

void f_0602993A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602993A);
    const u32 part = ctx.r[5];
    sphere_entry(ctx, tm, 0x0602993A, ld32(part), ld32(part + 4), ld32(part + 8),
                 ld32(part + hit_part::kRadius));
}

void f_060299A0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060299A0);
    sphere_entry(ctx, tm, 0x060299A0, 0, 0, 0, ctx.r[5]);
}

void f_06029840(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06029840);
    u32* r = ctx.r;
    block(ctx, tm, {0x06029840, 0x0602985E, 24});
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = kHitShapeTable + 8 * ld16(r[14] + hit_slot::kKindWord);
    r[12] = ld8(r[13] + hit_shape::kClass);
    SH2Fn part_entry = nullptr;
    u32 ret = 0;
    if (r[12] == hit_shape::kBoxes) {
        part_entry = f_060298C0;
        ret = 0x0602987C;
    } else if (r[12] == hit_shape::kSpheres) {
        part_entry = f_0602993A;
        ret = 0x0602989C;
    }
    if (part_entry != nullptr) {
        block(ctx, tm, {ret - 16, ret - 12, 5});
        // The count is tested before each part, the first included.
        for (r[11] = 0; r[11] < ld8(r[13] + hit_shape::kParts); r[11]++) {
            branch_poll(ctx, tm);
            block(ctx, tm, {ret - 10, ret - 2, 11});
            r[4] = r[14];
            r[5] = ld32(ld32(r[13] + hit_shape::kPartList) + 4 * r[11]);
            polled_call(ctx, tm, part_entry, ret);
            block(ctx, tm, {ret, ret + 10, 13});
        }
    }
    block(ctx, tm, {0x060298A8, 0x060298B6, 16});
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
