// A small thrown fragment: a random direction, speed and pitch, slowing to a
// stop in x and y while its z velocity keeps falling. After 16 frames, and
// while it lies more than 32.0 from z = 0, a touching hit entry bursts it into
// an explosion facing the other way; so does a solid background cell.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Drives a fragment from its random launch to its end, one step per call. Phase 0 runs set_up and
// goes on into the first step, while a phase above 1 does nothing. A step updates the motion,
// tests for a hit, a solid cell and removal in that order, and then picks the pattern and jumps to
// f_0600DF42. A test that ends the fragment returns at once, so a freed slot is not drawn. The
// tables live in a stack frame that the helpers reach through r15.
Routine r_06046B36{module, 0x06046B36, f_06046B36, 314};

namespace {
using namespace kit_part;

constexpr u32 kHitBlock = 0x06071EDC;   // 8 bytes, handed to the hit test
constexpr u32 kSpriteSets = 0x06071EE4; // 8 signed words
constexpr u32 kSpriteSet = 114;
constexpr u32 kRate = 122;
constexpr u32 kPhase = 124;
constexpr u32 kHitDelay = 126;
constexpr u32 kBookkeeping1 = 154;
constexpr u32 kBookkeeping2 = 156;
constexpr u32 kFallGravity = 0x1F5C;
constexpr u32 kHitDistance = 0x00200000;
constexpr u32 kFirstPattern = 101;
// The frame: the animation rate's address at +0, the sprite sets at +4 and
// the hit block at +20.
constexpr u32 kFrameSize = 28;
constexpr u32 kFrameSets = 4;
constexpr u32 kFrameHitBlock = 20;
constexpr u32 kExplosionFirstSlot = 320;
constexpr u32 kExplosionSlots = 64;

// Unwinds the frame but does not return; the caller follows it with rts or a jump. r9 is skipped
// because it was not saved.
void leave(SH2Context& ctx, const HandlerCode& k) {
    k.run(0x262, 0x272, 11);
    ctx.r[15] += kFrameSize;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    for (int i = 10; i <= 14; i++)
        ctx.r[i] = pop(ctx);
}
void end(SH2Context& ctx, const HandlerCode& k, u32 slot) {
    free_slot(slot);
    leave(ctx, k);
    rts(ctx);
}

// Relies on r15 still pointing at the frame of f_06046B36, since the sprite set is read from the
// copy there.
void set_up(const HandlerCode& k, u32 slot) {
    u32* r = k.ctx.r;
    k.run(0x2C, 0x54, 30);
    st8(slot + slot::kKind, 0xD0);
    st16(slot + kMode, kKitMode);
    st32(slot + kPatternTable, kCommonPatternTable);
    st16(slot + kPattern, 0);
    st8(slot + kHitResponse, 2);
    st16(slot + kHitShape, 1);
    st8(slot + kBookkeeping1, 0);
    st8(slot + kBookkeeping2, 0);
    st8(slot + kPlayerBits, 0);
    st8(slot + kHalfSize, 4);
    const u32 r1 = k.call(f_0605B91E, 0x56);
    k.run(0x5A, 0x62, 6);
    // The speed falls between 0x0200 and 0x05FF.
    st16(slot + kSpeed, (r1 & 0x03FF) + 0x0200);
    const u32 r2 = k.call(f_0605B91E, 0x64);
    k.run(0x68, 0x6E, 5);
    // Keeping the high byte leaves 256 possible directions.
    st16(slot + kHeading, r2 & 0xFF00);
    const u32 r3 = k.call(f_0605B91E, 0x70);
    k.run(0x74, 0x7C, 6);
    // The range is -63 to 64.
    st16(slot + kAngle, (r3 & 0x7F) - 63);
    k.call(f_06034DD0, 0x7E, slot + 16);
    k.run(0x82, 0x8C, 8);
    // The velocity is built with 0x100 more than the stored speed, so from 0x0300 to 0x06FF.
    k.call(f_06045F14, 0x8E, slot + kVelocityX, ld16(slot + kHeading), lds16(slot + kSpeed) + 0x100);
    k.run(0x92, 0x94, 2);
    k.call(f_06016E34, 0x96, slot, 90);
    k.run(0x9A, 0x9C, 2);
    k.call(f_0600C1F4, 0x9E, slot + 16);
    const u32 r4 = k.call(f_0605B91E, 0xA2);
    k.run(0xA6, 0xB2, 9);
    st16(slot + kSpriteSet, ld16(r[15] + kFrameSets + 2 * (r4 & 7)));
    const u32 r5 = k.call(f_0605B91E, 0xB4);
    k.run(0xB8, 0xC6, 10);
    // The mask keeps bits 0, 3 and 6, which gives eight possible rates, from 0 to 0x49.
    st16(slot + kRate, r5 & 0x49);
    st16(slot + kPhase, 0);
    st16(slot + kHitDelay, 16);
    st8(slot + slot::kPhase, 1);
}

// The fragment becomes an explosion facing the other way; word is the
// explosion's +88, 0 after a hit and 256 after a solid cell.
void burst(SH2Context& ctx, const HandlerCode& k, u32 slot, u32 word, u32 at) {
    u32* r = ctx.r;
    const u32 variant = k.call(f_0605B91E, at) & 1;
    k.run(at + 4, at + 24, 18);
    push(ctx, kExplosionSlots);
    push(ctx, kExplosionFirstSlot);
    push(ctx, variant);
    // Adding half a turn reverses the heading, so 0x4000 becomes 0xC000 in the low word. It is
    // pushed last and so is the first of the four stack arguments.
    push(ctx, (lds16(slot + kHeading) + 0xFFFF8000) & 0xFFFFFF00);
    const u32 made = k.call(f_0603217A, at + 26, kFragmentExplosion, ld32(slot + kX),
                                ld32(slot + kY), ld32(slot + kZ));
    r[15] += 16;
    k.run(at + 30, at + 34, 4);
    // When no explosion could be made the fragment still ends; just this store is skipped.
    if (made != 0) {
        k.run(at + 36, at + 40, 3);
        st16(made + kSpeed, word);
    }
    end(ctx, k, slot);
}

} // namespace

