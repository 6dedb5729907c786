// The stage 1 large enemy's steering: three ways to pick the point it heads
// for next (across from where it is, anywhere ahead, or over the nearest
// ship) and the search that marks one nearby object of kind 230. Random
// values are drawn x, y, speed.
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

Routine r_060E1558{module, 0x060E1558, f_060E1558, 57};
Routine r_060E15CA{module, 0x060E15CA, f_060E15CA, 36};
Routine r_060E1612{module, 0x060E1612, f_060E1612, 44};
Routine r_060E168C{module, 0x060E168C, f_060E168C, 52};

using namespace steering;

namespace {
constexpr u32 kSpreadX = 0x007F0000, kSpreadY = 0x001F0000, kHigh = 0xFFD00000;
constexpr u32 kFarSide = 0x00400000, kAhead = 0x00200000, kShipRange = 0x00A00000;

// The target x from a draw, on the side away from the object's x.
void opposite_x(const OverlayCode& c, u32 s, u32 jsr, u32 base) {
    st32(s + kTargetX, (c.random(jsr) & kSpreadX) + base);
    if (i32(ld32(s + kX)) > 0) st32(s + kTargetX, 0 - ld32(s + kTargetX));
}
void high_y(const OverlayCode& c, u32 s, u32 jsr) {
    st32(s + kTargetY, kHigh - (c.random(jsr) & kSpreadY));
}

// The random target and speed; shared by the entry and by the ship-seeking
// setter's tail when no ship is present.
void random_target(const OverlayCode& c, u32 s) {
    opposite_x(c, s, 0x08, kAhead);
    high_y(c, s, 0x2A);
    st32(s + kTargetZ, 0);
    st16(s + kSpeed, (c.random(0x3C) & 0x7F) + 64);
}
} // namespace

// The first unmarked one in slot order within the limit is marked and returned.
void f_060E1558(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1558);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 12);
    push_saved(ctx, 10);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[4]);
    st32(r[15] + 4, r[5] & 0xFFFF);
    for (u32 i = 0; i < kSearchSlots; i++) {
        const u32 slot = kSearchFirst + kSlotSize * i;
        c.run(0x18, 0x26, 8);
        if (ld8(slot) == kSoughtKind && ld16(slot + kMark) == 0) {
            const u32 d = c.call(p_mnk::f_060044B6, 0x2C, ld32(r[15]) + kX, slot + kX);
            c.run(0x30, 0x36, 4);
            if (i32(ld32(r[15] + 4)) > i32(d)) {
                c.run(0x38, 0x42, 6);
                st16(slot + kMark, ld16(slot + kMark) | 1);
                r[0] = slot;
                r[15] += 8;
                ctx.pr = pop(ctx);
                r[8] = pop(ctx);
                pop_saved(ctx, 10);
                rts(ctx);
                return;
            }
        }
        branch_poll(ctx, c.tm);
    }
    c.run(0x44, 0x56, 10);
    r[0] = 0;
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

// The speed is left alone and the target kept at the object's own depth.
void f_060E15CA(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E15CA);
    u32* r = ctx.r;
    c.run(0x00, 0x06, 4);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    opposite_x(c, s, 0x08, kFarSide);
    high_y(c, s, 0x28);
    c.run(0x2C, 0x46, 12);
    st32(s + kTargetZ, ld32(s + kZ));
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060E1612(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1612);
    u32* r = ctx.r;
    c.run(0x00, 0x06, 4);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    random_target(c, r[14]);
    c.run(0x40, 0x4A, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

// The ship's x limited to 160.0 either way, with a jitter below one unit.
void f_060E168C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E168C);
    u32* r = ctx.r;
    c.run(0x00, 0x0A, 6);
    push_saved(ctx, 13);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    const u32 s = r[14];
    const u32 ship = c.call(p_mnk::f_0602AFB6, 0x0C, s);
    st32(r[15], ship);
    c.run(0x10, 0x14, 3);
    if (ship == 0) {
        r[15] += 4;
        ctx.pr = pop(ctx);
        r[8] = pop(ctx);
        pop_saved(ctx, 13);
        r[4] = s;
        jump(ctx, f_060E1612);
        return;
    }
    const u32 x = c.call(p_mnk::f_0602AE54, 0x1A, ld32(ld32(r[15]) + kX), kShipRange);
    r[8] = x;
    st32(s + kTargetX, r[8] + (c.random(0x22) & 0x3F) - 32);
    high_y(c, s, 0x36);
    st32(s + kTargetZ, 0);
    st16(s + kSpeed, (c.random(0x4A) & 0x3F) + 0x80);
    c.run(0x4E, 0x5A, 7);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_stg_b
