// The enemy fighter of stage 3 with its one head record: set up, it enters
// aimed from beside the camera, along x or along y, and stops at its margin;
// then it cruises, steered and firing, attacks in a dash when a web lock
// holds it or it is asked to, and leaves once its stay has run out. Every
// drawn frame ends by placing and queuing the head; a destroying hit turns
// the slot into one of sixteen wreck handlers.
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_arcade_2 {

// Runs one frame of the fighter whose slot address arrives in r4. The phase byte leads from set-up
// through the entry flight to the cruise, then through a single frame of phase 3 to the leaving
// flight. Within the cruise a mode word steps through aiming, aligning, dashing and recovering
// before it returns to 0. The slot holds the body, while a linked record holds the head with a
// heading of its own: the head turns first and the body swings after it. Drawn frames and a
// destroying hit finish in tail jumps that give up the stack frame first, so a caller must return
// at once after either.
Routine r_060E4D80{module, 0x060E4D80, f_060E4D80, 1302};

namespace {
using namespace fighter;

constexpr u32 kFighterKind = 0xD4, kFighterColour = 0x700, kRestPattern = 9, kScore = 1000;
constexpr u32 kWreckHandlers = 0x06075500; // sixteen longs in the main program's data
constexpr u32 kRandomEntry = 0x06058176;
constexpr u32 kDepthStep = 0x10000;
constexpr u32 kFlameSlots = 0xFFFF8000;

namespace at {
constexpr u32 kReserve = 0x5A, kFill = 0xA6, kClear = 0xB2, kOptionRandom = 0x10E, kDelayRandom = 0x14E;
constexpr u32 kPlace = 0x16E, kSetUpAim = 0x178, kPlacement = 0x1C4, kAimedDirection = 0x1EA;
constexpr u32 kAimedVelocity = 0x200, kVelocityDirection = 0x20E, kUnitX = 0x23A, kUnitY = 0x28C;
constexpr u32 kProject = 0x2C2, kEntryHit = 0x3E4, kDepthProject = 0x3FA, kOnScreen = 0x406;
constexpr u32 kMarginX = 0x42E, kMarginY = 0x462, kEntryMove = 0x49A;
constexpr u32 kHit = 0x546, kCruiseVelocity = 0x55A, kAimRandom = 0x584, kAimTurn = 0x5A8, kAimStep = 0x5B6;
constexpr u32 kAlignRandom = 0x5F6, kDashStep = 0x61E, kRecoverStep = 0x64A, kWebLock = 0x6A4;
constexpr u32 kAttackAim = 0x6C4, kCruiseOnScreen = 0x6F6, kSpeedLimit = 0x704, kFlyVelocity = 0x73E;
constexpr u32 kSteering = 0x80A, kFiring = 0x848;
constexpr u32 kDepth = 0x858, kThrust = 0x8A8, kFlames = 0x8AC, kSwing = 0x91C, kMove = 0x926;
constexpr u32 kLeaveDepthRandom = 0x96A, kLeaveAim = 0x99E, kLeaveRandom = 0x9A6;
constexpr u32 kTailPlace = 0xA0E, kTailBody = 0xA1A, kTailHead = 0xA24;
constexpr u32 kScoreAward = 0xA80, kWreckSetUp = 0xA8E, kWreckRandom = 0xA9E;
constexpr u32 kLeaveHit = 0xAB6, kLeaveDepth = 0xAC6, kLeaveFlames = 0xADA, kLeaveTurn = 0xB48;
constexpr u32 kLeaveSwing = 0xBA4, kLeaveVelocity = 0xBB8, kLeaveMove = 0xBC2, kLeaveTest = 0xBCC;
constexpr u32 kLeaveRelease = 0xBD8;
constexpr u32 kFlameLeft = 0x2E, kFlameRight = 0x3C;
} // namespace at

// Offsets of two exits that several paths share.
constexpr u32 kSlotFreeing = 0xC0A, kEpilogue = 0xC0E;

u32 progress() {
    return ld32(p_stv::kGameProgress);
}
u32 record_of(u32 s) {
    return ld32(s + kRecord);
}
u32 magnitude(u32 v) {
    return i32(v) < 0 ? 0 - v : v;
}
// The facing frame 1..8 of a heading, one per eighth of a turn.
u32 facing(u32 heading) {
    // Adding 0x1000, half of an eighth, rounds to the nearest facing: 0x0FFF still gives 1, 0x1000
    // gives 2, and 0xF000 wraps round to 1 again.
    return ((u32(i32(exts16(heading) + 0x1000) >> 8) & 0xFF) >> 5) + 1;
}

// Undoes the entry's pushes: first the 4-byte local, then the saved registers. Anything pushed in
// between must already have been popped.
void release_frame(SH2Context& ctx) {
    ctx.r[15] += 4;
    restore(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
}
void epilogue(const StageCode& c) {
    c.run(kEpilogue, kEpilogue + 0x14, 12);
    release_frame(c.ctx);
    rts(c.ctx);
}
// A kind of 0 gives the slot up, so nothing may be written to the fighter's fields after this.
void slot_freeing(const StageCode& c, u32 s) {
    c.run(kSlotFreeing, kSlotFreeing + 2, 2);
    st8(s + kKind, 0);
    epilogue(c);
}

// Ends the handler for a drawn frame. The head is placed from the body's final position, so
// movement has to be finished before this is called.
void drawing_tail(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xA00, 0xA10, 8);
    c.call(p_stv::f_0604111A, at::kTailPlace, s, 0, 0, 0xFFFFFFFA);
    c.run(0xA12, 0xA1C, 4);
    c.call(p_stv::f_0600ECAA, at::kTailBody, s + kSprite);
    c.run(0xA1E, 0xA26, 4);
    c.call(p_stv::f_0600ECAA, at::kTailHead, record_of(s));
    c.run(0xA28, 0xA4E, 20);
    st16(record_of(s) + kRecordScale, 0x180);
    st16(s + kScale2, 0x180);
    // The frame goes before the arguments are set, because the restore would overwrite registers;
    // the routine jumped to then returns straight to this handler's caller.
    release_frame(ctx);
    ctx.r[4] = s;
    ctx.r[5] = 0;
    ctx.r[6] = 1;
    jump(ctx, p_stv::f_06040C34);
}

void destroy_spawn(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xA9A, 0xAA0, 3);
    const u32 r = c.random(at::kWreckRandom);
    c.run(0xAA2, 0xAB0, 8);
    // The low four random bits choose the handler: 0x25 gives entry 5, the long at byte offset 20.
    // It is read before the frame is released.
    const u32 handler = ld32(kWreckHandlers + 4 * (r & 15));
    release_frame(ctx);
    ctx.r[4] = handler;
    ctx.r[5] = s;
    jump(ctx, p_stv::f_06005F68);
}

// The hit check of phases 1, 2 and 4; true when the fighter was destroyed
// (and the handler has ended).
bool destroyed(const StageCode& c, u32 s, u32 hit_at) {
    // The value 0xFFFFFFFF from the hit check means destroyed; any other result lets the frame go
    // on.
    if (c.call(p_stv::f_06024826, hit_at, s, kFighterHitBlock) != 0xFFFFFFFF) return false;
    c.run(0xA76, 0xA82, 6);
    c.call(p_stv::f_06026F26, at::kScoreAward, s, kScore);
    c.run(0xA84, 0xA90, 6);
    c.call(p_stv::f_060458D8, at::kWreckSetUp, s, kFighterWreck, 0xFF);
    c.run(0xA92, 0xA98, 4);
    st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
    // By the time this returns, the stack frame has been released and the jump made, so the caller
    // must leave without touching the stack or the slot.
    destroy_spawn(c, s);
    return true;
}

// The unit speed, 65536, worked out through the run-time library's doubles.
u32 unit_speed(const StageCode& c, u32 jsr) {
    return p_stv::display_text::whole_units_via_doubles(c.ctx, c.tm, p_stv::f_06053BF4, 1, c.base + jsr + 4);
}

void aimed_entry(const StageCode& c, u32 s, u32 speed) {
    SH2Context& ctx = c.ctx;
    c.run(0x17C, 0x1A8, 22);
    // The original y is kept because the placement call below receives the address of the
    // position, while the goal still depends on the side it started from.
    const u32 y0 = ld32(s + kY);
    st16(kFighterPlacement, ld16(s + kX));
    st16(kFighterPlacement + 2, i32(y0) < 0 ? 0xFF00 : 0x0100);
    // The placement record is passed by value on the stack; the same number of bytes is added back
    // after the call.
    ctx.r[15] -= kFighterPlacementBytes;
    copy_longs(ctx.r[15], kFighterPlacement, kFighterPlacementBytes);
    c.call(p_stv::f_0604AB08, at::kPlacement, s + kX);
    c.run(0x1C8, 0x1EC, 18);
    ctx.r[15] += kFighterPlacementBytes;
    // The aim point is x = 0 and 112.0 on the far side of the middle: a start at negative y aims
    // at +112.0, any other at -112.0.
    const u32 goal = i32(y0) < 0 ? 0x00700000 : 0xFF900000;
    const u32 d = c.call(p_stv::f_06031E14, at::kAimedDirection, 0 - ld32(s + kX), goal - ld32(s + kY));
    c.run(0x1EE, 0x202, 9);
    c.call(p_stv::f_060423E0, at::kAimedVelocity, s + kVelocityX, exts8(d) << 8, speed << 8);
    c.run(0x204, 0x210, 5);
    // The heading is taken from the velocity actually obtained, not from the direction that was
    // asked for.
    const u32 b = c.call(p_stv::f_06031E14, at::kVelocityDirection, ld32(s + kVelocityX), ld32(s + kVelocityY));
    c.run(0x212, 0x21A, 4);
    st16(s + kHeading, exts8(b) << 8);
}

// Along one axis toward 0 at speed whole units a frame.
void axis_entry(const StageCode& c, u32 s, u32 speed, u32 position, u32 velocity, u32 jsr) {
    // The x and y blocks have the same layout, so their ranges are given relative to the call's
    // offset.
    c.run(jsr - 0x18, jsr - 0x10, 5);
    if (i32(ld32(s + position)) > 0) {
        c.run(jsr - 0x0E, jsr - 0x04, 6);
        // A positive position gets a negative velocity and the rest, 0 included, a positive one;
        // at speed 3 that is -0x30000 or +0x30000.
        st32(s + velocity, 0 - (speed << 16));
        return;
    }
    const u32 u = unit_speed(c, jsr);
    c.run(jsr + 0x1A, jsr + 0x22, 5);
    st32(s + velocity, u * speed);
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x50, 0x5C, 6);
    // A result of 0 means the reservation failed; the slot is freed before the fighter counts as
    // having appeared.
    if (c.call(p_stv::f_0601562A, at::kReserve, s, 1) == 0) return slot_freeing(c, s);
    c.run(0x5E, 0xA8, 34);
    st8(s + kKind, kFighterKind);
    st16(s + kDrawFlags, 0x80);
    st16(s + kPattern, kRestPattern);
    st8(s + kSize, 42);
    st32(s + kDrawData, kFighterBodyData);
    st16(s + kSavedColour, kFighterColour);
    st16(s + kColour, kFighterColour);
    st8(s + kHitMask, 0xC5);
    st8(s + kHitFlags, 0x20);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kScoreByte, 0);
    c.call(p_stv::f_06040DC8, at::kFill, s, 0, kFighterHeadData);
    c.run(0xAA, 0xB4, 5);
    st16(s + kWord5A, 0);
    c.call(p_stv::f_060407FA, at::kClear, s, 0);
    c.run(0xB6, 0xF2, 30);
    st16(s + kSpeed, 0x300);
    // A stay of 0 is replaced by 0x5000 frames, since a zero here would send the fighter away as
    // soon as it cruises.
    if (ld16(s + kStay) == 0) st16(s + kStay, 0x5000);
    st16(s + kMode, 0);
    st16(s + kAimHeading, 0);
    const u32 flags = ld16(s + kFlags);
    // Bit 0 of the options later decides the sign of the depth at which the fighter leaves.
    st16(s + kOptions, (flags & 0x2000) != 0 ? 1 : 0);
    if ((flags & 0x4000) != 0) {
        c.run(0xF4, 0xFE, 5);
        st16(s + kOptions, ld16(s + kOptions) | 0x10);
    } else {
        c.run(0x100, 0x110, 4);
        const u32 r = c.random(at::kOptionRandom);
        c.run(0x112, 0x11E, 6);
        // Without flag 0x4000, option 0x10 is still given for 4 of the 16 possible random values.
        if ((r & 15) < 4) st16(s + kOptions, ld16(s + kOptions) | 0x10);
    }
    c.run(0x120, 0x150, 28);
    // Volleys and reloads change every 32 steps of progress, hit points every 16. Progress 69
    // reads entry 2 of the first two tables and entry 4 of the third.
    st16(s + kVolley, ld16(kFighterVolleys + 2 * (progress() >> 5)));
    st16(s + kCycles, 0x200);
    st16(s + kPhaseWord, 0);
    st16(s + kVeer, 1);
    st8(s + kReload, ld8(kFighterReloads + (progress() >> 5)));
    const u32 r = c.random(at::kDelayRandom);
    c.run(0x152, 0x170, 14);
    st8(s + kDelay, r & 31);
    st16(s + kHitPoints, ld16(kFighterHitPoints + 2 * (progress() >> 4)));
    c.call(p_stv::f_0604111A, at::kPlace, s, 0, 0, 0xFFFFFFFC);
    c.run(0x172, 0x17A, 4);
    c.call(p_stv::f_0602E6AC, at::kSetUpAim, record_of(s));
    const u32 entry = ld16(s + kFlags);
    // Bits 8 to 11 of the flags plus 1, so 1 to 16: flags 0x0302 give speed 4, and their low byte,
    // 2, is the arrival margin.
    const u32 speed = ((exts16(entry) >> 8) & 15) + 1;
    // The aimed entry wins if both entry flags are set; with neither, the fighter comes in along
    // y.
    if ((entry & kEntryAimed) != 0)
        aimed_entry(c, s, speed);
    else if ((entry & kEntryAlongX) != 0)
        axis_entry(c, s, speed, kX, kVelocityX, at::kUnitX);
    else
        axis_entry(c, s, speed, kY, kVelocityY, at::kUnitY);
    c.run(0x2B8, 0x2C4, 6);
    c.call(p_stv::f_0600BEF8, at::kProject, s + kSprite);
    c.run(0x2C6, 0x2FE, 26);
    // Head and body start with the same heading, so the swing has no gap to close at first.
    st16(record_of(s) + kRecordHeading, ld16(s + kHeading));
    st32(s + kZ, 0);
    st16(s + kScale1, 0x100);
    st16(s + kScale2, 0x100);
    st8(s + kByte98, 1);
    st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    epilogue(c);
}

