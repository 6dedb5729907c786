// The scene script object: one call a frame runs the commands of its script
// until one ends the frame, then counts down the NBG3 colour-calculation
// timer, steps the object's own cell-graphics animation and advances its
// frame counter. The command word picks a 16-bit offset from the game image's
// table; the offsets of the known bodies run here, any other goes to the
// computed address.
#include "recompiled/arcade/stv/stage_control/scene_script.h"

namespace p_stv {

// Runs a scene's script from the object's slot and keeps the list of children its commands work
// on. Each pass of the main loop reads the record at the script pointer, looks up its offset and
// runs a body, which moves the pointer itself and answers whether to go on, end the frame or
// return. State that must last between frames lives in the object, so a held command simply meets
// its own record again. The tail runs only when a command ends the frame, not when the script
// ends.
Routine r_06033EDA{module, 0x06033EDA, f_06033EDA, 1449};

namespace scene {

u32 find_child(const Command& c, u32 n) {
    using namespace stage_control;
    u32 node = c.s;
    // Only nodes that are not actors count towards the limit. With writer 1, an actor and picture
    // 2 in the list, a search for 2 passes the actor without using up a count. A child count of 0
    // ends the search before any link is read.
    for (i32 k = 0; k < word_at(c.s + scene_object::kChildCount);) {
        node = ld32(node + child::kNext);
        if (node == 0) return 0;
        if (ld8(node + object::kKind) != kActorKind) {
            if (ld16(node + child::kSerial) == (n & 0xFFFF)) return node;
            k++;
        }
        loop_poll(c.ctx, c.tm, k < word_at(c.s + scene_object::kChildCount));
    }
    return 0;
}

u32 find_actor(const Command& c, u32 n) {
    using namespace stage_control;
    u32 node = c.s;
    // The mirror of find_child: only actors are counted and compared, by their own number and
    // against their own count.
    for (i32 k = 0; k < word_at(c.s + scene_object::kActorCount);) {
        node = ld32(node + child::kNext);
        if (node == 0) return 0;
        if (ld8(node + object::kKind) == kActorKind) {
            if (ld16(node + actor::kNumber) == (n & 0xFFFF)) return node;
            k++;
        }
        loop_poll(c.ctx, c.tm, k < word_at(c.s + scene_object::kActorCount));
    }
    return 0;
}

void link_child(u32 s, u32 n) {
    using namespace stage_control;
    // The tail is the object itself while the list is empty, as set_up leaves it, so the first
    // child is linked through the object's own next field and needs no special case.
    const u32 tail = ld32(s + scene_object::kTail);
    st32(tail + child::kNext, n);
    st32(n + child::kPrevious, tail);
    st32(s + scene_object::kTail, n);
    st32(n + child::kNext, 0);
    st32(n + child::kHead, s);
}

void dma_copy(const Command& c, u32 to, u32 from, u32 count, u32 ret) {
    display_text::dma_copy(c.ctx, c.tm, to, from, count, ret, ret + 8);
}

void fill_cells(const Command& c, i32 column, i32 row, i32 w, i32 h) {
    using namespace stage_control;
    for (i32 j = 0; j < h; j++) {
        // A row is 64 cells of two bytes: row 2, column 3 lies 262 bytes into the plane. Columns
        // are not clipped, so a width past column 63 runs on into the next row.
        u32 at = ld32(kTextPlane) + 2 * (u32(row + j) * 64 + u32(column));
        for (i32 k = 0; k < w; k++, at += 2) {
            st16(at, ld16(c.s + scene_object::kFillCell));
            loop_poll(c.ctx, c.tm, k + 1 < w);
        }
        loop_poll(c.ctx, c.tm, j + 1 < h);
    }
}

} // namespace scene

namespace {
using namespace stage_control;
using namespace scene;

struct Body {
    u16 offset;
    Exit (*run)(const Command&);
};
// The offsets are values read from the game's table, not command codes, so the order of the
// entries carries no meaning, but each offset must match the table exactly.
constexpr Body kBodies[] = {
    {96, spawn_text_writer},   {224, spawn_cell_picture},  {340, start_text_writer},  {498, start_cell_picture},
    {632, child_interval},     {710, child_mode},          {782, child_size},         {864, child_position},
    {946, child_step},         {1028, frame_wait},         {1100, seconds_wait},      {1178, child_wait},
    {1262, wait_until_second}, {1328, wait_until_time},    {1406, fill_rectangle},    {1488, load_characters},
    {1542, object_animation},  {1700, picture_animation},  {1874, play_sound},        {1888, child_sound},
    {1960, call_routine},      {1978, fill_cell_block},    {2048, child_attribute},   {2116, retire_child},
    {2194, erase_child_text},  {2312, child_to_eraser},    {2442, load_item_piece},   {2484, show_item},
    {2528, stream_item},       {2566, clear_text_plane},
};
constexpr u16 kEndOfScript = 2582, kExtendedPath = 2586;

void set_up(u32 s) {
    using namespace scene_object;
    st8(s + object::kKind, kSceneKind);
    st8(s + 0x90, 0);
    st8(s + 0x91, 0);
    for (u32 field : {kChildCount, kStepsLeft, kWaitFlag, kColourCountdown, kWaitCounter, kCountdown, kActorCount,
                      kClock})
        st16(s + field, 0);
    // Must be done before the first spawn, since link_child writes through the tail.
    st32(s + kTail, s);
    st16(s + kFillCell, kFillCellCode);
    // Phase 2 keeps later calls from setting up again, which would reset the counts, the clock and
    // the tail in mid-script.
    st8(s + object::kPhase, 2);
}

void frame_tail(SH2Context& ctx, const Timing& tm, u32 s) {
    using namespace scene_object;
    const u32 countdown = ld16(s + kColourCountdown);
    if (countdown != 0) {
        const u32 left = (countdown - 1) & 0xFFFF;
        st16(s + kColourCountdown, left);
        // Acts on the step from 2 to 1, so the bit is cleared once; the next frame takes the count
        // to 0 and the test above then skips it. A countdown loaded with 1 goes straight to 0 and
        // clears nothing.
        if (left == 1) {
            st8(kRegisterChanges, ld8(kRegisterChanges) | 0x80);
            st16(kColourCalculationImage, ld16(kColourCalculationImage) & 0xFFF7);
        }
    }
    if (ld16(s + kStepsLeft) != 0) {
        ctx.r[4] = s;
        polled_call(ctx, tm, f_060352AC, 0x06034A16);
    }
    // Stepped after the commands, so the time-line waits compare against the number of frames
    // already completed.
    st16(s + kClock, ld16(s + kClock) + 1);
}

// One command; kExtendedPath and unknown offsets answered by the caller.
Exit dispatch(SH2Context& ctx, const Timing& tm, u32 s, u32 rec, u16 offset, bool& unknown) {
    const Command c{ctx, tm, s, rec};
    for (const Body& b : kBodies)
        if (b.offset == offset) return b.run(c);
    if (offset == kEndOfScript) {
        // Kind 0 gives the object up, and Exit::script makes the caller return without touching it
        // in frame_tail.
        st8(s + object::kKind, 0);
        return Exit::script;
    }
    // The caller tests this flag before the exit, so the value returned with it is not used.
    unknown = true;
    return Exit::script;
}
} // namespace

void f_06033EDA(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06033EDA);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    };
    r[13] = r[4];
    const u32 s = r[13];
    const u32 phase = ld8(s + object::kPhase);
    // Phase 3 gives the object up, as does a missing script before set-up; a phase above 3 only
    // returns.
    if (phase == 3 || (phase < 2 && ld32(s + scene_object::kScript) == 0)) st8(s + object::kKind, 0);
    if (phase >= 3 || (phase < 2 && ld32(s + scene_object::kScript) == 0)) {
        leave();
        return rts(ctx);
    }
    if (phase < 2) set_up(s);
    for (;;) {
        // The working values every body finds in its registers.
        r[4] = kActorKind;
        r[5] = 1;
        r[6] = kTextPlane;
        r[7] = 0xFFFF8000;
        // Read again on each pass, because bodies report their progress only by storing a new
        // script pointer in the object.
        r[14] = ld32(s + scene_object::kScript);
        const u32 rec = r[14];
        const u32 code = ld16(rec);
        Exit exit = Exit::next;
        u16 offset = kExtendedPath;
        // Codes past the table keep kExtendedPath and go to the extended routine; a table entry
        // holding that same offset leads there too.
        if (code < kCommandWords) offset = u16(ld16(kCommandTable + 2 * code));
        if (offset == kExtendedPath) {
            r[4] = s;
            r[5] = rec;
            polled_call(ctx, tm, f_06034A2C, 0x06033F3C);
        } else {
            bool unknown = false;
            exit = dispatch(ctx, tm, s, rec, offset, unknown);
            if (unknown) {
                // The saved registers are restored before the jump, so the code reached returns
                // straight to this routine's caller, and neither the loop nor the tail runs again
                // in this call.
                leave();
                return jump_via(ctx, kCommandBase + exts16(offset));
            }
        }
        if (exit == Exit::script) {
            leave();
            return rts(ctx);
        }
        if (exit == Exit::frame) break;
        branch_poll(ctx, tm);
    }
    frame_tail(ctx, tm, s);
    leave();
    rts(ctx);
}

} // namespace p_stv
