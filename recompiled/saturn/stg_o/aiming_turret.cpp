// The aiming turret on a stage 3 parent: it rides on the parent, turns toward
// the nearer player at most 1/64 turn a frame while it is not busy, fires two
// shot groups for each fire request of the parent, and becomes an explosion
// with debris when the parent's durability runs out.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Each call serves one slot for one frame, chosen by the phase byte: phase 0 fills the slot in
// start() and returns without drawing, phase 1 runs mounted(). There the parent is looked up
// first, and its durability and command word decide whether the turret explodes or may fire. The
// busy bit links aiming and firing: fire() sets it, and while it is set neither aim() nor another
// shot runs. Paths end in leave(), except explode(), which unwinds the stack itself and jumps
// away.
Routine r_060E2302{module, 0x060E2302, f_060E2302, 307};

namespace {
using namespace o_slot;

constexpr u32 kTurretKind = 0x99;
constexpr u32 kTurretPattern = 228;
constexpr u32 kTurretColour = 0x290;
// A full turn is 0x10000, so at 0x400 a frame a half turn takes at least 32 frames.
constexpr u32 kTurnLimit = 0x400;
constexpr i32 kBarrel = 0xB00;
constexpr u32 kDrawDepthShift = 0x00200000;
constexpr u32 kBusyBit = 0x8000;
constexpr u32 kFireRequest = 1;
constexpr u32 kShotList = 0x060ECFD0;
constexpr u32 kReloadTable = 0x060ECFC0;

// Where the routine's calls stand, from its entry.
namespace at {
constexpr u32 kFollow = 0x74;
constexpr u32 kDebris = 0x9A;
constexpr u32 kAim = 0xB2;
constexpr u32 kTurn = 0xC0;
constexpr u32 kDraw = 0x10C;
constexpr u32 kFire = 0x152;
} // namespace at

// Pops in the reverse order of the pushes in f_060E2302; a change to those pushes must be matched
// here and in explode().
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x1B6, 0x1BE, 7);
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void start(const OverlayCode& c, u32 s) {
    c.run(0x1E, 0x6A, 52);
    st8(s + kKind, kTurretKind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kPatternTable, kTurretPatterns);
    st16(s + kPattern, kTurretPattern);
    st16(s + kColour, kTurretColour);
    st16(s + kSavedColour, kTurretColour);
    st16(s + kSecondScale, 0x100);
    st8(s + kSize, 0);
    st8(s + kLockOns, 0);
    st8(s + kFlash, 0);
    st8(s + kCredit, 0);
    st8(s + kHitClass, 0);
    st8(s + kCountdown, 0);
    st16(s + kHitShape, 0);
    st16(s + kAngle, ld16(s + kHeading));
    st16(s + kCount, 0);
    st16(s + kBusy, 0);
    st8(s + kPhase, 1);
}

// The explosion: debris from the mounted position, then the slot becomes the
// main program's explosion object through a tail jump.
void explode(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x8A, 0x9C, 9);
    c.call(p_mnk::f_06031F9E, at::kDebris, s + kRecord, kDebrisList, kDebrisSlots, kDownward64);
    c.run(0x9E, 0xA8, 8);
    ctx.r[4] = kExplosionHandler;
    ctx.r[5] = s;
    // The return address is back in pr before the jump, so f_06007EC8 returns straight to this
    // handler's caller.
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    jump(ctx, p_mnk::f_06007EC8);
}

void aim(const OverlayCode& c, u32 s) {
    c.run(0xAA, 0xB4, 6);
    const u32 toward = c.call(p_mnk::f_06031B90, at::kAim, s + kRecord);
    c.run(0xB6, 0xC2, 7);
    const u32 heading = c.call(p_mnk::f_06031D96, at::kTurn, lds16(s + kHeading), toward, kTurnLimit);
    c.run(0xC4, 0xD4, 12);
    st16(s + kHeading, heading);
    // The turn is kept twice: kHeading takes the new heading, and kAngle gathers the step, read
    // only after the turn call. mounted() adds kAngle to kHeading on the next frame, so the two
    // must be updated together.
    st16(s + kAngle, ld16(s + kAngle) + ld16(kApproachStep));
}

// Two groups answer one request; the second gives the request back.
void fire(const OverlayCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    c.run(0x13A, 0x14A, 11);
    // The fifth argument goes on the stack, since the first four fill r4 to r7; the add of 4 after
    // the call drops it again.
    push(ctx, kDownward64);
    c.call(p_mnk::f_06032562, at::kFire, s, kShotList, lds16(s + kHeading), kShotSlots);
    ctx.r[15] += 4;
    c.run(0x156, 0x17C, 26);
    // One halfword for every 32 units of progress: progress 70 gives index 2, byte offset 4. Only
    // the low byte reaches the countdown.
    const u32 entry = kReloadTable + 2 * (ld32(p_mnk::kGameProgress) >> 5);
    st8(s + kCountdown, ld16(entry));
    st16(s + kBusy, ld16(s + kBusy) | kBusyBit);
    const u32 count = ld16(s + kCount) + 1;
    st16(s + kCount, count);
    // The first group leaves the count at 1 and the parent's request bit set, so a later frame
    // fires again; the second makes it 2, resets it and clears bit 0.
    if (u16(count) != 2) return;
    c.run(0x17E, 0x18E, 10);
    st16(s + kCount, 0);
    st16(parent + kCommand, ld16(parent + kCommand) & 0xFFFE);
}

void mounted(const OverlayCode& c, u32 s) {
    c.run(0x6C, 0x76, 6);
    const u32 parent = c.call(p_mnk::f_060329FC, at::kFollow, s);
    c.run(0x78, 0x7A, 2);
    if (parent == 0) {
        c.run(0x1B2, 0x1B4, 2);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x7C, 0x88, 9);
    st16(s + kHeading, ld16(s + kHeading) + ld16(s + kAngle));
    if (ld16(parent + kDurability) == 0) return explode(c, s);
    if ((ld16(s + kBusy) & kBusyBit) == 0) aim(c, s);

    c.run(0xD6, 0x108, 30);
    const u32 i = direction_index(ld16(s + kHeading));
    // The shift is written into the slot, so the shot routine, called later with the same slot,
    // also sees the shifted position.
    st32(s + kX, ld32(s + kX) + u32(direction_x(i) * kBarrel));
    st32(s + kY, ld32(s + kY) - u32(direction_y(i) * kBarrel));
    c.call(p_mnk::f_0600E1D2, at::kDraw, s + kRecord, ld32(s + kZ) - kDrawDepthShift);

    c.run(0x110, 0x120, 10);
    if ((ld16(parent + kCommand) & kFireRequest) == 0 || (ld16(s + kBusy) & kBusyBit) != 0) return leave(c);
    const u32 countdown = ld8(s + kCountdown);
    if (countdown != 0) {
        c.run(0x122, 0x138, 9);
        st8(s + kCountdown, countdown - 1);
        // Falls through in the frame the countdown reaches 0: a value of 3 fires on the third
        // frame that gets this far, and 0 fires at once.
        if (u8(countdown - 1) != 0) return leave(c);
    }
    fire(c, s, parent);
    leave(c);
}
} // namespace

void f_060E2302(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2302);
    c.run(0x00, 0x18, 28);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[13] = 0;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        start(c, s);
        return leave(c);
    case 1:
        return mounted(c, s);
    default:
        c.run(0x1A, 0x1C, 2);
        return leave(c);
    }
}

} // namespace p_stg_o
