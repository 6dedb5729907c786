// The check of the board's four entries at every start-up: each entry is
// selected through the firmware, its header read, its checks run while none
// has failed, and its name, two header fields and 4-bit result code kept in
// the firmware's entry records.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601270C{module, 0x0601270C, f_0601270C, 186};

void f_0601270C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601270C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = service::kSelectEntry;
    r[9] = 0xFFFFFFFC;
    r[10] = kEntryPortByte;
    r[11] = kSlotStates;
    r[12] = 0;
    r[14] = kCartridgeSlotStatus;
    r[15] -= 8;
    st32(r[15], kEntryHeaderWords);
    st32(r[15] + 4, kEntryGameBytes);
    st16(r[11], r[12]);
    st16(kCartridgeHeaderKinds, r[12]);
    for (r[13] = 0;; r[13]++) {
        r[4] = 0;
        r[5] = (ld8(r[10]) & r[9]) | r[13];
        polled_via(ctx, tm, ld32(r[8]), 0x06012744);
        st8(r[14], r[12]);
        r[4] = r[13];
        polled_call(ctx, tm, f_06012C9A, 0x0601274C);
        const u32 word_at = ld32(r[15]);
        st32(r[15], word_at + 2);
        st16(word_at, ld16(kCartridgeHeaderBlock + 0xF40));
        const u32 byte_at = ld32(r[15] + 4);
        st32(r[15] + 4, byte_at + 1);
        st8(byte_at, ld8(kCartridgeHeaderBlock + 0xF47));
        if (ld8(r[14]) == 0) polled_call(ctx, tm, f_06012F34, 0x06012772);
        if (ld8(r[14]) == 0) polled_call(ctx, tm, f_06012FB0, 0x0601277C);
        r[4] = r[13];
        polled_call(ctx, tm, f_06013034, 0x06012782);
        r[0] = lds8(r[14]);
        r[1] = 4 * r[13];
        polled_call(ctx, tm, f_0602664C, 0x0601278C);
        st16(r[11], ld16(r[11]) | r[0]);
        if (i32(r[13] + 1) >= 4) break;
        branch_poll(ctx, tm);
    }
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
