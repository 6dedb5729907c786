// The stage 2 boss: set up with its child record and parts, it glides in,
// flies to its post and hovers, wanders between goal points while its parts
// run their attack patterns, sways or holds, leaves after its time limit,
// and when destroyed is flung, spins and bursts before the stage ends. Its
// phase runs the case that the overlay's phase table names; every case ends
// in the common tail of boss_tail.cpp.
#include "recompiled/saturn/stg_a/boss.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_stg_a {

// Each call turns the phase byte into a word from the overlay's table, runs the case for that word
// and passes the case's Next to the common tail before unwinding the stack. A case works for one
// frame and moves the fight on by storing a new phase, so timers, goals and pattern words set in
// one phase are read by later ones. The parts are steered through the shared kBossPartCommand
// halfword, and kBossTimeLevel selects harder table rows. Values for the tail or a library call
// sometimes travel in ctx registers, which makes the order of those assignments matter.
Routine r_060E2508{module, 0x060E2508, f_060E2508, 1500};

namespace boss {
namespace {
using namespace boss_slot;
using obj::kHeading;
using obj::kPhase;

// Phases 0 to 18 have a table entry; a higher value goes straight to the tail.
constexpr u32 kPhaseCount = 19;
constexpr u32 kArrivalSound = 0x8044;
// In frames: 90 seconds at 60 frames a second.
constexpr i32 kTimeLimit = 5400;
constexpr u32 kScreenEffect = 0x06014F54;
constexpr u32 kStreak = 0x0602C11C;

u32 phase(u32 s) {
    return ld8(s + kPhase);
}
void set_phase(u32 s, u32 p) {
    st8(s + kPhase, p);
}
void command(u32 v) {
    st16(kBossPartCommand, v);
}
void play_area(u32 mode) {
    // While the hold is nonzero a requested mode is dropped, not remembered for later.
    if (ld32(kPlayAreaHold) == 0) st32(kPlayAreaMode, mode);
}
// Damaged below half, or past the first time level.
bool strong_phase(u32 s) {
    // The halving rounds down and the comparison is strict: with a maximum of 301, 149 points left
    // count as strong but 150 do not.
    return i32(lds16(kBossTimeLevel)) >= 1 ||
           (i32(lds16(s + kHitPointsMax)) >> 1) > i32(lds16(s + obj::kHitPoints));
}
// Returns the current heading moved toward the goal by at most step. Nothing is stored here; the
// result takes effect when the caller writes it.
u32 turned(const Walk& w, u32 at, u32 n, u32 goal, u32 step) {
    return w.call(p_mnk::f_06031D96, at, n, lds16(w.s + kHeading), goal, step);
}

Next set_up(const Walk& w) {
    constexpr u32 at = 0x060E2576;
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.s;
    st8(s + obj::kKind, kBossKind);
    ctx.r[12] = w.call(p_mnk::f_06017716, at, 0, s, 1);
    const u32 child = ctx.r[12];
    // Without a child record the kind is cleared again and the routine exits before the boss is
    // counted or any part is spawned.
    if (child == 0) {
        st8(s + obj::kKind, 0);
        return Next::exit;
    }
    w.call(p_mnk::f_0602AE7C, at, 1, s, kBossHitPoints);
    w.call(p_mnk::f_0602AD64, at, 2, s);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st16(child + 6, 160);
    st16(s + obj::kDrawMode, 160);
    st32(s + kX, 0);
    st32(s + kY, 0);
    st32(s + kZ, 0);
    st16(s + obj::kPattern, 10);
    st16(s + obj::kColour, 0x2100);
    st16(s + obj::kBaseColour, 0x2100);
    st32(child + 92, 0x060E7AE4);
    st32(s + obj::kPatternTable, 0x060E7AE4);
    st16(child + 82, 384);
    st16(s + obj::kBaseScale, 384);
    st16(s + kHeading, 0xE000);
    st16(s + 32, 0);
    st16(s + kBossFlags, ld16(s + kBossFlags) | 1);
    st16(s + obj::kHitShape, 9);
    st8(s + obj::kHitMask, 0x84);
    st8(s + obj::kHitFlags, 0x20);
    st16(s + kMass, 0x5000);
    for (u32 field : {kElapsedFrames, kPattern1, kPattern0, kAttackState, kSpinSide})
        st16(s + field, 0);
    command(0);
    st16(kBossTimeLevel, 0);
    w.call(p_mnk::f_06015898, at, 3, 1, s + kX, kBossStart);
    // Offset 16 begins the last 12 of the frame's 28 bytes, room for exactly three longs.
    w.call(p_mnk::f_06015898, at, 4, 1, w.local + 16, kBossGlideTarget);
    // Both stack arguments stay pushed until the parts are spawned.
    push(ctx, s + kGoalX);
    w.call(p_mnk::f_06016B04, at, 5, s + kX, w.local + 16, 0x00080000, s + kVelocityX);
    st16(s + 50, 0x4000);
    st16(child + 4, 1);
    st16(child + 8, 0x2000);
    st16(child + 86, 0x2000);
    st32(child + 68, 0);
    st32(child + 64, 0);
    st32(child + 60, 0);
    st16(child + 16, 0xFFF0);
    set_phase(s, phase(s) + 1);
    // This lands on top of the address pushed earlier, so f_06032562 finds 48 as its fifth
    // argument, and one adjustment of 8 removes both.
    push(ctx, 48);
    w.call(p_mnk::f_06032562, at, 6, s, kBossParts, 0, p_mnk::kEnemyFirstSlot);
    ctx.r[15] += 8;
    return Next::draw;
}

Next glide_in(const Walk& w) {
    constexpr u32 at = 0x060E2680;
    const u32 s = w.s;
    // Nonzero means still gliding. The heading started at 0xE000, so 64 a frame brings it to 0 in
    // 128 frames; the tail gets the value in r0 and its field offset in r1.
    if (w.call(p_mnk::f_0601706A, at, 0, s + kRecord) != 0) {
        w.c.ctx.r[0] = turned(w, at, 1, 0, 64);
        w.c.ctx.r[1] = kHeading;
        return Next::store;
    }
    w.call(p_mnk::f_060120EC, at, 2, kArrivalSound);
    set_phase(s, phase(s) + 1);
    command(1);
    w.call(p_mnk::f_06016BD4, at, 3, s + kRecord, kBossPost);
    st16(s + obj::kColour, 0x0100);
    st16(s + obj::kBaseColour, 0x0100);
    return Next::draw;
}

Next to_post(const Walk& w) {
    constexpr u32 at = 0x060E2712;
    const u32 s = w.s;
    const u32 d = w.call(p_mnk::f_06016C30, at, 0, s + kRecord, kBossPost, 0x00100000, 0x00030000) & 0xFFFF;
    // Far out the boss leans toward 0x1800. From 29 down it turns back to 0 with the glow off, and
    // below 3 it has arrived and the hover timer is set.
    if (d >= 30) {
        st16(s + kHeading, turned(w, at, 1, 0x1800, 48));
        return Next::draw;
    }
    command(2);
    play_area(2);
    st16(s + kBossFlags, ld16(s + kBossFlags) & ~1u);
    st16(s + kHeading, turned(w, at, 2, 0, 32));
    if (d >= 3) return Next::draw;
    set_phase(s, 4);
    st16(s + kPhaseTimer, w.call(p_mnk::f_0602AF0C, at, 3, 60, 30));
    return Next::draw;
}

Next hover(const Walk& w) {
    constexpr u32 at = 0x060E278E;
    const u32 s = w.s;
    w.call(p_mnk::f_0602B3C8, at, 0, s + kHeading, 0, 64);
    w.call(p_mnk::f_06016924, at, 1, s + kX, kBossPost, 0x4000, s + kVelocityX);
    const i32 t = i32(lds16(s + kPhaseTimer));
    st16(s + kPhaseTimer, u32(t) - 1);
    // Tests the value before the decrement, so a timer of 2 hovers for three more frames and acts
    // on the fourth, when it reads -1.
    if (t >= 0) return Next::hit;
    // Both places that enter phase 5 make this call first, here and in follow_patterns.
    w.call(f_060E230E, at, 2, s);
    command(3);
    set_phase(s, 5);
    return Next::hit;
}

Next wander(const Walk& w) {
    constexpr u32 at = 0x060E27CA;
    const u32 s = w.s;
    const u32 d = w.call(f_060E236E, at, 0, s) & 0xFFFF;
    if (d < 4) {
        if (strong_phase(s)) {
            set_phase(s, 3);
        } else {
            command(2);
            // The table entry becomes the high byte and 3 the low byte: an entry of 3 gives
            // 0x0303. follow_patterns later tests that high byte.
            const u32 pattern = ld16(p_mnk::progress_entry(kBossFirstPatterns, 5, 2)) * 256 + 3;
            st16(s + kPattern1, pattern);
            st16(s + kPattern0, pattern);
            set_phase(s, 6);
            w.call(p_mnk::f_06016E34, at, 1, s, 16);
        }
    }
    w.call(f_060E24B2, at, 2, s);
    return Next::attack;
}

Next follow_patterns(const Walk& w) {
    constexpr u32 at = 0x060E2864;
    const u32 s = w.s;
    // Zero means the patterns have finished, and the boss either moves to phase 3 or goes back to
    // wandering.
    if (exts16(w.call(f_060E2408, at, 0, s)) == 0) {
        if (strong_phase(s)) {
            set_phase(s, 3);
        } else {
            w.call(f_060E230E, at, 1, s);
            command(3);
            set_phase(s, 5);
        }
    } else {
        const u32 a = exts8(w.call(p_mnk::f_06031ADC, at, 2, s + kRecord));
        // Scales a direction of 256 units a turn to 65536 and adds a half turn: 0x10 becomes
        // 0x9000.
        st16(s + kSteerWordX, (a << 8) + 0x8000);
        if (((ld16(s + kPattern0) >> 8) & 0xFF) == 3) {
            // A triangle wave between -1024 and 1024 over 64 counts.
            const u32 count = ld32(kPlayerCounter);
            // Count 0 gives k = 0 and -1024, count 32 gives k = 32 and 1024, and count 48 gives k
            // = 16 and 0.
            u32 k = count & 31;
            if (count & 32) k = 32 - k;
            st16(s + kSteerWordY, (k - 16) * 64);
        } else {
            st16(s + kSteerWordY, 32);
        }
    }
    w.call(f_060E24B2, at, 3, s);
    return Next::attack;
}

Next choose_attack(const Walk& w) {
    constexpr u32 at = 0x060E2904;
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.s;
    // The limit is tested as a new attack is chosen, so this test does not cut short an attack
    // already running.
    if (i32(lds16(s + kElapsedFrames)) > kTimeLimit) {
        w.call(p_mnk::f_0602AB84, at, 0);
        w.call(p_mnk::f_06016BD4, at, 1, s + kRecord, kBossExit1);
        w.call(p_mnk::f_060120EC, at, 2, kArrivalSound);
        st16(s + kBossFlags, ld16(s + kBossFlags) | 1);
        set_phase(s, 13);
        return Next::attack;
    }
    const i32 a = i32(exts8(w.call(p_mnk::f_06031ADC, at, 3, s + kRecord)));
    // Above 104 of 128 the player is less than 24 units, about 34 degrees, from the half-turn
    // direction. Half of those times the boss skips the approach and picks no new goal.
    if ((a < 0 ? -a : a) > 104 && (w.random(at, 4) & 1)) {
        set_phase(s, 9);
        return Next::attack;
    }
    const u32 ship = w.call(p_mnk::f_0602AFB6, at, 5, s);
    u32 goal_x;
    if (ship != 0) {
        const u32 x = w.call(p_mnk::f_0602AE54, at, 6, ld32(ship + kX), 0x01000000);
        // Spreads the goal from 16.0 left to 15.0 right of the ship value in whole units. With no
        // ship the range is -256.0 to 255.0.
        goal_x = x + (w.random(at, 7) & 0x001F0000) - 0x00100000;
    } else {
        goal_x = (w.random(at, 8) & 0x01FF0000) - 0x01000000;
    }
    st32(s + kGoalX, goal_x);
    // Gives -64.0 down to -127.0.
    st32(s + kGoalY, 0 - (w.random(at, 9) & 0x003F0000) - 0x00400000);
    st32(s + kGoalZ, 0xFFF60000);
    w.call(p_mnk::f_06016BD4, at, 10, s + kRecord, s + kGoalX);
    // The library remainder takes its dividend in r1 and its divisor in r0, so r1 is loaded after
    // the random call and the result picks one of three choices.
    ctx.r[1] = w.random(at, 11);
    ctx.r[0] = 3;
    const u32 i = w.call(p_mnk::f_060567B8, at, 12);
    // Offset 1 is the low byte of the big-endian level halfword. Level 1 with choice 2 reads the
    // attack state at 12 + 8 = 20 and the command at 22.
    const u32 row = kBossAttackChoices + 12 * ld8(kBossTimeLevel + 1);
    st16(s + kAttackState, ld16(row + 4 * i));
    command(ld16(row + 4 * i + 2));
    set_phase(s, 8);
    return Next::attack;
}

// The chosen player's direction measured from the half-turn direction.
u32 aim_from_half_turn(const Walk& w, u32 at, u32 n) {
    // The sign extension folds the difference back into 16 bits: -112 gives -28672 - 32768 =
    // -61440, which becomes 4096.
    const u32 a = exts8(w.call(p_mnk::f_06031ADC, at, n, w.s + kRecord));
    return exts16((a << 8) - 0x8000);
}

Next aimed_approach(const Walk& w) {
    constexpr u32 at = 0x060E2A84;
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.s;
    // Arriving changes the phase, but the turn below still runs in this frame.
    if ((w.call(f_060E236E, at, 0, s) & 0xFFFF) < 8) set_phase(s, 9);
    const u32 u = aim_from_half_turn(w, at, 1);
    ctx.r[9] = w.call(p_mnk::f_0602AE22, at, 2, u, 4096);
    const u32 t = ctx.r[9];
    const u32 e = w.call(p_mnk::f_0602AE22, at, 3, t - lds16(s + kHeading), 8192);
    const u32 size = w.call(p_mnk::f_06056D1C, at, 4, e);
    // The turn rate depends on how far the heading is off: an error size of 0x0A00 reads entry 10
    // of the table.
    const u32 step = lds16(kBossTurnSteps + 2 * (size >> 8));
    st16(s + kHeading, turned(w, at, 5, t, step));
    return Next::attack;
}

Next choose_patterns(const Walk& w) {
    constexpr u32 at = 0x060E2AEA;
    const u32 s = w.s;
    const u32 u = aim_from_half_turn(w, at, 0);
    u32 v = u;
    // Beyond 4096, or 22.5 degrees, the body's heading goal stops at that angle and the steer word
    // is worked out separately with 8192. Within it both take the full angle and kSteerWordY keeps
    // its old value.
    if (i32(w.call(p_mnk::f_06056D1C, at, 1, u)) > 4096) {
        st16(s + kHeadingGoal, i32(u) > 0 ? 4096 : u32(-4096));
        v = w.call(p_mnk::f_0602AE22, at, 2, u, 8192);
        st16(s + kSteerWordY, 256);
    } else {
        st16(s + kHeadingGoal, u);
    }
    st16(s + kSteerWordX, v);
    w.call(p_mnk::f_06016E34, at, 3, s, 16);
    const u32 r = w.random(at, 4);
    const u32 level = lds16(kBossTimeLevel);
    const u32 row = kBossPatternChoices + 32 * level;
    // Three independent two-bit fields pick from the level's four 8-byte entries: r = 0x2D gives a
    // entry 2, b entry 1 and c entry 3.
    const u32 a = row + 8 * ((r >> 4) & 3), b = row + 8 * (r & 3), c = row + 8 * ((r >> 2) & 3);
    // At level 2 the two patterns share a high byte but draw their low parts separately; at other
    // levels they are identical.
    if (level == 2) {
        st16(s + kPattern0, ld16(a + 2) * 256 + ld16(b));
        st16(s + kPattern1, ld16(a + 2) * 256 + ld16(c));
    } else {
        const u32 pattern = ld16(a + 2) * 256 + ld16(b);
        st16(s + kPattern1, pattern);
        st16(s + kPattern0, pattern);
    }
    command(ld16(b + 4));
    st16(s + kAttackState, ld16(b + 6));
    const u32 k0 = ld16(s + kPattern0) & 7, k1 = ld16(s + kPattern1) & 7;
    // Unequal kinds can come up at level 2 alone. Equal kinds other than 2, 3 and 4 leave the
    // phase as it was.
    if (k0 != k1 || k0 == 2) {
        w.call(f_060E1D24, at, 5, s);
        set_phase(s, 11);
    } else if (k0 == 3 || k0 == 4) {
        set_phase(s, 10);
    }
    return Next::attack;
}

Next hold(const Walk& w) {
    constexpr u32 at = 0x060E2C68;
    const u32 s = w.s;
    // The same end test as in follow_patterns; until it gives 0 the boss keeps turning toward the
    // goal set by choose_patterns.
    if ((w.call(f_060E2408, at, 0, s) & 0xFFFF) == 0) {
        set_phase(s, 7);
    } else {
        st16(s + kHeading, turned(w, at, 1, lds16(s + kHeadingGoal), 80));
    }
    return Next::attack;
}

Next sway(const Walk& w) {
    constexpr u32 at = 0x060E2C9C;
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.s;
    ctx.r[9] = w.local + 8;
    // The old velocity is kept because the next call may change it in the slot; the differences
    // below are old minus new.
    st32(w.local + 8, ld32(s + kVelocityX));
    st32(w.local + 12, ld32(s + kVelocityY));
    w.call(p_mnk::f_060173B4, at, 0, s + kRecord);
    const u32 dx = ld32(w.local + 8) - ld32(s + kVelocityX);
    const u32 dy = ld32(w.local + 12) - ld32(s + kVelocityY);
    // An unchanged velocity has no direction to work out, so both calls are skipped.
    if (dx != 0 || dy != 0) {
        const u32 a = exts8(w.call(p_mnk::f_060355B8, at, 1, dx, dy));
        w.call(f_060E1DD0, at, 2, s, (a << 8) - 0x8000);
    }
    // Both pattern words must be 0 before the next attack is chosen through phase 7.
    if (ld16(s + kPattern0) == 0 && ld16(s + kPattern1) == 0) {
        set_phase(s, 7);
    } else {
        st16(s + kHeading, turned(w, at, 3, lds16(s + kHeadingGoal), 80));
    }
    return Next::attack;
}

u32 spin(const Walk& w, u32 at, u32 n, bool positive) {
    // A size of 4 to 35 with the sign the caller asks for, so the spin cannot be 0.
    const u32 r = w.random(at, n) & 31;
    return positive ? r + 4 : 0 - r - 4;
}
u32 fling_speed(const Walk& w, u32 at, u32 n) {
    // From 0.5 to just under 2.5 in 16.16 fixed point.
    return (w.random(at, n) & 0x1FFFF) + 0x8000;
}

Next fling(const Walk& w) {
    constexpr u32 at = 0x060E2D1A;
    const u32 s = w.s;
    st16(s + kAttackState, 0);
    const bool right = i32(ld32(s + kX)) >= 0;
    st16(s + kSpinSide, right ? 2 : 1);
    st16(s + kHeadingGoal, spin(w, at, 0, !right));
    // Negating both coordinates gives the direction from the boss to the origin, so the fling
    // carries it across the middle.
    st16(w.local, w.call(p_mnk::f_060355B8, at, 1, 0 - ld32(s + kX), 0 - ld32(s + kY)));
    const u32 speed = fling_speed(w, at, 2);
    w.call(p_mnk::f_06016476, at, 3, s + kVelocityX, lds16(w.local), speed);
    // The frame counter's lowest bit decides whether the same speed goes forward or back in depth.
    st32(s + kVelocityZ, (ld32(p_mnk::kFrameCounter) & 1) ? 0 - speed : speed);
    st16(s + kAttackState, 20);
    st16(s + kPhaseTimer, (w.random(at, 4) & 31) + 60);
    command(5);
    w.call(p_mnk::f_0603B0F2, at, 5, 0);
    set_phase(s, 16);
    return Next::drift;
}

Next return_flight(const Walk& w) {
    constexpr u32 at = 0x060E2D98;
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.s;
    const i32 old = i32(lds16(s + kPhaseTimer));
    st16(s + kPhaseTimer, u32(old) - 1);
    // Tests the old value, so a timer of 60 drifts for 60 frames and acts on the next.
    if (old > 0) return Next::drift;
    // Side 1 had a positive spin in fling, so the sense of rotation carries on. It must be read
    // before the next line overwrites the side with 3.
    const bool positive = lds16(s + kSpinSide) == 1;
    st16(s + kSpinSide, 3);
    st16(s + kHeadingGoal, spin(w, at, 0, positive));
    st32(w.local, fling_speed(w, at, 1));
    w.call(p_mnk::f_06015898, at, 2, 1, s + kGoalX, kBossStart);
    w.call(p_mnk::f_06016924, at, 3, s + kX, s + kGoalX, ld32(w.local), s + kVelocityX);
    st16(s + kAttackState, 16);
    st16(s + kPhaseTimer, (w.random(at, 4) & 63) + 20);
    push(ctx, 48);
    w.call(p_mnk::f_06032562, at, 5, s, kBossWreckChildren, 0, p_mnk::kEnemyFirstSlot);
    // Just one argument was pushed here, so 4 bytes are dropped.
    ctx.r[15] += 4;
    st16(ld32(s + kChild) + 4, 17);
    set_phase(s, 17);
    return Next::drift;
}

Next break_off(const Walk& w) {
    constexpr u32 at = 0x060E2E54;
    const u32 s = w.s;
    const i32 old = i32(lds16(s + kPhaseTimer));
    st16(s + kPhaseTimer, u32(old) - 1);
    // The stages are staggered: the command at count 18, kPattern0 at 10 and kPattern1 on expiry.
    // return_flight starts the timer at 20 or more, so neither mark is missed.
    if (old > 0) {
        if (old - 1 == 10) st16(s + kPattern0, 0xFFFF);
        if (old - 1 == 18) command(0xFFFF);
        return Next::drift;
    }
    st16(s + kPattern1, 0xFFFF);
    st16(s + kAttackState, 10);
    st16(s + kPhaseTimer, (w.random(at, 0) & 63) + 120);
    set_phase(s, 18);
    return Next::drift;
}

Next last_countdown(const Walk& w) {
    constexpr u32 at = 0x060E2E9E;
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.s;
    const i32 old = i32(lds16(s + kPhaseTimer));
    st16(s + kPhaseTimer, u32(old) - 1);
    // On the last count the same scatter call is made eight times, and the tail then removes the
    // boss.
    if (old == 1) {
        for (u32 i = 0; i < 8; i++)
            w.call(p_mnk::f_06031F9E, at, 0, s + kRecord, kExplosionPatternList, 320, 64);
        return Next::removal;
    }
    if (old == 10) w.call(p_mnk::f_060320C0, at, 1, s + kRecord, kBossLastVolley, kShotFirstSlot, 128);
    // A result of 0 puts the count back to 30, so the effect is asked for again next frame and the
    // countdown waits until it is accepted.
    if (old == 30 && w.call(p_mnk::f_06007C38, at, 2, kScreenEffect, 0, 7) == 0)
        st16(s + kPhaseTimer, ld16(s + kPhaseTimer) + 1);
    ctx.r[1] = w.random(at, 3);
    // Streaks thicken as time runs out: at 150 the divisor is 4, about one frame in four, at 70 it
    // is 2, and from 63 to 32 it is 1, which leaves no remainder.
    ctx.r[0] = u32(i32(lds16(s + kPhaseTimer)) >> 5);
    // Below 32 the divisor is 0 and the library's remainder is 0: a streak every frame.
    if (w.call(p_mnk::f_060567B8, at, 4) == 0) w.call(p_mnk::f_060323E8, at, 5, s, kStreak, 320, 64);
    return Next::drift;
}

Next to_exit_1(const Walk& w) {
    constexpr u32 at = 0x060E2F86;
    const u32 s = w.s;
    // Keeps flying until the distance falls below 16; the steps after this run once, on arrival.
    if ((w.call(p_mnk::f_06016C30, at, 0, s + kRecord, kBossExit1, 0x000A0000, 0x00020000) & 0xFFFF) >= 16)
        return Next::attack;
    w.call(p_mnk::f_0603B0F2, at, 1, 0xFFFFFFFF);
    w.call(p_mnk::f_06016BD4, at, 2, s + kRecord, kBossExit2);
    st32(kDepthLimit, 0x01000000);
    play_area(1);
    set_phase(s, 14);
    return Next::attack;
}

Next to_exit_2(const Walk& w) {
    constexpr u32 at = 0x060E3008;
    const u32 s = w.s;
    w.call(p_mnk::f_06016C30, at, 0, s + kRecord, kBossExit2, 0x00140000, 0x00020000);
    // Depth ends this flight, not arrival: with the camera at 0, a boss at -20.0 flies on and one
    // at -10.0 is removed.
    if (i32(ld32(p_mnk::kCameraPosition + 8) - ld32(s + kZ)) >= 0x00100000) return Next::attack;
    return Next::removal;
}
} // namespace
} // namespace boss

