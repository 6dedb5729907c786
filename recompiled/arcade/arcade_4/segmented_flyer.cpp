// The segmented flyer: a banking head that circles the chosen player, slows
// to face and shoot at the nearer one, then flies on toward its target
// heading with six records laid along the path it has flown, rebuilt every
// frame from the turns it recorded in its lock-on channel.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc_memory.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_4 {

// Each call runs one phase: 0 claims the records and a channel, 1 circles for 180 frames, 2 slows
// and shoots, and 3 steers until the flyer leaves or is destroyed. Phases 1 to 3 end in tail,
// which tests for hits, moves and draws the head, stores this frame's turn in the channel and lays
// out the records from the stored turns. The turn travels in kParam, so the steering must come
// before tail. The slot, its records and its channel are held together, and each way out gives up
// all three.
Routine r_060E3D1C{module, 0x060E3D1C, f_060E3D1C, 1068};

namespace {
namespace f = slot;
namespace g = held;
using p_stv::kDirectionXTable;
using p_stv::kDirectionYTable;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kEnemyRingInUse;
using p_stv::kPlayerPositions;
using p_stv::kTrailEntries;
using p_stv::kTrailWriteIndex;
using p_stv::enemies_bc::kStepClampWord;
constexpr u32 kLocals = 24, kHitBlockAt = 16, kChoiceAt = 0;
constexpr u32 kFlyerKind = 0x8B, kFlyerColour = 0x0740, kFullSpeed = 0x0600, kTurnLimit = 0x400;
constexpr u32 kCircleOffset = 0x6000; // three eighths of a turn
constexpr u32 kRecords = 6, kRecordBytes = 96;
// The channel is a ring of 32 entries of 12 bytes, 384 bytes in all.
constexpr u32 kChannelBytes = 384, kEntryBytes = 12, kEntries = 32;
constexpr u32 kDebrisGroup = 0x060667F8; // in the main program's image
constexpr u32 kExplosion = 0x0602FB9A;

// Rounds a 16-bit angle to the nearest of 256 entries: 0x1280 gives entry 0x13, and 0xFF80 wraps
// round to entry 0.
u32 dx(u32 angle) { return lds16(kDirectionXTable + 2 * ((u32(i32(i16(angle)) + 0x80) >> 8) & 0xFF)); }
u32 dy(u32 angle) { return lds16(kDirectionYTable + 2 * ((u32(i32(i16(angle)) + 0x80) >> 8) & 0xFF)); }

struct Flyer {
    SH2Context& ctx;
    const Calls& c;
    u32 obj;

    // Returns the moved value without storing it; the caller writes the field.
    u32 step(u32 value, u32 target, u32 by, u32 at) const {
        return c.call(p_stv::f_0602E8B2, at, value, target, by);
    }
    void free_slot() const { st8(obj + f::kKind, 0); }
    void free_channel() const { st8(kEnemyRingInUse + ld16(obj + f::kChannel), 0); }

    void start() const {
        st8(obj + f::kKind, kFlyerKind);
        st16(obj + f::kDrawFlags, 0x0090);
        st32(obj + f::kDrawData, kFlyerHeadData);
        st16(obj + f::kPattern, 9);
        st16(obj + f::kBaseColour, kFlyerColour);
        st16(obj + f::kColour, kFlyerColour);
        st8(obj + f::kHitKinds, 0x44);
        st8(obj + f::kScoreFlags, 0x20);
        st16(obj + f::kHitShape, 44);
        st8(obj + f::kFlash, 0);
        st8(obj + f::kScoreByte, 0);
        st8(obj + f::kSize, 32);
        st16(obj + f::kPushDivisor, 0x0200);
        st32(obj + f::kVelZ, 0);
        // Clears six longs, the 24 bytes from kPush on.
        for (u32 k = 6; k-- > 0;)
            st32(obj + f::kPush + 4 * k, 0);
        st16(obj + f::kScale2, 0x0180);
        st16(obj + f::kSpeed, kFullSpeed);
        st32(obj + f::kZ, 0);
        st16(obj + f::kCircling, 180);
        // The mask leaves two bits, so the radius is 0x7000, 0x7100, 0x7200 or 0x7300.
        st16(obj + f::kRadius, 0x7000 + (c.random(0x86) & 0x300));
        c.call(p_stv::f_06027B5C, 0x94, obj, kFlyerHitPoints);
        const u32 first = ctx.r[10] = c.call(p_stv::f_0601562A, 0x9E, obj, kRecords);
        if (first == 0) return free_slot();
        // The records are already claimed here, so f_06015792 must run before the slot is freed,
        // as it does on the later exits. The enemy is counted as appeared when both claims have
        // worked.
        if (c.call(p_stv::f_06027274, 0xAC, obj) == 0xFFFFFFFF) {
            c.call(p_stv::f_06015792, 0xB6, obj);
            return free_slot();
        }
        ctx.r[13] = 0x0090;
        for (u32 n = 0; n < kRecords; n++) {
            const u32 r = first + kRecordBytes * n;
            st16(r + g::kDrawFlags, 0x0090);
            st16(r + g::kColour, ld16(obj + f::kColour));
            // Records 0 to 4 get the body data and record 5, the last, the tail data.
            st32(r + g::kDrawData, n + 1 < kRecords ? kFlyerBodyData : kFlyerTailData);
        }
        c.call(p_stv::f_0600BEF8, 0x114, obj + f::kRecord);
        st8(obj + f::kPhase, 1);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    }

