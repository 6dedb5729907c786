// A destructible part on its parent: shot down it scores and becomes the
// common explosion, and the last of its kind among the enemy's slots tells
// the launcher parts through launcher_command.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Each call places the part on its parent, sets it up on the first pass, then tests it for hits. A
// part that survives leaves by a jump to the drawing routine; a destroyed one is scored, turned
// into the explosion and counted. The phase byte keeps the set-up to one run, and the hit test
// follows it within the same frame.
Routine r_060E2268{module, 0x060E2268, f_060E2268, 90};

namespace {
constexpr u32 kKind = 0x71;
constexpr u32 kHitPoints = 0x060ECA44;
constexpr u32 kHitBlock = 0x060ECA94;
constexpr u32 kScore = 5000;
constexpr u32 kExplosion = 0x0602C69E;
constexpr u32 kDepthBias = 0xFFEC0000; // -20.0

namespace at {
constexpr u32 kOnParent = 0x0A;
constexpr u32 kDefaults = 0x24;
constexpr u32 kHitPoints = 0x2E;
constexpr u32 kHit = 0x5A;
constexpr u32 kAward = 0x7A;
constexpr u32 kExplode = 0x84;
constexpr u32 kCount = 0x8C;
} // namespace at
} // namespace

void f_060E2268(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2268);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    // A result of -1 gives the slot up by clearing its kind, before set-up, hit test or drawing
    // can touch it.
    if (c.call(p_mnk::f_06015A52, at::kOnParent, s) == u32(-1)) {
        st8(s + p_mnk::slot::kKind, 0);
        leave();
        return rts(ctx);
    }
    if (ld8(s + p_mnk::slot::kPhase) == 0) {
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E08F6, at::kDefaults, s + 16);
        c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPoints);
        st16(s + 20, ld16(s + p_mnk::slot::kStartWord));
        st16(s + 0x8E, 6);
        st8(s + 0x91, 2);
        st8(s + 0x90, 0x20);
        st16(s + 0x9E, 0x100);
        st8(s + p_mnk::slot::kPhase, ld8(s + p_mnk::slot::kPhase) + 1);
    }
    if (i32(c.call(p_mnk::f_06027A2E, at::kHit, s, kHitBlock)) >= 0) {
        // The arguments go into r4 and r5 before the frame is popped, which restores just r14 and
        // pr.
        ctx.r[4] = s + 16;
        ctx.r[5] = kDepthBias;
        leave();
        return jump(ctx, p_mnk::f_0600EC4C);
    }
    c.call(p_mnk::f_0602A246, at::kAward, s, kScore);
    c.call(p_mnk::f_06007EC8, at::kExplode, kExplosion, s);
    // The count must follow the explosion call: this slot has changed by then, so zero means no
    // other part of kind 0x71 is left.
    if (c.call(p_mnk::f_06015928, at::kCount, kKind) == 0) st8(kLauncherCommand, 0xFF);
    leave();
    rts(ctx);
}

} // namespace p_stg_s
