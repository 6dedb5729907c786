// The aimed burst gun part (kind 125): rides on its parent and, on its
// controller's burst word, opens, becomes a lock-on target and fires aimed
// shots from eight muzzle positions in turn, a counted burst or for as long
// as the word stays negative. Destroyed, or told by its controller's phase
// 14, it burns for 90 frames throwing fragments and then explodes; only a
// part destroyed by damage scores.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

// Runs one frame of the gun part: places it on its parent, then acts by phase. After set-up it
// goes through opening, burst, closing and idle, and the controller's burst word starts the round
// again. Most phases end in hit_tail(), which runs last so that a change to burning overrides any
// phase chosen earlier in the frame. Shots are built in one fixed list in memory, rewritten for
// each shot. Burning is final and ends by giving the slot another handler.
Routine r_060E29B0{module, 0x060E29B0, f_060E29B0, 411};

namespace {
constexpr u32 kKindByte = 125;
constexpr u32 kPattern = 20;
constexpr u32 kDistance = 118, kDirection = 120, kShotsLeft = 122, kShotCounter = 124;
constexpr u32 kBurnCountdown = 126, kFragmentDelay = 128;
constexpr u32 kHitShape = 142, kHitPoints = 146, kWeight = 158;
constexpr u32 kControllerPhase = 2, kBurstWord = 122;
constexpr u32 kBreakAll = 14;
constexpr u32 kLossFlag = 0x40;
constexpr u32 kLockOnTarget = 32;
constexpr u32 kBurnFrames = 90;
constexpr u32 kScore = 30000;

constexpr u32 kHitPointTable = 0x060E5B40;
constexpr u32 kFireIntervals = 0x060E5BA0;
constexpr u32 kStartScript = 0x060E67FC;
constexpr u32 kEndScript = 0x060E6818;
constexpr u32 kMuzzles = 0x060E655C;  // 8 (x, y) word pairs
constexpr u32 kHeadings = 0x060E657C; // 2 words
constexpr u32 kShotList = 0x060E81D4;
constexpr u32 kFragment = 0x060E6904;
constexpr u32 kHitBlock = 0x060E5C48;
constexpr u32 kExplosionPieces = 0x0606FB18;
constexpr u32 kExplosionHandler = 0x0602C330;
constexpr u32 kShotFirstSlot = 0x100, kShotSlots = 0x80;
constexpr u32 kFragmentFirstSlot = 0x140, kFragmentSlots = 64;

// kIdleImmune is entered from set-up alone and skips the hit test; closing returns to kIdle, so
// once the part has opened it can be hit even at rest.
enum Phase : u32 { kSetUp, kIdleImmune, kIdle, kOpening, kOpenBurst, kCountedBurst, kClosing, kBurning };

// Where the handler's calls return to, from its entry.
namespace at {
constexpr u32 kPlace = 0x0E, kHitPointsSet = 0x26, kClear = 0x2E, kCommon = 0x36;
constexpr u32 kStartIdle = 0x80, kStartWaiting = 0x9C, kStep = 0xB0, kInterval = 0xE4, kEnd = 0xF6;
constexpr u32 kFireTimer = 0x10A, kAim = 0x11C, kTurn = 0x14A, kShot = 0x15A;
constexpr u32 kHit = 0x1A8, kScoreCall = 0x1E6, kPieces = 0x20A, kFragmentCall = 0x232, kRandom = 0x24A;
} // namespace at

// Works on the slot at address s. The methods that end a frame call leave() exactly once, and
// nothing may use the emulated stack after that.
struct Part {
    const OverlayCode& c;
    u32 s;

    u32 parent() const { return ld32(s + part::kParent); }
    u32 controller() const { return ld32(s + part::kController); }
    void phase(u32 p) const { st8(s + part::kPhase, p); }
    void script(u32 script, u32 jsr) const { c.call(p_mnk::f_0601617C, jsr, s + 16, script); }
    u32 step() const { return c.call(p_mnk::f_0601612A, at::kStep, s + 16); }

