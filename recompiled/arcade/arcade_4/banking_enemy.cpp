// The banking enemy: flies the movement script its spawner chose, turns its
// visible heading after the script's course at a limited rate and banks by
// how that heading changes, trails two animated parts, fires a linked shot
// group at a random interval while a player lies ahead, and scores 800 and
// explodes when destroyed.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc_memory.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_4 {

// Phase 0 prepares the slot, and phase 1 runs the whole step on later calls: hit test, script, top
// speed, movement, the test for having left, then firing, banking and drawing. Two headings are
// kept, the script's course in its own word and the visible heading in the usual field, which
// aiming, banking and the trails read. The order matters: banking samples the heading just turned,
// and the trails take their offsets from the frame that banking has just chosen.
Routine r_060E4B20{module, 0x060E4B20, f_060E4B20, 464};

namespace {
namespace f = slot;
using p_stv::kDirectionXTable;
using p_stv::kDirectionYTable;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kGameProgress;
constexpr u32 kLocals = 16, kBlockAt = 8, kBlockBytes = 8; // the block at the top of the locals
constexpr u32 kBankKind = 0x8D, kBankColour = 0x0480;
constexpr u32 kCourse = 90, kSample = 114, kScriptCounter = 116, kCadence = 122, kTrailCount = 126;
constexpr u32 kFireTimer = 0x96, kFireBase = 0x97;
constexpr u32 kScore = 800, kTopSpeed = 0x00050000, kTurnRate = 0x0400, kCone = 0x2000;
constexpr u32 kShotSlots = 0x100, kSlotsDown = 0xFFFF8040; // 64 slots, from the top
constexpr u32 kDebrisGroup = 0x060667F8; // in the main program's image
constexpr u32 kTrailPatterns = 0x06070768;
constexpr u32 kMiddleFrame = 9, kLastFrame = 17;

struct Banking {
    SH2Context& ctx;
    const Calls& c;
    u32 obj, locals;

    u32 aim(u32 at) const { return c.call(p_stv::f_0602E6AC, at, obj + f::kRecord); }

    void start() const {
        st8(obj + f::kKind, kBankKind);
        st16(obj + f::kDrawFlags, 0x0090);
        st32(obj + f::kDrawData, kBankDrawData);
        st16(obj + f::kPattern, 0);
        st16(obj + f::kBaseColour, kBankColour);
        st16(obj + f::kColour, kBankColour);
        st8(obj + f::kHitKinds, 0x44);
        st8(obj + f::kScoreFlags, 0x20);
        st16(obj + f::kHitShape, 43);
        st8(obj + f::kScoreByte, 0);
        st8(obj + f::kFlash, 0);
        st8(obj + f::kSize, 32);
        st16(obj + f::kPushDivisor, 0x0180);
        // Clears six longs, from 0xB8 down to 0xA4, so the enemy starts with no push values.
        for (u32 k = 0xB8; k >= f::kPush; k -= 4)
            st32(obj + k, 0);
        c.call(p_stv::f_06027B5C, 0x5A, obj, kBankHitPoints);
        st8(obj + f::kHitByte, 3);
        st16(obj + f::kScale2, 0x0180);
        st16(obj + f::kPattern, 9);
        // The parameter word is the script index here and is cleared a few lines below, so the
        // script must be attached first.
        c.call(p_stv::f_06030BDC, 0x78, obj, ld32(kBankScripts + 4 * lds16(obj + f::kParam)));
        // Course and visible heading start equal, so the enemy does not begin with a turn.
        st16(obj + kCourse, ld16(obj + f::kHeading));
        c.call(p_stv::f_0600BEF8, 0x86, obj + f::kRecord);
        st16(obj + kScriptCounter, 0);
        st16(obj + kSample, 0);
        st16(obj + f::kParam, 0);
        // The first wait is 10 to 41 calls, whatever the game progress.
        st8(obj + kFireTimer, (c.random(0x96) & 31) + 10);
        // Entries are big-endian words of which the low byte is taken: progress 70 gives index 2
        // and so byte offset 5.
        st8(obj + kFireBase, ld8(kBankFireBases + 2 * (ld32(kGameProgress) >> 5) + 1));
        st8(obj + f::kPhase, 1);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    }

