// A polygon model drawn at a record's position: every vertex projected once
// into a table in the stack frame, then each face that is turned towards the
// camera (or marked as always drawn) written as one distorted sprite onto its
// four projected corners, at a priority level from the face's own depth.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/render_queue/depth_bands.h"
#include "recompiled/arcade/stv/render_queue/draw_frame.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_0600D55A{module, 0x0600D55A, f_0600D55A, 250};

namespace {
using namespace render_queue;

constexpr u32 kMaxVertices = 128;
constexpr u32 kAlwaysDrawn = 0x4000; // the model's own bit of a face's draw mode

// The 540-byte frame.
namespace frame {
constexpr u32 kVector = 0;
constexpr u32 kCorners = 12;
constexpr u32 kVertices = 28;
constexpr u32 kSize = 540;
} // namespace frame

// polygon_model and its face entries.
namespace model {
constexpr u32 kVertexCount = 0;
constexpr u32 kFaceCount = 2;
constexpr u32 kVertexList = 4;
constexpr u32 kNormalList = 8;
constexpr u32 kFaceList = 12;
} // namespace model
namespace face {
constexpr u32 kCharacter = 8;
constexpr u32 kDrawMode = 10;
constexpr u32 kColour = 12;
constexpr u32 kDepthOffset = 16;
constexpr u32 kReference = 20;
constexpr u32 kSize = 24;
} // namespace face

u32 whole(u32 v) {
    return u32(i32(v) >> 16);
}
} // namespace

void f_0600D55A(SH2Context& ctx) {
    enter(ctx, r_0600D55A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600D55A, 0x0600D572);
    const u32 f = open_draw_frame(ctx, frame::kSize);
    r[14] = r[4];                         // the record
    r[13] = ld32(r[14] + sprite::kModel); // the model
    if (ld16(r[13] + model::kVertexCount) <= kMaxVertices) {
        // Every vertex once, into the frame's table.
        r[12] = 0;
        r[11] = ld32(r[13] + model::kVertexList);
        while (r[12] < ld16(r[13] + model::kVertexCount)) {
            block_issue_at(ctx, tm, 0x0600D574, 0x0600D5A8);
            st32(f + frame::kVector, ld32(r[14] + sprite::kX) + ld32(r[11]) - ld32(kCameraX));
            st32(f + frame::kVector + 4, ld32(r[14] + sprite::kY) + ld32(r[11] + 4) - ld32(kCameraY));
            st32(f + frame::kVector + 8, ld32(kCameraZ) - ld32(r[14] + sprite::kZ) - ld32(r[11] + 8));
            r[4] = f + frame::kVector;
            r[5] = f + frame::kVertices + 4 * r[12];
            branch_poll(ctx, tm);
            call(ctx, f_06004120, 0x0600D5AC);
            block_issue_at(ctx, tm, 0x0600D5AC, 0x0600D5B2);
            r[11] += 12;
            r[12] += 1;
            branch_poll(ctx, tm);
        }
        // The faces, each with its normal.
        r[10] = ld32(r[13] + model::kNormalList);
        r[9] = ld32(r[13] + model::kFaceList);
        r[8] = 0;
        while (r[8] < ld16(r[13] + model::kFaceCount)) {
            block_issue_at(ctx, tm, 0x0600D5B4, 0x0600D5C0);
            const u32 e = r[9];
            const u32 mode = ld16(e + face::kDrawMode);
            bool drawn = true;
            if ((mode & kAlwaysDrawn) == 0) {
                block_issue_at(ctx, tm, 0x0600D5C2, 0x0600D610);
                const u32 p = ld32(e + face::kReference);
                const u32 dx = whole(ld32(kCameraX) - ld32(r[14] + sprite::kX) - ld32(p));
                const u32 dy = whole(ld32(kCameraY) - ld32(r[14] + sprite::kY) - ld32(p + 4));
                const u32 dz = whole(ld32(kCameraZ) - ld32(r[14] + sprite::kZ) - ld32(p + 8));
                ctx.macl = ld32(r[10]) * dx + ld32(r[10] + 4) * dy + ld32(r[10] + 8) * dz;
                ctx.t = i32(ctx.macl) > 0;
                drawn = ctx.t;
            }
            if (drawn) {
                block_issue_at(ctx, tm, 0x0600D612, 0x0600D624);
                const u32 depth = ld32(kCameraZ) - ld32(r[14] + sprite::kZ) - ld32(e + face::kDepthOffset);
                const u32 level = depth_level(ctx, tm, depth, 0x0600D628);
                block_issue_at(ctx, tm, 0x0600D660, 0x0600D6A4);
                st16(r[14] + sprite::kPriority, level);
                for (u32 k = 0; k < 4; k++) {
                    const u32 vertex = lds16(e + 2 * k);
                    st32(f + frame::kCorners + 4 * k, ld32(f + frame::kVertices + 4 * vertex));
                }
                push(ctx, f + frame::kCorners);
                push(ctx, lds16(e + face::kCharacter));
                r[4] = ld16(r[14] + sprite::kPriority);
                r[5] = 0;
                r[6] = mode & 0xBFFF;
                r[7] = lds16(e + face::kColour);
                branch_poll(ctx, tm);
                call(ctx, f_06058EB0, 0x0600D6A8);
                r[15] += 8;
            }
            block_issue_at(ctx, tm, 0x0600D6A8, 0x0600D6B2);
            r[9] += face::kSize;
            r[10] += 12;
            r[8] += 1;
            branch_poll(ctx, tm);
        }
    }
    block_issue_at(ctx, tm, 0x0600D6B4, 0x0600D6CE);
    close_draw_frame(ctx, frame::kSize);
}

} // namespace p_stv
