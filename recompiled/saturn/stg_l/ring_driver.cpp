// The ring round the stage 6 boss, as the boss's ring mode commands: at rest
// it stops at once; spinning, it alternates forward and backward speeds held
// for random times; swinging, it waits, then turns in arcs toward the side of
// the nearest player; released, its parts explode. Its radius grows to its
// full size in every mode but rest.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Works out the ring's angle, radius and state byte from the boss's command word. Spin and swing
// are step machines held in fixed memory: they set a target speed, let approach move kSpeed toward
// it and add kSpeed to the angle. Each clears the other's step on every call, so a change between
// the two starts the new one at step 0. Every mode but rest ends in grow_radius, which also leaves
// the routine, so nothing may follow it.
Routine r_060E448A{module, 0x060E448A, f_060E448A, 420};

namespace {
constexpr u32 kSpinStep = 0x060F6DEA;
constexpr u32 kSwingStep = 0x060F6DEC;
constexpr u32 kPauseCounter = 0x060F6DEE;
constexpr u32 kPauseLength = 0x060F6DF0;
constexpr u32 kHold = 0x060F6DF2;
constexpr u32 kSpeed = 0x060F6DF4;
constexpr u32 kTarget = 0x060F6DF6;
constexpr u32 kAcceleration = 0x060F6DF8;
constexpr u32 kSwingCount = 0x060F6DFA;
constexpr u32 kArcStart = 0x060F6DFC;
constexpr i32 kFullRadius = 0x2B00;
constexpr u32 kRadiusGrowth = 0xC0;
constexpr u32 kFirstSpin = 0x0600;
constexpr u32 kSpinHold = 90;
constexpr u32 kSpinSlowing = 16;
constexpr u32 kSwingSlowing = 64;
constexpr u32 kArcStopping = 48;
constexpr u32 kReleased = 0xFF;

namespace at {
constexpr u32 kSpinTail = 0x4A;
constexpr u32 kBackwardRandom = 0xC4;
constexpr u32 kBackwardRemainder = 0xCC;
constexpr u32 kForwardRandom = 0x10E;
constexpr u32 kForwardRemainder = 0x116;
constexpr u32 kSwingSlow = 0x13A;
constexpr u32 kFirstWait = 0x16A;
constexpr u32 kCountBlend = 0x18C;
constexpr u32 kCountRandom = 0x192;
constexpr u32 kCountRemainder = 0x19A;
constexpr u32 kTargetBlend = 0x1B0;
constexpr u32 kPauseBlend = 0x1C6;
constexpr u32 kPauseRandom = 0x1CC;
constexpr u32 kPauseRemainder = 0x1D4;
constexpr u32 kNearest = 0x1E4;
constexpr u32 kSideRandom = 0x206;
constexpr u32 kDistance = 0x24A;
constexpr u32 kLimit = 0x254;
constexpr u32 kArcStop = 0x264;
constexpr u32 kArcTurn = 0x278;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x2B8, 0x2BE, 4);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void grow_radius(const OverlayCode& c) {
    c.run(0x2A0, 0x2AA, 6);
    // The limit is tested before the growth, so the radius can pass it for one call: 0x2AC0
    // becomes 0x2B80, and the next call sets 0x2B00.
    const i32 radius = lds16(kCirclingDistance);
    if (radius >= kFullRadius) {
        c.run(0x2AC, 0x2AE, 2);
        st16(kCirclingDistance, kFullRadius);
    } else {
        c.run(0x2B0, 0x2B6, 3);
        st16(kCirclingDistance, u32(radius) + kRadiusGrowth);
    }
    leave(c);
}

// Ends on the call on which the value before the decrement is negative.
bool count_down(u32 at) {
    // From 90 the calls read 90 down to -1, so the count ends on the 92nd call, two more than the
    // number stored.
    const i32 t = lds16(at);
    st16(at, u32(t) - 1);
    return t < 0;
}

u32 approach(const OverlayCode& c, u32 jsr, u32 target, u32 step) {
    // Hands over the address of kSpeed, not its value: the speed is changed in place and callers
    // read it from there afterwards.
    return c.call(p_mnk::f_0602B358, jsr, kSpeed, target, step);
}

u32 random_below(const OverlayCode& c, u32 random_jsr, u32 remainder_jsr, u32 n) {
    // The remainder call takes its inputs in r1 and r0, not as arguments. The random call comes
    // first so that it cannot overwrite n in r0.
    c.ctx.r[1] = c.random(random_jsr);
    c.ctx.r[0] = n;
    return c.call(p_mnk::f_060567B8, remainder_jsr);
}

void turn_by_speed() {
    // The sum wraps at 16 bits, so a backward speed needs no case of its own: 0x0100 plus 0xFB80
    // gives 0xFC80, which is 0x0480 back.
    st16(kCirclingAngle, ld16(kCirclingAngle) + ld16(kSpeed));
}

struct Speeds {
    u32 forward, backward;
};
Speeds speeds_of_level() {
    // Backward speeds are negative halfwords: 0xFD00 is -0x0300. At each level the ring turns back
    // more slowly than it turns forward.
    switch (ld32(kBattleState)) {
    case 2:
        return {0x0700, 0xFB80};
    case 3:
        return {0x0800, 0xFA00};
    default:
        return {0x0600, 0xFD00};
    }
}

// A spin hold that ends sets the next target and a random hold.
void spin_hold(const OverlayCode& c, bool backward, u32 next_step) {
    // The flag names the direction to change to, not the present one: step 2 holds the forward
    // speed and then asks for the backward one.
    c.run(backward ? 0x9E : 0xE8, backward ? 0xA6 : 0xF0, 5);
    // The hold is not counted until the speed has reached its target, so it times steady turning
    // only.
    if (ld16(kSpeed) != ld16(kTarget)) return;
    c.run(backward ? 0xA8 : 0xF2, backward ? 0xB2 : 0xFC, 5);
    if (!count_down(kHold)) return;
    c.run(backward ? 0xB4 : 0xFE, backward ? 0xC4 : 0x10E, 8);
    const Speeds s = speeds_of_level();
    st16(kTarget, backward ? s.backward : s.forward);
    const u32 extra = random_below(c, backward ? at::kBackwardRandom : at::kForwardRandom,
                                   backward ? at::kBackwardRemainder : at::kForwardRemainder, 20);
    c.run(backward ? 0xD0 : 0x11A, backward ? 0xDC : 0x126, 6);
    // The remainder adds 0 to 19, which makes a hold of 90 to 109.
    st16(kHold, kSpinHold + extra);
    st16(kSpinStep, next_step);
}

void spin(const OverlayCode& c) {
    c.run(0x24, 0x2E, 6);
    switch (ld16(kSpinStep)) {
    case 0:
        c.run(0x60, 0x72, 9);
        st8(kCirclingState, 1);
        // Speed left over from another mode is run down first. The target is zeroed and the tail
        // below slows the ring; step 1 follows once speed and target are both found at zero.
        if (ld16(kSpeed) != 0 || ld16(kTarget) != 0) {
            c.run(0x74, 0x78, 3);
            st16(kTarget, 0);
        } else {
            c.run(0x7A, 0x7E, 3);
            st16(kSpinStep, 1);
        }
        break;
    case 1:
        c.run(0x80, 0x9C, 14);
        // The first spin is the same at every level. The level's own speeds come in with the first
        // change of direction.
        st16(kTarget, kFirstSpin);
        st16(kHold, kSpinHold);
        st16(kSpinStep, 2);
        break;
    case 2:
        spin_hold(c, true, 3);
        break;
    case 3:
        spin_hold(c, false, 2);
        break;
    default:
        break;
    }
    c.run(0x30, 0x4A, 6);
    // The speed is changed before it is added to the angle, so a target set in the switch above
    // already acts in this call.
    approach(c, at::kSpinTail, ld16(kTarget), kSpinSlowing);
    c.run(0x4E, 0x5E, 9);
    turn_by_speed();
    st16(kSwingStep, 0);
    grow_radius(c);
}

void start_arc(const OverlayCode& c, u32 boss, u32 entry) {
    c.run(0x1A2, 0x1B0, 7);
    st16(kArcStart, entry);
    const u32 target = c.call(p_mnk::f_0602AF0C, at::kTargetBlend, 128, 256);
    c.run(0x1B4, 0x1C6, 9);
    st16(kTarget, target);
    // Taken while the target is still positive, so that the step stays a plain magnitude when the
    // sign is put in below: 128 gives 2 and 256 gives 4.
    st16(kAcceleration, u32(i32(exts16(target)) >> 6));
    const u32 pause = c.call(p_mnk::f_0602AF0C, at::kPauseBlend, 50, 10);
    // r13 holds the pause across the two calls in random_below, since the SH-2 calling convention
    // has called routines preserve it.
    c.ctx.r[13] = pause;
    const u32 extra = random_below(c, at::kPauseRandom, at::kPauseRemainder, 10);
    c.run(0x1D8, 0x1E4, 6);
    st16(kPauseLength, c.ctx.r[13] + extra);
    st16(kPauseCounter, c.ctx.r[13] + extra);
    const u32 ship = c.call(p_mnk::f_0602AFB6, at::kNearest, boss);
    c.run(0x1E8, 0x1EC, 3);
    bool negate;
    if (ship != 0) {
        c.run(0x1EE, 0x1FC, 7);
        // A boss x above the ship's x negates the target, turning 0x0080 into 0xFF80. With no
        // ship, one random bit decides.
        negate = i32(ld32(boss + l_slot::kX)) > i32(ld32(ship + l_slot::kX));
    } else {
        c.run(0x1FE, 0x206, 3);
        negate = (c.random(at::kSideRandom) & 0x100) != 0;
    }
    if (negate) {
        c.run(0x20A, 0x214, 5);
        st16(kTarget, 0u - ld16(kTarget));
    }
    c.run(0x216, 0x21C, 3);
    st16(kSwingStep, 4);
}

void arc(const OverlayCode& c, u32 entry) {
    c.run(0x236, 0x24A, 9);
    // The distance runs from the angle stored by start_arc to the angle before this call's turn.
    const i32 travelled = i32(exts16(entry)) - i32(exts16(ld16(kArcStart)));
    const u32 distance = c.call(p_mnk::f_06056D1C, at::kDistance, u32(travelled));
    c.ctx.r[13] = distance;
    // 8192 and 16384 are an eighth and a quarter of the 65536 units in a full 16-bit turn.
    const i32 limit = i32(exts16(c.call(p_mnk::f_0602AF0C, at::kLimit, 8192, 16384)));
    c.run(0x258, 0x25E, 4);
    if (i32(c.ctx.r[13]) > limit) {
        c.run(0x260, 0x264, 3);
        // Past the limit the ring is braked, not stopped dead, so it travels a little further. A
        // zero result sends the swing back to step 3, which plans the next arc.
        if (approach(c, at::kArcStop, 0, kArcStopping) == 0) {
            c.run(0x268, 0x26E, 3);
            st16(kSwingStep, 3);
        }
    } else {
        c.run(0x270, 0x278, 5);
        approach(c, at::kArcTurn, ld16(kTarget), ld16(kAcceleration));
    }
    c.run(0x27C, 0x286, 5);
    turn_by_speed();
}

void swing(const OverlayCode& c, u32 boss) {
    c.run(0x120, 0x12C, 7);
    // Read before the steps run, because turn_by_speed changes the angle later in the call.
    const u32 entry = ld16(kCirclingAngle);
    switch (ld16(kSwingStep)) {
    case 0:
        c.run(0x12E, 0x134, 4);
        st8(kCirclingState, 2);
        st16(kSwingStep, 1);
        break;
    case 1:
        c.run(0x136, 0x13A, 3);
        approach(c, at::kSwingSlow, 0, kSwingSlowing);
        c.run(0x13E, 0x144, 4);
        // Tested after the slowing: the ring turns by the lowered speed, and the wait is set in
        // the call that finds it at zero.
        if (ld16(kSpeed) != 0) {
            c.run(0x146, 0x14E, 4);
            turn_by_speed();
        } else {
            c.run(0x150, 0x15A, 5);
            const u32 level = ld32(kBattleState);
            // Battle states 2 and 3 shorten the wait; in each pair the second value is half the
            // first.
            const u32 wait = level == 2   ? c.call(p_mnk::f_0602AF0C, at::kFirstWait, 80, 40)
                             : level == 3 ? c.call(p_mnk::f_0602AF0C, at::kFirstWait, 60, 30)
                                          : c.call(p_mnk::f_0602AF0C, at::kFirstWait, 100, 50);
            c.run(0x16E, 0x176, 4);
            st16(kHold, wait);
            st16(kSwingStep, 2);
        }
        break;
    case 2:
        c.run(0x178, 0x184, 6);
        if (count_down(kHold)) {
            c.run(0x186, 0x18C, 4);
            st8(kCirclingState, 3);
            c.ctx.r[13] = c.call(p_mnk::f_0602AF0C, at::kCountBlend, 2, 5);
            const u32 extra = random_below(c, at::kCountRandom, at::kCountRemainder, 3);
            c.run(0x19E, 0x1A0, 2);
            st16(kSwingCount, c.ctx.r[13] + extra);
            st16(kSwingStep, 3);
        }
        break;
    case 3:
        start_arc(c, boss, entry);
        break;
    case 4:
        c.run(0x21E, 0x228, 6);
        // Nothing turns the ring during this pause, so the angle stored by start_arc is still the
        // current one when the arc begins.
        if (count_down(kPauseCounter)) {
            c.run(0x22A, 0x234, 5);
            st16(kPauseCounter, ld16(kPauseLength));
            st16(kSwingStep, 5);
        }
        break;
    case 5:
        arc(c, entry);
        break;
    default:
        break;
    }
    c.run(0x288, 0x28E, 4);
    st16(kSpinStep, 0);
    grow_radius(c);
}
} // namespace

void f_060E448A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E448A);
    c.run(0x00, 0x12, 10);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    switch (ld32(boss_command::kRingMode)) {
    case 0:
        c.run(0x14, 0x22, 8);
        st8(kCirclingState, 0);
        st16(kSpinStep, 0);
        st16(kTarget, 0);
        // The speed is zeroed directly, without approach. The radius and kSwingStep keep the
        // values they had.
        st16(kSpeed, 0);
        return leave(c);
    case 1:
        return spin(c);
    case 2:
        return swing(c, ctx.r[14]);
    case 3:
        c.run(0x290, 0x29E, 4);
        st8(kCirclingState, kReleased);
        return grow_radius(c);
    default:
        return grow_radius(c);
    }
}

} // namespace p_stg_l
