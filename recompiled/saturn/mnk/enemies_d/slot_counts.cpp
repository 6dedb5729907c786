// The occupied slots of a run of object_table that hold any kind but one.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_06046084{module, 0x06046084, f_06046084, 32};

// The running index is a byte, so a run of more than 255 slots would never
// end; the walk stops once the index has gone round, after 256 slots.
void f_06046084(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06046084);
    u32* r = ctx.r;
    k.run(0, 0x16, 16);
    const u32 kind = r[4] & 0xFF;
    const u32 n = exts16(r[6]);
    u32 at = kObjectTable + kObjectSlotSize * exts16(r[5]);
    u32 count = 0;
    if (i32(n) > 0) {
        for (u32 i = 0;;) {
            k.run(0x18, 0x24, 8);
            const u32 got = ld8(at);
            if (got != kind && got != 0) {
                k.run(0x26, 0x28, 2);
                count++;
            }
            i++;
            at += kObjectSlotSize;
            k.run(0x2A, 0x32, 7);
            if (!(i32(i & 0xFF) < i32(n)) || i == 256) break;
            branch_poll(ctx, k.tm);
        }
    }
    k.run(0x34, 0x3E, 5);
    r[0] = count & 0xFF;
    rts(ctx);
}

} // namespace p_mnk
