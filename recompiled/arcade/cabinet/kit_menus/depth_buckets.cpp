// The depth-sorted VDP1 command list: 512 bucket heads, each a chain of nodes
// newest first, filled from the node and command-record cursors. Emptying it,
// and the three frame commands of a 320 x 224 picture in bucket 255.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_06013FC6{module, 0x06013FC6, f_06013FC6, 25};
Routine r_06013FF8{module, 0x06013FF8, f_06013FF8, 182};
Routine r_06014164{module, 0x06014164, f_06014164, 96};

namespace {
constexpr u32 kBuckets = 512;
constexpr u32 kFrameBucket = 255;
constexpr u32 kSlots = 32;

// User clipping, local coordinates and system clipping, each queued at the
// head of the frame bucket, then every sprite slot marked free.
void frame_commands(SH2Context& ctx, const Timing& tm, u32 right, u32 bottom, u32 centre_x, u32 centre_y) {
    const u32 head = bucket_head(kFrameBucket);
    u32 cmd = queue_command(head);
    st16(cmd + 0, 0x0008);
    st16(cmd + 12, 0);
    st16(cmd + 14, 0);
    st16(cmd + 20, right);
    st16(cmd + 22, bottom);
    cmd = queue_command(head);
    st16(cmd + 0, 0x000A);
    st16(cmd + 12, centre_x);
    st16(cmd + 14, centre_y);
    cmd = queue_command(head);
    st16(cmd + 0, 0x0009);
    st16(cmd + 20, right);
    st16(cmd + 22, bottom);
    for (u32 k = 0; k < kSlots; k += 2) {
        st16(kSpriteSlots + 8 * k, 0xFFFF);
        st16(kSpriteSlots + 8 * k + 8, 0xFFFF);
        if (k + 2 < kSlots) branch_poll(ctx, tm);
    }
}
} // namespace

void f_06013FC6(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06013FC6);
    u32* r = ctx.r;
    r[7] = kDepthBuckets;
    r[4] = 0;
    for (u32 count = kBuckets; count != 0; count -= 2) {
        st32(r[7], r[4]);
        st32(r[7] + 8, r[4]);
        r[7] += 16;
        if (count > 2) branch_poll(ctx, tm);
    }
    st32(kNodeCursor, kDepthBuckets + 4096);
    rts(ctx);
}

// The frame of the 352-dot screen, turned on the vertical monitor.
void f_06013FF8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06013FF8);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12});
    r[15] -= 4;
    r[6] = 0xFFFFFFFF;
    r[12] = 351;
    r[13] = 0;
    const bool turned = lds8(kLayoutByte) != 0;
    const u32 bottom = turned ? 447 : 223;
    frame_commands(ctx, tm, r[12], bottom, 176, turned ? 176 + 48 : 112);
    r[15] += 4;
    pop_regs(ctx, {12, 13, 14});
    rts(ctx);
}

void f_06014164(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06014164);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    r[15] -= 4;
    r[14] = 319;
    frame_commands(ctx, tm, r[14], r[14] - 96, 160, 112);
    r[15] += 4;
    pop_regs(ctx, {14});
    rts(ctx);
}

} // namespace p_cabinet
