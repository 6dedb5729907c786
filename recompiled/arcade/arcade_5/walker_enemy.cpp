// The walker enemy: a body in one of 32 facings with a stride record and a
// facing record, following its linked entry; it turns toward the player,
// steps at the rate its stride control chooses, fires muzzle parts and then
// its bullet group, and turns into a wreck when destroyed.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_5 {

// Runs one update of the enemy per call, chosen by the slot's phase byte: set-up leads to an entry
// wait, and that to the live state, which can be hit, walks, fires and is drawn. Each call builds
// a stack frame and copies the data tables into it first, because the methods read them there.
// What lasts between calls sits in the object slot and its two extra records. walk settles
// heading, patterns and position before tail fires and draws from them; a false result from
// survives_hit or walk skips the rest, since the slot has been given up.
Routine r_060E6110{module, 0x060E6110, f_060E6110, 866};

namespace {
namespace f = walker;
using p_stv::kGameProgress;
// The stack frame's locals and the tables' places in it, with their sources'
// offsets from the first.
constexpr u32 kFrameBytes = 444, kAim = 0, kScratch = 4;
// Byte places in the frame. The tables lie back to back from 8 and end exactly at 444 (kBullets
// 408 + 36), so resizing one moves those after it and kFrameBytes.
constexpr u32 kMuzzleParts = 8, kFireDistances = 40, kStrides = 72, kMuzzleB = 104, kMuzzleA = 232;
constexpr u32 kRecordSetUp = 360, kRecordOffsets = 396, kBullets = 408;
struct Table {
    u32 local, source, bytes;
};
// Sources are offsets from kWalkerTables and run without gaps across the three groups, from 0 to
// 436.
constexpr Table kLongTables[] = {{kBullets, 0, 36}, {kRecordOffsets, 36, 12}, {kRecordSetUp, 48, 36}};
constexpr Table kByteTables[] = {{kMuzzleA, 84, 128}, {kMuzzleB, 212, 128}};
constexpr Table kLastTables[] = {{kStrides, 340, 32}, {kFireDistances, 372, 32}, {kMuzzleParts, 404, 32}};

constexpr u32 kKindWalker = 0xD8, kSizeByte = 36, kColourWord = 0x340, kScore = 10000, kWreckFlag = 0xFF;
// kFiring is kHeldTurn and kGroupDue together; tail tells the stages of an attack apart by which
// of the two bits remain.
constexpr u32 kHeldTurn = 0x8000, kGroupDue = 0x4000, kFiring = 0xC000, kTurnStep = 0x100;
// Body patterns are the facings 1 to 32, stride patterns start at 33 with the second half at 41,
// and facing-record patterns are 48 + facing, 49 to 80.
constexpr u32 kFirstStride = 33, kHalfStride = 41, kStridePatterns = 16, kFacingBase = 48;
constexpr u32 kBottom = 0x01200000, kDrawNearer = 0xFFFE0000, kBulletRecord = 0x06068B38, kWreckHandlers = 0x06075500;
constexpr u32 kPartFirstSlot = 256, kPartSlots = 64, kBulletState = 5;

// Return offsets of the calls within the routine.
namespace ret {
// Each call site has its own offset, even where two sites call the same routine, as kAnchors and
// kWalkAnchors do.
constexpr u32 kCopyA = 0x5A, kCopyB = 0x68, kReserve = 0xCE, kLink = 0xDE, kPatternDraw = 0xF0, kFill = 0x13C;
constexpr u32 kPlace = 0x150, kRange = 0x162, kDelayDraw = 0x194, kProject = 0x1AE, kAnchors = 0x1D0;
constexpr u32 kFollow = 0x1D8, kEntryProject = 0x1E0, kOnScreen = 0x1EE, kHit = 0x20A, kScore = 0x220;
constexpr u32 kWreck = 0x22C, kWreckDraw = 0x232, kHandOver = 0x244, kWalkAnchors = 0x250, kWalkFollow = 0x258;
constexpr u32 kAimAt = 0x262, kTurn = 0x27E, kStride = 0x2BE, kIndex = 0x2EA, kRate = 0x300, kMove = 0x33A;
constexpr u32 kRecords = 0x34A, kRelease = 0x35C, kFireTest = 0x38E, kFirstPart = 0x3AA, kFirstX = 0x3D2;
constexpr u32 kFirstY = 0x3E2, kSecondPart = 0x3F6, kSecondX = 0x41E, kSecondY = 0x42E, kReload = 0x436;
constexpr u32 kGroup = 0x48A, kDrawFacing = 0x4A6, kDrawStride = 0x4B0, kDrawBody = 0x4BA;
} // namespace ret

// A view of one slot and one frame for the length of a single call; it keeps no enemy state of its
// own.
struct Walker {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    u32 records() const { return ld32(obj + f::kRecords); }
    u32 progress() const { return ld32(kGameProgress); }

