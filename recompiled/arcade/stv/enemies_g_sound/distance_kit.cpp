// Distances in the x-y plane without a square root: the vector's direction
// folded into a quarter turn gives its cosine, and the whole part of |y| over
// that cosine is the length (the fraction of |y| is dropped, |x| counts only
// through the direction). And shares of the scroll step for a velocity, by a
// divisor or by a shift.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_0604A3DC{module, 0x0604A3DC, f_0604A3DC, 26};
Routine r_0604A410{module, 0x0604A410, f_0604A410, 54};
Routine r_0604A47C{module, 0x0604A47C, f_0604A47C, 50};
Routine r_0604A4E0{module, 0x0604A4E0, f_0604A4E0, 56};
Routine r_0604A550{module, 0x0604A550, f_0604A550, 56};

namespace {
using namespace enemies_g;

constexpr u32 kPlayerBytes = 12;
constexpr u32 kQuarter = 64;
constexpr u32 kInverseOne = 0x10000000;
constexpr u32 kArithmeticShift = 0x060535B4; // r0 >> r1, sign filled


// Steps 3 to 7 of the length, from the magnitudes: r0 the length. The frame
// (r14, PR, MACL and the routine's own words) is the caller's to remove.
u32 length_of(SH2Context& ctx, const Timing& tm, u32 ax, u32 ay, u32 at) {
    ctx.r[4] = ax;
    ctx.r[5] = 0u - ay;
    const u32 a = enemies_bc::call_fn(ctx, tm, f_06031E14, at);
    const u32 f = lds16(kDirectionXTable + 2 * ((kQuarter - a) & 0xFF));
    ctx.r[1] = kInverseOne;
    ctx.r[0] = f << 8;
    const u32 q = enemies_bc::call_fn(ctx, tm, f_06053098, at + 0x14);
    const u32 whole = exts16(ay >> 16);
    return whole * (q << 4);
}
void open_length_frame(SH2Context& ctx) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
}
void close_length_frame(SH2Context& ctx, u32 words) {
    ctx.r[15] += 4 * words;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0604A550(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A550);
    const u32 ax = magnitude(ctx.r[4]), ay = magnitude(ctx.r[5]);
    open_length_frame(ctx);
    push(ctx, ax);
    ctx.r[0] = length_of(ctx, tm, ax, ay, r_0604A550.address + 0x1C);
    close_length_frame(ctx, 1);
}

void f_0604A4E0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A4E0);
    const u32 a = ctx.r[4], b = ctx.r[5];
    open_length_frame(ctx);
    ctx.r[15] -= 8;
    const u32 frame = ctx.r[15];
    const u32 ax = ld32(a), bx = ld32(b);
    st32(frame, bx);
    const u32 dx = ax - bx;
    st32(frame + 4, i32(dx) >= 0 ? dx : bx - ax);
    const u32 ay = ld32(a + 4), by = ld32(b + 4);
    const u32 dy = ay - by;
    st32(frame, dy);
    const u32 my = i32(dy) >= 0 ? dy : by - ay;
    ctx.r[0] = length_of(ctx, tm, ld32(frame + 4), my, r_0604A4E0.address + 0x2C);
    close_length_frame(ctx, 2);
}

void f_0604A47C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A47C);
    const u32 record = ctx.r[4];
    enemies_bc::save(ctx, 8);
    u32 best = 0xFFFFFFFF;
    for (u32 player = 0; player < 2; player++, branch_poll(ctx, tm)) {
        if (lds8(kPresence + player) == 0) continue;
        const u32 at = kPlayerPositions + kPlayerBytes * player;
        const u32 py = ld32(at + 4), oy = ld32(record + 40), ox = ld32(record + 36), px = ld32(at);
        ctx.r[4] = ox - px;
        ctx.r[5] = oy - py;
        const u32 d = enemies_bc::call_fn(ctx, tm, f_0604A550, r_0604A47C.address + 0x3A);
        if (d < best) best = d;
    }
    ctx.r[0] = best == 0xFFFFFFFF ? 0 : best;
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

void f_0604A410(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A410);
    const u32 record = ctx.r[4];
    const u32 divisor = exts16(ctx.r[5]);
    push(ctx, ctx.pr);
    for (u32 axis = 0; axis < 3; axis++) {
        ctx.r[1] = ld32(kScrollStepXYZ + 4 * axis);
        ctx.r[0] = divisor;
        const u32 q = enemies_bc::call_fn(ctx, tm, f_06053098, r_0604A410.address + 0x10 + 0x14 * axis);
        const u32 v = record + 48 + 4 * axis;
        st32(v, ld32(v) + q);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The shift routine may change r1, so the count goes into r1 before each
// call; it keeps r2, which leaves the last sum there.
void f_0604A3DC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A3DC);
    const u32 record = ctx.r[4];
    const u32 count = exts16(ctx.r[5]);
    ctx.r[7] = count;
    ctx.r[6] = kScrollStepXYZ;
    ctx.r[3] = kArithmeticShift;
    push(ctx, ctx.pr);
    for (u32 axis = 0; axis < 3; axis++) {
        ctx.r[0] = ld32(kScrollStepXYZ + 4 * axis);
        ctx.r[1] = count;
        const u32 shifted = enemies_bc::call_fn(ctx, tm, f_060535B4, r_0604A3DC.address + 0x0E + 0x0E * axis);
        const u32 v = record + 48 + 4 * axis;
        ctx.r[2] = ld32(v) + shifted;
        st32(v, ctx.r[2]);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
