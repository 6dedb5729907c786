// Event commands on the text layer and its character patterns: rectangle
// fills with the object's fill cell (neither clips: a row runs on into the
// next one of the 64-cell name table), the character copy, the object's own
// cell animation, the whole-layer clear, and the sound, routine-call and end
// commands.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/stage_events/event_commands.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk::event_commands {

namespace {
// Rows of width cells from (column, row); the plane and the fill cell are
// read again as the game does, for every row and every cell.
void fill_rows(SH2Context& ctx, const Timing& tm, i32 column, i32 row, i32 width, i32 height) {
    const u32 s = ctx.r[13];
    for (i32 i = 0; i < height; i++) {
        // The pass: the row's cell address, the step, the compare and the branch.
        block(ctx, tm, 12);
        u32 cell = ld32(kTextPlane) + u32((row + i) * 64 + column) * 2;
        for (i32 c = 0; c < width; c++) {
            // The pass: the fill cell's load and store, the steps, the compare and the branch.
            block(ctx, tm, 11);
            st16(cell, ld16(s + event_slot::kFillCell));
            cell += 2;
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
}
} // namespace

void copy_and_wait(SH2Context& ctx, const Timing& tm, u32 destination, u32 source, u32 count, u32 ret_copy,
                   u32 ret_wait) {
    ctx.r[4] = destination;
    ctx.r[5] = source;
    ctx.r[6] = count;
    polled_call(ctx, tm, f_0606220E, ret_copy);
    do
        polled_call(ctx, tm, f_0606232E, ret_wait);
    while (ctx.r[0] != 0);
}

Exit fill_text_rect(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06037CFC, 0x06037D4E);
    const i32 left = i16(ld16(e + 4)), top = i16(ld16(e + 6));
    fill_rows(ctx, tm, left, top, i16(ld16(e + 8)) - left, i16(i16(ld16(e + 10)) - top));
    return advance(ctx, tm, 12);
}

Exit load_characters(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06037D4E, 0x06037D84);
    ctx.macl = u32(i32(i16(ld16(e + 4))) * i32(i16(ld16(e + 6))));
    copy_and_wait(ctx, tm, ctx.r[10] + ld16(e + 2) * 32, ld32(e + 8), ctx.macl * 32, 0x06037D72, 0x06037D78);
    return advance(ctx, tm, 12);
}

Exit start_cell_animation(SH2Context& ctx, const Timing& tm) {
    using namespace cell_anim;
    const u32 s = ctx.r[13], e = ctx.r[14];
    span(ctx, tm, 0x06037D84, 0x06037E30);
    if (ld16(s + kFramesLeft) == 0) {
        st32(s + kDestination, ctx.r[10] + ld16(e + 2) * 32);
        st32(s + kFirst, ld32(e + 8));
        st32(s + kNext, ld32(e + 8));
        ctx.macl = u32(i32(i16(ld16(e + 4))) * i32(i16(ld16(e + 6))));
        st32(s + kFrameSize, ctx.macl * 32);
        const u32 mode = ld16(e + 12);
        st16(s + kDelay, mode);
        st16(s + kRunFrames, ld16(e + 14));
        st16(s + kFramesLeft, ld16(e + 14));
        if (mode >= 0x100) {
            st16(s + kRepeats, (exts16(mode) >> 8) & 0x7F);
            st16(s + kPingPong, mode & 0x8000);
        } else {
            st16(s + kRepeats, 0);
        }
        st16(s + kDelay, ld16(s + kDelay) & 0xFF);
    }
    return advance(ctx, tm, 16);
}

Exit fill_text_area(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06037F48, 0x06037F84);
    fill_rows(ctx, tm, i16(ld16(e + 4)), i16(ld16(e + 6)), i16(ld16(e + 8)), i16(ld16(e + 10)));
    return advance(ctx, tm, 12, 2);
}

Exit clear_text_layer(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x06038196, 0x060381A6);
    polled_call(ctx, tm, f_06022698, 0x0603819C);
    st32(ctx.r[13] + event_slot::kScript, ctx.r[14] + 4);
    return Exit::frame_end;
}

Exit request_event_sound(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x06037ECE, 0x06037EDE);
    ctx.r[4] = lds16(ctx.r[14] + 2);
    polled_call(ctx, tm, f_060120EC, 0x06037ED6);
    return advance(ctx, tm, 4, 2);
}

// The address also waits in the frame's scratch long, where a called routine
// finds it as its first stack argument.
Exit call_event_routine(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x06037F36, 0x06037F48);
    const u32 e = ctx.r[14];
    const u32 target = ld32(e + 8);
    st32(ctx.r[15], target);
    ctx.r[4] = ld32(e + 4);
    polled_via(ctx, tm, target, 0x06037F40);
    return advance(ctx, tm, 12);
}

Exit end_event_script(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x060381A6, 0x060381D8);
    st8(ctx.r[13] + slot::kKind, 0);
    return Exit::end;
}

} // namespace p_mnk::event_commands
