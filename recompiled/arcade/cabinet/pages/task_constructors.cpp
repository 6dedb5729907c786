// The task constructors: a record from one of the two makers and a cleared
// data block of the constructor's size, in one call. The record is not tested:
// with the pool used up the block hangs on the root, which nothing reclaims.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06024FE0{module, 0x06024FE0, f_06024FE0, 15};
Routine r_06024FFE{module, 0x06024FFE, f_06024FFE, 15};
Routine r_0602501C{module, 0x0602501C, f_0602501C, 15};
Routine r_06025044{module, 0x06025044, f_06025044, 15};
Routine r_06025062{module, 0x06025062, f_06025062, 15};
Routine r_06025080{module, 0x06025080, f_06025080, 15};
Routine r_060250AC{module, 0x060250AC, f_060250AC, 2};
Routine r_060250B0{module, 0x060250B0, f_060250B0, 15};

namespace {
// `at` is the constructor's entry: the two calls return 8 and 20 bytes on.
void construct(SH2Context& ctx, const Timing& tm, bool in_front, u32 data_size, u32 at) {
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    kit_call(ctx, tm, in_front ? f_06024E24 : f_06024DCE, at + 8);
    r[14] = r[0];
    r[4] = r[14];
    r[5] = 1;
    r[6] = data_size;
    kit_call(ctx, tm, f_06025124, at + 20);
    r[0] = r[14];
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}
} // namespace

void f_06024FE0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024FE0);
    construct(ctx, tm, false, 0x2C, 0x06024FE0);
}

void f_06024FFE(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024FFE);
    construct(ctx, tm, false, 0x78, 0x06024FFE);
}

void f_0602501C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0602501C);
    construct(ctx, tm, false, 0x78, 0x0602501C);
}

void f_06025044(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025044);
    construct(ctx, tm, false, 0x30, 0x06025044);
}

void f_06025062(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025062);
    construct(ctx, tm, false, 0xBC, 0x06025062);
}

void f_06025080(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025080);
    construct(ctx, tm, false, 0xE8, 0x06025080);
}

void f_060250AC(SH2Context& ctx) {
    kit_entry(ctx, r_060250AC);
    rts(ctx);
}

void f_060250B0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060250B0);
    construct(ctx, tm, true, 0x2C, 0x060250B0);
}

} // namespace p_cabinet
