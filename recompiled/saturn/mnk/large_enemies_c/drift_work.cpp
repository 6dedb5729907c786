// The two routines that own the drifting sprite field's header: the clear of
// its counts and the store of the one drift record, passed by value.
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

Routine r_060410AE{module, 0x060410AE, f_060410AE, 5};
Routine r_060410B8{module, 0x060410B8, f_060410B8, 18};

void f_060410AE(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060410AE);
    c.run(0x00, 0x08, 7);
    st16(drift_work::kCreated, 0);
    st16(drift_work::kStoredCount, 0);
    rts(ctx);
}

// Every store lands on the same record: the count says how many were made.
void f_060410B8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060410B8);
    c.run(0x00, 0x04, 3);
    for (u32 i = 0; i < kByValueRecordBytes; i += 4) {
        c.run(0x06, 0x0E, 6);
        st32(drift_work::kRecord + i, ld32(ctx.r[15] + i));
        branch_poll(ctx, c.tm);
    }
    c.run(0x10, 0x1E, 8);
    st16(drift_work::kStoredCount, ld16(drift_work::kStoredCount) + 1);
    rts(ctx);
}

} // namespace p_mnk
