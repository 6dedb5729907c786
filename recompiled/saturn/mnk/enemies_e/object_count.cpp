// How many slots of a range of the object table hold a kind. The running
// index is a byte compared signed with the slot count, so only ranges of 1 to
// 255 slots count as asked; a count of 0 or below reads no slot.
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"

namespace p_mnk {

Routine r_0604EE18{module, 0x0604EE18, f_0604EE18, 28};

void f_0604EE18(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604EE18);
    remains_steps::Walk w{c, 0};
    w.run(4);
    const u32 slots = exts16(ctx.r[6]);
    u32 count = 0;
    if (i32(slots) > 0) {
        w.run(6);
        const u32 kind = ctx.r[4] & 0xFF;
        u32 p = kObjectTable + kObjectSlotSize * exts16(ctx.r[5]);
        u32 i = 0;
        u32 seen = 0;
        const u32 loop = w.at;
        for (;;) {
            w.at = loop;
            w.run(4);
            seen = ld8(p);
            if (seen == kind) count++;
            w.run(4);
            p += kObjectSlotSize;
            i++;
            if (i32(i & 0xFF) >= i32(slots)) break;
            w.loop_back();
        }
        ctx.r[1] = i;
        ctx.r[2] = seen;
        ctx.r[3] = kind;
        ctx.r[5] = p;
        ctx.r[7] = count;
    }
    w.run(2);
    ctx.r[0] = count;
    rts(ctx);
}

} // namespace p_mnk
