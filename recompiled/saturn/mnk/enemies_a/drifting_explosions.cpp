// The explosion a destroyed enemy's slot becomes, and the fireball among the
// pieces of a lost ship: a one-shot animation at perspective scale that
// drifts with its own velocity, which gains the scroll step every frame, and
// frees the slot when the script ends. The explosion keeps whatever the enemy
// left in its slot and requests one of two sounds placed by its side of the
// camera; the fireball registers a hit box once every 16 frames instead.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b_memory.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

Routine r_0602C69E{module, 0x0602C69E, f_0602C69E, 113};
Routine r_0602C780{module, 0x0602C780, f_0602C780, 75};

namespace {
using namespace helper_slot;

struct Variant {
    const Routine& self;
    u32 draw_flags;
    bool fireball;
};
const Variant kExplosion{r_0602C69E, 0x0080, false};
const Variant kFireball{r_0602C780, 0x1080, true};

constexpr u32 kFireballBox = 0x000A0000;

void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
}

void set_up(SH2Context& ctx, const HandlerCode& c, const Variant& v) {
    u32* r = ctx.r;
    c.run(0x12, 0x34, 12);
    c.run(0x36, 0x3E, 10);
    st8(r[14] + enemy_slot::kPlayerBits, 0);
    st8(r[14] + enemy_slot::kHitClass, 0);
    st16(r[14] + enemy_slot::kDrawFlags, v.draw_flags);
    st32(r[14] + enemy_slot::kPatternTable, kLargeExplosionPatterns);
    st16(r[14] + 16 + helper_record::kPattern, 1);
    st16(r[14] + kColour, 0x680);
    st8(r[14] + slot::kPhase, 2);
    r[4] = r[14] + 16;
    r[5] = kLargeExplosionScript;
    if (v.fireball) {
        restore(ctx);
        return jump(ctx, f_0601617C);
    }
    c.call(f_0601617C, 0x3E);
    c.run(0x42, 0x4A, 8);
    r[4] = ld32(r[14] + kZ) - ld32(kCameraPosition + 8);
    c.call(f_06056D1C, 0x4A);
    c.run(0x4E, 0x58, 9);
    r[5] = 0 - r[0];
    r[4] = ld32(r[14] + kX) - ld32(kCameraPosition);
    c.call(f_060355B8, 0x58);
    c.run(0x5C, 0x62, 6);
    push(ctx, (r[0] + 64) & 127);
    const u32 drawn = c.random(0x62);
    c.run(0x66, 0x74, 12);
    r[5] = pop(ctx);
    r[4] = 32 + (drawn & 1);
    restore(ctx);
    jump(ctx, f_060505D4);
}

void run(SH2Context& ctx, const Variant& v) {
    const HandlerCode c(ctx, v.self);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase <= 1) return set_up(ctx, c, v);
    if (phase != 2) {
        c.run(0x76, 0x7A, 6);
        restore(ctx);
        return rts(ctx);
    }
    c.run(0x7C, 0x7E, 2);
    c.call(f_0601612A, 0x7E, r[14] + 16);
    c.run(0x82, 0x84, 3);
    if (i32(r[0]) < 0) {
        c.run(0x86, 0x8E, 8);
        free_slot(r[14]);
        restore(ctx);
        return rts(ctx);
    }
    c.run(0x90, 0x92, 2);
    c.call(f_0602AAF4, 0x92, r[14] + 16);
    c.run(0x96, 0x98, 2);
    c.call(f_06016330, 0x98, r[14]);
    c.run(0x9C, 0x9E, 2);
    r[4] = r[14] + 16;
    if (!v.fireball) {
        restore(ctx);
        return jump(ctx, f_0600E6E6);
    }
    c.call(f_0600E6E6, 0x9E);
    c.run(0xA2, 0xB0, 12);
    if ((ld32(kSecondPassCounter) & 0x0F) == lds16(r[14] + enemy_slot::kTimer)) {
        r[4] = r[14];
        r[5] = kFireballBox;
        restore(ctx);
        return jump(ctx, f_060299A0);
    }
    restore(ctx);
    rts(ctx);
}
} // namespace

void f_0602C69E(SH2Context& ctx) {
    run(ctx, kExplosion);
}
void f_0602C780(SH2Context& ctx) {
    run(ctx, kFireball);
}

} // namespace p_mnk
