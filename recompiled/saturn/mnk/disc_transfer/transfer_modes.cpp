// The copy routines of the transfer modes, reached through the transfer mode
// table: SCU DMA level 0, the on-chip DMA controller's channels 0 and 1 (the
// whole longs by DMA, the last 0-3 bytes by the CPU once it has ended) and the
// CPU. The DMA modes start the copy and return; their polls see it end.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/onchip.h"
#include "runtime/core/timing.h"

namespace p_mnk {

Routine r_0606593C{module, 0x0606593C, f_0606593C, 2};
Routine r_06065940{module, 0x06065940, f_06065940, 72};
Routine r_060659D6{module, 0x060659D6, f_060659D6, 22};
Routine r_06065A04{module, 0x06065A04, f_06065A04, 150};
Routine r_06065B36{module, 0x06065B36, f_06065B36, 2};
Routine r_06065B3A{module, 0x06065B3A, f_06065B3A, 19};
Routine r_06065B60{module, 0x06065B60, f_06065B60, 2};
Routine r_06065B64{module, 0x06065B64, f_06065B64, 2};
Routine r_06065B68{module, 0x06065B68, f_06065B68, 19};
Routine r_06065B8E{module, 0x06065B8E, f_06065B8E, 2};
Routine r_06065B92{module, 0x06065B92, f_06065B92, 2};
Routine r_06065B96{module, 0x06065B96, f_06065B96, 31};
Routine r_06065BD4{module, 0x06065BD4, f_06065BD4, 2};
Routine r_06065D68{module, 0x06065D68, f_06065D68, 21};

using namespace disc;

namespace {

// scu_dma_setup and the DMAC set-up records, built on the stack.
constexpr u32 kScuSetupSize = 40, kOperationSetupSize = 12, kChannelSetupSize = 40;
constexpr u32 kScuDirectMode = 0, kScuStartOnEnable = 7, kScuBothAddresses = 3;
constexpr u32 kReadAdd4 = 0x100, kWriteAdd2 = 1, kWriteAdd4 = 2;
constexpr u32 kLongUnits = 0x800, kAutoRequest = 0x200, kChannelFields = 0x2FF, kOperationFields = 15;

// The B bus (sound RAM, VDP1, VDP2) takes 2 bytes a write.
bool on_b_bus(u32 address) {
    const u32 a = address & 0x0FFFFFFF;
    return a >= 0x05A00000 && a < 0x05FE0000;
}
// A step's address mode: 1 increment, 0 fixed, 2 decrement.
u32 address_mode(u32 step) {
    return i32(step) > 0 ? 1 : i32(step) == 0 ? 0 : 2;
}

void start(SH2Context& ctx, const Routine& self, u32 at) {
    const DiscFrame frame(ctx, self);
    block(ctx, frame.tm, {at, at + 2, 2});
    ctx.r[0] = 1;
    rts(ctx);
}

} // namespace

void f_0606593C(SH2Context& ctx) {
    start(ctx, r_0606593C, 0x0606593C);
}
void f_06065B36(SH2Context& ctx) {
    start(ctx, r_06065B36, 0x06065B36);
}
void f_06065B64(SH2Context& ctx) {
    start(ctx, r_06065B64, 0x06065B64);
}
void f_06065B92(SH2Context& ctx) {
    start(ctx, r_06065B92, 0x06065B92);
}

// The cache lines over the destination are purged right after the start, not
// at the end: the game reads the data only after the poll saw the level end.
void f_06065940(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065940);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065940, 0x0606594E, 8});
    const u32 length = ld32(r[15]);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= kScuSetupSize;
    r[14] = r[4];
    r[13] = length;
    if (r[14] != 0) {
        block(ctx, tm, {0x06065952, 0x0606599A, 34});
        const u32 s = r[15];
        st32(s + 0, r[6]);
        st32(s + 4, r[14]);
        st32(s + 8, length);
        st32(s + 12, r[7] == 0 ? 0 : kReadAdd4);
        st32(s + 16, r[5] == 0 ? 0 : on_b_bus(r[14]) ? kWriteAdd2 : kWriteAdd4);
        st32(s + 20, kScuDirectMode);
        st32(s + 24, 0);
        st32(s + 28, 0);
        st32(s + 32, kScuStartOnEnable);
        st32(s + 36, kScuBothAddresses);
        st32(kDiscDmaBusy, 1);
        r[4] = s;
        r[5] = 0;
        polled_call(ctx, tm, f_0606495C, 0x0606599C);
        block(ctx, tm, {0x0606599C, 0x0606599E, 2});
        r[4] = 0;
        polled_call(ctx, tm, f_060649B0, 0x060659A0);
        block(ctx, tm, {0x060659A0, 0x060659A4, 3});
        r[4] = r[14];
        r[5] = r[13];
        polled_call(ctx, tm, f_06064C82, 0x060659A6);
    }
    block(ctx, tm, {0x060659C0, 0x060659CE, 8});
    r[15] += kScuSetupSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_060659D6(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060659D6);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x060659D6, 0x060659E2, 7});
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[4] = r[15];
    r[5] = 0;
    polled_call(ctx, tm, f_06064A5C, 0x060659E4);
    block(ctx, tm, {0x060659E4, 0x060659EA, 4});
    if (ld32(r[15]) == 1) {
        r[0] = 1;
    } else {
        block(ctx, tm, {0x060659EC, 0x060659F2, 4});
        st32(kDiscDmaBusy, 0);
        r[0] = 0;
    }
    block(ctx, tm, {0x060659F4, 0x060659FA, 4});
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The whole longs go by DMA, cycle-steal and auto-requested; where the tail
// lies is kept whether or not a transfer was started.
void f_06065A04(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065A04);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065A04, 0x06065A1A, 12});
    const u32 source_step = ld32(r[15]), length = ld32(r[15] + 4);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kOperationSetupSize + kChannelSetupSize;
    r[14] = r[4]; // the channel
    r[13] = r[5]; // destination
    r[12] = r[6]; // its step
    r[11] = r[7]; // source
    r[10] = source_step;
    r[9] = length;
    r[8] = length >> 2;
    const u32 operation = r[15], channel = r[15] + kOperationSetupSize;
    if (r[8] != 0) {
        block(ctx, tm, {0x06065A1C, 0x06065A20, 3});
        r[4] = r[14];
        polled_call(ctx, tm, f_060685DC, 0x06065A22);
        block(ctx, tm, {0x06065A22, 0x06065A32, 9});
        st32(operation + 0, 0);
        st32(operation + 4, 1);
        st32(operation + 8, kOperationFields);
        r[4] = operation;
        polled_call(ctx, tm, f_060684A4, 0x06065A34);
        block(ctx, tm, {0x06065A34, 0x06065A66, 26});
        st32(channel + 0, r[11]);
        st32(channel + 4, r[13]);
        st32(channel + 8, r[8]);
        st32(channel + 12, address_mode(r[12]));
        st32(channel + 16, address_mode(r[10]));
        st32(channel + 20, kLongUnits);
        st32(channel + 24, kAutoRequest);
        st32(channel + 28, 0);
        st32(channel + 36, kChannelFields);
        r[4] = channel;
        r[5] = r[14];
        polled_call(ctx, tm, f_060684EC, 0x06065A68);
        block(ctx, tm, {0x06065A68, 0x06065A6A, 2});
        r[4] = r[14];
        polled_call(ctx, tm, f_060685CA, 0x06065A6C);
        block(ctx, tm, {0x06065A6C, 0x06065A70, 3});
        r[4] = r[13];
        r[5] = r[9];
        polled_call(ctx, tm, f_06064C82, 0x06065A72);
    }
    block(ctx, tm, {0x06065A90, 0x06065AB6, 20});
    st32(kDmacLeftover + leftover::kCount, r[9] & 3);
    st32(kDmacLeftover + leftover::kDestination, r[13] + r[8] * r[12] * 4);
    st32(kDmacLeftover + leftover::kSource, r[11] + r[8] * r[10] * 4);
    block(ctx, tm, {0x06065AF0, 0x06065B0C, 15});
    r[15] += kOperationSetupSize + kChannelSetupSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

