// Two stage objects: the launcher part, which rides on its parent facing
// away from it and launches one group at the marked entry of its animation,
// and the seeker, which slows while it steers by the nearest player, homes
// in for a few frames and flies on until it leaves the screen.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_5 {

// Two separate routines, each run once per call on the object in r4 and steered by its phase byte.
// The launcher part follows its parent, sends out its group when a script step sets bit 0, and
// then plays on until the script ends. The seeker loads its speeds and distances by game progress,
// slows down in phase 1, homes in and speeds up in phase 2, and coasts in phase 3; a negative side
// value sends it to phase 4 instead, which speeds up without steering. Both free their slot by
// clearing the kind.
Routine r_060E3504{module, 0x060E3504, f_060E3504, 112};
Routine r_060E35E4{module, 0x060E35E4, f_060E35E4, 412};

namespace {
namespace f = part;
namespace s = seeker;
constexpr u32 kKindStageObject = 127, kLaunchFirstSlot = 256, kLaunchSlotsDown = 0xFFFF8040;
constexpr u32 kSeekerSize = 24, kSeekerHitClass = 0x41, kSeekerSound = 74;
} // namespace

void f_060E3504(SH2Context& ctx) {
    enter(ctx, r_060E3504);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E3504.address};
    save(ctx, {14});
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 record = obj + f::kRecord;
    auto leave = [&] {
        restore(ctx, {14});
        rts(ctx);
    };
    if (c.call(p_stv::f_06013EAE, 0x0E, obj) == 0xFFFFFFFF) {
        st8(obj + f::kKind, 0);
        return leave();
    }
    // A half turn in 16 bits: 0x2000 becomes 0xA000, and 0xC000 wraps to 0x4000. It comes before
    // the phases because the launch below reads the turned angle.
    st16(obj + f::kAngle, ld16(obj + f::kAngle) + 0x8000);
    const u32 phase = ld8(obj + f::kPhase);
    if (phase <= 1) {
        if (phase == 0) {
            st8(obj + f::kKind, kKindStageObject);
            c.call(f_060E08D2, 0x36, record);
            st8(obj + f::kScoreFlags, 0);
            st8(obj + f::kPhase, 1);
            c.call(p_stv::f_060141CC, 0x4A, record, kLauncherScript);
        }
        // Phase 0 runs into this step too, so a mark on the first entry is not missed. Moving to
        // phase 2 ends the test, which keeps the launch to a single group.
        if (c.call(p_stv::f_0601417A, 0x54, record) & 1) {
            c.call5(p_stv::f_0602ECDE, 0x7E, record, ld32(progress_row(kLauncherLists, 4, 4)), ld16(obj + f::kAngle),
                    kLaunchFirstSlot, kLaunchSlotsDown);
            st8(obj + f::kPhase, 2);
        }
        restore(ctx, {14});
        return c.tail_call(p_stv::f_0600E63A, record, 0);
    }
    if (phase == 2) {
        // The kind is cleared at the script's end, but the object is still drawn in this last
        // call.
        if (i32(c.call(p_stv::f_0601417A, 0xA2, record)) < 0) st8(obj + f::kKind, 0);
        restore(ctx, {14});
        return c.tail_call(p_stv::f_0600EE28, record, 0);
    }
    leave();
}

