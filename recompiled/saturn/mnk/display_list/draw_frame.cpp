// The draw routines' shared steps: the depth word through the run time's
// doubles and the depth-to-priority ladder.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk::draw_frame {

// Supplies two steps of perspective drawing: turning a whole-number depth offset into 16.16 so
// that it can be added to a position, and grading a finished depth into a priority level. A draw
// routine calls the first, takes the sum off the camera's depth and hands the difference to the
// second. Nothing is kept between the two: the first leaves its result in r0, the second returns
// it.
void depth_word(SH2Context& ctx, const Timing& tm, u32 w, u32 ret, u32 r2, SH2Fn to_double) {
    u32* r = ctx.r;
    block(ctx, tm, {ret - 10, ret - 2, 9});
    r[15] -= 16;
    const u32 area = r[15];
    push(ctx, area);
    r[0] = w;
    branch_poll(ctx, tm);
    call(ctx, to_double, ret);

    block(ctx, tm, {ret, ret + 10, 12});
    r[2] = r2;
    push(ctx, 0);
    push(ctx, k65536High);
    push(ctx, area + 8);
    branch_poll(ctx, tm);
    call(ctx, f_0605729C, ret + 12);

    block(ctx, tm, {ret + 12, ret + 14, 3});
    branch_poll(ctx, tm);
    call(ctx, f_06057118, ret + 16);
}

// Four slopes that meet without a gap: 512 down to 481 below a depth of 128, 480 to 224 up to 640,
// 224 to 97 below 1152 and 96 to 1 below 1920; from there on the level is 0. The limits are signed
// 16.16 values, 0x00800000 being 128.0.
u32 priority_ladder(SH2Context& ctx, const Timing& tm, u32 d, u32 at) {
    u32* r = ctx.r;
    const auto whole = [&](u32 ret) {
        r[4] = d;
        branch_poll(ctx, tm);
        call(ctx, f_0605B2FC, ret);
        return i32(r[0]);
    };
    block(ctx, tm, {at, at + 4, 4});
    if (i32(d) > 0x02800000) {
        block(ctx, tm, {at + 6, at + 10, 4});
        if (i32(d) >= 0x04800000) {
            block(ctx, tm, {at + 12, at + 16, 4});
            if (i32(d) >= 0x07800000) return 0;
            block(ctx, tm, {at + 18, at + 22, 4});
            const i32 k = whole(at + 24);
            block(ctx, tm, {at + 24, at + 32, 6});
            return u32(96 - ((k - 1152) >> 3));
        }
        block(ctx, tm, {at + 34, at + 38, 4});
        const i32 k = whole(at + 40);
        block(ctx, tm, {at + 40, at + 48, 6});
        return u32(224 - ((k - 640) >> 2));
    }
    block(ctx, tm, {at + 50, at + 54, 4});
    if (i32(d) >= 0x00800000) {
        block(ctx, tm, {at + 56, at + 60, 4});
        const i32 k = whole(at + 62);
        block(ctx, tm, {at + 62, at + 70, 6});
        // A depth of 300.0 gives 480 - (172 >> 1) = 394.
        return u32(480 - ((k - 128) >> 1));
    }
    block(ctx, tm, {at + 72, at + 74, 3});
    const i32 k = whole(at + 76);
    block(ctx, tm, {at + 76, at + 82, 5});
    return u32(512 - (k >> 2));
}

} // namespace p_mnk::draw_frame
