// The two kinds of colour table: a Gouraud table written in work RAM, which
// the frame close carries to VRAM with the others, and a colour lookup table
// copied straight into VRAM by DMA. Neither checks the table number.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_0605BDE2{module, 0x0605BDE2, f_0605BDE2, 13};
Routine r_0605BDFC{module, 0x0605BDFC, f_0605BDFC, 26};

void f_0605BDE2(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605BDE2);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605BDE2, 0x0605BDF8);
    issue(ctx, tm, 0x0605BDE2, 0x0605BDF8);
    r[15] -= 4;
    st16(r[15], r[4]);
    r[4] = ld16(r[15]);
    r[4] = ld32(kGouraudTables) + (r[4] << 3);
    r[6] = 8;
    r[15] += 4;
    r[3] = 0x06056D2C;
    jump(ctx, copy_bytes_06056D2C);
}

void f_0605BDFC(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605BDFC);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605BDFC, 0x0605BE14);
    issue(ctx, tm, 0x0605BDFC, 0x0605BE14);
    push(ctx, ctx.pr);
    r[4] = ld32(kClutArea) + ((r[4] & 0xFFFF) << 5);
    r[15] -= 4;
    st32(r[15], r[4]);
    r[3] = 0x0606220E;
    branch_poll(ctx, tm);
    r[6] = 32;
    call(ctx, f_0606220E, 0x0605BE16);
    block_at(ctx, tm, 0x0605BE16, 0x0605BE1C);
    issue(ctx, tm, 0x0605BE16, 0x0605BE1C);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[3] = 0x0606232E;
    jump(ctx, f_0606232E);
}

} // namespace p_mnk
