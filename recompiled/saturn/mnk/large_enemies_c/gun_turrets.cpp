// A weapon part in gun mode: a turret that turns toward the nearer player
// and shows the picture of its heading. Far off it fires single shots on its
// counter; nearer it sweeps an eighth of a turn either side of the player,
// firing bursts in the middle range and one shot at each end of the sweep
// close in. Away from depth 0, or holding fire, it only turns.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/large_enemies_c/weapon_parts.h"

namespace p_mnk::weapon_parts {

namespace {
using namespace large_slot;
using namespace part_carrier;

// Turns one turret per call and decides whether it fires, by the distance to its target. The step
// stores the aim in the emulated frame, then the long-range, sweep and middle-range routines move
// the gun and leave a fire flag there. The shot routine reads that flag last, so it must follow
// them. The part's record keeps the heading and one timer, which counts down between long-range
// shots and up through a burst cycle.
constexpr u32 kOneUnit = 0x00010000;
constexpr u32 kActivityMargin = 0x00200000;
constexpr u32 kLongRange = 0x012E0000;
constexpr u32 kCloseRange = 0x00400000;
constexpr u32 kTurnStep = 0x200;
constexpr u32 kSweep = 0x2000;
constexpr u32 kAimWindow = 0x2000;
// 32 pictures make a full turn of 0x10000.
constexpr u32 kPictureTurn = 0x800;
constexpr u32 kShotOptions = 0x0110;
constexpr u32 kShotFirstSlot = 256;
constexpr u32 kShotSlots = 64;
constexpr u32 kNoShot = 0;
constexpr u32 kTimedShot = 1;
constexpr u32 kBurstShot = 2;

// Moves the heading toward the target by the turn step and stores the matching picture. The result
// is cut to 16 bits so that the sweep can compare it with its own 16-bit target; a sign-extended
// heading from 0x8000 up would never match.
u32 turn(const HandlerCode& c, u32 rec, u32 target, u32 jsr) {
    c.run(jsr - 8, jsr - 2, 5);
    const u32 heading =
        c.call(f_06031D96, jsr, lds16(rec + kGunHeading), exts16(target), kTurnStep);
    c.run(jsr + 4, jsr + 12, 5);
    st16(rec + kGunHeading, heading);
    st16(rec + 4, turret_picture(heading));
    return heading & 0xFFFF;
}

void fire_flag(u32 frame, u32 flag) {
    st16(frame + kFrameScratch, flag);
}

void shot(const HandlerCode& c, u32 s, u32 rec, u32 part) {
    SH2Context& ctx = c.ctx;
    const u32 frame = ctx.r[15];
    c.run(0x300, 0x306, 4);
    const u32 flag = ld16(frame + kFrameScratch);
    if (flag == kNoShot) return;
    c.run(0x308, 0x310, 5);
    const u32 apart = c.call(f_06056D1C, 0x312, lds16(frame + kFrameAim) - lds16(rec + kGunHeading));
    c.run(0x316, 0x31C, 4);
    // The limit is inclusive because a sweep ends 0x2000 away from the aim, and its end shot has
    // to pass.
    if (i32(apart) > i32(kAimWindow)) return;
    c.run(0x31E, 0x32E, 9);
    push(ctx, kShotSlots);
    const u32 fired =
        c.call(f_060324A4, 0x330, s, frame + kFrameShots, (ld16(rec + 4) - 1) * kPictureTurn, kShotFirstSlot);
    c.run(0x334, 0x338, 3);
    ctx.r[15] += 4;
    // Without a free shot the timer is not reloaded, so a long-range counter at 0 tries again next
    // frame.
    if (fired == 0) return;
    c.run(0x33A, 0x342, 5);
    st16(fired + 112, kShotOptions + part);
    if (flag == kTimedShot) {
        c.run(0x344, 0x34A, 4);
        st16(rec + kPartTimer, ld8(s + kPartRestTime));
    }
}

// Heads for one end of the sweep, flips the part's direction bit on arrival and asks for a shot
// there. The ends move with the aim and wrap: aim 0xF000 swept upward gives 0x1000. With a still
// aim, end to end is 0x4000, or 32 steps.
void sweep(const HandlerCode& c, u32 s, u32 rec, u32 part, u32 aim) {
    const u32 frame = c.ctx.r[15];
    c.run(0x200, 0x20E, 8);
    const u32 side = part == 0 ? 0x0100 : 0x1000;
    const bool up = ld16(s + kOptions) & side;
    const u32 target = (up ? aim + kSweep : aim - kSweep) & 0xFFFF;
    st16(frame + kFrameTarget, target);
    const u32 heading = turn(c, rec, target, 0x218);
    c.run(0x228, 0x230, 5);
    if (heading == target) {
        c.run(0x232, 0x23C, 6);
        st16(s + kOptions, ld16(s + kOptions) ^ side);
        fire_flag(frame, kTimedShot);
    } else {
        c.run(0x23E, 0x240, 2);
        fire_flag(frame, kNoShot);
    }
}

void middle_range(const HandlerCode& c, u32 rec) {
    const u32 frame = c.ctx.r[15];
    c.run(0x250, 0x266, 12);
    // Drops the end shot that the sweep may just have asked for; bursts replace it in this range.
    fire_flag(frame, kNoShot);
    const u32 old = ld16(rec + kPartTimer);
    const u32 counter = (old + 1) & 0xFFFF;
    st16(rec + kPartTimer, counter);
    const u32 length = ld16(progress_entry(kBurstLengths, 5, 2));
    // The old count is tested here and the new one below. With length 16 and cycle factor 3,
    // counts 4, 8, 12 and 16 fire, then the gun is silent until count 48 resets the timer.
    if (i32(i16(old)) < i32(length)) {
        c.run(0x268, 0x26E, 4);
        if ((counter & 3) == 0) {
            c.run(0x270, 0x272, 2);
            fire_flag(frame, kBurstShot);
        }
        return;
    }
    c.run(0x274, 0x282, 8);
    const u32 cycle = length * ld16(progress_entry(kBurstCycles, 5, 2));
    if (i32(i16(counter)) >= i32(cycle)) {
        c.run(0x284, 0x286, 2);
        st16(rec + kPartTimer, 0);
    }
}

void long_range(const HandlerCode& c, u32 rec, u32 aim) {
    const u32 frame = c.ctx.r[15];
    turn(c, rec, aim, 0x2A0);
    c.run(0x2B0, 0x2B6, 4);
    const u32 counter = ld16(rec + kPartTimer);
    // A counter already at 0 asks for a shot each frame until one is fired and the rest time is
    // loaded.
    if (counter == 0) {
        c.run(0x2B8, 0x2BA, 2);
        fire_flag(frame, kTimedShot);
        return;
    }
    c.run(0x2BC, 0x2CA, 8);
    st16(rec + kPartTimer, counter - 1);
    fire_flag(frame, counter - 1 == 0 ? kTimedShot : kNoShot);
}

} // namespace

void gun_step(const HandlerCode& c, u32 part) {
    SH2Context& ctx = c.ctx;
    u32* r = ctx.r;
    const u32 s = r[14];
    const u32 rec = r[12];
    c.run(0x180, 0x184, 3);
    st32(r[15] + kFrameRecord, rec);
    const u32 aim = c.call(f_06031B90, 0x186, rec) & 0xFFFF;
    c.run(0x18A, 0x19C, 10);
    st16(r[15] + kFrameAim, aim);
    // Beyond 1.0 of depth, or on hold, the turret still follows its target but skips all firing.
    if (i32(long_magnitude(ld32(s + kZ))) > i32(kOneUnit) || (ld16(s + kOptions) & kPartsHold)) {
        turn(c, rec, aim, 0x1A6);
        return;
    }
    c.run(0x1B4, 0x1BA, 4);
    r[0] = lds16(s + kTurretHold);
    r[1] = part;
    polled_call(ctx, c.tm, f_06056B64, c.base + 0x1C0);
    c.run(0x1C0, 0x1C4, 3);
    // Unlike the hold option above, this exit leaves the turret unturned for the frame, as does
    // the range test below.
    if (r[0] & 1) return;
    c.run(0x1C6, 0x1CE, 5);
    if (c.call(f_06045EAE, 0x1D0, rec, kActivityMargin, r[15] + kFrameDistance, 0) == 0) return;
    c.run(0x1D4, 0x1DC, 5);
    const i32 distance = i32(ld32(r[15] + kFrameDistance));
    // 302.0 and beyond is long range. Below that the gun sweeps, and from 64.0 up the burst logic
    // then overrides the sweep's fire flag.
    if (distance >= i32(kLongRange)) {
        long_range(c, rec, aim);
    } else {
        sweep(c, s, rec, part, aim);
        c.run(0x244, 0x24C, 5);
        if (distance >= i32(kCloseRange)) middle_range(c, rec);
    }
    shot(c, s, rec, part);
}

} // namespace p_mnk::weapon_parts
