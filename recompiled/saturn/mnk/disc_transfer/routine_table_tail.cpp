// The last three entries of the program's routine table lie among its data:
// tails of one run of small numbers, which as instructions end in a call
// computed from SR. Nothing in the program reaches them; the call finds no
// routine and ends the run.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"

namespace p_mnk {

Routine r_0606CC24{module, 0x0606CC24, f_0606CC24, 13};
Routine r_0606CC28{module, 0x0606CC28, f_0606CC28, 11};
Routine r_0606CC2C{module, 0x0606CC2C, f_0606CC2C, 9};

namespace {
constexpr u32 kCallBase = 0x0606CC36, kCallReturn = 0x0606CC38;

void computed_call(SH2Context& ctx, const Routine& self) {
    const Timing tm = cd_entry(ctx, self);
    block(ctx, tm, {self.address, kCallBase - 2, (kCallBase - self.address) / 2 + 1});
    polled_via(ctx, tm, kCallBase + sh2_sr(ctx), kCallReturn);
    rts(ctx);
}
} // namespace

void f_0606CC24(SH2Context& ctx) {
    computed_call(ctx, r_0606CC24);
}
void f_0606CC28(SH2Context& ctx) {
    computed_call(ctx, r_0606CC28);
}
void f_0606CC2C(SH2Context& ctx) {
    computed_call(ctx, r_0606CC2C);
}

} // namespace p_mnk
