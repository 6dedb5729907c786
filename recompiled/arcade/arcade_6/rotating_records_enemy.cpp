// The stage 6 large enemy with two rotating records and a behind-view image:
// a run of three records, two linked parts, hit points and volley interval
// by rank, and the main program's movement script and shared large-enemy
// behaviour. Destroyed, it scores and hands its slot to a random
// after-destruction object; told to leave, it goes once out of view.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// Each call handles one enemy object: the entry routine copies two tables to a stack frame, then
// branches on the object's phase byte, where 0 sets up, 1 runs a frame and other values do
// nothing. Set-up must succeed first, because the running code reaches its records through the run
// pointer kept in the object. The object's parameter word serves both stages, first as packed
// options that set-up unpacks and partly clears, later as flag bits that the running code tests.
Routine r_060EC272{module, 0x060EC272, f_060EC272, 450};

namespace {
namespace f = rotating;
namespace rr = run_record;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kLinkedEntryPointer;
using p_stv::kGameProgress;
using p_stv::large_enemies_de::kTwinGunFollowUps;
using p_stv::large_enemies_de::kTwinGunHitPointsStage6;
using p_stv::large_enemies_de::kTwinGunHits;
using p_stv::large_enemies_de::kTwinGunMoveStep;
using p_stv::large_enemies_de::kTwinGunPatterns;

// The stack frame holds the part spawn list at offset 0 and the record set-up at 24, so the list
// may take at most 24 bytes and the set-up at most 36.
constexpr u32 kFrameBytes = 60, kPartsCopy = 0, kSetUpCopy = 24;
constexpr u32 kKindCb = 0xCB, kRuns = 3, kBehindRecord = 2;
constexpr u32 kAimedColour = 0x240, kSweepColour = 0x1C0;
constexpr u32 kSpecialStart = 16, kFollowEntryMode = 1;
constexpr u32 kEntryZ = 32, kEntryMode = 0xB0;
constexpr u32 kNearerZ = 0xFFE00000;    // 32.0 in front of the entry
constexpr u32 kBehindLimit = 0xFFF00000; // -16.0
constexpr u32 kBehindPlacement = 0xFFFF8002;
constexpr u32 kPartFirstSlot = 208, kPartSlots = 48;
constexpr u32 kScore = 10000;

struct Enemy {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    // The run pointer is read from the object at each use, so this is meaningful only after set_up
    // has obtained the run; valid indexes are 0 to 2.
    u32 record(u32 i) const { return ld32(obj + f::kRun) + rr::kBytes * i; }
    u32 entry() const { return ld32(kLinkedEntryPointer); }
    void place_records(u32 at) const {
        c.call(p_stv::f_06040E2C, at, record(0), obj + f::kRecord, kRotatingOffsets);
    }

    void set_up() {
        // On a zero result kind becomes 0 and the phase stays 0. Nothing further down may run
        // then, since it writes through record().
        if (c.call(p_stv::f_0601562A, 0x48, obj, kRuns) == 0) {
            st8(obj + f::kKind, 0);
            return;
        }
        st8(obj + f::kKind, kKindCb);
        st16(obj + f::kDrawFlags, 0x80);
        st16(record(0) + rr::kDrawFlags, 0x80);
        st16(record(1) + rr::kDrawFlags, 0x80);
        st8(obj + f::kHitMask, 0xC5);
        st8(obj + f::kHitFlags, 0x20);
        st16(obj + f::kPattern, 5);
        st8(obj + f::kSize, 0x42);
        st32(obj + f::kPatternTable, kTwinGunPatterns);
        st16(obj + f::kHitKind, 14);
        st8(obj + f::kFlash, 0);
        st8(obj + f::kMultiplier, 0);
        c.call(p_stv::f_0604083C, 0x82, obj, kBehindRecord);
        c.call(p_stv::f_06040D90, 0x8E, record(0), frame + kSetUpCopy);

        // The option bits are read before the masks below remove them. Parameter 0x0113, for
        // example, gives mode 1, colour 0x240, behind view 1 and a side step of -(5 * 3) = -15,
        // and leaves 0x0100 in the parameter.
        const bool aimed = (ld16(obj + f::kParameter) & 0x100) != 0;
        st16(obj + f::kBaseColour, aimed ? kAimedColour : kSweepColour);
        st16(obj + f::kColour, ld16(obj + f::kBaseColour));
        st16(obj + f::kMode, aimed ? 1 : 0);
        st16(obj + f::kBehindView, (ld16(obj + f::kParameter) & 0x200) != 0 ? 0 : 1);
        st16(obj + f::kParameter, ld16(obj + f::kParameter) & 0xFDFF);
        // The side step field arrives holding the start state, so it has to be moved out before
        // the computed side step overwrites it.
        st16(obj + f::kState, ld16(obj + f::kSideStep));
        const u32 parameter = ld16(obj + f::kParameter);
        const u32 side = 5 * (parameter & 15);
        st16(obj + f::kSideStep, (parameter & 0x10) != 0 ? 0u - side : side);
        st16(obj + f::kParameter, ld16(obj + f::kParameter) & 0xFFE0);

        // Start state 16 takes its depth from the linked entry's mode. In mode 1 the hit flags and
        // mask set above are cleared again; otherwise Z becomes 0 and the state becomes 16 + 256 =
        // 272.
        if (lds16(obj + f::kState) == kSpecialStart) {
            const u32 e = entry();
            if (ld16(e + kEntryMode) == kFollowEntryMode) {
                st8(obj + f::kHitFlags, 0);
                st8(obj + f::kHitMask, 0);
                st32(obj + f::kZ, ld32(e + kEntryZ) + kNearerZ);
            } else {
                st32(obj + f::kZ, 0);
                c.call(p_stv::f_06027428, 0xF8, obj + f::kRecord, 0);
                st16(obj + f::kState, ld16(obj + f::kState) + 0x100);
            }
        }
        c.call(p_stv::f_06030BDC, 0x108, obj, kTwinGunMoveStep);
        c.call(p_stv::f_0600BEF8, 0x10E, obj + f::kRecord);
        c.call(p_stv::f_0602EF48, 0x118, obj, frame + kPartsCopy, kPartFirstSlot, kPartSlots);
        st16(obj + f::kHoldBits, 0);
        const u32 rank = ld32(kGameProgress);
        // Hit points change every 16 ranks and the interval every 32: rank 53 reads word 3 of the
        // first table and byte 1 of the second. There is no clamp, so both tables must cover the
        // highest rank.
        st16(obj + f::kHitPoints, ld16(kTwinGunHitPointsStage6 + 2 * (rank >> 4)));
        st8(obj + f::kInterval, ld8(kVolleyIntervals + (ld32(kGameProgress) >> 5)));
        place_records(0x134);
        // Separate draws of 0 to 31 let the two records start out of step.
        const u32 countdown0 = c.random(0x138) & 31;
        st16(record(0) + rr::kCountdown, countdown0);
        const u32 countdown1 = c.random(0x142) & 31;
        st16(record(1) + rr::kCountdown, countdown1);
        st16(record(1) + rr::kAngle, 0);
        st16(record(0) + rr::kAngle, 0);
        st16(obj + f::kHitWord, 16);
        st8(obj + f::kHitStrength, 1);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
    }

