// An animated part that stays where it was placed for as long as its parent
// lives; the first time its script signals, it launches a pair of trail
// streaks from beside its parent's own parent toward its own place, and it
// ends once both streaks have ended.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Phase 0 fills in the slot and carries on into the phase 1 step within the same call; phase 1
// draws until the script step returns a negative value, then creates the streaks and moves to
// phase 2. From there the halfword at kLiving decides: this routine only raises it, once per
// streak created, and ends when it reads 0. The parent check comes first in phases 1 and 2, so
// losing the parent ends the part whatever its script or count says.
Routine r_060E76DC{module, 0x060E76DC, f_060E76DC, 171};

namespace {
constexpr u32 kDrawFlags = 22;
constexpr u32 kPatternTableField = 108;
constexpr u32 kLiving = 0x7A; // signed halfword: streaks still alive
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFlash = 0x9A;
constexpr u32 kBonus = 0x9C;
constexpr u32 kTargetX = 76;
constexpr u32 kTargetY = 80;
constexpr u32 kScript = 0x0606C3C8;
constexpr u32 kGraphicsTable = 0x06074F64;
constexpr u32 kColourWord = 0x0230;
constexpr u32 kLaunchSound = 10;
constexpr u32 kStreak = 0x060E7870;
constexpr u32 kStreakFirstSlot = 256;
constexpr u32 kStreakSlots = 64;
constexpr u32 kStreakOffsetY = 0xFFF20000;                  // -14.0
constexpr u32 kStreakOffsetsX[] = {0x00240000, 0xFFDC0000}; // +36.0, -36.0
} // namespace

void f_060E76DC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E76DC);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    const u32 slot = r[14] = r[4];
    // Pops in the reverse order of the pushes on entry. The slot address lives on in a local, so
    // it stays usable after r14 is restored.
    const auto restore = [&] {
        ctx.pr = pop(ctx);
        r[12] = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
    };
    const auto end = [&] {
        c.run(0x15E, 0x16C, 8);
        st8(slot + l_slot::kKind, 0);
        restore();
        rts(ctx);
    };
    // The draw routine is jumped to, not called, and returns straight to this routine's caller.
    // For that, the caller's registers and return address must be back in place before the jump.
    const auto draw = [&] {
        c.run(0x14E, 0x15C, 8);
        r[4] = slot + l_slot::kRecord;
        restore();
        jump(ctx, p_mnk::f_0600E6E6);
    };
    const u32 phase = ld8(slot + l_slot::kPhase);
    if (phase == 2) {
        c.run(0x120, 0x124, 3);
        if (c.call(p_mnk::f_060328FC, 0x124, slot) == 0) return end();
        c.run(0x128, 0x134, 7);
        // If neither streak could be created the count is still 0, so the part ends on its first
        // frame in phase 2 and does not wait.
        if (ld16(slot + kLiving) == 0) return end();
        c.run(0x136, 0x138, 2);
        c.call(p_mnk::f_0601612A, 0x138, slot + l_slot::kRecord);
        return draw();
    }
    // A phase above 2 leaves the slot untouched: neither drawn nor freed.
    if (phase > 2) {
        c.run(0x13C, 0x14C, 8);
        restore();
        return rts(ctx);
    }
    if (phase == 0) {
        c.run(0x14, 0x30, 15);
        st16(slot + kDrawFlags, 0x0080);
        st32(slot + kPatternTableField, kGraphicsTable);
        st16(slot + l_slot::kPattern, 0);
        st16(slot + l_slot::kColour, kColourWord);
        c.call(p_mnk::f_0601617C, 0x30, slot + l_slot::kRecord, kScript);
        c.run(0x34, 0x50, 15);
        st16(slot + kHitShape, 0);
        st8(slot + l_slot::kCredit, 0);
        st8(slot + l_slot::kHitMask, 0);
        st8(slot + kBonus, 0);
        st8(slot + kFlash, 0);
        st16(slot + kLiving, 0);
        c.call(p_mnk::f_060120EC, 0x50, kLaunchSound);
        c.run(0x54, 0x5A, 4);
        st8(slot + l_slot::kPhase, ld8(slot + l_slot::kPhase) + 1);
    }
    c.run(0x5C, 0x60, 3);
    if (c.call(p_mnk::f_060328FC, 0x60, slot) == 0) return end();
    c.run(0x64, 0x6A, 4);
    const i32 stepped = i32(c.call(p_mnk::f_0601612A, 0x6A, slot + l_slot::kRecord));
    c.run(0x6E, 0x72, 3);
    if (stepped >= 0) return draw();
    // The two rounds stand for two copies of the same steps, 0x42 bytes apart, so the creating
    // call sits at 0x7A for the first streak and at 0xBC for the second.
    u32 site = 0x74;
    for (const u32 offset_x : kStreakOffsetsX) {
        c.run(site, site + 6, 4);
        const u32 streak = c.call(p_mnk::f_06007CEC, site + 6, kStreak, kStreakFirstSlot, kStreakSlots);
        c.run(site + 10, site + 12, 2);
        // A result of 0 means no streak was made. It is skipped without being counted, and the
        // other one is still tried.
        if (streak != 0) {
            c.run(site + 14, site + 64, 26);
            st32(streak + l_slot::kParent, slot);
            st8(streak + l_slot::kParentKind, ld8(slot + l_slot::kKind));
            // Two parent links are followed from this part. With that object at x 100.0 the
            // streaks start at 136.0 and 64.0, both 14.0 less in y and at its own depth.
            const u32 anchor = ld32(ld32(slot + l_slot::kParent) + l_slot::kParent);
            st32(streak + l_slot::kX, ld32(anchor + l_slot::kX) + offset_x);
            st32(streak + l_slot::kY, ld32(anchor + l_slot::kY) + kStreakOffsetY);
            st32(streak + l_slot::kZ, ld32(anchor + l_slot::kZ));
            // The aim is copied once, in x and y only; later changes to this slot do not reach the
            // streak through these fields.
            st32(streak + kTargetX, ld32(slot + l_slot::kX));
            st32(streak + kTargetY, ld32(slot + l_slot::kY));
            st16(slot + kLiving, ld16(slot + kLiving) + 1);
        }
        site += 0x42;
    }
    c.run(0x118, 0x11E, 4);
    // The phase moves on even when no streak was made, so the launch is not tried again.
    st8(slot + l_slot::kPhase, ld8(slot + l_slot::kPhase) + 1);
    draw();
}

} // namespace p_stg_l
