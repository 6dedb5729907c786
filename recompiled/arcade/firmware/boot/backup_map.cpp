// The backup memory map's small services: a cartridge slot selected on the
// SMPC port, the base of the current slot's game area, and the tick count
// in the header.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_0000372C{module, 0x0000372C, f_0000372C, 12};
Routine r_00003744{module, 0x00003744, f_00003744, 22};
Routine r_00003770{module, 0x00003770, f_00003770, 21};

namespace {
using namespace boot;

constexpr u32 kGameAreas = 0x20180100, kGameAreaSize = 0x0F00;
} // namespace

void f_00003770(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003770);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    push(ctx, r[4]);
    r[3] = kSmpcPortShadow;
    r[5] = (ld8(r[3]) & 0xFFFFFFFC) | r[4];
    r[4] = 0;
    r[2] = ld32(kPortWriteService);
    fw_call_at(ctx, tm, r[2], 0x3788);
    r[1] = pop(ctx);
    st8(kTailSelector, r[1]);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0000372C(SH2Context& ctx) {
    entry(ctx, r_0000372C);
    u32* r = ctx.r;
    push(ctx, ctx.macl);
    r[2] = ld8(kTailSelector);
    r[3] = kGameAreaSize;
    ctx.macl = u32(i32(i16(r[2])) * i32(i16(r[3])));
    r[0] = exts16(ctx.macl) + kGameAreas;
    ctx.macl = pop(ctx);
    rts(ctx);
}

void f_00003744(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003744);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[4] = 1;
    r[5] = kBackupRam;
    r[6] = 0;
    fw_call_at(ctx, tm, ld32(kServiceOddLane), 0x3754);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
