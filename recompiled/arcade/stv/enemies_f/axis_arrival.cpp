// Arrival per axis: the snap puts a point onto its target on each axis that
// is closer than the threshold; the arrival test stops each velocity
// component whose axis has come within the threshold or gone past, and
// reports the components that were already stopped when it was called.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"

namespace p_stv {

Routine r_06044C2C{module, 0x06044C2C, f_06044C2C, 68};
Routine r_06044CB4{module, 0x06044CB4, f_06044CB4, 71};

namespace {
constexpr u32 kAxisBits[] = {0x001, 0x010, 0x100};
} // namespace

void f_06044C2C(SH2Context& ctx) {
    core_entry(ctx, r_06044C2C);
    u32* r = ctx.r;
    const u32 a = r[4], b = r[5];
    const i32 threshold = i32(r[6]);
    u32 bits = 0;
    for (u32 k = 0; k < 3; k++) {
        const u32 p = ld32(a + 4 * k), t = ld32(b + 4 * k);
        const u32 d = p - t;
        const i32 m = i32(d) >= 0 ? i32(d) : i32(t - p);
        if (m < threshold) {
            st32(a + 4 * k, t);
            bits |= kAxisBits[k];
        }
    }
    r[0] = bits;
    rts(ctx);
}

void f_06044CB4(SH2Context& ctx) {
    core_entry(ctx, r_06044CB4);
    u32* r = ctx.r;
    push(ctx, r[13]);
    const u32 pos = r[4], target = r[5], vel = r[6];
    const i32 threshold = i32(r[7]);
    u32 bits = 0;
    for (u32 k = 0; k < 3; k++) {
        const i32 v = i32(ld32(vel + 4 * k));
        const u32 p = ld32(pos + 4 * k), t = ld32(target + 4 * k);
        if (v == 0) {
            bits |= kAxisBits[k];
        } else if (i32(v < 0 ? p - t : t - p) < threshold) {
            st32(vel + 4 * k, 0);
        }
    }
    r[13] = pop(ctx);
    r[0] = bits;
    rts(ctx);
}

} // namespace p_stv
