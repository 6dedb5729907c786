// A part on its parent: whether the parent slot still holds the object the
// part was tied to (its kind byte equal to the part's copy), and, while it
// does, the part placed at its offsets from the parent, plainly or turned
// with the parent's heading to the nearest of 256 directions.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

Routine r_060328FC{module, 0x060328FC, f_060328FC, 11};
Routine r_06032912{module, 0x06032912, f_06032912, 26};
Routine r_06032946{module, 0x06032946, f_06032946, 80};
Routine r_060329FC{module, 0x060329FC, f_060329FC, 91};

namespace {
using namespace helper_slot;

// The nearest of the 256 directions of a heading word, a half step going up.
u32 nearest_direction(u32 heading) {
    return ((heading + 0x80) & 0xFFFF) >> 8;
}
// An offset divided by 256 toward zero, as the inline form does it.
u32 inline_quotient(u32 offset) {
    return sar(i32(offset) < 0 ? offset + 255 : offset, 8);
}

// The part r14 at its x/y offset quotients (qx, qy) turned by direction d
// from parent r13, and at its z offset unturned.
void place_turned(u32 part, u32 parent, u32 d, u32 qx, u32 qy) {
    const u32 s = direction_x(d), co = direction_y(d);
    st32(part + kX, ld32(parent + kX) + qx * co - qy * s);
    st32(part + kY, ld32(parent + kY) + qx * s + qy * co);
    st32(part + kZ, ld32(parent + kZ) + ld32(part + kOffsetZ));
}
} // namespace

void f_060328FC(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060328FC);
    u32* r = ctx.r;
    c.run(0x00, 0x14, 14);
    const u32 parent = ld32(r[4] + slot::kParent);
    r[0] = parent_present(r[4]) ? parent : 0;
    rts(ctx);
}

void f_06032912(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06032912);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 10);
    const u32 parent = ld32(r[4] + slot::kParent);
    r[0] = 0;
    if (parent_present(r[4])) {
        c.run(0x10, 0x32, 30);
        for (u32 k = 0; k < 12; k += 4)
            st32(r[4] + kX + k, ld32(parent + kX + k) + ld32(r[4] + kOffsetX + k));
        r[0] = parent;
    }
    rts(ctx);
}

void f_06032946(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06032946);
    u32* r = ctx.r;
    c.run(0x00, 0x14, 14);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 16;
    r[14] = r[4];
    r[13] = ld32(r[14] + slot::kParent);
    r[0] = 0;
    if (parent_present(r[14])) {
        c.run(0x16, 0x32, 16);
        const u32 d = nearest_direction(ld16(r[13] + kHeading));
        st32(r[15], d);
        st32(r[15] + 4, kDirectionXTable + 2 * d);
        st32(r[15] + 8, kDirectionYTable + 2 * d);
        r[12] = runtime_divide(ctx, c.tm, ld32(r[14] + kOffsetX), 256, c.base + 0x36);
        c.run(0x36, 0x3C, 5);
        const u32 qy = runtime_divide(ctx, c.tm, ld32(r[14] + kOffsetY), 256, c.base + 0x40);
        c.run(0x40, 0x7E, 40);
        place_turned(r[14], r[13], d, r[12], qy);
        r[0] = r[13];
    }
    c.run(0x80, 0x9E, 12);
    r[15] += 16;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_060329FC(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060329FC);
    u32* r = ctx.r;
    c.run(0x00, 0x0C, 10);
    push(ctx, r[14]);
    push(ctx, ctx.macl);
    r[15] -= 12;
    const u32 part = r[4];
    r[14] = ld32(part + slot::kParent);
    r[0] = 0;
    if (parent_present(part)) {
        c.run(0x0E, 0x2A, 16);
        const u32 d = nearest_direction(ld16(r[14] + kHeading));
        st32(r[15], d);
        st32(r[15] + 4, kDirectionXTable + 2 * d);
        c.run(0x2C, 0x5A, 26);
        const u32 qx = inline_quotient(ld32(part + kOffsetX));
        const u32 qy = inline_quotient(ld32(part + kOffsetY));
        st32(r[15] + 8, qy);
        c.run(0x5C, 0x9E, 40);
        place_turned(part, r[14], d, qx, qy);
        st16(part + kHeading, ld16(r[14] + kHeading));
        r[0] = r[14];
    }
    c.run(0xA0, 0xB4, 8);
    r[15] += 12;
    ctx.macl = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
