// The rotation-screen entry and the two table builders it hands over to: the
// angles stepped, the matrix rebuilt (scaled when a coefficient table is in
// use), the display angle and the Z angle applied, and, for a tilted or deep
// plane, the matrix tilted and a coefficient table of per-line (or
// per-column) scales built for the next commit. The builders have no entry
// of their own; the entry's tail branches run them in this host function.
#include "recompiled/arcade/stv/system_library/rotation_calls.h"

namespace p_stv {

// The entry and both builders, up to the Z-axis builder's entry.
Routine r_0605C63A{module, 0x0605C63A, f_0605C63A, 1504};

namespace {
using namespace syslib;

constexpr u32 kOne = 0x00010000;
constexpr u32 kRotatedWords = 0x333;      // 819
constexpr u32 kRotatedStart = 0x012C0000; // 300.0
constexpr u32 kRotatedOrigin = 300;
constexpr u32 kQuarterTurn = 0x005A0000;
constexpr u32 kTransparent = 0x8000;
constexpr u32 kLargestScale = 0x00040000; // 4.0

// The two builders differ in the axis of the tilt and in which screen
// coordinate the coefficients run along.
struct Builder {
    u32 entry, locals;
    bool columns; // tilt about Y, coefficients along the columns
};
constexpr Builder kLineBuilder{0x0605C83C, 40, false};
constexpr Builder kColumnBuilder{0x0605CD34, 36, true};

void table_builder(SH2Context& ctx, const Timing& tm, const Builder& b) {
    u32* r = ctx.r;
    push_frame(ctx, 8, b.locals);
    const u32 tilt = r[4];
    st32(r[15], tilt);
    const auto finish = [&] {
        pop_frame(ctx, 8, b.locals);
        rts(ctx);
    };
    u32 s;
    if (!selected_set(s)) return finish();
    // The set's coefficient table on, one-word coefficients in mode 0.
    st16(kKtctlImage, ld16(kKtctlImage) & (s == 0 ? 0xFF00 : 0x00FF));
    st16(kKtctlImage, ld16(kKtctlImage) | (s == 0 ? 0x0003 : 0x0300));

    RotationCalls calls{ctx, tm, b.entry};
    const u32 si = calls.sine(tilt);
    const u32 co = calls.cosine(ld32(r[15]));
    const u32 m = kRotationMatrix + kRotationMatrixSize * s;
    const auto el = [&](u32 i) { return m + 4 * i; };
    static constexpr u32 kLinePairs[3][2] = {{1, 2}, {4, 5}, {7, 8}};
    static constexpr u32 kColumnPairs[3][2] = {{0, 2}, {3, 5}, {6, 8}};
    for (const auto& pair : b.columns ? kColumnPairs : kLinePairs) {
        const u32 f = ld32(el(pair[0])), g = ld32(el(pair[1]));
        const u32 fc = calls.mul(f, co);
        const u32 gs = calls.mul(g, si);
        st32(el(pair[0]), b.columns ? fc - gs : fc + gs);
        const u32 fs = calls.mul(f, si);
        const u32 gc = calls.mul(g, co);
        st32(el(pair[1]), b.columns ? gc + fs : gc - fs);
    }
    u32 t = parameter_table(s);
    st32(t + rpt::kA, ld32(el(0)));
    if (!b.columns) st32(t + rpt::kB, ld32(el(1)));
    st32(t + rpt::kC, ld32(el(2)));
    if (b.columns) st32(t + rpt::kD, ld32(el(3)));
    st32(t + rpt::kE, ld32(el(4)));
    st32(t + rpt::kF, ld32(el(5)));

    // The viewpoint's depth about the centre, and the constant part of the
    // term common to every coefficient.
    const u32 px = lds16(t + rpt::kPx), py = lds16(t + rpt::kPy), pz = lds16(t + rpt::kPz);
    const u32 dot = (px - lds16(t + rpt::kCx)) * ld32(el(6)) + (py - lds16(t + rpt::kCy)) * ld32(el(7)) +
                    (pz - lds16(t + rpt::kCz)) * ld32(el(8));
    const u32 cz_units = calls.whole_units(lds16(t + rpt::kCz));
    const u32 zv = dot + cz_units + ld32(kZPosition + 4 * s);
    const u32 w =
        b.columns ? (0 - ld32(el(7)) * py) - ld32(el(8)) * pz : (0 - ld32(el(6)) * px) - ld32(el(8)) * pz;

    // Coefficient addressing: rotated with the display angle, straight without.
    const u32 g = ld32(kDisplayAngle + 4 * s);
    const u32 start = b.columns ? rpt::kXst : rpt::kYst;
    u32 origin = 0;
    if (g != 0) {
        t = parameter_table(s);
        st32(t + rpt::kKast, ld32(t + start) + kRotatedStart);
        const u32 angle = b.columns ? g + kQuarterTurn : g;
        st32(parameter_table(s) + rpt::kDkast, calls.cosine(angle));
        st32(parameter_table(s) + rpt::kDkax, calls.sine(angle));
        st32(kCoefficientCounts + 4 * s, kRotatedWords);
        origin = kRotatedOrigin;
    } else {
        const u32 v = ld32(kCoefficientOffset + 4 * s);
        if (!b.columns && v != 0 && v != 0xFFFFFFFF) {
            // The table starts v / 2 words into its area.
            const u32 half = u32((i32(v) + (i32(v) < 0 ? 1 : 0)) >> 1);
            const u32 skip = calls.whole_units(half);
            t = parameter_table(s);
            st32(t + rpt::kKast, ld32(t + start) + skip);
        } else {
            t = parameter_table(s);
            st32(t + rpt::kKast, ld32(t + start));
        }
        const u32 angle = b.columns ? kQuarterTurn : 0;
        st32(parameter_table(s) + rpt::kDkast, calls.cosine(angle));
        st32(parameter_table(s) + rpt::kDkax, calls.sine(angle));
        st32(kCoefficientCounts + 4 * s, ld16(b.columns ? kVdp2ScreenWidth : kVdp2ScreenHeight));
    }

    // One scale per word: transparent where the ray runs (almost) along the
    // plane, away from it, or needs more than 4.0. The quotient is not kept,
    // so each use divides again.
    const u32 buffer = kCoefficientTableA + kCoefficientBufferSize * s;
    const u32 loop_calls = calls.n;
    for (u32 i = 0;; i++) {
        if (i != 0) branch_poll(ctx, tm);
        if (i >= ld32(kCoefficientCounts + 4 * s)) break;
        calls.n = loop_calls;
        t = parameter_table(s);
        const u32 position = i - origin;
        const u32 d = b.columns ? (position - lds16(t + rpt::kPx)) * ld32(el(6)) + w
                                : (position - lds16(t + rpt::kPy)) * ld32(el(7)) + w;
        u32 word = kTransparent;
        if (calls.divide32(d, 256) != 0) {
            const u32 k1 = 0 - calls.divide(zv, d);
            bool refused = i32(k1) > i32(kLargestScale);
            if (b.columns || !refused) {
                const u32 k2 = 0 - calls.divide(zv, d);
                refused = refused || i32(k2) < 0;
            }
            if (!refused) word = u32(i32(0 - calls.divide(zv, d)) >> 6) & 0x7FFF;
        }
        st16(buffer + 2 * i, word);
    }
    st16(kCoefficientPending + 2 * s, 1);
    finish();
}

} // namespace

// The position and zoom setters enter with all three increments 0, so in play
// the entry only rebuilds the set from the stored angles, depth and scale.
void f_0605C63A(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605C63A);
    u32* r = ctx.r;
    push_frame(ctx, 10, 4);
    st32(r[15], r[6]);
    const auto finish = [&] {
        pop_frame(ctx, 10, 4);
        rts(ctx);
    };
    u32 s;
    if (!selected_set(s)) return finish();

