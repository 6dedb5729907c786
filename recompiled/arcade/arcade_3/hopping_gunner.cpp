// The hopping gunner: it rides the stage frame of id 4, moves by the common
// movement script with its own poses and hops (or drifts at random), fires
// bursts of enemy shots at the players, and once shot down lies as a timed
// wreck throwing child groups before its slot passes to one of the main
// program's handlers. A second entry joins the wreck's child-group step.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/arcade_3/hopping_gunner.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_3 {

// Runs the gunner's slot through set-up, active and wreck phases. The first two are helpers that
// return an Exit, and the handler undoes its stack frame before carrying that exit out, because
// several exits are jumps that need the caller's stack and registers back in place. While the
// gunner is active, the script flags link the movement script, the pose step, the firing step and
// removal within one frame. On every eighth wreck frame control passes to wreck_join(), which
// closes the frame itself.
Routine r_060E4C98{module, 0x060E4C98, f_060E4C98, 804};
Routine r_060E6158{module, 0x060E6158, f_060E6158, 2};

namespace {
namespace g = gunner;

// kKind4 in the low byte of the enemy flags marks a gunner that is left out of the appeared and
// destroyed counts and goes straight to an explosion, without score or wreck.
constexpr u32 kGunnerKind = 0xCC, kKind4 = 4, kDriftBit = 0x8000, kDestroyAll = 0x200, kGunnerScore = 2000;
// The image's tables by progress band, and its records.
constexpr u32 kGunnerHitBlock = 0x060EAEB0, kPauseBases = 0x060EAEB8, kBurstWords = 0x060EAEC0,
              kShotGapWords = 0x060EAED0, kFireDistances = 0x060EAEE0, kGunnerHitPoints = 0x060EAEF0,
              kProgressBytes = 0x060EAF10, kGunnerDescription = 0x060EB118, kWreckRecord = 0x060EB354;
// The main program's movement script, child group and successors.
constexpr u32 kMovementScript = 0x0603EABC, kChildGroup = 0x06068A94, kSuccessors = 0x06075580;
constexpr u32 kExplosionObject = 0x0602926C;
constexpr u32 kChildReach = 3072;

// Bands of 32 index the eight-entry tables: progress 100 gives band 3, so byte 3 or word offset 6.
// The hit-point table uses bands of 16 instead, where 100 reads word 6. Progress must stay below
// 256, or the reads run past the tables.
u32 band8() {
    return ld32(kStageGameProgress) >> 5;
}
u32 rule(u32 s) {
    return ld16(s + g::kScriptFlags) & 0x0F00;
}

// The frame of the handler: r14 down to r8 and PR saved, a local long, and
// the registers its code keeps. The second entry finds the same frame.
void open_frame(SH2Context& ctx) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    ctx.r[14] = ctx.r[4];
    // Some of these are read back by wreck_join(): r9 as a call address, r10 as the value stored
    // at child + 112 and r12 as the zero that clears the kind.
    ctx.r[8] = 0x06013728;
    ctx.r[9] = 0x06015792;
    ctx.r[10] = 1;
    ctx.r[11] = kStageGameProgress;
    ctx.r[12] = 0;
    ctx.r[13] = 0x06058176;
}
void close_frame(SH2Context& ctx) {
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}

enum class Exit { rts, draw, explosion, successor, colour_depth };

