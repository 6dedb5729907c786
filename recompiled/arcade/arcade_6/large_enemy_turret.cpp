// The large enemy's turrets: each sits on linked entry 4, drawn through a
// record of its own, fires its aimed shot when its command byte says so and
// breaks up when the byte turns negative.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// Runs one turret for one call, with a phase byte choosing between set-up, entry and firing. A
// signed command byte, picked by the turret's part index, steers it: 0 holds fire, 1 to 126 count
// down to a single shot, 127 fires freely and a negative value breaks it up. Firing goes on to
// common steps that test for hits, place the turret's own record and draw it; set-up and entry end
// the call before those. Shots go through a separate aiming routine that expects the object in r4.
Routine r_060E591E{module, 0x060E591E, f_060E591E, 39};
Routine r_060E596C{module, 0x060E596C, f_060E596C, 228};

namespace {
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
constexpr u32 kTurretShotList = 0x060ECDB4, kTurretPatterns = 0x060EFA48, kLargeTurretHitPoints = 0x060ECA2C;
constexpr u32 kLargeTurretHitBlock = 0x060ECAD4;
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kScreenX = 0x1C, kScreenY = 0x1E;
constexpr u32 kX = 0x34, kY = 0x38, kOffsetZ = 0x54, kPartIndex = 0x70, kDistance = 0x76, kAim = 0x78;
constexpr u32 kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kFreeFire = 0x96, kLinkedEntry = 0xA0;
constexpr u32 kOwnRecord = 0xBC, kRecordPattern = 4, kRecordScreenX = 12, kRecordScreenY = 14;
constexpr u32 kRecordX = 36, kRecordY = 40, kRecordZ = 44, kEntryZ = 32;
constexpr u32 kKindTurret = 119, kEntryId = 4, kLockOn = 0x20, kScore = 16000, kFreeFireCommand = 127;
constexpr u32 kDepth = 0xFFE00000, kDrawBias = 0xFFDE0000, kShotFirst = 256, kShotsDown = 0x8040;
// Room for six halfwords, one for each part index from 0 to 5.
constexpr u32 kFrameBytes = 12;
} // namespace

