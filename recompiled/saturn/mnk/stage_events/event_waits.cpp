// Event commands that hold the script: countdowns from the frame they are
// reached, which always give up the rest of the frame, and waits on the
// object's own script clock, which go on at once once their time has passed.
#include "recompiled/saturn/mnk/stage_events/event_commands.h"

namespace p_mnk::event_commands {

namespace {
using namespace event_slot;

// The low 16 bits of a signed 16 x 16 product, as MULS.W leaves them in MACL.
u32 times_sixty(SH2Context& ctx, u32 word) {
    ctx.macl = u32(i32(i16(word)) * 60);
    return ctx.macl & 0xFFFF;
}

Exit countdown(SH2Context& ctx, bool seconds) {
    const u32 s = ctx.r[13], e = ctx.r[14];
    if (ld16(s + kWaitFlag) == 0) {
        st16(s + kWaitFlag, ctx.r[5]);
        st16(s + kWaitCount, seconds ? times_sixty(ctx, ld16(e + 2)) : ld16(e + 2));
    }
    const u32 count = ld16(s + kWaitCount);
    if (count != 0) {
        const u32 left = (count - 1) & 0xFFFF;
        st16(s + kWaitCount, left);
        if (left != 0) return Exit::frame_end;
    }
    st16(s + kWaitFlag, ctx.r[12]);
    st32(s + kScript, e + 4);
    return Exit::frame_end;
}

Exit until(SH2Context& ctx, const Timing& tm, u32 size) {
    const u32 s = ctx.r[13], e = ctx.r[14];
    if (ld16(s + kWaitFlag) == 0) {
        st16(s + kWaitFlag, ctx.r[5]);
        u32 target = times_sixty(ctx, ld16(e + 2));
        if (size == 8) target = exts16(target) + ld32(e + 4);
        st16(s + kWaitCount, target);
    }
    if (i16(ld16(s + kScriptClock)) < i16(ld16(s + kWaitCount))) return Exit::frame_end;
    st16(s + kWaitFlag, ctx.r[12]);
    return advance(ctx, tm, size);
}
} // namespace

Exit wait_frames(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x06037B7E, 0x06037BC8);
    return countdown(ctx, false);
}
Exit wait_seconds(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x06037BC8, 0x06037C16);
    return countdown(ctx, true);
}
Exit wait_until_second(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x06037C6A, 0x06037CAE);
    return until(ctx, tm, 4);
}
Exit wait_until_time(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x06037CAE, 0x06037CFC);
    return until(ctx, tm, 8);
}

} // namespace p_mnk::event_commands