void arrival(const StageCode& c, u32 s) {
    c.run(0x47A, 0x48E, 10);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    // The entry bits have served their purpose; from here on the same word carries kAttacking and
    // kThrust.
    st16(s + kFlags, 0);
}

void entry_move(const StageCode& c, u32 s) {
    c.run(0x490, 0x49C, 5);
    // The move also runs on the arrival frame, but arrival has set the x and y velocity to 0 by
    // then.
    c.call(p_stv::f_06014412, at::kEntryMove, s);
    c.run(0x49E, 0x4BA, 14);
    const u32 t = record_of(s);
    st16(t + kRecordPattern, facing(ld16(t + kRecordHeading)));
    drawing_tail(c, s);
}

// Arrived once the coordinate's magnitude is below limit less the margin.
void axis_arrival(const StageCode& c, u32 s, u32 position, u32 limit, u32 m, u32 jsr) {
    c.run(jsr - 0x14, jsr - 0x02, 9);
    const u32 d = magnitude(ld32(s + position));
    const u32 margin = c.call(p_stv::f_06057B4C, jsr, m);
    c.run(jsr + 4, jsr + 0x12, 7);
    // The limits are 264.0 for x and 168.0 for y; with a margin of 16.0 an x entry stops once its
    // distance from 0 is under 248.0.
    if (i32(d) < i32(limit - margin)) arrival(c, s);
    entry_move(c, s);
}

