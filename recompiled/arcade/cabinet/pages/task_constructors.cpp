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
// The calls return 8 and 20 bytes past the constructor's entry.
void construct(SH2Context& ctx, const Routine& self, bool in_front, u32 data_size) {
    const Timing tm = kit_entry(ctx, self);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    polled_call(ctx, tm, in_front ? f_06024E24 : f_06024DCE, self.address + 8);
    r[14] = r[0];
    r[4] = r[14];
    r[5] = 1;
    r[6] = data_size;
    polled_call(ctx, tm, f_06025124, self.address + 20);
    r[0] = r[14];
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}
} // namespace

void f_06024FE0(SH2Context& ctx) {
    construct(ctx, r_06024FE0, false, 0x2C);
}
void f_06024FFE(SH2Context& ctx) {
    construct(ctx, r_06024FFE, false, 0x78);
}
void f_0602501C(SH2Context& ctx) {
    construct(ctx, r_0602501C, false, 0x78);
}
void f_06025044(SH2Context& ctx) {
    construct(ctx, r_06025044, false, 0x30);
}
void f_06025062(SH2Context& ctx) {
    construct(ctx, r_06025062, false, 0xBC);
}
void f_06025080(SH2Context& ctx) {
    construct(ctx, r_06025080, false, 0xE8);
}
void f_060250B0(SH2Context& ctx) {
    construct(ctx, r_060250B0, true, 0x2C);
}

void f_060250AC(SH2Context& ctx) {
    kit_entry(ctx, r_060250AC);
    rts(ctx);
}

} // namespace p_cabinet
