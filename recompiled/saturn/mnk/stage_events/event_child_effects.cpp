// Event commands that change a numbered child: its sound code and cell base,
// a tile block's cell animation, a caption's erasing pass, the turn of an
// idle child into a rectangle wipe, and its removal. None of them looks at the
// child's kind; the busy tests are their only refusals.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/stage_events/event_commands.h"

namespace p_mnk::event_commands {

namespace {
using namespace event_child;

void call_child(SH2Context& ctx, const Timing& tm, u32 child, u32 ret) {
    ctx.r[4] = child;
    polled_via(ctx, tm, ld32(child + slot::kHandler), ret);
}
} // namespace

Exit set_child_sound(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06037EDE, 0x06037F36);
    if (const u32 c = find_event_child(ctx, tm, ld16(e + 4))) st16(c + kSound, ld16(e + 6));
    return advance(ctx, tm, 8);
}

Exit set_child_cell_base(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06037F84, 0x06037FC8);
    if (const u32 c = find_event_child(ctx, tm, ld16(e + 4))) st16(c + kCell, ld16(e + 6));
    return advance(ctx, tm, 8);
}

Exit start_child_cell_animation(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06037E30, 0x06037ECE);
    const u32 c = find_event_child(ctx, tm, ld16(e + 12));
    if (c != 0 && ld16(c + cell_anim::kFramesLeft) == 0) {
        st32(c + cell_anim::kDestination, ctx.r[10] + ld16(e + 2) * 32);
        st32(c + cell_anim::kFirst, ld32(e + 4));
        st32(c + cell_anim::kNext, ld32(e + 4));
        st16(c + cell_anim::kDelay, ld16(e + 8));
        st16(c + cell_anim::kChildRunFrames, ld16(e + 10));
        st16(c + cell_anim::kFramesLeft, ld16(e + 10));
        st16(c + cell_anim::kRepeats, ld16(e + 14) & 0x7FFF);
        st16(c + cell_anim::kPingPong, ld16(e + 14) & 0x8000);
    }
    return advance(ctx, tm, 16);
}

Exit erase_caption_child(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x0603801C, 0x06038092);
    const u32 c = find_event_child(ctx, tm, ld16(e + 2));
    if (c != 0 && ld16(c + kState) == 0) {
        st16(c + kWidth, ld16(c + kWidth) | 0x10);
        st32(c + kText, ld32(e + 4));
        st16(c + kPause, 0);
        st16(c + kBlinks, 1);
        st16(c + kParity, 1);
        st16(c + kState, 1);
    }
    return advance(ctx, tm, 8, 2);
}

// The slot is re-activated with the wipe's handler in place (the body of the
// object table's activation), then called once: its first step unlinks it.
Exit wipe_child_area(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06038092, 0x0603811C);
    const u32 c = find_event_child(ctx, tm, ld16(e + 2));
    if (c != 0 && ld16(c + kState) == 0) {
        st16(c + kWidth, ld16(e + 4));
        st16(c + kHeight, ld16(e + 6));
        st16(c + kDelay, ld16(e + 8) - 1);
        st16(c + kNumber, ld16(e + 10));
        ctx.r[4] = event_handler::kWipe;
        ctx.r[5] = c;
        polled_call(ctx, tm, f_06007EC8, 0x060380F4);
        call_child(ctx, tm, c, 0x06038100);
    }
    return advance(ctx, tm, 12, 2);
}

Exit remove_child(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06037FC8, 0x0603801C);
    if (const u32 c = find_event_child(ctx, tm, ld16(e + 2))) {
        st16(c + kState, 2);
        call_child(ctx, tm, c, 0x06038000);
    }
    return advance(ctx, tm, 4, 2);
}

} // namespace p_mnk::event_commands
