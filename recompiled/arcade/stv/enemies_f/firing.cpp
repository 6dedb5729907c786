// Whether an enemy may fire: high enough on the screen, inside it (by a
// margin) and farther from the nearer player than a threshold plus its own
// size. The distance is taken before the screen test, so the output form
// holds it even for an enemy outside the screen. A pattern number outside
// 1-4 fires nothing.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_0604230C{module, 0x0604230C, f_0604230C, 55};
Routine r_0604237A{module, 0x0604237A, f_0604237A, 51};
Routine r_06042974{module, 0x06042974, f_06042974, 37};

namespace {
using namespace enemies_f;
constexpr i32 kLowestFiringY = 56;
constexpr u32 kHold = 0, kFire = 1, kOutside = 0xFFFFFFFF;
constexpr u32 kShotPatterns[] = {0x06068AA4, 0x06068AB4, 0x06068ACC, 0x06068AEC};
constexpr u32 kShotSlots = 0x140, kShotSlotCount = 64;

// Steps 3 to 5 once the distance d is known; the output form compares the
// long it stored at out (0: none) instead.
u32 screen_and_range(SH2Context& ctx, const Timing& tm, u32 record, u32 threshold, u32 margin, u32 d, u32 out,
                     u32 at) {
    ctx.r[4] = record;
    ctx.r[5] = exts16(margin);
    if (enemies_bc::call_fn(ctx, tm, f_0604AE64, at + 0x2A) != 0) return kOutside;
    const u32 limit = threshold + enemies_bc::to_fixed(ctx, tm, ld8(record + rec::kSize), at + 0x36);
    return i32(out != 0 ? ld32(out) : d) > i32(limit) ? kFire : kHold;
}
u32 nearer_distance(SH2Context& ctx, const Timing& tm, u32 record, u32 ret) {
    ctx.r[4] = record;
    return enemies_bc::call_fn(ctx, tm, f_0604A47C, ret);
}
} // namespace

void f_0604230C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604230C);
    u32* r = ctx.r;
    const u32 record = r[4], threshold = r[5], margin = r[6];
    enemies_bc::save(ctx, 14);
    if (i32(lds16(record + rec::kScreenY)) > kLowestFiringY) {
        r[0] = kHold;
    } else {
        const u32 d = nearer_distance(ctx, tm, record, r_0604230C.address + 0x1C);
        r[0] = screen_and_range(ctx, tm, record, threshold, margin, d, 0, r_0604230C.address);
    }
    enemies_bc::restore(ctx, 14);
    rts(ctx);
}

void f_0604237A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604237A);
    u32* r = ctx.r;
    const u32 record = r[4], threshold = r[5], out = r[6], margin = r[7];
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    if (i32(lds16(record + rec::kScreenY)) > kLowestFiringY) {
        r[0] = kHold;
    } else {
        st32(out, nearer_distance(ctx, tm, record, r_0604237A.address + 0x1A));
        r[0] = screen_and_range(ctx, tm, record, threshold, margin, 0, out, r_0604237A.address - 4);
    }
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06042974(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06042974);
    u32* r = ctx.r;
    const u32 pattern = exts16(r[5]);
    enemies_bc::save(ctx, 13);
    r[0] = pattern;
    if (pattern >= 1 && pattern <= 4) {
        r[5] = kShotPatterns[pattern - 1];
        r[6] = kShotSlots;
        r[7] = kShotSlotCount;
        enemies_bc::call_fn(ctx, tm, f_0602EABA, r_06042974.address + 0x3A);
    }
    enemies_bc::restore(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
