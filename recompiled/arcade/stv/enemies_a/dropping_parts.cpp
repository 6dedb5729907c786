// Parts that ride on a parent until their script ends, then drop: they fall
// with an acceleration along y that grows with the game progress, keep their
// depth for 30 frames and then close in on depth 0. The shootable part has
// hit points and becomes an explosion; the contact part brakes sideways while
// it falls and vanishes at its first contact. Leaving the screen below frees
// the slot but the rest of that frame still runs.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

// Runs both kinds of part through one state machine, driven by a constant parameter record and the
// phase byte in the object slot. Phase 0 fills the slot and goes straight on to riding in the same
// call; phase 1 places the part on its parent and steps the ride script. When that script ends,
// the fall is prepared and phase 2 stored, so falling starts with the next call. Everything that
// must survive between calls lives in the slot, and a part still in play ends its call by queueing
// its sprite record.
Routine r_0602875C{module, 0x0602875C, f_0602875C, 213};
Routine r_06028906{module, 0x06028906, f_06028906, 261};

namespace {
using namespace enemies_a;
constexpr u32 kPartKind = 0x92;
constexpr u32 kFallFrames = 30;
// Half a unit per frame, as depths are 16.16.
constexpr u32 kDepthStep = 0x8000;
constexpr u32 kMinimumSpeed = 0x200;

// What differs between the two parts; the shootable flag also picks the branches in the set-up,
// the drop and the fall.
struct Dropper {
    u32 colour, patterns, ride_script, fall_script, sound, fall_class;
    bool shootable;
    // Highest phase that still falls; a slot in a later phase is neither moved nor drawn.
    u32 last_phase;
};
constexpr Dropper kShootable{
    0x00E0, kDroppingPatterns, kShootableRideScript, kShootableFallScript, 43, 0xC5, true, 2};
constexpr Dropper kContact{
    0x0670, kSpritePatternTable, kContactRideScript, kContactFallScript, 40, 0xC1, false, 3};

void set_up(SH2Context& ctx, const Timing& tm, u32 self, const Dropper& d, u32 a) {
    part_header(self, kPartKind, d.patterns, d.colour);
    st8(self + slot::kHitFlags, 0);
    st8(self + slot::kHitClass, 0);
    st16(self + slot::kPattern, 0);
    st8(self + slot::kSizeByte, 8);
    if (d.shootable)
        st16(self + slot::kHitPoints, by_progress(ctx, tm, f_06027BEC, 2, 12, a + 0x30));
    project(ctx, tm, self, a + 0x3A);
    next_phase(self);
    animation_start(ctx, tm, self + slot::kRecord, d.ride_script, a + 0x46);
}

void drop(SH2Context& ctx, const Timing& tm, u32 self, const Dropper& d, u32 a) {
    const u32 record = self + slot::kRecord;
    sound_effect(ctx, tm, d.sound, a + 0x60);
    if (!d.shootable) st32(self + slot::kPatternTable, kDroppingPatterns);
    animation_start(ctx, tm, record, d.fall_script, a + 0x6C);
    // The new script is stepped at once because the record is still queued for drawing in this
    // same frame.
    animation_step(ctx, tm, record, a + 0x74);
    if (!d.shootable) st16(self + slot::kColour, 0);
    st8(self + slot::kHitClass, d.fall_class);
    st8(self + slot::kSizeByte, 4);
    st8(self + slot::kHitStrength, 10);
    if (d.shootable) {
        st16(self + slot::kSpeed, by_progress(ctx, tm, f_06027BEC, 0x400, 0xA00, a + 0x8A));
        st32(self + slot::kOffsetY,
             by_progress(ctx, tm, f_06027C14, 0x3000, 0x6000, a + 0x96));
        st16(self + slot::kHeading, 0x8000);
    } else {
        // The sum is signed, so a negative word can slow the part, but never below the minimum:
        // 0x300 with a word of -0x200 gives 0x100, and 0x200 is stored.
        const u32 s = exts16(by_progress(ctx, tm, f_06027BEC, 0x300, 0x700, a + 0x8A)) +
                      lds16(self + slot::kWord72);
        st16(self + slot::kSpeed, i32(s) > i32(kMinimumSpeed) ? s : kMinimumSpeed);
        st32(self + slot::kOffsetX, by_progress(ctx, tm, f_06027C14, 0x400, 0x800, a + 0x96));
        st32(self + slot::kOffsetY,
             by_progress(ctx, tm, f_06027C14, 0xB00, 0x1300, a + 0xA2));
    }
    // Turns speed and heading into a velocity, so both must be stored before this call.
    via_r4(ctx, tm, f_060315C4, record, a + 0xAE);
    st16(self + slot::kFallTimer, kFallFrames);
    st8(self + object::kPhase, 2);
}

// One falling frame up to the hit handling; false when the call ends there.
bool fall(SH2Context& ctx, const Timing& tm, u32 self, const Dropper& d, u32 a) {
    u32* r = ctx.r;
    // Set to 30 by the drop, the timer lets 30 calls pass at constant depth; the 31st finds 0 and
    // takes the first depth step.
    const u32 timer = ld16(self + slot::kFallTimer);
    if (timer != 0) {
        st16(self + slot::kFallTimer, timer - 1);
    } else {
        r[4] = self + slot::kRecord;
        r[5] = kDepthStep;
        polled_call(ctx, tm, f_0602772A, a + 0xC8);
    }
    // From here on the slot's y offset serves as the acceleration, added before the move so that
    // the first falling frame already includes it.
    const u32 vy = ld32(self + slot::kVelocityY) + ld32(self + slot::kOffsetY);
    st32(self + slot::kVelocityY, vy);
    if (!d.shootable && i32(vy) > 0) via_r4(ctx, tm, f_06014FFA, self + slot::kRecord, a + 0xD8);
    // Only positive y is tested, so a part out of view above the screen keeps its slot and can
    // still fall into view.
    if (i32(ld32(self + slot::kY)) > 0 && via_r4(ctx, tm, f_06014634, self, a + 0xE4) != 0)
        st8(self + object::kKind, 0);
    via_r4(ctx, tm, f_06014412, self, a + 0xEC);
    if (d.shootable) {
        if (i32(via_r4(ctx, tm, f_060247B4, self, a + 0xF4)) < 0) {
            // The slot is handed over with the explosion's handler address, and false keeps the
            // old sprite from being queued.
            r[4] = 0x0602926C;
            r[5] = self;
            polled_call(ctx, tm, f_06005F68, a + 0xFE);
            return false;
        }
    } else if (via_r4(ctx, tm, f_06024BDA, self, a + 0xF4) == 0) {
        st8(self + object::kKind, 0);
        return false;
    }
    // The result is ignored: the end of the fall script does not end the fall.
    animation_step(ctx, tm, self + slot::kRecord, a + 0x108);
    return true;
}

// The routine's address is the base for the return address passed with each call, which lets two
// routines share this body.
void dropper(SH2Context& ctx, const Routine& routine, const Dropper& d) {
    const Timing tm = core_entry(ctx, routine);
    const u32 self = ctx.r[4];
    const u32 a = routine.address;
    push(ctx, ctx.pr);
    const u32 phase = ld8(self + object::kPhase);
    bool draw = false;
    if (phase <= 1) {
        if (phase == 0) set_up(ctx, tm, self, d, a);
        if (via_r4(ctx, tm, f_06013B9E, self, a + 0x50) == u32(-1)) {
            free_object(self);
        } else {
            if (i32(animation_step(ctx, tm, self + slot::kRecord, a + 0x58)) < 0) drop(ctx, tm, self, d, a);
            draw = true;
        }
    } else if (phase <= d.last_phase) {
        draw = fall(ctx, tm, self, d, a);
    }
    // PR must be restored before the tail jump, so that the draw routine returns directly to this
    // handler's caller.
    ctx.pr = pop(ctx);
    if (draw) return queue_tail(ctx, tm, f_0600E352, self + slot::kRecord);
    rts(ctx);
}
} // namespace

void f_0602875C(SH2Context& ctx) {
    dropper(ctx, r_0602875C, kShootable);
}

void f_06028906(SH2Context& ctx) {
    dropper(ctx, r_06028906, kContact);
}

} // namespace p_stv
