// An enemy's trail: the points of its ring drift by a fixed vector and are
// drawn as a ribbon of stretched sprites, one segment for every four points
// (one sprite of width 1.0 while the ring holds fewer than eight). A segment
// whose predecessor was queued takes over its far corners.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_stv {

// Turns the newest points of one ring into a chain of sprites, choosing the ring by the object's
// word at kRingIndex. f_0602BE7C first has f_0602731E process that ring, then reads its write
// index and fill count. A short ring gives one sprite, drawn by a jump at the very end; a longer
// one gives a loop that walks back through the ring four points at a time. Each sprite needs its
// own record from take_record, and the first refusal ends the drawing.
Routine r_0602BE7C{module, 0x0602BE7C, f_0602BE7C, 600};

namespace {
using namespace enemies_a;
constexpr u32 kRingIndex = 0x7A;
constexpr u32 kPattern = 17, kDrawFlags = 448;
constexpr u32 kShortRibbon = 8;
constexpr u32 kPointsPerSegment = 4;
constexpr u32 kWidthRowBytes = 32;
constexpr u32 kShortWidth = 0x00010000;

// A part record for segment i, or 0 when part_pool is used up.
u32 take_record(SH2Context& ctx, const Timing& tm, u32 i, u32 ret) {
    polled_call(ctx, tm, f_0600DB80, ret);
    const u32 record = ctx.r[0];
    if (record != 0) {
        st16(record + 4, kPattern);
        st16(record + 6, kDrawFlags);
        st16(record + 8, ld16(kTrailColours + 2 * i));
    }
    return record;
}

// The result is used directly as an entry number, so callers rely on it lying inside the ring.
u32 steps_back(SH2Context& ctx, const Timing& tm, u32 w, u32 steps, u32 ret) {
    ctx.r[4] = w;
    ctx.r[5] = steps;
    polled_call(ctx, tm, f_0601C822, ret);
    return ctx.r[0];
}
} // namespace

void f_0602BE7C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602BE7C);
    u32* r = ctx.r;
    const u32 self = r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 ring = u32(lds16(self + kRingIndex));
    r[4] = kTrailDrift;
    r[5] = ring;
    polled_call(ctx, tm, f_0602731E, 0x0602BEA2);
    const u32 w = u32(lds16(kTrailWriteIndex + 2 * ring));
    const i32 n = lds16(kLockFilled + 2 * ring);
    const u32 entries = kTrailEntries + kTrailRingBytes * ring;
    const auto entry = [&](u32 index) { return entries + kTrailEntryBytes * index; };
    bool tail = false;
    if (n < i32(kShortRibbon)) {
        // At least three points must have been written before anything is drawn. The sprite spans
        // the newest entry and the one three before it, or entry 0 while the ring holds four or
        // fewer: n = 6 with w = 6 joins entries 5 and 2, n = 3 with w = 3 joins entries 2 and 0.
        if (i32(w) > 2) {
            const u32 record = take_record(ctx, tm, 0, 0x0602BEC6);
            if (record != 0) {
                r[4] = record;
                r[5] = entry(w - 1);
                r[6] = n > 4 ? entry(w - 4) : entry(0);
                r[7] = kShortWidth;
                tail = true;
            }
        }
    } else if (u32 record = take_record(ctx, tm, 0, 0x0602BF1A); record != 0) {
        r[1] = u32(n);
        r[0] = kPointsPerSegment;
        polled_call(ctx, tm, f_06053098, 0x0602BF3E);
        const u32 q = r[0];
        // Each segment count has its own row of eight longs, one width per segment, so q must not
        // exceed 8. Eleven points give q = 2 and use the first two longs of row 2.
        const u32 widths = kTrailWidths + kWidthRowBytes * q;
        const u32 far0 = steps_back(ctx, tm, w, 4, 0x0602BF4E);
        const u32 near0 = steps_back(ctx, tm, w, 1, 0x0602BF5A);
        r[4] = record;
        r[5] = entry(near0);
        r[6] = entry(far0);
        r[7] = ld32(widths);
        polled_call(ctx, tm, f_0600FE68, 0x0602BF72);
        u32 chain = r[0];
        // Segment i covers 4i to 4(i + 1) steps back, so segment 1 joins points 4 and 8 and shares
        // point 4 with segment 0. As 4q never exceeds n, the far end stays within the filled
        // points.
        for (u32 i = 1; i32(i) < i32(q); i++) {
            record = take_record(ctx, tm, i, 0x0602BF8E);
            if (record == 0) break;
            const u32 far = steps_back(ctx, tm, w, kPointsPerSegment * (i + 1), 0x0602BFC2);
            const u32 near = steps_back(ctx, tm, w, kPointsPerSegment * i, 0x0602BFCE);
            const u32 width = ld32(widths + 4 * i);
            r[4] = record;
            r[5] = entry(near);
            r[6] = entry(far);
            // A zero chain does not stop the ribbon: this segment is then drawn with corners and
            // width of its own and can start a new chain.
            if (chain != 0) {
                r[7] = chain;
                push(ctx, width);
                polled_call(ctx, tm, f_0601003C, 0x0602BFF0);
                r[15] += 4;
            } else {
                r[7] = width;
                polled_call(ctx, tm, f_0600FE68, 0x0602C00A);
            }
            chain = r[0];
        }
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    // r4 to r7 were loaded in the short branch and must survive the pops. With pr already
    // restored, f_0600FE68 returns straight to this handler's caller.
    if (tail) {
        branch_poll(ctx, tm);
        jump(ctx, f_0600FE68);
        return;
    }
    rts(ctx);
}

} // namespace p_stv
