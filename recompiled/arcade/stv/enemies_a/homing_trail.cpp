// A shootable projectile that homes on the nearer player and leaves a trail:
// a launch drift that dies away over 30 frames (unless its creator asks for
// an immediate start), then flight at a speed approaching its target speed,
// homing for a number of frames, a trail point every other frame. With a
// trail entry it explodes in its own slot and lets the trail run out;
// without one it vanishes off screen and becomes the shared explosion.
// Phases 3 and 4 are also where the delayed trail enemy hands itself over.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// A phase switch drives the projectile: setup, launch drift, flight, explosion and trail run-out.
// Phases 0 to 2 share flight_tail, which moves, draws and tests the object and whose result
// decides whether the trail step follows. The word at kFlightCountdown is reused for launch,
// homing and run-out frames, so each change of phase that needs it must reload it. A negative
// kTrailEntry means no trail, and the code behind phases 3 and 4 relies on a valid entry there.
Routine r_0602C0D4{module, 0x0602C0D4, f_0602C0D4, 488};

namespace {
using namespace enemies_a;
using namespace enemies_a::homing_trail;

u32 by_progress_word(u32 table) {
    // The table holds one word per 32 steps of progress: progress 70 gives index 2, at byte offset
    // 4. The index is not limited here.
    return ld16(table + 2 * (ld32(kGameProgress) >> 5));
}

u32 on_record(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 self, u32 ret) {
    ctx.r[4] = self + slot::kRecord;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
u32 on_slot(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 self, u32 ret) {
    ctx.r[4] = self;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
bool has_trail(u32 self) {
    return i32(lds16(self + kTrailEntry)) >= 0;
}

// The heading turned toward the nearer player by at most `limit`.
void aim(SH2Context& ctx, const Timing& tm, u32 self, u32 limit, u32 ret) {
    u32* r = ctx.r;
    const u32 target = on_record(ctx, tm, f_0602E6AC, self, ret);
    r[4] = lds16(self + slot::kHeading);
    r[5] = target;
    r[6] = limit;
    // f_0602E8B2 takes the current value, the target and the largest step; flight() uses the same
    // routine to bring the speed toward its target.
    polled_call(ctx, tm, f_0602E8B2, ret + 0x10);
    st16(self + slot::kHeading, r[0]);
}

// A point behind the tail, opposite to the heading.
void push_point(SH2Context& ctx, const Timing& tm, u32 self) {
    // Callers check has_trail first, because the point belongs to the trail entry of this slot.
    const u32 point = on_slot(ctx, tm, f_0602E4C4, self, 0x0602C2A4);
    const u32 i = enemies_bc::rounded_direction(ld16(self + slot::kHeading));
    st32(point, ld32(self + slot::kX) - lds16(kDirectionXTable + 2 * i) * kTailDistance);
    st32(point + 4, ld32(self + slot::kY) + lds16(kDirectionYTable + 2 * i) * kTailDistance);
    st32(point + 8, ld32(self + slot::kZ));
}

void homing_start(SH2Context& ctx, const Timing& tm, u32 self) {
    // Reached from setup on an immediate start or from the last launch frame. The countdown now
    // holds homing frames, and one point is stored at once so that the trail starts with a
    // position.
    st16(self + kFlightCountdown, by_progress_word(kHomingFrames));
    st8(self + object::kPhase, 2);
    if (has_trail(self)) push_point(ctx, tm, self);
}

void release(u32 self) {
    // The trail index is read from the slot before the slot is freed. It must not be negative, or
    // the byte cleared would lie before the table.
    st8(kEnemyRingInUse + lds16(self + kTrailEntry), 0);
    free_object(self);
}

// Move, draw, leave or be hit; true when the trail-draw step follows.
bool flight_tail(SH2Context& ctx, const Timing& tm, u32 self) {
    on_slot(ctx, tm, f_06014412, self, 0x0602C3B0);
    // Drawing comes before the edge and hit tests, so the object is still shown in the frame in
    // which it leaves or is destroyed.
    on_record(ctx, tm, f_0600ECAA, self, 0x0602C3B8);
    if (on_slot(ctx, tm, f_06014634, self, 0x0602C3C0) != 0) {
        if (has_trail(self)) {
            // The slot stays in use without its projectile, because the trail still depends on it;
            // phase 4 frees both when the countdown ends.
            st8(self + object::kPhase, 4);
            st16(self + kFlightCountdown, kRunOutFrames);
        } else {
            free_object(self);
        }
        return false;
    }
    // A negative result means destroyed; zero or more lets the flight and the trail step go on.
    if (i32(on_slot(ctx, tm, f_060247B4, self, 0x0602C3E4)) >= 0) return true;
    u32* r = ctx.r;
    if (!has_trail(self)) {
        r[4] = kSharedExplosion;
        r[5] = self;
        polled_call(ctx, tm, f_06005F68, 0x0602C400);
        return false;
    }
    // The same slot turns into the explosion, so it keeps its trail entry while the script plays.
    st8(self + object::kPhase, 3);
    st32(self + slot::kPatternTable, kExplosionPatternTable);
    st16(self + slot::kPattern, 1);
    st16(self + slot::kColour, kBlastColour);
    r[4] = self + slot::kRecord;
    r[5] = kExplosionScript2;
    polled_call(ctx, tm, f_060141CC, 0x0602C42A);
    r[4] = self;
    r[5] = kRunOutFrames;
    polled_call(ctx, tm, f_06014E84, 0x0602C434);
    return false;
}

void trail_draw(SH2Context& ctx, const Timing& tm, u32 self) {
    const u32 runs = ld16(self + kRunCounter);
    st16(self + kRunCounter, runs + 1);
    // The old counter value is tested, the same one flight() looked at earlier in this call, so
    // the trail step falls in the frames in which flight() stores a point. The phase is reread, so
    // the call that ends the launch may already draw.
    if ((runs & 1) && ld8(self + object::kPhase) != 1 && has_trail(self))
        on_slot(ctx, tm, f_0602BE7C, self, 0x0602C45C);
}

bool set_up(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    st8(self + object::kKind, kKind);
    st16(self + slot::kDrawMode, 0x0080);
    st32(self + slot::kPatternTable, kSpritePatternTable);
    st16(self + slot::kPattern, kFlightPattern);
    st16(self + slot::kColourRestore, kFlightColour);
    st16(self + slot::kColour, kFlightColour);
    st8(self + slot::kHitClass, 0xC5);
    st8(self + slot::kHitFlags, 0x20);
    st8(self + slot::kHitFlash, 0);
    st8(self + slot::kScoreCount, 0);
    st16(self + slot::kHitSize, 1);
    st16(self + slot::kSizeWord, 0x0180);
    st8(self + slot::kSizeByte, 12);
    project(ctx, tm, self, 0x0602C136);
    st16(self + kTargetSpeed, by_progress_word(kTargetSpeeds));
    st16(self + kTurnLimit, by_progress_word(kTurnLimits));
    st16(self + slot::kHitPoints, by_progress_word(kTrailEnemyEnergies));
    // This table holds bytes, so the progress index is not doubled as it is in by_progress_word.
    st8(self + slot::kHitStrength, ld8(kTrailEnemyDamages + (ld32(kGameProgress) >> 5)));
    // Only failure is recorded here; otherwise kTrailEntry is left as the call leaves it.
    if (i32(on_slot(ctx, tm, f_06027274, self, 0x0602C18A)) == -1) st16(self + kTrailEntry, 0xFFFF);
    if (ld16(self + kStartMode) != 0) {
        st16(self + slot::kSpeed, by_progress_word(kStartSpeeds));
        homing_start(ctx, tm, self);
        // False tells the handler to skip the launch step; this call then goes straight to
        // flight_tail, and flight() first runs on the next one.
        return false;
    }
    st16(self + slot::kSpeed, kLaunchSpeed);
    on_record(ctx, tm, f_060315C4, self, 0x0602C1BA);
    st16(self + kFlightCountdown, kLaunchFrames);
    r[4] = self;
    r[5] = kLaunchFrames;
    polled_call(ctx, tm, f_06014E84, 0x0602C1CA);
    st8(self + object::kPhase, 1);
    sound_effect(ctx, tm, kLaunchSound, 0x0602C1D6);
    return true;
}

void launch_drift(SH2Context& ctx, const Timing& tm, u32 self) {
    aim(ctx, tm, self, kDriftTurn, 0x0602C1F0);
    on_record(ctx, tm, f_06014FFA, self, 0x0602C20E);
    on_record(ctx, tm, f_0601502E, self, 0x0602C216);
    const u32 left = ld16(self + kFlightCountdown) - 1;
    st16(self + kFlightCountdown, left);
    // Only the low 16 bits are tested, as they are what was stored. The setup call already runs
    // this function once, so it counts as the first launch frame.
    if ((left & 0xFFFF) == 0) homing_start(ctx, tm, self);
}

void flight(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    r[4] = lds16(self + slot::kSpeed);
    r[5] = lds16(self + kTargetSpeed);
    r[6] = kSpeedStep;
    polled_call(ctx, tm, f_0602E8B2, 0x0602C2F2);
    st16(self + slot::kSpeed, r[0]);
    // Once the homing frames are used up, the heading stays fixed while the speed still approaches
    // its target.
    if (ld16(self + kFlightCountdown) != 0) {
        st16(self + kFlightCountdown, ld16(self + kFlightCountdown) - 1);
        aim(ctx, tm, self, lds16(self + kTurnLimit), 0x0602C30C);
    }
    // Called after both speed and heading have been updated, so that it works from this frame's
    // values.
    on_record(ctx, tm, f_060315C4, self, 0x0602C334);
    if (ld16(self + kRunCounter) & 1) {
        if (!has_trail(self)) {
            // Without an entry, another one is asked for on odd counter values. The result is not
            // used here; has_trail sees any change on a later call.
            on_slot(ctx, tm, f_06027274, self, 0x0602C348);
        } else {
            push_point(ctx, tm, self);
        }
    }
    r[4] = self + slot::kRecord;
    r[5] = kDepthStep;
    polled_call(ctx, tm, f_0602772A, 0x0602C39C);
}

void explosion(SH2Context& ctx, const Timing& tm, u32 self) {
    on_record(ctx, tm, f_060150BA, self, 0x0602C4A2);
    // The end of the script releases the slot and the trail entry together, before any move or
    // draw.
    if (i32(on_record(ctx, tm, f_0601417A, self, 0x0602C4AA)) < 0) return release(self);
    on_slot(ctx, tm, f_06014412, self, 0x0602C4C6);
    on_slot(ctx, tm, f_0602736E, self, 0x0602C4CE);
    on_record(ctx, tm, f_0600E352, self, 0x0602C4D6);
    trail_draw(ctx, tm, self);
}

void run_out(SH2Context& ctx, const Timing& tm, u32 self) {
    const u32 left = lds16(self + kFlightCountdown) - 1;
    st16(self + kFlightCountdown, left);
    // The test is for below zero, so a count of 1 still gives one more working frame at 0 before
    // the release.
    if (i32(exts16(left)) < 0) return release(self);
    on_slot(ctx, tm, f_0602736E, self, 0x0602C52A);
    trail_draw(ctx, tm, self);
}
} // namespace

void f_0602C0D4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602C0D4);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    const u32 self = r[14];
    // A local copy nothing reads.
    st32(r[15], ld32(kUnusedCopy));
    st32(r[15] + 4, ld32(kUnusedCopy + 4));
    switch (ld8(self + object::kPhase)) {
    case 0:
        if (set_up(ctx, tm, self)) launch_drift(ctx, tm, self);
        // The trail step is skipped when flight_tail returns false, since the slot may by then
        // have been freed or handed to another handler.
        if (flight_tail(ctx, tm, self)) trail_draw(ctx, tm, self);
        break;
    case 1:
        launch_drift(ctx, tm, self);
        if (flight_tail(ctx, tm, self)) trail_draw(ctx, tm, self);
        break;
    case 2:
        flight(ctx, tm, self);
        if (flight_tail(ctx, tm, self)) trail_draw(ctx, tm, self);
        break;
    case 3:
        explosion(ctx, tm, self);
        break;
    case 4:
        run_out(ctx, tm, self);
        break;
    default:
        break;
    }
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
