// An enemy that overtakes the player from behind: it enters one unit in front
// of the camera at a side edge, flies into the depth rising and swerving as
// its script says, leaves a fragment as it passes the reference depth, then
// turns toward a point high above its edge and fires aimed shots at the
// nearer player until it leaves the view.
#include "recompiled/saturn/mnk/enemies_b/fighter_kit.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"

namespace p_mnk {

// Runs one frame of the enemy, chosen by the phase byte in its slot. The entry routine at the end
// saves registers, copies the hit record to the stack and picks a body. Phase 0 places the enemy
// and sets 1, the flight sets 2 when its script ends, the climb sets 3 once out of view, and phase
// 3 frees the slot a frame later. Flight and climb normally finish through tail, which hands the
// stack copy to the hand-over check before the shared exit drops it.
Routine r_0602E19E{module, 0x0602E19E, f_0602E19E, 593};

namespace {
using namespace helper_slot;

constexpr u32 kHitRecord = 0x0606FB08;

// Undoes the prologue of f_0602E19E in reverse: the 8 byte hit record copy, then pr, r8 and r10 up
// to r14. A change to the pushes there needs the same change here.
void leave(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x3F0, 0x3FE, 14);
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    for (int i = 10; i <= 14; i++)
        r[i] = pop(ctx);
    rts(ctx);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    fighter_set_up(ctx, c, 0x30, 0x200, false);
    c.run(0xEA, 0xEA, 1);
    const u32 rise = c.random(0xEA) & 0x001F0000;
    c.run(0xEE, 0xFA, 10);
    st32(r[14] + kY, ld32(r[14] + kY) + rise);
    // The sign of x picks the edge, and zero has no side: one random bit makes it negative for the
    // left edge or leaves it 0, which counts as right.
    if (ld32(r[14] + kX) == 0) {
        c.run(0xFC, 0xFC, 1);
        if (c.random(0xFC) & 1) st32(r[14] + kX, 0xFFFFFFFF);
        c.run(0x100, 0x106, 6);
    }
    c.run(0x108, 0x10E, 6);
    u32 target;
    if (i32(ld32(r[14] + kX)) < 0) {
        c.run(0x110, 0x114, 4);
        c.call(f_0601617C, 0x114, r[14] + 16, kLeftEntryScript);
        c.run(0x118, 0x118, 1);
        // The mask keeps whole units of a 16.16 value: the start lies 0 to 31 units inside the
        // bound, the target 0 to 127. The other branch mirrors both by subtracting.
        const u32 in = c.random(0x118) & 0x001F0000;
        c.run(0x11C, 0x126, 8);
        st32(r[14] + kX, ld32(kPlayBounds) + in);
        target = ld32(kPlayBounds) + (c.random(0x126) & 0x007F0000);
    } else {
        c.run(0x12A, 0x12E, 4);
        c.call(f_0601617C, 0x12E, r[14] + 16, kRightEntryScript);
        c.run(0x132, 0x132, 1);
        const u32 in = c.random(0x132) & 0x001F0000;
        c.run(0x136, 0x140, 8);
        st32(r[14] + kX, ld32(kPlayXMax) - in);
        target = ld32(kPlayXMax) - (c.random(0x140) & 0x007F0000);
    }
    c.run(0x144, 0x15A, 16);
    st32(r[14] + b_slot::kTargetX, target);
    st32(r[14] + kZ, ld32(kCameraPosition + 8) + 0xFFFF0000);
    st8(r[14] + slot::kPhase, 1);
    c.call(f_0600C1F4, 0x15A, r[14] + 16);
    shot_set_up(ctx, c, 0x15E);
    c.run(0x196, 0x19E, 6);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    leave(ctx, c);
}

void tail(SH2Context& ctx, const HandlerCode& c) {
    hand_over_check(ctx, c, 0x380, ctx.r[15]);
    leave(ctx, c);
}

void flight(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x1A0, 0x1B4, 14);
    const i32 z = i32(ld32(r[14] + kZ));
    // Pattern 25 is held, by not stepping the script, until z falls to 112.0, or only to 120.0 in
    // reference mode 0. At 115.0 mode 0 steps on while the other modes still hold.
    const bool hold = ld16(r[14] + 16 + helper_record::kPattern) == 25 && z > 0x00700000 &&
                      (reference_mode() != 0 || z > 0x00780000);
    if (!hold) {
        c.run(0x1B6, 0x1B8, 2);
        if (i32(c.call(f_0601612A, 0x1B8, r[14] + 16)) < 0) {
            c.run(0x1BC, 0x1C6, 8);
            st32(r[14] + b_slot::kTargetY, 0xFE000000);
            st8(r[14] + slot::kPhase, 2);
        }
    }
    c.run(0x1C8, 0x1EA, 12);
    c.run(0x1EC, 0x1F6, 10);
    const u32 d = (lds8(r[14] + 16 + helper_record::kFlags) * 2) & 0xFF;
    st32(r[14] + kVelocityX, ld32(r[14] + kVelocityX) + 16 * direction_x(d));
    st32(r[14] + kVelocityY, 0xFFFF0000);
    st32(r[14] + kVelocityZ, 0xFFFD0000);
    c.call(f_06016378, 0x1F6, r[14]);
    c.run(0x1FA, 0x1FC, 2);
    c.call(f_0601715C, 0x1FC, r[14]);
    c.run(0x200, 0x20C, 10);
    const i32 e = reference_depth();
    const i32 now = i32(ld32(r[14] + kZ));
    // The fragment call covers the first 16.0 past the reference depth: with e at 100.0, a z of
    // 90.0 reaches it, while 83.0 takes neither branch.
    if (e <= now) {
        c.run(0x20E, 0x210, 2);
        c.call(f_0602AA2A, 0x210, r[14] + 16);
        c.run(0x214, 0x216, 2);
        c.call(f_0600E6E6, 0x216, r[14] + 16);
    } else if (e <= i32(u32(now) + 0x00100000)) {
        depth_fragment(ctx, c, 0x21A, reference_mode() == 1, false);
    }
    c.run(0x23A, 0x23C, 2);
    c.call(f_06031310, 0x23C, r[14]);
    tail(ctx, c);
}

