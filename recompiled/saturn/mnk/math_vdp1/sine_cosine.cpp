// Sine and cosine of 16.16 angles in degrees: a quarter-wave table of whole
// degrees, the fraction interpolated by each entry's slope, and two folding
// routines that bring -180 to 180 degrees into the table's quarter.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

namespace {

constexpr u32 kNinety = 0x005A0000;
constexpr u32 kOneEighty = 0x00B40000;

// The lookup shared by both table routines; the cosine enters it with the
// complement and its own charge after the reads.
void table_lookup(SH2Context& ctx, const Timing& tm, u32 units_after_reads) {
    u32* r = ctx.r;
    r[1] = (r[4] >> 16) * 4;
    const u32 slope = ld16(kQuarterSineTable + r[1]);
    const u32 value = ld16(kQuarterSineTable + r[1] + 2);
    r[3] = ctx.macl;
    ctx.macl = (r[4] & 0xFFFF) * slope; // MULU.W
    r[2] = ctx.macl >> 16;
    ctx.macl = r[3];
    block(ctx, tm, units_after_reads);
    r[0] = value + r[2];
    rts(ctx);
}

} // namespace

Routine r_0605B3C8{module, 0x0605B3C8, f_0605B3C8, 3};
Routine r_0605B3CE{module, 0x0605B3CE, f_0605B3CE, 17};
Routine r_0605B344{module, 0x0605B344, f_0605B344, 30};
Routine r_0605B384{module, 0x0605B384, f_0605B384, 32};

void f_0605B3CE(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605B3CE);
    block(ctx, tm, 18);
    table_lookup(ctx, tm, 5);
}

void f_0605B3C8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605B3C8);
    block(ctx, tm, 18);
    ctx.r[4] = kNinety - ctx.r[4];
    table_lookup(ctx, tm, 8);
}

void f_0605B344(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605B344);
    block(ctx, tm, 10);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = i32(r[4]) < 0; // negate the result
    if (r[14]) {
        block(ctx, tm, 2);
        r[4] = 0 - r[4];
    }
    block(ctx, tm, 4);
    if (i32(r[4]) >= i32(kOneEighty)) {
        block(ctx, tm, 3);
        r[4] = 0;
    } else {
        block(ctx, tm, 4);
        if (i32(r[4]) > i32(kNinety)) {
            block(ctx, tm, 2);
            r[4] = kOneEighty - r[4];
        }
    }
    block(ctx, tm, 4);
    polled_call(ctx, tm, f_0605B3CE, 0x0605B36E);
    block(ctx, tm, 3);
    ctx.t = r[14] == 0;
    if (r[14]) {
        block(ctx, tm, 1);
        r[0] = 0 - r[0];
    }
    block(ctx, tm, 8);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0605B384(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605B384);
    block(ctx, tm, 9);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    if (i32(r[4]) < 0) {
        block(ctx, tm, 1);
        r[4] = 0 - r[4];
    }
    block(ctx, tm, 5);
    if (i32(r[4]) >= i32(kOneEighty)) {
        block(ctx, tm, 3);
        r[4] = 0;
        r[14] = 1;
    } else {
        block(ctx, tm, 4);
        if (i32(r[4]) > i32(kNinety)) {
            block(ctx, tm, 5);
            r[4] = kOneEighty - r[4];
            r[14] = 1;
        } else {
            block(ctx, tm, 1);
            r[14] = 0;
        }
    }
    block(ctx, tm, 4);
    polled_call(ctx, tm, f_0605B3C8, 0x0605B3B2);
    block(ctx, tm, 3);
    ctx.t = r[14] == 0;
    if (r[14]) {
        block(ctx, tm, 1);
        r[0] = 0 - r[0];
    }
    block(ctx, tm, 8);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
