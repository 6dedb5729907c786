// The next point of an object's trail ring (the head always wraps at 32, so
// a full ring overwrites its oldest point), and whether a drawable record is
// still in view: within the depth window and on screen by its size.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_0602E4C4{module, 0x0602E4C4, f_0602E4C4, 48};
Routine r_0602E058{module, 0x0602E058, f_0602E058, 68};

namespace {
using namespace enemies_bc;

constexpr u32 kRingSize = 384, kPointSize = 12, kRingPoints = 32;
constexpr i32 kFarDepth = 0x02000000;
constexpr u32 kTrailEntry = 122;

// The size at its scale, and whether |screen word| lies within half the
// screen plus it (compared unsigned).
bool on_screen(SH2Context& ctx, const Timing& tm, u32 half_of, u32 screen, u32 ret) {
    u32* r = ctx.r;
    ctx.macl = ld8(r[14] + rec::kSize) * lds16(r[14] + rec::kScale);
    r[8] = (ld32(half_of) >> 1) + u32(i32(ctx.macl) >> 8);
    r[4] = lds16(r[14] + screen);
    return call_fn(ctx, tm, f_0605376C, ret) < r[8];
}
} // namespace

void f_0602E4C4(SH2Context& ctx) {
    core_entry(ctx, r_0602E4C4);
    u32* r = ctx.r;
    push(ctx, r[14]);
    const u32 i = lds16(r[4] + kTrailEntry);
    const u32 head = kTrailWriteIndex + 2 * i;
    const u32 count = kLockFilled + 2 * i;
    const u32 n = lds16(head);
    r[14] = kTrailEntries + exts16(kRingSize * i) + exts16(kPointSize * n);
    if (i32(lds16(count)) < i32(kRingPoints)) st16(count, ld16(count) + 1);
    const u32 next = exts16(n + 1);
    st16(head, i32(next) >= i32(kRingPoints) ? 0 : next);
    r[0] = r[14];
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0602E058(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602E058);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    const i32 z = i32(ld32(r[14] + rec::kZ));
    bool in_view = z < kFarDepth && z > -kFarDepth;
    in_view = in_view && on_screen(ctx, tm, kScreenWidth, rec::kScreenX, 0x0602E09A);
    in_view = in_view && on_screen(ctx, tm, kScreenHeight, rec::kScreenY, 0x0602E0C2);
    r[0] = in_view ? kNo : kYes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
