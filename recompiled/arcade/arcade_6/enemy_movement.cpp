// The stage 6 enemy's movement: one block per state number (start,
// approach, holds, pursuit, roaming, exits), then the common end that queues
// its two side sprites, turns its records with it and hands over to the
// routine that leans records 6 and 7.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_arcade_6 {

// Selects one movement block by the low ten bits of the enemy's state word, then runs a common end
// whatever was chosen. The blocks steer by changing velocity, apply it with the shared move call
// and choose the next state by setting or clearing bits in the same word, so a change takes effect
// on the next call. Higher bits, such as the sequence bit, travel with the state and hold back
// some exits. Two words on the emulated stack hold the target and other temporaries, and calls
// with stack arguments shift their offsets.
Routine r_060EA4E8{module, 0x060EA4E8, f_060EA4E8, 1261};

namespace {
namespace e = enemy_f1;
using p_stv::kCameraX;
constexpr u32 kLocals = 8, kStateMask = 0x3FF, kSequence = 0x1000, kStartAndSequence = 0x1800;
constexpr u32 kLeave = 0x8000, kSalvo = 0x1000, kGroup2 = 0x300, kExitBits = 0x3FF, kExitState = 0x3FD;
constexpr u32 kSmallStep = 0x1999, kLargeStep = 0x4CCC, kOne = 0x00010000, kLimit = 0x00028000;
constexpr u32 kApproachEdge = 0x00640000, kApproachY = 0xFFE40000, kHoldY = 0xFF860000;
constexpr u32 kBandLow = 0xFF7E0000, kBandHigh = 0xFFD80000, kBandHighOff = 0xFFD00000;
constexpr u32 kRoamEdge = 0x012C0000, kReach = 0x00380000, kLeastCountdown = 30, kCensusCountdown = 120;
constexpr u32 kCensusKind = 0xCB, kCensusFirst = 208, kCensusSlots = 48, kHoldDepth4 = 0xFF800000;
constexpr u32 kExitDepth = 0x00800000, kExitDepthStep = 0x2666, kExitLimitX = 0x00040000;
constexpr u32 kExitLimitY = 0x00060000, kRecord3 = 0x120, kRecord1 = 0x60, kDrawDepth = 0x00020000;
constexpr u32 kRecordScaleNumerator = 0x00018000, kPartWord = 0x0180;

struct Movement {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    // This reads the live stack pointer, so after two pushes the first local is found at sp() + 8
    // and the second at sp() + 12.
    u32 sp() const { return ctx.r[15]; }
    u32 get(u32 field) const { return ld32(obj + field); }
    void set(u32 field, u32 v) const { st32(obj + field, v); }
    i32 sget(u32 field) const { return i32(ld32(obj + field)); }
    u32 state() const { return ld16(obj + e::kState); }
    void set_state(u32 v) const { st16(obj + e::kState, v); }
    void or_flags(u32 bits) const { st16(obj + e::kFlags, ld16(obj + e::kFlags) | bits); }
    void add(u32 field, u32 v) const { set(field, get(field) + v); }
    void move() const { c.call(p_stv::f_06014412, 0x20, obj); }
    u32 limited(u32 v, u32 limit, u32 at) const { return c.call(p_stv::f_06027B34, at, v, limit); }

    // The countdown step; true when it was 0 or has just become 0.
    bool counted_out() const {
        // A countdown of 1 becomes 0 and returns true at once. It then stays at 0 and keeps
        // returning true, so an exit that is held back is tried again on later calls.
        if (ld16(obj + e::kCountdown) == 0) return true;
        st16(obj + e::kCountdown, ld16(obj + e::kCountdown) - 1);
        return ld16(obj + e::kCountdown) == 0;
    }
    bool may_leave() const {
        // States with both 0x300 bits may leave at any time. The others must wait until the
        // sequence bit is clear.
        const u32 w = state();
        return (w & kGroup2) == kGroup2 || (w & kSequence) == 0;
    }
    u32 direction_to_target(u32 at) const {
        // The caller must have stored the target's address in the first local. The result is
        // shifted up by a byte, so 0x40 becomes 0x4000.
        const u32 t = ld32(sp());
        const u32 dir = c.call(p_stv::f_06031E14, at, ld32(t + e::kX) - get(e::kX), ld32(t + e::kY) - get(e::kY));
        return exts16(dir) << 8;
    }

