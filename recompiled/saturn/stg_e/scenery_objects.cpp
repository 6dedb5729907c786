// The large screen's scenery objects: sprites that stand, drift at a fixed
// rate, ride a scroll screen's step, bob on a wave or step through their
// patterns once, queued for drawing every frame. Phase 0 sets the graphics up
// and falls into the running code, so a new object moves and is drawn in its
// first frame; phases above 1 leave the object idle.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_e/scene_objects.h"

namespace p_stg_e {

Routine r_060E52F4{module, 0x060E52F4, f_060E52F4, 33};
Routine r_060E5342{module, 0x060E5342, f_060E5342, 79};
Routine r_060E5400{module, 0x060E5400, f_060E5400, 46};
Routine r_060E546C{module, 0x060E546C, f_060E546C, 37};
Routine r_060E54C6{module, 0x060E54C6, f_060E54C6, 29};
Routine r_060E5538{module, 0x060E5538, f_060E5538, 30};
Routine r_060E5580{module, 0x060E5580, f_060E5580, 30};
Routine r_060E55C8{module, 0x060E55C8, f_060E55C8, 70};
Routine r_060E5B9C{module, 0x060E5B9C, f_060E5B9C, 50};

namespace {

namespace slot {
constexpr u32 kActive = 0;    // byte
constexpr u32 kPhase = 2;     // byte, read unsigned
constexpr u32 kRecord = 16;   // the drawable record
constexpr u32 kPattern = 20;  // halfword
constexpr u32 kDrawMode = 22; // halfword
constexpr u32 kColour = 24;   // halfword
constexpr u32 kScreenX = 28;  // signed halfwords
constexpr u32 kScreenY = 30;
constexpr u32 kWord32 = 32; // halfword
constexpr u32 kX = 52;      // longs, 16.16
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kSize = 98;          // halfword, 8.8
constexpr u32 kPatternTable = 108; // long
constexpr u32 kWave = 114;         // halfword: the wave's angle
constexpr u32 kDelay = 122;        // signed halfword
constexpr u32 kCounter = 124;      // signed halfword, 8.8: its high byte is the pattern
} // namespace slot
using namespace slot;

constexpr u32 kRemovalY = 0x00C00000; // 192.0
constexpr u32 kLastPattern = 0x1600;  // pattern 22 in the counter's high byte
constexpr u32 kPatternStep = 64;

// The graphics every handler sets up, stored in this order; the size comes
// last but for handler-specific stores made before it.
struct Look {
    u16 draw_mode;
    u32 patterns;
    u16 pattern, colour, size;
};

// The phase as the handlers test it: 0 sets up, 1 runs, anything else idles.
enum class Phase { set_up, running, idle };
Phase dispatch(const OverlayCode& c, u32 s, u32 second_test) {
    SH2Context& ctx = c.ctx;
    ctx.r[0] = ld8(s + kPhase);
    if (ctx.r[0] == 0) return Phase::set_up;
    c.run(second_test, second_test + 2, 3);
    return ctx.r[0] == 1 ? Phase::running : Phase::idle;
}

void look(u32 s, const Look& l) {
    st16(s + kDrawMode, l.draw_mode);
    st32(s + kPatternTable, l.patterns);
    st16(s + kPattern, l.pattern);
    st16(s + kColour, l.colour);
}
void next_phase(u32 s) {
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

void add32(u32 field, u32 step) {
    st32(field, ld32(field) + step);
}

// The NBG2 steps added to x and y, the step longs' address kept in the
// reserved stack long across the first conversion.
void ride_nbg2(const OverlayCode& c, u32 s, u32 first_jsr, u32 second_jsr, u32 between) {
    SH2Context& ctx = c.ctx;
    st32(ctx.r[15], kNbg2Steps);
    add32(s + kX, c.call(p_mnk::f_0605B2F4, first_jsr, ld32(kNbg2Steps)));
    c.run(between, between + 0x0A, 12);
    add32(s + kY, c.call(p_mnk::f_0605B2F4, second_jsr, ld32(ld32(ctx.r[15]) + 4)));
}

// The draw: the saved registers back, then a jump into the draw routine.
void draw_r14(SH2Context& ctx, u32 s, SH2Fn draw) {
    ctx.r[4] = s + kRecord;
    ctx.r[14] = pop(ctx);
    jump(ctx, draw);
}
void leave_r14(SH2Context& ctx) {
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
void restore_pr_r14(SH2Context& ctx) {
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
}

// The entry of the handlers that keep only r14: r14 saved and pointed at the
// slot, then the phase; an idle slot has already returned.
Phase enter_r14(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x00, 0x0A, 11);
    push(ctx, ctx.r[14]);
    ctx.r[14] = ctx.r[4];
    const Phase phase = dispatch(c, ctx.r[14], 0x0C);
    if (phase == Phase::idle) {
        c.run(0x10, 0x12, 5);
        leave_r14(ctx);
    }
    return phase;
}

// The six handlers that keep only r14: set up, move by fixed steps, draw.
struct Plain {
    Look look;
    u32 set_up_units, move_units; // the move block includes the draw's set-up
    u32 dx, dy, dz;
};

void plain(SH2Context& ctx, const Routine& self, const Plain& p, SH2Fn draw, u32 r5 = 0) {
    const OverlayCode c(ctx, self);
    const Phase phase = enter_r14(c);
    if (phase == Phase::idle) return;
    const u32 s = ctx.r[14];
    if (phase == Phase::set_up) {
        c.run(0x14, 0x34, p.set_up_units);
        look(s, p.look);
        st16(s + kSize, p.look.size);
        next_phase(s);
    }
    c.run(0x36, 0x50, p.move_units);
    if (p.dx != 0) add32(s + kX, p.dx);
    if (p.dy != 0) add32(s + kY, p.dy);
    if (p.dz != 0) add32(s + kZ, p.dz);
    if (draw == p_mnk::f_0600E1D2) ctx.r[5] = r5;
    draw_r14(ctx, s, draw);
}

} // namespace

void f_060E52F4(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E52F4);
    const Phase phase = enter_r14(c);
    if (phase == Phase::idle) return;
    const u32 s = ctx.r[14];
    if (phase == Phase::set_up) {
        c.run(0x14, 0x3A, 33);
        look(s, {0x00A0, 0x060EF8F8, 1, 0x2300, 0x0100});
        st16(s + kSize, 0x0100);
        st16(s + kScreenX, 0xFFFC);
        st16(s + kWord32, 0);
        st16(s + kScreenY, 0);
        next_phase(s);
    }
    c.run(0x3C, 0x44, 8);
    draw_r14(ctx, s, p_mnk::f_0601075E);
}

void f_060E5342(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5342);
    c.run(0x00, 0x10, 17);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const auto restore = [&] {
        ctx.r[15] += 4;
        ctx.pr = pop(ctx);
        ctx.r[8] = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    switch (dispatch(c, s, 0x12)) {
    case Phase::idle:
        c.run(0x16, 0x20, 14);
        restore();
        return rts(ctx);
    case Phase::set_up:
        c.run(0x22, 0x4E, 40);
        look(s, {0x00A0, 0x060EF91C, 1, 0x0200, 0x0100});
        st16(s + kDelay, 10);
        st16(s + kCounter, 0x0100);
        st16(s + kSize, 0x0100);
        next_phase(s);
        break;
    case Phase::running:
        break;
    }
    c.run(0x50, 0x56, 7);
    const u32 delay = lds16(s + kDelay);
    bool animate = delay == 0;
    if (!animate) {
        c.run(0x58, 0x62, 9);
        st16(s + kDelay, delay - 1);
        animate = lds16(s + kDelay) == 0;
    }
    if (animate) {
        c.run(0x64, 0x74, 14);
        ctx.r[8] = s + kCounter;
        st32(ctx.r[15], ctx.r[8]);
        const u32 stepped = c.call(p_mnk::f_06031D96, 0x72, lds16(s + kCounter), kLastPattern, kPatternStep);
        c.run(0x76, 0x86, 14);
        st16(ld32(ctx.r[15]), stepped);
        st16(s + kPattern, u32(i32(lds16(s + kCounter)) >> 8));
    }
    c.run(0x88, 0x9A, 19);
    ctx.r[4] = s + kRecord;
    restore();
    jump(ctx, p_mnk::f_0600DF42);
}

void f_060E5400(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5400);
    const Phase phase = enter_r14(c);
    if (phase == Phase::idle) return;
    const u32 s = ctx.r[14];
    if (phase == Phase::set_up) {
        c.run(0x14, 0x32, 27);
        look(s, {0x0090, 0x060EF8FC, 1, 0x0600, 0x0100});
        st16(s + kSize, 0x0100);
        next_phase(s);
    }
    c.run(0x34, 0x5E, 38);
    const u32 angle = lds16(s + kWave) + 2;
    st16(s + kWave, angle);
    const u32 w = lds16(p_mnk::kDirectionXTable + 2 * (angle & 0xFF));
    add32(s + kY, w << 6);
    add32(s + kY, ld32(kNbg0StepY));
    draw_r14(ctx, s, p_mnk::f_0600DF42);
}

