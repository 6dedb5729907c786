// A movement script's start: the object placed by the header's anchor modes,
// its speed and angles set or turned, the first step due at the
// interpreter's next call, and the velocity rebuilt from the new words. A
// turned pitch past a quarter turn is folded back with the heading reversed,
// which points the same way.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_06030BDC{module, 0x06030BDC, f_06030BDC, 170};
Routine r_06031B1C{module, 0x06031B1C, f_06031B1C, 40};

namespace {
using namespace enemies_bc;
// Mode 2 adds the low edge of the play area (the camera's depth on z), mode
// 3 the high edge (nothing on z).
constexpr u32 kLowEdge[3] = {kPlayXMin, kPlayYMin, kCameraZ};
constexpr u32 kHighEdge[3] = {kPlayXMax, kPlayYMax, 0};
} // namespace

void f_06030BDC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06030BDC);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    for (u32 axis = 0; axis < 3; ++axis) {
        r[1] = ld32(r[13] + header::kX + 4 * axis);
        r[2] = r[1] & 0xFFFF0000;
        r[0] = r[1] & 3;
        const u32 position = r[14] + slot::kX + 4 * axis;
        if (r[0] == 1)
            r[2] += ld32(position);
        else if (r[0] == 2)
            r[2] += ld32(kLowEdge[axis]);
        else if (r[0] == 3 && axis != 2)
            r[2] += ld32(kHighEdge[axis]);
        st32(position, r[2]);
    }
    st16(r[14] + slot::kSpeed, ld16(r[13] + header::kSpeed));
    r[1] = lds16(r[13] + header::kHeading);
    if (r[1] & header::kTurn)
        st16(r[14] + slot::kHeading, ld16(r[14] + slot::kHeading) + (r[1] << 8));
    else
        st16(r[14] + slot::kHeading, r[1] << 8);
    r[1] = lds16(r[13] + header::kPitch);
    if (r[1] & header::kTurn) {
        r[4] = r[14] + slot::kRecord;
        r[5] = r[1] << 8;
        call_fn(ctx, tm, f_06031B1C, 0x06030C80);
    } else {
        st16(r[14] + slot::kPitch, r[1] << 8);
    }
    st32(r[14] + script::kStep, r[13] + lds16(r[13] + header::kFirstStep));
    st16(r[14] + script::kWait, 1);
    st16(r[14] + script::kState, 0);
    st16(r[14] + script::kRepeat, 0);
    r[4] = r[14] + slot::kRecord;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    tail_fn(ctx, tm, f_06031718, 0x06030BDC, 0x06031718);
}

void f_06031B1C(SH2Context& ctx) {
    core_entry(ctx, r_06031B1C);
    u32* r = ctx.r;
    st16(r[4] + rec::kPitch, ld16(r[4] + rec::kPitch) + r[5]);
    r[1] = lds16(r[4] + rec::kPitch);
    r[0] = 0;
    if (i32(r[1]) > 0x4000 || i32(r[1]) < -0x4000) {
        st16(r[4] + rec::kPitch, 0 - r[1] - 0x8000);
        r[0] = rec::kHeading;
        st16(r[4] + r[0], ld16(r[4] + r[0]) + 0x8000);
    }
    rts(ctx);
}

} // namespace p_stv
