// A rectangle of 16-bit cells into a map 64 cells wide, each cell plus the
// block's base. Nothing keeps the block inside the map.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06024AAA{module, 0x06024AAA, f_06024AAA, 52};

namespace {
constexpr u32 kRowBytes = 128;
}

// The width and height bytes are read again at every test, as signed bytes.
void f_06024AAA(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024AAA);
    u32* r = ctx.r;
    const u32 row = ld32(r[15]);
    push_regs(ctx, {14, 13, 12, 11});
    r[4] = r[5] + row * kRowBytes + r[7] * 2;
    r[14] = lds16(r[6] + 2);
    r[13] = ld32(r[6] + 4);
    for (r[12] = 0; i32(r[12]) < i32(lds8(r[6] + 1)); r[12]++) {
        r[5] = r[4];
        for (r[11] = 0; i32(r[11]) < i32(lds8(r[6])); r[11]++) {
            st16(r[5], r[14] + ld16(r[13]));
            r[5] += 2;
            r[13] += 2;
            if (i32(r[11] + 1) < i32(lds8(r[6]))) branch_poll(ctx, tm);
        }
        r[4] += kRowBytes;
        if (i32(r[12] + 1) < i32(lds8(r[6] + 1))) branch_poll(ctx, tm);
    }
    pop_regs(ctx, {11, 12, 13, 14});
    rts(ctx);
}

} // namespace p_cabinet
