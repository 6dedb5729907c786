// The large stage 3 enemy that carries linked parts: it flies its movement
// script while its flight mode steps its depth and height, sways in place
// and departs; destroyed, it cuts its parts loose and drifts away as a wreck
// throwing out debris, fires one last object and ends in a burst of debris
// before its slot becomes the main program's effect object.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"
#include "recompiled/saturn/stg_o/stg_o_memory.h"

namespace p_stg_o {

// Runs one large enemy through four phases kept in its slot: set-up, flight, wreck and final
// burst. Each call builds the same stack frame, copies three spawn tables into it and branches on
// the phase byte. The phase handlers end in leave exactly once, directly or through draw, so their
// callers must return straight after them. Set-up reserves two linked records that draw places and
// shows. Flight runs the hit test, script, flight mode and movement in that order, and a fatal hit
// turns the slot into the wreck. Some slot words change meaning between phases, such as the hold
// time and the countdown at 124.
Routine r_060E7376{module, 0x060E7376, f_060E7376, 862};

namespace {
using namespace o_slot;

constexpr u32 kCarrierKind = 0xE9;
constexpr u32 kBrokenKind = 0xFF;
constexpr u32 kDrawData = 0x060EFE58;
constexpr u32 kHitBlock = 0x060EF6E0;
constexpr u32 kAnimation = 0x060ED524;
constexpr u32 kFirstStep = 0x060426B8;
constexpr u32 kDebris = 0x060EFFD8; // the description this routine retunes
constexpr u32 kEffect = 0x0602C5C0;
constexpr u32 kFinalEffect = 0x0602C28C;
constexpr u32 kKillScore = 20000;
constexpr u32 kPartSlots = 0xD0;
constexpr u32 kPartCount = 48;
constexpr u32 kSwayStep = 0x28F;

namespace fr {
constexpr u32 kRecord1 = 0;
constexpr u32 kFinalShot = 4; // 24 bytes from 0x060ED978
constexpr u32 kListB = 28;    // 16 bytes from 0x060ED968
constexpr u32 kListA = 44;    // 64 bytes from 0x060ED928
// The buffers fill the frame without a gap: 4 + 24 + 16 + 64 = 108. Enlarging a table means moving
// the offsets after it and raising this total, which both the entry and leave use.
constexpr u32 kBytes = 108;
} // namespace fr

// Slot words of the carrier.
constexpr u32 kFinalObject = 12;
constexpr u32 kParameter = 112;
// In flight mode 0x1000 this counts frames down. Destruction sets it to 1, and from then on its
// sign matters: positive while the shot is still to be made, 0 once it is made, negative when it
// was given up.
constexpr u32 kHoldTime = 114; // the final shot's state in the wreck
// Starts as the low byte of kParameter; flight_mode then moves it on, so mode 0 leads to 0x100,
// 0x1000 and 0x1001 in turn.
constexpr u32 kMode = 116;
constexpr u32 kWreckFrames = 122;
// Frames left before the wreck's final shot. Having run down to 0, it then counts the pieces
// thrown in the final burst.
constexpr u32 kCountdown124 = 124;
constexpr u32 kFirstMode = 126;
constexpr u32 kScriptCountdown = 0x8C;
constexpr u32 kPower = 152;
constexpr u32 kWeight = 158;
constexpr u32 kRecords = 188;
constexpr u32 kDeparting = 0x4000;

namespace at {
// Call-site offsets handed to c.call and c.random. Some c.run ranges are computed from them, as in
// sway with first - 0x10 and second + 4, so they cannot be changed on their own.
constexpr u32 kReserve = 0x48;
constexpr u32 kListA = 0x5A;
constexpr u32 kReleaseA = 0x66;
constexpr u32 kProject = 0xB6;
constexpr u32 kFill0 = 0xC2;
constexpr u32 kFill1 = 0xD6;
constexpr u32 kAnimate = 0xE6;
constexpr u32 kScript = 0x100;
constexpr u32 kListB = 0x10E;
constexpr u32 kHit = 0x162;
constexpr u32 kScriptFrame = 0x170;
constexpr u32 kApproach = 0x1D0;
constexpr u32 kDescend = 0x21C;
constexpr u32 kLevel = 0x230;
constexpr u32 kSwayRandom = 0x264;
constexpr u32 kSwayRandom2 = 0x28C;
constexpr u32 kLimitX = 0x2A6;
constexpr u32 kSwayRandomY = 0x2C4;
constexpr u32 kSwayRandomY2 = 0x2EC;
constexpr u32 kLimitY = 0x306;
constexpr u32 kRecede = 0x31A;
constexpr u32 kCome = 0x344;
constexpr u32 kMove = 0x350;
constexpr u32 kLeaveTest = 0x362;
constexpr u32 kRelease = 0x36E;
constexpr u32 kBurst = 0x388;
constexpr u32 kScore = 0x392;
constexpr u32 kDriftRandom = 0x3BA;
constexpr u32 kWreckDebris = 0x40A;
constexpr u32 kFinalShot = 0x44A;
constexpr u32 kWreckMove = 0x47E;
constexpr u32 kPlace0 = 0x4B2;
constexpr u32 kPlace1 = 0x4C0;
constexpr u32 kAnimStep = 0x4CA;
constexpr u32 kDrawBody = 0x4DA;
constexpr u32 kDraw0 = 0x4EA;
constexpr u32 kDraw1 = 0x504;
constexpr u32 kBand = 0x516;
constexpr u32 kFinalDebris = 0x55A;
constexpr u32 kHandOver = 0x56E;
} // namespace at

// Undoes the entry sequence in reverse order: frame, return address, saved registers. The frame
// size and the register argument must match those used at entry, or a wrong return address is
// popped.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x57A, 0x590, 12);
    ctx.r[15] += fr::kBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The pointer at kRecords leads to two records of 96 bytes, back to back. It may be followed only
// after the reservation in set_up has succeeded.
u32 record0(u32 s) {
    return ld32(s + kRecords);
}
u32 record1(u32 s) {
    return ld32(s + kRecords) + 96;
}

// Takes what it needs in steps and undoes them on failure: a failed reservation just clears the
// kind, while a failed first list also gives the reservation back through f_0601788A. The result
// of the second list is not tested, so the carrier carries on without it.
void set_up(const OverlayCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x3C, 0x4A, 6);
    if (c.call(p_mnk::f_06017716, at::kReserve, s, 2) == 0) {
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x4C, 0x5C, 6);
    st8(s + kKind, kCarrierKind);
    if (c.call(p_mnk::f_0603242C, at::kListA, s, frame + fr::kListA, kPartSlots, kPartCount) == 0) {
        c.call(p_mnk::f_0601788A, at::kReleaseA, s);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x6A, 0xB8, 38);
    st16(s + kDrawFlags, 0x80);
    st16(s + kPattern, 3);
    st8(s + kSize, 0xFC);
    st32(s + kPatternTable, kDrawData);
    st16(s + kSavedColour, 0x300);
    st16(s + kColour, 0x300);
    st8(s + kHitClass, 0x85);
    st8(s + kCredit, 0x20);
    st16(s + kHitShape, 20);
    st8(s + kFlash, 0);
    st8(s + kLockOns, 0);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0xBA, 0xC4, 4);
    c.call(p_mnk::f_060448FC, at::kFill0, s, 0, kDrawData);
    c.run(0xC6, 0xD8, 8);
    st16(record0(s) + 4, 4);
    c.call(p_mnk::f_060448FC, at::kFill1, s, 1, kDrawData);
    c.run(0xDA, 0xE8, 6);
    c.call(p_mnk::f_0601617C, at::kAnimate, record1(s), kAnimation);
    c.run(0xEA, 0x102, 12);
    st16(record1(s) + 86, 0x380);
    st16(record1(s) + 8, 0x380);
    c.call(p_mnk::f_06034380, at::kScript, s, kFirstStep);
    c.run(0x104, 0x110, 5);
    c.call(p_mnk::f_0603242C, at::kListB, s, frame + fr::kListB, kPartSlots, kPartCount);
    c.run(0x112, 0x158, 34);
    // Keeps the low byte as the starting mode and drops the flag bits above it. A parameter of
    // 0x0802 starts mode 2, while bit 0x0800 stays in kParameter until the approach clears it.
    st16(s + kFirstMode, ld16(s + kParameter) & 0xFF);
    st16(s + kMode, ld16(s + kParameter) & 0xFF);
    // The table holds halfwords, one for every 16 steps of progress: progress 0x35 gives 0x35 >> 4
    // = 3, the halfword at byte offset 6.
    st16(s + kDurability, ld16(kEnergyTable + 2 * (ld32(p_mnk::kGameProgress) >> 4)));
    st8(s + kPower, 1);
    st16(s + kWeight, 0x4000);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    // Advanced at the very end, so the failure exits above leave the phase untouched.
    st8(s + kPhase, ld8(s + kPhase) + 1);
    leave(c);
}

