// A player joining the ship selection: the firmware admits or refuses the
// player; an admitted player enters the game off the other player's ship,
// gets the selection objects and restarts the selection time.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "runtime/video/roster.h"

namespace p_stv {

Routine r_06009F72{module, 0x06009F72, f_06009F72, 60};

namespace {
constexpr u32 kLastShip = 3;
} // namespace

void f_06009F72(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_06009F72);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[4] & 0xFF;
    auto leave = [&] {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    st8(kFirmwareStatusBuffer + r[13], 0);
    r[4] = kFirmwareStatusBuffer;
    polled_via(ctx, tm, ld32(kInPlayService), 0x06009F8A);
    r[4] = r[13];
    polled_via(ctx, tm, ld32(kStartVector), 0x06009F94);
    if (r[0] == 0) return leave();
    st8(kCounterRedraw, 1);
    r[4] = r[14];
    polled_call(ctx, tm, f_06012E2A, 0x06009FA2);
    roster::fourth[r[13] & 1] = false;
    const u32 own = kShipBytes + r[13];
    if ((ld16(menu::kShipWord) & menu::kOutOfGame) == 0 &&
        ld8(kShipBytes) == ld8(kShipBytes + 1)) {
        const u32 next = (ld8(own) + 1) & 0xFF;
        st8(own, next > kLastShip ? 1 : next);
    }
    r[4] = r[14];
    r[5] = lds8(own);
    branch_poll(ctx, tm);
    call(ctx, f_06009D44, 0x06009FCC);
    st32(kModeTimer, 600);
    leave();
}

} // namespace p_stv
