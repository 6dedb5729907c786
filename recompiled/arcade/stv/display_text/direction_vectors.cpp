// Vectors from a direction and a magnitude: velocities from an object's speed
// word, a length along a byte direction, and a pair pushed along a direction.
// The y component is the table's factor negated.
#include "recompiled/arcade/stv/display_text/object_library.h"

namespace p_stv {

// Turns a direction and a signed magnitude into x and y through the pointer in r4. Three routines
// cut the direction to one of 256 table indexes; the other passes the whole heading word to two
// callees.
Routine r_06014498{module, 0x06014498, f_06014498, 23};
Routine r_060144C6{module, 0x060144C6, f_060144C6, 30};
Routine r_06014502{module, 0x06014502, f_06014502, 45};
Routine r_06014570{module, 0x06014570, f_06014570, 20};

namespace {
using namespace display_text;
using namespace library_slot;
} // namespace

void f_06014498(SH2Context& ctx) {
    core_entry(ctx, r_06014498);
    u32* r = ctx.r;
    push(ctx, ctx.macl);
    // The low byte is dropped, not rounded: 0x12FF still gives index 0x12.
    const u32 i = (r[5] & 0xFFFF) >> 8;
    r[2] = direction_x(i) * lds16(r[4] + kSpeed);
    st32(r[4] + kVelocityX, r[2]);
    r[3] = direction_y(i) * lds16(r[4] + kSpeed);
    st32(r[4] + kVelocityY, 0 - r[3]);
    ctx.macl = pop(ctx);
    rts(ctx);
}

void f_060144C6(SH2Context& ctx) {
    core_entry(ctx, r_060144C6);
    u32* r = ctx.r;
    push(ctx, ctx.macl);
    r[15] -= 4;
    const u32 i = r[5] & 0xFF;
    // Shifting before the multiply cancels the factor's 0x100 scale but loses the low byte:
    // 0x12345 becomes 0x123, and a factor of 0x100 gives 0x12300.
    st32(r[15], sar(r[6], 8));
    r[2] = direction_x(i) * ld32(r[15]);
    st32(r[4] + 0, r[2]);
    r[3] = direction_y(i) * ld32(r[15]);
    st32(r[4] + 4, 0 - r[3]);
    r[15] += 4;
    ctx.macl = pop(ctx);
    rts(ctx);
}

void f_06014502(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06014502);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    // The record stays in r14 because r4 carries the heading into each call.
    r[14] = r[4];
    r[4] = lds16(r[14] + kHeading);
    polled_call(ctx, tm, f_060117AC, 0x06014512);
    ctx.macl = u32(i32(i16(r[0])) * i32(i16(ld16(r[14] + kSpeed))));
    st32(r[14] + kVelocityX, sar(ctx.macl, 6));
    r[4] = lds16(r[14] + kHeading);
    polled_call(ctx, tm, f_060117CE, 0x0601452A);
    ctx.macl = u32(i32(i16(r[0])) * i32(i16(ld16(r[14] + kSpeed))));
    // Negated before the shift, which rounds down: a product of 1 gives -1 here, not 0.
    st32(r[14] + kVelocityY, sar(0 - ctx.macl, 6));
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06014570(SH2Context& ctx) {
    core_entry(ctx, r_06014570);
    u32* r = ctx.r;
    push(ctx, ctx.macl);
    const u32 i = (r[5] & 0xFFFF) >> 8;
    // Only the low half of r6 counts, as a signed length, so 0xFFFF moves the pair one step
    // backwards.
    const u32 d = exts16(r[6]);
    r[2] = ld32(r[4] + 0) + direction_x(i) * d;
    st32(r[4] + 0, r[2]);
    r[3] = ld32(r[4] + 4) - direction_y(i) * d;
    st32(r[4] + 4, r[3]);
    ctx.macl = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