    void leave() const {
        SH2Context& ctx = c.ctx;
        // Pops in the reverse of the handler's push order, r14, r13, PR; the two must be changed
        // together.
        ctx.pr = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
    }
    // The part's sprite on its parent's, as a tail call.
    void draw() const {
        SH2Context& ctx = c.ctx;
        const u32 p = parent();
        leave();
        ctx.r[4] = p + 16;
        ctx.r[5] = s + 16;
        ctx.r[6] = 0;
        branch_poll(ctx, c.tm);
        jump(ctx, p_mnk::f_0600F0B0);
    }
    // The hit reaction; destroyed, or the controller breaking its parts, the
    // part starts burning and tells the controller.
    void hit_tail() const {
        const u32 r = c.call(p_mnk::f_06027A2E, at::kHit, s, kHitBlock);
        if (i32(r) < 0 || ld8(controller() + kControllerPhase) == kBreakAll) {
            const u32 flags = controller() + part::kLossFlags;
            // Only this part's bit is added, since the word may hold other bits that must survive.
            st16(flags, ld16(flags) | kLossFlag);
            phase(kBurning);
            st16(s + kBurnCountdown, kBurnFrames);
            st16(s + kFragmentDelay, 0);
            st16(s + part::kColour, ld16(s + part::kBaseColour));
            // Hit points of exactly 0 tell destruction by damage from a break ordered by the
            // controller, which leaves points over and so earns nothing.
            if (lds16(s + kHitPoints) == 0) c.call(p_mnk::f_0602A246, at::kScoreCall, s, kScore);
        }
        draw();
    }
    void set_up() const {
        st8(s + part::kKind, kKindByte);
        c.call(p_mnk::f_0602AE7C, at::kHitPointsSet, s, kHitPointTable);
        c.call(p_mnk::f_0602AD64, at::kClear, s);
        c.ctx.r[4] = s;
        c.ctx.r[5] = parent();
        branch_poll(c.ctx, c.tm);
        call(c.ctx, f_060E21B0, c.base + at::kCommon);
        // These follow the shared set-up call, so they stand whatever values it wrote to the same
        // fields.
        st16(s + kPattern, 4);
        st16(s + part::kColour, 0x200);
        st16(s + part::kBaseColour, 0x200);
        st16(s + kHitShape, 13);
        st16(s + kWeight, 0x1000);
        phase(kIdleImmune);
        leave();
        rts(c.ctx);
    }
    // The start animation over: a lock-on target, then the burst the
    // controller's word asks for, or straight to the end animation.
    void opened() const {
        st8(s + part::kLockFlags, kLockOnTarget);
        // The word is read when the opening ends, not when it began: if it has gone back to 0 by
        // then, the part closes without a shot.
        const i32 burst = i32(lds16(controller() + kBurstWord));
        if (burst == 0) {
            script(kEndScript, at::kEnd);
            phase(kClosing);
            return;
        }
        if (burst > 0) {
            // fire() takes one off after each shot and stops below 0, so a word of 3 counts 2, 1,
            // 0, -1 and gives four shots.
            st16(s + kShotsLeft, u32(burst));
            phase(kCountedBurst);
        } else {
            phase(kOpenBurst);
        }
        c.call(p_mnk::f_0602AEAA, at::kInterval, s, kFireIntervals);
    }
    void fire() const {
        c.call(p_mnk::f_0602B0E8, at::kAim, s + part::kX, s + kDistance, s + kDirection);
        const u32 k = ld16(s + kShotCounter);
        st16(s + kShotCounter, k + 1);
        // The low three bits pick the muzzle and the lowest bit the heading: count 13 uses muzzle
        // 5 and heading 1. The count is not reset between bursts, so the next burst goes on from
        // the following muzzle.
        st16(kShotList + 4, ld16(kMuzzles + 4 * (k & 7)));
        st16(kShotList + 6, ld16(kMuzzles + 4 * (k & 7) + 2));
        st16(kShotList + 10, ld16(kHeadings + 2 * (k & 1)));
        // Turns the muzzle offset in the list by the parent's heading, which is why the offset is
        // copied from the table again for each shot.
        c.call(p_mnk::f_06015AE6, at::kTurn, kShotList + 4, lds16(parent() + part::kHeading));
        c.call(p_mnk::f_060320C0, at::kShot, s + 16, kShotList, kShotFirstSlot, kShotSlots);
        bool done;
        if (ld8(s + part::kPhase) == kOpenBurst) {
            // An open burst ends on exactly 0; a word that turns positive keeps it firing. The
            // test comes after the shot, so one more shot leaves after the word is cleared.
            done = lds16(controller() + kBurstWord) == 0;
        } else {
            st16(s + kShotsLeft, ld16(s + kShotsLeft) - 1);
            done = i32(lds16(s + kShotsLeft)) < 0;
        }
        if (done) {
            script(kEndScript, at::kEnd);
            phase(kClosing);
        }
    }
    void burn() const {
        const u32 countdown = lds16(s + kBurnCountdown);
        st16(s + kBurnCountdown, countdown - 1);
        // The old value is tested: 90 down to 1 are the burning frames, and the explosion comes on
        // the one after them.
        if (countdown == 0) {
            c.call(p_mnk::f_06031F9E, at::kPieces, s + 16, kExplosionPieces, kFragmentFirstSlot,
                   kFragmentSlots);
            leave();
            // The slot itself is handed on with a new handler, so this part's code does not run
            // for it again.
            c.ctx.r[4] = kExplosionHandler;
            c.ctx.r[5] = s;
            branch_poll(c.ctx, c.tm);
            jump(c.ctx, p_mnk::f_06007EC8);
            return;
        }
        const u32 delay = lds16(s + kFragmentDelay);
        st16(s + kFragmentDelay, delay - 1);
        if (delay == 0) {
            const u32 fragment = c.call(p_mnk::f_0602B58E, at::kFragmentCall, s + 16, kFragment,
                                        kFragmentFirstSlot, kFragmentSlots);
            // With no fragment made, the result is 0 and must not be written through.
            if (fragment != 0) {
                // The fragment is stopped, so it stays where it was thrown while the part rides
                // on.
                st32(fragment + part::kVelocityZ, 0);
                st32(fragment + part::kVelocityY, 0);
                st32(fragment + part::kVelocityX, 0);
            }
            // A draw of 0 to 7 puts the next fragment one to eight frames ahead.
            st16(s + kFragmentDelay, c.call(p_mnk::f_0605B91E, at::kRandom) & 7);
        }
        draw();
    }
};
} // namespace

