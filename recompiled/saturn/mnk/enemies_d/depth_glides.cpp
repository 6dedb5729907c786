// Depth glides: the depth velocity grows by the acceleration until the record
// passes the midpoint between its start and the destination, then shrinks,
// and the record is set on the destination once within 2.0 ahead of it. The
// midpoint doubles as the glide's flag, so a midpoint of exactly 0.0 reads as
// no glide. The scroll pair keeps the record against scroll_speed: its rest
// velocity is minus the speed and every depth step adds the speed.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_06045A6E{module, 0x06045A6E, f_06045A6E, 60};
Routine r_06045AF4{module, 0x06045AF4, f_06045AF4, 40};
Routine r_06045B4A{module, 0x06045B4A, f_06045B4A, 104};
Routine r_06045C28{module, 0x06045C28, f_06045C28, 110};

namespace {

constexpr u32 kArrivalBand = 0xFFFF0000; // d AND this is 0 for 0 <= d < 1.0
constexpr u32 kHoldDistance = 0x10000;
constexpr u32 kSnapDistance = 0x20000;

void glide_start(SH2Context& ctx, const Routine& self, bool scroll) {
    const HandlerCode k(ctx, self);
    u32* r = ctx.r;
    k.run(0, 0x0A, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 destination = r[5], acceleration = r[6];
    auto done = [&] {
        k.run(0x46, 0x4C, 7);
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    k.run(0x0C, 0x12, 8);
    const u32 d = destination - ld32(r[14] + kit_record::kZ);
    if (d == 0) return done();
    k.run(0x14, 0x1A, 6);
    const u32 h = sar(d, 1);
    const u32 direction = kit_divide(k, h, magnitude(h), 0x1C);
    k.run(0x20, 0x30, 16);
    st16(r[14] + kit_record::kGlideDirection, direction);
    st32(r[14] + kit_record::kGlideMidpoint, ld32(r[14] + kit_record::kZ) + h);
    if (i32(magnitude(h)) >= i32(magnitude(acceleration))) return done();
    k.run(0x32, 0x44, 18);
    st32(r[14] + kit_record::kZ, destination);
    st32(r[14] + kit_record::kVelocityZ, scroll ? 0 - ld32(kScrollSpeed) : 0);
    st32(r[14] + kit_record::kGlideMidpoint, 0);
    done();
}

void glide_run(SH2Context& ctx, const Routine& self, bool scroll) {
    const HandlerCode k(ctx, self);
    u32* r = ctx.r;
    k.run(0, 0x0E, 14);
    const u32 rec = r[4], destination = r[5];
    const u32 a = magnitude(r[6]);
    const u32 s = scroll ? ld32(kScrollSpeed) : 0;
    if (ld32(rec + kit_record::kGlideMidpoint) == 0) {
        k.run(0x10, 0x2A, 24);
        const u32 z = ld32(rec + kit_record::kZ) + (s + ld32(rec + kit_record::kVelocityZ));
        st32(rec + kit_record::kZ, z);
        r[0] = i32(magnitude(z - destination)) > i32(kHoldDistance) ? 0xFFFFFFFF : 0;
        return rts(ctx);
    }
    k.run(0x2C, 0x36, 10);
    const u32 d = destination - ld32(rec + kit_record::kZ);
    if ((d & kArrivalBand) == 0) {
        k.run(0x38, 0x3E, 7);
        if (!scroll) st32(rec + kit_record::kVelocityZ, 0);
        st32(rec + kit_record::kGlideMidpoint, 0);
        r[0] = 1;
        return rts(ctx);
    }
    k.run(0x40, 0x4C, 12);
    const i32 w = i32(lds16(rec + kit_record::kGlideDirection));
    if ((w > 0 && i32(d) < i32(kSnapDistance)) || (w < 0 && i32(d) > -i32(kSnapDistance))) {
        k.run(0x4E, 0x58, 10);
        st32(rec + kit_record::kZ, destination);
        st32(rec + kit_record::kVelocityZ, 0 - s);
        r[0] = 1;
        return rts(ctx);
    }
    k.run(0x5A, 0x66, 12);
    const i32 z = i32(ld32(rec + kit_record::kZ)), mid = i32(ld32(rec + kit_record::kGlideMidpoint));
    u32 v = ld32(rec + kit_record::kVelocityZ);
    // The braking tests take the scroll off the velocity (v - S).
    if (z < mid) {
        k.run(0x68, 0x78, 14);
        if (w >= 0 || i32(v - s + a) < 0) v += a;
    } else if (z > mid) {
        k.run(0x7A, 0x8A, 14);
        if (w <= 0 || i32(v - s - a) > 0) v -= a;
    }
    k.run(0x8C, 0x9C, 16);
    st32(rec + kit_record::kVelocityZ, v);
    st32(rec + kit_record::kZ, ld32(rec + kit_record::kZ) + (v + s));
    r[0] = 0;
    rts(ctx);
}

} // namespace

void f_06045A6E(SH2Context& ctx) {
    glide_start(ctx, r_06045A6E, true);
}

void f_06045AF4(SH2Context& ctx) {
    glide_start(ctx, r_06045AF4, false);
}

void f_06045B4A(SH2Context& ctx) {
    glide_run(ctx, r_06045B4A, true);
}

void f_06045C28(SH2Context& ctx) {
    glide_run(ctx, r_06045C28, false);
}

} // namespace p_mnk
