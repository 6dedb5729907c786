// Points on a prepared curve: one coordinate's cubic piece at the parameter u
// in nested form (family A), the same with the coordinate's derivative stored
// first (family B), and the 2-D and 3-D wrappers, family B's scaling the
// vector of derivatives to a unit tangent.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_060570CC{module, 0x060570CC, f_060570CC, 106};
Routine r_060571A0{module, 0x060571A0, f_060571A0, 149};
Routine r_0605745E{module, 0x0605745E, f_0605745E, 31};
Routine r_060574A4{module, 0x060574A4, f_060574A4, 59};
Routine r_0605751A{module, 0x0605751A, f_0605751A, 44};
Routine r_06057572{module, 0x06057572, f_06057572, 84};

namespace {
using namespace math_vdp1;

u32 element(u32 array, u32 i) {
    return ld32(array + 4 * i);
}

// The piece of the parameters t[0..n-1] that serves u: the first index in
// 0..n-2 whose parameter is at least u, less one (never below 0).
u32 piece(SH2Context& ctx, const Timing& tm, u32 at, u32 u, u32 t, u32 n) {
    u32 lo = 0, hi = n - 1;
    while (lo < hi) {
        run(ctx, tm, at, at + 0x16);
        const u32 mid = (lo + hi) >> 1;
        if (i32(element(t, mid)) >= i32(u))
            hi = mid;
        else
            lo = mid + 1;
        branch_poll(ctx, tm);
    }
    return lo > 0 ? lo - 1 : 0;
}

// The saves and frame of both cores; the frame's first words hold V2 and V.
u32 open_core(SH2Context& ctx, u32 bytes) {
    save(ctx, 8);
    ctx.r[15] -= bytes;
    return ctx.r[15];
}
void close_core(SH2Context& ctx, u32 bytes) {
    ctx.r[15] += bytes;
    restore(ctx, 8);
    rts(ctx);
}

// Steps shared by both cores' value: mul, div, mul, div, (sum), mul, mul.
struct Piece {
    u32 v, v2, k, u, h, d;
};
u32 v_at(const Piece& p, u32 i) {
    return element(p.v, p.k + i);
}
u32 v2_at(const Piece& p, u32 i) {
    return element(p.v2, p.k + i);
}
// Both cores' opening: the saves and the frame (V2 and V first), the piece
// that serves u, its width h and u's distance d into it.
Piece open_piece(SH2Context& ctx, const Timing& tm, u32 bytes, u32 at, u32& frame) {
    u32* r = ctx.r;
    const u32 n = ld32(r[15]);
    run(ctx, tm, at, at + 0x18);
    const u32 u = r[4], t = r[5];
    frame = open_core(ctx, bytes);
    st32(frame + 0, r[7]);
    st32(frame + 4, r[6]);
    Piece p{r[6], r[7], 0, u, 0, 0};
    p.k = piece(ctx, tm, at + 0x1A, u, t, n);
    run(ctx, tm, at + 0x32, at + 0x4C);
    p.h = element(t, p.k + 1) - element(t, p.k);
    p.d = u - element(t, p.k);
    r[14] = p.h;
    r[13] = p.d;
    return p;
}
} // namespace

void f_060570CC(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060570CC);
    u32* r = ctx.r;
    u32 frame;
    const Piece p = open_piece(ctx, tm, 16, 0x060570CC, frame);
    st32(frame + 8, p.v2 + 4 * (p.k + 1));
    st32(frame + 12, p.v + 4 * p.k);
    u32 q = mul(ctx, tm, v2_at(p, 1) - v2_at(p, 0), p.d, 0x0605711C);
    q = div(ctx, tm, q, p.h, 0x06057122);
    run(ctx, tm, 0x06057122, 0x06057130);
    const u32 v2k = v2_at(p, 0);
    q = mul(ctx, tm, q + (v2k << 1) + v2k, p.d, 0x06057134);
    r[12] = q;
    const u32 slope = div(ctx, tm, v_at(p, 1) - v_at(p, 0), p.h, 0x0605713C);
    r[12] += slope;
    run(ctx, tm, 0x0605713C, 0x06057150);
    const u32 g = mul(ctx, tm, (v2_at(p, 0) << 1) + v2_at(p, 1), p.h, 0x06057154);
    const u32 rest = mul(ctx, tm, r[12] - g, p.d, 0x0605715C);
    run(ctx, tm, 0x0605715C, 0x06057196);
    r[0] = v_at(p, 0) + rest;
    close_core(ctx, 16);
}