// One axis of the sway: nudged back inside its bounds, else at random.
void sway(const OverlayCode& c, u32 s, u32 position, u32 velocity, u32 high, u32 low, u32 first, u32 second,
          u32 limit) {
    c.run(first - 0x10, first - 0x02, 6);
    const u32 p = ld32(s + position);
    // Above the upper bound the push is downward without a random draw. Inside the bounds, bit 0
    // of a first draw picks down, and a second draw is made only if it does not. With even bits
    // that gives 1/2 down, 1/4 up and 1/4 no change.
    bool down = i32(p) > i32(high), up = false;
    if (!down) {
        down = (c.random(first) & 1) != 0;
        c.run(first + 4, first + 0x10, 6);
        if (!down) {
            if (i32(p) < i32(low))
                up = true;
            else
                up = (c.random(second) & 1) != 0;
        }
    }
    c.run(second + 4, limit - 0x02, 8);
    if (down) st32(s + velocity, ld32(s + velocity) - kSwayStep);
    if (up) st32(s + velocity, ld32(s + velocity) + kSwayStep);
    // One step is 0x28F, about 0.01 in 16.16 units. The stored velocity is whatever f_0602AE54
    // returns for the new value and 0x8000, which is 0.5.
    st32(s + velocity, c.call(p_mnk::f_0602AE54, limit, ld32(s + velocity), 0x8000));
}

