// Driver command 0x82 and the level command of one effect slot, both sent or
// queued without waiting; the slot's tag is cleared before its level goes to 0.
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

Routine r_060500D8{module, 0x060500D8, f_060500D8, 160};
Routine r_06050608{module, 0x06050608, f_06050608, 23};

using namespace sound;

// No entry of its own: reached only as the tail of f_06050608, so it returns
// to that routine's caller and runs in its timing tier.
void f_0604FF6E(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 28);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u8 slot = u8(r[4]), level = u8(r[5]), third = u8(r[6]);
    send_or_queue(ctx, tm, {command::kLevel, {{2, slot}, {3, level}, {4, third}}}, 0x0604FFBA);
    block(ctx, tm, 12);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_060500D8(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_060500D8);
    u32* r = ctx.r;
    block(ctx, tm, 28);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u8 parameter = u8(r[4]);
    send_or_queue(ctx, tm, {command::k82, {{2, parameter}}}, 0x0605011E);
    block(ctx, tm, 12);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_06050608(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_06050608);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    r[15] -= 4;
    st32(r[15], r[5]);
    // The record's offset is the product's low byte, taken as signed.
    st8(kEffectSlotRecords + effect_slot::kTag + exts8(r[4] * kEffectSlotSize), 0);
    r[6] = lds8(r[15] + 3);
    r[5] = 0;
    r[15] += 4;
    f_0604FF6E(ctx, tm);
}

} // namespace p_mnk
