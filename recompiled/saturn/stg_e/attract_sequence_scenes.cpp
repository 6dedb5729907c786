// The mode-15 screen's scenes from sub-state 7 on, found by their offset in
// the scene table. An offset that names no scene leaves the routine there,
// through a call by address.
#include "recompiled/saturn/stg_e/attract_sequence.h"

namespace p_stg_e::attract {

End later_scene(Screen& s, u32 offset) {
    switch (offset) {
    case 1564:
        return picture_scene(s);
    case 1756:
        return scroll_positions(s);
    case 2174:
        return scroll_scene_load(s);
    case 2476:
        return drift_scenes(s, 10);
    case 2636:
        return drift_scenes(s, 11);
    case 2996:
        return drift_scenes(s, 12);
    case 3038:
        return drift_scenes(s, 13);
    default:
        jump_via(s.ctx, kSceneBase + offset);
        return End::Left;
    }
}

} // namespace p_stg_e::attract