void f_060571A0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060571A0);
    u32* r = ctx.r;
    const u32 derivative = ld32(r[15] + 4);
    u32 frame;
    const Piece p = open_piece(ctx, tm, 20, 0x060571A0, frame);
    st32(frame + 8, p.v + 4 * p.k);
    st32(frame + 12, 4 * p.k);
    st32(frame + 16, p.v + 4 * (p.k + 1));
    push(ctx, derivative);
    // The derivative.
    u32 q = mul(ctx, tm, v2_at(p, 1) - v2_at(p, 0), p.d, 0x060571F8);
    q = div(ctx, tm, q, p.h, 0x060571FE);
    run(ctx, tm, 0x060571FE, 0x06057208);
    q = mul(ctx, tm, q + (v2_at(p, 0) << 1), p.d, 0x0605720C);
    push(ctx, (q << 1) + q);
    const u32 slope = div(ctx, tm, v_at(p, 1) - v_at(p, 0), p.h, 0x06057214);
    run(ctx, tm, 0x06057214, 0x06057224);
    push(ctx, slope + pop(ctx));
    const u32 g = mul(ctx, tm, (v2_at(p, 0) << 1) + v2_at(p, 1), p.h, 0x06057228);
    run(ctx, tm, 0x06057228, 0x06057234);
    const u32 s = pop(ctx);
    st32(pop(ctx), s - g);
    // The value, read afresh after that store.
    q = mul(ctx, tm, v2_at(p, 1) - v2_at(p, 0), p.d, 0x06057238);
    q = div(ctx, tm, q, p.h, 0x0605723E);
    run(ctx, tm, 0x0605723E, 0x0605724C);
    const u32 v2k = v2_at(p, 0);
    q = mul(ctx, tm, q + (v2k << 1) + v2k, p.d, 0x06057250);
    push(ctx, q);
    const u32 slope2 = div(ctx, tm, v_at(p, 1) - v_at(p, 0), p.h, 0x06057258);
    run(ctx, tm, 0x06057258, 0x06057264);
    push(ctx, slope2 + pop(ctx));
    const u32 g2 = mul(ctx, tm, (v2_at(p, 0) << 1) + v2_at(p, 1), p.h, 0x06057268);
    const u32 s2 = pop(ctx);
    const u32 rest = mul(ctx, tm, s2 - g2, p.d, 0x06057270);
    run(ctx, tm, 0x06057270, 0x060572C8);
    r[0] = rest + v_at(p, 0);
    close_core(ctx, 20);
}

namespace {
// The stack arguments of a wrapper: T (3-D only), the coordinate and
// second-derivative arrays, n, and the tangent addresses (family B).
struct Wrapped {
    u32 t, coords[3], seconds[3], n, tangents[3];
};
Wrapped read_wrapped(u32 sp, u32 axes, u32 t_in_r7, bool tangents) {
    Wrapped w{};
    u32 at = sp;
    w.t = axes == 3 ? ld32(at) : t_in_r7;
    if (axes == 3) at += 4;
    for (u32 a = 0; a < axes; a++)
        w.coords[a] = ld32(at + 4 * a);
    at += 4 * axes;
    for (u32 a = 0; a < axes; a++)
        w.seconds[a] = ld32(at + 4 * a);
    at += 4 * axes;
    w.n = ld32(at);
    at += 4;
    if (tangents)
        for (u32 a = 0; a < axes; a++)
            w.tangents[a] = ld32(at + 4 * a);
    return w;
}

// One core call per coordinate with its pushed words, each result stored at
// the coordinate's address.
void each_axis(SH2Context& ctx, const Timing& tm, u32 at, u32 u, const Wrapped& w, const u32* outs, u32 axes,
               bool tangents) {
    u32* r = ctx.r;
    for (u32 a = 0; a < axes; a++) {
        run(ctx, tm, at + 12 * a, at + 12 * a + 8);
        if (tangents) push(ctx, w.tangents[a]);
        push(ctx, w.n);
        r[4] = u;
        r[5] = w.t;
        r[6] = w.coords[a];
        r[7] = w.seconds[a];
        polled_call(ctx, tm, tangents ? f_060571A0 : f_060570CC, at + 12 * a + 10);
        st32(outs[a], r[0]);
    }
}

// The unit tangent: every component divided by the one length L.
void unit_tangent(SH2Context& ctx, const Timing& tm, u32 at, const Wrapped& w, u32 axes) {
    u32* r = ctx.r;
    run(ctx, tm, at, at + 6);
    r[4] = ld32(w.tangents[0]);
    r[5] = ld32(w.tangents[1]);
    polled_call(ctx, tm, f_06056E02, at + 8);
    if (axes == 3) {
        run(ctx, tm, at + 8, at + 12);
        r[4] = r[0];
        r[5] = ld32(w.tangents[2]);
        polled_call(ctx, tm, f_06056E02, at + 14);
    }
    const u32 length = r[0];
    r[8] = length;
    for (u32 a = 0; a < axes; a++) {
        run(ctx, tm, at + 16 + 10 * a, at + 22 + 10 * a);
        st32(w.tangents[a], div(ctx, tm, ld32(w.tangents[a]), length, at + 24 + 10 * a));
    }
}
} // namespace

