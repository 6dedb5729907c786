// The direction of a vector as a signed byte angle, worked out by octant: the
// signs pick a quarter, the smaller magnitude over the larger indexes a copy
// of arctangent_table on the stack. The zero vector divides by zero, and the
// library's quotient of 0 makes it point along plus x. The second routine
// turns a velocity back into the heading, pitch and speed words from which
// the 3D velocity routines rebuild it.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_06031B6C{module, 0x06031B6C, f_06031B6C, 65};
Routine r_06031E14{module, 0x06031E14, f_06031E14, 92};

namespace {
using namespace enemies_bc;
constexpr u32 kStackArea = 0x84;
} // namespace

void f_06031E14(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06031E14);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= kStackArea;
    r[14] = r[4];
    r[13] = r[5];
    r[0] = kArctangentTableSize;
    r[1] = r[15];
    r[2] = kArctangentTable;
    call_fn(ctx, tm, f_0605349C, 0x06031E2E);

    const bool x_negative = i32(r[14]) < 0, y_negative = i32(r[13]) < 0;
    const u32 ax = x_negative ? 0 - r[14] : r[14];
    const u32 ay = y_negative ? 0 - r[13] : r[13];
    if (!x_negative)
        r[6] = y_negative ? 0 : 64;
    else
        r[6] = y_negative ? 0xFFFFFFC0 : 0xFFFFFF80;
    r[2] = r[6] & 0x40;
    r[7] = 64;
    const bool x_smaller = i32(ax) < i32(ay);
    r[1] = (x_smaller ? ax : ay) << 6;
    r[0] = x_smaller ? ay : ax;
    call_fn(ctx, tm, f_06053098, 0x06031E50);

    // Past the limits the quotient can leave 0..64; the read then lands in
    // the stack beside the copy, as the game's does.
    const u32 entry = ld16(r[15] + 2 * r[0]);
    const bool mirrored = (r[2] != 0) == x_smaller;
    const u32 sum = mirrored ? r[6] + (r[7] - exts8(entry)) : r[6] + entry;
    r[0] = exts8(sum);
    r[15] += kStackArea;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06031B6C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06031B6C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[4] = ld32(r[14] + rec::kVelocityX);
    r[5] = ld32(r[14] + rec::kVelocityY);
    call_fn(ctx, tm, f_06031E14, 0x06031B80);
    st16(r[14] + rec::kHeading, r[0] << 8);

    r[4] = ld32(r[14] + rec::kVelocityX);
    st32(r[15] + 4, r[4]);
    r[5] = r[4];
    r[8] = call_fn(ctx, tm, f_06057B24, 0x06031B92);
    r[4] = ld32(r[14] + rec::kVelocityY);
    st32(r[15], r[4]);
    r[5] = r[4];
    call_fn(ctx, tm, f_06057B24, 0x06031BA0);
    r[4] = r[8] + r[0];
    call_fn(ctx, tm, f_06056DB0, 0x06031BA8);

    r[5] = 0 - r[0];
    r[4] = ld32(r[14] + rec::kVelocityZ);
    call_fn(ctx, tm, f_06031E14, 0x06031BB4);
    st16(r[14] + rec::kPitch, r[0] << 8);
    r[4] = r[14] + rec::kVelocityX;
    r[5] = r[4];
    call_fn(ctx, tm, f_06057B5C, 0x06031BC2);
    r[4] = r[0];
    call_fn(ctx, tm, f_06056DB0, 0x06031BC8);

    // The length over 256, toward zero.
    r[0] = u32(i32(i32(r[0]) < 0 ? r[0] + 255 : r[0]) >> 8);
    st16(r[14] + rec::kSpeed, r[0]);
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
