// The hit lists' reset at stage set-up and their swap at the start of every
// frame step: the list that was filling becomes the previous list, the other
// starts empty. Entry memory is never touched.
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

Routine r_060245FC{module, 0x060245FC, f_060245FC, 8};
Routine r_06024610{module, 0x06024610, f_06024610, 14};

using namespace hits;

void f_060245FC(SH2Context& ctx) {
    core_entry(ctx, r_060245FC);
    st32(kHitListFilled, 0);
    st32(kHitListCounts + 4, 0);
    st32(kHitListCounts, 0);
    st32(kPreviousIndex, 1);
    rts(ctx);
}

void f_06024610(SH2Context& ctx) {
    core_entry(ctx, r_06024610);
    st32(kPreviousIndex, ld32(kHitListFilled));
    if (ld32(kHitListFilled) == 0) {
        st32(kHitListFilled, 1);
        st32(kHitListCounts + 4, 0);
    } else {
        st32(kHitListFilled, 0);
        st32(kHitListCounts, 0);
    }
    rts(ctx);
}

} // namespace p_stv
