// The mode-15 screen's drift stretch, sub-states 10 to 13: the planes set
// drifting up, each stopped at its own line, a page put up between two
// fades (a message with English texts, else two pictures and two glyphs),
// held, and the next scene built.
#include "recompiled/saturn/stg_e/attract_sequence.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/scene_objects.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e::attract {

namespace {

// Moves the background planes by writing speeds into kViewDrift and leaving the drawing pass to
// subtract them from the scroll image. drift_scenes is called once a frame, steps kSceneTimer
// through count_frame and calls the helper for the current sub-state when its frame is reached.
// The helpers run in order: drift_start sets the speeds, drift_stops clears them plane by plane,
// page_change resets scroll and drift, and next_scene_setup builds sub-state 14.
constexpr u32 kStarts[] = {0x060E4514, 0x060E45B4, 0x060E471C, 0x060E4746};
constexpr u32 kMessageRecord = 0x060EB758;
constexpr u32 kPictureRecord = 0x060EB6CC;
constexpr u32 kNbg3Record = 0x060EB61C;
constexpr u32 kNextPatterns = 0x060EB998;
constexpr u32 kNextNbg0 = 0x060EB9A8;
constexpr u32 kNextNbg1 = 0x060EBA34;
constexpr u32 kSmpcRecord = 0x060D9B94; // points to the record whose byte +5 gives the digit
constexpr u32 kDigitCell = 0x25E7E128;

void drift_start() {
    // Vertical speeds in 16.16 fixed point: 1.5 lines a frame for NBG0 and 1.25 for NBG1. NBG2
    // takes a whole line, as its scroll is a halfword.
    st32(kViewDrift + 4, 0x18000);
    st32(kViewDrift + 12, 0x14000);
    st32(kViewDrift + 20, 1);
    next_scene();
}

// Each plane's upward drift ends below its own line.
void drift_stops() {
    if (i32(ld32(p_mnk::kScrollImage + 4)) < 0x00900000) st32(kViewDrift + 4, 0);
    if (i32(ld32(p_mnk::kScrollImage + 20)) < 16) st32(kViewDrift + 12, 0);
    // This halfword is read unsigned, so a value below zero would look large. A step of one line
    // cannot jump over the range 0 to 15.
    if (ld16(p_mnk::kScrollImage + 34) < 16) st32(kViewDrift + 20, 0);
}

void page_change(Screen& s) {
    remove_objects(s);
    u32 record = kPictureRecord;
    if (english()) {
        s.call(p_mnk::f_06011678, 0x25E62000, 1792, 0x0A00);
        s.call(p_mnk::f_0603BDD8, 1);
        record = kMessageRecord;
    } else {
        s.call(p_mnk::f_06011822, 186);
        s.call(p_mnk::f_06011822, 187);
    }
    s.call(p_mnk::f_0605EFC4, 4, record);
    s.call(p_mnk::f_0605EFC4, 8, kSceneRecord);
    s.call(p_mnk::f_0605EFC4, 16, kSceneRecord);
    s.call(p_mnk::f_0605EFC4, 32, kNbg3Record);
    s.call(p_mnk::f_0605F908, kNbg0Patterns);
    opening_fade(s);
    // The drift has left the planes off their origin, so scroll and speeds are all cleared for the
    // new page to sit still at its place.
    st16(p_mnk::kScrollImage + 32, 0);
    st16(p_mnk::kScrollImage + 34, 0);
    for (u32 at : {0u, 4u, 16u, 20u})
        st32(p_mnk::kScrollImage + at, 0);
    for (u32 i = 0; i < 6; i++)
        st32(kViewDrift + 4 * i, 0);
    next_scene();
    if (english()) return;
    // The pointer is read afresh and only the low four bits of the byte are kept, so 0x13 gives 3.
    // The first call returns the cell where the second glyph goes.
    const u32 digit = ld8(ld32(kSmpcRecord) + 5) & 15;
    const u32 right = s.call(f_060E5232, kDigitCell, digit);
    s.call(f_060E5232, right, 10);
}

void next_scene_setup(Screen& s) {
    remove_objects(s);
    s.call(p_mnk::f_0605BF32);
    s.call(p_mnk::f_0605F908, kNextPatterns);
    s.call(p_mnk::f_0605EFC4, 4, kNextNbg0);
    s.call(p_mnk::f_0605EFC4, 8, kNextNbg1);
    s.call(p_mnk::f_0605EFC4, 16, kSceneRecord);
    s.call(p_mnk::f_0605EFC4, 32, kNbg3Record);
    s.call(p_mnk::f_0600DEFE, 43);
    struct Priority {
        u32 mask, level;
    };
    // A higher level lies in front: NBG3 (mask 32) at 6 covers NBG0 and NBG1 (masks 4 and 8) at 4.
    for (const Priority& p : {Priority{256, 5}, Priority{4, 4}, Priority{8, 4}, Priority{32, 6}})
        s.call(p_mnk::f_0605E920, p.mask, p.level);
    for (u32 item : {172u, 173u, 175u})
        picture(s, item);
    if (!english()) s.call(p_mnk::f_06011822, 188);
    s.call(p_mnk::f_0600DDDC, 81);
    for (u32 at : {16u, 0u, 20u, 4u})
        st32(p_mnk::kScrollImage + at, 0);
    opening_fade(s);
    for (u32 at : {4u, 12u, 20u})
        st32(kViewDrift + at, 0);
    s.call(p_mnk::f_060120EC, 0x8035);
    next_scene(14);
}

} // namespace

End drift_scenes(Screen& s, u32 sub) {
    SH2Context& ctx = s.ctx;
    s.at(kStarts[sub - 10]);
    switch (sub) {
    case 10:
        if (count_frame() >= 60) drift_start();
        break;
    case 11:
        drift_stops();
        if (count_frame() == 180) closing_fade(s);
        // Reads the timer directly because count_frame has already stepped it this frame. The page
        // changes 32 frames after the fade was started at 180.
        if (i32(ld32(kSceneTimer)) >= 212) page_change(s);
        break;
    case 12:
        if (count_frame() == 92) {
            closing_fade(s);
            next_scene();
        }
        break;
    default:
        if (count_frame() >= i32(ctx.r[4])) next_scene_setup(s);
        break;
    }
    return End::Draw;
}

} // namespace p_stg_e::attract
