// Wandering flyers: a course turned every frame by rates drawn at the
// start, the speed held under a cap, a small explosion dropped behind at a
// fixed cadence with half the flyer's velocity, and after a random flight of
// 30 to 61 frames a burst into the blast look that drifts to a halt while
// its script plays. The second form is kicked in a random direction at the
// start and turns its pitch as well.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_bc/effect_steps.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_0602FE16{module, 0x0602FE16, f_0602FE16, 232};
Routine r_0602FFE6{module, 0x0602FFE6, f_0602FFE6, 344};

namespace {
using namespace enemies_bc;

constexpr u32 kPitchTurn = slot::kWord116, kHeadingTurn = slot::kWord114, kTimer = slot::kWord112;

u32 halved(u32 v) {
    return u32(i32(i32(v) < 0 ? v + 1 : v) >> 1);
}
u32 turn_rate(u32 n) {
    return (n & 0xFFF) - 0x800;
}

struct Flyer {
    SH2Context& ctx;
    const Timing& tm;
    u32 s, at;
    bool pitched; // the second form

    u32 ret(u32 offset) const { return at + offset; }
    // The work vector of (heading, pitch, length) added to the velocity.
    void add_vector(u32 heading, u32 pitch, u32 length, u32 offset) {
        ctx.r[4] = heading;
        ctx.r[5] = pitch;
        ctx.r[6] = length;
        call_fn(ctx, tm, f_0602E3D8, ret(offset));
        for (u32 k = 0; k < 12; k += 4) {
            const u32 v = s + slot::kVelocityX + k;
            st32(v, ld32(v) + ld32(kWorkVector + k));
        }
    }
    void drop_trail(u32 offset) {
        const u32 e = spawn_at(ctx, tm, 0x0602FB9A, s, kEffectSlots, ret(offset));
        if (e == 0) return;
        for (u32 k = 0; k < 12; k += 4)
            st32(e + slot::kVelocityX + k, halved(ld32(s + slot::kVelocityX + k)));
    }
    u32 random(u32 offset) { return call_fn(ctx, tm, f_06058176, ret(offset)); }
    void set_up();
    void flight();
    void burst();
    void tail();
};

void Flyer::set_up() {
    clear_hits(s);
    st16(s + slot::kColour, ld16(s + slot::kBaseColour));
    if (pitched) {
        drop_trail(0x30);
        const u32 r1 = random(0x38);
        const u32 r2 = random(0x3E);
        add_vector(r2, r1, 0x400, 0x4A);
    }
    st16(s + kTimer, (random(0x60) & 0x1F) + 30);
    st16(s + kHeadingTurn, turn_rate(random(0x6C)));
    if (pitched) st16(s + kPitchTurn, turn_rate(random(0x78)));
    st8(s + slot::kPhase, 2);
}

void Flyer::flight() {
    u32* r = ctx.r;
    if (pitched) st16(s + slot::kPitch, ld16(s + slot::kPitch) + ld16(s + kPitchTurn));
    st16(s + slot::kHeading, ld16(s + slot::kHeading) + ld16(s + kHeadingTurn));
    add_vector(lds16(s + slot::kHeading), lds16(s + slot::kPitch), lds16(s + slot::kSpeed), 0x9A);
    r[4] = s + slot::kRecord;
    r[5] = (lds16(s + slot::kSpeed) + (pitched ? 0x200 : 0)) << 8;
    call_fn(ctx, tm, f_0602E540, ret(0xAC));
    const u32 left = (ld16(s + kTimer) - 1) & 0xFFFF;
    st16(s + kTimer, left);
    if (left == 0) return burst();
    bool drop;
    if (pitched) {
        r[1] = exts16(left);
        r[0] = 6;
        drop = call_fn(ctx, tm, f_060531F4, ret(0xC4)) == 0;
    } else {
        drop = (left & 7) == 0;
    }
    if (drop) drop_trail(0xDA);
}

void Flyer::burst() {
    u32* r = ctx.r;
    blast_look(s);
    r[4] = s + slot::kRecord;
    r[5] = kExplosionScript2;
    call_fn(ctx, tm, f_060141CC, ret(0xF6));
    r[4] = s;
    r[5] = 60;
    call_fn(ctx, tm, f_06014E84, ret(0x100));
    spawn_group(ctx, tm, s, kBurstGroup, kEffectSlots, ret(0x10C));
    r[4] = kBlastSound;
    call_fn(ctx, tm, f_06011B44, ret(0x114));
    st8(s + slot::kPhase, 3);
}

void Flyer::tail() {
    on_slot(ctx, tm, f_060151AC, s, ret(0x130));
    on_slot(ctx, tm, f_06014380, s, ret(0x138));
    ctx.r[4] = s + slot::kRecord;
}

void flyer(SH2Context& ctx, const Routine& self, bool pitched, u32 at) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    // The first form keeps r8, r13 and r14; the second r8 and r11-r14.
    const int lowest = pitched ? 11 : 13;
    save(ctx, lowest);
    push(ctx, r[8]);
    const u32 s = r[14] = r[4];
    Flyer f{ctx, tm, s, at, pitched};
    const u32 phase = ld8(s + slot::kPhase);
    auto leave = [&] {
        r[8] = pop(ctx);
        restore(ctx, lowest);
    };
    if (phase <= 2) {
        if (phase <= 1) f.set_up();
        f.flight();
    } else if (phase == 3) {
        if (script_ended(ctx, tm, s, at + 0x150)) {
            leave();
            return rts(ctx);
        }
        on_slot(ctx, tm, f_060150BA, s + slot::kRecord, at + 0x15C);
    } else {
        leave();
        return rts(ctx);
    }
    f.tail();
    leave();
    tail_fn(ctx, tm, f_0600ECAA, at, 0x0600ECAA);
}
} // namespace

void f_0602FE16(SH2Context& ctx) {
    flyer(ctx, r_0602FE16, false, 0x0602FE16);
}
void f_0602FFE6(SH2Context& ctx) {
    flyer(ctx, r_0602FFE6, true, 0x0602FFE6);
}

} // namespace p_stv