    void start() const {
        set(e::kTarget, c.call(p_stv::f_06027C96, 0x50, obj));
        // State 0 becomes 0x100, so the approach begins on the next call. Nothing moves in this
        // one.
        set_state(state() | 0x100);
        or_flags(kSalvo);
    }

    void record_3_step(u32 at) const {
        c.call(p_stv::f_0601417A, at, get(e::kRun) + kRecord3);
        c.call(p_stv::f_0600E778, at + 0x0A, get(e::kRun) + kRecord3, kDrawDepth);
        // The address of the scale field is kept on the emulated stack across the call and popped
        // as the place for its result.
        push(ctx, get(e::kRun) + kRecord3 + e::kRecordScale);
        const u32 q = c.call(p_stv::f_06057B38, at + 0x1C, kRecordScaleNumerator, ld32(kCameraX + 8) - get(e::kZ));
        st16(pop(ctx), q);
    }

    void approach() const {
        st32(sp(), get(e::kTarget));
        const u32 a = direction_to_target(0x76);
        const u32 x = get(e::kX);
        // Farther than 100 units from the centre line, the steering call is given the distance to
        // the nearer edge. Inside that range a different call is used, with no distance.
        if (i32(x) > i32(kApproachEdge) || i32(x) < i32(0u - kApproachEdge)) {
            // These two pushes are stack arguments for the steering call and are dropped after it.
            // The stores below reuse both locals, which is possible because the direction has
            // already been worked out from the target.
            push(ctx, 1);
            push(ctx, kSmallStep);
            u32 distance;
            if (i32(x) > i32(kApproachEdge)) {
                st32(sp() + 8, x);
                st32(sp() + 12, kApproachEdge - x);
                // Here x is past the edge, so the difference is negative and its opposite is
                // taken: x = 0x006E0000 gives a distance of 0x000A0000.
                const u32 d = kApproachEdge - x;
                distance = i32(d) >= 0 ? d : x - kApproachEdge;
            } else {
                st32(sp() + 12, x);
                st32(sp() + 8, 0u - kApproachEdge - x);
                const u32 d = 0u - kApproachEdge - x;
                distance = i32(d) >= 0 ? d : x + kApproachEdge;
            }
            c.call(p_stv::f_06041B60, 0xB4, obj + e::kVelocityX, a, 1, distance);
            ctx.r[15] += 8;
        } else {
            c.call(p_stv::f_060423E0, 0xD8, obj + e::kVelocityX, a, 0x300);
        }
        set(e::kVelocityY, u32(i32(0u - get(e::kY) + kApproachY) >> 4));
        // The y velocity is a sixteenth of the gap to -28, so it drops below one unit once the gap
        // is under 16 units. State 0x100 then becomes 0x1900 and, after the addition, 0x1A00,
        // whose low ten bits select pursuit with the sequence bit already up.
        if (sget(e::kVelocityY) < i32(kOne)) {
            set_state(state() | kStartAndSequence);
            set_state(state() + 0x100);
        }
        move();
        // Record 3 is stepped and drawn only while the enemy is still coming in fast.
        if (sget(e::kVelocityY) > i32(kOne)) record_3_step(0x11A);
    }

