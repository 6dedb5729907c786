// A target set into the boss's plane: it follows the plane, is lockable and
// spawns its attached objects in its first frame. Shot down it scores 25,000
// and plays out its destruction for 91 frames: a fragment every third frame
// and, near the end, six steps that each rewrite two patches of the plane's
// map and spawn a list of objects. Then its slot is freed.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

namespace p_stg_l {

// Runs one frame of a destructible target, choosing its work by the phase byte in the object's
// slot: 0 sets it up, 1 keeps it live, 2 plays its destruction. The phase handlers normally finish
// in tail, which places and projects the object and, in phase 1, tests it for hits. A fatal hit
// there moves the slot to phase 2 for the next frame. The paths that free the slot skip tail and
// go straight to leave, which undoes the stack saves made on entry.
Routine r_060E5D7E{module, 0x060E5D7E, f_060E5D7E, 330};

namespace {
using namespace l_slot;

constexpr u32 kLiveKind = 0x7F;
constexpr u32 kDestroyedKind = 0xFF;
constexpr u32 kCountdown = 0x7A; // signed halfword
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFragmentCounter = 0x96;
constexpr u32 kPlane = 0xA0;
constexpr u32 kAppeared = 0x060D3DBC;
constexpr u32 kDestroyed = 0x060D3DC0;
constexpr u32 kHitPointsTable = 0x060ECBE4;
constexpr u32 kHitReaction = 0x060ECC3C;
constexpr u32 kAttachedList = 0x060ED39C;
constexpr u32 kFragmentDescriptor = 0x060ED7D0;
constexpr u32 kCellPatches = 0x060F5228;
constexpr u32 kPlaneEntry = 4;
constexpr u32 kScore = 25000;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kAttachedSlots = 208, kAttachedCount = 48;
constexpr u32 kDebrisSlots = 320, kDebrisCount = 64;

// The destruction's map steps: the countdown value, the two patch records
// and the list spawned after them.
struct MapStep {
    i16 k;
    u32 first, second, list;
};
// Each countdown value occurs once on the way down, so a step fires in one frame only. Value 13
// comes up in the 78th destruction frame, counting 90 as the first.
constexpr MapStep kSteps[] = {
    {13, 14, 15, 0x060ED594}, {10, 18, 19, 0x060ED5B4}, {8, 20, 21, 0x060ED5D4},
    {6, 22, 23, 0x060ED5F4},  {4, 24, 25, 0x060ED614},  {2, 16, 17, 0x060ED634},
};

namespace at {
// Code offsets of the calls, not slot offsets. A c.run stretch leading to a call ends at that
// call's offset, and the code resumes 4 bytes later, past the SH-2 delay slot: 0x0C to 0x12, the
// call at 0x12, then 0x16.
constexpr u32 kReset = 0x12, kHitPoints = 0x26, kLink = 0x30, kAttached = 0x44;
constexpr u32 kOffScreen = 0x74, kRemainder = 0x96, kFragment = 0xA6;
constexpr u32 kFirstPatch = 0x104, kSecondPatch = 0x10E, kStepList = 0x11A;
constexpr u32 kPlace = 0x12C, kProject = 0x134, kHitTest = 0x146, kAward = 0x16E;
} // namespace at

// Pops in the reverse order of the entry's pushes, return address first. Each path out of the
// routine must pass here exactly once, or the guest stack is left unbalanced.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x17C, 0x184, 5);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}

void tail(const OverlayCode& c, u32 s) {
    c.run(0x126, 0x12C, 3);
    c.call(p_mnk::f_0601573C, at::kPlace, s);
    c.run(0x130, 0x134, 2);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0x138, 0x13E, 4);
    // set_up has already stored phase 1 when it arrives here, so a target can be hit in its first
    // frame. In phase 2 the test is skipped, which keeps the score and the destroyed count from
    // being given twice.
    if (ld8(s + kPhase) == 1) {
        c.run(0x140, 0x146, 3);
        const u32 hit = c.call(p_mnk::f_06027A2E, at::kHitTest, s, kHitReaction);
        c.run(0x14A, 0x14C, 2);
        // Read as signed: a result with the top bit set means shot down, while zero or above
        // leaves the target alive.
        if (i32(hit) < 0) {
            c.run(0x14E, 0x16E, 16);
            st32(kDestroyed, ld32(kDestroyed) + 1);
            st8(s + kKind, kDestroyedKind);
            st16(s + kCountdown, 90);
            st8(s + kPhase, 2);
            c.call(p_mnk::f_0602A246, at::kAward, s, kScore);
            c.run(0x172, 0x17A, 3);
            // Cleared after the award call, which therefore runs before the lock-on value is taken
            // away.
            st8(s + kCredit, 0);
        }
    }
    leave(c);
}

void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x0C, 0x12, 3);
    st8(s + kKind, kLiveKind);
    c.call(f_060E1BDA, at::kReset, s + kRecord);
    c.run(0x16, 0x26, 7);
    st32(kAppeared, ld32(kAppeared) + 1);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointsTable);
    c.run(0x2A, 0x30, 3);
    c.call(p_mnk::f_06015654, at::kLink, s, kPlaneEntry);
    c.run(0x34, 0x44, 7);
    // The SH convention passes four arguments in registers, so the fifth, the count, goes on the
    // stack; the caller removes it after the call.
    push(ctx, kAttachedCount);
    c.call(p_mnk::f_06032562, at::kAttached, s, kAttachedList, 0, kAttachedSlots);
    ctx.r[15] += 4;
    c.run(0x48, 0x60, 10);
    st8(s + kHitMask, 2);
    st16(s + kHitShape, 56);
    st8(s + kCredit, kLockOnTarget);
    st8(s + kPhase, 1);
    tail(c, s);
}

