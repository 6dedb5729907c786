// The launcher part: rides on its parent playing its script and launches one
// projectile at the entry whose flags have bit 0 set, then rides on until the
// script ends or the parent goes. Before the launch looping scripts are
// harmless (only bit 0 counts); after it a loop ends the part. The parent's
// bit 15 of +112 is cleared before the slot search, found or not.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"

namespace p_mnk {

// Runs one object slot as a small state machine: phase 0 sets it up, phase 1 waits on the parent
// for the launch entry and phase 2 rides on afterwards. The setup falls through, so the first call
// already follows the parent and steps the script. Every exit goes through leave or draw, which
// undo the pushes and the one-word frame made on entry. The local helpers rely on r14 holding the
// slot and r13 holding zero throughout.
Routine r_0602B67E{module, 0x0602B67E, f_0602B67E, 167};

namespace {
using namespace helper_slot;
using namespace enemy_slot;

// Drops the frame word, then pops in the reverse of the order in which f_0602B67E pushed. A change
// to those pushes must be matched here and in draw.
void leave(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, {0x0602B7B4, 0x0602B7BE, 7});
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
void free_and_leave(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, {0x0602B7B0, 0x0602B7B2, 2});
    // r13 has been zero since entry, so this writes kind 0.
    st8(ctx.r[14] + slot::kKind, ctx.r[13]);
    leave(ctx, tm);
}
void draw(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, {0x0602B7C0, 0x0602B7CA, 7});
    // r4 must be taken from r14 before the pops restore the caller's r14. With pr restored too,
    // f_0600F03E returns straight to this routine's caller.
    ctx.r[4] = ctx.r[14] + 16;
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    jump(ctx, f_0600F03E);
}
u32 keep_on_parent(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = ctx.r[14];
    polled_call(ctx, tm, f_06032912, ret);
    return ctx.r[0];
}
u32 animation_step(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = ctx.r[14] + 16;
    polled_call(ctx, tm, f_0601612A, ret);
    return ctx.r[0];
}
} // namespace

void f_0602B67E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B67E);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B67E, 0x0602B68C, 10});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[13] = 0;
    r[14] = r[4];
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase == 0) {
        block(ctx, tm, {0x0602B68E, 0x0602B6C4, 40});
        st8(r[14] + slot::kKind, 0x92);
        st16(r[14] + kDrawFlags, 0x80);
        st32(r[14] + kPatternTable, kCommonPatternTable);
        r[1] = ld16(kStageColour);
        st16(r[14] + kSavedColour, r[1]);
        st16(r[14] + kColour, r[1]);
        st8(r[14] + kPlayerBits, r[13]);
        st8(r[14] + kHitClass, r[13]);
        st16(r[14] + 16 + helper_record::kPattern, r[13]);
        st16(r[14] + kScale, 0x180);
        st8(r[14] + kHalfSize, 8);
        r[4] = r[14] + 16;
        polled_call(ctx, tm, f_0600C1F4, 0x0602B6C8);
        block(ctx, tm, {0x0602B6C8, 0x0602B6DA, 14});
        st8(r[14] + slot::kPhase, ld8(r[14] + slot::kPhase) + 1);
        r[4] = r[14] + 16;
        r[5] = ld16(r[14] + kWordB) == 0 ? kLauncherScript : kLauncherOtherScript;
        polled_call(ctx, tm, f_0601617C, 0x0602B6DE);
    }
    if (phase <= 1) {
        block(ctx, tm, {0x0602B6DE, 0x0602B6DE, 1});
        const u32 parent = keep_on_parent(ctx, tm, 0x0602B6E2);
        block(ctx, tm, {0x0602B6E2, 0x0602B6E6, 4});
        // The parent goes to the stack because the animation call returns its own result in r0.
        st32(r[15], parent);
        if (parent == 0) return free_and_leave(ctx, tm);
        const u32 step = animation_step(ctx, tm, 0x0602B6EC);
        block(ctx, tm, {0x0602B6EC, 0x0602B6F0, 4});
        if ((step & 1) == 0) return draw(ctx, tm);
        block(ctx, tm, {0x0602B6F2, 0x0602B706, 16});
        r[2] = ld32(r[15]) + kWordA;
        st16(r[2], ld16(r[2]) & 0x7FFF);
        r[4] = kLaunchedHandler;
        r[5] = kLaunchedFirstSlot;
        r[6] = kLaunchedSlots;
        polled_call(ctx, tm, f_06007CEC, 0x0602B70A);
        block(ctx, tm, {0x0602B70A, 0x0602B70C, 3});
        // With no slot found the part ends without a launch and does not try again.
        if (r[0] == 0) return free_and_leave(ctx, tm);
        block(ctx, tm, {0x0602B70E, 0x0602B73A, 36});
        st32(r[0] + kX, ld32(r[14] + kX));
        st32(r[0] + kY, ld32(r[14] + kY));
        st32(r[0] + kZ, ld32(r[14] + kZ));
        st16(r[0] + kWordB, ld16(r[14] + kWordB));
        st16(r[0] + kHeading, ld16(r[14] + kHeading));
        // The stored byte is read again, not the snapshot in phase. If the launch comes in the
        // first call, phase is still 0 but the setup has raised the byte to 1, so it becomes 2
        // here.
        st8(r[14] + slot::kPhase, ld8(r[14] + slot::kPhase) + 1);
        return draw(ctx, tm);
    }
    if (phase == 2) {
        block(ctx, tm, {0x0602B750, 0x0602B750, 1});
        st32(r[15], keep_on_parent(ctx, tm, 0x0602B754));
        block(ctx, tm, {0x0602B754, 0x0602B756, 3});
        const u32 step = animation_step(ctx, tm, 0x0602B75A);
        block(ctx, tm, {0x0602B75A, 0x0602B75C, 3});
        // The script is stepped even when the parent is gone, and its end is tested first; either
        // case frees the slot.
        if (i32(step) < 0) return free_and_leave(ctx, tm);
        block(ctx, tm, {0x0602B75E, 0x0602B762, 5});
        if (ld32(r[15]) == 0) return free_and_leave(ctx, tm);
    }
    draw(ctx, tm);
}

} // namespace p_mnk
