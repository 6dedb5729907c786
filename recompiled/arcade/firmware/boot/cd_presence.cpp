// The power-on wait for the CD block: its response registers are compared
// with the power-on signature until it shows; then the block's flags are
// acknowledged and one get-hardware-information command is sent.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/cd.h"

namespace p_firmware {

Routine r_000018F0{module, 0x000018F0, f_000018F0, 34};
Routine r_00002E0A{module, 0x00002E0A, f_00002E0A, 38};

namespace {
using namespace boot;
constexpr u32 kSignature = 0x67FC;
constexpr u32 kPassLimit = 200000;
} // namespace

void f_000018F0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000018F0);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 8, 12);
    r[12] = r_00002E0A.address;
    r[14] = kPassLimit;
    for (r[13] = 0;; r[13]++) {
        if (fw_call(ctx, tm, f_00002E0A, 0x18FE) != 0) break;
        if (i32(r[13]) > i32(r[14])) return f.done(0);
    }
    r[4] = f.base;
    const u32 issue = fw_call(ctx, tm, f_000057A4, 0x1916);
    f.done(issue == 0 ? 1 : 0);
}

void f_00002E0A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002E0A);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[4] = r[15];
    fw_call(ctx, tm, f_00005E3C, 0x2E14);
    r[4] = r[15];
    r[5] = kSignature;
    r[6] = 8;
    if (fw_call(ctx, tm, f_00002F1C, 0x2E20) != 0) {
        r[0] = 0;
    } else {
        fw_call(ctx, tm, f_00005C54, 0x2E2A);
        r[0] = 1;
    }
    r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
