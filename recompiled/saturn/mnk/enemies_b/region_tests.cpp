// The tests an object makes of its region once a frame: the fixed world box
// (with or without its depth), the play area and the screen window, each
// widened by the object's size. The record forms answer for the record
// alone; the slot forms spare an object that a present player's web lock
// holds, and ask the web locks only once the test has failed.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0603141C{module, 0x0603141C, f_0603141C, 37};
Routine r_0603153C{module, 0x0603153C, f_0603153C, 70};
Routine r_060315C8{module, 0x060315C8, f_060315C8, 43};
Routine r_0603161E{module, 0x0603161E, f_0603161E, 53};
Routine r_060316C4{module, 0x060316C4, f_060316C4, 45};

namespace {
constexpr i32 kHalfX = 0x01800000, kHalfY = 0x00E00000, kHalfZ = 0x02000000;
constexpr u32 kOutside = 0xFFFFFFFF;

// Where a form finds its fields: the record's own offsets, or the slot's
// (the record lies at slot + 16).
struct Fields {
    u32 half_size, screen_x, screen_y, x, y, z, scale;
};
constexpr Fields kRecord{0, 12, 14, 36, 40, 44, 80};
constexpr Fields kSlot{16, 28, 30, 52, 56, 60, 96};

void enter_test(SH2Context& ctx) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
}
void leave_test(SH2Context& ctx, u32 result) {
    ctx.r[0] = result;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// The world box: y, then x, then (with depth) z, each from its far side.
bool outside_box(const HandlerCode& c, const Fields& f, bool depth) {
    u32* r = c.ctx.r;
    const u32 m = c.call(f_0605B2F4, 0x08, ld8(r[14] + f.half_size));
    struct Axis {
        u32 offset;
        i32 half;
    } const axes[] = {{f.y, kHalfY}, {f.x, kHalfX}, {f.z, kHalfZ}};
    u32 at = 0x0C;
    for (const Axis& a : axes) {
        if (a.offset == f.z && !depth) break;
        c.run(at, at + 0x0A, 8);
        const u32 p = ld32(r[14] + a.offset);
        if (i32(p - m) > a.half) return true;
        c.run(at + 0x0C, at + 0x16, 8);
        if (i32(p + m) < -a.half) return true;
        at += 0x18;
    }
    return false;
}

// The play area: x against its widened minimum and maximum, then y.
bool outside_play_area(const HandlerCode& c, const Fields& f) {
    u32* r = c.ctx.r;
    const u32 m = c.call(f_0605B2F4, 0x08, ld8(r[14] + f.half_size));
    const i32 x = i32(ld32(r[14] + f.x)), y = i32(ld32(r[14] + f.y));
    c.run(0x0C, 0x16, 8);
    if (x < i32(ld32(kPlayBounds) - m)) return true;
    c.run(0x18, 0x22, 8);
    if (x > i32(ld32(kPlayXMax) + m)) return true;
    c.run(0x24, 0x2E, 8);
    if (y < i32(ld32(kPlayYMin) - m)) return true;
    c.run(0x30, 0x3A, 8);
    return y > i32(ld32(kPlayYMax) + m);
}

// One screen axis: inside while half the screen plus the scaled size is
// above the absolute screen word, compared unsigned.
bool screen_axis_inside(const HandlerCode& c, const Fields& f, u32 size_at, u32 word, u32 at) {
    u32* r = c.ctx.r;
    c.run(at, at + 0x12, 14);
    c.ctx.macl = ld8(r[14] + f.half_size) * lds16(r[14] + f.scale);
    r[8] = (ld32(size_at) >> 1) + sar(c.ctx.macl, 8);
    const u32 distance = c.call(f_06056D1C, at + 0x12, lds16(r[14] + word));
    c.run(at + 0x16, at + 0x1A, 4);
    return r[8] > distance;
}

// The screen window: a depth window open at both ends, then both axes.
bool outside_view(const HandlerCode& c, const Fields& f) {
    u32* r = c.ctx.r;
    c.run(0x00, 0x12, 16);
    push(c.ctx, r[14]);
    push(c.ctx, r[8]);
    push(c.ctx, c.ctx.pr);
    push(c.ctx, c.ctx.macl);
    r[14] = r[4];
    const i32 z = i32(ld32(r[14] + f.z));
    bool inside = z > -kHalfZ && z < kHalfZ;
    if (inside) inside = screen_axis_inside(c, f, kScreenWidth, f.screen_x, 0x20);
    if (inside) inside = screen_axis_inside(c, f, kScreenHeight, f.screen_y, 0x40);
    return !inside;
}
void leave_view(const HandlerCode& c, u32 result) {
    SH2Context& ctx = c.ctx;
    ctx.r[0] = result;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// A failed slot test asks the web locks: a held object stays.
u32 spared(const HandlerCode& c, u32 jsr) {
    c.run(jsr - 2, jsr, 2);
    const u32 held = c.call(find_enemy_web_lock_060214E0, jsr, c.ctx.r[14]);
    c.run(jsr + 4, jsr + 8, 4);
    return held == 0xFFFFFFFF ? 0 : kOutside;
}
} // namespace

void f_0603141C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603141C);
    c.run(0x00, 0x08, 7);
    enter_test(ctx);
    const bool outside = outside_box(c, kRecord, false);
    c.run(0x40, 0x48, 6);
    leave_test(ctx, outside ? kOutside : 0);
}

void f_060315C8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060315C8);
    c.run(0x00, 0x08, 7);
    enter_test(ctx);
    const u32 result = outside_box(c, kSlot, false) ? spared(c, 0x3E) : 0;
    c.run(0x48, 0x54, 6);
    leave_test(ctx, result);
}

void f_0603161E(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603161E);
    c.run(0x00, 0x08, 7);
    enter_test(ctx);
    const u32 result = outside_box(c, kSlot, true) ? spared(c, 0x56) : 0;
    c.run(0x60, 0x68, 6);
    leave_test(ctx, result);
}

void f_060316C4(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060316C4);
    c.run(0x00, 0x08, 7);
    enter_test(ctx);
    const u32 result = outside_play_area(c, kSlot) ? spared(c, 0x42) : 0;
    c.run(0x4C, 0x58, 6);
    leave_test(ctx, result);
}

void f_0603153C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603153C);
    const bool outside = outside_view(c, kRecord);
    c.run(0x60, 0x6C, 8);
    leave_view(c, outside ? kOutside : 0);
}

} // namespace p_mnk
