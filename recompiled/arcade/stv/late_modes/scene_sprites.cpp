// Objects of the mode-4 scene: the particle that the scattering effect flies
// out and back, with a fresh random speed and range every frame, and the
// sprite that rides on the linked entry of id 8, moved and drawn on every
// other frame only; and the part placed on a linked entry chosen by id,
// drawn while it overlaps the screen vertically, whose kind 7 also turns the
// scene's ships by its height.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0604E2BE{module, 0x0604E2BE, f_0604E2BE, 107};
Routine r_0604E394{module, 0x0604E394, f_0604E394, 99};
Routine r_0604E45A{module, 0x0604E45A, f_0604E45A, 281};

namespace {
constexpr u32 kRidingEntryId = 8;
constexpr u32 kRidingPatterns = 0x060766E8;  // game image: the sprite's pattern table
constexpr u32 kRidingAnimation = 0x060690C0; // game image: its animation script
constexpr u32 kRidingDepthBand = 0x00100000; // 16.0 in front of the camera
constexpr i32 kRidingLowest = 0x01000000;    // 256.0: below it the sprite is gone

constexpr u32 kParticleDrawData = 0x060765C8;
constexpr u32 kParticleSpread = 9;
constexpr u32 kParticleRanges = 19;
constexpr u32 kParticleEnded = 2;

// frame_part_draw_table: the draw data of part kinds 0-17, copied to the
// stack at every call; a larger kind reads past the copy.
constexpr u32 kPartDrawTable = 0x060695E8;
constexpr u32 kPartDrawBytes = 72;
constexpr u32 kPartFrame = 76;
constexpr u32 kPartKind = 0xE7;
constexpr u32 kPartDrawState = 13;

u32 part_entry_id(u32 selector) {
    switch (selector) {
    case 0x100:
        return 8;
    case 0x200:
        return 16;
    case 0x300:
        return 32;
    case 0x400:
        return 1;
    case 0x500:
        return 2;
    default:
        return 4;
    }
}

void take_down(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}
void save_frame(SH2Context& ctx) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.pr);
}
} // namespace

void f_0604E2BE(SH2Context& ctx) {
    enter(ctx, r_0604E2BE);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    save_frame(ctx);
    const u32 obj = ctx.r[4];
    const u32 phase = ld8(obj + 2);
    if (phase == 0) {
        st16(obj + 22, 0x0080);
        st32(obj + 108, kParticleDrawData);
        st8(obj + 16, 1);
        st16(obj + 24, 0x0600);
        polled_call(ctx, tm, f_06058176, 0x0604E2E6);
        st16(obj + 20, (ctx.r[0] & 7) + 1);
        st16(obj + 98, 0x0100);
        st32(obj + 60, ld32(ld32(obj + 8) + 60));
        st8(obj + 2, 1);
    }
    if (phase <= 1) {
        polled_call(ctx, tm, f_06058176, 0x0604E30A);
        const u32 speed = (ctx.r[0] & 63) + 0x170;
        polled_call(ctx, tm, f_06058176, 0x0604E312);
        ctx.r[1] = ctx.r[0];
        ctx.r[0] = kParticleRanges;
        polled_call(ctx, tm, f_060532BC, 0x0604E318);
        const u32 range = ctx.r[0] + 1;
        const i32 variant = i16(ld16(obj + 112));
        if (variant == 0 || variant == 1) {
            ctx.r[4] = obj + 16;
            ctx.r[5] = variant == 0 ? speed : speed + 0x100;
            ctx.r[6] = kParticleSpread;
            ctx.r[7] = variant == 0 ? range : range + 20;
            polled_call(ctx, tm, f_060449BE, variant == 0 ? 0x0604E33A : 0x0604E35A);
            if (ctx.r[0] == kParticleEnded) st8(obj + 2, 2);
        }
    } else if (phase == 2) {
        st8(obj, 0);
    }
    take_down(ctx);
    rts(ctx);
}

