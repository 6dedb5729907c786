// One object of a cabinet screen placed in 3D: its transformation built on
// the matrix stack, its position projected, and a scaled sprite sized by its
// distance queued into the depth bucket of that distance. Its companion
// projects the four corners of the object's character rectangle and queues
// a distorted sprite through a staging record.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Both entries take an object in r4, pick a depth layer from its flag bits 0 and 3, transform it
// with a temporary matrix and drop it when its depth is out of range. The first fills a 32-byte
// scaled-sprite command directly. The second writes four projected corners to the shared staging
// record, restores its registers and runs queue_staged, which builds the command from that record.
// Commands reach the draw order through linked lists, one per depth bucket.
Routine r_060143F4{module, 0x060143F4, f_060143F4, 269};
Routine r_0601460E{module, 0x0601460E, f_0601460E, 466};

namespace {
// Signed 16.16 depths. Shifted right by 13 they give buckets 8 to 253, which stay inside the 256
// buckets of one layer.
constexpr u32 kNearest = 0x00010000, kFarthest = 0x001FBFFF;
constexpr u32 kMatrixBytes = 48;

u32 perspective(SH2Context& ctx, const Timing& tm, u32 v, u32 z, u32 ret) {
    ctx.r[4] = v;
    ctx.r[5] = z;
    polled_call(ctx, tm, f_06025D4A, ret);
    return ctx.r[0];
}
u32 sar(u32 v, int n) {
    return u32(i32(v) >> n);
}
// Compares as signed although the value travels as u32, so negative coordinates stop at -limit
// instead of looking huge.
u32 clamp(u32 v, i32 limit) {
    if (i32(v) > limit) return u32(limit);
    if (i32(v) < -limit) return u32(-limit);
    return v;
}

// The distorted sprite's second stage: the staged corners queued as one
// command in the slot of the depth and layer r4.
void queue_staged(SH2Context& ctx) {
    u32* r = ctx.r;
    push_regs(ctx, {14});
    r[15] -= 4;
    const u32 z = ld32(kSpriteStaging + 20);
    // The far limit is exclusive here, while the caller's test still lets a depth equal to
    // kFarthest through; such a sprite queues nothing.
    if (i32(z) >= i32(kNearest) && i32(z) < i32(kFarthest)) {
        const u32 entry = kTextureRecords + 16 * lds16(kTextureIndex + 2 * lds16(kSpriteStaging + 2));
        const u32 cmd = ld32(kCommandCursor);
        st32(kCommandCursor, cmd + 32);
        // The layer in r4 adds 1 << 21 to the depth, which is 256 buckets after the shift: depth
        // 0x20000 falls in bucket 16 for layer 0 and in bucket 272 for layer 1.
        const u32 head = bucket_head(((r[4] << 21) + z) >> 13);
        // A node is two words, the next node and the command. It goes in at the head, so the
        // sprite queued last in a bucket comes first in its list.
        const u32 node = ld32(kNodeCursor);
        st32(kNodeCursor, node + 8);
        st32(node, ld32(head));
        st32(node + 4, cmd);
        st32(head, node);
        st16(cmd + 0, 2);
        st16(cmd + 4, ld16(entry + 8) | ld16(kSpriteStaging + 24));
        st16(cmd + 6, lds16(kColourTable + 2 * lds16(kSpriteStaging)) | lds8(kSpriteStaging + 26) << 14 |
                          lds8(kSpriteStaging + 27) << 11);
        st16(cmd + 8, ld16(entry + 0));
        st16(cmd + 10, ld16(entry + 2));
        const bool turned = ld8(kLayoutByte) != 0;
        for (u32 k = 0; k < 4; k++) {
            const u32 x = lds16(kSpriteStaging + 4 + 4 * k), y = lds16(kSpriteStaging + 6 + 4 * k);
            // On the turned layout the axes swap: the doubled x becomes the vertical word and the
            // negated y the horizontal one, so corner (100, 40) is stored as (-40, 200).
            if (turned) {
                st16(cmd + 14 + 4 * k, 2 * x);
                st16(cmd + 12 + 4 * k, 0 - y);
            } else {
                st16(cmd + 12 + 4 * k, x);
                st16(cmd + 14 + 4 * k, y);
            }
        }
    }
    r[15] += 4;
    pop_regs(ctx, {14});
    rts(ctx);
}
} // namespace

