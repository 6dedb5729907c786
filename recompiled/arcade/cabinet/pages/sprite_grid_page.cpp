// The rotating sprite grid page: VDP1 characters and colours loaded, then a
// task per grid cell draws a turning square every frame until a select
// switch. The set-up task spawns the cells and ends in its only run.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "recompiled/arcade/cabinet/pages/pages_memory.h"

namespace p_cabinet {

// Shows a grid of turning sprites. The page routine loads the graphics, prints its texts, resets
// the heap and the task list, and starts the tasks in a handler table that ends at a zero long.
// The set-up routine fills a data block per cell with position, character and colour row. The cell
// routine finds its block through its record's +8 link, queues one draw command and steps the
// angle, so what a cell keeps between frames lives in that block.
Routine r_0601D618{module, 0x0601D618, f_0601D618, 186};
Routine r_0601D78C{module, 0x0601D78C, f_0601D78C, 88};
Routine r_0601D83C{module, 0x0601D83C, f_0601D83C, 58};

namespace {
constexpr u32 kTaskTable = 0x06027D60;
constexpr u32 kCharacterValues = 0x06027D9A;
constexpr u32 kCellTask = 0x0601D83C;
constexpr u32 kGridList = 8;
constexpr u32 kCellBytes = 120;

namespace rom {
constexpr u32 kCharacterSets = 0x00050000, kColourSets = 0x00050008, kPacked = 0x000561DC;
}

// The cell block's fields, from the block's heap header.
namespace cell {
// The heap header takes the first 8 bytes, so kX is the first data long. X and Y are longs; the
// other three fields are 16-bit words.
constexpr u32 kX = 8, kY = 12, kAngle = 24, kCharacter = 36, kColourRow = 38;
}

// The divide routine takes the dividend in r1 and the divisor in r0 and leaves the remainder in
// r0, so both registers are overwritten.
u32 remainder(SH2Context& ctx, const Timing& tm, u32 n, u32 d, u32 ret) {
    ctx.r[1] = n;
    ctx.r[0] = d;
    polled_call(ctx, tm, f_060264AC, ret);
    return ctx.r[0];
}
} // namespace

void f_0601D618(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D618);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = kit::kFrameCommands;
    r[9] = kInputBlock;
    r[12] = 0x0204;
    polled_call(ctx, tm, f_06017F2A, 0x0601D630);
    polled_call(ctx, tm, f_06013A34, 0x0601D636);
    r[4] = rom::kCharacterSets;
    polled_call(ctx, tm, f_06014224, 0x0601D640);
    r[4] = rom::kColourSets;
    polled_call(ctx, tm, f_06014300, 0x0601D64A);
    r[4] = rom::kPacked;
    r[5] = kSpriteUnpackTo;
    polled_call(ctx, tm, f_0602570C, 0x0601D656);

    r[10] = kCursorColumn;
    r[11] = kCursorRow;
    r[13] = pages::kPlainText;
    r[14] = kit::kStringPrinter;
    const auto print = [&](u32 attribute, u32 text, u32 ret) {
        held_print(ctx, tm, exts16(attribute), text, ret);
    };
    st32(r[10], 17);
    st32(r[11], 1);
    print(r[13], 0x06027D68, 0x0601D674);
    st32(r[10], 13);
    st32(r[11], 25);
    print(r[13], 0x06027D74, 0x0601D684);
    // This text and the next set no position, so they go on from wherever the print before them
    // left the cursor.
    print(pages::kFailText, 0x06027D7C, 0x0601D68E);
    print(r[13], 0x06027D84, 0x0601D696);
    st32(r[10], 15);
    st32(r[11], 26);
    print(r[13], 0x06027D8C, 0x0601D6A6);

    for (u32 offset = 0xF0; offset <= 0xF6; offset += 2)
        st16(image_word(offset), 0x0606);
    polled_call(ctx, tm, f_060184B8, 0x0601D6C4);
    // The order matters: f_06024DA8 unlinks old tasks and rebuilds the unused-record chain, and
    // f_06024F84 then takes records from that chain without testing for its end.
    reset_heap();
    polled_call(ctx, tm, f_06024DA8, 0x0601D6DA);
    r[4] = kTaskTable;
    polled_call(ctx, tm, f_06024F84, 0x0601D6E2);

