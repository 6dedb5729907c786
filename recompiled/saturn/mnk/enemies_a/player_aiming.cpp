// Aiming at the players: the nearest player in play to a point (distance,
// direction and ship), the distance and direction to an object's own target
// point in whole units or in 16.16, the bare distance to the nearest player,
// and the choice of a target point. Direction words are byte angles shifted
// up by 8; only the nearest-player form holds its distance to 0x7FFF.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/startup/distances.h"

namespace p_mnk {

// Measures from a point or an object to a target and turns the offset into a direction word. Two
// entry routines share nearest_player, which scans the players in play, and three share
// direction_word, which writes the angle through a caller's pointer. Output addresses arrive in
// registers and are kept in a small stack frame, since the calls in between reuse those registers.
// f_0602B306 fills the kTargetUnits pair that f_0602B1B8 later aims at, so a target has to be
// chosen before that routine gives a useful result.
Routine r_0602B0E8{module, 0x0602B0E8, f_0602B0E8, 104};
Routine r_0602B1B8{module, 0x0602B1B8, f_0602B1B8, 68};
Routine r_0602B240{module, 0x0602B240, f_0602B240, 52};
Routine r_0602B2A8{module, 0x0602B2A8, f_0602B2A8, 47};
Routine r_0602B306{module, 0x0602B306, f_0602B306, 41};

namespace {
using namespace helper_slot;
constexpr u32 kNoDistance = 0xFFFFFFFF;
constexpr u32 kPlayers = 2;
constexpr u32 kLongestDistance = 0x7FFF;

u32 player_position(u32 p) {
    // Each player's position takes 12 bytes, with x at +0 and y at +4, so index 1 starts at +12.
    return kPlayerPositions + 12 * p;
}

struct Nearest {
    u32 distance; // kNoDistance when no player is in play
    u32 player;
};
// The players in play measured from `point` in turn; a tie keeps player 1.
Nearest nearest_player(SH2Context& ctx, const Timing& tm, u32 point, u32 at) {
    u32* r = ctx.r;
    // Starting at the largest unsigned value lets a first measured distance win the unsigned
    // comparison below, and leaves a mark the callers can test when nobody is in play.
    Nearest n{kNoDistance, 0};
    for (r[12] = 0; r[12] < kPlayers; r[12]++) {
        block(ctx, tm, {at, at + 8, 11});
        if (ld8(kPlayerPresent + r[12]) != 0) {
            block(ctx, tm, {at + 10, at + 20, 15});
            r[4] = point;
            r[5] = player_position(r[12]);
            polled_call(ctx, tm, f_060044B6, at + 24);
            block(ctx, tm, {at + 24, at + 28, 5});
            if (r[0] < n.distance) n = {r[0], r[12]};
        }
        block(ctx, tm, {at + 30, at + 36, 8});
        // The poll belongs to the branch back to the loop's start, so it runs after index 0 and
        // not after the last player.
        if (r[12] + 1 < kPlayers) branch_poll(ctx, tm);
    }
    r[14] = n.distance;
    r[13] = n.player;
    return n;
}

// The direction of (dx, dy) as a direction word at `word`; r0 = the word.
void direction_word(SH2Context& ctx, const Timing& tm, u32 dx, u32 dy, u32 word, u32 ret) {
    u32* r = ctx.r;
    r[4] = dx;
    r[5] = dy;
    polled_call(ctx, tm, f_060355B8, ret);
    block(ctx, tm, {ret, ret + 8, 11});
    // Only the low byte of the angle survives: 0xC0 becomes 0xC000 in memory and 0xFFFFC000 in r0,
    // and 0x1C0 gives the same.
    r[0] = exts16(exts16(r[0]) << 8);
    st16(word, r[0]);
}
} // namespace

// Takes the address of a point in r4, and in r5 and r6 the addresses for the distance and
// direction halfwords. Returns the nearest ship's slot in r0, or 0 with neither halfword written.
void f_0602B0E8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B0E8);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B0E8, 0x0602B0FE, 26});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[5]);
    st32(r[15] + 4, r[6]);
    r[11] = r[4];
    const Nearest n = nearest_player(ctx, tm, r[11], 0x0602B100);
    block(ctx, tm, {0x0602B126, 0x0602B12C, 8});
    if (n.distance == kNoDistance) {
        block(ctx, tm, {0x0602B12E, 0x0602B130, 3});
        r[0] = 0;
    } else {
        block(ctx, tm, {0x0602B132, 0x0602B146, 24});
        // The cap keeps the halfword positive when read as signed: 0x9000 is stored as 0x7FFF.
        st16(ld32(r[15]), n.distance > kLongestDistance ? kLongestDistance : n.distance);
        // The push lowers r15 by 4, so the direction address is now at r15 and the next store
        // lands on the old distance address, which is no longer needed. The extra word is dropped
        // after the direction is written.
        push(ctx, ld32(r[15] + 4));
        const u32 q = player_position(n.player);
        st32(r[15] + 4, q);
        direction_word(ctx, tm, ld32(q) - ld32(r[11]), ld32(q + 4) - ld32(r[11] + 4), ld32(r[15]),
                       0x0602B15E);
        r[15] += 4;
        block(ctx, tm, {0x0602B168, 0x0602B176, 16});
        r[0] = kObjectTable + (kShipSlot0 + n.player) * kObjectSlotSize;
    }
    block(ctx, tm, {0x0602B178, 0x0602B18E, 26});
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The target is a pair of signed halfwords, so each is converted before the object's 32-bit
// coordinate is subtracted. The distance is stored as its low 16 bits, with no cap.
void f_0602B1B8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B1B8);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B1B8, 0x0602B1CA, 20});
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[6]);
    st32(r[15] + 4, r[5]);
    r[14] = r[4];
    r[4] = r[14] + enemy_slot::kTargetUnits;
    r[5] = r[14] + kX;
    polled_call(ctx, tm, f_06004460, 0x0602B1CE);
    block(ctx, tm, {0x0602B1CE, 0x0602B1D4, 8});
    st16(ld32(r[15] + 4), r[0]);
    const u32 ty =
        whole_units_via_doubles(ctx, tm, f_060571A4, lds16(r[14] + enemy_slot::kTargetUnits + 2), 0x0602B1D6);
    block(ctx, tm, {0x0602B1F4, 0x0602B1FA, 8});
    // The y difference waits in r8 while x is converted by a second call, which is why r8 is saved
    // on entry.
    r[8] = ty - ld32(r[14] + kY);
    const u32 tx =
        whole_units_via_doubles(ctx, tm, f_060571A4, lds16(r[14] + enemy_slot::kTargetUnits), 0x0602B1FC);
    block(ctx, tm, {0x0602B21A, 0x0602B220, 8});
    direction_word(ctx, tm, tx - ld32(r[14] + kX), r[8], ld32(r[15]), 0x0602B224);
    block(ctx, tm, {0x0602B22C, 0x0602B23A, 16});
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Same outputs as f_0602B1B8, but kTargetPoint already holds 32-bit coordinates, so they are
// subtracted directly.
void f_0602B240(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B240);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B240, 0x0602B252, 20});
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[6]);
    st32(r[15] + 4, r[5]);
    r[14] = r[4];
    r[4] = r[14] + enemy_slot::kTargetPoint;
    r[5] = r[14] + kX;
    polled_call(ctx, tm, f_060044B6, 0x0602B256);
    block(ctx, tm, {0x0602B256, 0x0602B26C, 26});
    st16(ld32(r[15] + 4), r[0]);
    direction_word(ctx, tm, ld32(r[14] + enemy_slot::kTargetPoint) - ld32(r[14] + kX),
                   ld32(r[14] + enemy_slot::kTargetPoint + 4) - ld32(r[14] + kY), ld32(r[15]), 0x0602B270);
    block(ctx, tm, {0x0602B27A, 0x0602B288, 16});
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Takes a slot, not a point, and returns the full 32-bit distance. A result of 0 stands for no
// player in play as well as for a measured distance of 0.
void f_0602B2A8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B2A8);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B2A8, 0x0602B2BC, 24});
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    const Nearest n = nearest_player(ctx, tm, ld32(r[15]) + kX, 0x0602B2BE);
    block(ctx, tm, {0x0602B2E4, 0x0602B2EA, 8});
    r[0] = n.distance == kNoDistance ? 0 : n.distance;
    block(ctx, tm, {0x0602B2EC, 0x0602B2FE, 22});
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

