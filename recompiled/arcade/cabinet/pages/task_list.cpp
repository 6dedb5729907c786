// The task list's initialisation and the start of tasks from a handler list.
// Records 1-127 not in the list wait in the unused-record chain, linked
// through their +4; a record is cleared only when a task takes it.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06024DA8{module, 0x06024DA8, f_06024DA8, 19};
Routine r_06024F84{module, 0x06024F84, f_06024F84, 46};

namespace {
constexpr u32 kHandler = 0, kNext = 4, kBlocks = 8, kDepth = 14;
u32 record(u32 k) {
    return kTaskRecords + kTaskRecordSize * k;
}
} // namespace

void f_06024DA8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024DA8);
    u32* r = ctx.r;
    st32(kTaskRecords + kHandler, 0);
    st32(kTaskRecords + kNext, 0);
    st32(kTaskRecords + kBlocks, 0);
    r[4] = kFreeRecords;
    for (u32 k = 1; k < kTaskRecordCount; k++) {
        branch_poll(ctx, tm);
        r[5] = record(k);
        st32(r[4], r[5]);
        r[4] = r[5] + kNext;
    }
    r[6] = 0;
    st32(r[4], r[6]);
    rts(ctx);
}

// The table's tasks go to the front of the list in table order; the chain
// is taken without a check, as the pages start only a handful of tasks.
void f_06024F84(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024F84);
    u32* r = ctx.r;
    push_regs(ctx, {14, 12, 11, 10, 9});
    r[14] = kTaskRecords;
    r[12] = ld32(kFreeRecords);
    for (;;) {
        r[11] = ld32(r[4]);
        r[4] += 4;
        if (r[11] == 0) break;
        branch_poll(ctx, tm);
        r[10] = r[12];
        r[12] = ld32(r[10] + kNext);
        for (u32 k = 0; k < kTaskRecordSize / 4; k++) {
            st32(r[10] + 4 * k, 0);
            branch_poll(ctx, tm);
        }
        st32(r[10] + kNext, ld32(r[14] + kNext));
        st32(r[14] + kNext, r[10]);
        r[14] = r[10];
        st32(r[10] + kHandler, r[11]);
        st32(r[10] + kBlocks, 0);
        st8(r[10] + kDepth, 0);
    }
    st32(kFreeRecords, r[12]);
    pop_regs(ctx, {9, 10, 11, 12, 14});
    rts(ctx);
}

} // namespace p_cabinet