void entry_flight(const StageCode& c, u32 s) {
    c.run(0x3DC, 0x3E6, 5);
    if (destroyed(c, s, at::kEntryHit)) return;
    c.run(0x3E8, 0x3F0, 5);
    const u32 flags = ld16(s + kFlags);
    const u32 m = flags & 0xFF;
    if ((flags & kEntryAimed) != 0) {
        c.run(0x3F2, 0x3FC, 4);
        c.call(p_stv::f_0604B0A2, at::kDepthProject, s + kSprite);
        c.run(0x3FE, 0x408, 5);
        // The margin is passed negated, and a result of 0 is what counts as arrived.
        if (c.call(p_stv::f_0604AE64, at::kOnScreen, s + kSprite, 0 - m) == 0) arrival(c, s);
        return entry_move(c, s);
    }
    if ((flags & kEntryAlongX) != 0) return axis_arrival(c, s, kX, 0x01080000, m, at::kMarginX);
    axis_arrival(c, s, kY, 0x00A80000, m, at::kMarginY);
}

u32 phase_step(const StageCode& c, u32 s, u32 jsr, u32 step, u32 count) {
    return c.call(p_stv::f_0602E5AE, jsr, s + kPhaseWord, step, count);
}

// The fighter's heading swung toward the head's every fourth frame.
void swing(const StageCode& c, u32 s, u32 jsr) {
    c.run(jsr - 0x2A, jsr - 0x22, 5);
    // The stage's frame counter sets the pace, not a counter in the slot.
    if ((ld32(p_stv::kStageFrameCounter) & 3) != 0) return;
    c.run(jsr - 0x20, jsr - 0x02, 16);
    const u32 t = record_of(s);
    // Half the remaining gap but at least 0x100: a gap of 0x1000 gives 0x800, one of 0x80 gives
    // 0x100. Without the floor the steps would dwindle, and align_stage waits for the headings to
    // be equal.
    u32 step = magnitude(lds16(t + kRecordHeading) - lds16(s + kHeading)) >> 1;
    if (i32(exts16(step)) < 0x100) step = 0x100;
    st16(s + kHeading, c.call(p_stv::f_0602E8B2, jsr, lds16(s + kHeading), lds16(t + kRecordHeading), step));
}

