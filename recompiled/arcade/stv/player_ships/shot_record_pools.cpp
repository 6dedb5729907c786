// The shot_lists pools: runs of consecutive drawable records that objects
// hold beside their own record, first fit from record 0, and give back when
// they end. Only the in-use bytes belong to the pools: a new run holds what
// its last owner left in the other bytes.
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

Routine r_0601562A{module, 0x0601562A, f_0601562A, 97};
Routine r_060156EC{module, 0x060156EC, f_060156EC, 83};
Routine r_06015792{module, 0x06015792, f_06015792, 27};
Routine r_060157C8{module, 0x060157C8, f_060157C8, 28};

namespace {
using namespace ships;

u32 record_at(u32 pool, u32 i) {
    return pool + kShotRecordSize * i;
}

void reserve(SH2Context& ctx, const Routine& self, u32 pool) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 owner = r[4];
    const u32 n = r[5] & 0xFF;
    r[0] = 0;
    // A length of 0 reserves nothing: a marked record would belong to no run.
    if (n == 0) return rts(ctx);
    u32 i = 0;
    while (i < kShotRecords) {
        if (ld8(record_at(pool, i)) != 0) {
            i++;
            branch_poll(ctx, tm);
            continue;
        }
        u32 k = 1;
        bool broken = false;
        while (k < n) {
            const u32 j = i + k;
            // Every later start would cross the end as well.
            if (j == kShotRecords) return rts(ctx);
            if (ld8(record_at(pool, j)) != 0) {
                i = j + 1;
                broken = true;
                break;
            }
            k++;
            branch_poll(ctx, tm);
        }
        if (broken) {
            branch_poll(ctx, tm);
            continue;
        }
        for (u32 m = i + n; m-- > i;) {
            st8(record_at(pool, m), kRecordTaken);
            if (m != i) branch_poll(ctx, tm);
        }
        st8(owner + object::kChildCount, n);
        st32(owner + object::kChildPointer, record_at(pool, i));
        r[0] = record_at(pool, i);
        return rts(ctx);
    }
    rts(ctx);
}
} // namespace

void f_0601562A(SH2Context& ctx) {
    reserve(ctx, r_0601562A, kShotLists);
}
void f_060156EC(SH2Context& ctx) {
    reserve(ctx, r_060156EC, kShotListsSecond);
}

// The run lies in one pool by construction, so its bounds are not looked at.
void f_06015792(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06015792);
    const u32 owner = ctx.r[4];
    const u32 n = ld8(owner + object::kChildCount);
    if (n == 0) return rts(ctx);
    const u32 run = ld32(owner + object::kChildPointer);
    for (u32 k = 0; k < n; k++) {
        st8(record_at(run, k), 0);
        if (k + 1 < n) branch_poll(ctx, tm);
    }
    st8(owner + object::kChildCount, 0);
    rts(ctx);
}

// The record takes the object's pattern data, so the object sets that first.
void f_060157C8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060157C8);
    u32* r = ctx.r;
    Frame frame(ctx, {14});
    const u32 owner = r[4];
    if (lds16(kCompanionStages + 2 * ld32(kCurrentStage)) == 0) return frame.ret();
    r[4] = owner;
    r[5] = 1;
    const u32 record = direct(ctx, tm, f_060156EC, 0x060157E4);
    if (record == 0) return frame.ret();
    st32(record + 92, ld32(owner + slot::kPatternData));
    st16(record + 6, kCompanionDrawFlags);
    frame.ret();
}

} // namespace p_stv
