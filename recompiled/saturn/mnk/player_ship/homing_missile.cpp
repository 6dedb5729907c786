// The homing missile of ship type 2 and its target keeper: a launch drift
// while it turns toward a lock target, homing between its minimum and
// maximum speeds, straight flight, and an explosion that follows the enemy
// it hit.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

// Declared here: their subsystems' headers bring names that clash with this file's.
void f_06015A52(SH2Context& ctx);
void f_0601612A(SH2Context& ctx);
void f_0601617C(SH2Context& ctx);
void f_06016330(SH2Context& ctx);
void f_06016448(SH2Context& ctx);
void f_06016548(SH2Context& ctx);
void f_060298C0(SH2Context& ctx);
void f_0602ADF6(SH2Context& ctx);
void f_0602B358(SH2Context& ctx);
void f_060355B8(SH2Context& ctx);
void f_060566F0(SH2Context& ctx);
void f_06056D1C(SH2Context& ctx);
void f_0605B91E(SH2Context& ctx);

Routine r_0601965E{module, 0x0601965E, f_0601965E, 35};
Routine r_060196A4{module, 0x060196A4, f_060196A4, 456};

namespace {
constexpr u32 kDepthLimit = 0x00100000;
constexpr u32 kLevel = 0x8000;
constexpr u32 kLevelStep = 0x4000;
constexpr u32 kEntrySize = 26;
constexpr u32 kFirstLockSlot = 208;
constexpr u32 kLockSlots = 48;

// Undoes the push made at the start of the routine that is running, so a path may reach it once,
// and not after a tail jump has popped pr.
void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Prepares a missile from the table entry that kWord70 selects: start offsets, launch velocity,
// heading, drift count, damage and the speed limits that homing works with. The launch speed goes
// into kWord74 as well, as the floor homing slows down to.
void set_up(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 10);
    st8(at + slot::kKind, kMissileKind);
    st16(at + obj::kDrawFlags, 0x0080);
    st32(at + obj::kDrawing, kCommonPatternTable);
    r[4] = at + obj::kRecord;
    r[5] = kMissileScript;
    polled_call(ctx, tm, f_0601617C, 0x060196D0);
    block(ctx, tm, 2);
    r[4] = at + obj::kRecord;
    polled_call(ctx, tm, f_0601612A, 0x060196D6);
    block(ctx, tm, 60);
    st16(at + obj::kColour, 16);
    st8(at + obj::kTargetMask, 0x3E);
    st8(at + obj::kHitFlag, 0);
    st16(at + obj::kScale2, 0x0180);
    st16(at + obj::kWeight, 4);
    st8(at + obj::kSizeByte, 4);
    const u32 e = kMissileTable + exts16(kEntrySize * ld16(at + obj::kWord70));
    auto word = [e](u32 i) { return lds16(e + 2 * i); };
    st32(at + obj::kX, ld32(at + obj::kX) + (word(0) << 8));
    st32(at + obj::kY, ld32(at + obj::kY) + (word(1) << 8));
    st32(at + obj::kZ, ld32(at + obj::kZ) - 0x00040000);
    st32(at + obj::kVx, word(2) << 8);
    st32(at + obj::kVy, word(3) << 8);
    st32(at + obj::kVz, 0);
    st16(at + obj::kHeading, word(4));
    polled_call(ctx, tm, f_0605B91E, 0x06019766);
    const u32 random = r[0];
    block(ctx, tm, 50);
    st16(at + obj::kWord7C, word(5) + (random & 7));
    st8(at + obj::kDamage, word(6));
    st16(at + obj::kWord80, word(7));
    st16(at + obj::kWord7A, word(8));
    st16(at + obj::kWord72, word(9));
    st16(at + obj::kSpeed, word(10));
    st16(at + obj::kWord74, word(10));
    st16(at + obj::kWord76, word(11));
    st16(at + obj::kWord78, word(12));
    // No target yet: a 0 here makes f_0601965E turn to f_0601E5B2 for one, passing the slot number
    // stored below.
    st32(at + 12, 0);
    r[1] = random & 0xFF;
    r[0] = kLockSlots;
    polled_call(ctx, tm, f_060566F0, 0x060197D2);
    block(ctx, tm, 10);
    st16(at + obj::kWord7E, kFirstLockSlot + r[0]);
    st8(at + slot::kPhase, 1);
    st16(at + obj::kScreenX, 0);
    st16(at + obj::kScreenY, 0);
}

// A phase's countdown: the phase moves on when the count was already negative.
void count_down(SH2Context& ctx, const Timing& tm, u32 at, u32 field) {
    // Tests the value from before the subtraction, so a count of 2 is read as 2, 1, 0 and -1 and
    // the phase moves on at the fourth call. The caller still finishes that frame in the old
    // phase's way.
    block(ctx, tm, 8);
    const i32 c = i32(lds16(at + field));
    st16(at + field, u32(c - 1));
    if (c < 0) st8(at + slot::kPhase, ld8(at + slot::kPhase) + 1);
}