    void hold_body() const {
        set(e::kVelocityY, u32(i32(0u - get(e::kY) + kHoldY) >> 4));
        // The depth step is a 32nd of the present depth, made positive, so the approach to 0 slows
        // as it nears: a z of 0x40000 gives 0x2000.
        u32 step = u32(sget(e::kZ) >> 5);
        if (i32(step) < 0) step = 0u - step;
        c.call(p_stv::f_060415EC, 0x1C0, obj + e::kZ, 0, step);
        if (counted_out()) {
            if (may_leave()) {
                set_state(state() | kExitBits);
                // Setting all ten bits and then clearing bit 1 and the sequence bit gives exit
                // state 0x3FD, whichever hold state this was.
                set_state(state() & 0xEFFD);
                or_flags(kLeave);
            }
        } else if ((c.random(0x1F2) & 0x1F) == 0 && i32(lds16(obj + e::kCountdown)) > i32(kLeastCountdown)) {
            // This has a chance of 1 in 32 per call, and only while more than 30 counts remain.
            // Once set, the bit keeps states outside the 0x300 group from leaving.
            set_state(state() | kSequence);
        }
        move();
    }
    bool census_empty(u32 at) const {
        // The search is skipped unless more than 120 counts remain, so a hold near its end does
        // not change state for this reason.
        if (i32(lds16(obj + e::kCountdown)) <= i32(kCensusCountdown)) return false;
        return (c.call(p_stv::f_0604B006, at, kCensusKind, kCensusFirst, kCensusSlots) & 0xFF) == 0;
    }
    void state_5() const {
        // Clearing bit 0 turns 5 into 4 and 0x305 into 0x304. The hold movement still runs for
        // this call.
        if (census_empty(0x170)) set_state(state() & 0xFFFE);
        hold_body();
    }
    void state_1() const {
        or_flags(kSalvo);
        hold_body();
    }
    void leave_to_exit_3ff() const {
        if (counted_out() && may_leave()) {
            // All ten bits set give exit state 0x3FF, the one that falls without a sideways push.
            set_state(state() | kExitBits);
            or_flags(kLeave);
        }
    }
    void state_3() const {
        // Clearing bit 1 turns 3 into 1 and 0x303 into 0x301.
        if (census_empty(0x228)) set_state(state() & 0xFFFD);
        set(e::kVelocityY, u32(i32(0u - get(e::kY)) >> 4));
        move();
        leave_to_exit_3ff();
    }
    void state_4() const {
        set(e::kVelocityY, u32(i32(0u - get(e::kY)) >> 4));
        // The step is measured from +128 while the goal is -128, so the enemy gathers pace as it
        // recedes: 0x10000 at z = 0 and 0x20000 near the goal.
        u32 step = u32(i32(0u - get(e::kZ) + kExitDepth) >> 7);
        if (i32(step) < 0) step = 0u - step;
        c.call(p_stv::f_060415EC, 0x2A6, obj + e::kZ, kHoldDepth4, step);
        move();
        leave_to_exit_3ff();
    }

    // The y band of the pursuit and roaming states; true in its middle.
    bool y_band(u32 at) const {
        // The band runs from -130 to -40. At or beyond an edge the velocity is nudged back inside
        // and the result is false.
        const i32 y = sget(e::kY);
        if (y <= i32(kBandLow)) {
            add(e::kVelocityY, kSmallStep);
            return false;
        }
        if (y >= i32(kBandHigh)) {
            add(e::kVelocityY, 0u - kSmallStep);
            return false;
        }
        // In 5 of 16 cases the velocity is left alone, yet the result is still true, as it reports
        // only the position.
        if ((c.random(at) & 15) >= 11) return true;
        if (i32(ld32(get(e::kTarget) + e::kY)) >= sget(e::kY)) {
            // With the target at the same or a larger y, the push goes towards it in 12 of 16
            // cases and away in the other 4. With the target at a smaller y it goes that way each
            // time.
            add(e::kVelocityY, (c.random(at + 0x20) & 15) >= 4 ? kLargeStep : 0u - kLargeStep);
        } else {
            add(e::kVelocityY, 0u - kLargeStep);
        }
        return true;
    }

