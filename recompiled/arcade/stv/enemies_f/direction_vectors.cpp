// Vectors from a direction word's high byte through the direction tables:
// a velocity of a given speed, and whole-unit offsets turned by a direction
// (the factors as 8.8). Products keep their low 32 bits, so a turned offset
// beyond the signed 16-bit range wraps as the game's does.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"

namespace p_stv {

Routine r_060423E0{module, 0x060423E0, f_060423E0, 17};
Routine r_06042402{module, 0x06042402, f_06042402, 77};
Routine r_0604249C{module, 0x0604249C, f_0604249C, 79};

namespace {
using namespace enemies_f;

u32 step_of(u32 direction) {
    return (direction & 0xFFFF) >> 8;
}
u32 x_factor(u32 i) {
    return lds16(kDirectionXTable + 2 * i);
}
u32 y_factor(u32 i) {
    return lds16(kDirectionYTable + 2 * i);
}

struct Turned {
    u32 x, y;
};
// The offset (x, y) turned by the direction; the offsets made 16.16 first x,
// then y.
Turned turned(SH2Context& ctx, const Timing& tm, u32 direction, u32 x, u32 y, u32 ret) {
    const u32 i = step_of(direction);
    const u32 a = enemies_bc::to_fixed(ctx, tm, x, ret);
    const u32 b = enemies_bc::to_fixed(ctx, tm, y, ret + 8);
    const u32 fx = x_factor(i), fy = y_factor(i);
    return {u32(i32(a * fy - b * fx) >> 8), u32(i32(a * fx + b * fy) >> 8)};
}
void enter_turning(SH2Context& ctx) {
    enemies_bc::save(ctx, 12);
    push(ctx, ctx.macl);
}
void leave_turning(SH2Context& ctx) {
    ctx.macl = pop(ctx);
    enemies_bc::restore(ctx, 12);
    rts(ctx);
}
} // namespace

void f_060423E0(SH2Context& ctx) {
    core_entry(ctx, r_060423E0);
    u32* r = ctx.r;
    const u32 macl = ctx.macl;
    const u32 i = step_of(r[5]), speed = exts16(r[6]);
    st32(r[4], x_factor(i) * speed);
    st32(r[4] + 4, 0u - y_factor(i) * speed);
    ctx.macl = macl;
    rts(ctx);
}

void f_06042402(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06042402);
    u32* r = ctx.r;
    const u32 vector = r[4], direction = r[5], x = r[6], y = r[7];
    enter_turning(ctx);
    const Turned t = turned(ctx, tm, direction, x, y, r_06042402.address + 0x1A);
    st32(vector, ld32(vector) + t.x);
    st32(vector + 4, ld32(vector + 4) + t.y);
    leave_turning(ctx);
}

// The frame vector the turned offset is added to starts at 0 here.
void f_0604249C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604249C);
    u32* r = ctx.r;
    const u32 out = ld32(r[15]), direction = r[4], x = r[5], y = r[6];
    enter_turning(ctx);
    r[15] -= 8;
    const u32 frame = r[15];
    st32(frame, 0);
    st32(frame + 4, 0);
    const Turned t = turned(ctx, tm, direction, x, y, r_0604249C.address + 0x1C);
    st32(frame, ld32(frame) + t.x);
    st32(frame + 4, ld32(frame + 4) + t.y);
    st32(out, ld32(frame));
    st32(out + 4, ld32(frame + 4));
    r[15] += 8;
    leave_turning(ctx);
}

} // namespace p_stv
