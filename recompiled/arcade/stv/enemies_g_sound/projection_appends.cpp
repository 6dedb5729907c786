// Records handed to the display list: appended while the list has room and
// the record has a pattern, some only when they lie more than 16.0 in front
// of the camera; and projected with a size that shrinks with depth. Nothing
// guards a zero depth: the divider's overflow answer is what the game draws.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_0604B04C{module, 0x0604B04C, f_0604B04C, 18};
Routine r_0604B070{module, 0x0604B070, f_0604B070, 25};
Routine r_0604B0A2{module, 0x0604B0A2, f_0604B0A2, 58};
Routine r_0604B116{module, 0x0604B116, f_0604B116, 85};
Routine r_0604B1C0{module, 0x0604B1C0, f_0604B1C0, 93};

namespace {
using namespace enemies_g;

constexpr u32 kListRoom = 256;
constexpr u32 kNearest = 0x00100000; // 16.0
constexpr u32 kScaleNumerator = 0x00018000; // 1.5
constexpr i32 kFarBand = 1024;
constexpr u32 kDrawState = 1, kPattern = 4, kScreen = 12, kX = 36, kY = 40, kZ = 44;
constexpr u32 kScale = 80, kScale2 = 82, kDepthScale = 84;

u32 depth_of(u32 r) {
    return ld32(kCameraZ) - ld32(r + kZ);
}
void append(u32 r) {
    const u32 n = ld16(kDisplayListCount);
    if (n >= kListRoom) return;
    if (ld16(r + kPattern) == 0) return;
    st32(kDisplayList + 4 * n, r);
    st16(kDisplayListCount, ld16(kDisplayListCount) + 1);
}
void append_in_front(u32 r) {
    if (i32(depth_of(r)) <= i32(kNearest)) return;
    append(r);
}
// The projection into frame F: the depth at F + depth_at, its size band
// from the long at F + band_at, the relative x and y at F + vector_at.
void project(SH2Context& ctx, const Timing& tm, const Routine& self, u32 r, u32 vector_at, u32 depth_at,
             u32 band_at, u32 offset) {
    const u32 f = ctx.r[15];
    const u32 depth = depth_of(r);
    st32(f + depth_at, depth);
    if (band_at != depth_at) st32(f + band_at, offset + ld32(f + depth_at));
    const i32 n = i16(ld16(f + band_at));
    st16(r + kDepthScale, n >= kFarBand ? 1 : 0x200 - u32((n + (n < 0 ? 1 : 0)) >> 1));
    st32(f + vector_at, ld32(r + kX) - ld32(kCameraX));
    st32(f + vector_at + 4, ld32(r + kY) - ld32(kCameraY));
    st8(r + 1, kDrawState);
    ctx.r[4] = kScaleNumerator;
    ctx.r[5] = ld32(f + depth_at);
    const u32 q = enemies_bc::call_fn(ctx, tm, f_06057B38, self.address + 0x38);
    st16(r + kScale2, q);
    st16(r + kScale, q);
    ctx.r[4] = f + vector_at;
    ctx.r[5] = r + kScreen;
    enemies_bc::call_fn(ctx, tm, f_06004120, self.address + 0x48);
}
// The two projections alone: r14 and PR saved, a frame of frame_bytes.
void project_framed(SH2Context& ctx, const Routine& self, u32 frame_bytes, u32 band_at, u32 offset) {
    const Timing tm = core_entry(ctx, self);
    const u32 r = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = r;
    ctx.r[15] -= frame_bytes;
    project(ctx, tm, self, r, 0, 8, band_at, offset);
    ctx.r[15] += frame_bytes;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0604B04C(SH2Context& ctx) {
    enter(ctx, r_0604B04C);
    append(ctx.r[4]);
    rts(ctx);
}

void f_0604B070(SH2Context& ctx) {
    enter(ctx, r_0604B070);
    append_in_front(ctx.r[4]);
    rts(ctx);
}

void f_0604B0A2(SH2Context& ctx) {
    project_framed(ctx, r_0604B0A2, 12, 8, 0);
}

void f_0604B116(SH2Context& ctx) {
    project_framed(ctx, r_0604B116, 16, 12, ctx.r[5]);
}

// The screen test's answer goes to the word at r5 on every call.
void f_0604B1C0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604B1C0);
    const u32 r = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[14] = r;
    ctx.r[15] -= 16;
    st32(ctx.r[15], ctx.r[5]);
    project(ctx, tm, r_0604B1C0, r, 4, 12, 12, 0);
    ctx.r[4] = r;
    const u32 seen = enemies_bc::call_fn(ctx, tm, f_0604ADD2, r_0604B1C0.address + 0x5A) & 0xFFFF;
    st16(ld32(ctx.r[15]), seen);
    if (seen == 0) append_in_front(r);
    ctx.r[15] += 16;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
