// The hatch turret on a stage 3 large enemy: closed for at least 60 frames,
// it opens on the parent's signal, tracks the nearer player for 180 frames
// (pausing while a shot holds it busy), fires shot groups at random
// intervals, turns back to rest and closes. Destroyed, it scores 5,000 and
// adds to the parent's count of destroyed parts.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"
#include "recompiled/saturn/stg_o/stg_o_memory.h"

namespace p_stg_o {

// Cycles one turret slot through phases 1 to 5: closed, opening, open, returning, closing, and
// back to 1. f_060E395C copies the hit block to its stack frame, sets up a new slot in phase 0,
// and otherwise has parent_check confirm the parent before any phase runs. Phases 2 to 5 end in
// hit_test, which either destroys the turret or passes on to draw_and_mark; the closed phase draws
// directly and so takes no hits. All paths finish in leave once, and a surviving turret marks
// itself in the parent's command word on each call.
Routine r_060E395C{module, 0x060E395C, f_060E395C, 418};

namespace {
using namespace o_slot;

constexpr u32 kHatchKind = 0x99;
constexpr u32 kHatchColour = 0x0100;
constexpr u32 kScript = 0x060EBFDA;
constexpr u32 kDurabilityTable = 0x060ECE3C;
constexpr u32 kShotWordTable = 0x060ED320;
constexpr u32 kShotList = 0x060ED330;
constexpr u32 kHitBlock = 0x060ED348;
constexpr u32 kHitBlockBytes = 8;
constexpr u32 kFrameBytes = 8;
constexpr u32 kAnimationFlags = 19;
constexpr u32 kTimer = 122;
constexpr u32 kUnused = 124;
constexpr u32 kDelayBase = 151;
constexpr u32 kDestroyedParts = 118;
constexpr u32 kOpenSignal = 0x0004;
constexpr u32 kAliveMark = 0x0400;
constexpr u32 kBusyBit = 0x8000;
// The sign-extended form of heading 0x8000, the value opening stores, because returning passes the
// heading sign-extended as well.
constexpr u32 kRest = 0xFFFF8000;
constexpr u32 kClosedFrames = 60;
constexpr u32 kOpenFrames = 180;
constexpr u32 kFirstPattern = 75;
constexpr u32 kKillScore = 5000;
constexpr u32 kDrawDepthShift = 0xFFE00000; // -32.0

namespace at {
// Code offsets of calls within the routine. kDurability and kScript also exist outside this
// namespace as a slot field and a script address, so the at:: prefix must not be dropped.
constexpr u32 kDurability = 0x6A;
constexpr u32 kScript = 0x98;
constexpr u32 kFirstStep = 0xA0;
constexpr u32 kMarkParent = 0xB2;
constexpr u32 kFollow = 0xCA;
constexpr u32 kOpenStep = 0x11A;
constexpr u32 kOpenRandom = 0x128;
constexpr u32 kAim = 0x172;
constexpr u32 kTurn = 0x180;
constexpr u32 kPermission = 0x19C;
constexpr u32 kShots = 0x1B6;
constexpr u32 kDelayRandom = 0x1DE;
constexpr u32 kReturn = 0x20A;
constexpr u32 kCloseStep = 0x226;
constexpr u32 kHit = 0x27A;
constexpr u32 kScore = 0x28A;
constexpr u32 kDebris = 0x298;
constexpr u32 kExplode = 0x2A2;
constexpr u32 kDraw = 0x2C2;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x2D6, 0x2EA, 11);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Used both when the parent is spent and when the turret is shot down; score and part count are
// left to hit_test, so only a kill by the player earns them.
void explode(const OverlayCode& c, u32 s) {
    c.run(0x28E, 0x29A, 7);
    c.call(p_mnk::f_06031F9E, at::kDebris, s + kRecord, kDebrisList, kDebrisSlots, kDownward64);
    c.run(0x29C, 0x2A4, 5);
    c.call(p_mnk::f_06007EC8, at::kExplode, kExplosionHandler, s);
}

void draw_and_mark(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0x2B6, 0x2C4, 8);
    c.call(p_mnk::f_0600EB0C, at::kDraw, s + kRecord, ld32(s + kZ) + kDrawDepthShift);
    c.run(0x2C6, 0x2D4, 7);
    // The mark is ORed in so that the other command bits stay. Destroyed turrets leave by other
    // paths and do not set it.
    st16(parent + kCommand, ld16(parent + kCommand) | kAliveMark);
    leave(c);
}

void hit_test(const OverlayCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    c.run(0x270, 0x27C, 6);
    // Only a result of -1 means destroyed. r15 must point at the frame's base here, since that is
    // where the entry code put the hit block.
    if (c.call(p_mnk::f_06027A2E, at::kHit, s, ctx.r[15]) != 0xFFFFFFFF) return draw_and_mark(c, s, parent);
    c.run(0x27E, 0x28C, 6);
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    explode(c, s);
    c.run(0x2A6, 0x2B4, 7);
    st16(parent + kDestroyedParts, ld16(parent + kDestroyedParts) + 1);
    leave(c);
}

// The angle to the nearest 1/32 turn picks one of 32 pictures.
void direction_pattern(const OverlayCode& c, u32 s) {
    c.run(0x256, 0x26E, 12);
    // Adding half a sector rounds to the nearest: heading 0 gives pattern 75, 0xFC00 wraps to 75
    // as well, and the rest angle 0x8000 gives sector 16, pattern 91.
    const u32 sector = u32(i32(exts16(ld16(s + kHeading))) + 0x400) >> 11 & 31;
    st16(s + kPattern, kFirstPattern + sector);
}

void start(const OverlayCode& c, u32 s) {
    c.run(0x3A, 0x6C, 40);
    // The entry code clears r13 before the dispatch, and start takes its zeros from there.
    const u32 zero = c.ctx.r[13];
    st8(s + kKind, kHatchKind);
    st16(s + kDrawFlags, 0x0080);
    st32(s + kPatternTable, kTurretPatterns);
    st16(s + kPattern, zero);
    st16(s + kSavedColour, kHatchColour);
    st16(s + kColour, kHatchColour);
    st8(s + kHitClass, 2);
    st8(s + kCredit, zero);
    st16(s + kHitShape, zero);
    st8(s + kLockOns, zero);
    st8(s + kFlash, zero);
    st8(s + kSize, zero);
    c.call(p_mnk::f_0602AE7C, at::kDurability, s, kDurabilityTable);
    c.run(0x6E, 0x9A, 26);
    st16(s + kSecondScale, 0x0100);
    st32(s + kVelocityZ, zero);
    st32(s + kVelocityY, zero);
    st32(s + kVelocityX, zero);
    st8(s + kCountdown, zero);
    // The table holds halfwords but the field is one byte, so only the low 8 bits are kept. fire
    // uses it as the fixed part of the delay between shots.
    st8(s + kDelayBase, ld16(kIntervalTable + 2 * (ld32(p_mnk::kGameProgress) >> 5)));
    c.call(p_mnk::f_0601617C, at::kScript, s + kRecord, kScript);
    c.run(0x9C, 0xA2, 3);
    c.call(p_mnk::f_0601612A, at::kFirstStep, s + kRecord);
    c.run(0xA4, 0xB4, 9);
    st16(s + kTimer, kClosedFrames);
    st16(s + kBusy, zero);
    st8(s + kPhase, 1);
    const u32 parent = c.call(p_mnk::f_060328FC, at::kMarkParent, s);
    c.run(0xB6, 0xBE, 5);
    // The mark is set already in the setup call, which draws nothing; the parent may be missing
    // here, hence the test.
    if (parent != 0) st16(parent + kCommand, ld16(parent + kCommand) | kAliveMark);
    leave(c);
}

// The parent or 0; a lost parent frees the slot, a spent one explodes the
// turret, both ending the call.
u32 parent_check(const OverlayCode& c, u32 s) {
    // A result of 0 means leave has already run and the stack is unwound. The caller must return
    // at once, or the registers would be popped twice.
    c.run(0xC0, 0xCC, 5);
    const u32 parent = c.call(p_mnk::f_06032946, at::kFollow, s);
    c.run(0xCE, 0xD0, 2);
    if (parent == 0) {
        c.run(0x2EC, 0x2EE, 2);
        st8(s + kKind, c.ctx.r[13]);
        leave(c);
        return 0;
    }
    c.run(0xD2, 0xDA, 5);
    if (ld16(parent + kDurability) == 0) {
        explode(c, s);
        leave(c);
        return 0;
    }
    return parent;
}

// Counts the minimum closed time and then waits for the parent. From 60, the sixtieth call brings
// the timer to 0 and looks at the signal in that same call; afterwards the timer stays at 0 and
// the signal is checked on each call.
void closed(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0xDC, 0xEA, 8);
    const u32 timer = ld16(s + kTimer);
    bool waited = true;
    if (timer != 0) {
        st16(s + kTimer, timer - 1);
        waited = u16(timer - 1) == 0;
    }
    if (waited) {
        c.run(0xEC, 0xFE, 9);
        if ((ld16(parent + kCommand) & kOpenSignal) != 0) {
            st8(s + kCredit, 0x20);
            st8(s + kPhase, 2);
        }
    }
    c.run(0x100, 0x10E, 6);
    st16(s + kColour, ld16(s + kSavedColour));
    draw_and_mark(c, s, parent);
}

