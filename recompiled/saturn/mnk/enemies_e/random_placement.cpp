// A point placed at random from an argument block on the stack: the depth
// first (a base plus a random offset), then x and y about bases that follow
// the camera or the depth. Every member draws exactly three numbers, depth,
// x, y, whatever the values; a zero range still draws, offsets 0 and leaves
// the remainder routine's error word set.
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0604E7D4{module, 0x0604E7D4, f_0604E7D4, 66};
Routine r_0604E858{module, 0x0604E858, f_0604E858, 108};
Routine r_0604E930{module, 0x0604E930, f_0604E930, 52};
Routine r_0604E998{module, 0x0604E998, f_0604E998, 114};
Routine r_0604EA7C{module, 0x0604EA7C, f_0604EA7C, 71};
Routine r_0604EB0A{module, 0x0604EB0A, f_0604EB0A, 88};

namespace {
using remains_steps::Walk;
constexpr u32 kCloserByOne = 0xFFFF0000;
constexpr u32 kBaseFactor = 0x20000;

struct Args {
    u32 a, b, d, rx, ry, rz;
};
Args args_at(u32 sp) {
    return {lds16(sp), lds16(sp + 2), lds16(sp + 4), ld32(sp + 8), ld32(sp + 12), ld32(sp + 16)};
}
u32 asr(u32 v, int n) {
    return u32(i32(v) >> n);
}

// The placement's walk: saved registers and PR pushed, r14 = the position.
struct Place {
    Walk w;
    u32 pos;
    Args args;
    int saved;

    Place(const HandlerCode& c, int lowest) : w{c, 0}, saved(lowest) {
        SH2Context& ctx = c.ctx;
        const u32 sp = ctx.r[15];
        w.run(8);
        push_saved(ctx, lowest);
        push(ctx, ctx.pr);
        pos = ctx.r[14] = ctx.r[4];
        args = args_at(sp);
    }
    SH2Context& ctx() const { return w.c.ctx; }
    // A number drawn, its remainder by the range.
    u32 offset(u32 range) {
        const u32 n = w.call(f_0605B91E);
        w.run(2);
        ctx().r[1] = n;
        ctx().r[0] = range;
        polled_call(ctx(), w.c.tm, f_060566F0, w.c.base + w.at);
        return ctx().r[0];
    }
    void add(u32 field, u32 range) {
        const u32 o = offset(range);
        w.run(3);
        st32(pos + field, ld32(pos + field) + o);
    }
    void set(u32 field, u32 v) {
        w.run(3);
        st32(pos + field, v);
    }
    // The depth stored as its base, then the draw added.
    void depth_from_base() {
        set(8, args.d << 16);
        add(8, args.rz);
    }
    // The base from the whole-number routine, held until the draw is added;
    // a depth at or beyond the camera's pulled to one unit short of it.
    void depth_checked() {
        const u32 base = ctx().r[13] = w.call(f_0605B2F4, args.d);
        const u32 o = offset(args.rz);
        set(8, base + o);
        const u32 cz = ld32(kCameraPosition + 8);
        w.run(5);
        if (i32(cz - ld32(pos + 8)) <= 0) set(8, cz + kCloserByOne);
    }
    void leave() {
        w.run(5);
        ctx().pr = pop(ctx());
        pop_saved(ctx(), saved);
        rts(ctx());
    }
};
u32 camera(u32 k) {
    return ld32(kCameraPosition + 4 * k);
}
} // namespace

void f_0604E7D4(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E7D4);
    Place p(c, 14);
    p.depth_from_base();
    const u32 k = asr(camera(2) - ld32(p.pos + 8), 8);
    p.set(0, camera(0) + k * p.args.a);
    p.set(4, camera(1) + k * p.args.b);
    p.add(0, p.args.rx);
    p.add(4, p.args.ry);
    p.leave();
}

void f_0604E858(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E858);
    Place p(c, 12);
    p.depth_from_base();
    const u32 k = asr(camera(2) - ld32(p.pos + 8), 8);
    p.w.run(6);
    const u32 rx = ctx.r[13] = k * asr(p.args.rx, 16);
    const u32 ry = ctx.r[12] = k * asr(p.args.ry, 16);
    p.set(0, camera(0) + (p.args.a << 16));
    p.set(4, camera(1) + (p.args.b << 16));
    p.add(0, rx);
    p.add(4, ry);
    p.leave();
}

void f_0604E930(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E930);
    Place p(c, 14);
    p.depth_from_base();
    p.set(0, camera(0) + (p.args.a << 16));
    p.add(0, p.args.rx);
    p.set(4, camera(1) + (p.args.b << 16));
    p.add(4, p.args.ry);
    p.leave();
}

void f_0604E998(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E998);
    Place p(c, 12);
    p.depth_checked();
    const u32 scale = ctx.r[12] = asr(camera(2), 24);
    p.set(0, camera(0) + scale * (p.args.a << 16));
    p.add(0, scale * p.args.rx);
    p.set(4, camera(1) + scale * (p.args.b << 16));
    p.add(4, scale * p.args.ry);
    p.leave();
}

void f_0604EA7C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604EA7C);
    Place p(c, 14);
    p.depth_from_base();
    const u32 depth = ld32(p.pos + 8);
    const u32 k = i32(depth) >= 0 ? kBaseFactor : kBaseFactor - asr(depth, 8);
    p.set(0, k * p.args.a);
    p.set(4, k * p.args.b);
    p.add(0, p.args.rx * 2);
    p.add(4, p.args.ry * 2);
    p.leave();
}

void f_0604EB0A(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604EB0A);
    Place p(c, 13);
    p.depth_checked();
    p.set(0, (p.args.a << 16) * 2);
    p.set(4, (p.args.b << 16) * 2);
    p.add(0, p.args.rx * 2);
    p.add(4, p.args.ry * 2);
    p.leave();
}

} // namespace p_mnk
