// A destructible part of the ring that circles its parent: unseen until the
// stage's level rises, then pushed out on the ring by its angle and the
// ring's spin and radius. It spawns its own parts each time the attack state
// reaches 2, takes hits while the state is positive, and one destroyed part
// sets the state negative, which turns every other ring part into an
// explosion too.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

Routine r_060E3CE0{module, 0x060E3CE0, f_060E3CE0, 191};

namespace {
namespace f = ring_part;
constexpr u32 kRingHitPoints = 0x060ECA7C, kRingHitBlock = 0x060ECAE4, kRingPartList = 0x060F56E0;
constexpr u32 kRingAngles = 0x060ED40C;
constexpr u32 kKindRing = 117, kLockOn = 0x20, kScore = 200000, kSpawnFirst = 256, kSpawnDown = 0xFFFF8040;
constexpr u32 kDrawBias = 0xFFFA0000, kFirstPattern = 63;

// True when the frame ends with the draw.
bool frame(const ObjectCalls& c, u32 obj) {
    if (c.call(p_stv::f_06013B9E, 0x12, obj) == 0xFFFFFFFF) {
        st8(obj + f::kKind, 0);
        return false;
    }
    switch (ld8(obj + f::kPhase)) {
    case 0:
        st8(obj + f::kKind, kKindRing);
        c.prepare_record(obj + f::kRecord, 0x38);
        st8(obj + f::kHitMask, 2);
        st16(obj + f::kHitShape, 1);
        st8(obj + f::kHitFlags, 0);
        c.call(p_stv::f_06027B5C, 0x4C, obj, kRingHitPoints);
        st8(obj + f::kPhase, 1);
        [[fallthrough]];
    case 1:
        if (ld32(kFightLevel) == 0) return false;
        st8(obj + f::kHitFlags, kLockOn);
        st8(obj + f::kPhase, 2);
        [[fallthrough]];
    case 2:
        if (i32(lds8(kAttackState)) >= 2) {
            c.call5(p_stv::f_0602F07E, 0x8A, obj, kRingPartList, 0, kSpawnFirst, kSpawnDown);
            st8(obj + f::kPhase, 3);
        }
        break;
    case 3:
        if (i32(lds8(kAttackState)) <= 1) st8(obj + f::kPhase, 2);
        break;
    default:
        break;
    }
    const u32 heading = ld16(kRingAngles + 2 * lds16(obj + f::kAngleIndex)) + ld16(kRingSpin);
    st16(obj + f::kHeading, heading);
    c.call(p_stv::f_06014130, 0xC2, obj + f::kX, obj + f::kX, lds16(obj + f::kHeading), lds16(kRingRadius));
    const i32 state = i32(lds8(kAttackState));
    bool destroyed = state < 0;
    if (state >= 1) destroyed = i32(c.call(p_stv::f_06024826, 0xE0, obj, kRingHitBlock)) < 0;
    if (destroyed) {
        c.call(p_stv::f_06005F68, 0xF4, kPlainExplosionHandler, obj);
        if (ld16(obj + f::kHitPoints) == 0) {
            c.call(p_stv::f_06026F26, 0x106, obj, kScore);
            st8(kAttackState, 0xFF);
        }
    }
    st16(obj + f::kPattern, kFirstPattern + (((lds16(obj + f::kHeading) + 0x80) >> 11) & 0x1F));
    return true;
}

} // namespace

void f_060E3CE0(SH2Context& ctx) {
    enter(ctx, r_060E3CE0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E3CE0.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const bool draw = frame(c, obj);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    if (draw) return c.tail_call(p_stv::f_0600E8B8, obj + f::kRecord, kDrawBias);
    rts(ctx);
}

} // namespace p_arcade_6
