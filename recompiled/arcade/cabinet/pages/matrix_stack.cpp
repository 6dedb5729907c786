// The matrix stack of the three-dimensional pages: reset, push and the start
// matrix, translation and scaling of the current matrix, and the view matrix
// built from the view object. Every operation right-multiplies, so the one
// applied last acts first on an object's points; a caller that pushed pops
// by lowering the pointer itself.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0602589C{module, 0x0602589C, f_0602589C, 12};
Routine r_060258B8{module, 0x060258B8, f_060258B8, 14};
Routine r_06025C28{module, 0x06025C28, f_06025C28, 16};
Routine r_06025C48{module, 0x06025C48, f_06025C48, 6};
Routine r_06025C54{module, 0x06025C54, f_06025C54, 28};
Routine r_06025C8C{module, 0x06025C8C, f_06025C8C, 12};
Routine r_06025CEC{module, 0x06025CEC, f_06025CEC, 26};
Routine r_060262AC{module, 0x060262AC, f_060262AC, 21};
Routine r_060262D6{module, 0x060262D6, f_060262D6, 36};

namespace {
constexpr u32 kLongs = kMatrixSize / 4;
constexpr u32 kPosition = 8, kAngles = 24;

// Twelve longs, first long first, a pass for each but the last.
void copy_matrix(SH2Context& ctx, const Timing& tm, u32 to, u32 from) {
    u32* r = ctx.r;
    r[4] = to;
    r[5] = from;
    for (r[6] = kLongs; r[6] != 0;) {
        r[1] = ld32(r[5]);
        r[5] += 4;
        st32(r[4], r[1]);
        r[4] += 4;
        ctx.t = --r[6] == 0;
        if (!ctx.t) branch_poll(ctx, tm);
    }
}

// The vector (r4, r5, r6) as the operand, and first as the last translation
// when it is one given by position.
void set_operand(SH2Context& ctx, bool also_last) {
    if (also_last)
        for (u32 k = 0; k < 3; k++)
            st32(kLastTranslation + 4 * k, ctx.r[4 + k]);
    for (u32 k = 0; k < 3; k++)
        st32(kMatrixOperand + 4 * k, ctx.r[4 + k]);
}
} // namespace

void f_0602589C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0602589C);
    st32(kMatrixPointer, kMatrixStack);
    copy_matrix(ctx, tm, kMatrixStack, kStartMatrix);
    rts(ctx);
}

// A push from the top slot copies over the work cells above the stack.
void f_060258B8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060258B8);
    const u32 p = ld32(kMatrixPointer);
    st32(kMatrixPointer, p + kMatrixSize);
    copy_matrix(ctx, tm, p + kMatrixSize, p);
    rts(ctx);
}

void f_06025C8C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025C8C);
    copy_matrix(ctx, tm, ld32(kMatrixPointer), kStartMatrix);
    rts(ctx);
}

// Each row's translation gains the row's three products with the operand,
// summed in the accumulator and cut once.
void f_060262AC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060262AC);
    u32* r = ctx.r;
    r[4] = ld32(kMatrixPointer);
    for (r[3] = 0; r[3] < 3; r[3]++) {
        r[5] = kMatrixOperand;
        set_mac(ctx, 0);
        for (u32 j = 0; j < 3; j++)
            mac_l(ctx, ld32(r[4] + 4 * j), ld32(r[5] + 4 * j));
        r[0] = mac_middle(ctx);
        r[1] = ld32(r[4] + 12) + r[0];
        st32(r[4] + 12, r[1]);
        r[4] += 16;
        if (r[3] < 2) branch_poll(ctx, tm);
    }
    rts(ctx);
}

// Each coefficient scaled by its column's factor, one product cut at a time;
// the translations stay.
void f_060262D6(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060262D6);
    u32* r = ctx.r;
    r[4] = ld32(kMatrixPointer);
    for (r[3] = 0; r[3] < 3; r[3]++) {
        for (u32 j = 0; j < 3; j++) {
            set_mac(ctx, 0);
            mac_l(ctx, ld32(r[4] + 4 * j), ld32(kMatrixOperand + 4 * j));
            r[0] = mac_middle(ctx);
            st32(r[4] + 4 * j, r[0]);
        }
        r[4] += 16;
        if (r[3] < 2) branch_poll(ctx, tm);
    }
    r[7] = r[0];
    rts(ctx);
}

void f_06025C28(SH2Context& ctx) {
    kit_entry(ctx, r_06025C28);
    u32* r = ctx.r;
    const u32 record = r[4];
    for (u32 k = 0; k < 3; k++)
        st32(kLastTranslation + 4 * k, ld32(record + kPosition + 4 * k));
    for (u32 k = 0; k < 3; k++)
        st32(kMatrixOperand + 4 * k, ld32(record + kPosition + 4 * k));
    jump(ctx, f_060262AC);
}

void f_06025C48(SH2Context& ctx) {
    kit_entry(ctx, r_06025C48);
    set_operand(ctx, false);
    jump(ctx, f_060262D6);
}

// The view object's inverse turn: the three axis routines in X, Y, Z order
// with the angles negated, the opposite of an object's own rotation.
void f_06025CEC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025CEC);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[4] = ld32(kCamera);
    r[14] = ld32(r[4] + 8);
    r[0] = lds16(r[14] + kAngles);
    r[4] = (0 - r[0]) & 0xFFFF;
    polled_call(ctx, tm, f_06025B82, 0x06025D02);
    r[0] = lds16(r[14] + kAngles + 2);
    r[4] = (0 - r[0]) & 0xFFFF;
    polled_call(ctx, tm, f_06025BAA, 0x06025D10);
    r[0] = lds16(r[14] + kAngles + 4);
    r[4] = (0 - r[0]) & 0xFFFF;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    jump(ctx, f_06025BD2);
}

// The view matrix replaces the current one in its slot: the start matrix,
// turned back by the view object's angles and moved back by its position.
void f_06025C54(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025C54);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[14] = ld32(ld32(kCamera) + 8);
    polled_call(ctx, tm, f_06025C8C, 0x06025C62);
    polled_call(ctx, tm, f_06025CEC, 0x06025C66);
    r[6] = 0 - ld32(r[14] + kPosition + 8);
    r[5] = 0 - ld32(r[14] + kPosition + 4);
    r[4] = 0 - ld32(r[14] + kPosition);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    set_operand(ctx, true);
    jump(ctx, f_060262AC);
}

} // namespace p_cabinet