// The two exhaust flames beside the body, from the block at offset first.
void flames(const StageCode& c, u32 s, u32 first) {
    SH2Context& ctx = c.ctx;
    c.run(first, first + at::kFlameLeft - 2, 14);
    // The last argument goes on the stack for each flame; both longs are removed together at the
    // end, which makes the 8 bytes.
    push(ctx, kFlameSlots);
    c.call(p_stv::f_06041E54, first + at::kFlameLeft, s + kSprite, 10, 19, 0x100);
    c.run(first + at::kFlameLeft + 4, first + at::kFlameRight - 2, 6);
    push(ctx, kFlameSlots);
    c.call(p_stv::f_06041E54, first + at::kFlameRight, s + kSprite, 0xFFFFFFF6, 19, 0x100);
    c.run(first + at::kFlameRight + 4, first + at::kFlameRight + 6, 2);
    ctx.r[15] += 8;
}

void aim_stage(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x578, 0x586, 6);
    const u32 t = record_of(s);
    // The heading's address waits on the stack across the random and turning calls and is popped
    // for the store.
    push(ctx, t + kRecordHeading);
    const u32 r = c.random(at::kAimRandom);
    c.run(0x588, 0x5AA, 18);
    const u32 aim = lds16(s + kAimHeading), error = (r & 7) << 12;
    // The error, 0 to 0x7000 in steps of 0x1000, pulls the aim toward 0 and may carry it past: aim
    // 0x4000 with 2 gives 0x2000, with 7 gives -0x3000. It is drawn anew each frame, so the head
    // wavers.
    const u32 target = i32(aim) < 0 ? aim + error : aim - error;
    const u32 turned = c.call(p_stv::f_0602E8B2, at::kAimTurn, lds16(t + kRecordHeading), target, 0x300);
    c.run(0x5AC, 0x5B8, 6);
    st16(pop(ctx), turned);
    const u32 p = phase_step(c, s, at::kAimStep, 0x40, 9);
    c.run(0x5BA, 0x5CA, 8);
    st16(s + kPattern, p + 9);
    // The aim runs the pattern up from 9 to 17 and holds the mode until the last one is reached.
    if (ld16(s + kPattern) != 17) return;
    c.run(0x5CC, 0x5D8, 6);
    st16(s + kMode, ld16(s + kMode) + 0x100);
    // The dash plays the patterns downward from 17, so its phase word starts high and is stepped
    // by -0x100.
    st16(s + kPhaseWord, 0x1000);
}

