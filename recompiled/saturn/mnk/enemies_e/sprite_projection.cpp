// A record projected relative to the camera (its depth level, zoom words,
// draw state and screen position) and queued on the display list. Nothing
// guards the division: a record at the camera's depth takes the divider's
// overflow quotient, and only the depth-limited append keeps records at,
// behind or near the camera off the list.
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/startup/projection.h"

namespace p_mnk {

Routine r_0604EE50{module, 0x0604EE50, f_0604EE50, 18};
Routine r_0604EE74{module, 0x0604EE74, f_0604EE74, 25};
Routine r_0604EEA6{module, 0x0604EEA6, f_0604EEA6, 81};
Routine r_0604EF48{module, 0x0604EF48, f_0604EF48, 66};
Routine r_0604EFCC{module, 0x0604EFCC, f_0604EFCC, 110};

namespace {
using remains_steps::Walk;
constexpr u32 kDrawState = 0x01;
constexpr u32 kPattern = 0x04;
constexpr u32 kScreen = 0x0C;
constexpr u32 kX = 0x24;
constexpr u32 kY = 0x28;
constexpr u32 kZ = 0x2C;
constexpr u32 kZoomX = 0x50;
constexpr u32 kZoomY = 0x52;
constexpr u32 kLevel = 0x54;
constexpr u32 kZoomBase = 0x00018000;  // 1.5
constexpr u32 kNearLimit = 0x00100000; // 16.0
constexpr u32 kFarLevel = 0x400;

u32 depth_of(u32 record) {
    return ld32(kCameraPosition + 8) - ld32(record + kZ);
}

// 0x200 at depth 0, one less per 2.0 of depth, 1 from 1024.0 on.
u32 level_of(u32 depth) {
    const i32 whole = i16(depth >> 16);
    return whole >= i32(kFarLevel) ? 1u : u32(0x200 - whole / 2);
}

// Steps after the level: draw state, the vector at `vector`, the zoom words
// and the screen position.
void project(Walk& w, u32 record, u32 depth, u32 vector) {
    w.run(8);
    st8(record + kDrawState, 1);
    st32(vector, ld32(record + kX) - ld32(kCameraPosition));
    st32(vector + 4, ld32(record + kY) - ld32(kCameraPosition + 4));
    st32(vector + 8, depth);
    const u32 zoom = w.call(f_0605B2E0, kZoomBase, depth);
    w.run(3);
    st16(record + kZoomY, zoom);
    st16(record + kZoomX, zoom);
    w.call(f_060040F8, vector, record + kScreen);
}

// The plain append: a full list or a record with nothing to draw is left out.
void append(Walk& w, u32 record) {
    SH2Context& ctx = w.c.ctx;
    w.run(4);
    ctx.r[0] = ld16(kDisplayListCount);
    if (ctx.r[0] >= kDisplayListEntries) return;
    w.run(3);
    if (ld16(record + kPattern) == 0) return;
    w.run(7);
    st32(kDisplayList + 4 * ctx.r[0], record);
    ctx.r[0] = ld16(kDisplayListCount) + 1;
    st16(kDisplayListCount, ctx.r[0]);
}
void near_limited_append(Walk& w, u32 record) {
    w.run(5);
    if (i32(depth_of(record)) <= i32(kNearLimit)) return;
    append(w, record);
}

void open(SH2Context& ctx, int lowest, u32 frame) {
    if (lowest == 14) {
        push(ctx, ctx.r[14]);
    } else {
        push(ctx, ctx.r[14]);
        push(ctx, ctx.r[13]);
        push(ctx, ctx.r[8]);
    }
    push(ctx, ctx.pr);
    ctx.r[15] -= frame;
}
void close(Walk& w, int lowest, u32 frame) {
    SH2Context& ctx = w.c.ctx;
    w.run(lowest == 14 ? 4 : 6);
    ctx.r[15] += frame;
    ctx.pr = pop(ctx);
    if (lowest != 14) {
        ctx.r[8] = pop(ctx);
        ctx.r[13] = pop(ctx);
    }
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0604EE50(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604EE50);
    Walk w{c, 0};
    append(w, ctx.r[4]);
    w.run(2);
    rts(ctx);
}

void f_0604EE74(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604EE74);
    Walk w{c, 0};
    near_limited_append(w, ctx.r[4]);
    w.run(2);
    rts(ctx);
}

void f_0604EEA6(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604EEA6);
    Walk w{c, 0};
    w.run(6);
    open(ctx, 14, 12);
    const u32 record = ctx.r[14] = ctx.r[4];
    const u32 depth = depth_of(record);
    w.run(10);
    st16(record + kLevel, level_of(depth));
    project(w, record, depth, ctx.r[15]);
    close(w, 14, 12);
}

void f_0604EF48(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604EF48);
    Walk w{c, 0};
    w.run(6);
    open(ctx, 14, 16);
    const u32 record = ctx.r[14] = ctx.r[4];
    const u32 frame = ctx.r[15];
    st32(frame + 12, ctx.r[5]);
    const u32 depth = depth_of(record);
    w.run(10);
    st32(frame + 12, depth + ld32(frame + 12));
    st16(record + kLevel, level_of(ld32(frame + 12)));
    project(w, record, depth, frame);
    close(w, 14, 16);
}

void f_0604EFCC(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604EFCC);
    Walk w{c, 0};
    w.run(8);
    open(ctx, 8, 16);
    const u32 record = ctx.r[14] = ctx.r[4];
    const u32 frame = ctx.r[15];
    st32(frame, ctx.r[5]);
    const u32 depth = ctx.r[13] = depth_of(record);
    w.run(10);
    st16(record + kLevel, level_of(depth));
    project(w, record, depth, frame + 4);
    const u32 result = ctx.r[8] = w.call(f_0604EBFC, record);
    w.run(3);
    st16(ld32(frame), result);
    if (result == 0) near_limited_append(w, record);
    close(w, 8, 16);
}

} // namespace p_mnk
