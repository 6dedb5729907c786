// The stage's picture effects around its start and end: the blanking of a
// stage set-up, the fade-in at the stage start and its mode-6 finish, and the
// stage-clear sequence that fades the picture out and marks the stage cleared.
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

Routine r_06014CC4{module, 0x06014CC4, f_06014CC4, 120};
Routine r_06014E4C{module, 0x06014E4C, f_06014E4C, 23};
Routine r_06014E7A{module, 0x06014E7A, f_06014E7A, 45};
Routine r_06014F28{module, 0x06014F28, f_06014F28, 22};

namespace {
using namespace flow;
constexpr u32 kDark = u32(-255);
constexpr u32 kAllButNbg3 = 0x0008011D;
constexpr u32 kFadeInScreens = 0x11D;
constexpr u32 kNbg3 = 0x20;
// The fade-in screens together with NBG3: 0x11D | 0x20 = 0x13D.
constexpr u32 kStageClearScreens = 0x13D;
constexpr u32 kFadeIn = 60;
constexpr u32 kFadeFinish = 30;
constexpr u32 kWait = 240;
constexpr u32 kMusicFadeAt = 60;
constexpr u32 kFadeOut = 60;
} // namespace

// Puts set A at -255 in all three components for the screens of the mask, then clears NBG3's bit
// in the offset enable word so that screen keeps its own colours. The changed-groups bit is set
// along with the change to the shadowed enable word.
void f_06014E4C(SH2Context& ctx) {
    enter(ctx, r_06014E4C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    colour_offset(ctx, tm, 0, kAllButNbg3, kDark, kDark, kDark, 0x06014E62);
    block(ctx, tm, 12);
    st8(kVdp2ChangedGroups, ld8(kVdp2ChangedGroups) | kColourOffsetsChanged);
    word_bits(kColourOffsetEnable, ~kNbg3Offset, 0);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Starts from full dark on set A and gives NBG3 a zero offset through set B, so the fade leaves it
// alone.
void f_06014E7A(SH2Context& ctx) {
    enter(ctx, r_06014E7A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    colour_offset(ctx, tm, 0, kFadeInScreens, kDark, kDark, kDark, 0x06014E90);
    colour_offset(ctx, tm, 1, kNbg3, 0, 0, 0, 0x06014EA0);
    block(ctx, tm, 5);
    // Mode 6 stops at the dimmed level; f_06014F28 covers the rest of the way later.
    const u32 to = ld8(kModeByte) == 6 ? kColourOffsetDimmed : kNormalColour;
    colour_fade(ctx, tm, 0, kFadeIn, kColourOffsetDark, to, 0x06014EC4);
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// The second fade is for mode 6, but the two play flags are cleared in every mode, which also ends
// a latched three-pass run.
void f_06014F28(SH2Context& ctx) {
    enter(ctx, r_06014F28);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 5);
    push(ctx, ctx.pr);
    if (ld8(kModeByte) == 6) colour_fade(ctx, tm, 0, kFadeFinish, kColourOffsetDimmed, kNormalColour, 0x06014F40);
    block(ctx, tm, 6);
    word_bits(kPlayerFlags, ~(play_flag::kFastLatched | play_flag::kStageRunning), 0);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Object handler for the slot in r[4]: phase 0 sets up, 1 waits, 2 lets the fade-out run, 3 marks
// the stage cleared and frees the slot.
void f_06014CC4(SH2Context& ctx) {
    enter(ctx, r_06014CC4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[14] + effect_slot::kTimer;
    const u32 phase = ld8(r[14] + slot::kPhase);
    bool fade_music = false;
    if (phase == 0) {
        block(ctx, tm, 14);
        st8(r[14] + slot::kKind, kStageClearKind);
        st16(r[13], kWait);
        st8(r[14] + slot::kPhase, 1);
        // The old latch is dropped before the running flag is set, so object_passes starts again
        // at one pass until a player holds a fast button.
        word_bits(kPlayerFlags, ~play_flag::kFastLatched, 0);
        word_bits(kPlayerFlags, 0xFFFF, play_flag::kStageRunning);
    } else if (phase == 1) {
        block(ctx, tm, 6);
        r[12] = lds16(r[13]) - 1;
        st16(r[13], r[12]);
        // The timer is tested after the decrement: from 240 the 240th call leaves 0, and the 241st
        // leaves -1 and starts the fade-out.
        if (i32(exts16(r[12])) >= 0) {
            // Equality makes this true on a single call, the 180th of the wait, when the timer
            // goes from 61 to 60.
            fade_music = exts16(r[12]) == kMusicFadeAt;
        } else {
            block(ctx, tm, 6);
            st8(r[14] + slot::kPhase, 2);
            // The same timer is reloaded with the fade's length, and the fade call below reads it
            // back from there.
            st16(r[13], kFadeOut);
            colour_offset(ctx, tm, 0, kStageClearScreens, 0, 0, 0, 0x06014D3A);
            colour_fade(ctx, tm, 0, lds16(r[13]), kNormalColour, kColourOffsetDark, 0x06014D52);
            block(ctx, tm, 5);
            word_bits(kPlayerFlags, 0xFFFF, play_flag::kNoPause);
        }
    } else if (phase == 2) {
        block(ctx, tm, 8);
        r[12] = lds16(r[13]) - 1;
        st16(r[13], r[12]);
        if (i32(exts16(r[12])) < 0) st8(r[14] + slot::kPhase, 3);
    } else if (phase == 3) {
        block(ctx, tm, 6);
        // This flag is what the end-of-frame decisions of stage play look for; it is raised only
        // after the fade-out timer has run out.
        word_bits(kPlayerFlags, 0xFFFF, play_flag::kCleared);
        polled_call(ctx, tm, f_060120F2, 0x06014D8A);
        block(ctx, tm, 3);
        st8(r[14] + slot::kKind, 0);
    }
    block(ctx, tm, 6);
    r[4] = r[14];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    // The jump comes after the saved registers and return address are restored, so f_06012072
    // returns straight to this handler's caller.
    if (fade_music) return jump(ctx, f_06012072);
    rts(ctx);
}

} // namespace p_mnk
