// The pieces of a large enemy laid out about a leader record: each takes the
// leader's depth and colour words, so a hit flash on the leader shows on
// every piece. The list, not the run, bounds the pieces placed.
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"

namespace p_stv {

Routine r_06040E2C{module, 0x06040E2C, f_06040E2C, 46}; // up to the turned placement at 0x06040E88

void f_06040E2C(SH2Context& ctx) {
    using namespace large_enemies_de;
    const Timing tm = core_entry(ctx, r_06040E2C);
    u32* r = ctx.r;
    const u32 at = r_06040E2C.address;
    enemies_bc::save(ctx, 11);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    for (bool first = true;; first = false) {
        if (!first) branch_poll(ctx, tm);
        r[11] = lds16(r[12]);
        r[4] = r[11];
        if (enemies_bc::call_fn(ctx, tm, f_0605376C, at + 0x14) >= kOffsetEnd) break;
        st16(r[14] + rec::kColour, ld16(r[13] + rec::kColour));
        st16(r[14] + rec::kNormalColour, ld16(r[13] + rec::kNormalColour));
        const u32 dx = enemies_bc::to_fixed(ctx, tm, r[11], at + 0x2A);
        st32(r[14] + rec::kX, ld32(r[13] + rec::kX) + dx);
        const u32 dy = enemies_bc::to_fixed(ctx, tm, ld16(r[12] + 2), at + 0x3A);
        st32(r[14] + rec::kY, ld32(r[13] + rec::kY) + dy);
        st32(r[14] + rec::kZ, ld32(r[13] + rec::kZ));
        r[14] += kRunRecordSize;
        r[12] += 4;
    }
    enemies_bc::restore(ctx, 11);
    rts(ctx);
}

} // namespace p_stv