namespace {

// The copy's arguments move up one place behind the channel.
void dmac_copy(SH2Context& ctx, const Routine& self, u32 at, u32 number) {
    const DiscFrame frame(ctx, self);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 20, 12});
    const u32 length = ld32(r[15]);
    push(ctx, ctx.pr);
    push(ctx, length);
    push(ctx, r[7]);
    r[7] = r[6];
    r[6] = r[5];
    r[5] = r[4];
    r[4] = number;
    polled_call(ctx, tm, f_06065A04, at + 22);
    block(ctx, tm, {at + 22, at + 34, 7});
    r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Both channels' polls share this body (after the copy body in the image).
void dmac_poll(SH2Context& ctx, const Routine& self, u32 at, u32 number) {
    const DiscFrame frame(ctx, self);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 2, 2});
    constexpr u32 kBody = 0x06065B10;
    block(ctx, tm, {kBody, kBody + 6, 4});
    push(ctx, ctx.pr);
    r[4] = number;
    polled_call(ctx, tm, f_0606860C, kBody + 8);
    block(ctx, tm, {kBody + 8, kBody + 10, 2});
    if (r[0] == 0) {
        r[0] = 1;
    } else {
        block(ctx, tm, {kBody + 12, kBody + 20, 5});
        r[4] = ld32(kDmacLeftover + leftover::kCount);
        r[5] = ld32(kDmacLeftover + leftover::kDestination);
        r[6] = ld32(kDmacLeftover + leftover::kSource);
        polled_call(ctx, tm, f_06065D68, kBody + 22);
        r[0] = 0;
    }
    block(ctx, tm, {kBody + 22, kBody + 26, 3});
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The issue units of one pass of the CPU copy loop: 12, or, for a timed read
// of the CD block's data port, the port's clocks by the destination's bus.
u32 copy_pass_units(u32 source, u32 destination) {
    if ((source & 0x07FFFFFF) != 0x05818000 || source >= 0x40000000 || destination >= 0x40000000 ||
        (ostrel_cd::timed_access & 1) == 0)
        return 12;
    u64 clocks;
    if ((destination & 0x07E00000) == 0x00200000)
        clocks = 33;
    else if ((destination & 0x07F80000) == 0x05A00000)
        clocks = 32;
    else if ((destination & 0x06000000) == 0x06000000)
        clocks = 24;
    else
        return 12;
    const u32 t = ostrel_cd::copy_remainder + 15 * u32(onchip_phi_ns(clocks));
    ostrel_cd::copy_remainder = t % 400;
    const u32 whole = t / 400;
    return whole > 15 ? whole - 15 : 0;
}

} // namespace

