// The players' step of a frame of play: both players' frame routines unless
// the play has stopped, the pause prompt while a countdown halts the game,
// and the menu input repeat, run as the step's own copy of that routine.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_060193B8{module, 0x060193B8, f_060193B8, 30};

namespace {
using namespace ships;
constexpr u32 kPromptVariant = 1;
constexpr u32 kRepeatWait = 16;
constexpr u32 kRepeatEvery = 2;

struct RepeatBytes {
    u32 held, previous, counter, repeat;
};
constexpr RepeatBytes kRepeat[2] = {{kPadHeld, kPadPrevious, pad::kCounter1, kRepeat1},
                                    {kPlayer2Held, pad::kPrevious2, pad::kCounter2, kRepeat2}};

void repeat_step(const RepeatBytes& b) {
    const u32 held = ld8(b.held);
    if (held == 0 || held != ld8(b.previous)) {
        st8(b.counter, kRepeatWait);
        st8(b.previous, held);
        return;
    }
    const u32 left = (ld8(b.counter) - 1) & 0xFF;
    st8(b.counter, left);
    if (left == 0) {
        st8(b.repeat, held);
        st8(b.counter, kRepeatEvery);
    } else {
        st8(b.previous, held);
    }
}
} // namespace

namespace ships {
void input_repeat(SH2Context& ctx) {
    ctx.r[15] -= 4;
    st8(kRepeat1, ld8(kPlayer1Pressed));
    st8(kRepeat2, ld8(kPlayer2Pressed));
    repeat_step(kRepeat[0]);
    st32(ctx.r[15], ld8(kPlayer2Held));
    repeat_step(kRepeat[1]);
    ctx.r[15] += 4;
    rts(ctx);
}
} // namespace ships

void f_060193B8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060193B8);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    if ((ld16(player::kShipWord) & player::kStopped) != 0) {
        ctx.pr = pop(ctx);
        return rts(ctx);
    }
    r[4] = 0;
    polled_call(ctx, tm, f_06018C54, 0x060193C8);
    r[4] = 1;
    polled_call(ctx, tm, f_06018C54, 0x060193CC);
    if ((ld16(player::kShipWord) & player::kPauseBit) != 0) {
        r[4] = kFirmwareStatusBuffer;
        service_call(ctx, tm, kInPlayService, 0x060193E2);
        weapons::call1(ctx, tm, f_0601FA84, kPromptVariant, 0x060193E8);
    }
    ctx.pr = pop(ctx);
    branch_poll(ctx, tm);
    input_repeat(ctx);
}

} // namespace p_stv
