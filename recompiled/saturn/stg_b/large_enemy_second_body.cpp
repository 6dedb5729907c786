// The large enemy's second body: its one-frame re-arming, the opening part's
// firing cycle, the last burst at low health, the countdown that ends it by
// itself, its destruction, and the movement and drawing of both phases.
#include "recompiled/saturn/stg_b/large_enemy.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b::large_enemy {
namespace {
using namespace large_slot;
using namespace large_record;
namespace ft = frame_table;

// Runs the second body from its arming to its end. Arming loads the counters once and steps the
// phase on; after that each frame takes the hit reaction first, then either the attack or the
// countdown, then the aim and the shared tail. The attack word is the switch: while non-zero the
// opener fires and is drawn, and once the last burst clears it the countdown runs. A destroying
// hit and an expired countdown both end in destruction, which skips the tail.
constexpr u32 kSecondScore = 10000;
constexpr u32 kFirstCount = 32;
constexpr u32 kRangeDistance = 0x600000;
constexpr u32 kOpenStep = 86;
// This is -86 in 16 bits, so closing runs the phase back at the pace of the opening.
constexpr u32 kCloseStep = 0xFFAA;
constexpr u32 kPhaseEnd = 5;
constexpr u32 kClosedPattern = 93;
constexpr u32 kOpenPattern = 97;
constexpr u32 kOpenPhase = 0x400;
constexpr u32 kWrapped = 0x060D6E68; // the phase step's wrap flag
constexpr u32 kEffectSpeed = 256;
constexpr u32 kEffectSpeedWord = 88;
constexpr u32 kDebrisSpeed = 896;
constexpr u32 kOpener = 4;

namespace at {
constexpr u32 kReloadRandom = 0xBDE;
constexpr u32 kHit = 0xC06;
constexpr u32 kScore = 0xC12;
constexpr u32 kWreckShots = 0xC1E;
constexpr u32 kDebris = 0xC3A;
constexpr u32 kSecondDebris = 0xC4A;
constexpr u32 kRelease = 0xC54;
constexpr u32 kHandOver = 0xC6A;
constexpr u32 kRange = 0xCAC;
constexpr u32 kOpening = 0xCC8;
constexpr u32 kFireAim = 0xD04;
constexpr u32 kFire = 0xD12;
constexpr u32 kClosing = 0xD36;
constexpr u32 kThreshold = 0xD8A;
constexpr u32 kLastPattern = 0xDA0;
constexpr u32 kLastBurst = 0xDB2;
constexpr u32 kEffect = 0xE06;
constexpr u32 kAim = 0xEB4;
constexpr u32 kMove = 0xED2;
constexpr u32 kVelocity = 0xEDA;
constexpr u32 kBodyPlace = 0xEE6;
constexpr u32 kSeatPlace = 0xEF0;
constexpr u32 kOpenerPlace = 0xEFA;
constexpr u32 kSideParts = 0xF02;
constexpr u32 kQueue = 0xF0C; // record 2, the body, the opener: 16 bytes apart
} // namespace at

// The opening part's picture from its phase word; on the wrap the step ends.
bool animate(const Frame& f, u32 jsr, u32 step) {
    const u32 opener = f.record(kOpener);
    const u32 whole = f.c.call(p_mnk::f_06031A92, jsr, f.s + kAnimPhase, step, kPhaseEnd);
    st16(opener + child_record::kPattern, whole + kClosedPattern);
    // The flag is a single global byte, so it is read straight after the call, before another
    // phase step can change it.
    return ld8(kWrapped) != 0;
}

// Step 0 waits for the range test to answer 1, step 1 opens, step 9 fires and step 25 closes. The
// default case only counts, which leaves seven frames between opening and firing and fifteen
// between firing and closing. The fire count is reloaded only at the end, so it stays 0 through
// the cycle.
void firing_cycle(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    const u32 opener = f.record(kOpener);
    switch (ld16(opener + kCycleStep)) {
    case 0:
        if (c.call(p_mnk::f_06045E40, at::kRange, s + kSprite, kRangeDistance, 0) == 1)
            st16(opener + kCycleStep, 1);
        break;
    case 1:
        if (animate(f, at::kOpening, kOpenStep)) {
            // animate has just stored a picture for the wrapped phase, so the open one is written
            // over it. The phase is set to where closing starts.
            st16(opener + child_record::kPattern, kOpenPattern);
            st16(s + kAnimPhase, kOpenPhase);
            st16(opener + kCycleStep, ld16(opener + kCycleStep) + 1);
        }
        break;
    case 9: {
        // The long belongs to the firing call. It is pushed before the aim call, stays on the
        // stack across it, and is dropped once after both.
        push(f.ctx(), kShotSlots);
        const u32 aim = c.call(p_mnk::f_06031B90, at::kFireAim, s + kSprite);
        c.call(p_mnk::f_060324A4, at::kFire, s, f.frame + ft::kSecondShots, aim, kVolleyFirstSlot);
        f.ctx().r[15] += 4;
        st16(opener + kCycleStep, ld16(opener + kCycleStep) + 1);
        break;
    }
    case 25:
        if (animate(f, at::kClosing, kCloseStep)) {
            st16(opener + child_record::kPattern, kClosedPattern);
            st16(opener + kCycleStep, 0);
            st16(s + kAnimPhase, 0);
            st8(s + kFireCount, ld8(s + kFireReload));
        }
        break;
    default:
        st16(opener + kCycleStep, ld16(opener + kCycleStep) + 1);
        break;
    }
}

// The attack: the cycle runs when the fire count lets it, and the last
// burst ends the attack once the hit points are down to a sixth.
void attack(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    const u32 count = ld8(s + kFireCount);
    bool held = false;
    if (count != 0) {
        st8(s + kFireCount, count - 1);
        // A count of 2 drops to 1 and holds the cycle; a count of 1 drops to 0 and lets it run in
        // the same frame.
        held = u8(count - 1) != 0;
    }
    if (!held) firing_cycle(f);
    // With a table word of 60, arming gives 30 hit points and the last burst comes at 10 or fewer.
    const u32 sixth = c.divide(at::kThreshold, progress_word(kLargeHitPoints, 4), 6);
    if (i32(lds16(s + kHitPoints)) > i32(sixth)) return;
    c.call(p_mnk::f_060464A8, at::kLastPattern, s + kSprite, 2);
    // Ends the attack for good: from the next frame second_body counts down instead, so the burst
    // goes out once.
    st16(s + kAttackWord, 0);
    c.call(p_mnk::f_06031F9E, at::kLastBurst, s + kSprite, f.frame + ft::kLowHealthBurst, kShotFirstSlot,
           kShotSlots);
}

// Every eighth frame of the countdown an effect leaves the body backwards;
// true when the count has run out.
bool countdown(const Frame& f) {
    SH2Context& ctx = f.ctx();
    const u32 s = f.s;
    // Tested before the decrement, so a count of 32 gives effects at 32, 24, 16 and 8. It ends on
    // reaching 0, and arming never starts it there, which would wrap to 65535.
    if ((ld16(s + kFinalCount) & 7) == 0) {
        push(ctx, kShotSlots);
        push(ctx, kShotFirstSlot);
        push(ctx, 0);
        push(ctx, (lds16(s + kHeading) - 0x8000) & 0xFFFFFF00);
        const u32 effect = f.c.call(p_mnk::f_0603217A, at::kEffect, kEffectHandler, ld32(s + kX),
                                    ld32(s + kY), ld32(s + kZ));
        ctx.r[15] += 16;
        if (effect != 0) st16(effect + kEffectSpeedWord, kEffectSpeed);
    }
    const u32 left = ld16(s + kFinalCount) - 1;
    st16(s + kFinalCount, left);
    return u16(left) == 0;
}

// Adds to the destroyed total for both causes; the score is given only by the hit path in
// second_body. The slot passes to the wreck handler, so the answer is End::ret, which leaves the
// kind byte alone.
End destruction(const Frame& f) {
    const OverlayCode& c = f.c;
    SH2Context& ctx = f.ctx();
    const u32 s = f.s;
    c.call(p_mnk::f_06032014, at::kWreckShots, s + kSprite, f.frame + ft::kWreckShots, kShotFirstSlot,
           kShotSlots);
    st32(f.frame + 8, kDebrisSpeed);
    st32(f.frame + 16, 0);
    st32(f.frame + 12, 0);
    push(ctx, kShotSlots);
    c.call(p_mnk::f_0604E5F8, at::kDebris, s, f.frame + ft::kDebris, f.frame + 8, kShotFirstSlot);
    push(ctx, kShotSlots);
    c.call(p_mnk::f_0604E5F8, at::kSecondDebris, s, f.frame + ft::kSecondDebris, f.frame + 8, kShotFirstSlot);
    // Drops the longs of both debris calls together.
    ctx.r[15] += 8;
    c.call(p_mnk::f_0601788A, at::kRelease, s);
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    c.call(p_mnk::f_06007EC8, at::kHandOver, kWreckHandler, s);
    return End::ret;
}

void draw(const Frame& f, u32 rec, u32 jsr) {
    f.c.call(p_mnk::f_0600E6E6, jsr, rec);
    f.c.call(p_mnk::f_0602AA2A, jsr + 8, rec);
}

// Movement sets the velocities and the picture of record 2, so it runs before the placing and
// drawing. The opener is placed in any case but drawn only during the attack.
End second_tail(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    c.call(f_060E3B70, at::kMove, s);
    c.call(p_mnk::f_060163C2, at::kVelocity, s);
    c.call(p_mnk::f_06044B90, at::kBodyPlace, s, 2, 0, 0);
    c.call(p_mnk::f_06044C00, at::kSeatPlace, s, 3, 0, 0);
    c.call(p_mnk::f_06044B90, at::kOpenerPlace, s, kOpener, 0, 0);
    c.call(f_060E39F4, at::kSideParts, s);
    draw(f, f.record(2), at::kQueue);
    draw(f, s + kSprite, at::kQueue + 16);
    if (ld16(s + kAttackWord) != 0) draw(f, f.record(kOpener), at::kQueue + 32);
    return removal_test(f);
}
} // namespace

