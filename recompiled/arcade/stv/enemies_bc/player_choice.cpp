// An enemy and the players: the player it aims at (the nearer present one,
// player 1 on a tie of whole units), the heading and pitch toward that
// player, the distance to the nearer stored position, and whether it may
// fire (above the play area's lower band, no present player within 64).
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_0602E5F8{module, 0x0602E5F8, f_0602E5F8, 27};
Routine r_0602E62E{module, 0x0602E62E, f_0602E62E, 46};
Routine r_0602E6E6{module, 0x0602E6E6, f_0602E6E6, 48};
Routine r_0602E746{module, 0x0602E746, f_0602E746, 24};
Routine r_0602E77E{module, 0x0602E77E, f_0602E77E, 67};
Routine r_0602E804{module, 0x0602E804, f_0602E804, 54};

namespace {
using namespace enemies_bc;

constexpr u32 kNearRadius = 64;
constexpr u32 kFireBand = 0xFFA00000; // -96.0

u32 player_position(u32 player) {
    return kPlayerPositions + kPlayerPositionSize * player;
}
bool present(u32 player) {
    return ld8(kPresence + player) != 0;
}
// Whole-unit distance of a player's position and record's.
u32 distance(SH2Context& ctx, const Timing& tm, u32 player, u32 rec, u32 ret) {
    ctx.r[4] = player_position(player);
    ctx.r[5] = rec + rec::kX;
    return call_fn(ctx, tm, f_060044DE, ret);
}

// The chosen player's index as the callers keep it: a byte in the frame,
// read back signed; returns that player's position.
u32 chosen_player(SH2Context& ctx, const Timing& tm, u32 byte_at, u32 ret) {
    ctx.r[4] = ctx.r[14];
    call_fn(ctx, tm, f_0602E804, ret);
    st8(ctx.r[15] + byte_at, ctx.r[0]);
    return kPlayerPositions + kPlayerPositionSize * lds8(ctx.r[15] + byte_at);
}

// The pitch toward the chosen player: the direction of (dz, -horizontal
// distance), the distance from the 16.16 squares of dx and dy.
void pitch(SH2Context& ctx, const Routine& self, bool as_word, u32 base) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    r[13] = chosen_player(ctx, tm, 8, base + 0x0C);
    const u32 dx = ld32(r[13]) - ld32(r[14] + rec::kX);
    st32(r[15] + 4, dx);
    r[4] = r[5] = dx;
    r[8] = call_fn(ctx, tm, f_06057B24, base + 0x1E);
    const u32 dy = ld32(r[13] + 4) - ld32(r[14] + rec::kY);
    st32(r[15], dy);
    r[4] = r[5] = dy;
    r[4] = r[8] + call_fn(ctx, tm, f_06057B24, base + 0x2E);
    r[5] = 0u - call_fn(ctx, tm, f_06056DB0, base + 0x36);
    r[4] = ld32(r[13] + 8) - ld32(r[14] + rec::kZ);
    call_fn(ctx, tm, f_06031E14, base + 0x46);
    if (as_word) r[0] = exts16(r[0]) << 8;
    r[15] += 12;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0602E804(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602E804);
    u32* r = ctx.r;
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    if (!present(0)) {
        r[0] = present(1) ? 1 : 0;
    } else if (!present(1)) {
        r[0] = 0;
    } else {
        r[8] = distance(ctx, tm, 0, ld32(r[15]), 0x0602E83C);
        const u32 d2 = distance(ctx, tm, 1, ld32(r[15]), 0x0602E84A);
        r[0] = i32(r[8]) > i32(d2) ? 1 : 0;
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    rts(ctx);
}

void f_0602E5F8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602E5F8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    const u32 p = chosen_player(ctx, tm, 4, 0x0602E604);
    st32(r[15], p);
    r[4] = ld32(p) - ld32(r[14] + rec::kX);
    r[5] = ld32(p + 4) - ld32(r[14] + rec::kY);
    call_fn(ctx, tm, f_06031E14, 0x0602E622);
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0602E62E(SH2Context& ctx) {
    pitch(ctx, r_0602E62E, false, 0x0602E62E);
}
void f_0602E6E6(SH2Context& ctx) {
    pitch(ctx, r_0602E6E6, true, 0x0602E6E6);
}

void f_0602E746(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602E746);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    r[14] = distance(ctx, tm, 0, ld32(r[15]), 0x0602E756);
    const u32 d2 = distance(ctx, tm, 1, ld32(r[15]), 0x0602E762);
    r[4] = i32(r[14]) > i32(d2) ? d2 : r[14];
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    tail_fn(ctx, tm, f_06057B4C, 0x0602E774, 0x06057B4C);
}

void f_0602E77E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602E77E);
    u32* r = ctx.r;
    save(ctx, 11);
    r[14] = r[4];
    const u32 limit = ld32(kPlayYMax) + kFireBand;
    if (!(i32(limit) > i32(ld32(r[14] + rec::kY)))) {
        r[0] = kNo;
    } else {
        r[12] = kNearRadius;
        r[11] = 0x060044DE;
        r[13] = kPlayerPositions;
        auto far = [&](u32 player, u32 ret) {
            return i32(distance(ctx, tm, player, r[14], ret)) > i32(r[12]);
        };
        if (present(0)) {
            if (!far(0, 0x0602E7AE)) {
                r[0] = kNo;
            } else if (!present(1)) {
                r[0] = kYes;
            } else {
                r[0] = far(1, 0x0602E7C6) ? kYes : kNo;
            }
        } else {
            r[0] = present(1) ? (far(1, 0x0602E7E6) ? kYes : kNo) : kNo;
        }
    }
    restore(ctx, 11);
    rts(ctx);
}

} // namespace p_stv
