// A destroyed enemy sending out rays of blasts. The slot heads a chain
// through +8 of each ray's newest blast; a ray's clock lives in the element in
// front of that blast. A ray grows a blast whenever its clock is a multiple of
// N + 1 and drifts its direction and distance otherwise; a ray whose blast
// finds no slot is lost and the ray after it runs on a copy of the clock of
// the ray after that. The slot frees itself when its countdown runs out.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_060475D0{module, 0x060475D0, f_060475D0, 616};

namespace {
using namespace enemies_g;

constexpr u32 kMinimumCountdown = 8;

struct Rays {
    Handler& h;
    u32 kind;

    u32 style(u32 off) {
        h.ctx.r[1] = kind;
        h.ctx.r[0] = 3;
        return h.fn(f_060531F4, off);
    }
    u32 direction_step(u32 off) { return ld16(kRayDirectionSteps + 2 * (h.random(off) & 3)); }
    // (random & 0x3FF) plus the distance step of the kind's style.
    u32 distance_step(u32 off) {
        const u32 v = h.random(off) & 0x3FF;
        return v + ld16(kRayDistanceSteps + 2 * style(off + 0x0C));
    }
    // The blast moved out along its direction word: depth by the low byte's
    // factor through the slot's work vector, x and y by the high byte's.
    void place(u32 blast, u32 distance, u32 off) {
        SH2Context& ctx = h.ctx;
        const u32 w = ld16(blast + slot::kHeading);
        ctx.r[5] = w << 8;
        ctx.r[6] = distance;
        h.fn4(f_060423E0, h.obj + slot::kWorkX, off);
        st32(blast + slot::kZ, ld32(blast + slot::kZ) + ld32(h.obj + slot::kWorkX));
        ctx.r[5] = w & 0xFF00;
        ctx.r[6] = distance;
        h.fn4(f_06014570, blast + slot::kX, off + 0x16);
    }
    void count_lost() { st16(h.obj + slot::kWord124, ld16(h.obj + slot::kWord124) + 1); }
    bool walking() const { return sword(h.obj + slot::kWord126) < sword(h.obj + slot::kWord114); }
    void step_walk() { st16(h.obj + slot::kWord126, ld16(h.obj + slot::kWord126) + 1); }
};

void set_up(Handler& h, Rays& rays) {
    const u32 obj = h.obj;
    h.release(0x2A);
    h.fire_shots(0x3C);
    h.ctx.r[5] = rays.kind;
    h.fn4(f_06049850, h.record(), 0x4C);
    if (h.keep_explosion(rays.kind) && rays.kind >= 6) h.zero_velocity();
    st16(obj + slot::kWord114, ((ld16(obj + slot::kWord114) & 0xFF) >> 1) + 1);
    st16(obj + slot::kWord124, 0);
    st32(kBlastList, ld32(obj + slot::kKept));
    st16(obj + slot::kWord126, 0);
    u32 current = obj;
    for (; rays.walking(); h.poll()) {
        const u32 blast = h.spawn_list(kBlastList, 0x10E);
        st32(current + slot::kLink, blast);
        if (blast != 0) {
            st16(blast + slot::kHeading, h.random(0x11C) & 0xFF00);
            st16(blast + slot::kWord88, rays.distance_step(0x126));
            st32(blast + slot::kEntry, ld32(obj + slot::kEntry));
            rays.place(blast, exts16(ld16(blast + slot::kWord88)), 0x14A);
            st16(current + slot::kWord122, h.random(0x174) & 7);
            current = blast;
            st32(blast + slot::kLink, 0);
        } else {
            rays.count_lost();
        }
        rays.step_walk();
    }
    const u32 countdown = ld8(obj + slot::kByte97) & 0x0F;
    st8(obj + slot::kByte97, countdown < kMinimumCountdown ? kMinimumCountdown : countdown);
    st8(obj + slot::kPhase, 2);
}

void radiate(Handler& h, Rays& rays) {
    const u32 obj = h.obj;
    if (rays.kind >= 6 && rays.kind <= 8) h.fn4(f_06042232, obj, 0x1D2);
    if (rays.kind >= 3 && rays.kind <= 8) h.fn4(f_060277D4, h.record(), 0x1E6);
    h.fn4(f_06014380, obj, 0x1F0);
    st32(kBlastList, ld32(obj + slot::kKept));
    st16(obj + slot::kWord126, ld16(obj + slot::kWord124));
    u32 current = obj;
    for (; rays.walking(); h.poll()) {
        const u32 newest = ld32(current + slot::kLink);
        if (newest != 0) {
            const i32 clock = sword(current + slot::kWord122);
            st16(current + slot::kWord122, u32(clock + 1));
            h.ctx.r[1] = u32(clock);
            h.ctx.r[0] = u32(sword(obj + slot::kWord114) + 1);
            if (h.fn(f_060531F4, 0x22E) != 0) {
                st16(newest + slot::kHeading, ld16(newest + slot::kHeading) + rays.direction_step(0x23E));
                st16(newest + slot::kWord88, ld16(newest + slot::kWord88) + rays.distance_step(0x25A));
                current = newest;
            } else if (const u32 blast = h.spawn_list(kBlastList, 0x28E); blast != 0) {
                st16(blast + slot::kHeading, ld16(newest + slot::kHeading) + rays.direction_step(0x2A0));
                st16(blast + slot::kWord88, ld16(newest + slot::kWord88) + rays.distance_step(0x2BC));
                st32(blast + slot::kEntry, ld32(obj + slot::kEntry));
                const i32 distance = sword(blast + slot::kWord88);
                rays.place(blast, u32(distance < 0 ? -distance : distance), 0x2F4);
                st16(blast + slot::kWord122, ld16(newest + slot::kWord122));
                st32(blast + slot::kLink, ld32(newest + slot::kLink));
                st32(current + slot::kLink, blast);
                current = blast;
            } else {
                // The ray is lost; with no ray after it this reads low memory
                // through the bus and the copy is never used.
                const u32 next = ld32(newest + slot::kLink);
                st32(current + slot::kLink, next);
                st16(current + slot::kWord122, ld16(next + slot::kWord122));
                rays.count_lost();
            }
        }
        rays.step_walk();
    }
    const u32 countdown = ld8(obj + slot::kByte97);
    if (countdown != 0)
        st8(obj + slot::kByte97, countdown - 1);
    else
        st8(obj + slot::kKind, 0);
}
} // namespace

void f_060475D0(SH2Context& ctx) {
    Handler h(ctx, r_060475D0);
    const u32 phase = h.phase();
    if (phase > 2) return rts(ctx);
    enemies_bc::save(ctx, 8);
    Rays rays{h, explosion_kind(h.control())};
    if (phase == 2)
        radiate(h, rays);
    else
        set_up(h, rays);
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
