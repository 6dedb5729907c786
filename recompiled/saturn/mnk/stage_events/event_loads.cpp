// Event commands that move graphics and files: one frame of a VDP2 item (the
// only one of them that can hold the script, while its streaming variant
// finds no slot), a whole item, an item streamed over frames by an object of
// its own, and a background file load whose failure is dropped.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/stage_events/event_commands.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_mnk::event_commands {

namespace {
constexpr u32 kStreamSlot = 7;
constexpr u32 kStreamSlots = 7;
constexpr u32 kStreamItem = 0x18;  // word
constexpr u32 kStreamChunk = 0x2C; // long: bytes a frame
} // namespace

Exit show_item_frame(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x0603811C, 0x0603814E);
    const u32 frame = ld32(e + 4);
    ctx.r[4] = lds16(e + 2);
    if (frame & 0x8000) {
        ctx.r[5] = frame & 0x3FFF;
        polled_call(ctx, tm, f_06039F72, 0x0603812C);
    } else {
        ctx.r[5] = frame;
        polled_call(ctx, tm, f_06039E68, 0x0603813C);
        if (ctx.r[0] == 0) return Exit::frame_end;
    }
    return advance(ctx, tm, 8, 10);
}

Exit load_vdp2_item(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x0603814E, 0x0603815E);
    ctx.r[4] = lds16(ctx.r[14] + 2);
    polled_call(ctx, tm, f_06011A38, 0x06038156);
    return advance(ctx, tm, 4, 2);
}

Exit stream_vdp2_item(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x0603815E, 0x06038184);
    ctx.r[4] = 0x06027264;
    ctx.r[5] = kStreamSlot;
    ctx.r[6] = kStreamSlots;
    polled_call(ctx, tm, f_06007C38, 0x0603816A);
    if (const u32 object = ctx.r[0]) {
        st16(object + kStreamItem, ld16(e + 2));
        st16(kCurrentVdp2Item, ld16(e + 2));
        st32(object + kStreamChunk, 0x800);
    }
    return advance(ctx, tm, 4);
}

Exit start_background_load(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x06038184, 0x06038196);
    ctx.r[4] = lds16(ctx.r[14] + 2);
    polled_call(ctx, tm, f_06012592, 0x0603818C);
    return advance(ctx, tm, 4, 2);
}

} // namespace p_mnk::event_commands
