// The end of a game: both players' plays are offered to the ranking (player
// 2's after player 1's), then each play's place is looked up by its play
// identity (the record's first ten bytes) in the final list; a place taken
// marks the player in the ship word and saves the ranking.
#include "recompiled/arcade/stv/core_modes/core_modes.h"

namespace p_stv {

Routine r_060055DC{module, 0x060055DC, f_060055DC, 45};
Routine r_0600577C{module, 0x0600577C, f_0600577C, 88};

namespace {
bool same_play(u32 a, u32 b) {
    for (u32 k = 0; k < 4; k++)
        if (ld8(a + k) != ld8(b + k)) return false;
    return ld32(a + record::kScore) == ld32(b + record::kScore) &&
           ld16(a + record::kPlayTime) == ld16(b + record::kPlayTime);
}
} // namespace

void f_060055DC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060055DC);
    push(ctx, ctx.r[14]);
    const u32 rec = ctx.r[4];
    ctx.r[0] = 0xFFFFFFFF;
    for (u32 i = 0; i < kRankingEntries; i++) {
        if (same_play(rec, kRankingTable + kRecordSize * i)) {
            ctx.r[0] = i;
            break;
        }
        if (i + 1 < kRankingEntries) branch_poll(ctx, tm);
    }
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_0600577C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0600577C);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 player2 = kPlayRecords + kRecordSize;
    if (ld8(kPlayRecords) & record::kInUse) {
        r[4] = kPlayRecords;
        polled_call(ctx, tm, f_06005524, 0x0600578E);
    }
    if (ld8(player2) & record::kInUse) {
        r[4] = player2;
        polled_call(ctx, tm, f_06005524, 0x0600579C);
    }
    st16(kShipWord, ld16(kShipWord) & 0xFFF3);
    st8(kRankingPlaces + 1, 0xFF);
    st8(kRankingPlaces, 0xFF);
    struct Player {
        u32 record, place, bit, ret;
    };
    for (const Player& pl : {Player{kPlayRecords, kRankingPlaces, kPlayer1Placed, 0x060057BE},
                             Player{player2, kRankingPlaces + 1, kPlayer2Placed, 0x060057DE}}) {
        if ((ld8(pl.record) & record::kInUse) == 0) continue;
        r[4] = pl.record;
        polled_call(ctx, tm, f_060055DC, pl.ret);
        st8(pl.place, r[0]);
        if (i32(lds8(pl.place)) >= 0) st16(kShipWord, ld16(kShipWord) | pl.bit);
    }
    r[0] = ld16(kShipWord);
    ctx.pr = pop(ctx);
    if ((r[0] & (kPlayer1Placed | kPlayer2Placed)) != 0) return jump(ctx, f_06004D92);
    rts(ctx);
}

} // namespace p_stv
