// What a struck item container releases: the rich list 0 with a chance that
// grows with the drops since it last came and with empty bomb stocks, else
// list 2, each entry thrown in a fresh random direction.
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

Routine r_06015880{module, 0x06015880, f_06015880, 44};
Routine r_0601592A{module, 0x0601592A, f_0601592A, 103};

namespace {
using namespace ships;
constexpr u32 kDropEntries = 7;
constexpr u32 kEntrySize = 16;
constexpr u32 kEntryDirection = 10;
constexpr u32 kCounterCap = 7;
constexpr u32 kNoBombsBonus = 8;
constexpr u32 kChanceCeiling = 100;
constexpr u32 kRollRange = 100;
constexpr u32 kRichList = 0;
constexpr u32 kPlainList = 2;
constexpr u32 kDropFirstSlot = 256;
constexpr u32 kDropSlots = 128;
} // namespace

void f_06015880(SH2Context& ctx) {
    core_entry(ctx, r_06015880);
    u32 sum = 0;
    for (u32 p = 0; p < 2; p++)
        if (ld8(kPresence + p) != 0) sum += lds8(kBombs + p);
    ctx.r[0] = sum;
    rts(ctx);
}

void f_0601592A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601592A);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11});
    const u32 box = r[4];
    // One number feeds all seven directions, four bits apart.
    const u32 bits = random(ctx, tm, 0x06015940);
    for (u32 k = 0; k < kDropEntries; k++) {
        st16(kDropLists + kEntrySize * k + kEntryDirection,
             ld16(kBurstDirections + 2 * ((bits >> (4 * k)) & 31)));
        if (k + 1 < kDropEntries) branch_poll(ctx, tm);
    }
    const u32 c = lds16(kContainerDropCounter);
    const u32 index = i32(c) >= i32(kCounterCap) ? kCounterCap : c;
    u32 chance = lds8(kDropChances + index);
    st16(kContainerDropCounter, c + 1);
    if (direct(ctx, tm, f_06015880, 0x06015990) == 0) {
        chance += kNoBombsBonus;
        if (i32(chance) >= i32(kChanceCeiling)) chance = kChanceCeiling;
    }
    const u32 roll = unsigned_remainder(ctx, tm, random(ctx, tm, 0x060159A4), kRollRange, 0x060159AC);
    // Unsigned: a negative chance always wins.
    u32 list = kPlainList;
    if (roll <= chance) {
        list = kRichList;
        st16(kContainerDropCounter, 0);
    }
    r[4] = box + slot::kRecord;
    r[5] = kDropLists + kEntrySize * list;
    r[6] = kDropFirstSlot;
    r[7] = kDropSlots;
    branch_poll(ctx, tm);
    frame.tail(f_0602EBDC);
}

} // namespace p_stv