// Dispatches on the mode as read at the start, so a mode change made here is acted on in the next
// frame. A mode without a case leaves depth and height to the script and the velocities.
void flight_mode(const OverlayCode& c, u32 s) {
    c.run(0x174, 0x1A6, 14);
    const u32 mode = ld16(s + kMode);
    switch (mode) {
    case 0:
        if (i32(lds16(s + kScreenY)) > -40) {
            st16(s + kMode, ld16(s + kMode) | 0x100);
            // The script call has already run this frame, so it can see this countdown in the next
            // frame at the earliest.
            st16(s + kScriptCountdown, 1);
        }
        break;
    case 1:
    case 2:
        c.call(p_mnk::f_06045120, at::kApproach, s + kZ, 0, 0x18000);
        c.run(0x1D4, 0x1EA, 8);
        // The bound 0xFFBA0000 is -70.0 in 16.16. Passing it turns mode 1 into 0x101 and mode 2
        // into 0x102, neither of which has a case, so the stepping of Z ends here.
        if (i32(ld32(s + kY)) < i32(0xFFBA0000)) {
            st16(s + kParameter, ld16(s + kParameter) & 0xF7FF);
            st16(s + kMode, ld16(s + kMode) | 0x100);
        }
        break;
    case 0x100: {
        c.run(0x1EC, 0x20E, 12);
        // The step is 1/32 of the remaining depth but at least 1.0, so the approach slows down yet
        // still arrives. At Z 128.0 it is 4.0; at 16.0 it would be 0.5 and is raised to 1.0.
        u32 step = magnitude(u32(i32(ld32(s + kZ)) >> 5));
        if (i32(step) < 0x10000) step = 0x10000;
        if (c.call(p_mnk::f_06045120, at::kDescend, s + kZ, 0, step) != 0)
            st16(s + kMode, ld16(s + kMode) + 0xF00);
        // The height is stepped toward -90.0 in this frame too, even when the mode has just become
        // 0x100 + 0xF00 = 0x1000.
        c.run(0x220, 0x232, 6);
        c.call(p_mnk::f_06045120, at::kLevel, s + kY, 0xFFA60000, 0x10000);
        break;
    }
    case 0x1000: {
        c.run(0x234, 0x254, 14);
        // The departure is ordered on the frame the count reaches 0, so a hold of 3 lasts until
        // the third frame here. A hold that is already 0 departs at once instead of wrapping
        // round.
        u32 hold = ld16(s + kHoldTime);
        if (hold != 0) {
            hold = u16(hold - 1);
            st16(s + kHoldTime, hold);
        }
        if (hold == 0) {
            st16(s + kParameter, ld16(s + kParameter) | kDeparting);
            st16(s + kScriptCountdown, 1);
            st16(s + kMode, ld16(s + kMode) + 1);
        }
        // The bounds are -20.0 to 20.0 across and -100.0 to -75.0 in height, which takes in the
        // -90.0 that mode 0x100 steps toward. The sway still runs on the frame that orders the
        // departure.
        sway(c, s, kX, kVelocityX, 0x00140000, 0xFFEC0000, at::kSwayRandom, at::kSwayRandom2, at::kLimitX);
        sway(c, s, kY, kVelocityY, 0xFFB50000, 0xFF9C0000, at::kSwayRandomY, at::kSwayRandomY2, at::kLimitY);
        break;
    }
    case 0x1001:
        // Steps Z toward -64.0 by 0.5 a frame, while mode 0x4001 steps it toward 64.0 by 1.0.
        c.call(p_mnk::f_06045120, at::kRecede, s + kZ, 0xFFC00000, 0x8000);
        break;
    case 0x4000:
        st16(s + kParameter, ld16(s + kParameter) | kDeparting);
        st16(s + kMode, ld16(s + kMode) + 1);
        break;
    case 0x4001:
        c.call(p_mnk::f_06045120, at::kCome, s + kZ, 0x00400000, 0x10000);
        break;
    default:
        break;
    }
}

