// A retractable turret of the frame group on linked entry 4: closed and
// untouchable while the gun part of its unit stands, it opens once that part
// is gone, the group's fire order is given and the frame holds still; open,
// it turns at the nearer player and fires one held shot at a time, then
// turns back and closes. 10,000 points; a negative fire order breaks it up.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/framed_handler.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Drives one turret slot by its phase byte, one handler a call. Set-up leads to closed, and from
// there the turret cycles through opening, open, turning back and closing to closed again. The
// closed handler draws and leaves by itself, while the four later ones end in common_tail, which
// deals with removal, break-up, damage and drawing. One script, started in set-up, is stepped on
// while opening and closing; in between, the pattern comes from the heading. kCountdown is shared
// by the closed and the open time. Each path must reach leave exactly once.
Routine r_060E9184{module, 0x060E9184, f_060E9184, 788};

namespace {
using namespace l_slot;

constexpr u32 kKindByte = 0xA0;
constexpr u32 kFlags = 0x13;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kDisplacement = 0x44; // the last placement's vertical step, while closed
constexpr u32 kSizeWord = 0x62;
constexpr u32 kBaseColour = 0x66;
constexpr u32 kGraphics = 0x6C;
constexpr u32 kUnit = 0x70; // bit 15: a spawned shot is still held
constexpr u32 kCountdown = 0x7A;
constexpr u32 kUnread = 0x7C;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFireCountdown = 0x96;
constexpr u32 kFireInterval = 0x97;
constexpr u32 kHitFlash = 0x9A;
constexpr u32 kMultiplier = 0x9C;
constexpr u32 kShotWord = 0x72;

constexpr u32 kScript = 0x060F1280;
constexpr u32 kFireIntervals = 0x060F25B0;
constexpr u32 kShotWords = 0x060F25C0;
constexpr u32 kHitPointTable = 0x060F25D0;
constexpr u32 kShotList = 0x060F25E0;
constexpr u32 kHitRecord = 0x060F25F8;
constexpr u32 kGraphicsTable = 0x060F6060;
constexpr u32 kBusy = 0x8000;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kDrawBias = 0xFFFE0000;
constexpr u32 kClosedFrames = 60;
constexpr u32 kOpenFrames = 180;
constexpr u32 kAimStep = 0x100;
constexpr u32 kReturnStep = 0x200;
constexpr u32 kRestHeading = 0xFFFF8000; // toward +y, as the signed word the step takes
constexpr u32 kShotSlots = 0x100;
constexpr u32 kFromTop = 0xFFFF8040;
constexpr u32 kKillScore = 10000;

enum Phase : u32 { kSetUp, kClosed, kOpening, kOpen, kTurningBack, kClosing };

namespace at {
constexpr u32 kHitPoints = 0x6C;
constexpr u32 kStartScript = 0x9E;
constexpr u32 kFirstStep = 0xA4;
constexpr u32 kLink = 0xBA;
constexpr u32 kFirstPlace = 0xC0;
constexpr u32 kClosedPlace = 0xE2;
constexpr u32 kClosedDraw = 0x13A;
constexpr u32 kOpeningPlace = 0x150;
constexpr u32 kOpeningStep = 0x156;
constexpr u32 kOpenPlace = 0x18A;
constexpr u32 kAim = 0x1BA;
constexpr u32 kTurn = 0x1C6;
constexpr u32 kPermission = 0x1E6;
constexpr u32 kShot = 0x1FE;
constexpr u32 kBackPlace = 0x22A;
constexpr u32 kBackTurn = 0x236;
constexpr u32 kClosingPlace = 0x254;
constexpr u32 kClosingStep = 0x25A;
constexpr u32 kBand = 0x29A;
constexpr u32 kHit = 0x2B8;
constexpr u32 kScore = 0x2C6;
constexpr u32 kTailDraw = 0x2D4;
constexpr u32 kDebris = 0x2E6;
} // namespace at

// Read as signed, one halfword carries three orders: negative breaks the turret up, zero keeps it
// closed or sends it back, and positive lets it open.
i32 fire_order() {
    return i32(lds16(action_signal::kSignal));
}

void leave(const OverlayCode& c) {
    frame_group_leave(c, 0x2F6, 0x300, 6, 13);
}

void place(const OverlayCode& c, u32 s, u32 jsr) {
    c.run(jsr - 4, jsr, 3);
    c.call(p_mnk::f_060156F8, jsr, s);
}

void draw(const OverlayCode& c, u32 s, u32 jsr) {
    c.run(jsr - 6, jsr, 4);
    c.call(p_mnk::f_0600EC4C, jsr, s + kRecord, kDrawBias);
}

// Ends the call itself through leave, so a caller must return straight after it.
void break_up(const OverlayCode& c, u32 s) {
    c.run(0x2D8, 0x2E6, 8);
    frame_group_burst(c, s, at::kDebris);
    leave(c);
}

// The 32 patterns 17-48 each cover 0x800 of heading, 17 centred on -y.
void pattern_from_heading(const OverlayCode& c, u32 s) {
    c.run(0x276, 0x288, 10);
    // Adding half a step centres the patterns: 0xFC00 to 0x03FF give 17, and 0x0400 gives 18. The
    // shift keeps the sign and the mask brings the result back into range, so 0xFBFF gives -1,
    // then 31 and pattern 48, and the rest heading 0x8000 gives 33.
    const u32 heading = lds16(s + kHeading) + 0x400;
    st16(s + kPattern, ((u32(i32(heading) >> 11)) & 31) + 17);
}

// Phases 2 to 5 end here: the section-end removal, the break-up order, the
// hit reaction with the frame's copy of the hit record, and the draw.
void common_tail(const OverlayCode& c, u32 s, u32 record) {
    c.run(0x28C, 0x294, 5);
    // Removal comes first and clears the kind byte with no burst, score or draw. The position test
    // is made only while the section-end word is set.
    if (ld32(frame_group::kSectionEnd) != 0) {
        c.run(0x296, 0x29A, 3);
        if (c.call(p_mnk::f_0603141C, at::kBand, s + kRecord) != 0) {
            c.run(0x29E, 0x2A2, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
    }
    c.run(0x2A4, 0x2AC, 5);
    // The break-up order is obeyed before the hit reaction and brings no score; the points are
    // added only when the hit call returns -1.
    if (fire_order() < 0) return break_up(c, s);
    c.run(0x2AE, 0x2B8, 4);
    if (c.call(p_mnk::f_06027A2E, at::kHit, s, record) == 0xFFFFFFFF) {
        c.run(0x2BC, 0x2C6, 4);
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        return break_up(c, s);
    }
    draw(c, s, at::kTailDraw);
    leave(c);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x20, 0x3C, 14);
    st8(s + kKind, kKindByte);
    st16(s + kDrawFlags, 0x0080);
    st32(s + kGraphics, kGraphicsTable);
    st16(s + kPattern, 0);
    const u32 colour = ld16(s + kUnit) == 2 ? 0x0100 : 0x0110;
    c.run(0x3E, 0x6C, 23);
    st16(s + kBaseColour, colour);
    st16(s + kColour, colour);
    st8(s + kHitMask, 2);
    st8(s + kCredit, 0);
    st16(s + kHitShape, 0);
    st8(s + kMultiplier, 0);
    st8(s + kHitFlash, 0);
    st8(s + kRecord, 32);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointTable);
    c.run(0x70, 0x9E, 22);
    st16(s + kSizeWord, 0x0100);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(s + kFireCountdown, 0);
    // The table entry is a halfword but the interval is a byte, so the low eight bits are what
    // counts.
    st8(s + kFireInterval, ld16(p_mnk::progress_entry(kFireIntervals, 5, 2)));
    // No later phase starts the script again. It is stepped once here and then rests until the
    // opening phase.
    c.call(p_mnk::f_0601617C, at::kStartScript, s + kRecord, kScript);
    c.run(0xA2, 0xA4, 2);
    c.call(p_mnk::f_0601612A, at::kFirstStep, s + kRecord);
    c.run(0xA8, 0xBA, 10);
    st16(s + kCountdown, kClosedFrames);
    // With bit 15 cleared the halfword is the bare unit number, which the closed phase uses as a
    // signed index.
    st16(s + kUnit, ld16(s + kUnit) & 0x7FFF);
    c.call(p_mnk::f_06015654, at::kLink, s, frame_group::kLinkedEntry);
    place(c, s, at::kFirstPlace);
    c.run(0xC4, 0xD2, 8);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st8(s + kPhase, kClosed);
    leave(c);
}

void closed(const OverlayCode& c, u32 s) {
    c.run(0xD4, 0xDE, 5);
    // The old height is parked in this field across the placement, then replaced by old minus new.
    // Zero means no vertical movement in this call; sideways movement is not looked at.
    st32(s + kDisplacement, ld32(s + kY));
    place(c, s, at::kClosedPlace);
    c.run(0xE6, 0xF6, 8);
    st32(s + kDisplacement, ld32(s + kDisplacement) - ld32(s + kY));
    if (ld32(s + kDisplacement) == 0) {
        c.run(0xF8, 0x10A, 9);
        const u32 unit_flag = frame_group::kUnitFlags + 2 * lds16(s + kUnit);
        // The fire order is read only when the unit flag is set. The run inside the condition
        // belongs to that second test, so the two must keep their order.
        if (ld16(unit_flag) != 0 && (c.run(0x10C, 0x112, 4), fire_order() != 0)) {
            c.run(0x114, 0x11C, 5);
            // The count holds its value while a condition fails and goes on later. From 60, the
            // sixtieth call that meets them all opens the turret; a count already at zero opens it
            // at once.
            const u32 count = ld16(s + kCountdown);
            bool opens = count == 0;
            if (!opens) {
                c.run(0x11E, 0x124, 4);
                st16(s + kCountdown, count - 1);
                opens = ((count - 1) & 0xFFFF) == 0;
            }
            if (opens) {
                c.run(0x126, 0x12C, 4);
                // The lock-on value goes in as opening begins and is taken out when closing has
                // finished.
                st8(s + kCredit, kLockOnTarget);
                st8(s + kPhase, kOpening);
            }
        }
    }
    c.run(0x12E, 0x134, 4);
    st16(s + kColour, ld16(s + kBaseColour));
    draw(c, s, at::kClosedDraw);
    c.run(0x13E, 0x144, 4);
    // The turret is drawn before this check. The closed phase makes neither the hit call nor the
    // section-end test.
    if (fire_order() < 0) return break_up(c, s);
    leave(c);
}

void opening(const OverlayCode& c, u32 s, u32 record) {
    place(c, s, at::kOpeningPlace);
    c.run(0x154, 0x156, 2);
    c.call(p_mnk::f_0601612A, at::kOpeningStep, s + kRecord);
    c.run(0x15A, 0x160, 4);
    // A non-zero flag byte after the step ends the opening. It is cleared here, as a leftover
    // value could end the next opening at its first step.
    if (ld8(s + kFlags) != 0) {
        c.run(0x162, 0x184, 17);
        // From 5, the first shot is tried on the fifth open call that has no shot held.
        st8(s + kFireCountdown, 5);
        st16(s + kUnread, 0);
        st8(s + kFlags, 0);
        st16(s + kHeading, 0x8000);
        st16(s + kCountdown, kOpenFrames);
        st8(s + kPhase, kOpen);
    }
    common_tail(c, s, record);
}

void fire(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1E2, 0x1E6, 3);
    // A refusal here, or no shot from the spawn call below, leaves the fire countdown at zero, so
    // open tries again on its next free call.
    if (c.call(p_mnk::f_06031C62, at::kPermission, s + kRecord) == 0) return;
    c.run(0x1EA, 0x1FE, 10);
    // The last argument goes on the stack. It must come off before the result is tested, because
    // both outcomes return from here.
    push(ctx, kFromTop);
    const u32 shot = c.call(p_mnk::f_060324A4, at::kShot, s, kShotList, lds16(s + kHeading), kShotSlots);
    c.run(0x202, 0x208, 4);
    ctx.r[15] += 4;
    if (shot == 0) return;
    c.run(0x20A, 0x226, 14);
    st16(shot + kShotWord, ld16(p_mnk::progress_entry(kShotWords, 5, 2)));
    st16(s + kUnit, ld16(s + kUnit) | kBusy);
    st8(s + kFireCountdown, ld8(s + kFireInterval));
}

