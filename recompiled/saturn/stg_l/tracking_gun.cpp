// The tracking gun in the scenery's linked frame: it opens when the large
// enemy starts its attack, turns toward the nearest player and fires one
// volley from its two muzzles each time the attack state rises to 2, and
// turns back, closes and leaves when the state returns to 0. Shot down it
// scores 50,000 points and burns, throwing fragments, before it becomes the
// main program's explosion; a negative state destroys it without score.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

namespace p_stg_l {

// Runs one step of a phase machine held in the slot's phase byte: 0 sets up, 1 waits, 2 opens, 3
// and 4 are the armed phases, 5 to 7 withdraw, 8 and 9 burn. An armed or turning gun ends its step
// in tail_a, which tests for hits, reads the attack state for destruction or retreat and picks the
// direction pattern; the other phases use tail_b, which just places and draws. Both go through
// draw to leave, which undoes the pushes made on entry, so each path has to reach leave exactly
// once.
Routine r_060E1E80{module, 0x060E1E80, f_060E1E80, 500};

namespace {
using namespace l_slot;

constexpr u32 kGunKind = 121;
constexpr u32 kBurningKind = 0xFF;
constexpr u32 kSizeByte = 16;
constexpr u32 kTimer = 18;
constexpr u32 kNormalColour = 102;
constexpr u32 kDistance = 118;
constexpr u32 kDirection = 120;
constexpr u32 kBurn = 122;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFragmentCountdown = 0x96;
constexpr u32 kHitPointsTable = 0x060ECB24;
constexpr u32 kHitReaction = 0x060ECBFC;
constexpr u32 kMuzzles = 0x060ED41C;
constexpr u32 kFragmentDescriptor = 0x060ED818;
constexpr u32 kOpenScript = 0x060EF502;
constexpr u32 kCloseScript = 0x060EF562;
constexpr u32 kVolley = 0x060F2F98;
constexpr u32 kExplosionHandler = 0x0602C330;
constexpr u32 kLinkedEntry = 4;
constexpr u32 kFirstDirectionPattern = 31;
constexpr u32 kBackHeading = 0xFFFF8000;
constexpr u32 kKillScore = 50000;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kDepthBias = 0xFFFE0000;
constexpr u32 kShotSlots = 256;
constexpr u32 kDownward64 = 0xFFFF8040;
constexpr u32 kDebrisSlots = 320;
constexpr u32 kDebrisCount = 64;

namespace at {
// Each of these is the offset handed to call or random for one call site, so a helper called from
// two places has two entries, as kPlaceA and kPlaceB show.
constexpr u32 kReset = 0x50;
constexpr u32 kLink = 0x5A;
constexpr u32 kHitPoints = 0x64;
constexpr u32 kOpen = 0xA6;
constexpr u32 kOpenFirst = 0xAE;
constexpr u32 kOpenRandom = 0xB4;
constexpr u32 kOpenStep = 0xD4;
constexpr u32 kVolleyShots = 0x19A;
constexpr u32 kNearest = 0x1B2;
constexpr u32 kTrack = 0x1C0;
constexpr u32 kBackTurn = 0x20E;
constexpr u32 kClose = 0x21E;
constexpr u32 kCloseFirst = 0x226;
constexpr u32 kCloseStep = 0x246;
constexpr u32 kOffScreen = 0x25A;
constexpr u32 kBurnRandom = 0x27A;
constexpr u32 kExplode = 0x2AA;
constexpr u32 kFragment = 0x2CE;
constexpr u32 kFragmentRandom = 0x2F0;
constexpr u32 kFragmentRemainder = 0x2FA;
constexpr u32 kPlaceA = 0x30A;
constexpr u32 kHitTest = 0x332;
constexpr u32 kScore = 0x35A;
constexpr u32 kPlaceB = 0x39A;
constexpr u32 kDraw = 0x3B6;
} // namespace at

// The return address was pushed last on entry, so it is popped first, and the 12 here has to match
// the 12 given to push_saved.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x3B8, 0x3C2, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

i32 attack_state() {
    return i32(ld32(kAttackState));
}

// A direction is 0x800 wide, and adding half of that rounds to the nearest one. Heading 0x8000 is
// -32768, plus 0x400 is -31744, which shifts and masks to 16; a heading just below a full turn
// wraps to 0.
u32 direction_step(u32 s) {
    return u32(i32(lds16(s + kHeading)) + 0x400) >> 11 & 31;
}

void draw(const OverlayCode& c, u32 s) {
    c.run(0x3A8, 0x3B8, 6);
    c.call(p_mnk::f_0600EC4C, at::kDraw, s + kRecord, kDepthBias);
    leave(c);
}

// The pattern is taken from the heading after the phase has turned the gun, so picture and heading
// agree when the next step reads both for a volley.
void tail_a(const OverlayCode& c, u32 s) {
    c.run(0x300, 0x30C, 5);
    c.call(p_mnk::f_0601573C, at::kPlaceA, s);
    c.run(0x30E, 0x324, 12);
    st16(s + kPattern, kFirstDirectionPattern + direction_step(s));
    bool destroyed = false;
    // With no hit points the hit test is skipped, and only a negative attack state can destroy the
    // gun.
    if (ld16(s + kHitPoints) != 0) {
        c.run(0x326, 0x334, 5);
        destroyed = i32(c.call(p_mnk::f_06027A2E, at::kHitTest, s, kHitReaction)) < 0;
        c.run(0x336, 0x33A, 3);
    }
    if (!destroyed) {
        c.run(0x33C, 0x344, 5);
        destroyed = attack_state() < 0;
    }
    if (!destroyed) {
        c.run(0x346, 0x34C, 4);
        if (attack_state() == 0) st8(s + kPhase, 5);
        return draw(c, s);
    }
    c.run(0x34E, 0x356, 5);
    // Both causes of destruction meet here. The state is read again, so a gun shot down while the
    // state is already negative earns nothing.
    if (attack_state() >= 0) {
        c.run(0x358, 0x35C, 4);
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    }
    c.run(0x35E, 0x384, 22);
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    st16(s + kColour, ld16(s + kNormalColour));
    st8(s + kCredit, 0);
    // The slot stays in use under another kind; phase 8 takes over at the next call, and this one
    // still draws the gun.
    st8(s + kKind, kBurningKind);
    st8(s + kPhase, 8);
    draw(c, s);
}

void tail_b(const OverlayCode& c, u32 s) {
    c.run(0x386, 0x39C, 5);
    c.call(p_mnk::f_0601573C, at::kPlaceB, s);
    c.run(0x39E, 0x3A6, 4);
    st16(s + kColour, ld16(s + kNormalColour));
    draw(c, s);
}

// The random value goes in r[1] and the divisor in r[0], because the helper takes its operands
// there and not as call arguments.
u32 random_below(const OverlayCode& c, u32 random_jsr, u32 remainder_jsr, u32 n) {
    const u32 r = c.random(random_jsr);
    c.ctx.r[1] = r;
    c.ctx.r[0] = n;
    return c.call(p_mnk::f_060567B8, remainder_jsr);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x42, 0x52, 8);
    st8(s + kKind, kGunKind);
    c.call(f_060E1BDA, at::kReset, s + kRecord);
    c.run(0x54, 0x5C, 4);
    c.call(p_mnk::f_06015654, at::kLink, s, kLinkedEntry);
    c.run(0x5E, 0x66, 4);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointsTable);
    c.run(0x68, 0x8E, 22);
    st16(s + kPattern, 10);
    st8(s + kSizeByte, 32);
    st8(s + kHitMask, 2);
    st16(s + kHitShape, 1);
    st8(s + kCredit, 0);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    // The caller falls through to the waiting phase, so a new gun is also placed and drawn, and
    // may start opening, in this same call.
    st8(s + kPhase, 1);
}

