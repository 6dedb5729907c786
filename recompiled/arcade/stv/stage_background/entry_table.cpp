// The entry table's reset and open, and a buffer taken from the plane buffer
// pool. The reset clears only the flag words of the entries, so an entry that
// was open keeps its fields until it is set up again; the open searches for no
// free record when the caller names one, and streams the layer's graphics only
// after the set-up has configured the screen. Buffers return to the pool only
// at the reset.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_0602097E{module, 0x0602097E, f_0602097E, 27};
Routine r_06021D00{module, 0x06021D00, f_06021D00, 50};
Routine r_0602212A{module, 0x0602212A, f_0602212A, 39};

using namespace stage_background;

void f_0602097E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602097E);
    u32* r = ctx.r;
    r[15] -= 4; // a scratch long
    r[0] = 0;
    for (u32 k = 0; k < kPlaneBuffers; k++) {
        st32(r[15], k);
        r[5] = kPlaneBufferUsed + k;
        r[6] = ld8(r[5]);
        if (r[6] == 0) {
            st8(r[5], r[6] - 1);
            r[0] = kPlaneBufferPool + kPlaneBufferSize * ld32(r[15]);
            break;
        }
        if (k + 1 < kPlaneBuffers) branch_poll(ctx, tm);
    }
    r[15] += 4;
    rts(ctx);
}

void f_0602212A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602212A);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[12]);
    r[7] = kLinkedEntryTable + kEntries * kEntrySize;
    // Each loop is tested at its foot: every pass is reached by a taken
    // backward branch.
    for (r[4] = kLinkedEntryTable; r[4] < r[7]; r[4] += kEntrySize) {
        branch_poll(ctx, tm);
        st16(r[4], 0);
    }
    r[14] = kPlaneBufferUsed;
    r[12] = kPlaneBufferPool + kPlaneBuffers * kPlaneBufferSize;
    for (r[5] = kPlaneBufferPool; r[5] < r[12]; r[5] += kPlaneBufferSize, r[14] += 1) {
        branch_poll(ctx, tm);
        for (r[6] = 0; i32(r[6]) < 0x400; r[6] += 2) {
            branch_poll(ctx, tm);
            st16(r[5] + 2 * r[6], 0);
            st16(r[5] + 2 * r[6] + 2, 0);
        }
        r[0] = 0;
        st8(r[14], r[0]);
    }
    r[12] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06021D00(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06021D00);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 f = r[15];
    st32(f + 4, r[4]);
    st32(f + 0, r[5]);
    st32(f + 8, r[6]);
    u32 index = r[7];
    if (i32(index) < 0) {
        polled_call(ctx, tm, f_0602126C, 0x06021D16);
        if (r[0] == 0xFFFFFFFF) {
            r[0] = 0;
            r[15] += 16;
            ctx.pr = pop(ctx);
            r[14] = pop(ctx);
            return rts(ctx);
        }
        index = r[0];
    }
    const u32 e = kLinkedEntryTable + (u32(i32(i16(index)) * 5) << 6);
    st32(f + 12, e);
    r[4] = ld32(f + 4);
    r[5] = e;
    r[6] = ld32(f + 0);
    r[7] = ld32(f + 8);
    polled_call(ctx, tm, f_06021D6C, 0x06021D40);
    r[4] = lds16(ld32(f + 0) + description::kGraphicsItem);
    r[3] = kStreamGraphicsItem;
    polled_call(ctx, tm, f_06011266, 0x06021D4C);
    r[0] = ld32(f + 12);
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
