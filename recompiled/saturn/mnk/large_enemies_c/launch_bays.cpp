// The carrier's two launch bays and its ring attack. A bay waits, while on
// screen, for the nearer player to be out of range and on its side, opens,
// releases its launch list one child every 8 frames and closes; each bay
// opens a limited number of times in the carrier's life. The ring fires 16
// shots a sixteenth of a turn apart from a random direction whenever its
// timer runs out while the body is on screen and no player is close.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Each call copies two tables to the stack frame, then runs both bays if kBaysOn is set and the
// ring if kRing is set. The helpers take no slot argument: r14 holds the carrier and r13 the
// record of the bay being run, so both must be set before a state function is entered. A bay moves
// through its states by a byte in the carrier's slot, one state function per call, and a change
// takes effect on the next call. The bays have separate cooldowns and phases but share one word
// for their opening counts.
Routine r_0603E714{module, 0x0603E714, f_0603E714, 360};

namespace {
using namespace large_slot;
using namespace bay_carrier;

// The handler table has the 64 bytes below the ring table, which has the remaining 24 of the
// 88-byte frame. A longer table would run into its neighbour or the saved registers.
constexpr u32 kHandlersCopy = 0; // frame offsets
constexpr u32 kRingCopy = 64;
constexpr u32 kFrame = 88;
constexpr u32 kRecordSize = 96;
constexpr u32 kListEntry = 12;
constexpr u32 kOpenPattern = 10;
constexpr u32 kOpenStep = 0x80;
constexpr u32 kCloseStep = 86;
constexpr u32 kPhaseLimit = 16;
constexpr u32 kLaunchGap = 7;
constexpr u32 kQuarterTurn = 0x4000;
constexpr u32 kRingRange = 64;
constexpr u32 kRingShotCount = 16;
constexpr u32 kRingStep = 0x1000;
// Bay children and ring shots both use slots 256 to 319, just below the range from 320 that the
// wave members' shots use.
constexpr u32 kLaunchFirstSlot = 256;
constexpr u32 kLaunchSlots = 64;
constexpr u32 kRandomDelayStage = 6;

// Undoes the entry steps in reverse: the frame, then the return address, then the saved registers.
void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x2F0, 0x302, 10);
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

u32 progress_word(u32 table) {
    return lds16(progress_entry(table, 5, 2));
}

void idle(SH2Context& ctx, const HandlerCode& c, u32 bay) {
    const u32 s = ctx.r[14];
    const u32 rec = ctx.r[13];
    c.run(0x60, 0x62, 2);
    // Off screen the bay returns before its cooldown is touched, so the wait stands still until
    // the carrier is seen again.
    if (c.call(f_0604EBFC, 0x64, rec) != 0) return;
    c.run(0x68, 0x70, 5);
    if (ld16(s + kStateWord) & kBaysShut) {
        c.run(0x72, 0x74, 2);
        // No state function takes a bay out of kShut, so this ends its work for as long as the
        // state byte is left alone.
        st8(s + kBayState + bay, kShut);
        return;
    }
    c.run(0x76, 0x7C, 4);
    const u32 cooldown = ld16(s + kBayCooldown + 2 * bay);
    if (cooldown != 0) {
        c.run(0x7E, 0x80, 3);
        st16(s + kBayCooldown + 2 * bay, cooldown - 1);
        return;
    }
    c.run(0x82, 0x8A, 6);
    const u32 range = c.call(f_0605B2F4, 0x8C, progress_word(kBayRanges));
    c.run(0x90, 0x92, 2);
    if (c.call(f_06045E40, 0x94, rec, range, 0) != 1) return;
    c.run(0x98, 0x9A, 2);
    // The angle is taken as signed, so the two bays cover opposite sides of the rear half turn.
    // 0x5000 suits bay 1, 0xB000 reads as -0x5000 and suits bay 0, and 0x2000 suits neither.
    const i32 aim = i16(c.call(f_06031B90, 0x9C, s + kRecord));
    c.run(0xA0, 0xA8, 6);
    // One word holds both counts: bay 1 in the low byte, bay 0 in the high byte.
    const u32 openings = ld16(s + kBayOpenings);
    if (bay == 1) {
        if (aim > i32(kQuarterTurn) && i32(openings & 0xFF) < i32(progress_word(kBay1Limits))) {
            c.run(0xAA, 0xB4, 6);
            st8(s + kBayState + bay, kOpening);
            st16(s + kBayOpenings, openings + 1);
        }
    } else if (aim < -i32(kQuarterTurn) && i32(openings & 0xFF00) < i32(progress_word(kBay0Limits))) {
        c.run(0xB6, 0xC0, 6);
        st8(s + kBayState + bay, kOpening);
        // Bay 0 counts in steps of 0x100, and its limit is compared on that scale: a table value
        // of 0x300 allows three openings.
        st16(s + kBayOpenings, openings + 0x100);
    }
    c.run(0xC2, 0xCC, 6);
    // The delay is set even when the side or the limit kept the bay closed, so those tests are not
    // repeated until it has run out.
    st16(s + kBayCooldown + 2 * bay, progress_word(kDelays));
}

