// The launcher part riding on its parent, and the blend of the launcher
// parts' shared model. Unseen until the stage's level rises and the launcher
// command turns positive, it opens the model, launches volleys from four part
// lists and another list on a timer of its own, and closes again when the
// command falls to 0. Destroyed, or told to end while open, it sets the
// command to -1, bursts into fragments and ends with a list of aimed shots.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// Moves a launcher part through a cycle of closed, opening, open and closing, steered by one
// command word that the parts share: positive opens and fires, 0 closes, negative ends. Several
// phases run on into the next within one call, and the open phases finish in attack(), which holds
// the timed spawn and the hit test. Opening and closing set an amount from 0 to 256 that the blend
// routine turns into the shared model's words. Each phase reports whether to draw, and the drawing
// is a tail call after the registers are restored.
Routine r_060E3E5E{module, 0x060E3E5E, f_060E3E5E, 63};
Routine r_060E3F20{module, 0x060E3F20, f_060E3F20, 434};

namespace {
namespace f = launcher;
// The ten halfwords of the table end at 0x060E3F8C, which is the base plus 40, the offset of the
// first case.
constexpr u32 kLauncherCases = 0x060E3F78, kLauncherCaseBase = 0x060E3F64, kLauncherPhases = 10;
constexpr u16 kLauncherCaseOffsets[kLauncherPhases] = {40, 92, 110, 148, 214, 324, 412, 420, 474, 508};
constexpr u32 kLauncherHitPoints = 0x060ECA8C, kLauncherHitBlock = 0x060ECAEC, kLauncherVolleys = 0x060F5658;
constexpr u32 kLauncherTimedList = 0x060ECF54, kLauncherShots = 0x060ED41C, kLauncherFragment = 0x060ED664;
constexpr u32 kKindLauncher = 116, kOpenSound = 0x804D, kOpen = 256, kDrawBias = 0xFFFA0000;
constexpr u32 kSpawnFirst = 256, kSpawnDown = 0xFFFF8040, kShotFirst = 320, kShotSlots = 64;

enum class End { draw, unseen };

struct Launcher {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    u32 rec() const { return obj + f::kRecord; }
    i32 command() const { return i32(ld32(kLauncherCommand)); }
    u32 scale(u32 a, u32 b, u32 at) const { return c.call(p_stv::f_06027BEC, at, a, b); }
    void blend(u32 t, u32 at) const {
        ctx.r[4] = t;
        c.bare(f_060E3E5E, at);
    }
    void spawn(u32 list, u32 at) const {
        c.call5(p_stv::f_0602F07E, at, obj, list, 0, kSpawnFirst, kSpawnDown);
    }
    // True when the signed word had run out (was negative) before its decrement.
    bool run_out(u32 field) const { return count_down(obj + field) < 0; }

