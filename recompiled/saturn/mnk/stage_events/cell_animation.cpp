// The event-script object's cell animation: each step copies the next frame of
// pattern data over the same characters in VDP2 memory and waits for the copy
// inside the call. A run that was not positive stays negative, and the same
// frame is then copied again at every later step, as the game has it.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/event_commands.h"

namespace p_mnk {

Routine r_06038B04{module, 0x06038B04, f_06038B04, 89};

void f_06038B04(SH2Context& ctx) {
    using namespace cell_anim;
    const Timing tm = helper_entry(ctx, r_06038B04);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x06038B04, 0x06038B12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    const u32 countdown = ld16(s + kCountdown);
    if (countdown != 0) {
        st16(s + kCountdown, countdown - 1);
        return leave();
    }
    block_at(ctx, tm, 0x06038B14, 0x06038B28);
    st32(s + kCopying, ld32(s + kNext));
    event_commands::copy_and_wait(ctx, tm, ld32(s + kDestination), ld32(s + kCopying), ld32(s + kFrameSize),
                                  0x06038B2C, 0x06038B32);
    block_at(ctx, tm, 0x06038B36, 0x06038B4C);
    st16(s + kCountdown, ld16(s + kDelay));
    const u32 left = (ld16(s + kFramesLeft) - 1) & 0xFFFF;
    st16(s + kFramesLeft, left);
    if (i16(left) > 0) {
        const u32 size = ld32(s + kFrameSize), next = ld32(s + kNext);
        st32(s + kNext, (ld16(s + kPingPong) & 1) ? next - size : next + size);
        return leave();
    }
    const u32 repeats = ld16(s + kRepeats);
    if (repeats == 0) return leave();
    st16(s + kFramesLeft, ld16(s + kRunFrames));
    const u32 ping_pong = ld16(s + kPingPong);
    if (ping_pong != 0)
        st16(s + kPingPong, ping_pong ^ 1);
    else
        st32(s + kNext, ld32(s + kFirst));
    st16(s + kRepeats, repeats - 1);
    leave();
}

} // namespace p_mnk
