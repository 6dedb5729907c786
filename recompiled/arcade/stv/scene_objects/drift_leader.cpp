// The drift leader: it waits unseen, flies in along the diagonal, swings
// about y = 6.0 by trading the scene's drift against its own speed, lets the
// drift follow its speed as its script eases it, and on the script's boost
// flag speeds away. From the swing on it writes scene_drift every frame.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Moves one object through six phases and publishes its drift speed v for the rest of the scene.
// Phases 0 and 1 wait undrawn, phase 2 flies in on speed alone, and phases 3 to 5 change v or the
// speed and finish in tail(), which writes the scene drift before moving and drawing the leader.
// Speed and v are in 1/256 units, so 0x1000 is 16.0 a frame.
Routine r_06050964{module, 0x06050964, f_06050964, 330};

using namespace scene_objects;

namespace {

constexpr u32 kDrift = slot::kCounter; // +122: the drift speed v
constexpr u32 kWait = 128;             // +128: the counter of phases 1 and 3
constexpr u32 kAnimationFlags = 19;

struct Leader : SceneObject {
    using SceneObject::SceneObject;

    i32 speed() const { return i16(ld16(s + slot::kSpeed)); }
    i32 drift() const { return i16(ld16(s + kDrift)); }
    // x grows and y shrinks by k x 256.
    void along(i32 k) {
        st32(s + slot::kX, ld32(s + slot::kX) + (u32(k) << 8));
        st32(s + slot::kY, ld32(s + slot::kY) - (u32(k) << 8));
    }
    // The count is tested after the decrement, so it must be loaded with at least 1; a 0 would
    // wrap to 65535 and wait on.
    bool count_down() {
        st16(s + kWait, ld16(s + kWait) - 1);
        return ld16(s + kWait) == 0;
    }
    void draw() { leave_and_draw(f_0600E508); }
    // Writes v in three scales, each with both signs: 0x1000 gives 16, 0x10000 and 0x1000. The
    // leader itself moves by speed minus v, so it stands still when the two are equal. The draw
    // also leaves the routine, so callers return straight after.
    void tail() {
        const u32 v = u32(drift());
        st32(kSceneDrift + 20, u32(i32(v) >> 8));
        st32(kSceneDrift + 16, 0 - u32(i32(v) >> 8));
        st32(kSceneDrift + 12, v << 4);
        st32(kSceneDrift + 8, 0 - (v << 4));
        st32(kSceneDrift + 4, v);
        st32(kSceneDrift + 0, 0 - v);
        along(speed());
        along(-drift());
        draw();
    }
};

} // namespace

void f_06050964(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06050964);
    u32* r = ctx.r;
    Leader l{ctx, tm};
    const u32 s = l.s;
    switch (ld8(s + slot::kPhase)) {
    case 0:
        st16(s + slot::kDrawFlags, 0x0080);
        st32(s + slot::kShapes, kLeaderFrames);
        st16(s + slot::kPattern, 1);
        st16(s + slot::kColour, 0x0100);
        st16(s + slot::kSpeed, 0x1000);
        st16(s + slot::kScale2, 0x0100);
        l.start_script(kLeaderScriptIn, 0x060509A6);
        st16(s + kWait, 150);
        st8(s + slot::kPhase, 1);
        [[fallthrough]];
    case 1:
        if (l.count_down()) l.next_phase();
        break;
    case 2:
        l.step_animation(0x060509E6);
        l.along(l.speed());
        // 0xFF800000 is -128.0. The drift starts equal to the speed, so the swing begins from
        // rest.
        if (i32(ld32(s + slot::kY)) <= i32(0xFF800000)) {
            st16(s + kDrift, 0x1000);
            st16(s + kWait, 130);
            l.next_phase();
        }
        return l.draw();
    case 3:
        if (l.count_down()) {
            l.start_script(kLeaderScriptCruise, 0x06050A3A);
            l.next_phase();
        }
        l.step_animation(0x06050A48);
        // Below 6.0 v gains 29 and y grows; from 6.0 on v loses 29 and the motion turns back. The
        // first step makes v 4125 against a speed of 4096, moving y by 29 x 256, about 0.11.
        st16(s + kDrift, u32(l.drift() + (i32(ld32(s + slot::kY)) >= 0x00060000 ? -29 : 29)));
        return l.tail();
    case 4: {
        l.step_animation(0x06050A82);
        switch (i32(i8(ld8(s + kAnimationFlags)))) {
        case 1:
            st16(s + slot::kSpeed, u32(l.speed() - 16));
            break;
        case 2:
            st16(s + slot::kSpeed, u32(l.speed() + 8));
            break;
        case 3:
            l.sound(0x8039, 0x06050AB8);
            st16(s + slot::kSpeed, u32(l.speed() + 0x800));
            l.next_phase();
            break;
        default:
            break;
        }
        // Above 0x600 the speed loses 16 more a frame, so from 0x1000 it needs 160 frames with no
        // script flag set.
        if (l.speed() > 0x600) st16(s + slot::kSpeed, u32(l.speed() - 16));
        r[4] = u32(l.drift());
        r[5] = u32(l.speed());
        r[6] = 16;
        // The new drift is worked out from the speed just settled, and must be stored before
        // tail() publishes it.
        st16(s + kDrift, scene_call(ctx, tm, f_0602E8B2, 0x06050AEA));
        return l.tail();
    }
    case 5:
        l.step_animation(0x06050B0A);
        // v stays as it was while the speed gains 64 a frame, so the leader's lead over the drift
        // keeps growing.
        st16(s + slot::kSpeed, u32(l.speed() + 64));
        return l.tail();
    default:
        break;
    }
    l.leave_and_return();
}

} // namespace p_stv