// Two calls must succeed before the gunner's fields are filled in. If the second fails, f_06015792
// is called before the kind is cleared, as on the later removals; when the first fails it is not.
Exit set_up(const Calls& c, u32 s) {
    if (c.call(p_stv::f_0601562A, 0x2C, s, 1) == 0) {
        st8(s + g::kKind, 0);
        return Exit::rts;
    }
    if (c.call(p_stv::f_060136A4, 0x3A, s, 4) == 0xFFFFFFFF) {
        c.call(p_stv::f_06015792, 0x42, s);
        st8(s + g::kKind, 0);
        return Exit::rts;
    }
    st8(s + g::kKind, kGunnerKind);
    st16(s + g::kDrawFlags, 0xA0);
    st16(s + g::kPattern, 1);
    st8(s + g::kSize, 36);
    st32(s + g::kRecordDescription, kGunnerDescription);
    st8(s + g::kHitMask, 0x42);
    st8(s + g::kScoreFlags, 0x20);
    st16(s + g::kHitShape, 18);
    st8(s + g::kHitFlash, 0);
    st8(s + g::kMultiplier, 0);
    const u32 flags = ld16(s + g::kEnemyFlags);
    if (flags & kDriftBit) {
        st16(s + g::kRestColour, 0x2140);
        st16(s + g::kColour, 0x2140);
    } else {
        st16(s + g::kRestColour, 0x0140);
        st16(s + g::kColour, 0x0140);
        if ((flags & 0xFF) != kKind4) st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    }
    c.call(p_stv::f_060407FA, 0xA6, s, 0);
    c.call(p_stv::f_0604083C, 0xAE, s, 0);
    c.call(p_stv::f_06030BDC, 0xB6, s, kMovementScript);
    st16(s + g::kBurstWord, ld16(kBurstWords + 2 * band8()));
    st16(s + g::kShotGapWord, ld16(kShotGapWords + 2 * band8()));
    c.call(p_stv::f_06013728, 0xD6, s);
    c.call(p_stv::f_0600BEF8, 0xDC, s + g::kRecord);
    st16(s + g::kScriptFlags, ld16(s + g::kEnemyFlags) & 0x00FF);
    st16(s + g::kTrailCounter, c.random(0xEE) & 3);
    st16(s + g::kAnimPhase, 0);
    st16(s + g::kHitPoints, ld16(kGunnerHitPoints + 2 * (ld32(kStageGameProgress) >> 4)));
    st8(s + g::kBurstPauseBase, ld8(kPauseBases + band8()));
    st8(s + g::kBurstPause, c.random(0x116) & 31);
    st16(s + g::kPushWeight, 0x400);
    st8(s + g::kProgressByte, ld8(kProgressBytes + band8()));
    st8(s + g::kPhase, 1);
    return Exit::rts;
}

// Both packed words keep a setting in the low byte and a running count in the high byte. Burst
// word 0x0003 goes through 0x0103 and 0x0203 to 0x0303, where the bytes match and the burst ends.
// With gap word 0x0008 a shot reloads 0x0808, eight frames count it down and the ninth fires. A
// test that returns early also freezes the counters below it.
void fire_step(const Calls& c, u32 s) {
    const u32 distance = c.call(p_stv::f_06057B4C, 0x1E4, lds16(kFireDistances + 2 * band8()));
    if (c.call(p_stv::f_0604230C, 0x1F2, s + g::kRecord, distance, 0) != 1) return;
    const i32 z = i32(ld32(s + g::kZ));
    if ((z < 0 ? 0 - u32(z) : u32(z)) >= 0x00200000) return;
    const u32 pause = ld8(s + g::kBurstPause);
    if (pause != 0) {
        st8(s + g::kBurstPause, pause - 1);
        return;
    }
    if (rule(s) >= 0x0E00) return;
    if (ld32(s + g::kHopHeight) != 0) return;
    if (i16(ld16(s + g::kScreenY)) >= 30) return;
    const u32 gap = ld16(s + g::kShotGapWord);
    if ((gap & 0xFF00) != 0) {
        st16(s + g::kShotGapWord, gap - 0x100);
        return;
    }
    const u32 burst = ld16(s + g::kBurstWord) + 0x100;
    st16(s + g::kBurstWord, burst);
    c.call5(p_stv::f_06043D52, 0x26A, s, 0x100, 1, rule(s) >= 0x0300 ? 3 : 0xFFFFFFF4, 0x1000);
    const u32 now = ld16(s + g::kBurstWord);
    if ((now >> 8 & 0xFF) == (now & 0xFF)) {
        // Ending a burst clears the gap count too, so the next burst waits on the pause alone: the
        // base plus 0 to 15.
        st16(s + g::kBurstWord, now & 0x00FF);
        st16(s + g::kShotGapWord, ld16(s + g::kShotGapWord) & 0x00FF);
        st8(s + g::kBurstPause, (c.random(0x29A) & 15) + ld8(s + g::kBurstPauseBase));
    } else {
        const u32 g2 = ld16(s + g::kShotGapWord);
        st16(s + g::kShotGapWord, (g2 & 0xFF) << 8 | (g2 & 0xFF));
    }
}

