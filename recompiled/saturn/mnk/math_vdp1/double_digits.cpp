// A double as n significant decimal digits: one integer D and an exponent p
// with |x| close to D x 10^p. The estimate of p is corrected against the
// exact bounds 10^(n-1) and 10^n, built from the powers of five.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_060591CC{module, 0x060591CC, f_060591CC, 330};
Routine r_0605965C{module, 0x0605965C, f_0605965C, 16};

namespace {
// Frame offsets from the lowered r15.
constexpr u32 kExponentWord = 0;
constexpr u32 kWork = 4; // the address of x's byte 1, later a byte count
constexpr u32 kEight = 8;
constexpr u32 kCountLess1 = 12;
constexpr u32 kUpward = 16;
constexpr u32 kScratch = 20;
constexpr u32 kLower = 28;
constexpr u32 kUpper = 36;
constexpr u32 kMantissa = 44;
constexpr u32 kFrameSize = 52;
constexpr u32 kValue = kFrameSize + 32;

struct Digits {
    SH2Context& ctx;
    const Timing tm;
    u32 frame;

    bool zero_bytes(u32 at, u32 count, u32 ret) {
        ctx.r[4] = at;
        ctx.r[5] = count;
        polled_call(ctx, tm, f_0605965C, ret);
        return ctx.r[0] == 1;
    }
    // 10^k exactly: 5^k moved up k bits, whole bytes first.
    void power_of_ten(u32 k, u32 to, u32 ret) {
        ctx.r[4] = k;
        ctx.r[5] = to;
        polled_call(ctx, tm, f_06059AB8, ret);
        const u32 q = runtime_direct(ctx, tm, f_06056594, ret + 0x0C, k, ld32(frame + kEight));
        st32(frame + kWork, q);
        for (u32 i = 0; i32(i) <= 7 - i32(q); i++) {
            // The pass: the byte's load and store, the step, the compare and the branch.
            block(ctx, tm, 10);
            st8(to + i, ld8(to + i + q));
            branch_poll(ctx, tm);
        }
        for (u32 i = i32(q) > 8 ? 0 : 8 - q; i < 8; i++) {
            // The pass: the byte's store, the step, the compare and the branch.
            block(ctx, tm, 7);
            st8(to + i, 0);
            branch_poll(ctx, tm);
        }
        ctx.r[4] = to;
        ctx.r[5] = 8;
        ctx.r[6] = k - 8 * q;
        polled_call(ctx, tm, f_06059A48, ret + 0x40);
    }
    void scale(u32 ret) {
        ctx.r[4] = exts16(ld16(frame + kExponentWord));
        ctx.r[5] = frame + kMantissa;
        ctx.r[6] = ld32(ctx.r[12]);
        ctx.r[7] = ctx.r[13];
        polled_call(ctx, tm, f_0605967C, ret);
    }
    i32 compare_with(u32 bound, u32 ret) {
        library_copy(ctx, tm, frame + kScratch, ctx.r[13], 8, ret);
        ctx.r[4] = frame + kScratch;
        ctx.r[5] = bound;
        ctx.r[6] = 8;
        polled_call(ctx, tm, f_0605917C, ret + 0x0E);
        return i32(ctx.r[0]);
    }
};

} // namespace

void f_060591CC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060591CC);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameSize;
    const u32 frame = r[15], x = frame + kValue;
    r[14] = r[4]; // n
    r[13] = r[5]; // D
    r[12] = r[6]; // p
    r[11] = r[7]; // sign
    Digits d{ctx, tm, frame};
    st16(frame + kUpward, 0);
    st32(frame + kEight, 8);
    auto leave = [&](u32 status) {
        r[0] = status;
        r[15] += kFrameSize;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };

    st32(frame + kWork, x + 1);
    if ((ld8(x) & 0x7F) == 0 && d.zero_bytes(ld32(frame + kWork), 7, 0x0605920A)) {
        st32(r[13], 0);
        st32(r[13] + 4, 0);
        st32(r[12], 0);
        st8(r[11], (ld8(x) & 0x80) ? 0xFF : 1);
        return leave(0);
    }
    push_double(ctx, ld32(x), ld32(x + 4));
    r[4] = r[11];
    r[5] = frame + kExponentWord;
    r[6] = frame + kMantissa;
    polled_call(ctx, tm, f_06059C1C, 0x0605924A);
    r[15] += 8;
    if (i8(ld8(r[11])) == -1) st8(x, ld8(x) & 0x7F);

    if (ld16(frame + kExponentWord) == 2047) {
        if (ld8(x + 1) == 0xF0 && d.zero_bytes(x + 2, 6, 0x06059278))
            return leave(i8(ld8(r[11])) == 1 ? 1 : 0xFFFFFFFF);
        return leave(2);
    }
    st16(frame + kExponentWord, ld16(frame + kExponentWord) - 1023);

    push_double(ctx, ld32(x), ld32(x + 4));
    polled_call(ctx, tm, f_0605977C, 0x060592A0);
    r[15] += 8;
    r[10] = r[0];
    if (i16(ld16(frame + kExponentWord)) < 0) r[10]--;
    st8(frame + kMantissa + 7, 0);
    st32(r[12], r[10] - r[14] + 1);

    d.power_of_ten(r[14], frame + kUpper, 0x060592C6);
    st32(frame + kCountLess1, r[14] - 1);
    d.power_of_ten(ld32(frame + kCountLess1), frame + kLower, 0x06059330);

    for (;;) {
        d.scale(0x060593A8);
        const i32 above = d.compare_with(frame + kUpper, 0x060593B6);
        if (above > 0) {
            st16(frame + kUpward, 1);
            st32(r[12], ld32(r[12]) + 1);
            branch_poll(ctx, tm);
            continue;
        }
        if (above == 0) {
            st32(r[12], ld32(r[12]) + 1);
            d.scale(0x060593F0);
            return leave(0);
        }
        if (d.compare_with(frame + kLower, 0x06059404) >= 0) return leave(0);
        if (ld16(frame + kUpward) != 0) return leave(0);
        st32(r[12], ld32(r[12]) - 1);
        branch_poll(ctx, tm);
    }
}

void f_0605965C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605965C);
    u32* r = ctx.r;
    for (r[7] = 0; i32(r[7]) < i32(r[5]); r[7]++) {
        // The pass: the byte and its test, both steps, the compare and the branch.
        block(ctx, tm, 11);
        r[2] = ld8(r[4]);
        if (r[2] != 0) {
            r[0] = 0;
            return rts(ctx);
        }
        r[4]++;
        branch_poll(ctx, tm);
    }
    r[0] = 1;
    rts(ctx);
}

} // namespace p_mnk
