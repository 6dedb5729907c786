// The charge particle of the boss's arms: starts at a random point on a
// sphere about the arm's muzzle point and falls into it, faster each frame,
// until it arrives; it ends with its arm.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_4 {

// Runs one particle from its start to its arrival. The set-up call places it around the arm's
// muzzle point, and later calls pull it in with a growing speed, then jump on to draw it. The
// muzzle point is read from the arm each time, so the particle follows an arm that moves.
Routine r_060E046C{module, 0x060E046C, f_060E046C, 107};

namespace {
namespace f = slot;
constexpr u32 kParticleKind = 4;
constexpr u32 kDebrisPatterns = 0x06074694; // in the main program's image
constexpr u32 kSerial = 0x99, kMuzzle = 164;
// In 16.16 these are half a unit of extra speed per call and a distance of one unit.
constexpr u32 kAcceleration = 0x8000, kArrived = 0x10000;

void set_up(const Calls& c, u32 obj, u32 arm) {
    st8(obj + f::kKind, kParticleKind);
    st32(obj + f::kDrawData, kDebrisPatterns);
    st16(obj + f::kDrawFlags, 0x0080);
    // One random number supplies everything: bits 0-1 the pattern (1 to 4), bits 2-7 the pitch,
    // bits 8-15 the heading and bits 24-29 the kSpeed value, 0x4000 to 0x7F00.
    const u32 r = c.random(0x34);
    st16(obj + f::kPattern, (r & 3) + 1);
    copy_longs(obj + f::kX, arm + kMuzzle, 12);
    st16(obj + f::kHeading, r & 0xFF00);
    st16(obj + f::kPitch, ((r & 0xFC) << 6) - 32);
    st16(obj + f::kSpeed, ((r >> 16) & 0x3F00) + 0x4000);
    c.call(p_stv::f_06014082, 0x6A, obj + f::kRecord, obj + f::kRecord);
    // From here on kVelX holds the fall speed as a single number, not an x component, so it must
    // start at zero.
    st32(obj + f::kVelX, 0);
    st8(obj + f::kPhase, 1);
}
} // namespace

void f_060E046C(SH2Context& ctx) {
    enter(ctx, r_060E046C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E046C.address};
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 arm = ctx.r[13] = ld32(obj + f::kParent);
    auto leave = [&] {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
    };
    // Checked before anything is read from the arm: if its slot no longer has the expected kind
    // byte, the particle frees itself.
    if (ld8(arm + f::kKind) != ld8(obj + kSerial)) {
        st8(obj + f::kKind, 0);
        leave();
        return rts(ctx);
    }
    const u32 phase = ld8(obj + f::kPhase);
    if (phase == 0) {
        set_up(c, obj, arm);
        leave();
        return rts(ctx);
    }
    if (phase == 1) {
        // The speed is raised before the move, so the steps are 0.5, 1, 1.5 units and so on.
        const u32 speed = ld32(obj + f::kVelX) + kAcceleration;
        st32(obj + f::kVelX, speed);
        const u32 d = c.call(p_stv::f_06014A06, 0x9E, obj + f::kX, arm + kMuzzle, obj + f::kX, speed);
        if (i32(d) < i32(kArrived)) {
            st8(obj + f::kKind, 0);
            leave();
            return rts(ctx);
        }
    }
    leave();
    ctx.r[4] = obj + f::kRecord;
    jump(ctx, p_stv::f_0600E352);
}

} // namespace p_arcade_4
