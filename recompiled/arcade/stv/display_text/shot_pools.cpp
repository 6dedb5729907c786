// Both shot-list pools freed at once at a stage or scene start: the active
// byte of each record is cleared, nothing else; the objects keep their runs.
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

Routine r_060155F4{module, 0x060155F4, f_060155F4, 27};

void f_060155F4(SH2Context& ctx) {
    using namespace display_text;
    const Timing tm = core_entry(ctx, r_060155F4);
    u32* r = ctx.r;
    push(ctx, r[13]);
    // Two records of each pool a pass, the first pool's before the second's.
    for (u32 k = 0; k < kShotListRecords; k += 2) {
        if (k > 0) branch_poll(ctx, tm);
        for (u32 j = k; j < k + 2; j++) {
            st8(kShotLists + kShotListRecordSize * j, 0);
            st8(kShotListsSecond + kShotListRecordSize * j, 0);
        }
    }
    r[13] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