// Places both records and steps the animation of record 1 before anything is drawn. It ends in
// leave itself, so a further leave after it would unwind the stack twice.
void draw(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x4A8, 0x4B4, 6);
    c.call(p_mnk::f_06044B90, at::kPlace0, s, 0, 0, 0);
    c.run(0x4B6, 0x4C2, 5);
    c.call(p_mnk::f_06044C00, at::kPlace1, s, 1, 0, 0);
    c.run(0x4C4, 0x4CC, 4);
    c.call(p_mnk::f_0601612A, at::kAnimStep, record1(s));
    c.run(0x4CE, 0x4DC, 7);
    c.call(p_mnk::f_0600E454, at::kDrawBody, s + kRecord, ld32(s + kZ) + 0xFFFC0000);
    c.run(0x4DE, 0x4E4, 4);
    // In phase 2 the body is the only one of the three that is drawn, although both records have
    // still been placed and animated above.
    if (ld8(s + kPhase) != 2) {
        c.run(0x4E6, 0x4EC, 3);
        c.call(p_mnk::f_0600E6E6, at::kDraw0, record0(s));
    }
    c.run(0x4EE, 0x4F4, 4);
    if (ld8(s + kPhase) != 2) {
        c.run(0x4F6, 0x506, 8);
        st32(ctx.r[15] + fr::kRecord1, record1(s));
        const u32 r1 = ld32(ctx.r[15] + fr::kRecord1);
        c.call(p_mnk::f_0600E454, at::kDraw1, r1, ld32(r1 + 44) + 0xFFFE0000);
    }
    c.run(0x508, 0x518, 6);
    c.call(p_mnk::f_06044768, at::kBand, s, 0, 2);
    leave(c);
}