void open(const OverlayCode& c, u32 s, u32 record) {
    place(c, s, at::kOpenPlace);
    c.run(0x18E, 0x194, 4);
    // While a shot is held the whole block is skipped, so the open time, the heading and the fire
    // countdown all stand still.
    if ((ld16(s + kUnit) & kBusy) == 0) {
        c.run(0x196, 0x1A0, 6);
        const u32 count = (ld16(s + kCountdown) - 1) & 0xFFFF;
        st16(s + kCountdown, count);
        // Only the phase changes here. The rest of the block still runs, so one more turn, and
        // even a shot, can happen in this call. From 180, the time is up on the 180th call without
        // a held shot.
        if (count == 0 || (c.run(0x1A2, 0x1A8, 4), fire_order() == 0)) {
            c.run(0x1AA, 0x1AE, 3);
            st8(s + kPhase, kTurningBack);
        }
        c.run(0x1B0, 0x1BA, 3);
        const u32 target = c.call(p_mnk::f_06031B90, at::kAim, s + kRecord);
        c.run(0x1BE, 0x1C6, 4);
        st16(s + kHeading, c.call(p_mnk::f_06031D96, at::kTurn, lds16(s + kHeading), target, kAimStep));
        c.run(0x1CA, 0x1D2, 5);
        const u32 countdown = ld8(s + kFireCountdown);
        bool ready = countdown == 0;
        // Zero counts as ready without being lowered, so the byte does not wrap to 255.
        if (!ready) {
            c.run(0x1D4, 0x1DE, 5);
            st8(s + kFireCountdown, countdown - 1);
            ready = ((countdown - 1) & 0xFF) == 0;
        }
        if (ready) fire(c, s);
    }
    pattern_from_heading(c, s);
    common_tail(c, s, record);
}

