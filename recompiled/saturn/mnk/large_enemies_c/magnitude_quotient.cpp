// A vector's size |a| + |b| over a divisor, raised to at least 16, plus the
// quadratic term c x (c + 16) of a fifth of a second word, capped at 511.
// The vector is one 8-byte value on the stack; nothing in the program calls
// the routine.
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

Routine r_06040604{module, 0x06040604, f_06040604, 44};

namespace {
constexpr u32 kLeast = 16;
constexpr u32 kMost = 511;
} // namespace

void f_06040604(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06040604);
    u32* r = ctx.r;
    c.run(0x00, 0x14, 11);
    push(ctx, ctx.macl);
    push(ctx, ctx.pr);
    r[1] = long_magnitude(ld32(r[15] + 8)) + long_magnitude(ld32(r[15] + 12));
    r[0] = exts16(r[5]);
    polled_call(ctx, c.tm, f_06056594, c.base + 0x18);
    c.run(0x18, 0x1E, 4);
    r[6] = r[0];
    if (i32(r[6]) < i32(kLeast)) {
        c.run(0x20, 0x20, 1);
        r[6] = kLeast;
    }
    c.run(0x22, 0x28, 5);
    r[1] = exts16(r[4]);
    r[0] = 5;
    polled_call(ctx, c.tm, f_06056594, c.base + 0x2C);
    c.run(0x2C, 0x36, 8);
    ctx.macl = r[0] * (r[0] + 16);
    r[0] = r[6] + ctx.macl;
    if (i32(r[0]) > i32(kMost)) {
        c.run(0x38, 0x38, 1);
        r[0] = kMost;
    }
    c.run(0x3A, 0x40, 7);
    ctx.pr = pop(ctx);
    ctx.macl = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
