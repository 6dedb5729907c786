// Mode 14, the attract sequence: its recompiled entries and what the
// files of its sub-mode steps share.
#pragma once
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/late_modes/late_modes_memory.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "runtime/core/frame.h"

namespace p_stv {

void f_0604CCD0(SH2Context& ctx); // mode 4, the scene before play (the main loop's handler)
void f_0604D8EE(SH2Context& ctx); // a player's ship in the mode-4 scene (object handler)
void f_0604DE52(SH2Context& ctx); // mode-4 event flags |= sign-extended r4
void f_0604DE6C(SH2Context& ctx); // mode-4 control flags |= sign-extended r4
void f_0604DE78(SH2Context& ctx); // mode-4 control flags &= ~sign-extended r4
void f_0604DE86(SH2Context& ctx); // emitter part riding on a scene ship (object handler)
void f_0604E2BE(SH2Context& ctx); // particle flown by the scattering effect (object handler)
void f_0604E394(SH2Context& ctx); // sprite on linked entry 8, every other frame (object handler)
void f_0604E45A(SH2Context& ctx); // part placed on a linked entry by id (object handler)
void f_0604E68C(SH2Context& ctx); // object that frees its slot in phase 0 (object handler)
void f_0604E6AC(SH2Context& ctx); // mode 14 (the main loop's handler)
void f_0604E6C8(SH2Context& ctx); // mode 14 from its loop head
void f_0604FAD4(SH2Context& ctx); // mode 14 from its frame tail
void f_0604FBBC(SH2Context& ctx); // mode 14 from its loop test
void f_0604FBE0(SH2Context& ctx); // cell rectangle r5 of the table at r4; r0 right of its first row

namespace late {

// Where a sub-mode step's iteration goes on.
enum class Exit {
    per_frame,  // the per-frame block, then the frame tail
    frame_tail, // the frame tail alone
};
using Step = Exit (*)(SH2Context&, const Timing&);

// The steps, by sub-mode.
extern const Step kSteps[26];

Exit sequence_set_up(SH2Context& ctx, const Timing& tm);
Exit opening_objects(SH2Context& ctx, const Timing& tm);
Exit opening_page(SH2Context& ctx, const Timing& tm);
Exit opening_fade_out(SH2Context& ctx, const Timing& tm);
Exit page_fade_in(SH2Context& ctx, const Timing& tm);
Exit page_hold(SH2Context& ctx, const Timing& tm);
Exit object_scene(SH2Context& ctx, const Timing& tm);
Exit scroll_scene_set_up(SH2Context& ctx, const Timing& tm);
Exit scroll_scene_hold(SH2Context& ctx, const Timing& tm);
Exit scroll_scene_run(SH2Context& ctx, const Timing& tm);
Exit picture_fade_out(SH2Context& ctx, const Timing& tm);
Exit first_scene(SH2Context& ctx, const Timing& tm);
Exit blend_ramp(SH2Context& ctx, const Timing& tm);
Exit first_objects(SH2Context& ctx, const Timing& tm);
Exit second_scene(SH2Context& ctx, const Timing& tm);
Exit first_caption(SH2Context& ctx, const Timing& tm);
Exit caption_scene_2(SH2Context& ctx, const Timing& tm);
Exit second_caption(SH2Context& ctx, const Timing& tm);
Exit caption_scene_3(SH2Context& ctx, const Timing& tm);
Exit third_caption(SH2Context& ctx, const Timing& tm);
Exit camera_scene(SH2Context& ctx, const Timing& tm);
Exit camera_run(SH2Context& ctx, const Timing& tm);

Exit zoom_out(SH2Context& ctx, const Timing& tm);
Exit blend_away(SH2Context& ctx, const Timing& tm);
Exit picture_hold(SH2Context& ctx, const Timing& tm);
Exit hand_over(SH2Context& ctx, const Timing& tm);

// The picture of a page: message `message` on a blanked text area (English
// text), or the graphics items `first_item` and the one after it; returns
// the NBG0 record that shows it.
u32 page_picture(SH2Context& ctx, const Timing& tm, u32 message, u32 first_item, u32 ret);
// A pixel count (unsigned) in 16.16, computed with the program's double
// routines on the SH-2 stack; the stack pointer ends where it was.
u32 to_fixed(SH2Context& ctx, const Timing& tm, u32 pixels, u32 ret);
// (base - screen height) in 16.16, the same way.
u32 height_position(SH2Context& ctx, const Timing& tm, u32 base, u32 ret);

// The exact return addresses of the calls inside the sub-mode steps are not
// recorded; each call of a step gives the step's own address as its return
// address (the callees come back to whatever PR holds).
// A JSR through a loop-head register: direct while the register still holds
// the routine's address, through the runtime otherwise.
inline void through(SH2Context& ctx, const Timing& tm, int reg, SH2Fn fn, u32 address, u32 ret) {
    branch_poll(ctx, tm);
    if (ctx.r[reg] == address)
        call(ctx, fn, ret);
    else
        call_via(ctx, ctx.r[reg], ret);
}
// A call with a fifth argument: the long pushed before it, taken off after it.
inline void polled5(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 fifth, u32 ret) {
    push(ctx, fifth);
    polled_call(ctx, tm, fn, ret);
    ctx.r[15] += 4;
}

// Colour-offset set r4 made (r, g, b) for the screens of mask; a fade of the
// set over frames from one record to another.
inline void set_offsets(SH2Context& ctx, const Timing& tm, u32 set, u32 mask, u32 r, u32 g, u32 b, u32 ret) {
    ctx.r[4] = set;
    ctx.r[5] = mask;
    ctx.r[6] = r;
    ctx.r[7] = g;
    polled5(ctx, tm, f_0605D668, b, ret);
}
inline void fade(SH2Context& ctx, const Timing& tm, u32 set, u32 frames, u32 from, u32 to, u32 ret) {
    ctx.r[4] = set;
    ctx.r[5] = 1;
    ctx.r[6] = frames;
    ctx.r[7] = from;
    polled5(ctx, tm, f_0605D514, to, ret);
}
constexpr u32 kBlack = 0xFFFFFF01; // -255 on a channel
// The display priorities (mask, level) of the sequence's set-up and of the
// scroll scene: sprites above NBG0 to NBG2, NBG3 on top.
constexpr u32 kLayerPriorities[7][2] = {{0x100, 5}, {0x200, 4}, {0xC00, 3}, {4, 5}, {8, 5}, {16, 5}, {32, 6}};

// The scroll screen of code r4 configured from record r5 (through r10); VDP2
// graphics item r4 streamed (through r8); display priority r5 for mask r4;
// the objects of a list spawned into the 48 slots from slot 208.
inline void configure(SH2Context& ctx, const Timing& tm, u32 code, u32 record, u32 ret) {
    ctx.r[4] = code;
    ctx.r[5] = record;
    through(ctx, tm, 10, f_0605B820, 0x0605B820, ret);
}
inline void item(SH2Context& ctx, const Timing& tm, u32 number, u32 ret) {
    ctx.r[4] = number;
    through(ctx, tm, 8, f_06011266, 0x06011266, ret);
}
inline void priority(SH2Context& ctx, const Timing& tm, u32 mask, u32 level, u32 ret) {
    ctx.r[4] = mask;
    ctx.r[5] = level;
    polled_call(ctx, tm, f_0605B17C, ret);
}
inline void spawn(SH2Context& ctx, const Timing& tm, u32 list, u32 ret) {
    ctx.r[4] = list;
    ctx.r[5] = 208;
    ctx.r[6] = 48;
    polled_call(ctx, tm, f_0602EA3E, ret);
}
inline void one_arg(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 r4, u32 ret) {
    ctx.r[4] = r4;
    polled_call(ctx, tm, fn, ret);
}
// An object handler's frame: r14 to r8 and PR saved, then bytes reserved;
// returns the frame's address. close_frame takes it down and returns.
inline u32 open_frame(SH2Context& ctx, u32 bytes) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= bytes;
    return ctx.r[15];
}
inline void close_frame(SH2Context& ctx, u32 bytes) {
    ctx.r[15] += bytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The mode-4 scene's sub-states and the parts of its run step. The handler's
// frame (at `frame`) holds the scratch words the clock and the scene frame
// hand on by address, then the clock's tables copied from the game image.
namespace mode4 {
constexpr u32 kFractionSizes = 8; // 11 (width, height) pairs
constexpr u32 kSecondSizes = 52;  // 10 pairs
constexpr u32 kOriginEnglish = 92;
constexpr u32 kOriginJapanese = 96;
constexpr u32 kFrameBytes = 100;

void set_up(SH2Context& ctx, const Timing& tm);
void ship_objects(SH2Context& ctx, const Timing& tm);
void run_step(SH2Context& ctx, const Timing& tm, u32 frame);
void clock(SH2Context& ctx, const Timing& tm, u32 frame);
// From the clock test on: the clock while sub-state 2 shows it, then the
// scene frame.
void clock_and_scene(SH2Context& ctx, const Timing& tm, u32 frame);
void fade_out_start(SH2Context& ctx, const Timing& tm);
void final_wait(SH2Context& ctx, const Timing& tm, u32 frame);
} // namespace mode4

// Counting the sub-mode's frames and moving on.
inline i32 count_frame() {
    const u32 t = ld32(kSequenceTimer) + 1;
    st32(kSequenceTimer, t);
    return i32(t);
}
// All six scroll steps cleared, in the game's order: the x steps from NBG2
// down, then the y steps.
inline void clear_steps() {
    for (u32 entry : {4u, 2u, 0u, 5u, 3u, 1u})
        st32(kSceneDrift + 4 * entry, 0);
}
inline i32 timer() {
    return i32(ld32(kSequenceTimer));
}
inline void advance_sub_mode() {
    st8(kSubModeByte, ld8(kSubModeByte) + 1);
    st32(kSequenceTimer, 0);
}

} // namespace late
} // namespace p_stv
