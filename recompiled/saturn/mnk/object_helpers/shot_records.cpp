// The shot_lists pools: runs of consecutive records that objects reserve
// beside their own sprite record (shadows, extra sprites), first fit, and
// give back when they end. Only the in-use bytes are ever touched: a new run
// holds whatever its previous owner left in the other bytes.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

Routine r_060176E0{module, 0x060176E0, f_060176E0, 17};
Routine r_06017716{module, 0x06017716, f_06017716, 58};
Routine r_060177E4{module, 0x060177E4, f_060177E4, 58};
Routine r_0601788A{module, 0x0601788A, f_0601788A, 27};

namespace {
u32 record_at(u32 pool, u32 i) {
    return pool + kShotRecordSize * i;
}

void reserve(SH2Context& ctx, const Routine& self, u32 pool) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 object = r[4];
    const u32 n = r[5] & 0xFF;
    block(ctx, tm, 8);
    r[0] = 0;
    // A count of 0 reserves nothing: a marked record would belong to no run.
    if (n == 0) return rts(ctx);
    u32 i = 0;
    for (;;) {
        block(ctx, tm, 6);
        while (i < kShotRecords && ld8(record_at(pool, i)) != 0) {
            i++;
            block(ctx, tm, 6);
            branch_poll(ctx, tm);
        }
        if (i >= kShotRecords) return rts(ctx);
        const u32 start = i;
        u32 length = 1;
        bool broken = false;
        while (length < n) {
            block(ctx, tm, 9);
            if (++i >= kShotRecords) return rts(ctx);
            if (ld8(record_at(pool, i)) != 0) {
                broken = true;
                i++;
                break;
            }
            length++;
            branch_poll(ctx, tm);
        }
        if (broken) {
            branch_poll(ctx, tm);
            continue;
        }
        for (u32 k = i + 1; k-- > start;) {
            block(ctx, tm, 5);
            st8(record_at(pool, k), kRecordReserved);
            if (k != start) branch_poll(ctx, tm);
        }
        block(ctx, tm, 7);
        st8(object + slot::kChildCount, n);
        st32(object + kRecordRun, record_at(pool, start));
        r[0] = record_at(pool, start);
        return rts(ctx);
    }
}
} // namespace

void f_06017716(SH2Context& ctx) {
    reserve(ctx, r_06017716, kShotPool1);
}
void f_060177E4(SH2Context& ctx) {
    reserve(ctx, r_060177E4, kShotPool2);
}

void f_0601788A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0601788A);
    u32* r = ctx.r;
    const u32 object = r[4];
    block(ctx, tm, 5);
    const u32 count = ld8(object + slot::kChildCount);
    if (count == 0) return rts(ctx);
    const u32 run = ld32(object + kRecordRun);
    for (u32 k = 0; k < count; k++) {
        block(ctx, tm, 6);
        st8(record_at(run, k), 0);
        if (k + 1 < count) branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    st8(object + slot::kChildCount, 0);
    rts(ctx);
}

void f_060176E0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060176E0);
    block(ctx, tm, 5);
    for (u32 i = 0; i < kShotRecords; i += 2) {
        block(ctx, tm, 14);
        st8(record_at(kShotPool1, i), 0);
        st8(record_at(kShotPool2, i), 0);
        st8(record_at(kShotPool1, i + 1), 0);
        st8(record_at(kShotPool2, i + 1), 0);
        if (i + 2 < kShotRecords) branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_mnk
