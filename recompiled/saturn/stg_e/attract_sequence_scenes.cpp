// The mode-15 screen's scenes from sub-state 7 on, found by their offset in
// the scene table. An offset that names no scene leaves the routine there,
// through a call by address.
#include "recompiled/saturn/stg_e/attract_sequence.h"

namespace p_stg_e::attract {

End later_scene(Screen& s, u32 offset) {
    switch (offset) {
    default:
        jump_via(s.ctx, kSceneBase + offset);
        return End::Left;
    }
}

} // namespace p_stg_e::attract
