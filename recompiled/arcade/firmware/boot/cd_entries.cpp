// Thin entries over the CD block library: a test of the interrupt flags in
// the register itself and one command record exchanged raw.
#include "recompiled/arcade/firmware/boot/cd.h"

namespace p_firmware {

Routine r_000028EA{module, 0x000028EA, f_000028EA, 14};
Routine r_00002E92{module, 0x00002E92, f_00002E92, 28};

namespace {
using namespace boot;
constexpr u32 kRecordBytes = 8;
} // namespace

void f_000028EA(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000028EA);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    r[3] = cd::kHirqRead;
    fw_call(ctx, tm, f_00005C26, 0x28F6);
    r[0] &= 0xFFFF;
    r[2] = ld32(r[15]);
    r[0] &= r[2];
    ctx.t = r[0] == 0;
    r[0] = ctx.t;
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[0] ^= 1;
    rts(ctx);
}

void f_00002E92(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002E92);
    u32* r = ctx.r;
    r[2] = r[4];
    push(ctx, r[14]);
    r[14] = r[5];
    push(ctx, ctx.pr);
    r[15] -= 16;
    r[0] = kRecordBytes;
    r[1] = r[15] + 8;
    fw_call(ctx, tm, f_00002EE4, 0x2EA4);
    r[4] = 0;
    r[5] = r[15] + 8;
    r[6] = r[15];
    r[4] = fw_call(ctx, tm, f_000064FA, 0x2EB0);
    r[0] = kRecordBytes;
    r[1] = r[14];
    r[2] = r[15];
    fw_call(ctx, tm, f_00002EE4, 0x2EBA);
    r[0] = r[4];
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
