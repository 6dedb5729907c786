// The large enemy's ring of orbiting parts turned as one: a swing that spins
// it one way and the other, or a stop that holds it still and then sweeps it
// by a limited angle toward the side of the nearest player, while its radius
// grows to full size and a phase byte tells the parts what the ring does.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_arcade_6 {

// Mode 0 rests the ring at zero rate, mode 1 swings it, mode 2 brakes it and then repeats limited
// sweeps, and mode 3 sets the attack state to 0xFF. The ring's state is kept in shared memory
// words, not in the object. Swing and sweep are step machines that reset each other's step, so a
// change between them starts at step 0. In both, turn moves the rate toward a target and spin adds
// the rate to the angle.
Routine r_060E42B2{module, 0x060E42B2, f_060E42B2, 486};

namespace {
constexpr u32 kFullRadius = 11008, kRadiusGrowth = 192, kSwingRate = 1536, kSwingHold = 90;
constexpr u32 kEnemyX = 52;

struct Ring {
    SH2Context& ctx;
    const ObjectCalls& c;
    // start_angle is the spin as it stood when the call began, before spin() changes it.
    u32 obj, start_angle;

    u32 by_rank(u32 a, u32 b, u32 at) const { return c.call(p_stv::f_06027BEC, at, a, b); }
    u32 turn(u32 target, u32 step, u32 at) const {
        return c.call(p_stv::f_06028038, at, kRingRate, target, step);
    }
    // The sum is kept to 16 bits, so the angle wraps after a full turn and negative rates work
    // too: 0x0100 + 0xFD00 gives 0xFE00, which is 768 less.
    void spin() const { st16(kRingSpin, ld16(kRingSpin) + ld16(kRingRate)); }
    u32 level() const { return ld32(kFightLevel); }
    // The hold timer's countdown: true when it was negative before.
    bool hold_out() const { return count_down(kRingHold) < 0; }
    void next_hold(u32 at) const {
        // The remainder is 0 to 19, for a hold of 90 to 109.
        st16(kRingHold, kSwingHold + c.unsigned_remainder(c.random(at), 20, at + 8));
    }