    void pursuit() const {
        st32(sp(), get(e::kTarget));
        const u32 a = direction_to_target(0x3A0);
        // The direction overwrites the upper half of the first local, which held the target. It is
        // read back below at sp() + 8 because two arguments have been pushed by then.
        st16(sp(), a);
        if (c.call(p_stv::f_0604AE64, 0x3BC, obj + e::kRecord, 0) != 0) {
            // A nonzero result ends the sequence and turns the enemy back towards x = 0. The upper
            // y limit used here is -48, tighter than the -40 of the normal band.
            set_state(state() & 0xEFFF);
            add(e::kVelocityX, sget(e::kX) < 0 ? kSmallStep : 0u - kSmallStep);
            if (sget(e::kY) <= i32(kBandLow)) {
                add(e::kVelocityY, kSmallStep);
            } else if (sget(e::kY) >= i32(kBandHighOff)) {
                add(e::kVelocityY, 0u - kSmallStep);
            }
        } else if (state() & kSequence) {
            // While the sequence bit is up, both velocities are brought towards 0 in small steps
            // and the target is chosen afresh.
            c.call(p_stv::f_060415EC, 0x3DA, obj + e::kVelocityX, 0, kSmallStep);
            c.call(p_stv::f_060415EC, 0x3E6, obj + e::kVelocityY, 0, kSmallStep);
            set(e::kTarget, c.call(p_stv::f_06027C96, 0x3F0, obj));
        } else {
            st32(sp() + 4, get(e::kTarget));
            const u32 first = c.call(p_stv::f_0604A550, 0x40C, get(e::kX) - ld32(ld32(sp() + 4) + e::kX),
                                     get(e::kY) - ld32(ld32(sp() + 4) + e::kY));
            const u32 t = get(e::kTarget);
            u32 d = c.call(p_stv::f_0604A550, 0x424, get(e::kX) - ld32(t + e::kX), get(e::kY) - ld32(t + e::kY));
            // The same difference is measured twice: the first result only supplies the sign, so d
            // ends up as a magnitude.
            if (i32(first) < 0) d = 0u - d;
            push(ctx, 4);
            push(ctx, kSmallStep);
            c.call(p_stv::f_06041B60, 0x448, obj + e::kVelocityX, lds16(sp() + 8), 32, d);
            ctx.r[15] += 8;
            if (y_band(0x45E)) {
                const u32 rec1 = get(e::kRun) + kRecord1;
                // The enemy's position is copied into record 1 first, because the reach test below
                // reads it from there.
                copy_longs(rec1 + 0x24, obj + e::kX, 12);
                const u32 reached = c.call(p_stv::f_06044C2C, 0x4C8, get(e::kRun) + kRecord1 + 0x24,
                                           get(e::kTarget) + e::kX, kReach);
                if ((reached & 1) && i32(lds16(obj + e::kCountdown)) > i32(kLeastCountdown))
                    set_state(state() | kSequence);
            }
        }
        set(e::kVelocityY, limited(get(e::kVelocityY), kLimit, 0x52A));
        move();
        // A countdown that ends during a sequence does not end the pursuit. The exit waits until
        // the bit is clear, and 0x200 then becomes 0x3FD.
        if (counted_out() && (state() & kSequence) == 0) {
            set_state(state() | kExitState);
            or_flags(kLeave);
        }
    }

    void roaming() const {
        // The bit is raised on each call, so the exit below depends on the countdown alone, unlike
        // the one in pursuit.
        set_state(state() | kSequence);
        const i32 x = sget(e::kX);
        if (x < i32(0u - kRoamEdge)) {
            add(e::kVelocityX, kLargeStep);
        } else if (x > i32(kRoamEdge)) {
            add(e::kVelocityX, 0u - kLargeStep);
        } else if ((c.random(0x5C2) & 15) < 11) {
            // Between -300 and 300 a small nudge comes in 11 of 16 calls, left or right with equal
            // odds. Beyond those edges the larger step pushes back on each call.
            add(e::kVelocityX, (c.random(0x5D0) & 31) >= 16 ? 0u - kSmallStep : kSmallStep);
        }
        // The result is not needed here; the call is made for its change to the y velocity.
        y_band(0x5F2);
        set(e::kVelocityX, limited(get(e::kVelocityX), kLimit, 0x670));
        set(e::kVelocityY, limited(get(e::kVelocityY), kLimit, 0x680));
        move();
        if (counted_out()) {
            set_state(state() | kExitState);
            or_flags(kLeave);
        }
    }

