// Four entries of the overlay's routine table that stand at rows of
// parameter words in its data: the overlay's routines read the rows by rank
// as data and never enter them, so the entries only return.
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/module.h"
#include "runtime/core/frame.h"

namespace p_arcade_6 {

void f_060F44B4(SH2Context& ctx);
void f_060F44C4(SH2Context& ctx);
void f_060F4DB0(SH2Context& ctx);
void f_060F8E98(SH2Context& ctx);

Routine r_060F44B4{module, kRowEntryStrength, f_060F44B4, 1};
Routine r_060F44C4{module, kRowEntryWord126, f_060F44C4, 1};
Routine r_060F4DB0{module, kRowEntryInterval, f_060F4DB0, 1};
Routine r_060F8E98{module, kRowEntryHitPoints, f_060F8E98, 1};

void f_060F44B4(SH2Context& ctx) {
    enter(ctx, r_060F44B4);
    rts(ctx);
}
void f_060F44C4(SH2Context& ctx) {
    enter(ctx, r_060F44C4);
    rts(ctx);
}
void f_060F4DB0(SH2Context& ctx) {
    enter(ctx, r_060F4DB0);
    rts(ctx);
}
void f_060F8E98(SH2Context& ctx) {
    enter(ctx, r_060F8E98);
    rts(ctx);
}

} // namespace p_arcade_6
