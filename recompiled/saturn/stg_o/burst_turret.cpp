// The burst turret on a stage 3 parent: closed until the parent raises its
// open bit, then it opens, fires bursts while the fire permission allows and
// closes again when the bit drops. It takes hits, scores 10,000 points and
// explodes when destroyed or when its parent is spent or dying.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Runs one call of a turret slot by its phase byte: 0 sets the slot up, 1 waits closed, 2 steps
// the animation and 3 fires. Phases 1 to 3 first follow the parent, and when that check returns 0
// the call has already ended. The phase code then runs into common_tail, which tests for hits
// before drawing, so a turret destroyed in this call is not drawn again. Phase 2 serves opening
// and closing alike; the flags of the animation entry reached decide where it leads. The helpers
// rely on registers r8 to r13 as the entry code loads them.
Routine r_060E2D74{module, 0x060E2D74, f_060E2D74, 342};

namespace {
using namespace o_slot;

constexpr u32 kBurstKind = 0x99;
constexpr u32 kBurstColour = 0x0100;
constexpr u32 kBurstScript = 0x060EBE96;
constexpr u32 kDurabilityTable = 0x060ECE3C;
// Eight words, as kBurstTable follows 16 bytes later. Both tables are indexed by progress >> 5, so
// the progress must stay below 256.
constexpr u32 kPauseTable = 0x060ED094;
constexpr u32 kBurstTable = 0x060ED0A4;
constexpr u32 kShotList = 0x060ED0B4;
constexpr u32 kHitBlock = 0x060ED0D8;
constexpr u32 kHitBlockBytes = 8;
constexpr u32 kFrameBytes = 12;
constexpr u32 kHitCopy = 4;         // frame offset of the hit parameters' copy
constexpr u32 kAnimationFlags = 19; // byte: the current entry's flags
constexpr u32 kDepthBias = 32;
constexpr u32 kBurstLeft = 124;
constexpr u32 kWeight = 158;
constexpr u32 kOpenBit = 0x0010;
constexpr u32 kDyingBit = 0x1000;
constexpr u32 kShotGap = 12;
constexpr u32 kKillScore = 10000;

namespace at {
// Offsets of the call instructions from the routine's start. The return address is 4 bytes further
// on, past the SH-2 delay slot.
constexpr u32 kDurability = 0x70;
constexpr u32 kScript = 0x86;
constexpr u32 kFirstStep = 0x8E;
constexpr u32 kFollow = 0xA2;
constexpr u32 kStep = 0xE0;
constexpr u32 kPermission = 0x11C;
constexpr u32 kShots = 0x132;
constexpr u32 kHit = 0x1AC;
constexpr u32 kScore = 0x1BC;
constexpr u32 kDebris = 0x1CA;
constexpr u32 kExplode = 0x1D4;
constexpr u32 kDraw = 0x1E2;
} // namespace at

// Undoes the entry code in reverse: the frame, then pr, then r8 to r14. The stack pointer must be
// back at the frame's start here, so pushed arguments have to be dropped first.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x1E6, 0x1FA, 11);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Spawns the debris list, then passes the slot with the explosion handler to f_06007EC8. It does
// not clear kKind itself.
void explode(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1C0, 0x1C8, 5);
    ctx.r[4] = s + kRecord;
    ctx.r[5] = ctx.r[9];
    ctx.r[6] = ctx.r[10];
    ctx.r[7] = ctx.r[12];
    polled_call(ctx, c.tm, p_mnk::f_06031F9E, c.base + at::kDebris + 4); // the routine r11 holds
    c.run(0x1CE, 0x1D6, 5);
    c.call(p_mnk::f_06007EC8, at::kExplode, ctx.r[8], s);
    leave(c);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x3A, 0x72, 42);
    const u32 zero = c.ctx.r[13];
    st8(s + kKind, kBurstKind);
    st16(s + kDrawFlags, 0x0080);
    st32(s + kPatternTable, kTurretPatterns);
    st16(s + kPattern, 1);
    st16(s + kSavedColour, kBurstColour);
    st16(s + kColour, kBurstColour);
    st8(s + kHitClass, 0x84);
    st8(s + kCredit, 0x20);
    st16(s + kHitShape, zero);
    st8(s + kLockOns, zero);
    st8(s + kFlash, zero);
    st8(s + kSize, zero);
    st16(s + kWeight, 0x1000);
    c.call(p_mnk::f_0602AE7C, at::kDurability, s, kDurabilityTable);
    c.run(0x74, 0x88, 10);
    st16(s + kSecondScale, 0x0100);
    // 0xFFE0 is -32 as a signed halfword.
    st16(s + kDepthBias, 0xFFE0);
    c.call(p_mnk::f_0601617C, at::kScript, s + kRecord, kBurstScript);
    c.run(0x8A, 0x90, 3);
    c.call(p_mnk::f_0601612A, at::kFirstStep, s + kRecord);
    c.run(0x92, 0x9A, 5);
    st8(s + kPhase, 1);
    leave(c);
}

// The parent or 0: a lost parent frees the slot, a spent or dying one
// explodes the turret; both end the call.
u32 parent_check(const OverlayCode& c, u32 s) {
    c.run(0x9C, 0xA4, 4);
    const u32 parent = c.call(p_mnk::f_060329FC, at::kFollow, s);
    c.run(0xA6, 0xA8, 2);
    // Here and in the branch below, leave has already popped the frame, so a caller that gets 0
    // must return at once.
    if (parent == 0) {
        c.run(0x1FC, 0x1FE, 2);
        st8(s + kKind, c.ctx.r[13]);
        leave(c);
        return 0;
    }
    c.run(0xAA, 0xBC, 10);
    if (ld16(parent + kDurability) == 0 || (ld16(parent + kCommand) & kDyingBit) != 0) {
        explode(c, s);
        return 0;
    }
    return parent;
}

