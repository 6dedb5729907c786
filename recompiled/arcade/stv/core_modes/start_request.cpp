// Whether a player asks to start: a start button pressed in this frame that
// the credit state allows, or else the firmware's start event of this frame.
#include "recompiled/arcade/stv/core_modes/core_modes.h"

namespace p_stv {

Routine r_0600600C{module, 0x0600600C, f_0600600C, 58};

namespace {
bool button_start(u32 flags, u32 p1, u32 p2) {
    const u32 any = (p1 | p2) & kStartButton;
    if (flags & 0x01) return any != 0;
    const bool shared = (flags & 0x04) == 0 || (flags & 0x18) == 0;
    if (shared) return ld8(kCreditRecord + credit::kPlayer1Start) == credit::kMayStart && any != 0;
    if (ld8(kCreditRecord + credit::kPlayer1Start) == credit::kMayStart && (p1 & kStartButton) != 0)
        return true;
    return ld8(kCreditRecord + credit::kPlayer2Start) == credit::kMayStart && (p2 & kStartButton) != 0;
}
} // namespace

void f_0600600C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0600600C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[4] = kCreditRecord;
    service_call(ctx, tm, service::kCredit, 0x0600601C);
    const u32 flags = ld8(kCreditRecord + credit::kCoinMode);
    r[14] = flags;
    const u32 p1 = ld8(kPlayer1Pressed), p2 = ld8(kPlayer2Pressed);
    const bool start = button_start(flags, p1, p2) || ld8(kStartEventByte) != 0;
    r[0] = start ? 0 : 0xFFFFFFFF;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
