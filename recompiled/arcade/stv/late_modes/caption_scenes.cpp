// Sub-modes 15 to 19: three caption pages over the running scene, each ended
// by a blanked text layer and a fade to black, and after the first two a
// scene change that builds the next scene with its objects, scroll steps and
// a fade back.
// The caption is a message (English) or a VDP2 graphics item.
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv::late {
namespace {

// The three caption steps pass their own constant record to one shared page routine, while the two
// scene steps wait for the frame limit in r4 and then build everything in a single frame. Control
// passes through the sub-mode byte: a page stores its successor outright, a scene step adds one.
// The sequence timer is cleared at each change, and the page's closing fade is started just before
// the scene step begins its wait.
constexpr u32 kFirstCaptionAt = 0x0604F3B8;
constexpr u32 kSceneTwoAt = 0x0604F410;
constexpr u32 kSecondCaptionAt = 0x0604F538;
constexpr u32 kSceneThreeAt = 0x0604F58A;
constexpr u32 kThirdCaptionAt = 0x0604F680;

// end and caption are counts of the sequence timer. caption must be above 0 and below end, or the
// timer is cleared before the caption's frame comes. message is used when the language word is
// nonzero, item when it is zero; at is the return address given to every call of the page.
struct Caption {
    i32 end, caption;
    u32 next, message, item, at;
};
constexpr Caption kFirstCaption = {540, 300, 16, 3, 0xBD, kFirstCaptionAt};
constexpr Caption kSecondCaption = {630, 510, 18, 4, 0xBF, kSecondCaptionAt};
constexpr Caption kThirdCaption = {390, 270, 20, 5, 0xC1, kThirdCaptionAt};

Exit caption_page(SH2Context& ctx, const Timing& tm, const Caption& c) {
    if (count_frame() >= c.end) {
        ctx.r[4] = ld32(kTextPlane);
        ctx.r[5] = 0x380;
        ctx.r[6] = 0x0A00;
        polled_call(ctx, tm, f_060110BC, c.at);
        // The 30-frame fade is only started here, and the sub-mode changes in the same frame.
        fade(ctx, tm, 0, 30, kOffsetsZero, kOffsetsBlack, c.at);
        st8(kSubModeByte, c.next);
        st32(kSequenceTimer, 0);
    }
    // The equality test draws the caption once, on frame 300 of the first page for example. On the
    // ending frame the timer has just been cleared to 0, which matches none of the three records.
    if (timer() == c.caption) {
        if (ld32(kLanguageWord) != 0)
            one_arg(ctx, tm, f_06038344, c.message, c.at);
        else
            item(ctx, tm, c.item, c.at);
    }
    return Exit::per_frame;
}

// Entries are longs, so entry 3 lies at +12. Even entries are the x steps of NBG0 to NBG2 and odd
// ones the y steps, as in clear_steps.
void set_steps(std::initializer_list<std::pair<u32, u32>> steps) {
    for (const auto& [entry, value] : steps)
        st32(kSceneDrift + 4 * entry, value);
}

} // namespace

Exit first_caption(SH2Context& ctx, const Timing& tm) {
    return caption_page(ctx, tm, kFirstCaption);
}
Exit second_caption(SH2Context& ctx, const Timing& tm) {
    return caption_page(ctx, tm, kSecondCaption);
}
Exit third_caption(SH2Context& ctx, const Timing& tm) {
    return caption_page(ctx, tm, kThirdCaption);
}

Exit caption_scene_2(SH2Context& ctx, const Timing& tm) {
    if (count_frame() < i32(ctx.r[4])) return Exit::per_frame;
    constexpr u32 at = kSceneTwoAt;
    polled_call(ctx, tm, f_06005C50, at);
    polled_call(ctx, tm, f_060155F4, at);
    configure(ctx, tm, 4, 0x0606C858, at);
    configure(ctx, tm, 8, 0x0606C730, at);
    configure(ctx, tm, 16, 0x0606C7BC, at);
    one_arg(ctx, tm, f_0600DA56, 81, at);
    one_arg(ctx, tm, f_0600DB6A, 45, at);
    item(ctx, tm, 0xB0, at);
    item(ctx, tm, 0xB1, at);
    if (ld32(kLanguageWord) == 0) item(ctx, tm, 0xBE, at);
    one_arg(ctx, tm, f_0605C164, 0x0606C848, at);
    priority(ctx, tm, 4, 2, at);
    priority(ctx, tm, 8, 3, at);
    priority(ctx, tm, 16, 4, at);
    one_arg(ctx, tm, f_0600DA48, 82, at);
    st32(kScrollBlock + 4, 0);
    st32(kScrollBlock + 0, 0);
    // All six entries are written, so no step of an earlier scene survives. Here the x steps are
    // zero and only the y steps, entries 1, 3 and 5, are set.
    set_steps({{4, 0}, {2, 0}, {0, 0}, {1, 0x8000}, {3, 0x20000}, {5, 8}});
    spawn(ctx, tm, 0x0606CCB8, at);
    fade(ctx, tm, 0, 30, kOffsetsBlack, kOffsetsZero, at);
    advance_sub_mode();
    return Exit::per_frame;
}

Exit caption_scene_3(SH2Context& ctx, const Timing& tm) {
    if (count_frame() < i32(ctx.r[4])) return Exit::per_frame;
    constexpr u32 at = kSceneThreeAt;
    polled_call(ctx, tm, f_06005C50, at);
    polled_call(ctx, tm, f_060155F4, at);
    fade(ctx, tm, 0, 30, kOffsetsBlack, kOffsetsZero, at);
    one_arg(ctx, tm, f_0605C164, 0x0606C8E4, at);
    // Only screen code 4 gets a new record in this scene; codes 8 and 16 are given just their
    // priorities below.
    configure(ctx, tm, 4, 0x0606C6A4, at);
    one_arg(ctx, tm, f_0600DA56, 82, at);
    one_arg(ctx, tm, f_0600DB6A, 46, at);
    priority(ctx, tm, 8, 3, at);
    priority(ctx, tm, 16, 4, at);
    if (ld32(kLanguageWord) == 0) item(ctx, tm, 0xC0, at);
    one_arg(ctx, tm, f_0600DA48, 83, at);
    st32(kScrollBlock + 4, 0);
    st32(kScrollBlock + 0, 0);
    // The reverse of scene 2: the x steps are set, and the y steps that scene left nonzero are
    // cleared.
    set_steps({{0, 0xC000}, {2, 0x30000}, {4, 12}, {5, 0}, {3, 0}, {1, 0}});
    spawn(ctx, tm, 0x0606CD58, at);
    advance_sub_mode();
    return Exit::per_frame;
}

} // namespace p_stv::late
