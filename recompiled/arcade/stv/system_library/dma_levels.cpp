// The SCU DMA level driver: a level's registers from a parameter record, its
// start with the end interrupt routed through the handler table to the
// level's end handler, and the three end handlers that mark the level idle
// and put the routing back as the start found it.
#include "recompiled/arcade/stv/system_library/system_library.h"

namespace p_stv {

Routine r_0605F51C{module, 0x0605F51C, f_0605F51C, 42};
Routine r_0605F570{module, 0x0605F570, f_0605F570, 86};
Routine r_0605F68C{module, 0x0605F68C, f_0605F68C, 43};
Routine r_0605F6E2{module, 0x0605F6E2, f_0605F6E2, 43};
Routine r_0605F738{module, 0x0605F738, f_0605F738, 66};

namespace {
using namespace syslib;

constexpr u32 kScuDmaBase = 0x25FE0000;
constexpr u32 kLevelStride = 0x20;
constexpr u32 kRead = 0x00, kWrite = 0x04, kCount = 0x08, kAdd = 0x0C, kEnable = 0x10, kMode = 0x14;
constexpr u32 kEnableAndStart = 0x101;

struct Level {
    u32 vector, end_address;
};
constexpr Level kLevels[3] = {{0x4B, 0x0605F68C}, {0x4A, 0x0605F6E2}, {0x49, 0x0605F738}};

void end_of_transfer(SH2Context& ctx, const Routine& self, u32 level) {
    const Timing tm = library_entry(ctx, self);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], mask_interrupts(ctx));
    st32(r[15] + 4, dma::kBusy + level);
    st8(ld32(r[15] + 4), 0);
    r[4] = kLevels[level].vector;
    r[5] = ld32(dma::kSavedEntries + 4 * level);
    polled_call(ctx, tm, f_0605F900, call_site(self.address, 0));
    r[4] = kLevels[level].vector;
    r[5] = ld32(dma::kSavedVectors + 4 * level);
    polled_via(ctx, tm, ld32(kVectorSetService), call_site(self.address, 1));
    restore_level(ctx, ld32(r[15]));
    r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

// No field is masked: a value too wide for its field reaches its neighbours.
void f_0605F51C(SH2Context& ctx) {
    library_entry(ctx, r_0605F51C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    const u32 rec = r[4];
    const u32 block = kScuDmaBase + (r[5] << 5);
    const u32 flags = ld32(rec + 36);
    if ((flags & 1) == 1) st32(block + kRead, ld32(rec + 0));
    if ((flags & 2) == 2) st32(block + kWrite, ld32(rec + 4));
    st32(block + kCount, ld32(rec + 8));
    st32(block + kAdd, ld32(rec + 12) | ld32(rec + 16));
    st32(block + kMode, ld32(rec + 24) << 16 | ld32(rec + 20) | ld32(rec + 28) << 8 | ld32(rec + 32));
    r[14] = pop(ctx);
    rts(ctx);
}

// The busy byte goes up before the end handler is routed and the level is
// enabled, and all of it at level 15, so an end at once waits for the caller.
void f_0605F570(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605F570);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const u32 level = r[4];
    st32(r[15], mask_interrupts(ctx));
    st32(r[15] + 4, 4 * level);
    // Another level number selects nothing and goes on with r14 and r12 as
    // they came.
    u32 vector = r[14], handler = r[12];
    if (level < 3) {
        vector = kLevels[level].vector;
        handler = kLevels[level].end_address;
    }
    r[4] = vector;
    polled_call(ctx, tm, f_0605F920, call_site(0x0605F570, 0));
    st32(dma::kSavedEntries + ld32(r[15] + 4), r[0]);
    r[4] = vector;
    polled_via(ctx, tm, ld32(kVectorGetService), call_site(0x0605F570, 1));
    st32(dma::kSavedVectors + ld32(r[15] + 4), r[0]);
    st8(dma::kBusy + level, 1);
    r[4] = vector;
    r[5] = handler;
    polled_call(ctx, tm, f_0605F900, call_site(0x0605F570, 2));
    r[4] = vector;
    r[5] = 0;
    polled_via(ctx, tm, ld32(kVectorSetService), call_site(0x0605F570, 3));
    st32(kScuDmaBase + kLevelStride * level + kEnable, kEnableAndStart);
    restore_level(ctx, ld32(r[15]));
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0605F68C(SH2Context& ctx) {
    end_of_transfer(ctx, r_0605F68C, 0);
}
void f_0605F6E2(SH2Context& ctx) {
    end_of_transfer(ctx, r_0605F6E2, 1);
}
void f_0605F738(SH2Context& ctx) {
    end_of_transfer(ctx, r_0605F738, 2);
}

} // namespace p_stv
