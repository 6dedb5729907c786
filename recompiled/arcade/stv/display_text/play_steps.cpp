// The in-game mode's frame steps: one object frame of play with its counters
// and the rank update every 64 frames, one picture of the closing sequence
// drawn as the whole VDP1 frame, and the closing sequence's end check.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

Routine r_06012094{module, 0x06012094, f_06012094, 39};
Routine r_060120E2{module, 0x060120E2, f_060120E2, 111};
Routine r_060121C0{module, 0x060121C0, f_060121C0, 34};

namespace {
using namespace display_text;
constexpr u32 kRankUpdateFrame = 36;
constexpr u32 kFullPicture = 28;
constexpr u32 kSkipInputs = 0x0F;
constexpr u32 kEndOfGameState = 3;
} // namespace

void f_06012094(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06012094);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_06024610, 0x0601209C);
    polled_call(ctx, tm, f_0600DB78, 0x060120A2);
    st16(kDisplayListCount, 0);
    polled_call(ctx, tm, f_06005FC8, 0x060120AC);
    const u32 frames = ld32(kPlayFrameCounter) + 1;
    st32(kPlayFrameCounter, frames);
    // The rank tick, in place.
    u32 tick = ld32(kRankTick) + 1;
    if (tick > kRankTickPeriod) {
        tick -= kRankTickPeriod;
        st32(kRankGrowth, ld32(kRankGrowth) + 1);
    }
    st32(kRankTick, tick);
    ctx.pr = pop(ctx);
    if ((ld32(kPlayFrameCounter) & 63) == kRankUpdateFrame) return jump(ctx, f_06011E50);
    rts(ctx);
}

void f_060120E2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060120E2);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    // The four pairs, the last at the lowest address.
    r[15] -= 16;
    const u32 copies = r[15];
    for (u32 pair = 0; pair < 4; pair++)
        for (u32 w = 0; w < 4; w += 2)
            st16(copies + 4 * (3 - pair) + w, ld16(kPictureFrameLayout + 4 * pair + w));
    const u32 origin = copies, clip = copies + 4, full = copies + 8, place = copies + 12;

    r[4] = 1;
    polled_call(ctx, tm, f_060588AC, 0x0601211A);
    r[4] = 0;
    r[5] = clip;
    polled_call(ctx, tm, f_06058AF4, 0x06012124);
    r[4] = 0;
    r[5] = origin;
    polled_call(ctx, tm, f_06058AB8, 0x0601212C);
    push(ctx, (r[14] & 0xFFFF) == kFullPicture ? full : place);
    push(ctx, r[14]);
    r[4] = 0x1FF;
    r[5] = 0;
    r[6] = 0xA0;
    r[7] = 0;
    polled_call(ctx, tm, f_06058D1C, 0x0601214C);
    polled_call(ctx, tm, f_06058954, 0x06012152);
    r[15] += 24;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// The closing sequence goes on until its countdown has run out or a player
// newly presses one of the four low inputs; the countdown drops at every call.
void f_060121C0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060121C0);
    push(ctx, ctx.pr);
    const u32 v = lds16(kCountdownWord);
    st16(kCountdownWord, v - 1);
    const bool ends =
        i32(v) < 0 || (ld8(kPlayer1Pressed) & kSkipInputs) != 0 || (ld8(kPlayer2Pressed) & kSkipInputs) != 0;
    if (ends) {
        st8(kSubModeByte, kEndOfGameState);
        st16(kGameFlags, ld16(kGameFlags) | play_flag::kEndOfGame);
        polled_call(ctx, tm, f_06011AF2, 0x060121F4);
    }
    ctx.r[0] = ends ? 0 : 0xFFFFFFFF;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
