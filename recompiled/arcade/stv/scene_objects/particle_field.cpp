// A particle of the field of scene command 0x200: placed at random in front
// of the camera (three draws: z, x, y), its pattern the depth band of 100.0
// it lies in; it streams with the scene's drift and, once it has been on
// screen, jumps to the mirrored position on the drifting axes whenever it is
// found off screen, so the field wraps at the edges. It ends when the scene
// leaves its picture stages.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_060529E4{module, 0x060529E4, f_060529E4, 149};

using namespace scene_objects;

namespace {

constexpr u32 kPlacementLongs = 5;
constexpr u32 kDepthBand = 0x00640000; // 100.0

void set_up(SH2Context& ctx, const Timing& tm, u32 s) {
    u32* r = ctx.r;
    st16(s + slot::kDrawFlags, 0x0080);
    st8(s + slot::kSize, 4);
    st16(s + slot::kColour, 0x06F0);
    st32(s + slot::kShapes, kFieldShapes);
    st8(s + slot::kCleared, 0);
    st8(s + slot::kCleared + 1, 0);
    r[15] -= 4 * kPlacementLongs;
    for (u32 k = 0; k < kPlacementLongs; k++)
        st32(r[15] + 4 * k, ld32(kFieldPlacement + 4 * k));
    r[4] = s + slot::kX;
    scene_call(ctx, tm, f_0604AA68, 0x06052A3A);
    r[15] += 4 * kPlacementLongs;
    r[1] = ld32(s + slot::kZ);
    r[0] = kDepthBand;
    const u32 band = scene_call(ctx, tm, f_06053098, 0x06052A4A);
    st16(s + slot::kPattern, i32(band) < 0 ? 0 - band : band);
    r[4] = s + slot::kRecord;
    scene_call(ctx, tm, f_0600BEF8, 0x06052A58);
    st8(s + slot::kPhase, 1);
    st16(s + slot::kWord114, 0);
}

void stream(SH2Context& ctx, const Timing& tm, u32 s) {
    u32* r = ctx.r;
    if ((ld32(kSceneFlags) & scene_flag::kPictureStage) == 0) {
        st8(s + slot::kActive, 0);
        return;
    }
    const u32 dx = ld32(kDriftX), dy = ld32(kDriftX + 4);
    st32(s + slot::kX, ld32(s + slot::kX) + dx);
    st32(s + slot::kY, ld32(s + slot::kY) + dy);
    r[4] = s + slot::kRecord;
    scene_call(ctx, tm, f_0600DBAE, 0x06052A92);
    r[4] = s + slot::kRecord;
    if (scene_call(ctx, tm, f_0604ADD2, 0x06052A9A) != 0xFFFFFFFF) {
        st16(s + slot::kWord114, 1);
    } else if (ld16(s + slot::kWord114) != 0) {
        // Each a product with -1 through MACL.
        if (ld32(kDriftX) != 0) {
            ctx.macl = 0 - ld32(s + slot::kX);
            st32(s + slot::kX, ctx.macl);
        }
        if (ld32(kDriftX + 4) != 0) {
            ctx.macl = 0 - ld32(s + slot::kY);
            st32(s + slot::kY, ctx.macl);
        }
    }
    st16(s + slot::kScale2, 0x0100);
    st16(s + slot::kScale, 0x0100);
}

} // namespace

void f_060529E4(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_060529E4);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 s = r[4];
    r[14] = s;
    switch (ld8(s + slot::kPhase)) {
    case 0:
        set_up(ctx, tm, s);
        stream(ctx, tm, s);
        break;
    case 1:
        stream(ctx, tm, s);
        break;
    default:
        break;
    }
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
