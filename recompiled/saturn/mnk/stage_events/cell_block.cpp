// The cell block: copies of one block of consecutive characters laid on the
// text layer in bands, and, in every call whatever its state, the block's
// character animation copied frame by frame into VDP2 memory.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

// Each call acts on the record's state and then takes one animation step. State 1 lays all the
// copies within that single call and falls back to 0; state 2 takes the record out of use. Nothing
// is kept between calls but the record's own fields, and drawing and animation share its row and
// column counts: they set both the cells written per copy and the bytes moved per frame. All
// copies name the same characters, so one transfer changes every copy on the layer.
Routine r_06039B34{module, 0x06039B34, f_06039B34, 260};

namespace {
using namespace message_record;

// The loop bounds are read again from the record on each pass. A count of zero or less lays no
// copy, but the sound, the cursor reset and the return to state 0 still follow.
void draw_blocks(SH2Context& ctx, const Timing& tm, u32 rec) {
    for (i32 n = 0; n < i32(lds16(rec + kBlockCount)); n++) {
        block(ctx, tm, {0x06039B5A, 0x06039B60, 4});
        // Restarting the counter gives each copy the same characters: with 2 rows of 3 columns and
        // first cell 0, every copy gets 0 to 2 above 3 to 5.
        st16(rec + kCellCounter, ld16(rec + kFirstCell));
        for (i32 i = 0; i < i32(lds16(rec + kRows)); i++) {
            block(ctx, tm, {0x06039B62, 0x06039B64, 2});
            for (i32 j = 0; j < i32(lds16(rec + kColumns)); j++) {
                block(ctx, tm, {0x06039B66, 0x06039B8A, 28});
                const u32 column = lds16(rec + kCursorColumn) + u32(j);
                const u32 row = lds16(rec + kCursorRow) + u32(i);
                st16(text_cell(column, row), ld16(rec + kCellBase) + ld16(rec + kCellCounter));
                st16(rec + kCellCounter, ld16(rec + kCellCounter) + 1);
                branch_poll(ctx, tm);
            }
            branch_poll(ctx, tm);
        }
        // A column or row that reaches the limit itself already starts a new band.
        block(ctx, tm, {0x06039B8C, 0x06039BA4, 16});
        // The column is settled before the row. Reaching the right limit moves down by the block's
        // height, and the row step is added after every copy, new band or not. If the row then
        // reaches its limit too, the copy starts at the home row, one block width right of the
        // home column.
        u32 column = lds16(rec + kCursorColumn) + lds16(rec + kColumnStep);
        st16(rec + kCursorColumn, column);
        if (i32(exts16(column)) >= text_layer::kColumns) {
            st16(rec + kCursorColumn, ld16(rec + kHomeColumn));
            st16(rec + kCursorRow, lds16(rec + kCursorRow) + lds16(rec + kRows));
        }
        block(ctx, tm, {0x06039BA6, 0x06039BBE, 16});
        const u32 row = lds16(rec + kCursorRow) + lds16(rec + kRowStep);
        st16(rec + kCursorRow, row);
        if (i32(exts16(row)) >= text_layer::kRows) {
            st16(rec + kCursorColumn, lds16(rec + kCursorColumn) + lds16(rec + kColumns));
            st16(rec + kCursorRow, ld16(rec + kHomeRow));
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06039BC0, 0x06039BC8, 6});
    if (ld16(rec + kSound) != 0) {
        ctx.r[4] = lds16(rec + kSound);
        polled_call(ctx, tm, f_060120EC, 0x06039BCE);
    }
    block(ctx, tm, {0x06039BCE, 0x06039BDE, 10});
    // The cursor has wandered while drawing; putting it back lets a later start begin at the same
    // place, and state 0 keeps the next call from drawing again.
    st16(rec + kCursorColumn, ld16(rec + kHomeColumn));
    st16(rec + kCursorRow, ld16(rec + kHomeRow));
    st16(rec + kState, 0);
}

// A frame count of 0 means stopped. With a delay of 2, a copy is followed by two calls that only
// count down, so a frame is copied every third call.
void animation_step(SH2Context& ctx, const Timing& tm, u32 rec) {
    u32* r = ctx.r;
    block(ctx, tm, {0x06039C40, 0x06039C46, 5});
    if (ld16(rec + kFramesLeft) == 0) return;
    const u32 wait = ld16(rec + kFrameWait);
    if (wait != 0) {
        block(ctx, tm, {0x06039C48, 0x06039C4E, 5});
        st16(rec + kFrameWait, wait - 1);
        return;
    }
    block(ctx, tm, {0x06039C50, 0x06039C6A, 20});
    st32(rec + kFrameInTransfer, ld32(rec + kFrameSource));
    st32(rec + kFrameBytes, lds16(rec + kRows) * lds16(rec + kColumns) * kCharacterBytes);
    r[4] = ld32(rec + kFrameTarget);
    r[5] = ld32(rec + kFrameInTransfer);
    r[6] = ld32(rec + kFrameBytes);
    polled_call(ctx, tm, f_0606220E, 0x06039C6E);
    // The call does not go on until f_0606232E returns 0; only then are the wait, the count and
    // the source moved on.
    for (;;) {
        block(ctx, tm, {0x06039C6E, 0x06039C72, 4});
        polled_call(ctx, tm, f_0606232E, 0x06039C76);
        block(ctx, tm, {0x06039C76, 0x06039C78, 3});
        if (r[0] == 0) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06039C7A, 0x06039C8A, 12});
    st16(rec + kFrameWait, ld16(rec + kDelay));
    const u32 left = lds16(rec + kFramesLeft) - 1;
    st16(rec + kFramesLeft, left);
    // The source moves only while frames remain: a run of 3 moves after the first and second
    // copies and ends on the third frame.
    if (i32(exts16(left)) > 0) {
        block(ctx, tm, {0x06039C8C, 0x06039C9E, 10});
        const u32 bytes = ld32(rec + kFrameBytes);
        const u32 source = ld32(rec + kFrameSource);
        st32(rec + kFrameSource, (ld16(rec + kCycleMode) & 1) ? source - bytes : source + bytes);
        return;
    }
    // The end of a cycle; ping-pong leaves the source on the turning frame.
    block(ctx, tm, {0x06039CA0, 0x06039CA6, 5});
    if (ld16(rec + kCyclesLeft) == 0) return;
    block(ctx, tm, {0x06039CA8, 0x06039CCA, 18});
    st16(rec + kFramesLeft, ld16(rec + kCycleFrames));
    const u32 mode = ld16(rec + kCycleMode);
    // Bit 0 is the direction, and any nonzero mode has it flipped. Mode 2 alternates with 3,
    // playing A B C C B A; mode 1 turns to 0 and from then on restarts at the first frame.
    if (mode != 0)
        st16(rec + kCycleMode, mode ^ 1);
    else
        st32(rec + kFrameSource, ld32(rec + kFirstFrame));
    // This counts the runs after the first, so a starting value of 2 gives three runs in all.
    st16(rec + kCyclesLeft, ld16(rec + kCyclesLeft) - 1);
}

} // namespace

void f_06039B34(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06039B34);
    u32* r = ctx.r;
    block(ctx, tm, {0x06039B34, 0x06039B46, 14});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 rec = r[14];
    const u32 state = lds16(rec + kState);
    if (state == 1) {
        draw_blocks(ctx, tm, rec);
    } else if (state == 2) {
        block(ctx, tm, {0x06039BE0, 0x06039BEA, 7});
        if (ld8(ld32(rec + kParent)) != 0) unlink_message(ctx, tm, rec);
        block(ctx, tm, {0x06039C36, 0x06039C3A, 3});
        st8(rec + slot::kKind, 0);
    }
    // This runs after the state 2 branch as well, so the record's animation fields are still read
    // and written in the call that clears its kind.
    animation_step(ctx, tm, rec);
    block(ctx, tm, {0x06039D30, 0x06039D36, 5});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
