// Two short-lived objects that share an animation and a pattern table: the
// homing projectile, which either leaves its parent backwards and steers
// toward the nearer player at intervals or flies free toward a player's
// point while it rises in z, and the shrinking effect sprite, which jumps to
// a random spot, slows its drift and shrinks away.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_4 {

Routine r_060E1038{module, 0x060E1038, f_060E1038, 413};
Routine r_060E140A{module, 0x060E140A, f_060E140A, 121};

namespace {
namespace f = slot;
using p_stv::kGameProgress;
constexpr u32 kFrameBytes = 68;
// The frame has a scratch long at 0, two byte tables at 4 and 12 and three halfword tables at 20,
// 36 and 52; the last ends at 68, the frame size.
constexpr u32 kAt0 = 0, kAtE = 4, kAtD = 12, kAtC = 20, kAtB = 36, kAtA = 52;
constexpr u32 kHomingKind = 123, kHomingColour = 0x0440, kHomingSound = 46;
constexpr u32 kTarget = 12, kStep = 122, kLimit = 124, kRetarget = 126;
constexpr u32 kCountdown = 150, kInterval = 151;
// In 16.16 fixed point these are 240.0 and 16.0.
constexpr u32 kFreeZLimit = 0x00F00000, kFreeZSpeedLimit = 0x00100000;

// Each table has eight entries, so the level that indexes them must be 0 to 7, that is, progress
// below 256. The copies are made on every call because the frame does not outlast it.
void copy_tables(u32 frame) {
    for (u32 k = 0; k < 16; k += 2)
        st16(frame + kAtA + k, ld16(kHomingSpeeds + k));
    for (u32 k = 0; k < 16; k += 2)
        st16(frame + kAtB + k, ld16(kHomingSteps + k));
    for (u32 k = 0; k < 16; k += 2)
        st16(frame + kAtC + k, ld16(kHomingLimits + k));
    for (u32 k = 0; k < 8; k++)
        st8(frame + kAtD + k, ld8(kHomingIntervals + k));
    for (u32 k = 0; k < 8; k++)
        st8(frame + kAtE + k, ld8(kHomingBytes + k));
}

// set_up() chooses between phase 1, launched from a parent, and phase 2, free flight. Both go
// through tail() for animation, drawing and the end test, and the set-up frame itself is not
// drawn.
struct Homing {
    SH2Context& ctx;
    const Calls& c;
    u32 obj, frame;

    u32 level() const { return ld32(kGameProgress) >> 5; }

    void set_up() const {
        st8(obj + f::kKind, kHomingKind);
        st16(obj + f::kDrawFlags, 0x0080);
        st32(obj + f::kDrawData, kSparkDrawData);
        st16(obj + f::kPattern, 9);
        st16(obj + f::kColour, kHomingColour);
        st8(obj + f::kSize, 24);
        st16(obj + f::kScale2, 16);
        st8(obj + f::kHitKinds, 0x41);
        st8(obj + f::kScoreFlags, 0);
        st16(obj + 30, 0);
        st16(obj + 28, 0);
        c.call(p_stv::f_06027BAC, 0x52, obj, frame + kAtA, frame + kAtE);
        // A failure ends the object by clearing its kind, but the rest of the set-up still runs.
        if (c.call(p_stv::f_06013B9E, 0x5A, obj) == 0xFFFFFFFF) st8(obj + f::kKind, 0);
        u32 next;
        // A nonzero parameter means free flight, with a random speed of 0x100 to 0x4FF for the
        // first velocity. The speed becomes 0x0800 only after that velocity has been made.
        if (ld16(obj + f::kParam) != 0) {
            st16(obj + f::kSpeed, (c.random(0x74) & 0x3FF) + 0x100);
            st16(obj + f::kHeading, c.random(0x80) & 0xFF);
            c.call(p_stv::f_060315C4, 0x8C, obj + f::kRecord);
            st32(obj + f::kVelZ, 0x00020000);
            c.call(p_stv::f_06027FE6, 0x9A, obj);
            st32(obj + f::kStepX, 0x0000147A);
            st32(obj + f::kStepY, 0x0000147A);
            st16(obj + f::kSpeed, 0x0800);
            next = 2;
        } else {
            const u32 parent = ld32(obj + f::kParent);
            // Adding 0x8000, half a turn, sends the projectile out behind the parent. With its own
            // heading at 0 and the parent's at 0x2000, it leaves at 0xA000.
            st16(obj + f::kHeading, ld16(obj + f::kHeading) + ld16(parent + f::kHeading) + 0x8000);
            st32(obj + f::kVelZ, 0);
            next = 1;
        }
        const u32 i = level();
        st8(obj + f::kPhase, next);
        // Steps and limits are halfwords and use twice the level as offset; the intervals are
        // bytes and use the level itself.
        st16(obj + kStep, ld16(frame + kAtB + 2 * i));
        st16(obj + kLimit, ld16(frame + kAtC + 2 * i));
        st8(obj + kCountdown, 1);
        st8(obj + kInterval, ld8(frame + kAtD + i));
        c.call(p_stv::f_060141CC, 0x11E, obj + f::kRecord, kSparkScript);
        c.call(p_stv::f_06011B44, 0x126, kHomingSound);
    }

