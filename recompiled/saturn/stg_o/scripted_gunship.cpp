// The scripted gunship of stage 3: it flies its movement script, fires the
// shot lists that its firing animation names while the script asks for
// fire, shows thrust sprites as its velocity changes, and dies in 61 frames
// of explosions before it becomes a large one. The stage's enemy tally
// counts it as it appears and when it is destroyed.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"
#include "recompiled/saturn/stg_o/stg_o_memory.h"

namespace p_stg_o {

// Runs one frame of the gunship by phase: 0 sets it up, 1 flies, 2 flies while the firing script
// plays, 4 counts through its death, and any other value returns at once. Phases 1 and 2 share a
// path: fly steps the script and moves the ship, the handler may change the phase, hit_step may
// replace that with 4, and common_tail draws. When fly returns false it has already freed the slot
// and restored the registers, so its caller must stop there. The offset fields carry the velocity
// from one common_tail to the next.
Routine r_060E4548{module, 0x060E4548, f_060E4548, 520};

namespace {
using namespace o_slot;

constexpr u32 kLiveKind = 0x94;
constexpr u32 kDyingKind = 0xFF;
constexpr u32 kGunshipColour = 0x2100;
constexpr u32 kFiringScript = 0x060ECB14;
constexpr u32 kShotLists = 0x060ECBD0;
constexpr u32 kThrustParts = 0x060ED408;
constexpr u32 kThrustSectors = 0x060ED458;
constexpr u32 kHitBlock = 0x060ED478;
constexpr u32 kGunshipPatterns = 0x060EF5B4;
constexpr u32 kMovementScripts = 0x060EF6BC;
constexpr u32 kSizedExplosion = 0x06032F98;
constexpr u32 kHitBlockBytes = 8;
// The first long keeps an explosion's slot while dying runs; the 8 bytes from kHitCopy on hold the
// hit block.
constexpr u32 kFrameBytes = 12;
constexpr u32 kHitCopy = 4;
constexpr u32 kScriptNumber = 112;
constexpr u32 kFlags = 116;
constexpr u32 kDying = 122;
constexpr u32 kThrustFrame = 126;
constexpr u32 kInterval = 151;
constexpr u32 kWeight = 158;
constexpr u32 kHitWork = 164; // six longs
constexpr u32 kLeaveBit = 1;
constexpr u32 kFireBit = 2;
constexpr u32 kKillScore = 5000;
constexpr u32 kDyingFrames = 60;
constexpr u32 kDyingSlots = 64;
constexpr u32 kFlashDepth = 0xFFF00000; // -16.0

namespace at {
constexpr u32 kAnimation = 0x80;
constexpr u32 kScriptStart = 0x90;
constexpr u32 kScriptFrame = 0xD6;
constexpr u32 kMove = 0xDE;
constexpr u32 kOffView = 0xEE;
constexpr u32 kRelease = 0xFA;
constexpr u32 kFireStep = 0x13E;
constexpr u32 kShots = 0x166;
constexpr u32 kHit = 0x176;
constexpr u32 kScore = 0x186;
constexpr u32 kDebris = 0x196;
constexpr u32 kDraw = 0x1E8;
constexpr u32 kThrust = 0x20A;
constexpr u32 kExplosion = 0x23E;
constexpr u32 kRandomX = 0x24C;
constexpr u32 kRandomY = 0x262;
constexpr u32 kBecome = 0x296;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x2B0, 0x2C2, 10);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[11] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void start(const OverlayCode& c, u32 s) {
    c.run(0x2A, 0x82, 60);
    st8(s + kKind, kLiveKind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kPatternTable, kGunshipPatterns);
    st16(s + kPattern, 1);
    st16(s + kSavedColour, kGunshipColour);
    st16(s + kColour, kGunshipColour);
    st8(s + kHitClass, 0xC4);
    st8(s + kCredit, 0x20);
    st16(s + kHitShape, 41);
    st8(s + kLockOns, 0);
    st8(s + kFlash, 0);
    st8(s + kSize, 60);
    st16(s + kDurability, 60);
    st16(s + kWeight, 0x500);
    st32(s + kOffsetX, 0);
    st32(s + kOffsetY, 0);
    st32(s + kOffsetZ, 0);
    for (u32 i = 0; i < 24; i += 4)
        st32(s + kHitWork + i, 0);
    c.call(p_mnk::f_0601617C, at::kAnimation, s + kRecord, kFiringScript);
    c.run(0x84, 0x92, 7);
    // The script number is a signed index into a table of 4-byte addresses, so number 3 reads the
    // entry at offset 12.
    c.call(p_mnk::f_06034380, at::kScriptStart, s, ld32(kMovementScripts + 4 * lds16(s + kScriptNumber)));
    c.run(0x94, 0xC6, 30);
    // Cleared after the script call, so nothing that call leaves in the flags reaches the first
    // cruise frame. The zero countdown below lets the first fire request act at once.
    st16(s + kFlags, 0);
    st8(s + kCountdown, 0);
    st8(s + kInterval, ld16(kIntervalTable + 2 * (ld32(p_mnk::kGameProgress) >> 5)));
    st8(s + kPhase, 1);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    leave(c);
}

// The script's frame, the move and the leave test; false when it left.
bool fly(const OverlayCode& c, u32 s) {
    c.run(0xC8, 0xD8, 6);
    c.call(p_mnk::f_060344D4, at::kScriptFrame, s);
    c.run(0xDA, 0xE0, 3);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    c.run(0xE2, 0xE8, 5);
    // Two conditions must hold before the slot is given up: the leave bit is set and f_0603171E
    // returns nonzero. A gunship that goes this way is not added to the destroyed count.
    if ((ld16(s + kFlags) & kLeaveBit) == 0) return true;
    c.run(0xEA, 0xF0, 3);
    if (c.call(p_mnk::f_0603171E, at::kOffView, s) == 0) return true;
    c.run(0xF2, 0xFC, 3);
    c.call(p_mnk::f_0601788A, at::kRelease, s);
    c.run(0xFE, 0x102, 3);
    st8(s + kKind, 0);
    leave(c);
    return false;
}

void hit_step(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x16C, 0x178, 6);
    if (c.call(p_mnk::f_06027A2E, at::kHit, s, ctx.r[15] + kHitCopy) != 0xFFFFFFFF) return;
    c.run(0x17A, 0x188, 6);
    // The score and debris calls are made while the slot still has its live kind and position; the
    // stores that turn it into a dying one come after them.
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    c.run(0x18A, 0x198, 7);
    c.call(p_mnk::f_06031F9E, at::kDebris, s + kRecord, kDebrisList, kDebrisSlots, kDownward64);
    c.run(0x19A, 0x1CA, 30);
    st16(s + kColour, ld16(s + kSavedColour));
    st8(s + kCredit, 0);
    st8(s + kHitClass, 0);
    st8(s + kKind, kDyingKind);
    // The handlers call hit_step after choosing their own phase, so this 4 stands. Phase 4 runs
    // neither fly nor hit_step, which keeps the score and the destroyed count to one per gunship.
    st8(s + kPhase, 4);
    st16(s + kDying, 0);
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
}

// The body drawn and the thrust sprites chosen by the change of velocity
// since the last call, which +76 and +80 carry across calls.
void common_tail(const OverlayCode& c, u32 s) {
    c.run(0x1CC, 0x1EA, 14);
    // A signed 16.16 comparison: above -16.0 the top four bits of the colour are cleared, so
    // 0x2100 becomes 0x0100. The saved colour keeps them.
    if (i32(ld32(s + kZ)) > i32(kFlashDepth)) st16(s + kColour, ld16(s + kColour) & 0x0FFF);
    c.call(p_mnk::f_0600E6E6, at::kDraw, s + kRecord);
    c.run(0x1EC, 0x20C, 18);
    // The offsets arrive holding minus the previous velocity, so adding the present one leaves the
    // change: -3 + 5 = 2. After start they are 0, and the first call passes on the whole velocity.
    st32(s + kOffsetX, ld32(s + kOffsetX) + ld32(s + kVelocityX));
    st32(s + kOffsetY, ld32(s + kOffsetY) + ld32(s + kVelocityY));
    c.call(p_mnk::f_06030D94, at::kThrust, s + kRecord, kThrustSectors, kThrustParts, s + kThrustFrame);
    c.run(0x20E, 0x222, 12);
    // Must come after the thrust call, which still needs the change in these two fields.
    st32(s + kOffsetX, 0 - ld32(s + kVelocityX));
    st32(s + kOffsetY, 0 - ld32(s + kVelocityY));
    leave(c);
}

void cruise(const OverlayCode& c, u32 s) {
    if (!fly(c, s)) return;
    c.run(0x104, 0x122, 14);
    if ((ld16(s + kFlags) & kFireBit) != 0) {
        // The countdown moves only on frames where the fire bit is set. A value of 2 starts the
        // firing phase on the second such frame; 0 and 1 both start it on the present one.
        const u32 countdown = ld8(s + kCountdown);
        if (countdown == 0) {
            st8(s + kPhase, 2);
        } else {
            st8(s + kCountdown, countdown - 1);
            if (u8(countdown - 1) == 0) st8(s + kPhase, 2);
        }
    }
    hit_step(c, s);
    common_tail(c, s);
}

void firing(const OverlayCode& c, u32 s) {
    if (!fly(c, s)) return;
    c.run(0x124, 0x140, 4);
    const u32 v = c.call(p_mnk::f_0601612A, at::kFireStep, s + kRecord);
    c.run(0x142, 0x146, 3);
    // A negative step ends the firing phase. Otherwise the low five bits name a shot list, and 0
    // there means no shot on this frame.
    if (i32(v) < 0) {
        c.run(0x148, 0x14C, 3);
        st8(s + kPhase, 1);
    } else if ((v & 31) != 0) {
        c.run(0x14E, 0x168, 14);
        // List numbers start at 1 and the lists are 12 bytes apart: number 3 gives offset 24. The
        // byte mask makes numbers 1 to 22 distinct (22 gives 252), while 23 would wrap from 264 to
        // 8.
        const u32 list = kShotLists + ((12 * ((v & 31) - 1)) & 0xFF);
        c.call(p_mnk::f_06032014, at::kShots, s + kRecord, list, kShotSlots, kDownward64);
    }
    hit_step(c, s);
    common_tail(c, s);
}

void dying(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x224, 0x232, 7);
    // True on counts 0, 4, 8 and so on up to 60, which makes 16 attempts at an explosion. The call
    // that finds 60 makes the last one, raises the count to 61 and goes on to the change below
    // instead of the common tail.
    if ((ld16(s + kDying) & 3) == 0) {
        c.run(0x234, 0x240, 6);
        const u32 e = c.call(p_mnk::f_06007CEC, at::kExplosion, kSizedExplosion, kDebrisSlots, kDyingSlots);
        c.run(0x242, 0x24E, 6);
        st32(ctx.r[15], e);
        // With no slot to be had, this explosion is skipped and the count still advances, so the
        // length of the death does not depend on free slots.
        if (e != 0) {
            const u32 rx = c.random(at::kRandomX);
            c.run(0x250, 0x264, 12);
            // In 16.16 the mask gives 0 to just under 64 and the constant is -32.0, so the
            // explosion lies within 32 units to either side.
            st32(e + kX, ld32(s + kX) + (rx & 0x003FFFFF) + 0xFFE00000);
            const u32 ry = c.random(at::kRandomY);
            c.run(0x266, 0x282, 16);
            const u32 shown = ld32(ctx.r[15]);
            // Here the mask spans 128 and the constant is -80.0, giving a range from -80 to just
            // under +48.
            st32(shown + kY, ld32(s + kY) + (ry & 0x007FFFFF) + 0xFFB00000);
            st32(shown + kZ, ld32(s + kZ));
            // Offset 112 of the explosion's slot, not the gunship's own script number.
            st16(shown + kScriptNumber, 0x100);
        }
    }
    c.run(0x284, 0x294, 8);
    const u32 count = ld16(s + kDying) + 1;
    st16(s + kDying, count);
    if (i32(exts16(count)) <= i32(kDyingFrames)) return common_tail(c, s);
    c.call(p_mnk::f_06007EC8, at::kBecome, kSizedExplosion, s);
    c.run(0x298, 0x2AE, 10);
    // Set after f_06007EC8 has changed the slot, so that the call cannot overwrite these two
    // values.
    st16(s + kSecondScale, 0x300);
    st16(s + kHeading, 0);
    leave(c);
}
} // namespace

void f_060E4548(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4548);
    c.run(0x00, 0x28, 26);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    copy_table(ctx.r[15] + kHitCopy, kHitBlock, kHitBlockBytes);
    switch (ld8(s + kPhase)) {
    case 0:
        return start(c, s);
    case 1:
        return cruise(c, s);
    case 2:
        return firing(c, s);
    case 4:
        return dying(c, s);
    default:
        return leave(c);
    }
}

} // namespace p_stg_o
