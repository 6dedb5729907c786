// A short effect that plays patterns 1 to 8, two frames each, while the scroll
// step builds up in its velocity and carries it off in x and y; it ends off
// the screen or when its phase word wraps after 18 frames.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/memory_map.h"

namespace p_mnk {

// Runs one slot through set-up, movement, animation and drawing, once per call. The phase byte
// selects the path: 0 fills in the slot and falls through to the same call's movement, 1 goes
// straight to movement, and a higher value returns with nothing moved or drawn. Either ending
// frees the slot and skips the draw.
Routine r_0602ED54{module, 0x0602ED54, f_0602ED54, 114};

namespace {
constexpr u32 kEffectColour = 0x0460;

// Pops in the reverse order of the handler's pushes, so the stack pointer must be back where the
// prologue left it.
void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0602ED54(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602ED54);
    using namespace helper_slot;
    u32* r = ctx.r;
    c.run(0x00, 0x10, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    // Stays zero through set-up, where it clears the fields.
    r[13] = 0;
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase > 1) {
        c.run(0x12, 0x1A, 8);
        return leave(ctx);
    }
    if (phase == 0) {
        c.run(0x1C, 0x44, 12);
        c.run(0x46, 0x62, 12);
        c.run(0x64, 0x72, 14);
        st8(r[14] + slot::kKind, 0x95);
        st16(r[14] + enemy_slot::kDrawFlags, 0x80);
        st32(r[14] + enemy_slot::kPatternTable, kEffectPatterns);
        st16(r[14] + 16 + helper_record::kPattern, r[13]);
        st16(r[14] + enemy_slot::kSavedColour, kEffectColour);
        st16(r[14] + kColour, kEffectColour);
        st8(r[14] + enemy_slot::kPlayerBits, r[13]);
        st8(r[14] + enemy_slot::kHitClass, r[13]);
        st8(r[14] + kHalfSize, 20);
        st16(r[14] + enemy_slot::kTimer, r[13]);
        st16(r[14] + kScreenY, r[13]);
        st16(r[14] + kScreenX, r[13]);
        st32(r[14] + kVelocityZ, r[13]);
        st32(r[14] + kVelocityY, r[13]);
        st32(r[14] + kVelocityX, r[13]);
        // Phase 0 becomes 1, so later calls skip the set-up.
        st8(r[14] + slot::kPhase, ld8(r[14] + slot::kPhase) + 1);
    }
    c.run(0x74, 0x76, 2);
    c.call(f_0602AAF4, 0x76, r[14] + 16);
    c.run(0x7A, 0x7C, 2);
    c.call(f_060163C2, 0x7C, r[14]);
    c.run(0x80, 0x82, 2);
    if (c.call(f_060165E4, 0x82, r[14]) != 0) {
        c.run(0x86, 0x8C, 6);
        free_slot(r[14]);
        return leave(ctx);
    }
    c.run(0x8E, 0x9A, 8);
    // The timer gains 128 a call, half of a 256 step; 9 steps are 2304, reached on call 18.
    st16(r[14] + 16 + helper_record::kPattern,
         c.call(f_06031A92, 0x9A, r[14] + enemy_slot::kTimer, 128, 9));
    c.run(0x9E, 0xA6, 7);
    if (ld8(kPhaseWrapFlag) != 0) {
        c.run(0xA8, 0xAA, 3);
        free_slot(r[14]);
        return leave(ctx);
    }
    c.run(0xAC, 0xB6, 8);
    // Must precede the pops, which overwrite r14. With pr already restored, the jumped-to routine
    // returns straight to this handler's caller.
    r[4] = r[14] + 16;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_0600E6E6);
}

} // namespace p_mnk
