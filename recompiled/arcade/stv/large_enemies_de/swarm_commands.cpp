// The group commands that the game's data sends to a running swarm: members
// of a kind sent to their death, the waves stopped, the overlay-release flag
// switched and the larger member sizes taken out of later waves.
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"

namespace p_stv {

Routine r_0603E1D2{module, 0x0603E1D2, f_0603E1D2, 255};
Routine r_0603E3D0{module, 0x0603E3D0, f_0603E3D0, 34};

namespace {
using namespace large_enemies_de;

constexpr u32 kToggleCode = 0x1000, kStopCode = 0xC0, kRaiseBit = 0x0100;
constexpr u32 kFirstKind = 0xC1, kLastKind = 0xC4;
constexpr u32 kMemberFirstSlot = 208, kMemberSlots = 48, kControllerSearch = 64;

u32 slot_at(u32 n) { return kObjectTable + kObjectSlotSize * n; }

// Every recorded spawn entry's lowest member index raised by the bits of c.
void raise_lowest(SH2Context& ctx, const Timing& tm, u32 c) {
    for (u32 i = 0; i32(i) < i32(exts16(ld16(kGroupEntryCount))); i++) {
        if (i != 0) branch_poll(ctx, tm);
        const u32 flags = kSpawnEntries + kSpawnEntryBytes * i + spawn_entry::kFlags;
        st16(flags, ld16(flags) | (c & 15));
    }
}
} // namespace

void f_0603E1D2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603E1D2);
    const u32 c = exts16(ctx.r[4]);
    if (c == kToggleCode) {
        st16(kSpawnEntries + spawn_entry::kFlags, ld16(kSpawnEntries + spawn_entry::kFlags) ^ kToggleCode);
        rts(ctx);
        return;
    }
    const u32 low = c & 0xFF;
    if (c == 0 || (low >= kFirstKind && low <= kLastKind)) {
        for (u32 n = kMemberFirstSlot; n < kMemberFirstSlot + kMemberSlots; n++) {
            if (n != kMemberFirstSlot) branch_poll(ctx, tm);
            const u32 s = slot_at(n), kind = ld8(s + object::kKind);
            const bool match = c == 0 ? kind >= kFirstKind && kind <= kLastKind : kind == low;
            if (match && ld8(s + object::kPhase) == 1) {
                st16(s + member::kCrowd, 0);
                st8(s + object::kPhase, 2);
            }
        }
    } else if (c == kStopCode) {
        st16(kGroupEntryCount, 0);
        for (u32 n = kMemberFirstSlot; n < kMemberFirstSlot + kControllerSearch; n++) {
            if (n != kMemberFirstSlot) branch_poll(ctx, tm);
            if (ld8(slot_at(n) + object::kKind) == kStopCode) {
                st16(slot_at(n) + member::kLaunch, 0);
                break;
            }
        }
    }
    if ((c & kRaiseBit) != 0) raise_lowest(ctx, tm, c);
    rts(ctx);
}

void f_0603E3D0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603E3D0);
    const i32 c = i32(exts16(ctx.r[4]));
    if (c >= i32(kFirstKind) && c <= i32(kLastKind) - 1) raise_lowest(ctx, tm, u32(c));
    rts(ctx);
}

} // namespace p_stv