    // The target heading: toward a point on a circle about the chosen player,
    // three eighths of a turn round from where the flyer sees that player.
    void circle() const {
        const u32 frame = ctx.r[15];
        st8(frame + kChoiceAt, c.call(p_stv::f_0602E804, 0x13A, frame));
        const u32 player = kPlayerPositions + 12 * lds8(frame + kChoiceAt);
        const u32 px = ld32(player), py = ld32(player + 4);
        const u32 x = ld32(obj + f::kX), y = ld32(obj + f::kY);
        st16(obj + f::kSavedHeading, c.call(p_stv::f_06031E14, 0x156, px - x, py - y) << 8);
        // The 16-bit difference is read as signed, so it takes the shorter way round: heading
        // 0x1000 against 0xF000 gives +0x2000, not a large negative turn. The sign picks the side
        // of the circle the flyer is already turned to, and zero takes the minus side.
        const i32 side = i16(ld16(obj + f::kHeading) - ld16(obj + f::kSavedHeading));
        const u32 toward = ld16(obj + f::kSavedHeading);
        st16(obj + f::kSavedHeading, side > 0 ? toward + kCircleOffset : toward - kCircleOffset);
        const u32 k = ld16(obj + f::kSavedHeading), radius = ld16(obj + f::kRadius);
        const u32 tx = px + radius * dx(k), ty = py - radius * dy(k);
        // The same field serves twice: first for the angle from the player to the circle point,
        // now for the heading from the flyer to that point.
        st16(obj + f::kSavedHeading, c.call(p_stv::f_06031E14, 0x1A6, tx - x, ty - y) << 8);
        const u32 left = (ld16(obj + f::kCircling) - 1) & 0xFFFF;
        st16(obj + f::kCircling, left);
        // steer and tail still run on this frame, so phase 2 starts on the next. kSavedHeading is
        // not computed again after that, and phases 2 and 3 go on using this last value.
        if (left == 0) st8(obj + f::kPhase, 2);
    }

    // Fires once the turn toward the player is below the limit.
    void face_and_shoot() const {
        st16(obj + f::kSpeed, step(lds16(obj + f::kSpeed), 0, 8, 0x1A8));
        const u32 aim = c.call(p_stv::f_0602E6AC, 0x1B4, obj + f::kRecord);
        st16(obj + f::kHeading, step(lds16(obj + f::kHeading), aim, kTurnLimit, 0x1C0));
        // Read straight after the heading step, which uses the same routine as the speed step.
        // With the two steps swapped, the word would no longer belong to the heading.
        st16(obj + f::kParam, ld16(kStepClampWord));
        const i32 turn = i16(ld16(obj + f::kParam));
        // A turn of exactly kTurnLimit still counts as unfinished, so the flyer waits in phase 2
        // until the turn is smaller.
        if ((turn < 0 ? -turn : turn) >= i32(kTurnLimit)) return;
        // The shot depends on the screen test, but phase 3 follows either way, so a flyer outside
        // gives up its shot.
        if (c.call(p_stv::f_06014634, 0x1E2, obj) == 0)
            c.call5(p_stv::f_0602ECDE, 0x1F6, obj + f::kRecord, kFlyerShot, lds16(obj + f::kHeading), 0x100,
                    0xFFFF8040);
        st8(obj + f::kPhase, 3);
    }

    void steer() const {
        st16(obj + f::kSpeed, step(lds16(obj + f::kSpeed), kFullSpeed, 8, 0x30A));
        st16(obj + f::kHeading, step(lds16(obj + f::kHeading), lds16(obj + f::kSavedHeading), kTurnLimit, 0x31A));
        st16(obj + f::kParam, ld16(kStepClampWord));
    }

    void bank() const {
        const u32 frames = (ld16(obj + f::kFrames) + 1) & 0xFFFF;
        st16(obj + f::kFrames, frames);
        // The pattern changes on even frames and stays within 1 to 17, with 9 as level. A steady
        // turn takes 16 frames from level to full bank, and a turn of zero brings it back one
        // pattern at a time.
        if (frames & 1) return;
        const i32 turn = i16(ld16(obj + f::kParam));
        const u32 p = ld16(obj + f::kPattern);
        if (turn > 0) {
            if (p < 17) st16(obj + f::kPattern, p + 1);
        } else if (turn < 0) {
            if (p > 1) st16(obj + f::kPattern, p - 1);
        } else if (p != 9) {
            st16(obj + f::kPattern, p > 9 ? p - 1 : p + 1);
        }
    }

