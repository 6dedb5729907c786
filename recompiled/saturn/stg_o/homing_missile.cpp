// The homing missile of a stage 3 launcher: it holds six trail records, rides
// on the launcher until its animation launches it, slows down for 31 frames,
// aims at the nearer player and then homes in, the trail showing where it
// was. Off screen or touched by a player shot it goes, trail and all.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Runs one frame of a slot per call, as a state machine on the phase byte: 0 sets up and goes
// straight on to riding, 1 rides, 3 flies, and another value only returns. What lasts between
// frames lives in the slot at s and in the trail records it points to; the parent's address and
// the position before the move sit in a 16-byte stack frame. Whichever path is taken ends in one
// leave, which unwinds that frame, so a helper that has left must be the last thing its caller
// runs.
Routine r_060E4100{module, 0x060E4100, f_060E4100, 356};

namespace {
using namespace o_slot;

constexpr u32 kMissileKind = 0x9B;
constexpr u32 kMissileColour = 0x02A0;
constexpr u32 kMissileScript = 0x060EC546;
constexpr u32 kTurnTable = 0x060ED3B8;  // by progress >> 4
constexpr u32 kSpeedTable = 0x060ED398; // by progress >> 4
constexpr u32 kTurnStep = 114;
constexpr u32 kAimDelay = 124;
// The slot holds the address of the first record here, not the record itself.
constexpr u32 kTrailFirst = 188; // long: the first trail record
constexpr u32 kTrailRecords = 6;
constexpr u32 kTrailRecordSize = 96;
constexpr u32 kFirstTrailPattern = 9;
constexpr u32 kSlowFrames = 30;
constexpr u32 kAimFrames = 31;
constexpr u32 kLaunchSound = 47;
constexpr u32 kShotClass = 0x41;
constexpr u32 kMissileDamage = 10;
constexpr u32 kFrameBytes = 16;
// Three longs from offset 4 end at 16, so they fill the frame exactly; the long at 0 holds the
// parent while riding.
constexpr u32 kSavedPosition = 4; // frame offset of the position at the frame's start

// The trail records' fields, record offsets.
namespace trail {
constexpr u32 kPattern = 4;
constexpr u32 kDrawFlags = 6;
constexpr u32 kColour = 8;
constexpr u32 kX = 36; // x, y, z longs
constexpr u32 kPatternTable = 92;
} // namespace trail

namespace at {
// Offsets of the call sites inside the routine, handed to c.call beside the function called. One
// function can have several of them, as f_06034D68 does for launching, aiming and homing.
constexpr u32 kReserve = 0x48;
constexpr u32 kScript = 0x98;
constexpr u32 kRide = 0xA2;
constexpr u32 kRideRelease = 0xAE;
constexpr u32 kRideStep = 0xBA;
constexpr u32 kRideDraw = 0xC6;
constexpr u32 kLaunchVelocity = 0xFA;
constexpr u32 kLaunchDepth = 0x108;
constexpr u32 kSlowSteps = 0x112;
constexpr u32 kSound = 0x14A;
constexpr u32 kLaunchDraw = 0x152;
constexpr u32 kSlow = 0x17A;
constexpr u32 kAim = 0x190;
constexpr u32 kAimVelocity = 0x19C;
constexpr u32 kHomeAim = 0x1A8;
constexpr u32 kHomeTurn = 0x1B6;
constexpr u32 kHomeVelocity = 0x1C2;
constexpr u32 kMove = 0x1CA;
constexpr u32 kOffScreen = 0x1D2;
constexpr u32 kContact = 0x1DE;
constexpr u32 kTrailDraw = 0x206;
constexpr u32 kFirstTrailDraw = 0x226;
constexpr u32 kDraw = 0x22E;
constexpr u32 kRemoveRelease = 0x23A;
} // namespace at

// Undoes the entry's pushes in reverse: the frame, then PR, then the registers from r9 up. The
// stack pointer must be back at the frame's base here, or rts would return to a wrong address.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x246, 0x25C, 12);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

// Riding, launching and flying draw from different call sites, so the caller passes the offset. It
// also leaves, so nothing may follow it.
void draw_missile(const OverlayCode& c, u32 s, u32 jsr) {
    c.call(p_mnk::f_0600DF42, jsr, s + kRecord);
    leave(c);
}

// The records lie end to end: record 5 starts 96 * 5 = 480 bytes after the address kept in the
// slot. That is why set_up insists on six in a row.
u32 trail_record(u32 s, u32 k) {
    return ld32(s + kTrailFirst) + kTrailRecordSize * k;
}

void copy_position(u32 to, u32 from) {
    for (u32 i = 0; i < 12; i += 4)
        st32(to + i, ld32(from + i));
}

// Returns false when no six free records in a row could be had.
bool set_up(const OverlayCode& c, u32 s) {
    c.run(0x1E, 0x4A, 30);
    st8(s + kKind, kMissileKind);
    st16(s + kDrawFlags, 0x0080);
    st32(s + kPatternTable, kPodPatterns);
    st16(s + kSavedColour, kMissileColour);
    st16(s + kColour, kMissileColour);
    st8(s + kCredit, c.ctx.r[12]);
    // r12 was zeroed on entry. The hit class stays 0 for the ride, and launch raises it to 0x41.
    st8(s + kHitClass, c.ctx.r[12]);
    st16(s + kPattern, c.ctx.r[12]);
    st8(s + kSize, 8);
    // With no records to give back, the slot is freed by its kind alone, without the release call
    // that the later removals make.
    if (c.call(p_mnk::f_06017716, at::kReserve, s, kTrailRecords) == 0) {
        c.run(0x23E, 0x244, 3);
        st8(s + kKind, 0);
        leave(c);
        return false;
    }
    for (u32 k = 0; k < kTrailRecords; k++) {
        c.run(0x50, 0x6E, 18);
        const u32 r = trail_record(s, k);
        // The patterns run from 9 to 14. Flags, table and colour are copied from the slot, so the
        // slot's own fields have to be written first.
        st16(r + trail::kPattern, kFirstTrailPattern + k);
        st16(r + trail::kDrawFlags, ld16(s + kDrawFlags));
        st32(r + trail::kPatternTable, ld32(s + kPatternTable));
        st16(r + trail::kColour, ld16(s + kColour));
        if (k + 1 < kTrailRecords) branch_poll(c.ctx, c.tm);
    }
    c.run(0x70, 0x9A, 22);
    // Words indexed by progress >> 4: a progress of 0x35 gives entry 3, 6 bytes into the table. It
    // is read once, so later progress does not change how sharply this missile turns.
    st16(s + kTurnStep, ld16(kTurnTable + 2 * (ld32(p_mnk::kGameProgress) >> 4)));
    c.call(p_mnk::f_0601617C, at::kScript, s + kRecord, kMissileScript);
    c.run(0x9C, 0xA0, 3);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return true;
}

void launch(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0xCA, 0xFC, 32);
    // Only the top bit is cleared; the parent's other fifteen bits stay as they are.
    st16(parent + kBusy, ld16(parent + kBusy) & 0x7FFF);
    st8(s + kHitClass, kShotClass);
    st8(s + kCredit, 0);
    st16(s + kHitShape, 1);
    st8(s + kDamage, kMissileDamage);
    // f_06034D68 below gets only the record, so the speed must be stored before it is called.
    st16(s + kSpeed, ld16(kSpeedTable + 2 * (ld32(p_mnk::kGameProgress) >> 4)));
    c.call(p_mnk::f_06034D68, at::kLaunchVelocity, s + kRecord);
    c.run(0xFE, 0x10A, 7);
    // The way to depth zero, spread over 30 frames: a z of 30.0 (0x001E0000) gives -1.0
    // (0xFFFF0000) a frame.
    st32(s + kVelocityZ, c.divide(at::kLaunchDepth, 0 - ld32(s + kZ), kSlowFrames));
    c.run(0x10C, 0x114, 5);
    c.call(p_mnk::f_06016E34, at::kSlowSteps, s, kSlowFrames);
    c.run(0x116, 0x11E, 5);
    st16(s + kAimDelay, kAimFrames);
    for (u32 k = 0; k < kTrailRecords; k++) {
        c.run(0x120, 0x13A, 14);
        // All six records start at the launch point, so the trail grows out of it and shows no
        // stale positions.
        copy_position(trail_record(s, k) + trail::kX, s + kX);
        if (k + 1 < kTrailRecords) branch_poll(c.ctx, c.tm);
    }
    c.run(0x13C, 0x14C, 8);
    // Goes from 1 to 3 directly; a phase of 2 would only reach the default case, which draws
    // nothing.
    st8(s + kPhase, 3);
    c.call(p_mnk::f_060120EC, at::kSound, kLaunchSound);
    c.run(0x14E, 0x154, 3);
    draw_missile(c, s, at::kLaunchDraw);
}