namespace {
// A wrapper's frame below its saves: the 2-D ones keep u, T and the y and x
// addresses, the 3-D ones the y, z and x addresses.
u32 open_frame(SH2Context& ctx, u32 axes, u32 u, u32 t, const u32* outs) {
    u32* r = ctx.r;
    if (axes == 2) {
        r[15] -= 16;
        st32(r[15] + 0, u);
        st32(r[15] + 4, t);
        st32(r[15] + 8, outs[1]);
        st32(r[15] + 12, outs[0]);
        return 16;
    }
    r[15] -= 12;
    st32(r[15] + 0, outs[1]);
    st32(r[15] + 4, outs[2]);
    st32(r[15] + 8, outs[0]);
    return 12;
}

// The four wrappers: the saves (down to r[lowest], then r8), the frame, one
// core call per coordinate, the unit tangent for family B, and the frame,
// the pushed words and the saves released.
struct Wrapper {
    u32 at, axes;
    bool tangents;
    int lowest;
    u32 calls, tangent, tail; // addresses of their blocks
};
void wrapper(SH2Context& ctx, const Timing& tm, const Wrapper& wr) {
    u32* r = ctx.r;
    run(ctx, tm, wr.at, wr.calls - 2);
    const Wrapped w = read_wrapped(r[15], wr.axes, r[7], wr.tangents);
    const u32 u = r[4], outs[3] = {r[5], r[6], r[7]};
    if (wr.lowest == 8)
        save(ctx, 8);
    else
        save_with_r8(ctx, wr.lowest);
    const u32 frame = open_frame(ctx, wr.axes, u, w.t, outs);
    each_axis(ctx, tm, wr.calls, u, w, outs, wr.axes, wr.tangents);
    if (wr.tangents) unit_tangent(ctx, tm, wr.tangent, w, wr.axes);
    run(ctx, tm, wr.tail, wr.tail + 0x10);
    r[15] += frame + 4 * wr.axes * (wr.tangents ? 2 : 1);
    if (wr.lowest == 8)
        restore(ctx, 8);
    else
        restore_with_r8(ctx, wr.lowest);
    rts(ctx);
}
} // namespace

void f_0605745E(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0605745E);
    wrapper(ctx, tm, {0x0605745E, 2, false, 15, 0x06057472, 0, 0x0605748A});
}

void f_0605751A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0605751A);
    wrapper(ctx, tm, {0x0605751A, 3, false, 12, 0x06057532, 0, 0x06057556});
}

void f_060574A4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060574A4);
    wrapper(ctx, tm, {0x060574A4, 2, true, 12, 0x060574BC, 0x060574D4, 0x06057508});
}

void f_06057572(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057572);
    wrapper(ctx, tm, {0x06057572, 3, true, 8, 0x06057592, 0x060575B6, 0x060575F6});
}

} // namespace p_stv
