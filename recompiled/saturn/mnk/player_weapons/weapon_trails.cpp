// The weapons' trail rings: freeing every ring (the enemies' too) at a stage
// start, claiming the lowest free ring, appending a position, a given point or
// a gap, and asking whether any counted slot still holds a position. The count
// stops at 32 while the write position wraps on every append, so a full ring's
// write position names its oldest point.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/lock_shots.h"

namespace p_mnk {

Routine r_060211A0{module, 0x060211A0, f_060211A0, 27};
Routine r_060211D6{module, 0x060211D6, f_060211D6, 35};
Routine r_0602121C{module, 0x0602121C, f_0602121C, 56};
Routine r_0602129C{module, 0x0602129C, f_0602129C, 48};
Routine r_06021300{module, 0x06021300, f_06021300, 46};
Routine r_06021364{module, 0x06021364, f_06021364, 36};

namespace {
u32 ring_of(u32 object) {
    return lds16(object + lock_shot::kTrailIndex);
}

// Steps 3 and 4 of every append: the count stops at 32, the head wraps.
void advance_ring(SH2Context& ctx, const Timing& tm, u32 ring, u32 head) {
    block(ctx, tm, 9);
    const u32 count_at = kTrailCounts + 2 * ring;
    const u32 count = lds16(count_at);
    if (i32(count) < i32(kTrailRingPoints)) st16(count_at, count + 1);
    block(ctx, tm, 6);
    head++;
    if (i32(head) >= i32(kTrailRingPoints)) head = 0;
    st16(kTrailHeads + 2 * ring, head);
}

// An append writes what `write` puts at the slot the write position names.
template <typename Write> void append(SH2Context& ctx, const Routine& self, Write write) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 12);
    const u32 ring = ring_of(ctx.r[4]);
    const u32 head = lds16(kTrailHeads + 2 * ring);
    write(trail_point(ring, head));
    advance_ring(ctx, tm, ring, head);
    rts(ctx);
}
} // namespace

void f_060211A0(SH2Context& ctx) {
    enter(ctx, r_060211A0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 3);
    for (u32 claims : {kTrailClaims, kRingInUse}) {
        block(ctx, tm, 2);
        for (u32 r = 0; r < kTrailRings; r++) {
            block(ctx, tm, 5);
            st8(claims + r, 0);
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 2);
    rts(ctx);
}

void f_060211D6(SH2Context& ctx) {
    enter(ctx, r_060211D6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    for (u32 ring = 0; ring < kTrailRings; ring++) {
        block(ctx, tm, 6);
        if (ld8(kTrailClaims + ring) == 0) {
            block(ctx, tm, 14);
            st8(kTrailClaims + ring, 0xFF);
            st16(r[4] + lock_shot::kTrailIndex, ring);
            st16(kTrailHeads + 2 * ring, 0);
            st16(kTrailCounts + 2 * ring, 0);
            r[0] = 0;
            rts(ctx);
            return;
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    r[0] = 0xFFFFFFFF;
    rts(ctx);
}

void f_0602121C(SH2Context& ctx) {
    const u32 object = ctx.r[4];
    append(ctx, r_0602121C, [&](u32 at) {
        for (u32 k = 0; k < 12; k += 4)
            st32(at + k, ld32(object + slot::kPosition + k));
    });
}

void f_0602129C(SH2Context& ctx) {
    const u32 from = ctx.r[5];
    append(ctx, r_0602129C, [&](u32 at) {
        for (u32 k = 0; k < 12; k += 4)
            st32(at + k, ld32(from + k));
    });
}

void f_06021300(SH2Context& ctx) {
    append(ctx, r_06021300, [](u32 at) { st32(at, kGapPoint); });
}

void f_06021364(SH2Context& ctx) {
    enter(ctx, r_06021364);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    const u32 ring = ring_of(r[4]);
    for (u32 k = 0; i32(k) < i32(lds16(kTrailCounts + 2 * ring)); k++) {
        block(ctx, tm, 9);
        if (ld32(trail_point(ring, k)) != kGapPoint) {
            block(ctx, tm, 2);
            r[0] = 0;
            rts(ctx);
            return;
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    r[0] = 0xFFFFFFFF;
    rts(ctx);
}

void shift_trail(SH2Context& ctx, const Timing& tm, u32 vector, u32 ring) {
    block(ctx, tm, 8);
    ctx.r[4] = vector;
    ctx.r[5] = ring;
    u32 at = trail_point(ring, 0);
    for (u32 i = 0; i32(i) < i32(lds16(kTrailCounts + 2 * ring)); i++) {
        block(ctx, tm, 6);
        if (ld32(at) == kGapPoint) {
            branch_poll(ctx, tm);
            continue;
        }
        block(ctx, tm, 18);
        for (u32 k = 0; k < 12; k += 4)
            st32(at + k, ld32(at + k) + ld32(vector + k));
        at += kTrailPointSize;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    rts(ctx);
}

} // namespace p_mnk