u32 keep_target(SH2Context& ctx, const Timing& tm, u32 at, u32 ret) {
    ctx.r[4] = at;
    polled_call(ctx, tm, f_0601965E, ret);
    return ctx.r[0];
}

// r0 of the turn: -1 still turning, 0 on course.
u32 turn(SH2Context& ctx, const Timing& tm, u32 at, u32 target, u32 ret) {
    // The direction to the target is shifted up by 8 to match the heading's scale, so 0x40 becomes
    // 0x4000. The heading is passed by address with kWord80 as the turn's step; a velocity to
    // match takes a separate call to new_velocity.
    u32* r = ctx.r;
    block(ctx, tm, 10);
    r[4] = ld32(target + obj::kX) - ld32(at + obj::kX);
    r[5] = ld32(target + obj::kY) - ld32(at + obj::kY);
    polled_call(ctx, tm, f_060355B8, ret);
    block(ctx, tm, 5);
    r[5] = r[0] << 8;
    r[4] = at + obj::kHeading;
    r[6] = lds16(at + obj::kWord80);
    polled_call(ctx, tm, f_0602B358, ret + 12);
    return r[0];
}

void new_velocity(SH2Context& ctx, const Timing& tm, u32 at, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = at;
    ctx.r[5] = lds16(at + obj::kHeading);
    polled_call(ctx, tm, f_06016448, ret);
}

// The signed sum is capped at kWord72: 0x700 plus 0x200 against a limit of 0x800 stores 0x800. The
// velocity is worked out again even at the cap, since the heading may have changed.
void accelerate(SH2Context& ctx, const Timing& tm, u32 at, u32 ret) {
    block(ctx, tm, 10);
    const i32 most = i32(lds16(at + obj::kWord72));
    const i32 speed = i32(lds16(at + obj::kSpeed)) + i32(lds16(at + obj::kWord76));
    st16(at + obj::kSpeed, u32(speed > most ? most : speed));
    new_velocity(ctx, tm, at, ret);
}

// Trades speed for turning: while the turn answers -1 the missile slows toward kWord74, and once
// on course, or with no target, it speeds up toward kWord72. The z velocity is written here just
// when it is on course. The countdown runs first, whatever the target.
void homing(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    count_down(ctx, tm, at, obj::kWord7A);
    const u32 target = keep_target(ctx, tm, at, 0x06019860);
    if (target == 0) return accelerate(ctx, tm, at, 0x0601986C);
    if (turn(ctx, tm, at, target, 0x0601987A) == 0xFFFFFFFF) {
        block(ctx, tm, 10);
        const i32 least = i32(lds16(at + obj::kWord74));
        const i32 speed = i32(lds16(at + obj::kSpeed)) - i32(lds16(at + obj::kWord78));
        st16(at + obj::kSpeed, u32(speed < least ? least : speed));
        return new_velocity(ctx, tm, at, 0x060198A8);
    }
    // On course: the depth gap's sign sets the z velocity, away from the target.
    block(ctx, tm, 10);
    // With d = -0x9000 the gap is 0x9000, past kLevel, so the velocity becomes -0x8000; a gap
    // under 0x8000 passes the current velocity through f_0602ADF6 instead. d can't be 0 in the
    // second branch, so its sign test needs no third case.
    const u32 d = ld32(at + obj::kZ) - ld32(target + obj::kZ);
    const u32 gap = i32(d) < 0 ? 0 - d : d;
    if (gap < kLevel) {
        r[4] = ld32(at + obj::kVz);
        r[5] = kLevelStep;
        polled_call(ctx, tm, f_0602ADF6, 0x060198D2);
        block(ctx, tm, 2);
        st32(at + obj::kVz, r[0]);
    } else {
        block(ctx, tm, 4);
        st32(at + obj::kVz, i32(d) > 0 ? kLevel : 0 - kLevel);
    }
    accelerate(ctx, tm, at, 0x060198F4);
}