void f_06046B36(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06046B36);
    u32* r = ctx.r;
    k.run(0, 0x26, 22);
    push_saved(ctx, 10);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= kFrameSize;
    copy_to_frame(r[15] + kFrameHitBlock, kHitBlock, 8);
    copy_to_frame(r[15] + kFrameSets, kSpriteSets, 16);
    r[14] = r[4];
    const u32 slot = r[14];
    const u32 phase = ld8(slot + slot::kPhase);
    k.run(0x28, 0x2A, 3);
    if (phase > 1) {
        leave(ctx, k);
        return rts(ctx);
    }
    if (phase == 0) set_up(k, slot);

    k.run(0xC8, 0xCA, 2);
    k.call(f_06016FAA, 0xCC, slot + 16);
    k.run(0xD0, 0xD2, 2);
    k.call(f_06016FDE, 0xD4, slot + 16);
    k.run(0xD8, 0xE6, 10);
    st32(slot + kVelocityZ, ld32(slot + kVelocityZ) - kFallGravity);
    k.call(f_06016330, 0xE8, slot);
    k.run(0xEC, 0xF2, 5);
    // set_up stores 16 and the same call already counts it down to 15, so the first 16 steps skip
    // the hit test and the 17th is the first to make it.
    const u32 delay = ld16(slot + kHitDelay);
    if (delay != 0) {
        k.run(0xF4, 0xF8, 4);
        st16(slot + kHitDelay, delay - 1);
    } else {
        k.run(0xFA, 0x108, 10);
        if (i32(magnitude(ld32(slot + kZ))) > i32(kHitDistance)) {
            const u32 hit = k.call(f_0602865A, 0x10A, slot, r[15] + kFrameHitBlock, 1);
            k.run(0x10E, 0x112, 4);
            if (hit == 1) return burst(ctx, k, slot, 0, 0x1A0);
        }
    }
    k.run(0x114, 0x116, 2);
    const u32 cell = k.call(f_06029EF0, 0x118, slot);
    k.run(0x11C, 0x11E, 2);
    // Neither the delay nor the height limit applies here, so a solid cell can burst the fragment
    // in its first step.
    if (cell == 0) return burst(ctx, k, slot, 0x100, 0x1D0);
    k.run(0x120, 0x122, 2);
    // This ending frees the slot without an explosion.
    if (k.call(f_0604ECF0, 0x124, slot + 16) != 0) return end(ctx, k, slot);
    k.run(0x128, 0x136, 10);
    st32(r[15], slot + kRate);
    const u32 frame = k.call(f_06031A92, 0x138, slot + kPhase, lds16(ld32(r[15])), 8);
    k.run(0x13C, 0x14C, 12);
    // A set spans eight patterns: frame 3 of set 2 gives 3 + 16 + 101 = 120.
    st16(slot + kPattern, frame + 8 * lds16(slot + kSpriteSet) + kFirstPattern);
    // The frame is unwound before the jump, so f_0600DF42 returns straight to this routine's
    // caller.
    leave(ctx, k);
    r[4] = slot + 16;
    jump(ctx, f_0600DF42);
}

} // namespace p_mnk
