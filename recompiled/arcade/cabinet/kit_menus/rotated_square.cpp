// A distorted-sprite command that shows an 8 x 8 character as a square of a
// given size, turned by an angle about its centre.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Fills one command by rotating four corner offsets about the centre in r5 and r6, with the angle
// in r7. The size, character and colour come from the caller's stack, so they are read before
// anything is pushed.
Routine r_06013CD8{module, 0x06013CD8, f_06013CD8, 375};

void f_06013CD8(SH2Context& ctx) {
    kit_entry(ctx, r_06013CD8);
    u32* r = ctx.r;
    const u32 size = ld32(r[15]), character = ld32(r[15] + 4), colour = ld32(r[15] + 8);
    push_regs(ctx, {14, 13, 12, 11, 10});
    push(ctx, ctx.macl);
    r[15] -= 8;
    const u32 cmd = r[4];
    const u32 cx = exts16(r[5]), cy = exts16(r[6]);
    st16(cmd + 0, 0x0002);
    st16(cmd + 4, 0x0480);
    st16(cmd + 6, ld16(kColourTable + 2 * lds16(kSquareColours + 2 * colour)));
    st16(cmd + 8, character);
    st16(cmd + 10, 0x0108);
    // A full turn is 0x10000, mapped to a byte offset into 4096 words: 0x4000 gives 0x800, entry
    // 1024.
    const u32 k = (r[7] >> 3) & 0x1FFE;
    const u32 c = u32(i32(lds16(kCosines + k)) >> 7);
    const u32 s = u32(i32(lds16(kSines + k)) >> 7);
    // Half of eight dots times the size, with eight fraction bits: size 0x10000 gives corners at
    // -1024 and 1024, four dots either side.
    const u32 a = u32(i32(0 - 4 * size) >> 8);
    const u32 b = u32(i32(4 * size) >> 8);
    struct Offset {
        u32 u, v;
    };
    const Offset corners[4] = {{a, a}, {b, a}, {b, b}, {a, b}};
    for (u32 n = 0; n < 4; n++) {
        const u32 u = corners[n].u, v = corners[n].v;
        ctx.macl = u * c - v * s;
        st16(cmd + 12 + 4 * n, cx + u32(i32(ctx.macl) >> 16));
        ctx.macl = v * c + u * s;
        st16(cmd + 14 + 4 * n, cy + u32(i32(ctx.macl) >> 16));
    }
    r[15] += 8;
    ctx.macl = pop(ctx);
    pop_regs(ctx, {10, 11, 12, 13, 14});
    rts(ctx);
}

} // namespace p_cabinet
