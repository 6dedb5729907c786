// Rotations of the current matrix about one axis: an angle routine looks the
// negated angle up in the sine table and goes on in its axis's multiply
// routine, which rewrites the axis's two coefficient columns from a copy of
// them. The three-angle rotations turn about Z, Y and X in this order.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06025B82{module, 0x06025B82, f_06025B82, 14};
Routine r_06025BAA{module, 0x06025BAA, f_06025BAA, 14};
Routine r_06025BD2{module, 0x06025BD2, f_06025BD2, 14};
Routine r_06025CA4{module, 0x06025CA4, f_06025CA4, 17};
Routine r_06025CC6{module, 0x06025CC6, f_06025CC6, 17};
Routine r_06026134{module, 0x06026134, f_06026134, 56};
Routine r_060261B4{module, 0x060261B4, f_060261B4, 56};
Routine r_06026230{module, 0x06026230, f_06026230, 56};

namespace {
constexpr u32 kSine = 0, kCosine = 4;

// The pair for the angle in r4: the sine and cosine a quarter turn apart in
// the table, at the step of 16 units below the negated angle.
void rotation_pair(SH2Context& ctx) {
    u32* r = ctx.r;
    r[0] = ((0 - r[4]) >> 3) & 0x1FFE;
    r[1] = lds16(kSines + r[0]) << 1;
    st32(kRotationPair + kSine, r[1]);
    r[2] = lds16(kCosines + r[0]) << 1;
    st32(kRotationPair + kCosine, r[2]);
}

// A sum of products cut back to 16.16.
u32 cut(SH2Context& ctx, std::initializer_list<std::pair<u32, u32>> products) {
    set_mac(ctx, 0);
    for (const auto& [a, b] : products)
        mac_l(ctx, a, b);
    return mac_middle(ctx);
}

// M := M R about the axis whose columns are p and q. The element formed as a
// difference is cut twice, the other once.
void multiply(SH2Context& ctx, const Timing& tm, u32 p, u32 q, bool difference_first) {
    u32* r = ctx.r;
    r[6] = ld32(kMatrixPointer);
    for (u32 i = 0; i < 3; i++) {
        st32(kTransformIn + 8 * i, ld32(r[6] + 16 * i + 4 * p));
        st32(kTransformIn + 8 * i + 4, ld32(r[6] + 16 * i + 4 * q));
    }
    const u32 a = ld32(kRotationPair + kSine), b = ld32(kRotationPair + kCosine);
    for (u32 k = 0; k < 12; k++)
        st32(kRotationBlock + 0x2C - 4 * k, (k % 4 == 0 || k % 4 == 3) ? b : a);
    r[4] = kRotationBlock;
    r[5] = kTransformIn;
    for (r[3] = 0; r[3] < 3; r[3]++) {
        const u32 x = ld32(r[5]), y = ld32(r[5] + 4);
        const u32 p0 = ld32(r[4]), p1 = ld32(r[4] + 4), p2 = ld32(r[4] + 8), p3 = ld32(r[4] + 12);
        u32 first, second;
        if (difference_first) {
            r[0] = cut(ctx, {{p0, x}});
            first = r[0] - cut(ctx, {{p1, y}});
            st32(r[6] + 4 * p, first);
            second = cut(ctx, {{p2, x}, {p3, y}});
            st32(r[6] + 4 * q, second);
        } else {
            first = cut(ctx, {{p0, x}, {p1, y}});
            st32(r[6] + 4 * p, first);
            r[0] = cut(ctx, {{p2, x}});
            second = cut(ctx, {{p3, y}}) - r[0];
            st32(r[6] + 4 * q, second);
        }
        r[1] = second;
        r[2] = first;
        r[4] += 16;
        r[5] += 8;
        r[6] += 16;
        if (r[3] < 2) branch_poll(ctx, tm);
    }
    rts(ctx);
}
} // namespace

void f_06026134(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06026134);
    multiply(ctx, tm, 1, 2, false);
}

void f_060261B4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060261B4);
    multiply(ctx, tm, 0, 2, true);
}

void f_06026230(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06026230);
    multiply(ctx, tm, 0, 1, false);
}

void f_06025B82(SH2Context& ctx) {
    kit_entry(ctx, r_06025B82);
    rotation_pair(ctx);
    jump(ctx, f_06026134);
}

void f_06025BAA(SH2Context& ctx) {
    kit_entry(ctx, r_06025BAA);
    rotation_pair(ctx);
    jump(ctx, f_060261B4);
}

void f_06025BD2(SH2Context& ctx) {
    kit_entry(ctx, r_06025BD2);
    rotation_pair(ctx);
    jump(ctx, f_06026230);
}

// The angles wait on the stack, each half-word at the start of a long slot.
void f_06025CA4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025CA4);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 12;
    st16(r[15], r[4]);
    st16(r[15] + 4, r[5]);
    st16(r[15] + 8, r[6]);
    r[4] = lds16(r[15] + 8);
    polled_call(ctx, tm, f_06025BD2, 0x06025CB6);
    r[4] = lds16(r[15] + 4);
    polled_call(ctx, tm, f_06025BAA, 0x06025CBC);
    r[4] = lds16(r[15]);
    r[15] += 12;
    ctx.pr = pop(ctx);
    jump(ctx, f_06025B82);
}

void f_06025CC6(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025CC6);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[4] = lds16(r[14] + 28);
    polled_call(ctx, tm, f_06025BD2, 0x06025CD4);
    r[4] = lds16(r[14] + 26);
    polled_call(ctx, tm, f_06025BAA, 0x06025CDA);
    r[4] = lds16(r[14] + 24);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    jump(ctx, f_06025B82);
}

} // namespace p_cabinet
