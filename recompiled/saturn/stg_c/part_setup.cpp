// The fields the stage's gun parts share, and the paired launch of the
// turret: two linked objects from the muzzle pair of the part's aim rounded
// to one of 32 directions, turned with the part's parent.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/stg_c/stg_c.h"
#include "recompiled/saturn/stg_c/stg_c_memory.h"

namespace p_stg_c {

Routine r_060E21B0{module, 0x060E21B0, f_060E21B0, 60};
Routine r_060E2228{module, 0x060E2228, f_060E2228, 58};

namespace {
constexpr u32 kMuzzlePairs = 0x060E659C; // 32 entries of two (x, y) word pairs
constexpr u32 kPairList = 0x060E81F4;    // the spawn list's first two records
constexpr u32 kListRecord = 16;
constexpr u32 kPairSlots = 0xFFFF8040; // 64 slots from the last one down
constexpr u32 kFirstPairSlot = 0x100;
} // namespace

void f_060E21B0(SH2Context& ctx) {
    enter(ctx, r_060E21B0);
    const u32 s = ctx.r[4];
    st16(s + part::kDrawFlags, 0xA0);
    st32(s + part::kGraphics, kPartGraphics);
    ctx.r[2] = 0x0100;
    st16(s + part::kSize, ctx.r[2]);
    ctx.r[6] = 0;
    st16(s + part::kAim, 0);
    st32(s + part::kVelocityZ, 0);
    st32(s + part::kVelocityY, 0);
    st32(s + part::kVelocityX, 0);
    ctx.r[3] = ld32(ctx.r[5] + part::kParent);
    st32(s + part::kController, ctx.r[3]);
    ctx.r[1] = s + part::kHitClass;
    st8(ctx.r[1], 0x84);
    ctx.r[0] = part::kLockFlags;
    st8(s + ctx.r[0], 0);
    rts(ctx);
}

void f_060E2228(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2228);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 rounded = (lds16(s + part::kAim) + 0x400) & 0xFFFFF800u;
    const u32 k = (rounded & 0xFFFF) >> 11;
    const u32 heading = u32(i32(exts16(rounded) + lds16(ctx.r[5] + part::kHeading)) >> 8);
    const u32 pair = kMuzzlePairs + 8 * k;
    for (u32 object = 0; object < 2; object++) {
        const u32 record = kPairList + kListRecord * object;
        st16(record + 4, ld16(pair + 4 * object));
        st16(record + 6, ld16(pair + 4 * object + 2));
        st16(record + 10, heading);
        st16(record + 14, ctx.r[6]);
    }
    push(ctx, kPairSlots);
    c.call(p_mnk::f_06032562, 0x4C, s, kPairList, 0, kFirstPairSlot);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_c
