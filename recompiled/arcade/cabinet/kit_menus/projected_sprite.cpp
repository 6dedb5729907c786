// One object of a cabinet screen placed in 3D: its transformation built on
// the matrix stack, its position projected, and a scaled sprite sized by its
// distance queued into the depth bucket of that distance.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_060143F4{module, 0x060143F4, f_060143F4, 269};

namespace {
constexpr u32 kNearest = 0x00010000, kFarthest = 0x001FBFFF;
constexpr u32 kMatrixBytes = 48;

u32 perspective(SH2Context& ctx, const Timing& tm, u32 v, u32 z, u32 ret) {
    ctx.r[4] = v;
    ctx.r[5] = z;
    kit_call_via(ctx, tm, kit::kPerspective, ret);
    return ctx.r[0];
}
u32 sar(u32 v, int n) {
    return u32(i32(v) >> n);
}
} // namespace

void f_060143F4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060143F4);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 12; // +0 the matrix choice, +4 the scale, +8 the projected x
    r[14] = r[4];
    st32(r[15] + 4, r[5]);
    st8(r[15], r[6]);
    const u32 flags = ld16(r[14] + 20);
    if ((flags & 1) != 0) r[9] = 0;
    if ((flags & 8) != 0) r[9] = 1;
    kit_call_via(ctx, tm, kit::kMatrixPush, 0x06014420);
    kit_call_via(ctx, tm, ld8(r[15]) != 0 ? kit::kCameraView : kit::kIdentity, 0x06014430);
    r[4] = r[14];
    kit_call_via(ctx, tm, kit::kPlaceObject, 0x0601443A);
    const u32 matrix = ld32(kMatrixPointer);
    r[11] = ld32(matrix + 12);
    r[12] = ld32(matrix + 28);
    r[13] = ld32(matrix + 44);
    st32(kMatrixPointer, ld32(kMatrixPointer) - kMatrixBytes);
    if (i32(r[13]) >= i32(kNearest) && i32(r[13]) <= i32(kFarthest)) {
        st32(r[15] + 8, perspective(ctx, tm, r[11], r[13], 0x06014470));
        r[12] = perspective(ctx, tm, r[12], r[13], 0x0601447C);
        const u32 record = kTextureRecords + 16 * lds16(kTextureIndex + 2 * lds16(r[14] + 36));
        r[10] = record;
        const u32 bucket = ((r[9] << 21) + r[13]) >> 13;
        const u32 cmd = queue_command(bucket_head(bucket));
        r[8] = cmd;
        st16(cmd + 0, 0x0A01);
        st16(cmd + 4, ld16(record + 8) | (ld16(r[14] + 20) & 0x1FC0));
        st16(cmd + 6, ld16(kColourTable + 2 * lds16(r[14] + 38)) | lds8(r[14] + 22) << 14 | lds8(r[14] + 23) << 11);
        st16(cmd + 8, ld16(record + 0));
        st16(cmd + 10, ld16(record + 2));
        st16(cmd + 12, ld32(r[15] + 8));
        st16(cmd + 14, 0 - r[12]);
        const u32 scale = sar(ld32(r[15] + 4), 8);
        const u32 xb = perspective(ctx, tm, ld16(r[10] + 4) << 16, r[13], 0x06014550);
        st16(r[8] + 16, sar(sar(xb, 8) * scale, 8));
        const u32 yb = perspective(ctx, tm, ld16(r[10] + 6) << 16, r[13], 0x06014570);
        st16(r[8] + 18, sar(sar(yb, 8) * scale, 8));
    }
    r[15] += 12;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
