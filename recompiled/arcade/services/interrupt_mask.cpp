// The SCU interrupt mask as the game and the firmware set and change it. The
// work-RAM copy is what the interrupt entry stubs read back, so the write
// that goes straight to the SCU leaves it alone.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_06000C00{module, 0x06000C00, f_06000C00, 5};
Routine r_06000C0A{module, 0x06000C0A, f_06000C0A, 8};
Routine r_06000C1A{module, 0x06000C1A, f_06000C1A, 7};

void f_06000C00(SH2Context& ctx) {
    enter(ctx, r_06000C00);
    const Timing tm = services_timing(ctx);
    issue(ctx, tm, 0x06000C00, 0x06000C08);
    u32* r = ctx.r;
    st32(kScuMaskShadow, r[4]);
    r[3] = kScuInterruptMask;
    st32(r[3], r[4]);
    rts(ctx);
}

void f_06000C0A(SH2Context& ctx) {
    enter(ctx, r_06000C0A);
    const Timing tm = services_timing(ctx);
    issue(ctx, tm, 0x06000C0A, 0x06000C18);
    u32* r = ctx.r;
    r[7] = kScuMaskShadow;
    r[6] = (ld32(r[7]) | r[5]) & r[4]; // the AND mask wins over the OR mask
    st32(r[7], r[6]);
    r[3] = kScuInterruptMask;
    st32(r[3], r[6]);
    rts(ctx);
}

void f_06000C1A(SH2Context& ctx) {
    enter(ctx, r_06000C1A);
    const Timing tm = services_timing(ctx);
    issue(ctx, tm, 0x06000C1A, 0x06000C26);
    u32* r = ctx.r;
    r[2] = 1;
    r[3] = kScuInterruptMask;
    st32(r[3], r[4]);
    r[4] = kScuAbusAcknowledge;
    st32(r[4], r[2]);
    r[0] = ld32(r[4]);
    rts(ctx);
}

} // namespace p_services
