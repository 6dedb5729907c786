// The shootable projectile and its trail puffs, one routine for both: the
// projectile flies straight, can be hit by what the players register in this
// frame's hit list, and leaves a puff every eighth frame; a puff drifts at
// half its speed and fades through its patterns.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_4 {

// kParam decides which object the slot holds: 0 is the projectile, anything else a puff. start and
// running both branch on it, and emit marks each puff it creates so that the same routine later
// treats it as one. Phase 0 runs start and then running in the same frame, and phase 1 runs
// running alone. The slot is given up on leaving the screen, on a hit, or, for a puff, when its
// animation wraps.
Routine r_060E3B50{module, 0x060E3B50, f_060E3B50, 230};

namespace {
namespace f = slot;
using p_stv::kGameProgress;
using p_stv::kPhaseWrapFlag;
constexpr u32 kListBytes = 16;
constexpr u32 kProjectileKind = 0x8A, kProjectileColour = 0x04E0;
constexpr u32 kPuffSlots = 0x140, kPuffRange = 0xFFFF8040; // slots 320-383, from the top
constexpr u32 kPuffZ = 0xFFFE0000;                         // -2.0
constexpr u32 kPuffMark = 0xFFFF;

void start(const Calls& c, u32 obj) {
    st8(obj + f::kKind, kProjectileKind);
    st16(obj + f::kDrawFlags, 0x0080);
    st32(obj + f::kDrawData, kProjectileDrawData);
    st16(obj + f::kPattern, 0);
    st16(obj + f::kBaseColour, kProjectileColour);
    st16(obj + f::kColour, kProjectileColour);
    st8(obj + f::kScoreFlags, 0);
    st8(obj + f::kSize, 8);
    if (ld16(obj + f::kParam) == 0) {
        st8(obj + f::kHitKinds, 0x41);
        st16(obj + f::kHitShape, 1);
        // One halfword for each 16 steps of progress. A puff keeps the speed that emit gave it.
        st16(obj + f::kSpeed, ld16(kProjectileSpeeds + 2 * (ld32(kGameProgress) >> 4)));
        st8(obj + f::kHitByte, 20);
    } else {
        // No hit kinds for a puff, whose branch in running also skips the hit test.
        st8(obj + f::kHitKinds, 0);
        st16(obj + f::kAnimPhase, 0x0300);
    }
    c.call(p_stv::f_060315C4, 0x4C, obj + f::kRecord);
    c.call(p_stv::f_06014412, 0x54, obj);
    c.call(p_stv::f_0600BEF8, 0x5C, obj + f::kRecord);
    st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
}

void emit(const Calls& c, u32 obj, u32 list) {
    const u32 count = (ld16(obj + f::kEmitCount) + 1) & 0xFFFF;
    st16(obj + f::kEmitCount, count);
    // The count is raised first, so a count starting at 0 gives its first puff on the eighth
    // frame.
    if ((count & 7) != 0) return;
    const u32 child = c.call(p_stv::f_0602EABA, 0xC0, obj + f::kRecord, list, kPuffSlots, kPuffRange);
    if (child == 0) return;
    st32(child + f::kZ, kPuffZ);
    st16(child + f::kHeading, ld16(obj + f::kHeading));
    // Halved as a signed number, rounding toward zero: 5 becomes 2 and -5 becomes -2.
    st16(child + f::kSpeed, u32(i32(i16(ld16(obj + f::kSpeed))) / 2));
    // Without this mark the child would start as another projectile and leave puffs of its own.
    st16(child + f::kParam, kPuffMark);
}

void running(const Calls& c, u32 obj, u32 list) {
    c.call(p_stv::f_06014412, 0x6C, obj);
    // Tested after the move and before the branch, so both kinds of object are freed here.
    if (c.call(p_stv::f_06014634, 0x74, obj) != 0) {
        st8(obj + f::kKind, 0);
        return;
    }
    if (ld16(obj + f::kParam) != 0) {
        st16(obj + f::kPattern, c.call(p_stv::f_0602E5AE, 0x12E, obj + f::kAnimPhase, 64, 12) + 1);
        // Read straight after the animation step. A puff plays its patterns once, while the
        // projectile ignores the flag and repeats its own.
        if (ld8(kPhaseWrapFlag) != 0) {
            st8(obj + f::kKind, 0);
            return;
        }
        c.call(p_stv::f_0600E352, 0x144, obj + f::kRecord);
        return;
    }
    // Zero ends the projectile before it can leave another puff or be drawn.
    if (c.call(p_stv::f_06024BDA, 0x88, obj) == 0) {
        st8(obj + f::kKind, 0);
        return;
    }
    st16(obj + f::kPattern, c.call(p_stv::f_0602E5AE, 0x98, obj + f::kAnimPhase, 128, 4) + 1);
    emit(c, obj, list);
    c.call(p_stv::f_0600E48E, 0x10C, obj + f::kRecord);
}
} // namespace

void f_060E3B50(SH2Context& ctx) {
    enter(ctx, r_060E3B50);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E3B50.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    // Copied before the phase is looked at, since running passes the list on to emit.
    const u32 list = copy_to_frame(ctx, kPuffList, kListBytes);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 phase = ld8(obj + f::kPhase);
    if (phase <= 1) {
        if (phase == 0) start(c, obj);
        running(c, obj, list);
    }
    ctx.r[15] += kListBytes;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_4
