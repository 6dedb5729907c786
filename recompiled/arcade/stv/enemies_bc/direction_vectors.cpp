// A heading, a pitch and a length turned into a vector in work_vector:
// flat in the x-y plane when the pitch is 0, else the x and y factors scaled
// by the pitch's and z from it. The pitched products are divided by 256
// rounding toward zero.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_0602E304{module, 0x0602E304, f_0602E304, 99};
Routine r_0602E3D8{module, 0x0602E3D8, f_0602E3D8, 118};

namespace {
using namespace enemies_bc;

u32 x_factor(u32 d) {
    return lds16(kDirectionXTable + 2 * d);
}
u32 y_factor(u32 d) {
    return lds16(kDirectionYTable + 2 * d);
}
u32 by_256(u32 v) {
    if (i32(v) < 0) v += 255;
    return u32(i32(v) >> 8);
}

void direction_vector(SH2Context& ctx, const Routine& self, u32 (*direction)(u32)) {
    core_entry(ctx, self);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.macl);
    r[15] -= 4;
    const u32 length = exts16(r[6]);
    if ((r[6] & 0xFFFF) == 0) {
        st32(kWorkVector + 8, 0);
        st32(kWorkVector + 4, 0);
        st32(kWorkVector, 0);
    } else {
        const u32 h = direction(r[4]);
        if ((r[5] & 0xFFFF) == 0) {
            ctx.macl = x_factor(h) * length;
            st32(kWorkVector, ctx.macl);
            ctx.macl = y_factor(h) * length;
            st32(kWorkVector + 4, 0u - ctx.macl);
            st32(kWorkVector + 8, 0);
        } else {
            const u32 p = direction(r[5]);
            st32(r[15], kDirectionYTable + 2 * p);
            const u32 pitch_y = lds16(ld32(r[15]));
            ctx.macl = x_factor(h) * pitch_y * length;
            st32(kWorkVector, by_256(ctx.macl));
            ctx.macl = y_factor(h) * pitch_y * length;
            st32(kWorkVector + 4, 0u - by_256(ctx.macl));
            ctx.macl = x_factor(p) * length;
            st32(kWorkVector + 8, ctx.macl);
        }
    }
    r[0] = kWorkVector;
    r[15] += 4;
    ctx.macl = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

u32 direction_byte(u32 v) {
    return v & 0xFF;
}
u32 direction_word(u32 v) {
    return rounded_direction(v) & 0xFF;
}
} // namespace

void f_0602E304(SH2Context& ctx) {
    direction_vector(ctx, r_0602E304, direction_byte);
}
void f_0602E3D8(SH2Context& ctx) {
    direction_vector(ctx, r_0602E3D8, direction_word);
}

} // namespace p_stv