void opening(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0x110, 0x11C, 4);
    c.call(p_mnk::f_0601612A, at::kOpenStep, s + kRecord);
    c.run(0x11E, 0x122, 3);
    // The animation sets this mark when the opening is done. It is cleared below, as one left
    // standing could end the next opening too soon.
    if (ld8(s + kAnimationFlags) != 0) {
        const u32 r = c.random(at::kOpenRandom);
        c.run(0x12A, 0x15A, 28);
        // The first shot is attempted after 5 to 20 counted calls.
        st8(s + kCountdown, (r & 15) + 5);
        st16(s + kUnused, 0);
        st8(s + kAnimationFlags, 0);
        // The turret emerges facing its rest angle, the same one it must turn back to before
        // closing.
        st16(s + kHeading, 0x8000);
        st16(s + kTimer, kOpenFrames);
        st8(s + kPhase, 3);
    }
    hit_test(c, s, parent);
}

void fire(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1A0, 0x1B8, 12);
    push(ctx, kDownward64);
    const u32 shot = c.call(p_mnk::f_060324A4, at::kShots, s, kShotList, lds16(s + kHeading), kShotSlots);
    ctx.r[15] += 4;
    c.run(0x1BA, 0x1BE, 3);
    // With no shot created, neither the busy bit nor a new countdown is set, so the attempt is
    // repeated on the next call that is not busy.
    if (shot == 0) return;
    c.run(0x1C0, 0x1E0, 20);
    st16(shot + kCount, ld16(kShotWordTable + 2 * (ld32(p_mnk::kGameProgress) >> 5)));
    // From here open skips timer, aiming and countdown until the bit is clear again, so time spent
    // busy does not shorten the 180 frames.
    st16(s + kBusy, kBusyBit);
    const u32 r = c.random(at::kDelayRandom);
    c.run(0x1E2, 0x1EE, 7);
    // The base plus 0 to 31: a base of 40 gives 40 to 71. The sum is stored as a byte, so it must
    // stay below 256.
    st8(s + kCountdown, ld8(s + kDelayBase) + (r & 31));
}

