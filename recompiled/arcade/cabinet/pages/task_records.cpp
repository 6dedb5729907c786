// The task records: one record made behind the running task or in front of
// it, batches of child records, and the end of every task below a depth.
// The runner visits the live chain in link order, so where a record is put
// decides whether it first runs in this pass or the next.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06024DCE{module, 0x06024DCE, f_06024DCE, 40};
Routine r_06024E24{module, 0x06024E24, f_06024E24, 38};
Routine r_06024E74{module, 0x06024E74, f_06024E74, 31};
Routine r_06024EB6{module, 0x06024EB6, f_06024EB6, 29};
Routine r_06024EF4{module, 0x06024EF4, f_06024EF4, 15};

namespace {
constexpr u32 kLink = 4, kBlocks = 8, kBatchIndex = 13, kDepth = 14, kParent = 20;

// A free record, cleared a long a tick and put behind the record that
// `cursor` names; the root when none is free, and then nothing is written.
void make_record(SH2Context& ctx, const Timing& tm, u32 cursor) {
    u32* r = ctx.r;
    const u32 record = ld32(kFreeRecords);
    if (record == 0) {
        r[0] = kTaskRecords;
        return rts(ctx);
    }
    st32(kFreeRecords, ld32(record + kLink));
    for (u32 k = 0; k < kTaskRecordSize; k += 4) {
        branch_poll(ctx, tm);
        st32(record + k, 0);
    }
    const u32 behind = ld32(cursor);
    st32(record + kLink, ld32(behind + kLink));
    st32(behind + kLink, record);
    st32(cursor, record);
    st32(record, r[5]);
    st32(record + kParent, r[4]);
    st32(record + kBlocks, 0);
    st8(record + kDepth, ld8(r[4] + kDepth) + 1);
    r[0] = record;
    rts(ctx);
}

// The loop of the two batch makers: the parent and handler stay on the stack
// across the calls, r13 holds the count or the list position from `source`,
// r14 counts the records made. `next` gives the handler of the next record
// or false to stop; `made` sees each record made.
template <typename Next, typename Made>
void make_batch(SH2Context& ctx, const Timing& tm, u32 ret, u32 source, Next next, Made made) {
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[4]);
    st32(r[15] + 4, r[5]);
    r[13] = source;
    r[14] = 0;
    for (u32 handler = 0; next(handler);) {
        r[4] = ld32(r[15]);
        r[5] = handler;
        polled_call(ctx, tm, f_06024DCE, ret);
        if (r[0] == kTaskRecords) break;
        made(r[0], r[14]);
        r[14] += 1;
        branch_poll(ctx, tm);
    }
    r[0] = r[14];
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}
} // namespace

void f_06024DCE(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024DCE);
    make_record(ctx, tm, kCurrentTask);
}

void f_06024E24(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024E24);
    make_record(ctx, tm, kPreviousRecord);
}

// The count is tested before it is decremented, so a count of 0 makes none.
void f_06024E74(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024E74);
    u32* r = ctx.r;
    make_batch(
        ctx, tm, 0x06024E94, r[6],
        [&](u32& h) {
            h = ld32(r[15] + 4);
            return r[13]-- != 0;
        },
        [](u32 record, u32 n) { st8(record + kBatchIndex, n); });
}

void f_06024EB6(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024EB6);
    u32* r = ctx.r;
    make_batch(
        ctx, tm, 0x06024ED2, r[5],
        [&](u32& h) {
            h = ld32(r[13]);
            r[13] += 4;
            return h != 0;
        },
        [](u32, u32) {});
}

// The records are only marked; the runner reclaims them at its next visit.
void f_06024EF4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024EF4);
    u32* r = ctx.r;
    r[4] &= 0xFF;
    for (r[5] = ld32(kTaskRecords + kLink); r[5] != 0; r[5] = ld32(r[5] + kLink)) {
        if (ld8(r[5] + kDepth) > r[4]) st32(r[5], 0);
        if (ld32(r[5] + kLink) != 0) branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_cabinet