    void swing() const {
        switch (ld16(kSwingStep)) {
        case 0:
            st8(kAttackState, 1);
            // The swing begins from rest: while a rate is left over, the target is held at 0 and
            // the turn below brakes it by 16 a call.
            if (ld16(kRingRate) != 0 || ld16(kRingTarget) != 0)
                st16(kRingTarget, 0);
            else
                st16(kSwingStep, 1);
            break;
        case 1:
            st16(kRingTarget, kSwingRate);
            st16(kRingHold, kSwingHold);
            st16(kSwingStep, 2);
            break;
        case 2:
            // The order of the tests matters: the hold counts down only while the rate equals its
            // target.
            if (ld16(kRingRate) == ld16(kRingTarget) && hold_out()) {
                // As signed words these are -1152, -1536 and -768, the reverse of the first spin.
                // Going from 1536 to -768 takes 2304 / 16 = 144 calls.
                st16(kRingTarget, level() == 2 ? 0xFB80 : level() == 3 ? 0xFA00 : 0xFD00);
                next_hold(0x8A);
                st16(kSwingStep, 3);
            }
            break;
        case 3:
            if (ld16(kRingRate) == ld16(kRingTarget) && hold_out()) {
                st16(kRingTarget, level() == 2 ? 1792 : level() == 3 ? 2048 : 1536);
                next_hold(0xD2);
                st16(kSwingStep, 2);
            }
            break;
        default:
            break;
        }
        turn(lds16(kRingTarget), 16, 0xF0);
        spin();
        st16(kSweepStep, 0);
    }
    void plan_sweep() const {
        st16(kSweepStart, start_angle);
        const u32 target = by_rank(128, 256, 0x19C);
        st16(kRingTarget, target);
        // The step is a 64th of the target, 2 for 128 and 4 for 256. It is taken before the sign
        // is chosen, so it stays positive.
        st16(kRingRateStep, u32(i32(i16(target)) >> 6));
        const u32 pause = by_rank(50, 10, 0x1B4);
        st16(kSweepPause, pause + c.unsigned_remainder(c.random(0x1BA), 10, 0x1C2));
        const u32 ship = c.call(p_stv::f_06027C96, 0x1CE, obj);
        bool negate = false;
        // An enemy with a larger x than the ship gets a negative rate; with no ship found, one
        // random bit chooses the side.
        if (ship != 0)
            negate = i32(ld32(obj + kEnemyX)) > i32(ld32(ship + kEnemyX));
        else
            negate = (c.random(0x1F0) & 0x100) != 0;
        if (negate) st16(kRingTarget, 0u - ld16(kRingTarget));
        st16(kSweepStep, 4);
    }
    void sweep() const {
        switch (ld16(kSweepStep)) {
        case 0:
            st8(kAttackState, 2);
            st16(kSweepStep, 1);
            break;
        case 1:
            // Whatever rate the last mode left is braked by 64 a call, so 1536 takes 24 calls.
            turn(0, 64, 0x136);
            if (ld16(kRingRate) != 0) {
                spin();
            } else {
                const u32 l = level();
                st16(kRingHold, l == 2   ? by_rank(80, 40, 0x152)
                                : l == 3 ? by_rank(60, 30, 0x15E)
                                         : by_rank(100, 50, 0x16A));
                st16(kSweepStep, 2);
            }
            break;
        case 2:
            if (hold_out()) {
                st8(kAttackState, 3);
                c.random(0x18A);
                st16(kSweepStep, 3);
            }
            break;
        case 3:
            plan_sweep();
            break;
        case 4: {
            if (count_down(kSweepPause) < 0) st16(kSweepStep, 5);
            break;
        }
        case 5: {
            // The distance runs from the angle at which this sweep was planned to the angle before
            // this call's spin.
            ctx.r[4] = exts16(start_angle) - lds16(kSweepStart);
            c.bare(p_stv::f_0605376C, 0x21C);
            const u32 distance = ctx.r[0];
            const u32 limit = exts16(by_rank(8192, 16384, 0x228));
            // The two limits are an eighth and a quarter of a turn. Past the limit the rate is
            // braked to 0 and step 3 plans the next sweep from there, so steps 3 to 5 repeat while
            // the mode lasts.
            if (i32(distance) > i32(limit)) {
                if (turn(0, 48, 0x23A) == 0) st16(kSweepStep, 3);
            } else {
                turn(lds16(kRingTarget), lds16(kRingRateStep), 0x250);
            }
            spin();
            break;
        }
        default:
            break;
        }
        st16(kSwingStep, 0);
    }
};

} // namespace

void f_060E42B2(SH2Context& ctx) {
    saved_frame(ctx, r_060E42B2, 0, [&](const ObjectCalls& c, u32 obj, u32) {
        const Ring ring{ctx, c, obj, ld16(kRingSpin)};
        switch (ld32(kRingMode)) {
        case 0:
            st8(kAttackState, 0);
            st16(kSwingStep, 0);
            st16(kRingTarget, 0);
            st16(kRingRate, 0);
            // Returning here skips the growth below, so the radius keeps its value in mode 0.
            return;
        case 1:
            ring.swing();
            break;
        case 2:
            ring.sweep();
            break;
        case 3:
            st8(kAttackState, 0xFF);
            break;
        default:
            break;
        }
        const i32 radius = i16(ld16(kRingRadius));
        // The test comes before the addition: 10944 becomes 11136, and the next call sets 11008.
        st16(kRingRadius, radius >= i32(kFullRadius) ? kFullRadius : u32(radius) + kRadiusGrowth);
    });
}

} // namespace p_arcade_6