void waiting(const OverlayCode& c, u32 s) {
    c.run(0x90, 0x9A, 6);
    if (attack_state() == 0) return tail_b(c, s);
    c.run(0x9C, 0xA8, 5);
    c.call(p_mnk::f_0601617C, at::kOpen, s + kRecord, kOpenScript);
    c.run(0xAA, 0xB0, 3);
    c.call(p_mnk::f_0601612A, at::kOpenFirst, s + kRecord);
    c.run(0xB2, 0xB6, 3);
    const u32 r = c.random(at::kOpenRandom);
    c.run(0xB8, 0xC4, 7);
    // Stored after the script's first step, so that step can't overwrite it. The sum runs from 1
    // to 32 and is never 0: a random 0x3F gives 31 + 1.
    st8(s + kTimer, (r & 31) + 1);
    st8(s + kPhase, 2);
    tail_b(c, s);
}

void opening(const OverlayCode& c, u32 s) {
    c.run(0xC6, 0xD6, 5);
    // A result of 0 or more means the script is still running. The attack state isn't looked at
    // until the gun is open, when tail_a checks it in the same call.
    if (i32(c.call(p_mnk::f_0601612A, at::kOpenStep, s + kRecord)) >= 0) return tail_b(c, s);
    c.run(0xD8, 0xF0, 12);
    st16(s + kHeading, 0x8000);
    st8(s + kCredit, kLockOnTarget);
    st8(s + kPhase, 3);
    tail_a(c, s);
}