void f_060143F4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060143F4);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 12; // +0 the matrix choice, +4 the scale, +8 the projected x
    r[14] = r[4];
    st32(r[15] + 4, r[5]);
    st8(r[15], r[6]);
    const u32 flags = ld16(r[14] + 20);
    if ((flags & 1) != 0) r[9] = 0;
    // Tested second, so layer 1 wins when both flag bits are set.
    if ((flags & 8) != 0) r[9] = 1;
    polled_call(ctx, tm, f_060258B8, 0x06014420);
    polled_call(ctx, tm, ld8(r[15]) != 0 ? f_06025C54 : f_06025C8C, 0x06014430);
    r[4] = r[14];
    polled_call(ctx, tm, f_06025C28, 0x0601443A);
    // Words 12, 28 and 44 end the three 16-byte rows of the current matrix, which makes them the
    // object's translated x, y and depth. They must be read before the pointer moves back.
    const u32 matrix = ld32(kMatrixPointer);
    r[11] = ld32(matrix + 12);
    r[12] = ld32(matrix + 28);
    r[13] = ld32(matrix + 44);
    // Stepping back one matrix comes before the depth test, so a dropped object leaves the stack
    // at the same level as a drawn one.
    st32(kMatrixPointer, ld32(kMatrixPointer) - kMatrixBytes);
    if (i32(r[13]) >= i32(kNearest) && i32(r[13]) <= i32(kFarthest)) {
        st32(r[15] + 8, perspective(ctx, tm, r[11], r[13], 0x06014470));
        r[12] = perspective(ctx, tm, r[12], r[13], 0x0601447C);
        // Two lookups: the object's word at +36 selects an entry of the index table, and that
        // entry selects a 16-byte texture record holding the sprite's address, size and mode
        // words.
        const u32 record = kTextureRecords + 16 * lds16(kTextureIndex + 2 * lds16(r[14] + 36));
        r[10] = record;
        const u32 bucket = ((r[9] << 21) + r[13]) >> 13;
        const u32 cmd = queue_command(bucket_head(bucket));
        r[8] = cmd;
        st16(cmd + 0, 0x0A01);
        st16(cmd + 4, ld16(record + 8) | (ld16(r[14] + 20) & 0x1FC0));
        st16(cmd + 6, ld16(kColourTable + 2 * lds16(r[14] + 38)) | lds8(r[14] + 22) << 14 | lds8(r[14] + 23) << 11);
        st16(cmd + 8, ld16(record + 0));
        st16(cmd + 10, ld16(record + 2));
        st16(cmd + 12, ld32(r[15] + 8));
        // The projected y is negated because screen rows grow downwards.
        st16(cmd + 14, 0 - r[12]);
        // Dropping eight bits of the scale here and eight of the projected size below keeps the
        // product in 32 bits: scale 0x18000 becomes 384, and a projected size of 0x2000 gives 32 *
        // 384 >> 8 = 48.
        const u32 scale = sar(ld32(r[15] + 4), 8);
        const u32 xb = perspective(ctx, tm, ld16(r[10] + 4) << 16, r[13], 0x06014550);
        st16(r[8] + 16, sar(sar(xb, 8) * scale, 8));
        const u32 yb = perspective(ctx, tm, ld16(r[10] + 6) << 16, r[13], 0x06014570);
        st16(r[8] + 18, sar(sar(yb, 8) * scale, 8));
    }
    r[15] += 12;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Corners (-w, +h), (+w, +h), (+w, -h), (-w, -h) of the character scaled,
