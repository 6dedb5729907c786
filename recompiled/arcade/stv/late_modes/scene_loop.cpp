// Mode 4, the timed scene between the ship selection and play: the handler
// keeps control for the whole scene, one pass a video frame while mode_byte
// stays 4, each pass the step of its sub-state and then the frame end. Its
// ending: sub-state 3 cuts the scene (after a skip or a join) or starts a
// fade (after the scene's own end request), and sub-state 4 keeps the scene
// frame running until it hands over to play.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"

namespace p_stv {

// The routine runs up to the ship object's handler.
Routine r_0604CCD0{module, 0x0604CCD0, f_0604CCD0, 1551};

namespace late::mode4 {
namespace {

constexpr u32 kMode = 4;
constexpr u32 kPlayMode = 6;
constexpr u32 kFrameEndAt = 0x0604CCD0;
constexpr u32 kFadeOutAt = 0x0604D7E6;
// Game-image data: the clock's two origins and its two glyph-size tables.
constexpr u32 kOriginJapaneseData = 0x060694DC;
constexpr u32 kOriginEnglishData = 0x060694E0;
constexpr u32 kSecondSizesData = 0x060694E4;
constexpr u32 kFractionSizesData = 0x0606950C;
constexpr u32 kCutBit = 0x0800; // of player_block's flags word
constexpr u32 kLastWaitingCount = 60;

void copy_longs(u32 to, u32 from, u32 count) {
    for (u32 n = 0; n < count; n++)
        st32(to + 4 * n, ld32(from + 4 * n));
}

// The registers each pass starts with; the sub-states take them as constants.
void load_pass_registers(SH2Context& ctx) {
    ctx.r[12] = 1;
    ctx.r[13] = kMode4ClockSeconds;
    ctx.r[10] = kMode4ExitTimer;
    ctx.r[8] = kMode4ShakeTimer;
    ctx.r[9] = kMode4ControlFlags;
    ctx.r[11] = kSubModeByte;
    ctx.r[14] = 0;
}

void pass(SH2Context& ctx, const Timing& tm, u32 frame) {
    load_pass_registers(ctx);
    switch (ld8(kSubModeByte)) {
    case 0:
        return set_up(ctx, tm);
    case 1:
        return ship_objects(ctx, tm);
    case 2:
        return run_step(ctx, tm, frame);
    case 3:
        return fade_out_start(ctx, tm);
    case 4:
        return final_wait(ctx, tm, frame);
    default:
        return;
    }
}

void frame_end(SH2Context& ctx, const Timing& tm) {
    polled_call(ctx, tm, f_0605D9CA, kFrameEndAt);
    ctx.r[4] = kPeripheralResults;
    ctx.r[5] = kPeripheralResults2;
    polled_call(ctx, tm, f_0605DE0C, kFrameEndAt);
}

} // namespace

void fade_out_start(SH2Context& ctx, const Timing& tm) {
    st8(kSubModeByte, 4);
    one_arg(ctx, tm, f_0604A348, 0x13F, kFadeOutAt);
    const bool cut = ld32(kMode4ExitTimer) != 0;
    one_arg(ctx, tm, f_0604C234, 20, kFadeOutAt);
    if (cut) {
        polled_call(ctx, tm, f_06005C50, kFadeOutAt);
        one_arg(ctx, tm, f_060407E4, 63, kFadeOutAt);
        st16(kGameFlags, ld16(kGameFlags) | kCutBit);
    } else {
        set_offsets(ctx, tm, 0, 0x10D, 0, 0, 0, kFadeOutAt);
        fade(ctx, tm, 0, 60, kOffsetsZero, kOffsetsBlack, kFadeOutAt);
        st16(kGameFlags, ld16(kGameFlags) & ~kCutBit);
    }
}

void final_wait(SH2Context& ctx, const Timing& tm, u32 frame) {
    const u32 count = ld32(kMode4ExitTimer);
    st32(kMode4ExitTimer, count + 1);
    if (i32(count) > i32(kLastWaitingCount)) {
        st8(ctx.r[4], kPlayMode);
        st8(kSubModeByte, 0);
    }
    clock_and_scene(ctx, tm, frame);
}

} // namespace late::mode4

void f_0604CCD0(SH2Context& ctx) {
    using namespace late::mode4;
    enter(ctx, r_0604CCD0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    st32(frame + kOriginJapanese, ld32(kOriginJapaneseData));
    st32(frame + kOriginEnglish, ld32(kOriginEnglishData));
    copy_longs(frame + kSecondSizes, kSecondSizesData, 10);
    copy_longs(frame + kFractionSizes, kFractionSizesData, 11);
    for (;;) {
        ctx.r[4] = kModeByte;
        if (ld8(kModeByte) != kMode) break;
        branch_poll(ctx, tm);
        pass(ctx, tm, frame);
        frame_end(ctx, tm);
    }
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
