// The run-time library's 32-bit divisions, one quotient bit per divide
// step; a zero divisor gives 0 and leaves the error word set.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_00002A40{module, 0x00002A40, f_00002A40, 90};
Routine r_00002AF4{module, 0x00002AF4, f_00002AF4, 80};

namespace {
using namespace boot;
constexpr u32 kZeroDivisor = 1102;
} // namespace

void f_00002A40(SH2Context& ctx) {
    entry(ctx, r_00002A40);
    u32* r = ctx.r;
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    if (ctx.t) {
        r[1] = kFirmwareErrno;
        r[2] = kZeroDivisor;
        r[0] = 0;
        st32(r[1], r[2]);
        r[2] = pop(ctx);
        return rts(ctx);
    }
    push(ctx, r[3]);
    r[2] = 0;
    div0s(ctx, r[2], r[1]);
    subc(ctx, r[3], r[3]);
    subc(ctx, r[2], r[1]);
    div0s(ctx, r[0], r[3]);
    for (int k = 0; k < 32; k++) {
        rotcl(ctx, r[1]);
        div1(ctx, r[0], r[3]);
    }
    rotcl(ctx, r[1]);
    addc(ctx, r[2], r[1]);
    r[0] = r[1];
    r[3] = pop(ctx);
    r[2] = pop(ctx);
    rts(ctx);
}

void f_00002AF4(SH2Context& ctx) {
    entry(ctx, r_00002AF4);
    u32* r = ctx.r;
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    if (ctx.t) {
        r[2] = kFirmwareErrno;
        r[1] = kZeroDivisor;
        r[0] = 0;
        st32(r[2], r[1]);
        r[2] = pop(ctx);
        return rts(ctx);
    }
    r[2] = 0;
    ctx.q = ctx.m = ctx.t = 0;
    for (int k = 0; k < 32; k++) {
        rotcl(ctx, r[1]);
        div1(ctx, r[0], r[2]);
    }
    rotcl(ctx, r[1]);
    r[0] = r[1];
    r[2] = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