Exit destruction(const Calls& c, u32 s) {
    if ((ld16(s + g::kEnemyFlags) & 0xFF) == kKind4) {
        c.call(p_stv::f_06015792, 0x2C2, s);
        return Exit::explosion;
    }
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    c.call(p_stv::f_06026F26, 0x2E0, s, kGunnerScore);
    st8(s + g::kScoreFlags, 0);
    st8(s + g::kHitMask, 0);
    // From here the enemy flags belong to the wreck step. The old value, drift bit included, is
    // replaced by random bits 0, 1 and 4, which leaves the kind bits clear for the pose test
    // below.
    st16(s + g::kEnemyFlags, c.random(0x2F2) & 0x13);
    st16(s + g::kWreckTimer, (c.random(0x2FC) & 31) + 32);
    st16(s + g::kAnimPhase, 0);
    st16(s + g::kColour, ld16(s + g::kRestColour));
    c.call(p_stv::f_06014E84, 0x31A, s, 48);
    const u32 q = ld16(s + g::kPattern);
    // The last pose decides the wreck: 4 to 32 tumbles on from its phase (pattern 9 gives 0x0800),
    // 33 to 41 does not roll, 42 and up ends on the next frame, and lower ones stay kind 0.
    if (q >= 4 && q <= 32) {
        st16(s + g::kAnimPhase, (q - 1) << 8);
        st16(s + g::kEnemyFlags, ld16(s + g::kEnemyFlags) | 0x1000);
    } else if (q >= 33 && q <= 41) {
        st16(s + g::kEnemyFlags, ld16(s + g::kEnemyFlags) | 0x2000);
    } else if (q >= 42) {
        st16(s + g::kWreckTimer, 1);
    }
    st8(s + g::kPhase, 2);
    return Exit::rts;
}

Exit active(const Calls& c, u32 s) {
    // Each active frame ends by taking the stage frame's value off the slot's y velocity, so the
    // gunner's own value is brought back first. With 0x800 held and 0x300 on the frame the slot
    // ends at 0x500; without this line the next frame would end at 0x200.
    st32(s + g::kVelocityY, ld32(s + g::kHeldVelocityY));
    const u32 r = c.call(p_stv::f_06024826, 0x15E, s, kGunnerHitBlock);
    if (r == 0xFFFFFFFF || (ld16(s + g::kScriptFlags) & 0x0FFF) == 0x0FFF || (ld16(kGameFlags) & kDestroyAll))
        return destruction(c, s);
    if (ld16(s + g::kEnemyFlags) & kDriftBit) {
        const u32 bit = c.random(0x190) & 1;
        // The 6 added or taken off builds up through the held velocity, a random walk. This branch
        // runs neither the script nor the pose and firing steps.
        st32(s + g::kVelocityY, ld32(s + g::kVelocityY) + (bit ? 0xFFFFFFFA : 6));
        st32(s + g::kVelocityX, c.call(p_stv::f_06027B34, 0x1AE, ld32(s + g::kVelocityX), 0x1999));
    } else {
        // The script goes first so that the pose step works from this frame's flags. Bit 0x1000
        // holds fire.
        c.call(p_stv::f_06030D30, 0x1BA, s);
        c.call(f_060E5388, 0x1C2, s);
        if ((ld16(s + g::kScriptFlags) & 0x1000) == 0) fire_step(c, s);
    }
    c.call(p_stv::f_06013728, 0x4B6, s);
    c.call(p_stv::f_06014412, 0x4BC, s);
    // Leaving the view removes the gunner under rules 0xE and 0xF; under lower rules the view test
    // is not made.
    if (rule(s) >= 0x0E00 && c.call(p_stv::f_0604AF08, 0x4CC, s) == 0xFFFFFFFF) {
        c.call(p_stv::f_06015792, 0x4D4, s);
        st8(s + g::kKind, 0);
        return Exit::rts;
    }
    const u32 vy = ld32(s + g::kVelocityY);
    st32(s + g::kHeldVelocityY, vy);
    st32(s + g::kVelocityY, vy - ld32(ld32(s + g::kFrameEntry) + 52));
    c.call(f_060E52E0, 0x4CE, s);
    return Exit::colour_depth;
}

