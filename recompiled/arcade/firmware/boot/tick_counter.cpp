// The backup tick counter: a fraction added to a work-RAM accumulator at
// every call, and 3 added (held at 0xFFFFFFFF) to the counter in the odd
// bytes of backup RAM whenever the accumulator's signed addition overflows.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"
#include "recompiled/arcade/services/services.h"

namespace p_firmware {

Routine r_00000EFC{module, 0x00000EFC, f_00000EFC, 21};

namespace {
using namespace boot;
constexpr u32 kFraction = 0x55929FAD;
constexpr u32 kStep = 3;
} // namespace

void f_00000EFC(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00000EFC);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[7] = kTickAccumulator;
    r[0] = kFraction;
    const u32 old = ld32(kTickAccumulator);
    r[2] = old + kFraction;
    st32(kTickAccumulator, r[2]);
    const bool overflow = i32(old) >= 0 && i32(r[2]) < 0;
    if (overflow) {
        r[5] = kBackupRam;
        r[4] = fw_call(ctx, tm, p_services::f_0600143E, 0x0F0E);
        r[5] = kStep;
        const u32 counter = fw_call(ctx, tm, f_00000ECC, 0x0F14);
        r[5] = kBackupRam;
        r[6] = counter;
        fw_call(ctx, tm, p_services::f_06001464, 0x0F1C);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
