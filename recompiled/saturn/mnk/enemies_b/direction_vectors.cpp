// A vector of a given length along a heading and an elevation, from the
// direction tables, left in the shared direction vector. A zero elevation
// keeps the vector flat; otherwise x and y carry two table factors and are
// divided by 256 toward zero.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

Routine r_060317E8{module, 0x060317E8, f_060317E8, 99};
Routine r_060318BC{module, 0x060318BC, f_060318BC, 118};

namespace {
u32 byte_index(u32 angle) {
    return angle & 0xFF;
}
// The nearest 1/256 turn of a 16-bit angle, a half step going up.
u32 word_index(u32 angle) {
    return sar(exts16(angle) + 0x80, 8) & 0xFF;
}
// q / 256 toward zero, as the routine forms it.
u32 down_256(u32 q) {
    if (i32(q) < 0) q += 255;
    return sar(q, 8);
}

void direction_vector(const HandlerCode& c, u32 (*index)(u32), u32 tilted_at) {
    SH2Context& ctx = c.ctx;
    u32* r = ctx.r;
    c.run(0x00, 0x10, 10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.macl);
    r[15] -= 4;
    const u32 length = exts16(r[6]);
    u32 x = 0, y = 0, z = 0;
    if (length != 0) {
        c.run(0x12, 0x2A, 14);
        const u32 a = index(r[4]);
        if ((r[5] & 0xFFFF) == 0) {
            c.run(0x2C, 0x48, 16);
            x = direction_x(a) * length;
            y = 0 - direction_y(a) * length;
        } else {
            c.run(tilted_at, tilted_at + 0x1C, 16);
            const u32 b = index(r[5]);
            st32(r[15], kDirectionYTable + 2 * b);
            c.run(tilted_at + 0x1E, tilted_at + 0x3A, 18);
            x = down_256(direction_x(a) * direction_y(b) * length);
            c.run(tilted_at + 0x3C, tilted_at + 0x58, 18);
            y = 0 - down_256(direction_y(a) * direction_y(b) * length);
            z = direction_x(b) * length;
        }
    }
    c.run(tilted_at + 0x5A, tilted_at + 0x6A, 14);
    st32(kDirectionVector, x);
    st32(kDirectionVector + 4, y);
    st32(kDirectionVector + 8, z);
    r[0] = kDirectionVector;
    r[15] += 4;
    ctx.macl = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_060317E8(SH2Context& ctx) {
    direction_vector(HandlerCode(ctx, r_060317E8), byte_index, 0x4A);
}

void f_060318BC(SH2Context& ctx) {
    direction_vector(HandlerCode(ctx, r_060318BC), word_index, 0x74);
}

} // namespace p_mnk
