// Whether an angle lies within a half-width of a reference angle, the
// difference taken the short way round: on byte angles and on 16-bit ones.
// The window is closed; a negative half-width admits nothing.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

Routine r_060313E0{module, 0x060313E0, f_060313E0, 15};
Routine r_060313FE{module, 0x060313FE, f_060313FE, 15};

namespace {
void angle_within(const HandlerCode& c, u32 (*narrow)(u32)) {
    u32* r = c.ctx.r;
    c.run(0x00, 0x1C, 16);
    r[7] = narrow(r[6] - r[4]);
    r[5] = narrow(r[5]);
    r[3] = i32(r[7]) < 0 ? 0 - r[7] : r[7];
    c.ctx.t = i32(r[3]) > i32(r[5]);
    r[0] = c.ctx.t ? 0 : 0xFFFFFFFF;
    rts(c.ctx);
}
} // namespace

void f_060313E0(SH2Context& ctx) {
    angle_within(HandlerCode(ctx, r_060313E0), exts8);
}

void f_060313FE(SH2Context& ctx) {
    angle_within(HandlerCode(ctx, r_060313FE), exts16);
}

} // namespace p_mnk
