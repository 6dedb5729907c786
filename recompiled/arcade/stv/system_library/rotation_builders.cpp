// The rotation-screen entry's two builders: the matrix turned about Z into
// the table's A, B, D and E, and the screen plane turned about the set's
// centre into the table's start point and steps. Both act only for RBG0 and
// RBG1 and write work RAM alone.
#include "recompiled/arcade/stv/system_library/rotation_calls.h"

namespace p_stv {

Routine r_0605D1FA{module, 0x0605D1FA, f_0605D1FA, 186};
Routine r_0605D36E{module, 0x0605D36E, f_0605D36E, 211};

namespace {
using namespace syslib;
constexpr u32 kFullTurn = 0x01680000;
} // namespace

// M becomes M x Rz; the minus sign stands on the finished product, which
// decides the last unit where the multiply rounds down.
void f_0605D1FA(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605D1FA);
    u32* r = ctx.r;
    push_frame(ctx, 8, 36);
    const u32 angle = r[4];
    st32(r[15], angle);
    u32 s;
    if (!selected_set(s)) {
        pop_frame(ctx, 8, 36);
        return rts(ctx);
    }
    RotationCalls calls{ctx, tm, 0x0605D1FA};
    const u32 sn = calls.sine(angle);
    const u32 cs = calls.cosine(ld32(r[15]));
    const u32 m = kRotationMatrix + kRotationMatrixSize * s;
    u32 turned[6];
    for (u32 row = 0; row < 3; row++) {
        const u32 f = ld32(m + 12 * row), g = ld32(m + 12 * row + 4);
        const u32 a = calls.mul(f, cs);
        turned[2 * row] = a + calls.mul(g, sn);
        st32(m + 12 * row, turned[2 * row]);
        const u32 b = calls.mul(f, sn);
        turned[2 * row + 1] = calls.mul(g, cs) + (0 - b);
        st32(m + 12 * row + 4, turned[2 * row + 1]);
    }
    const u32 t = parameter_table(s);
    st32(t + rpt::kA, turned[0]);
    st32(t + rpt::kB, turned[1]);
    st32(t + rpt::kD, turned[2]);
    st32(t + rpt::kE, turned[3]);
    pop_frame(ctx, 8, 36);
    rts(ctx);
}

// A coefficient table at an offset with a tilt or a depth in use excludes
// the display rotation: the angle is cleared and the table left as it was.
// One correction each way only, so an increment beyond a full turn can leave
// the angle outside 0-360 degrees.
void f_0605D36E(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605D36E);
    u32* r = ctx.r;
    u32 s;
    if (!selected_set(s)) return rts(ctx);
    push_frame(ctx, 8, 12);
    const u32 angle = kDisplayAngle + 4 * s;
    const auto finish = [&] {
        pop_frame(ctx, 8, 12);
        rts(ctx);
    };
    if (ld32(kCoefficientOffset + 4 * s) != 0 &&
        (ld32(kTiltAngle + 4 * s) != 0 || ld32(kZPosition + 4 * s) != 0)) {
        st32(angle, 0);
        return finish();
    }
    u32 a = ld32(angle) + r[4];
    st32(angle, a);
    if (i32(a) >= i32(kFullTurn)) {
        a -= kFullTurn;
        st32(angle, a);
    }
    if (i32(a) < 0) st32(angle, a + kFullTurn);
    const u32 cx = ld32(kRotationCentreX + 4 * s), cy = ld32(kRotationCentreY + 4 * s);
    const u32 t = parameter_table(s);
    RotationCalls calls{ctx, tm, 0x0605D36E};
    // Each use takes the angle afresh from memory.
    u32 cs = calls.cosine(ld32(angle));
    const u32 cos_x = calls.mul(cs, cx);
    u32 sn = calls.sine(ld32(angle));
    st32(t + rpt::kXst, (cx - cos_x) - calls.mul(0 - sn, cy));
    sn = calls.sine(ld32(angle));
    const u32 sin_x = calls.mul(sn, cx);
    cs = calls.cosine(ld32(angle));
    st32(t + rpt::kYst, (cy - sin_x) - calls.mul(cs, cy));
    st32(t + rpt::kZst, 0);
    st32(t + rpt::kDxst, 0 - calls.sine(ld32(angle)));
    st32(t + rpt::kDyst, calls.cosine(ld32(angle)));
    st32(t + rpt::kDx, calls.cosine(ld32(angle)));
    st32(t + rpt::kDy, calls.sine(ld32(angle)));
    finish();
}

} // namespace p_stv
