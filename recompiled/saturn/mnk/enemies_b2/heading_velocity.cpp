// Velocities from an object's speed along its heading, and tilted out of the
// plane by its pitch. The factors scale by 256; a product of two factors is
// brought back by a division that rounds toward zero. Only y is negated: the
// velocity's y axis runs opposite to the tables' y factor.
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"

namespace p_mnk {

Routine r_06034D22{module, 0x06034D22, f_06034D22, 35};
Routine r_06034D68{module, 0x06034D68, f_06034D68, 52};
Routine r_06034DD0{module, 0x06034DD0, f_06034DD0, 118};
Routine r_06034EBC{module, 0x06034EBC, f_06034EBC, 360};
Routine r_0603518C{module, 0x0603518C, f_0603518C, 154};

namespace {
using IndexRule = u32 (*)(u32);

u32 x_factor(u32 i) {
    return lds16(kDirectionXTable + 2 * i);
}
u32 y_factor(u32 i) {
    return lds16(kDirectionYTable + 2 * i);
}
// MULS.W: the low 32 bits of the signed 16 x 16 product, left in MACL.
u32 muls_w(SH2Context& ctx, u32 a, u32 b) {
    ctx.macl = exts16(a) * exts16(b);
    return ctx.macl;
}
// A 32-bit product of two factors and a speed over 256, toward zero.
u32 over_256(u32 v) {
    return u32(i32(i32(v) < 0 ? v + 255 : v) >> 8);
}

void planar(SH2Context& ctx, const Routine& self, u32 entry, IndexRule rule) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    block(ctx, tm, {entry, entry + 8, 9});
    push(ctx, ctx.macl);
    r[6] = lds16(r[4] + motion::kSpeed);
    if (r[6] == 0) {
        block(ctx, tm, {entry + 10, entry + 18, 9});
        st32(r[4] + motion::kVelX + 4, 0);
        st32(r[4] + motion::kVelX, 0);
    } else {
        block(ctx, tm, {entry + 20, entry + 44, 21});
        r[7] = rule(ld16(r[4] + motion::kHeading));
        r[0] = muls_w(ctx, x_factor(r[7]), r[6]);
        st32(r[4] + motion::kVelX, r[0]);
        r[0] = 0 - muls_w(ctx, y_factor(r[7]), r[6]);
        st32(r[4] + motion::kVelX + 4, r[0]);
    }
    block(ctx, tm, {entry + 46, entry + 50, 5});
    ctx.macl = pop(ctx);
    rts(ctx);
}

// The spatial forms: out is the first of the three longs written.
void spatial(SH2Context& ctx, const Timing& tm, u32 entry, u32 out, IndexRule rule, bool frame) {
    u32* r = ctx.r;
    r[6] = lds16(r[4] + motion::kSpeed);
    if (r[6] == 0) {
        block(ctx, tm, {entry + 12, entry + 22, 9});
        st32(out + 8, 0);
        st32(out + 4, 0);
        st32(out, 0);
        return;
    }
    block(ctx, tm, {entry + 24, entry + 30, 6});
    const u32 pitch = ld16(r[4] + motion::kPitch);
    const u32 heading = ld16(r[4] + motion::kHeading);
    if (pitch == 0) {
        block(ctx, tm, {entry + 32, entry + 60, 22});
        r[7] = rule(heading);
        st32(out, muls_w(ctx, x_factor(r[7]), r[6]));
        st32(out + 4, 0 - muls_w(ctx, y_factor(r[7]), r[6]));
        st32(out + 8, 0);
        return;
    }
    block(ctx, tm, {entry + 62, entry + 120, 44});
    const u32 p = rule(pitch), h = rule(heading);
    if (frame) {
        // The working indexes and the table address kept in the frame.
        st32(r[15], p);
        st32(r[15] + 4, h);
        st32(r[15] + 8, kDirectionXTable);
    }
    r[1] = muls_w(ctx, y_factor(p), x_factor(h)) * r[6];
    ctx.macl = r[1];
    st32(out, over_256(r[1]));
    r[2] = muls_w(ctx, y_factor(p), y_factor(h)) * r[6];
    ctx.macl = r[2];
    st32(out + 4, 0 - over_256(r[2]));
    st32(out + 8, muls_w(ctx, x_factor(p), r[6]));
}

// The 16-bit forms: r14 and MACL saved, 20 bytes of work space below them.
void rounded_spatial(SH2Context& ctx, const Routine& self, u32 entry, u32 out_offset) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    block(ctx, tm, {entry, entry + 10, 10});
    push(ctx, r[14]);
    push(ctx, ctx.macl);
    r[15] -= 20;
    r[14] = r[4];
    spatial(ctx, tm, entry, r[14] + out_offset, rounded_angle_index, true);
    block(ctx, tm, {entry + 122, entry + 130, 7});
    r[15] += 20;
    ctx.macl = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06034D22(SH2Context& ctx) {
    planar(ctx, r_06034D22, 0x06034D22, byte_angle_index);
}
void f_06034D68(SH2Context& ctx) {
    planar(ctx, r_06034D68, 0x06034D68, rounded_angle_index);
}

void f_06034DD0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06034DD0);
    block(ctx, tm, {0x06034DD0, 0x06034DDA, 8});
    push(ctx, ctx.macl);
    spatial(ctx, tm, 0x06034DD0, ctx.r[4] + motion::kVelX, byte_angle_index, false);
    block(ctx, tm, {0x06034E4A, 0x06034E4E, 5});
    ctx.macl = pop(ctx);
    rts(ctx);
}
void f_06034EBC(SH2Context& ctx) {
    rounded_spatial(ctx, r_06034EBC, 0x06034EBC, motion::kVelX);
}
void f_0603518C(SH2Context& ctx) {
    rounded_spatial(ctx, r_0603518C, 0x0603518C, motion::kAuxX);
}

} // namespace p_mnk