void ride(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x9E, 0xA4, 3);
    const u32 parent = c.call(p_mnk::f_06032912, at::kRide, s);
    c.run(0xA6, 0xAA, 3);
    st32(ctx.r[15], parent);
    // The records are released first, then the slot is freed by a kind of 0.
    if (parent == 0) {
        c.run(0xAC, 0xB0, 3);
        c.call(p_mnk::f_0601788A, at::kRideRelease, s);
        c.run(0xB2, 0xB4, 2);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0xB6, 0xBC, 3);
    const u32 step = c.call(p_mnk::f_0601612A, at::kRideStep, s + kRecord);
    c.run(0xBE, 0xC2, 3);
    // Bit 0 of the animation's result marks the launch. Until it shows, the missile is drawn
    // without its trail.
    if ((step & 1) == 0) return draw_missile(c, s, at::kRideDraw);
    launch(c, s, ld32(ctx.r[15]));
}

void remove(const OverlayCode& c, u32 s) {
    c.run(0x236, 0x23C, 3);
    c.call(p_mnk::f_0601788A, at::kRemoveRelease, s);
    c.run(0x23E, 0x244, 3);
    st8(s + kKind, 0);
    leave(c);
}

// Two stages, chosen by the delay word. Launch stores 31, so the 31st call brings it to 0 and
// takes the aim as the heading outright. From then on the old heading, the aim and the turn step
// together give the new heading.
void steer(const OverlayCode& c, u32 s) {
    c.run(0x16C, 0x17C, 8);
    if (ld16(s + kAimDelay) != 0) {
        c.call(p_mnk::f_0601706A, at::kSlow, s + kRecord);
        c.run(0x17E, 0x192, 10);
        const u32 left = ld16(s + kAimDelay) - 1;
        st16(s + kAimDelay, left);
        if (u16(left) != 0) return;
        st16(s + kHeading, c.call(p_mnk::f_06031B90, at::kAim, s + kRecord));
        c.run(0x194, 0x19E, 5);
        c.call(p_mnk::f_06034D68, at::kAimVelocity, s + kRecord);
        return;
    }
    c.run(0x1A0, 0x1AA, 5);
    const u32 aim = c.call(p_mnk::f_06031B90, at::kHomeAim, s + kRecord);
    c.run(0x1AC, 0x1B8, 7);
    const u32 heading =
        c.call(p_mnk::f_06031D96, at::kHomeTurn, lds16(s + kHeading), aim, lds16(s + kTurnStep));
    c.run(0x1BA, 0x1C4, 5);
    st16(s + kHeading, heading);
    c.call(p_mnk::f_06034D68, at::kHomeVelocity, s + kRecord);
}