void live(const OverlayCode& c, u32 s) {
    c.run(0x62, 0x6A, 4);
    // The off-screen test is reached only when this status word is negative as a signed value.
    // Otherwise the target stays, wherever it is.
    if (i32(ld32(kPartStatus1)) >= 0) return tail(c, s);
    c.run(0x6C, 0x74, 3);
    // A result of all ones frees the slot with no score and no addition to kDestroyed, though the
    // target was counted in kAppeared.
    if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) == 0xFFFFFFFF) {
        c.run(0x78, 0x7C, 3);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x7E, 0x80, 1);
    tail(c, s);
}

void destroyed(const OverlayCode& c, u32 s) {
    c.run(0x82, 0x96, 9);
    const u32 counter = ld8(s + kFragmentCounter);
    st8(s + kFragmentCounter, counter + 1);
    // The value from before the increment is tested, so a counter of 0 gives a fragment at once,
    // then 3, 6 and so on.
    if (c.remainder(at::kRemainder, counter, 3) == 0) {
        c.run(0x9A, 0xA6, 5);
        const u32 fragment = c.call(p_mnk::f_0602B58E, at::kFragment, s + kRecord, kFragmentDescriptor,
                                    kDebrisSlots, kDebrisCount);
        c.run(0xAA, 0xAE, 2);
        // Zero means there is no fragment to write to. Otherwise its three velocity longs are
        // replaced by the rest vector.
        if (fragment != 0) {
            c.run(0xB0, 0xC2, 9);
            for (u32 i = 0; i < 12; i += 4)
                st32(fragment + kVelocityX + i, ld32(kRestVector + i));
        }
    }
    c.run(0xC4, 0xD0, 6);
    // k keeps the value from before the decrement. Set to 90 by the fatal hit, it is seen as 90
    // down to 0, which makes 91 frames, and the slot is freed in the one that sees 0.
    const i16 k = i16(ld16(s + kCountdown));
    st16(s + kCountdown, u32(k) - 1);
    if (k == 0) {
        c.run(0xD2, 0xD6, 3);
        st8(s + kKind, 0);
        return leave(c);
    }
    u32 tested = 0;
    for (const MapStep& step : kSteps) {
        c.run(0xD8, 0xDC, 2);
        // Polls before each comparison except the first, so k = 8 runs three comparisons and two
        // polls. Reordering kSteps would change this accounting.
        if (tested++ > 0) branch_poll(c.ctx, c.tm);
        if (k != step.k) continue;
        c.run(0xF8, 0x104, 5);
        // Patch records are 12 bytes long: record 14 starts 168 bytes into the table, at
        // 0x060F52D0. Both patches go to the plane held in this object's slot.
        c.call(p_mnk::f_06027450, at::kFirstPatch, kCellPatches + 12 * step.first, ld32(s + kPlane));
        c.run(0x108, 0x10E, 3);
        c.call(p_mnk::f_06027450, at::kSecondPatch, kCellPatches + 12 * step.second, ld32(s + kPlane));
        c.run(0x112, 0x11A, 4);
        c.call(p_mnk::f_060320C0, at::kStepList, s + kRecord, step.list, kDebrisSlots, kDebrisCount);
        break;
    }
    tail(c, s);
}
} // namespace

void f_060E5D7E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5D7E);
    const u32 s = ctx.r[4];
    c.run(0x00, 0x0A, 6);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    ctx.r[14] = s;
    switch (ld8(s + kPhase)) {
    case 0:
        return set_up(c, s);
    case 1:
        return live(c, s);
    case 2:
        return destroyed(c, s);
    // An unknown phase is still placed and projected, but not hit-tested.
    default:
        return tail(c, s);
    }
}

} // namespace p_stg_l
