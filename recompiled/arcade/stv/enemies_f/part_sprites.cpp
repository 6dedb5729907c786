// One small animated part beside an object for this frame: a part_pool
// record showing patterns 13 to 16 by the frame counter, placed at an offset
// from the object (turned by the object's heading in the second form) and
// appended to display_list. A used-up pool shows nothing.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_06041DBC{module, 0x06041DBC, f_06041DBC, 64};
Routine r_06041E54{module, 0x06041E54, f_06041E54, 115};

namespace {
using namespace enemies_f;
constexpr u32 kPartDrawFlags = 0x0080, kFirstPattern = 13;

struct PartArgs {
    u32 object, x, y, scale, angle;
};
PartArgs part_args(const SH2Context& ctx) {
    return {ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld16(ctx.r[15] + 2)};
}
// The part taken and given its look; 0 when the pool is used up.
u32 take_part(SH2Context& ctx, const Timing& tm, u32 ret) {
    const u32 part = enemies_bc::call_fn(ctx, tm, f_0600DB80, ret);
    if (part == 0) return 0;
    st16(part + rec::kDrawFlags, kPartDrawFlags);
    st32(part + rec::kPatternTable, kSpritePatternTable);
    st16(part + rec::kColour, 0);
    st16(part + rec::kPattern, (ld16(enemies_a::kFrameCounterWord) & 3) + kFirstPattern);
    return part;
}
} // namespace

void f_06041DBC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06041DBC);
    u32* r = ctx.r;
    const u32 at = r_06041DBC.address;
    const PartArgs a = part_args(ctx);
    enemies_bc::save(ctx, 12);
    const u32 part = take_part(ctx, tm, at + 0x12);
    if (part == 0) {
        enemies_bc::restore(ctx, 12);
        rts(ctx);
        return;
    }
    st32(part + rec::kX, ld32(a.object + rec::kX) + enemies_bc::to_fixed(ctx, tm, a.x, at + 0x3A));
    st32(part + rec::kY, ld32(a.object + rec::kY) + enemies_bc::to_fixed(ctx, tm, a.y, at + 0x4A));
    st32(part + rec::kZ, ld32(a.object + rec::kZ));
    st16(part + rec::kHeading, a.angle);
    st16(part + rec::kScaleY, a.scale);
    enemies_bc::restore(ctx, 12);
    r[4] = part;
    enemies_bc::tail_fn(ctx, tm, f_0600ECAA, at + 0x76, 0x0600ECAA);
}

void f_06041E54(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06041E54);
    u32* r = ctx.r;
    const u32 at = r_06041E54.address;
    const PartArgs a = part_args(ctx);
    enemies_bc::save(ctx, 11);
    push(ctx, ctx.macl);
    const u32 part = take_part(ctx, tm, at + 0x14);
    if (part != 0) {
        const u32 h = ld8(a.object + rec::kHeading);
        const u32 s = lds16(kDirectionXTable + 2 * h), c = lds16(kDirectionYTable + 2 * h);
        const u32 x = enemies_bc::to_fixed(ctx, tm, a.x, at + 0x48);
        const u32 y = enemies_bc::to_fixed(ctx, tm, a.y, at + 0x52);
        st32(part + rec::kX, ld32(a.object + rec::kX) + u32(i32(x * c - y * s) >> 8));
        st32(part + rec::kY, ld32(a.object + rec::kY) + u32(i32(x * s + y * c) >> 8));
        st32(part + rec::kZ, ld32(a.object + rec::kZ));
        st16(part + rec::kHeading, (lds16(a.object + rec::kHeading) + exts16(a.angle)) & 0xFF00);
        st16(part + rec::kScaleY, a.scale);
        r[4] = part;
        enemies_bc::call_fn(ctx, tm, f_0600ECAA, at + 0xD8);
    }
    ctx.macl = pop(ctx);
    enemies_bc::restore(ctx, 11);
    rts(ctx);
}

} // namespace p_stv