void f_060E29B0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E29B0);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    const Part p{c, ctx.r[14] = ctx.r[4]};
    // All ones from the placing call frees the slot by clearing its kind, and the frame ends
    // without drawing.
    if (c.call(p_mnk::f_06015D48, at::kPlace, p.s) == 0xFFFFFFFFu) {
        st8(p.s + part::kKind, 0);
        p.leave();
        return rts(ctx);
    }
    switch (ld8(p.s + part::kPhase)) {
    case kSetUp:
        return p.set_up();
    case kIdleImmune:
        // Any value but 0 starts the opening; its sign matters only later, in opened().
        if (lds16(p.controller() + kBurstWord) != 0) {
            p.script(kStartScript, at::kStartIdle);
            p.phase(kOpening);
        }
        // Ends in draw() instead of hit_tail(), so in this phase neither hits nor the controller's
        // phase 14 can set the part burning.
        return p.draw();
    case kIdle:
        if (lds16(p.controller() + kBurstWord) != 0) {
            p.script(kStartScript, at::kStartWaiting);
            p.phase(kOpening);
        }
        return p.hit_tail();
    case kOpening:
        // A negative step means the animation script is over. Until then the part is still open to
        // hits but not yet a lock-on target on its first opening.
        if (i32(p.step()) < 0) p.opened();
        return p.hit_tail();
    case kOpenBurst:
    case kCountedBurst:
        if (c.call(p_mnk::f_0602B56C, at::kFireTimer, p.s) == 0) p.fire();
        return p.hit_tail();
    case kClosing:
        if (i32(p.step()) < 0) {
            // The lock-on flag set in opened() stays up through the burst and the closing
            // animation, and falls only here.
            st8(p.s + part::kLockFlags, 0);
            p.phase(kIdle);
        }
        return p.hit_tail();
    case kBurning:
        return p.burn();
    default:
        return p.hit_tail();
    }
}

} // namespace p_stg_c
