// The players' control sets: a chosen set (a preset of the program image or
// one of the player's two custom sets) is copied over the player's active set,
// and the words the play mode and options do not allow are withdrawn.
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_060223B4{module, 0x060223B4, f_060223B4, 34};
Routine r_06022478{module, 0x06022478, f_06022478, 76};

namespace {
using namespace status;

constexpr u32 kLastSet = 5;
constexpr u32 kFirstCustomSet = 4;

void copy_set(SH2Context& ctx, const Timing& tm, u32 to, u32 from) {
    for (u32 i = 0; i < kControlSetWords; i++) {
        block(ctx, tm, 7);
        st16(to + 2 * i, ld16(from + 2 * i));
        if (i + 1 < kControlSetWords) branch_poll(ctx, tm);
    }
}
u32 custom_set(u32 player, u32 k) {
    return kCustomControls + 2 * kControlSetSize * player + kControlSetSize * k;
}

// The apply routine's body from the clamp on; the reset falls into it.
void apply(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 player = r[4];
    u32 n = r[5];
    block(ctx, tm, 8);
    if (i32(n) >= i32(kLastSet)) n = kLastSet;
    st8(kControlChoice + player, n);
    const u32 from =
        n < kFirstCustomSet ? kControlPresets + kControlSetSize * n : custom_set(player, n - kFirstCustomSet);
    const u32 active = kControlSettings + kControlSetSize * player;
    copy_set(ctx, tm, active, from);
    block(ctx, tm, 6);
    const bool mode0 = ld8(kGameVariant) == 0;
    const u32 options = ld8(kPresetLocks);
    for (u32 i = 0; i < kControlSetWords; i++) {
        block(ctx, tm, 8);
        const u32 mask = ld8(kControlWordMasks + i);
        if (mask != 0 && (mode0 || (mask & options) != 0)) st16(active + 2 * i, 0);
        if (i + 1 < kControlSetWords) branch_poll(ctx, tm);
    }
    if (mode0) {
        block(ctx, tm, 4);
        r[0] = ld16(active);
        st16(active + 8, r[0]);
    }
    block(ctx, tm, 2);
    rts(ctx);
}
} // namespace

void f_060223B4(SH2Context& ctx) {
    enter(ctx, r_060223B4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    const u32 player = r[4];
    st8(kControlChoice + player, 0);
    copy_set(ctx, tm, custom_set(player, 0), kControlPresets + kControlSetSize * 4);
    block(ctx, tm, 4);
    copy_set(ctx, tm, custom_set(player, 1), kControlPresets + kControlSetSize * 5);
    block(ctx, tm, 3);
    r[5] = 0;
    jump(ctx, f_06022478);
}

void f_06022478(SH2Context& ctx) {
    enter(ctx, r_06022478);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    apply(ctx, tm);
}

} // namespace p_mnk
