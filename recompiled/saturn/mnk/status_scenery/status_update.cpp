// The status display brought up to date once a frame: one player's score and
// flash on alternate frames, and every 16 frames (or on request) the state
// rows of a player who is out of play, the players and the two texts taking
// turns on the play frame counter's low bits.
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Spreads the redrawing of the status text over many calls by reading one counter's low bits. Bit
// 0 picks the player for the score and flash steps, while bit 4 separately picks the player for
// the state row, so one call can serve both players. The score, flash and row routines do the
// printing and take their arguments in r4 and r5.
Routine r_0602294A{module, 0x0602294A, f_0602294A, 190};

namespace {
using namespace status;

// Byte offsets of two-byte cells, 0x80 bytes to a row: 0x194 is row 3, column 10, and 0x1BC is row
// 3, column 30.
constexpr u32 kFlashPlaces[2] = {0x194, 0x1BC};
constexpr u32 kRowPlaces[2] = {0x84, 0xBC};
constexpr u32 kRowSchedule = 12; // bits 0-3 of the counter
constexpr u32 kRowPlayerBit = 0x10;
constexpr u32 kTextPhaseBit = 0x20;
constexpr u32 kFlagsMask = 0x4020;
constexpr u32 kEntryCounterSet = 2;
constexpr u32 kEntryPhaseOne = 3;
constexpr u32 kEntryCounterZero = 4;
constexpr u32 kEntryAreaFirst = 9;
} // namespace

void f_0602294A(SH2Context& ctx) {
    enter(ctx, r_0602294A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = (ld32(kSecondPassCounter) & 1) ? 0 : 1;
    const u32 ship = ld16(kShipWord);
    // For player 1 the mask becomes 0x2020; either bit leaves the score alone.
    if ((ship & ((kOutOfPlay | kJoining) << r[14])) == 0) {
        block(ctx, tm, 8);
        if (ld32(kPlayerScores + 4 * r[14]) != ld32(kShownScores + 4 * r[14])) {
            r[4] = r[14];
            polled_call(ctx, tm, f_06022C46, 0x06022986);
        }
    }
    block(ctx, tm, 8);
    const u32 timer_at = kFlashTimers + 2 * r[14];
    const u32 timer = ld16(timer_at);
    if (timer != 0) {
        block(ctx, tm, 14);
        const u32 left = (timer - 1) & 0xFFFF;
        st16(timer_at, left);
        // Odd remainders pass the stored code and even ones code 0. A timer of 4 gives code, 0,
        // code, 0, so a flash ends on code 0.
        r[5] = (left & 1) ? ld16(kFlashCodes + 2 * r[14]) : 0;
        r[4] = ld32(kTextPlane) + kFlashPlaces[r[14]];
        polled_call(ctx, tm, f_06022614, 0x060229BA);
    }
    block(ctx, tm, 8);
    const u32 counter = ld32(kSecondPassCounter);
    // Counters 12, 28, 44 and 60 pass: players 0 and 1 with entry 3, then 0 and 1 with the other
    // text. A request passes at any count.
    if ((counter & 0xF) != kRowSchedule && ld8(kTextRequest) == 0) {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        return rts(ctx);
    }
    block(ctx, tm, 14);
    r[13] = (counter & kRowPlayerBit) ? 1 : 0;
    const u32 ship_now = ld16(kShipWord);
    const u32 flags = ld16(kPlayerFlags) & kFlagsMask;
    const u32 area = ld8(kAreaLowByte);
    if (ship_now & (kOutOfPlay << r[13])) {
        block(ctx, tm, 6);
        r[12] = ld32(kTextPlane) + kRowPlaces[r[13]];
        bool print = true;
        // Tested before the held bit, so this bit forces entry 3 even for a player whose rows are
        // held.
        if (ship_now & kAllStateRows) {
            r[5] = kEntryPhaseOne;
        } else if (ship_now & (kRowsHeld << r[13])) {
            print = false;
        } else if ((ld32(kSecondPassCounter) & kTextPhaseBit) == 0) {
            r[5] = kEntryPhaseOne;
        } else if (flags != 0) {
            block(ctx, tm, 3);
            // Area 0 gives entry 9 and area 3 gives entry 12.
            r[5] = (area + kEntryAreaFirst) & 0xFF;
        } else {
            block(ctx, tm, 8);
            st8(kPlayerStartMarks + r[13], 0);
            r[5] = ld8(kCreditCount) == 0 ? kEntryCounterZero : kEntryCounterSet;
        }
        if (print) {
            block(ctx, tm, 3);
            r[4] = r[12];
            polled_call(ctx, tm, f_060227E0, 0x06022A4A);
        }
    }
    block(ctx, tm, 7);
    // Cleared even when no row was printed, so one request serves only the player that bit 4
    // chose.
    st8(kTextRequest, 0);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
