// Bit strings of the extended-precision arithmetic: a one-bit left shift of
// a byte string, and the sticky fold that sets one bit when it or any later
// bit of the string is 1.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_060566DC{module, 0x060566DC, f_060566DC, 34};
Routine r_060569C4{module, 0x060569C4, f_060569C4, 68};

namespace {
using namespace math_vdp1;
} // namespace

// The r5 bytes at r4 shifted left one bit; r0 = the bit that left the top.
void f_060566DC(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060566DC);
    u32* r = ctx.r;
    issue(ctx, tm, 0x060566DC, 0x060566EC);
    u32 carry = 0;
    r[6] = r[4] + r[5] - 1;
    while (r[6] >= r[4]) {
        block(ctx, tm, BlockSpan{0x060566EE, 0x060566FE, 16});
        r[2] = lds8(r[6]);
        r[3] = lds8(r[6]);
        st8(r[6], (r[3] << 1) & 0xFF);
        if (carry != 0) {
            block(ctx, tm, BlockSpan{0x06056700, 0x06056704, 7});
            st8(r[6], lds8(r[6]) | 0x01);
        }
        block(ctx, tm, BlockSpan{0x06056706, 0x0605670C, 6});
        carry = r[2] & 0x80;
        r[6] -= 1;
        if (r[6] >= r[4]) branch_poll(ctx, tm);
    }
    r[5] = r[6];
    block(ctx, tm, BlockSpan{0x06056710, 0x06056712, 3});
    if (carry != 0) {
        block(ctx, tm, BlockSpan{0x06056714, 0x06056714, 3});
        r[0] = 1;
    } else {
        block(ctx, tm, BlockSpan{0x06056718, 0x06056718, 4});
        r[0] = 0;
    }
    rts(ctx);
}

// Bit r6 of the r5 bytes at r4 (bit 0 the top of the first byte) set when
// it or any later bit is 1; no other bit changes.
void f_060569C4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060569C4);
    u32* r = ctx.r;
    issue(ctx, tm, 0x060569C4, 0x060569D4);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    auto leave = [&] {
        block(ctx, tm, BlockSpan{0x06056A32, 0x06056A3E, 17});
        restore(ctx, 11);
        rts(ctx);
    };
    r[1] = r[12];
    r[0] = 8;
    polled_call(ctx, tm, f_06053098, 0x060569D6);
    block(ctx, tm, BlockSpan{0x060569D6, 0x060569E2, 8});
    r[11] = r[14] + r[0];
    r[1] = r[12];
    r[0] = 8;
    polled_call(ctx, tm, f_060531F4, 0x060569E4);
    block(ctx, tm, BlockSpan{0x060569E4, 0x060569EC, 6});
    r[1] = r[0];
    r[0] = 0x80;
    polled_call(ctx, tm, f_060535B4, 0x060569EE);
    block(ctx, tm, BlockSpan{0x060569EE, 0x060569F8, 9});
    const u32 mask = r[0];
    block(ctx, tm, BlockSpan{0x060569FA, 0x060569FE, 4});
    if (lds8(r[11]) & mask) return leave();

    u32 low = 0;
    for (u32 bit = mask;;) {
        block(ctx, tm, BlockSpan{0x06056A06, 0x06056A0A, 4});
        if ((bit & 0xFF) == 0) break;
        branch_poll(ctx, tm);
        block(ctx, tm, BlockSpan{0x06056A00, 0x06056A04, 3});
        low |= bit;
        bit >>= 1;
    }
    block(ctx, tm, BlockSpan{0x06056A0C, 0x06056A10, 4});
    if (lds8(r[11]) & low) {
        block(ctx, tm, BlockSpan{0x06056A12, 0x06056A18, 9});
        st8(r[11], lds8(r[11]) | mask);
        return leave();
    }
    block(ctx, tm, BlockSpan{0x06056A1A, 0x06056A1C, 3});
    const u32 end = r[14] + r[13];
    for (r[4] = r[11];;) {
        block(ctx, tm, BlockSpan{0x06056A2C, 0x06056A30, 4});
        r[4] += 1;
        if (r[4] >= end) break;
        branch_poll(ctx, tm);
        block(ctx, tm, BlockSpan{0x06056A1E, 0x06056A22, 6});
        if (lds8(r[4]) != 0) {
            block(ctx, tm, BlockSpan{0x06056A24, 0x06056A2A, 9});
            st8(r[11], lds8(r[11]) | mask);
            return leave();
        }
    }
    leave();
}

} // namespace p_stv