// Prepares the slot for wreck: 80 frames until the final shot, shot state 1 and phase 2. The
// colour is put back from kSavedColour so that a changed one does not stay on the wreck. The frame
// ends here without script, movement or drawing.
void destruction(const OverlayCode& c, u32 s) {
    c.run(0x37E, 0x38A, 5);
    c.call(p_mnk::f_060464A8, at::kBurst, s + kRecord, 3);
    c.run(0x38C, 0x394, 4);
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    c.run(0x396, 0x3BC, 22);
    st16(s + kCountdown124, 80);
    st16(s + kHoldTime, 1);
    st8(s + kKind, kBrokenKind);
    st8(s + kCredit, 0);
    st8(s + kHitClass, 0);
    st16(s + kColour, ld16(s + kSavedColour));
    const u32 r = c.random(at::kDriftRandom);
    c.run(0x3BE, 0x3D4, 10);
    // Gives a backward speed between -1.0 and -1.9375 in steps of 1/16. A random value of 0x1234
    // keeps 0x1000 and yields -0x11000, or -1.0625.
    st32(s + kVelocityZ, 0 - (r & 0xF000) - 0x10000);
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    st8(s + kPhase, 2);
    leave(c);
}

void flight(const OverlayCode& c, u32 s) {
    c.run(0x15A, 0x164, 5);
    if (c.call(p_mnk::f_06027D42, at::kHit, s, kHitBlock) == 0xFFFFFFFF) return destruction(c, s);
    c.run(0x166, 0x172, 4);
    c.call(p_mnk::f_060344D4, at::kScriptFrame, s);
    flight_mode(c, s);
    c.run(0x346, 0x352, 4);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    c.run(0x354, 0x364, 6);
    // The leave test is asked only after a flight mode or other code has set kDeparting, so a
    // carrier still on its way in cannot be freed by it.
    if ((ld16(s + kParameter) & kDeparting) != 0 &&
        c.call(p_mnk::f_0604ED24, at::kLeaveTest, s) == 0xFFFFFFFF) {
        c.run(0x366, 0x370, 4);
        // The reserved records are given back before the kind is cleared, while the slot still
        // belongs to the carrier.
        c.call(p_mnk::f_0601788A, at::kRelease, s);
        st8(s + kKind, 0);
        return leave(c);
    }
    draw(c, s);
}

// Rewrites one description at a fixed address, which wreck and final_burst use with different
// values. It must therefore be called just before the pieces are spawned; older contents cannot be
// relied on.
void debris_with(u32 handler, u32 spread) {
    st32(kDebris + 24, handler);
    st32(kDebris + 12, spread);
    st32(kDebris + 16, spread);
}

