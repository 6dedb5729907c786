// The mode-15 screen's scenes from sub-state 7 on, found by their offset in
// the scene table. An offset that names no scene leaves the routine there,
// through a call by address.
#include "recompiled/saturn/stg_e/attract_sequence.h"

namespace p_stg_e::attract {

namespace {

struct Scene {
    u32 offset;
    End (*run)(Screen&, u32);
    u32 arg; // the scene's sub-state, or its place in a family
};

End picture(Screen& s, u32) {
    return picture_scene(s);
}
End positions(Screen& s, u32) {
    return scroll_positions(s);
}
End load(Screen& s, u32) {
    return scroll_scene_load(s);
}
End first_scroll(Screen& s, u32) {
    return first_scroll_scene(s);
}
End second_scroll(Screen& s, u32) {
    return second_scroll_scene(s);
}

constexpr Scene kScenes[] = {
    {1564, picture, 7},          {1756, positions, 8},        {2174, load, 9},
    {2476, drift_scenes, 10},    {2636, drift_scenes, 11},    {2996, drift_scenes, 12},
    {3038, drift_scenes, 13},    {3236, ramp_and_cue, 14},    {3400, ramp_and_cue, 15},
    {3442, first_scroll, 16},    {3740, captioned_scene, 0},  {3824, second_scroll, 18},
    {4116, captioned_scene, 1},  {4206, scene_after_fade, 0}, {4456, captioned_scene, 2},
    {4548, scene_after_fade, 1}, {4836, closing_scenes, 23},  {5068, closing_scenes, 24},
    {5326, closing_scenes, 25},  {5500, closing_scenes, 26},  {5542, closing_scenes, 27},
};

} // namespace

End later_scene(Screen& s, u32 offset) {
    for (const Scene& scene : kScenes)
        if (scene.offset == offset) return scene.run(s, scene.arg);
    jump_via(s.ctx, kSceneBase + offset);
    return End::Left;
}

} // namespace p_stg_e::attract
