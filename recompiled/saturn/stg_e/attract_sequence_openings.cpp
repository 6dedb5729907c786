// The mode-15 screen's two short openings: sub-states 2 to 4 (the sprites
// on colour offset B, a list of objects, the NBG0 content at frame 92) and
// sub-states 5 and 6 (the NBG0 content and the fade in at once). Both end
// with the backgrounds faded out on the way to sub-state 7.
#include "recompiled/saturn/stg_e/attract_sequence.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e::attract {

namespace {

constexpr u32 kStarts[] = {0x060E3F50, 0x060E3FA2, 0x060E4078, 0x060E40BC, 0x060E4116};
constexpr u32 kObjectList = 0x060EBF14;
constexpr u32 kMessageRecord = 0x060EB758;
constexpr u32 kPictureRecord = 0x060EB6CC;
constexpr u32 kNbg0Map = 0x25E62000;
constexpr u32 kDark = 0xFFFFFF01; // -255 on a channel

// NBG0's content: a message object with English texts, else two pictures.
void nbg0_content(Screen& s, u32 message, u32 first_item) {
    u32 record = kPictureRecord;
    if (english()) {
        s.call(p_mnk::f_06011678, kNbg0Map, 0x0700, 0x0A00);
        s.call(p_mnk::f_0603BDD8, message);
        record = kMessageRecord;
    } else {
        s.call(p_mnk::f_06011822, first_item);
        s.call(p_mnk::f_06011822, first_item + 1);
    }
    s.call(p_mnk::f_0605EFC4, 4, record);
    s.call(p_mnk::f_0605F908, kNbg0Patterns);
}

} // namespace

End opening_scenes(Screen& s, u32 sub) {
    SH2Context& ctx = s.ctx;
    s.at(kStarts[sub - 2]);
    switch (sub) {
    case 2:
        if (count_frame() == 1) {
            s.call5(callee::kColourOffset, 1, 0x100, kDark, kDark, kDark);
            s.call5(callee::kColourOffset, 0, 0x9F, 0, 0, 0);
            break;
        }
        s.fade(1, 30, p_mnk::kColourOffsetDark, p_mnk::kNormalColour);
        s.call(p_mnk::f_06031F22, kObjectList, 208, 48);
        next_scene();
        break;
    case 3:
        if (count_frame() >= i32(ctx.r[6])) {
            nbg0_content(s, 2, 184);
            next_scene();
        }
        if (ld32(kSceneTimer) == 64) s.fade(1, 8, p_mnk::kNormalColour, kFadeFlash);
        break;
    case 4:
        if (count_frame() == 152) s.fade(1, 8, kFadeFlash, p_mnk::kColourOffsetDark);
        if (i32(ld32(kSceneTimer)) >= 161) {
            s.fade(0, 30, p_mnk::kNormalColour, p_mnk::kColourOffsetDark);
            next_scene(7);
        }
        break;
    case 5:
        nbg0_content(s, 0, 182);
        s.fade(0, 30, p_mnk::kColourOffsetDark, p_mnk::kNormalColour);
        next_scene();
        break;
    default:
        if (count_frame() >= i32(ctx.r[6])) {
            s.fade(0, 30, p_mnk::kNormalColour, p_mnk::kColourOffsetDark);
            next_scene();
        }
        break;
    }
    return End::Draw;
}

} // namespace p_stg_e::attract
