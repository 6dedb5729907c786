// The mode-15 screen's colour-calculation ramp on NBG0 and its object cue
// (sub-states 14 and 15), and the two scroll scenes built after them
// (sub-states 16 and 18): screens, colours, graphics, start positions,
// vertical drifts and the scene's objects.
#include "recompiled/saturn/stg_e/attract_sequence.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_stg_e::attract {

namespace {

// Plays timed scenes one frame per call. Each function counts the frame and returns End::Draw
// while its wait lasts, then does its work in a single pass and calls next_scene. The scroll
// scenes remove the old objects before they load new screens and graphics, then write start
// positions to the shared scroll image and speeds to the shared drift block, and place their own
// objects.
constexpr u32 kRampStart = 0x060E480C;
constexpr u32 kCueStart = 0x060E48B0;
constexpr u32 kFirstStart = 0x060E48DA;
constexpr u32 kSecondStart = 0x060E4A58;

constexpr u32 kCueObjects = 0x060EBFB0;

constexpr u32 kFirstPatterns = 0x060EBAC0;
constexpr u32 kFirstNbg0 = 0x060EBAD0;
constexpr u32 kSecondPatterns = 0x060EBC74;
constexpr u32 kSecondNbg0 = 0x060EBC84;
constexpr u32 kNbg1Record = 0x060EBB5C;
constexpr u32 kNbg2Record = 0x060EBBE8;
constexpr u32 kFirstObjects = 0x060EC010;
constexpr u32 kSecondObjects = 0x060EC0E4;

void screens(Screen& s, u32 nbg0) {
    s.call(p_mnk::f_0605EFC4, 4, nbg0);
    s.call(p_mnk::f_0605EFC4, 8, kNbg1Record);
    s.call(p_mnk::f_0605EFC4, 16, kNbg2Record);
}

// Mask 4 gets level 2, mask 8 gets 3 and mask 16 gets 4, unlike standard_priorities, which puts
// all three at 5.
void scroll_priorities(Screen& s) {
    for (u32 screen : {4u, 8u, 16u})
        s.call(p_mnk::f_0605E920, screen, screen == 4 ? 2 : screen == 8 ? 3 : 4);
}

} // namespace

End ramp_and_cue(Screen& s, u32 sub) {
    SH2Context& ctx = s.ctx;
    if (sub == 14) {
        s.at(kRampStart);
        const i32 t = count_frame();
        if (t < 90) return End::Draw;
        // The ramp starts at 256 when t is 90 and rises by one a frame, so t = 120 passes 286.
        s.call(p_mnk::f_0605D6D2, 4, u32(t) + 166);
        if (i32(ld32(kSceneTimer)) < 121) return End::Draw;
        s.call(p_mnk::f_060120EC, 0x8036);
        next_scene();
        return End::Draw;
    }
    s.at(kCueStart);
    // The wait's length is taken from r5, which this function never sets itself, so a call added
    // ahead of this test must leave r5 intact.
    if (count_frame() < i32(ctx.r[5])) return End::Draw;
    s.call(p_mnk::f_06031F22, kCueObjects, 208, 48);
    s.call(p_mnk::f_060120EC, 0x8037);
    next_scene();
    return End::Draw;
}

End first_scroll_scene(Screen& s) {
    s.at(kFirstStart);
    if (count_frame() < 150) return End::Draw;
    remove_objects(s);
    s.call(p_mnk::f_0605F908, kFirstPatterns);
    st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | 0x80);
    // The mask clears only bit 0, NBG0's colour-calculation enable, and leaves the other screens'
    // bits as they were.
    st16(p_mnk::kCcctlImage, ld16(p_mnk::kCcctlImage) & 0xFFFE);
    screens(s, kFirstNbg0);
    s.call(p_mnk::f_0600DEFE, 44);
    scroll_priorities(s);
    s.call(p_mnk::f_06011822, 174);
    st16(p_mnk::kScrollImage + 32, 0);
    st32(p_mnk::kScrollImage + 16, 0);
    st32(p_mnk::kScrollImage + 0, 0);
    st32(p_mnk::kScrollImage + 4, start_line(s, 496));
    st16(p_mnk::kScrollImage + 34, 0);
    st32(p_mnk::kScrollImage + 20, 0);
    s.call(p_mnk::f_06031F22, kFirstObjects, 208, 48);
    // Read as signed numbers, the vertical drifts are -0x1000, -0x4000 and -1 for NBG0, NBG1 and
    // NBG2. The horizontal drifts are not written here, so they keep their earlier values.
    st32(kViewDrift + 4, 0xFFFFF000);
    st32(kViewDrift + 12, 0xFFFFC000);
    st32(kViewDrift + 20, 0xFFFFFFFF);
    next_scene();
    return End::Draw;
}

End second_scroll_scene(Screen& s) {
    SH2Context& ctx = s.ctx;
    s.at(kSecondStart);
    if (count_frame() < i32(ctx.r[4])) return End::Draw;
    remove_objects(s);
    screens(s, kSecondNbg0);
    s.call(p_mnk::f_0600DDEA, 81);
    s.call(p_mnk::f_0600DEFE, 45);
    s.call(p_mnk::f_06011822, 176);
    s.call(p_mnk::f_06011822, 177);
    if (!english()) s.call(p_mnk::f_06011822, 190);
    s.call(p_mnk::f_0605F908, kSecondPatterns);
    scroll_priorities(s);
    s.call(p_mnk::f_0600DDDC, 82);
    // Only NBG0's position is reset. NBG1 and NBG2 scroll on from where they stand, but with
    // positive vertical drifts, the opposite direction to the first scroll scene.
    st32(p_mnk::kScrollImage + 4, 0);
    st32(p_mnk::kScrollImage + 0, 0);
    st32(kViewDrift + 16, 0);
    st32(kViewDrift + 8, 0);
    st32(kViewDrift + 0, 0);
    st32(kViewDrift + 4, 0x8000);
    st32(kViewDrift + 12, 0x20000);
    st32(kViewDrift + 20, 8);
    s.call(p_mnk::f_06031F22, kSecondObjects, 208, 48);
    opening_fade(s);
    next_scene();
    return End::Draw;
}

} // namespace p_stg_e::attract
