// The sprite of scene command 0x100: set up from the variant's sprite set
// at 18.0, -200.0, then, while the scene flag 0x100 is set, moved, its
// pattern copied to VDP1 and drawn in perspective. Its script steps only once
// y has passed -128.0; 20 frames without the flag, counted over the whole
// life, free the slot.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06052500{module, 0x06052500, f_06052500, 198};

using namespace scene_objects;

void f_06052500(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06052500);
    u32* r = ctx.r;
    SceneObject o{ctx, tm};
    const u32 s = o.s;
    switch (o.phase()) {
    case 0: {
        st16(s + slot::kDrawFlags, 0x0080);
        st16(s + slot::kPattern, 1);
        st8(s + slot::kSize, 30);
        st16(s + slot::kColour, 0x0400);
        const u32 v = ld32(kSceneVariant);
        if (v < 3) {
            st32(s + slot::kShapes, kSpriteShapes + 0x44 * v);
            r[4] = s;
            r[5] = 66 + v;
            r[6] = 1 + v;
            scene_call(ctx, tm, f_0604A170, 0x06052556);
        }
        st8(s + slot::kCleared, 0);
        st8(s + slot::kCleared + 1, 0);
        st32(s + slot::kX, 0x00120000);
        st32(s + slot::kY, 0xFF380000);
        st32(s + slot::kZ, 0);
        st32(s + slot::kVx, 0xFFFFF334);
        st32(s + slot::kVy, 0x00008000);
        st32(s + slot::kVz, 0);
        o.on_record(f_0600BEF8, 0x06052586);
        o.start_script(kSpriteScript, 0x06052590);
        st16(s + slot::kCounter, 20);
        o.next_phase();
        break;
    }
    case 1:
        if (i32(ld32(s + slot::kY)) > i32(0xFF800000)) o.step_animation(0x060525B6);
        if (ld32(kSceneFlags) & scene_flag::kSpriteLive) {
            o.on_slot(f_06014412, 0x060525CC);
            r[4] = s;
            scene_call(ctx, tm, f_0604A254, 0x060525D4);
            return o.leave_and_draw(f_0600DBAE);
        }
        st16(s + slot::kCounter, ld16(s + slot::kCounter) - 1);
        if (i16(ld16(s + slot::kCounter)) == 0) st8(s + slot::kActive, 0);
        break;
    default:
        break;
    }
    o.leave_and_return();
}

} // namespace p_stv
