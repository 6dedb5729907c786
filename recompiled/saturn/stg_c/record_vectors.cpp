// The chain arm's segment records: one component of one vector written along
// a row of records, a test that two vectors agree in a component, and the
// approach of the current values toward their goals, one record per frame.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E0FA6{module, 0x060E0FA6, f_060E0FA6, 30};
Routine r_060E0FE2{module, 0x060E0FE2, f_060E0FE2, 67};
Routine r_060E1068{module, 0x060E1068, f_060E1068, 40};
Routine r_060E10B8{module, 0x060E10B8, f_060E10B8, 164};

namespace {
constexpr u32 kCurrent = 1, kGoal = 2, kStep = 3;
constexpr u32 kSlotMask = 7;
constexpr u32 kMagnitudeCall = 0x40;

// The fifth argument: the long at the caller's stack top, above the two saves.
u32 fifth_argument(const SH2Context& ctx) {
    return ctx.r[15] + 8;
}

void leave_pair(SH2Context& ctx, int second) {
    ctx.r[second] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_060E0FA6(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0FA6);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    const u32 list = fifth_argument(ctx);
    const u32 offset = vector_offset(ctx.r[5], ctx.r[6]);
    for (u32 i = 0; i < ctx.r[7]; i++) {
        // The pass: the list pointer's load, step and store, the halfword's copy, the step, the compare.
        block(ctx, c.tm, 18);
        const u32 p = ld32(list);
        st32(list, p + 2);
        st16(ctx.r[4] + offset, ld16(p));
        ctx.r[4] += kRecordSize;
        if (i + 1 < ctx.r[7]) branch_poll(ctx, c.tm);
    }
    leave_pair(ctx, 13);
}

void f_060E0FE2(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0FE2);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    const u32 value = ld16(fifth_argument(ctx) + 2);
    const u32 offset = vector_offset(ctx.r[5], ctx.r[6]);
    for (u32 i = 0; i < ctx.r[7]; i++) {
        // The pass: the halfword's store, the step, the compare and the branch.
        block(ctx, c.tm, 8);
        st16(ctx.r[4] + offset, value);
        ctx.r[4] += kRecordSize;
        if (i + 1 < ctx.r[7]) branch_poll(ctx, c.tm);
    }
    leave_pair(ctx, 13);
}

// The count starts at 1, so the row's last record is never compared.
void f_060E1068(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1068);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[12]);
    const u32 first = vector_offset(ctx.r[5], ctx.r[6]);
    const u32 second = vector_offset(ctx.r[5] + 1, ctx.r[6]);
    ctx.r[0] = 0;
    for (u32 i = 1; i < ctx.r[7]; i++) {
        // The pass: both halfwords and their compare, the step, the compare and the branch.
        block(ctx, c.tm, 13);
        if (ld16(ctx.r[4] + first) != ld16(ctx.r[4] + second)) {
            ctx.r[0] = 0xFFFFFFFFu;
            break;
        }
        ctx.r[4] += kRecordSize;
        if (i + 1 < ctx.r[7]) branch_poll(ctx, c.tm);
    }
    leave_pair(ctx, 12);
}

void f_060E10B8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E10B8);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 slot = ld32(kFrameCounter) & kSlotMask;
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = ctx.r[5];
    for (ctx.r[12] = 0; ctx.r[12] < ctx.r[13]; ctx.r[12]++, ctx.r[14] += kRecordSize) {
        if (ctx.r[12] != 0) branch_poll(ctx, c.tm);
        if ((ld8(ctx.r[14]) & kSlotMask) != slot) continue;
        for (u32 comp = 0; comp < 3; comp++) {
            const u32 current = ctx.r[14] + vector_offset(kCurrent, comp);
            const u32 now = lds16(current);
            const u32 goal = lds16(ctx.r[14] + vector_offset(kGoal, comp));
            const u32 step = lds16(ctx.r[14] + vector_offset(kStep, comp));
            const u32 d = exts16(now - goal);
            const u32 m = c.call(p_mnk::f_06056D1C, kMagnitudeCall + 0x20 * comp, d);
            if (i32(m) < i32(step))
                st16(current, goal);
            else if (i32(d) > 0)
                st16(current, now - step);
            else
                st16(current, now + step);
        }
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_c