void f_06065B3A(SH2Context& ctx) {
    dmac_copy(ctx, r_06065B3A, 0x06065B3A, 0);
}
void f_06065B68(SH2Context& ctx) {
    dmac_copy(ctx, r_06065B68, 0x06065B68, 1);
}
void f_06065B60(SH2Context& ctx) {
    dmac_poll(ctx, r_06065B60, 0x06065B60, 0);
}
void f_06065B8E(SH2Context& ctx) {
    dmac_poll(ctx, r_06065B8E, 0x06065B8E, 1);
}

// One 32-bit read and write a pass; the tail comes out of one more read.
void f_06065B96(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065B96);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065B96, 0x06065BA0, 6});
    const u32 length = ld32(r[15]);
    if (r[4] == 0) return rts(ctx);
    block(ctx, tm, {0x06065BA2, 0x06065BA8, 4});
    for (u32 left = length >> 2; left != 0; left--) {
        if (tm.tier == Tier::issue) {
            issue(ctx, tm, 0x06065BAA, 0x06065BBE);
        } else {
            block(ctx, tm, copy_pass_units(r[6], r[4]));
        }
        st32(r[4], ld32(r[6]));
        r[4] += r[5] * 4;
        r[6] += r[7] * 4;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06065BC0, 0x06065BC8, 5});
    r[5] = r[4];
    r[4] = length & 3;
    jump(ctx, f_06065D68);
}

void f_06065BD4(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065BD4);
    block(ctx, frame.tm, {0x06065BD4, 0x06065BD6, 2});
    ctx.r[0] = 0;
    rts(ctx);
}

// From the data port the one read takes four bytes of the sector data, of
// which only the first count are stored.
void f_06065D68(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065D68);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065D68, 0x06065D6C, 3});
    if (i32(r[4]) <= 0) return rts(ctx);
    block(ctx, tm, {0x06065D6E, 0x06065D72, 3});
    u32 v = ld32(r[6]);
    for (u32 i = 0; i < r[4]; i++) {
        block(ctx, tm, {0x06065D74, 0x06065D80, 7});
        st8(r[5] + i, v >> 24);
        v <<= 8;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_mnk
