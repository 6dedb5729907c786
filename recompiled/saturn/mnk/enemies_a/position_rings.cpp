// Position rings: an enemy reserves one of 32 rings and stores its position
// (or a break record) once a frame; the chain drawing reads the newest
// records back from the write position. A reservation does not clear the
// records; only the count says which are valid. The shift walks in storage
// order and sticks at the first break record.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"

namespace p_mnk {

Routine r_0602A594{module, 0x0602A594, f_0602A594, 35};
Routine r_0602A5DA{module, 0x0602A5DA, f_0602A5DA, 50};
Routine r_0602A63E{module, 0x0602A63E, f_0602A63E, 40};
Routine r_0602A68E{module, 0x0602A68E, f_0602A68E, 50};
Routine r_0602A6F2{module, 0x0602A6F2, f_0602A6F2, 14};

namespace {
using namespace helper_slot;

u32 ring_record(u32 ring, u32 place) {
    return kPositionRings + kRingSize * ring + kRingRecordSize * place;
}

// The record under the write position of slot r4's ring, with the ring in r14.
u32 current_record(SH2Context& ctx) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    r[14] = lds16(r[4] + enemy_slot::kRing);
    r[3] = lds16(kRingWritePlaces + 2 * r[14]);
    return ring_record(r[14], r[3]);
}
// The count raised up to a full ring, the write position moved on and wrapped.
void advance(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 8, 12});
    const u32 count_at = kRingCounts + 2 * r[14];
    r[2] = lds16(count_at);
    if (i32(r[2]) < i32(kRingRecords)) {
        block(ctx, tm, {at + 10, at + 14, 7});
        st16(count_at, r[2] + 1);
    }
    block(ctx, tm, {at + 16, at + 24, 11});
    r[3] += 1;
    if (i32(r[3]) >= i32(kRingRecords)) r[3] = 0;
    st16(kRingWritePlaces + 2 * r[14], r[3]);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0602A594(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A594);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A594, 0x0602A59E, 14});
    push(ctx, r[14]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    r[0] = 0xFFFFFFFF;
    for (r[14] = 0; r[14] < kRings; r[14]++) {
        block(ctx, tm, {0x0602A5A0, 0x0602A5A4, 6});
        if (ld8(kRingInUse + r[14]) != 0) {
            block(ctx, tm, {0x0602A5A6, 0x0602A5AA, 5});
            if (r[14] + 1 < kRings) branch_poll(ctx, tm);
            continue;
        }
        block(ctx, tm, {0x0602A5AC, 0x0602A5C4, 30});
        st8(kRingInUse + r[14], 0xFF);
        st16(r[4] + enemy_slot::kRing, r[14]);
        st16(kRingWritePlaces + 2 * r[14], 0);
        st16(kRingCounts + 2 * r[14], 0);
        r[0] = 0;
        break;
    }
    block(ctx, tm, {0x0602A5C6, 0x0602A5CC, 10});
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0602A5DA(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A5DA);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A5DA, 0x0602A606, 50});
    const u32 record = current_record(ctx);
    for (u32 k = 0; k < 3; k++)
        st32(record + 4 * k, ld32(r[4] + kX + 4 * k));
    advance(ctx, tm, 0x0602A608);
}

void f_0602A68E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A68E);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A68E, 0x0602A6AA, 32});
    const u32 record = current_record(ctx);
    r[1] = kBreakRecord;
    st32(record, r[1]);
    advance(ctx, tm, 0x0602A6AC);
}

void f_0602A63E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A63E);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A63E, 0x0602A64C, 14});
    push(ctx, r[14]);
    r[14] = ring_record(r[5], 0);
    const u32 count_at = kRingCounts + 2 * r[5];
    for (r[7] = 0; i32(r[7]) < i32(lds16(count_at)); r[7]++) {
        branch_poll(ctx, tm);
        block(ctx, tm, {0x0602A64E, 0x0602A654, 9});
        // A break record holds the walk: every later pass finds it again.
        if (ld32(r[14]) == kBreakRecord) continue;
        block(ctx, tm, {0x0602A656, 0x0602A676, 38});
        for (u32 k = 0; k < 3; k++)
            st32(r[14] + 4 * k, ld32(r[14] + 4 * k) + ld32(r[4] + 4 * k));
        r[14] += kRingRecordSize;
    }
    block(ctx, tm, {0x0602A684, 0x0602A68A, 9});
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0602A6F2(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A6F2);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A6F2, 0x0602A70A, 30});
    r[3] = ld32(kStagePhase);
    st16(kStageColour, lds16(kStageColourTable + 2 * r[3]));
    r[2] = 0;
    st32(kEnemiesDestroyed, r[2]);
    st32(kEnemiesAppeared, r[2]);
    rts(ctx);
}

} // namespace p_mnk
