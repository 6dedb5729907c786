// The four-point quad, whose caller gives every corner, and the pointed quad,
// stretched from a point A with no width to B's two corners. The pointed
// quad's second half is also an entry of its own, working from the registers
// and stack frame that the first half leaves.
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/display_list/quad_steps.h"
#include "recompiled/saturn/mnk/display_list/sprite_quads.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06010062{module, 0x06010062, f_06010062, 180};
Routine r_0601059C{module, 0x0601059C, f_0601059C, 170};
Routine r_06010602{module, 0x06010602, f_06010602, 119};

namespace {
using namespace quad_steps;

// Appends r14 and returns the entries' address in r0.
void append_record(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    r[0] = ld16(kDisplayListCount);
    st32(kDisplayList + (r[0] << 2), r[14]);
    r[0] = ld16(kDisplayListCount) + 1;
    st16(kDisplayListCount, r[0]);
    r[0] = kDisplayList;
}

constexpr u32 kPoints = 4, kPointSize = 12, kFourPointArea = kPoints * kPointSize;

void leave_four_point(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 16);
    r[15] += kFourPointArea;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

// The pointed quad's frame: the local area and, above it, PR, r10..r14.
constexpr u32 kPointedArea = 52;
constexpr u32 kPointedDelta = 8, kPointedHalfWidth = 4;
constexpr u32 kB2 = 16, kB1 = 28, kA0 = 40;
constexpr u32 kDepthB = 36, kDepthA = 48;

void leave_pointed(SH2Context& ctx, const Timing& tm, u32 result) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    r[0] = result;
    r[15] += kPointedArea;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

// From the side offset on: r3 = A.x, r10 = B, r12 = A, r11 = camera
// position, r13 = mean depth, r14 = record, r15 = the local area.
void pointed_second_half(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 w = r[15];
    block(ctx, tm, 14);
    st32(w + kPointedDelta, ld32(r[10]) - r[3]);
    st32(w + kPointedDelta + 4, ld32(r[10] + 4) - ld32(r[12] + 4));
    r[4] = w + kPointedDelta;
    r[5] = ld32(w + kPointedHalfWidth);
    polled_call(ctx, tm, f_06017444, 0x06010614);

    block(ctx, tm, 34);
    const u32 ox = ld32(w + kPointedDelta), oy = ld32(w + kPointedDelta + 4);
    const u32 camera_x = ld32(r[11]), camera_y = ld32(r[11] + 4);
    const u32 depth_b = ld32(w + kDepthB);
    store_corner(w + kA0, ld32(r[12]) - camera_x, ld32(r[12] + 4) - camera_y, 0, true);
    const u32 bx = ld32(r[10]) - camera_x, by = ld32(r[10] + 4) - camera_y;
    store_corner(w + kB1, bx - oy, by + ox, depth_b, true);
    store_corner(w + kB2, bx + oy, by - ox, depth_b, false);

    const u32 scale = scale_word(ctx, tm, r[13], 0x06010660);
    block(ctx, tm, 6);
    st16(r[14] + sprite_field::kScale, scale);
    st8(r[14] + sprite_field::kDrawState, 7);

    // A0 in both near slots, its third word included.
    block(ctx, tm, 4);
    r[4] = w + kA0;
    r[5] = r[14] + kCornerSlots[0];
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, 0x06010690);
    block(ctx, tm, 12);
    for (u32 i = 0; i < 6; i += 2)
        st16(r[14] + kCornerSlots[1] + i, ld16(r[14] + kCornerSlots[0] + i));
    block(ctx, tm, 4);
    r[4] = w + kB1;
    r[5] = r[14] + kCornerSlots[2];
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, 0x060106A8);
    block(ctx, tm, 4);
    r[4] = w + kB2;
    r[5] = r[14] + kCornerSlots[3];
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, 0x060106B0);

    append_record(ctx, tm);
    leave_pointed(ctx, tm, r[14] + kCornerSlots[2]);
}

} // namespace

void f_06010062(SH2Context& ctx) {
    enter(ctx, r_06010062);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 14);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= kFourPointArea;
    const u32 w = r[15];
    r[14] = r[4];
    r[13] = r[5];
    // A full list returns with r0 as the caller left it.
    if (ld16(kDisplayListCount) >= kDisplayListEntries) return leave_four_point(ctx, tm);

    // Camera-relative copies; no point is tested for absence.
    block(ctx, tm, 6);
    const u32 camera_x = ld32(kCameraPosition), camera_y = ld32(kCameraPosition + 4);
    const u32 camera_z = ld32(kCameraPosition + 8);
    r[9] = 0;
    for (u32 i = 0; i < kPoints; i++) {
        block(ctx, tm, 16);
        const u32 p = r[13] + kPointSize * i, at = w + kPointSize * i;
        st32(at, ld32(p) - camera_x);
        st32(at + 4, ld32(p + 4) - camera_y);
        const u32 depth = camera_z - ld32(p + 8);
        st32(at + 8, depth);
        r[9] += depth;
        if (i + 1 < kPoints) branch_poll(ctx, tm);
    }
    block(ctx, tm, 6);
    u32 sum = r[9];
    if (i32(sum) < 0) sum += 3;
    r[9] = u32(i32(sum) >> 2);
    if (i32(r[9]) <= i32(kMinimumDepth)) return leave_four_point(ctx, tm);

    const u32 scale = scale_word(ctx, tm, r[9], 0x06010100);
    block(ctx, tm, 6);
    st16(r[14] + sprite_field::kScale, scale);
    st8(r[14] + sprite_field::kDrawState, 8);
    for (u32 i = 0; i < kPoints; i++) {
        block(ctx, tm, 4);
        r[4] = w + kPointSize * i;
        r[5] = r[14] + kCornerSlots[i];
        branch_poll(ctx, tm);
        call(ctx, f_060040F8, 0x06010130 + 8 * i);
    }
    append_record(ctx, tm);
    leave_four_point(ctx, tm);
}

void f_0601059C(SH2Context& ctx) {
    enter(ctx, r_0601059C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 14);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= kPointedArea;
    const u32 w = r[15];
    r[14] = r[4];
    r[12] = r[5];
    r[10] = r[6];
    r[11] = kCameraPosition;
    st32(w + kPointedHalfWidth, r[7]);

    block(ctx, tm, 5);
    if (ld32(r[12]) == kAbsent) return leave_pointed(ctx, tm, 0);
    block(ctx, tm, 4);
    if (ld32(r[10]) == kAbsent) return leave_pointed(ctx, tm, 0);
    block(ctx, tm, 5);
    if (ld16(kDisplayListCount) >= kDisplayListEntries) return leave_pointed(ctx, tm, 0);
    block(ctx, tm, 16);
    const u32 camera_z = ld32(r[11] + 8);
    const u32 depth_a = camera_z - ld32(r[12] + 8);
    st32(w + kDepthA, depth_a);
    const u32 depth_b = camera_z - ld32(r[10] + 8);
    st32(w + kDepthB, depth_b);
    u32 sum = depth_a + depth_b;
    if (i32(sum) < 0) sum += 1;
    r[13] = u32(i32(sum) >> 1);
    if (i32(r[13]) <= i32(kMinimumDepth)) return leave_pointed(ctx, tm, 0);

    block(ctx, tm, 1);
    r[3] = ld32(r[12]);
    pointed_second_half(ctx, tm);
}

void f_06010602(SH2Context& ctx) {
    enter(ctx, r_06010602);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    pointed_second_half(ctx, tm);
}

} // namespace p_mnk