    void launched() const {
        // Only a result of 0 lets the projectile steer and renew its velocity; on other frames it
        // keeps its course.
        if (c.call(p_stv::f_0602824C, 0x138, obj) == 0) {
            // At the speed limit the heading stays; the velocity is renewed all the same.
            if (i16(ld16(obj + f::kSpeed)) < i16(ld16(obj + kLimit))) {
                // The limit is tested before the step is added, so the final speed can pass it by
                // less than one step.
                st16(obj + f::kSpeed, ld16(obj + f::kSpeed) + ld16(obj + kStep));
                const u32 d = c.call(p_stv::f_0602E5F8, 0x15A, obj + f::kRecord);
                // The low byte of the direction becomes the high byte of a 16-bit heading: 0x40
                // turns into 0x4000 and 0xC0 into 0xC000.
                st16(frame + kAt0, exts8(d) << 8);
                const u32 turn = c.call(p_stv::f_06027BEC, 0x16A, 32, 256);
                c.call(p_stv::f_06028038, 0x17A, obj + f::kHeading, lds16(frame + kAt0), turn);
            }
            c.call(p_stv::f_060315C4, 0x182, obj + f::kRecord);
        }
        // From 16 in steps of 32, the scale reaches 368 after eleven frames and stops at 400 after
        // the twelfth, as the test comes before the step.
        if (i16(ld16(obj + f::kScale2)) < 384) st16(obj + f::kScale2, ld16(obj + f::kScale2) + 32);
        c.call(p_stv::f_06014412, 0x19C, obj);
        // The size follows the growing sprite as the whole part of a sixteenth of the scale, so
        // 400 gives 25.0.
        const u32 size = c.whole_to_fixed(u32(i32(lds16(obj + f::kScale2) << 4) >> 8), 0x1AE);
        c.call(p_stv::f_06024D50, 0x1D6, obj, size);
    }

    // False when the projectile ended without a frame.
    bool free_flight() const {
        // With a target of 0 the short circuit skips both calls, and the projectile keeps its
        // course.
        if (ld32(obj + kTarget) != 0 && c.call_r1_r0(p_stv::f_060531F4, 0x1EE, lds16(obj + kRetarget), 25) == 0)
            c.call(p_stv::f_06027FE6, 0x1FA, obj);
        if (i32(ld32(obj + f::kZ)) > i32(kFreeZLimit)) {
            st8(obj + f::kKind, 0);
            // Returning false keeps the caller from running tail(), so the ended object is not
            // drawn again.
            return false;
        }
        // The z speed grows by 0.5 per frame. From the initial 2.0 it takes 28 frames to reach
        // 16.0, where it stays.
        if (i32(ld32(obj + f::kVelZ)) < i32(kFreeZSpeedLimit)) st32(obj + f::kVelZ, ld32(obj + f::kVelZ) + 0x8000);
        c.call(p_stv::f_06015404, 0x224, obj + f::kRecord);
        // The scale grows twice as fast as after a launch and stops at 784, twelve steps of 64
        // above 16.
        if (i16(ld16(obj + f::kScale2)) < 768) st16(obj + f::kScale2, ld16(obj + f::kScale2) + 64);
        c.call(p_stv::f_06014380, 0x23E, obj);
        c.call(p_stv::f_06024D50, 0x24A, obj, 0x00030000);
        return true;
    }

