// Velocities from a record's speed along its heading, tilted out of the
// plane by its pitch. A factor of 256 is 1.0; a product of two factors and a
// speed comes back over 256 rounding toward zero. Only y is negated: the
// velocity's y axis runs opposite to the tables' y factor. The last form
// writes the second vector, where a part keeps its offset from its parent.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_0603157E{module, 0x0603157E, f_0603157E, 35};
Routine r_060315C4{module, 0x060315C4, f_060315C4, 52};
Routine r_0603162C{module, 0x0603162C, f_0603162C, 118};
Routine r_06031718{module, 0x06031718, f_06031718, 360};
Routine r_060319E8{module, 0x060319E8, f_060319E8, 154};

namespace {
using namespace enemies_bc;
using IndexRule = u32 (*)(u32);

u32 x_factor(u32 d) {
    return lds16(kDirectionXTable + 2 * d);
}
u32 y_factor(u32 d) {
    return lds16(kDirectionYTable + 2 * d);
}
u32 byte_index(u32 word) {
    return word & 0xFF;
}
u32 rounded_index(u32 word) {
    return rounded_direction(word) & 0xFF;
}
// MULS.W: the signed 16 x 16 product, left in MACL.
u32 muls_w(SH2Context& ctx, u32 a, u32 b) {
    ctx.macl = exts16(a) * exts16(b);
    return ctx.macl;
}
// MUL.L: the low 32 bits, left in MACL.
u32 mul_l(SH2Context& ctx, u32 a, u32 b) {
    ctx.macl = a * b;
    return ctx.macl;
}
u32 over_256(u32 v) {
    return u32(i32(i32(v) < 0 ? v + 255 : v) >> 8);
}

void planar(SH2Context& ctx, const Routine& self, IndexRule rule) {
    core_entry(ctx, self);
    u32* r = ctx.r;
    push(ctx, ctx.macl);
    const u32 speed = lds16(r[4] + rec::kSpeed);
    if (speed == 0) {
        st32(r[4] + rec::kVelocityY, 0);
        st32(r[4] + rec::kVelocityX, 0);
    } else {
        const u32 d = rule(ld16(r[4] + rec::kHeading));
        st32(r[4] + rec::kVelocityX, muls_w(ctx, x_factor(d), speed));
        st32(r[4] + rec::kVelocityY, 0 - muls_w(ctx, y_factor(d), lds16(r[4] + rec::kSpeed)));
    }
    ctx.macl = pop(ctx);
    rts(ctx);
}

// The three components written from out on; frame is where the rounded forms
// keep their working values (0 for the byte form, which keeps none).
void spatial(SH2Context& ctx, u32 out, IndexRule rule, u32 frame) {
    u32* r = ctx.r;
    const u32 speed = lds16(r[4] + rec::kSpeed);
    if (speed == 0) {
        st32(out + 8, 0);
        st32(out + 4, 0);
        st32(out, 0);
        return;
    }
    const u32 heading = ld16(r[4] + rec::kHeading);
    if (ld16(r[4] + rec::kPitch) == 0) {
        const u32 h = rule(heading);
        if (frame) {
            st32(frame, u32(i32(exts16(heading) + 0x80) >> 8));
            st32(frame + 4, 2 * h);
        }
        st32(out, muls_w(ctx, x_factor(h), speed));
        st32(out + 4, 0 - muls_w(ctx, y_factor(h), speed));
        st32(out + 8, 0);
        return;
    }
    const u32 pitch = ld16(r[4] + rec::kPitch);
    const u32 h = rule(heading), p = rule(pitch);
    if (frame) {
        st32(frame, u32(i32(exts16(pitch) + 0x80) >> 8));
        st32(frame + 4, u32(i32(exts16(heading) + 0x80) >> 8));
        st32(frame + 8, 2 * p);
        st32(frame + 12, kDirectionYTable + 2 * p);
        st32(frame + 16, 2 * h);
    }
    const u32 x = mul_l(ctx, speed, muls_w(ctx, x_factor(h), y_factor(p)));
    st32(out, over_256(x));
    const u32 y = mul_l(ctx, speed, muls_w(ctx, y_factor(h), y_factor(p)));
    st32(out + 4, 0 - over_256(y));
    st32(out + 8, muls_w(ctx, x_factor(p), speed));
}

// The rounded forms: r14 and MACL pushed, 20 bytes of frame below them.
void rounded_spatial(SH2Context& ctx, const Routine& self, u32 out_offset) {
    core_entry(ctx, self);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.macl);
    r[15] -= 20;
    r[14] = r[4];
    spatial(ctx, r[4] + out_offset, rounded_index, r[15]);
    r[15] += 20;
    ctx.macl = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0603157E(SH2Context& ctx) {
    planar(ctx, r_0603157E, byte_index);
}
void f_060315C4(SH2Context& ctx) {
    planar(ctx, r_060315C4, rounded_index);
}

void f_0603162C(SH2Context& ctx) {
    core_entry(ctx, r_0603162C);
    push(ctx, ctx.macl);
    spatial(ctx, ctx.r[4] + rec::kVelocityX, byte_index, 0);
    ctx.macl = pop(ctx);
    rts(ctx);
}
void f_06031718(SH2Context& ctx) {
    rounded_spatial(ctx, r_06031718, rec::kVelocityX);
}
void f_060319E8(SH2Context& ctx) {
    rounded_spatial(ctx, r_060319E8, rec::kSecondX);
}

} // namespace p_stv
