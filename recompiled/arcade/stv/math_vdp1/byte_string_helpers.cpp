// The byte-string helpers of the decimal conversion: an all-zero test, a
// left shift by a few bits, the fetch of a power_of_five_table entry, the
// split of a double into sign, exponent and a normalised 56-bit mantissa,
// and the second copy of the byte compare.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06055E80{module, 0x06055E80, f_06055E80, 16};
Routine r_0605626C{module, 0x0605626C, f_0605626C, 56};
Routine r_060562DC{module, 0x060562DC, f_060562DC, 14};
Routine r_06056440{module, 0x06056440, f_06056440, 80};
Routine r_060564E0{module, 0x060564E0, f_060564E0, 26};

namespace {
using namespace math_vdp1;


// A variable shift of the run time: r0 by r1, r0 out.
u32 variable_shift(SH2Context& ctx, const Timing& tm, bool left, u32 value, u32 count, u32 ret) {
    ctx.r[0] = value;
    ctx.r[1] = count;
    if (left)
        polled_call(ctx, tm, f_060534F4, ret);
    else
        polled_call(ctx, tm, f_060535B4, ret);
    return ctx.r[0];
}
// The split's shift of the 7-byte mantissa.
void shift_left(SH2Context& ctx, const Timing& tm, u32 at, u32 bits, u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = 7;
    ctx.r[6] = bits;
    polled_call(ctx, tm, f_0605626C, ret);
}
} // namespace

// r0 = 1 when the r5 bytes at r4 are all 0 (also for r5 <= 0); r4 stops at
// the first byte that is not.
void f_06055E80(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06055E80);
    u32* r = ctx.r;
    r[7] = 0;
    r[6] = 0;
    if (i32(r[5]) > 0) {
        for (;;) {
            block(ctx, tm, 6);
            r[2] = lds8(r[4]);
            if (r[2] != 0) {
                block(ctx, tm, 3);
                r[0] = 0;
                return rts(ctx);
            }
            block(ctx, tm, 5);
            r[6] += 1;
            r[4] += 1;
            ctx.t = i32(r[6]) < i32(r[5]);
            if (!ctx.t) break;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 4);
    r[0] = 1;
    rts(ctx);
}

// The r5 bytes at r4 shifted left by r6 bits (its low 16 bits, signed): each
// byte takes the top bits of the one behind it. r0 = 1 when bits that were
// not all 0 left the first byte; a count of 8 does nothing at all.
void f_0605626C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0605626C);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    auto leave = [&] {
        block(ctx, tm, 17);
        restore(ctx, 11);
        rts(ctx);
    };
    r[7] = 8 - r[6];
    r[14] = exts16(r[7]);
    if (r[14] == 0) return leave();
    block(ctx, tm, 5);
    r[12] = variable_shift(ctx, tm, true, 0xFF, r[14], 0x06056288);
    block(ctx, tm, 7);
    r[5] = r[4] + r[5] - 1;
    r[7] = 0;
    while (r[5] >= r[4]) {
        block(ctx, tm, 12);
        const u32 b = lds8(r[5]);
        r[11] = b & r[12];
        r[13] = r[5];
        const u32 shifted = variable_shift(ctx, tm, true, b, exts16(r[6]), 0x060562A2);
        block(ctx, tm, 15);
        st8(r[13], shifted);
        r[2] = lds8(r[13]) | r[7];
        st8(r[13], r[2]);
        r[7] = variable_shift(ctx, tm, false, r[11] & 0xFF, r[14], 0x060562B2);
        block(ctx, tm, 5);
        r[5] = r[13] - 1;
        if (r[5] >= r[4]) branch_poll(ctx, tm);
    }
    block(ctx, tm, 4);
    if ((r[7] & 0xFF) != 0) {
        block(ctx, tm, 3);
        r[0] = 1;
    } else {
        block(ctx, tm, 1);
        r[0] = 0;
    }
    leave();
}

// Entry r4 of power_of_five_table to the 8 bytes at r5, by a jump into the
// memory move that returns to the caller.
void f_060562DC(SH2Context& ctx) {
    entry(ctx, r_060562DC);
    u32* r = ctx.r;
    r[3] = kDecimalPowerTable;
    r[2] = kMoveBytes;
    r[6] = 8;
    r[15] -= 8;
    st32(r[15] + 4, r[4]);
    st32(r[15], r[5]);
    r[5] = (ld32(r[15] + 4) << 3) + r[3];
    r[4] = ld32(r[15]);
    r[15] += 8;
    jump(ctx, f_0605377C);
}

// The double at r15: sign byte to r4 (1 or -1), exponent word to r5, the
// mantissa with its leading 1 in the top bit to the 7 bytes at r6. A
// subnormal is shifted up to its leading 1, the exponent lowered for each
// bit; 0 must not come here.
void f_06056440(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056440);
    u32* r = ctx.r;
    const u32 sign_at = r[4];
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[12] = r[15] + 20; // the double, above the saved registers
    r[13] = r[5];
    r[14] = r[6];
    block(ctx, tm, 4);
    const u32 top = ld16(r[12]);
    const bool negative = (top & 0x8000) != 0;
    block(ctx, tm, negative ? 3 : 1);
    block(ctx, tm, 20);
    st8(sign_at, negative ? 0xFF : 1);
    st16(r[13], top);
    const u32 word = ld16(r[13]);
    block(ctx, tm, 8);
    st16(r[13], (word & 0x7FF0) >> 4);
    library_call(ctx, tm, f_0605377C, 0x06056486, r[14], r[12] + 1, 7);
    block(ctx, tm, 6);
    shift_left(ctx, tm, r[14], 3, 0x06056490);
    block(ctx, tm, 6);
    const u32 exponent = lds16(r[13]);
    if (i32(exponent) > 0) {
        block(ctx, tm, 9);
        st8(r[14], ld8(r[14]) | 0x80);
    } else {
        block(ctx, tm, 17);
        st16(r[13], exponent + 1);
        st8(r[14], ld8(r[14]) & 0x7F);
        for (;;) {
            block(ctx, tm, 7);
            if (ld8(r[14]) & 0x80) break;
            branch_poll(ctx, tm);
            block(ctx, tm, 5);
            shift_left(ctx, tm, r[14], 1, 0x060564B6);
            block(ctx, tm, 7);
            st16(r[13], ld16(r[13]) - 1);
        }
    }
    block(ctx, tm, 17);
    restore(ctx, 11);
    rts(ctx);
}

void f_060564E0(SH2Context& ctx) {
    print_relays::compare_bytes(ctx, entry(ctx, r_060564E0), 0x060564E0);
}

} // namespace p_stv
