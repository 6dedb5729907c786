// Whether few enough of the stage's crowding objects are alive for a spawn
// script to go on: a weighted count over the enemy slots against a limit,
// both taken from the overlay's tables by game progress. -1 when within the
// limit (equal included), 0 when over it.
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E0000{module, 0x060E0000, f_060E0000, 45};
Routine r_060E005A{module, 0x060E005A, f_060E005A, 74};

namespace {
constexpr u32 kWeightCb = 0x060E76BF; // u8 by progress >> 5
constexpr u32 kWeightCa = 0x060E76C7; // u8 by progress >> 5
constexpr u32 kLimitA = 0x060E76D0;   // s32 by progress >> 4
constexpr u32 kLimitB = 0x060E7710;   // s32 by progress >> 4

u32 weight(u32 table, u32 progress) {
    return ld8(table + (progress >> 5));
}
u32 limit(u32 table, u32 progress) {
    return ld32(table + (progress >> 4) * 4);
}
u32 verdict(u32 limit, u32 total) {
    return i32(limit) >= i32(total) ? 0xFFFFFFFFu : 0u;
}
} // namespace

void f_060E0000(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0000);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= 4;
    const u32 local = ctx.r[15];
    st32(local, c.call(p_mnk::f_06015928, 0x0A, 0x90));
    const u32 b = c.call(p_mnk::f_06015928, 0x14, 0xCB);
    const u32 p = ld32(p_mnk::kGameProgress);
    ctx.macl = weight(kWeightCb, p) * b;
    const u32 result = verdict(limit(kLimitA, p), ld32(local) + ctx.macl);
    ctx.r[15] += 4;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[0] = result;
    rts(ctx);
}

void f_060E005A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E005A);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= 12;
    const u32 frame = ctx.r[15];
    u32 s = c.call(p_mnk::f_06015928, 0x10, 0x90);
    s += c.call(p_mnk::f_06015928, 0x1A, 0xCD);
    s += c.call(p_mnk::f_06015928, 0x24, 0x8E);
    ctx.r[14] = s;
    const u32 ca = c.call(p_mnk::f_06015928, 0x2E, 0xCA);
    u32 p = ld32(p_mnk::kGameProgress);
    ctx.macl = weight(kWeightCa, p) * ca;
    st32(frame + 8, ctx.macl);
    ctx.r[13] = c.call(p_mnk::f_06015928, 0x40, 0xCC);
    const u32 cb = c.call(p_mnk::f_06015928, 0x4A, 0xCB);
    p = ld32(p_mnk::kGameProgress);
    ctx.macl = weight(kWeightCb, p) * cb;
    st32(frame + 4, ctx.macl);
    const u32 bound = limit(kLimitB, p);
    st32(frame, bound);
    ctx.r[8] = s + ld32(frame + 8) + ctx.r[13] + ld32(frame + 4);
    const u32 result = verdict(ld32(frame), ctx.r[8]);
    ctx.r[15] += 12;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    ctx.r[0] = result;
    rts(ctx);
}

} // namespace p_stg_c
