// Colours into one screen's part of colour RAM: the screen's offset field and
// the first index scaled by the colour RAM mode (32-bit colours in mode 2,
// 16-bit otherwise). One colour goes as one store of its width; more go
// through the half-word copy, which the routine runs as its own tail.
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605AFAC{module, 0x0605AFAC, f_0605AFAC, 73};

void f_0605AFAC(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = core_entry(ctx, r_0605AFAC);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605AFAC, 0x0605AFBE);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    st32(r[15], r[4]);
    st32(r[15] + 4, r[5]);
    st32(r[15] + 8, r[7]);
    r[14] = r[6];
    polled_call(ctx, tm, f_06059F10, 0x0605AFC0);
    span(ctx, tm, 0x0605AFC0, 0x0605AFC2);
    const bool longs = r[0] == 2;
    // The two entry widths run the same steps at their own addresses.
    const u32 at = longs ? 0x0605AFC4 : 0x0605AFFC;
    const u32 shift = longs ? 2 : 1;
    span(ctx, tm, at, at + 8);
    r[13] = ld32(r[15] + 8);
    r[4] = ld32(r[15]);
    r[3] = callee::kColourRamOffset;
    branch_poll(ctx, tm);
    call(ctx, f_0605F1A0, at + 10);
    span(ctx, tm, at + 10, at + 24);
    r[1] = kColourRam;
    r[2] = ld32(r[15] + 4) << shift;
    r[0] = (r[0] << (longs ? 10 : 9)) + r[1] + r[2];
    const auto release = [&] {
        r[15] += 12;
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
    };
    if (r[14] == 1) {
        span(ctx, tm, at + 26, longs ? 0x0605AFE8 : 0x0605B020);
        if (longs)
            st32(r[0], ld32(r[13]));
        else
            st16(r[0], ld16(r[13]));
        r[0] = r[14];
        span(ctx, tm, 0x0605B034, 0x0605B03C);
        release();
        return rts(ctx);
    }
    span(ctx, tm, longs ? 0x0605AFEA : 0x0605B022, longs ? 0x0605AFFA : 0x0605B032);
    r[4] = r[0];
    r[5] = r[13];
    r[6] = r[14] << shift;
    r[0] = r[14];
    release();
    branch_poll(ctx, tm);
    halfword_copy(ctx, tm);
}

} // namespace p_stv