void opening(SH2Context& ctx, const HandlerCode& c, u32 bay) {
    u32* r = ctx.r;
    const u32 s = r[14];
    const u32 rec = r[13];
    c.run(0xD0, 0xD6, 4);
    if (ld16(rec + 4) == kOpenPattern) {
        c.run(0xD8, 0xDE, 4);
        st8(s + kBayState + bay, 2);
        // Both launch lists are handed over with the stack copy of the handlers, whichever bay has
        // opened. The copy must therefore be made before the bays run.
        c.call(f_06045DD8, 0xE0, kBay1List, r[15] + kHandlersCopy);
        c.run(0xE4, 0xE6, 2);
        c.call(f_06045DD8, 0xE8, kBay0List, r[15] + kHandlersCopy);
        return;
    }
    c.run(0xEC, 0xF0, 3);
    const u32 pattern =
        c.call(f_06031A92, 0xF2, s + kBayPhase + 2 * bay, kOpenStep, kPhaseLimit);
    c.run(0xF6, 0xF8, 2);
    st16(rec + 4, pattern + 1);
}

void launching(SH2Context& ctx, const HandlerCode& c, u32 bay) {
    u32* r = ctx.r;
    const u32 s = r[14];
    const u32 rec = r[13];
    c.run(0x100, 0x104, 3);
    // After a launch the timer is set to 7; seven calls count it down to 0 and the eighth launches
    // again.
    const u32 timer = ld16(rec + kLaunchTimer);
    if (timer != 0) {
        c.run(0x106, 0x108, 3);
        st16(rec + kLaunchTimer, timer - 1);
        return;
    }
    c.run(0x10A, 0x11A, 9);
    const u32 list = bay == 0 ? kBay0List : kBay1List;
    // The index is a big-endian word, and the byte at +1 is its low half. Index 2 gives the entry
    // 24 bytes into the list.
    const u32 entry = list + kListEntry * ld8(rec + kLaunchIndex + 1);
    // The last two arguments go on the stack, the final one first, and the 8 bytes are dropped
    // after the call.
    push(ctx, kLaunchSlots);
    push(ctx, kLaunchFirstSlot);
    c.call(f_0604E3BE, 0x11C, rec, entry, 0, rec + kLaunchIndex);
    c.run(0x120, 0x126, 4);
    r[15] += 8;
    // The index is not moved here; the call receives its address. Finding it at 0 again is taken
    // as the end of the list.
    if (ld16(rec + kLaunchIndex) == 0) {
        c.run(0x128, 0x12A, 2);
        st8(s + kBayState + bay, 5);
    }
    c.run(0x12C, 0x12E, 2);
    st16(rec + kLaunchTimer, kLaunchGap);
}

void closing(SH2Context& ctx, const HandlerCode& c, u32 bay) {
    const u32 s = ctx.r[14];
    const u32 rec = ctx.r[13];
    c.run(0x130, 0x134, 3);
    const u32 pattern =
        c.call(f_06031A92, 0x136, s + kBayPhase + 2 * bay, kCloseStep, kPhaseLimit);
    c.run(0x13A, 0x142, 5);
    st16(rec + 4, pattern + 1);
    // The record shows the picture number plus one, so 1 means the first picture is back and the
    // bay is closed.
    if (((pattern + 1) & 0xFFFF) == 1) {
        c.run(0x144, 0x144, 1);
        st8(s + kBayState + bay, kIdle);
    }
    c.run(0x146, 0x14C, 4);
    // This comes after the idle test so that it overrides it. It can also cut the closing short,
    // and the kShut case then sets the record to picture 1 on the next call.
    if (ld16(s + kStateWord) & kBaysShut) {
        c.run(0x14E, 0x150, 2);
        st8(s + kBayState + bay, kShut);
    }
}

