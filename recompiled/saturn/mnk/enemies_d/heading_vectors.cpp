// Vectors from a heading: a length along it, and whole-unit offsets turned by
// it, added to a point or written through a pointer. A factor of the
// direction tables counts 1/256, so the turned sums are shifted right by 8.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06045F14{module, 0x06045F14, f_06045F14, 17};
Routine r_06045F36{module, 0x06045F36, f_06045F36, 77};
Routine r_06045FD0{module, 0x06045FD0, f_06045FD0, 79};

void f_06045F14(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045F14);
    u32* r = ctx.r;
    k.run(0, 0x20, 26);
    const u32 d = (r[5] & 0xFFFF) >> 8;
    const u32 length = exts16(r[6]);
    r[1] = direction_x(d);
    r[2] = direction_y(d);
    st32(r[4], r[1] * length);
    st32(r[4] + 4, 0 - r[2] * length);
    rts(ctx);
}

namespace {

// The offset (dx, dy) converted and turned by heading, in r11-r13.
Turned turn_offset(const HandlerCode& k, u32 heading, u32 dx, u32 dy, u32 at) {
    u32* r = k.ctx.r;
    const u32 d = (heading & 0xFFFF) >> 8;
    r[13] = direction_x(d);
    r[12] = direction_y(d);
    r[11] = exts16(dy);
    k.run(at, at + 10, 12);
    const u32 x = k.call(f_0605B2F4, at + 12, exts16(dx));
    k.run(at + 16, at + 20, 4);
    r[4] = r[11];
    r[11] = x;
    const u32 y = k.call(f_0605B2F4, at + 22);
    k.run(at + 26, at + 56, 30);
    return {sar(r[11] * r[12] - y * r[13], 8), sar(r[11] * r[13] + y * r[12], 8)};
}

} // namespace

void f_06045F36(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045F36);
    u32* r = ctx.r;
    k.run(0, 0x0C, 13);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const Turned t = turn_offset(k, r[5], r[6], r[7], 0x0E);
    k.run(0x48, 0x86, 30);
    st32(r[14], ld32(r[14]) + t.x);
    st32(r[14] + 4, ld32(r[14] + 4) + t.y);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

// The pair is summed in the routine's own frame, which it never clears, and
// then copied out: the two longs at the caller's r15 - 36 and - 32 take part.
void f_06045FD0(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045FD0);
    u32* r = ctx.r;
    k.run(0, 0x0A, 11);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 24;
    const u32 out = ld32(r[15] + 44);
    st32(r[15], out);
    const Turned t = turn_offset(k, r[4], r[5], r[6], 0x0C);
    k.run(0x46, 0x84, 32);
    st32(r[15] + 8, ld32(r[15] + 8) + t.x);
    st32(r[15] + 12, ld32(r[15] + 12) + t.y);
    const u32 to = ld32(r[15]);
    st32(to, ld32(r[15] + 8));
    st32(to + 4, ld32(r[15] + 12));
    r[15] += 24;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