    const u32 m = kRotationMatrix + kRotationMatrixSize * s;
    static constexpr u32 kIdentity[9] = {kOne, 0, 0, 0, kOne, 0, 0, 0, kOne};
    for (u32 i = 0; i < 9; i++)
        st32(m + 4 * i, kIdentity[i]);
    const u32 tilt = kTiltAngle + 4 * s, z_angle = kZAngle + 4 * s;
    const u32 offset = kCoefficientOffset + 4 * s, depth = kZPosition + 4 * s;
    if (ld32(kCoefficientTargets + 4 * s) != 0)
        st32(tilt, ld32(tilt) + r[4]);
    else
        st32(tilt, 0);
    st32(z_angle, ld32(z_angle) + r[5]);
    // A tilt brought back to 0 switches the set's coefficient table off.
    if (ld32(tilt) == 0 && r[4] != 0) st16(kKtctlImage, ld16(kKtctlImage) & (s == 0 ? 0xFF00 : 0x00FF));
    if (ld32(r[15]) != 0) {
        r[4] = ld32(r[15]);
        polled_call(ctx, tm, f_0605D36E, 0x0605C6E6);
    }
    if (ld32(offset) != 0 && ld32(kDisplayAngle + 4 * s) != 0) st32(tilt, 0);

    const auto table = [&] { return parameter_table(s); };
    if (ld32(tilt) != 0 || ld32(depth) != 0) {
        st32(m, ld32(table() + rpt::kKx));
        st32(m + 16, ld32(table() + rpt::kKy));
    } else if ((ld16(kKtctlImage) & (s == 0 ? 0x00FF : 0xFF00)) != 0) {
        st32(m, ld32(table() + rpt::kKx));
        st32(table() + rpt::kA, ld32(table() + rpt::kKx));
        st32(m + 16, ld32(table() + rpt::kKy));
        st32(table() + rpt::kE, ld32(table() + rpt::kKy));
    }
    if (ld32(z_angle) != 0) {
        r[4] = ld32(z_angle);
        polled_call(ctx, tm, f_0605D1FA, 0x0605C7DA);
    }
    if (ld32(tilt) == 0 && ld32(depth) == 0) return finish();
    const bool columns = ld16(kBuilderSelect + 2 * s) != 0 && ld32(offset) == 0;
    r[4] = ld32(tilt);
    pop_frame(ctx, 10, 4);
    table_builder(ctx, tm, columns ? kColumnBuilder : kLineBuilder);
}

} // namespace p_stv
