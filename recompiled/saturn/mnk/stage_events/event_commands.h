// The command handlers of the event-script object: parts of its one routine,
// entered with the registers its command loop sets (r13 the object, r14 the
// entry, r4 0xE5, r5 1, r6 the text-plane pointer's address, r7 0xFFFF8000,
// r10 the character base, r11 2, r12 0) and leaving by one of the exits below.
#pragma once
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk::event_commands {

enum class Exit : u8 {
    next,      // the loop head: the command at +0xA0 runs in this call
    frame_end, // the frame end, with or without a moved pointer
    end,       // the epilogue without the frame end (the object is gone)
};

// A handler's instruction words as one block, from its entry to the next handler's.
inline void span(SH2Context& ctx, const Timing& tm, u32 first, u32 next) {
    block_at(ctx, tm, first, next - 2);
    issue(ctx, tm, first, next - 2);
}
// Continuing through a join: r0 = 0xA0, the join's register holds the next
// entry and is stored in the branch's delay slot; the branch back to the loop
// head is a poll point.
inline Exit advance(SH2Context& ctx, const Timing& tm, u32 size, int join = 3) {
    ctx.r[0] = event_slot::kScript;
    ctx.r[join] = ctx.r[14] + size;
    st32(ctx.r[13] + event_slot::kScript, ctx.r[join]);
    branch_poll(ctx, tm);
    return Exit::next;
}

// The child numbered n: the walk over the child list that passes over sprite
// children without counting them and gives up after child_count others; 0 when
// none has the number.
u32 find_event_child(SH2Context& ctx, const Timing& tm, u32 number);

Exit spawn_caption_child(SH2Context& ctx, const Timing& tm);
Exit spawn_tile_block_child(SH2Context& ctx, const Timing& tm);
Exit start_caption_child(SH2Context& ctx, const Timing& tm);
Exit start_tile_block_child(SH2Context& ctx, const Timing& tm);
Exit set_child_delay(SH2Context& ctx, const Timing& tm);
Exit set_child_mode(SH2Context& ctx, const Timing& tm);
Exit set_child_size(SH2Context& ctx, const Timing& tm);
Exit set_child_position(SH2Context& ctx, const Timing& tm);
Exit set_child_step(SH2Context& ctx, const Timing& tm);
Exit wait_for_child(SH2Context& ctx, const Timing& tm);

Exit wait_frames(SH2Context& ctx, const Timing& tm);
Exit wait_seconds(SH2Context& ctx, const Timing& tm);
Exit wait_until_second(SH2Context& ctx, const Timing& tm);
Exit wait_until_time(SH2Context& ctx, const Timing& tm);

Exit fill_text_rect(SH2Context& ctx, const Timing& tm);
Exit load_characters(SH2Context& ctx, const Timing& tm);
Exit start_cell_animation(SH2Context& ctx, const Timing& tm);

Exit start_child_cell_animation(SH2Context& ctx, const Timing& tm);
Exit set_child_sound(SH2Context& ctx, const Timing& tm);
Exit set_child_cell_base(SH2Context& ctx, const Timing& tm);
Exit remove_child(SH2Context& ctx, const Timing& tm);
Exit erase_caption_child(SH2Context& ctx, const Timing& tm);
Exit wipe_child_area(SH2Context& ctx, const Timing& tm);

Exit show_item_frame(SH2Context& ctx, const Timing& tm);
Exit load_vdp2_item(SH2Context& ctx, const Timing& tm);
Exit stream_vdp2_item(SH2Context& ctx, const Timing& tm);
Exit start_background_load(SH2Context& ctx, const Timing& tm);

Exit request_event_sound(SH2Context& ctx, const Timing& tm);
Exit call_event_routine(SH2Context& ctx, const Timing& tm);
Exit fill_text_area(SH2Context& ctx, const Timing& tm);
Exit clear_text_layer(SH2Context& ctx, const Timing& tm);
Exit end_event_script(SH2Context& ctx, const Timing& tm);

// The DMA copy of count bytes from source to destination, waited for.
void copy_and_wait(SH2Context& ctx, const Timing& tm, u32 destination, u32 source, u32 count, u32 ret_copy,
                   u32 ret_wait);

} // namespace p_mnk::event_commands
