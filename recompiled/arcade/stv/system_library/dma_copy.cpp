// The memory copy by SCU DMA level 0: the reset, the start (the CPU moves a
// block with an end in work RAM low at once, the SCU takes every other), the
// poll that purges the destination's cache lines once the level has ended,
// and the busy read. All of them run with every interrupt masked, so the
// level-0 end handler never meets their bookkeeping half done.
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0605EB8C{module, 0x0605EB8C, f_0605EB8C, 33};
Routine r_0605EBCE{module, 0x0605EBCE, f_0605EBCE, 144};
Routine r_0605ECEE{module, 0x0605ECEE, f_0605ECEE, 109};
Routine r_0605F61C{module, 0x0605F61C, f_0605F61C, 56};

namespace {
using namespace syslib;

constexpr u32 kLevel0EndUnmask = 0xFFFFF7FF;

bool in_low_work_ram(u32 a) {
    return (a >= 0x20200000 && a < 0x20300000) || (a >= 0x00200000 && a < 0x00300000);
}
// VDP memory and registers up to the SCU take 16-bit writes.
bool word_destination(u32 a) {
    return (a >= 0x25A00000 && a < 0x25FE0000) || (a >= 0x05A00000 && a < 0x05FE0000);
}

// dma_parameter_record fields.
namespace record {
constexpr u32 kRead = 0, kWrite = 4, kCount = 8, kReadAdd = 12, kWriteAdd = 16, kMode = 20, kReadUpdate = 24,
              kWriteUpdate = 28, kStartFactor = 32, kUpdateFlags = 36;
constexpr u32 kSize = 40;
} // namespace record
} // namespace

void f_0605EB8C(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605EB8C);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], mask_interrupts(ctx));
    r[4] = kLevel0EndUnmask;
    r[5] = 0;
    polled_via(ctx, tm, ld32(service::kInterruptMask), 0x0605EBAE);
    st8(dma::kStarted, 0);
    restore_level(ctx, ld32(r[15]));
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0605EBCE(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605EBCE);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4 + record::kSize;
    const u32 frame = r[15];
    st32(frame, mask_interrupts(ctx));
    if (in_low_work_ram(r[4]) || in_low_work_ram(r[5])) {
        st8(dma::kPath, 0);
        polled_call(ctx, tm, f_0605377C, call_site(0x0605EBCE, 0));
    } else {
        st8(dma::kPath, 1);
        st32(dma::kDestination, r[4]);
        st32(dma::kCount, r[6]);
        const u32 rec = frame + 4;
        st32(rec + record::kRead, r[5]);
        st32(rec + record::kWrite, r[4]);
        st32(rec + record::kCount, r[6]);
        st32(rec + record::kReadAdd, 0x100);
        st32(rec + record::kWriteAdd, word_destination(ld32(rec + record::kWrite)) ? 1 : 2);
        st32(rec + record::kMode, 0);
        st32(rec + record::kReadUpdate, 0);
        st32(rec + record::kWriteUpdate, 0);
        st32(rec + record::kStartFactor, 7);
        st32(rec + record::kUpdateFlags, 3);
        r[4] = rec;
        r[5] = 0;
        polled_call(ctx, tm, f_0605F51C, call_site(0x0605EBCE, 1));
        r[4] = 0;
        polled_call(ctx, tm, f_0605F570, call_site(0x0605EBCE, 2));
    }
    st8(dma::kStarted, 1);
    restore_level(ctx, ld32(frame));
    r[15] += 4 + record::kSize;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Nothing clears the flags at the end, so every later poll purges again.
void f_0605ECEE(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605ECEE);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = mask_interrupts(ctx);
    u32 result = 0;
    if (ld8(dma::kStarted) == 1 && ld8(dma::kPath) != 0) {
        r[4] = r[15];
        r[5] = 0;
        polled_call(ctx, tm, f_0605F61C, call_site(0x0605ECEE, 0));
        if (ld32(r[15]) == 1) {
            result = 2;
        } else {
            r[4] = ld32(dma::kDestination);
            r[5] = ld32(dma::kCount);
            polled_call(ctx, tm, f_0605F860, call_site(0x0605ECEE, 1));
        }
    }
    restore_level(ctx, r[14]);
    r[0] = result;
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0605F61C(SH2Context& ctx) {
    library_entry(ctx, r_0605F61C);
    u32* r = ctx.r;
    r[6] = mask_interrupts(ctx);
    st32(r[4], ld8(dma::kBusy + r[5]));
    restore_level(ctx, r[6]);
    rts(ctx);
}

} // namespace p_stv
