// The transfer request list: the handles with a non-blocking read under way,
// in the order they asked, each listed once; and the stop that gives up a
// handle's hold on the memory side and the CD side. Removal keeps the order,
// which the transfer server relies on when it serves the same index again.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

namespace sd = syslib::disc;

constexpr u32 kCdSideKind = 0x28;
constexpr u32 kStopOperation = 4; // in a CD-side operation record

u32 list_entry(u32 w, u32 i) {
    return w + sd::work::kRequestList + 4 * i;
}

} // namespace

Routine r_06063528{module, 0x06063528, f_06063528, 58};
Routine r_060635EC{module, 0x060635EC, f_060635EC, 22};
Routine r_06063630{module, 0x06063630, f_06063630, 26};
Routine r_06063664{module, 0x06063664, f_06063664, 38};

void f_060635EC(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060635EC);
    u32* r = ctx.r;
    const u32 w = sd::work_area();
    u32 i = 0;
    while (i32(i) < i32(ld32(w + sd::work::kRequestCount))) {
        // The pass: the count and its compare, the entry's address, load and compare, the step, the branches.
        block(ctx, frame.tm, 16);
        if (ld32(list_entry(w, i)) == r[4]) break;
        i++;
        branch_poll(ctx, frame.tm);
    }
    r[0] = i == ld32(w + sd::work::kRequestCount) ? u32(-1) : i;
    rts(ctx);
}

void f_06063630(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063630);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block's issue units: PR's save and the handle kept; the search's
    // answer; the entry's append; the frame's release and the return.
    block(ctx, tm, 9);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    polled_call(ctx, tm, f_060635EC, 0x0606363C);
    block(ctx, tm, 3);
    if (r[0] == u32(-1)) {
        block(ctx, tm, 18);
        const u32 w = sd::work_area(), count = ld32(w + sd::work::kRequestCount);
        st32(list_entry(w, count), ld32(r[15]));
        st32(w + sd::work::kRequestCount, count + 1);
    }
    block(ctx, tm, 6);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06063664(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063664);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block's issue units: the handle's test; PR's save; the search's
    // answer; the count's decrement; the last entry's clear, PR and the return.
    block(ctx, tm, 3);
    if (r[4] == 0) return rts(ctx);
    block(ctx, tm, 5);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_060635EC, 0x06063672);
    block(ctx, tm, 3);
    if (r[0] != u32(-1)) {
        block(ctx, tm, 10);
        const u32 w = sd::work_area();
        const u32 count = ld32(w + sd::work::kRequestCount) - 1;
        st32(w + sd::work::kRequestCount, count);
        for (u32 j = r[0]; i32(j) < i32(count); j++) {
            // The pass: both entries' addresses, the load and the store, the loop's test.
            block(ctx, tm, 14);
            st32(list_entry(w, j), ld32(list_entry(w, j + 1)));
            branch_poll(ctx, tm);
        }
        block(ctx, tm, 5);
        st32(list_entry(w, count), 0);
    }
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// A handle of kind 0 gives up the CD side only when it holds it; another kind
// also stops it when nobody does.
void f_06063528(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063528);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const auto leave = [&]() {
        r[15] += 8;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
        rts(ctx);
    };
    r[14] = r[4];
    st32(r[15], r[5]);
    u32 w = sd::work_area();
    if (ld32(w + sd::work::kMemorySideOwner) == r[14]) {
        st32(w + sd::work::kMemorySideOwner, 0);
        r[4] = r[14];
        r[5] = u32(-1);
        polled_call(ctx, tm, f_0606562E, 0x0606354A);
    }
    w = sd::work_area();
    const u32 owner = ld32(w + sd::work::kCdSideOwner), kind = ld32(r[14] + kCdSideKind);
    if (!(owner == r[14] || (kind != 0 && owner == 0))) return leave();
    st32(w + sd::work::kCdSideOwner, 0);
    const u32 record = w + sd::work::kMethods + kind * 16;
    st32(r[15] + 4, record);
    r[4] = r[14] + sd::handle::kFileRecord;
    r[5] = ld32(r[15]);
    polled_via(ctx, tm, ld32(record + kStopOperation), 0x0606357E);
    st32(r[14] + sd::handle::kCdState, 0);
    st32(r[14] + sd::handle::kCdProgress, 0);
    leave();
}

} // namespace p_mnk
