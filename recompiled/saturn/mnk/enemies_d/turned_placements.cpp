// Placements on an anchor with an offset turned by a heading: a linked part
// on its parent (or one record of the parent's run), and a part record on an
// anchor record, its four-frame pattern cycle advanced and the part queued.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Computes a part's position from an anchor's position plus an offset. f_0604831E reads the anchor
// through the part's parent link and reports whether that link still holds. The two record
// routines are given anchor and part, add a pair of extra offsets from the caller, and step the
// part's pattern before passing it on for drawing. f_060488D4 leaves the offset unturned, while
// f_06048948 turns it by the anchor's heading. The position is rebuilt from the anchor each time,
// so the offsets do not pile up.
Routine r_0604831E{module, 0x0604831E, f_0604831E, 103};
// The size counts the queue's 21 instructions that it performs in place.
Routine r_060488D4{module, 0x060488D4, f_060488D4, 79};
Routine r_06048948{module, 0x06048948, f_06048948, 123};

namespace {
constexpr u32 kPartFrameTable = 0x06071FE0; // four pattern words per frame set
constexpr u32 kFrameSet = 72;
constexpr u32 kFrameCounter = 2;
constexpr u32 kAnchorOffsetX = 60; // a part's offsets from its anchor
constexpr u32 kAnchorOffsetY = 64;
constexpr u32 kAnchorOffsetZ = 68;

// The frame step: the counter's value before its increment picks the frame.
void frame_step(u32 part) {
    const u32 e = kPartFrameTable + 8 * exts16(ld16(part + kFrameSet));
    // The counter is a byte that wraps at 256, a multiple of four, so the cycle runs on without a
    // jump. A count of 5 picks word 1 and is stored as 6.
    const u32 c = ld8(part + kFrameCounter);
    st8(part + kFrameCounter, c + 1);
    st16(part + kit_record::kPattern, ld16(e + 2 * (c & 3)));
}

// The display-list append of the draw-state-2 queue, done in place.
void queue_in_place(SH2Context& ctx, const HandlerCode& k, u32 at) {
    u32* r = ctx.r;
    k.run(at, at + 10, 9);
    r[1] = kDisplayListCount;
    r[0] = ld16(r[1]);
    r[2] = kDisplayListEntries;
    // A full list or a pattern of 0 leaves the part out, with its draw state unchanged. The comma
    // expression runs only when the list has room.
    if (r[0] >= r[2] || (k.run(at + 12, at + 16, 6), ld16(r[4] + kit_record::kPattern) == 0)) {
        k.run(at + 36, at + 38, 3);
        return rts(ctx);
    }
    k.run(at + 18, at + 34, 20);
    st8(r[4] + kit_record::kDrawState, 2);
    // Entries are 4-byte addresses: with a count of 5 the part goes to byte offset 20 and the
    // count becomes 6.
    r[0] = ld16(r[1]) << 2;
    r[2] = kDisplayList;
    st32(r[2] + r[0], r[4]);
    r[0] = ld16(r[1]) + 1;
    st16(r[1], r[0]);
    rts(ctx);
}

} // namespace

// Returns 1 with the part untouched when the parent's kind has changed, and 0 once the part is
// placed. run_part frees its slot on the 1.
void f_0604831E(SH2Context& ctx) {
    const HandlerCode k(ctx, r_0604831E);
    u32* r = ctx.r;
    k.run(0, 0x0A, 9);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.macl);
    r[15] -= 4;
    const u32 part = r[4];
    const u32 idx = exts16(r[6]);
    const u32 parent = ld32(part + slot::kParent);
    st32(r[15], parent);
    const u32 rec = ld32(parent + kit_slot::kRun) + idx * kit_record::kRecordSize;
    k.run(0x0C, 0x24, 18);
    const auto leave = [&](u32 result, u32 at) {
        k.run(at, at + 10, 9);
        r[0] = result;
        r[15] += 4;
        ctx.macl = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    if (lds8(parent) != lds8(part + slot::kParentKind)) return leave(1, 0xC4);
    // The high byte of the heading picks one of 256 directions.
    const u32 h = (r[5] >> 8) & 0xFF;
    st32(r[15], 2 * h);
    const u32 fx = direction_x(h), fy = direction_y(h);
    r[13] = fx;
    r[14] = fy;
    k.run(0x26, 0x44, 18);
    u32 anchor = parent + kit_slot::kX;
    // A record of the parent's run is the anchor only if the select bits are set and the index is
    // below the child count; otherwise the parent's own position serves.
    if ((r[7] & 0xFFFF) != 0 && i32(idx) < i32(ld8(parent + slot::kChildCount))) {
        k.run(0x46, 0x4A, 4);
        anchor = rec + kit_record::kX;
    }
    k.run(0x4C, 0x60, 16);
    st32(part + kit_slot::kX, ld32(anchor));
    st32(part + kit_slot::kY, ld32(anchor + 4));
    st32(part + kit_slot::kZ, ld32(anchor + 8));
    const u32 ox = ld32(part + kit_slot::kSecondX), oy = ld32(part + kit_slot::kSecondY);
    k.run(0x62, 0x8A, 30);
    ctx.macl = ox * fy;
    // The direction factors carry 8 fraction bits, which the shift removes. With fx 0 and fy 0x100
    // the offset is unchanged; with fx 0x100 and fy 0 x gains -oy and y gains ox. Products keep 32
    // bits, so with a factor of 0x100 an offset has to stay below 0x00800000 in size.
    st32(part + kit_slot::kX, ld32(part + kit_slot::kX) + sar(ox * fy - oy * fx, 8));
    k.run(0x8C, 0xC2, 30);
    ctx.macl = oy * fy;
    st32(part + kit_slot::kY, ld32(part + kit_slot::kY) + sar(ox * fx + oy * fy, 8));
    leave(0, 0xC4);
}

