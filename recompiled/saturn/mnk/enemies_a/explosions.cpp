// Explosion objects: a one-shot animation where an enemy was destroyed. The
// set-up requests a sound whose parameter byte follows the explosion's side of
// the camera in x against its distance in depth, then each frame steps the
// script and draws, until the step turns negative and the slot is freed. The
// drifting kinds add the scroll step to their velocity each frame, so a
// converted enemy keeps its own motion and is carried off at growing speed.
// The direction 64 masks to the parameter byte 0, not 127, as the game has it.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

Routine r_0602C28C{module, 0x0602C28C, f_0602C28C, 82};
Routine r_0602C330{module, 0x0602C330, f_0602C330, 121};
Routine r_0602C422{module, 0x0602C422, f_0602C422, 111};
Routine r_0602C500{module, 0x0602C500, f_0602C500, 96};
Routine r_0602C5C0{module, 0x0602C5C0, f_0602C5C0, 111};

namespace {
using namespace helper_slot;

struct ExplosionKind {
    const Routine& self;
    u32 script, patterns, colour, sound;
    SH2Fn draw;
    bool drifts;
};

void restore(SH2Context& ctx, const ExplosionKind& k) {
    ctx.pr = pop(ctx);
    if (k.drifts) ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}

void set_up(SH2Context& ctx, const Timing& tm, const ExplosionKind& k, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 22, 20});
    st8(r[14] + enemy_slot::kPlayerBits, 0);
    st8(r[14] + enemy_slot::kHitClass, 0);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, k.patterns);
    st16(r[14] + 16 + helper_record::kPattern, 1);
    st16(r[14] + kColour, k.colour);
    st8(r[14] + slot::kPhase, 2);
    r[4] = r[14] + 16;
    r[5] = k.script;
    polled_call(ctx, tm, f_0601617C, at + 26);
    block(ctx, tm, {at + 26, at + 34, 8});
    r[4] = ld32(r[14] + kZ) - ld32(kCameraPosition + 8);
    polled_call(ctx, tm, f_06056D1C, at + 38);
    block(ctx, tm, {at + 38, at + 48, 9});
    r[5] = 0 - r[0];
    r[4] = ld32(r[14] + kX) - ld32(kCameraPosition);
    polled_call(ctx, tm, f_060355B8, at + 52);
    block(ctx, tm, {at + 52, at + 58, 6});
    r[5] = (r[0] + 64) & 127;
    push(ctx, r[5]);
    const u32 drawn = random_number(ctx, tm, at + 62);
    block(ctx, tm, {at + 62, at + 76, 12});
    r[5] = pop(ctx);
    r[4] = k.sound + (drawn & 1);
    restore(ctx, k);
    jump(ctx, f_060505D4);
}

void run_explosion(SH2Context& ctx, const ExplosionKind& k) {
    const Timing tm = helper_entry(ctx, k.self);
    u32* r = ctx.r;
    const u32 at = k.self.address;
    block(ctx, tm, {at, at + 10, 9});
    push(ctx, r[14]);
    if (k.drifts) push(ctx, r[13]);
    push(ctx, ctx.pr);
    if (k.drifts) r[13] = 0;
    r[14] = r[4];
    r[0] = ld8(r[14] + slot::kPhase);
    if (r[0] <= 1) {
        if (k.drifts && r[0] == 0) {
            block(ctx, tm, {at + 12, at + 22, 8});
            st32(r[14] + kVelocityZ, r[13]);
            st32(r[14] + kVelocityY, r[13]);
            st32(r[14] + kVelocityX, r[13]);
        }
        return set_up(ctx, tm, k, at + 24);
    }
    if (r[0] != 2) {
        block(ctx, tm, {at + 2 * (k.self.size - 6), at + 2 * (k.self.size - 1), 8});
        restore(ctx, k);
        return rts(ctx);
    }
    block(ctx, tm, {at + 102, at + 104, 2});
    r[4] = r[14] + 16;
    polled_call(ctx, tm, f_0601612A, at + 108);
    block(ctx, tm, {at + 108, at + 110, 3});
    if (i32(r[0]) < 0) {
        block(ctx, tm, {at + 112, at + 124, 10});
        free_slot(r[14]);
        restore(ctx, k);
        return rts(ctx);
    }
    if (k.drifts) {
        block(ctx, tm, {at + 126, at + 128, 2});
        r[4] = r[14] + 16;
        polled_call(ctx, tm, f_0602AAF4, at + 132);
        block(ctx, tm, {at + 132, at + 134, 2});
        r[4] = r[14];
        polled_call(ctx, tm, f_06016330, at + 138);
    }
    block(ctx, tm, {at + 140, at + 150, 8});
    r[4] = r[14] + 16;
    restore(ctx, k);
    jump(ctx, k.draw);
}

const ExplosionKind kKind0{r_0602C28C, kExplosionScript, kCommonPatternTable, 0x6B0, 34, f_0600E6E6, false};
const ExplosionKind kKind1{r_0602C422, kExplosionScript, kCommonPatternTable, 0x6B0, 34, f_0600DF42, false};
const ExplosionKind kKind2{r_0602C5C0, kLargeExplosionScript, kLargeExplosionPatterns, 0x680, 32, f_0600E6E6,
                           false};
const ExplosionKind kKind3{r_0602C330, kExplosionScript, kCommonPatternTable, 0x6B0, 34, f_0600E6E6, true};
const ExplosionKind kKind4{r_0602C500, kExplosionScript, kCommonPatternTable, 0x6B0, 34, f_0600DF42, true};
} // namespace

void f_0602C28C(SH2Context& ctx) {
    run_explosion(ctx, kKind0);
}
void f_0602C330(SH2Context& ctx) {
    run_explosion(ctx, kKind3);
}
void f_0602C422(SH2Context& ctx) {
    run_explosion(ctx, kKind1);
}
void f_0602C500(SH2Context& ctx) {
    run_explosion(ctx, kKind4);
}
void f_0602C5C0(SH2Context& ctx) {
    run_explosion(ctx, kKind2);
}

} // namespace p_mnk
