// Contact of an object with the stage background: its position carried into
// a layer's map, a non-zero cell under it is contact. And the direction from
// one point to another that the heavier-object push asks for.
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Answers two kinds of position query: whether an object touches a background layer, and the
// direction between two points left on the stack. Both contact routines screen by depth first,
// then hand a single layer to one shared test, which turns x and y into a page and a cell of that
// layer's map. They differ in the layer they choose: one searches the table for the first that
// covers the object's depth, the other looks at entry 0 alone. Arguments, results and saved values
// travel through the emulated registers and stack, so pushes and pops must stay paired and in
// order.
Routine r_06026B8C{module, 0x06026B8C, f_06026B8C, 25};
Routine r_06026BD0{module, 0x06026BD0, f_06026BD0, 174};
Routine r_06026D5C{module, 0x06026D5C, f_06026D5C, 148};

using namespace hits;
namespace rq = render_queue;

namespace {
// Run-time helpers reached through registers holding their literals.
u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    polled_call(ctx, tm, f_0605376C, ret);
    return ctx.r[0];
}
// Serves the quotient and the remainder helper alike; the result comes back in r0, over the
// divisor.
u32 runtime(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, target, ret);
    return ctx.r[0];
}
u32 fixed_divide(SH2Context& ctx, const Timing& tm, u32 v, u32 s, u32 ret) {
    ctx.r[4] = v;
    ctx.r[5] = s;
    polled_call(ctx, tm, f_06057B38, ret);
    return ctx.r[0];
}
// Raised by 512 raw units per page until not negative. A page count of 0 or
// below would never end the loop; the coordinate is then left as it is.
u32 wrap_up(SH2Context& ctx, const Timing& tm, u32 v, u32 pages) {
    const u32 step = lds16(pages) << 9;
    if (i32(step) <= 0) return v;
    while (i32(v) < 0) {
        v += step;
        branch_poll(ctx, tm);
    }
    return v;
}

// The layer test of entry e for the object at slot o: 0 contact, -1 none.
u32 layer_test(SH2Context& ctx, const Timing& tm, u32 e, u32 o, u32 at) {
    u32* r = ctx.r;
    r[13] = e;
    const u32 s = ld32(e + layer::kScale) >> 8;
    r[12] = ld32(e + layer::kX) + fixed_divide(ctx, tm, ld32(o + slot::kX), s, at);
    r[11] = ld32(r[13] + layer::kY) + fixed_divide(ctx, tm, ld32(o + slot::kX + 4), s, at + 0x0C);
    r[12] = wrap_up(ctx, tm, r[12], r[13] + layer::kPagesWide);
    r[11] = wrap_up(ctx, tm, r[11], r[13] + layer::kPagesHigh);
    // The extent is checked before the remainder, which would move the coordinate and spoil its
    // distance from the layer's position. A distance equal to the half width is already outside.
    if (!(i32(absolute(ctx, tm, r[12] - ld32(r[13] + layer::kX), at + 0x30)) <
          i32(ld32(r[13] + layer::kHalfWidth))))
        return 0xFFFFFFFF;
    if (!(i32(absolute(ctx, tm, r[11] - ld32(r[13] + layer::kY), at + 0x3C)) <
          i32(ld32(r[13] + layer::kHalfHeight))))
        return 0xFFFFFFFF;
    r[12] = runtime(ctx, tm, f_060531F4, r[12], ld32(r[13] + layer::kWrapWidth), at + 0x48);
    r[11] = runtime(ctx, tm, f_060531F4, r[11], ld32(r[13] + layer::kWrapHeight), at + 0x50);
    // For x 0x02300000 and y 0x00500000 the page row is 0 and the page 1; column 35 becomes 3
    // within the page, row 5 stays, and cell 5 * 32 + 3 = 163 is read 326 bytes into the page.
    const u32 page_row = runtime(ctx, tm, f_06053098, r[11], layer::kPageSpan, at + 0x58);
    const u32 page_row_base = page_row * lds16(r[13] + layer::kPagesPerRow);
    const u32 page = page_row_base + runtime(ctx, tm, f_06053098, r[12], layer::kPageSpan, at + 0x60);
    push(ctx, page);
    const u32 row = runtime(ctx, tm, f_06053098, r[11], layer::kCellSpan, at + 0x68);
    const u32 row_in_page = runtime(ctx, tm, f_060531F4, row, layer::kCells, at + 0x6E);
    push(ctx, row_in_page);
    const u32 column = runtime(ctx, tm, f_06053098, r[12], layer::kCellSpan, at + 0x76);
    const u32 column_in_page = runtime(ctx, tm, f_060531F4, column, layer::kCells, at + 0x7C);
    // The row comes off the stack first and the page second, the reverse of their pushes.
    const u32 cell = pop(ctx) * layer::kCells + column_in_page;
    const u32 p = pop(ctx);
    const u32 v = lds16(ld32(r[13] + layer::kPages + 4 * p) + 2 * cell);
    return v == 0 ? 0xFFFFFFFF : 0;
}
void open(SH2Context& ctx) {
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
}
void close(SH2Context& ctx, u32 result) {
    ctx.r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}
// |z - the layer's z| below its half depth.
bool depth_covers(SH2Context& ctx, const Timing& tm, u32 z, u32 e, u32 ret) {
    return i32(absolute(ctx, tm, z - ld32(e + layer::kZ), ret)) < i32(ld32(e + layer::kHalfDepth));
}
} // namespace

void f_06026B8C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06026B8C);
    u32* r = ctx.r;
    // Both addresses are taken before the push moves r15. Only x and y enter the direction, and
    // the points stay on the stack for the caller to drop.
    const u32 a = r[15], b = r[15] + 12;
    push(ctx, ctx.pr);
    r[4] = ld32(b) - ld32(a);
    r[5] = ld32(b + 4) - ld32(a + 4);
    polled_call(ctx, tm, f_06031E14, 0x06026BB4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06026BD0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06026BD0);
    u32* r = ctx.r;
    open(ctx);
    r[14] = r[4];
    const u32 z = ld32(r[14] + slot::kX + 8);
    for (r[10] = 0; r[10] < layer::kEntries; r[10]++) {
        if (r[10] > 0) branch_poll(ctx, tm);
        const u32 e = kLinkedEntryTable + layer::kEntrySize * r[10];
        if (!(ld16(e + layer::kFlags) & layer::kInUse)) continue;
        if (ld32(e + layer::kHalfDepth) == 0) continue;
        if (!depth_covers(ctx, tm, z, e, 0x06026C0A)) continue;
        // The first layer covering the depth settles the answer, even when its cell is empty;
        // later layers are not tried.
        return close(ctx, layer_test(ctx, tm, e, r[14], 0x06026C20));
    }
    close(ctx, 0xFFFFFFFF);
}

void f_06026D5C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06026D5C);
    u32* r = ctx.r;
    open(ctx);
    r[14] = r[4];
    const u32 z = ld32(r[14] + slot::kX + 8);
    // Callers must tell 1 from 0, since this exit reads no map. The in-use bit is not consulted
    // here.
    if (i32(z) < 0) return close(ctx, 1);
    if (!depth_covers(ctx, tm, z, kLinkedEntryTable, 0x06026D74)) return close(ctx, 0xFFFFFFFF);
    close(ctx, layer_test(ctx, tm, kLinkedEntryTable, r[14], 0x06026D84));
}

} // namespace p_stv
