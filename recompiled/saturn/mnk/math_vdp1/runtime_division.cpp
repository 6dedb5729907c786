// The compiler's division and constant-shift routines. The two 32-bit ones go
// through the running CPU's on-chip division unit, whose registers are on the
// bus like any device; the 16-bit one divides by DIV1 steps and tests its
// divisor itself.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

namespace {

constexpr u32 kDvsr = 0xFFFFFF00;

// Quotient or remainder: the unit's result register read at r3 + offset.
void unit_divide(SH2Context& ctx, const Routine& self, u32 result_offset) {
    straight_entry(ctx, self);
    u32* r = ctx.r;
    push(ctx, r[2]);
    push(ctx, r[3]);
    r[3] = kDvsr;
    r[2] = 0;
    st32(r[3], r[0]);
    r[3] += 8;
    st32(r[3], r[2]); // DVCR: overflow flag cleared, its interrupt off
    r[3] -= 4;
    st32(r[3], r[1]); // DVDNT: divides at once
    r[0] = ld32(r[3] + result_offset);
    r[3] = pop(ctx);
    r[2] = pop(ctx);
    rts(ctx);
}

// SHAR run of the given length: T ends with the last bit shifted out.
void shift_run(SH2Context& ctx, const Routine& self, int shifts) {
    straight_entry(ctx, self);
    ctx.t = (ctx.r[0] >> (shifts - 1)) & 1;
    ctx.r[0] = u32(i32(ctx.r[0]) >> shifts);
    rts(ctx);
}

} // namespace

Routine r_06057AD8{module, 0x06057AD8, f_06057AD8, 14};
Routine r_06057AF4{module, 0x06057AF4, f_06057AF4, 40};
Routine r_06057DBA{module, 0x06057DBA, f_06057DBA, 13};
Routine r_06057DC2{module, 0x06057DC2, f_06057DC2, 9};
Routine r_060591B0{module, 0x060591B0, f_060591B0, 14};

void f_06057AD8(SH2Context& ctx) {
    unit_divide(ctx, r_06057AD8, 16); // DVDNTL
}

void f_060591B0(SH2Context& ctx) {
    unit_divide(ctx, r_060591B0, 12); // DVDNTH
}

void f_06057AF4(SH2Context& ctx) {
    helper_entry(ctx, r_06057AF4);
    u32* r = ctx.r;
    r[0] = exts16(r[0]);
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    if (ctx.t) {
        r[2] = kRuntimeErrorWord;
        r[1] = library_error::kZeroDivisor;
        st32(r[2], r[1]);
        r[2] = pop(ctx);
        return rts(ctx);
    }
    r[1] = exts16(r[1]);
    r[2] = 0;
    // A negative dividend is lowered by one for the non-restoring steps.
    div0s(ctx, r[2], r[1]);
    subc(ctx, r[2], r[1]);
    r[0] <<= 16;
    div0s(ctx, r[0], r[1]);
    for (int i = 0; i < 16; i++)
        div1(ctx, r[0], r[1]);
    r[0] = exts16(r[1]);
    const u32 top = r[0] >> 31; // ROTCL: the last quotient bit comes in from T
    r[0] = r[0] << 1 | ctx.t;
    ctx.t = top;
    addc(ctx, r[2], r[0]); // one's complement to two's: no sign extension after
    r[2] = pop(ctx);
    rts(ctx);
}

void f_06057DBA(SH2Context& ctx) {
    shift_run(ctx, r_06057DBA, 12);
}

void f_06057DC2(SH2Context& ctx) {
    shift_run(ctx, r_06057DC2, 8);
}

} // namespace p_mnk
