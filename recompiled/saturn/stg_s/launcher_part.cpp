// A launcher part on its parent, waiting for launcher_command: a positive
// command while destructible parts are left plays its script and launches two
// lists; a negative command, or any once they are all gone, breaks it up in
// fragment bursts and a last list. Taking a command clears it, so one command
// reaches one part.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Runs a four-phase part: set up, wait, attack and break up. Setup falls into waiting, an attack
// returns to waiting when its script ends, and breaking up ends with the slot's kind cleared. The
// global command is read only while waiting, so one that arrives during an attack stays pending
// until then. Losing the parent removes the part in whatever phase it is.
Routine r_060E1C9E{module, 0x060E1C9E, f_060E1C9E, 184};

namespace {
constexpr u32 kKind = 0x74;
constexpr u32 kBreakingKind = 0xFF;
constexpr u32 kWaitingPattern = 75;
constexpr u32 kDestructibleKind = 0x71;
constexpr u32 kAttackScript = 0x060EB4D0;
constexpr u32 kAttackLists[] = {0x060ED0D8, 0x060ED0F8};
constexpr u32 kFragment = 0x060ECB64;
constexpr u32 kLastList = 0x060ECC84;
constexpr u32 kDepthBias = 0xFFEC0000; // -20.0

namespace at {
constexpr u32 kOnParent = 0x0C;
constexpr u32 kDefaults = 0x30;
constexpr u32 kCount = 0x52;
constexpr u32 kScript = 0x6C;
constexpr u32 kBursts = 0x82;
constexpr u32 kStep = 0xA6;
constexpr u32 kLaunch[] = {0xBA, 0xD6};
constexpr u32 kBurstTimer = 0x11A;
constexpr u32 kBurst = 0x12C;
constexpr u32 kLast = 0x15A;
} // namespace at
} // namespace

void f_060E1C9E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1C9E);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
        rts(ctx);
    };
    // Ends by jumping to the draw routine with this routine's return address restored, so that
    // routine returns straight to the caller. Nothing may run after it.
    const auto draw = [&] {
        ctx.r[4] = s + 16;
        ctx.r[5] = kDepthBias;
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
        jump(ctx, p_mnk::f_0600EC4C);
    };
    if (c.call(p_mnk::f_06015A52, at::kOnParent, s) == u32(-1)) {
        st8(s + p_mnk::slot::kKind, 0);
        return leave();
    }
    switch (ld8(s + p_mnk::slot::kPhase)) {
    case 0:
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E08F6, at::kDefaults, s + 16);
        st16(s + 20, kWaitingPattern);
        st8(s + p_mnk::slot::kPhase, 1);
        [[fallthrough]];
    case 1: {
        // Read as a signed byte, so 0xFF counts as -1 and leads to the break-up.
        const u32 command = lds8(kLauncherCommand);
        if (command == 0) return draw();
        const u32 left = c.call(p_mnk::f_06015928, at::kCount, kDestructibleKind);
        st8(kLauncherCommand, 0);
        if (left != 0 && i32(command) > 0) {
            c.call(p_mnk::f_0601617C, at::kScript, s + 16, kAttackScript);
            st8(s + p_mnk::slot::kPhase, 2);
        } else {
            // Gives 3 to 10 bursts; the zero timer lets the first one come on the next frame.
            st16(s + 124, (c.random(at::kBursts) & 7) + 3);
            st16(s + 122, 0);
            st8(s + p_mnk::slot::kKind, kBreakingKind);
            st8(s + p_mnk::slot::kPhase, 3);
        }
        return draw();
    }
    case 2:
        if (i32(c.call(p_mnk::f_0601612A, at::kStep, s + 16)) >= 0) return draw();
        for (u32 k = 0; k < 2; k++) {
            const u32 t = c.call(p_mnk::f_060320C0, at::kLaunch[k], s + 16, kAttackLists[k], 256, 64);
            if (t != 0) {
                // The launched object gets this part's own parent, not the part itself. A 0 result
                // means there is nothing to link.
                st32(t + p_mnk::slot::kParent, ld32(s + p_mnk::slot::kParent));
                st8(t + p_mnk::slot::kParentKind, ld8(s + p_mnk::slot::kParentKind));
            }
        }
        st8(s + p_mnk::slot::kPhase, 1);
        st16(s + 20, kWaitingPattern);
        return leave();
    case 3: {
        // The old value is tested, so a timer of 3 waits three frames and acts on the fourth.
        // Bursts therefore come one to four frames apart.
        const u32 timer = ld16(s + 122);
        st16(s + 122, timer - 1);
        if (timer != 0) return draw();
        // Also tested before the decrement: a count of 3 gives three bursts, and the next expiry
        // launches the last list and clears the kind.
        const u32 bursts = ld16(s + 124);
        st16(s + 124, bursts - 1);
        if (bursts != 0) {
            st16(s + 122, c.random(at::kBurstTimer) & 3);
            const u32 f = c.call(p_mnk::f_0602B58E, at::kBurst, s + 16, kFragment, 320, 64);
            if (f != 0) {
                // Overwrites whatever the launch left in these three words, so each fragment
                // starts with them at 0.
                st32(f + 72, 0);
                st32(f + 68, 0);
                st32(f + 64, 0);
            }
            return draw();
        }
        c.call(p_mnk::f_060320C0, at::kLast, s + 16, kLastList, 320, 64);
        st8(s + p_mnk::slot::kKind, 0);
        return leave();
    }
    default:
        return draw();
    }
}

} // namespace p_stg_s
