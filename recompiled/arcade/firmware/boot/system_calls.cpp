// The routines that the power-on road puts behind four system-call words:
// an immediate return, the boot-image load into the game program area and
// the restart into the reset code.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/cd.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_00004574{module, 0x00004574, f_00004574, 2};
Routine r_00004578{module, 0x00004578, f_00004578, 9};
Routine r_0000458A{module, 0x0000458A, f_0000458A, 6};

namespace {
using namespace boot;
constexpr u32 kRestartMarker = 0x48434747;
constexpr u32 kResetCodeThrough = 0x20000424;
} // namespace

void f_00004574(SH2Context& ctx) {
    entry(ctx, r_00004574);
    rts(ctx);
}

void f_00004578(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004578);
    u32* r = ctx.r;
    r[1] = 0x1D5A;
    r[3] = kBootFlags;
    r[5] = kCartridgeBlock;
    push(ctx, ctx.pr);
    r[4] = ld32(r[3]);
    fw_call(ctx, tm, f_00001D5A, 0x4586);
    ctx.pr = pop(ctx);
    r[6] = r[0];
    branch_poll(ctx, tm);
    enter(ctx, r_00004574);
    rts(ctx);
}

void f_0000458A(SH2Context& ctx) {
    entry(ctx, r_0000458A);
    ctx.r[7] = kRestartMarker;
    jump_via(ctx, kResetCodeThrough);
}

} // namespace p_firmware