void volley(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x100, 0x184, 66);
    // Each direction has 8 bytes, an x and y halfword pair per muzzle. Pattern 47 less 31 is
    // direction 16, at offset 128. This relies on tail_a having set a direction pattern, which the
    // last opening step ensures.
    const u32 muzzle = kMuzzles + 8 * ((ld16(s + kPattern) - kFirstDirectionPattern) & 31);
    // The same rounding as direction_step, kept as a multiple of 8 in a circle of 256: heading
    // 0x8000 gives 0x80, which is direction 16 times 8. The shots so leave along the drawn
    // direction.
    const u32 angle = u32(i32(lds16(s + kHeading)) + 0x400) >> 8 & 0xF8;
    for (u32 k = 0; k < 2; k++) {
        const i32 x = i32(lds16(muzzle + 4 * k)), y = i32(lds16(muzzle + 4 * k + 2));
        const u32 entry = kVolley + 16 * k;
        // The muzzle offset is scaled by one and a half with the half rounded down, so 5 becomes 7
        // and -5 becomes -8.
        st16(entry + 4, u32(x + (x >> 1)));
        st16(entry + 6, u32(y + (y >> 1)));
        st16(entry + 10, angle);
    }
    // The fifth argument travels on the stack and is dropped right after the call; otherwise leave
    // would pop it as the return address.
    push(ctx, kDownward64);
    c.call(p_mnk::f_06032562, at::kVolleyShots, s, kVolley, 0, kShotSlots);
    ctx.r[15] += 4;
    c.run(0x19E, 0x1A2, 3);
    // Phase 4 holds fire until the state drops below 2, which is what limits each rise to one
    // volley.
    st8(s + kPhase, 4);
}

void tracking(const OverlayCode& c, u32 s) {
    c.run(0xF2, 0xFE, 6);
    // The volley comes before the turn, while heading and pattern still belong to the same
    // direction.
    if (attack_state() >= 2) volley(c, s);
    c.run(0x1A4, 0x1B4, 5);
    c.call(p_mnk::f_0602B0E8, at::kNearest, s + kX, s + kDistance, s + kDirection);
    c.run(0x1B6, 0x1C2, 5);
    c.call(p_mnk::f_0602B3C8, at::kTrack, s + kHeading, lds16(s + kDirection), 0x200);
    tail_a(c, s);
}

void after_volley(const OverlayCode& c, u32 s) {
    c.run(0x1C4, 0x1CE, 6);
    // The gun doesn't turn in this phase. If the state has gone all the way to 0, tail_a replaces
    // this 3 with 5.
    if (attack_state() < 2) st8(s + kPhase, 3);
    tail_a(c, s);
}

void turning_back(const OverlayCode& c, u32 s) {
    c.run(0x1D0, 0x210, 8);
    // A nonzero result means the gun is still turning, and it can be hit until it has finished.
    // The closing script starts only once it is back at 0x8000, the heading it opened with.
    if (c.call(p_mnk::f_0602B3C8, at::kBackTurn, s + kHeading, kBackHeading, 0x180) != 0) return tail_a(c, s);
    c.run(0x212, 0x220, 5);
    c.call(p_mnk::f_0601617C, at::kClose, s + kRecord, kCloseScript);
    c.run(0x222, 0x228, 3);
    c.call(p_mnk::f_0601612A, at::kCloseFirst, s + kRecord);
    c.run(0x22A, 0x234, 6);
    st8(s + kCredit, 0);
    st8(s + kPhase, 6);
    tail_b(c, s);
}

