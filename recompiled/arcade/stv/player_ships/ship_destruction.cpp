// The end of a destroyed ship: its player's weapon objects are swept from the
// player's slot range when the ship is hit, and a burst of objects is thrown
// out when its sequence is over.
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

Routine r_060158D8{module, 0x060158D8, f_060158D8, 41};
Routine r_06017684{module, 0x06017684, f_06017684, 90};

namespace {
using namespace ships;
constexpr u32 kBurstEntries = 5;
constexpr u32 kBurstFirstSlot = 256;
constexpr u32 kBurstSlots = 128;
constexpr u32 kSweptSlots = 84;
constexpr u32 kEntrySize = 16;
constexpr u32 kAimed = 0x0100;

namespace entry {
constexpr u32 kHandler = 0;
constexpr u32 kOffsetX = 4; // signed words, whole units
constexpr u32 kOffsetY = 6;
constexpr u32 kOffsetZ = 8;
constexpr u32 kDirection = 10;
constexpr u32 kWord112 = 12;
constexpr u32 kWord114 = 14;
} // namespace entry

bool swept(u32 k) {
    return k == 5 || k == 6 || k == 7 || k == kind::kLockObject;
}
} // namespace

// The list walk is the list spawner's own body, which ends this routine.
void f_060158D8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060158D8);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11, 10, 9});
    const u32 ship = r[4];
    for (u32 e = 0; e < kBurstEntries; e++) {
        const u32 bits = random(ctx, tm, 0x060158EA + 2 * e);
        st16(kBurstList + kEntrySize * e + entry::kDirection, ld16(kBurstDirections + 2 * (bits & 31)));
        if (e + 1 < kBurstEntries) branch_poll(ctx, tm);
    }
    const u32 parent = ship + slot::kRecord;
    const u32 aimed = exts8(direct_on(ctx, tm, f_0602E5F8, parent, 0x06015900));
    u32 last = 0;
    for (u32 e = kBurstList;; e += kEntrySize) {
        const u32 handler = ld32(e + entry::kHandler);
        if (handler == 0) break;
        r[4] = handler;
        r[5] = kBurstFirstSlot;
        r[6] = kBurstSlots;
        const u32 made = direct(ctx, tm, f_06005D8C, 0x06015910);
        if (made == 0) {
            r[0] = 0;
            return frame.ret();
        }
        st32(made + slot::kX, ld32(parent + 36) + (exts16(ld16(e + entry::kOffsetX)) << 16));
        st32(made + slot::kY, ld32(parent + 40) + (exts16(ld16(e + entry::kOffsetY)) << 16));
        st32(made + slot::kZ, ld32(parent + 44) + (exts16(ld16(e + entry::kOffsetZ)) << 16));
        const u32 w = ld16(e + entry::kDirection);
        u32 direction = (w & 0xFF) << 8;
        if (w & kAimed) direction += aimed << 8;
        st16(made + slot::kDirection, direction);
        st16(made + slot::kWord112, ld16(e + entry::kWord112));
        st16(made + slot::kWord114, ld16(e + entry::kWord114));
        last = made;
        branch_poll(ctx, tm);
    }
    r[0] = last;
    frame.ret();
}

// Only the kind byte changes: the runner skips free slots, so the removed
// objects simply stop.
void f_06017684(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06017684);
    const u32 first = lds16(kPlayerSlotRanges + 2 * ctx.r[4]);
    u32 s = kObjectTable + kObjectSlotSize * first;
    for (u32 k = 0; k < kSweptSlots; k++, s += kObjectSlotSize) {
        if (swept(ld8(s + object::kKind))) st8(s + object::kKind, 0);
        if (k + 1 < kSweptSlots) branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_stv
