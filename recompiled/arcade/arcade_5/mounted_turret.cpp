// The mounted turret: fixed to a moving frame, first a gun record that turns
// toward the nearer player and fires aimed bursts, then, after a pause, the
// object's own sprite firing a second list in random directions, ending by
// handing its slot to one of eight main-program handlers.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

// One call advances one object by one frame: the entry copies the shot and fragment lists into its
// stack frame, and the phase byte picks the step. The gun phase turns the gun before it tries to
// fire; shooting it down opens a pause, and the pause leads to the second form. Those last two
// phases share one pass for firing and drawing. Some object words change meaning on the way, so
// the order of the steps matters: the parameter is first a mode and later a flag, and the form
// timer counts up, then down.
Routine r_060E5AF0{module, 0x060E5AF0, f_060E5AF0, 784};

namespace {
namespace f = turret;
using p_stv::kGameProgress;
constexpr u32 kBase = 0x060E5AF0;
// Calls are identified by their return address as an offset from the routine's start:
// at(0x060E5BE6) gives 0xF6.
constexpr u32 at(u32 ret) { return ret - kBase; }

// Layout of the 76-byte stack frame: three longs of locals, 16 bytes of room for the fragment list
// at 12, and 48 bytes for the two fire lists at 28, the second of them 24 bytes in. A longer list
// would run over its neighbour.
constexpr u32 kFrameBytes = 76, kAimedPlayer = 0, kPlayerEntry = 4, kGunLocal = 8;
constexpr u32 kBreakCopy = 12, kFireCopy = 28, kSecondList = 24;
constexpr u32 kKindTurret = 0xC9, kSizeByte = 20, kColourWord = 0x300;
constexpr u32 kFirstPartSlot = 0x100, kPartSlots = 64, kBreakFirstSlot = 0x140;
constexpr u32 kFirstScore = 2000, kSecondScore = 20000, kGroupKind = 3;
constexpr u32 kSetUpHeading = 0x8000, kMinTurn = 0x100, kMaxTurn = 0x400;
constexpr u32 kAimLeft = 0x20000, kDrawNearer = 0x40000, kLeaveY = 0x01000000;
constexpr i32 kAimedFireY = 56, kSecondFireY = 55, kAligned = 0x200;
constexpr u32 kBurstRest = 60, kPauseFrames = 16, kSecondHitPoints = 7, kSecondLife = 90;

struct Turret {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    void release(u32 ret) const { c.call(p_stv::f_06015792, at(ret), obj); }
    bool destroyed(u32 ret) const { return c.call(p_stv::f_06024826, at(ret), obj, kTurretHitRecord) == 0xFFFFFFFF; }
    // The distance comes from a table with one long for every 32 units of progress: progress 70
    // reads entry 2, at byte 8. Only a result of exactly 1 permits the shot.
    bool may_fire(u32 ret) const {
        return c.call(p_stv::f_0604230C, at(ret), obj + f::kRecord, ld32(progress_row(kFiringDistances, 5, 4)), 0) == 1;
    }
    // The record may be the gun's or the object's own, but the depth is taken from the object in
    // both cases, moved by kDrawNearer.
    void draw(u32 record) const {
        c.call(p_stv::f_0600E0C0, at(0x060E60D0), record, ld32(obj + f::kZ) - kDrawNearer);
    }