void align_stage(const StageCode& c, u32 s) {
    c.run(0x5DA, 0x5E8, 7);
    // Waits for the body to catch up with the head; swing, called from body later in each frame,
    // closes the gap.
    if (lds16(record_of(s) + kRecordHeading) != lds16(s + kHeading)) return;
    // A depth target already set is kept; otherwise a random one from 0 to just under 64.0 is
    // chosen.
    if (ld32(s + kZTarget) == 0) {
        c.run(0x5EA, 0x5F8, 4);
        const u32 r = c.random(at::kAlignRandom);
        c.run(0x5FA, 0x600, 3);
        st32(s + kZTarget, r & 0x003FFFFF);
    }
    c.run(0x602, 0x610, 8);
    st16(s + kMode, ld16(s + kMode) + 0x100);
    st16(s + kFlags, ld16(s + kFlags) | kThrust);
}

void dash_stage(const StageCode& c, u32 s) {
    c.run(0x612, 0x618, 4);
    // The pattern runs down to 1, and the frame that finds it there ends the dash and starts the
    // recovery.
    if (ld16(s + kPattern) != 1) {
        const u32 p = phase_step(c, s, at::kDashStep, 0xFF00, 17);
        c.run(0x622, 0x626, 3);
        st16(s + kPattern, p + 1);
        return;
    }
    c.run(0x628, 0x63C, 10);
    st16(s + kMode, ld16(s + kMode) + 0x100);
    st16(s + kFlags, ld16(s + kFlags) & 0xF7FF);
    st16(s + kPhaseWord, 0);
}

