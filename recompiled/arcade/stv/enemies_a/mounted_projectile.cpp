// A projectile carried on its parent at the parent's heading snapped to
// 1/32 turns until its launch animation entry releases it; it then flies
// straight until it leaves the screen or hits a tested entry. It is drawn
// on every frame it is not freed, its set-up frame included.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"

namespace p_stv {

Routine r_0602B720{module, 0x0602B720, f_0602B720, 336};

namespace {
using namespace enemies_a;
constexpr u32 kProjectileKind = 0x87;
constexpr u32 kMounted = 1, kFlight = 2;
constexpr u32 kLaunchMark = 1;
constexpr u32 kLaunchedHitFlags = 0x41;
constexpr u32 kMountedOut = 0x8000;
constexpr u32 kLaunchSound = 0x28;

void set_up(SH2Context& ctx, const Timing& tm, u32 self) {
    st8(self + object::kKind, kProjectileKind);
    st16(self + slot::kDrawMode, 0x0080);
    st32(self + slot::kPatternTable, kProjectilePatterns);
    st16(self + slot::kColourRestore, 0x0640);
    st16(self + slot::kColour, 0x0640);
    st8(self + slot::kHitFlags, 0);
    st8(self + slot::kHitClass, 0);
    st16(self + slot::kPattern, 0);
    st16(self + slot::kHitSize, 1);
    st16(self + slot::kSizeWord, 0x0180);
    st8(self + slot::kSizeByte, 8);
    st16(self + slot::kSpeed, 0x0500);
    st8(self + slot::kHitStrength, 10);
    project(ctx, tm, self, 0x0602B78E);
    next_phase(self);
    animation_start(ctx, tm, self + slot::kRecord, kProjectileScript, 0x0602B79E);
    sound_effect(ctx, tm, kLaunchSound, 0x0602B7A6);
}

// One mounted frame; false when the parent is gone (the slot freed).
bool mounted(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    r[4] = self;
    polled_call(ctx, tm, f_0602F5CE, 0x0602B7AE);
    const u32 parent = r[0];
    if (parent == 0) {
        free_object(self);
        return false;
    }
    st16(self + slot::kHeading, (u32(lds16(parent + slot::kHeading)) + 0x0400) & 0xF800);
    if ((animation_step(ctx, tm, self + slot::kRecord, 0x0602B7CE) & kLaunchMark) == 0) return true;
    via_r4(ctx, tm, f_060315C4, self + slot::kRecord, 0x0602B7DA);
    st8(self + slot::kHitClass, kLaunchedHitFlags);
    st16(parent + slot::kWord70, ld16(parent + slot::kWord70) & (kMountedOut - 1));
    next_phase(self);
    return true;
}

// One flight frame; false when it left the screen or hit (the slot freed).
bool flight(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    animation_step(ctx, tm, self + slot::kRecord, 0x0602B80A);
    via_r4(ctx, tm, f_06014412, self, 0x0602B812);
    bool gone = via_r4(ctx, tm, f_06014634, self, 0x0602B81A) != 0;
    if (!gone && ld8(self + slot::kHitClass) != 0) {
        r[4] = self;
        polled_call(ctx, tm, f_06024BDA, 0x0602B82E);
        gone = r[0] == 0;
    }
    if (gone) free_object(self);
    return !gone;
}
} // namespace

void f_0602B720(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602B720);
    u32* r = ctx.r;
    const u32 self = r[4];
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = self;
    bool draw = false;
    switch (ld8(self + object::kPhase)) {
    case 0:
        set_up(ctx, tm, self);
        draw = mounted(ctx, tm, self);
        break;
    case kMounted:
        draw = mounted(ctx, tm, self);
        break;
    case kFlight:
        draw = flight(ctx, tm, self);
        break;
    default:
        break;
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    if (draw) {
        queue_tail(ctx, tm, f_0600ECAA, self + slot::kRecord);
        return;
    }
    rts(ctx);
}

} // namespace p_stv