void f_0602B306(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B306);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B306, 0x0602B30C, 8});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    polled_call(ctx, tm, f_0602AFB6, 0x0602B310);
    block(ctx, tm, {0x0602B310, 0x0602B312, 3});
    const u32 ship = r[0];
    st32(r[14] + enemy_slot::kTargetShip, ship);
    if (ship != 0) {
        block(ctx, tm, {0x0602B314, 0x0602B322, 18});
        // Memory is big-endian, so a halfword read at the start of a 16.16 coordinate gives its
        // whole part: 0x00A08000 yields 0x00A0, or 160.
        st16(r[14] + enemy_slot::kTargetUnits, ld16(ship + kX));
        st16(r[14] + enemy_slot::kTargetUnits + 2, ld16(ship + kY));
    } else {
        block(ctx, tm, {0x0602B324, 0x0602B328, 5});
        for (u32 k = 0; k < 2; k++) {
            const u32 rnd = random_number(ctx, tm, 0x0602B32C + 14 * k);
            block(ctx, tm, {0x0602B32C + 14 * k, 0x0602B336 + 14 * k, 12});
            // With no ship to aim at, x and then y get a random value from -256 to 255: low bits 0
            // give -256 and 0x1FF gives 255.
            st16(r[14] + enemy_slot::kTargetUnits + 2 * k, (rnd & 0x1FF) - 256);
        }
    }
    block(ctx, tm, {0x0602B348, 0x0602B34E, 8});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
