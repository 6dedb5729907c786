// The burst that a destroyed stage enemy or a scattered fragment becomes: a
// sprite whose size word swells from 256 to its peak in steps of an eighth of
// the rise, then shrinks by a quarter step a frame while its script plays,
// until the script ends. It requests one of two sounds placed by its side of
// the camera, may wait up to 32 frames first, and rides on a scenery entry
// when it names one. The shrink can pass below 256 by its last step and stays
// there, as the game has it.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b_memory.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

Routine r_0602C816{module, 0x0602C816, f_0602C816, 253};

namespace {
using namespace helper_slot;

constexpr u32 kPeak = enemy_slot::kWordA;
constexpr u32 kLinkId = enemy_slot::kWordB;
constexpr u32 kGrowth = enemy_slot::kTimer;
constexpr u32 kDelay = 124;
constexpr u32 kShrink = 126;

void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}
void leave(SH2Context& ctx) {
    restore(ctx);
    rts(ctx);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x20, 0x46, 12);
    c.run(0x48, 0x66, 12);
    c.run(0x68, 0x70, 9);
    st8(r[14] + enemy_slot::kPlayerBits, r[13]);
    st8(r[14] + enemy_slot::kHitClass, r[13]);
    st16(r[14] + enemy_slot::kDrawFlags, 0x1080);
    st32(r[14] + enemy_slot::kPatternTable, kCommonPatternTable);
    st16(r[14] + kColour, 0x06B0);
    st16(r[14] + kScale, 256);
    st16(r[14] + kGrowth, sar(lds16(r[14] + kPeak) - 256, 3));
    st16(r[14] + kShrink, sar(lds16(r[14] + kGrowth), 2));
    c.call(f_0601617C, 0x70, r[14] + 16, kExplosionScript);
    c.run(0x74, 0x76, 2);
    c.call(f_0601612A, 0x76, r[14] + 16);
    c.run(0x7A, 0x82, 8);
    r[4] = ld32(r[14] + kZ) - ld32(kCameraPosition + 8);
    c.call(f_06056D1C, 0x82);
    c.run(0x86, 0x90, 9);
    r[5] = 0 - r[0];
    r[4] = ld32(r[14] + kX) - ld32(kCameraPosition);
    c.call(f_060355B8, 0x90);
    c.run(0x94, 0x9A, 6);
    push(ctx, (r[0] + 64) & 127);
    const u32 drawn = c.random(0x9A);
    c.run(0x9E, 0xA8, 9);
    r[5] = pop(ctx);
    c.call(f_060505D4, 0xA8, 36 + (drawn & 1));
    c.run(0xAC, 0xB2, 6);
    if (lds16(r[14] + kLinkId) != 0) {
        c.run(0xB4, 0xB8, 4);
        c.call(f_06015654, 0xB8, r[14], lds16(r[14] + kLinkId));
    } else {
        c.run(0xBC, 0xC4, 7);
        st32(r[14] + kVelocityZ, r[13]);
        st32(r[14] + kVelocityY, r[13]);
        st32(r[14] + kVelocityX, r[13]);
    }
    c.run(0xC6, 0xCC, 6);
    if (ld16(r[14] + kHeading) == 0) {
        c.run(0xCE, 0xCE, 1);
        st16(r[14] + kDelay, c.random(0xCE) & 0x1F);
        c.run(0xD2, 0xD8, 6);
    } else {
        c.run(0xDA, 0xDC, 3);
        st16(r[14] + kDelay, r[13]);
    }
    c.run(0xDE, 0xE2, 4);
    st8(r[14] + slot::kPhase, 1);
    leave(ctx);
}

void move_and_draw(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x1A0, 0x1A6, 6);
    if (lds16(r[14] + kLinkId) != 0) {
        c.call(f_060156D8, 0x1AA, r[14]);
    } else {
        c.run(0x1AE, 0x1B0, 2);
        c.call(f_06016330, 0x1B0, r[14]);
    }
    c.run(0x1B4, 0x1BE, 9);
    r[4] = r[14] + 16;
    restore(ctx);
    jump(ctx, f_0600F03E);
}

void animation_step(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x180, 0x182, 2);
    c.call(f_0601612A, 0x182, r[14] + 16);
    c.run(0x186, 0x188, 3);
    if (i32(r[0]) < 0) {
        c.run(0x18A, 0x18C, 3);
        free_slot(r[14]);
        return leave(ctx);
    }
    move_and_draw(ctx, c);
}
} // namespace

void f_0602C816(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602C816);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 13);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = 0;
    const u32 phase = ld8(r[14] + slot::kPhase);
    c.run(0x14, 0x1E, 8);
    switch (phase) {
    case 0:
        return set_up(ctx, c);
    case 1: {
        c.run(0xE4, 0xF2, 10);
        const u32 left = lds16(r[14] + kDelay) - 1;
        st16(r[14] + kDelay, left);
        if (i16(left) < 0) st8(r[14] + slot::kPhase, 2);
        return leave(ctx);
    }
    case 2: {
        c.run(0xF4, 0x10A, 16);
        const u32 size = ld16(r[14] + kScale) + ld16(r[14] + kGrowth);
        st16(r[14] + kScale, size);
        if (i16(size) >= i16(ld16(r[14] + kPeak))) st8(r[14] + slot::kPhase, 3);
        return move_and_draw(ctx, c);
    }
    case 3:
        c.run(0x10C, 0x116, 8);
        if (i16(ld16(r[14] + kScale)) > 256) {
            c.run(0x118, 0x120, 8);
            st16(r[14] + kScale, ld16(r[14] + kScale) - ld16(r[14] + kShrink));
        }
        return animation_step(ctx, c);
    default:
        return animation_step(ctx, c);
    }
}

} // namespace p_mnk
