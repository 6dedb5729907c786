// Rings of 16.16 points about the origin, in the x-y or the x-z plane: the
// radius times the direction factors, the angle counted on in 32 bits and only
// its low byte choosing the factors. The lock-on controller turns and moves
// them afterwards.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_06021D64{module, 0x06021D64, f_06021D64, 52};
Routine r_06021DCC{module, 0x06021DCC, f_06021DCC, 52};

namespace {
// The second coordinate written is y for the x-y ring and z for the x-z ring;
// the other one gets 0, in the order x, y, z.
void ring(SH2Context& ctx, const Routine& self, bool in_xz) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    const u32 out = ld32(r[15]);
    push(ctx, ctx.macl);
    const u32 radius = r[4] & 0xFFFF, count = r[7] & 0xFFFF;
    u32 angle = r[5];
    for (u32 k = 0; k < count; k++) {
        block(ctx, tm, 22);
        const u32 d = angle & 0xFF;
        const u32 at = out + 12 * k;
        const u32 across = 0 - radius * lds16(kDirectionYTable + 2 * d);
        st32(at, radius * lds16(kDirectionXTable + 2 * d));
        st32(at + 4, in_xz ? 0 : across);
        st32(at + 8, in_xz ? across : 0);
        angle += r[6];
        if (k + 1 < count) branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    ctx.macl = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06021D64(SH2Context& ctx) {
    ring(ctx, r_06021D64, false);
}
void f_06021DCC(SH2Context& ctx) {
    ring(ctx, r_06021DCC, true);
}

} // namespace p_mnk
