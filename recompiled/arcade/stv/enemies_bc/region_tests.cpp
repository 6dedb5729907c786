// Whether an object has left the region it lives in: the fixed box about the
// origin (with or without z), the play area about the camera, or the depth
// window and the screen. Each answers -1 to have the object removed and
// writes nothing; the members that take a slot spare an object a player's
// web lock holds.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_0602DF38{module, 0x0602DF38, f_0602DF38, 37};
Routine r_0602DFAC{module, 0x0602DFAC, f_0602DFAC, 47};
Routine r_0602E00A{module, 0x0602E00A, f_0602E00A, 39};
Routine r_0602E0E4{module, 0x0602E0E4, f_0602E0E4, 43};
Routine r_0602E13A{module, 0x0602E13A, f_0602E13A, 53};
Routine r_0602E1E0{module, 0x0602E1E0, f_0602E1E0, 45};
Routine r_0602E23A{module, 0x0602E23A, f_0602E23A, 79};

namespace {
using namespace enemies_bc;

constexpr i32 kBoxX = 0x01800000, kBoxY = 0x00E00000, kBoxZ = 0x02000000;

// Where a test finds the size byte and the position.
struct Fields {
    u32 size, x, y, z;
};
constexpr Fields kRecordFields{rec::kSize, rec::kX, rec::kY, rec::kZ};
constexpr Fields kSlotFields{slot::kSize, slot::kX, slot::kY, slot::kZ};

// The size in 16.16, the widening margin of the box and play-area tests.
u32 margin(SH2Context& ctx, const Timing& tm, const Fields& f, u32 ret) {
    ctx.r[4] = ld8(ctx.r[14] + f.size);
    return call_fn(ctx, tm, f_06057B4C, ret);
}

// One axis of the fixed box: the coordinate read once per limit.
bool within_box(u32 at, u32 m, i32 limit) {
    if (i32(ld32(at) - m) > limit) return false;
    return i32(ld32(at) + m) >= -limit;
}

bool inside_box(SH2Context& ctx, const Timing& tm, const Fields& f, bool with_z, u32 ret) {
    const u32 m = margin(ctx, tm, f, ret);
    const u32 o = ctx.r[14];
    if (!within_box(o + f.y, m, kBoxY) || !within_box(o + f.x, m, kBoxX)) return false;
    return !with_z || within_box(o + f.z, m, kBoxZ);
}

bool inside_play_area(SH2Context& ctx, const Timing& tm, const Fields& f, u32 ret) {
    const u32 m = margin(ctx, tm, f, ret);
    const u32 o = ctx.r[14];
    const u32 x = ld32(o + f.x);
    if (i32(ld32(kPlayXMin) - m) > i32(x)) return false;
    if (i32(ld32(kPlayXMax) + m) < i32(x)) return false;
    const u32 y = ld32(o + f.y);
    if (i32(ld32(kPlayYMin) - m) > i32(y)) return false;
    return i32(ld32(kPlayYMax) + m) >= i32(ld32(o + f.y));
}

// An object outside is removed unless a web lock holds it.
u32 unless_locked(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = ctx.r[14];
    return call_fn(ctx, tm, f_0601E420, ret) != 0 ? kNo : kYes;
}

enum class Region { box, box_z, play_area };

void record_test(SH2Context& ctx, const Routine& self, Region region, u32 ret) {
    const Timing tm = core_entry(ctx, self);
    push(ctx, ctx.r[14]);
    ctx.r[14] = ctx.r[4];
    push(ctx, ctx.pr);
    const bool inside = region == Region::play_area
                            ? inside_play_area(ctx, tm, kRecordFields, ret)
                            : inside_box(ctx, tm, kRecordFields, region == Region::box_z, ret);
    ctx.r[0] = inside ? kNo : kYes;
    restore(ctx, 14);
    rts(ctx);
}

void slot_test(SH2Context& ctx, const Routine& self, Region region, u32 ret, u32 lock_ret) {
    const Timing tm = core_entry(ctx, self);
    push(ctx, ctx.r[14]);
    ctx.r[14] = ctx.r[4];
    push(ctx, ctx.pr);
    const bool inside = region == Region::play_area
                            ? inside_play_area(ctx, tm, kSlotFields, ret)
                            : inside_box(ctx, tm, kSlotFields, region == Region::box_z, ret);
    ctx.r[0] = inside ? kNo : unless_locked(ctx, tm, lock_ret);
    restore(ctx, 14);
    rts(ctx);
}

// One screen axis: inside while |coordinate| is below half the screen plus
// the size at its scale, compared unsigned.
bool on_screen_axis(SH2Context& ctx, const Timing& tm, u32 half_of, u32 coordinate, u32 ret) {
    u32* r = ctx.r;
    u32 w = ld32(half_of) >> 1;
    ctx.macl = ld8(r[14] + slot::kSize) * lds16(r[14] + slot::kScale);
    w += u32(i32(ctx.macl) >> 8);
    r[4] = lds16(r[14] + coordinate);
    return w > call_fn(ctx, tm, f_0605376C, ret);
}
} // namespace

void f_0602DF38(SH2Context& ctx) {
    record_test(ctx, r_0602DF38, Region::box, 0x0602DF46);
}
void f_0602E00A(SH2Context& ctx) {
    record_test(ctx, r_0602E00A, Region::play_area, 0x0602E018);
}
void f_0602DFAC(SH2Context& ctx) {
    record_test(ctx, r_0602DFAC, Region::box_z, 0x0602DFBA);
}
void f_0602E0E4(SH2Context& ctx) {
    slot_test(ctx, r_0602E0E4, Region::box, 0x0602E0F2, 0x0602E12C);
}
void f_0602E13A(SH2Context& ctx) {
    slot_test(ctx, r_0602E13A, Region::box_z, 0x0602E148, 0x0602E196);
}
void f_0602E1E0(SH2Context& ctx) {
    slot_test(ctx, r_0602E1E0, Region::play_area, 0x0602E1EE, 0x0602E22C);
}

void f_0602E23A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602E23A);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    const i32 z = i32(ld32(r[14] + slot::kZ));
    const bool inside = z < kBoxZ && z > -kBoxZ &&
                        on_screen_axis(ctx, tm, kScreenWidth, slot::kScreenX, 0x0602E272) &&
                        on_screen_axis(ctx, tm, kScreenHeight, slot::kScreenY, 0x0602E296);
    if (inside) {
        r[0] = kNo;
    } else {
        r[4] = r[14];
        r[0] = call_fn(ctx, tm, f_0601E420, 0x0602E2BA) == kYes ? kNo : kYes;
    }
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
