// The ambush pod's firing cycle, one frame of it: the pod opens, holds,
// fires and closes, shown through its picture. The fan variant fires a fan
// that turns back a little at each picture and then sends the pod away; the
// other fires one aimed group once its depth is near the players' and then
// waits again.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/stg_o/ambush_pod.h"

namespace p_stg_o {

// Dispatches on a two-bit field of the spawn word that steps 0x0000, 0x0100, 0x0200, 0x0300 and is
// then cleared. The states move the picture number through one shared helper and go on when its
// phase word wraps, so the animation clocks the cycle. Bit 0x0400 splits firing between fan and
// aimed group, and both fall back on the holding code to keep the picture moving. Closing hands
// the pod over through its phase byte, and for the fan also through its mode word.
Routine r_060E6A6C{module, 0x060E6A6C, f_060E6A6C, 290};

namespace {
using namespace o_slot;
using namespace pod;

constexpr u32 kFanList = 0x060ED858; // 48 bytes, copied into the frame
constexpr u32 kAimedList = 0x06071DAC;
constexpr u32 kFrameBytes = 52;
// The list copy starts at 4 because advance stores an address in the frame's lowest word; 4 + 48
// gives the 52 frame bytes.
constexpr u32 kFanCopy = 4;
constexpr u32 kPartSlots = 64;
constexpr u32 kFanVariant = 0x0400;
constexpr u32 kCycleState = 0x0300;
constexpr u32 kNextState = 0x0100;
constexpr u32 kFiring = 0x0200;
constexpr u32 kDepthBand = 0x20000; // 2.0

namespace at {
constexpr u32 kOpenAdvance = 0x7C;
constexpr u32 kHoldAdvance = 0xE8;
constexpr u32 kFan = 0x15A;
constexpr u32 kAim = 0x1B2;
constexpr u32 kAimed = 0x1C0;
constexpr u32 kCloseAdvance = 0x200;
} // namespace at

// One advance of the phase word; true when it wrapped.
bool advance(const OverlayCode& c, u32 s, u32 jsr, u32 length, u32 offset) {
    SH2Context& ctx = c.ctx;
    st32(ctx.r[15], s + kCircling);
    const u32 whole = c.call(p_mnk::f_06031A92, jsr, s + kAnimationPhase, lds16(s + kAnimationStep), length);
    // Resumes past the jsr and its delay slot. The callers go on at their own jsr + 0x16, so the
    // three uses depend on the same layout.
    c.run(jsr + 4, jsr + 0x12, 7);
    st16(s + kPattern, whole + offset);
    return ld8(kPhaseWrapFlag) != 0;
}

void next_state(u32 s) {
    // Adding leaves the other bits alone only while the field is below 0x0300, so closing clears
    // the field instead of calling this.
    st16(s + kSpawnWord, ld16(s + kSpawnWord) + kNextState);
}

void opening(const OverlayCode& c, u32 s) {
    c.run(0x4A, 0x70, 18);
    // The opening slows down: picture 1 gives 212, picture 14 gives 56, and picture 15 would give
    // 44, so it is held at 48.
    st16(s + kAnimationStep, 224 - 12 * lds16(s + kPattern));
    if (i32(lds16(s + kAnimationStep)) < 48) st16(s + kAnimationStep, 48);
    c.run(0x72, 0x7E, 6);
    if (!advance(c, s, at::kOpenAdvance, 16, 1)) return;
    c.run(0x92, 0xB6, 16);
    st16(s + kPattern, 16);
    st16(s + kAngle, 0);
    // Fan angles have a zero low byte, so 0x00FF matches none of them and the first fan is sure to
    // fire.
    if ((ld16(s + kSpawnWord) & kFanVariant) != 0) st16(s + kLastFan, 0x00FF);
    st16(s + kAnimationPhase, 0);
    next_state(s);
}

// Serves two states: in 0x0100 the wrap leads to firing, in 0x0200 it sets picture 25 for closing.
// A nonzero kHold freezes picture and state alike.
void hold_advance(const OverlayCode& c, u32 s) {
    c.run(0xD6, 0xDE, 4);
    if (ld16(s + kHold) != 0) return;
    c.run(0xE0, 0xEA, 5);
    if (!advance(c, s, at::kHoldAdvance, 8, 17)) return;
    c.run(0xFE, 0x108, 5);
    if ((ld16(s + kSpawnWord) & kCycleState) == kFiring) {
        c.run(0x10A, 0x112, 4);
        st16(s + kPattern, 25);
        st16(s + kAnimationPhase, 0);
    }
    c.run(0x114, 0x11C, 4);
    next_state(s);
}

void fan(const OverlayCode& c, u32 s, u32 frame) {
    SH2Context& ctx = c.ctx;
    c.run(0x11E, 0x13A, 12);
    // Pictures 17, 18 and 24 give 0, 0xF600 and 0xBA00. The angle changes only with the picture,
    // so a picture shown for several frames fires once.
    st16(s + kAngle, ((ld16(s + kPattern) - 17) * u32(-10)) << 8);
    if (lds16(s + kAngle) == lds16(s + kLastFan)) return hold_advance(c, s);
    c.run(0x13C, 0x15C, 14);
    push(ctx, kPartSlots);
    c.call(p_mnk::f_060324A4, at::kFan, s, frame + kFanCopy, lds16(s + kAngle), kShotSlots);
    ctx.r[15] += 4;
    c.run(0x15E, 0x168, 5);
    st16(s + kLastFan, ld16(s + kAngle));
    hold_advance(c, s);
}

// Out of the depth band the pod keeps animating, and if the picture wraps first it closes without
// having fired. Firing jumps straight to picture 25.
void aimed(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x16A, 0x182, 11);
    u32 z = ld32(s + kZ);
    if (i32(z) < 0) z = 0 - z;
    if (i32(z) >= i32(kDepthBand)) return hold_advance(c, s);
    c.run(0x184, 0x1B4, 18);
    push(ctx, kPartSlots);
    push(ctx, kShotSlots);
    const u32 heading = c.call(p_mnk::f_06031B90, at::kAim, s + kRecord);
    c.run(0x1B6, 0x1C2, 6);
    // Takes back only kShotSlots; kPartSlots stays on the stack for the shot call and is dropped
    // afterwards.
    const u32 slots = pop(ctx);
    c.call(p_mnk::f_060324A4, at::kAimed, s, kAimedList, heading, slots);
    c.run(0x1C4, 0x1DE, 12);
    ctx.r[15] += 4;
    st16(s + kPattern, 25);
    st16(s + kAnimationPhase, 0);
    next_state(s);
}

void closing(const OverlayCode& c, u32 s) {
    c.run(0x1E0, 0x1F6, 10);
    // The closing speeds up: picture 25 gives 32, picture 32 gives 116.
    st16(s + kAnimationStep, 12 * lds16(s + kPattern) - 268);
    c.run(0x1F8, 0x202, 4);
    if (!advance(c, s, at::kCloseAdvance, 8, 25)) return;
    c.run(0x216, 0x238, 16);
    st16(s + kPattern, 32);
    // The mask clears the cycle field but keeps 0x0400, which is tested just below.
    st16(s + kSpawnWord, ld16(s + kSpawnWord) & 0xFCFF);
    st16(s + kAnimationStep, 0x80);
    st16(s + kAnimationPhase, 0);
    if ((ld16(s + kSpawnWord) & kFanVariant) != 0) {
        c.run(0x23A, 0x244, 5);
        st16(s + kMode, kLeaveMode);
        st8(s + kPhase, 3);
    } else {
        c.run(0x246, 0x24A, 3);
        st8(s + kPhase, 1);
    }
}
} // namespace

void f_060E6A6C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6A6C);
    c.run(0x00, 0x48, 30);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 frame = ctx.r[15];
    copy_table(frame + kFanCopy, kFanList, 48);
    switch (ld16(s + kSpawnWord) & kCycleState) {
    case 0x0000:
        opening(c, s);
        break;
    case 0x0100:
        hold_advance(c, s);
        break;
    case 0x0200:
        if ((ld16(s + kSpawnWord) & kFanVariant) != 0)
            fan(c, s, frame);
        else
            aimed(c, s);
        break;
    default:
        closing(c, s);
        break;
    }
    c.run(0x24C, 0x258, 10);
    ctx.r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

} // namespace p_stg_o