    // Phase 0; a failing reservation or link frees the slot.
    void set_up() const {
        static constexpr u32 kFrameIds[6] = {4, 8, 16, 32, 1, 2};
        // The low four bits of the spawn parameter choose the frame id: 0x13 gives mode 3 and id
        // 32, while modes 6 to 15 fall back to id 4.
        const u32 mode = ld16(obj + f::kParameter) & 0x0F;
        const u32 id = ctx.r[9] = mode < 6 ? kFrameIds[mode] : 4;
        if (c.call(p_stv::f_0601562A, at(0x060E5BE6), obj, 1) == 0) {
            st8(obj + f::kKind, 0);
            return;
        }
        if (c.call(p_stv::f_060136A4, at(0x060E5BF6), obj, id) == 0xFFFFFFFF) {
            st8(obj + f::kKind, 0);
            return;
        }
        st8(obj + f::kKind, kKindTurret);
        st16(obj + f::kDrawFlags, 0x80);
        st16(obj + f::kPattern, 1);
        st8(obj + f::kSize, kSizeByte);
        st32(obj + f::kDrawing, kTurretDrawing);
        st16(obj + f::kBaseColour, kColourWord);
        st16(obj + f::kColour, kColourWord);
        st8(obj + f::kHitMask, 0x42);
        st8(obj + f::kScoreFlags, 0x20);
        st16(obj + f::kHitKind, 1);
        st8(obj + f::kFlash, 0);
        st8(obj + f::kScoreFactor, 0);
        c.call(p_stv::f_06013748, at(0x060E5C40), obj);
        c.call(p_stv::f_060407FA, at(0x060E5C48), obj, 0);
        c.call(p_stv::f_06040DC8, at(0x060E5C52), obj, 0, kTurretGunDrawing);
        c.call(p_stv::f_0604B0A2, at(0x060E5C5A), obj + f::kRecord);
        // This write goes through the object's gun pointer, so it has to stay behind the calls
        // above that prepare the records.
        st16(ld32(obj + f::kGun) + f::kGunHeading, kSetUpHeading);
        st8(obj + f::kFireInterval, ld8(progress_row(kFirstFormIntervals, 5, 1)));
        // The first countdown is a random 0 to 31 frames; later ones use the interval from the
        // table.
        st8(obj + f::kFireCountdown, c.random(at(0x060E5C78)) & 0x1F);
        st16(obj + f::kHitPoints, ld16(progress_row(kTurretHitPoints, 4, 2)));
        c.call(p_stv::f_0604105C, at(0x060E5C9C), obj, 0, 0, 0);
        st16(obj + f::kTurnLock, 0);
        st16(obj + f::kFormTimer, 0);
        st16(obj + f::kBurstCount, 0);
        st16(obj + f::kBurstPause, c.random(at(0x060E5CB2)) & 0x1F);
        // The turn rate is worked out from the value the burst angle word holds at this point. The
        // gun phase overwrites that word each frame, so the rate can't be computed later.
        st16(obj + f::kTurnRate, c.call(p_stv::f_06027A60, at(0x060E5CC6), lds16(obj + f::kBurstAngle), kMinTurn, kMaxTurn));
        st8(obj + f::kSetUpMark, 1);
        // Counted only after both the reservation and the link have succeeded, so an object that
        // fails set-up doesn't enter the total.
        st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
        next_phase();
    }
    void next_phase() const { st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1); }

