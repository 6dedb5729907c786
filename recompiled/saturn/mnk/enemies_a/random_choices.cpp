// A random number from a half-open range, and the choice of a player's ship:
// the nearest one in play (player 1 wins a tie) or any one in play, picked by
// the generator's low bit when both are. No player in play gives 0.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/startup/distances.h"

namespace p_mnk {

// Offers a ranged random number and two ways to pick a ship. Both ship pickers look at the
// presence bytes of the two players and return an object slot address in r0, with 0 as the answer
// callers must check for. f_0602AFB6 measures distances from the slot in r4, while f_0602B05A
// needs no input and goes by how many players are in play. Each routine restores the stack and the
// registers it pushed before returning.
Routine r_0602AF8E{module, 0x0602AF8E, f_0602AF8E, 20};
Routine r_0602AFB6{module, 0x0602AFB6, f_0602AFB6, 65};
Routine r_0602B05A{module, 0x0602B05A, f_0602B05A, 71};

namespace {
constexpr u32 kNoDistance = 0xFFFFFFFF;
constexpr u32 kPlayers = 2;
} // namespace

// Takes the lower end in r4 and the upper in r5, and adds the remainder by the span to the lower
// end. For 10 and 15 the span is 5, so a random 17 leaves 2 and gives 12; 15 itself cannot come
// out. The ends must differ, as a span of zero has no remainder.
void f_0602AF8E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AF8E);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AF8E, 0x0602AF9C, 17});
    push(ctx, ctx.pr);
    r[15] -= 8;
    // Both values are kept on the stack because the generator and the division are calls that may
    // reuse r4 and r5.
    st32(r[15], r[4]);
    st32(r[15] + 4, r[5] - r[4]);
    const u32 rnd = random_number(ctx, tm, 0x0602AFA0);
    block(ctx, tm, {0x0602AFA0, 0x0602AFA6, 8});
    const u32 rem = remainder(ctx, tm, rnd, ld32(r[15] + 4), 0x0602AFAA);
    block(ctx, tm, {0x0602AFAA, 0x0602AFB4, 13});
    r[0] = ld32(r[15]) + rem;
    r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0602AFB6(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AFB6);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AFB6, 0x0602AFD4, 30});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    r[14] = kNoDistance; // best distance
    r[13] = 0;           // best player
    for (r[12] = 0; (r[12] & 0xFFFF) < kPlayers; r[12]++) {
        block(ctx, tm, {0x0602AFD6, 0x0602AFDE, 11});
        if (ld8(kPlayerPresent + r[12]) != 0) {
            block(ctx, tm, {0x0602AFE0, 0x0602AFEE, 17});
            r[4] = ld32(r[15]) + helper_slot::kX;
            r[5] = kPlayerPositions + 12 * r[12];
            polled_call(ctx, tm, f_060044B6, 0x0602AFF2);
            block(ctx, tm, {0x0602AFF2, 0x0602AFF6, 5});
            // The comparison is unsigned, so the starting 0xFFFFFFFF loses to a smaller distance,
            // and strict, so equal distances keep the earlier player.
            if (r[0] < r[14]) {
                block(ctx, tm, {0x0602AFF8, 0x0602AFFA, 2});
                r[14] = r[0];
                r[13] = r[12];
            }
        }
        block(ctx, tm, {0x0602AFFC, 0x0602B002, 8});
        if (r[12] + 1 < kPlayers) branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0602B004, 0x0602B00A, 8});
    // The distance has to decide this, because r13 is 0 both when nobody was found and when the
    // first player is nearest.
    if (r[14] == kNoDistance) {
        block(ctx, tm, {0x0602B00C, 0x0602B00E, 3});
        r[0] = 0;
    } else {
        block(ctx, tm, {0x0602B010, 0x0602B01C, 14});
        r[0] = kObjectTable + (kShipSlot0 + r[13]) * kObjectSlotSize;
    }
    block(ctx, tm, {0x0602B01E, 0x0602B034, 26});
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0602B05A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B05A);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B05A, 0x0602B072, 30});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    // The first of these words is read back below to test the first player's presence byte.
    st32(r[15], kPlayerPresent);
    st32(r[15] + 4, kPlayerPresent);
    r[14] = 0; // players in play
    // r4 walks the addresses of the presence bytes themselves, not player indices; any nonzero
    // byte counts as one player.
    for (r[4] = kPlayerPresent; r[4] < kPlayerPresent + kPlayers; r[4]++) {
        block(ctx, tm, {0x0602B074, 0x0602B07C, 11});
        if (ld8(r[4]) != 0) r[14]++;
        block(ctx, tm, {0x0602B07E, 0x0602B080, 3});
        if (r[4] + 1 < kPlayerPresent + kPlayers) branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0602B082, 0x0602B088, 9});
    if (r[14] == 0) {
        block(ctx, tm, {0x0602B08A, 0x0602B08C, 3});
        r[0] = 0;
    } else if (r[14] == 1) {
        block(ctx, tm, {0x0602B0A0, 0x0602B0C0, 32});
        // Exactly one player is in play here, so if the first byte is zero it must be the second.
        const u32 p = ld8(ld32(r[15])) != 0 ? 0 : 1;
        r[0] = kObjectTable + (kShipSlot0 + p) * kObjectSlotSize;
    } else {
        block(ctx, tm, {0x0602B0C2, 0x0602B0CA, 10});
        // The generator is called only when both are in play, so the other cases leave its
        // sequence where it was.
        const u32 p = random_number(ctx, tm, 0x0602B0CE) & 1;
        block(ctx, tm, {0x0602B0CE, 0x0602B0DA, 16});
        r[0] = kObjectTable + (kShipSlot0 + p) * kObjectSlotSize;
    }
    block(ctx, tm, {0x0602B0DC, 0x0602B0E6, 12});
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
