// A pod of the second boss: hidden until the boss commands a number of
// animation cycles, then it runs them, spawning its pattern on flagged
// frames, and can be shot while it runs. Destroyed, or ordered to destroy
// itself, it bursts into fragments, spawns its aimed list and stays a wreck.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"
#include "recompiled/saturn/stg_s/stg_s_memory.h"

namespace p_stg_s {

// Runs one frame of a pod as a state machine on its phase byte: 0 sets up, 1 waits, 2 runs the
// animation script, 3 and 4 burst it apart, 5 leaves the wreck. Orders come in as a signed byte in
// the record picked by the variant, and the pod answers through the status byte of that record.
// States 0 and 1 return without drawing; the others end in the draw call, state 2 after a hit
// test. The parent object supplies heading and depth order, and its phase is overwritten once the
// pod has burst.
Routine r_060E3E70{module, 0x060E3E70, f_060E3E70, 734};

namespace {
constexpr u32 kKind = 0x7C;
constexpr u32 kHitPoints = 0x060ECA74;
constexpr u32 kScripts = 0x060EED74;  // by variant
constexpr u32 kPatterns = 0x060EED7C; // by variant
constexpr u32 kHitRecord = 0x060ECACC;
constexpr u32 kFragment = 0x060ECB1C;
constexpr u32 kWreckPatterns = 0x060EC080;
constexpr u32 kBossWords = 0x060EC084;
constexpr u32 kPoints = 20000;
constexpr u32 kLockOnTarget = 0x20;
constexpr i32 kDamagePhase = 3;
constexpr u32 kBossUntouchable = 17;
constexpr u32 kBossPartLost = 11;

namespace at {
constexpr u32 kPattern = 0x14;
constexpr u32 kColour = 0x18;
constexpr u32 kDepthOrder = 0x20;
constexpr u32 kVelocity = 0x40;
constexpr u32 kOffsetX = 0x4C;
constexpr u32 kOffsetY = 0x50;
constexpr u32 kHeading = 0x5E;
constexpr u32 kBaseColour = 0x66;
constexpr u32 kVariant = 0x70;
constexpr u32 kBossWord = 0x78;
constexpr u32 kStepTimer = 0x7A;
constexpr u32 kBursts = 0x7C;
constexpr u32 kCycles = 0x80;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFlags = 0x90;
constexpr u32 kHitClass = 0x91;
} // namespace at
} // namespace

void f_060E3E70(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3E70);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto restore = [&] {
        ctx.pr = pop(ctx);
        for (int r = 8; r <= 14; r++)
            ctx.r[r] = pop(ctx);
    };
    const auto leave = [&] {
        restore();
        rts(ctx);
    };
    // A result of -1 ends the pod: its kind byte is cleared and nothing further is read or drawn
    // in this call.
    if (c.call(p_mnk::f_06015B4E, 0x0A, s) == u32(-1)) {
        st8(s + p_mnk::slot::kKind, 0);
        return leave();
    }
    const u32 boss = ld32(s + p_mnk::slot::kParent);
    const u32 v = ld16(s + at::kVariant) & 1;
    const u32 status = kPodRecords + part_entry::kSize * v + part_entry::kStatus;
    const u32 command = kPodRecords + part_entry::kSize * v + part_entry::kCommand;
    const auto set_state = [&](u32 state) { st8(s + p_mnk::slot::kPhase, state); };
    const auto start_script = [&](u32 jsr) {
        c.call(p_mnk::f_0601617C, jsr, s + 16, ld32(kScripts + 4 * v));
    };

