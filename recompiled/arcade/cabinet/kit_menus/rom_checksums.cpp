// The check pages' ROM sums: a CRC-16 (polynomial 0x1021, top bit first) fed
// through a one-byte delay in one 32-bit register, with a progress call every
// 8192 bytes; the twin counts the even byte lane of a 16-bit ROM as 0xFF.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_0601CD84{module, 0x0601CD84, f_0601CD84, 60};
Routine r_0601CDFC{module, 0x0601CDFC, f_0601CDFC, 70};

namespace {
constexpr u32 kPolynomial = 0x10210000;

void eight_steps(SH2Context& ctx, const Timing& tm, u32& sum) {
    for (u32 k = 0; k < 8; k++) {
        const bool out = (sum >> 31) != 0;
        sum <<= 1;
        if (out) sum ^= kPolynomial;
        if (k + 1 < 8) branch_poll(ctx, tm);
    }
}

void checksum(SH2Context& ctx, const Timing& tm, bool odd_lane, u32 ret) {
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    push(ctx, r[4]);
    push(ctx, r[8]);
    const u32 block = r[4];
    u32 p = ld32(block + test_block::kStart);
    u32 left = ld32(block + test_block::kLength);
    u32 sum = 0xDEBDEB00;
    r[8] = odd_lane ? 1 : r[8];
    for (;;) {
        u32 b = ld8(p++);
        if (odd_lane && (p & 1)) b = 0xFF;
        sum |= b;
        eight_steps(ctx, tm, sum);
        if (--left == 0) break;
        if ((left & 0x1FFF) == 0) {
            // The progress routine may change r0-r8: the sum and the place live
            // here, and the registers come back from the stack.
            r[0] = 0;
            for (int i = 0; i <= 8; i++)
                push(ctx, r[i]);
            r[4] = block;
            polled_via(ctx, tm, ld32(block + test_block::kRoutine), ret);
            for (int i = 8; i >= 1; i--)
                r[i] = pop(ctx);
            r[15] += 4;
        }
        branch_poll(ctx, tm);
    }
    eight_steps(ctx, tm, sum);
    r[0] = sum >> 16;
    r[8] = pop(ctx);
    r[4] = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0601CD84(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601CD84);
    checksum(ctx, tm, false, 0x0601CDC8);
}

void f_0601CDFC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601CDFC);
    checksum(ctx, tm, true, 0x0601CE48);
}

} // namespace p_cabinet