void open(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0x15C, 0x168, 7);
    if ((ld16(s + kBusy) & kBusyBit) == 0) {
        c.run(0x16A, 0x174, 7);
        const u32 timer = ld16(s + kTimer) - 1;
        st16(s + kTimer, timer);
        // The phase changes for the next call only; this one still aims and may still fire.
        if (u16(timer) == 0) st8(s + kPhase, 4);
        const u32 target = c.call(p_mnk::f_06031B90, at::kAim, s + kRecord);
        c.run(0x176, 0x182, 7);
        st16(s + kHeading, c.call(p_mnk::f_06031D96, at::kTurn, lds16(s + kHeading), target, 256));
        c.run(0x184, 0x192, 9);
        const u32 countdown = ld8(s + kCountdown);
        // A countdown already at 0 counts as due, so a refused permission is asked for again on
        // the next call without a new delay.
        bool due = true;
        if (countdown != 0) {
            st8(s + kCountdown, countdown - 1);
            due = u8(countdown - 1) == 0;
        }
        if (due) {
            c.run(0x194, 0x19E, 4);
            if (c.call(p_mnk::f_06031C62, at::kPermission, s + kRecord) != 0) fire(c, s);
        }
    }
    direction_pattern(c, s);
    hit_test(c, s, parent);
}

void returning(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0x1F0, 0x20C, 10);
    // Turns with a step of 512, twice that used for tracking.
    st16(s + kHeading, c.call(p_mnk::f_06031D96, at::kReturn, lds16(s + kHeading), kRest, 512));
    c.run(0x20E, 0x21A, 7);
    // Read straight after the turn call, before another call can change this shared cell. Zero
    // means the turn is finished and the hatch may close.
    if (ld16(kApproachStep) == 0) st8(s + kPhase, 5);
    direction_pattern(c, s);
    hit_test(c, s, parent);
}

void closing(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0x21C, 0x228, 4);
    // The script's own result ends this phase, unlike opening, which reads the animation mark.
    // Resetting the timer enforces the minimum closed time again, and the turret can still be hit
    // in this last call.
    if (c.call(p_mnk::f_0601612A, at::kCloseStep, s + kRecord) != 0) {
        c.run(0x22A, 0x240, 10);
        st8(s + kCredit, 0);
        st16(s + kTimer, kClosedFrames);
        st8(s + kPhase, 1);
    }
    hit_test(c, s, parent);
}
} // namespace

void f_060E395C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E395C);
    c.run(0x00, 0x38, 36);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    // This zero is relied on later, by start and by parent_check when it frees the slot.
    ctx.r[13] = 0;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    copy_table(ctx.r[15], kHitBlock, kHitBlockBytes);
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) return start(c, s);
    // Phases above 5 exit before the parent check, which keeps the default case below for phase 5
    // alone.
    if (phase > 5) return leave(c);
    const u32 parent = parent_check(c, s);
    if (parent == 0) return;
    switch (phase) {
    case 1:
        return closed(c, s, parent);
    case 2:
        return opening(c, s, parent);
    case 3:
        return open(c, s, parent);
    case 4:
        return returning(c, s, parent);
    default:
        return closing(c, s, parent);
    }
}

} // namespace p_stg_o
