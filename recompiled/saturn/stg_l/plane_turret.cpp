// The turret on the boss's background plane: it follows the plane, wakes on
// screen or on its variant's command byte, then fires aimed shots freely or
// on the variant's shared countdown, explodes unscored on a negative byte, and
// is worth 16,000 points shot down. Its sprite is a reserved record drawn at
// the plane's depth; its own position, 32.0 nearer, is what is hit and locked.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Phase 0 prepares the slot and its sprite record and goes on into the waiting step, which hands
// over to activate once the turret is commanded or seen; phase 2 handles firing and then always
// joins tail. There the order matters: the turret is placed, then the command byte can blow it up,
// then a hit can, and only a survivor is drawn. The command byte belongs to the variant and not to
// the slot, so a write by one turret is seen by others of the same variant.
Routine r_060E5B44{module, 0x060E5B44, f_060E5B44, 280};

namespace {
using namespace l_slot;

constexpr u32 kTurretKind = 119;
constexpr u32 kSizeByte = 16;
constexpr u32 kScreenX = 28;
constexpr u32 kScreenY = 30;
constexpr u32 kDepthOffset = 84;
constexpr u32 kVariant = 112; // signed halfword
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFireCountdown = 0x96;
constexpr u32 kPatterns = 0x060EFBC0;
constexpr u32 kHitPointsTable = 0x060ECB74;
constexpr u32 kHitReaction = 0x060ECC1C;
constexpr u32 kCommandedExplosion = 0x0602C69E;
constexpr u32 kShotDownExplosion = 0x0602C330;
constexpr u32 kLinkedEntry = 4;
constexpr u32 kEntryDepth = 32;
// This is -32.0 in 16.16 fixed point, and the bias below is -34.0.
constexpr u32 kNearer = 0xFFE00000;
constexpr u32 kDepthBias = 0xFFDE0000;
constexpr u32 kKillScore = 16000;
constexpr u32 kLockOnTarget = 0x20;
// The largest signed byte, so a shared countdown can start from 126 at most.
constexpr i32 kFreeFire = 127;

namespace at {
constexpr u32 kReserve = 0x0E;
constexpr u32 kOwnReset = 0x22;
constexpr u32 kSpriteReset = 0x2A;
constexpr u32 kHitPoints = 0x5C;
constexpr u32 kLink = 0x6E;
constexpr u32 kWaitPlace = 0x9A;
constexpr u32 kWaitProject = 0xA4;
constexpr u32 kWaitScreen = 0xAE;
constexpr u32 kWakeRandom = 0xC0;
constexpr u32 kWakeRemainder = 0xC8;
constexpr u32 kFreeShot = 0x106;
constexpr u32 kInterval = 0x110;
constexpr u32 kReloadRandom = 0x116;
constexpr u32 kReloadRemainder = 0x11E;
constexpr u32 kCountdownShot = 0x150;
constexpr u32 kPlace = 0x15C;
constexpr u32 kExplode = 0x17A;
constexpr u32 kHitTest = 0x188;
constexpr u32 kScore = 0x1AA;
constexpr u32 kShotDown = 0x1B6;
constexpr u32 kDraw = 0x1E0;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x1F8, 0x200, 5);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

u32 command_at(u32 s) {
    return boss_command::kTurretBytes + lds16(s + kVariant);
}

// Read with its sign: 0xFF is -1 and means explode, 0 holds fire, 1 to 126 count down and 127
// fires freely.
i32 command(u32 s) {
    return i32(i8(ld8(command_at(s))));
}

// The division helper takes its operands in r1 and r0, not as ordinary arguments, so both are set
// right before the call, and r0 only after the random call has returned.
u32 random_below_10(const OverlayCode& c, u32 random_jsr, u32 remainder_jsr) {
    c.ctx.r[1] = c.random(random_jsr);
    c.ctx.r[0] = 10;
    return c.call(p_mnk::f_060567B8, remainder_jsr);
}

void tail(const OverlayCode& c, u32 s) {
    c.run(0x154, 0x15C, 4);
    c.call(p_mnk::f_0601573C, at::kPlace, s);
    c.run(0x160, 0x16C, 7);
    // Checked before the hit test, so a commanded explosion gives no score and does not raise the
    // destroyed count.
    if (command(s) < 0) {
        c.run(0x16E, 0x17A, 4);
        c.call(p_mnk::f_06007EC8, at::kExplode, kCommandedExplosion, s);
        return leave(c);
    }
    c.run(0x17E, 0x188, 4);
    const u32 hit = c.call(p_mnk::f_06027A2E, at::kHitTest, s, kHitReaction);
    c.run(0x18C, 0x190, 3);
    if (i32(hit) < 0) {
        c.run(0x192, 0x1AA, 10);
        st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        c.run(0x1AE, 0x1B6, 4);
        c.call(p_mnk::f_06007EC8, at::kShotDown, kShotDownExplosion, s);
        return leave(c);
    }
    c.run(0x1BA, 0x1E0, 19);
    const u32 sprite = ld32(s + kPieces);
    c.ctx.r[13] = sprite;
    // The sprite takes x and y from the slot but its depth from the plane's list entry, because
    // the slot's own depth has been moved nearer.
    st32(sprite + 36, ld32(s + kX));
    st32(sprite + 40, ld32(s + kY));
    st32(sprite + 44, ld32(ld32(s + kListPointer) + kEntryDepth));
    c.call(p_mnk::f_0600EC4C, at::kDraw, sprite, kDepthBias);
    c.run(0x1E4, 0x1F6, 8);
    // The slot itself is not drawn, so its screen position is copied from the sprite record, after
    // the draw call.
    st16(s + kScreenX, ld16(c.ctx.r[13] + 12));
    st16(s + kScreenY, ld16(c.ctx.r[13] + 14));
    leave(c);
}

void active(const OverlayCode& c, u32 s) {
    c.run(0xDE, 0xEC, 7);
    const i32 k = command(s);
    if (k == kFreeFire) {
        c.run(0xEE, 0xFA, 6);
        const u32 before = ld8(s + kFireCountdown);
        st8(s + kFireCountdown, before - 1);
        // The value before the decrement decides, so a delay of n fires on frame n + 1. The wrap
        // from 0 to 255 is harmless because the reload below replaces it.
        if (before == 0) {
            c.run(0xFC, 0x106, 4);
            c.call(f_060E5AF6, at::kFreeShot, s);
            c.run(0x10A, 0x110, 3);
            // The base interval waits in r13 while the random part is fetched; tail loads r13 with
            // the sprite again before using it.
            c.ctx.r[13] = c.call(p_mnk::f_0602AF0C, at::kInterval, 32, 15);
            const u32 extra = random_below_10(c, at::kReloadRandom, at::kReloadRemainder);
            c.run(0x122, 0x128, 3);
            st8(s + kFireCountdown, c.ctx.r[13] + extra);
        }
        return tail(c, s);
    }
    c.run(0x12A, 0x132, 4);
    // Every active turret of the variant takes 1 off the same byte. With two of them a count of 60
    // lasts 30 frames, and only the one that brings it to 0 fires; after that the variant holds
    // fire until the byte is set again.
    if (k > 0) {
        c.run(0x134, 0x146, 9);
        const u32 left = ld8(command_at(s)) - 1;
        st8(command_at(s), left);
        if ((left & 0xFF) == 0) {
            c.run(0x148, 0x150, 3);
            c.call(f_060E5AF6, at::kCountdownShot, s);
        }
    }
    tail(c, s);
}

// This frame ends without a draw; firing and drawing begin with phase 2 on the next one.
void activate(const OverlayCode& c, u32 s) {
    c.run(0xB2, 0xC0, 6);
    st8(s + kCredit, kLockOnTarget);
    const u32 delay = random_below_10(c, at::kWakeRandom, at::kWakeRemainder);
    c.run(0xCC, 0xD6, 5);
    st8(s + kFireCountdown, delay);
    st8(s + kPhase, 2);
    leave(c);
}

void waiting(const OverlayCode& c, u32 s) {
    c.run(0x84, 0x92, 7);
    // Any nonzero command wakes the turret, even a negative one, which then makes it explode on
    // the next frame in tail.
    if (command(s) != 0) return activate(c, s);
    c.run(0x94, 0x9A, 3);
    c.call(p_mnk::f_0601573C, at::kWaitPlace, s);
    c.run(0x9E, 0xA4, 3);
    // The projection follows the placing and comes before the screen test, so the test judges this
    // frame's position. A result of -1 keeps the turret waiting and undrawn.
    c.call(p_mnk::f_0600C1F4, at::kWaitProject, s + kRecord);
    c.run(0xA8, 0xAE, 3);
    const u32 screen = c.call(p_mnk::f_060165E4, at::kWaitScreen, s);
    c.run(0xB0, 0xB0, 1);
    if (screen == 0xFFFFFFFF) return leave(c);
    activate(c, s);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x0A, 0x0E, 3);
    st8(s + kKind, kTurretKind);
    const u32 sprite = c.call(p_mnk::f_06017716, at::kReserve, s, 1);
    c.run(0x12, 0x16, 3);
    // Without a sprite record the turret gives its slot up here, before it is added to the count
    // of enemies that appeared.
    if (sprite == 0) {
        c.run(0x18, 0x1A, 2);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.ctx.r[13] = sprite;
    c.run(0x1C, 0x22, 3);
    c.call(f_060E1BDA, at::kOwnReset, s + kRecord);
    c.run(0x26, 0x2A, 2);
    c.call(f_060E1BDA, at::kSpriteReset, c.ctx.r[13]);
    c.run(0x2E, 0x5C, 24);
    // The table holds one halfword per variant, so variant 3 reads at +6.
    st16(c.ctx.r[13] + 4, ld16(kPatterns + 2 * lds16(s + kVariant)));
    st8(s + kHitMask, 2);
    st16(s + kHitShape, 1);
    st8(s + kCredit, 0);
    st8(s + kSizeByte, 32);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointsTable);
    c.run(0x60, 0x6E, 6);
    st32(s + kDepthOffset, kNearer);
    c.call(p_mnk::f_06015654, at::kLink, s, kLinkedEntry);
    c.run(0x72, 0x82, 8);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st8(s + kPhase, 1);
    waiting(c, s);
}
} // namespace

void f_060E5B44(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5B44);
    c.run(0x00, 0x08, 5);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        return set_up(c, s);
    case 1:
        return waiting(c, s);
    case 2:
        return active(c, s);
    default:
        // Phases above 2 do not fire but are still placed, hit and drawn.
        return tail(c, s);
    }
}

} // namespace p_stg_l
