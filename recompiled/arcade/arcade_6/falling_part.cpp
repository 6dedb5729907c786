// A part that rides on its parent until the parent's release word turns
// negative, then falls away accelerating down the screen. Shot down while
// attached or falling it becomes an explosion that slows to a halt.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// Each call runs one step of a single object, picked by its phase byte: 0 sets it up, 1 rides, 2
// falls and 3 explodes. Riding and falling steps share common(), which takes the hits and asks for
// the biased draw, while exploding() handles its own motion and asks for the plain one. The steps
// do not draw by themselves: they return an End, and the routine makes the draw as its tail once
// the saved registers are popped.
Routine r_060E283A{module, 0x060E283A, f_060E283A, 203};

namespace {
namespace f = falling;
constexpr u32 kFallingHitPoints = 0x060EC9FC, kReleaseScript = 0x060EF69A;
constexpr u32 kExplosionScript = 0x060654F2, kExplosionPatterns = 0x0607114C;
constexpr u32 kKindFalling = 0x7C, kReleaseSound = 0x2B, kLockOn = 0x20, kDrawBias = 0xFFF40000;
constexpr u32 kExplosionColour = 0x680, kSlowingSteps = 20;

// What ends a call: the draw as the routine's tail, the plain draw, or nothing.
enum class End { bias_draw, plain_draw, none };

struct Part {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    u32 rec() const { return obj + f::kRecord; }
    void set_up() const {
        st8(obj + f::kKind, kKindFalling);
        c.prepare_record(rec(), 0x14);
        c.call(p_stv::f_06027B5C, 0x1E, obj, kFallingHitPoints);
        st8(obj + f::kSize, 16);
        st16(obj + f::kPattern, 9);
        st8(obj + f::kHitFlags, 0);
        st8(obj + f::kHitMask, 0xC5);
        st16(obj + f::kHitShape, 1);
        st8(obj + f::kDamage, 10);
        st16(obj + f::kScreenX, 0);
        st16(obj + f::kScreenY, 0);
        st8(obj + f::kPhase, 1);
    }
    // Also reached for a phase value above 3. A negative hit result switches to phase 3 and skips
    // the draw, so the explosion first shows on the next call, through exploding().
    End common() const {
        c.call(p_stv::f_0602772A, 0xD2, rec(), 0x10000);
        c.call(p_stv::f_06014412, 0xDA, obj);
        if (i32(c.call(p_stv::f_060247B4, 0xE2, obj)) < 0) {
            st8(obj + f::kPhase, 3);
            st32(obj + f::kPatternData, kExplosionPatterns);
            st16(obj + f::kPattern, 1);
            st16(obj + f::kColour, kExplosionColour);
            c.call(p_stv::f_060141CC, 0x10A, rec(), kExplosionScript);
            c.call(p_stv::f_06014E84, 0x114, obj, kSlowingSteps);
            return End::none;
        }
        // Clearing the kind here does not cancel the biased draw of this call.
        if (c.call(p_stv::f_06014634, 0x124, obj) == 0xFFFFFFFF) st8(obj + f::kKind, 0);
        return End::bias_draw;
    }
    // Runs in the same call as set_up(), so a new part is already checked against its parent, and
    // may even be released, on its first call.
    End attached() const {
        if (c.call(p_stv::f_06013AA2, 0x50, obj) == 0xFFFFFFFF) {
            st8(obj + f::kKind, 0);
            return End::none;
        }
        // The word is read as signed: 0 to 0x7FFF keeps the part attached, 0x8000 to 0xFFFF
        // releases it.
        if (i32(lds16(ld32(obj + f::kParent) + f::kParentRelease)) >= 0) return common();
        c.call(p_stv::f_060141CC, 0x6E, rec(), kReleaseScript);
        c.call(p_stv::f_06011B44, 0x76, kReleaseSound);
        // From the release on, kOffsetY holds the acceleration that falling_step() adds to
        // kVelocityY, starting with the next call. With 0x6000 here and a velocity of 0, the next
        // two calls give 0x6000 and 0xC000.
        st32(obj + f::kOffsetY, c.call(p_stv::f_06027C14, 0x80, 0x4000, 0x8000));
        st8(obj + f::kHitFlags, kLockOn);
        st8(obj + f::kPhase, 2);
        return common();
    }
    End falling_step() const {
        st32(obj + f::kVelocityY, ld32(obj + f::kVelocityY) + ld32(obj + f::kOffsetY));
        c.call(p_stv::f_0601417A, 0xAA, rec());
        return common();
    }
    End exploding() const {
        c.call(p_stv::f_060150BA, 0x148, rec());
        // A negative result ends the object: its kind is cleared and this call draws nothing.
        if (i32(c.call(p_stv::f_0601417A, 0x150, rec())) < 0) {
            st8(obj + f::kKind, 0);
            return End::none;
        }
        c.call(p_stv::f_06014412, 0x168, obj);
        return End::plain_draw;
    }
    End run() const {
        switch (ld8(obj + f::kPhase)) {
        case 0:
            set_up();
            return attached();
        case 1:
            return attached();
        case 2:
            return falling_step();
        case 3:
            return exploding();
        default:
            return common();
        }
    }
};

} // namespace

void f_060E283A(SH2Context& ctx) {
    enter(ctx, r_060E283A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E283A.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const End end = Part{ctx, c, obj}.run();
    // This gives r14 back to the caller, so the tail calls below take the object from the local
    // obj.
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    if (end == End::bias_draw) return c.tail_call(p_stv::f_0600E8B8, obj + f::kRecord, kDrawBias);
    if (end == End::plain_draw) return c.tail_call(p_stv::f_0600E352, obj + f::kRecord);
    rts(ctx);
}

} // namespace p_arcade_6
