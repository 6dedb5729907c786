// A flying ship's hit intake: a hit taken while the ship blinks is absorbed,
// one taken otherwise starts the blink and is reported; either way the ship
// is entered as a target in this frame's hit list.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

Routine r_0601AF42{module, 0x0601AF42, f_0601AF42, 72};

namespace {
using namespace ships;
constexpr u32 kShipHitKind = 0xA5;
constexpr u32 kNormalEntryByte = 2, kFlaggedEntryByte = 4;
} // namespace

void f_0601AF42(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601AF42);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11});
    const u32 s = r[4];
    r[14] = s;
    st16(kHeldButtons, ld16(kHeldButtons) & 0xFFFE);
    r[11] = 0;
    if (ld16(s + slot::kHitWord) != 0) {
        if (ld8(s + slot::kFlash) == 0) {
            st8(s + slot::kFlash, ld8(s + slot::kHitFrames));
            r[11] = 0xFFFFFFFF;
        }
        st16(s + slot::kHitWord, 0);
    }
    branch_poll(ctx, tm);
    st8(s + slot::kHitMask, kShipHitKind);
    const u32 p = current_player();
    u32 box;
    if ((ld16(kPlayerFlagBits + 2 * p) & ld16(kPlayOptionFlags)) != 0) {
        st8(s + slot::kDamage, kFlaggedEntryByte);
        box = ld32(kFlaggedHitBoxes + 4 * p);
    } else {
        st8(s + slot::kDamage, kNormalEntryByte);
        box = ld32(kNormalHitBoxes + 4 * p);
    }
    r[4] = s;
    r[5] = box;
    polled_call(ctx, tm, f_060265A0, 0x0601AFB6);
    st8(r[14] + slot::kStruck, 0);
    r[0] = r[11];
    frame.ret();
}

} // namespace p_stv
