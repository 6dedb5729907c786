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

namespace {
// Two points at r5 and r6, their depths averaged before the vectors are
// built; or four from r5, 12 bytes apart, whose vectors are written whenever
// the list has room. Point k goes to slot k; r9-r14 saved, the vectors in
// the frame. r0 keeps its entry value unless the record is queued.
struct Spanned {
    u32 points;
    u8 state;
};

void spanned(SH2Context& ctx, const Routine& self, const Spanned& m) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    const u32 a = self.address;
    const bool two = m.points == 2;
    const u32 size = 12 * m.points;
    issue(ctx, tm, a, a + 0x16);
    const u32 f = open_saved_frame(ctx, 9, size);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    const auto point = [&](u32 k) { return two ? (k == 0 ? r[13] : r[12]) : r[13] + 12 * k; };
    const auto vectors = [&] {
        u32 sum = 0;
        for (u32 k = 0; k < m.points; k++)
            sum += corner_vector(f + 12 * k, point(k));
        return sum;
    };
    r[3] = ld16(kDisplayListCount);
    ctx.t = r[3] >= kDisplayListEntries;
    if (!ctx.t) {
        block_issue_at(ctx, tm, a + 0x18, a + 0x30);
        if (two) {
            r[1] = ld32(kCameraZ);
            r[2] = r[1] - ld32(r[13] + 8);
            r[3] = r[1] - ld32(r[12] + 8);
            r[11] = mean_of_two(r[2] + r[3]);
        } else {
            r[11] = mean_of_four(vectors());
        }
        ctx.t = i32(r[11]) > i32(kNearest);
        if (ctx.t) {
            block_issue_at(ctx, tm, a + 0x32, a + 0x42);
            r[10] = depth_level(ctx, tm, r[11], a + 0x48);
            block_issue_at(ctx, tm, a + 0x48, a + 0x7C);
            st16(r[14] + sprite::kPriority, r[10]);
            if (two) vectors();
            r[0] = m.state;
            st8(r[14] + sprite::kDrawState, r[0]);
            for (u32 k = 0; k < m.points; k++) {
                const u32 ret = a + 0x82 + 0x0A * k;
                project_corner(ctx, tm, f + 12 * k, r[14] + sprite::kCorners + sprite::kCornerSize * k, ret);
                block_issue_at(ctx, tm, ret, ret + 0x04);
            }
            block_issue_at(ctx, tm, a + 0xAC, a + 0xBA);
            append_record(ctx, r[14]);
        }
    }
    block_issue_at(ctx, tm, a + 0xBC, a + 0xCC);
    close_saved_frame(ctx, 9, size);
}
} // namespace

void f_0600F444(SH2Context& ctx) {
    spanned(ctx, r_0600F444, {2, 3});
}
void f_0600FCCE(SH2Context& ctx) {
    spanned(ctx, r_0600FCCE, {4, 8});
}

} // namespace p_stv
