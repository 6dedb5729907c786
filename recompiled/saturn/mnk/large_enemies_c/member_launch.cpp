// The launch of a new wave member: its launch speed, and its heading either
// aimed at a random point of the aim area or measured from the split heading
// that the pieces of one burst share, with one step along it at once.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// Sets a new member's speed from its number n and group, then picks its heading by n and the
// remainder of n by 3. Number 0 is aimed at a drawn point; other multiples of 3, and 8, draw a new
// split heading; the rest turn from the stored one. The member that draws the heading must
// therefore launch before those that share it.
Routine r_06042200{module, 0x06042200, f_06042200, 118};
Routine r_0604240C{module, 0x0604240C, f_0604240C, 11};

namespace {

constexpr u32 kFrameBytes = 32; // the aim block's copy, then the drawn point
constexpr u32 kPoint = kPlacementBytes;
constexpr u32 kHalfTurn = 0x80;
constexpr u32 kTwoThirds = 0xAA;
constexpr u32 kOneThird = 0x55;
constexpr u32 kNarrow = 21;
constexpr u32 kWide = 64;

u32 launch_speed(u32 second_group, i32 n) {
    if (second_group != 0) return n > 3 ? 0x2000 : 0x1000;
    if (n >= 7) return 0x1A00;
    if (n >= 4) return 0x0C00;
    return 0x0700;
}

// The division routine takes its operands in r1 and r0, not in the argument registers, so both are
// set right before the call.
u32 signed_remainder(const HandlerCode& c, u32 dividend, u32 divisor, u32 jsr) {
    c.ctx.r[1] = dividend;
    c.ctx.r[0] = divisor;
    return c.call(f_060566F0, jsr);
}

// The step is made along the exact heading, and only then is the random deviation added. The split
// heading keeps the exact value too, so one piece's deviation does not shift the others. A spread
// of 21 deviates by at most 20, one of 64 by at most 63.
void launch_step(const HandlerCode& c, u32 s, u32 heading, bool new_split, u32 spread) {
    c.run(0xA0, 0xAA, 6);
    st16(s + wave_slot::kHeading, heading);
    if (new_split) st16(wave_work::kSplitHeading, heading);
    c.run(0xAC, 0xAE, 2);
    c.call(f_06034D22, 0xB0, s + large_slot::kRecord);
    c.call(f_060163C2, 0xB6, s);
    const u32 draw = c.random(0xBC);
    const u32 deviation = signed_remainder(c, draw, spread, 0xC4);
    c.run(0xC8, 0xD0, 5);
    st16(s + wave_slot::kHeading, ld16(s + wave_slot::kHeading) + deviation);
}

// Takes no step, unlike launch_step. The block copied to the bottom of the stack frame must still
// be at r15, with the drawn point right behind it.
void aim(const HandlerCode& c, u32 s) {
    u32* r = c.ctx.r;
    const u32 point = r[15] + kPoint;
    c.call(f_0604EA7C, 0xD8, point);
    c.run(0xDC, 0xEA, 8);
    const u32 dx = ld32(point) - ld32(s + large_slot::kX);
    const u32 dy = ld32(point + 4) - ld32(s + large_slot::kY);
    const u32 direction = c.call(f_060355B8, 0xEC, dx, dy);
    c.run(0xF0, 0xF4, 3);
    st16(s + wave_slot::kHeading, direction);
}

} // namespace

void f_06042200(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06042200);
    u32* r = ctx.r;
    c.run(0x00, 0x0A, 9);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 s = r[14] = r[4];
    const u32 g = ld16(s + wave_slot::kSecondGroup);
    const i32 n = i16(ld16(s + wave_slot::kSpread));
    c.run(0x0C, 0x30, 18);
    st16(s + wave_slot::kSpeed, launch_speed(g, n));
    for (u32 k = 0; k < kPlacementBytes; k += 4)
        st32(r[15] + k, ld32(kMemberAimBlock + k));
    c.run(0x32, 0x3C, 6);
    // Read before the branches, so a member that draws a new split heading does not use this
    // value.
    const u32 b = lds16(wave_work::kSplitHeading);
    const i32 third = i32(signed_remainder(c, u32(n), 3, 0x3E));
    c.run(0x42, 0x48, 4);
    if (third == 0 && n == 0) {
        aim(c, s);
    } else if (third == 0 || (third == 2 && n == 8)) {
        c.run(0x4A, 0x4C, 2);
        const u32 heading = c.random(0x4E) & 0xFF;
        launch_step(c, s, heading, true, n == 8 ? kWide : kNarrow);
    } else if (third == 1) {
        // With a split heading of 200, number 7 flies opposite at 328 - 256 = 72, while 4 takes
        // 285 - 256 = 29 and 5 takes 370 - 256 = 114, a third of a turn apart.
        c.run(0x56, 0x5E, 5);
        if (n == 7)
            launch_step(c, s, (b + kHalfTurn) & 0xFF, false, kWide);
        else
            launch_step(c, s, (b + kOneThird) & 0xFF, false, kNarrow);
    } else if (third == 2) {
        c.run(0x70, 0x76, 4);
        launch_step(c, s, (b + kTwoThirds) & 0xFF, false, kNarrow);
    }
    c.run(0xF6, 0x100, 8);
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_0604240C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604240C);
    c.run(0x00, 0x06, 5);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    c.call(f_06034D22, 0x08, s + large_slot::kRecord);
    c.call(f_060163C2, 0x0E, s);
    c.run(0x12, 0x16, 4);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
