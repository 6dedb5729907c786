// Menu input with automatic repeat: each player's new presses, and while the
// same non-zero set stays held, the whole held byte again after 16 calls and
// then at every second call.
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

Routine r_0601352E{module, 0x0601352E, f_0601352E, 56};

namespace {
using namespace display_text;
constexpr u32 kFirstRepeat = 16;
constexpr u32 kNextRepeat = 2;

void repeat(u32 player, u32 menu, u32 held) {
    if (held != 0 && held == ld8(player + pad::kPrevious)) {
        const u32 left = (ld8(player + pad::kRepeat) - 1) & 0xFF;
        st8(player + pad::kRepeat, left);
        if (left == 0) {
            st8(menu, held);
            st8(player + pad::kRepeat, kNextRepeat);
        } else {
            st8(player + pad::kPrevious, held);
        }
    } else {
        st8(player + pad::kRepeat, kFirstRepeat);
        st8(player + pad::kPrevious, held);
    }
}
} // namespace

void f_0601352E(SH2Context& ctx) {
    core_entry(ctx, r_0601352E);
    ctx.r[15] -= 4;
    st8(kRepeat1, ld8(kPadHeld + pad::kPressed));
    st8(kRepeat2, ld8(kPlayer2Held + pad::kPressed));
    st32(ctx.r[15], ld8(kPlayer2Held + pad::kHeld));
    repeat(kPadHeld, kRepeat1, ld8(kPadHeld + pad::kHeld));
    repeat(kPlayer2Held, kRepeat2, ld32(ctx.r[15]));
    ctx.r[15] += 4;
    rts(ctx);
}

} // namespace p_stv