void f_060E546C(SH2Context& ctx) {
    plain(ctx, r_060E546C,
          {{0x0080, 0x060EF8FC, 2, 0x2640, 0x0100}, 27, 36, 0x00038000, 0xFFFFC000, 0xFFFD0000},
          p_mnk::f_0600E1D2, 0x00020000);
}
void f_060E54C6(SH2Context& ctx) {
    plain(ctx, r_060E54C6, {{0x00A0, 0x060EF8FC, 3, 0x2500, 0x0100}, 27, 8, 0, 0, 0}, p_mnk::f_0600DF42);
}
void f_060E5538(SH2Context& ctx) {
    plain(ctx, r_060E5538, {{0x00A0, 0x060EF918, 1, 0x0500, 0x0100}, 27, 16, 0, 0x00001000, 0},
          p_mnk::f_0600DF42);
}
void f_060E5580(SH2Context& ctx) {
    plain(ctx, r_060E5580, {{0x00A0, 0x060EF908, 1, 0x0200, 0x0100}, 27, 16, 0, 0, 0xFFFE0000},
          p_mnk::f_0600DF42);
}

namespace {

// The two that ride NBG2: they keep PR and a stack long for the steps' address.
struct Riding {
    Look look;
    u32 dx, dy;
};
void riding(SH2Context& ctx, const Routine& self, const Riding& p, bool removal, SH2Fn draw) {
    const OverlayCode c(ctx, self);
    c.run(0x00, 0x0E, 14);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (dispatch(c, s, 0x10)) {
    case Phase::idle:
        c.run(0x14, 0x1C, 12);
        restore_pr_r14(ctx);
        return rts(ctx);
    case Phase::set_up:
        c.run(0x1E, 0x3C, 27);
        look(s, p.look);
        st16(s + kSize, p.look.size);
        next_phase(s);
        break;
    case Phase::running:
        break;
    }
    c.run(0x3E, 0x5A, 22);
    if (p.dx != 0) add32(s + kX, p.dx);
    add32(s + kY, p.dy);
    ride_nbg2(c, s, 0x58, 0x6A, 0x5C);
    c.run(0x6E, 0x78, 10);
    if (removal && i32(ld32(s + kY)) >= i32(kRemovalY)) {
        c.run(0x7A, 0x88, 16);
        st8(s + kActive, 0);
        restore_pr_r14(ctx);
        return rts(ctx);
    }
    c.run(0x8A, 0x96, 14);
    ctx.r[4] = s + kRecord;
    restore_pr_r14(ctx);
    jump(ctx, draw);
}

} // namespace

void f_060E55C8(SH2Context& ctx) {
    riding(ctx, r_060E55C8, {{0x00A0, 0x060EF908, 2, 0x0300, 0x0100}, 0, 0x00011000}, true,
           p_mnk::f_0600DF42);
}
void f_060E5B9C(SH2Context& ctx) {
    riding(ctx, r_060E5B9C, {{0x00A0, 0x060EF908, 3, 0x0400, 0x0040}, 0xFFFF8000, 0x0000C000}, false,
           p_mnk::f_0600F03E);
}

} // namespace p_stg_e