void f_060E2508(SH2Context& ctx) {
    using namespace boss;
    const OverlayCode c(ctx, r_060E2508);
    const u32 s = ctx.r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kLocalBytes;
    ctx.r[14] = s;
    ctx.r[13] = 0;
    ctx.r[12] = p_mnk::helper_callee::kRandom;
    ctx.r[11] = kBossTimeLevel;
    ctx.r[10] = 3;
    ctx.r[9] = kBossPartCommand;
    ctx.r[8] = 1;
    // r15 is read after the frame is opened, since the cases address their locals from this value
    // even while arguments are pushed.
    const Walk w{c, s, ctx.r[15]};

    Next next = Next::attack;
    const u32 p = ld8(s + obj::kPhase);
    if (p < kPhaseCount) {
        // The word is a case's offset from kBossCaseBase, so the overlay's table decides which
        // function a phase number runs.
        const u32 word = lds16(kBossPhaseTable + 2 * p);
        branch_poll(ctx, c.tm);
        switch (word) {
        case 52:
            next = set_up(w);
            break;
        case 318:
            next = glide_in(w);
            break;
        case 464:
            next = to_post(w);
            break;
        case 588:
            next = hover(w);
            break;
        case 648:
            next = wander(w);
            break;
        case 802:
            next = follow_patterns(w);
            break;
        // This entry resets the part command and the play area, then does the same work as word
        // 962, which skips the reset.
        case 948:
            command(1);
            play_area(0);
            next = choose_attack(w);
            break;
        case 962:
            next = choose_attack(w);
            break;
        case 1346:
            next = aimed_approach(w);
            break;
        case 1448:
            next = choose_patterns(w);
            break;
        case 1830:
            next = hold(w);
            break;
        case 1882:
            next = sway(w);
            break;
        // No work of its own; the tail does everything for this phase.
        case 2004:
            next = Next::attack;
            break;
        case 2008:
            next = fling(w);
            break;
        case 2134:
            next = return_flight(w);
            break;
        case 2322:
            next = break_off(w);
            break;
        case 2396:
            next = last_countdown(w);
            break;
        case 2628:
            next = to_exit_1(w);
            break;
        case 2758:
            next = to_exit_2(w);
            break;
        default:
            // A word not listed continues at its code address and returns without the tail or the
            // unwinding below, so the frame and saved registers are still on the stack there.
            return jump_via(ctx, kBossCaseBase + word);
        }
    }
    tail(w, next);

    // Mirrors the entry in reverse; the cases have dropped their pushed arguments by now, so r15
    // is at the frame's start.
    ctx.r[15] += kLocalBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_a
