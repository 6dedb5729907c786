// The handlers of the event-script object's second interpreter, entered with
// r13 the object, r5 the entry, r12 0, r8 1, r9 the colour-calculation set-up,
// r10 the integer-to-16.16 routine and r11 0xE5, as its frame leaves them.
#pragma once
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk::extended_commands {

// A handler consumes its entry (the frame's common exit answers 1) or waits (0).
enum class Result : u8 { consumed, waits };

inline Result consume(SH2Context& ctx, u32 entry, u32 size) {
    st32(ctx.r[13] + event_slot::kScript, entry + size);
    return Result::consumed;
}
inline void span(SH2Context& ctx, const Timing& tm, u32 first, u32 next) {
    block_at(ctx, tm, first, next - 2);
    issue(ctx, tm, first, next - 2);
}

// The sprite child numbered by the entry's word +2, passing over the other
// children and giving up after sprite_child_count sprite children; 0 if none.
u32 find_sprite_child(SH2Context& ctx, const Timing& tm, u32 entry);

Result ratio_fade_out(SH2Context& ctx, const Timing& tm);
Result ratio_fade_in(SH2Context& ctx, const Timing& tm);
Result offset_fade_from_dark(SH2Context& ctx, const Timing& tm);
Result offset_fade_from_zero(SH2Context& ctx, const Timing& tm);

Result spawn_revealing_message(SH2Context& ctx, const Timing& tm);
Result spawn_printing_message(SH2Context& ctx, const Timing& tm);
Result remove_messages(SH2Context& ctx, const Timing& tm);

Result create_sprite_child(SH2Context& ctx, const Timing& tm);
Result place_sprite_child(SH2Context& ctx, const Timing& tm);
Result toggle_sprite_animation(SH2Context& ctx, const Timing& tm);
Result remove_sprite_child(SH2Context& ctx, const Timing& tm);

Result width_tween(SH2Context& ctx, const Timing& tm);
Result height_tween(SH2Context& ctx, const Timing& tm);
Result corner_set_up(SH2Context& ctx, const Timing& tm);
Result timed_move(SH2Context& ctx, const Timing& tm);
Result movement_script(SH2Context& ctx, const Timing& tm);

} // namespace p_mnk::extended_commands