// Phases 1 to 3 end here. A result of -1 means destroyed: the score goes in before explode,
// whereas a turret lost with its parent reaches explode without scoring.
void common_tail(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1A2, 0x1AE, 6);
    const u32 hit = c.call(p_mnk::f_06027D42, at::kHit, s, ctx.r[15] + kHitCopy);
    c.run(0x1B0, 0x1B4, 3);
    if (hit == 0xFFFFFFFF) {
        c.run(0x1B6, 0x1BE, 4);
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        return explode(c, s);
    }
    c.run(0x1D8, 0x1E4, 4);
    c.call(p_mnk::f_0600F1BC, at::kDraw, s + kRecord);
    leave(c);
}

void closed(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0xBE, 0xCA, 8);
    if ((ld16(parent + kCommand) & kOpenBit) != 0) {
        st8(s + kCountdown, c.ctx.r[13]);
        st8(s + kPhase, 2);
    }
    common_tail(c, s);
}

void animating(const OverlayCode& c, u32 s) {
    c.run(0xCC, 0xE2, 4);
    const u32 step = c.call(p_mnk::f_0601612A, at::kStep, s + kRecord);
    c.run(0xE4, 0xE6, 2);
    if (step != 0) {
        c.run(0xE8, 0xFE, 11);
        // Flags of 1 mark the end of the opening and lead to firing; any other value ends the
        // closing. The flags byte is cleared so that this mark is not found again when the turret
        // closes.
        if (ld8(s + kAnimationFlags) == 1) {
            st16(s + kBurstLeft, 0);
            st8(s + kAnimationFlags, 0);
            st8(s + kPhase, 3);
        } else {
            st8(s + kPhase, 1);
        }
    }
    common_tail(c, s);
}

// Fires when the countdown runs out, then sets the next wait. With a burst word of 3 the count
// goes 2, 1, 0: three shots 12 calls apart, then the pause from kPauseTable.
void firing(const OverlayCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    c.run(0x100, 0x10E, 8);
    // Kept at frame offset 0, below the hit copy at 4, and read back for the open bit test further
    // down.
    st32(ctx.r[15], parent);
    const u32 delay = ld8(s + kCountdown);
    bool shot_time = true;
    // A countdown already at 0 fires at once. One of 12 is only lowered for 11 calls and fires on
    // the twelfth, when it reaches 0.
    if (delay != 0) {
        st8(s + kCountdown, delay - 1);
        shot_time = u8(delay - 1) == 0;
    }
    if (shot_time) {
        c.run(0x110, 0x11E, 4);
        if (c.call(p_mnk::f_06031C62, at::kPermission, s + kRecord) != 0) {
            c.run(0x120, 0x134, 9);
            // The fifth argument goes on the stack. It must be dropped again after the call, or
            // the read of the parent through r15 would find this value instead.
            push(ctx, ctx.r[12]);
            c.call(p_mnk::f_060321C2, at::kShots, s + kRecord, kShotList, 0, kShotSlots);
            ctx.r[15] += 4;
        }
        c.run(0x138, 0x170, 30);
        const u32 index = 2 * (ld32(p_mnk::kGameProgress) >> 5);
        // Zero means that no burst is running, so a new one is loaded. Progress 70 gives 70 >> 5 =
        // 2, byte offset 4. The table words must be at least 1, because the count is lowered
        // before it is tested.
        if (ld16(s + kBurstLeft) == 0) st16(s + kBurstLeft, ld16(kBurstTable + index));
        const u32 left = ld16(s + kBurstLeft) - 1;
        st16(s + kBurstLeft, left);
        // The burst count has gone down even if permission was refused, so a refused shot is lost,
        // not delayed. The countdown is a byte and keeps just the low 8 bits of the pause word.
        st8(s + kCountdown, u16(left) != 0 ? kShotGap : ld16(kPauseTable + index));
    }
    c.run(0x172, 0x180, 8);
    if ((ld16(ld32(ctx.r[15]) + kCommand) & kOpenBit) == 0) {
        c.run(0x182, 0x18A, 5);
        // Drops the rest of the burst, so the next opening starts with a full one.
        st16(s + kBurstLeft, 0);
        st8(s + kPhase, 2);
    }
    common_tail(c, s);
}
} // namespace

void f_060E2D74(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2D74);
    c.run(0x00, 0x38, 40);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.r[10]);
    push(ctx, ctx.r[9]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    ctx.r[8] = kExplosionHandler;
    ctx.r[9] = kDebrisList;
    ctx.r[10] = kDebrisSlots;
    ctx.r[11] = 0x06031F9E;
    ctx.r[12] = kDownward64;
    ctx.r[13] = 0;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    // Fills frame offsets 4 to 11 on each call, ready for the hit test in common_tail.
    copy_table(ctx.r[15] + kHitCopy, kHitBlock, kHitBlockBytes);
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) return set_up(c, s);
    if (phase > 3) return leave(c);
    const u32 parent = parent_check(c, s);
    if (parent == 0) return;
    if (phase == 1) return closed(c, s, parent);
    if (phase == 2) return animating(c, s);
    firing(c, s, parent);
}

} // namespace p_stg_o