void recover_stage(const StageCode& c, u32 s) {
    c.run(0x63E, 0x644, 4);
    // Runs the pattern from 1 back up to the rest pattern; mode 0 then hands the next frame to
    // cruise.
    if (ld16(s + kPattern) != kRestPattern) {
        const u32 p = phase_step(c, s, at::kRecoverStep, 0x100, 9);
        c.run(0x64E, 0x652, 3);
        st16(s + kPattern, p + 1);
        return;
    }
    c.run(0x654, 0x65C, 4);
    st16(s + kPhaseWord, 0);
    st16(s + kMode, 0);
}

void cruise(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x65E, 0x674, 10);
    // The stack local holds the address of the flags word, not its value, hence the double load
    // below.
    st32(ctx.r[15], s + kFlags);
    bool attack = false;
    if ((ld16(s + kMode) & 0xFF) == 0) {
        c.run(0x676, 0x67E, 4);
        // Bit 0 of the cycle word asks for an attack without a lock test; it is cleared when the
        // attack begins.
        if ((ld16(s + kCycles) & 1) != 0) {
            attack = true;
        } else {
            c.run(0x680, 0x69C, 12);
            // The lock is tested on every eighth stage frame, or on each frame while kAttacking is
            // still set from the last attack.
            if ((ld16(ld32(ctx.r[15])) & kAttacking) != 0 || (ld32(p_stv::kStageFrameCounter) & 7) == 0)
                attack = c.call(p_stv::f_0601E420, at::kWebLock, s) == 0xFFFFFFFF;
        }
    }
    c.run(0x6A8, 0x6AE, 3);
    // A stay that has run out also starts an attack here.
    if (!attack && ld16(s + kStay) == 0) attack = true;
    if (attack) {
        c.run(0x6B0, 0x6C6, 10);
        st16(s + kFlags, ld16(s + kFlags) | kAttacking);
        // The aim is taken once, at the start; the aim stage varies it but does not follow the
        // target further.
        st16(s + kAimHeading, c.call(p_stv::f_0602E6AC, at::kAttackAim, record_of(s)));
        c.run(0x6C8, 0x6E6, 14);
        st16(s + kCycles, ld16(s + kCycles) & 0xFFFE);
        st16(s + kPhaseWord, 0);
        st16(s + kMode, ld16(s + kMode) + 0x100);
        return;
    }
    c.run(0x6E8, 0x6F8, 8);
    st16(s + kFlags, ld16(s + kFlags) & 0xFDFF);
    if (c.call(p_stv::f_0604ADD2, at::kCruiseOnScreen, s + kSprite) == 0) {
        c.run(0x6FA, 0x706, 5);
        st16(s + kSpeed, c.call(p_stv::f_06027B02, at::kSpeedLimit, lds16(s + kSpeed), 0x600));
    }
    c.run(0x708, 0x740, 28);
    const i32 d = i32(lds16(record_of(s) + kRecordHeading) - lds16(s + kHeading));
    // About a thirty-second of the gap between head and body, cut to a multiple of 4: a gap of
    // 0x1000 takes off 128, so speed 0x300 flies at 640. The stored speed is not changed.
    const i32 cut = (d >> 4) / 8 * 4;
    u32 v = lds16(s + kSpeed) - u32(cut < 0 ? -cut : cut);
    if (i16(v) < 0) v = 0;
    c.call(p_stv::f_060423E0, at::kFlyVelocity, s + kVelocityX, lds16(s + kHeading), v);
    c.run(0x742, 0x80C, 4);
    c.call(f_060E59A4, at::kSteering, s);
    c.run(0x80E, 0x84A, 12);
    // Fires only while the depth is less than 2.0 from 0 on either side.
    if (i32(magnitude(ld32(s + kZ))) < 0x20000) c.call(f_060E5EA8, at::kFiring, s);
}