    for (;;) {
        r[0] = 0x2C;
        // The switches are tested before the frame's work, so a bit of 0x0204 already set on entry
        // ends the page without a single pass.
        r[2] = ld16(r[9] + r[0]) & r[12];
        ctx.t = r[2] == 0;
        if (!ctx.t) break;
        polled_call(ctx, tm, f_06013FF8, 0x0601D6F0);
        polled_call(ctx, tm, f_06024F12, 0x0601D6F6);
        polled_call(ctx, tm, f_06013AC4, 0x0601D6FC);
        polled_call(ctx, tm, f_0601547E, 0x0601D702);
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0601D78C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D78C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    // The set-up task's own record stays on top of the stack through both loops, because r4 is
    // reused for call arguments. It is the parent of the cells and the record ended at the bottom.
    push(ctx, r[4]);
    r[13] = 0;
    r[9] = u32(-112);
    // Fourteen rows of twelve cells, 32 apart: X runs from -176 to 176 and Y from -112 to 304.
    for (r[10] = 0; i32(r[10]) < 14;) {
        r[14] = 0;
        r[11] = u32(-176);
        // Colour rows run from 1 to 7 and repeat every seven grid rows: row 6 gives 7, row 7 gives
        // 1 again.
        r[8] = remainder(ctx, tm, r[10], 7, 0x0601D7B0) + 1;
        while (i32(r[14]) < 12) {
            r[4] = ld32(r[15]);
            r[5] = kCellTask;
            polled_call(ctx, tm, f_06024DCE, 0x0601D7BE);
            r[12] = r[0];
            r[4] = r[12];
            r[5] = 1;
            r[6] = kCellBytes;
            polled_call(ctx, tm, f_06025124, 0x0601D7CA);
            // The heap hangs a new block at the front of its owner's chain, so +8 of the record
            // now names the block just made, by its header and not its data.
            const u32 block = ld32(r[12] + 8);
            // Taken before r14 is stepped, so it belongs to this cell; six characters repeat
            // across the row, and columns 0 and 6 share one.
            const u32 column = remainder(ctx, tm, r[14], 6, 0x0601D7D6);
            r[14]++;
            r[4] = block;
            st16(block + cell::kCharacter, ld16(kCharacterValues + 2 * column));
            st16(block + cell::kColourRow, r[8]);
            st32(block + cell::kX, r[11]);
            st32(block + cell::kY, r[9]);
            st16(block + cell::kAngle, r[13]);
            r[11] += 32;
            if (i32(r[14]) < 12) branch_poll(ctx, tm);
        }
        r[9] += 32;
        r[10]++;
        if (i32(r[10]) < 14) branch_poll(ctx, tm);
    }
    // A zero handler marks the set-up record as ended. The address comes from the stack copy,
    // which the next line drops so that pr is on top again.
    st32(ld32(r[15]), 0);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0601D83C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D83C);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[14] = ld32(r[4] + 8);
    // Both cursors are bumped without a limit test: 32 bytes for the command and 8 for the list
    // node.
    r[4] = ld32(kCommandCursor);
    st32(kCommandCursor, r[4] + 32);
    r[5] = ld32(kNodeCursor);
    st32(kNodeCursor, r[5] + 8);
    const u32 head = bucket_head(kGridList);
    // The node becomes the new head of the list: its first long links to the old head and its
    // second names the command, so later cells stand before earlier ones.
    r[7] = ld32(head);
    st32(head, r[5]);
    st32(r[5], r[7]);
    st32(r[5] + 4, r[4]);
    // Three arguments go on the stack, the last pushed on top; the 12 added to r15 after the call
    // removes them.
    push(ctx, lds16(r[14] + cell::kColourRow));
    push(ctx, lds16(r[14] + cell::kCharacter));
    push(ctx, 0x00040000);
    r[7] = lds16(r[14] + cell::kAngle);
    r[6] = exts16(ld32(r[14] + cell::kY));
    r[5] = exts16(ld32(r[14] + cell::kX));
    polled_call(ctx, tm, f_06013CD8, 0x0601D89A);
    // The angle is stepped after drawing, so the first frame shows the starting angle 0. The
    // 16-bit value wraps, coming back to its start after 65536 / 512 = 128 runs.
    st16(r[14] + cell::kAngle, ld16(r[14] + cell::kAngle) + 512);
    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

} // namespace p_cabinet
