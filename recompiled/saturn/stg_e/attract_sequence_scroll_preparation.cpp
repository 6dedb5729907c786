// The mode-15 screen's timed picture scene (sub-state 7) and the two
// scenes that prepare the scroll scene after it: the screens placed at
// their start lines by the display height (sub-state 8), and the scene's
// data streamed, its pictures, graphics and objects loaded and its music
// started (sub-state 9).
#include "recompiled/saturn/stg_e/attract_sequence.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e::attract {

namespace {

// Takes the sequence from a timed picture to a loaded scroll scene, and holds helpers that other
// scenes share for fixed-point values, object removal and darkening. picture_scene and
// scroll_positions wait on kSceneTimer, while scroll_scene_load waits for its stream and tracks it
// in kScenePhase. scroll_positions must come first, since it sets the planes' start lines and
// clears the drift that the drift scenes later build on. A result of End::Draw runs the drawing
// pass; End::Tail skips it.
constexpr u32 kPictureSceneStart = 0x060E4184;
constexpr u32 kPositionsStart = 0x060E4244;
constexpr u32 kLoadStart = 0x060E43E6;

constexpr u32 kDark = 0xFFFFFF01; // -255 on a channel
constexpr u32 kPictureScenePatterns = 0x060EBD20;
constexpr u32 kPictureSceneObjects = 0x060EC214;
constexpr u32 kScrollPatterns = 0x060EB7E4;
constexpr u32 kScrollRecords[] = {0x060EB7F4, 0x060EB880, 0x060EB90C};
constexpr u32 kStreamName = 0x060EC5BD;
constexpr u32 kScrollSceneObjects = 0x060EBF34;
// Counts passes of the busy loop in scroll_scene_load, not frames: 0x18000 is 98,304 passes within
// one call.
constexpr u32 kMusicDelay = 0x18000;

} // namespace

// Turns a whole number into 16.16 fixed point through the runtime's double routines on the
// emulated stack: 224 times 65536.0 gives 0x00E00000.
u32 to_fixed(Screen& s, u32 value) {
    SH2Context& ctx = s.ctx;
    ctx.r[15] -= 16;
    const u32 area = ctx.r[15];
    push(ctx, area);
    ctx.r[0] = value;
    s.call(p_mnk::f_0605740C);
    // The low long is pushed first because the stack grows down and the SH-2 keeps a double's high
    // long at the lower address.
    push(ctx, 0);
    push(ctx, 0x40F00000); // 65536.0 with the long below it
    push(ctx, ctx.r[15] + 16);
    s.call(p_mnk::f_0605729C);
    return s.call(p_mnk::f_06057118);
}

void remove_objects(Screen& s) {
    s.call(p_mnk::f_06007BB0);
    s.call(p_mnk::f_060176E0);
}

void darken(Screen& s) {
    s.call5(callee::kColourOffset, 0, 0x019F, kDark, kDark, kDark);
}

End picture_scene(Screen& s) {
    s.at(kPictureSceneStart);
    // Frame 32 leaves room for the 30-frame fade-out that opening_scenes starts before coming
    // here. The screen is darkened before its contents are swapped, and the fade-in waits for the
    // next frame.
    if (count_frame() == 32) {
        remove_objects(s);
        darken(s);
        for (u32 screen : {4u, 8u, 16u})
            s.call(p_mnk::f_0605EFC4, screen, kSceneRecord);
        s.call(p_mnk::f_0605F908, kPictureScenePatterns);
    }
    if (ld32(kSceneTimer) == 33) {
        s.call(p_mnk::f_06031F22, kPictureSceneObjects, 208, 48);
        opening_fade(s);
    }
    if (i32(ld32(kSceneTimer)) < 212) return End::Draw;
    closing_fade(s);
    next_scene();
    return End::Draw;
}

End scroll_positions(Screen& s) {
    SH2Context& ctx = s.ctx;
    s.at(kPositionsStart);
    if (count_frame() < i32(ctx.r[4])) return End::Draw;
    s.call(p_mnk::f_0605F908, kScrollPatterns);
    const u32 screens[] = {4, 8, 16};
    for (u32 i = 0; i < 3; i++)
        s.call(p_mnk::f_0605EFC4, screens[i], kScrollRecords[i]);
    standard_priorities(s);
    st16(p_mnk::kScrollImage + 32, 0);
    st32(p_mnk::kScrollImage + 16, 0);
    st32(p_mnk::kScrollImage + 0, 0);
    st32(p_mnk::kScrollImage + 4, start_line(s, 512));
    st32(p_mnk::kScrollImage + 20, start_line(s, 512));
    st16(p_mnk::kScrollImage + 34, 448 - ld32(p_mnk::kScreenHeight));
    for (u32 at : {16u, 8u, 0u, 20u, 12u, 4u})
        st32(kViewDrift + at, 0);
    // The sub-mode is stepped directly and the timer is not written here; scroll_scene_load sets
    // it to zero when it finishes.
    st8(kSubModeByte, u8(ld8(kSubModeByte) + 1));
    return End::Tail;
}

// Called each frame until the stream is in. Phase 0 starts the load and raises the phase, so later
// calls do not start it again; finishing puts the phase back to 0.
End scroll_scene_load(Screen& s) {
    SH2Context& ctx = s.ctx;
    s.at(kLoadStart);
    ctx.r[0] = ld32(kScenePhase);
    if (ctx.r[0] == 0) {
        s.call5(callee::kStartLoad, kStreamName, 3, 360, 0x00200000, 0x10);
        st32(kScenePhase, ld32(kScenePhase) + 1);
    }
    if (ctx.r[0] <= 1 && s.call(p_mnk::f_06012F2E) != 0) {
        for (u32 item : {0xA8u, 0xA6u, 0xA7u})
            picture(s, item);
        s.call(p_mnk::f_0600DDEA, 85);
        s.call(p_mnk::f_0600DDDC, 80);
        s.call(p_mnk::f_0600DEFE, 42);
        for (u32 item : {0xA9u, 0xAAu, 0xABu})
            s.call(p_mnk::f_06011822, item);
        opening_fade(s);
        // Old objects go before the new list is put in, or the new ones would be removed with
        // them.
        remove_objects(s);
        s.call(p_mnk::f_06031F22, kScrollSceneObjects, 208, 48);
        st8(kSubModeByte, 10);
        st32(kScenePhase, 0);
        if (ld8(p_mnk::kGameVariant) != 0) {
            s.call(p_mnk::f_06050836, 2, 255, 0);
            st32(kSceneTimer, 0);
            // The scene timer is borrowed as the pass counter, and each pass is charged to the
            // emulated timing.
            while (i32(ld32(kSceneTimer)) < i32(kMusicDelay)) {
                // The pass: the timer's load, step and store, its reload and compare, the branch.
                block(ctx, s.tm, 14);
                st32(kSceneTimer, ld32(kSceneTimer) + 1);
                s.back();
            }
        } else {
            s.call(p_mnk::f_06012004, 0x805A);
        }
        // drift_scenes acts once the count reaches 60, so a timer left at 98,304 would start the
        // drift at once.
        st32(kSceneTimer, 0);
    }
    // The drawing pass normally makes this call, but End::Tail skips that pass.
    s.call(p_mnk::f_06022C34);
    return End::Tail;
}

} // namespace p_stg_e::attract
