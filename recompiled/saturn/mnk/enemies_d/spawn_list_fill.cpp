// A spawn list's handler longs set by the game's progress: every entry up to
// the first whose long is 0 gets the table's long for progress / 16. A table
// long of 0 empties the list for every later call.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_06045DD8{module, 0x06045DD8, f_06045DD8, 16};

namespace {
constexpr u32 kSpawnEntrySize = 12;
}

void f_06045DD8(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045DD8);
    u32* r = ctx.r;
    k.run(0, 0x02, 3);
    for (;;) {
        k.run(0x18, 0x1C, 6);
        if (ld32(r[4]) == 0) break;
        branch_poll(ctx, k.tm);
        k.run(0x04, 0x16, 16);
        r[3] = ld32(kGameProgress) >> 4;
        st32(r[4], ld32(r[5] + 4 * r[3]));
        r[4] += kSpawnEntrySize;
    }
    k.run(0x1E, 0x20, 2);
    rts(ctx);
}

} // namespace p_mnk