    void lay_out_records() const {
        const u32 channel = ld16(obj + f::kChannel);
        const u32 entries = kTrailEntries + kChannelBytes * channel;
        // Half a turn added, so a points back along the path.
        u32 a = ld16(obj + f::kHeading) - 0x8000;
        // Starts 0x600 ahead of the head, so the first step of 0xC00 puts record 0 at 0x600 behind
        // it. In straight flight record 4 is then at 0x3600 and the shorter tail step puts record
        // 5 at 0x3C00.
        u32 px = ld32(obj + f::kX) - dx(a) * kFullSpeed;
        u32 py = ld32(obj + f::kY) + dy(a) * kFullSpeed;
        const u32 pz = ld32(obj + f::kZ) + 0xFFFE0000;
        u32 k = ld16(kTrailWriteIndex + 2 * channel) - 1;
        const u32 first = ld32(obj + f::kGunRecord);
        for (u32 n = 0; n < kRecords; n++) {
            const bool tail = n + 1 == kRecords;
            const u32 r = first + kRecordBytes * n, length = tail ? 0x600 : 0xC00;
            px += dx(a) * length;
            py -= dy(a) * length;
            st32(r + g::kX, px);
            st32(r + g::kY, py);
            st32(r + g::kZ, pz);
            for (int i = 0; i < 4; i++) {
                k = (k - 1) & 0xFFFF;
                // Wraps within the 32 entries. With a write index of 0 the first entry read is 30,
                // with 1 it is 31. Six records use four turns each, 24 entries in all.
                if (i16(k) < 0) k = (k + kEntries) & 0xFFFF;
                // Takes the recorded turns off again, newest first, so the angle follows the path
                // the head has flown.
                a -= ld32(entries + kEntryBytes * k + 8);
            }
            const u32 sector = u32(i32(i16(a)) >> 8) + 8;
            // The body repeats its eight patterns every half turn, while the tail has sixteen for
            // the full turn. An angle of 0xC000 gives sector 0xC8, so pattern 5 for a body record
            // and 13 for the tail.
            st16(r + g::kPattern, ((sector & (tail ? 0xFF : 0x7F)) >> 4) + 1);
            c.call(p_stv::f_0602770A, 0x470, r);
            c.call(p_stv::f_0600E352, 0x478, r);
        }
    }

    void tail(u32 block) const {
        // On this path kKind is not cleared here, because the slot goes to f_06005F68 with
        // kExplosion. The channel is given up first, while kChannel can still be read from the
        // slot.
        if (c.call(p_stv::f_06024A90, 0x33A, obj, block) == 0xFFFFFFFF) {
            c.call(p_stv::f_06026F26, 0x34A, obj, 5000);
            free_channel();
            c.call(p_stv::f_06015792, 0x35A, obj);
            c.call(p_stv::f_06005F68, 0x364, kExplosion, obj);
            c.call(p_stv::f_0602EABA, 0x374, obj + f::kRecord, kDebrisGroup, 0x140, 0xFFFF8040);
            st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
            return;
        }
        bank();
        const u32 t = ld16(obj + f::kSavedHeading), s = lds16(obj + f::kSpeed);
        // Speed is added along kSavedHeading, not along the heading the head shows, so the flyer
        // can face a player while it drifts another way.
        st32(obj + f::kVelX, ld32(obj + f::kVelX) + dx(t) * s);
        st32(obj + f::kVelY, ld32(obj + f::kVelY) - dy(t) * s);
        c.call(p_stv::f_0602E540, 0x3F0, obj + f::kRecord, s << 8);
        c.call(p_stv::f_06014412, 0x3F8, obj);
        if (c.call(p_stv::f_0602E0E4, 0x400, obj) != 0) {
            free_channel();
            c.call(p_stv::f_06015792, 0x414, obj);
            return free_slot();
        }
        c.call(p_stv::f_0602770A, 0x420, obj + f::kRecord);
        c.call(p_stv::f_0600ECAA, 0x428, obj + f::kRecord);
        const u32 entry = c.call(p_stv::f_0602E4C4, 0x430, obj);
        // Stores the signed turn, which lay_out_records later takes off the angle again.
        st32(entry + 8, lds16(obj + f::kParam));
        lay_out_records();
    }
};
} // namespace

void f_060E3D1C(SH2Context& ctx) {
    enter(ctx, r_060E3D1C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E3D1C.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= kLocals;
    const u32 block = ctx.r[15] + kHitBlockAt;
    copy_longs(block, kFlyerHitBlock, 8);
    // Held for all phases, as the game's code keeps them.
    ctx.r[14] = ctx.r[4];
    ctx.r[11] = 0;
    ctx.r[12] = 0x06015792;
    ctx.r[13] = 0x0602E8B2;
    ctx.r[10] = kTurnLimit;
    ctx.r[8] = 0x80;
    ctx.r[9] = 0xFF;
    const Flyer fl{ctx, c, ctx.r[4]};
    switch (ld8(fl.obj + f::kPhase)) {
    case 0: fl.start(); break;
    case 1:
        fl.circle();
        fl.steer();
        fl.tail(block);
        break;
    case 2:
        fl.face_and_shoot();
        fl.tail(block);
        break;
    case 3:
        fl.steer();
        fl.tail(block);
        break;
    default: break;
    }
    ctx.r[15] += kLocals;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_4
