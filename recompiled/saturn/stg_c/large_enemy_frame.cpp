// The stage's large enemy (kind 127): its frame, the phase dispatch through
// the jump table in the image, its set-up with its part objects, the tail
// that ages, banks, moves and draws it and sheds fragments, and its two
// exits, whose end starts the stage-end sequence.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_weapons/ship_flight.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/stg_c/large_enemy.h"
#include "recompiled/saturn/stg_c/stg_c_memory.h"

namespace p_stg_c {

// Its own instructions and those of the fragment step before its entry.
Routine r_060E3D88{module, 0x060E3D88, f_060E3D88, 856};

namespace large_enemy {
namespace {
constexpr u32 kKindByte = 127;
// Holds one signed halfword per phase, an offset from kPhaseBase. The 17 entries end at 0x060E3DC8
// + 34 = 0x060E3DEA, which is kPhaseBase + 42, the start of the set-up phase.
constexpr u32 kPhaseTable = 0x060E3DC8, kPhaseBase = 0x060E3DC0, kPhaseCount = 17;
constexpr u32 kPartList = 0x060E619C, kFragment = 0x060E6970;
constexpr u32 kFragmentCountdown = 150, kRecordCount = 157, kRecord = 188;
constexpr u32 kWindowEffect = 0x06014F54, kStageEnd = 0x06014CC4;
constexpr u32 kStageEndFlag = 0x20, kPlayerFlags = 0x060C5524;
constexpr u32 kFarAway = 0x01F40000; // 500.0

// A view of the enemy at address s. The phase methods return an After that tells the entry how to
// leave: tail runs the common closing steps, removal runs removal() in their place, and done just
// returns.
struct Enemy {
    const OverlayCode& c;
    u32 s;

    void phase(u32 p) const { st8(s + part::kPhase, p); }
    u32 call_at(SH2Fn fn, u32 at) const { return c.call(fn, site(at), s); }

    After set_up() const {
        st8(s + part::kKind, kKindByte);
        // A zero result ends the set-up: the kind byte goes back to 0, and done keeps the
        // half-filled enemy out of the tail.
        if (c.call(p_mnk::f_06017716, site(0x060E3DF2), s, 1) == 0) {
            st8(s + part::kKind, 0);
            return After::done;
        }
        c.call(p_mnk::f_0602AE7C, site(0x060E3E02), s, kHitPointTable);
        call_at(p_mnk::f_0602AD64, 0x060E3E08);
        st8(s + 16, 120);
        st16(s + part::kDrawFlags, 160);
        st32(s + part::kZ, 0);
        st32(s + part::kX, 0);
        st32(s + part::kY, 0xFE700000);
        st32(s + part::kGraphics, 0x060E7F04);
        st16(s + 20, 1);
        st16(s + part::kColour, 0x700);
        st16(s + part::kBaseColour, 0x700);
        st16(s + part::kSize, 0x100);
        st16(s + part::kHeading, 0);
        st16(s + 142, 9);
        st8(s + 145, 0);
        st8(s + 144, 0);
        st16(s + 158, 0x7000);
        st8(s + kFragmentCountdown, 10);
        st32(s + 84, 0x000A0000);
        for (u32 f : {kAge, kAgeLevel, kPartLoss, kRetarget})
            st16(s + f, 0);
        st16(kEnemyState, 0);
        c.call(p_mnk::f_06015654, site(0x060E3E72), s, 4);
        // This is the target pick that the selector f_060E360E uses for mode 0. The speed limit
        // and, further down, the re-target time are then set by hand.
        call_at(f_060E33C2, 0x060E3E76);
        st16(s + kSpeedLimit, 0x180);
        SH2Context& ctx = c.ctx;
        // The fifth argument goes on the stack, and the addition to r15 after the call drops it
        // again. Without that the frame pops would read the wrong words.
        push(ctx, 24);
        c.call(p_mnk::f_060327A8, site(0x060E3E8C), s, kPartList, 0, 232);
        ctx.r[15] += 4;
        // This helper takes its operands in r0 to r2, outside the usual argument registers. The
        // record pointer is loaded again afterwards because r1 need not survive the call.
        ctx.r[1] = ld32(s + kRecord);
        ctx.r[2] = s + 16;
        ctx.r[0] = 96;
        c.call(p_mnk::f_060568D8, site(0x060E3E9E));
        st16(ld32(s + kRecord) + 6, 0x8080);
        st16(s + kRetarget, 120);
        for (u32 f : {kCommandBurst, kCommandTurret, kAge, kCommandGun, kCommandChain})
            st16(s + f, 0);
        st16(kBossDamageStage, 0);
        call_at(f_060E3A74, 0x060E3EC0);
        for (u32 f : {50u, 44u, kDriven, kDepthRate})
            st16(s + f, 0);
        phase(1);
        return After::tail;
    }

