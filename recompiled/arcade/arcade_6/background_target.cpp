// A target on the stage background of linked entry 4: it draws nothing of
// its own, can be hit and locked on to, and once destroyed throws fragments,
// paints its wreck into the background's cell map in six steps, releasing
// death objects at each, and frees its slot.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"

namespace p_arcade_6 {

Routine r_060E5BA6{module, 0x060E5BA6, f_060E5BA6, 324};

namespace {
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
constexpr u32 kTargetHitPoints = 0x060ECA9C, kTargetHitBlock = 0x060ECAF4, kTargetParts = 0x060ED254;
constexpr u32 kTargetFragment = 0x060ED688;
constexpr u32 kGroup1Signal = 0x060F98A0;
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kCountdown = 0x7A, kHitShape = 0x8E;
constexpr u32 kHitFlags = 0x90, kHitMask = 0x91, kCounter = 0x96;
constexpr u32 kKindTarget = 127, kKindWreck = 255, kEntryId = 4, kLockOn = 0x20, kScore = 25000;
constexpr u32 kWreckFrames = 90, kPartsFirst = 208, kPartsSlots = 48, kShotFirst = 320, kShotSlots = 64;

struct WreckStep {
    u32 n, first_patch, second_patch, list;
};
// The steps are listed in the order a falling countdown meets them: 13, 10, 8, 6, 4, 2. The two
// patch offsets of a step lie 12 bytes apart, but the last step uses 192 and 204, which sit
// between those of the first two, so the offsets cannot be worked out from the index.
constexpr WreckStep kWreckSteps[] = {{13, 168, 180, 0x060ED44C}, {10, 216, 228, 0x060ED46C},
                                     {8, 240, 252, 0x060ED48C},  {6, 264, 276, 0x060ED4AC},
                                     {4, 288, 300, 0x060ED4CC},  {2, 192, 204, 0x060ED4EC}};

// True when the call goes on to the common tail.
bool phase_work(SH2Context& ctx, const ObjectCalls& c, u32 obj) {
    switch (ld8(obj + kPhase)) {
    case 0:
        st8(obj + kKind, kKindTarget);
        c.prepare_record(obj + kRecord, 0x1E);
        // Each target is counted as appeared here, once, because phase 0 is left in the same call.
        // The destroyed count rises only when a hit finishes it, so a target that leaves in phase
        // 1 adds to the first count alone.
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        c.call(p_stv::f_06027B5C, 0x34, obj, kTargetHitPoints);
        c.call(p_stv::f_060136A4, 0x3E, obj, kEntryId);
        c.call5(p_stv::f_0602F07E, 0x56, obj, kTargetParts, 0, kPartsFirst, kPartsSlots);
        st8(obj + kHitMask, 2);
        st16(obj + kHitShape, 56);
        st8(obj + kHitFlags, kLockOn);
        st8(obj + kPhase, 1);
        return true;
    case 1:
        // The second call is made only when the signal word is negative, that is, has its top bit
        // set. Both conditions must hold before the target gives up its slot.
        if (i32(ld32(kGroup1Signal)) < 0 && c.call(p_stv::f_06014634, 0x8A, obj) == 0xFFFFFFFF) {
            st8(obj + kKind, 0);
            return false;
        }
        return true;
    case 2: {
        const u32 count = ld8(obj + kCounter);
        st8(obj + kCounter, count + 1);
        // This routine takes its operands in registers instead of as call arguments: the old count
        // in r1 and 3 in r0. Its result comes back in r0, so nothing may touch r0 between the call
        // and the test.
        ctx.r[1] = count;
        ctx.r[0] = 3;
        c.bare(p_stv::f_060531F4, 0xB2);
        if (ctx.r[0] == 0) {
            const u32 g =
                c.call(p_stv::f_0602826E, 0xC6, obj + kRecord, kTargetFragment, kShotFirst, kShotSlots);
            // A zero result means there is no fragment record to fill. Without the test, the 12
            // velocity bytes would be written at emulated address 0x40.
            if (g != 0) copy_longs(g + 0x40, kFragmentVelocity, 12);
        }
        const u32 n = u32(count_down(obj + kCountdown));
        if (n == 0) {
            st8(obj + kKind, 0);
            return false;
        }
        // The step numbers are all different, so at most one entry matches and no break is needed.
        // For a count with no entry, such as 12 or 11, the map is left alone on that call.
        for (const WreckStep& s : kWreckSteps) {
            if (s.n != n) continue;
            const u32 entry = ld32(obj + 0xA0);
            c.call(p_stv::f_06024280, 0x13A, kMapPatches + s.first_patch, entry);
            // The long at 0xA0 is loaded again instead of reusing entry, so the second patch sees
            // whatever the object holds after the first call.
            c.call(p_stv::f_06024280, 0x146, kMapPatches + s.second_patch, ld32(obj + 0xA0));
            c.call(p_stv::f_0602EBDC, 0x156, obj + kRecord, s.list, kShotFirst, kShotSlots);
        }
        return true;
    }
    default:
        return true;
    }
}

} // namespace

void f_060E5BA6(SH2Context& ctx) {
    enter(ctx, r_060E5BA6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E5BA6.address};
    // The registers go on the stack from r14 down to r9, with the return address last. The exit
    // must pop them in exactly the reverse order, or the caller gets its registers back shuffled.
    for (int i = 14; i >= 9; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    // False means the slot was just freed, so the shared tail must not run on it.
    if (phase_work(ctx, c, obj)) {
        c.call(p_stv::f_0601378C, 0x1F0, obj);
        c.call(p_stv::f_0600BEF8, 0x1F8, obj + kRecord);
        // The phase is read after phase_work, so a new target can already be hit in the call that
        // sets it up. A negative result means destroyed. In phase 2 the hit routine is not called
        // at all, so a wreck cannot be counted or scored twice.
        if (ld8(obj + kPhase) == 1 && i32(c.call(p_stv::f_06024826, 0x20C, obj, kTargetHitBlock)) < 0) {
            st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
            st8(obj + kKind, kKindWreck);
            st16(obj + kCountdown, kWreckFrames);
            // The wreck phase does its first work on the next call, starting from the 90 stored in
            // the countdown.
            st8(obj + kPhase, 2);
            c.call(p_stv::f_06026F26, 0x23A, obj, kScore);
            st8(obj + kHitFlags, 0);
        }
    }
    ctx.pr = pop(ctx);
    for (int i = 9; i <= 14; i++)
        ctx.r[i] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_6
