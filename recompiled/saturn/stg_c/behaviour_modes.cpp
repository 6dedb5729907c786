// The burst-firing enemy's behaviour word, set by its movement script, carried
// out once a frame: sideways dashes, hops with a lead-in, a sideways exit and
// the sprite pattern each of them shows, or the pattern by heading. A dash or
// hop that is over lets the script read its next step.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

// Turns the behaviour word of an enemy slot into its sideways speed, hop height and sprite pattern
// for one frame. f_060E54C8 chooses by the bits under kModeMask: 0x100 to 0x400 derive the pattern
// from the heading, 0 goes on to sub_mode() and 0xF00 to exit_sideways(). Dash and hop keep their
// stage in bit 0x80 of the same word, so whoever writes the word also chooses the starting stage.
// Both finish by setting kScriptWait to 1 and clearing the sub-mode bits.
Routine r_060E54C8{module, 0x060E54C8, f_060E54C8, 421};

namespace {
constexpr u32 kPattern = 20, kHopSpeed = 72, kDrift = 76, kHopHeight = 84;
constexpr u32 kBehaviour = 116, kLeadIn = 126, kScriptWait = 140;
constexpr u32 kModeMask = 0x0F00, kSubModeMask = 0x0070, kFalling = 0x0080, kStopMark = 0xFF;
// Clears bits 4 to 7, so the sub-mode and the stage bit go together and the next call sees
// sub-mode 0.
constexpr u32 kEnded = 0xFF0F;
constexpr u32 kStep = 0x1999;
// Both limits are whole multiples of kStep, 26 and 29 steps. The dash relies on it: 26 steps back
// from its limit land on exactly 0, which is its end test.
constexpr u32 kDashLimit = 0x2998A, kExitLimit = 0x2E655;
constexpr u32 kDashDivisor = 0xE000;
constexpr u32 kLeadInStep = 80, kLeadInLimit = 4;

namespace at {
constexpr u32 kDashClamp = 0xD2, kDashPattern = 0xE4, kExitClamp = 0x390;
} // namespace at
struct HopSites {
    u32 flight, lead_in, launch, height;
};
constexpr HopSites kLowHop{0x138, 0x17C, 0x194, 0x200000}, kHighHop{0x1F0, 0x234, 0x24C, 0x400000};

void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
}
// Whole-number divisions toward zero, as the compiler wrote them.
i32 toward_zero(i32 v, int shift) {
    // With shift 3, -9 becomes -2 and then -1, where a bare shift would give -2.
    return (v < 0 ? v + ((1 << shift) - 1) : v) >> shift;
}

u32 stepped(u32 s) {
    const u32 v = ld32(s + part::kVelocityX);
    return (ld16(s + kBehaviour) & kFalling) != 0 ? v - kStep : v + kStep;
}

void dash(const OverlayCode& c, u32 s) {
    st32(s + part::kVelocityX, stepped(s));
    const u32 v = c.call(p_mnk::f_0602AE54, at::kDashClamp, ld32(s + part::kVelocityX), kDashLimit);
    st32(s + part::kVelocityX, v);
    st16(s + kPattern, c.divide(at::kDashPattern, v, kDashDivisor) + 36);
    // Meeting the limit at either sign flips the stage bit and so reverses stepped(). Starting
    // from 0 this happens on frame 26, and the dash ends on frame 52.
    if ((i32(v) < 0 ? 0 - v : v) == kDashLimit) {
        st16(s + kBehaviour, ld16(s + kBehaviour) ^ kFalling);
    } else if (v == 0) {
        st16(s + kScriptWait, 1);
        st16(s + kBehaviour, ld16(s + kBehaviour) & kEnded);
    }
}

void hop(const OverlayCode& c, u32 s, const HopSites& at) {
    // For a hop, bit 0x80 means in flight, on the way up as well as down; while it is clear the
    // lead-in runs.
    if ((ld16(s + kBehaviour) & kFalling) == 0) {
        const u32 whole = c.call(p_mnk::f_06031A92, at.lead_in, s + kLeadIn, kLeadInStep, kLeadInLimit);
        st16(s + kPattern, whole + 39);
        if (ld8(p_mnk::kPhaseWrapFlag) == 0) return;
        st32(s + kHopSpeed, c.call(p_mnk::f_06044816, at.launch, at.height));
        st32(s + kDrift, u32(i32(ld32(s + kHopSpeed)) >> 3));
        st16(s + kBehaviour, ld16(s + kBehaviour) | kFalling);
        return;
    }
    if (c.call(p_mnk::f_06044868, at.flight, s + kHopSpeed, s + kHopHeight) != 0) {
        st16(s + kScriptWait, 1);
        st16(s + kBehaviour, ld16(s + kBehaviour) & kEnded);
        st32(s + part::kVelocityX, 0);
    } else {
        st32(s + part::kY, ld32(s + part::kY) - ld32(s + kDrift));
    }
    // The signed word is the whole part of the 16.16 height: 32 gives pattern 44, and -31 to 31
    // all give 43.
    st16(s + kPattern, u32(toward_zero(i32(lds16(s + kHopHeight)), 5) + 43));
}

void sub_mode(const OverlayCode& c, u32 s) {
    switch (ld16(s + kBehaviour) & kSubModeMask) {
    case 0x00:
        return st16(s + kPattern, 1);
    case 0x10:
        return dash(c, s);
    case 0x20:
        return hop(c, s, kLowHop);
    case 0x30:
        return hop(c, s, kHighHop);
    default:
        return st32(s + part::kVelocityX, 0);
    }
}

void exit_sideways(const OverlayCode& c, u32 s) {
    // With 0xFF here the low twelve bits are 0xFFF, which combat() takes as destroyed on its next
    // frame, so speed and pattern stay as they are.
    if ((ld16(s + kBehaviour) & 0xFF) == kStopMark) return;
    st32(s + part::kVelocityX, stepped(s));
    const u32 v = c.call(p_mnk::f_0602AE54, at::kExitClamp, ld32(s + part::kVelocityX), kExitLimit);
    st32(s + part::kVelocityX, v);
    st16(s + kPattern, u32(toward_zero(i32(v), 16) + 36));
}
} // namespace

void f_060E54C8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E54C8);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 mode = ld16(s + kBehaviour) & kModeMask;
    if (mode >= 0x100 && mode <= 0x400) {
        const u32 h = lds16(s + part::kHeading);
        const i32 q = toward_zero(i32(h) >> 8, 3);
        const bool turned = mode >= 0x300;
        // The mask wraps negative headings into 1 to 32: 0x4000 gives 8 and pattern 9, 0xC000
        // gives -8, then 24 and pattern 25. Modes 0x300 and 0x400 show the opposite side, so
        // 0x4000 gives 25 there.
        st16(s + kPattern, (u32(q + (turned ? 16 : 0)) & 31) + 1);
        if (mode == 0x100 || mode == 0x300) return leave(ctx), rts(ctx);
        leave(ctx);
        ctx.r[4] = s + part::kVelocityX;
        ctx.r[5] = 0xFFFF8000u - h;
        ctx.r[6] = lds16(s + part::kSpeed);
        branch_poll(ctx, c.tm);
        return jump(ctx, p_mnk::f_06045F14);
    }
    if (mode == 0)
        sub_mode(c, s);
    else if (mode == 0xE00)
        st16(s + kPattern, 17);
    else if (mode == 0xF00)
        exit_sideways(c, s);
    leave(ctx);
    rts(ctx);
}

} // namespace p_stg_c
