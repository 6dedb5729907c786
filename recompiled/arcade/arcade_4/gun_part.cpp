// A gun part of the stage 2 boss: rides its parent and swivels against the
// parent's heading as the boss's part command says (rest, random sweeps,
// volleys by rank, tracking, tracking with shot groups from two alternating
// muzzles), flashes with the parent, and at the boss's end breaks off with a
// last shot group and debris, spins away and becomes the standard explosion.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_4 {

Routine r_060E1E24{module, 0x060E1E24, f_060E1E24, 481};

namespace {
namespace f = slot;
using p_stv::enemies_a::kFrameCounterWord;
using p_stv::kGameProgress;
constexpr u32 kGunKind = 120, kGunColour = 0x2100, kFlashColour = 0x0500, kBreakSound = 69;
constexpr u32 kTurnTarget = 90, kTurn = 92, kDistance = 116, kDirection = 118, kRate = 120;
// The word at kCounter changes meaning with the phase: frames left in a sweep hold or volley
// pause, or the number whose low bit picks the muzzle in shot_group(). Each phase change that
// needs it must load it first.
constexpr u32 kCounter = 122, kGroupCountdown = 124, kSpin = 128, kFlight = 130;
constexpr u32 kBreakOffPhase = 11;
// The table holds signed 16-bit offsets from kPhaseBase, which lies six bytes below the table
// itself. Thirteen entries cover phases 0 to 12.
constexpr u32 kPhaseTable = 0x060E1E94, kPhaseBase = 0x060E1E8E, kPhases = 13;
constexpr u32 kDeathShots = 0x060E6210;

// tail turns the gun with its parent and draws it, spin_tail draws it with the heading that
// flight() has set, and exit gives the slot to the explosion without the tail.
enum class Next { tail, spin_tail, exit };

// Each phase method reads the shared command word, stores fields in the slot and perhaps a new
// phase, which is dispatched on the next frame. The turning itself happens in tail(), after the
// phase body, so on_target() sees the result of the previous frame's turn.
struct Gun {
    SH2Context& ctx;
    const Calls& c;
    u32 obj, parent;

    // Sign extension is needed for the entry routine's comparison with -1.
    i32 command() const { return i16(ld16(kBossPartCommand)); }
    void phase(u32 p) const { st8(obj + f::kPhase, p); }
    bool on_target() const { return ld16(obj + kTurn) == ld16(obj + kTurnTarget); }
    // A random number drawn with the given longs stacked around the call.
    u32 random_stacked(std::initializer_list<u32> longs, u32 at) const {
        for (u32 v : longs)
            push(ctx, v);
        const u32 r = c.random(at);
        // The stacked longs are dropped unread, four bytes each, so the stack pointer is back
        // where it was before the first push.
        ctx.r[15] += 4 * u32(longs.size());
        return r;
    }
    // A countdown word: false while its value before the step was not negative.
    bool ran_out(u32 field) const {
        // The test uses the value from before the decrement, so a start of n gives n + 1 false
        // results and then true. Starting at 2, the calls see 2, 1 and 0 and return false; the
        // fourth sees 0xFFFF, which is negative, and returns true.
        const u32 t = ld16(obj + field);
        st16(obj + field, t - 1);
        return i16(t) < 0;
    }

    void set_up() const {
        st8(obj + f::kKind, kGunKind);
        st16(obj + f::kDrawFlags, 0x00A0);
        st16(obj + f::kColour, kGunColour);
        st16(obj + f::kBaseColour, kGunColour);
        st32(obj + f::kDrawData, kBossDrawData);
        st16(obj + f::kPattern, 9);
        st16(obj + f::kScale2, 0x0180);
        st16(obj + 142, 0);
        st8(obj + f::kHitKinds, 0);
        st8(obj + f::kScoreFlags, 0);
        phase(1);
    }

    // Phase 1 is the hub that the working phases return to when the command no longer suits them.
    // Command 0 stays here and brings the gun back in line with the parent at rate 64; a value
    // outside 0 to 4 leaves target, rate and phase as they are.
    void obey() const {
        switch (command()) {
        case 0:
            st16(obj + kTurnTarget, 0);
            st16(obj + kRate, 64);
            break;
        case 1: phase(2); break;
        case 2:
            st16(obj + kRate, 256);
            phase(7);
            break;
        case 3:
            // The frame counter's parity decides which muzzle fires first. The countdown of 1
            // makes ran_out() fail twice, so the first group comes on the third run of
            // shot_group().
            st16(obj + kCounter, ld16(kFrameCounterWord) & 1);
            st16(obj + kGroupCountdown, 1);
            phase(9);
            break;
        case 4: phase(4); break;
        default: break;
        }
    }

