// One pass of the task runner: every live record's handler in chain order,
// and the records whose handler word has become 0 taken out with all their
// blocks. Records made behind the running one are reached in the same pass,
// since a record's link is read only after its handler has returned.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06024F12{module, 0x06024F12, f_06024F12, 54};

namespace {
constexpr u32 kLink = 4, kBlocks = 8;
constexpr u32 kPassCount = 0x060345E8;
constexpr u32 kRelease = 0x0602520C;
} // namespace

// The ended record is unlinked behind the one run before it and pushed on
// the free list; its block chain is left as it was, the next taker clears it.
void f_06024F12(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024F12);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[10] = kRelease;
    r[13] = kFreeRecords;
    r[11] = 0;
    st32(kPreviousRecord, kTaskRecords);
    r[14] = kTaskRecords;
    for (;;) {
        r[14] = ld32(r[14] + kLink);
        if (r[14] == 0) break;
        branch_poll(ctx, tm);
        const u32 handler = ld32(r[14]);
        if (handler != 0) {
            st32(kCurrentTask, r[14]);
            r[4] = r[14];
            polled_via(ctx, tm, handler, 0x06024F38);
            r[11] += 1;
            st32(kPreviousRecord, r[14]);
            continue;
        }
        for (u32 block = ld32(r[14] + kBlocks); block != 0; block = r[12]) {
            branch_poll(ctx, tm);
            r[12] = ld32(block);
            r[4] = block;
            held_call(ctx, tm, r[10], kRelease, f_0602520C, 0x06024F46);
        }
        const u32 previous = ld32(kPreviousRecord);
        st32(previous + kLink, ld32(r[14] + kLink));
        st32(r[14] + kLink, ld32(r[13]));
        st32(r[13], r[14]);
        r[14] = previous;
    }
    st32(kPassCount, r[11]);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_cabinet