    void destroyed() const {
        c.call(p_stv::f_06026F26, 0xE0, obj, kScore);
        // The slot passes to the explosion handler instead of being cleared, so the rest of the
        // step must not run on it.
        c.call(p_stv::f_06005F68, 0x100, explosion_for(c, obj, 0xEA), obj);
        c.call(p_stv::f_0602EABA, 0x110, obj + f::kRecord, kDebrisGroup, 0x140, kSlotsDown);
        // Counted for kills alone; an enemy that leaves the area clears its slot without passing
        // here.
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    }

    void course() const {
        // The script routine works on the normal heading field, so the visible heading is parked
        // in the frame while the course takes its place, and the two are swapped back afterwards.
        st16(locals, ld16(obj + f::kHeading));
        st16(obj + f::kHeading, ld16(obj + kCourse));
        c.call(p_stv::f_06030D30, 0x13A, obj);
        st16(obj + kCourse, ld16(obj + f::kHeading));
        st16(obj + f::kHeading, ld16(locals));
        // Turns by at most 0x0400 a call: from 0x1000 towards a course of 0x2000 the sprite shows
        // 0x1400 first and arrives on the fourth call.
        st16(obj + f::kHeading,
             c.call(p_stv::f_0602E8B2, 0x156, lds16(obj + f::kHeading), lds16(obj + kCourse), kTurnRate));
    }

    bool in_play_area() const {
        using namespace p_stv;
        // Coordinates and limits are compared as signed values, and a position exactly on a limit
        // counts as inside.
        const i32 x = i32(ld32(obj + f::kX)), y = i32(ld32(obj + f::kY));
        return i32(ld32(kPlayXMin)) <= x && x <= i32(ld32(enemies_bc::kPlayXMax)) && i32(ld32(kPlayYMin)) <= y &&
               y <= i32(ld32(enemies_bc::kPlayYMax));
    }

    void fire() const {
        u32 t = ld8(obj + kFireTimer);
        // Zero means ready. If the cone test or the one after it fails, the timer stays at zero
        // and the attempt is repeated on the next call.
        if (t != 0) {
            st8(obj + kFireTimer, --t);
            if (t != 0) return;
        }
        const u32 a = aim(0x19A);
        if (c.call(p_stv::f_0602DF1A, 0x1A8, lds16(obj + f::kHeading), kCone, a) == 0) return;
        if (c.call(p_stv::f_0602E77E, 0x1B2, obj + f::kRecord) == 0) return;
        if (!in_play_area()) {
            // Outside the play area the attempt is put off by 0 to 31 calls rather than repeated
            // at once.
            st8(obj + kFireTimer, c.random(0x1EA) & 31);
            return;
        }
        c.call5(p_stv::f_0602EFC0, 0x204, obj, kBankShots, aim(0x1F4), kShotSlots, kSlotsDown);
        // The base is read as a signed byte: with a base of 20 the next wait is 20 to 51 calls.
        st8(obj + kFireTimer, (c.random(0x20E) & 31) + lds8(obj + kFireBase));
    }

    void bank() const {
        const u32 n = ld16(obj + kCadence) + 1;
        st16(obj + kCadence, n);
        // Samples the heading on every fourth call, which slows the roll: going from frame 9 to
        // frame 17 takes eight samples, or 32 calls.
        if ((n & 3) != 0) return;
        const i32 h = i16(ld16(obj + f::kHeading)), s = i16(ld16(obj + kSample));
        const i32 p = i16(ld16(obj + f::kPattern));
        // Frames run from 1 to 17 with 9 as level. A rising heading moves one frame up, a falling
        // one moves one down, and a steady one steps back towards 9, so 12 becomes 11.
        i32 to = p;
        if (h > s) {
            if (p < i32(kLastFrame)) to = p + 1;
        } else if (h < s) {
            if (p > 1) to = p - 1;
        } else if (p != i32(kMiddleFrame)) {
            to = p > i32(kMiddleFrame) ? p - 1 : p + 1;
        }
        if (to != p) st16(obj + f::kPattern, u32(to));
        st16(obj + kSample, ld16(obj + f::kHeading));
    }

