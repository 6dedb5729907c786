// The VDP1 library built from its configuration record: the slave CPU's job
// loop started, VDP1 reset, VRAM divided into the list head, two command
// buffers with their Gouraud areas, the lookup tables and the character
// area, the character table cleared, the chains emptied and the erase colour
// set for the whole drawing area.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

// Takes the address of the configuration record in r4 and turns it into state kept at fixed
// addresses. The reset has to run before the layout, because it stores the VRAM base on which the
// computed addresses rest. Each region then starts where the previous one ends; the buffers and
// lookup tables are recorded both as addresses and as links in 8-byte units. The chain tables are
// emptied once the level count is stored, and the erase colour and local coordinates come last.
Routine r_0605BBB4{module, 0x0605BBB4, f_0605BBB4, 244};

void f_0605BBB4(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605BBB4);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605BBB4, 0x0605BBBE);
    issue(ctx, tm, 0x0605BBB4, 0x0605BBBE);
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The record's address waits on the stack during the slave start, since r4 need not survive a
    // call; from then on it lives in r14.
    st32(r[15], r[4]);
    r[3] = kSlaveStart;
    polled_call(ctx, tm, f_06064268, 0x0605BBC0);
    block_at(ctx, tm, 0x0605BBC0, 0x0605BBEE);
    issue(ctx, tm, 0x0605BBC0, 0x0605BBEE);
    r[4] = ld32(r[15]);
    r[15] += 4;
    ctx.pr = pop(ctx);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    st32(kCharCount, ld16(r[14] + config::kCharCount));
    st32(kCharTable, ld32(r[14] + config::kCharTable));
    // A Gouraud table takes 8 bytes, four to a 32-byte cell, so the count is rounded up to a
    // multiple of four: 5 becomes 8, which is 2 cells.
    r[13] = (ld16(r[14] + config::kGouraudCount) + 3) & 0xFFFC;
    // r4 passes the address of the kVramBase long, not its value: the reset fills it in and the
    // layout below reads it.
    r[4] = kVramBase;
    r[3] = 0x0605B938;
    branch_poll(ctx, tm);
    call(ctx, f_0605B938, 0x0605BBF2);

    block_at(ctx, tm, 0x0605BBF2, 0x0605BCB8);
    issue(ctx, tm, 0x0605BBF2, 0x0605BCB8);
    const u32 command_cells = (ld16(r[14] + config::kMaxCommands) + 4) & 0xFFFF;
    st16(kCommandSlots, command_cells);
    st16(kCommandCells, command_cells);
    st16(kGouraudSlots, r[13]);
    st16(kGouraudCells, r[13] >> 2);
    st16(kClutCount, ld16(r[14] + config::kClutCount));
    st16(kClutCells, ld16(r[14] + config::kClutCount));
    const u32 cc = ld16(kCommandCells), gc = ld16(kGouraudCells), lc = ld16(kClutCells);
    // The 1 is the list head's cell. With 256 command cells, 2 Gouraud cells and 10 lookup tables,
    // 16384 - (10 + 516 + 1) leaves 15857. The sum must stay below 0x4000, as the result is kept
    // in an unsigned halfword.
    st16(kCharCells, 0x4000 - (lc + 2 * (cc + gc) + 1));
    const u32 b0 = kBuffers, b1 = kBuffers + buffer::kSize;
    st32(b0 + buffer::kCommands, ld32(kVramBase) + 32);
    st32(b0 + buffer::kGouraud, ld32(b0 + buffer::kCommands) + 32 * cc);
    st32(b1 + buffer::kCommands, ld32(b0 + buffer::kGouraud) + 32 * gc);
    st32(b1 + buffer::kGouraud, ld32(b1 + buffer::kCommands) + 32 * cc);
    st32(kClutArea, ld32(b1 + buffer::kGouraud) + 32 * gc);
    st32(kCharArea, ld32(kClutArea) + 32 * lc);
    // Links count 8-byte units from the start of VRAM, so a 32-byte cell is 4 and the first
    // buffer, behind the list head, has link 4. They must keep the order and sizes of the
    // addresses above.
    st16(b0 + buffer::kCommandsLink, 4);
    st16(b0 + buffer::kGouraudLink, 4 + 4 * cc);
    st16(b1 + buffer::kCommandsLink, ld16(b0 + buffer::kGouraudLink) + 4 * gc);
    st16(b1 + buffer::kGouraudLink, ld16(b1 + buffer::kCommandsLink) + 4 * cc);
    st16(kClutLink, ld16(b1 + buffer::kGouraudLink) + 4 * gc);
    branch_poll(ctx, tm);
    call(ctx, f_0605BF32, 0x0605BCBC);

    block_at(ctx, tm, 0x0605BCBC, 0x0605BD08);
    issue(ctx, tm, 0x0605BCBC, 0x0605BD08);
    r[0] = ld32(kVramBase);
    st32(kListHead, r[0]);
    st16(r[0], 0x8000);
    st32(kCommandArea, ld32(r[14] + config::kCommandArea));
    st32(kCommandAreaB, ld32(r[14] + config::kCommandAreaB));
    st32(kChainTable, ld32(r[14] + config::kChainTable));
    st32(kChainTableB, ld32(r[14] + config::kChainTableB));
    st32(kLevelCount, ld16(r[14] + config::kLevelCount));
    st32(kGouraudCount, ld16(r[14] + config::kGouraudCount));
    st32(kGouraudTables, ld32(r[14] + config::kGouraudTables));
    st32(kOpenArgument, 0);
    r[12] = 0x06056D70;
    // A chain table has one long per level, hence the level count times four as the length in
    // bytes.
    const auto fill = [&](u32 table, u32 ret) {
        r[4] = table;
        r[5] = 0xFF;
        r[6] = ld32(kLevelCount) << 2;
        branch_poll(ctx, tm);
        call(ctx, f_06056D70, ret);
    };
    fill(ld32(kChainTable), 0x0605BD0C);
    block_at(ctx, tm, 0x0605BD0C, 0x0605BD12);
    issue(ctx, tm, 0x0605BD0C, 0x0605BD12);
    // A zero address means that there is no second area, so there is no table to fill.
    if (ld32(kChainTableB) != 0) {
        block_at(ctx, tm, 0x0605BD14, 0x0605BD1A);
        issue(ctx, tm, 0x0605BD14, 0x0605BD1A);
        fill(ld32(kChainTableB), 0x0605BD1E);
    }
    block_at(ctx, tm, 0x0605BD1E, 0x0605BD8C);
    issue(ctx, tm, 0x0605BD1E, 0x0605BD8C);
    st16(kClutLinkCopy, ld16(kClutLink));
    st32(kBufferIndex, 0);
    st32(kSlotCount, 4);
    r[4] = 0x8000;
    branch_poll(ctx, tm);
    call(ctx, f_0605BDB0, 0x0605BD90);

    block_at(ctx, tm, 0x0605BD90, 0x0605BDA0);
    issue(ctx, tm, 0x0605BD90, 0x0605BDA0);
    r[0] = 0;
    st32(kLocalY, r[0]);
    st32(kLocalX, r[0]);
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
