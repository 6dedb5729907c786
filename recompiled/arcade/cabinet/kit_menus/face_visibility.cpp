// Whether the face in the face work can be seen (its box meets the screen,
// and it is double-sided or wound clockwise), and its depth key by its rule.
#include <algorithm>

#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_0601500C{module, 0x0601500C, f_0601500C, 247};
Routine r_060151FA{module, 0x060151FA, f_060151FA, 63};

namespace {
// Corners are x, y pairs of signed half-words, four bytes apart. They are sign-extended here so
// that the 32-bit comparisons below see negative positions correctly.
u32 corner_x(u32 k) {
    return lds16(kFaceWork + 4 + 4 * k);
}
u32 corner_y(u32 k) {
    return lds16(kFaceWork + 6 + 4 * k);
}
u32 corner_depth(u32 k) {
    return ld32(kFaceWork + 20 + 4 * k);
}
} // namespace

void f_0601500C(SH2Context& ctx) {
    kit_entry(ctx, r_0601500C);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 11});
    // MACL takes the winding products below, so the caller's value is saved here and must come
    // back in reverse order after the 4-byte slot is released.
    push(ctx, ctx.macl);
    r[15] -= 4;
    u32 x[4], y[4];
    for (u32 k = 0; k < 4; k++) {
        x[k] = corner_x(k);
        y[k] = corner_y(k);
    }
    i32 xmin = i32(x[0]), xmax = xmin, ymin = i32(y[0]), ymax = ymin;
    for (u32 k = 1; k < 4; k++) {
        xmin = std::min(xmin, i32(x[k]));
        xmax = std::max(xmax, i32(x[k]));
        ymin = std::min(ymin, i32(y[k]));
        ymax = std::max(ymax, i32(y[k]));
    }
    // Each XOR has its sign bit set when the box overlaps the screen on that axis, and the AND
    // needs both. With ymin = 112, 112 - 112 = 0 is not negative, so the face is rejected; ymax =
    // -112 gives 0 and still passes. The origin is the screen centre.
    const u32 s = ((u32(ymax) + 112) ^ (u32(ymin) - 112)) & ((u32(xmax) + 176) ^ (u32(xmin) - 176));
    if (i32(s) >= 0) {
        r[0] = 0;
    } else if ((r[4] & 0xFF) != 0) {
        r[0] = 1;
    } else {
        u32 c;
        // Coinciding corners 0 and 1 would make the usual cross product zero, so a triangle stored
        // that way is judged by corners 1, 2 and 3.
        if (x[0] == x[1] && y[0] == y[1]) {
            ctx.macl = (x[1] - x[2]) * (y[3] - y[2]);
            c = ctx.macl - (x[3] - x[2]) * (y[1] - y[2]);
        } else {
            ctx.macl = (x[0] - x[1]) * (y[2] - y[1]);
            c = ctx.macl - (x[2] - x[1]) * (y[0] - y[1]);
        }
        // Corners (0,0), (10,0), (10,10) give -10 * 10 - 0 * 0 = -100, so the face shows. A zero
        // area counts as hidden.
        r[0] = i32(c) < 0 ? 1 : 0;
    }
    r[15] += 4;
    ctx.macl = pop(ctx);
    pop_regs(ctx, {11, 13, 14});
    rts(ctx);
}

void f_060151FA(SH2Context& ctx) {
    kit_entry(ctx, r_060151FA);
    u32* r = ctx.r;
    const u32 rule = exts8(r[4]);
    switch (rule) {
    case 0:
    case 1: {
        // Depths compare as signed values: rule 0 keeps the largest of the four, rule 1 the
        // smallest.
        i32 key = i32(corner_depth(0));
        for (u32 k = 1; k < 4; k++)
            key = rule == 0 ? std::max(key, i32(corner_depth(k))) : std::min(key, i32(corner_depth(k)));
        r[0] = u32(key);
        break;
    }
    case 2:
        // The sum wraps at 32 bits before the arithmetic shift, which rounds down: a sum of -5
        // gives -2.
        r[0] = u32(i32(corner_depth(0) + corner_depth(1) + corner_depth(2) + corner_depth(3)) >> 2);
        break;
    default:
        // An unknown rule comes back as its own sign-extended byte, so 0xFF returns 0xFFFFFFFF.
        r[0] = rule;
        break;
    }
    rts(ctx);
}

} // namespace p_cabinet
