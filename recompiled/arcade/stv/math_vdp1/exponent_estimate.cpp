// The decimal exponent estimate of the double-to-decimal conversion, trunc
// of E x 0.301 for the binary exponent E of x = m x 2^E (0.5 <= |m| < 1),
// in software double arithmetic, with the two splits it rests on: mantissa
// and exponent (frexp), integer part and fraction (modf). Both splits mark
// an infinity or a NaN in the run-time error word and answer all ones.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06055FA0{module, 0x06055FA0, f_06055FA0, 49};
Routine r_06056002{module, 0x06056002, f_06056002, 151};
Routine r_06056130{module, 0x06056130, f_06056130, 158};

namespace {
using namespace math_vdp1;

constexpr u32 kNotANumberCode = 1208, kInfinityCode = 1100;
// 0.301 as a double, its high and low words.
constexpr u32 kFactorHigh = 0x3FD34395, kFactorLow = 0x810624DD;

// A double pushed as the SH-2 code does: the low word first.
inline void push_double(SH2Context& ctx, u32 at) {
    push(ctx, ld32(at + 4));
    push(ctx, ld32(at));
}
inline void copy_double(u32 to, u32 from) {
    st32(to, ld32(from));
    st32(to + 4, ld32(from + 4));
}
// The kind of the double at the argument: pushed, classified, popped.
u32 classify(SH2Context& ctx, const Timing& tm, u32 argument, u32 ret) {
    push_double(ctx, argument);
    polled_call(ctx, tm, f_060566A8, ret);
    ctx.r[15] += 8;
    return ctx.r[0];
}
// The pieces of an infinity or NaN path: the NaN test and code, the
// infinity test and code, then all ones.
struct NotFinitePieces {
    u32 nan_test, nan_code, infinity_test, infinity_test_units, infinity_code, all_ones;
};
// Its code into the error word and all ones into the argument.
void not_finite(SH2Context& ctx, const Timing& tm, u32 kind, u32 argument, const NotFinitePieces& p) {
    piece(ctx, tm, p.nan_test, 5);
    if (kind == 1) {
        piece(ctx, tm, p.nan_code, 5);
        st32(kRuntimeErrorWord, kNotANumberCode);
    }
    piece(ctx, tm, p.infinity_test, p.infinity_test_units);
    if (kind != 1) {
        piece(ctx, tm, p.infinity_code, 5);
        st32(kRuntimeErrorWord, kInfinityCode);
    }
    piece(ctx, tm, p.all_ones, 24);
    st32(argument, 0xFFFFFFFF);
    st32(argument + 4, 0xFFFFFFFF);
}
} // namespace

// r0 = trunc(E x 0.301) for the double at r15.
void f_06055FA0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06055FA0);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06055FA0, 0x06055FB8);
    const u32 s = r[15];
    push(ctx, ctx.pr);
    r[15] -= 28;
    push_double(ctx, s);
    r[4] = s - 24;
    push(ctx, s - 32);
    polled_call(ctx, tm, f_06056002, 0x06055FBA);

    piece(ctx, tm, 0x06055FBA, 11);
    r[15] = s - 24;
    r[0] = ld32(s - 24);
    r[15] = s - 32;
    push(ctx, s - 32);
    polled_call(ctx, tm, f_06053BF4, 0x06055FC6);

    piece(ctx, tm, 0x06055FC6, 16);
    push(ctx, kFactorLow);
    push(ctx, kFactorHigh);
    push(ctx, s - 20);
    polled_call(ctx, tm, f_06053CEC, 0x06055FD8);

    piece(ctx, tm, 0x06055FD8, 22);
    r[15] = s - 32;
    push_double(ctx, s - 20);
    r[4] = s - 12;
    push(ctx, s - 32);
    polled_call(ctx, tm, f_06056130, 0x06055FEE);

    piece(ctx, tm, 0x06055FEE, 15);
    push_double(ctx, s - 12);
    polled_call(ctx, tm, f_06053B68, 0x06055FFA);

    piece(ctx, tm, 0x06055FFA, 7);
    r[15] = s - 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// frexp: the mantissa of the double at r15 + 4 to the pointer at r15, the
