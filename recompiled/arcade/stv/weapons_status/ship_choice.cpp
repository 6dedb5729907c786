// The ship choice in the top rows of a player's half of the screen: the
// heading and the three ship icons, one icon in its own or its blink cells,
// the 2 x 2 cell block they and the countdown digit are drawn with, and the
// chosen ship's text.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0602050E{module, 0x0602050E, f_0602050E, 11};
Routine r_06020524{module, 0x06020524, f_06020524, 54};
Routine r_06020590{module, 0x06020590, f_06020590, 78};
Routine r_0602062C{module, 0x0602062C, f_0602062C, 25};

using namespace weapons;

namespace {
constexpr u32 kRow = 0x80;
constexpr u32 kBlinkCells = 0xCB80;
constexpr u32 kHeadingCells[2] = {0x04, 0x3C};
constexpr u32 kHeadingBytes = 13;
constexpr u32 kShipTextCells[2] = {0x184, 0x1BC};

// Cells of player p's half; any index but 0 takes player 2's.
u32 half(const u32 (&cells)[2], u32 p) {
    return cells[p == 0 ? 0 : 1];
}
constexpr u32 kIconBases[2] = {0x84, 0xC4};
} // namespace

void f_0602050E(SH2Context& ctx) {
    core_entry(ctx, r_0602050E);
    u32* r = ctx.r;
    st16(r[4], r[5]);
    st16(r[4] + 2, r[5] + 1);
    r[4] += kRow;
    st16(r[4], r[5] + 2);
    r[4] += 2;
    r[5] += 3;
    st16(r[4], r[5]);
    rts(ctx);
}

void f_06020590(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06020590);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 p = r[4] & 0xFF, n = r[5] & 0xFF, form = r[6] & 0xFF;
    const u32 base = ld32(kTextPlane) + half(kIconBases, p);
    const u32 first = form == 0 ? kBlinkCells : ld16(kIconCells + 2 * (n - 1));
    const u32 at = base + 2 * ld16(kIconPositions + 2 * (n - 1));
    call2(ctx, tm, f_0602050E, at, first, 0x0602061C);
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_06020524(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06020524);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= 16;
    r[14] = r[4] & 0xFF;
    for (u32 k = 0; k < kHeadingBytes; k++)
        st8(r[15] + k, ld8(kChoiceHeading + k));
    if (r[14] < 2) call2(ctx, tm, f_06010F5C, ld32(kTextPlane) + kHeadingCells[r[14]], r[15], 0x06020562);
    for (u32 ship = 1; ship <= 3; ship++) {
        r[6] = 1;
        call2(ctx, tm, f_06020590, r[14], ship, 0x0602056C + 8 * ship);
    }
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_0602062C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602062C);
    u32* r = ctx.r;
    r[15] -= 4;
    st32(r[15], r[5] & 0xFF);
    const u32 p = r[4] & 0xFF;
    r[5] = ld32(kShipTexts + 4 * (ld32(r[15]) - 1));
    r[4] = ld32(kTextPlane) + half(kShipTextCells, p);
    r[15] += 4;
    branch_poll(ctx, tm);
    jump(ctx, f_06010F5C);
}

} // namespace p_stv
