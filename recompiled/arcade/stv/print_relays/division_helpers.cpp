// The run time's signed divisions. The 32-bit quotient and remainder go
// through the calling CPU's own on-chip divider, whose registers are on the
// bus like any device: the divisor is not tested, a zero one gives what the
// divider gives. The 16-bit quotient divides by DIV1 steps and reports a
// zero divisor in the run time's error word.
#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_06053EC4{module, 0x06053EC4, f_06053EC4, 13};
Routine r_06053EE0{module, 0x06053EE0, f_06053EE0, 36};
Routine r_060553E4{module, 0x060553E4, f_060553E4, 13};

using namespace print_relays;

namespace {
constexpr u32 kDvsr = 0xFFFFFF00; // the literal word 0xFF00, sign-extended

// The thirteen instructions from at: the divisor, the control word 0 and the
// dividend written, then the result read at DVDNT + result_offset.
void divide_on_chip(SH2Context& ctx, const Timing& tm, u32 at, u32 result_offset) {
    u32* r = ctx.r;
    issue(ctx, tm, at);
    push(ctx, r[2]);
    issue(ctx, tm, at + 2);
    push(ctx, r[3]);
    issue(ctx, tm, at + 4, at + 6);
    r[3] = kDvsr;
    r[2] = 0;
    issue(ctx, tm, at + 8);
    st32(r[3], r[0]);
    issue(ctx, tm, at + 10);
    r[3] += 8;
    issue(ctx, tm, at + 12);
    st32(r[3], r[2]);
    issue(ctx, tm, at + 14);
    r[3] -= 4;
    st32(r[3], r[1]);
    issue(ctx, tm, at + 16);
    r[3] += result_offset;
    issue(ctx, tm, at + 18);
    r[0] = ld32(r[3]);
    issue(ctx, tm, at + 20);
    r[3] = pop(ctx);
    issue(ctx, tm, at + 22); // RTS with the last pop in its slot
    r[2] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06053EC4(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_06053EC4);
    divide_on_chip(ctx, tm, 0x06053EC4, 16); // DVDNTL
}

void f_060553E4(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_060553E4);
    divide_on_chip(ctx, tm, 0x060553E4, 12); // DVDNTH
}

// The quotient of the low halves, truncated toward zero and left as a full
// 32-bit value: -32768 / -1 gives +32768.
void f_06053EE0(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_06053EE0);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06053EE0);
    r[0] = exts16(r[0]);
    issue(ctx, tm, 0x06053EE2);
    ctx.t = r[0] == 0;
    issue(ctx, tm, 0x06053EE4); // BT/S with the push of r2 in its slot
    push(ctx, r[2]);
    if (ctx.t) {
        block(ctx, tm, 10);
        issue(ctx, tm, 0x06053F1E, 0x06053F20);
        r[2] = kRuntimeErrorWord;
        r[1] = kZeroDivisorError;
        issue(ctx, tm, 0x06053F22);
        st32(r[2], r[1]);
        issue(ctx, tm, 0x06053F24);
        r[2] = pop(ctx);
        return rts(ctx);
    }

    block(ctx, tm, 12);
    issue(ctx, tm, 0x06053EE8, 0x06053EF2);
    r[1] = exts16(r[1]);
    r[2] = 0;
    div0s(ctx, r[2], r[1]);
    subc(ctx, r[2], r[1]); // a negative dividend one lower, for the steps
    r[0] <<= 16;
    div0s(ctx, r[0], r[1]);
    for (u32 step = 0; step < 16; step++) {
        if (step == 6) block(ctx, tm, 12);
        issue(ctx, tm, 0x06053EF4 + 2 * step);
        div1(ctx, r[0], r[1]);
    }
    issue(ctx, tm, 0x06053F14, 0x06053F16);
    r[0] = exts16(r[1]);
    rotcl(ctx, r[0]);
    block(ctx, tm, 6);
    issue(ctx, tm, 0x06053F18);
    addc(ctx, r[2], r[0]);      // one's complement to two's
    issue(ctx, tm, 0x06053F1A); // RTS with the pop of r2 in its slot
    r[2] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
