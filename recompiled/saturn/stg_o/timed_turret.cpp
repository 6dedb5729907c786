// The turret with timed openings on a turning stage 3 parent: closed until
// the parent allows openings and the frame counter reaches its own time
// slot, then it opens, fires one burst of linked shots and closes again. It
// can be hit only while open or moving, scores 5,000 points, and reports
// itself alive to the parent every frame it lives on.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"
#include "recompiled/saturn/stg_o/stg_o_memory.h"

namespace p_stg_o {

Routine r_060E3DA2{module, 0x060E3DA2, f_060E3DA2, 350};

namespace {
using namespace o_slot;

constexpr u32 kTimedKind = 0x99;
constexpr u32 kTimedColour = 0x0100;
constexpr u32 kScript = 0x060EC11E;
constexpr u32 kOtherScript = 0x060EC0DA;
constexpr u32 kShotList = 0x060ED378;
constexpr u32 kOtherShotList = 0x060ED360;
constexpr u32 kBurstTable = 0x060ED350;
constexpr u32 kHitBlock = 0x060ED390;
constexpr u32 kHitBlockBytes = 8;
constexpr u32 kFrameBytes = 12;
constexpr u32 kHitCopy = 4;
constexpr u32 kAnimationFlags = 19;
constexpr u32 kDepthBias = 32;
constexpr u32 kVariant = 112;
constexpr u32 kTimeSlot = 114;
constexpr u32 kBurstLeft = 124;
constexpr u32 kOpenAllowed = 0x0002;
constexpr u32 kAliveMark = 0x0200;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kFirstShotDelay = 5;
constexpr u32 kShotGap = 12;
constexpr u32 kKillScore = 5000;

namespace at {
constexpr u32 kDurability = 0x6C;
constexpr u32 kScript = 0x90;
constexpr u32 kFirstStep = 0x98;
constexpr u32 kMarkParent = 0xA0;
constexpr u32 kFollow = 0xBA;
constexpr u32 kClosedDraw = 0x112;
constexpr u32 kOpenStep = 0x128;
constexpr u32 kPermission = 0x174;
constexpr u32 kShots = 0x194;
constexpr u32 kCloseStep = 0x1C0;
constexpr u32 kHit = 0x1E0;
constexpr u32 kScore = 0x1F0;
constexpr u32 kDebris = 0x1FE;
constexpr u32 kExplode = 0x208;
constexpr u32 kDraw = 0x222;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x230, 0x244, 11);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void explode(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1F4, 0x1FC, 5);
    ctx.r[4] = s + kRecord;
    ctx.r[5] = kDebrisList;
    ctx.r[6] = ctx.r[9];
    ctx.r[7] = ctx.r[12];
    polled_call(ctx, c.tm, p_mnk::f_06031F9E, c.base + at::kDebris + 4); // the routine r10 holds
    c.run(0x202, 0x20A, 5);
    c.call(p_mnk::f_06007EC8, at::kExplode, ctx.r[8], s);
    leave(c);
}

void mark(u32 parent) {
    st16(parent + kCommand, ld16(parent + kCommand) | kAliveMark);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x3A, 0x6E, 40);
    const u32 zero = c.ctx.r[13];
    st8(s + kKind, kTimedKind);
    st16(s + kDrawFlags, 0x0080);
    st32(s + kPatternTable, kTurretPatterns);
    st16(s + kPattern, zero);
    st16(s + kSavedColour, kTimedColour);
    st16(s + kColour, kTimedColour);
    st8(s + kHitClass, c.ctx.r[11]);
    st8(s + kCredit, zero);
    st16(s + kHitShape, zero);
    st8(s + kLockOns, zero);
    st8(s + kFlash, zero);
    st8(s + kSize, zero);
    c.call(p_mnk::f_0602AE7C, at::kDurability, s, kDurabilityTable);
    c.run(0x70, 0x92, 16);
    st16(s + kSecondScale, 0x0100);
    st16(s + kTimeSlot, u32(i32(lds16(s + kHeading)) >> 8));
    const u32 script = ld16(s + kVariant) != 0 ? kOtherScript : kScript;
    c.call(p_mnk::f_0601617C, at::kScript, s + kRecord, script);
    c.run(0x94, 0x9A, 3);
    c.call(p_mnk::f_0601612A, at::kFirstStep, s + kRecord);
    c.run(0x9C, 0xA2, 3);
    const u32 parent = c.call(p_mnk::f_060328FC, at::kMarkParent, s);
    c.run(0xA4, 0xAE, 6);
    if (parent != 0) mark(parent);
    st8(s + kPhase, 1);
    leave(c);
}

