// The mounted gun turret: rides its parent and wears its colour; while the
// parent has hit points it fires a part group at the nearer player at random
// intervals, holding its fire until a part of the group lets it go.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_4 {

Routine r_060E330C{module, 0x060E330C, f_060E330C, 274};

namespace {
namespace f = slot;
using p_stv::kGameProgress;
constexpr u32 kTurretKind = 0x88, kTurretColour = 0x0200;
constexpr u32 kShotSlots = 0x100, kShotRange = 0xFFFF8040; // slots 256-319, from the top
// This is the top bit of kParam. After set_up() nothing in this file clears it; the fired group
// does that.
constexpr u32 kShotPending = 0x8000;

// The tables hold one halfword per 32 steps of progress, so progress 70 reads the entry at byte 4.
u32 by_progress(u32 table) { return table + 2 * (ld32(kGameProgress) >> 5); }

void set_up(const Calls& c, u32 obj) {
    st8(obj + f::kKind, kTurretKind);
    st16(obj + f::kDrawFlags, 0x0098);
    st16(obj + f::kPattern, 1);
    st16(obj + f::kBaseColour, kTurretColour);
    st16(obj + f::kColour, kTurretColour);
    st8(obj + f::kScoreByte, 0);
    st8(obj + f::kFlash, 0);
    st16(obj + f::kHitShape, 0);
    st8(obj + f::kScoreFlags, 0);
    st8(obj + f::kHitKinds, 0);
    // The first wait is 0 to 63 frames without the bias, which only enters when fire_or_wait()
    // reloads it.
    st8(obj + f::kWait, c.random(0x3A) & 63);
    st8(obj + f::kWaitBias, ld16(by_progress(kTurretWaitBias)));
    // The variant must be saved before kParam is cleared below, because from then on that word
    // carries the pending flag. The saved copy later picks the shot list as well.
    const u32 variant = ld16(obj + f::kParam);
    st16(obj + f::kVariant, variant);
    st32(obj + f::kDrawData, variant != 0 ? kTurretDrawDataVariant : kTurretDrawData);
    c.call(p_stv::f_060141CC, 0x5E, obj + f::kRecord, kTurretScript);
    st16(obj + f::kParam, 0);
    st8(obj + f::kPhase, 1);
}

// Whether this frame may advance the script: hit points left, no shot
// pending and the wait over (a wait at 0 stays open).
bool gate_open(u32 obj, u32 parent) {
    // Both early returns come before the countdown, so the wait is frozen while the parent has no
    // hit points or a shot is pending.
    if (ld16(parent + f::kHitPoints) == 0) return false;
    if (ld16(obj + f::kParam) & kShotPending) return false;
    const u32 wait = ld8(obj + f::kWait);
    if (wait == 0) return true;
    st8(obj + f::kWait, wait - 1);
    // A wait of 3 goes to 2 and 1 with the gate closed, then opens as it reaches 0.
    return wait - 1 == 0;
}

// While the gate is open, one script step is taken per frame. Step 0 changes nothing, so the gate
// stays open; an odd step fires if f_06014634 returns 0; other outcomes load a new wait.
void fire_or_wait(const Calls& c, u32 obj) {
    const u32 step = c.call(p_stv::f_0601417A, 0x9A, obj + f::kRecord);
    if (step == 0) return;
    if ((step & 1) != 0 && c.call(p_stv::f_06014634, 0xAA, obj) == 0) {
        push(c.ctx, kShotRange);
        const u32 aim = c.call(p_stv::f_0602E6AC, 0xB6, obj + f::kRecord);
        const u32 list = ld16(obj + f::kVariant) != 0 ? kTurretShotsVariant : kTurretShots;
        const u32 part = c.call(p_stv::f_0602EFC0, 0xC4, obj, list, aim, kShotSlots);
        c.ctx.r[15] += 4;
        // When no part was made, neither flag nor wait is set, so the script simply goes on next
        // frame.
        if (part == 0) return;
        st16(part + f::kVariant, ld16(by_progress(kTurretShotParam)));
        // The wait is left at 0, so the gate opens again as soon as the flag is cleared.
        st16(obj + f::kParam, kShotPending);
        return;
    }
    const u32 random = c.random(0xE2);
    // The bias byte is read with its sign, so it can shorten the random 0 to 63 frames as well as
    // lengthen them.
    st8(obj + f::kWait, (random & 63) + lds8(obj + f::kWaitBias));
}
} // namespace

// Only phase 1 with a parent present reaches the draw routine. The set-up frame, and the frame on
// which the parent is gone, return without drawing.
void f_060E330C(SH2Context& ctx) {
    enter(ctx, r_060E330C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E330C.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    bool draw = false;
    switch (ld8(obj + f::kPhase)) {
    case 0: set_up(c, obj); break;
    case 1: {
        const u32 parent = c.call(p_stv::f_0602F42E, 0x76, obj);
        if (parent == 0) {
            st8(obj + f::kKind, 0);
            break;
        }
        if (gate_open(obj, parent)) fire_or_wait(c, obj);
        // Copying the colour each frame makes the turret flash together with its parent.
        st16(obj + f::kColour, ld16(parent + f::kColour));
        c.call(p_stv::f_0602770A, 0xF4, obj + f::kRecord);
        draw = true;
        break;
    }
    default: break;
    }
    // The registers are restored before the draw routine is entered by a jump, so that it returns
    // directly to the caller.
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    if (!draw) return rts(ctx);
    ctx.r[4] = obj + f::kRecord;
    branch_poll(ctx, tm);
    jump(ctx, p_stv::f_0600E352);
}

} // namespace p_arcade_4
