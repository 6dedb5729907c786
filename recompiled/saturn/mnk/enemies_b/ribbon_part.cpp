// A part that rides on its parent, its offset turned with the parent's
// heading, and drags a ribbon of four stretched quads through its positions
// of 2, 4, 6 and 8 frames before. Four reserved shot_lists records keep that
// history and serve as the quads; the part's own sprite is never queued.
#include "recompiled/saturn/mnk/display_list/sprite_quads.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common_memory.h"

namespace p_mnk {

// Trails a ribbon behind a part by shifting a history of positions through four records and then
// drawing from them. Phase 0 reserves the records and gives them their look; phase 1 stores the
// old position, moves the part, and draws once the history has filled. Each record holds two
// points, so the run covers eight earlier frames. The half widths are copied to the stack on every
// call, before the phase is looked at.
Routine r_0602EFC4{module, 0x0602EFC4, f_0602EFC4, 240};

namespace {
using namespace helper_slot;

constexpr u32 kLocals = 20;
constexpr u32 kRecords = 4;
constexpr u32 kFill = 122;
constexpr u32 kFull = 8;
constexpr u32 kPattern = 17;
constexpr u32 kFlags = 0x00C0;
constexpr u32 kRibbonColour = 0x0501;
namespace history {
constexpr u32 kPattern = 4;
constexpr u32 kDrawFlags = 6;
constexpr u32 kColour = 8;
constexpr u32 kA = 36; // the older point
constexpr u32 kB = 48; // the newer point
} // namespace history

void leave(SH2Context& ctx) {
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void copy_point(u32 to, u32 from) {
    for (u32 k = 0; k < 12; k += 4)
        st32(to + k, ld32(from + k));
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x20, 0x26, 5);
    st8(r[14] + slot::kKind, 0x86);
    // Without its four records the part cannot exist, so a result of 0 frees the slot at once.
    if (c.call(f_06017716, 0x26, r[14], kRecords) == 0) {
        c.run(0x2A, 0x2E, 4);
        free_slot(r[14]);
        return leave(ctx);
    }
    c.run(0x30, 0x4E, 14);
    st8(r[14] + enemy_slot::kMultiplier, 0);
    st8(r[14] + hit_slot::kFlash, 0);
    st16(r[14] + enemy_slot::kHitSize, 0);
    st8(r[14] + enemy_slot::kPlayerBits, 0);
    st8(r[14] + enemy_slot::kHitClass, 0);
    st16(r[14] + enemy_slot::kDrawFlags, kFlags);
    st16(r[14] + 16 + helper_record::kPattern, kPattern);
    st16(r[14] + kColour, kRibbonColour);
    r[13] = ld32(r[14] + kRecordRun);
    for (u32 i = 0; i < kRecords; i++) {
        if (i > 0) branch_poll(ctx, c.tm);
        c.run(0x50, 0x5E, 8);
        const u32 record = r[13] + kShotRecordSize * i;
        st16(record + history::kPattern, kPattern);
        st16(record + history::kDrawFlags, kFlags);
        st16(record + history::kColour, kRibbonColour);
    }
    c.run(0x60, 0x6A, 6);
    // The records' points are not initialised here; the fill count keeps them from being drawn
    // until they have been written.
    st16(r[14] + kFill, 0);
    st8(r[14] + slot::kPhase, 1);
    leave(ctx);
}

void running(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    r[13] = ld32(r[14] + kRecordRun);
    // Runs from the oldest record down, so each point is copied on before it is overwritten.
    // Afterwards record 0 holds the positions 1 and 2 frames back in kB and kA, record 1 those 3
    // and 4 back, and record 3 ends at 8.
    for (u32 i = kRecords - 1; i >= 1; i--) {
        if (i < kRecords - 1) branch_poll(ctx, c.tm);
        c.run(0xB2, 0xD0, 14);
        const u32 record = r[13] + kShotRecordSize * i;
        copy_point(record + history::kA, record + history::kB);
        copy_point(record + history::kB, record - kShotRecordSize + history::kA);
    }
    c.run(0xD2, 0xF0, 14);
    copy_point(r[13] + history::kA, r[13] + history::kB);
    // Must precede the call below, which moves the part; otherwise the newest history point would
    // equal the present position.
    copy_point(r[13] + history::kB, r[14] + kX);
    c.run(0xF2, 0xF4, 2);
    if (c.call(f_06032946, 0xF4, r[14]) == 0) {
        c.run(0xF8, 0xFA, 2);
        c.call(f_0601788A, 0xFA, r[14]);
        c.run(0xFE, 0x102, 4);
        free_slot(r[14]);
        return leave(ctx);
    }
    c.run(0x104, 0x10E, 8);
    const u32 fill = ld16(r[14] + kFill);
    // Eight running frames only count up; the ninth is the first to draw, with all eight points
    // written by then.
    if (fill != kFull) {
        c.run(0x110, 0x116, 5);
        st16(r[14] + kFill, fill + 1);
        return leave(ctx);
    }
    c.run(0x15C, 0x16C, 10);
    u32 result = c.call(f_060101FC, 0x16C, r[13], r[14] + kX, r[13] + history::kA, ld32(r[15]));
    for (u32 i = 1; i < kRecords && result != 0; i++) {
        branch_poll(ctx, c.tm);
        c.run(0x170, 0x18A, 12);
        const u32 record = r[13] + kShotRecordSize * i;
        // The push lowers r15 by 4 and the end of the loop raises it again, so index i finds the
        // right half width on each pass. For i = 1 the quad spans the points 2 and 4 frames back.
        // Each result feeds the next call, and a 0 ends the ribbon early.
        push(ctx, ld32(r[15] + 4 * i));
        result = c.call(f_060103D0, 0x18A, record, record - kShotRecordSize + history::kA,
                        record + history::kA, result);
        c.run(0x18E, 0x192, 3);
        r[15] += 4;
    }
    c.run(0x1D8, 0x1EE, 14);
    leave(ctx);
}
} // namespace

void f_0602EFC4(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602EFC4);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    r[14] = r[4];
    c.run(0x14, 0x1E, 14);
    for (u32 k = 0; k < kLocals; k += 4)
        st32(r[15] + k, ld32(kRibbonHalfWidths + k));
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        return set_up(ctx, c);
    case 1:
        return running(ctx, c);
    default:
        c.run(0x1D0, 0x1D6, 4);
        return leave(ctx);
    }
}

} // namespace p_mnk