// The body that phases 2 and 3 share: depth, facing, thrust, swing, move and
// the stay timer, or the turn to leave.
void body(const StageCode& c, u32 s) {
    c.run(0x84C, 0x85A, 6);
    const u32 r = c.call(p_stv::f_060415EC, at::kDepth, s + kZ, ld32(s + kZTarget), kDepthStep);
    c.run(0x85C, 0x884, 20);
    // During the stay a nonzero result sends the target back to 0; once the stay is over the
    // target is kept, so the leaving depth is not lost.
    if (r != 0 && ld16(s + kStay) != 0) st32(s + kZTarget, 0);
    const u32 t = record_of(s);
    st16(t + kRecordPattern, facing(ld16(t + kRecordHeading)));
    // Thrust waits until the pattern is below 9, so in a dash it starts only in the second half of
    // the run down.
    if (ld16(s + kPattern) < kRestPattern && (ld16(s + kFlags) & kThrust) != 0) {
        c.run(0x886, 0x8AA, 16);
        // In a dash the gain grows as the pattern falls, from 45 at pattern 8 to 52 at pattern 1;
        // in mode 0 it is a steady 8.
        const u32 add = (ld16(s + kMode) & 0xFF00) != 0 ? 53 - lds16(s + kPattern) : 8;
        st16(s + kSpeed, ld16(s + kSpeed) + add);
        c.call(p_stv::f_06014570, at::kThrust, s + kVelocityX, lds16(s + kHeading), lds16(s + kSpeed));
        flames(c, s, at::kFlames);
    }
    swing(c, s, at::kSwing);
    c.run(0x920, 0x928, 4);
    c.call(p_stv::f_06014412, at::kMove, s);
    c.run(0x92A, 0x93A, 8);
    const u32 stay = ld16(s + kStay);
    if (stay != 0) {
        // The stay is held at 1 until the rest pattern is back, so it cannot run out halfway
        // through the attack animation.
        if (!(stay == 1 && ld16(s + kPattern) != kRestPattern)) st16(s + kStay, stay - 1);
        return drawing_tail(c, s);
    }
    SH2Context& ctx = c.ctx;
    c.run(0x93C, 0x94C, 8);
    if (ld32(s + kZTarget) == 0) {
        c.run(0x94E, 0x96C, 6);
        const u32 rd = c.random(at::kLeaveDepthRandom);
        c.run(0x96E, 0x994, 18);
        // The leaving depth is 128.0 up to just under 192.0, negative when option bit 0 is set.
        st32(s + kZTarget,
             (ld16(s + kOptions) & 1) != 0 ? 0xFF800000 - (rd & 0x003FFFFF) : 0x00800000 + (rd & 0x003FFFFF));
    }
    c.run(0x996, 0x9A0, 4);
    // With the random part added, the heading lies 0x6000 to 0x9F00 from the aim, that is within
    // 0x2000 of directly away from it.
    const u32 a = exts16(c.call(p_stv::f_0602E6AC, at::kLeaveAim, t)) + 0x6000;
    push(ctx, a);
    const u32 rh = c.random(at::kLeaveRandom);
    c.run(0x9AA, 0x9CE, 16);
    st16(s + kVeer, pop(ctx) + (rh & 0x3F00));
    // Phase 2 goes to 3, whose one pass through body finds the stay still 0, draws a new veer and
    // goes on to 4.
    st8(s + kPhase, ld8(s + kPhase) + 1);
    drawing_tail(c, s);
}

