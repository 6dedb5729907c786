// The mode-15 screen's closing scenes, sub-states 23 to 27: the object
// scene's camera climb and the still picture set up after it, the picture
// zoomed down to its size about the screen's centre, NBG0's blend (with
// Japanese texts only), the hold and fade-out, and the hand-over to mode 14
// with the recorded input.
#include "recompiled/saturn/stg_e/attract_sequence.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e::attract {

namespace {

constexpr u32 kStarts[] = {0x060E4E4C, 0x060E4F34, 0x060E5036, 0x060E50E4, 0x060E510E};
constexpr u32 kNbg3Record = 0x060EB61C;
constexpr u32 kPictureNbg0 = 0x060EBD70; // with Japanese texts
constexpr u32 kTextNbg0 = 0x060EBDFC;    // with English texts
constexpr u32 kBlendNbg = 0x060EBE88;
constexpr u32 kInputSource = 0x060C9678;
constexpr u32 kRecordedInput = 2;
constexpr u32 kPictureShift = 0x00100000; // 16.0 to the right with Japanese texts

void camera_climb() {
    st32(p_mnk::kCameraPosition + 8, ld32(p_mnk::kCameraPosition + 8) + 0x00100000);
    st32(p_mnk::kCameraPosition + 4, ld32(p_mnk::kCameraPosition + 4) + 0x00060000);
}

void picture_setup(Screen& s) {
    remove_objects(s);
    s.call5(callee::kColourOffset, 0, 0x019F, 0, 0, 0);
    s.call(p_mnk::f_0605EFC4, 8, kSceneRecord);
    s.call(p_mnk::f_0605EFC4, 16, kSceneRecord);
    if (english()) {
        s.call(p_mnk::f_0605EFC4, 4, kTextNbg0);
        s.call(p_mnk::f_0605F908, 0x060EBD40);
        st32(p_mnk::kScrollImage + 16, 0);
        st32(p_mnk::kScrollImage + 0, 0);
    }
    if (!english()) {
        s.call(p_mnk::f_06011822, 180);
        s.call(p_mnk::f_06011822, 181);
        s.call(p_mnk::f_0605EFC4, 4, kPictureNbg0);
        s.call(p_mnk::f_0605F908, 0x060EBD30);
        st32(p_mnk::kScrollImage + 16, kPictureShift);
        st32(p_mnk::kScrollImage + 0, kPictureShift);
    }
    for (u32 at : {12u, 8u, 20u, 4u})
        st32(p_mnk::kScrollImage + at, 0);
    next_scene(24);
}

// The scroll that keeps the picture's point at the centre of the screen
// while NBG0 is shown with the coordinate increment step.
u32 centred(Screen& s, u32 size, u32 step) {
    SH2Context& ctx = s.ctx;
    const u32 local = ctx.r[15];
    const u32 half = to_fixed(s, ld32(size) >> 1);
    st32(local, half);
    push(ctx, half);
    const u32 scaled = s.call(p_mnk::f_0605B2CC, half, step);
    ctx.r[3] = pop(ctx);
    return ctx.r[3] - scaled;
}

void zoom(Screen& s) {
    const u32 t = ld32(kSceneTimer);
    const u32 step = 0x00010000 - ((63 - t) << 10);
    st32(p_mnk::kScrollImage + 12, step);
    st32(p_mnk::kScrollImage + 8, step);
    st32(p_mnk::kScrollImage + 4, centred(s, p_mnk::kScreenHeight, step));
    u32 x = centred(s, p_mnk::kScreenWidth, step);
    if (!english()) x += kPictureShift;
    st32(p_mnk::kScrollImage + 0, x);
    if (count_frame() < 64) return;
    if (!english()) {
        s.call(p_mnk::f_0605F908, 0x060EBD50);
        s.call(p_mnk::f_0605EFC4, 4, kPictureNbg0);
        s.call(p_mnk::f_0605EFC4, 8, kBlendNbg);
        s.call(p_mnk::f_0605EFC4, 32, kSceneRecord);
    }
    next_scene();
}

void blend(Screen& s) {
    SH2Context& ctx = s.ctx;
    const u32 t = ld32(kSceneTimer);
    if (i32(t) < i32(ctx.r[4])) {
        if (!english()) s.call(p_mnk::f_0605D6D2, 4, t);
        st32(kSceneTimer, t + 1);
        return;
    }
    if (!english()) {
        st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | 0x80);
        st16(p_mnk::kCcctlImage, ld16(p_mnk::kCcctlImage) & 0xFFFE);
        s.call(p_mnk::f_0605F908, 0x060EBD60);
        s.call(p_mnk::f_0605EFC4, 4, kBlendNbg);
        s.call(p_mnk::f_0605EFC4, 8, kSceneRecord);
        s.call(p_mnk::f_0605EFC4, 32, kNbg3Record);
    }
    next_scene();
    st32(kSceneTimer, ld32(kSceneTimer) + 1);
}

} // namespace

End closing_scenes(Screen& s, u32 sub) {
    SH2Context& ctx = s.ctx;
    s.at(kStarts[sub - 23]);
    switch (sub) {
    case 23:
        if (count_frame() >= 420) camera_climb();
        if (i32(ld32(kSceneTimer)) >= 480) picture_setup(s);
        break;
    case 24:
        zoom(s);
        break;
    case 25:
        blend(s);
        break;
    case 26:
        if (count_frame() >= 300) {
            closing_fade(s);
            next_scene(27);
        }
        break;
    default:
        if (count_frame() >= i32(ctx.r[5])) {
            s.call(p_mnk::f_06022698);
            st8(kModeByte, 14);
            st8(kInputSource, kRecordedInput);
            st8(kSubModeByte, 0);
        }
        break;
    }
    return End::Draw;
}

} // namespace p_stg_e::attract
