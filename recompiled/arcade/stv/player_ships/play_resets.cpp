// The resets a prepared play ends in: no player present and no shot sequence
// or burst running, and the container drop's choice counter back at its start.
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

Routine r_06019528{module, 0x06019528, f_06019528, 25};
Routine r_0601955A{module, 0x0601955A, f_0601955A, 4};

namespace ships {
void clear_player_bytes(SH2Context& ctx) {
    u32* r = ctx.r;
    r[6] = kPresence;
    r[5] = kVolleyCountdown;
    r[4] = player::kFireDelay;
    r[0] = player::kInterval;
    r[7] = 0;
    for (u32 p = 0; p < 2; p++) {
        st8(r[6]++, 0);
        st8(r[5]++, 0);
        st8(r[4]++, 0);
    }
    ctx.t = 1;
}
void clear_choice_counter(SH2Context& ctx) {
    ctx.r[3] = 0;
    ctx.r[2] = kContainerDropCounter;
    st16(kContainerDropCounter, 0);
}
} // namespace ships

void f_06019528(SH2Context& ctx) {
    core_entry(ctx, r_06019528);
    ships::clear_player_bytes(ctx);
    rts(ctx);
}

void f_0601955A(SH2Context& ctx) {
    core_entry(ctx, r_0601955A);
    ships::clear_choice_counter(ctx);
    rts(ctx);
}

} // namespace p_stv
