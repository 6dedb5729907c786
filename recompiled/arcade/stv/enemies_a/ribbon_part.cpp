// A part riding on its parent that draws, behind itself, a ribbon of four
// chained stretched sprites along the path of its last eight frames. Its
// four records hold the path (two points each); it draws nothing until that
// path is filled and ends with its parent.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"

namespace p_stv {

// Keeps the path as points inside four part records and redraws the ribbon from them on each call.
// f_0602BAE0 copies the width table into its stack frame, then runs set_up in phase 0 or ribbon in
// phase 1. ribbon first shifts the path by one point, then lets f_0602F462 decide whether the
// object goes on, and last draws from the newest end backwards, each segment handing its far
// corners to the next. The word at kWarmUp ties the phases together: set_up zeroes it and ribbon
// counts it up.
Routine r_0602BAE0{module, 0x0602BAE0, f_0602BAE0, 496};

namespace {
using namespace enemies_a;
constexpr u32 kRibbonKind = 0x86;
constexpr u32 kSegments = 4;
constexpr u32 kRecordBytes = 96;
constexpr u32 kTrailPoint = 36, kStagingPoint = 48;
constexpr u32 kWarmUp = 0x7A;
constexpr u32 kWarmUpFrames = 8;
constexpr u32 kPattern = 0x0011, kDrawFlags = 0x00C0, kColour = 0x0501;
constexpr u32 kFrameBytes = 4 * kRibbonWidthCount;

void copy_point(u32 to, u32 from) {
    for (u32 k = 0; k < 12; k += 4)
        st32(to + k, ld32(from + k));
}

void set_up(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    st8(self + object::kKind, kRibbonKind);
    r[4] = self;
    r[5] = kSegments;
    polled_call(ctx, tm, f_0601562A, 0x0602BB16);
    const u32 first = r[0];
    // Without records the slot is freed and next_phase is not reached, so ribbon runs only for an
    // object whose set-up got its records.
    if (first == 0) {
        free_object(self);
        return;
    }
    st8(self + slot::kScoreCount, 0);
    st8(self + slot::kHitFlash, 0);
    st16(self + slot::kHitSize, 0);
    st8(self + slot::kHitFlags, 0);
    st8(self + slot::kHitClass, 0);
    st16(self + slot::kDrawMode, kDrawFlags);
    st16(self + slot::kPattern, kPattern);
    st16(first + 8, kColour);
    st16(self + slot::kColour, kColour);
    for (u32 k = 0; k < kSegments; k++) {
        const u32 record = first + kRecordBytes * k;
        st16(record + 6, kDrawFlags);
        st16(record + 4, kPattern);
        st16(record + 8, kColour);
    }
    st16(self + kWarmUp, 0);
    next_phase(self);
}

void ribbon(SH2Context& ctx, const Timing& tm, u32 self, u32 widths) {
    u32* r = ctx.r;
    const u32 first = ld32(self + object::kChildPointer);
    // The path runs staging, trail, next record's staging, next record's trail, from newest to
    // oldest. Shifting starts at the last record so that each point is copied on before it is
    // overwritten; going upwards would smear one point over the whole chain.
    for (u32 k = kSegments - 1; k > 0; k--) {
        const u32 record = first + kRecordBytes * k;
        copy_point(record + kTrailPoint, record + kStagingPoint);
        copy_point(record + kStagingPoint, record - kRecordBytes + kTrailPoint);
    }
    copy_point(first + kTrailPoint, first + kStagingPoint);
    copy_point(first + kStagingPoint, self + slot::kX);
    r[4] = self;
    polled_call(ctx, tm, f_0602F462, 0x0602BBDA);
    if (r[0] == 0) {
        r[4] = self;
        polled_call(ctx, tm, f_06015792, 0x0602BBE6);
        free_object(self);
        return;
    }
    const i32 warm = lds16(self + kWarmUp);
    // The count goes from 0 to 8 and then stays there, so the first eight calls only store points
    // and the ninth is the first to draw. Past this test warm is exactly 8, which gives 8 / 2 = 4
    // segments.
    if (warm != i32(kWarmUpFrames)) {
        st16(self + kWarmUp, u32(warm) + 1);
        return;
    }
    const u32 segments = u32(warm / 2);
    u32 far = 0;
    for (u32 k = 0; k < segments; k++) {
        const u32 record = first + kRecordBytes * k;
        r[4] = record;
        r[6] = record + kTrailPoint;
        if (k == 0) {
            r[5] = self + slot::kX;
            r[7] = ld32(widths);
            polled_call(ctx, tm, f_0600FE68, 0x0602BC36);
        } else {
            // A later segment starts where the one before it ended: segment 1 runs from record 0's
            // trail point to record 1's. Its width goes on the stack because r7 carries the shared
            // corners.
            r[5] = record - kRecordBytes + kTrailPoint;
            r[7] = far;
            push(ctx, ld32(widths + 4 * k));
            polled_call(ctx, tm, f_0601003C, 0x0602BC6E);
            r[15] += 4;
        }
        far = r[0];
        // The next segment needs these corners, so a zero result ends the ribbon for this frame.
        if (far == 0) return;
    }
}
} // namespace

void f_0602BAE0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602BAE0);
    u32* r = ctx.r;
    const u32 self = r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 widths = r[15];
    for (u32 k = 0; k < kFrameBytes; k += 4)
        st32(widths + k, ld32(kRibbonWidths + k));
    switch (ld8(self + object::kPhase)) {
    case 0:
        set_up(ctx, tm, self);
        break;
    case 1:
        ribbon(ctx, tm, self, widths);
        break;
    default:
        break;
    }
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
