// The start of a stage's play: each player in the game gets the ship object
// in the fixed slot 14 or 15, with a start word telling the control handler
// the ship, the player and whether the stage is the game's first.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_06018A58{module, 0x06018A58, f_06018A58, 106};

namespace {
using namespace ships;
constexpr u32 kLaterStage = 0x34;
constexpr u32 kSecondLoop = 0x14;
constexpr u32 kPlayer1Out = 0x0011;
constexpr u32 kPlayer2Out = 0x0022;

u32 start_flags() {
    if (demo_play()) return 0;
    const u32 stage = ld32(kStageCounter);
    const bool opening = ld32(kStartStageSwitch) != 0 ? stage == ld8(kStageSelectBytes) : stage == 0;
    if (!opening) return kLaterStage;
    return ld32(kLoopCounter) != 0 ? kSecondLoop : 0;
}
} // namespace

void f_06018A58(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06018A58);
    u32* r = ctx.r;
    Frame frame(ctx, {14}, 4);
    const u32 merged = r[4];
    st32(frame.base(), merged);
    const u32 flags = start_flags();
    if ((ld16(player::kShipWord) & kPlayer1Out) == 0) {
        r[4] = kShipHandler;
        r[5] = kPlayerSlot;
        r[6] = ld8(kShipBytes) << 8 | ld32(frame.base()) | flags;
        polled_call(ctx, tm, f_06005F38, 0x06018AD2);
        weapons::call1(ctx, tm, f_0601FD3E, 0, 0x06018ADA);
    }
    if ((ld16(player::kShipWord) & kPlayer2Out) == 0) {
        r[4] = kShipHandler;
        r[5] = kPlayerSlot + 1;
        r[6] = ld8(kShipBytes + 1) << 8 | ld32(frame.base()) | flags | 1;
        polled_call(ctx, tm, f_06005F38, 0x06018B00);
        r[4] = 1;
        branch_poll(ctx, tm);
        return frame.tail(f_0601FD3E);
    }
    frame.ret();
}

} // namespace p_stv
