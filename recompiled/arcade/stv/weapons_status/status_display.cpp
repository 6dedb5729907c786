// The status display during play: each call serves one player's score and
// flash, alternating by the frame counter, and every sixteenth counter step
// (or on request) the state text of a player out of play; the score print
// that records what it showed; the score line's labels and the top score.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Keeps the score area of the text plane in step with the game state. The frame routine prints a
// score only when it differs from the shown copy, and the score printers refresh that copy, so an
// unchanged score costs no print. It also counts down the flash timers and picks a numbered text
// block for a player who is out. The label routine prints a player's label and score without that
// comparison.
Routine r_0601F796{module, 0x0601F796, f_0601F796, 138};
Routine r_0601FCC6{module, 0x0601FCC6, f_0601FCC6, 60};
Routine r_0601FD3E{module, 0x0601FD3E, f_0601FD3E, 61};
Routine r_0601FDB8{module, 0x0601FDB8, f_0601FDB8, 22};

using namespace weapons;

namespace {
// Player 0's bits; shifting left by one gives player 1's, so 0x1010 becomes 0x2020. kGameOver is
// tested unshifted for both.
constexpr u32 kEntering = 0x1010, kOut = 0x10, kCountdown = 0x100, kGameOver = 0x80;
constexpr u32 kScoreCells[2] = {0x84, 0xBC};
constexpr u32 kFlashCells[2] = {0x194, 0x1BC};
constexpr u32 kLabelCells[2] = {0x04, 0x3C};
constexpr u32 kLabelStride = 13;
constexpr u32 kTextCycle = 0x20, kRefreshStep = 12;
constexpr u32 kOverBlock = 3, kStageEndBlock = 9;
constexpr u32 kTopLabelCell = 0x20, kTopScoreCell = 0xA0;
// Byte positions in the credit record, one per player, that hold the number of the block to print.
constexpr u32 kStartStatus[2] = {3, 7};

void print_block(SH2Context& ctx, const Timing& tm, u32 side, u32 block, u32 ret) {
    call2(ctx, tm, f_0601F514, ld32(kTextPlane) + kScoreCells[side], block, ret);
}
} // namespace

void f_0601F796(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601F796);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 ships = ld16(kShipWord);
    const u32 counter = ld32(kPlayFrameCounter);
    // Odd counts serve player 0 and even counts player 1, so a flash timer of 60 lasts 120 counter
    // steps.
    const u32 p = (counter & 1) ? 0 : 1;
    if ((ships & (kEntering << p)) == 0 && ld32(kPlayerScores + 4 * p) != ld32(kShownScores + 4 * p))
        call1(ctx, tm, f_0601FCC6, p, 0x0601F7E2);
    const u32 timer = ld16(kFlashTimer + 2 * p);
    if (timer != 0) {
        const u32 left = (timer - 1) & 0xFFFF;
        st16(kFlashTimer + 2 * p, left);
        // Odd remainders show the factor and even ones the plain text. The last step leaves 0, so
        // a flash ends on the plain text.
        const u32 code = (left & 1) ? lds16(kFlashCode + 2 * p) : 0;
        call2(ctx, tm, f_0601F2B0, ld32(kTextPlane) + kFlashCells[p], code, 0x0601F81A);
    }
    if ((counter & 0xF) == kRefreshStep || ld8(kTextRequest) != 0) {
        // Bit 4 picks the side: counts 12 and 44 serve side 0, 28 and 60 serve side 1.
        const u32 side = (counter & 0x10) ? 1 : 0;
        if ((ships & (kOut << side)) == 0) {
        } else if (ships & kGameOver) {
            print_block(ctx, tm, side, kOverBlock, 0x0601F8A4);
        } else if (ships & (kCountdown << side)) {
        } else if ((counter & kTextCycle) == 0) {
            print_block(ctx, tm, side, kOverBlock, 0x0601F8B6);
        } else if (ld16(kGameFlags) & kStageEnds) {
            print_block(ctx, tm, side, kStageEndBlock + lds8(kLanguageByte), 0x0601F8CC);
        } else {
            st8(kFirmwareStatusBuffer + side, 0);
            ctx.r[4] = kFirmwareStatusBuffer;
            service_call(ctx, tm, kInPlayService, 0x0601F8E6);
            // The credit service must run before the record is read for the block number.
            ctx.r[4] = kCreditRecord;
            service_call(ctx, tm, service::kCredit, 0x0601F8EE);
            print_block(ctx, tm, side, lds8(kCreditRecord + kStartStatus[side]), 0x0601F8FC);
        }
        // Cleared after a scheduled refresh too, and even when the chosen side had nothing to
        // print.
        st8(kTextRequest, 0);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0601FCC6(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601FCC6);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    const u32 p = ctx.r[4] & 0xFFFF;
    // Other player numbers print nothing and leave the shown scores untouched.
    if (p < 2) {
        const u32 score = kPlayerScores + 4 * p;
        print_value(ctx, tm, ld32(kTextPlane) + kScoreCells[p], kScoreFormat, ld32(score), 0x0601FD08);
        st32(kShownScores + 4 * p, ld32(score));
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_0601FD3E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601FD3E);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    // One long of guest stack holds the score's address across the calls; it must be dropped again
    // before pr is popped.
    r[15] -= 4;
    r[14] = kTextPlane;
    r[13] = ld32(kTextPlane);
    const u32 p = r[4] & 0xFFFF;
    if (p < 2) {
        call2(ctx, tm, f_06010F5C, r[13] + kLabelCells[p], kPlayerLabels + kLabelStride * p, 0x0601FD6C);
        const u32 score = kPlayerScores + 4 * p;
        st32(r[15], score);
        print_value(ctx, tm, ld32(r[14]) + kScoreCells[p], kScoreFormat, ld32(score), 0x0601FD86);
        st32(kShownScores + 4 * p, ld32(ld32(r[15])));
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_0601FDB8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601FDB8);
    push(ctx, ctx.pr);
    call2(ctx, tm, f_06010F5C, ld32(kTextPlane) + kTopLabelCell, kTopScoreLabel, 0x0601FDC8);
    print_value(ctx, tm, ld32(kTextPlane) + kTopScoreCell, kScoreFormat, ld32(kTopScore), 0x0601FDD6);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
