// The object at the overlay's first address: it finds the linked entry whose
// id stands in its slot, fades that entry's screen out by colour calculation
// in 32 steps of 6 frames, then resets the screen and releases the entry and
// its own slot. The entry found is kept; it is not looked up again, nor
// tested for still being in use. The wave spawner's condition switch may call
// this address with the game progress in place of a slot; the accesses then
// go wherever that value points.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E0000{module, 0x060E0000, f_060E0000, 83};

void f_060E0000(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0000);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
        rts(ctx);
    };
    const u32 state = ctx.r[0] = ld8(s + l_slot::kPhase);
    if (state == 0) {
        const u32 entry = c.call(p_mnk::f_060238F0, 0x16, lds16(s + fade::kEntryId));
        if (entry == 0) return leave();
        ctx.r[13] = entry;
        st32(s + fade::kEntry, entry);
        st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | 0x80);
        st16(p_mnk::kCcctlImage, ld16(p_mnk::kCcctlImage) & 0xFDFF);
        c.call(p_mnk::f_0605D6D2, 0x3A, ld16(entry + p_mnk::entry::kId), 0);
        st8(s + fade::kLevel, 0);
        st8(s + fade::kDelay, 5);
        st8(s + fade::kPeriod, 5);
        st8(s + l_slot::kPhase, ld8(s + l_slot::kPhase) + 1);
        ctx.r[0] = 1;
        return leave();
    }
    if (state != 1) return leave();

    if (c.call(p_mnk::f_0602B56C, 0x56, s) != 0) return leave();
    const u32 entry = ctx.r[13] = ld32(s + fade::kEntry);
    st8(s + fade::kLevel, ld8(s + fade::kLevel) + 1);
    c.call(p_mnk::f_0605D6D2, 0x6A, ld16(entry + p_mnk::entry::kId), exts8(ld8(s + fade::kLevel)));
    if (ld8(s + fade::kLevel) < fade::kSteps) {
        ctx.r[0] = fade::kLevel;
        return leave();
    }
    c.call(p_mnk::f_0605EFC4, 0x82, lds16(entry + p_mnk::entry::kId), kResetScreenConfig);
    st16(entry + p_mnk::entry::kFlags, 0);
    st8(s + l_slot::kKind, 0);
    leave();
}

} // namespace p_stg_l
