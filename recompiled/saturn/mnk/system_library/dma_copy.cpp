// The block copies by SCU DMA level 0: the reset, the start and the state a
// caller polls until the copy has ended. Blocks in low work RAM, which the
// SCU cannot reach, are copied at once by the CPU instead.
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

namespace {

using namespace syslib;

// Low work RAM through its cached and its cache-through addresses.
bool in_low_work_ram(u32 a) {
    return (a >= 0x20200000 && a < 0x20300000) || (a >= 0x00200000 && a < 0x00300000);
}
// Sound RAM and the VDP memories and registers take 16-bit writes, so the
// write address advances by 2 there and by 4 elsewhere.
bool word_bus(u32 a) {
    return (a >= 0x25A00000 && a < 0x25FE0000) || (a >= 0x05A00000 && a < 0x05FE0000);
}

} // namespace

Routine r_060621CC{module, 0x060621CC, f_060621CC, 24};
Routine r_0606220E{module, 0x0606220E, f_0606220E, 120};
Routine r_0606232E{module, 0x0606232E, f_0606232E, 52};

void f_060621CC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060621CC);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 4;
    save_level(ctx, r[15]);
    r[4] = kUnmaskDma0End;
    r[5] = 0;
    polled_via(ctx, tm, ld32(kBiosChangeMask), 0x060621E6);
    st8(dma_copy::kRequested, 0);
    restore_level(ctx, r[15]);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0606220E(SH2Context& ctx) {
    const bool watch = load_dma_watch(ctx);
    const Timing tm = helper_entry(ctx, r_0606220E);
    u32* r = ctx.r;
    load_dma_point(ctx, watch);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 44; // the parameter record and the level slot
    const u32 level = r[15] + 40;
    save_level(ctx, level);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];

    if (in_low_work_ram(r[14]) || in_low_work_ram(r[13])) {
        st8(dma_copy::kPath, 0);
        r[4] = r[14];
        r[5] = r[13];
        r[6] = r[12];
        branch_poll(ctx, tm);
        call(ctx, copy_bytes_06056D2C, 0x06062272);
    } else {
        st8(dma_copy::kPath, 1);
        st32(dma_copy::kDestination, r[14]);
        st32(dma_copy::kCount, r[12]);
        const u32 record = r[15];
        st32(record + 0, r[13]);
        st32(record + 4, r[14]);
        st32(record + 8, r[12]);
        st32(record + 12, dma_copy::kReadAdd);
        st32(record + 16, word_bus(r[14]) ? 1 : 2);
        st32(record + 20, 0);
        st32(record + 24, 0);
        st32(record + 28, 0);
        st32(record + 32, dma_copy::kStartByEnable);
        st32(record + 36, dma_copy::kWriteBothAddresses);
        r[4] = record;
        r[5] = 0;
        polled_call(ctx, tm, f_0606495C, 0x060622F0);
        r[4] = 0;
        polled_call(ctx, tm, f_060649B0, 0x060622F8);
    }
    st8(dma_copy::kRequested, 1);
    restore_level(ctx, level);
    load_dma_point(ctx, watch);
    r[15] += 44;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    load_dma_point(ctx, watch);
    rts(ctx);
}

void f_0606232E(SH2Context& ctx) {
    const bool watch = load_dma_watch(ctx);
    const Timing tm = helper_entry(ctx, r_0606232E);
    u32* r = ctx.r;
    load_dma_point(ctx, watch);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8; // the busy long and the level slot
    const u32 busy = r[15], level = r[15] + 4;
    save_level(ctx, level);
    r[14] = 0;
    if (ld8(dma_copy::kRequested) == 1 && ld8(dma_copy::kPath) != 0) {
        r[4] = busy;
        r[5] = 0;
        polled_call(ctx, tm, f_06064A5C, 0x0606235A);
        if (ld32(busy) == 1) {
            r[14] = 2;
        } else {
            r[4] = ld32(dma_copy::kDestination);
            r[5] = ld32(dma_copy::kCount);
            polled_call(ctx, tm, f_06064C82, 0x0606236E);
        }
    }
    restore_level(ctx, level);
    load_dma_point(ctx, watch);
    r[0] = r[14];
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    load_dma_point(ctx, watch);
    rts(ctx);
}

} // namespace p_mnk