    bool far_away() const {
        return i32(c.call(p_mnk::f_06056D1C, site(0x060E4356), ld32(s + part::kY))) > i32(kFarAway);
    }
    void exit_step(u32 x_at, u32 y_at) const {
        c.call(p_mnk::f_06016FAA, site(x_at), s + 16);
        c.call(p_mnk::f_06017238, site(y_at), s + 16);
    }
    After remove() const {
        st8(s + part::kKind, 0);
        return After::removal;
    }

    // Runs straight on into the first exit step. Target coordinates are whole numbers in
    // halfwords, so -500 here corresponds to -500.0 in the 16.16 position.
    After short_exit_set_up() const {
        phase(16);
        st16(s + kTargetY, u32(-500));
        st16(s + kTargetX, 0);
        st32(s + kStepX, 0x300);
        st32(s + kStepY, 0x200);
        st16(s + kSpeedLimit, 0x300);
        st16(kEnemyState, 1);
        return short_exit();
    }
    After short_exit() const {
        if (far_away()) {
            c.call(p_mnk::f_0603B0F2, site(0x060E4362), u32(-1));
            return remove();
        }
        exit_step(0x060E436E, 0x060E4376);
        return After::tail;
    }

    // Reuses kRetarget as the exit timer. It is set to 240 and the first step runs in this same
    // call, so the count of 1 comes on the 240th pass unless the wait at 30 holds it back.
    After timed_exit_set_up() const {
        if (ld32(kShipAreaLock) == 0) call_at(p_mnk::f_0601D9A0, 0x060E43BE);
        st32(s + kStepX, 0x300);
        st32(s + kStepY, 0x200);
        st16(s + kDepthRate, 0);
        st16(s + kSpeedLimit, 0x300);
        st16(s + kTargetY, 1000);
        st16(s + kRetarget, 240);
        phase(14);
        c.call(p_mnk::f_0603B0F2, site(0x060E43E8), 0);
        st16(kEnemyState, 0xFFFF);
        return timed_exit();
    }
    After timed_exit() const {
        const u32 count = lds16(s + kRetarget);
        st16(s + kRetarget, count - 1);
        if (count == 1) return remove();
        // While the call returns 0 the decrement is undone (30 to 29 and back to 30), so the next
        // pass tries again and the removal is put off by as many passes.
        if (count == 30 && c.call(p_mnk::f_06007C38, site(0x060E4426), kWindowEffect, 0, 7) == 0)
            st16(s + kRetarget, ld16(s + kRetarget) + 1);
        if (count == 100 && ld32(kShipAreaLock) == 0) st32(kShipAreaIndex, 1);
        if (i32(c.call(p_mnk::f_06056D1C, site(0x060E4438), ld32(s + part::kY))) > i32(kFarAway))
            return remove();
        // The rate grows by 3 before it is subtracted, so the first passes take off 3, 6 and 9, 18
        // in total. A result below zero, read as signed, is held at 0.
        st16(s + kDepthRate, ld16(s + kDepthRate) + 3);
        st16(s + kDriven, ld16(s + kDriven) - ld16(s + kDepthRate));
        if (i32(lds16(s + kDriven)) < 0) st16(s + kDriven, 0);
        exit_step(0x060E446C, 0x060E4474);
        return After::tail;
    }

    void removal() const {
        if (ld32(kShipAreaLock) == 0) st32(kShipAreaIndex, 2);
        c.call(p_mnk::f_06007C38, site(0x060E4530), kStageEnd, 0, 7);
        st16(kPlayerFlags, ld16(kPlayerFlags) | kStageEndFlag);
    }