    void sweep_pick() const {
        if (command() != 1) return phase(1);
        // Taking away 0x1800, half of the 0x3000 passed in, makes the target signed: a result of
        // 0x1800 points along the parent's heading, and 0 gives -0x1800 to one side.
        st16(obj + kTurnTarget, c.call_r1_r0(p_stv::f_060532BC, 0x11E, c.random(0x114), 0x3000) - 0x1800);
        // The mask gives 0 to 15, which with the way ran_out() counts means 2 to 17 runs on target
        // before the next pick.
        st16(obj + kCounter, random_stacked({obj + kCounter}, 0x12C) & 15);
        st16(obj + kRate, (c.random(0x13C) & 0xFF) + 0x0180);
        phase(3);
    }

    void sweep_hold() const {
        // The short circuit matters: the hold starts counting only once the gun has reached its
        // target, however long the turn takes.
        if (on_target() && ran_out(kCounter)) phase(2);
    }

    void volley_aim() const {
        // The target lies between -0x0800 and 0x07FF around the parent's heading, and the rate
        // below it between 128 and 383.
        st16(obj + kTurnTarget, (c.random(0x14E) & 0x0FFF) - 0x0800);
        st16(obj + kRate, (c.random(0x164) & 0xFF) + 128);
        phase(5);
        // This check comes last so that a changed command overrides phase 5. The target and rate
        // just picked stay in the slot, and tail() still turns by them this frame.
        if (command() != 4) phase(1);
    }

    void volley() const {
        if (on_target()) {
            // The mask keeps only bits 8 to 11, so the base is one of sixteen values from -0x0700
            // to 0x0800 in steps of 0x0100.
            const u32 base = (c.random(0x18A) & 0x0F00) - 0x0700;
            // The table holds one list address per 32 steps of game progress: progress 70 gives
            // index 2, eight bytes in.
            const u32 list = ld32(kGunVolleys + 4 * (ld32(kGameProgress) >> 5));
            c.call5(p_stv::f_0602F07E, 0x1AA, obj, list, base, 256, 128);
            const u32 w = c.call(p_stv::f_06027BEC, 0x1B6, 120, 70);
            // The mask is applied after the sum, so w shifts the random value but the pause stays
            // within 0 to 63. With 50 from the random number and a w of 70, the sum 120 becomes
            // 56.
            st16(obj + kCounter, (random_stacked({obj + kCounter, w}, 0x1C2) + w) & 63);
            phase(6);
        }
        if (command() != 4) phase(1);
    }

    void volley_pause() const {
        // The order of these two lines lets a changed command win over the return to phase 4.
        if (ran_out(kCounter)) phase(4);
        if (command() != 4) phase(1);
    }

    void shot_group() const {
        // There is no return here: a group that is due still goes out on the frame in which the
        // command changes.
        if (command() != 3) phase(1);
        if (!ran_out(kGroupCountdown)) return;
        // The number advances only when a group is fired, so its low bit switches muzzle from
        // group to group, whatever the delay between them.
        const u32 k = ld16(obj + kCounter);
        st16(obj + kCounter, k + 1);
        // These two longs travel on the stack, and the eight bytes are taken off again after the
        // call.
        push(ctx, 64);
        push(ctx, 256);
        c.call(p_stv::f_0602F132, 0x22A, obj, ld32(kGunShotGroups + 4 * (ld32(kGameProgress) >> 4)),
               ld32(kGunMuzzles + 4 * (k & 1)), 0xFFFF8000);
        ctx.r[15] += 8;
        st16(obj + kGroupCountdown, c.call(p_stv::f_06027BEC, 0x23C, 40, 20));
    }

    void track() const {
        const i32 cmd = command();
        if (cmd != 2 && cmd != 3) return phase(1);
        if (cmd == 3) phase(9);
        const u32 scratch = ctx.r[15];
        // This is the single long that f_060E1E24 reserves under its saved registers. It is
        // overwritten in place, not pushed, so nothing has to be popped afterwards.
        st32(scratch, obj + 112);
        c.call(p_stv::f_06027DC8, 0x270, obj + f::kX, obj + kDistance, obj + kDirection);
        st16(obj + kDirection, ld16(obj + kDirection) - ld16(parent + f::kHeading));
        const u32 p = lds16(parent + f::kHeading);
        st16(scratch, p);
        st16(obj + kTurnTarget,
             c.call(p_stv::f_06027A60, 0x2A0, lds16(obj + kDirection) - 0x8000, p - 0x1800, p + 0x1800));
    }