// Throws debris, waits for the final shot and then for the fired object to finish. The shot state
// in kHoldTime decides which half runs, and both halves end in draw.
void wreck(const OverlayCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x3D6, 0x3EA, 8);
    const u32 count = u16(ld16(s + kWreckFrames) + 1);
    st16(s + kWreckFrames, count);
    if ((count & 7) == 0) {
        c.run(0x3EC, 0x402, 12);
        debris_with(kEffect, 0x00460000);
        for (int i = 0; i < 3; i++) {
            // Each pass stands for its own call site, 10 bytes after the one before: 0x40A, 0x414
            // and 0x41E.
            c.call(p_mnk::f_0602B58E, at::kWreckDebris + 10 * u32(i), s + kRecord, kDebris, kDebrisSlots, 64);
            c.run(at::kWreckDebris + 10 * u32(i) + 4, at::kWreckDebris + 10 * u32(i) + 8, 4);
        }
    }
    c.run(0x42C, 0x434, 4);
    if (i32(lds16(s + kHoldTime)) > 0) {
        const u32 countdown = ld16(s + kCountdown124);
        // The shot is made on the frame the countdown reaches 0. After a failed try the countdown
        // is still 0, so shoot stays true and the next frame tries again.
        bool shoot = true;
        if (countdown != 0) {
            c.run(0x436, 0x43E, 4);
            st16(s + kCountdown124, countdown - 1);
            shoot = u16(countdown - 1) == 0;
        }
        if (shoot) {
            c.run(0x440, 0x44C, 5);
            const u32 n = c.call(p_mnk::f_06032014, at::kFinalShot, s + kRecord, frame + fr::kFinalShot,
                                 kDebrisSlots, 64);
            c.run(0x44E, 0x476, 16);
            if (n != 0) {
                st32(s + kFinalObject, n);
                st16(s + kHoldTime, 0);
            } else {
                // A failed spawn raises the state from 1 to 2, then 3, then 4. Since 4 is above 3,
                // the third failure stores 0xFFFF, which reads as -1 and makes the next frame go
                // on to the final burst.
                const u32 tries = ld16(s + kHoldTime) + 1;
                st16(s + kHoldTime, tries);
                if (i32(exts16(tries)) > 3) st16(s + kHoldTime, 0xFFFF);
            }
        }
        c.run(0x478, 0x480, 3);
        // Movement belongs to this half only, so the wreck stands still from the frame after the
        // shot is made or given up.
        c.call(p_mnk::f_06016330, at::kWreckMove, s);
        return draw(c, s);
    }
    c.run(0x482, 0x4A6, 14);
    // The negative state has to be tested first: kFinalObject is set only when a shot was made and
    // must not be followed otherwise. The fired object signals its end by a 0 in its own word at
    // offset 114.
    if (i32(lds16(s + kHoldTime)) < 0 || ld16(ld32(s + kFinalObject) + kHoldTime) == 0) st8(s + kPhase, 3);
    draw(c, s);
}

// Relies on the countdown being 0, which wreck guarantees by leaving its shot stage only after it
// has run out. Counts 0 to 7 each ask for one piece over eight frames, and the ninth frame hands
// the slot to kFinalEffect.
void final_burst(const OverlayCode& c, u32 s) {
    c.run(0x51A, 0x54A, 20);
    debris_with(kFinalEffect, 0x005A0000);
    const u32 count = ld16(s + kCountdown124);
    if (i32(exts16(count)) < 8) {
        c.run(0x54C, 0x55C, 6);
        c.call(p_mnk::f_0602B58E, at::kFinalDebris, s + kRecord, kDebris, kDebrisSlots, 64);
        c.run(0x55E, 0x566, 4);
        st16(s + kCountdown124, ld16(s + kCountdown124) + 1);
        return leave(c);
    }
    c.run(0x568, 0x570, 4);
    c.call(p_mnk::f_06007EC8, at::kHandOver, kFinalEffect, s);
    leave(c);
}
} // namespace

void f_060E7376(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7376);
    c.run(0x00, 0x3A, 30);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= fr::kBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 frame = ctx.r[15];
    // The tables are copied on every call, whatever the phase: set_up reads the two lists and
    // wreck the shot description.
    copy_table(frame + fr::kListA, 0x060ED928, 64);
    copy_table(frame + fr::kListB, 0x060ED968, 16);
    copy_table(frame + fr::kFinalShot, 0x060ED978, 24);
    switch (ld8(s + kPhase)) {
    case 0:
        return set_up(c, s);
    case 1:
        return flight(c, s);
    case 2:
        return wreck(c, s);
    case 3:
        return final_burst(c, s);
    default:
        return leave(c);
    }
}

} // namespace p_stg_o
