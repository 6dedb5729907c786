// The work-area pattern test: with interrupts held off, the work area that
// mirrors the serial EEPROM is saved, checked with two patterns through the
// board's save and reload services, and put back whatever the checks found.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06020CDE{module, 0x06020CDE, f_06020CDE, 81};

namespace {
constexpr u32 kFrame = 136;
constexpr u32 kAreaLongs = 32;

void copy_longs(SH2Context& ctx, const Timing& tm, u32 to, u32 from) {
    for (u32 k = 0; k < kAreaLongs; k++) {
        st32(to + 4 * k, ld32(from + 4 * k));
        if (k + 1 < kAreaLongs) branch_poll(ctx, tm);
    }
}
} // namespace

void f_06020CDE(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06020CDE);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    mask_interrupts(ctx, tm);
    r[15] -= kFrame;
    st32(r[15] + 4, r[15] + 8);
    copy_longs(ctx, tm, r[15] + 8, kEepromWorkArea);
    r[4] = 0xAAAA;
    polled_call(ctx, tm, f_06020C80, 0x06020D02);
    r[14] = r[0];
    if (r[14] == 1) {
        r[4] = 0x5555;
        polled_call(ctx, tm, f_06020C80, 0x06020D0E);
        st32(r[15], r[0]);
    }
    copy_longs(ctx, tm, kEepromWorkArea, ld32(r[15] + 4));
    polled_via(ctx, tm, ld32(service::kEepromRestore), 0x06020D2C);
    unmask_interrupts(ctx, tm);
    r[0] = ld32(r[15]) & r[14];
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

} // namespace p_cabinet
