// An effect sprite that enemies leave at their own position: a variant (0-2)
// picks its first pattern, colour, frame count and frame step, it plays that
// run of frames once while the scroll step builds up in its velocity, and
// frees its slot when the run wraps or it leaves the screen.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

Routine r_0602EE38{module, 0x0602EE38, f_0602EE38, 168};

namespace {
using namespace helper_slot;

// The stack copies of the four variant tables, six bytes each.
constexpr u32 kFirstPatterns = 0, kColours = 6, kCounts = 12, kSteps = 18;
constexpr u32 kLocals = 48;

void leave(SH2Context& ctx) {
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0602EE38(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602EE38);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    r[14] = r[4];
    c.run(0x10, 0x2A, 24);
    for (u32 k = 0; k < 24; k += 4)
        st32(r[15] + k, ld32(kEffectVariants + k));
    r[13] = 2 * lds16(r[14] + enemy_slot::kWordA);
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase > 1) {
        c.run(0x2C, 0x2E, 3);
        return leave(ctx);
    }
    if (phase == 0) {
        c.run(0x30, 0x4A, 12);
        st8(r[14] + slot::kKind, 0x86);
        st16(r[14] + enemy_slot::kDrawFlags, 0x80);
        st32(r[14] + enemy_slot::kPatternTable, kCommonPatternTable);
        const u32 colour = ld16(r[15] + kColours + r[13]);
        st16(r[14] + enemy_slot::kSavedColour, colour);
        st16(r[14] + kColour, colour);
        c.run(0x4C, 0x6A, 14);
        st8(r[14] + enemy_slot::kPlayerBits, 0);
        st8(r[14] + enemy_slot::kHitClass, 0);
        st8(r[14] + kHalfSize, 8);
        st16(r[14] + enemy_slot::kTimer, 0);
        st16(r[14] + enemy_slot::kWordB, ld16(r[15] + kCounts + r[13]));
        st16(r[14] + b_slot::kFrameStep, ld16(r[15] + kSteps + r[13]));
        c.run(0x6C, 0x72, 5);
        st32(r[14] + kVelocityZ, 0);
        c.call(f_06016E34, 0x72, r[14], 30);
        c.run(0x76, 0x80, 8);
        st16(r[14] + kScreenX, 0);
        st16(r[14] + kScreenY, 0);
        st8(r[14] + slot::kPhase, 1);
    }
    c.run(0x82, 0x84, 2);
    c.call(f_0602AAF4, 0x84, r[14] + 16);
    c.run(0x88, 0x8A, 2);
    c.call(f_06016330, 0x8A, r[14]);
    c.run(0x8E, 0x90, 2);
    if (c.call(f_060165E4, 0x90, r[14]) != 0) {
        c.run(0x94, 0x98, 4);
        free_slot(r[14]);
        return leave(ctx);
    }
    c.run(0x9A, 0xA8, 10);
    const u32 frame = c.call(f_06031A92, 0xA8, r[14] + enemy_slot::kTimer,
                                 lds16(r[14] + b_slot::kFrameStep), lds16(r[14] + enemy_slot::kWordB));
    c.run(0xAC, 0xBA, 10);
    r[13] = 2 * lds16(r[14] + enemy_slot::kWordA);
    st16(r[14] + 16 + helper_record::kPattern, ld16(r[15] + kFirstPatterns + r[13]) + frame);
    if (ld8(kPhaseWrapFlag) != 0) {
        c.run(0xBC, 0xC0, 4);
        free_slot(r[14]);
        return leave(ctx);
    }
    c.run(0xC2, 0xC4, 2);
    c.call(f_0600E6E6, 0xC4, r[14] + 16);
    c.run(0xC8, 0xD2, 10);
    leave(ctx);
}

} // namespace p_mnk
