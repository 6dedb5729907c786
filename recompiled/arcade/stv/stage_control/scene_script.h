// The scene script object's command bodies: parts of its one routine (and of
// the extended command routine), entered with the object (r13) and the
// current record (r14) and leaving by one of the exits below.
#pragma once
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

namespace scene {

enum class Exit : u8 {
    next,   // the fetch runs again in this call
    frame,  // the frame tail, then return
    script, // return at once (the object is gone)
};

// A command body's view of the call: the object and the record.
struct Command {
    SH2Context& ctx;
    const Timing& tm;
    u32 s, rec;
    i32 word(u32 at) const { return i32(lds16(rec + at)); }
    u32 uword(u32 at) const { return ld16(rec + at); }
    u32 along(u32 at) const { return ld32(rec + at); }
    // The script pointer moved past the record: the next command runs now.
    Exit next(u32 size) const {
        st32(s + stage_control::scene_object::kScript, rec + size);
        return Exit::next;
    }
    u32 call(SH2Fn fn, u32 ret) const {
        polled_call(ctx, tm, fn, ret);
        return ctx.r[0];
    }
    // A routine whose address a slot or a record holds (through a register).
    void call_at(u32 target, u32 ret) const {
        branch_poll(ctx, tm);
        call_via(ctx, target, ret);
    }
    // The handler of slot n run at once.
    void run_handler(u32 n, u32 ret) const {
        ctx.r[4] = n;
        call_at(ld32(n + object::kHandler), ret);
    }
};

// The child of the list whose index is n, passing over the sprite actors
// without counting them; 0 when none within the child count has it.
u32 find_child(const Command& c, u32 n);
// The sprite actor numbered n, passing over the other children; 0 when none.
u32 find_actor(const Command& c, u32 n);
// Slot n linked at the tail of the object's child list.
void link_child(u32 s, u32 n);
// count bytes copied by SCU DMA and waited for.
void dma_copy(const Command& c, u32 to, u32 from, u32 count, u32 ret);
// Cells of the text plane from (column, row), h rows of w, written with the
// object's fill cell code (read for each cell); the plane is read for each row.
void fill_cells(const Command& c, i32 column, i32 row, i32 w, i32 h);

// The bodies of the command table, by their offsets from 0x06033F8C.
Exit spawn_text_writer(const Command& c);
Exit spawn_cell_picture(const Command& c);
Exit start_text_writer(const Command& c);
Exit start_cell_picture(const Command& c);
Exit child_interval(const Command& c);
Exit child_mode(const Command& c);
Exit child_size(const Command& c);
Exit child_position(const Command& c);
Exit child_step(const Command& c);
Exit frame_wait(const Command& c);
Exit seconds_wait(const Command& c);
Exit child_wait(const Command& c);
Exit wait_until_second(const Command& c);
Exit wait_until_time(const Command& c);
Exit fill_rectangle(const Command& c);
Exit load_characters(const Command& c);
Exit object_animation(const Command& c);
Exit picture_animation(const Command& c);
Exit play_sound(const Command& c);
Exit child_sound(const Command& c);
Exit child_attribute(const Command& c);
Exit retire_child(const Command& c);
Exit erase_child_text(const Command& c);
Exit child_to_eraser(const Command& c);
Exit call_routine(const Command& c);
Exit fill_cell_block(const Command& c);
Exit load_item_piece(const Command& c);
Exit show_item(const Command& c);
Exit stream_item(const Command& c);
Exit clear_text_plane(const Command& c);

// The extended bodies, by their offsets from 0x06034A66; each moves the
// script pointer itself.
void ratio_fade_down(const Command& c);
void ratio_fade_up(const Command& c);
void offset_fade_from_dark(const Command& c);
void offset_fade_from_neutral(const Command& c);
void start_message(const Command& c, u32 handler, u32 first_field);
void remove_messages(const Command& c);
void spawn_actor(const Command& c);
void show_actor(const Command& c);
void toggle_actor_animation(const Command& c);
void remove_actor(const Command& c);
void scale_change(const Command& c, bool vertical);
void corner_channel(const Command& c);
void move_actor(const Command& c);
void start_actor_script(const Command& c);

} // namespace scene
} // namespace p_stv
