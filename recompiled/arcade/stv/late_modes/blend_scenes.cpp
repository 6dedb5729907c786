// Sub-modes 10 to 14: the page fades to black, a first scene of four scroll
// screens fades in, NBG0's colour-calculation ratio is ramped up, a group of
// objects joins, and a second scene of three vertically scrolling screens
// replaces the first without a fade.
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv::late {
namespace {

// Steps the attract sequence through five sub-modes, each holding until its frame count is
// reached, then making its change and moving the sub-mode on. Every path returns the per-frame
// exit, so objects and scrolling keep running while a step waits. The steps share the sequence
// timer, the scroll block and the drift block, from which the per-frame block subtracts its
// movement. Two of the waits use limits that the loop head loads into registers.
constexpr u32 kFadeOutAt = 0x0604F0E4;
constexpr u32 kFirstSceneAt = 0x0604F10E;
constexpr u32 kRampAt = 0x0604F1C8;
constexpr u32 kObjectsAt = 0x0604F260;
constexpr u32 kSecondSceneAt = 0x0604F28A;

constexpr u32 kFirstCycles = 0x0606C56C;
constexpr u32 kFirstScreens[4][2] = {{4, 0x0606C57C}, {8, 0x0606C608}, {16, 0x0606C10C}, {32, 0x0606C1F0}};
constexpr u32 kFirstPriorities[4][2] = {{0x100, 5}, {4, 4}, {8, 4}, {32, 6}};
constexpr u32 kSecondCycles = 0x0606C694;
constexpr u32 kSecondScreens[3][2] = {{4, 0x0606C6A4}, {8, 0x0606C730}, {16, 0x0606C7BC}};
constexpr u32 kSecondPriorities[3][2] = {{4, 2}, {8, 3}, {16, 4}};
constexpr u32 kFirstList = 0x0606CB84;
constexpr u32 kSecondList = 0x0606CBE4;

} // namespace

Exit picture_fade_out(SH2Context& ctx, const Timing& tm) {
    // Tests for equality, so the step relies on the count starting below 92; a count already past
    // it would not trigger the fade.
    if (count_frame() != 92) return Exit::per_frame;
    fade(ctx, tm, 0, 30, kOffsetsZero, kOffsetsBlack, kFadeOutAt);
    advance_sub_mode();
    return Exit::per_frame;
}

Exit first_scene(SH2Context& ctx, const Timing& tm) {
    // The loop head puts 32 in r4, a count just past the 30 given to the fade-out. The limit must
    // be read before any call can change the register.
    if (count_frame() < i32(ctx.r[4])) return Exit::per_frame;
    polled_call(ctx, tm, f_06005C50, kFirstSceneAt);
    polled_call(ctx, tm, f_060155F4, kFirstSceneAt);
    polled_call(ctx, tm, f_0605878A, kFirstSceneAt);
    one_arg(ctx, tm, f_0605C164, kFirstCycles, kFirstSceneAt);
    for (const auto& [code, record] : kFirstScreens)
        configure(ctx, tm, code, record, kFirstSceneAt);
    one_arg(ctx, tm, f_0600DB6A, 43, kFirstSceneAt);
    for (const auto& [mask, level] : kFirstPriorities)
        priority(ctx, tm, mask, level, kFirstSceneAt);
    for (u32 number : {0xACu, 0xADu, 0xAFu})
        item(ctx, tm, number, kFirstSceneAt);
    // This extra item appears for language 0 alone.
    if (ld32(kLanguageWord) == 0) item(ctx, tm, 0xBC, kFirstSceneAt);
    one_arg(ctx, tm, f_0600DA48, 81, kFirstSceneAt);
    for (u32 at : {16u, 0u, 20u, 4u})
        st32(kScrollBlock + at, 0);
    fade(ctx, tm, 0, 30, kOffsetsBlack, kOffsetsZero, kFirstSceneAt);
    // Clears the vertical drift of the three moving screens, so they stand still until
    // second_scene() sets it again.
    st32(kSceneDrift + 4, 0);
    st32(kSceneDrift + 12, 0);
    st32(kSceneDrift + 20, 0);
    one_arg(ctx, tm, f_06011B44, 0x8035, kFirstSceneAt);
    // Entry 12 of the step table is blend_ramp; the timer is cleared as well so that its wait
    // counts from 0.
    st8(kSubModeByte, 12);
    st32(kSequenceTimer, 0);
    return Exit::per_frame;
}

Exit blend_ramp(SH2Context& ctx, const Timing& tm) {
    if (count_frame() < 90) return Exit::per_frame;
    ctx.r[4] = 4;
    // The argument climbs by one a frame, from 90 + 166 = 256 to 121 + 166 = 287, which runs its
    // low five bits from 0 to 31.
    ctx.r[5] = ld32(kSequenceTimer) + 166;
    polled_call(ctx, tm, f_06059F2E, kRampAt);
    if (timer() < 121) return Exit::per_frame;
    one_arg(ctx, tm, f_06011B44, 0x8036, kRampAt);
    advance_sub_mode();
    return Exit::per_frame;
}

Exit first_objects(SH2Context& ctx, const Timing& tm) {
    // The limit here is the 30 that the loop head loads into r6.
    if (count_frame() < i32(ctx.r[6])) return Exit::per_frame;
    spawn(ctx, tm, kFirstList, kObjectsAt);
    one_arg(ctx, tm, f_06011B44, 0x8037, kObjectsAt);
    advance_sub_mode();
    return Exit::per_frame;
}

Exit second_scene(SH2Context& ctx, const Timing& tm) {
    if (count_frame() < 150) return Exit::per_frame;
    polled_call(ctx, tm, f_06005C50, kSecondSceneAt);
    polled_call(ctx, tm, f_060155F4, kSecondSceneAt);
    one_arg(ctx, tm, f_0605C164, kSecondCycles, kSecondSceneAt);
    st8(kRegisterChanges, ld8(kRegisterChanges) | 0x80);
    // Bit 0 enables colour calculation for NBG0 on VDP2, so clearing it ends the blend that
    // blend_ramp() built up.
    st16(kColourCalculationImage, ld16(kColourCalculationImage) & 0xFFFE);
    for (const auto& [code, record] : kSecondScreens)
        configure(ctx, tm, code, record, kSecondSceneAt);
    one_arg(ctx, tm, f_0600DB6A, 44, kSecondSceneAt);
    for (const auto& [mask, level] : kSecondPriorities)
        priority(ctx, tm, mask, level, kSecondSceneAt);
    item(ctx, tm, 0xAE, kSecondSceneAt);
    st16(kScrollBlock + 32, 0);
    st32(kScrollBlock + 16, 0);
    st32(kScrollBlock + 0, 0);
    st32(kScrollBlock + 4, height_position(ctx, tm, 496, kSecondSceneAt));
    st16(kScrollBlock + 34, 0);
    st32(kScrollBlock + 20, 0);
    spawn(ctx, tm, kSecondList, kSecondSceneAt);
    // Drift is subtracted, so negative values raise the positions: by 1/16 pixel a frame here, 1/4
    // for the next and one whole pixel for the third, whose position is a 16-bit integer. The
    // first move comes in this same iteration.
    st32(kSceneDrift + 4, 0xFFFFF000);
    st32(kSceneDrift + 12, 0xFFFFC000);
    st32(kSceneDrift + 20, 0xFFFFFFFF);
    advance_sub_mode();
    return Exit::per_frame;
}

} // namespace p_stv::late