void common_step(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    // A hit swaps in the explosion's drawing and script and picks phase 4 when a parent kind is
    // recorded, else 5, overriding a phase that count_down has just raised. Those phases don't
    // come back here, so the swap happens once though the flag is not cleared. The rest of this
    // frame runs as for a flying missile.
    if (ld8(at + obj::kHitFlag) != 0) {
        block(ctx, tm, 10);
        st16(at + obj::kColour, 0x06B0);
        st32(at + obj::kDrawing, kImpactDrawing);
        r[4] = at + obj::kRecord;
        r[5] = kMissileExplosionScript;
        polled_call(ctx, tm, f_0601617C, 0x06019922);
        block(ctx, tm, 12);
        or16(at + obj::kDrawFlags, 0x1000);
        st8(at + slot::kPhase, ld8(at + obj::kParentKind) != 0 ? 4 : 5);
    }
    block(ctx, tm, 2);
    r[4] = at;
    polled_call(ctx, tm, f_06016330, 0x06019946);
    block(ctx, tm, 2);
    r[4] = at + obj::kRecord;
    polled_call(ctx, tm, f_0601612A, 0x0601994C);
    block(ctx, tm, 3);
    r[4] = at;
    r[5] = kMissileHitBox;
    polled_call(ctx, tm, f_060298C0, 0x06019954);
    block(ctx, tm, 2);
    r[4] = at;
    polled_call(ctx, tm, f_06016548, 0x0601995A);
    block(ctx, tm, 3);
    if (r[0] != 0) {
        st8(at + slot::kKind, 0);
        return leave(ctx);
    }
    // The plain append, carried here in place of its tail jump.
    block(ctx, tm, 9);
    const u32 rec = at + obj::kRecord;
    if (ld16(kDisplayListCount) < kDisplayListEntries && ld16(rec + record::kPattern) != 0) {
        block(ctx, tm, 20);
        st8(rec + record::kDrawState, 2);
        queue_record(rec);
    }
    leave(ctx);
}

void explosion(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    r[4] = at + obj::kRecord;
    polled_call(ctx, tm, f_0601612A, 0x060199E2);
    block(ctx, tm, 3);
    if (i32(r[0]) < 0) {
        st8(at + slot::kKind, 0);
        return leave(ctx);
    }
    r[4] = at;
    polled_call(ctx, tm, f_06016548, 0x060199F2);
    block(ctx, tm, 3);
    if (r[0] != 0) {
        st8(at + slot::kKind, 0);
        return leave(ctx);
    }
    r[4] = at + obj::kRecord;
    ctx.pr = pop(ctx);
    branch_poll(ctx, tm);
    jump(ctx, f_0600DF42);
}

} // namespace

// Returns the missile's target or 0. The pointer at offset 12 is kept while that slot still holds
// the kind in kParentKind, which catches a target that was freed or replaced by another kind, and
// while the depth measure stays below 0x00100000. A lost target is cleared and gives 0 for this
// call; the next call asks f_0601E5B2 for a new one.
void f_0601965E(SH2Context& ctx) {
    enter(ctx, r_0601965E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 at = r[4];
    block(ctx, tm, 5);
    const u32 target = ld32(at + 12);
    if (target == 0) {
        block(ctx, tm, 3);
        r[4] = at;
        r[5] = lds16(at + obj::kWord7E);
        branch_poll(ctx, tm);
        jump(ctx, f_0601E5B2);
        return;
    }
    push(ctx, ctx.pr);
    block(ctx, tm, 5);
    if (ld8(target + slot::kKind) == ld8(at + obj::kParentKind)) {
        block(ctx, tm, 4);
        r[4] = ld32(target + obj::kZ) - ld32(at + obj::kZ);
        polled_call(ctx, tm, f_06056D1C, 0x06019682);
        block(ctx, tm, 3);
        if (i32(r[0]) < i32(kDepthLimit)) {
            r[0] = target;
            return leave(ctx);
        }
    }
    block(ctx, tm, 3);
    st32(at + 12, 0);
    r[0] = 0;
    leave(ctx);
}

// Runs a missile for one call by its phase: 0 sets it up, 1 drifts, 2 homes, 3 flies straight, 4
// and 5 explode. Phases 1 to 3 share common_step for hits, movement and drawing. Each path out
// restores pr exactly once, in leave or before explosion's tail jump, and a new case has to do the
// same.
void f_060196A4(SH2Context& ctx) {
    enter(ctx, r_060196A4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 at = ctx.r[4];
    push(ctx, ctx.pr);
    block(ctx, tm, 8);
    switch (ld8(at + slot::kPhase)) {
    case 0:
        set_up(ctx, tm, at);
        return leave(ctx);
    case 1: {
        count_down(ctx, tm, at, obj::kWord7C);
        const u32 target = keep_target(ctx, tm, at, 0x06019828);
        // The turn's answer is dropped and no new velocity is asked for, so the missile drifts on
        // its launch velocity while its heading already swings toward the target.
        if (target != 0) turn(ctx, tm, at, target, 0x06019834);
        return common_step(ctx, tm, at);
    }
    case 2:
        homing(ctx, tm, at);
        return common_step(ctx, tm, at);
    case 3:
        // No target is looked up any more, so the heading stays as homing left it while the speed
        // climbs to its cap.
        accelerate(ctx, tm, at, 0x06019900);
        return common_step(ctx, tm, at);
    case 4:
        block(ctx, tm, 2);
        ctx.r[4] = at;
        polled_call(ctx, tm, f_06015A52, 0x060199C6);
        block(ctx, tm, 3);
        if (ctx.r[0] == 0xFFFFFFFF) st8(at + slot::kPhase, 5);
        [[fallthrough]];
    case 5:
        return explosion(ctx, tm, at);
    default:
        return leave(ctx);
    }
}

} // namespace p_mnk