    End set_up() const {
        st8(obj + f::kKind, kKindLauncher);
        c.prepare_record(rec(), 0x3C);
        st8(obj + f::kHitMask, 2);
        st16(obj + f::kHitShape, 54);
        st8(obj + f::kHitFlags, 0);
        c.call(p_stv::f_06027B5C, 0x50, obj, kLauncherHitPoints);
        st16(obj + f::kPattern, 108);
        blend(0, 0x5E);
        st8(obj + f::kPhase, 1);
        // With the fight level above 0 and a positive command, set-up passes through waiting and
        // closed, and reaches the opening phase in its first call.
        return waiting();
    }
    End waiting() const {
        if (ld32(kFightLevel) == 0) return End::unseen;
        st8(obj + f::kPhase, 2);
        return closed();
    }
    End closed() const {
        if (command() == 0) return End::unseen;
        // A part that is shut is simply freed, without the fragments and shots of an open one.
        if (command() < 0) {
            st8(obj + f::kKind, 0);
            return End::unseen;
        }
        st16(obj + f::kOpenAmount, 0);
        st16(obj + f::kOpenSpeed, 0);
        c.call(p_stv::f_06011B44, 0x9E, kOpenSound);
        st8(obj + f::kPhase, 3);
        return End::draw;
    }
    End opening() const {
        // The speed grows by 3 a call, so the amount goes 3, 9, 18 and so on; it is 234 after
        // twelve calls and 273 on the thirteenth, which is cut back to 256.
        st16(obj + f::kOpenSpeed, ld16(obj + f::kOpenSpeed) + 3);
        st16(obj + f::kOpenAmount, ld16(obj + f::kOpenAmount) + ld16(obj + f::kOpenSpeed));
        if (i32(lds16(obj + f::kOpenAmount)) > i32(kOpen)) {
            st16(obj + f::kOpenAmount, kOpen);
            st16(obj + f::kSpawnTimer, scale(40, 10, 0xDA));
            st16(obj + f::kVolleyDelay, scale(40, 20, 0xE6));
            st8(obj + f::kPhase, 4);
        }
        blend(lds16(obj + f::kOpenAmount), 0xF6);
        return End::draw;
    }
    End open() const {
        // Returns before attack(), so from here until the part is fully open again no hit is
        // tested.
        if (command() == 0) {
            st8(obj + f::kPhase, 6);
            return End::draw;
        }
        // The command is tested first so that the delay runs only while it is positive. A delay of
        // 20 is over on the 22nd such call, when the old value reads -1.
        if (command() > 0 && run_out(f::kVolleyDelay)) {
            st16(obj + f::kVolleyCount, 0);
            const u32 v = scale(4, 1, 0x12A);
            st8(obj + f::kShotInterval, v);
            st8(obj + f::kShotTimer, v);
            st8(obj + f::kPhase, 5);
        }
        return attack();
    }
    End volley() const {
        if (c.call(p_stv::f_0602824C, 0x152, obj) == 0) {
            const u32 n = ld16(obj + f::kVolleyCount);
            // The count goes from 0 to 4, so a volley is five spawns from lists 0, 1, 2, 3 and 0
            // again. A command of 0 is not looked at here, and the volley finishes before the part
            // closes.
            st16(obj + f::kVolleyCount, n + 1);
            spawn(ld32(kLauncherVolleys + 4 * (n & 3)), 0x17E);
            if (i32(lds16(obj + f::kVolleyCount)) > 4) {
                st16(obj + f::kVolleyDelay, scale(105, 67, 0x192));
                st8(obj + f::kPhase, 4);
            }
        }
        return attack();
    }
    End closing() const {
        // With the speed growing by 2 from 0, the amount falls from 256 to 16 in fifteen calls,
        // and the sixteenth would take off 32.
        st16(obj + f::kOpenSpeed, ld16(obj + f::kOpenSpeed) + 2);
        const i32 left = i32(lds16(obj + f::kOpenAmount)) - i32(lds16(obj + f::kOpenSpeed));
        // Stopping at 0 keeps a negative amount out of the blend and lets the test for 0 below
        // succeed.
        st16(obj + f::kOpenAmount, left > 0 ? u32(left) : 0);
        blend(lds16(obj + f::kOpenAmount), 0x1C6);
        if (ld16(obj + f::kOpenAmount) == 0) st8(obj + f::kPhase, 2);
        return End::draw;
    }
    End destroyed() const {
        st16(obj + f::kDeathTimer, 40 + c.unsigned_remainder(c.random(0x1E2), 10, 0x1EA));
        // Zero makes the first fragment come out in this same call.
        st8(obj + f::kShotTimer, 0);
        // The word is shared, so other open parts go to their own burst and closed ones free
        // themselves.
        st32(kLauncherCommand, 0xFFFFFFFF);
        st8(obj + f::kPhase, 9);
        return bursting();
    }
    End bursting() const {
        // A death timer of 40 allows 41 passes of fragments; the next one fires the closing shots
        // and frees the part.
        if (run_out(f::kDeathTimer)) {
            c.call(p_stv::f_0602EBDC, 0x21A, rec(), kLauncherShots, kShotFirst, kShotSlots);
            st8(obj + f::kKind, 0);
            return End::unseen;
        }
        const u32 wait = ld8(obj + f::kShotTimer);
        st8(obj + f::kShotTimer, wait - 1);
        if (wait != 0) return End::draw;
        const u32 g = c.call(p_stv::f_0602826E, 0x23E, rec(), kLauncherFragment, kShotFirst, kShotSlots);
        // The velocity is written only when a fragment was made, as a result of 0 would send the
        // copy to address 0x40.
        if (g != 0) copy_longs(g + 0x40, kFragmentVelocity, 12);
        // A wait of 1 to 3 puts the next fragment two to four calls later, since the old value
        // must read 0.
        st8(obj + f::kShotTimer, c.unsigned_remainder(c.random(0x25A), 3, 0x262) + 1);
        return End::draw;
    }
    End attack() const {
        // The spawn timer stands still unless the command is positive, as the second test is then
        // not reached.
        if (command() > 0 && run_out(f::kSpawnTimer)) {
            spawn(kLauncherTimedList, 0x2B2);
            const u32 base = scale(80, 50, 0x2BE);
            st16(obj + f::kSpawnTimer, base + c.unsigned_remainder(c.random(0x2C4), 20, 0x2CC));
        }
        const bool hit = i32(c.call(p_stv::f_06024826, 0x2DA, obj, kLauncherHitBlock)) < 0;
        // Comes after open() or volley() has set its phase, so a hit on the same call overrides
        // that choice.
        if (hit || command() < 0) st8(obj + f::kPhase, 8);
        return End::draw;
    }
    End dispatch(int index) const {
        switch (index) {
        case 0:
            return set_up();
        case 1:
            return waiting();
        case 2:
            return closed();
        case 3:
            return opening();
        case 4:
            return open();
        case 5:
            return volley();
        case 6:
            st16(obj + f::kOpenSpeed, 0);
            st8(obj + f::kPhase, 7);
            return closing();
        case 7:
            return closing();
        case 8:
            return destroyed();
        // Phase 9 ends up here, the only index left once the cases above are taken.
        default:
            return bursting();
        }
    }
};

} // namespace

