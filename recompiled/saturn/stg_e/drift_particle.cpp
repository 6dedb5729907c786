// The stage sequence's drift particle: placed at random in front of the
// camera with a pattern from its depth, it moves by the sequence's drift
// every frame, and once it has been seen on screen, leaving the screen
// mirrors it to the other side on each drifting axis. It lives while any of
// the sequence's drift bits is set.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

Routine r_060E1A58{module, 0x060E1A58, f_060E1A58, 124};

namespace {
using namespace particle_slot;

constexpr u32 kPlacementBlock = 0x060ED69C; // the random placement's argument block
constexpr u32 kPlacementBytes = 20;
constexpr u32 kParticlePatterns = 0x060ED660;
constexpr u32 kPatternDepth = 0x00640000; // 100.0: one pattern per 100 units of depth
constexpr u32 kDriftBits = 0x230;

namespace at {
constexpr u32 kPlace = 0x3E;
constexpr u32 kDivide = 0x4C;
constexpr u32 kProject = 0x5C;
constexpr u32 kQueue = 0x8E;
constexpr u32 kOnScreen = 0x98;
} // namespace at

void leave(SH2Context& ctx) {
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x14, 0x2C, 26);
    st16(s + kDrawMode, 0x0080);
    st8(s + kSize, 4);
    st16(s + kColour, 0x06F0);
    st32(s + kPatternTable, kParticlePatterns);
    st8(s + kCleared, 0);
    st8(s + kCleared + 1, 0);
    ctx.r[15] -= kPlacementBytes;
    c.run(0x2E, 0x40, 23);
    for (u32 i = 0; i < kPlacementBytes; i += 4)
        st32(ctx.r[15] + i, ld32(kPlacementBlock + i));
    c.call(p_mnk::f_0604E858, at::kPlace, s + kX);
    ctx.r[15] += kPlacementBytes;
    c.run(0x42, 0x4E, 8);
    const u32 q = c.divide(at::kDivide, ld32(s + kZ), kPatternDepth);
    c.run(0x50, 0x5E, 9);
    st16(s + kPattern, i32(q) < 0 ? 0u - q : q);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0x60, 0x68, 7);
    st8(s + kPhase, 1);
    st16(s + kSeen, 0);
}

void drift(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x6A, 0x72, 7);
    if ((ld32(kSequenceFlags) & kDriftBits) == 0) {
        c.run(0xE4, 0xEA, 6);
        st8(s + kActive, 0);
        return leave(ctx);
    }
    c.run(0x74, 0x90, 27);
    st32(s + kX, ld32(s + kX) + ld32(kDriftVelocity));
    st32(s + kY, ld32(s + kY) + ld32(kDriftVelocity + 4));
    c.call(p_mnk::f_0600DF42, at::kQueue, s + kRecord);
    c.run(0x92, 0x9A, 5);
    const u32 off_screen = c.call(p_mnk::f_0604EBFC, at::kOnScreen, s + kRecord);
    c.run(0x9C, 0xA0, 3);
    if (off_screen == 0) {
        c.run(0xA2, 0xA6, 4);
        st16(s + kSeen, 1);
    } else if (ld16(s + kSeen) != 0) {
        c.run(0xA8, 0xB0, 9);
        if (ld32(kDriftVelocity) != 0) {
            c.run(0xB2, 0xB8, 7);
            st32(s + kX, 0u - ld32(s + kX));
        }
        c.run(0xBA, 0xBE, 5);
        if (ld32(kDriftVelocity + 4) != 0) {
            c.run(0xC0, 0xC6, 7);
            st32(s + kY, 0u - ld32(s + kY));
        }
    }
    c.run(0xC8, 0xE2, 18);
    st16(s + kSecondScale, 0x0100);
    st16(s + kScale, 0x0100);
    leave(ctx);
}

} // namespace

void f_060E1A58(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1A58);
    c.run(0x00, 0x12, 21);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) {
        set_up(c, s);
        return drift(c, s);
    }
    if (phase == 1) return drift(c, s);
    c.run(0xEC, 0xF6, 14);
    leave(ctx);
}

} // namespace p_stg_e