void climb(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x240, 0x242, 2);
    c.call(f_06031CE8, 0x242, r[14] + 16);
    c.run(0x246, 0x24A, 4);
    c.call(f_06035392, 0x24A, r[14] + 16, 0x800);
    c.run(0x24E, 0x252, 4);
    c.call(f_060353B4, 0x252, r[14] + 16, 0x800);
    c.run(0x256, 0x25A, 4);
    c.call(f_06031A24, 0x25A, r[14] + 16, 0x00030000);
    c.run(0x25E, 0x262, 4);
    st32(r[14] + kVelocityZ, 0);
    c.call(f_060163D8, 0x262, r[14]);
    c.run(0x266, 0x268, 2);
    c.call(f_0601715C, 0x268, r[14]);
    c.run(0x26C, 0x26E, 2);
    // Nonzero means out of view and held by no web lock. Leaving here skips the shot and the
    // hand-over check.
    if (c.call(f_0603171E, 0x26E, r[14]) != 0) {
        c.run(0x272, 0x276, 4);
        st8(r[14] + slot::kPhase, 3);
        return leave(ctx, c);
    }
    c.run(0x278, 0x28A, 12);
    // The signed whole part of the x velocity plus 16 is the table index: -3.0 gives 13, byte
    // offset 26. A velocity below -16.0 would read before the table.
    const u32 bank = exts16(ld32(r[14] + kVelocityX) >> 16) + 16;
    st16(r[14] + 16 + helper_record::kPattern, ld16(kBankPatterns + 2 * bank));
    c.run(0x28C, 0x294, 7);
    if ((ld16(r[14] + enemy_slot::kWordA) & 0x40) == 0 && shot_due(ctx, c, 0x296)) fire_aimed(ctx, c, 0x2C0);
    c.run(0x2E4, 0x2E6, 2);
    c.call(f_0602AA2A, 0x2E6, r[14] + 16);
    c.run(0x2EA, 0x2EC, 2);
    c.call(f_0600E6E6, 0x2EC, r[14] + 16);
    c.run(0x2F0, 0x2F2, 2);
    c.call(f_06031310, 0x2F2, r[14]);
    tail(ctx, c);
}
} // namespace

void f_0602E19E(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602E19E);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 12);
    for (int i = 14; i >= 10; i--)
        push(ctx, r[i]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[15] -= 8;
    c.run(0x18, 0x2C, 16);
    st32(r[15], ld32(kHitRecord));
    st32(r[15] + 4, ld32(kHitRecord + 4));
    r[13] = helper_callee::kRandom;
    r[11] = kGameProgress;
    r[10] = kEffectFirstSlot;
    r[12] = 0;
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        return set_up(ctx, c);
    case 1:
        return flight(ctx, c);
    case 2:
        return climb(ctx, c);
    case 3:
        c.run(0x2F6, 0x2FA, 4);
        free_slot(r[14]);
        return leave(ctx, c);
    default:
        return leave(ctx, c);
    }
}

} // namespace p_mnk
