// A turret that rides on a parent, turned with the parent's heading: it turns
// toward the nearer player while it is not busy, is drawn pushed forward
// along its heading, launches its child group on a countdown while the parent
// allows it (taking the permission back after every second launch), and
// becomes an explosion when the parent's hit points are gone.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

// Runs one turret per call: phase 0 prepares the slot and phase 1 does the frame's work. That work
// fetches the parent, adds the turret's own angle to the heading, turns it toward the aim, draws
// it and then tries to launch. Two flags gate the launch: bit 0 of the parent's command word
// grants it, and the turret's busy bit blocks both turning and launching. The paths return through
// leave, except that a turret with a spent parent restores the registers itself and jumps to the
// explosion hand-over.
Routine r_060E224A{module, 0x060E224A, f_060E224A, 242};

namespace {
using namespace part;
using p_stv::display_text::direction_x;
using p_stv::display_text::direction_y;

constexpr u32 kTurretPattern = 0xE4, kTurretColour = 0x290, kTurnLimit = 0x400, kBarrel = 0xB00;
constexpr u32 kBandShift = 0x00200000;
constexpr u32 kIntervals = 0x060ECEBC, kChildGroup = 0x060ECECC;
// Turret fields.
constexpr u32 kAngle = 0x5C, kLaunches = 0x72;
// This bit lives in the parent's command word, not in the turret's slot; launch clears it again.
constexpr u32 kMayLaunch = 1;

namespace at {
constexpr u32 kFollow = 0x7E, kGroup = 0xD6, kHandOver = 0xEC, kAim = 0x116, kTurn = 0x122;
constexpr u32 kDraw = 0x196, kLaunch = 0x1D0;
} // namespace at

void leave(const StageCode& c) {
    c.run(0x212, 0x222, 9);
    restore(c.ctx, {14, 13, 12, 11, 10}, true);
    rts(c.ctx);
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x20, 0x72, 42);
    st8(s + kKind, kPartKind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kDrawData, kPartPatterns);
    st16(s + kPattern, kTurretPattern);
    st16(s + kSavedColour, kTurretColour);
    st16(s + kColour, kTurretColour);
    st16(s + kScale2, 0x100);
    st8(s + kSize, 0);
    st8(s + kScoreByte, 0);
    st8(s + kFlash, 0);
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    // A zero countdown counts as run out, so the first launch waits for nothing but the parent's
    // permission.
    st8(s + kCountdown, 0);
    st16(s + kHitShape, 0);
    // The heading found in the slot at set-up becomes the turret's own angle. It is kept apart
    // because kHeading is rewritten with the sum on each running frame.
    st16(s + kAngle, ld16(s + kHeading));
    st16(s + kWord70, 0);
    st16(s + kLaunches, 0);
    st8(s + kPhase, 1);
    leave(c);
}

void launch(const StageCode& c, u32 s, u32 parent) {
    c.run(0x1BE, 0x1CE, 9);
    push(c.ctx, kSlotsDown);
    c.call(p_stv::f_0602F07E, at::kLaunch, s, kChildGroup, lds16(s + kHeading), kShotSlots);
    c.ctx.r[15] += 4;
    c.run(0x1D4, 0x1F8, 18);
    // The table holds words but the countdown is a byte, so the low eight bits of the entry are
    // what counts.
    st8(s + kCountdown, ld16(kIntervals + 2 * level()));
    st16(s + kWord70, ld16(s + kWord70) | kBusy);
    const u32 n = ld16(s + kLaunches) + 1;
    st16(s + kLaunches, n);
    // Two launches use up one permission: the first leaves the count at 1, the second resets it to
    // 0 and clears bit 0 of the parent's command word, keeping the other fifteen bits.
    if (u16(n) == 2) {
        c.run(0x1FA, 0x210, 9);
        st16(s + kLaunches, 0);
        st16(parent + kCommand, ld16(parent + kCommand) & 0xFFFE);
    }
    leave(c);
}

void running(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x74, 0x80, 6);
    const u32 parent = c.call(p_stv::f_0602F518, at::kFollow, s);
    c.run(0x82, 0x84, 2);
    if (parent == 0) {
        c.run(0x86, 0x8A, 3);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x8C, 0xBE, 20);
    st16(s + kHeading, ld16(s + kHeading) + ld16(s + kAngle));
    if (ld16(parent + kHitPoints) == 0) {
        c.run(0xC0, 0xD8, 11);
        c.call(p_stv::f_0602EABA, at::kGroup, s + kRecord, p_stv::enemies_a::kFlyerDebris, kHighSlots,
               kSlotsDown);
        c.run(0xDA, 0xEE, 11);
        // The arguments are set before the registers are restored, which works because the restore
        // covers r10 to r14 and leaves r4 and r5 alone. The jump then returns directly to this
        // routine's caller, so leave must not run as well.
        ctx.r[4] = kExplosionHandler;
        ctx.r[5] = s;
        restore(ctx, {14, 13, 12, 11, 10}, true);
        return jump(ctx, p_stv::f_06005F68);
    }
    c.run(0xF0, 0x10C, 11);
    if ((ld16(s + kWord70) & kBusy) == 0) {
        c.run(0x10E, 0x118, 5);
        const u32 aim = c.call(p_stv::f_0602E6AC, at::kAim, s + kRecord);
        c.run(0x11A, 0x124, 5);
        // A full turn is 0x10000, so the limit of 0x400 is about 5.6 degrees a frame.
        st16(s + kHeading, c.call(p_stv::f_0602E8B2, at::kTurn, lds16(s + kHeading), aim, kTurnLimit));
        c.run(0x126, 0x138, 9);
        // The step word is read right after the turn and added to the turret's own angle. Without
        // this the turn would be missing from the sum that builds the heading on the next frame.
        st16(s + kAngle, ld16(s + kAngle) + ld16(p_stv::enemies_bc::kStepClampWord));
    }
    c.run(0x13A, 0x198, 40);
    // The heading is rounded to the nearest of 256 directions: 0x127F gives 0x12 and 0x1280 gives
    // 0x13. The mask wraps the top end, so 0xFF80 gives 0.
    const u32 i = ((lds16(s + kHeading) + 0x80) >> 8) & 0xFF;
    // The shifted position is stored in the slot, so the launch further down in the same call sees
    // it too. Y is subtracted, as the direction table and the slot's Y run in opposite senses.
    st32(s + kX, ld32(s + kX) + direction_x(i) * kBarrel);
    st32(s + kY, ld32(s + kY) - direction_y(i) * kBarrel);
    c.call(p_stv::f_0600DE3E, at::kDraw, s + kRecord, ld32(s + kZ) - kBandShift);
    c.run(0x19A, 0x1AE, 10);
    // These tests come before the countdown, so it stands still while the parent withholds
    // permission or the turret is busy.
    if ((ld16(parent + kCommand) & kMayLaunch) == 0 || (ld16(s + kWord70) & kBusy) != 0) return leave(c);
    c.run(0x1B0, 0x1BC, 6);
    if (!count_down(s + kCountdown)) return leave(c);
    launch(c, s, parent);
}
} // namespace

void f_060E224A(SH2Context& ctx) {
    const StageCode c(ctx, r_060E224A);
    save(ctx, {14, 13, 12, 11, 10}, true);
    c.run(0x00, 0x1E, 16);
    const u32 s = ctx.r[14] = ctx.r[4];
    switch (ld8(s + kPhase)) {
    case 0: return set_up(c, s);
    case 1: return running(c, s);
    default: return leave(c);
    }
}

} // namespace p_arcade_2
