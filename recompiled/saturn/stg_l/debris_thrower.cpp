// One debris fragment thrown from an object: the main program's scatter
// spawner places it, then a random draw makes it the described fragment, a
// fragment of the game state's kind, a growing explosion or a small puff.
// With no free slot nothing is drawn.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E6468{module, 0x060E6468, f_060E6468, 66};

namespace {
constexpr u32 kDescription = 0x060ED764;
constexpr u32 kFirstSlot = 320;
constexpr u32 kSlots = 64;
constexpr u32 kStateFragment = 0x060308A0;
constexpr u32 kGrowingExplosion = 0x0602C816;
constexpr u32 kPuff = 0x0602C69E;
constexpr u32 kSizeGoal = 112;
constexpr u32 kFollowedEntry = 114;
constexpr u32 kDelay = 94;

namespace at {
constexpr u32 kSpawn = 0x10;
constexpr u32 kKindRandom = 0x1E;
constexpr u32 kSizeRandom = 0x50;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x7A, 0x7E, 3);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}

void stop(const OverlayCode& c, u32 fragment) {
    c.run(0x6C, 0x78, 7);
    st32(fragment + l_slot::kVelocityX, 0);
    st32(fragment + l_slot::kVelocityY, 0);
    st32(fragment + l_slot::kVelocityZ, 0);
    leave(c);
}
} // namespace

void f_060E6468(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6468);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 9);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    r[14] = c.call(p_mnk::f_0602B58E, at::kSpawn, r[4] + l_slot::kRecord, kDescription, kFirstSlot, kSlots);
    c.run(0x14, 0x18, 3);
    if (r[14] == 0) return leave(c);
    const u32 f = r[14];
    c.run(0x1A, 0x1E, 2);
    const u32 kind = (c.random(at::kKindRandom) >> 5) & 3;
    c.run(0x22, 0x2C, 6);
    switch (kind) {
    case 0:
        return stop(c, f);
    case 1:
        c.run(0x2E, 0x36, 4);
        st32(f + l_slot::kHandler, kStateFragment);
        return leave(c);
    case 2: {
        c.run(0x38, 0x50, 8);
        st32(f + l_slot::kHandler, kGrowingExplosion);
        const u32 size = (c.random(at::kSizeRandom) & 0x01F0) + 0x0200;
        c.run(0x54, 0x62, 7);
        st16(f + kSizeGoal, size);
        st16(f + kFollowedEntry, 0);
        st16(f + kDelay, 1);
        return stop(c, f);
    }
    default:
        c.run(0x64, 0x6A, 4);
        st32(f + l_slot::kHandler, kPuff);
        return stop(c, f);
    }
}

} // namespace p_stg_l
