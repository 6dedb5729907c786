// The on-chip DMA controller's small library: the operation register set from
// a record, a channel set up from a record whose selection word names the
// fields to change, and a channel's start, stop and end test. Each acts on the
// controller of the CPU that runs it; all are leaf routines.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"

namespace p_mnk {

Routine r_060684A4{module, 0x060684A4, f_060684A4, 36};
Routine r_060684EC{module, 0x060684EC, f_060684EC, 110};
Routine r_060685CA{module, 0x060685CA, f_060685CA, 9};
Routine r_060685DC{module, 0x060685DC, f_060685DC, 9};
Routine r_0606860C{module, 0x0606860C, f_0606860C, 7};

namespace {
constexpr u32 kDmaor = 0xFFFFFFB0, kChannels = 0xFFFFFF80, kChannelStride = 16, kDrcr = 0xFFFFFE71;
constexpr u32 kSar = 0, kDar = 4, kTcr = 8, kChcr = 12;
// dmac_operation_record and dmac_channel_record fields.
constexpr u32 kPriorityMode = 0, kMasterEnable = 4, kOperationSelect = 8;
constexpr u32 kSource = 0, kDestination = 4, kCount = 8, kDestinationMode = 12, kSourceMode = 16;
constexpr u32 kTransferSize = 20, kAutoRequest = 24, kInterruptEnable = 28, kRequestSource = 32;
constexpr u32 kChannelSelect = 36;

u32 chcr_of(u32 channel) {
    return kChannels + kChannelStride * channel + kChcr;
}
} // namespace

// Values are ORed in unmasked, as the game does.
void f_060684A4(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060684A4);
    u32* r = ctx.r;
    block(ctx, tm, {0x060684A4, 0x060684AE, 6});
    const u32 select = ld32(r[4] + kOperationSelect);
    u32 v = ld32(kDmaor);
    if (select & 0x1) v = (v & ~0x8u) | ld32(r[4] + kPriorityMode);
    if (select & 0x8) v = (v & ~0x1u) | ld32(r[4] + kMasterEnable);
    if (select & 0x2) v &= ~0x4u;
    if (select & 0x4) v &= ~0x2u;
    block(ctx, tm, {0x060684B0, 0x060684E8, 24});
    st32(kDmaor, v);
    rts(ctx);
}

// TB and TA are always cleared (cycle steal, dual address); DE keeps the
// value read, so the caller stops the channel first.
void f_060684EC(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060684EC);
    u32* r = ctx.r;
    block(ctx, tm, {0x060684EC, 0x060684FA, 8});
    const u32 rec = r[4], base = kChannels + kChannelStride * r[5];
    const u32 select = ld32(rec + kChannelSelect);
    if (select & 0x1) st32(base + kSar, ld32(rec + kSource));
    if (select & 0x2) st32(base + kDar, ld32(rec + kDestination));
    if (select & 0x4) st32(base + kTcr, ld32(rec + kCount));
    block(ctx, tm, {0x060684FC, 0x06068528, 22});
    u32 v = ld32(base + kChcr);
    if (select & 0x8) v = (v & 0xFFFF3FFF) | ld32(rec + kDestinationMode) << 14;
    if (select & 0x10) v = (v & 0xFFFFCFFF) | ld32(rec + kSourceMode) << 12;
    if (select & 0x20) v = (v & 0xFFFFF3FF) | ld32(rec + kTransferSize);
    if (select & 0x40) v = (v & 0xFFFFFDFF) | ld32(rec + kAutoRequest);
    v &= ~0x18u;
    if (select & 0x80) v = (v & ~0x4u) | ld32(rec + kInterruptEnable);
    if (select & 0x200) v &= ~0x2u;
    block(ctx, tm, {0x0606852A, 0x060685A4, 60});
    st32(base + kChcr, v);
    const u32 request = ld32(rec + kRequestSource);
    if ((select & 0x100) && (request == 1 || request == 2)) {
        block(ctx, tm, {0x060685A6, 0x060685B4, 8});
        st8(kDrcr + r[5], request);
    }
    block(ctx, tm, {0x060685B6, 0x060685C6, 4});
    rts(ctx);
}

void f_060685CA(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060685CA);
    block(ctx, tm, {0x060685CA, 0x060685D8, 9});
    const u32 at = chcr_of(ctx.r[4]);
    st32(at, ld32(at) | 1);
    rts(ctx);
}

void f_060685DC(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060685DC);
    block(ctx, tm, {0x060685DC, 0x060685EA, 9});
    const u32 at = chcr_of(ctx.r[4]);
    st32(at, ld32(at) & 0xFFFFFFFE);
    rts(ctx);
}

// 2, not 1, once the channel's transfer has ended.
void f_0606860C(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_0606860C);
    block(ctx, tm, {0x0606860C, 0x06068616, 7});
    ctx.r[0] = ld32(chcr_of(ctx.r[4])) & 2;
    rts(ctx);
}

} // namespace p_mnk
