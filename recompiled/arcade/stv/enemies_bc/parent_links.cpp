// A part's link to its parent holds while the parent's kind byte still equals
// the serial byte taken when the part was attached (kinds only, so a reused
// slot of the same kind keeps it); and an object spawned at a position with
// its heading and parameter word.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_0602F418{module, 0x0602F418, f_0602F418, 11};
Routine r_0602F42E{module, 0x0602F42E, f_0602F42E, 26};
Routine r_0602EC96{module, 0x0602EC96, f_0602EC96, 36};

namespace {
using namespace enemies_bc;

bool linked(const SH2Context& ctx) {
    return lds8(ctx.r[0]) == lds8(ctx.r[4] + slot::kLinkByte);
}
} // namespace

void f_0602F418(SH2Context& ctx) {
    core_entry(ctx, r_0602F418);
    ctx.r[0] = ld32(ctx.r[4] + slot::kParent);
    if (!linked(ctx)) ctx.r[0] = 0;
    rts(ctx);
}

void f_0602F42E(SH2Context& ctx) {
    core_entry(ctx, r_0602F42E);
    u32* r = ctx.r;
    r[0] = ld32(r[4] + slot::kParent);
    if (!linked(ctx)) {
        r[0] = 0;
        return rts(ctx);
    }
    st32(r[4] + slot::kX, ld32(r[0] + slot::kX) + ld32(r[4] + slot::kOffsetX));
    st32(r[4] + slot::kY, ld32(r[0] + slot::kY) + ld32(r[4] + slot::kOffsetY));
    st32(r[4] + slot::kZ, ld32(r[0] + slot::kZ) + ld32(r[4] + slot::kOffsetZ));
    rts(ctx);
}

void f_0602EC96(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602EC96);
    u32* r = ctx.r;
    // The four stacked arguments: the low word of each long.
    const u32 args = r[15];
    push(ctx, ctx.pr);
    r[15] -= 12;
    st32(r[15], r[5]);
    st32(r[15] + 4, r[6]);
    st32(r[15] + 8, r[7]);
    const u32 s = spawn(ctx, tm, r[4], ld16(args + 10), ld16(args + 14), 0x0602ECB0);
    if (s != 0) {
        st32(s + slot::kX, ld32(r[15]));
        st32(s + slot::kY, ld32(r[15] + 4));
        st32(s + slot::kZ, ld32(r[15] + 8));
        st16(s + slot::kHeading, ld16(args + 2));
        st16(s + slot::kWord112, ld16(args + 6));
        st16(s + slot::kWord114, 0);
    }
    r[0] = s;
    r[15] += 12;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
