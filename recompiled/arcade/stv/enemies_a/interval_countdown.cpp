// A per-object interval: the counter byte runs down to 0 and the call that
// finds it at 0 reloads it and answers 0, so reload N fires every N + 1 calls.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"

namespace p_stv {

Routine r_0602824C{module, 0x0602824C, f_0602824C, 17};

void f_0602824C(SH2Context& ctx) {
    core_entry(ctx, r_0602824C);
    u32* r = ctx.r;
    using namespace enemies_a;
    const u32 counter = r[4] + slot::kIntervalCounter;
    r[3] = ld8(counter);
    r[2] = r[3] - 1;
    st8(counter, r[2]);
    ctx.t = r[3] == 0;
    if (r[3] != 0) {
        r[0] = u32(-1);
    } else {
        r[2] = ld8(r[4] + slot::kIntervalReload);
        st8(counter, r[2]);
        r[0] = 0;
    }
    rts(ctx);
}

} // namespace p_stv
