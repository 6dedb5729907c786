// Stage messages and events: the event scripts and their launcher, the second
// interpreter, the message object and its drawing, the stage captions and
// results, and the text-layer kit (fills, block digits, glyph printers) with
// the item block transfers and the message records.
#pragma once
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

void f_060372B4(SH2Context& ctx); // event launcher (object handler)
void f_060376AA(SH2Context& ctx); // event-script object (object handler)
void f_0603824C(SH2Context& ctx); // extended command r5 of the object r4; r0 0 ends the frame
void f_06038B04(SH2Context& ctx); // cell animation step of the object r4
void f_06038BB6(SH2Context& ctx); // sprite child (object handler)
void f_06038ECE(SH2Context& ctx); // message object (object handler)

void f_0603AC5C(SH2Context& ctx); // fill a rectangle given by column and row
void f_0603ACB4(SH2Context& ctx); // fill a rectangle at a text cursor

void f_0603AA58(SH2Context& ctx); // one cell block at a cursor, typewriter-wise
void f_0603A54C(SH2Context& ctx); // a number in block digits

void f_0603A048(SH2Context& ctx); // stage caption and date (r4 0: print the date)
void f_0603A4CA(SH2Context& ctx); // month name r6 at cursor r4

void f_0603A784(SH2Context& ctx); // a number in the proportional font
void f_0603AB2C(SH2Context& ctx); // one character in the proportional font, typewriter-wise

void f_0603AD14(SH2Context& ctx); // value in block digits with the suffix
void f_0603AD4C(SH2Context& ctx); // value capped at 100 in a blanked block-digit box
void f_0603ADBE(SH2Context& ctx); // percentage, significant digits
void f_0603ADF6(SH2Context& ctx); // percentage capped at 100 in a blanked box

void f_0603AE7A(SH2Context& ctx); // percentage bonus in block digits, awarded
void f_0603AFAE(SH2Context& ctx); // percentage bonus in the proportional font, awarded

void f_06039E68(SH2Context& ctx); // VDP2 item block copied, at once or streamed
void f_06039F72(SH2Context& ctx); // 4 KB VDP2 item block copied at once
void f_06039FBC(SH2Context& ctx); // transfer object: one 128-byte piece a run

void f_060396A8(SH2Context& ctx); // text message (object handler)
void f_06039B34(SH2Context& ctx); // cell block (object handler)
void f_06039D50(SH2Context& ctx); // message wipe (object handler)

void f_0603B0F2(SH2Context& ctx); // stage result message (r4 0: the closing enemy destroyed)

void f_0603B4CE(SH2Context& ctx); // every stage-message object removed

void f_0603B508(SH2Context& ctx); // script message object (object handler)
void f_0603BC30(SH2Context& ctx); // glyph r6 of glyph set r5: position into r4, size into r7
void f_0603BDD8(SH2Context& ctx); // built-in message r4 started and run once
void f_0603BF6E(SH2Context& ctx); // colour set r5 into the sprite colours from r4
void f_0603BFC2(SH2Context& ctx); // number in cells, decimal or hexadecimal
void f_0603C278(SH2Context& ctx); // string r7 in cells at column r4, row r5

// A message record taken out of its head's list; its own links stay. When it
// was the newest, the head is found along the older links.
void unlink_message(SH2Context& ctx, const Timing& tm, u32 record);

// The name-table cell at column c, row r of the current text layer.
inline u32 text_cell(u32 column, u32 row) {
    return ld32(kTextPlane) + row * text_layer::kRowBytes + column * text_layer::kCellBytes;
}

// A block of consecutive character indices drawn row by row from (column,
// row), each stored plus the attribute word with 16-bit wrap; returns the
// index after the last one drawn. Nothing is drawn for a width or height of
// 0 or less.
inline u32 draw_cell_block(SH2Context& ctx, const Timing& tm, u32 column, u32 row, i32 width, i32 height,
                           u32 index, u32 attribute) {
    for (i32 y = 0; y < height; y++) {
        block(ctx, tm, 6);
        for (i32 x = 0; x < width; x++) {
            block(ctx, tm, 9);
            st16(text_cell(column + u32(x), row + u32(y)), index + attribute);
            index++;
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    return index;
}

// The glyph copy of both printers: the glyph of a glyph_box from the font
// sheet onto the plane, its bottom row just above the baseline row y. A
// width or height of 0 or less copies nothing.
inline void copy_glyph(SH2Context& ctx, const Timing& tm, u32 box, u32 sheet, u32 plane, u32 x, u32 y,
                       u32 attribute) {
    const i32 w = i32(lds16(box + glyph_box::kWidth));
    const i32 h = i32(lds16(box + glyph_box::kHeight));
    const u32 c = lds16(box + glyph_box::kSourceColumn);
    const u32 r = lds16(box + glyph_box::kSourceRow);
    for (i32 i = 0; i < h; i++) {
        block(ctx, tm, 14);
        const u32 from = sheet + 2 * (c + 64 * (r + u32(i)));
        const u32 to = plane + 2 * x + text_layer::kRowBytes * (y - u32(h) + u32(i));
        for (i32 j = 0; j < w; j++) {
            block(ctx, tm, 9);
            st16(to + 2 * u32(j), ld16(from + 2 * u32(j)) + attribute);
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
}
// The font sheet of VDP2 item n.
inline u32 font_sheet(u32 item) {
    return ld32(ld32(kGraphicsIndex + graphics_index::kVdp2ItemTable) + 8 * item + 4);
}

// The block writer's body, which the big-digit displays carry a copy of: r4
// the cursor, r5 the index (bit 15 steps back first), r6 the block_size, r7
// the attribute word.
void block_writer_body(SH2Context& ctx, const Timing& tm);

} // namespace p_mnk
