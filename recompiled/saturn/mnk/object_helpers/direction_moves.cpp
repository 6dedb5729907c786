// Vectors from a direction and a magnitude: velocities from an object's speed
// word, a length along a byte direction, and a pair pushed along a direction.
// The y component is the table's factor negated.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

// Turns an angle and a length into an x and y pair, by table lookup in three routines and by two
// helper calls in f_060164B2. Two routines write an object's velocity from its own speed word, one
// writes a pair at r4, and one adds to such a pair. All of them multiply through macl, so each
// saves and restores it around its work.
Routine r_06016448{module, 0x06016448, f_06016448, 23};
Routine r_06016476{module, 0x06016476, f_06016476, 30};
Routine r_060164B2{module, 0x060164B2, f_060164B2, 45};
Routine r_06016520{module, 0x06016520, f_06016520, 20};

namespace {
using namespace helper_slot;
}

void f_06016448(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06016448);
    u32* r = ctx.r;
    block(ctx, tm, {0x06016448, 0x06016474, 52});
    push(ctx, ctx.macl);
    // The high byte of the 16-bit angle selects the entry, so 0x4080 and 0x40FF both use 0x40.
    const u32 i = (r[5] & 0xFFFF) >> 8;
    r[2] = direction_x(i) * lds16(r[4] + kSpeed);
    st32(r[4] + kVelocityX, r[2]);
    r[3] = direction_y(i) * lds16(r[4] + kSpeed);
    st32(r[4] + kVelocityY, 0 - r[3]);
    ctx.macl = pop(ctx);
    rts(ctx);
}

void f_06016476(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06016476);
    u32* r = ctx.r;
    block(ctx, tm, {0x06016476, 0x060164B0, 62});
    push(ctx, ctx.macl);
    r[15] -= 4;
    const u32 i = r[5] & 0xFF;
    // The length loses its low 8 bits before the multiplication, keeping the product smaller:
    // 0x00018000 becomes 0x180. The shift is arithmetic, so a negative length stays negative.
    st32(r[15], sar(r[6], 8));
    r[2] = direction_x(i) * ld32(r[15]);
    st32(r[4] + 0, r[2]);
    r[3] = direction_y(i) * ld32(r[15]);
    st32(r[4] + 4, 0 - r[3]);
    r[15] += 4;
    ctx.macl = pop(ctx);
    rts(ctx);
}

void f_060164B2(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060164B2);
    u32* r = ctx.r;
    block(ctx, tm, {0x060164B2, 0x060164BE, 14});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[4] = lds16(r[14] + kHeading);
    polled_call(ctx, tm, f_06011D68, 0x060164C2);
    block(ctx, tm, {0x060164C2, 0x060164D6, 22});
    ctx.macl = u32(i32(i16(r[0])) * i32(i16(ld16(r[14] + kSpeed))));
    // The product is scaled down by 64: 0x4000 times a speed of 0x100 is 0x400000, stored as
    // 0x10000.
    st32(r[14] + kVelocityX, sar(ctx.macl, 6));
    r[4] = lds16(r[14] + kHeading);
    polled_call(ctx, tm, f_06011D8A, 0x060164DA);
    block(ctx, tm, {0x060164DA, 0x0601650A, 36});
    ctx.macl = u32(i32(i16(r[0])) * i32(i16(ld16(r[14] + kSpeed))));
    // Negation comes before the shift, which rounds downward: a product of 1 gives -1, whereas
    // shifting first would give 0.
    st32(r[14] + kVelocityY, sar(0 - ctx.macl, 6));
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06016520(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06016520);
    u32* r = ctx.r;
    block(ctx, tm, {0x06016520, 0x06016546, 50});
    push(ctx, ctx.macl);
    const u32 i = (r[5] & 0xFFFF) >> 8;
    // Only the low half of r6 counts, as a signed distance, so a negative one moves the pair
    // backward.
    const u32 d = exts16(r[6]);
    r[2] = ld32(r[4] + 0) + direction_x(i) * d;
    st32(r[4] + 0, r[2]);
    r[3] = ld32(r[4] + 4) - direction_y(i) * d;
    st32(r[4] + 4, r[3]);
    ctx.macl = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
