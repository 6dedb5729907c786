// A textured sprite object of the 3D kit: a rectangle sized by its texture
// and two scales, placed by the matrix stack, its four corners projected and
// held to the screen, queued as one distorted sprite in the depth-sorted
// list. The emitter has no entry of its own; the drawer goes on into it.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_0000C60E{module, 0x0000C60E, f_0000C60E, 403};
Routine r_0000C924{module, 0x0000C924, f_0000C924, 16};

namespace {
constexpr u32 kFlags = 20, kHighAttribute = 22, kLowAttribute = 23, kTexture = 36, kColour = 38;
constexpr u32 kModeBits = 0x1FC0;
constexpr u32 kNearestDepth = 0x10000, kFarthestDepth = 0x1FBFFF;
// The drawer's locals above r15: the mode byte (later the input's address),
// the upper y bound, the vertical scale (later the corner count), the
// horizontal scale and the pass number.
constexpr u32 kModeLocal = 0, kUpperYLocal = 4, kVerticalLocal = 8, kHorizontalLocal = 12, kPassLocal = 16;
constexpr u32 kLocalBytes = 20;
constexpr u32 kScreenY = 1023, kWideX = 1023, kNarrowX = 511;
// The stage handed to the emitter.
constexpr u32 kStageColour = 0, kStageTexture = 2, kStageCorners = 4, kStageDepth = 20, kStageMode = 24;
constexpr u32 kStageHighAttribute = 26, kStageLowAttribute = 27;
// Return addresses of the calls.
constexpr u32 kRetPush = 0xC674, kRetBase = 0xC680, kRetBaseTranslate = 0xC686, kRetBaseTurn = 0xC68C;
constexpr u32 kRetView = 0xC6C8, kRetViewTranslate = 0xC6CE, kRetViewTurn = 0xC6D4, kRetProject = 0xC774;
// Mode 0 starts from the base matrix, mode 1 from the camera's view; both
// then move and turn it by the object.
struct MatrixSites {
    u32 load, ret_load, ret_translate, ret_turn;
};
constexpr MatrixSites kBaseSites{kCabBaseMatrix, kRetBase, kRetBaseTranslate, kRetBaseTurn};
constexpr MatrixSites kViewSites{kCabViewMatrix, kRetView, kRetViewTranslate, kRetViewTurn};

i32 clamp(i32 v, i32 low, i32 high) {
    if (v > high) return high;
    if (v < low) return low;
    return v;
}

// The emitter: r4 the pass number, the stage filled, the drawer's frame gone.
// Its entry, the tail of its horizontal copy (also an entry of its own) and
// its exit are the words it reports on the timed path.
void emit_sprite(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    issue(ctx, tm, 0xC854, 0xC856);
    push(ctx, r[14]);
    r[15] -= 4;
    const u32 depth = ld32(kCabinetSpriteStage + kStageDepth);
    if (i32(depth) >= i32(kNearestDepth) && i32(depth) < i32(kFarthestDepth)) {
        const u32 texture = lds16(kCabinetSpriteStage + kStageTexture);
        u32 record = 0;
        const u32 slot = library::link_command(ctx, r[4], depth, &record, texture);
        if (ld8(kCabinetLayout) == 0) issue(ctx, tm, 0xC924, 0xC93A);
        library::textured_command(
            ctx, slot, record,
            {0x0002, kCabinetSpriteStage + kStageMode, lds16(kCabinetSpriteStage + kStageColour),
             kCabinetSpriteStage + kStageHighAttribute, kCabinetSpriteStage + kStageCorners});
    }
    issue(ctx, tm, 0xC9AC, 0xC9AE);
    r[15] += 4;
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0000C60E(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000C60E);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    r[14] = r[4];
    for (int i = 12; i >= 8; i--)
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kLocalBytes;
    const u32 locals = r[15];
    r[12] = kCabinetVertexTable;
    r[13] = kCabinetSpriteStage;
    st32(locals + kHorizontalLocal, r[5]);
    st32(locals + kVerticalLocal, r[6]);
    st8(locals + kModeLocal, r[7]);
    st32(locals + kUpperYLocal, kScreenY);
    const i32 x_bound = ld8(kCabinetLayout) == 0 ? i32(kWideX) : i32(kNarrowX);
    const u32 object = r[14];
    const u32 flags = ld16(object + kFlags);
    if ((flags & 1) != 0) st32(locals + kPassLocal, 0);
    if ((flags & 8) != 0) st32(locals + kPassLocal, 1);
    const u32 record = kCabinetSpriteEntries + 16 * lds16(kCabinetSpriteMap + 2 * lds16(object + kTexture));
    library::jsr(ctx, tm, kCabMatrixPush, kRetPush);
    if (const i32 mode = i32(lds8(locals + kModeLocal)); mode == 0 || mode == 1) {
        const MatrixSites& at = mode == 0 ? kBaseSites : kViewSites;
        library::jsr(ctx, tm, at.load, at.ret_load);
        r[4] = object;
        library::jsr(ctx, tm, kCabTranslate, at.ret_translate);
        r[4] = object;
        library::jsr(ctx, tm, kCabTurnBlock, at.ret_turn);
    }
    ctx.macl = library::sar(ld32(locals + kHorizontalLocal), 8) * ld16(record + 4);
    const u32 half_x = ctx.macl;
    ctx.macl = library::sar(ld32(locals + kVerticalLocal), 8) * ld16(record + 6);
    const u32 half_y = ctx.macl;
    const u32 corners[4][2] = {
        {0 - half_x, half_y}, {half_x, half_y}, {half_x, 0 - half_y}, {0 - half_x, 0 - half_y}};
    for (u32 j = 0; j < 4; j++) {
        st32(r[12] + 16 * j, corners[j][0]);
        st32(r[12] + 16 * j + 4, corners[j][1]);
    }
    st32(locals + kVerticalLocal, 4);
    r[10] = 0;
    st32(locals + kModeLocal, kCabinetTransformInput);
    for (;;) {
        const u32 entry = r[12] + 16 * r[10];
        st32(kCabinetTransformInput + 0, ld32(entry + 0));
        st32(kCabinetTransformInput + 4, ld32(entry + 4));
        r[4] = kCabinetTransformInput + 4;
        r[5] = entry;
        library::jsr(ctx, tm, kCabProjectPoint, kRetProject);
        const i32 x = clamp(i32(ld32(kCabinetTransformOutput + 0)), -x_bound, x_bound);
        st16(r[13] + kStageCorners + 4 * r[10], u32(x));
        const i32 y = clamp(i32(0 - ld32(kCabinetTransformOutput + 4)), -i32(kScreenY),
                            i32(ld32(locals + kUpperYLocal)));
        st16(r[13] + kStageCorners + 4 * r[10] + 2, u32(y));
        r[10]++;
        if (i32(r[10]) >= i32(ld32(locals + kVerticalLocal))) break;
        library::loop_poll(ctx, tm);
    }
    library::add32(kCabinetMatrixTop, u32(-kMatrixBytes));
    const u32 depth = ld32(kCabinetTransformOutput + 8);
    auto release = [&] {
        r[15] += kLocalBytes;
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        for (int i = 8; i <= 14; i++)
            r[i] = pop(ctx);
    };
    if (i32(depth) < i32(kNearestDepth) || i32(depth) > i32(kFarthestDepth)) {
        release();
        return rts(ctx);
    }
    st16(r[13] + kStageColour, ld16(object + kColour));
    st16(r[13] + kStageTexture, ld16(object + kTexture));
    st32(r[13] + kStageDepth, depth);
    st16(r[13] + kStageMode, ld16(object + kFlags) & kModeBits);
    st8(r[13] + kStageHighAttribute, ld8(object + kHighAttribute));
    st8(r[13] + kStageLowAttribute, ld8(object + kLowAttribute));
    r[4] = ld32(locals + kPassLocal);
    release();
    emit_sprite(ctx, tm);
}

void f_0000C924(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000C924);
    u32* r = ctx.r;
    issue(ctx, tm, 0xC924, 0xC93A);
    st16(r[5] + 16, r[0]);
    for (u32 k = 0; k < 3; k++) {
        r[0] = lds16(r[4]);
        r[4] += 2;
        st16(r[5] + 18 + 2 * k, r[0]);
    }
    r[2] = lds16(r[4]);
    r[4] += 2;
    st16(r[5] + 24, r[2]);
    r[0] = lds16(r[4]);
    st16(r[5] + 26, r[0]);
    issue(ctx, tm, 0xC9AC, 0xC9AE);
    r[15] += 4;
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
