// The small services through which the programs take coin slots and credit
// events from the queues, copy the credit status out, hand over their
// continue bytes and mark the bookkeeping block as changed. A taker stores
// its new read index before it reads the entry: the producer never refills
// the entry at the old index while one slot of the ring stays free.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_06001190{module, 0x06001190, f_06001190, 4};
Routine r_06001198{module, 0x06001198, f_06001198, 20};
Routine r_060011C8{module, 0x060011C8, f_060011C8, 15};
Routine r_060011E6{module, 0x060011E6, f_060011E6, 20};
Routine r_0600120E{module, 0x0600120E, f_0600120E, 20};
Routine r_060014E0{module, 0x060014E0, f_060014E0, 15};

namespace {
constexpr u32 kCountdownBit = 0x20;
constexpr u32 kCreditStatusBytes = 20;
constexpr u32 kContinueBytes = 4;

void take(SH2Context& ctx, u32 read_index, u32 entries, u32 empty) {
    u32* r = ctx.r;
    r[5] = kServicesState;
    r[4] = lds8(read_index);
    r[3] = lds8(read_index + 1);
    ctx.t = r[4] == r[3];
    if (ctx.t) {
        r[0] = empty;
        return rts(ctx);
    }
    r[1] = read_index;
    st8(r[1], (r[4] + 1) & 15);
    r[0] = lds8(entries + r[4]);
    rts(ctx);
}

// Two bytes a pass, ascending, while the count taken down by 2 is not 0;
// the source and destination pointers sit in the registers src and dst.
void copy_bytes(SH2Context& ctx, u32 from, u32 to, u32 count, int src, int dst) {
    u32* r = ctx.r;
    const Timing tm = services_timing(ctx);
    r[src] = from;
    r[dst] = to;
    r[4] = count;
    for (;;) {
        r[4] -= 2;
        r[1] = lds8(r[src]);
        st8(r[dst], r[1]);
        r[1] = lds8(r[src] + 1);
        r[3] = r[dst] + 1;
        st8(r[3], r[1]);
        r[src] += 2;
        r[dst] += 2;
        ctx.t = r[4] == 0;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}
} // namespace

void f_06001190(SH2Context& ctx) {
    enter(ctx, r_06001190);
    ctx.r[2] = kBookkeepingDirty;
    ctx.r[3] = 1;
    st8(ctx.r[2], ctx.r[3]);
    rts(ctx);
}

void f_06001198(SH2Context& ctx) {
    enter(ctx, r_06001198);
    take(ctx, kCreditEventRead, kCreditEvents, 0);
}

void f_060011E6(SH2Context& ctx) {
    enter(ctx, r_060011E6);
    take(ctx, kCoinQueueRead, kCoinQueue, 0xFFFFFFFF);
}

void f_060011C8(SH2Context& ctx) {
    enter(ctx, r_060011C8);
    copy_bytes(ctx, ctx.r[4], kInPlayBytes, kContinueBytes, 6, 5);
}

void f_060014E0(SH2Context& ctx) {
    enter(ctx, r_060014E0);
    copy_bytes(ctx, kCreditReport, ctx.r[4], kCreditStatusBytes, 5, 6);
}

// r4 = 0 stops the count-down, r4 = 1 releases the start hold.
void f_0600120E(SH2Context& ctx) {
    enter(ctx, r_0600120E);
    u32* r = ctx.r;
    r[5] = kServicesState;
    r[0] = r[4];
    if (r[0] == 0) {
        r[0] = kServicesFlags - kServicesState;
        r[2] = ~kCountdownBit;
        r[3] = ld32(r[5] + r[0]) & r[2];
        st32(r[5] + r[0], r[3]);
        ctx.t = 1;
    } else if (r[0] == 1) {
        r[0] = kStartHold - kServicesState;
        r[2] = 0;
        st16(r[5] + r[0], r[2]);
        ctx.t = 1;
    } else {
        ctx.t = 0;
    }
    rts(ctx);
}

} // namespace p_services