void turning_back(const OverlayCode& c, u32 s, u32 record) {
    place(c, s, at::kBackPlace);
    c.run(0x22E, 0x236, 4);
    st16(s + kHeading,
         c.call(p_mnk::f_06031D96, at::kBackTurn, lds16(s + kHeading), kRestHeading, kReturnStep));
    c.run(0x23A, 0x242, 5);
    // A zero approach step straight after the turn call is taken as arrival at the rest heading,
    // so keep this read next to that call.
    if (ld16(p_mnk::kApproachStep) == 0) {
        c.run(0x244, 0x248, 3);
        st8(s + kPhase, kClosing);
    }
    pattern_from_heading(c, s);
    common_tail(c, s, record);
}

void closing(const OverlayCode& c, u32 s, u32 record) {
    place(c, s, at::kClosingPlace);
    c.run(0x258, 0x25A, 2);
    const u32 done = c.call(p_mnk::f_0601612A, at::kClosingStep, s + kRecord);
    c.run(0x25E, 0x260, 2);
    // Opening watches the flag byte, but closing goes by the step's return value. The next opening
    // carries on with the script from where it stops here.
    if (done != 0) {
        c.run(0x262, 0x272, 8);
        st8(s + kCredit, 0);
        st16(s + kCountdown, kClosedFrames);
        st8(s + kPhase, kClosed);
    }
    common_tail(c, s, record);
}

} // namespace

void f_060E9184(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E9184);
    const u32 record = frame_group_enter(c, 0x1E, 13, 13, kHitRecord);
    // The slot is read from r14 after the entry helper has run. The helper's result, the hit
    // record copy, goes to each phase that ends in common_tail.
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case kSetUp:
        return set_up(c, s);
    case kClosed:
        return closed(c, s);
    case kOpening:
        return opening(c, s, record);
    case kOpen:
        return open(c, s, record);
    case kTurningBack:
        return turning_back(c, s, record);
    case kClosing:
        return closing(c, s, record);
    default:
        return leave(c);
    }
}

} // namespace p_stg_l