// Stores distance and direction in the object itself, then fires along that direction only if the
// distance exceeds a limit, so a target close by draws no shot. Both are compared as signed 16-bit
// values: with a limit of 120, a distance of 120 gives nothing and 121 gives a shot.
void f_060E591E(SH2Context& ctx) {
    enter(ctx, r_060E591E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E591E.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    c.call(p_stv::f_06027DC8, 0x14, obj + kX, obj + kDistance, obj + kAim);
    const u32 d = lds16(obj + kDistance);
    const u32 limit = exts16(c.call(p_stv::f_06027BEC, 0x24, 120, 60));
    if (i32(d) > i32(limit))
        c.call5(p_stv::f_0602F07E, 0x42, obj, kTurretShotList, lds16(obj + kAim), kShotFirst, kShotsDown);
    // The pops must mirror the pushes in reverse, or the caller gets its registers back swapped.
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

namespace {
struct Turret {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    u32 command_at() const { return kTurretCommands + lds16(obj + kPartIndex); }
    void shoot(u32 at) const {
        ctx.r[4] = obj;
        c.bare(f_060E591E, at);
    }
    // False when the call ends without the common steps.
    bool set_up(u32 patterns) const {
        st8(obj + kKind, kKindTurret);
        // On failure the kind goes back to 0 and the phase is still 0, so nothing below has been
        // counted or prepared. The record pointer is read only after this call has succeeded.
        if (c.call(p_stv::f_0601562A, 0x2A, obj, 1) == 0) {
            st8(obj + kKind, 0);
            return false;
        }
        c.prepare_record(obj + kRecord, 0x34);
        const u32 rec = ld32(obj + kOwnRecord);
        c.prepare_record(rec, 0x3C);
        st16(rec + kRecordPattern, ld16(patterns + 2 * lds16(obj + kPartIndex)));
        st8(obj + kHitMask, 2);
        st16(obj + kHitShape, 1);
        st8(obj + kHitFlags, 0);
        st8(obj + kSize, 32);
        c.call(p_stv::f_06027B5C, 0x68, obj, kLargeTurretHitPoints);
        st32(obj + kOffsetZ, kDepth);
        c.call(p_stv::f_060136A4, 0x7A, obj, kEntryId);
        // Counted past the failure exit and just before the phase leaves 0, so a turret adds
        // itself once.
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        st8(obj + kPhase, 1);
        // Goes straight on, so a turret whose command is already nonzero becomes active within its
        // first call.
        return entering();
    }
    bool entering() const {
        if (ld8(command_at()) == 0) {
            c.call(p_stv::f_0601378C, 0x9C, obj);
            c.call(p_stv::f_0600BEF8, 0xA4, obj + kRecord);
            // On -1 the phase stays 1 and the entry steps are repeated on the next call. A nonzero
            // command bypasses them.
            if (c.call(p_stv::f_06014634, 0xAC, obj) == 0xFFFFFFFF) return false;
        }
        st8(obj + kHitFlags, kLockOn);
        // A random start of 0 to 9 spreads out the first free shots of turrets that enter
        // together.
        st8(obj + kFreeFire, c.unsigned_remainder(c.random(0xC0), 10, 0xC8));
        st8(obj + kPhase, 2);
        return false;
    }
    bool active() const {
        const u32 command = lds8(command_at());
        if (command == kFreeFireCommand) {
            // The old value is tested, so 3 fires on the fourth pass. At 0 the byte wraps to 255
            // for a moment, until the reload after the shot replaces it; a base of 32 reloads 32
            // to 41.
            const u32 n = ld8(obj + kFreeFire);
            st8(obj + kFreeFire, n - 1);
            if (n == 0) {
                shoot(0x108);
                const u32 base = c.call(p_stv::f_06027BEC, 0x112, 32, 15);
                st8(obj + kFreeFire, base + c.unsigned_remainder(c.random(0x118), 10, 0x120));
            }
        } else if (i32(command) > 0) {
            // The shot comes on the step from 1 to 0, and the byte then rests at 0 until a new
            // command is written.
            st8(command_at(), command - 1);
            if (command == 1) shoot(0x140);
        }
        return true;
    }
    // Runs after active(), so a turret lost on this call may still have fired on it. Both ways of
    // losing it return before the record is moved or drawn.
    void common() const {
        c.call(p_stv::f_0601378C, 0x150, obj);
        // Breaking up on command gives no score and leaves the destroyed count alone, unlike being
        // shot down.
        if (i32(lds8(command_at())) < 0) {
            c.call(p_stv::f_06005F68, 0x166, kPlainExplosionHandler, obj);
            return;
        }
        if (i32(c.call(p_stv::f_06024826, 0x174, obj, kLargeTurretHitBlock)) < 0) {
            st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
            c.call(p_stv::f_06026F26, 0x18A, obj, kScore);
            c.call(p_stv::f_06005F68, 0x196, kStillExplosionHandler, obj);
            return;
        }
        const u32 rec = ld32(obj + kOwnRecord);
        st32(rec + kRecordX, ld32(obj + kX));
        st32(rec + kRecordY, ld32(obj + kY));
        // X and Y are the turret's own, but the depth is taken from the entry it is linked to.
        st32(rec + kRecordZ, ld32(ld32(obj + kLinkedEntry) + kEntryZ));
        c.call(p_stv::f_0600E8B8, 0x1BE, rec, kDrawBias);
        // Copied after the draw call, which has been given the new position to work with.
        st16(obj + kScreenX, ld16(rec + kRecordScreenX));
        st16(obj + kScreenY, ld16(rec + kRecordScreenY));
    }
};
} // namespace

void f_060E596C(SH2Context& ctx) {
    enter(ctx, r_060E596C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E596C.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    // The table copy sits on the emulated stack and is made on each call, though only set_up()
    // uses it. The frame must be given back before the pops, which would otherwise load table data
    // into the registers.
    ctx.r[15] -= kFrameBytes;
    const u32 patterns = ctx.r[15];
    copy_longs(patterns, kTurretPatterns, kFrameBytes);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const Turret t{ctx, c, obj};
    // Starts out true, so a phase above 2 still gets the hit test and the drawing.
    bool common = true;
    switch (ld8(obj + kPhase)) {
    case 0:
        common = t.set_up(patterns);
        break;
    case 1:
        common = t.entering();
        break;
    case 2:
        common = t.active();
        break;
    default:
        break;
    }
    if (common) t.common();
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_6
