// The message object's drawing step: a block of cells from a page of a VDP2
// item's cell map onto the text layer at the cursor. Nothing is clipped: a
// block past column 43 runs into the map's further columns and rows, and the
// cursor wraps only after the block, to the margin plus the width when the
// rows overflow too, as the game has it.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/stage_events/message_object.h"

namespace p_mnk::message_parts {

namespace {
using namespace message;

bool framed_item(i32 item) {
    switch (item) {
    case 44:
    case 48:
    case 52:
    case 56:
    case 60:
    case 64:
        return true;
    default:
        return false;
    }
}

// The source of block row r, from the item's data address d.
u32 source(u32 s, u32 d, u32 mode, i32 r) {
    const i32 item = i16(ld16(s + kItem)), page = i16(ld16(s + kSourcePage));
    const i32 col = i16(ld16(s + kCursor)), row = i16(ld16(s + kCursorRow));
    if (mode == 2)
        return d + u32(2 * (i16(ld16(s + kStampColumn)) + 64 * (i16(ld16(s + kStampRow)) + r)) + 128 * page);
    if (item >= 112)
        return mode == 1 ? d + u32(0xE00 * page) : d + u32(2 * (col + 64 * (row + r)) + 0xE00 * page);
    if (framed_item(item)) {
        if (page == 1) return d + u32(2 * (col + 64 * (row + r - 4)) + 0x700);
        if (page == 2) return d + u32(2 * (col + 64 * (row + r - 8)) + 0x1200);
        return d + u32(2 * (col + 64 * (row + r - 12)));
    }
    return d + u32(2 * (col + 64 * (row + r - 4)) + 0xB00 * page);
}
} // namespace

void request_sound(SH2Context& ctx, const Timing& tm, u32 code, u32 ret) {
    ctx.r[4] = code;
    if (ctx.r[10] == message_callee::kSoundRequest)
        polled_call(ctx, tm, f_060120EC, ret);
    else
        polled_via(ctx, tm, ctx.r[10], ret);
}

void draw_step(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14], e = r[13];
    block_at(ctx, tm, 0x06039106, 0x0603911C);
    r[5] = 0x700;
    r[7] = kTextPlane;
    r[8] = 0x1200;
    r[9] = 112;
    r[11] = kItemTablePointer;
    const u32 draw_mode = ld16(s + kDrawMode);
    const u32 mode = draw_mode == 1 ? 1 : draw_mode == 2 ? 2 : 0;
    for (i32 row = 0; row < i32(i16(ld16(e + 2))); row++) {
        // The pass: the row's source and target addresses, the step, the compare and the branch.
        block(ctx, tm, 30);
        const u32 data = ld32(ld32(r[11]) + 8 * exts16(ld16(s + kItem)) + 4);
        u32 from = source(s, data, mode, row);
        u32 to = ld32(r[7]) + u32(2 * i16(ld16(s + kCursor)) + 128 * (i16(ld16(s + kCursorRow)) + row));
        for (i32 column = 0; column < i32(i16(ld16(e))); column++) {
            // The pass: the cell's load, its base and store, both steps, the compare and the branch.
            block(ctx, tm, 14);
            u32 cell = ld16(from);
            if (mode != 0) cell = (cell + ld16(s + kCellBase)) & 0xFFFF;
            st16(to, cell);
            from += 2;
            to += 2;
            branch_poll(ctx, tm);
        }
        r[4] = from;
        branch_poll(ctx, tm);
    }
    block_at(ctx, tm, 0x06039420, 0x06039470);
    st16(s + kCountdown, ld16(s + kStepDelay));
    const u32 w = ld16(e);
    st16(s + kCursor, ld16(s + kCursor) + w);
    if (i16(ld16(s + kCursor)) >= 44) {
        st16(s + kCursor, ld16(s + kMarginColumn));
        st16(s + kCursorRow, ld16(s + kCursorRow) + ld16(e + 2));
        if (i16(ld16(s + kCursorRow)) >= 28) {
            st16(s + kCursor, ld16(s + kCursor) + w);
            st16(s + kCursorRow, ld16(s + kMarginRow));
        }
    }
    const u32 sound = lds16(s + kStepSound);
    if (sound != 0) request_sound(ctx, tm, sound, 0x06039484);
}

} // namespace p_mnk::message_parts