void f_060E35E4(SH2Context& ctx) {
    enter(ctx, r_060E35E4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E35E4.address};
    save(ctx, {14, 13});
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 record = obj + f::kRecord;
    auto leave = [&] {
        restore(ctx, {14, 13});
        rts(ctx);
    };
    auto nearest = [&](u32 at) { c.call(p_stv::f_06027DC8, at, obj + f::kX, obj + s::kDistance, obj + s::kAim); };
    auto turn = [&](u32 target, u32 at) { c.call(p_stv::f_06028038, at, obj + s::kHeading, target, lds16(obj + s::kTurn)); };
    auto velocity = [&](u32 at) { c.call(p_stv::f_06014498, at, obj, lds16(obj + s::kHeading)); };
    // The speed is not held at the maximum: with 90, a step of 30 and a maximum of 100, 120 is
    // stored and phase 3 keeps it.
    auto accelerate = [&] {
        const u32 v = lds16(obj + s::kSpeed) + lds16(obj + s::kAcceleration);
        st16(obj + s::kSpeed, v);
        if (i32(exts16(v)) > i32(lds16(obj + s::kMaximum))) st8(obj + f::kPhase, 3);
    };
    auto off_screen = [&] {
        if (c.call(p_stv::f_06014634, 0x24A, obj) != 0xFFFFFFFF) return false;
        st8(obj + f::kKind, 0);
        return true;
    };
    switch (ld8(obj + f::kPhase)) {
    case 0: {
        st8(obj + f::kKind, kKindStageObject);
        c.call(f_060E08D2, 0x22, record);
        c.call(p_stv::f_060141CC, 0x2C, record, kSeekerScript);
        st8(obj + s::kSize, kSeekerSize);
        st8(obj + s::kHitClass, kSeekerHitClass);
        st8(obj + s::kHitFlags, 0);
        st8(obj + s::kPower, ld8(progress_row(kSeekerPowers, 4, 1)));
        st16(obj + s::kFar, ld16(progress_row(kSeekerOuterDistances, 4, 2)));
        const u32 row = progress_row(kSeekerRows, 5, kSeekerRowBytes);
        st16(obj + s::kSpeed, ld16(row));
        // Words 1 to 5 of the row go to five adjacent fields, so word 3, at row + 6, lands at
        // kDeceleration + 4. The fields must keep the order of the row.
        for (u32 i = 1; i < 6; i++)
            st16(obj + s::kDeceleration + 2 * (i - 1), ld16(row + 2 * i));
        // A negative side is kept and selects phase 4; otherwise it is replaced by a random 0 or
        // 1, which later picks the direction of the slant.
        if (i32(lds16(obj + s::kSide)) < 0) {
            st8(obj + f::kPhase, 4);
        } else {
            st16(obj + s::kSide, c.random(0x8C) & 1);
            st8(obj + f::kPhase, 1);
        }
        restore(ctx, {14, 13});
        // Set-up ends with the sound, so the object is neither moved nor drawn until the next
        // call.
        return c.tail_call(p_stv::f_06011B44, kSeekerSound, 0);
    }
    case 1: {
        nearest(0xB0);
        const u32 v = lds16(obj + s::kSpeed) - lds16(obj + s::kDeceleration);
        st16(obj + s::kSpeed, v);
        // Slow enough: the heading snaps to the player's direction without the turn limit, and the
        // count of homing calls for phase 2 is set. The break leaves the velocity as it was for
        // this call.
        if (i32(exts16(v)) <= i32(lds16(obj + s::kMinimum))) {
            st16(obj + s::kHeading, ld16(obj + s::kAim));
            st8(obj + s::kHoming, c.call(p_stv::f_06027BEC, 0xD6, 8, 20));
            st8(obj + f::kPhase, 2);
            break;
        }
        u32 aim = ld16(obj + s::kAim);
        const i32 d = i32(lds16(obj + s::kDistance)), far = i32(lds16(obj + s::kFar));
        const i32 near = i32(lds16(obj + s::kNear));
        // From the far distance outward the aim stays on the player; at the near distance or
        // closer it is turned half round, away from the player.
        if (d >= far) {
        } else if (d <= near) {
            aim += 0x8000;
        } else {
            const u32 t = p_stv::ships::whole_to_fixed(ctx, tm, u32(d - near), 0x060E3730);
            // The routine called below takes its inputs in r1 and r0, so they are set after
            // whole_to_fixed(), which is handed the context as well.
            ctx.r[1] = t;
            ctx.r[0] = u32(near);
            const u32 q = c.bare(p_stv::f_06053098, 0x15C);
            const u32 u = 0x10000 - q;
            // q at 0 gives a slant of 0x8000, a half turn; 0x8000 gives 0x4000, a quarter turn;
            // 0x10000 gives none. A larger q makes the slant negative and bends the aim to the
            // other side, hence the signed shift.
            const u32 slant = u32(i32(u) >> 1);
            aim = lds16(obj + s::kSide) != 0 ? aim + slant : aim - slant;
        }
        // Storing the aim cuts it to 16 bits, so sums past a full turn wrap before turn() reads it
        // back.
        st16(obj + s::kAim, aim);
        turn(ld16(obj + s::kAim), 0x17A);
        velocity(0x186);
        break;
    }
    case 2:
        // Once the count is zero the heading stays fixed, while the speed goes on rising.
        if (ld8(obj + s::kHoming) != 0) {
            nearest(0x1A4);
            turn(ld16(obj + s::kAim), 0x1BA);
            st8(obj + s::kHoming, ld8(obj + s::kHoming) - 1);
        }
        accelerate();
        // Comes after accelerate(), so the velocity is still set in the call that switches to
        // phase 3, where it is no longer updated.
        velocity(0x1F2);
        if (off_screen()) return leave();
        break;
    case 3:
        if (off_screen()) return leave();
        break;
    case 4:
        // There is no screen test here; it starts once accelerate() has moved the object on to
        // phase 3.
        accelerate();
        velocity(0x22A);
        break;
    default: break;
    }
    // Shared by phases 1 to 4; an object found off the screen has already returned and skips the
    // step, the movement and the drawing.
    c.call(p_stv::f_0601417A, 0x2B4, record);
    c.call(p_stv::f_06014412, 0x2BC, obj);
    c.call(p_stv::f_06024D50, 0x2C6, obj, 3);
    restore(ctx, {14, 13});
    c.tail_call(p_stv::f_0600E63A, record, 0);
}
} // namespace p_arcade_5
