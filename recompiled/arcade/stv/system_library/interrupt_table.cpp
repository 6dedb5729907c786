// The interrupt handler table: one routine per vector, called by the vector's
// relay stub, which the set registers with the firmware's dispatcher. The
// entry changes before the stub is registered, so the first interrupt that
// reaches a new stub finds the new routine.
#include "recompiled/arcade/stv/system_library/system_library.h"

namespace p_stv {

Routine r_0605F900{module, 0x0605F900, f_0605F900, 16};
Routine r_0605F920{module, 0x0605F920, f_0605F920, 14};

using namespace syslib;

// Ends in the registering service, which returns to the set's own caller.
void f_0605F900(SH2Context& ctx) {
    library_entry(ctx, r_0605F900);
    u32* r = ctx.r;
    r[15] -= 8;
    st32(r[15], r[4]);
    st32(r[15] + 4, r[4] << 2);
    const u32 offset = ld32(r[15] + 4);
    r[0] = kInterruptHandlerTable;
    st32(r[0] + offset, r[5]);
    r[2] = service::kInterruptInstall;
    r[3] = ld32(r[2]);
    r[1] = kInterruptRelayTable;
    r[5] = ld32(r[1] + offset);
    r[4] = ld32(r[15]);
    r[15] += 8;
    jump_via(ctx, r[3]);
}

void f_0605F920(SH2Context& ctx) {
    library_entry(ctx, r_0605F920);
    u32* r = ctx.r;
    r[1] = kInterruptHandlerTable;
    r[0] = ld32(r[1] + (r[4] << 2));
    rts(ctx);
}

} // namespace p_stv
