// Doubles taken apart: integral and fractional parts, sign, exponent and a
// normalised 56-bit mantissa; the left shift of a wide integer; and the
// game image's powers of five.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Splits doubles by editing their bits in big-endian emulated memory. f_0605990C masks a copy of x
// down to its integral part, then leaves the fraction and its sign to a subtraction and the
// greater-than test. f_06059C1C extracts sign and biased exponent and uses f_06059A48 to line up
// the mantissa. f_06059AB8 stands apart and fetches a table entry through a byte copy.
Routine r_0605990C{module, 0x0605990C, f_0605990C, 152};
Routine r_06059A48{module, 0x06059A48, f_06059A48, 56};
Routine r_06059AB8{module, 0x06059AB8, f_06059AB8, 18};
Routine r_06059C1C{module, 0x06059C1C, f_06059C1C, 80};

// r4 points to the integral part; the stack holds the result address, then x. The slot of x is
// reused for the fraction, which leave copies to the result.
void f_0605990C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605990C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = 0xFFFFFFFF;
    const u32 result = ld32(r[15] + 12), x = r[15] + 16;
    auto leave = [&] {
        st32(result, ld32(x));
        st32(result + 4, ld32(x + 4));
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    push_double(ctx, ld32(x), ld32(x + 4));
    polled_call(ctx, tm, f_06059E50, 0x06059926);
    r[15] += 8;
    if (r[0] != 0) {
        if (r[0] == 1)
            st32(kRuntimeErrorWord, library_error::kNotANumber);
        else if (r[0] == 2)
            st32(kRuntimeErrorWord, library_error::kInfinity);
        // Both longs become all ones, a NaN pattern, and the integral part at r14 stays unwritten.
        st32(x, r[13]);
        st32(x + 4, r[13]);
        return leave();
    }
    const i32 e = i32((ld16(x) >> 4) & 2047) - 1023;
    if (e < 0) {
        st32(r[14], 0);
        st32(r[14] + 4, 0);
    } else {
        st32(r[14], ld32(x));
        st32(r[14] + 4, ld32(x + 4));
        // 2.5 is 0x40040000 00000000 with e = 1, so n = 51: the low long is cleared and the mask
        // 0xFFF80000 leaves 0x40000000, which is 2.0.
        if (e < 52) {
            // The fraction bits below the binary point: n of them.
            r[5] = u32(52 - e);
            if (i32(runtime_direct(ctx, tm, f_06056594, 0x06059990, r[5], 32)) > 0) st32(r[14] + 4, 0);
            const u32 bits = runtime_direct(ctx, tm, f_060566F0, 0x060599A2, r[5], 32);
            const u32 mask = runtime_direct(ctx, tm, f_06056AA4, 0x060599AE, bits, 0xFFFFFFFF);
            if (i32(r[5]) >= 32)
                st32(r[14], ld32(r[14]) & mask);
            else
                st32(r[14] + 4, ld32(r[14] + 4) & mask);
        }
    }
    // The fraction is exact: x minus its integral part.
    push_double(ctx, ld32(x), ld32(x + 4));
    push_double(ctx, ld32(r[14]), ld32(r[14] + 4));
    push(ctx, x);
    polled_call(ctx, tm, f_06056DA0, 0x060599EA);
    // Zero is pushed last, so the test asks whether 0 is greater than the integral part. That
    // gives the zero fraction of -3.0 its minus sign.
    push_double(ctx, ld32(r[14]), ld32(r[14] + 4));
    push_double(ctx, 0, 0);
    polled_call(ctx, tm, f_0605A1F4, 0x06059A04);
    if (r[0] == 1) st8(x, ld8(x) | 0x80);
    leave();
}

void f_06059C1C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06059C1C);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    const u32 x = r[15] + 20;
    st8(r[14], (ld16(x) & 0x8000) == 0x8000 ? 0xFF : 1);
    st16(r[13], ld16(x));
    st16(r[13], (ld16(r[13]) & 0x7FF0) >> 4);
    library_copy(ctx, tm, r[12], x + 1, 7, 0x06059C5A);
    auto shift_left = [&](u32 bits, u32 ret) {
        r[4] = r[12];
        r[5] = 7;
        r[6] = bits;
        polled_call(ctx, tm, f_06059A48, ret);
    };
    // The copy starts with the low 4 exponent bits. Three move out and the fourth lands in the top
    // bit, which the implicit one replaces: 3.0 gives 0xC0 as its first byte.
    shift_left(3, 0x06059C68);
    if (i16(ld16(r[13])) > 0) {
        st8(r[12], ld8(r[12]) | 0x80);
    } else {
        // A subnormal has the scale of exponent 1 without the implicit one. Each shift lowers the
        // exponent, which can go negative.
        st16(r[13], 1);
        st8(r[12], ld8(r[12]) & 0x7F);
        // A zero, which no caller passes, would never find its top bit: the
        // mantissa runs out after 56 steps.
        for (int steps = 0; !(ld8(r[12]) & 0x80) && steps < 56; steps++) {
            shift_left(1, 0x06059C9E);
            st16(r[13], ld16(r[13]) - 1);
            branch_poll(ctx, tm);
        }
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

// Shifts r5 bytes at r4 left by c bits, last byte first: 12 34 by 3 becomes 91 A0. r0 tells
// whether set bits left the top. With c = 8 nothing moves and r0 is not set.
void f_06059A48(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06059A48);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = exts16(r[6]);      // c
    r[13] = exts16(8 - r[14]); // k
    if (r[13] != 0) {
        r[12] = runtime_direct(ctx, tm, f_06056AA4, 0x06059A62, r[13], 255); // mask
        r[11] = 0;                                                           // carry
        for (r[7] = r[4] + r[5] - 1; r[7] >= r[4]; r[7]--) {
            const u32 byte = lds8(r[7]), top = byte & r[12];
            const u32 shifted = runtime_direct(ctx, tm, f_06056AA4, 0x06059A84, r[14], byte);
            st8(r[7], (shifted | r[11]) & 0xFF);
            r[11] = runtime_direct(ctx, tm, f_06056B64, 0x06059A98, r[13], top & 0xFF);
            // Below address 0 the pointer would wrap and the unsigned loop test would stay true.
            if (r[7] == 0) break;
            branch_poll(ctx, tm);
        }
        r[0] = (r[11] & 0xFF) != 0;
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_06059AB8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06059AB8);
    u32* r = ctx.r;
    // One straight block up to the tail jump, with its four stack accesses.
    block(ctx, tm, 18 + 2 * 4 + 1);
    r[15] -= 8;
    st32(r[15], r[4]);
    st32(r[15] + 4, r[5]);
    r[5] = ld32(r[15]);
    r[4] = ld32(r[15] + 4);
    r[6] = 8;
    r[5] = kPowerOfFiveTable + (r[5] << 3);
    r[15] += 8;
    // pr is untouched, so the copy returns straight to the caller of this routine.
    jump(ctx, copy_bytes_06056D2C);
}

} // namespace p_mnk
