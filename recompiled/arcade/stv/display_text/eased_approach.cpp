// Eased approach: one axis's velocity driven toward a whole-number target by
// its step, held to the speed cap, turning with a doubled step, and
// braked to rest by the decay step once the position's whole part is on the
// target. An axis reports arrival only in a call in which it is at rest there.
#include "recompiled/arcade/stv/display_text/object_library.h"

namespace p_stv {

Routine r_060151D4{module, 0x060151D4, f_060151D4, 90};
Routine r_06015288{module, 0x06015288, f_06015288, 94};
Routine r_06015348{module, 0x06015348, f_06015348, 94};
Routine r_06015404{module, 0x06015404, f_06015404, 21};
Routine r_0601542E{module, 0x0601542E, f_0601542E, 26};

namespace {
using namespace display_text;
using namespace library_record;

// k: the axis (0 x, 1 y, 2 z).
void seek(SH2Context& ctx, const Routine& self, u32 k, SH2Fn brake) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    const u32 arrived = kArrivedX + 2 * k, position = kX + 4 * k, velocity = kVelocityX + 4 * k,
              step = kStepX + 4 * k, target = kHalfLength + 2 * k;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    st16(r[14] + arrived, 0);
    const i32 p = i32(lds16(r[14] + position)), t = i32(lds16(r[14] + target));
    if (p == t) {
        polled_call(ctx, tm, brake, at + 22);
        if (r[0] == 0) {
            r[0] = ld16(r[14] + arrived) + 1;
            st16(r[14] + arrived, r[0]);
        }
    } else {
        const u32 limit = lds16(r[14] + kSpeed);
        u32 v = ld32(r[14] + velocity);
        const u32 a = ld32(r[14] + step);
        if (p > t) {
            if (i32(v) >= 0) {
                st32(r[14] + velocity, v - (a << 1));
            } else {
                v -= a;
                st32(r[14] + velocity, v);
                if (i32(sar(0 - v, 8)) > i32(limit)) st32(r[14] + velocity, 0 - (limit << 8));
            }
        } else {
            if (i32(v) > 0) {
                v += a;
                st32(r[14] + velocity, v);
                if (i32(sar(v, 8)) > i32(limit)) st32(r[14] + velocity, limit << 8);
            } else {
                st32(r[14] + velocity, v + (a << 1));
            }
        }
        r[0] = velocity;
    }
    r[4] = r[14];
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void seek_all(SH2Context& ctx, const Routine& self, std::initializer_list<SH2Fn> movers) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    u32 ret = at + 10;
    for (SH2Fn mover : movers) {
        r[4] = r[14];
        polled_call(ctx, tm, mover, ret);
        ret += 6;
    }
    r[4] = r[14] + kArrivedX;
    u32 sum = 0;
    for (u32 k = 0; k < movers.size(); k++)
        sum += lds16(r[4] + 2 * k);
    r[0] = sum == movers.size() ? 0 : 0xFFFFFFFF;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_060151D4(SH2Context& ctx) {
    seek(ctx, r_060151D4, 0, f_06014FFA);
}
void f_06015288(SH2Context& ctx) {
    seek(ctx, r_06015288, 1, f_0601502E);
}
void f_06015348(SH2Context& ctx) {
    seek(ctx, r_06015348, 2, f_0601506A);
}
void f_06015404(SH2Context& ctx) {
    seek_all(ctx, r_06015404, {f_060151D4, f_06015288});
}
void f_0601542E(SH2Context& ctx) {
    seek_all(ctx, r_0601542E, {f_060151D4, f_06015288, f_06015348});
}

} // namespace p_stv
