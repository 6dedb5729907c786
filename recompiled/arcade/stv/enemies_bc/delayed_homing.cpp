// A shootable enemy that flies straight for a start delay, then homes on the
// nearer player for a number of frames (heading turned at a limited rate,
// velocity pulled toward the aim and kept to its speed), leaving a trail.
// With a trail entry it hands its slot to the homing trail projectile's
// run-out and explosion phases, which release the entry.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Runs one enemy slot for a frame: the set-up goes on into the start delay, later frames run the
// delay or the homing, and these paths join in one flight tail. The countdown word serves first as
// the delay, then as the homing time, and as the run-out when a trailed enemy leaves the screen.
// The tail decides how the flight ends. A slot holding a trail entry is not freed there but passed
// on, since later phases must release the entry.
Routine r_0602C578{module, 0x0602C578, f_0602C578, 505};

namespace {
using namespace enemies_bc;
using namespace enemies_bc::delayed_homing;

// The handler copies by longs, so bytes must be a multiple of 4; at is the offset from r15.
struct Copy {
    u32 from, bytes, at;
};
constexpr Copy kCopies[] = {
    {kSpeedTable, 16, kSpeedsAt}, {kTimeTable, 16, kTimesAt}, {kDelayTable, 16, kDelaysAt},
    {0x06067474, 32, 8},          {0x06067494, 8, 0},
};

// One step for each 32 of progress: 0x47 gives 2. The 16-byte word tables have eight entries, so
// progress must stay below 0x100.
u32 progress_index() {
    return ld32(kGameProgress) >> 5;
}
// Valid while r15 stands at the handler's frame base.
u32 from_copy(const SH2Context& ctx, u32 at) {
    return lds16(ctx.r[15] + at + 2 * progress_index());
}
// The entry is a signed word, and the set-up stores 0xFFFF, -1, when it gets none.
bool has_trail(u32 s) {
    return i32(lds16(s + kEntry)) >= 0;
}

void push_point(SH2Context& ctx, const Timing& tm, u32 s, u32 ret) {
    const u32 point = call_fn(ctx, tm, f_0602E4C4, s, ret);
    const u32 i = rounded_direction(ld16(s + slot::kHeading));
    // The point lies behind the enemy. The y table is used with its sign turned for motion, as in
    // the homing, so backwards is minus in x but plus in y.
    st32(point, ld32(s + slot::kX) - lds16(kDirectionXTable + 2 * i) * kTail);
    st32(point + 4, ld32(s + slot::kY) + lds16(kDirectionYTable + 2 * i) * kTail);
    st32(point + 8, ld32(s + slot::kZ));
}

void set_up(SH2Context& ctx, const Timing& tm, u32 s) {
    st8(s + slot::kKind, kKind);
    st16(s + slot::kDrawMode, 0x0080);
    st32(s + slot::kPatternTable, kSpritePatternTable);
    st16(s + slot::kPattern, kPattern);
    st16(s + slot::kBaseColour, kColour);
    st16(s + slot::kColour, kColour);
    st8(s + slot::kHit, 0xC5);
    st8(s + slot::kCredit, 0x20);
    st8(s + gunship::kFlash, 0);
    st8(s + gunship::kMultiplier, 0);
    st16(s + gunship::kHitKindWord, 1);
    st16(s + slot::kSizeWord, 0x0180);
    st8(s + slot::kSize, 8);
    st16(s + slot::kSpeed, kLaunchSpeed);
    call_fn(ctx, tm, f_060315C4, s + slot::kRecord, 0x0602C5F6);
    st32(s + slot::kVelocityZ, 0);
    // The call above ran with the launch speed; from here the progress speed stands, and homing
    // uses it for both pull and cap.
    st16(s + slot::kSpeed, from_copy(ctx, kSpeedsAt));
    if (i32(call_fn(ctx, tm, f_06027274, s, 0x0602C61A)) == -1) {
        st16(s + kEntry, 0xFFFF);
    } else {
        push_point(ctx, tm, s, 0x0602C62C);
    }
    call_fn(ctx, tm, f_0600BEF8, s + slot::kRecord, 0x0602C66C);
    const u32 delay = ld16(s + slot::kWord112);
    // A nonzero word in the slot overrides the delay from the table.
    st16(s + kCountdown, delay != 0 ? delay : from_copy(ctx, kDelaysAt));
    st16(s + gunship::kHitPointsWord, ld16(kTrailEnemyEnergies + 2 * progress_index()));
    st8(s + gunship::kProgressByte, ld8(kTrailEnemyDamages + progress_index()));
    st8(s + slot::kPhase, 1);
    call_fn(ctx, tm, f_06011B44, kLaunchSound, 0x0602C6B2);
}

void start_delay(SH2Context& ctx, u32 s) {
    const u32 left = ld16(s + kCountdown) - 1;
    st16(s + kCountdown, left);
    // Tested after the decrease: a delay of 3 ends on the third frame and homing starts on the
    // fourth. The set-up frame counts as the first.
    if (i32(exts16(left)) > 0) return;
    st16(s + kCountdown, from_copy(ctx, kTimesAt));
    st8(s + slot::kPhase, 2);
}

void homing(SH2Context& ctx, const Timing& tm, u32 s) {
    u32* r = ctx.r;
    // At zero the aim is no longer refreshed, but the turn and the pull below go on toward the
    // last one.
    if (ld16(s + kCountdown) != 0) {
        st16(s + kAim, call_fn(ctx, tm, f_0602E6AC, s + slot::kRecord, 0x0602C71C));
        st16(s + kCountdown, ld16(s + kCountdown) - 1);
    }
    r[4] = lds16(s + slot::kHeading);
    r[5] = lds16(s + kAim);
    r[6] = kTurn;
    st16(s + slot::kHeading, call_fn(ctx, tm, f_0602E8B2, 0x0602C73E));
    const u32 j = rounded_direction(ld16(s + kAim));
    const u32 speed = lds16(s + slot::kSpeed);
    ctx.macl = lds16(kDirectionXTable + 2 * j) * speed;
    // Adds a sixteenth of the full velocity along the aim, not along the limited heading, so the
    // path bends gradually.
    st32(s + slot::kVelocityX, ld32(s + slot::kVelocityX) + u32(i32(ctx.macl) >> 4));
    ctx.macl = lds16(kDirectionYTable + 2 * j) * speed;
    // Negated before the arithmetic shift, which rounds down: a product of 5 gives -1, where
    // negating afterwards would give 0.
    st32(s + slot::kVelocityY, ld32(s + slot::kVelocityY) + u32(i32(0u - ctx.macl) >> 4));
    r[4] = s + slot::kRecord;
    // The 8.8 speed becomes the 16.16 limit: 0x300 is 0x30000. The cut only shortens, so a sharp
    // turn can leave the enemy slower for a while.
    r[5] = speed << 8;
    call_fn(ctx, tm, f_0602E540, 0x0602C79C);
}

void flight_tail(SH2Context& ctx, const Timing& tm, u32 s) {
    u32* r = ctx.r;
    // On odd runs a trail gains a point; a slot without an entry repeats the call by which the
    // set-up asked for one.
    if (ld16(s + kRuns) & 1) {
        if (has_trail(s)) {
            push_point(ctx, tm, s, 0x0602C7C0);
        } else {
            call_fn(ctx, tm, f_06027274, s, 0x0602C80C);
        }
    }
    call_fn(ctx, tm, f_06014412, s, 0x0602C814);
    if (call_fn(ctx, tm, f_06014634, s, 0x0602C81C) != 0) {
        if (!has_trail(s)) {
            st8(s + slot::kKind, 0);
        } else {
            // Phase 4 goes to the run-out without the explosion that phase 3 starts below. The
            // long at s + 4 is changed with the phase, because this handler does nothing for
            // phases above 2.
            st8(s + slot::kPhase, 4);
            st32(s + 4, kHandOver);
            st16(s + kCountdown, kRunOut);
        }
        return;
    }
    if (i32(call_fn(ctx, tm, f_060247B4, s, 0x0602C848)) < 0) {
        if (!has_trail(s)) {
            r[4] = kBlastHandler;
            r[5] = s;
            call_fn(ctx, tm, f_06005F68, 0x0602C85C);
            return;
        }
        st8(s + slot::kPhase, 3);
        st32(s + 4, kHandOver);
        st32(s + slot::kPatternTable, kExplosionPatternTable);
        st16(s + slot::kPattern, 1);
        st16(s + slot::kColour, kBlastColour);
        r[4] = s + slot::kRecord;
        r[5] = kExplosionScript2;
        call_fn(ctx, tm, f_060141CC, 0x0602C890);
        r[4] = s;
        r[5] = kRunOut;
        call_fn(ctx, tm, f_06014E84, 0x0602C89A);
        return;
    }
    call_fn(ctx, tm, f_0600ECAA, s + slot::kRecord, 0x0602C8A4);
    const u32 runs = ld16(s + kRuns);
    st16(s + kRuns, runs + 1);
    // Uses the count from before the increase, so it falls on the same odd runs as the new point.
    // The entry is checked again as it may have changed since.
    if ((runs & 1) && has_trail(s)) call_fn(ctx, tm, f_0602BE7C, s, 0x0602C8C0);
}
} // namespace

void f_0602C578(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602C578);
    u32* r = ctx.r;
    save(ctx, 8);
    // Homing overwrites macl, so the caller's value is kept here and popped in reverse order.
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    r[14] = r[4];
    const u32 s = r[14];
    for (const Copy& c : kCopies)
        for (u32 a = 0; a < c.bytes; a += 4)
            st32(r[15] + c.at + a, ld32(c.from + a));
    // Read once: the set-up stores phase 1 but still goes on into the delay, and a change to phase
    // 2 takes effect on the next frame.
    const u32 phase = ld8(s + slot::kPhase);
    if (phase <= 2) {
        if (phase == 0) set_up(ctx, tm, s);
        if (phase <= 1) {
            start_delay(ctx, s);
        } else {
            homing(ctx, tm, s);
        }
        flight_tail(ctx, tm, s);
    }
    r[15] += kFrame;
    ctx.macl = pop(ctx);
    restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
