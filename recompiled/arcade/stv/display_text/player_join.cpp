// A player whose start was granted put into play: the start sound, the
// player's in-play and joined bits, the one-player bit (reported to the
// firmware while the other player is still out), then the player set-up.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_06012E2A{module, 0x06012E2A, f_06012E2A, 55};

namespace {
using namespace display_text;
constexpr u32 kStartSound = 0x8005;
constexpr u32 kBothOut = ship_bit::kPlayer1Out | ship_bit::kPlayer2Out;

void ship_word_op(u32 and_mask, u32 or_mask) {
    st16(kShipWord, ld16(kShipWord) & and_mask);
    st16(kShipWord, ld16(kShipWord) | or_mask);
}
} // namespace

void f_06012E2A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06012E2A);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 4;
    st8(r[15], r[4]);
    r[4] = kStartSound;
    polled_call(ctx, tm, f_0604C320, 0x06012E3C);
    const u32 player = ld8(r[15]);
    if (player == 0) ship_word_op(~ship_bit::kPlayer1Out, ship_bit::kPlayer1Joined);
    if (player == 1) ship_word_op(~ship_bit::kPlayer2Out, ship_bit::kPlayer2Joined);
    if ((ld16(kShipWord) & kBothOut) == 0) {
        st16(kShipWord, ld16(kShipWord) & ~ship_bit::kOneOut);
    } else {
        st16(kShipWord, ld16(kShipWord) | ship_bit::kOneOut);
        r[4] = 0;
        service_call(ctx, tm, service::kPlayReport, 0x06012E80);
    }
    r[4] = ld8(r[15]);
    r[5] = 0;
    r[6] = 0;
    r[15] += 4;
    ctx.pr = pop(ctx);
    jump(ctx, f_060194B8);
}

} // namespace p_stv
