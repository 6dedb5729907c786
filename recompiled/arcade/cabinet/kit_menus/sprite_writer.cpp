// The frame's transfer to VDP1: after the previous frame's drawing has ended
// (or is ended at the vertical blank), the queued commands of buckets 511
// down to 0, one command per sprite entry, then the end command; both
// cursors start afresh for the next frame.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Builds the VDP1 command table for the next frame in one pass, with r14 as the write position. It
// waits until VDP1 has finished with the table, copies the queued commands bucket by bucket, then
// appends 32 commands made from the sprite slots. VDP1 draws in table order, so lower buckets
// cover higher ones and the slots cover both. The two helpers take 448, 352 and the command code
// from r8, r9 and r10, which the transfer routine must have set.
Routine r_06013AC4{module, 0x06013AC4, f_06013AC4, 266};

namespace {
constexpr u32 kEdsr = 0x25D00010;
constexpr u32 kEndr = 0x25D0000C;
constexpr u32 kLastBucket = 0x060355E8;
constexpr u32 kSlots = 32;

// Wide dots of the turned screen: (W x 448) / 352 through the division.
u32 turned_width(SH2Context& ctx, const Timing& tm, u32 w, u32 ret) {
    ctx.macl = (w & 0xFFFF) * ctx.r[8];
    return divide_via(ctx, tm, f_06026350, ctx.macl, ctx.r[9], ret);
}

void sprite_command(SH2Context& ctx, const Timing& tm, u32 slot) {
    u32* r = ctx.r;
    const u32 at = r[14];
    const u32 texture = lds16(slot);
    // A negative texture number marks an unused slot. The code 0x4000 makes VDP1 skip the command
    // and go on to the next, so the slot still takes up its 32 bytes.
    if (i32(texture) < 0) {
        st16(at, 0x4000);
        return;
    }
    const u32 e = kTextureRecords + 16 * lds16(kTextureIndex + 2 * texture);
    st16(at + 0, r[10]);
    st16(at + 4, ld16(e + 8));
    st16(at + 6, ld16(kColourTable + 2 * lds16(slot + 2)));
    st16(at + 8, ld16(e + 0));
    st16(at + 10, ld16(e + 2));
    const u32 x = lds16(slot + 4), y = lds16(slot + 6);
    const u32 w = ld16(e + 4), h = ld16(e + 6);
    if (ld8(kLayoutByte) == 0) {
        // Corners run clockwise from the upper left and are inclusive: x = 10 with w = 16 puts the
        // right edge at 25.
        st16(at + 12, x);
        st16(at + 14, y);
        st16(at + 16, x + w - 1);
        st16(at + 18, y);
        st16(at + 20, x + w - 1);
        st16(at + 22, y + h - 1);
        st16(at + 24, x);
        st16(at + 26, y + h - 1);
        return;
    }
    // On the turned screen (x, y) becomes (-y, x), and the width, now vertical, is stretched: w =
    // 88 gives 88 * 448 / 352 = 112.
    st16(at + 14, x);
    st16(at + 12, 0 - y);
    st16(at + 18, x + turned_width(ctx, tm, w, 0x06013C40) - 1);
    st16(at + 16, 0 - y);
    st16(at + 22, x + turned_width(ctx, tm, w, 0x06013C60) - 1);
    st16(at + 20, 0 - y - h + 1);
    st16(at + 26, x);
    st16(at + 24, 0 - y - h + 1);
}
} // namespace

void f_06013AC4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06013AC4);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 4;
    r[8] = 448;
    r[9] = 352;
    r[10] = 2;
    r[11] = 0;
    r[12] = kLastBucket;
    r[14] = kVdp1CommandTable;
    r[4] = 0;
    for (;;) {
        const u32 status = lds16(kEdsr);
        // In the vertical blank the write forces drawing to end, and r4 lets the loop leave even
        // if the status read above did not yet show bit 1, the end of drawing.
        if (ld32(kInVblank) != 0) {
            st16(kEndr, r[11]);
            r[4] = 1;
        }
        if ((status & r[10]) != 0 || r[4] == 1) break;
        branch_poll(ctx, tm);
    }
    st32(r[15], 512);
    for (;;) {
        if (ld32(r[12]) != 0) {
            for (r[13] = ld32(r[12]); r[13] != 0; r[13] = ld32(r[13])) {
                r[4] = r[14];
                r[5] = ld32(r[13] + 4);
                r[6] = 16;
                polled_call(ctx, tm, f_06018C7A, 0x06013B2A);
                r[14] += 32;
                if (ld32(r[13]) != 0) branch_poll(ctx, tm);
            }
            // The list has to be emptied, because resetting the cursors below lets its nodes be
            // used again.
            st32(r[12], 0);
        }
        r[12] -= 8;
        const u32 left = ld32(r[15]) - 1;
        st32(r[15], left);
        if (left == 0) break;
        branch_poll(ctx, tm);
    }
    for (u32 left = kSlots, slot = kSpriteSlots; left != 0; left--, slot += 8) {
        r[4] = slot;
        r[6] = left;
        sprite_command(ctx, tm, slot);
        r[14] += 32;
        if (left > 1) branch_poll(ctx, tm);
    }
    st16(r[14], 0x8000);
    st32(kCommandCursor, kCommandRecords);
    st32(kNodeCursor, kNodeStore);
    r[15] += 4;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