void cruise_and_attack(const StageCode& c, u32 s) {
    c.run(0x53C, 0x548, 6);
    if (destroyed(c, s, at::kHit)) return;
    c.run(0x54A, 0x552, 5);
    // In an attack the velocity is renewed here from the body's heading; in mode 0 cruise works it
    // out itself with the turning loss.
    if ((ld16(s + kMode) & 0x0F00) != 0) {
        c.run(0x554, 0x55C, 4);
        c.call(p_stv::f_060423E0, at::kCruiseVelocity, s + kVelocityX, lds16(s + kHeading), lds16(s + kSpeed));
    }
    c.run(0x55E, 0x576, 10);
    switch (lds16(s + kMode)) {
    case 0x100: aim_stage(c, s); break;
    case 0x200: align_stage(c, s); break;
    case 0x300: dash_stage(c, s); break;
    case 0x400: recover_stage(c, s); break;
    default: cruise(c, s); break;
    }
    // Runs after the stage, so the pattern, thrust flag and mode set there already apply to this
    // frame's speed and movement.
    body(c, s);
}

void leaving(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xA78, 0xAB8, 6);
    if (destroyed(c, s, at::kLeaveHit)) return;
    c.run(0xABA, 0xAC8, 6);
    c.call(p_stv::f_060415EC, at::kLeaveDepth, s + kZ, ld32(s + kZTarget), kDepthStep);
    c.run(0xACA, 0xAD8, 8);
    // Gains 16 a frame while below 0x400, so from 0x300 it takes 16 frames; a higher speed is left
    // as it is.
    if (i32(lds16(s + kSpeed)) < 0x400) st16(s + kSpeed, ld16(s + kSpeed) + 16);
    flames(c, s, at::kLeaveFlames);
    c.run(0xB2C, 0xB4A, 12);
    st32(ctx.r[15], record_of(s));
    const u32 t = ld32(ctx.r[15]);
    push(ctx, t + kRecordHeading);
    // The head turns toward the veer chosen by body, with a step of 0x100, and the body swings
    // after it.
    const u32 turned = c.call(p_stv::f_0602E8B2, at::kLeaveTurn, lds16(t + kRecordHeading), lds16(s + kVeer), 0x100);
    st16(pop(ctx), turned);
    c.run(0xB4C, 0xB78, 18);
    st16(t + kRecordPattern, facing(ld16(t + kRecordHeading)));
    swing(c, s, at::kLeaveSwing);
    c.run(0xBA8, 0xBBA, 6);
    c.call(p_stv::f_060423E0, at::kLeaveVelocity, s + kVelocityX, lds16(s + kHeading), lds16(s + kSpeed));
    c.run(0xBBC, 0xBC4, 3);
    c.call(p_stv::f_06014412, at::kLeaveMove, s);
    c.run(0xBC6, 0xBCE, 3);
    // Drawing goes on until the test returns 0xFFFFFFFF; only then is the release called and the
    // slot freed.
    if (c.call(p_stv::f_0604AF08, at::kLeaveTest, s) != 0xFFFFFFFF) return drawing_tail(c, s);
    c.run(0xBD0, 0xBDA, 4);
    c.call(p_stv::f_06015792, at::kLeaveRelease, s);
    slot_freeing(c, s);
}
} // namespace

void f_060E4D80(SH2Context& ctx) {
    const StageCode c(ctx, r_060E4D80);
    push(ctx, ctx.r[14]);
    ctx.r[14] = ctx.r[4];
    // The order of these pushes has to mirror release_frame, which the normal epilogue and both
    // tail jumps rely on.
    for (int r = 13; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= 4;
    c.run(0x00, 0x4E, 38);
    ctx.r[9] = 1;
    ctx.r[10] = kRandomEntry;
    ctx.r[8] = 0x1000;
    ctx.r[11] = 0xFF;
    ctx.r[12] = 0x100;
    ctx.r[13] = 0;
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0: return set_up(c, s);
    case 1: return entry_flight(c, s);
    case 2: return cruise_and_attack(c, s);
    case 3:
        // Phase 3 enters body directly, without the hit check that phases 1, 2 and 4 make.
        c.run(0x84C, 0x84C, 1);
        return body(c, s);
    case 4: return leaving(c, s);
    default: return epilogue(c);
    }
}

} // namespace p_arcade_2
