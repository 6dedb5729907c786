// Polygon models: the vertices moved by the record's position (no rotation,
// no scale) and projected into the frame, then one distorted-sprite command
// per face that faces the camera or is drawn from both sides, each at the
// level of its own depth. Nothing is cut by depth; a model of more than 128
// vertices does not fit the frame's projected slots and is not drawn.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Draws one model in two passes over a single stack frame. The first pass projects the vertices
// into consecutive four-byte slots. The second walks faces and normals side by side, picks four of
// those slots by index for each face it draws and hands copies of them to f_0605C658, so the first
// pass has to finish before a face is read. The record supplies the model's address and position,
// and its priority word is read as the face's level once depth_bands has been given the depth.
Routine r_0600D856{module, 0x0600D856, f_0600D856, 280};

namespace {

constexpr u32 kDistortedSprite = 0x0605C658;
constexpr u32 kMostVertices = 128;
// Camera vector at 0, four corners at 12, projected slots from 28: 28 + 128 * 4 = 540, so a larger
// kMostVertices needs a larger frame.
constexpr u32 kFrame = 540;
constexpr u32 kCorners = 12;
constexpr u32 kProjected = 28;
constexpr u32 kBothSides = 0x4000;

namespace model {
constexpr u32 kVertexCount = 0;
constexpr u32 kFaceCount = 2;
constexpr u32 kVertices = 4;
constexpr u32 kNormals = 8;
constexpr u32 kFaces = 12;
} // namespace model
namespace face {
constexpr u32 kCorners = 0;
constexpr u32 kCharacter = 8;
constexpr u32 kMode = 10;
constexpr u32 kColour = 12;
constexpr u32 kDepthOffset = 16;
// Holds the address of a three-word point in model space, not the point itself.
constexpr u32 kFacingPoint = 20;
constexpr u32 kSize = 24;
} // namespace face

} // namespace

