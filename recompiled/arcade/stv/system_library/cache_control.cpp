// The on-chip cache of the CPU that runs them: the whole cache invalidated
// way by way through the address array and switched on, and the lines of a
// range purged through the associative purge area. The runtime caches
// nothing, but the accesses are the game's and keep their time and the CCR
// image.
#include "recompiled/arcade/stv/system_library/system_library.h"

namespace p_stv {

Routine r_0605F7BC{module, 0x0605F7BC, f_0605F7BC, 47};
Routine r_0605F81A{module, 0x0605F81A, f_0605F81A, 35};
Routine r_0605F860{module, 0x0605F860, f_0605F860, 24};

namespace {
using namespace syslib;

constexpr u32 kCcr = 0xFFFFFE92;
constexpr u32 kAddressArray = 0x60000000;
constexpr u32 kPurgeArea = 0x40000000;
constexpr u32 kCacheEnable = 0x01;

void ccr_and_or(u32 keep, u32 set) {
    st8(kCcr, (ld8(kCcr) & keep) | set);
}

// Cache off, then every entry of the four ways cleared.
void invalidate_ways(SH2Context& ctx, const Timing& tm) {
    ccr_and_or(0xFE, 0);
    for (u32 way = 0; way < 4; way++) {
        if (way != 0) branch_poll(ctx, tm);
        ccr_and_or(0x3F, way * 0x40);
        for (u32 entry = 0; entry < 64; entry++) {
            if (entry != 0) branch_poll(ctx, tm);
            st32(kAddressArray + 16 * entry, 0);
        }
    }
}
} // namespace

void f_0605F7BC(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605F7BC);
    for (int i = 12; i >= 9; i--)
        push(ctx, ctx.r[i]);
    invalidate_ways(ctx, tm);
    // Bits 0-2 of the mode do not survive: ID and OD are cleared, CE set.
    ccr_and_or(0xF7, ctx.r[4] & 0xFF);
    ccr_and_or(0xFD, 0);
    ccr_and_or(0xFB, 0);
    ccr_and_or(0xFE, kCacheEnable);
    for (int i = 9; i <= 12; i++)
        ctx.r[i] = pop(ctx);
    rts(ctx);
}

void f_0605F81A(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605F81A);
    for (int i = 12; i >= 10; i--)
        push(ctx, ctx.r[i]);
    invalidate_ways(ctx, tm);
    ccr_and_or(0xFE, kCacheEnable);
    for (int i = 10; i <= 12; i++)
        ctx.r[i] = pop(ctx);
    rts(ctx);
}

// One write per line from the line of r4 to the line of r4 + r5 - 1; a count
// of 0 still purges the first line. The mask folds a cache-through address
// onto its cached twin.
void f_0605F860(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605F860);
    u32* r = ctx.r;
    u32 a = (r[4] & 0x1FFFFFFF) | kPurgeArea;
    const u32 last = a + r[5] - 16;
    a &= 0xFFFFFFF0;
    for (bool done = false; !done;) {
        done = a >= last;
        st32(a, 0);
        a += 16;
        if (!done) branch_poll(ctx, tm);
    }
    r[4] = a;
    r[6] = last;
    rts(ctx);
}

} // namespace p_stv
