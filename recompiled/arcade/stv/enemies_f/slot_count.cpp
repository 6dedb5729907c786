// Slots of a range of object_table held by objects of other kinds than one;
// the loop runs on the low byte of its step counter, as the game's does.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"

namespace p_stv {

Routine r_06042550{module, 0x06042550, f_06042550, 32};

void f_06042550(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06042550);
    u32* r = ctx.r;
    push(ctx, r[14]);
    const u32 kind = r[4] & 0xFF;
    const i32 first = i32(exts16(r[5])), number = i32(exts16(r[6]));
    u32 count = 0;
    if (number > 0) {
        u32 address = kObjectTable + kObjectSlotSize * u32(first);
        for (u32 step = 0;;) {
            const u32 k = ld8(address);
            if (k != kind && k != 0) count++;
            step++;
            address += kObjectSlotSize;
            if (i32(step & 0xFF) >= number) break;
            branch_poll(ctx, tm);
        }
    }
    r[0] = count;
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
