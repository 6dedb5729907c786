// The mode-15 screen's captioned scenes (sub-states 17, 19 and 21): each
// held for its length with its caption put up on one frame, then the text
// rows blanked and the closing fade started; and the two scene set-ups that
// follow the fade (sub-states 20 and 22).
#include "recompiled/saturn/stg_e/attract_sequence.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e::attract {

namespace {

// Plays one frame of a scene per call: count_frame steps the shared kSceneTimer, comparisons
// against that count pick the frame's work, and End::Draw passes the frame on to the drawing pass.
// captioned_scene takes its frame numbers from kCaptioned, while scene_after_fade waits, rebuilds
// the screen and fills kViewDrift, which the drawing pass subtracts from the scroll. The second
// and third table rows lead straight into scene_after_fade's two set-ups.
struct Captioned {
    u32 start;
    // caption_frame has to stay below length, or the scene moves on before its caption is due. In
    // the first row the caption goes up at 300 and the scene ends at 540, 240 frames later.
    i32 length, caption_frame;
    u32 picture, message;
    u8 next;
};
constexpr Captioned kCaptioned[] = {
    {0x060E4A04, 540, 300, 189, 3, 18},
    {0x060E4B7C, 630, 510, 191, 4, 20},
    {0x060E4CD0, 390, 270, 193, 5, 22},
};

constexpr u32 kFirstSetupStart = 0x060E4BD6;
constexpr u32 kSecondSetupStart = 0x060E4D2C;

// Pictures streamed in smaller pieces than elsewhere.
void small_picture(Screen& s, u32 item) {
    s.call(p_mnk::f_06051880, item, 0x4800, 0x80000000);
}

} // namespace

End captioned_scene(Screen& s, u32 which) {
    const Captioned& c = kCaptioned[which];
    s.at(c.start);
    if (count_frame() >= c.length) {
        s.call(p_mnk::f_06011678, ld32(p_mnk::kTextPlane), 896, 0x0A00);
        closing_fade(s);
        next_scene(c.next);
    }
    // Equality puts the caption up once; a >= test would request it again on every later frame.
    if (i32(ld32(kSceneTimer)) == c.caption_frame) {
        if (!english())
            s.call(p_mnk::f_06011822, c.picture);
        else
            s.call(p_mnk::f_0603BDD8, c.message);
    }
    return End::Draw;
}

End scene_after_fade(Screen& s, u32 which) {
    SH2Context& ctx = s.ctx;
    s.at(which == 0 ? kFirstSetupStart : kSecondSetupStart);
    // r4 holds the 32 set by load_registers at the start of the frame.
    if (count_frame() < i32(ctx.r[4])) return End::Draw;
    remove_objects(s);
    opening_fade(s);
    if (which == 0) {
        s.call(p_mnk::f_0605F908, 0x060EBD10);
        s.call(p_mnk::f_0605EFC4, 4, 0x060EBAD0);
        s.call(p_mnk::f_0600DDEA, 82);
        s.call(p_mnk::f_0600DEFE, 46);
        s.call(p_mnk::f_0605E920, 8, 3);
        s.call(p_mnk::f_0605E920, 16, 4);
        if (!english()) s.call(p_mnk::f_06011822, 192);
        s.call(p_mnk::f_0600DDDC, 83);
        st32(p_mnk::kScrollImage + 4, 0);
        st32(p_mnk::kScrollImage + 0, 0);
        // Sideways drift per frame. The longs are 16.16 fixed point, so 0xC000 moves NBG0 by 0.75
        // pixel, or 3 pixels in four frames; NBG2's scroll is a halfword, so its 12 counts whole
        // pixels.
        st32(kViewDrift + 0, 0xC000);
        st32(kViewDrift + 8, 0x30000);
        st32(kViewDrift + 16, 12);
        for (u32 at : {20u, 12u, 4u})
            st32(kViewDrift + at, 0);
        s.call(p_mnk::f_06031F22, 0x060EC184, 208, 48);
    } else {
        for (u32 screen : {4u, 8u, 16u})
            s.call(p_mnk::f_0605EFC4, screen, kSceneRecord);
        s.call(p_mnk::f_0600DDEA, 83);
        if (!english()) {
            small_picture(s, 178);
            small_picture(s, 179);
        }
        s.call(p_mnk::f_0600DEFE, 47);
        s.call(p_mnk::f_0605F908, 0x060EBD20);
        s.call(p_mnk::f_0605E920, 256, 2);
        s.call(p_mnk::f_0605E920, 4, 3);
        s.call(p_mnk::f_0605E920, 8, 3);
        s.call(p_mnk::f_0605E920, 16, 4);
        s.call(p_mnk::f_0600DDDC, 84);
        // With all six drifts at zero the drawing pass leaves the scroll where it stands.
        for (u32 at : {16u, 8u, 0u, 20u, 12u, 4u})
            st32(kViewDrift + at, 0);
        s.call(p_mnk::f_06031F22, 0x060EC1C4, 208, 48);
    }
    next_scene();
    return End::Draw;
}

} // namespace p_stg_e::attract