    enum class Next { hit, draw };
    Next next = Next::draw;
    u32 state = ld8(s + p_mnk::slot::kPhase);
    if (state == 0) {
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E091A, 0x40, s + 16);
        c.call(p_mnk::f_0602AE7C, 0x4A, s, kHitPoints);
        st8(s + at::kHitClass, 2);
        st16(s + at::kHitShape, 6);
        st8(status, 0);
        // The local copy of the state changes too, so the waiting test below runs in the same call
        // and a command already present starts the pod at once.
        set_state(state = 1);
    }
    if (state == 1) {
        // Zero and negative commands both leave the pod waiting, so an order to self-destruct has
        // no effect from here. A positive byte is the number of script runs.
        const u32 cycles = lds8(command);
        if (i32(cycles) <= 0) return leave();
        st16(s + at::kCycles, cycles);
        start_script(0x86);
        st8(status, 1);
        st8(s + at::kFlags, kLockOnTarget);
        set_state(2);
        return leave();
    }
    if (state == 2) {
        const u32 step = c.call(p_mnk::f_0601612A, 0xAA, s + 16);
        if (i32(step) >= 0) {
            if (step & 1) {
                // The 64 is an argument passed on the emulated stack; the caller removes it
                // afterwards by adding 4 to r15.
                push(ctx, 64);
                c.call(p_mnk::f_060322D0, 0xC4, s + 16, ld32(kPatterns + 4 * v), 0, 256);
                ctx.r[15] += 4;
            }
        } else {
            // With 3 cycles the count goes 2, 1, 0: two restarts, then back to waiting. A command
            // byte of 0 ends the run early, at the close of the current cycle. If the byte is
            // still positive on the next call, state 1 starts a new run.
            const u32 left = ld16(s + at::kCycles) - 1;
            st16(s + at::kCycles, left);
            if (i32(exts16(left)) > 0 && ld8(command) != 0) {
                start_script(0xF2);
            } else {
                st8(status, 0);
                set_state(1);
                st16(s + at::kPattern, 0);
                st8(s + at::kFlags, 0);
            }
        }
        next = Next::hit;
    } else if (state == 3 || state == 4) {
        if (state == 3) {
            set_state(4);
            st16(s + at::kStepTimer, 1);
            st16(s + at::kBursts, (c.random(0x134) & 3) + 3);
            st8(s + at::kFlags, 0);
            st8(status, 0xFF);
            st16(s + at::kColour, ld16(s + at::kBaseColour));
        }
        // The old value is tested, so the initial 1 lets one call pass and bursts on the second.
        // Bursts start at 3 to 6, one fragment attempt each; the expiry that finds the count at 0
        // does the final break-up instead.
        const u32 timer = ld16(s + at::kStepTimer);
        st16(s + at::kStepTimer, timer - 1);
        if ((timer & 0xFFFF) == 0) {
            const u32 bursts = ld16(s + at::kBursts);
            st16(s + at::kBursts, bursts - 1);
            if ((bursts & 0xFFFF) != 0) {
                st16(s + at::kStepTimer, c.random(0x17A) & 3);
                const u32 f = c.call(p_mnk::f_0602B58E, 0x18E, s + 16, kFragment, 320, 64);
                if (f != 0) {
                    st32(f + 0x48, 0);
                    st32(f + 0x44, 0);
                    st32(f + at::kVelocity, 0);
                }
            } else {
                c.call(p_mnk::f_060320C0, 0x1B6, s + 16, kFinalList, 320, 64);
                st16(s + at::kPattern, ld16(kWreckPatterns + 2 * v));
                st32(s + at::kOffsetY, 0);
                st32(s + at::kOffsetX, 0);
                set_state(5);
                // The parent is switched to phase 11 whatever it was doing, and gets a word chosen
                // by variant to go with it.
                st8(boss + p_mnk::slot::kPhase, kBossPartLost);
                st16(boss + at::kBossWord, ld16(kBossWords + 2 * v));
            }
        }
    } else if (state != 5) {
        next = Next::hit;
    }

    if (next == Next::hit) {
        st16(s + at::kDepthOrder, ld16(boss + at::kDepthOrder) + 1);
        // Below part level 3, or with the parent at phase 17 or later, the other hit routine runs
        // and its result is dropped, so the pod can neither be destroyed nor obey a negative
        // command.
        if (i32(ld32(kPartGroupLevel)) < kDamagePhase ||
            ld8(boss + p_mnk::slot::kPhase) >= kBossUntouchable) {
            c.call(p_mnk::f_06027C02, 0x216, s, kHitRecord);
        } else if (i32(c.call(p_mnk::f_06027A2E, 0x22C, s, kHitRecord)) < 0) {
            c.call(p_mnk::f_0602A246, 0x23A, s, kPoints);
            // State 3 takes effect on the next call; this one still draws the pod. The
            // self-destruct branch below reaches the same state without the 20000 points call.
            set_state(3);
        } else if (ld8(s + p_mnk::slot::kPhase) < 3 && i32(lds8(command)) < 0) {
            set_state(3);
        }
    }
    st16(s + at::kHeading, ld16(boss + at::kHeading));
    ctx.r[4] = s + 16;
    // Registers and return address are restored before the jump, so the draw routine returns
    // straight to this routine's caller. Its argument in r4 survives because restore does not
    // touch that register.
    restore();
    jump(ctx, p_mnk::f_0600F1BC);
}

} // namespace p_stg_s
