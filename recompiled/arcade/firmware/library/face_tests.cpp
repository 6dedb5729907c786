// The staged face's visibility and sort depth. A face is drawn when its
// screen box meets the screen and, unless double-sided, it faces the viewer
// (a negative cross product of two edges); its sort depth is the farthest,
// the nearest or the mean of its corner depths, or the rule number itself.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_0000D008{module, 0x0000D008, f_0000D008, 2};
Routine r_0000D00C{module, 0x0000D00C, f_0000D00C, 242};
Routine r_0000D1FA{module, 0x0000D1FA, f_0000D1FA, 58};

namespace {
constexpr u32 kCorners = 4, kDepths = 20;
constexpr i32 kHalfWidth = 176, kHalfHeight = 112;

// Smallest and largest of four values, folded as the routines fold them: the
// first two ordered, then each further one either lowers the smallest or
// else raises the largest.
struct Range {
    i32 low, high;
};
Range range_of(const i32 (&v)[4]) {
    Range out = v[0] > v[1] ? Range{v[1], v[0]} : Range{v[0], v[1]};
    for (u32 k = 2; k < 4; k++) {
        if (out.low > v[k])
            out.low = v[k];
        else if (out.high < v[k])
            out.high = v[k];
    }
    return out;
}
} // namespace

void f_0000D008(SH2Context& ctx) {
    library::empty_routine(ctx, r_0000D008);
}

void f_0000D00C(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000D00C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[11]);
    push(ctx, ctx.macl);
    r[15] -= 4;
    issue(ctx, tm, 0xD00C, 0xD020);
    r[5] = kCabinetPolygonStage;
    st32(r[15], r[5] + kCorners);
    i32 x[4], y[4], d[4];
    for (u32 j = 0; j < 4; j++)
        x[j] = i32(lds16(r[5] + kCorners + 4 * j));
    for (u32 j = 0; j < 4; j++)
        y[j] = i32(lds16(r[5] + kCorners + 4 * j + 2));
    const Range xs = range_of(x), ys = range_of(y);
    // The depths are ordered too, and nothing uses the result.
    st32(r[15], r[5] + kDepths);
    for (u32 j = 0; j < 4; j++)
        d[j] = i32(ld32(r[5] + kDepths + 4 * j));
    const Range ds = range_of(d);
    r[11] = u32(ds.high);
    r[1] = u32(ds.low);
    r[6] = u32(xs.low) - kHalfWidth;
    r[7] = (u32(xs.high) + kHalfWidth) ^ r[6];
    r[14] = u32(ys.low) - kHalfHeight;
    r[13] = (u32(ys.high) + kHalfHeight) ^ r[14];
    r[7] &= r[13];
    ctx.t = i32(r[7]) >= 0;
    auto leave = [&](u32 result) {
        r[0] = result;
        r[15] += 4;
        ctx.macl = pop(ctx);
        r[11] = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    if (ctx.t) return leave(0);
    r[4] = exts8(r[4]);
    ctx.t = r[4] == 0;
    if (!ctx.t) return leave(1);
    // The cross product at corner 1, or at corner 2 when corner 0 doubles
    // corner 1; each product keeps its low 32 bits.
    const bool doubled = x[0] == x[1] && y[0] == y[1];
    const u32 a = doubled ? 1 : 0, b = doubled ? 2 : 1, c = doubled ? 3 : 2;
    ctx.macl = u32(x[a] - x[b]) * u32(y[c] - y[b]);
    const u32 first = ctx.macl;
    ctx.macl = u32(x[c] - x[b]) * u32(y[a] - y[b]);
    const u32 cross = first - ctx.macl;
    r[2] = cross;
    ctx.t = i32(cross) >= 0;
    leave(ctx.t ? 0 : 1);
}

void f_0000D1FA(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000D1FA);
    u32* r = ctx.r;
    issue(ctx, tm, 0xD1FA, 0xD1FC);
    r[5] = kCabinetPolygonStage;
    r[0] = exts8(r[4]);
    auto depth = [&](u32 k) { return ld32(r[5] + kDepths + 4 * k); };
    // The dispatch: compares with 0, 1 and 2, each followed by a branch back
    // to its rule; then a compare with 3 that nothing follows.
    for (u32 rule = 0; rule < 3; rule++) {
        ctx.t = r[0] == rule;
        issue(ctx, tm, 0xD25C + 4 * rule, 0xD25E + 4 * rule);
        if (ctx.t) break;
    }
    if (!ctx.t) {
        ctx.t = r[0] == 3;
        issue(ctx, tm, 0xD268, 0xD26A);
        return rts(ctx);
    }
    library::loop_poll(ctx, tm);
    if (r[0] == 2) {
        issue(ctx, tm, 0xD244, 0xD258);
        r[2] = depth(1);
        r[3] = depth(2);
        r[4] = depth(3);
        r[0] = depth(0) + r[2] + r[3] + r[4];
        ctx.t = (r[0] >> 1) & 1;
        r[0] = library::sar(r[0], 2);
        return rts(ctx);
    }
    // The farthest (rule 0: kept while not below) or the nearest (rule 1:
    // replaced only when above).
    const bool farthest = r[0] == 0;
    issue(ctx, tm, farthest ? 0xD200 : 0xD222, farthest ? 0xD21E : 0xD240);
    r[4] = depth(0);
    for (u32 k = 1; k < 4; k++) {
        r[2] = depth(k);
        r[6] = r[2];
        ctx.t = farthest ? i32(r[4]) >= i32(r[2]) : i32(r[4]) > i32(r[2]);
        const bool replace = farthest ? !ctx.t : ctx.t;
        if (replace) r[4] = r[6];
    }
    r[0] = r[4];
    rts(ctx);
}

} // namespace p_firmware
