// A beam weapon riding on its parent, its firing cycle driven by its
// animation script: between shots it shows its own sprite; firing, it draws
// a ray whose width follows the script and pushes its parent back; at full
// width it also sweeps a hit test along the ray and throws a spark every
// other frame. Its sound follows the script's markers and stops at any end.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"

namespace p_stv {

// Runs a beam object mounted on a parent, one call per frame. Phase 0 starts the script and a
// sound, and the same call goes on into the running step. That step copies the parent's position,
// advances the script and turns its flag byte into a width: 0 queues the object's sprite, anything
// else draws the ray and writes a push into the parent. The parent is looked up anew on each
// running frame; if it is gone, or the script ends, the beam stops its sound and is freed.
Routine r_06029CC0{module, 0x06029CC0, f_06029CC0, 1092};

namespace {
using namespace enemies_a;
constexpr u32 kBeamKind = 0x97;
constexpr u32 kSoundHandle = 0x72, kSparkCounter = 0x7E;
constexpr u32 kTimer = 0x12, kFlags = 0x13, kScale = 0x60;
constexpr u32 kPushBack = 0xA4, kPushStep = 0xB0;
constexpr u32 kSecondRecordHeading = 0x60 + 0x4E;
constexpr i32 kTimedFull = 17, kSoundSwap = 66, kSoundEnd = 79, kFullWidth = 16;
constexpr u32 kStartSound = 0x8026, kFiringSound = 0x802C;
constexpr u32 kBeamLift = 2048;
constexpr u32 kPushFrames = 30;
constexpr u32 kProgressByte = kGameProgress + 3;

void stop_sound(SH2Context& ctx, const Timing& tm, u32 self, u32 ret) {
    via_r4(ctx, tm, f_0604C4F8, u32(lds16(self + kSoundHandle)), ret);
}
// The object holds one sound handle, so a sound still playing must be stopped first; otherwise its
// handle is overwritten and stop_sound can no longer reach it.
void start_sound(SH2Context& ctx, const Timing& tm, u32 self, u32 sound, u32 ret) {
    st16(self + kSoundHandle, via_r4(ctx, tm, f_0604C3DC, sound, ret));
}

void set_up(SH2Context& ctx, const Timing& tm, u32 self) {
    st8(self + object::kKind, kBeamKind);
    st16(self + slot::kDrawMode, 0x0080);
    st32(self + slot::kPatternTable, kBeamPatterns);
    st16(self + slot::kColourRestore, 0x0150);
    st16(self + slot::kColour, 0x0150);
    st8(self + slot::kHitFlags, 0);
    st8(self + slot::kHitClass, 0x41);
    st16(self + slot::kPattern, 0);
    st16(self + slot::kHitSize, 1);
    st8(self + slot::kHitStrength, 0x30);
    st8(self + slot::kSizeByte, 0);
    st16(self + slot::kSpeed, 0x2000);
    st16(self + kScale, 0x0100);
    st16(self + slot::kSizeWord, 0x0100);
    next_phase(self);
    animation_start(ctx, tm, self + slot::kRecord, kBeamScript, 0x06029D3A);
    start_sound(ctx, tm, self, kStartSound, 0x06029D46);
}

// The position at the mount offset turned with the parent's second record;
// the heading's direction index.
u32 mount(u32 self, u32 parent, bool beam) {
    // Dividing by 256 before the multiplication leaves room in 32 bits for the table factor; an
    // offset of 16.0 becomes 0x1000.
    const u32 ox = u32(i32(ld32(self + slot::kOffsetX)) / 256);
    u32 oy = u32(i32(ld32(self + slot::kOffsetY)) / 256);
    if (beam) oy += kBeamLift;
    const u32 h = ld16(ld32(parent + object::kChildPointer) + kSecondRecordHeading);
    st16(self + slot::kHeading, h);
    // Rounds the heading to the nearest of 256 directions: 0x1280 gives 0x13, and 0xFFC0 wraps
    // round to 0.
    const u32 a = ((h + 0x80) & 0xFFFF) >> 8;
    const u32 s = u32(lds16(kDirectionXTable + 2 * a));
    const u32 c = u32(lds16(kDirectionYTable + 2 * a));
    // Adds to the position in place, so running has to copy the parent's position before each
    // mount; otherwise the offset would pile up from frame to frame.
    st32(self + slot::kX, ld32(self + slot::kX) + ox * c - oy * s);
    st32(self + slot::kY, ld32(self + slot::kY) + ox * s + oy * c);
    st32(self + slot::kZ, ld32(self + slot::kZ) + ld32(self + slot::kOffsetZ));
    return a;
}

u32 divide(SH2Context& ctx, const Timing& tm, u32 dividend, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = kPushFrames;
    polled_call(ctx, tm, f_06053098, ret);
    return ctx.r[0];
}

void full_width(SH2Context& ctx, const Timing& tm, u32 self, u32 h) {
    u32* r = ctx.r;
    via_r4(ctx, tm, f_060315C4, self + slot::kRecord, 0x06029F2E);
    st32(self + slot::kVelocityZ, 0);
    r[4] = self;
    r[5] = self + slot::kX;
    r[6] = self + slot::kVelocityX;
    r[7] = 32;
    // The fifth argument travels on the stack, and the caller removes it after the call.
    push(ctx, 0x00100000);
    polled_call(ctx, tm, f_06024EA4, 0x06029F4E);
    r[15] += 4;
    const u32 count = ld16(self + kSparkCounter);
    st16(self + kSparkCounter, count + 1);
    // Tests the count from before the increment: an even count throws nothing, an odd one throws a
    // spark.
    if ((count & 1) == 0) return;
    r[4] = self + slot::kX;
    r[5] = 1;
    r[6] = u32(exts16(h));
    r[7] = 0x3000;
    push(ctx, 0);
    polled_call(ctx, tm, f_06028C48, 0x06029F7A);
    r[15] += 4;
}

void beam(SH2Context& ctx, const Timing& tm, u32 self, u32 parent, u32 c) {
    u32* r = ctx.r;
    const u32 a = mount(self, parent, true);
    // Steps through 16 patterns, 0x028E to 0x029D, with the frame counter, and is stored before
    // the draw call below.
    st16(kBeamSecondPattern, 0x028E + (ld16(kFrameCounterWord) & 15));
    st16(self + slot::kSizeWord, c << 4);
    r[4] = self + slot::kRecord;
    r[5] = self + slot::kX;
    r[6] = kBeamSegments;
    polled_call(ctx, tm, f_06010854, 0x06029EF6);
    if (i32(c) == kFullWidth) full_width(ctx, tm, self, ld16(self + slot::kHeading));
    const u32 b = (a + 128) & 0xFF;
    const u32 x = c * u32(lds16(kDirectionXTable + 2 * b)) * 16;
    const u32 y = c * u32(lds16(kDirectionYTable + 2 * b)) * 16;
    st32(parent + kPushBack, x);
    // The step is the push divided by 30 with its sign turned, so 30 steps cancel the push apart
    // from the division's remainder; a push of 30.0 gives -1.0. For y the push is already negated,
    // so y itself is the dividend.
    st32(parent + kPushStep, divide(ctx, tm, 0 - x, 0x06029FB2));
    st32(parent + kPushBack + 4, 0 - y);
    st32(parent + kPushStep + 4, divide(ctx, tm, y, 0x06029FCA));
    st32(parent + kPushBack + 8, 0);
    st32(parent + kPushStep + 8, 0);
}

// The script's markers turned into their states; the width step c.
u32 markers(SH2Context& ctx, const Timing& tm, u32 self) {
    const i32 flags = exts8(ld8(self + kFlags));
    if (flags == kTimedFull) {
        // A progress byte of 7 gives 3 + 10 = 13. Rewriting the flag byte next keeps the marker
        // from setting the timer again on the following frame and makes the width 16 at once.
        st8(self + kTimer, (ld8(kProgressByte) >> 1) + 10);
        st8(self + kFlags, kFullWidth);
    } else if (flags == kSoundSwap) {
        stop_sound(ctx, tm, self, 0x06029E06);
        start_sound(ctx, tm, self, kFiringSound, 0x06029E12);
        st8(self + kFlags, 2);
    } else if (flags == kSoundEnd) {
        stop_sound(ctx, tm, self, 0x06029E2A);
        st8(self + kFlags, 15);
    }
    return u32(exts8(ld8(self + kFlags)));
}

// One running frame; true when the own sprite is to be queued.
bool running(SH2Context& ctx, const Timing& tm, u32 self) {
    const u32 parent = via_r4(ctx, tm, f_0602F418, self, 0x06029D56);
    if (parent == 0) {
        stop_sound(ctx, tm, self, 0x06029D66);
        free_object(self);
        return false;
    }
    for (u32 k = 0; k < 12; k += 4)
        st32(self + slot::kX + k, ld32(parent + slot::kX + k));
    ctx.r[4] = self + slot::kRecord;
    polled_call(ctx, tm, f_0602E00A, 0x06029D8A);
    bool ends = ctx.r[0] != 0;
    if (!ends) ends = i32(animation_step(ctx, tm, self + slot::kRecord, 0x06029D9A)) < 0;
    if (ends) {
        // Clears the top bit of the parent's word while leaving the rest; this happens only when
        // the parent still exists.
        st16(parent + slot::kWord70, ld16(parent + slot::kWord70) & 0x7FFF);
        stop_sound(ctx, tm, self, 0x06029DBA);
        free_object(self);
        return false;
    }
    const u32 c = markers(ctx, tm, self);
    if (c == 0) {
        mount(self, parent, false);
        return true;
    }
    beam(ctx, tm, self, parent, c);
    return false;
}
} // namespace

void f_06029CC0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06029CC0);
    u32* r = ctx.r;
    const u32 self = r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 phase = ld8(self + object::kPhase);
    bool sprite = false;
    if (phase <= 1) {
        if (phase == 0) set_up(ctx, tm, self);
        sprite = running(ctx, tm, self);
    }
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    if (sprite) {
        // The saved registers are restored before this tail call, since the queued routine returns
        // straight to our caller.
        queue_tail(ctx, tm, f_0600DBAE, self + slot::kRecord);
        return;
    }
    rts(ctx);
}

} // namespace p_stv