End second_body_arming(const Frame& f) {
    const u32 s = f.s;
    st16(f.record(kOpener) + kCycleStep, 0);
    st8(s + kFireReload, progress_word(kLargeSecondReloads, 5));
    st8(s + kFireCount, ld8(s + kFireReload));
    st16(s + kAnimPhase, 0);
    const i32 level = i32(progress_word(kLargeHitPoints, 4));
    // Halving rounds down, so a table word of 25 gives 12.
    st16(s + kHitPoints, u32(level / 2));
    // The random part is 0 to 15, so the countdown lasts 32 to 47 frames.
    st16(s + kFinalCount, (f.c.call(p_mnk::f_0605B91E, at::kReloadRandom) & 15) + kFirstCount);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return second_tail(f);
}

End second_body(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    if (c.call(p_mnk::f_06027D42, at::kHit, s, kLargeHitBlock) == kDestroyed) {
        c.call(p_mnk::f_0602A246, at::kScore, s, kSecondScore);
        return destruction(f);
    }
    // A leaving enemy neither attacks nor counts down, but the hit reaction above can still
    // destroy it.
    if ((ld16(s + kModeFlags) & 0xFF) != kLeaveMode) {
        if (ld16(s + kAttackWord) != 0) {
            attack(f);
        } else if (countdown(f)) {
            return destruction(f);
        }
    }
    // The aim goes straight into the heading, without the first body's limited turn.
    st16(s + kHeading, c.call(p_mnk::f_06031B90, at::kAim, s + kSprite));
    return second_tail(f);
}

} // namespace p_stg_b::large_enemy
