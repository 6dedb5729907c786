// The trail of a homing enemy: the points of its trail ring drift by a fixed
// vector, then a ribbon of stretched quads runs from the newest point back
// through every fourth older one, each quad a part_pool record. A gap on one
// of those points breaks the ribbon; the next quad starts a new strip.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/sprite_quads.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

// Turns one trail ring into sprite quads on each call. The object in r4 names the ring, whose
// points are shifted before its write place and count are read. Fewer than eight points give at
// most one quad, finished by a tail jump; otherwise there is one quad per four points, each handed
// the result of the one before. Every way out must release the 16-byte frame and the saved
// registers exactly once.
Routine r_0602F360{module, 0x0602F360, f_0602F360, 263};

namespace {
constexpr u32 kLocals = 16;
constexpr u32 kQuadPattern = 17;
constexpr u32 kQuadFlags = 0x01C0;
constexpr u32 kShortTrail = 8;
namespace quad {
constexpr u32 kPattern = 4;
constexpr u32 kDrawFlags = 6;
constexpr u32 kColour = 8;
} // namespace quad

void leave(SH2Context& ctx) {
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The colour is a halfword picked by the segment's distance from the head: segment 3 reads byte
// offset 6. Ring counts stop at 32, which keeps the segment at 7 or below.
void dress(u32 record, u32 segment) {
    st16(record + quad::kPattern, kQuadPattern);
    st16(record + quad::kDrawFlags, kQuadFlags);
    st16(record + quad::kColour, ld16(kTrailColours + 2 * segment));
}

// The entry `back` points behind the head, as the ring routine steps it.
u32 point_back(SH2Context& ctx, const HandlerCode& c, u32 jsr, u32 back) {
    u32* r = ctx.r;
    c.run(jsr - 4, jsr, 3);
    const u32 entry = c.call(f_0601F8E2, jsr, r[11], back);
    return r[12] + kRingRecordSize * exts16(entry);
}
} // namespace

void f_0602F360(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602F360);
    u32* r = ctx.r;
    c.run(0x00, 0x14, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    r[14] = r[4];
    c.run(0x16, 0x1E, 6);
    r[13] = lds16(r[14] + enemy_slot::kRing);
    c.call(f_0602A63E, 0x1E, kTrailDrift, r[13]);
    c.run(0x22, 0x3A, 14);
    // The write place is the entry the next point will take, so the newest point lies one back.
    r[11] = lds16(kRingWritePlaces + 2 * r[13]); // head
    r[10] = lds16(kRingCounts + 2 * r[13]);      // count
    r[12] = kPositionRings + kRingSize * r[13];
    if (i32(r[10]) < i32(kShortTrail)) {
        c.run(0x3C, 0x40, 4);
        if (i32(r[11]) <= 2) return leave(ctx);
        c.run(0x42, 0x44, 2);
        const u32 record = c.call(f_0600DF14, 0x44);
        c.run(0x48, 0x4C, 4);
        if (record == 0) return leave(ctx);
        c.run(0x4E, 0x78, 12);
        dress(record, 0);
        r[5] = r[12] + kRingRecordSize * (r[11] - 1);
        // Plain indexing, with no wrap: count 6 and head 6 give a quad from entry 5 to entry 2,
        // while four points or fewer end it at entry 0.
        r[6] = i32(r[10]) > 4 ? r[12] + kRingRecordSize * (r[11] - 4) : r[12];
        r[7] = 0x00010000;
        r[4] = record;
        c.run(0x7A, 0xB4, 14);
        // The frame is undone before the jump, so f_060101FC returns straight to this routine's
        // caller.
        r[15] += kLocals;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        return jump(ctx, f_060101FC);
    }
    c.run(0xDC, 0xDE, 2);
    r[9] = c.call(f_0600DF14, 0xDE);
    c.run(0xE2, 0xE6, 4);
    if (r[9] == 0) return leave(ctx);
    c.run(0xE8, 0xF8, 10);
    dress(r[9], 0);
    // Eleven points give n = 2: quads from 1 to 4 and from 4 to 8 back, with the three oldest
    // points left out. Half widths come from row n of a table with 32-byte rows, one long per
    // quad.
    const u32 n = runtime_divide(ctx, c.tm, r[10], 4, c.base + 0xFC);
    st32(r[15] + 8, n);
    r[8] = kTrailHalfWidths + 32 * n;
    st32(r[15] + 4, r[8]);
    st32(r[15] + 12, r[8]);
    push(ctx, r[9]);
    const u32 near = point_back(ctx, c, 0x104, 1);
    const u32 far = point_back(ctx, c, 0x10C, 4);
    c.run(0x110, 0x11C, 8);
    r[9] = pop(ctx);
    u32 result = c.call(f_060101FC, 0x11C, r[9], near, far, ld32(r[8]));
    for (u32 k = 1; i32(k) < i32(n); k++) {
        branch_poll(ctx, c.tm);
        c.run(0x120, 0x126, 5);
        st32(r[15], 4 * k);
        st32(r[15] + 12, r[8] + 4 * k);
        r[9] = c.call(f_0600DF14, 0x126);
        c.run(0x12A, 0x12E, 4);
        if (r[9] == 0) return leave(ctx);
        c.run(0x130, 0x140, 10);
        dress(r[9], k);
        push(ctx, result);
        const u32 from = point_back(ctx, c, 0x148, 4 * k);
        const u32 to = point_back(ctx, c, 0x150, 4 * k + 4);
        c.run(0x154, 0x15A, 5);
        const u32 previous = pop(ctx);
        const u32 half_width = ld32(r[8] + 4 * k);
        // A zero result leaves no edge to join, so this quad is built like the first. The joined
        // form takes its half width as a fifth argument on the stack, dropped after the call.
        if (previous != 0) {
            c.run(0x15C, 0x16A, 9);
            push(ctx, half_width);
            result = c.call(f_060103D0, 0x16A, r[9], from, to, previous);
            c.run(0x16E, 0x170, 2);
            r[15] += 4;
        } else {
            c.run(0x172, 0x17C, 8);
            result = c.call(f_060101FC, 0x17C, r[9], from, to, half_width);
        }
    }
    c.run(0x1FC, 0x234, 14);
    leave(ctx);
}

} // namespace p_mnk
