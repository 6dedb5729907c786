// Lengths in the plane without a square root: the larger component's whole
// part divided by the cosine or sine of the vector's direction, read from the
// direction tables; and the distance to the nearer present player (0 with
// none, the same 0 as a player standing on the record).
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"

namespace p_mnk {

// Measures a vector from its components, the gap between two points given by address, or the way
// from a record to the nearer of two players, the last by calling f_0604E324 for each one present.
// The first two reduce their input to magnitudes and share length, which must run between open and
// close because it overwrites r13, r14 and MACL. Results are 16.16, but the fractions of the
// components are dropped, so a vector with both parts below 1 measures 0.
Routine r_0604E228{module, 0x0604E228, f_0604E228, 50};
Routine r_0604E28C{module, 0x0604E28C, f_0604E28C, 76};
Routine r_0604E324{module, 0x0604E324, f_0604E324, 76};

namespace {
using remains_steps::Walk;
constexpr u32 kRecordX = 0x24;
constexpr u32 kRecordY = 0x28;
constexpr u32 kPlayerPositionSize = 12;
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kReciprocalBase = 0x10000000;

// 0x80000000 has no positive counterpart and comes back unchanged, still negative.
u32 magnitude(u32 v) {
    return i32(v) < 0 ? 0u - v : v;
}
u32 whole(u32 v) {
    return exts16(v >> 16);
}

// The length from the component magnitudes, with r13, r14, PR and MACL saved.
u32 length(Walk& w, u32 ax, u32 ay) {
    SH2Context& ctx = w.c.ctx;
    ctx.r[13] = ax;
    ctx.r[14] = ay;
    const u32 turn = exts8(w.call(f_060355B8, ax, 0u - ay));
    w.run(8);
    const u32 i = (64 - turn) & 0xFF;
    const u32 ix = whole(ax), iy = whole(ay);
    u32 factor, larger;
    // Dividing the larger component keeps the divisor well away from zero, which the smaller one's
    // would approach near an axis. Equal components take the else branch.
    if (i32(iy) > i32(ix)) {
        factor = lds16(kDirectionXTable + 2 * i);
        larger = iy;
    } else {
        w.run(3);
        factor = lds16(kDirectionYTable + 2 * i);
        larger = ix;
    }
    w.run(4);
    const u32 q = runtime_divide(ctx, w.c.tm, kReciprocalBase, factor << 8, w.c.base + w.at);
    w.run(4);
    // For components 100 and 100 with a factor of 181, q is 0x10000000 / 46336 = 5793, and 100 *
    // 5793 * 16 = 9268800 is about 141.4 in 16.16. The product keeps 32 bits, so lengths from
    // 65536 up wrap.
    ctx.macl = larger * (q * 16);
    return ctx.macl;
}

void open(SH2Context& ctx) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
}
void close(Walk& w, u32 result) {
    w.run(6);
    SH2Context& ctx = w.c.ctx;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    ctx.r[0] = result;
    rts(ctx);
}
} // namespace

void f_0604E324(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E324);
    Walk w{c, 0};
    w.run(6);
    open(ctx);
    const u32 ax = magnitude(ctx.r[4]), ay = magnitude(ctx.r[5]);
    close(w, length(w, ax, ay));
}

void f_0604E28C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E28C);
    Walk w{c, 0};
    w.run(7);
    open(ctx);
    ctx.r[15] -= 4;
    const u32 a = ctx.r[4], b = ctx.r[5];
    const u32 dx = ld32(a) - ld32(b);
    st32(ctx.r[15], i32(dx) >= 0 ? dx : ld32(b) - ld32(a));
    w.run(8);
    const u32 dy = ld32(a + 4) - ld32(b + 4);
    const u32 ay = i32(dy) >= 0 ? dy : ld32(b + 4) - ld32(a + 4);
    const u32 ax = ld32(ctx.r[15]);
    const u32 result = length(w, ax, ay);
    // The temporary word must be released before close, which pops the saved registers from r15.
    ctx.r[15] += 4;
    close(w, result);
}

void f_0604E228(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E228);
    Walk w{c, 0};
    w.run(10);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 record = ctx.r[14] = ctx.r[4];
    u32 best = kNone;
    for (u32 p = 0; p < 2; p++) {
        w.run(3);
        if (ld8(kPlayerPresent + p) == 0) {
            w.at += 20;
            continue;
        }
        const u32 position = kPlayerPositions + kPlayerPositionSize * p;
        w.run(6);
        const u32 d = w.call(f_0604E324, ld32(record + kRecordX) - ld32(position),
                             ld32(record + kRecordY) - ld32(position + 4));
        w.run(2);
        // The comparison is unsigned, so kNone lies above every other length and the first present
        // player replaces it.
        if (d < best) best = d;
    }
    w.run(4);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    ctx.r[0] = best == kNone ? 0 : best;
    rts(ctx);
}

} // namespace p_mnk