    void break_off() const {
        c.call(p_stv::f_0602EB30, 0x2B4, obj + f::kRecord, kDeathShots, 256, 64);
        // Eight passes with two calls each make sixteen calls, with a poll between passes but none
        // after the last.
        for (u32 n = 16;;) {
            c.call(p_stv::f_06028CCC, 0x2BE, obj + f::kX);
            c.call(p_stv::f_06028CCC, 0x2C4, obj + f::kX);
            n -= 2;
            if (n == 0) break;
            branch_poll(ctx, c.tm);
        }
        // In 16.16 fixed point this is a z speed from 0.5 to just under 1.0.
        st32(obj + f::kVelZ, (c.random(0x2D0) & 0x7FFF) + 0x8000);
        const u32 scratch = ctx.r[15];
        // The direction, -0x2000 to 0x1F00 in steps of 0x0100, waits in the reserved long while
        // the other random numbers are drawn, and is read back with its sign for the call below.
        st16(scratch, (c.random(0x2DE) & 0x3F00) - 0x2000);
        st16(obj + kSpin, (c.random(0x2EE) & 127) - 64);
        // The flight lasts 75 to 138 frames, since flight() tests for zero before it ends.
        st16(obj + kFlight, (c.random(0x2FC) & 63) + 75);
        c.call(p_stv::f_06011B44, 0x30A, kBreakSound);
        c.call(p_stv::f_060144C6, 0x318, obj + f::kVelX, lds16(scratch), ld32(obj + f::kVelZ));
        phase(12);
    }

    Next flight() const {
        c.call(p_stv::f_06014380, 0x366, obj);
        const u32 t = ld16(obj + kFlight);
        st16(obj + kFlight, t - 1);
        // Unlike ran_out(), this ends on zero: a count of 75 gives 75 spinning frames and exits on
        // the 76th.
        if (u16(t) == 0) return Next::exit;
        st16(obj + f::kHeading, ld16(obj + f::kHeading) + ld16(obj + kSpin));
        return Next::spin_tail;
    }

    // The body of the phase through the game's jump table; an entry that is
    // none of the bodies is followed as a computed jump.
    bool body(u32 entry, Next& next) const {
        next = Next::tail;
        // The cases are byte offsets from kPhaseBase as read from the phase table, not phase
        // numbers.
        switch (entry) {
        case 32: set_up(); break;
        case 82: obey(); break;
        case 160: sweep_pick(); break;
        case 228: sweep_hold(); break;
        case 272: volley_aim(); break;
        case 338: volley(); break;
        case 426: volley_pause(); break;
        case 464:
        case 928: break;
        case 490:
            // With command 2, shot_group() sets phase 1 and track() still aims on this frame; with
            // command 3, track() stores phase 9 again.
            shot_group();
            track();
            break;
        case 582: track(); break;
        case 680: break_off(); break;
        case 866: next = flight(); break;
        default: return false;
        }
        return true;
    }

    void tail(bool turn) const {
        if (turn) {
            c.call(p_stv::f_060280A8, 0x3A8, obj + kTurn, lds16(obj + kTurnTarget), lds16(obj + kRate));
            // The turn is kept relative to the parent and added to its heading anew each frame, so
            // the gun follows when the parent rotates.
            st16(obj + f::kHeading, ld16(obj + kTurn) + ld16(parent + f::kHeading));
        }
        c.call(p_stv::f_060245D0, 0x3C4, parent + f::kRecord, obj + f::kRecord, kFlashColour);
    }
};
} // namespace

// A frame runs in a fixed order: parent check, end command, phase body, then tail or explosion.
// The frame on the emulated stack must be undone by leave() before control passes to the final
// routine, which returns straight to this routine's caller.
void f_060E1E24(SH2Context& ctx) {
    enter(ctx, r_060E1E24);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E1E24.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    auto leave = [&] {
        ctx.r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    };
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 parent = ctx.r[13] = ld32(obj + f::kParent);
    const Gun g{ctx, c, obj, parent};
    // Phases 11 and 12 skip this check, so a part that is breaking off can outlive its parent.
    if (ld8(obj + f::kPhase) <= 10) {
        if (c.call(p_stv::f_06013D98, 0x14, obj) == 0xFFFFFFFF) {
            st8(obj + f::kKind, 0);
            leave();
            return rts(ctx);
        }
        // The phase is read again below, so the break-off starts on the same frame as the command.
        if (g.command() == -1) g.phase(kBreakOffPhase);
    }
    Next next = Next::tail;
    const u32 phase = ld8(obj + f::kPhase);
    if (phase < kPhases) {
        const u32 entry = lds16(kPhaseTable + 2 * phase);
        // The frame is deliberately still on the stack here, and r13 and r14 hold parent and
        // object for the code that is jumped to.
        if (!g.body(entry, next)) return jump_via(ctx, kPhaseBase + entry);
    }
    if (next == Next::exit) {
        leave();
        ctx.r[4] = kStandardExplosion;
        ctx.r[5] = obj;
        return jump(ctx, p_stv::f_06005F68);
    }
    g.tail(next == Next::tail);
    leave();
    ctx.r[4] = obj + f::kRecord;
    jump(ctx, p_stv::f_0600ECAA);
}

} // namespace p_arcade_4