    void tail() const {
        c.call(p_stv::f_0601417A, 0x256, obj + f::kRecord);
        c.call(p_stv::f_0600ECAA, 0x25E, obj + f::kRecord);
        // The end test follows the drawing, so the projectile is still drawn on its last frame.
        if (c.call(p_stv::f_06014634, 0x266, obj) == 0xFFFFFFFF) st8(obj + f::kKind, 0);
    }
};
} // namespace

void f_060E1038(SH2Context& ctx) {
    enter(ctx, r_060E1038);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E1038.address};
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    copy_tables(frame);
    const u32 obj = ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0;
    const Homing h{ctx, c, obj, frame};
    switch (ld8(obj + f::kPhase)) {
    case 0: h.set_up(); break;
    case 1:
        h.launched();
        h.tail();
        break;
    case 2:
        if (h.free_flight()) h.tail();
        break;
    default: h.tail(); break;
    }
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

namespace {
constexpr u32 kEffectKind = 122, kEffectColour = 0x0450, kFadedColour = 0x0460;
// The slot words are reused by object type: offset 122 is the speed step in the projectile and a
// frame count here.
constexpr u32 kHalfScale = 90, kSlowFrames = 122;
} // namespace

// The set-up branch falls through to the shared part, so unlike the projectile this sprite is
// animated, slowed, moved and drawn on its first frame too.
void f_060E140A(SH2Context& ctx) {
    enter(ctx, r_060E140A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E140A.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 phase = ld8(obj + f::kPhase);
    ctx.r[4] = 0;
    if (phase == 0) {
        st8(obj + f::kKind, kEffectKind);
        st16(obj + f::kDrawFlags, 0x0080);
        st32(obj + f::kDrawData, kSparkDrawData);
        st16(obj + f::kPattern, 9);
        st16(obj + f::kColour, kEffectColour);
        st8(obj + f::kSize, 24);
        st8(obj + f::kScoreFlags, 0);
        const i32 scale = i16(ld16(obj + f::kScale2));
        // Adding 1 to a negative scale before the shift rounds toward zero: 5 gives 2 and -5 gives
        // -2.
        st16(obj + kHalfScale, u32((scale + (scale < 0 ? 1 : 0)) >> 1));
        // One random number serves both axes, bits 0 to 4 for x and bits 16 to 20 for y, each
        // giving an offset from -16 to 15.
        const u32 r = c.random(0x3C);
        // On this big-endian machine the halfword at kX is the whole part of the 16.16 coordinate,
        // so the jump leaves the fraction alone.
        st16(obj + f::kX, ld16(obj + f::kX) + (r & 31) - 16);
        st16(obj + f::kY, ld16(obj + f::kY) + ((r >> 16) & 31) - 16);
        st16(obj + f::kZ, ld16(obj + f::kZ) - 3);
        c.call(p_stv::f_060141CC, 0x6A, obj + f::kRecord, kSparkScript);
        st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
        c.call(p_stv::f_06014E84, 0x7A, obj, 10);
        st16(obj + kSlowFrames, 7);
    } else if (phase == 1) {
        // From a scale of 120, half is 60: five frames bring it to 60, the sixth to 48 with the
        // faded colour, and the tenth to 0, where the sprite ends.
        const u32 scale = ld16(obj + f::kScale2) - 12;
        st16(obj + f::kScale2, scale);
        // Clearing the kind does not leave the routine, so the remaining steps run one last time.
        if (i16(scale) <= 0) st8(obj + f::kKind, 0);
        if (i16(scale) < i16(ld16(obj + kHalfScale))) st16(obj + f::kColour, kFadedColour);
    }
    c.call(p_stv::f_0601417A, 0xBA, obj + f::kRecord);
    const u32 slow = ld16(obj + kSlowFrames);
    // The first of the seven slowing steps falls on the set-up frame; after that the drift stays
    // as it is.
    if (slow != 0) {
        st16(obj + kSlowFrames, slow - 1);
        c.call(p_stv::f_060150BA, 0xCE, obj + f::kRecord);
    }
    c.call(p_stv::f_06014380, 0xD8, obj);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    ctx.r[4] = obj + f::kRecord;
    jump(ctx, p_stv::f_0600ECAA);
}

} // namespace p_arcade_4
