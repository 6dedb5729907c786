// The stage-clear object that a stage program spawns at its end: it opens a
// fast-forward window, sends the playing music its command, fades the screen
// out, tells the in-game mode that the stage is finished, stops all sound and
// frees its slot, over 304 calls.
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

Routine r_06012CCC{module, 0x06012CCC, f_06012CCC, 86};

namespace {
using namespace display_text;
constexpr u32 kFirstTimer = 240;
constexpr u32 kFadeFrames = 60;
constexpr u32 kMusicCommandAt = 60;
} // namespace

void f_06012CCC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06012CCC);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[14] + kStageClearTimer;
    const auto count_down = [&] {
        const u32 t = ld16(r[13]) - 1;
        st16(r[13], t);
        return i16(t) < 0;
    };
    switch (ld8(r[14] + object::kPhase)) {
    case 0:
        st8(r[14] + object::kKind, kStageClearKind);
        st16(r[13], kFirstTimer);
        st8(r[14] + object::kPhase, 1);
        st16(kGameFlags, ld16(kGameFlags) & ~play_flag::kFastLatched);
        st16(kGameFlags, ld16(kGameFlags) | play_flag::kFastForward);
        break;
    case 1:
        if (count_down()) {
            st8(r[14] + object::kPhase, 2);
            st16(r[13], kFadeFrames);
            // The first call's blue word stays on the stack through the fade call.
            colour_offset(ctx, tm, 0, screens::kPlayAndNbg3, 0, 0, 0, 0x06012D36);
            r[4] = 0;
            r[5] = 1;
            r[6] = lds16(r[13]);
            r[7] = kOffsetsZero;
            push(ctx, kOffsetsBlack);
            polled_call(ctx, tm, f_0605D514, 0x06012D4A);
            r[15] += 8;
        } else if (lds16(r[13]) == i32(kMusicCommandAt)) {
            ctx.pr = pop(ctx);
            r[13] = pop(ctx);
            r[14] = pop(ctx);
            return jump(ctx, f_06011ACA);
        }
        break;
    case 2:
        if (count_down()) st8(r[14] + object::kPhase, 3);
        break;
    case 3:
        st16(kGameFlags, ld16(kGameFlags) | play_flag::kStageFinished);
        polled_call(ctx, tm, f_06011B64, 0x06012D86);
        st8(r[14] + object::kKind, 0);
        break;
    default:
        break;
    }
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