    void copy_tables() const {
        for (const Table& t : kLongTables)
            copy_longs(frame + t.local, kWalkerTables + t.source, t.bytes);
        // These two 128-byte blocks go through a bare call that takes destination, source and byte
        // count in r1, r2 and r0, so the registers are loaded by hand.
        for (const Table& t : kByteTables) {
            ctx.r[1] = frame + t.local;
            ctx.r[2] = kWalkerTables + t.source;
            ctx.r[0] = t.bytes;
            c.bare(p_stv::f_0605349C, t.local == kMuzzleA ? ret::kCopyA : ret::kCopyB);
        }
        for (const Table& t : kLastTables)
            copy_longs(frame + t.local, kWalkerTables + t.source, t.bytes);
    }
    void set_up() const {
        // If either the reservation or the link fails, the kind is cleared and nothing else is set
        // up; the appeared count is not raised either.
        if (c.call(p_stv::f_0601562A, ret::kReserve, obj, 2) == 0) return st8(obj + f::kKind, 0);
        if (c.call(p_stv::f_060136A4, ret::kLink, obj, 4) == 0xFFFFFFFF) return st8(obj + f::kKind, 0);
        st8(obj + f::kKind, kKindWalker);
        st16(obj + f::kDrawFlags, 0x80);
        st16(obj + f::kPattern, c.random(ret::kPatternDraw) >= 0x80000000u ? 8 : 1);
        st8(obj + f::kSize, kSizeByte);
        st32(obj + f::kPatternTable, kWalkerPatterns);
        st16(obj + f::kBaseColour, kColourWord);
        st16(obj + f::kColour, kColourWord);
        st8(obj + f::kHitMask, 2);
        st8(obj + f::kScoreFlags, 0x20);
        st16(obj + f::kHitKind, 1);
        st8(obj + f::kFlash, 0);
        st8(obj + f::kScoreFactor, 0);
        st32(obj + f::kZVelocity, 0);
        st32(obj + f::kYVelocity, 0);
        st32(obj + f::kXVelocity, 0);
        // Needs the reservation above to have succeeded, as records() reads the run's address from
        // the slot.
        c.call(p_stv::f_06040D90, ret::kFill, records(), frame + kRecordSetUp);
        st16(obj + f::kStanceCount, 1);
        st16(obj + f::kStridePhase, 0);
        st16(obj + f::kPhaseRate, 0);
        st16(obj + f::kPhaseRateSign, 0);
        c.call(p_stv::f_06013748, ret::kPlace, obj);
        st32(obj + f::kYHome, ld32(obj + f::kY));
        // On arrival the heading word carries the vertical range, not an angle. It must be read
        // here, before 0x8000 is written over it below.
        const i32 range = i32(lds16(obj + f::kHeading));
        st32(obj + f::kYRange, c.call(p_stv::f_06057B4C, ret::kRange, u32(range < 0 ? -range : range)));
        st16(obj + f::kParameter, ld16(obj + f::kParameter) & 0x7FFF);
        // 1 is no stride pattern (they start at 33), so the first walk sees a change and goes
        // through the stride control.
        st16(obj + f::kLastStride, 1);
        st16(obj + f::kRateState, 0);
        st16(obj + f::kHeading, 0x8000);
        st16(obj + f::kRampCount, 0);
        // Reloads are bytes by progress >> 5, hit points words by progress >> 4: progress 80 reads
        // reload 2 and hit-point word 5, at byte 10.
        st8(obj + f::kFireReload, ld8(kWalkerFireReloads + (progress() >> 5)));
        // A random first delay of 0 to 31 keeps walkers that appear together from firing in step.
        st8(obj + f::kFireDelay, c.random(ret::kDelayDraw) & 31);
        st16(obj + f::kHitPoints, ld16(kWalkerHitPoints + 2 * (progress() >> 4)));
        c.call(p_stv::f_0600BEF8, ret::kProject, obj + f::kRecord);
        st8(obj + f::kSetUpMark, 1);
        st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
        st8(obj + f::kPhase, 1);
    }
    void entry() const {
        c.call(p_stv::f_06042248, ret::kAnchors, obj);
        c.call(p_stv::f_06013728, ret::kFollow, obj);
        c.call(p_stv::f_0600BEF8, ret::kEntryProject, obj + f::kRecord);
        // Until this test returns 0 the walker is neither hit-tested nor drawn, since entry calls
        // neither survives_hit nor tail.
        if (c.call(p_stv::f_0604AE64, ret::kOnScreen, obj + f::kRecord, ld8(obj + f::kSize)) == 0)
            st8(obj + f::kPhase, 2);
    }
    // False when the enemy was destroyed and handed over.
    bool survives_hit() const {
        if (c.call(p_stv::f_06024826, ret::kHit, obj, kWalkerHitRecord) != 0xFFFFFFFF) return true;
        st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
        c.call(p_stv::f_06026F26, ret::kScore, obj, kScore);
        c.call(p_stv::f_060458D8, ret::kWreck, obj, kWalkerWreckRecord, kWreckFlag);
        // The low four bits pick one of 16 handler addresses, four bytes each. The slot then
        // belongs to that handler, so the caller must not walk or draw it.
        const u32 r = c.random(ret::kWreckDraw);
        c.call(p_stv::f_06005F68, ret::kHandOver, ld32(kWreckHandlers + (r & 15) * 4), obj);
        return false;
    }
    // False when the enemy left at the bottom.
    bool walk() const {
        c.call(p_stv::f_06042248, ret::kWalkAnchors, obj);
        c.call(p_stv::f_06013728, ret::kWalkFollow, obj);
        // The aim is kept in the frame because the stride control below needs it again after the
        // turn.
        st16(frame + kAim, c.call(p_stv::f_0602E6AC, ret::kAimAt, obj + f::kRecord));
        if (!(ld16(obj + f::kParameter) & kHeldTurn))
            st16(obj + f::kHeading, c.call(p_stv::f_0602E8B2, ret::kTurn, lds16(obj + f::kHeading),
                                           lds16(frame + kAim), kTurnStep));
        // Rounds the heading to the nearest of 32 steps of 0x800: 0x400 of the 0x8400 is half a
        // step, the rest makes 0x8000 facing 1. Heading 0 gives 0x8400 >> 11 = 16, so facing 17.
        const u32 facing = (((lds16(obj + f::kHeading) + 0x8400) >> 11) & 31) + 1;
        st16(obj + f::kPattern, facing);
        const u32 stride = records(), facing_record = stride + f::kRecordBytes;
        st16(facing_record + f::kRecordPattern, facing + kFacingBase);
        const u32 p = c.call(p_stv::f_0602E5AE, ret::kStride, obj + f::kStridePhase, lds16(obj + f::kPhaseRate),
                             kStridePatterns);
        st16(stride + f::kRecordPattern, kFirstStride + p);
        const u32 pattern = ld16(stride + f::kRecordPattern);
        const bool first_of_half = pattern == kFirstStride || pattern == kHalfStride;
        // Movement comes once per new stride pattern, not once per call. While the phase rate is 0
        // the pattern stands still, so the stance count lets this branch run again when it reaches
        // a multiple of 8.
        if (pattern != ld16(obj + f::kLastStride) ||
            (ld16(obj + f::kPhaseRate) == 0 && (ld16(obj + f::kStanceCount) & 7) == 0)) {
            // The stride table in the frame holds eight longs, so the index has to stay within 0
            // to 7.
            const u32 index = c.call_r1_r0(p_stv::f_060531F4, ret::kIndex, pattern - kFirstStride, 8);
            st32(obj + f::kYVelocity, ld32(frame + kStrides + 4 * index));
            // Only patterns 33 and 41 let the stride control choose again, so a half stride once
            // begun keeps its rate. The count restarts at 1, and seven standing calls bring it to
            // 8.
            if (first_of_half) {
                ctx.r[4] = obj;
                ctx.r[5] = lds16(frame + kAim);
                c.bare(f_060E67D4, ret::kRate);
                st16(obj + f::kStanceCount, 1);
            }
            st16(obj + f::kLastStride, pattern);
            // The sign is read after the stride control has run, so whatever that call leaves
            // there applies to this move; a sign of 0 gives no movement.
            ctx.macl = ld32(obj + f::kYVelocity) * lds16(obj + f::kPhaseRateSign);
            st32(obj + f::kYVelocity, ctx.macl);
            c.call(p_stv::f_06014412, ret::kMove, obj);
        } else if (first_of_half) {
            st16(obj + f::kStanceCount, ld16(obj + f::kStanceCount) + 1);
        }
        // Comes after the move so that both extra records are placed from the body's new position.
        c.call(p_stv::f_06040F58, ret::kRecords, stride, obj + f::kRecord, frame + kRecordOffsets);
        // The comparison is signed, so a negative Y counts as above the bottom.
        if (i32(ld32(obj + f::kY)) > i32(kBottom)) {
            c.call(p_stv::f_06015792, ret::kRelease, obj);
            st8(obj + f::kKind, 0);
            return false;
        }
        return true;
    }
    // Spawns one part and gives it the offset for the current facing. Both muzzle tables hold 32
    // pairs of words, x then y, so facing 5 reads the pair at byte 16; the pattern must be 1 to
    // 32.
    void muzzle_part(u32 offsets, u32 spawn_at, u32 x_at, u32 y_at) const {
        push(ctx, kPartSlots);
        const u32 part = c.call(p_stv::f_0602F07E, spawn_at, obj, frame + kMuzzleParts, lds16(obj + f::kHeading),
                                kPartFirstSlot);
        // Drops the pushed argument before the early return; otherwise r15 would stay four bytes
        // low and the caller would restore the wrong registers.
        ctx.r[15] += 4;
        if (part == 0) return;
        const u32 facing = ld16(obj + f::kPattern);
        // Turns the facing back into a heading snapped to its step, the reverse of walk's
        // rounding: facing 1 gives 0x8000, facing 17 gives 0.
        st16(part + f::kHeading, ((facing + 15) & 31) << 11);
        const u32 entry = frame + offsets + 4 * (facing - 1);
        st32(part + 76, c.call(p_stv::f_06057B4C, x_at, lds16(entry)));
        st32(part + 80, c.call(p_stv::f_06057B4C, y_at, lds16(entry + 2)));
    }
    void fire_control() const {
        if (i32(lds16(obj + f::kScreenY)) >= 56) return;
        const u32 delay = ld8(obj + f::kFireDelay);
        // A delay of 1 drops to 0 and goes on to the fire test in the same call. If that test
        // fails the delay stays 0, so it is tried again on the next call.
        if (delay != 0) {
            st8(obj + f::kFireDelay, delay - 1);
            if (ld8(obj + f::kFireDelay) != 0) return;
        }
        if (c.call(p_stv::f_0604230C, ret::kFireTest, obj + f::kRecord,
                   ld32(frame + kFireDistances + 4 * (progress() >> 5)), 0) != 1)
            return;
        st16(obj + f::kParameter, ld16(obj + f::kParameter) | kFiring);
        muzzle_part(kMuzzleA, ret::kFirstPart, ret::kFirstX, ret::kFirstY);
        muzzle_part(kMuzzleB, ret::kSecondPart, ret::kSecondX, ret::kSecondY);
        const u32 r = c.random(ret::kReload);
        // 8 of the 64 values, one in eight, give a quick follow-up after 16 counts; the others use
        // the reload chosen at set-up.
        st8(obj + f::kFireDelay, (r & 63) < 8 ? 16 : ld8(obj + f::kFireReload));
    }
    void tail() const {
        fire_control();
        // fire_control sets both bits, so the bullet group waits until bit 15 is cleared while bit
        // 14 is still set. Both are cleared afterwards, which fires the group once and lets the
        // walker turn again.
        if ((ld16(obj + f::kParameter) & kFiring) == kGroupDue) {
            // Stack arguments are pushed last one first; the five longs are the 20 bytes taken off
            // after the call.
            for (u32 v : {kPartSlots, kPartFirstSlot, kBulletRecord, 0u, 0u})
                push(ctx, v);
            c.call(p_stv::f_0604A662, ret::kGroup, obj, frame + kBullets, lds16(obj + f::kHeading), kBulletState);
            ctx.r[15] += 20;
            st16(obj + f::kParameter, ld16(obj + f::kParameter) & 0x3FFF);
        }
        // The addition wraps, taking 0x20000 off the depth; all three records are drawn at that
        // same depth.
        const u32 z = ld32(obj + f::kZ) + kDrawNearer;
        c.call(p_stv::f_0600E0C0, ret::kDrawFacing, records() + f::kRecordBytes, z);
        c.call(p_stv::f_0600E0C0, ret::kDrawStride, records(), z);
        c.call(p_stv::f_0600E0C0, ret::kDrawBody, obj + f::kRecord, z);
    }
};
} // namespace

// Entered with the object slot's address in r4. The frame address is taken after r15 is lowered,
// so later pushes lie below the tables and do not disturb them.
void f_060E6110(SH2Context& ctx) {
    enter(ctx, r_060E6110);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E6110.address};
    save(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    ctx.r[15] -= kFrameBytes;
    const Walker w{ctx, c, ctx.r[14] = ctx.r[4], ctx.r[15]};
    w.copy_tables();
    switch (ld8(w.obj + f::kPhase)) {
    case 0: w.set_up(); break;
    case 1: w.entry(); break;
    case 2:
        if (w.survives_hit() && w.walk()) w.tail();
        break;
    // Like phase 2 but without the hit test, so the walker cannot be destroyed here.
    case 3:
        if (w.walk()) w.tail();
        break;
    // Neither walks nor turns, but still counts down, fires and is drawn where it stands.
    case 4: w.tail(); break;
    default: break;
    }
    ctx.r[15] += kFrameBytes;
    restore(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    rts(ctx);
}
} // namespace p_arcade_5
