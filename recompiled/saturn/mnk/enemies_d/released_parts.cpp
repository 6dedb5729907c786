// Parts of kind 0x92 that hang on a parent while the animation script at
// 0x0606C204 plays and are released at its end mark: the part leaves the
// parent's attached-part mask, may turn toward the nearer player, and its slot
// becomes the free-flying object. The twins differ only in the end test.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Runs a hanging part in stages held in its phase byte: 0 sets it up and goes straight on into the
// work of stage 1, and a value above 1 returns at once. Stage 1 places the part on its parent,
// refreshes its scale and then steps the script, in that order, because the placement writes the
// position the later steps read. The slot ends in free_slot when the parent no longer matches, or
// in a jump to f_06007EC8 on release.
Routine r_06046DAA{module, 0x06046DAA, f_06046DAA, 298};
Routine r_06046FFE{module, 0x06046FFE, f_06046FFE, 304};

namespace {
using namespace kit_part;

constexpr u32 kVariant = 118; // spawn-flags bit 15 as 0 or 1
// Spawn-flags bits.
constexpr u32 kIndexBits = 0x000F;
constexpr u32 kSelectBits = 0x00F0;
constexpr u32 kOwnHeading = 0x0100;
constexpr u32 kAttachPoint = 0x0200;
constexpr u32 kParentHeading = 0x0400;
constexpr u32 kAimOnRelease = 0x0800;

void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}

void set_up(const HandlerCode& k, u32 slot) {
    k.run(0x10, 0x3C, 30);
    st8(slot + slot::kKind, 0x92);
    st16(slot + kMode, kKitMode);
    st32(slot + kPatternTable, kCommonPatternTable);
    st16(slot + kBaseColour, kKitColour);
    st16(slot + kColour, kKitColour);
    st8(slot + kPlayerBits, 0);
    st8(slot + kHitResponse, 0);
    st16(slot + kPattern, 0);
    st8(slot + kHalfSize, 8);
    k.run(0x3E, 0x4C, 10);
    // Bit 15 has to be saved here, since the next store cuts the flags to 12 bits. Flags of 0x8A13
    // give variant 1 and leave 0x0A13: index 3, select bits 0x10, attach point and aim on release.
    st16(slot + kVariant, i16(ld16(slot + kFlags)) < 0 ? 1 : 0);
    st16(slot + kFlags, ld16(slot + kFlags) & 0x0FFF);
    store_part_bit(k, slot, ld16(slot + kFlags), 0x4E);
    k.run(0x60, 0x6C, 9);
    const u32 flags = ld16(slot + kFlags);
    st16(slot + kAngle, (flags & kOwnHeading) ? ld16(slot + kHeading) : 0);
    const u32 parent = ld32(slot + slot::kParent);
    // Tested last, so the parent's heading wins when both heading bits are set; with neither bit
    // the angle is 0.
    if (flags & kParentHeading) {
        k.run(0x6E, 0x74, 5);
        st16(slot + kAngle, ld16(parent + kHeading));
    }
    k.run(0x76, 0x82, 11);
    st16(parent + kPartMask, ld16(parent + kPartMask) | ld16(slot + kPartBit));
    k.call(f_0600C1F4, 0x84, slot + 16);
    k.run(0x88, 0x8A, 2);
    k.call(f_0601617C, 0x8C, slot + 16, kChargeScript);
    k.run(0x90, 0x92, 2);
    // The mask saves the second group from being cleared, because f_0604831E reads kSecondX and
    // kSecondY as the part's offset from its parent.
    k.call(f_0604432E, 0x94, slot, kKeepSecondGroup);
    k.run(0x98, 0x9E, 5);
    st8(slot + slot::kPhase, ld8(slot + slot::kPhase) + 1);
}

void run_part(SH2Context& ctx, const Routine& self, bool any_mark) {
    const HandlerCode k(ctx, self);
    u32* r = ctx.r;
    k.run(0, 0x0C, 10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[14] + 16;
    const u32 slot = r[14];
    const u32 phase = ld8(slot + slot::kPhase);
    if (phase > 1) {
        k.run(0x240, 0x246, 6);
        restore(ctx);
        return rts(ctx);
    }
    if (phase == 0) set_up(k, slot);

    k.run(0xA0, 0xB2, 14);
    const u32 flags = ld16(slot + kFlags);
    const u32 gone = k.call(f_0604831E, 0xB4, slot, lds16(slot + kAngle),
                                flags & kIndexBits, flags & kSelectBits);
    k.run(0xB8, 0xBC, 4);
    // The slot at the parent's address now holds a different kind than the part recorded, so the
    // part mask there is left alone.
    if (gone != 0) {
        k.run(0xBE, 0xC2, 3);
        free_slot(slot);
        k.run(0x240, 0x246, 6);
        restore(ctx);
        return rts(ctx);
    }
    if (ld16(slot + kFlags) & kAttachPoint) add_attach_point(k, slot, 0xD4);
    k.run(0xFA, 0x104, 8);
    k.call(f_0600E1D2, 0x106, r[13], ld32(slot + kZ) + kNearerBy);
    k.run(0x10A, 0x116, 9);
    const u32 scale = k.call(f_0605B2E0, 0x118, kScaleOneAndHalf, ld32(kCameraZWhole) - ld32(slot + kZ));
    k.run(0x11C, 0x11E, 3);
    st16(slot + kScale, scale);
    const u32 step = k.call(f_0601612A, 0x120, r[13]);
    k.run(0x124, 0x128, 4);
    // A step of 0 releases neither twin, 1 releases the any_mark twin alone, and 0xFFFFFFFF
    // releases both.
    const bool release = any_mark ? step != 0 : i32(step) < 0;
    if (!release) {
        k.run(0x240, 0x246, 6);
        restore(ctx);
        return rts(ctx);
    }
    k.run(0x12A, 0x136, 11);
    const u32 parent = ld32(slot + slot::kParent);
    st16(parent + kPartMask, ld16(parent + kPartMask) & ld16(slot + kPartBitClear));
    // This has to come before kFlags is overwritten with the variant below.
    if (ld16(slot + kFlags) & kAimOnRelease) {
        k.run(0x138, 0x13A, 2);
        const u32 toward = k.call(f_0604751E, 0x13C, r[13]);
        k.run(0x140, 0x146, 6);
        st16(slot + kHeading, ld16(slot + kHeading) + toward);
    }
    k.run(0x148, 0x158, 13);
    st16(slot + kFlags, ld16(slot + kVariant));
    r[4] = kFreeFlyer;
    r[5] = slot;
    // The pops touch pr, r13 and r14, so r4 and r5 survive as arguments, and f_06007EC8 returns
    // straight to this routine's caller.
    restore(ctx);
    jump(ctx, f_06007EC8);
}

} // namespace

void f_06046DAA(SH2Context& ctx) {
    run_part(ctx, r_06046DAA, false);
}

void f_06046FFE(SH2Context& ctx) {
    run_part(ctx, r_06046FFE, true);
}

} // namespace p_mnk