void f_0600D856(SH2Context& ctx) {
    enter(ctx, r_0600D856);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600D856, 0x0600D86E, 31});
    for (u32 n = 14; n >= 8; n--)
        push(ctx, r[n]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = ld32(r[14] + record::kAnimScript);

    block(ctx, tm, {0x0600D870, 0x0600D878, 8});
    // Tested before a slot is written, since slot 128 would start at 28 + 512 = 540, just past the
    // frame.
    if (ld16(r[13] + model::kVertexCount) <= kMostVertices) {
        r[12] = 0;
        r[11] = ld32(r[13] + model::kVertices);
        for (;;) {
            block(ctx, tm, {0x0600D87A, 0x0600D880, 7});
            if (!(r[12] < ld16(r[13] + model::kVertexCount))) break;
            block(ctx, tm, {0x0600D882, 0x0600D8BE, 52});
            st32(r[15], ld32(r[14] + record::kPositionX) + ld32(r[11]) - ld32(kCameraX));
            st32(r[15] + 4, ld32(r[14] + record::kPositionY) + ld32(r[11] + 4) - ld32(kCameraY));
            // Depth grows toward smaller Z, so record and vertex are taken from the camera here,
            // the reverse of x and y above.
            st32(r[15] + 8, ld32(kCameraZ) - ld32(r[14] + record::kPositionZ) - ld32(r[11] + 8));
            r[4] = r[15];
            r[5] = r[15] + kProjected + 4 * r[12];
            branch_poll(ctx, tm);
            call(ctx, f_060040F8, 0x0600D8C2);
            block(ctx, tm, {0x0600D8C2, 0x0600D8C8, 5});
            r[12] += 1;
            r[11] += 12;
            branch_poll(ctx, tm);
        }

        block(ctx, tm, {0x0600D8CA, 0x0600D8D2, 9});
        r[12] = 0;
        r[11] = ld32(r[13] + model::kFaces);
        r[10] = ld32(r[13] + model::kNormals);
        for (;;) {
            block(ctx, tm, {0x0600D8D4, 0x0600D8DA, 7});
            if (!(r[12] < ld16(r[13] + model::kFaceCount))) break;

            block(ctx, tm, {0x0600D8DC, 0x0600D8E2, 7});
            bool drawn = true;
            if ((ld16(r[11] + face::kMode) & kBothSides) == 0) {
                // Whole units of the camera seen from the facing point, against the normal.
                block(ctx, tm, {0x0600D8E4, 0x0600D932, 72});
                r[9] = ld32(r[11] + face::kFacingPoint);
                // The shift keeps the upper half and exts16 restores its sign, which floors to
                // whole units: -0.5 is 0xFFFF8000, becomes 0xFFFF and then -1.
                const u32 dx = exts16((ld32(kCameraX) - ld32(r[14] + record::kPositionX) - ld32(r[9])) >> 16);
                const u32 dy =
                    exts16((ld32(kCameraY) - ld32(r[14] + record::kPositionY) - ld32(r[9] + 4)) >> 16);
                const u32 dz =
                    exts16((ld32(kCameraZ) - ld32(r[14] + record::kPositionZ) - ld32(r[9] + 8)) >> 16);
                ctx.macl = ld32(r[10]) * dx;
                r[8] = ctx.macl;
                ctx.macl = ld32(r[10] + 4) * dy;
                r[8] += ctx.macl;
                ctx.macl = ld32(r[10] + 8) * dz;
                r[8] += ctx.macl;
                // Strictly positive, so a face seen edge-on gives 0 and is dropped. With normal
                // (0, 0, 65536), dz = 5 gives 327680 and draws, while dz = -5 does not.
                drawn = i32(r[8]) > 0;
            }
            if (drawn) {
                block(ctx, tm, {0x0600D934, 0x0600D942, 12});
                r[8] = ld32(kCameraZ) - ld32(r[14] + record::kPositionZ) - ld32(r[11] + face::kDepthOffset);
                depth_bands(ctx, tm, 0x0600D944, r[8], r[14]);

                block(ctx, tm, {0x0600D990, 0x0600D9C6, 60});
                for (u32 k = 0; k < 4; k++) {
                    // Face corners are vertex indices: index 3 reads the slot at 28 + 3 * 4 = 40.
                    const u32 slot = r[15] + kProjected + (lds16(r[11] + face::kCorners + 2 * k) << 2);
                    st16(r[15] + kCorners + 4 * k, ld16(slot));
                    st16(r[15] + kCorners + 2 + 4 * k, ld16(slot + 2));
                }
                // The address is worked out before the push moves r15, so it still names the
                // corners in the frame.
                push(ctx, r[15] + kCorners);
                push(ctx, lds16(r[11] + face::kCharacter));
                r[4] = ld16(r[14] + record::kPriorityWord);
                r[5] = 0;
                // Clears 0x4000, which serves here as the both-sides flag, before the mode goes to
                // the draw call.
                r[6] = ld16(r[11] + face::kMode) & 0xBFFF;
                r[7] = lds16(r[11] + face::kColour);
                branch_poll(ctx, tm);
                call(ctx, f_0605C658, 0x0600D9CA);
                block(ctx, tm, {0x0600D9CA, 0x0600D9CA, 1});
                // Drops the two pushed arguments. The frame is addressed straight from r15, so
                // leaving them would shift the next face's slots by 8 bytes.
                r[15] += 8;
            }
            block(ctx, tm, {0x0600D9CC, 0x0600D9D2, 5});
            r[12] += 1;
            // There is one normal per face, so this moves on even when the face was not drawn or
            // not tested.
            r[10] += 12;
            r[11] += face::kSize;
            branch_poll(ctx, tm);
        }
    }

    block(ctx, tm, {0x0600D9D4, 0x0600D9F0, 33});
    r[15] += kFrame;
    // Restores in reverse order of the pushes; MACL was saved because the facing products pass
    // through it.
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    for (u32 n = 8; n <= 14; n++)
        r[n] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