    void exit_fall(bool sideways) const {
        if (sideways) {
            const i32 x = sget(e::kX);
            // The push leads away from the centre line, so an enemy at exactly x = 0 gets none
            // from here.
            if (x < 0) add(e::kVelocityX, 0u - kSmallStep);
            if (x > 0) add(e::kVelocityX, kSmallStep);
            set(e::kVelocityX, limited(get(e::kVelocityX), kExitLimitX, 0x82E));
        }
        add(e::kVelocityY, kSmallStep);
        set(e::kVelocityY, limited(get(e::kVelocityY), kExitLimitY, 0x846));
        move();
        // The fall gains about a tenth of a unit per call, and record 3 appears once it is faster
        // than one unit.
        if (sget(e::kVelocityY) > i32(kOne)) record_3_step(0x86A);
    }
    void exit_3fd() const {
        // The depth is handled before the fall, because the move inside the fall uses the velocity
        // set here.
        c.call(p_stv::f_06041698, 0x7FC, obj + e::kVelocityZ, obj + e::kZ, kExitDepth, kExitDepthStep);
        c.call(p_stv::f_060415A0, 0x806, obj + e::kRecord);
        exit_fall(true);
    }

    void side_sprite(u32 dx, u32 dy, u32 angle, u32 at) const {
        // The angle is a stack argument that is not removed here. The caller must add 4 to r15 for
        // each sprite, or the return address would later be popped from the wrong place.
        push(ctx, angle);
        c.call(p_stv::f_06041E54, at, obj + e::kRecord, dx, dy, kPartWord);
    }
    void common_end() const {
        const i32 vx = sget(e::kVelocityX);
        if (vx < 0) {
            side_sprite(76, 0, 0x00006800, 0x950);
            side_sprite(77, 0xFFFFFFD1, 0x00002800, 0x964);
            // This drops the angles of both calls at once. With no x velocity no sprite is queued
            // and the stack is untouched.
            ctx.r[15] += 8;
        } else if (vx > 0) {
            side_sprite(0xFFFFFFB4, 0, 0xFFFF9800, 0x984);
            side_sprite(0xFFFFFFB4, 0xFFFFFFD1, 0xFFFFD800, 0x998);
            ctx.r[15] += 8;
        }
        const u32 a = ld16(obj + e::kAngle), run = get(e::kRun);
        // Records are 0x60 bytes apart with the angle at 0x4E, so these are records 2, 0, 5, 4 and
        // 3.
        for (u32 at : {0x10Eu, 0x4Eu, 0x22Eu, 0x1CEu, 0x16Eu})
            st16(run + at, a);
        // Record 1 faces the opposite way. The sum wraps in 16 bits, so 0xC000 becomes 0x4000.
        st16(run + 0xAE, a + 0x8000);
    }

    void dispatch() const {
        // The mask hides the sequence bit and the others above it, so 0x1A00 is handled as 0x200.
        switch (u32(lds16(obj + e::kState)) & kStateMask) {
        case 0: start(); break;
        case 0x100: approach(); break;
        case 1:
        case 0x102:
        case 0x301:
        case 0x302: state_1(); break;
        case 2:
            // State 2 becomes 0x102 and holds for this call. Its bit 0 is already clear, so the
            // census in that hold cannot alter it, and later calls go to state_1.
            set_state(state() | 0x100);
            state_5();
            break;
        case 5:
        case 0x305: state_5(); break;
        case 3:
        case 0x303: state_3(); break;
        case 4:
        case 0x304: state_4(); break;
        case 0x200: pursuit(); break;
        case 0x300: roaming(); break;
        case 0x3FD: exit_3fd(); break;
        case 0x3FE: exit_fall(true); break;
        case 0x3FF: exit_fall(false); break;
        // An unlisted number moves nothing, but the common end still runs.
        default: break;
        }
        common_end();
    }
};
} // namespace

void f_060EA4E8(SH2Context& ctx) {
    enter(ctx, r_060EA4E8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060EA4E8.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kLocals;
    ctx.r[14] = ctx.r[4];
    const Movement m{ctx, c, ctx.r[14]};
    m.dispatch();
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    // The stack and saved registers are restored first, as the next routine returns directly to
    // this one's caller. The object address is still at hand in the helper.
    c.tail_call(f_060EB680, m.obj);
}

} // namespace p_arcade_6
