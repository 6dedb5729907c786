// The returning particle: placed at its parent on its first frame, it keeps
// that point as home, is thrown out from it and flies back; the frame the
// motion reports arrival frees its slot.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"

namespace p_arcade_6 {

// The first call adds the offset found in kHome to the position, lets f_060447EA work on the
// object and saves the position as home. It then goes straight on to the motion, so a new particle
// is already driven in its first frame. The result of f_060448E0 decides whether the slot lives
// on.
Routine r_060EB750{module, 0x060EB750, f_060EB750, 109};

namespace {
namespace f = returning;
constexpr u32 kParticleFlags = 0x0080, kSlowest = 0x200, kSpeedMask = 0x3FF;
constexpr u32 kLaunchDistance = 0x4000, kLaunchSpread = 0x00003C00, kArrived = 2;
} // namespace

void f_060EB750(SH2Context& ctx) {
    enter(ctx, r_060EB750);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060EB750.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 phase = ld8(obj + f::kPhase);
    if (phase == 0) {
        st16(obj + f::kDrawFlags, kParticleFlags);
        st8(obj + f::kStage, 1);
        // Two random bits give 0 to 3, so the pattern is 1 to 4.
        st16(obj + f::kPattern, (c.random(0x1C) & 3) + 1);
        st32(obj + f::kPatternTable, p_stv::enemies_a::kDebrisPatternTable);
        st16(obj + f::kSavedColour, 0);
        st16(obj + f::kColour, 0);
        st8(obj + f::kHitCredit, 0);
        st8(obj + f::kHitMask, 0);
        for (u32 axis = 0; axis < 12; axis += 4)
            st32(obj + f::kX + axis, ld32(obj + f::kX + axis) + ld32(obj + f::kHome + axis));
        c.call(p_stv::f_060447EA, 0x5E, obj, lds16(obj + f::kHeading), 0, 0);
        // kHome turns from an offset into a fixed point here, so the copy must follow the
        // addition; the phase step below keeps the addition from running twice.
        copy_longs(obj + f::kHome, obj + f::kX, 12);
        st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
    }
    if (phase <= 1) {
        // The fifth argument goes on the stack and is dropped after the call; otherwise the pops
        // below would load the wrong words.
        push(ctx, kLaunchSpread);
        // The speed lies between 0x200 and 0x5FF and is drawn anew on each call.
        const u32 speed = kSlowest + (c.random(0x82) & kSpeedMask);
        const u32 result = c.call(p_stv::f_060448E0, 0x8E, obj + f::kStage, obj + f::kHome, speed, kLaunchDistance);
        ctx.r[15] += 4;
        if (result == kArrived) st8(obj + f::kKind, 0);
    }
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_6
