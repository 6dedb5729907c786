// The idle routine: MAC cleared, a sleep until an interrupt has been taken,
// and then the words after SLEEP as they decode, up to their RTS.
#include "recompiled/arcade/stv/system_library/system_library.h"

namespace p_stv {

Routine r_06069154{module, 0x06069154, f_06069154, 11};

void f_06069154(SH2Context& ctx) {
    const Timing tm = syslib::library_entry(ctx, r_06069154);
    u32* r = ctx.r;
    const auto step = [&](u32 address) {
        block_at(ctx, tm, address, address);
        issue(ctx, tm, address);
    };
    step(0x06069154);
    ctx.mach = 0;
    ctx.macl = 0;
    step(0x06069156);
    sh2_sleep(ctx, 0x06069156);
    step(0x06069158);
    ctx.macl = r[6] * r[0];
    step(0x0606915A);
    r[14] = lds8(r[11]);
    r[11] += 1;
    step(0x0606915C);
    ctx.macl = r[6] * r[0];
    step(0x0606915E);
    r[0] -= 108;
    step(0x06069160);
    ctx.macl = r[6] * r[0];
    step(0x06069162);
    r[1] -= 40;
    step(0x06069164);
    r[0] = ld32(r[0] + r[0]);
    // RTS with its slot, the last multiply.
    block_at(ctx, tm, 0x06069166, 0x06069168);
    rts(ctx);
    issue(ctx, tm, 0x06069166);
    ctx.macl = r[6] * r[0];
}

} // namespace p_stv
