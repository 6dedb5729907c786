// Point lists of 12-byte 16.16 points: a circle about a centre in the x-z
// plane, a vector added to every point, and turns about one axis. The turns
// build the new coordinates from the whole parts of the old ones against the
// direction factors times 256, so each turned value is again 16.16.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_06021476{module, 0x06021476, f_06021476, 60};
Routine r_06021554{module, 0x06021554, f_06021554, 24};
Routine r_06021C44{module, 0x06021C44, f_06021C44, 46};
Routine r_06021CB0{module, 0x06021CB0, f_06021CB0, 46};
Routine r_06021D0C{module, 0x06021D0C, f_06021D0C, 46};

namespace {
u32 sine(u32 a) {
    return lds16(kDirectionXTable + 2 * (a & 0xFF));
}
u32 cosine(u32 a) {
    return lds16(kDirectionYTable + 2 * (a & 0xFF));
}
u32 whole(u32 v) {
    return exts16(v >> 16);
}

// The two coordinates at offsets u and v of each point become
// (U C + V S, V C - U S); the z turn passes its own signs.
void turn(SH2Context& ctx, const Routine& self, u32 u, u32 v, bool about_z) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, ctx.macl);
    const u32 s = sine(r[4]) << 8, c = cosine(r[4]) << 8;
    const i32 count = i32(exts16(r[5]));
    u32 at = r[6];
    for (i32 j = 0; j < count; j++) {
        block(ctx, tm, 20);
        const u32 a = whole(ld32(at + u)), b = whole(ld32(at + v));
        if (about_z) {
            st32(at + u, a * c - b * s);
            st32(at + v, a * s + b * c);
        } else {
            st32(at + u, a * c + b * s);
            st32(at + v, b * c - a * s);
        }
        at += 12;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    ctx.macl = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06021476(SH2Context& ctx) {
    enter(ctx, r_06021476);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 n = ld32(r[15]) & 0xFFFF, out = ld32(r[15] + 4);
    block(ctx, tm, 14);
    push(ctx, ctx.macl);
    const u32 radius = r[5] & 0xFFFF;
    const u32 cx = ld32(r[4]), cy = ld32(r[4] + 4), cz = ld32(r[4] + 8);
    for (u32 j = 0; j < n; j++) {
        block(ctx, tm, 24);
        const u32 a = (r[6] + j * r[7]) & 0xFF;
        const u32 at = out + 12 * j;
        st32(at, cx + radius * sine(a));
        st32(at + 4, cy);
        st32(at + 8, cz - radius * cosine(a));
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    ctx.macl = pop(ctx);
    rts(ctx);
}

void f_06021554(SH2Context& ctx) {
    enter(ctx, r_06021554);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    const i32 count = i32(exts16(r[5]));
    u32 at = r[6];
    for (i32 j = 0; j < count; j++) {
        block(ctx, tm, 20);
        for (u32 k = 0; k < 12; k += 4)
            st32(at + k, ld32(at + k) + ld32(r[4] + k));
        at += 12;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    rts(ctx);
}

void f_06021D0C(SH2Context& ctx) {
    turn(ctx, r_06021D0C, 0, 4, true);
}
void f_06021CB0(SH2Context& ctx) {
    turn(ctx, r_06021CB0, 0, 8, false);
}
void f_06021C44(SH2Context& ctx) {
    turn(ctx, r_06021C44, 4, 8, false);
}

} // namespace p_mnk
