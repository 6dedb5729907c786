// A ship choice in play: the direction bits of the repeat byte move it among
// the ships 1 to 3 (or, with the fourth ship offered, through the runtime's
// four-way cycle), keeping the players apart where the ship word asks it;
// without a direction the current cell blinks.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "runtime/video/roster.h"

namespace p_stv {

Routine r_06018B2C{module, 0x06018B2C, f_06018B2C, 30};
Routine r_06018B68{module, 0x06018B68, f_06018B68, 24};
Routine r_06018B98{module, 0x06018B98, f_06018B98, 94};

namespace {
using namespace ships;
constexpr u32 kDirections = 0xC0;
constexpr u32 kUp = 0x40;
constexpr u32 kBlinkBit = 4;
constexpr u32 kChoiceSound = 7;

u32 fold(u32 v) {
    v &= 3;
    return v == 0 ? 1 : v;
}
// r4 stepped by the direction of r5 within 1 to 3; only the compare looks at
// the low byte.
void cursor_step(SH2Context& ctx) {
    u32* r = ctx.r;
    if ((r[5] & kDirections) == kUp) {
        r[4] += 1;
        if (i32(exts8(r[4])) > 3) r[4] = 1;
    } else {
        r[4] -= 1;
        if (i32(exts8(r[4])) < 1) r[4] = 3;
    }
    r[6] = 3;
    r[7] = 1;
    r[0] = r[4];
}
bool players_kept_apart(u32 p) {
    const u32 w = ld16(player::kShipWord);
    return (w & player::kOutPair) == 0 || (w & ld16(masks::kRule + 2 * p)) != 0;
}
void choice_cell(SH2Context& ctx, const Timing& tm, u32 p, u32 ship, u32 pattern, u32 ret) {
    ctx.r[4] = p;
    ctx.r[5] = ship;
    ctx.r[6] = pattern;
    direct(ctx, tm, f_06020590, ret);
}
} // namespace

void f_06018B2C(SH2Context& ctx) {
    core_entry(ctx, r_06018B2C);
    ctx.r[4] = fold(ctx.r[4]);
    ctx.r[0] = ctx.r[4];
    rts(ctx);
}

void f_06018B68(SH2Context& ctx) {
    core_entry(ctx, r_06018B68);
    cursor_step(ctx);
    rts(ctx);
}

void f_06018B98(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06018B98);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11});
    const u32 given = r[4], p = r[4] & 0xFF, current = r[5], input = r[6] & 0xFF;
    if ((input & kDirections) == 0) {
        choice_cell(ctx, tm, given, current, ld8(player::kFrameCounterLow) & kBlinkBit, 0x06018BBA);
        r[0] = current;
        return frame.ret();
    }
    choice_cell(ctx, tm, given, current, 1, 0x06018BCA);
    r[4] = current;
    r[5] = input;
    polled_call(ctx, tm, f_06018B68, 0x06018BD2);
    u32 c = fold(r[0]);
    if (roster::enabled) {
        c = roster::move(p & 1, (input & kDirections) == kUp, players_kept_apart(p));
    } else {
        roster::fourth[p & 1] = false;
    }
    st8(kShipBytes + p, c);
    if (players_kept_apart(p) && lds8(kShipBytes) == lds8(kShipBytes + 1) && !roster::enabled) {
        r[4] = c;
        r[5] = input;
        polled_call(ctx, tm, f_06018B68, 0x06018C0E);
        c = r[0];
    }
    r[4] = given;
    r[5] = c;
    direct(ctx, tm, f_0602062C, 0x06018C1C);
    choice_cell(ctx, tm, given, c, 0, 0x06018C2A);
    sound(ctx, tm, kChoiceSound, 0x06018C32);
    r[0] = c;
    frame.ret();
}

} // namespace p_stv