void f_0604E394(SH2Context& ctx) {
    enter(ctx, r_0604E394);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    save_frame(ctx);
    const u32 obj = ctx.r[4];
    const u32 state = ld8(obj + 2);
    if (state > 1) {
        take_down(ctx);
        return rts(ctx);
    }
    if (state == 0) {
        ctx.r[4] = obj;
        ctx.r[5] = kRidingEntryId;
        polled_call(ctx, tm, f_060136A4, 0x0604E3B8);
        if (ctx.r[0] == 0xFFFFFFFF) {
            st8(obj, 0);
            take_down(ctx);
            return rts(ctx);
        }
        st16(obj + 22, 0x0080);
        st32(obj + 108, kRidingPatterns);
        st8(obj + 16, 1);
        st16(obj + 24, 0x0620);
        st16(obj + 20, 1);
        ctx.r[4] = obj + 16;
        ctx.r[5] = kRidingAnimation;
        polled_call(ctx, tm, f_060141CC, 0x0604E3E0);
        st32(obj + 60, 0);
        st32(obj + 72, 0);
        st32(obj + 68, 0);
        st32(obj + 64, 0);
        st16(obj + 114, 1);
        st8(obj + 2, ld8(obj + 2) + 1);
    }
    const u32 parity = ld16(obj + 114) ^ 1;
    st16(obj + 114, parity);
    if (parity != 0) {
        late::one_arg(ctx, tm, f_0601417A, obj + 16, 0x0604E41A);
        late::one_arg(ctx, tm, f_0604220A, obj, 0x0604E422);
        take_down(ctx);
        ctx.r[4] = obj + 16;
        ctx.r[5] = kRidingDepthBand;
        branch_poll(ctx, tm);
        return jump(ctx, f_0600DE3E);
    }
    if (i32(ld32(obj + 56)) > kRidingLowest) st8(obj, 0);
    take_down(ctx);
    rts(ctx);
}

} // namespace p_stv

namespace p_stv {

void f_0604E45A(SH2Context& ctx) {
    enter(ctx, r_0604E45A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    const u32 obj = ctx.r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 frame = ctx.r[15] -= kPartFrame;
    ctx.r[0] = kPartDrawBytes;
    ctx.r[1] = frame + 4;
    ctx.r[2] = kPartDrawTable;
    polled_call(ctx, tm, f_060533DC, 0x0604E47A);
    auto done = [&] {
        ctx.r[15] += kPartFrame;
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    const u32 state = ld8(obj + 2);
    if (state > 1) return done();
    if (state == 0) {
        ctx.r[4] = obj;
        ctx.r[5] = part_entry_id(ld16(obj + 112) & 0x0F00);
        polled_call(ctx, tm, f_060136A4, 0x0604E4C6);
        if (ctx.r[0] == 0xFFFFFFFF) {
            st8(obj, 0);
            return done();
        }
        st16(obj + 112, ld16(obj + 112) & 0x00FF);
        st8(obj, kPartKind);
        const u32 kind = ld16(obj + 112);
        st8(obj + 16, kind == 4 ? 0xFF : (kind >= 6 && kind <= 10) ? 1 : 20);
        st8(obj + 144, 0);
        st8(obj + 145, 0);
        st8(obj + 2, ld8(obj + 2) + 1);
    }
    ctx.r[4] = obj;
    polled_call(ctx, tm, f_06013748, 0x0604E51C);
    ctx.r[4] = obj + 16;
    polled_call(ctx, tm, f_0600BEF8, 0x0604E524);
    ctx.r[4] = 0x00010000;
    ctx.r[5] = ld32(render_queue::kCameraZ) - ld32(obj + 60);
    polled_call(ctx, tm, f_06057B38, 0x0604E532);
    st16(frame, ctx.r[0]);
    const i32 reciprocal = i16(ld16(frame));
    ctx.macl = u32(reciprocal) * (ld8(obj + 16) + 16);
    const i32 half_height = (i32(ctx.macl) >> 8) + 112;
    ctx.r[4] = exts16(ld16(obj + 30));
    polled_call(ctx, tm, f_0605376C, 0x0604E552);
    if (!(half_height > i32(ctx.r[0]))) {
        if (i32(ld32(obj + 56)) > 0x01000000) st8(obj, 0);
        return done();
    }
    if (i16(ld16(obj + 112)) == 7) {
        for (const u32 pointer : {late::kMode4ShipP2, late::kMode4ShipP1}) {
            const u32 ship = ld32(pointer);
            if (ship == 0 || ld8(ship + 2) != 3) continue;
            const i32 d = i16(u32(i32(ld32(obj + 56) - ld32(ship + 56)) >> 17));
            st16(ship + 20, (d >= 16 || d <= -16) ? 9 : u32(d + 25));
        }
    }
    ctx.r[4] = obj + 16;
    ctx.r[5] = ld32(frame + 4 + 4 * u32(i16(ld16(obj + 112))));
    polled_call(ctx, tm, f_06010B70, 0x0604E5F2);
    done();
}

} // namespace p_stv
