// The nearest present player to an object or a point: its ship's slot, the
// whole-unit distance (held to 0x7FFF only where it goes into a word) and
// the direction word toward it. A tie keeps player 1; an absent player is not
// measured at all.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"

namespace p_stv {

Routine r_06027C96{module, 0x06027C96, f_06027C96, 153};
Routine r_06027DC8{module, 0x06027DC8, f_06027DC8, 104};
Routine r_06027F88{module, 0x06027F88, f_06027F88, 47};

namespace {
using namespace enemies_a;
constexpr u32 kNoPlayer = 0xFFFFFFFF;
constexpr u32 kLongestWord = 0x7FFF;

u32 player_position(u32 p) {
    return kPlayerPositions + kPlayerPositionSize * p;
}
u32 ship_slot(u32 p) {
    return kObjectTable + (kFirstShipSlot + p) * kObjectSlotSize;
}

struct Nearest {
    u32 distance; // kNoPlayer when neither player is present
    u32 player;
};
Nearest nearest_player(SH2Context& ctx, const Timing& tm, u32 point, u32 ret) {
    u32* r = ctx.r;
    Nearest n{kNoPlayer, 0};
    for (u32 p = 0; p < kPlayers; p++) {
        if (ld8(kPresence + p) != 0) {
            r[4] = point;
            r[5] = player_position(p);
            polled_call(ctx, tm, f_060044DE, ret);
            if (r[0] < n.distance) n = {r[0], p};
        }
        if (p + 1 < kPlayers) branch_poll(ctx, tm);
    }
    return n;
}
} // namespace

void f_06027C96(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027C96);
    push(ctx, ctx.pr);
    const Nearest n = nearest_player(ctx, tm, ctx.r[4] + slot::kX, 0x06027CD2);
    ctx.pr = pop(ctx);
    ctx.r[0] = n.distance == kNoPlayer ? 0 : ship_slot(n.player);
    rts(ctx);
}

void f_06027DC8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027DC8);
    u32* r = ctx.r;
    const u32 point = r[4], distance_word = r[5], direction = r[6];
    push(ctx, ctx.pr);
    const Nearest n = nearest_player(ctx, tm, point, 0x06027DF6);
    if (n.distance == kNoPlayer) {
        r[0] = 0;
    } else {
        st16(distance_word, n.distance > kLongestWord ? kLongestWord : n.distance);
        const u32 q = player_position(n.player);
        st16(direction,
             direction_word(ctx, tm, ld32(q) - ld32(point), ld32(q + 4) - ld32(point + 4), 0x06027E58));
        r[0] = ship_slot(n.player);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06027F88(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027F88);
    push(ctx, ctx.pr);
    const Nearest n = nearest_player(ctx, tm, ctx.r[4] + slot::kX, 0x06027FAE);
    ctx.pr = pop(ctx);
    ctx.r[0] = n.distance == kNoPlayer ? 0 : n.distance;
    rts(ctx);
}

} // namespace p_stv
