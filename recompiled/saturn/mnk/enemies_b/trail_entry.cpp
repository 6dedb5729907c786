// The next entry of an object's position trail for a point the caller works
// out itself: the entry at the ring's cursor, the count grown to 32 and the
// cursor moved on round the ring.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

Routine r_060319A8{module, 0x060319A8, f_060319A8, 48};

void f_060319A8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060319A8);
    u32* r = ctx.r;
    c.run(0x00, 0x2A, 20);
    push(ctx, r[14]);
    const u32 trail = lds16(r[4] + enemy_slot::kTimer);
    const u32 cursor_at = kRingWritePlaces + 2 * trail, count_at = kRingCounts + 2 * trail;
    const u32 cursor = lds16(cursor_at), count = lds16(count_at);
    r[0] = kPositionRings + exts16(kRingSize * trail) + exts16(kRingRecordSize * cursor);
    // No caller passes a trail it does not own; a number outside the rings
    // would reach other tables, so such a call only reports the entry.
    if (trail < kRings) {
        if (i32(count) < i32(kRingRecords)) {
            c.run(0x2C, 0x30, 4);
            st16(count_at, count + 1);
        }
        c.run(0x32, 0x3A, 6);
        const u32 next = i32(cursor + 1) >= i32(kRingRecords) ? 0 : cursor + 1;
        st16(cursor_at, next);
    }
    c.run(0x50, 0x5E, 6);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
