// Sprites spanned by given points: two points, each projected into a corner
// slot, or four. The mean depth decides whether the record is queued and its
// draw priority; a single point may lie behind the camera and is projected as
// it is. The corner vectors stay on the stack after the return.
#include "recompiled/arcade/stv/render_queue/depth_bands.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/sprite_queue.h"

namespace p_stv {

Routine r_0600F444{module, 0x0600F444, f_0600F444, 80};
Routine r_0600FCCE{module, 0x0600FCCE, f_0600FCCE, 112};

namespace {
using namespace render_queue;

// Camera-relative x and y of the point at p, and its depth, into v.
u32 corner_vector(u32 v, u32 p) {
    st32(v, ld32(p) - ld32(kCameraX));
    st32(v + 4, ld32(p + 4) - ld32(kCameraY));
    const u32 d = ld32(kCameraZ) - ld32(p + 8);
    st32(v + 8, d);
    return d;
}
} // namespace

// Two points: r9-r14 saved, then VA and VB in 24 bytes. r0 keeps its entry
// value unless the record is queued.
void f_0600F444(SH2Context& ctx) {
    enter(ctx, r_0600F444);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    constexpr u32 a = 0x0600F444;
    issue(ctx, tm, a, a + 0x16);
    const u32 f = open_saved_frame(ctx, 9, 24);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[3] = ld16(kDisplayListCount);
    ctx.t = r[3] >= kDisplayListEntries;
    if (!ctx.t) {
        block_issue_at(ctx, tm, a + 0x18, a + 0x30);
        r[1] = ld32(kCameraZ);
        r[2] = r[1] - ld32(r[13] + 8);
        r[3] = r[1] - ld32(r[12] + 8);
        r[11] = mean_of_two(r[2] + r[3]);
        ctx.t = i32(r[11]) > i32(kNearest);
        if (ctx.t) {
            block_issue_at(ctx, tm, a + 0x32, a + 0x42);
            r[10] = depth_level(ctx, tm, r[11], a + 0x48);
            block_issue_at(ctx, tm, a + 0x48, a + 0x7C);
            st16(r[14] + sprite::kPriority, r[10]);
            corner_vector(f, r[13]);
            corner_vector(f + 12, r[12]);
            r[0] = 3;
            st8(r[14] + sprite::kDrawState, r[0]);
            project_corner(ctx, tm, f, r[14] + sprite::kCorners, a + 0x82);
            block_issue_at(ctx, tm, a + 0x82, a + 0x86);
            project_corner(ctx, tm, f + 12, r[14] + sprite::kCorners + sprite::kCornerSize, a + 0x8C);
            block_issue_at(ctx, tm, a + 0x8C, a + 0x9A);
            append_record(ctx, r[14]);
        }
    }
    block_issue_at(ctx, tm, a + 0x9C, a + 0xAC);
    close_saved_frame(ctx, 9, 24);
}

// Four points from r5, 12 bytes apart, point k into slot k: r9-r14 saved,
// then V0-V3 in 48 bytes, written whenever the list has room.
void f_0600FCCE(SH2Context& ctx) {
    enter(ctx, r_0600FCCE);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    constexpr u32 a = 0x0600FCCE;
    issue(ctx, tm, a, a + 0x14);
    const u32 f = open_saved_frame(ctx, 9, 48);
    r[14] = r[4];
    r[13] = r[5];
    r[3] = ld16(kDisplayListCount);
    ctx.t = r[3] >= kDisplayListEntries;
    if (!ctx.t) {
        block_issue_at(ctx, tm, a + 0x16, a + 0x7A);
        r[12] = 0;
        for (u32 k = 0; k < 4; k++)
            r[12] += corner_vector(f + 12 * k, r[13] + 12 * k);
        r[11] = mean_of_four(r[12]);
        ctx.t = i32(r[11]) > i32(kNearest);
        if (ctx.t) {
            block_issue_at(ctx, tm, a + 0x7C, a + 0x8C);
            r[10] = depth_level(ctx, tm, r[11], a + 0x92);
            block_issue_at(ctx, tm, a + 0x92, a + 0x9A);
            st16(r[14] + sprite::kPriority, r[10]);
            r[0] = 8;
            st8(r[14] + sprite::kDrawState, r[0]);
            for (u32 k = 0; k < 4; k++) {
                const u32 ret = a + 0xA0 + 0x0C * k;
                project_corner(ctx, tm, f + 12 * k, r[14] + sprite::kCorners + sprite::kCornerSize * k, ret);
                block_issue_at(ctx, tm, ret, ret + 0x06);
            }
            block_issue_at(ctx, tm, a + 0xD0, a + 0xDE);
            append_record(ctx, r[14]);
        }
    }
    block_issue_at(ctx, tm, a + 0xE0, a + 0xEE);
    close_saved_frame(ctx, 9, 48);
}

} // namespace p_stv