void fly(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 saved = ctx.r[15] + kSavedPosition;
    c.run(0x156, 0x16A, 12);
    // Taken before steering and moving, because the first trail record has to show where the
    // missile was.
    copy_position(saved, s + kX);
    steer(c, s);
    c.run(0x1C6, 0x1CC, 3);
    c.call(p_mnk::f_06016330, at::kMove, s);
    c.run(0x1CE, 0x1D4, 3);
    // Either removal ends the frame with nothing drawn. The two tests report in opposite ways:
    // nonzero is off screen here, while 0 is a touch below.
    if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) != 0) return remove(c, s);
    c.run(0x1D6, 0x1E0, 5);
    if (c.call(p_mnk::f_06027F00, at::kContact, s) == 0) return remove(c, s);
    // Goes from the last record down, so each takes its neighbour's position before that one is
    // overwritten; upward, one position would spread through them all. Once record 0 has the saved
    // position, record k shows where the missile was k + 1 moves ago.
    for (u32 k = kTrailRecords - 1; k >= 1; k--) {
        c.run(0x1E2, 0x208, 20);
        const u32 r = trail_record(s, k);
        copy_position(r + trail::kX, trail_record(s, k - 1) + trail::kX);
        c.call(p_mnk::f_0600DF42, at::kTrailDraw, r);
        if (k > 1) branch_poll(ctx, c.tm);
    }
    c.run(0x20A, 0x228, 16);
    const u32 first = trail_record(s, 0);
    copy_position(first + trail::kX, saved);
    c.call(p_mnk::f_0600DF42, at::kFirstTrailDraw, first);
    c.run(0x22A, 0x230, 3);
    draw_missile(c, s, at::kDraw);
}
} // namespace

void f_060E4100(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4100);
    c.run(0x00, 0x1C, 22);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.r[10]);
    push(ctx, ctx.r[9]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    ctx.r[10] = 0x06034D68;
    // set_up stores this register into the fields it clears, so it must be zero before the
    // dispatch.
    ctx.r[12] = 0;
    ctx.r[13] = 0x0600DF42;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        // A failed set_up has already left; riding on would unwind the stack twice.
        if (!set_up(c, s)) return;
        return ride(c, s);
    case 1:
        return ride(c, s);
    case 3:
        return fly(c, s);
    default:
        c.run(0x1A, 0x1C, 2);
        return leave(c);
    }
}

} // namespace p_stg_o
