// Up to four animated part sprites about an enemy, chosen by the eighth of a
// turn a direction lies in: a given direction word, or the direction of the
// velocity change the enemy keeps. The offsets are not turned: each row of
// the sector table names parts laid out for its direction.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_0602D5E4{module, 0x0602D5E4, f_0602D5E4, 340};
Routine r_0602D8B0{module, 0x0602D8B0, f_0602D8B0, 343};

namespace {
using namespace enemies_bc;
using namespace enemies_bc::part_sprites;

constexpr u32 kLocals = 20;

// The counter word at r7 stepped; r0 = the new pattern.
u32 step_counter(u32 counter) {
    const u32 v = (lds16(counter) + 1) & 3;
    st16(counter, v);
    return v + kFirstPattern;
}

// The groups of one row: a part_pool record filled and listed for each
// non-zero byte while the pool gives one. `at` is the routine's entry.
void draw_row(SH2Context& ctx, const Timing& tm, u32 enemy, u32 row, u32 descriptors, u32 pattern, u32 at) {
    u32* r = ctx.r;
    for (u32 g = 0; g < kRowSize; g++) {
        if (g != 0) branch_poll(ctx, tm); // back to the next group
        const u32 b = ld8(row + g);
        if (b == 0) continue;
        const u32 part = call_fn(ctx, tm, f_0600DB80, at + 0x60);
        if (part == 0) continue;
        const u32 d = descriptors + ((b - 1) & 0xFF) * kDescriptorSize;
        st16(part + rec::kPattern, pattern);
        st16(part + rec::kDrawMode, kDrawMode);
        st16(part + rec::kColour, ld16(enemy + rec::kColour) & kColourMask);
        st32(part + rec::kPatternTable, kSpritePatternTable);
        st16(part + rec::kHeading, ld16(d + 8) << 8);
        st32(part + rec::kX, to_fixed(ctx, tm, ld16(d + 2), at + 0x90) + ld32(enemy + rec::kX));
        st32(part + rec::kY, to_fixed(ctx, tm, ld16(d + 4), at + 0xA0) + ld32(enemy + rec::kY));
        st32(part + rec::kZ, to_fixed(ctx, tm, ld16(d + 6), at + 0xB0) + ld32(enemy + rec::kZ));
        st16(part + rec::kSizeWord, ld16(d));
        r[4] = part;
        call_fn(ctx, tm, f_0600ECAA, at + 0xC0);
    }
}
} // namespace

void f_0602D5E4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602D5E4);
    u32* r = ctx.r;
    const u32 direction = lds16(r[15] + 2);
    save(ctx, 8);
    r[15] -= kLocals;
    const u32 enemy = r[4], rows = r[5], descriptors = r[6];
    const u32 pattern = step_counter(r[7]);
    const u32 row = rows + kRowSize * ((u32(i32(direction + 0x1000) >> 13)) & 7);
    draw_row(ctx, tm, enemy, row, descriptors, pattern, r_0602D5E4.address);
    r[15] += kLocals;
    restore(ctx, 8);
    rts(ctx);
}

void f_0602D8B0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602D8B0);
    u32* r = ctx.r;
    save(ctx, 8);
    r[15] -= kLocals;
    const u32 enemy = r[4], rows = r[5], descriptors = r[6];
    const u32 pattern = step_counter(r[7]);
    const u32 dx = ld32(enemy + kChangeX), dy = ld32(enemy + kChangeY);
    r[0] = 64;
    if (dx + dy != 0) {
        r[4] = dx;
        r[5] = dy;
        const u32 a = call_fn(ctx, tm, f_06031E14, 0x0602D8FE);
        const u32 row = rows + kRowSize * ((u32(i32(a + 16) >> 5)) & 7);
        draw_row(ctx, tm, enemy, row, descriptors, pattern, r_0602D8B0.address);
        r[0] = kRowSize;
    }
    r[15] += kLocals;
    restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