// Places the part at the anchor plus the part's own offset plus the caller's r6 and r7 words, the
// latter two passed through f_0605B2F4 first.
void f_060488D4(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060488D4);
    u32* r = ctx.r;
    k.run(0, 0x0C, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const u32 anchor = r[4], part = r[5];
    r[14] = part;
    r[13] = anchor;
    st16(r[15], r[6]);
    st16(r[15] + 4, r[7]);
    k.run(0x0E, 0x2C, 22);
    frame_step(part);
    const u32 ax = ld32(anchor + kit_record::kX) + ld32(part + kAnchorOffsetX);
    const u32 sx = k.call(f_0605B2F4, 0x2E, lds16(r[15]));
    k.run(0x32, 0x3C, 8);
    st32(part + kit_record::kX, ax + sx);
    const u32 ay = ld32(anchor + kit_record::kY) + ld32(part + kAnchorOffsetY);
    const u32 sy = k.call(f_0605B2F4, 0x3E, lds16(r[15] + 4));
    k.run(0x42, 0x5E, 20);
    st32(part + kit_record::kY, ay + sy);
    st32(part + kit_record::kZ, ld32(anchor + kit_record::kZ) + ld32(part + kAnchorOffsetZ));
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    // queue_in_place takes the part in r4 and does the return itself, so the registers are
    // restored before it runs.
    r[4] = part;
    queue_in_place(ctx, k, 0x74);
}

void f_06048948(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06048948);
    u32* r = ctx.r;
    k.run(0, 0x12, 16);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, r[10]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 16;
    const u32 anchor = r[4], part = r[5];
    r[14] = part;
    r[13] = anchor;
    st16(r[15], r[6]);
    st16(r[15] + 2, r[7]);
    st32(r[15] + 4, exts16(r[6]));
    st32(r[15] + 8, exts16(r[7]));
    k.run(0x14, 0x3A, 26);
    frame_step(part);
    const u32 h = ld16(anchor + kit_record::kHeading) >> 8;
    const u32 fx = direction_x(h), fy = direction_y(h);
    r[12] = fx;
    r[11] = fy;
    // The caller's word and the part's own offset are summed before the turn, so both swing with
    // the anchor.
    const u32 a1 = k.call(f_0605B2F4, 0x3C, ld32(r[15] + 4)) + ld32(part + kAnchorOffsetX);
    k.run(0x40, 0x44, 4);
    const u32 b1 = k.call(f_0605B2F4, 0x46, ld32(r[15] + 8)) + ld32(part + kAnchorOffsetY);
    k.run(0x4A, 0x64, 20);
    st32(part + kit_record::kX, ld32(anchor + kit_record::kX) + sar(a1 * fy - b1 * fx, 8));
    const u32 a2 = k.call(f_0605B2F4, 0x66, ld32(r[15] + 4)) + ld32(part + kAnchorOffsetX);
    k.run(0x6A, 0x6E, 4);
    const u32 b2 = k.call(f_0605B2F4, 0x70, ld32(r[15] + 8)) + ld32(part + kAnchorOffsetY);
    k.run(0x74, 0xA2, 34);
    ctx.macl = b2 * fy;
    st32(part + kit_record::kY, ld32(anchor + kit_record::kY) + sar(a2 * fx + b2 * fy, 8));
    // Depth is added without turning, as the heading acts in x and y alone.
    st32(part + kit_record::kZ, ld32(anchor + kit_record::kZ) + ld32(part + kAnchorOffsetZ));
    // The anchor's heading is added to what the part already holds, so a heading not set again
    // before the next call gains another turn. The sum wraps at 16 bits: 0xC000 plus 0x8000 is
    // 0x4000.
    st16(part + kit_record::kHeading,
         ld16(part + kit_record::kHeading) + ld16(anchor + kit_record::kHeading));
    k.run(0xA4, 0xBC, 14);
    r[15] += 16;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[10] = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    r[4] = part;
    jump(ctx, f_0600F03E);
}

} // namespace p_mnk