void leaving(const OverlayCode& c, u32 s) {
    c.run(0x24C, 0x25C, 4);
    if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) == 0xFFFFFFFF) {
        c.run(0x25E, 0x262, 2);
        // Kind 0 gives up the slot, yet tail_b still places and draws the gun this last time.
        st8(s + kKind, 0);
    }
    tail_b(c, s);
}

void closing(const OverlayCode& c, u32 s) {
    c.run(0x236, 0x248, 5);
    if (i32(c.call(p_mnk::f_0601612A, at::kCloseStep, s + kRecord)) < 0) {
        c.run(0x24A, 0x24A, 2);
        st8(s + kPhase, 7);
    }
    // The off-screen test runs during closing too, so a gun carried off the screen goes before its
    // script ends.
    leaving(c, s);
}

void burning(const OverlayCode& c, u32 s) {
    c.run(0x298, 0x2A0, 5);
    const u32 burn = ld16(s + kBurn);
    st16(s + kBurn, burn - 1);
    // The test uses the value from before the decrement. A start of 60 therefore burns for 61
    // calls, on the values 60 down to 0, and the next call makes the explosion without drawing the
    // gun.
    if (i16(burn) < 0) {
        c.run(0x2A2, 0x2AC, 4);
        c.call(p_mnk::f_06007EC8, at::kExplode, kExplosionHandler, s);
        return leave(c);
    }
    c.run(0x2AE, 0x2B8, 6);
    const u32 countdown = ld8(s + kFragmentCountdown);
    st8(s + kFragmentCountdown, countdown - 1);
    if (countdown != 0) return tail_b(c, s);
    c.run(0x2BA, 0x2D0, 8);
    const u32 fragment = c.call(p_mnk::f_0602B58E, at::kFragment, s + kRecord, kFragmentDescriptor,
                                kDebrisSlots, kDebrisCount);
    c.run(0x2D2, 0x2D6, 3);
    if (fragment != 0) {
        c.run(0x2D8, 0x2EA, 12);
        // The copy is skipped when no fragment was made, since it would write through address 0.
        for (u32 i = 0; i < 12; i += 4)
            st32(fragment + kVelocityX + i, ld32(kRestVector + i));
    }
    const u32 r = random_below(c, at::kFragmentRandom, at::kFragmentRemainder, 3);
    c.run(0x2FC, 0x2FE, 3);
    // This replaces the 255 left by decrementing 0. A remainder of 2 stores 5, so five calls pass
    // without a fragment and the sixth throws one.
    st8(s + kFragmentCountdown, r + 3);
    tail_b(c, s);
}

void burn_set_up(const OverlayCode& c, u32 s) {
    c.run(0x264, 0x27C, 10);
    st16(s + kColour, ld16(s + kNormalColour));
    const u32 r = c.random(at::kBurnRandom);
    c.run(0x27E, 0x296, 12);
    st16(s + kBurn, (r & 63) + 60);
    // Zero makes the first fragment fly in this very call, because the caller falls through to
    // burning.
    st8(s + kFragmentCountdown, 0);
    st8(s + kPhase, 9);
}
} // namespace

void f_060E1E80(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1E80);
    c.run(0x00, 0x1A, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = kAttackState;
    ctx.r[12] = 0;
    const u32 s = ctx.r[14];
    c.run(0x1C, 0x40, 16);
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        [[fallthrough]];
    case 1:
        return waiting(c, s);
    case 2:
        return opening(c, s);
    case 3:
        return tracking(c, s);
    case 4:
        return after_volley(c, s);
    case 5:
        return turning_back(c, s);
    case 6:
        return closing(c, s);
    case 7:
        return leaving(c, s);
    case 8:
        burn_set_up(c, s);
        [[fallthrough]];
    case 9:
        return burning(c, s);
    default:
        return tail_a(c, s);
    }
}

} // namespace p_stg_l
