// The dying ship: its destruction sequence runs frame by frame from the game
// image's table until an entry of 0, then the player's next ship (or the end
// of the player's game) is handed to the per-player ship sequence and the
// slot freed.
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/ship_handler.h"

namespace p_mnk::ship_handler {

namespace {
constexpr u32 kLastShipEffects = 3;
constexpr u32 kShipLostBits[2] = {0x08, 0x10};
} // namespace

Next destruction_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block(ctx, tm, 2);
    r[4] = s + ship_slot::kRecord;
    polled_call(ctx, tm, f_0601612A, 0x0601C8B2);
    block(ctx, tm, 12);
    const u32 n = lds16(s + ship_slot::kBoost);
    st16(s + ship_slot::kBoost, n + 1);
    st16(s + kDestructionValue, ld16(kDestructionTable + 2 * n));
    if (ld16(s + kDestructionValue) != 0) {
        block(ctx, tm, 1);
        call_slot(ctx, tm, f_06017684, 0x0601C8D4);
        block(ctx, tm, 2);
        r[4] = s + ship_slot::kRecord;
        polled_call(ctx, tm, f_0600F03E, 0x0601C8DC);
        return Next::exit;
    }

    block(ctx, tm, 1);
    polled_call(ctx, tm, f_0601396A, 0x0601C8E4);
    block(ctx, tm, 6);
    if (ld8(kLives + player()) != 0) {
        block(ctx, tm, 1);
        call_slot(ctx, tm, f_060179D0, 0x0601C8F6);
    } else {
        for (u32 k = 0; k < kLastShipEffects; k++) {
            block(ctx, tm, 1);
            call_slot(ctx, tm, f_060179D0, 0x0601C902 + 6 * k);
        }
        block(ctx, tm, 6);
        st8(kPlayerPresent + player(), 0);
        r[4] = player();
        polled_call(ctx, tm, f_060067E4, 0x0601C922);
    }
    block(ctx, tm, 12);
    st16(kPlayerFlags, ld16(kPlayerFlags) | kShipLostBits[player() == 0 ? 0 : 1]);
    st8(s + slot::kKind, 0);
    return Next::exit;
}

} // namespace p_mnk::ship_handler