// From 0x060E520C: the child group with the frame's registers as found, the
// view test and the draw step's tail; the frame is undone on every exit.
void wreck_join(SH2Context& ctx, const Calls& c) {
    // The caller must have loaded r4 and r6; the handler puts the slot and 320 there. Without a
    // child the view test and the draw still go ahead.
    u32* r = ctx.r;
    const u32 s = r[14];
    const u32 child = c.call(p_stv::f_0602EABA, 0x57C, r[4] + g::kRecord, kChildGroup, r[6], 64);
    st32(r[15], child);
    if (child != 0) {
        const u32 h = ld16(s + g::kHeading) + 0x8000;
        st16(child + 94, h);
        // Adding 0x80 rounds to the nearest of 256 directions: heading 0x3F90 is reversed to
        // 0xBF90 and gives 0xC0. The mask wraps 0x100 to 0.
        const u32 i = ((ld16(child + 94) + 0x80) >> 8) & 0xFF;
        st32(child + 52, ld32(child + 52) + kChildReach * lds16(kDirectionXTable + 2 * i));
        st32(child + 56, ld32(child + 56) - kChildReach * lds16(kDirectionYTable + 2 * i));
        st32(child + 60, ld32(s + g::kZ));
        st16(child + 88, ld16(s + g::kMoveSpeed));
        st16(child + 112, r[10]);
    }
    if (c.call(p_stv::f_0604AF08, 0x5D2, s) == 0xFFFFFFFF) {
        ctx.r[4] = s;
        branch_poll(ctx, c.tm);
        call_via(ctx, r[9], c.base + 0x5DE);
        st8(s + g::kKind, r[12]);
        close_frame(ctx);
        return rts(ctx);
    }
    close_frame(ctx);
    ctx.r[4] = s;
    jump(ctx, f_060E52E0);
}
} // namespace

void f_060E4C98(SH2Context& ctx) {
    enter(ctx, r_060E4C98);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, g::kHandler};
    open_frame(ctx);
    const u32 s = ctx.r[14];
    Exit exit = Exit::rts;
    switch (ld8(s + g::kPhase)) {
    case 0:
        exit = set_up(c, s);
        break;
    case 1:
        exit = active(c, s);
        break;
    case 2: {
        // Setting the timer to 1 lets the decrement below end the wreck in this same frame. A
        // timer of 32 gives 31 wreck frames and hands over on the 32nd.
        if (ld16(kGameFlags) & kDestroyAll) st16(s + g::kWreckTimer, 1);
        const u32 left = ld16(s + g::kWreckTimer) - 1;
        st16(s + g::kWreckTimer, left);
        if (i16(left) <= 0) {
            c.call(p_stv::f_060458D8, 0x544, s, kWreckRecord, 0);
            // Loaded ahead of close_frame(), which leaves r4 alone; the successor exit adds r5 and
            // jumps.
            ctx.r[4] = ld32(kSuccessors + 4 * (c.random(0x54C) & 7));
            exit = Exit::successor;
            break;
        }
        c.call(f_060E5742, 0x56C, s);
        c.call(p_stv::f_06013728, 0x572, s);
        c.call(p_stv::f_06014412, 0x578, s);
        const u32 n = ld16(s + g::kWreckSpawnCounter) + 1;
        st16(s + g::kWreckSpawnCounter, n);
        if ((n & 7) == 0) {
            ctx.r[4] = s;
            ctx.r[6] = 320;
            return wreck_join(ctx, c);
        }
        if (c.call(p_stv::f_0604AF08, 0x5D2, s) == 0xFFFFFFFF) {
            c.call(p_stv::f_06015792, 0x5DE, s);
            st8(s + g::kKind, 0);
            break;
        }
        exit = Exit::draw;
        break;
    }
    default:
        break;
    }
    close_frame(ctx);
    switch (exit) {
    case Exit::rts:
        return rts(ctx);
    case Exit::draw:
        ctx.r[4] = s;
        return jump(ctx, f_060E52E0);
    case Exit::explosion:
        ctx.r[4] = kExplosionObject;
        ctx.r[5] = s;
        return jump(ctx, p_stv::f_06005F68);
    case Exit::successor:
        ctx.r[5] = s;
        return jump(ctx, p_stv::f_06005F68);
    case Exit::colour_depth:
        ctx.r[4] = s;
        ctx.r[5] = 0;
        ctx.r[6] = 0;
        return jump(ctx, p_stv::f_06040C34);
    }
}

// Opens no frame of its own: it must be reached with the handler's stack frame and registers in
// place, because wreck_join() closes that frame. The r8 value set here is gone once the saved
// registers are popped.
void f_060E6158(SH2Context& ctx) {
    enter(ctx, r_060E6158);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    ctx.r[8] = 0x5AA6;
    wreck_join(ctx, Calls{ctx, tm, g::kHandler});
}

} // namespace p_arcade_3
