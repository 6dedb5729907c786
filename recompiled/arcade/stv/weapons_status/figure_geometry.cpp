// The ship figures' geometry: point arrays turned about one or three axes on
// the coordinates' whole units, and circles of points about the origin.
#include "recompiled/arcade/stv/weapons_status/point_turns.h"

namespace p_stv {

Routine r_0601EA3C{module, 0x0601EA3C, f_0601EA3C, 164};
Routine r_0601EB84{module, 0x0601EB84, f_0601EB84, 54};
Routine r_0601EBF0{module, 0x0601EBF0, f_0601EBF0, 46};
Routine r_0601EC4C{module, 0x0601EC4C, f_0601EC4C, 44};
Routine r_0601ECA4{module, 0x0601ECA4, f_0601ECA4, 52};
Routine r_0601ED0C{module, 0x0601ED0C, f_0601ED0C, 52};

using namespace weapons;

namespace {
// Points on a circle of radius r4 (8.8) from the angle r5 on, r6 apart; r7
// points (unsigned 16-bit) from the stack long +0 on. The cosine's
// coordinate is `bent` (4 for y, 8 for z); the third one is 0.
void circle(SH2Context& ctx, const Timing& tm, u32 bent) {
    u32* r = ctx.r;
    const u32 radius = r[4] & 0xFFFF;
    const u32 n = r[7] & 0xFFFF;
    u32 point = ld32(r[15]);
    u32 angle = r[5];
    for (u32 i = 0; i < n; i++) {
        const u32 a = angle & 0xFF;
        angle += r[6];
        const u32 x = lds16(kDirectionXTable + 2 * a) * radius;
        const u32 bend = 0 - lds16(kDirectionYTable + 2 * a) * radius;
        st32(point, x);
        st32(point + 4, bent == 4 ? bend : 0);
        st32(point + 8, bent == 8 ? bend : 0);
        point += 12;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}
} // namespace

void f_0601EA3C(SH2Context& ctx) {
    turn_three(ctx, core_entry(ctx, r_0601EA3C), false, 0, 0x0601EB56);
}
void f_0601EB84(SH2Context& ctx) {
    turn_one(ctx, core_entry(ctx, r_0601EB84), kAxisX, false, 0);
}
void f_0601EBF0(SH2Context& ctx) {
    turn_one(ctx, core_entry(ctx, r_0601EBF0), kAxisY, false, 0);
}
void f_0601EC4C(SH2Context& ctx) {
    turn_one(ctx, core_entry(ctx, r_0601EC4C), kAxisZ, false, 0);
}
void f_0601ECA4(SH2Context& ctx) {
    circle(ctx, core_entry(ctx, r_0601ECA4), 4);
}
void f_0601ED0C(SH2Context& ctx) {
    circle(ctx, core_entry(ctx, r_0601ED0C), 8);
}

} // namespace p_stv