// exponent to the long at r4. Zeros give +0.0 and 0.
void f_06056002(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056002);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06056002, 0x06056018);
    const u32 result = ld32(r[15]), argument = r[15] + 4;
    push(ctx, r[14]);
    push(ctx, r[13]);
    r[13] = r[4];
    for (int i = 12; i >= 9; i--)
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[10] = 0x800F;
    auto leave = [&] {
        piece(ctx, tm, 0x06056120, 23);
        ctx.pr = pop(ctx);
        for (int i = 9; i <= 14; i++)
            r[i] = pop(ctx);
        rts(ctx);
    };

    piece(ctx, tm, 0x0605601A, 8);
    const u32 kind = classify(ctx, tm, argument, 0x06056020);
    piece(ctx, tm, 0x06056020, 5);
    if (kind != 0) {
        not_finite(ctx, tm, kind, argument, {0x06056028, 0x06056030, 0x06056036, 4, 0x0605603C, 0x06056042});
        piece(ctx, tm, 0x0605605A, 6);
        copy_double(result, argument);
        return leave();
    }

    piece(ctx, tm, 0x06056060, 22);
    push_double(ctx, argument);
    push(ctx, 0);
    push(ctx, 0);
    polled_call(ctx, tm, f_06056AF4, 0x06056072);
    piece(ctx, tm, 0x06056072, 3);
    if (r[0] == 0) {
        piece(ctx, tm, 0x06056076, 17);
        st32(r[13], 0);
        st32(result, 0);
        st32(result + 4, 0);
        return leave();
    }

    piece(ctx, tm, 0x06056086, 14);
    r[14] = argument;
    const u32 e = (ld16(r[14]) >> 4) & 0x7FF;
    piece(ctx, tm, 0x0605609E, 7);
    st32(r[13], e - 1022);
    if (e == 0) {
        // A subnormal: shifted up until its leading 1 stands at the hidden bit.
        piece(ctx, tm, 0x060560A6, 20);
        st32(r[13], ld32(r[13]) + 1);
        st16(r[14], ld16(r[14]) & r[10]);
        for (;;) {
            piece(ctx, tm, 0x060560FC, 7);
            if (ld16(r[14]) & 0x0010) break;
            branch_poll(ctx, tm);
            piece(ctx, tm, 0x060560F0, 4);
            r[4] = r[14] + 1;
            r[5] = 7;
            polled_call(ctx, tm, f_060566DC, 0x060560F6);
            piece(ctx, tm, 0x060560F6, 7);
            st32(r[13], ld32(r[13]) - 1);
        }
    }
    piece(ctx, tm, 0x06056104, 26);
    st16(r[14], (ld16(r[14]) & r[10]) | 0x3FE0);
    piece(ctx, tm, 0x0605611C, 6);
    copy_double(result, r[14]);
    leave();
}

// modf: the fraction of the double at r15 + 4 (the sign of x) to the pointer
// at r15, the integer part, truncated toward zero, to the 8 bytes at r4.
void f_06056130(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056130);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06056130, 0x06056144);
    const u32 result = ld32(r[15]), argument = r[15] + 4;
    push(ctx, r[14]);
    r[14] = r[4];
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[13] = 0xFFFFFFFF;
    auto leave = [&] {
        piece(ctx, tm, 0x0605624E, 11);
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };

    const u32 kind = classify(ctx, tm, argument, 0x06056146);
    piece(ctx, tm, 0x06056146, 5);
    if (kind != 0) {
        not_finite(ctx, tm, kind, argument, {0x0605614E, 0x06056156, 0x0605615C, 3, 0x06056160, 0x06056166});
        piece(ctx, tm, 0x0605617E, 6);
        copy_double(result, argument);
        return leave();
    }

    piece(ctx, tm, 0x06056184, 15);
    const i32 e = i32((ld16(argument) >> 4) & 0x7FF) - 1023;
    if (e < 0) {
        piece(ctx, tm, 0x0605619C, 11);
        st32(r[14], 0);
        st32(r[14] + 4, 0);
    } else {
        piece(ctx, tm, 0x060561BC, 19);
        st32(r[14], ld32(argument));
        st32(r[14] + 4, ld32(argument + 4));
        if (e < 52) {
            // The fraction bits, the low 52 - e of the 64, cleared.
            const u32 n = u32(52 - e);
            piece(ctx, tm, 0x060561D0, 7);
            r[1] = n;
            r[0] = 32;
            polled_call(ctx, tm, f_06053098, 0x060561DC);
            const u32 q = r[0];
            piece(ctx, tm, 0x060561DC, 3);
            if (q == 1) {
                piece(ctx, tm, 0x060561E0, 6);
                st32(r[14] + 4, 0);
            }
            piece(ctx, tm, 0x060561E8, 5);
            r[1] = n;
            r[0] = 32;
            polled_call(ctx, tm, f_060531F4, 0x060561F0);
            piece(ctx, tm, 0x060561F0, 5);
            r[1] = r[0];
            r[0] = r[13];
            polled_call(ctx, tm, f_060534F4, 0x060561F8);
            piece(ctx, tm, 0x060561F8, 10);
            const u32 word = q == 1 ? r[14] : r[14] + 4;
            st32(word, ld32(word) & r[0]);
        }
    }

    piece(ctx, tm, 0x06056204, 30);
    push_double(ctx, argument);
    push_double(ctx, r[14]);
    push(ctx, argument);
    piece(ctx, tm, 0x0605621C, 3);
    polled_call(ctx, tm, f_060537F0, 0x06056220);

    piece(ctx, tm, 0x06056220, 22);
    push_double(ctx, r[14]);
    push(ctx, 0);
    push(ctx, 0);
    polled_call(ctx, tm, f_06056A4C, 0x06056232);
    piece(ctx, tm, 0x06056232, 3);
    if (r[0] != 0) {
        piece(ctx, tm, 0x06056236, 9);
        st8(argument, ld8(argument) | 0x80);
    }
    piece(ctx, tm, 0x06056240, 17);
    copy_double(result, argument);
    leave();
}

} // namespace p_stv
