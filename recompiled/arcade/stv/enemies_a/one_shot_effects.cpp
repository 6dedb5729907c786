// Two short-lived animated effects that play their pattern sequence once,
// drift with the stage scroll (the drift piles up in their velocity) and
// vanish when they leave the screen. The set-up runs straight on into the
// first frame. The second comes in three variants chosen by its spawner.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_stv {

Routine r_0602B870{module, 0x0602B870, f_0602B870, 228};
Routine r_0602B954{module, 0x0602B954, f_0602B954, 396};

namespace {
using namespace enemies_a;
constexpr u32 kBurstKind = 0x95, kVariantKind = 0x86;
constexpr u32 kAnimation = 0x7A, kLength = 0x72, kSpeed = 0x74;
constexpr u32 kScreenX = 0x1C, kScreenY = 0x1E;

// The return addresses of one effect's calls in the run step.
struct RunCalls {
    u32 drift, move, off_screen, advance;
};

// Drift, move, off-screen test and animation step; false when the slot was
// freed. The pattern word is the step plus the variant's base from
// `bases` when the effect has variants (`bases` not 0).
bool run_step(SH2Context& ctx, const Timing& tm, u32 self, SH2Fn move, const RunCalls& at, u32 speed,
              u32 length, u32 bases) {
    u32* r = ctx.r;
    via_r4(ctx, tm, f_060277D4, self + slot::kRecord, at.drift);
    via_r4(ctx, tm, move, self, at.move);
    if (via_r4(ctx, tm, f_06014634, self, at.off_screen) != 0) {
        free_object(self);
        return false;
    }
    r[4] = self + kAnimation;
    r[5] = speed;
    r[6] = length;
    polled_call(ctx, tm, f_0602E5AE, at.advance);
    const u32 base = bases == 0 ? 0 : ld16(bases + 2 * u32(lds16(self + slot::kWord70)));
    st16(self + slot::kPattern, r[0] + base);
    if (ld8(kPhaseWrapFlag) != 0) {
        free_object(self);
        return false;
    }
    return true;
}

void common_set_up(u32 self, u32 kind, u32 patterns, u32 pattern, u32 colour, u32 size) {
    st8(self + object::kKind, kind);
    st16(self + slot::kDrawMode, 0x0080);
    st32(self + slot::kPatternTable, patterns);
    st16(self + slot::kPattern, pattern);
    st16(self + slot::kColourRestore, colour);
    st16(self + slot::kColour, colour);
    st8(self + slot::kHitFlags, 0);
    st8(self + slot::kHitClass, 0);
    st8(self + slot::kSizeByte, size);
    st16(self + kAnimation, 0);
}
} // namespace

void f_0602B870(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602B870);
    u32* r = ctx.r;
    const u32 self = r[4];
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = self;
    const u32 phase = ld8(self + object::kPhase);
    bool draw = false;
    if (phase <= 1) {
        if (phase == 0) {
            common_set_up(self, kBurstKind, kBurstPatterns, 0, 0x0460, 20);
            st16(self + kScreenY, 0);
            st16(self + kScreenX, 0);
            st32(self + slot::kVelocityZ, 0);
            st32(self + slot::kVelocityY, 0);
            st32(self + slot::kVelocityX, 0);
            next_phase(self);
        }
        draw = run_step(ctx, tm, self, f_06014412, {0x0602B8FA, 0x0602B902, 0x0602B90A, 0x0602B922},
                        0x80, 9, 0);
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    if (draw) {
        queue_tail(ctx, tm, f_0600E352, self + slot::kRecord);
        return;
    }
    rts(ctx);
}

void f_0602B954(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602B954);
    u32* r = ctx.r;
    const u32 self = r[4];
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = self;
    const u32 phase = ld8(self + object::kPhase);
    if (phase <= 1) {
        if (phase == 0) {
            const u32 v = 2 * u32(lds16(self + slot::kWord70));
            common_set_up(self, kVariantKind, kSpritePatternTable, 1, ld16(kVariantColour + v), 8);
            st16(self + kLength, ld16(kVariantLength + v));
            st16(self + kSpeed, ld16(kVariantSpeed + v));
            st32(self + slot::kVelocityZ, 0);
            r[4] = self;
            r[5] = 30;
            polled_call(ctx, tm, f_06014E84, 0x0602B9FE);
            st16(self + kScreenY, 0);
            st16(self + kScreenX, 0);
            next_phase(self);
        }
        if (run_step(ctx, tm, self, f_06014380, {0x0602BA2A, 0x0602BA32, 0x0602BA3A, 0x0602BA5A},
                     u32(lds16(self + kSpeed)), u32(lds16(self + kLength)), kVariantPatternBase)) {
            r[4] = self + slot::kRecord;
            polled_call(ctx, tm, f_0600E352, 0x0602BA8E);
        }
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