    void tail() const {
        st16(s + kAge, ld16(s + kAge) + 1);
        const u32 vx = ld32(s + part::kVelocityX);
        // The signed shift keeps the direction of travel: a velocity of 0x8000 gives 0x400, and
        // 0x10000 gives 0x800, the same as the limit passed with it. Slower drift aims the heading
        // back at 0, with 128 in place of 48.
        if (i32(c.call(p_mnk::f_06056D1C, site(0x060E4482), vx)) >= 0x1000) {
            const u32 bank = c.call(p_mnk::f_0602AE22, site(0x060E44E4), u32(i32(vx) >> 5), 0x800);
            c.call(p_mnk::f_0602B358, site(0x060E44F0), s + part::kHeading, bank, 48);
        } else {
            c.call(p_mnk::f_0602B358, site(0x060E4494), s + part::kHeading, 0, 128);
        }
        call_at(p_mnk::f_060163D8, 0x060E44F6);
        call_at(p_mnk::f_060156A0, 0x060E44FC);
        c.call(p_mnk::f_0600F03E, site(0x060E4504), s + 16);
    }

    // The routine before the entry that the tail branches to: it returns to
    // the handler's caller.
    void fragments() const {
        SH2Context& ctx = c.ctx;
        push(ctx, ctx.r[14]);
        push(ctx, ctx.pr);
        ctx.r[14] = s;
        const u32 left = ld8(s + kFragmentCountdown);
        st8(s + kFragmentCountdown, left - 1);
        if (left == 0) {
            const u32 f = c.call(p_mnk::f_0602B58E, site(0x060E3D34), s + 16, kFragment, 0x140, 64);
            if (f != 0) {
                st16(f + part::kHeading, 0x8000);
                st16(f + part::kSpeed, 0x300);
                st16(f + part::kFlags, 0x100);
            }
            ctx.r[1] = c.call(p_mnk::f_0605B91E, site(0x060E3D54));
            ctx.r[0] = 5;
            // The draw modulo 5 plus 3 gives 3 to 7, and a fragment is due on the pass that finds
            // 0, so the next one comes 4 to 8 passes later. The reload happens even when no object
            // was obtained.
            st8(s + kFragmentCountdown, c.call(p_mnk::f_060567B8, site(0x060E3D5C)) + 3);
        }
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
        rts(ctx);
    }
};

void pop_frame(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    for (int i = 8; i <= 14; i++)
        ctx.r[i] = pop(ctx);
}
} // namespace
} // namespace large_enemy

void f_060E3D88(SH2Context& ctx) {
    using namespace large_enemy;
    const OverlayCode c(ctx, r_060E3D88);
    for (int i = 14; i >= 8; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    const Enemy e{c, ctx.r[14] = ctx.r[4]};
    const u32 p = ld8(e.s + part::kPhase);
    After after = After::tail;
    if (p < kPhaseCount) {
        const u32 offset = lds16(kPhaseTable + 2 * p);
        switch (offset) {
        case 42:
            after = e.set_up();
            break;
        case 1396:
            after = e.short_exit_set_up();
            break;
        case 1430:
            after = e.short_exit();
            break;
        case 1524:
            after = e.timed_exit_set_up();
            break;
        case 1586:
            after = e.timed_exit();
            break;
        default:
            // combat_block returns false for an offset it does not handle. Control then jumps to
            // that address in the image with the saved registers still on the stack.
            if (!combat_block(c, e.s, offset, after)) {
                branch_poll(ctx, c.tm);
                return jump_via(ctx, kPhaseBase + offset);
            }
        }
    }
    if (after == After::removal) e.removal();
    if (after != After::tail) {
        pop_frame(ctx);
        return rts(ctx);
    }
    // The frame comes off before the fragment step, which pushes two words of its own and whose
    // return therefore leads out of the handler. e.s still holds the enemy's address once r14 has
    // been restored.
    e.tail();
    pop_frame(ctx);
    ctx.r[4] = e.s;
    branch_poll(ctx, c.tm);
    e.fragments();
}

} // namespace p_stg_c
