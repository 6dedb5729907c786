// The tests the enemies make of their own objects: inside the play area
// widened by the size byte, and in view (a lockable enemy held by a player's
// web lock counts as in view wherever it is).
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

Routine r_060314EE{module, 0x060314EE, f_060314EE, 44};
Routine r_0603171E{module, 0x0603171E, f_0603171E, 84};

namespace {
using namespace helper_slot;

// One screen axis: inside while half the screen plus the scaled size is
// above the absolute screen word (unsigned).
bool screen_axis_inside(SH2Context& ctx, const HandlerCode& c, u32 size_at, u32 word_at, u32 at) {
    u32* r = ctx.r;
    c.run(at, at + 0x12, 14);
    ctx.macl = ld8(r[14] + kHalfSize) * lds16(r[14] + kPerspectiveScale);
    r[13] = (ld32(size_at) >> 1) + sar(ctx.macl, 8);
    const u32 distance = c.call(f_06056D1C, at + 0x12, lds16(word_at));
    c.run(at + 0x16, at + 0x1A, 4);
    return r[13] > distance;
}
} // namespace

void f_060314EE(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060314EE);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 16);
    const u32 margin = ld8(r[4]) << 16;
    const i32 x = i32(ld32(r[4] + helper_record::kX)), y = i32(ld32(r[4] + helper_record::kY));
    bool outside = x < i32(ld32(kPlayBounds) - margin);
    if (!outside) {
        c.run(0x14, 0x1E, 9);
        outside = x > i32(ld32(kPlayXMax) + margin);
    }
    if (!outside) {
        c.run(0x20, 0x2A, 9);
        outside = y < i32(ld32(kPlayYMin) - margin);
    }
    if (!outside) {
        c.run(0x2C, 0x36, 9);
        outside = y > i32(ld32(kPlayYMax) + margin);
    }
    c.run(0x50, 0x56, 4);
    r[0] = outside ? 0xFFFFFFFF : 0;
    rts(ctx);
}

void f_0603171E(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603171E);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 18);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    const i32 z = i32(ld32(r[14] + kZ));
    bool inside = z > i32(0xFE000000) && z < 0x02000000;
    if (inside) inside = screen_axis_inside(ctx, c, kScreenWidth, r[14] + kScreenX, 0x20);
    if (inside) inside = screen_axis_inside(ctx, c, kScreenHeight, r[14] + kScreenY, 0x40);
    r[0] = 0;
    if (!inside) {
        c.run(0x60, 0x62, 2);
        const u32 held = c.call(find_enemy_web_lock_060214E0, 0x62, r[14]);
        c.run(0x66, 0x6C, 6);
        r[0] = held == 0xFFFFFFFF ? 0 : 0xFFFFFFFF;
    }
    c.run(0x90, 0x9E, 12);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