// Sets each word between its closed and open value in proportion to t, where 0 is closed and 256
// open. The shift is done on a signed product so that shrinking values work: from 100 to 60 at t =
// 128, 128 * -40 is -5120, shifted to -20, which gives 80.
void f_060E3E5E(SH2Context& ctx) {
    enter(ctx, r_060E3E5E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const u32 t = ctx.r[4];
    for (u32 i = 0; i < kLauncherModelParts; i++) {
        const u32 a = lds16(kLauncherClosed + 2 * i), b = lds16(kLauncherOpen + 2 * i);
        st16(kLauncherModelWords + kLauncherModelStride * i, a + u32(i32(t * (b - a)) >> 8));
        if ((i & 1) != 0) branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_060E3F20(SH2Context& ctx) {
    enter(ctx, r_060E3F20);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E3F20.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const Launcher l{ctx, c, obj};
    bool draw = false, jumped = false;
    if (c.call(p_stv::f_06013B9E, 0x14, obj) == 0xFFFFFFFF) {
        st8(obj + f::kKind, 0);
    } else {
        const u32 phase = ld8(obj + f::kPhase);
        // A phase of 10 or more bypasses the table and gets attack() alone. Below that, the offset
        // in the game's table is matched against the known cases, and a negative index means that
        // none fits.
        int index = -1;
        if (phase >= kLauncherPhases)
            draw = l.attack() == End::draw;
        else if ((index = case_index(kLauncherCases, phase, kLauncherCaseOffsets, kLauncherPhases)) >= 0)
            draw = l.dispatch(index) == End::draw;
        else
            jumped = true;
        if (jumped) {
            // An offset that names none of the cases: the game's jump goes there.
            branch_poll(ctx, tm);
            call_via(ctx, kLauncherCaseBase + lds16(kLauncherCases + 2 * phase), c.ret(0x30));
        }
    }
    // Registers are restored before the draw, because the tail call returns straight to this
    // routine's caller.
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    if (draw) return c.tail_call(p_stv::f_0600E8B8, obj + f::kRecord, kDrawBias);
    rts(ctx);
}

} // namespace p_arcade_6
