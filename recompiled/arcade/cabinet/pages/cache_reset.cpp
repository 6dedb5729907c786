// The cache reset by software: cache off, every entry of the address array
// invalid in all four ways, cache on again; one routine also sets the mode.
// Each change of the control register is a byte read and a byte write.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06024C98{module, 0x06024C98, f_06024C98, 56};
Routine r_06024D1C{module, 0x06024D1C, f_06024D1C, 40};

namespace {
constexpr u32 kEntries = 64, kEntryStep = 16;

void control(u32 and_mask, u32 or_bits) {
    st8(kCacheControl, (ld8(kCacheControl) & and_mask) | or_bits);
}

// Two entries a pass, the way selection before each way's 64 writes.
void purge(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    control(0xFE, 0);
    for (r[1] = 0; r[1] < 0x100; r[1] += 0x40) {
        control(0x3F, r[1]);
        for (r[2] = 0; r[2] < kEntries * kEntryStep; r[2] += 2 * kEntryStep) {
            st32(kCacheAddressArray + r[2], 0);
            st32(kCacheAddressArray + r[2] + kEntryStep, 0);
            if (r[2] + 2 * kEntryStep < kEntries * kEntryStep) branch_poll(ctx, tm);
        }
        if (r[1] + 0x40 < 0x100) branch_poll(ctx, tm);
    }
}
} // namespace

void f_06024C98(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024C98);
    push_regs(ctx, {13, 12, 11, 10, 9});
    purge(ctx, tm);
    control(0xF7, ctx.r[4] & 0xFF);
    control(0xFD, 0);
    control(0xFB, 0);
    control(0xFF, 1);
    pop_regs(ctx, {9, 10, 11, 12, 13});
    rts(ctx);
}

void f_06024D1C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024D1C);
    push_regs(ctx, {13, 12, 11, 10});
    purge(ctx, tm);
    control(0xFF, 1);
    pop_regs(ctx, {10, 11, 12, 13});
    rts(ctx);
}

} // namespace p_cabinet
