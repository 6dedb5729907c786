// The percentage bonus at the end of a stage: a base from the decade of the
// percentage (or from the stage at 98 and up), stepped down within the first
// decades, halved on request, drawn at the cursor and added to the scores.
// Both forms copy their tables into a frame first; the stage entry is read
// from that copy without a range check, so stage 7 reads the decade copy's
// first long, as the game does.
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

Routine r_060373D2{module, 0x060373D2, f_060373D2, 142};
Routine r_06037506{module, 0x06037506, f_06037506, 145};

namespace {
using namespace stage_control;

constexpr u32 kDecades = 11;
constexpr u32 kStages = 6;

// Where one form keeps its copies in its frame, and the return addresses of
// its division and remainder calls.
struct Form {
    u32 locals, stage_copy, decade_copy;
    u32 divide_ret, remainder_ret;
};
constexpr Form kBlockForm{68, 0, 24, 0x06037440, 0x0603748E};
constexpr Form kGlyphForm{72, 4, 28, 0x0603757A, 0x060375C8};

void copy_longs(SH2Context& ctx, const Timing& tm, u32 from, u32 to, u32 n) {
    for (u32 k = 0; k < n; k++) {
        st32(to + 4 * k, ld32(from + 4 * k));
        loop_poll(ctx, tm, k + 1 < n);
    }
}

// The bonus for the signed percentage v, from the copies in the frame.
u32 bonus(SH2Context& ctx, const Timing& tm, const Form& f, u32 frame, u32 v) {
    const bool half = i32(v) < 0;
    const i32 p = i32(half ? 0u - v : v);
    const u32 decades = frame + f.decade_copy;
    i32 k;
    u32 q = 0;
    u32 b;
    if (p >= 98) {
        k = 10;
        b = ld32(frame + f.stage_copy + 4 * (ld32(kCurrentStage) - 1));
    } else if (p >= 80) {
        k = 9;
        b = ld32(decades + 4 * 9);
    } else if (p >= 1) {
        q = u32(p) + 10;
        ctx.r[1] = q;
        ctx.r[0] = 10;
        polled_call(ctx, tm, f_06053098, f.divide_ret);
        k = i32(ctx.r[0]);
        b = ld32(decades + 4 * u32(k));
    } else {
        k = 0;
        b = ld32(decades);
    }
    if (k == 1)
        b += (19 - q) * 10000;
    else if (k >= 2 && k <= 6)
        b += 9000 - (q - 10 * u32(k)) * 1000;
    if (half) {
        b = u32(i32(b) >> 1);
        ctx.r[1] = b;
        ctx.r[0] = 100;
        polled_call(ctx, tm, f_060531F4, f.remainder_ret);
        if (ctx.r[0] != 0) b -= 500;
    }
    return b;
}

u32 open_bonus(SH2Context& ctx, const Form& f) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= f.locals;
    return ctx.r[15];
}

// The award and the way out, the pushed printer arguments already released.
void award(SH2Context& ctx, const Timing& tm, const Form& f, u32 b, u32 ret) {
    ctx.r[4] = b;
    polled_call(ctx, tm, f_0602712C, ret);
    ctx.r[15] += f.locals;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace

void f_060373D2(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060373D2);
    const u32 at = ctx.r[4];
    const u32 v = ctx.r[5];
    const u32 mask = ctx.r[6];
    const Form& f = kBlockForm;
    const u32 frame = open_bonus(ctx, f);
    copy_longs(ctx, tm, kBonusByDecade, frame + f.decade_copy, kDecades);
    copy_longs(ctx, tm, kBonusByStage, frame + f.stage_copy, kStages);
    const u32 b = bonus(ctx, tm, f, frame, v);
    push(ctx, 7);
    push(ctx, b);
    ctx.r[4] = at;
    ctx.r[5] = 0x8001;
    ctx.r[6] = kBlockDigits;
    ctx.r[7] = mask;
    polled_call(ctx, tm, f_06036AA4, 0x060374BA);
    ctx.r[15] += 8;
    award(ctx, tm, f, b, 0x060374C4);
}

void f_06037506(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06037506);
    const u32 at = ctx.r[4];
    const u32 v = ctx.r[5];
    const u32 mask = ctx.r[6];
    const Form& f = kGlyphForm;
    const u32 frame = open_bonus(ctx, f);
    st16(frame, ctx.r[7]);
    copy_longs(ctx, tm, kEnglishBonusByDecade, frame + f.decade_copy, kDecades);
    copy_longs(ctx, tm, kEnglishBonusByStage, frame + f.stage_copy, kStages);
    const u32 b = bonus(ctx, tm, f, frame, v);
    push(ctx, lds16(frame));
    push(ctx, 7);
    ctx.r[4] = at;
    ctx.r[5] = 0x8000 | kFontItem;
    ctx.r[6] = mask;
    ctx.r[7] = b;
    polled_call(ctx, tm, f_06036CDC, 0x060375F8);
    ctx.r[15] += 8;
    award(ctx, tm, f, b, 0x06037602);
}

} // namespace p_stv
