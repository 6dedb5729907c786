// The rotating gun turret (kind 123): sits on a part of the large enemy,
// turns toward the nearer player and fires paired volleys once its
// controller is armed, spins and fires on the controller's negative mode
// word, and when destroyed scores, smokes, explodes and stays on its parent
// as a wreck.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_c/stg_c.h"
#include "recompiled/saturn/stg_c/stg_c_memory.h"

namespace p_stg_c {

// Runs one turret through its phase byte: wait for the controller, aim and fire, turn to a start
// angle, spin and fire, then smoke and remain as a wreck. The entry routine places the slot first,
// frees it if that fails, and otherwise dispatches on the phase. Aiming and spinning are followed
// by the hit step, which draws a surviving turret or starts the wreck. Orders arrive through the
// controller's mode word, and a loss goes back to the controller as a flag bit.
Routine r_060E229C{module, 0x060E229C, f_060E229C, 504};

namespace {
constexpr u32 kKindByte = 123;
constexpr u32 kPattern = 20, kFirstPattern = 16;
constexpr u32 kDistance = 118, kTarget = 120, kSmokeTimer = 122, kSmokeCount = 124, kSpinSpeed = 128;
constexpr u32 kHitShape = 0x8E, kWeight = 0x9E;
constexpr u32 kControllerPhase = 2, kMode = 124;
constexpr u32 kHold = 0x8000;
constexpr u32 kAimStep = 0x200, kSpinStartStep = 0x800;
constexpr u32 kScore = 10000;
constexpr u32 kVolleyAimed = 0xFFFFFF00, kVolleySpinning = 0;

constexpr u32 kFiringDistance = 0x060E5AC0;
constexpr u32 kHitPointTable = 0x060E5B30;
constexpr u32 kIntervalMode1 = 0x060E5B78, kIntervalMode2 = 0x060E5B80, kIntervalOther = 0x060E5B88,
              kIntervalMode3 = 0x060E5B90, kIntervalSpin = 0x060E6594;
constexpr u32 kHitBlock = 0x060E5C38;
constexpr u32 kSpinStart = 0x060E6580; // by pair bit
constexpr u32 kSpinSpeeds = 0x060E6584;
constexpr u32 kSmoke = 0x060E6928;

// kAiming and kAimingAgain run the same step; spinning hands back to the second, so the cycle is
// 2, 4, 5, 3, 4. A fatal hit in phases 2 to 5 leads to 6 and then 7.
enum Phase : u32 { kSetUp, kWaiting, kAiming, kAimingAgain, kToSpinStart, kSpinning, kSmoking, kWreck };

// Where the handler's calls return to, from its entry.
namespace at {
constexpr u32 kPlace = 0x0E, kHitPointsSet = 0x26, kClear = 0x2E, kCommon = 0x36, kArm = 0x7A;
constexpr u32 kAim = 0xB4, kTurn = 0xCC, kFireTimer = 0xF8, kVolley = 0x106, kRearm = 0x13C;
constexpr u32 kSpinTurn = 0x15A, kSpinInterval = 0x182, kSpinTimer = 0x1A6, kSpinDistance = 0x1B2,
              kSpinVolley = 0x1C8;
constexpr u32 kHit = 0x1D6, kScoreCall = 0x1EC, kCountDraw = 0x21A, kTimerDraw = 0x244, kPuff = 0x25A,
              kExplode = 0x290;
} // namespace at

// One signed word per 32 units of game progress: progress 70 gives row 2, read at byte offset 4.
u32 progress_word(u32 table) {
    return lds16(table + 2 * (ld32(p_mnk::kGameProgress) >> 5));
}

struct Turret {
    const OverlayCode& c;
    u32 s;

    u32 parent() const { return ld32(s + part::kParent); }
    u32 controller() const { return ld32(s + part::kController); }
    u32 pair() const { return ld16(s + part::kFlags) & 1; }
    i32 mode() const { return i32(lds16(controller() + kMode)); }
    void phase(u32 p) const { st8(s + part::kPhase, p); }

