// The kit's fixed-point arithmetic: the square root, the perspective scaling
// by a depth, the arc tangent from the copied table and the heading and
// elevation from one point to another.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06025D24{module, 0x06025D24, f_06025D24, 17};
Routine r_06025D4A{module, 0x06025D4A, f_06025D4A, 10};
Routine r_06025D66{module, 0x06025D66, f_06025D66, 120};
Routine r_06025EF0{module, 0x06025EF0, f_06025EF0, 100};
Routine r_06026324{module, 0x06026324, f_06026324, 22};

// Two bits of the argument a step, from the top: the remainder grows by them
// and gives up twice the root found so far plus one whenever it can. Sixteen
// rotations by two bring r4 back to its entry value.
void f_06026324(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06026324);
    u32* r = ctx.r;
    r[0] = 0;
    r[3] = 0;
    r[6] = 3;
    r[1] = 19;
    for (;;) {
        r[4] = r[4] << 2 | r[4] >> 30;
        r[5] = r[4] & r[6];
        r[3] = r[3] << 2 | r[5];
        const u32 d = r[0] << 1;
        if (d < r[3]) {
            r[3] = r[3] - d - 1;
            r[0] = d + 2;
        } else {
            r[0] = d;
        }
        r[1] -= 1;
        ctx.t = r[1] == r[6];
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    ctx.t = r[0] & 1;
    r[0] = (r[0] >> 1) << 8;
    rts(ctx);
}

// 256 x value / depth, both 16.16: the value four bits up, the depth four down.
void f_06025D4A(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025D4A);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[1] = r[4] << 4;
    r[5] = u32(i32(r[5]) >> 4);
    r[0] = r[5];
    polled_call(ctx, tm, f_06026350, 0x06025D60);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06025D24(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025D24);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[5] = u32(i32(r[5]) >> 4);
    ctx.macl = r[5] * 0x160;
    r[0] = ctx.macl;
    ctx.macl = r[4] * 0x1C00;
    r[1] = ctx.macl;
    polled_call(ctx, tm, f_06026350, 0x06025D3C);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The smaller magnitude over a 256th of the larger picks the table's angle
// for the octant; 0 points along +x, a quarter turn along +y. The table is
// read as it stands: a larger magnitude below 1.0 gives ratios past its end.
void f_06025D66(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025D66);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    ctx.t = r[4] == 0 && r[5] == 0;
    if (ctx.t) {
        r[0] = 0;
        ctx.pr = pop(ctx);
        return rts(ctx);
    }
    r[7] = 0;
    if (i32(r[4]) < 0) {
        r[4] = 0 - r[4];
        r[7] |= 1;
    }
    if (i32(r[5]) < 0) {
        r[5] = 0 - r[5];
        r[7] |= 2;
    }
    if (i32(r[4]) > i32(r[5])) r[7] |= 4;
    r[6] = r[7];
    if (r[7] & 4) {
        r[1] = r[5];
        r[0] = r[4] >> 8;
    } else {
        r[1] = r[4];
        r[0] = r[5] >> 8;
    }
    polled_call(ctx, tm, f_06026404, 0x06025DBA);
    r[0] = ((r[0] << 8) >> 6) << 1;
    const u32 t = lds16(kArctangents + r[0]);
    switch (r[6]) {
    case 0:
        r[0] = 0x4000 - t;
        break;
    case 1:
        r[0] = 0x4000 + t;
        break;
    case 2:
        r[0] = 0xC000 + t;
        break;
    case 3:
        r[0] = 0xC000 - t;
        break;
    case 4:
        r[0] = t;
        break;
    case 5:
        r[0] = 0x8000 - t;
        break;
    case 6:
        r[0] = 0 - t;
        break;
    default:
        r[0] = 0x8000 + t;
        break;
    }
    if (r[6] != 4) r[0] &= 0xFFFF;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The heading turns about the vertical from +z, the elevation rises from the
// horizontal length of the line; both go out as the object's angle words.
void f_06025EF0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025EF0);
    u32* r = ctx.r;
    const u32 args = r[15];
    const u32 y2 = ld32(args), z2 = ld32(args + 4);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 24;
    const u32 frame = r[15];
    constexpr u32 kX1 = 0, kZ1 = 4, kX2 = 8, kY1 = 12, kDz = 16, kDx = 20;
    st32(frame + kX1, r[4]);
    st32(frame + kZ1, r[6]);
    st32(frame + kX2, r[7]);
    st32(frame + kY1, r[5]);
    r[8] = ld32(args + 12);
    st32(frame + kDx, ld32(frame + kX2) - ld32(frame + kX1));
    st32(frame + kDz, z2 - ld32(frame + kZ1));
    r[4] = ld32(frame + kDz);
    r[5] = ld32(frame + kDx);
    polled_call(ctx, tm, f_06025D66, 0x06025F26);
    st16(r[8], 0 - r[0]);
    r[8] = ld32(args + 8);
    const u32 dy = y2 - ld32(frame + kY1);
    st32(frame + kX1, u32(i32(ld32(frame + kDx)) >> 8));
    st32(frame + kZ1, u32(i32(ld32(frame + kDz)) >> 8));
    ctx.macl = ld32(frame + kX1) * ld32(frame + kX1);
    r[4] = ctx.macl;
    ctx.macl = ld32(frame + kZ1) * ld32(frame + kZ1);
    r[4] += ctx.macl;
    push(ctx, dy);
    polled_call(ctx, tm, f_06026324, 0x06025F5C);
    r[5] = pop(ctx);
    r[4] = r[0];
    polled_call(ctx, tm, f_06025D66, 0x06025F64);
    st16(r[8], r[0]);
    r[15] += 24;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    rts(ctx);
}

} // namespace p_cabinet
