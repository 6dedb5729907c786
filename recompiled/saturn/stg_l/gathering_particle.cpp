// A small particle that fixes a point on its parent, jumps away from it and
// flies back, ending once it is home in x and y.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Takes one particle through two phases: phase 0 prepares it and goes straight on to the first
// flight step, phase 1 does only the flight step, and a later phase returns at once. The flight
// call's answer decides when the slot is given up. Preparation must run once only, because it
// changes what the words at kPoint mean.
Routine r_060EB86C{module, 0x060EB86C, f_060EB86C, 86};

namespace {
constexpr u32 kPhase = 0x02;
constexpr u32 kFlight = 0x10;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kWord18 = 0x18;
constexpr u32 kPos = 0x34;
constexpr u32 kPoint = 0x4C;
constexpr u32 kHeading = 0x5E;
constexpr u32 kWord66 = 0x66;
constexpr u32 kGraphics = 0x6C;
constexpr u32 kScorers = 0x90;
constexpr u32 kHitFlags = 0x91;
constexpr u32 kGraphicsTable = 0x06078F28;
constexpr u32 kBaseSpeed = 0x200;
constexpr u32 kSpeedMask = 0x3FF;
constexpr u32 kJump = 0x4000;
constexpr u32 kSpread = 0x3C00;
constexpr u32 kArrived = 2;
} // namespace

void f_060EB86C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060EB86C);
    u32* r = ctx.r;
    c.run(0x00, 0x0C, 7);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    const u32 slot = r[14] = r[4];
    const u32 phase = ld8(slot + kPhase);
    if (phase == 0) {
        c.run(0x0E, 0x1A, 7);
        st16(slot + kDrawFlags, 0x0080);
        st8(slot + kFlight, 1);
        const u32 r1 = c.call(p_mnk::f_0605B91E, 0x1A);
        c.run(0x1E, 0x4A, 23);
        st16(slot + kPattern, (r1 & 3) + 1);
        st32(slot + kGraphics, kGraphicsTable);
        st16(slot + kWord66, 0);
        st16(slot + kWord18, 0);
        st8(slot + kScorers, 0);
        st8(slot + kHitFlags, 0);
        // Until now kPoint is an offset, added here to the position. After the next call the
        // resulting position is copied back over it, and the flight then uses it as a fixed point.
        for (u32 k = 0; k < 12; k += 4)
            st32(slot + kPos + k, ld32(slot + kPos + k) + ld32(slot + kPoint + k));
        c.call(p_mnk::f_0604831E, 0x4A, slot, lds16(slot + kHeading), 0u, 0u);
        c.run(0x4E, 0x66, 13);
        for (u32 k = 0; k < 12; k += 4)
            st32(slot + kPoint + k, ld32(slot + kPos + k));
        st8(slot + kPhase, ld8(slot + kPhase) + 1);
    } else if (phase != 1) {
        c.run(0x68, 0x6C, 3);
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        return rts(ctx);
    }
    c.run(0x6E, 0x74, 4);
    // This word is an argument of the flight call, yet it is pushed ahead of the random call. It
    // is dropped before PR is popped.
    push(ctx, kSpread);
    const u32 r2 = c.call(p_mnk::f_0605B91E, 0x72);
    c.run(0x76, 0x88, 10);
    const u32 state =
        c.call(p_mnk::f_06048414, 0x88, slot + kFlight, slot + kPoint, kBaseSpeed + (r2 & kSpeedMask), kJump);
    c.run(0x8C, 0x96, 6);
    r[15] += 4;
    if (state == kArrived) st8(slot, 0);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_l