    void first_form_destroyed() const {
        c.call(p_stv::f_06026F26, at(0x060E5D3C), obj, kFirstScore);
        // The child records are released here. From now on the object's own record is drawn, and
        // end() does no release.
        release(0x060E5D40);
        c.call(p_stv::f_06042974, at(0x060E5D4A), obj + f::kRecord, kGroupKind);
        const u32 o = c.call(p_stv::f_0602EABA, at(0x060E5D5A), obj + f::kRecord, frame + kBreakCopy, kBreakFirstSlot,
                             kPartSlots);
        // A zero result means there is no spawned object to write to. Otherwise it gets the
        // turret's own frame link and a cleared angle.
        if (o != 0) {
            st16(o + f::kBurstAngle, 0);
            st32(o + f::kFrame, ld32(obj + f::kFrame));
        }
        st8(obj + f::kFireInterval, ld8(progress_row(kSecondFormIntervals, 5, 1)));
        // The second form starts with a full interval. It already runs down during the pause,
        // because pause() goes through shared_pass().
        st8(obj + f::kFireCountdown, ld8(obj + f::kFireInterval));
        next_phase();
    }
    // The aimed fire check of the first form; t is the target heading.
    void aimed_fire(i32 t) const {
        // The pause is tested ahead of the countdown, which stands still meanwhile. The frame that
        // brings the pause to zero falls through, so a rest of 60 blocks 59 frames. With an
        // interval of 10, the countdown then takes frames 60 to 69, and the next shot can come on
        // frame 70.
        const u32 pause = ld16(obj + f::kBurstPause);
        if (pause != 0) {
            st16(obj + f::kBurstPause, pause - 1);
            if (ld16(obj + f::kBurstPause) != 0) return;
        }
        if (i32(lds16(obj + f::kScreenY)) >= kAimedFireY) return;
        // Unlike the test in shared_pass(), this returns even when the countdown reaches zero, so
        // an interval of 10 allows a shot on the eleventh frame after the last one.
        const u32 countdown = ld8(obj + f::kFireCountdown);
        if (countdown != 0) {
            st8(obj + f::kFireCountdown, countdown - 1);
            return;
        }
        // The gun must be within 0x200 of the target heading: target 0x4000 with gun 0x3E80
        // differs by 0x180 and passes. The countdown stays at zero while it is not, so the shot is
        // tried again every frame.
        const i32 diff = t - i32(lds16(ld32(frame + kGunLocal) + f::kGunHeading));
        if ((diff < 0 ? -diff : diff) >= kAligned) return;
        if (!may_fire(0x060E5EEC)) return;
        c.call5(p_stv::f_0602EFC0, at(0x060E5F02), obj, frame + kFireCopy, lds16(obj + f::kBurstAngle), kFirstPartSlot,
              kPartSlots);
        st16(obj + f::kBurstCount, ld16(obj + f::kBurstCount) + 1);
        // When the burst reaches the length for the current progress, the count starts again and
        // the long rest is set on top of the ordinary interval.
        if (lds16(obj + f::kBurstCount) == lds16(progress_row(kBurstLengths, 5, 2))) {
            st16(obj + f::kBurstCount, 0);
            st16(obj + f::kBurstPause, kBurstRest);
        }
        st8(obj + f::kFireCountdown, ld8(obj + f::kFireInterval));
    }
    void first_form() const {
        if (destroyed(0x060E5D30)) return first_form_destroyed();
        c.call(p_stv::f_06013728, at(0x060E5DAE), obj);
        c.call(p_stv::f_0604105C, at(0x060E5DBA), obj, 0, 0, 0);
        const u32 gun = ld32(obj + f::kGun);
        st32(frame + kGunLocal, gun);
        st8(frame + kAimedPlayer, c.call(p_stv::f_0602E804, at(0x060E5DC2), gun));
        // Player positions are 12 bytes apart, x first and y four bytes on.
        const u32 player = p_stv::kPlayerPositions + 12 * lds8(frame + kAimedPlayer);
        st32(frame + kPlayerEntry, player);
        const u32 a = c.call(p_stv::f_06031E14, at(0x060E5DF2), ld32(player) - ld32(gun + f::kGunX) - kAimLeft,
                             ld32(player + 4) - ld32(gun + f::kGunY));
        // Only the low byte of the returned angle counts. Sign-extended and scaled to a 16-bit
        // heading, 0xC0 becomes -64 and then -0x4000.
        const i32 t = i32(exts8(a)) * 256;
        if (ld16(obj + f::kTurnLock) == 0) {
            // The gun pointer overwrites the player index held in this local, so the position
            // lookup must already be done.
            st32(frame + kAimedPlayer, gun);
            // The address only occupies a stack long during the call and is dropped afterwards
            // without being read. The locals are unaffected, since frame keeps the value r15 had
            // at entry.
            push(ctx, gun + f::kGunHeading);
            const u32 h = c.call(p_stv::f_0602E8B2, at(0x060E5E1A), lds16(gun + f::kGunHeading), u32(t),
                                 lds16(obj + f::kTurnRate));
            ctx.r[15] += 4;
            st16(gun + f::kGunHeading, h);
        }
        const i32 h = i32(lds16(gun + f::kGunHeading));
        // A full turn has 32 patterns of 0x800 each, numbered from 1. Adding half a step rounds
        // positive headings to the nearest: 0x43FF gives pattern 9 and 0x4400 gives 10. The
        // division truncates toward zero, so a shift in its place would change the result for
        // negative headings.
        const u32 pattern = u32(((i32(h + 0x400) >> 8) / 8) & 31) + 1;
        st16(gun + f::kGunPattern, pattern);
        // Shots leave along the drawn pattern rather than the exact heading: pattern 9 gives 8 <<
        // 11, or 0x4000.
        st16(obj + f::kBurstAngle, (pattern - 1) << 11);
        aimed_fire(t);
        // Leaving past this y frees the records and the slot without a score and without adding to
        // the destroyed count.
        if (i32(ld32(obj + f::kY)) > i32(kLeaveY)) {
            release(0x060E5F3E);
            st8(obj + f::kKind, 0);
            return;
        }
        c.call(p_stv::f_0600BEF8, at(0x060E5F4A), obj + f::kRecord);
        draw(ld32(frame + kGunLocal));
    }
    void shared_pass() const {
        c.call(p_stv::f_06013728, at(0x060E6048), obj);
        // The second form is exempt from the leaving test. On the last pause frame the phase is
        // already 3, so the test is skipped then too.
        if (ld8(obj + f::kPhase) != 3 && i32(ld32(obj + f::kY)) > i32(kLeaveY)) {
            release(0x060E605C);
            st8(obj + f::kKind, 0);
            return;
        }
        // The returns inside this block end only the fire check; the drawing below still takes
        // place.
        [&] {
            if (i32(lds16(obj + f::kScreenY)) >= kSecondFireY) return;
            const u32 countdown = ld8(obj + f::kFireCountdown);
            if (countdown != 0) {
                st8(obj + f::kFireCountdown, countdown - 1);
                if (ld8(obj + f::kFireCountdown) != 0) return;
            }
            if (!may_fire(0x060E6096)) return;
            // The first slot is kept on the stack across the random call and popped as an
            // argument, so the push and pop must stay paired.
            push(ctx, kFirstPartSlot);
            const u32 r = c.random(at(0x060E60A6));
            const u32 first_slot = pop(ctx);
            // Clearing the low byte limits directions to steps of 0x100: a random 0x1234 becomes
            // 0x1200.
            c.call5(p_stv::f_0602EFC0, at(0x060E60B6), obj, frame + kFireCopy + kSecondList, r & 0xFFFFFF00, first_slot,
                  kPartSlots);
            st8(obj + f::kFireCountdown, ld8(obj + f::kFireInterval));
        }();
        draw(obj + f::kRecord);
    }
    // The timer starts at 0, so the change comes on the sixteenth frame. The same word then
    // becomes the 90-frame life, and the parameter is cleared to serve as the flag that starts it.
    // No hit test is made in this phase.
    void pause() const {
        st16(obj + f::kFormTimer, ld16(obj + f::kFormTimer) + 1);
        if (ld16(obj + f::kFormTimer) == kPauseFrames) {
            st16(obj + f::kHitPoints, kSecondHitPoints);
            st16(obj + f::kFormTimer, kSecondLife);
            st16(obj + f::kParameter, 0);
            next_phase();
        }
        shared_pass();
    }
    // Reached by being shot or by running out of time, and both add to the destroyed count; only
    // the first scores. The low three bits of the random number pick the handler: 0x2D gives entry
    // 5, at byte 20.
    void end() const {
        st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
        c.call(p_stv::f_060458D8, at(0x060E5FA8), obj, kTurretEndRecord, 0);
        const u32 r = c.random(at(0x060E5FAE));
        c.call(p_stv::f_06005F68, at(0x060E5FBC), ld32(p_stv::kRandomEndHandlers + (r & 7) * 4), obj);
    }
    void second_form() const {
        if (destroyed(0x060E5F8A)) {
            c.call(p_stv::f_06026F26, at(0x060E5F96), obj, kSecondScore);
            return end();
        }
        // The 90 frames don't start until f_0604AE64 has returned 0 once, which sets the flag.
        // From the next frame the timer runs, and the object ends on the ninetieth.
        if (ld16(obj + f::kParameter) != 0) {
            st16(obj + f::kFormTimer, ld16(obj + f::kFormTimer) - 1);
            if (ld16(obj + f::kFormTimer) == 0) return end();
        } else if (c.call(p_stv::f_0604AE64, at(0x060E6038), obj + f::kRecord, ld8(obj + f::kSize)) == 0) {
            st16(obj + f::kParameter, 1);
        }
        shared_pass();
    }
};
} // namespace

void f_060E5AF0(SH2Context& ctx) {
    enter(ctx, r_060E5AF0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, kBase};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const Turret t{ctx, c, ctx.r[14] = ctx.r[4], ctx.r[15]};
    // Both lists are copied before the dispatch, because the spawning calls are given their
    // addresses in this frame.
    copy_longs(t.frame + kFireCopy, kTurretFireLists, kTurretFireListsBytes);
    copy_longs(t.frame + kBreakCopy, kTurretBreakList, kTurretBreakListBytes);
    ctx.r[8] = t.frame + kFireCopy;
    ctx.r[9] = 0x06015792;
    ctx.r[10] = 0x100;
    ctx.r[11] = 1;
    ctx.r[12] = kGameProgress;
    ctx.r[13] = 0;
    // A phase above 3 does nothing, but the stack and saved registers are still restored below.
    switch (ld8(t.obj + f::kPhase)) {
    case 0: t.set_up(); break;
    case 1: t.first_form(); break;
    case 2: t.pause(); break;
    case 3: t.second_form(); break;
    default: break;
    }
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace p_arcade_5