    void leave() const {
        SH2Context& ctx = c.ctx;
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
    }
    // Ends the handler with a jump instead of a call. The entry's two pushes are popped first, so
    // the drawing routine returns straight to the handler's caller; nothing that needs the frame
    // may follow.
    void draw() const {
        const u32 p = parent();
        leave();
        c.ctx.r[4] = p + 16;
        c.ctx.r[5] = s + 16;
        c.ctx.r[6] = 0;
        branch_poll(c.ctx, c.tm);
        jump(c.ctx, p_mnk::f_0600F0B0);
    }
    // The angle rounded to the nearest 1/32 turn picks the pattern.
    void draw_by_angle() const {
        // A sector is 0x800 wide and adding half of it rounds: 0x0BFF gives 1 and pattern 17,
        // 0x0C00 gives 2 and pattern 18. The mask wraps negative angles, so 0xFBFF gives 31 and
        // pattern 47.
        const u32 direction = u32(i32(lds16(s + part::kAim) + 0x400) >> 11) & 31;
        st16(s + kPattern, direction + kFirstPattern);
        draw();
    }
    void draw_wreck() const {
        st16(s + part::kColour, ld16(s + part::kBaseColour));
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
        st16(s + kPattern, kFirstPattern);
        st16(s + part::kColour, 0x700);
        st16(s + part::kBaseColour, 0x700);
        st16(s + kHitShape, 11);
        st16(s + kWeight, 0x800);
        // Keeps the pair bit, which later picks the spin direction, wreck pattern and loss flag,
        // and drops the hold bit with the rest.
        st16(s + part::kFlags, ld16(s + part::kFlags) & 1);
        phase(kWaiting);
        leave();
        rts(c.ctx);
    }
    void volley(u32 jsr, u32 parameter) const {
        c.ctx.r[4] = s;
        c.ctx.r[5] = parent();
        c.ctx.r[6] = parameter;
        branch_poll(c.ctx, c.tm);
        call(c.ctx, f_060E2228, c.base + jsr);
    }
    void aim() const {
        if (mode() < 0) {
            st16(s + kTarget, ld16(kSpinStart + 2 * pair()));
            phase(kToSpinStart);
            return;
        }
        if ((ld16(s + part::kFlags) & kHold) != 0) return;
        c.call(p_mnk::f_0602B0E8, at::kAim, s + part::kX, s + kDistance, s + kTarget);
        // Takes the parent's heading off, so the turret's own angle is kept relative to the parent
        // it sits on.
        st16(s + kTarget, ld16(s + kTarget) - ld16(parent() + part::kHeading));
        if (c.call(p_mnk::f_0602B358, at::kTurn, s + part::kAim, lds16(s + kTarget), kAimStep) != 0) return;
        const i32 m = mode();
        if (m == 0) return;
        // A target at exactly the row's distance is still too near. The timer call comes last, so
        // it is not reached while the turret is turning, in mode 0 or too close.
        if (!(i32(lds16(s + kDistance)) > i32(progress_word(kFiringDistance)))) return;
        if (c.call(p_mnk::f_0602B56C, at::kFireTimer, s) != 0) return;
        volley(at::kVolley, kVolleyAimed);
        const u32 table = m == 1   ? kIntervalMode1
                          : m == 2 ? kIntervalMode2
                          : m == 3 ? kIntervalMode3
                                   : kIntervalOther;
        c.call(p_mnk::f_0602AEAA, at::kRearm, s, table);
    }
    void to_spin_start() const {
        if (c.call(p_mnk::f_0602B358, at::kSpinTurn, s + part::kAim, lds16(s + kTarget), kSpinStartStep) != 0)
            return;
        const u32 speed = progress_word(kSpinSpeeds);
        // The two values of the pair bit spin in opposite directions: a speed of 0x300 is stored
        // as 0xFD00 for bit 1, and the 16-bit addition in spin() wraps it into a backward turn.
        st16(s + kSpinSpeed, pair() != 0 ? 0 - speed : speed);
        c.call(p_mnk::f_0602AEAA, at::kSpinInterval, s, kIntervalSpin);
        phase(kSpinning);
    }
    void spin() const {
        if (mode() >= 0) {
            phase(kAimingAgain);
            return;
        }
        st16(s + part::kAim, ld16(s + part::kAim) + ld16(s + kSpinSpeed));
        if (c.call(p_mnk::f_0602B56C, at::kSpinTimer, s) != 0) return;
        const u32 distance = c.call(p_mnk::f_0602B2A8, at::kSpinDistance, s);
        if (!(distance > progress_word(kFiringDistance))) return;
        volley(at::kSpinVolley, kVolleySpinning);
    }
    // Runs after the aiming or spinning step, so a fatal hit overrides whatever phase that step
    // chose. A result of zero or more means the turret stands and is drawn by its angle.
    void hit_step() const {
        if (i32(c.call(p_mnk::f_06027A2E, at::kHit, s, kHitBlock)) >= 0) return draw_by_angle();
        c.call(p_mnk::f_0602A246, at::kScoreCall, s, kScore);
        phase(kSmoking);
        st8(s + part::kLockFlags, 0);
        const u32 flags = controller() + part::kLossFlags;
        // Patterns 48 and 15 lie just outside the 16 to 47 used for angles. The loss bit is ORed
        // in, which leaves the other turret's bit in the controller intact.
        if (pair() != 0) {
            st16(s + kPattern, 48);
            st16(flags, ld16(flags) | 2);
        } else {
            st16(s + kPattern, 15);
            st16(flags, ld16(flags) | 1);
        }
        st16(s + kSmokeTimer, 0);
        // Gives 3 to 6. smoke() tests the count before the decrement takes effect, so a count of 3
        // yields four rounds, the last one with the explosion.
        st16(s + kSmokeCount, (c.call(p_mnk::f_0605B91E, at::kCountDraw) & 3) + 3);
        draw_wreck();
    }
    void smoke() const {
        // A timer of 2 waits two calls and acts on the third; the 0 set by hit_step() brings the
        // first round on the next call.
        const u32 timer = lds16(s + kSmokeTimer);
        st16(s + kSmokeTimer, timer - 1);
        if (timer != 0) return draw_wreck();
        st16(s + kSmokeTimer, c.call(p_mnk::f_0605B91E, at::kTimerDraw) & 3);
        const u32 puff = c.call(p_mnk::f_0602B58E, at::kPuff, s + 16, kSmoke, 0x140, 64);
        if (puff != 0) {
            st32(puff + part::kVelocityX, 0);
            st32(puff + part::kVelocityY, 0);
            st32(puff + part::kVelocityZ, 0);
        }
        const u32 count = lds16(s + kSmokeCount);
        st16(s + kSmokeCount, count - 1);
        if (count != 0) return draw_wreck();
        phase(kWreck);
        c.call(p_mnk::f_06031F9E, at::kExplode, s + 16, kExplosionShots, 0x140, 64);
        draw_wreck();
    }
};
} // namespace

void f_060E229C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E229C);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const Turret t{c, ctx.r[14] = ctx.r[4]};
    // Placement runs in every phase, wreck included; a failure frees the slot and skips the
    // drawing.
    if (c.call(p_mnk::f_06015D48, at::kPlace, t.s) == 0xFFFFFFFFu) {
        st8(t.s + part::kKind, 0);
        t.leave();
        return rts(ctx);
    }
    switch (ld8(t.s + part::kPhase)) {
    case kSetUp:
        return t.set_up();
    case kWaiting:
        if (ld8(t.controller() + kControllerPhase) >= 2) {
            st8(t.s + part::kLockFlags, 0x20);
            t.phase(kAiming);
            c.call(p_mnk::f_0602AEAA, at::kArm, t.s, kIntervalMode1);
        }
        return t.draw_by_angle();
    case kAiming:
    case kAimingAgain:
        t.aim();
        return t.hit_step();
    case kToSpinStart:
        t.to_spin_start();
        return t.hit_step();
    case kSpinning:
        t.spin();
        return t.hit_step();
    case kSmoking:
        return t.smoke();
    case kWreck:
        return t.draw_wreck();
    default:
        return t.draw_wreck();
    }
}

} // namespace p_stg_c
