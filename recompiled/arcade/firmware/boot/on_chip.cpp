// The CPUs' own units put into a known state: the on-chip DMA stopped, the
// cache ways cleared, and the interrupt priorities and vector numbers that
// every CPU gets, with the slave's start-path set-up around them.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

// Register values are written straight to the on-chip units. The common set-up takes its interrupt
// control value from the caller; the slave's path calls it with 0 after setting its own vector
// base, then reports completion in a shared word. The DMA stop and the cache clear stand apart
// from that path.
Routine r_000040A8{module, 0x000040A8, f_000040A8, 8};
Routine r_000040FA{module, 0x000040FA, f_000040FA, 13};
Routine r_00003020{module, 0x00003020, f_00003020, 28};
Routine r_00003170{module, 0x00003170, f_00003170, 24};

namespace {
using namespace boot;
} // namespace

void f_000040A8(SH2Context& ctx) {
    entry(ctx, r_000040A8);
    u32* r = ctx.r;
    r[5] = kDmaor;
    // Clearing bit 0 of DMAOR, the master enable, stops both channels and keeps the other bits.
    r[3] = 0xFFFFFFFE;
    r[4] = ld32(r[5]) & r[3];
    st32(r[5], r[4]);
    rts(ctx);
}

// The caller supplies the register address in r1 and the byte in r0.
void f_000040FA(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000040FA);
    u32* r = ctx.r;
    for (int k = 0; k < 4; k++)
        st8(r[1], r[0]);
    r[3] = kCacheArray;
    r[4] = 0;
    // 64 stores 16 bytes apart touch one address entry for each cache line.
    for (r[0] = 64;;) {
        st32(r[3], r[4]);
        r[3] += 16;
        r[0] -= 1;
        ctx.t = r[0] == 0;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_00003020(SH2Context& ctx) {
    entry(ctx, r_00003020);
    u32* r = ctx.r;
    ctx.gbr = kOnChipBase;
    st16(onchip::kIcr, r[4]);
    r[0] = 0;
    st16(onchip::kIpra, r[0]);
    // Each vector half-word packs two numbers: 0x6061 sets 0x60 and 0x61.
    const u32 halves[][2] = {{onchip::kIprb, 0x0100}, {onchip::kVcra, 0x6061}, {onchip::kVcrb, 0x6263},
                             {onchip::kVcrc, 0x6465}, {onchip::kVcrd, 0x6600}, {onchip::kVcrwdt, 0x6869}};
    for (const auto& h : halves) {
        r[0] = h[1];
        st16(h[0], r[0]);
    }
    const u32 longs[][2] = {{onchip::kVcrdma1, 0x6C}, {onchip::kVcrdma0, 0x6D}, {onchip::kVcrdiv, 0x6E}};
    for (const auto& l : longs) {
        r[3] = l[0];
        r[0] = l[1];
        st32(r[3], r[0]);
    }
    // Bit 7 enables the timer's input capture interrupt, last, when its vector is in place.
    r[0] = 0x81;
    st8(onchip::kTier, r[0]);
    rts(ctx);
}

void f_00003170(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003170);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    ctx.vbr = kSlaveVectorBase;
    r[4] = 0;
    fw_call(ctx, tm, f_00003020, 0x317E);
    ctx.pr = pop(ctx);
    r[2] = kSlaveAnswerWord;
    r[3] = kSlaveSetUpMark;
    // The mark is stored last, so a CPU waiting for it finds the slave's set-up done.
    st32(r[2], r[3]);
    rts(ctx);
}

} // namespace p_firmware