u32 parent_check(const OverlayCode& c, u32 s) {
    c.run(0xB2, 0xBC, 4);
    const u32 parent = c.call(p_mnk::f_060329FC, at::kFollow, s);
    c.run(0xBE, 0xC0, 2);
    if (parent == 0) {
        c.run(0x246, 0x248, 2);
        st8(s + kKind, c.ctx.r[13]);
        leave(c);
        return 0;
    }
    c.run(0xC2, 0xCA, 5);
    if (ld16(parent + kDurability) == 0) {
        explode(c, s);
        return 0;
    }
    c.ctx.r[11] = parent;
    return parent;
}

void depth_bias(u32 s) {
    st16(s + kDepthBias, ld16(s + kZ) - 32);
}

void common_tail(const OverlayCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    c.run(0x1D6, 0x1E2, 6);
    const u32 hit = c.call(p_mnk::f_06027A2E, at::kHit, s, ctx.r[15] + kHitCopy);
    c.run(0x1E4, 0x1E8, 3);
    if (hit == 0xFFFFFFFF) {
        c.run(0x1EA, 0x1F2, 4);
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        return explode(c, s);
    }
    c.run(0x20C, 0x224, 10);
    depth_bias(s);
    c.call(p_mnk::f_0600F1BC, at::kDraw, s + kRecord);
    c.run(0x226, 0x22E, 5);
    mark(parent);
    leave(c);
}

void closed(const OverlayCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    c.run(0xCC, 0xF0, 18);
    st32(ctx.r[15], parent);
    if ((ld16(parent + kCommand) & kOpenAllowed) != 0 &&
        (ld32(p_mnk::kFrameCounter) & 63) == lds16(s + kTimeSlot)) {
        st8(s + kCredit, kLockOnTarget);
        st8(s + kPhase, 2);
    }
    c.run(0xF2, 0x114, 14);
    st16(s + kColour, ld16(s + kSavedColour));
    depth_bias(s);
    c.call(p_mnk::f_0600F1BC, at::kClosedDraw, s + kRecord);
    c.run(0x116, 0x11E, 5);
    mark(ld32(ctx.r[15]));
    leave(c);
}

void opening(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0x120, 0x12A, 4);
    c.call(p_mnk::f_0601612A, at::kOpenStep, s + kRecord);
    c.run(0x12C, 0x130, 3);
    if (ld8(s + kAnimationFlags) != 0) {
        c.run(0x132, 0x15A, 22);
        st16(s + kBurstLeft, ld16(kBurstTable + 2 * (ld32(p_mnk::kGameProgress) >> 5)));
        st8(s + kCountdown, kFirstShotDelay);
        st8(s + kAnimationFlags, 0);
        st8(s + kPhase, 3);
    }
    common_tail(c, s, parent);
}

void firing(const OverlayCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    c.run(0x15C, 0x16A, 8);
    const u32 delay = ld8(s + kCountdown);
    if (delay != 0) {
        st8(s + kCountdown, delay - 1);
        if (u8(delay - 1) != 0) return common_tail(c, s, parent);
    }
    c.run(0x16C, 0x176, 4);
    if (c.call(p_mnk::f_06031C62, at::kPermission, s + kRecord) != 0) {
        c.run(0x178, 0x196, 14);
        const u32 list = ld16(s + kVariant) != 0 ? kOtherShotList : kShotList;
        push(ctx, ctx.r[12]);
        c.call(p_mnk::f_060324A4, at::kShots, s, list, lds16(s + kHeading), kShotSlots);
        ctx.r[15] += 4;
    }
    c.run(0x19A, 0x1B6, 14);
    const u32 left = ld16(s + kBurstLeft) - 1;
    st16(s + kBurstLeft, left);
    if (u16(left) == 0) {
        st8(s + kPhase, 4);
    } else {
        st8(s + kCountdown, kShotGap);
    }
    common_tail(c, s, parent);
}

void closing(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0x1B8, 0x1C2, 4);
    const u32 step = c.call(p_mnk::f_0601612A, at::kCloseStep, s + kRecord);
    c.run(0x1C4, 0x1D4, 8);
    if (step != 0) {
        st8(s + kCredit, 0);
        st8(s + kPhase, 1);
    }
    common_tail(c, s, parent);
}
} // namespace

void f_060E3DA2(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3DA2);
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
    ctx.r[9] = kDebrisSlots;
    ctx.r[10] = 0x06031F9E;
    ctx.r[11] = 2;
    ctx.r[12] = kDownward64;
    ctx.r[13] = 0;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    copy_table(ctx.r[15] + kHitCopy, kHitBlock, kHitBlockBytes);
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) return set_up(c, s);
    if (phase > 4) return leave(c);
    const u32 parent = parent_check(c, s);
    if (parent == 0) return;
    switch (phase) {
    case 1:
        return closed(c, s, parent);
    case 2:
        return opening(c, s, parent);
    case 3:
        return firing(c, s, parent);
    default:
        return closing(c, s, parent);
    }
}

} // namespace p_stg_o