void run_bay(SH2Context& ctx, const HandlerCode& c, u32 bay) {
    const u32 s = ctx.r[14];
    c.run(0x40, 0x4E, 8);
    ctx.r[13] = ld32(s + kFirstRecord) + kRecordSize * bay;
    const u32 state = ld8(s + kBayState + bay);
    switch (state) {
    case kIdle:
        return idle(ctx, c, bay);
    case kOpening:
        return opening(ctx, c, bay);
    case kLaunching:
        return launching(ctx, c, bay);
    case kClosing:
        return closing(ctx, c, bay);
    case kShut:
        c.run(0x50, 0x54, 3);
        st16(ctx.r[13] + 4, 1);
        return;
    default:
        // A state number without a case of its own lasts for one call and then moves up by one.
        c.run(0x56, 0x5A, 3);
        st8(s + kBayState + bay, state + 1);
        return;
    }
}

void ring(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 s = r[14];
    c.run(0x200, 0x202, 2);
    if (c.call(f_0604EBFC, 0x204, s + kRecord) != 0) return;
    c.run(0x208, 0x20E, 4);
    const u32 timer = ld16(s + kRingTimer);
    if (timer != 0) {
        c.run(0x210, 0x212, 3);
        st16(s + kRingTimer, timer - 1);
        return;
    }
    c.run(0x214, 0x218, 3);
    // The timer stays at 0 while this fails, so the test is repeated on each call and the ring
    // fires as soon as it passes.
    if (c.call(f_06045E40, 0x21A, s + kRecord, kRingRange << 16, 0) != 1) return;
    c.run(0x21E, 0x21E, 1);
    // Only the high byte of the 16-bit angle is random. Sixteen steps of 0x1000 make one full
    // turn: a start of 0x3400 goes on to 0x4400, wraps from 0xF400 to 0x0400 and ends at 0x2400.
    r[12] = c.call(f_0605B91E, 0x220) & 0xFF00;
    for (u32 k = 0; k < kRingShotCount; k++) {
        c.run(0x224, 0x22E, 6);
        push(ctx, kLaunchSlots);
        // The extra 4 makes up for the argument just pushed, which moved r15 below the frame.
        c.call(f_060324A4, 0x230, s, r[15] + 4 + kRingCopy, r[12], kLaunchFirstSlot);
        c.run(0x234, 0x240, 7);
        r[15] += 4;
        r[12] = (r[12] + kRingStep) & 0xFFFF;
        branch_poll(ctx, c.tm);
    }
    c.run(0x242, 0x24E, 7);
    st16(s + kRingTimer, progress_word(kDelays));
    // In this stage phase 0 to 15 calls are added to the table delay, so the rings lose their
    // fixed rhythm.
    if (ld32(kStagePhase) == kRandomDelayStage) {
        c.run(0x250, 0x250, 1);
        const u32 extra = c.call(f_0605B91E, 0x252) & 15;
        c.run(0x256, 0x25C, 4);
        st16(s + kRingTimer, ld16(s + kRingTimer) + extra);
    }
}

} // namespace

void f_0603E714(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603E714);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    c.run(0x14, 0x1A, 4);
    for (u32 k = 0; k < kChildHandlersBytes; k += 4) {
        c.run(0x1C, 0x22, 4);
        st32(r[15] + kHandlersCopy + k, ld32(kChildHandlers + k));
        branch_poll(ctx, c.tm);
    }
    for (u32 k = 0; k < kRingShotsBytes; k += 4) {
        c.run(0x24, 0x2A, 4);
        st32(r[15] + kRingCopy + k, ld32(kRingShots + k));
        branch_poll(ctx, c.tm);
    }
    c.run(0x2C, 0x34, 5);
    if (ld16(r[14] + kStateWord) & kBaysOn) {
        run_bay(ctx, c, 0);
        run_bay(ctx, c, 1);
    }
    c.run(0x36, 0x3C, 4);
    // The state word is read again here, so a change made while the bays ran already counts.
    if (ld16(r[14] + kStateWord) & kRing) ring(ctx, c);
    leave(ctx, c);
}

} // namespace p_mnk
