// Point lists of 12-byte 16.16 points: circles about a centre in the x-y and
// x-z planes, a vector added to every point, and turns about one axis. The
// circles read the centre afresh for every point, so an output list that
// overlaps the centre moves it for the later points. The turns
// build the new coordinates from the whole parts of the old ones against the
// direction factors times 256, so each turned value is again 16.16.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0602140C{module, 0x0602140C, f_0602140C, 53};
Routine r_06021476{module, 0x06021476, f_06021476, 53};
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
// The x member also keeps r13 and the doubled angle on the stack.
void turn(SH2Context& ctx, const Routine& self, u32 u, u32 v, bool about_z, bool x_member = false) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    if (x_member) push(ctx, r[13]);
    push(ctx, ctx.macl);
    if (x_member) push(ctx, 2 * (r[4] & 0xFF));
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
    if (x_member) r[15] += 4;
    ctx.macl = pop(ctx);
    if (x_member) r[13] = pop(ctx);
    rts(ctx);
}

// A circle of n points about the centre r4: radius the low half of r5, start
// angle r6 stepped by r7; the cosine term goes to y (x-y plane) or z.
void circle(SH2Context& ctx, const Routine& self, bool x_y_plane) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    const u32 n = ld16(r[15] + 2), out = ld32(r[15] + 4);
    push_saved(ctx, 8);
    push(ctx, ctx.macl);
    if (n != 0) {
        const u32 radius = r[5] & 0xFFFF, centre = r[4];
        u32 angle = r[6], at = out;
        for (u32 j = 0; j < n; j++) {
            block(ctx, tm, 26);
            const u32 s = sine(angle), c = cosine(angle);
            st32(at, ld32(centre) + radius * s);
            st32(at + 4, ld32(centre + 4) - (x_y_plane ? radius * c : 0));
            st32(at + 8, ld32(centre + 8) - (x_y_plane ? 0 : radius * c));
            angle += r[7];
            at += 12;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 10);
    ctx.macl = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_0602140C(SH2Context& ctx) {
    circle(ctx, r_0602140C, true);
}
void f_06021476(SH2Context& ctx) {
    circle(ctx, r_06021476, false);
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
    turn(ctx, r_06021C44, 4, 8, false, true);
}

} // namespace p_mnk
