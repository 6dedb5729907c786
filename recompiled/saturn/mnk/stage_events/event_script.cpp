// The event-script object: one call a frame runs the commands of its script
// until one ends the frame, then counts down the NBG3 colour timer, steps the
// object's own cell animation and advances its script clock. The command
// number picks a 16-bit offset from the game image's table; only the offsets
// of the known handlers are run here, any other goes to the computed address.
#include "recompiled/saturn/mnk/stage_events/event_commands.h"

namespace p_mnk {

// Each call keeps the object in r13 and sorts on its phase: below 2 it needs a script pointer and
// is set up by start, 2 runs commands, 3 clears the object's kind, and anything above just
// returns. Every pass of the loop reads the script pointer afresh into r14, so a handler moves the
// script on by storing a new pointer in the object. The Exit it returns steers the loop: next
// takes another pass, frame_end goes on to the per-frame counters, and end leaves at once.
Routine r_060376AA{module, 0x060376AA, f_060376AA, 1450};

namespace {
using namespace event_commands;

constexpr u32 kLoopHead = 0x06037736;
constexpr u32 kSecondPath = 0x060381D8;
constexpr u32 kFrameEnd = 0x060381E6;
constexpr u32 kEpilogue = 0x0603822A;

struct Handler {
    u16 offset;
    Exit (*run)(SH2Context&, const Timing&);
};
// Offsets count from the dispatch base to a handler's first instruction: 2494 and 2544 lie 50
// apart, just as show_item_frame at 0x0603811C and load_vdp2_item at 0x0603814E do.
constexpr Handler kHandlers[] = {
    {100, spawn_caption_child},    {232, spawn_tile_block_child}, {352, start_caption_child},
    {508, start_tile_block_child}, {646, set_child_delay},        {728, set_child_mode},
    {802, set_child_size},         {886, set_child_position},     {972, set_child_step},
    {1056, wait_frames},           {1130, wait_seconds},          {1208, wait_for_child},
    {1292, wait_until_second},     {1360, wait_until_time},       {1438, fill_text_rect},
    {1520, load_characters},       {1574, start_cell_animation},  {1746, start_child_cell_animation},
    {1904, request_event_sound},   {1920, set_child_sound},       {2008, call_event_routine},
    {2026, fill_text_area},        {2086, set_child_cell_base},   {2154, remove_child},
    {2238, erase_caption_child},   {2356, wipe_child_area},       {2494, show_item_frame},
    {2544, load_vdp2_item},        {2560, stream_vdp2_item},      {2598, start_background_load},
    {2616, clear_text_layer},      {2632, end_event_script},
};
constexpr u16 kSecondInterpreterOffset = kSecondPath - kEventDispatchBase;

// Undoes the entry's pushes in reverse: the scratch long, MACL, PR, then the nine saved registers.
// A change to one side needs the same change on the other.
void epilogue(SH2Context& ctx, const Timing& tm) {
    block_at(ctx, tm, kEpilogue, 0x06038248);
    ctx.r[15] += 4;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

// The second interpreter executes the entry itself; non-zero goes on.
Exit second_interpreter(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, kSecondPath, kFrameEnd);
    ctx.r[4] = ctx.r[13];
    ctx.r[5] = ctx.r[14];
    polled_call(ctx, tm, f_0603824C, 0x060381DE);
    // Zero means the entry was not consumed, so the script pointer still names it and it is tried
    // again next frame.
    if (ctx.r[0] == 0) return Exit::frame_end;
    branch_poll(ctx, tm);
    return Exit::next;
}

void frame_end(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block_at(ctx, tm, kFrameEnd, 0x06038210);
    issue(ctx, tm, kFrameEnd, 0x06038210);
    // The change comes at 1, not at 0. A ratio fade-out over 30 frames stores 31; the thirtieth
    // pass here leaves 1 and clears bit 3 of the image, and the next one only runs the timer down
    // to 0.
    const u32 timer = ld16(r[13] + event_slot::kColourTimer);
    if (timer != 0) {
        const u32 left = (timer - 1) & 0xFFFF;
        st16(r[13] + event_slot::kColourTimer, left);
        if (left == 1) {
            st8(kVdp2ChangedGroups, ld8(kVdp2ChangedGroups) | 0x80);
            st16(kCcctlImage, ld16(kCcctlImage) & 0xFFF7);
        }
    }
    if (ld16(r[13] + cell_anim::kFramesLeft) != 0) {
        block_at(ctx, tm, 0x06038212, 0x06038218);
        r[4] = r[13];
        polled_call(ctx, tm, f_06038B04, 0x0603821E);
    }
    block_at(ctx, tm, 0x0603821E, 0x06038228);
    // Stepped after the commands, so those of the first frame see 0. A wait until second 2 goes on
    // when the clock reads 120.
    st16(r[13] + event_slot::kScriptClock, ld16(r[13] + event_slot::kScriptClock) + 1);
}

void start(SH2Context& ctx, const Timing& tm) {
    using namespace event_slot;
    const u32 s = ctx.r[13];
    block_at(ctx, tm, 0x060376F0, 0x06037734);
    st8(s + slot::kKind, event_kind::kScript);
    st8(s + kCleared90, 0);
    st8(s + kCleared91, 0);
    for (u32 field : {kChildCount, cell_anim::kFramesLeft, kWaitFlag, kColourTimer, kWaitCount,
                      cell_anim::kCountdown, kSpriteChildCount, kScriptClock})
        st16(s + field, 0);
    // With no children yet the object is its own tail, so the first child appended through the
    // tail lands on the object's own link.
    st32(s + kTail, s);
    st16(s + kFillCell, 0xCA00);
    // Phase 2 keeps later frames from setting the object up again.
    st8(s + slot::kPhase, 2);
}
} // namespace

void f_060376AA(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060376AA);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x060376AA, 0x060376D0);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 4;
    r[13] = r[4];
    r[11] = 2;
    r[12] = 0;
    const u32 phase = ld8(r[13] + slot::kPhase);
    if (phase == 3) {
        st8(r[13] + slot::kKind, 0);
        return epilogue(ctx, tm);
    }
    if (phase > 3) return epilogue(ctx, tm);
    if (phase < 2) {
        if (ld32(r[13] + event_slot::kScript) == 0) {
            st8(r[13] + slot::kKind, 0);
            return epilogue(ctx, tm);
        }
        start(ctx, tm);
    }
    for (;;) {
        block_at(ctx, tm, kLoopHead, 0x0603775C);
        issue(ctx, tm, kLoopHead, 0x0603775C);
        // Handlers read these registers as inputs: countdown stores r5 as its wait flag,
        // load_characters adds its offset to r10. They are loaded on every pass because a
        // handler's calls overwrite the argument registers.
        r[5] = 1;
        r[4] = event_kind::kSprite;
        r[10] = kCh1Window;
        r[7] = 0xFFFF8000;
        r[6] = kTextPlane;
        r[14] = ld32(r[13] + event_slot::kScript);
        const u32 command = ld16(r[14]);
        Exit exit;
        if (command >= kEventCommands) {
            exit = second_interpreter(ctx, tm);
        } else {
            r[1] = command * 2;
            // The table word is sign-extended for the jump, while the search compares its low 16
            // bits only.
            r[0] = lds16(kEventDispatchTable + r[1]);
            const u16 offset = u16(r[0]);
            const Handler* h = nullptr;
            for (const Handler& k : kHandlers)
                if (k.offset == offset) h = &k;
            if (h) {
                exit = h->run(ctx, tm);
            } else if (offset == kSecondInterpreterOffset) {
                exit = second_interpreter(ctx, tm);
            } else {
                // Leaves without the epilogue: the saved registers and the scratch long are still
                // on the stack when the target starts.
                return jump_via(ctx, kEventDispatchBase + r[0]);
            }
        }
        // An ended script skips frame_end, so its timer, animation and clock are not stepped this
        // frame.
        if (exit == Exit::end) return epilogue(ctx, tm);
        if (exit == Exit::frame_end) break;
    }
    frame_end(ctx, tm);
    epilogue(ctx, tm);
}

} // namespace p_mnk
