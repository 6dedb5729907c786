// One part of a multi-part enemy drawn for the frame: the next pattern of its
// group of four, its place at the parent plus its own offset and the
// caller's whole-unit offset (turned by the parent's heading in the second
// form, which also adds that heading to the part's angle), then the flat
// append to display_list, which returns for the caller.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_06044DA0{module, 0x06044DA0, f_06044DA0, 58};
Routine r_06044E14{module, 0x06044E14, f_06044E14, 123};

namespace {
using namespace enemies_f;

// The cycle counter stepped and the pattern of its old value's low two bits.
void next_pattern(u32 part) {
    const u32 group = lds16(part + run::kGroup);
    const u32 c = ld8(part + run::kCycle);
    st8(part + run::kCycle, c + 1);
    st16(part + run::kPattern, ld16(kPatternCycles + 8 * group + 2 * (c & 3)));
}
} // namespace

void f_06044DA0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06044DA0);
    u32* r = ctx.r;
    const u32 at = r_06044DA0.address;
    const u32 parent = r[4], part = r[5], x = r[6], y = r[7];
    enemies_bc::save(ctx, 12);
    next_pattern(part);
    const u32 fx = enemies_bc::to_fixed(ctx, tm, x, at + 0x2A);
    st32(part + run::kX, ld32(parent + run::kX) + ld32(part + run::kOffsetX) + fx);
    const u32 fy = enemies_bc::to_fixed(ctx, tm, y, at + 0x3C);
    st32(part + run::kY, ld32(parent + run::kY) + ld32(part + run::kOffsetY) + fy);
    st32(part + run::kZ, ld32(parent + run::kZ) + ld32(part + run::kOffsetZ));
    enemies_bc::restore(ctx, 12);
    r[4] = part;
    // The closing jump carries a copy of the append; it polls as a taken
    // backward branch would.
    branch_poll(ctx, tm);
    render_queue::append_copy(ctx, tm);
}

void f_06044E14(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06044E14);
    u32* r = ctx.r;
    const u32 at = r_06044E14.address;
    const u32 parent = r[4], part = r[5], x = r[6], y = r[7];
    enemies_bc::save(ctx, 10);
    push(ctx, ctx.macl);
    next_pattern(part);
    const u32 d = ld16(parent + run::kHeading) >> 8;
    const u32 fx = lds16(kDirectionXTable + 2 * d), fy = lds16(kDirectionYTable + 2 * d);
    {
        const u32 ox = enemies_bc::to_fixed(ctx, tm, x, at + 0x2E) + ld32(part + run::kOffsetX);
        const u32 oy = enemies_bc::to_fixed(ctx, tm, y, at + 0x3A) + ld32(part + run::kOffsetY);
        st32(part + run::kX, ld32(parent + run::kX) + u32(i32(ox * fy - oy * fx) >> 8));
    }
    {
        const u32 ox = enemies_bc::to_fixed(ctx, tm, x, at + 0x5E) + ld32(part + run::kOffsetX);
        const u32 oy = enemies_bc::to_fixed(ctx, tm, y, at + 0x6A) + ld32(part + run::kOffsetY);
        st32(part + run::kY, ld32(parent + run::kY) + u32(i32(ox * fx + oy * fy) >> 8));
    }
    st32(part + run::kZ, ld32(parent + run::kZ) + ld32(part + run::kOffsetZ));
    st16(part + run::kHeading, ld16(part + run::kHeading) + ld16(parent + run::kHeading));
    ctx.macl = pop(ctx);
    enemies_bc::restore(ctx, 10);
    r[4] = part;
    jump(ctx, f_0600ECAA);
}

} // namespace p_stv
