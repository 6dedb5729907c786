// The lives and bomb counters of row 2: up to five units as a gauge of
// icons, more as icon, x and one digit; each player's gauges fill from the
// outer end of the lives field and the inner end of the bomb field.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_060202EE{module, 0x060202EE, f_060202EE, 17};
Routine r_06020310{module, 0x06020310, f_06020310, 21};
Routine r_0602033A{module, 0x0602033A, f_0602033A, 105};
Routine r_0602040C{module, 0x0602040C, f_0602040C, 76};

using namespace weapons;

namespace {
constexpr u32 kBlank = 0xCA00, kLetterX = 0xCA78, kDigit0 = 0xCA30;
constexpr u32 kGaugeCells = 5;
constexpr i32 kGaugeMost = 5;

struct Field {
    u32 count_at, gauge_at, step;
};
constexpr Field kLivesFields[2] = {{0x108, 0x108, 1}, {0x146, 0x14E, 0xFFFFFFFF}};
constexpr Field kBombsFields[2] = {{0x112, 0x11A, 0xFFFFFFFF}, {0x13C, 0x13C, 1}};

// Loads the writer's arguments for player p's field; false when p is neither
// player (nothing is drawn).
bool counter_arguments(SH2Context& ctx, const Field* fields, u32 p, u32 icon, u32 count, SH2Fn& writer) {
    u32* r = ctx.r;
    if (p > 1) return false;
    const u32 base = ld32(kTextPlane);
    r[5] = icon;
    r[6] = count;
    if (i32(i8(count)) > kGaugeMost) {
        r[4] = base + fields[p].count_at;
        writer = f_06020310;
    } else {
        r[4] = base + fields[p].gauge_at;
        r[7] = fields[p].step;
        writer = f_060202EE;
    }
    return true;
}
} // namespace

void f_060202EE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060202EE);
    u32* r = ctx.r;
    push(ctx, r[13]);
    r[7] <<= 1;
    r[1] = kBlank;
    for (r[3] = kGaugeCells;;) {
        if (i32(i8(r[6])) > 0) {
            st16(r[4], r[5]);
            r[6] -= 1;
        } else {
            st16(r[4], r[1]);
        }
        r[4] += r[7];
        if (--r[3] == 0) break;
        branch_poll(ctx, tm);
    }
    r[13] = pop(ctx);
    rts(ctx);
}

void f_06020310(SH2Context& ctx) {
    core_entry(ctx, r_06020310);
    u32* r = ctx.r;
    st16(r[4], r[5]);
    r[2] = kBlank;
    st16(r[4] + 2, r[2]);
    r[3] = kLetterX;
    st16(r[4] + 4, r[3]);
    st16(r[4] + 6, r[2]);
    const i32 n = i8(r[6]);
    r[7] = u32(n >= 9 ? 9 : n);
    r[5] = kDigit0 + r[7];
    st16(r[4] + 8, r[5]);
    rts(ctx);
}

void f_0602033A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602033A);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 12;
    const u32 p = r[4] & 0xFFFF;
    st32(r[15], p);
    for (u32 k = 0; k < 8; k += 2)
        st16(r[15] + 4 + k, ld16(kLivesIcons + k));
    const u32 icon = ld16(r[15] + 4 + 2 * ld8(kShipBytes + p));
    SH2Fn writer;
    if (counter_arguments(ctx, kLivesFields, p, icon, ld8(kLives + p), writer))
        polled_call(ctx, tm, writer, writer == f_06020310 ? 0x06020398 : 0x060203C8);
    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_0602040C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602040C);
    push_saved(ctx, 11);
    const u32 p = ctx.r[4] & 0xFFFF;
    SH2Fn writer;
    const bool draws = counter_arguments(ctx, kBombsFields, p, kBombIcon, ld8(kBombs + p), writer);
    pop_saved(ctx, 11);
    if (!draws) return rts(ctx);
    branch_poll(ctx, tm);
    jump(ctx, writer);
}

} // namespace p_stv