    void trails() const {
        // Each banking frame has an 8-byte row holding an x and y offset for both trails. Frames
        // count from 1, so level frame 9 uses the row at byte 64.
        const u32 offsets = kBankTrailOffsets + 8 * ((ld16(obj + f::kPattern) - 1) & 31);
        const u32 count = (ld16(obj + kTrailCount) + 1) & 3;
        st16(obj + kTrailCount, count);
        // Reverses the heading and rounds it to the nearest of 32 directions: 0x1300 + 0x8400 =
        // 0x9700, masked to 0x9000, gives table index 0x90.
        const u32 d = ((lds16(obj + f::kHeading) + 0x8400) & 0xF800) >> 8;
        const u32 s = lds16(kDirectionXTable + 2 * d), k = lds16(kDirectionYTable + 2 * d);
        st32(locals, kDirectionYTable + 2 * d);
        st16(locals + 4, d);
        static constexpr u32 kTakes[2] = {0x2A0, 0x31A}, kAppends[2] = {0x30C, 0x386};
        for (u32 n = 0; n < 2; n++) {
            if (n != 0) branch_poll(ctx, c.tm);
            const u32 rec = c.call(p_stv::f_0600DB80, kTakes[n]);
            // With no record free the remaining trails are left out for this call; the body has
            // already been queued.
            if (rec == 0) return;
            const u32 xoff = lds16(offsets + 4 * n), yoff = lds16(offsets + 4 * n + 2);
            // Record fields lie 16 bytes below their slot offsets, because a slot's own record
            // starts at 16: heading 94 becomes 78 and x 52 becomes 36.
            st16(rec + 78, ld16(obj + f::kHeading) + 0x8000);
            st16(rec + 4, 13 + count);
            st16(rec + 6, 0x0080);
            st16(rec + 8, 0);
            st32(rec + 92, kTrailPatterns);
            // Rotates the offset pair into the rounded direction: x gains xoff * k + yoff * s, and
            // y gains xoff * s - yoff * k.
            ctx.macl = yoff * s;
            st32(rec + 36, ld32(obj + f::kX) + xoff * k + ctx.macl);
            ctx.macl = yoff * k;
            st32(rec + 40, ld32(obj + f::kY) + xoff * s - ctx.macl);
            st32(rec + 44, ld32(obj + f::kZ));
            st16(rec + 82, 0x00C0);
            c.call(p_stv::f_0600ECAA, kAppends[n], rec);
        }
    }

    void alive() const {
        if (c.call(p_stv::f_06024A90, 0xD0, obj, locals + kBlockAt) == 0xFFFFFFFF) return destroyed();
        course();
        c.call(p_stv::f_0602E540, 0x166, obj + f::kRecord, kTopSpeed);
        c.call(p_stv::f_06014380, 0x16E, obj);
        if (c.call(p_stv::f_0602E0E4, 0x176, obj) != 0) {
            st8(obj + f::kKind, 0);
            return;
        }
        fire();
        bank();
        c.call(p_stv::f_0602770A, 0x27A, obj + f::kRecord);
        c.call(p_stv::f_0600ECAA, 0x282, obj + f::kRecord);
        trails();
    }
};
} // namespace

void f_060E4B20(SH2Context& ctx) {
    enter(ctx, r_060E4B20);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E4B20.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    copy_to_frame(ctx, kBankHitBlock, kBlockBytes);
    // The hit block was pushed first, so reserving the other 8 bytes below it puts it at locals +
    // 8, clear of the scratch words. One release of 16 bytes drops both.
    ctx.r[15] -= kLocals - kBlockBytes;
    const u32 locals = ctx.r[15];
    const u32 obj = ctx.r[14] = ctx.r[4];
    const Banking b{ctx, c, obj, locals};
    switch (ld8(obj + f::kPhase)) {
    case 0: b.start(); break;
    case 1: b.alive(); break;
    default: break;
    }
    ctx.r[15] += kLocals;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_4
