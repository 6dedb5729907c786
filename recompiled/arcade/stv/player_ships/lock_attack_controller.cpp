// The lock-attack controller: while any attack object of its player's lock
// range is left it animates the player's graphics item in VDP1 memory; when
// the last is gone it gives the player's special weapon back and ends.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

Routine r_06017738{module, 0x06017738, f_06017738, 87};

namespace {
using namespace ships;
constexpr u32 kLockRangeSlots = 24;
constexpr u32 kSpriteSet = 2;
constexpr u32 kPlayerWord = slot::kWord116;
} // namespace

void f_06017738(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06017738);
    u32* r = ctx.r;
    Frame frame(ctx, {14});
    const u32 controller = r[4];
    const u32 p = ld16(controller + kPlayerWord);
    switch (ld8(controller + object::kPhase)) {
    case 0:
        st8(controller + object::kKind, kind::kLockController);
        st32(controller + slot::kPatternData, ld32(kPlayerPatternData + 4 * p));
        st16(controller + slot::kPattern, 1);
        r[4] = controller + slot::kRecord;
        r[5] = ld32(kPlayerScripts + 4 * p);
        direct(ctx, tm, f_060141CC, 0x0601776A);
        r[4] = controller;
        r[5] = kSpriteSet;
        r[6] = ld16(kPlayerItems + 2 * p);
        direct(ctx, tm, f_060154D6, 0x0601777C);
        st8(controller + object::kPhase, 1);
        return frame.ret();
    case 1:
        r[4] = kind::kLockObject;
        r[5] = lds16(kShotSlotRanges + 2 * p);
        r[6] = kLockRangeSlots;
        if (direct(ctx, tm, f_060139F4, 0x0601779A) == 0) {
            st16(player::kShipWord, ld16(player::kShipWord) & ~ld16(kSpecialBits + 2 * p));
            free_slot(controller);
            return frame.ret();
        }
        library::on(ctx, tm, f_0601417A, controller + slot::kRecord, 0x060177C4);
        r[4] = controller;
        branch_poll(ctx, tm);
        return frame.tail(f_060155A8);
    default:
        return frame.ret();
    }
}

} // namespace p_stv