    void destroyed() {
        c.call(p_stv::f_06026F26, 0x178, obj, kScore);
        // Set-up cleared bit 0x200 after reading it, so a set bit here was written later. The
        // destruction record is shared, so its top bit is written on both branches before the
        // second call uses it.
        if ((ld16(obj + f::kParameter) & 0x200) != 0) {
            st16(kDestructionRecord, ld16(kDestructionRecord) | 0x8000);
            c.call(p_stv::f_060458D8, 0x18E, obj, kDestructionRecord, 0xFF);
        } else {
            st16(kDestructionRecord, ld16(kDestructionRecord) & 0x7FFF);
        }
        c.call(p_stv::f_060458D8, 0x1A0, obj, kDestructionRecord, 2);
        st16(obj + f::kHeading, 0);
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        // The mask gives 0 to 15, so the table needs 16 pointers; a draw of 5 reads the one at
        // byte 20.
        const u32 k = c.random(0x1B0) & 15;
        c.call(p_stv::f_06005F68, 0x1BE, ld32(kTwinGunFollowUps + 4 * k), obj);
    }

    void running() {
        // A result of -1 means destroyed, and the early return keeps the rest of the frame from
        // touching the object.
        if (c.call(p_stv::f_06024A90, 0x168, obj, kTwinGunHits) == 0xFFFFFFFF) return destroyed();
        c.call(p_stv::f_06030D30, 0x1C4, obj);
        c.call(p_stv::f_0603B5E8, 0x1CA, obj);
        c.call(p_stv::f_06014412, 0x1D0, obj);
        // The second test is called only while bit 0x80 is set, so without that bit the object
        // stays even if it is out of view.
        if ((ld16(obj + f::kParameter) & 0x80) != 0 && c.call(p_stv::f_0604AF08, 0x1E0, obj) == 0xFFFFFFFF) {
            c.call(p_stv::f_06015792, 0x1EC, obj);
            st8(obj + f::kKind, 0);
            return;
        }
        c.call(p_stv::f_0604086A, 0x1FA, obj, kBehindPlacement);
        place_records(0x202);
        ctx.r[4] = obj;
        c.bare(f_060EC6E8, 0x208);
        // Record 2 is added when the object's Z exceeds the entry's by more than 16.0: with the
        // entry at 0, an object at 20.0 qualifies and one at 10.0 does not.
        if (ld16(obj + f::kBehindView) != 0 && i32(ld32(entry() + kEntryZ) - ld32(obj + f::kZ)) < i32(kBehindLimit))
            c.call(p_stv::f_0600E352, 0x224, record(kBehindRecord));
        c.call(p_stv::f_0600BEF8, 0x22A, obj + f::kRecord);
        c.call(p_stv::f_0600E352, 0x22E, obj + f::kRecord);
        c.call(p_stv::f_0600E352, 0x236, record(0));
        c.call(p_stv::f_0600E352, 0x23E, record(1));
        c.call(p_stv::f_06040C34, 0x246, obj, 0, 2);
    }
};

} // namespace

void f_060EC272(SH2Context& ctx) {
    enter(ctx, r_060EC272);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    r[14] = r[4];
    // Both copies are made on each call, although only set-up reads them.
    copy_longs(frame + kSetUpCopy, kRecordSetUp, kRecordSetUpBytes);
    copy_longs(frame + kPartsCopy, kPartSpawnList, kPartSpawnListBytes);
    const ObjectCalls c{ctx, tm, r_060EC272.address};
    Enemy e{ctx, c, r[14], frame};
    switch (ld8(e.obj + f::kPhase)) {
    case 0: e.set_up(); break;
    case 1: e.running(); break;
    default: break;
    }
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_6
