// The SMPC as the firmware drives it: one command issued and waited for,
// the power-on set-up of both parallel ports, and the single port write
// that keeps the firmware's copy of each port.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_00004648{module, 0x00004648, f_00004648, 25};
Routine r_00004596{module, 0x00004596, f_00004596, 8};
Routine r_00003130{module, 0x00003130, f_00003130, 25};

namespace {
using namespace boot;

// The 70-pass delay and the SF read behind it, repeated while bit 0 of SF
// is not the wanted level; every taken branch is a tick of the budget.
void wait_flag(SH2Context& ctx, const Timing& tm, u32 wanted) {
    u32* r = ctx.r;
    for (;;) {
        for (r[0] = 70;;) {
            r[0] -= 1;
            if (r[0] == 0) break;
            branch_poll(ctx, tm);
        }
        r[0] = ld8(r[1]);
        if ((r[0] & 1) == wanted) return;
        branch_poll(ctx, tm);
    }
}
} // namespace

void f_00004648(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004648);
    u32* r = ctx.r;
    r[1] = kSmpcSf;
    r[2] = kSmpcComreg;
    wait_flag(ctx, tm, 0);
    st8(r[1], 1);
    wait_flag(ctx, tm, 1);
    st8(r[2], r[4]);
    wait_flag(ctx, tm, 0);
    rts(ctx);
}

void f_00004596(SH2Context& ctx) {
    entry(ctx, r_00004596);
    u32* r = ctx.r;
    r[1] = kSmpcPortShadow;
    st8(r[1] + r[4], r[5]);
    r[0] = r[4] << 1;
    r[2] = kSmpcPdr1;
    st8(r[2] + r[0], r[5]);
    rts(ctx);
}

void f_00003130(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003130);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[3] = 3;
    st8(kSmpcIosel, r[3]);
    st8(kSmpcExle, r[3]);
    r[2] = 0x3F;
    st8(kSmpcDdr1, r[2]);
    r[2] = 0x18;
    st8(kSmpcDdr2, r[2]);
    r[4] = 0;
    r[5] = 0;
    fw_call_at(ctx, tm, ld32(kPortWriteService), 0x3156);
    r[4] = 1;
    r[5] = 0x10;
    ctx.pr = pop(ctx);
    jump_via(ctx, ld32(kPortWriteService));
}

} // namespace p_firmware
