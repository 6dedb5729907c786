// Which player an enemy aims at and how it sees that player: the nearer of
// two present players (a tie goes to player 1), the heading and elevation
// toward the chosen one, the distance to the nearer stored position and the
// permission to fire (far enough up the play area, no player too close).
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/startup/distances.h"

namespace p_mnk {

Routine r_06031ADC{module, 0x06031ADC, f_06031ADC, 27};
Routine r_06031B12{module, 0x06031B12, f_06031B12, 46};
Routine r_06031B90{module, 0x06031B90, f_06031B90, 29};
Routine r_06031BCA{module, 0x06031BCA, f_06031BCA, 48};
Routine r_06031C2A{module, 0x06031C2A, f_06031C2A, 24};
Routine r_06031C62{module, 0x06031C62, f_06031C62, 67};
Routine r_06031CE8{module, 0x06031CE8, f_06031CE8, 54};

namespace {
using namespace helper_record;

constexpr u32 kPlayer2Position = kPlayerPositions + 12;
constexpr u32 kCloseDistance = 64;        // whole units
constexpr u32 kFiringMargin = 0xFFA00000; // -96.0 below the play area's largest y

bool present(u32 player) {
    return ld8(kPlayerPresent + player) != 0;
}
u32 chosen_position(u32 player) {
    return kPlayerPositions + 12 * player;
}

// The heading of the chosen player from the record in r14, as a byte angle.
u32 heading_to_player(const HandlerCode& c) {
    u32* r = c.ctx.r;
    c.run(0x00, 0x06, 5);
    push(c.ctx, r[14]);
    push(c.ctx, c.ctx.pr);
    r[14] = r[4];
    const u32 player = c.call(f_06031CE8, 0x06, r[14]);
    c.run(0x0A, 0x1A, 14);
    const u32 p = chosen_position(player);
    const u32 a = c.call(f_060355B8, 0x1A, ld32(p) - ld32(r[14] + kX), ld32(p + 4) - ld32(r[14] + kY));
    c.ctx.pr = pop(c.ctx);
    r[14] = pop(c.ctx);
    return a;
}

// The elevation of the chosen player: the direction of (dz, -h), h the
// length in the x-y plane through the 16.16 squares, which wrap.
u32 elevation_to_player(const HandlerCode& c) {
    u32* r = c.ctx.r;
    c.run(0x00, 0x08, 7);
    push(c.ctx, r[14]);
    push(c.ctx, r[13]);
    push(c.ctx, r[12]);
    push(c.ctx, c.ctx.pr);
    r[14] = r[4];
    const u32 player = c.call(f_06031CE8, 0x08, r[14]);
    c.run(0x0C, 0x18, 10);
    r[12] = chosen_position(player);
    const u32 dx = ld32(r[12]) - ld32(r[14] + kX);
    r[13] = c.call(f_0605B2CC, 0x18, dx, dx);
    c.run(0x1C, 0x28, 9);
    const u32 dy = ld32(r[12] + 4) - ld32(r[14] + kY);
    const u32 squares = r[13] + c.call(f_0605B2CC, 0x28, dy, dy);
    c.run(0x2C, 0x30, 3);
    const u32 h = c.call(f_0605A558, 0x30, squares);
    c.run(0x34, 0x44, 10);
    const u32 e = c.call(f_060355B8, 0x44, ld32(r[12] + 8) - ld32(r[14] + kZ), 0 - h);
    c.run(0x48, 0x52, 9);
    c.ctx.pr = pop(c.ctx);
    r[12] = pop(c.ctx);
    r[13] = pop(c.ctx);
    r[14] = pop(c.ctx);
    return e;
}
} // namespace

void f_06031CE8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031CE8);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 11);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    u32 player = 0;
    if (!present(0)) {
        c.run(0x10, 0x18, 7);
        player = present(1) ? 1 : 0;
    } else if (!present(1)) {
        c.run(0x1A, 0x1E, 4);
    } else {
        c.run(0x20, 0x26, 5);
        r[13] = c.call(f_060044B6, 0x26, kPlayerPositions, r[14] + kX);
        c.run(0x2A, 0x2E, 3);
        const u32 second = c.call(f_060044B6, 0x2E, kPlayer2Position, r[14] + kX);
        c.run(0x32, 0x3A, 6);
        player = i32(r[13]) > i32(second) ? 1 : 0;
    }
    c.run(0x5C, 0x6A, 9);
    r[0] = player;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06031ADC(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031ADC);
    ctx.r[0] = heading_to_player(c);
    c.run(0x30, 0x34, 4);
    rts(ctx);
}

void f_06031B90(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031B90);
    ctx.r[0] = exts16(heading_to_player(c)) << 8;
    c.run(0x30, 0x38, 6);
    rts(ctx);
}

void f_06031B12(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031B12);
    ctx.r[0] = elevation_to_player(c);
    c.run(0x56, 0x5A, 3);
    rts(ctx);
}

void f_06031BCA(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031BCA);
    ctx.r[0] = exts16(elevation_to_player(c)) << 8;
    c.run(0x56, 0x5E, 5);
    rts(ctx);
}

void f_06031C2A(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031C2A);
    u32* r = ctx.r;
    c.run(0x00, 0x08, 7);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = c.call(f_060044B6, 0x08, kPlayerPositions, r[14] + kX);
    c.run(0x0C, 0x10, 3);
    const u32 second = c.call(f_060044B6, 0x10, kPlayer2Position, r[14] + kX);
    c.run(0x14, 0x2E, 12);
    r[4] = i32(r[13]) > i32(second) ? second : r[13];
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    // Its last call is a jump: the conversion's return is this routine's.
    jump(ctx, f_0605B2F4);
}

void f_06031C62(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031C62);
    u32* r = ctx.r;
    c.run(0x00, 0x14, 14);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    u32 result = 0;
    auto far_from = [&](u32 position, u32 jsr) {
        c.run(jsr - 4, jsr, 3);
        const u32 d = c.call(f_060044B6, jsr, position, r[14] + kX);
        c.run(jsr + 4, jsr + 8, 3);
        return i32(d) > i32(kCloseDistance);
    };
    if (i32(ld32(r[14] + kY)) < i32(ld32(kPlayYMax) + kFiringMargin)) {
        if (present(0)) {
            c.run(0x16, 0x1C, 4);
            if (far_from(kPlayerPositions, 0x22)) {
                c.run(0x2E, 0x34, 4);
                result = !present(1) || far_from(kPlayer2Position, 0x3C) ? 0xFFFFFFFF : 0;
            }
        } else if (present(1)) {
            c.run(0x50, 0x56, 4);
            result = far_from(kPlayer2Position, 0x5C) ? 0xFFFFFFFF : 0;
        }
    }
    c.run(0x76, 0x84, 7);
    r[0] = result;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