// each projected and held to the screen; the depth is that of the last.
void f_0601460E(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601460E);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    // Frame: +0 the matrix mode, +4 the vertical limit, +8 and +12 the vertical and horizontal
    // scales, +16 the layer. Slots +0 and +8 are reused once their first values have been read.
    r[15] -= 20;
    r[14] = r[4];
    r[12] = kVertexCache;
    r[13] = kSpriteStaging;
    st32(r[15] + 12, r[5]);
    st32(r[15] + 8, r[6]);
    st8(r[15], r[7]);
    st32(r[15] + 4, 1023);
    // The turned layout doubles x when the command is built, so the limit is halved to keep the
    // stored value within 1022.
    const i32 x_limit = ld8(kLayoutByte) != 0 ? 511 : 1023;
    const u32 flags = ld16(r[14] + 20);
    if ((flags & 1) != 0) st32(r[15] + 16, 0);
    if ((flags & 8) != 0) st32(r[15] + 16, 1);
    const u32 entry = kTextureRecords + 16 * lds16(kTextureIndex + 2 * lds16(r[14] + 36));
    polled_call(ctx, tm, f_060258B8, 0x06014668);
    const u32 mode = lds8(r[15]);
    // A mode other than 0 or 1 skips the object's own transformation; the corners then go through
    // the matrix as f_060258B8 left it.
    if (mode == 0 || mode == 1) {
        polled_call(ctx, tm, mode == 0 ? f_06025C8C : f_06025C54, mode == 0 ? 0x06014678 : 0x06014690);
        r[4] = r[14];
        polled_call(ctx, tm, f_06025C28, mode == 0 ? 0x0601467E : 0x06014696);
        r[4] = r[14];
        polled_call(ctx, tm, f_06025CC6, mode == 0 ? 0x06014684 : 0x0601469C);
    }
    // The texture's size times the scale without its low eight bits: size 32 at scale 0x10000
    // gives 0x2000, so the corners lie at -0x2000 and +0x2000.
    const u32 hw = ld16(entry + 4) * sar(ld32(r[15] + 12), 8);
    const u32 hh = ld16(entry + 6) * sar(ld32(r[15] + 8), 8);
    ctx.macl = hh;
    const u32 corners[4][2] = {{0 - hw, hh}, {hw, hh}, {hw, 0 - hh}, {0 - hw, 0 - hh}};
    for (u32 k = 0; k < 4; k++) {
        st32(r[12] + 16 * k, corners[k][0]);
        st32(r[12] + 16 * k + 4, corners[k][1]);
    }
    st32(r[15] + 8, 4);
    st32(r[15], kTransformIn);
    for (u32 k = 0; k < 4; k++) {
        st32(kTransformIn, ld32(r[12] + 16 * k));
        st32(kTransformIn + 4, ld32(r[12] + 16 * k + 4));
        polled_call(ctx, tm, f_06026078, 0x0601472A);
        st16(r[13] + 4 + 4 * k, clamp(ld32(kTransformOut), x_limit));
        // y is negated before it is clamped, so the stored value itself is what stays within the
        // limit.
        st16(r[13] + 6 + 4 * k, clamp(0 - ld32(kTransformOut + 4), i32(ld32(r[15] + 4))));
        if (k + 1 < 4) branch_poll(ctx, tm);
    }
    st32(kMatrixPointer, ld32(kMatrixPointer) - kMatrixBytes);
    const u32 z = ld32(kTransformOut + 8);
    if (i32(z) < i32(kNearest) || i32(z) > i32(kFarthest)) {
        r[15] += 20;
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        return rts(ctx);
    }
    st16(r[13] + 0, ld16(r[14] + 38));
    st16(r[13] + 2, ld16(r[14] + 36));
    st32(r[13] + 20, z);
    st16(r[13] + 24, ld16(r[14] + 20) & 0x1FC0);
    st8(r[13] + 26, ld8(r[14] + 22));
    st8(r[13] + 27, ld8(r[14] + 23));
    // The layer goes into r4 before the frame is released. With the return address already
    // restored, the rts inside queue_staged goes straight back to this routine's caller.
    r[4] = ld32(r[15] + 16);
    r[15] += 20;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    queue_staged(ctx);
}

} // namespace p_cabinet
