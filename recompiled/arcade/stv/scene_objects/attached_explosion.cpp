// An explosion that rides on its parent at a fixed offset: a sound chosen by
// its starting size in its set-up frame, then a size factor that shrinks by
// a sixty-fourth of the start each frame, until a negative animation step
// frees the slot. It stays where it was once the parent is gone.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06051070{module, 0x06051070, f_06051070, 97};

using namespace scene_objects;

void f_06051070(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06051070);
    u32* r = ctx.r;
    SceneObject o{ctx, tm};
    const u32 s = o.s;
    switch (o.phase()) {
    case 0:
        st16(s + slot::kScale2, ld16(s + slot::kWord112));
        [[fallthrough]];
    case 1: {
        st8(s + slot::kCleared, 0);
        st8(s + slot::kCleared + 1, 0);
        st16(s + slot::kDrawFlags, 0x0080);
        st32(s + slot::kShapes, kSpritePatternTable);
        st16(s + slot::kPattern, 1);
        st16(s + slot::kColour, 0x06B0);
        st8(s + slot::kPhase, 2);
        st16(s + slot::kWord114, u32(i32(i16(ld16(s + slot::kScale2))) >> 6));
        o.start_script(kExplosionScript, 0x060510C0);
        r[4] = i16(ld16(s + slot::kScale2)) >= 1024 ? 36 : 34;
        o.leave();
        return scene_tail(ctx, tm, f_06011B44);
    }
    case 2:
        o.on_slot(f_0602F42E, 0x060510DE);
        if (i32(o.step_animation(0x060510E6)) < 0) {
            st8(s + slot::kActive, 0);
            break;
        }
        r[4] = lds16(s + slot::kScale2);
        r[5] = 0;
        r[6] = lds16(s + slot::kWord114);
        st16(s + slot::kScale2, scene_call(ctx, tm, f_0602E8B2, 0x06051104));
        return o.leave_and_draw(f_0600ECAA);
    default:
        break;
    }
    o.leave_and_return();
}

} // namespace p_stv
