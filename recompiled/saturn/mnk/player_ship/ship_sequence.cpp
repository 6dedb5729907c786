// The per-frame player step and each player's ship sequence: a lost ship
// replaced, a continue offered and counted down, a join, the ship choice
// while the partner plays on, and the step that puts a player back in play.
// A player's state is only the combination of the masks in the ship and
// flags words, so each frame's dispatch reads them afresh.
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/main_loop/play_record_updates.h"
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "recompiled/saturn/mnk/player_ship/ship_handler.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_mnk {

// Moves each player between playing, losing a ship, continuing, joining and choosing a ship.
// f_0601B8A4 calls f_0601B1FC for player 0 and then player 1, and that picks at most one step from
// the bits in kShipWord and kPlayerFlags. The steps pass control on by changing those bits, so the
// following step usually starts in a later frame. countdown and wait_to_join both finish through
// enter_play, which either creates the ship at once or requests a ship choice. The continue count
// and timer are shared by the two players, while the choice countdown is kept per player.
Routine r_0601B8A4{module, 0x0601B8A4, f_0601B8A4, 25};
Routine r_0601B1FC{module, 0x0601B1FC, f_0601B1FC, 852};

namespace {

constexpr u32 kCountdownStart = 9;
constexpr u32 kFirstDigitFrames = 120;
constexpr u32 kDigitFrames = 90;
constexpr u32 kDigitSound = 5;
constexpr u32 kConfirmSound = 0x8008;
constexpr u32 kChoiceDigits = 10;
constexpr u32 kDigitGlyphs = 0xCBC0;
constexpr u32 kEnteredText = 4; // entry of the status-row text table

// Gives the address of the player's pressed-buttons word, not its value, so callers can clear or
// set bits in it.
u32 input_word(u32 p) {
    return kInputPressed + 2 * p;
}
u32 text_at(u32 offset) {
    return ld32(kTextPlane) + offset;
}

// The new ship object in the player's slot.
void activate_ship(SH2Context& ctx, const Timing& tm, u32 p, u32 word, u32 ret) {
    ctx.r[4] = kShipHandler;
    ctx.r[5] = kShipSlot0 + p;
    ctx.r[6] = word;
    polled_call(ctx, tm, f_06007E98, ret);
}

void show_countdown(SH2Context& ctx, const Timing& tm, u32 p, u32 ret) {
    ctx.r[4] = p;
    polled_call(ctx, tm, f_060228AC, ret);
}

// Common end of an accepted continue or join. The caller has already cleared the player's bits in
// kShipWord.
void enter_play(SH2Context& ctx, const Timing& tm, u32 p) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    // Takes the START press out, so code that reads this word later in the frame does not act on
    // it again.
    and16(input_word(p), ~kStart);
    // Without this the dispatch would find the player no longer out of play but still marked as
    // lost, and run ship_lost.
    and16(kPlayerFlags, ~player_word(kShipLostMask, p));
    if (p <= 1) {
        block(ctx, tm, 8);
        r[4] = text_at(p == 0 ? 0x84 : 0xBC);
        r[5] = kEnteredText;
        polled_call(ctx, tm, f_060227E0, p == 0 ? 0x0601B6C4 : 0x0601B6E4);
        block(ctx, tm, 5);
        and16(kPadState + p * kPadStateSize + pad_word::kPressed, ~kStart);
    }
    polled_call(ctx, tm, f_0602278C, 0x0601B6F8);
    block(ctx, tm, 10);
    st8(kCreditsStale, 1);
    const u32 ship = ld8(kShipChoice + p);
    // The low two bits hold the ship, and 0 means none is chosen. wait_to_join stores 0 to get
    // this branch.
    if ((ship & 3) == 0) {
        block(ctx, tm, 12);
        or16(kShipWord, player_word(kChoiceRequestMask, p));
        r[4] = p;
        r[5] = 1;
        r[6] = 0;
        polled_call(ctx, tm, f_0601B958, 0x0601B71C);
    } else {
        block(ctx, tm, 12);
        st8(kShipChoice + p, ship & 3);
        // Ship 2 for player 1 gives 0x0200 + 1 + 2 = 0x0203, where bit 0 still names the player.
        activate_ship(ctx, tm, p, (ld8(kShipChoice + p) << 8) + p + 2, 0x0601B73C);
        block(ctx, tm, 2);
        r[4] = p;
        polled_call(ctx, tm, f_06022CA8, 0x0601B742);
        block(ctx, tm, 6);
        r[4] = p;
        r[5] = 1;
        r[6] = ld8(kShipChoice + p);
        polled_call(ctx, tm, f_0601B958, 0x0601B750);
    }
    block(ctx, tm, 7);
    // The one-player-out bit goes only when neither player has an out-of-play bit left.
    if ((ld16(kShipWord) & kOutOfPlayBits) == 0) and16(kShipWord, ~kOnePlayerOut);
}

void ship_lost(SH2Context& ctx, const Timing& tm, u32 p) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    const u32 lives = lds8(kLives + p);
    // Lives are a signed byte. At zero or below, no ship is taken and the player is offered a
    // continue or put out of play.
    if (i32(lives) > 0) {
        block(ctx, tm, 16);
        st8(kLives + p, lives - 1);
        // Ship 1 for player 1 gives the start word 0x0100 | 0x56 | 1 = 0x0157.
        activate_ship(ctx, tm, p, (ld8(kShipChoice + p) << 8) | 0x56 | p, 0x0601B2A0);
        block(ctx, tm, 8);
        // The lost flag has to be cleared here, or the next frame would take another life for the
        // same loss.
        and16(kPlayerFlags, ~player_word(kShipLostMask, p));
        return;
    }
    block(ctx, tm, 14);
    // A continue needs three things together: continues not disabled, mode 6 and at least one
    // credit.
    if (ld32(kNoContinue) == 0 && ld8(kModeByte) == 6 && ld8(kCreditCount) != 0) {
        block(ctx, tm, 9);
        or16(kShipWord, player_word(kContinueOfferMask, p));
        if (ld16(kShipWord) & player_word(kPartnerOutMask, p)) {
            block(ctx, tm, 6);
            or16(kShipWord, kCaptionBit);
            polled_call(ctx, tm, f_06023698, 0x0601B2F0);
        }
        block(ctx, tm, 8);
        st16(kContinueCount, kCountdownStart);
        st16(kContinueTimer, kFirstDigitFrames);
        show_countdown(ctx, tm, p, 0x0601B302);
    } else {
        block(ctx, tm, 9);
        or16(kShipWord, player_word(kOutOfPlayMask, p));
        r[4] = p;
        polled_call(ctx, tm, f_06006944, 0x0601B324);
        polled_call(ctx, tm, f_0601B8D6, 0x0601B328);
    }
    block(ctx, tm, 9);
    // Set only while the partner is still in; enter_play clears it once both are back.
    if ((ld16(kShipWord) & player_word(kPartnerOutMask, p)) == 0) or16(kShipWord, kOnePlayerOut);
}

// The countdown ran out for this player: out of play, waiting to join.
void give_up(SH2Context& ctx, const Timing& tm, u32 p) {
    block(ctx, tm, 9);
    // The out-of-play state remains, so the next dispatch goes to wait_to_join instead of
    // countdown.
    and16(kShipWord, ~player_word(kCountdownMask, p));
    polled_call(ctx, tm, f_0601B936, 0x0601B4B6);
    polled_call(ctx, tm, f_0601B8D6, 0x0601B4BA);
    // The empty record hook, carried here in place of its tail call.
    block(ctx, tm, 2);
    ctx.r[4] = p;
}

void countdown(SH2Context& ctx, const Timing& tm, u32 p) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    if (ld16(input_word(p)) & kStart) {
        polled_call(ctx, tm, f_06023846, 0x0601B37A);
        block(ctx, tm, 2);
        r[4] = p;
        polled_call(ctx, tm, f_060139E8, 0x0601B382);
        block(ctx, tm, 3);
        // Results other than 1 refuse the START press, and the countdown below carries on in the
        // same frame.
        if (r[0] == 1) {
            block(ctx, tm, 7);
            // Both players were counting down, so the shared count restarts at 9 and the one left
            // over gets a full countdown.
            if ((ld16(kShipWord) & kCountdownBits) == kCountdownBits) {
                block(ctx, tm, 6);
                st16(kContinueCount, kCountdownStart);
                st16(kContinueTimer, kFirstDigitFrames);
            }
            block(ctx, tm, 9);
            // Subtracting from 0xFBFF clears bit 0x0400 and the player's offer bits in one step: a
            // mask of 0x0011, for example, would leave 0xFBEE to be ANDed in.
            and16(kShipWord, (0xFBFF - player_word(kContinueOfferMask, p)) & 0xFFFF);
            r[4] = p;
            polled_call(ctx, tm, f_06006926, 0x0601B3BA);
            r[4] = p;
            polled_call(ctx, tm, f_06006944, 0x0601B3C0);
            enter_play(ctx, tm, p);
            return;
        }
    }
    block(ctx, tm, 8);
    i32 digit = i32(lds16(kContinueCount));
    // Buttons A, B and C hurry the count only from 7 down, so 9 and 8 cannot be skipped by a press
    // held over from play.
    if (digit < 8 && (ld16(input_word(p)) & kButtonsABC)) {
        block(ctx, tm, 6);
        digit = i32(exts16(u32(digit) - 1));
        st16(kContinueCount, u32(digit));
        if (digit < 0) return give_up(ctx, tm, p);
        block(ctx, tm, 4);
        st16(kContinueTimer, kDigitFrames);
        show_countdown(ctx, tm, p, 0x0601B3F8);
        block(ctx, tm, 2);
        r[4] = kDigitSound;
        polled_call(ctx, tm, f_060120EC, 0x0601B3FE);
    }
    block(ctx, tm, 7);
    if ((ld16(kShipWord) & kCountdownBits) == kCountdownBits && p == 1) {
        // Player 1 follows player 0's count and only redraws its rows.
        block(ctx, tm, 5);
        // Player 0 runs first in the frame, so the timer still reads 90 here just after that
        // player's count has stepped on by itself.
        if (lds16(kContinueTimer) != kDigitFrames) return;
        block(ctx, tm, 4);
        if (i32(lds16(kContinueCount)) < 0) return give_up(ctx, tm, p);
        show_countdown(ctx, tm, 1, 0x0601B432);
        return;
    }
    block(ctx, tm, 8);
    const i32 timer = i32(lds16(kContinueTimer));
    // The old value is tested, so a timer of 90 returns for 90 down to 0, which is 91 calls, and
    // the digit changes on the next.
    st16(kContinueTimer, u32(timer - 1));
    if (timer >= 0) return;
    block(ctx, tm, 9);
    st16(kContinueTimer, kDigitFrames);
    digit = i32(exts16(lds16(kContinueCount) - 1));
    st16(kContinueCount, u32(digit));
    // The digit 0 gets its full time too; the player gives up when the count passes below it.
    if (digit < 0) return give_up(ctx, tm, p);
    show_countdown(ctx, tm, p, 0x0601B476);
    block(ctx, tm, 2);
    r[4] = kDigitSound;
    polled_call(ctx, tm, f_060120EC, 0x0601B47C);
}

void wait_to_join(SH2Context& ctx, const Timing& tm, u32 p) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    if ((ld16(input_word(p)) & kStart) == 0) return;
    block(ctx, tm, 4);
    // Tested before f_060139E8, so a refused join never reaches that call.
    if (ld16(kPlayerFlags) & (kRefuseJoins | kForceChoice)) return;
    block(ctx, tm, 2);
    r[4] = p;
    polled_call(ctx, tm, f_060139E8, 0x0601B51A);
    block(ctx, tm, 3);
    if (r[0] != 1) return;
    block(ctx, tm, 5);
    if (ld16(kShipWord) & kCaptionBit) polled_call(ctx, tm, f_06023846, 0x0601B52E);
    block(ctx, tm, 10);
    and16(kShipWord, (0xFBFF - player_word(kOutOfPlayMask, p)) & 0xFFFF);
    // Drops the earlier ship, which makes enter_play request a new choice.
    st8(kShipChoice + p, 0);
    enter_play(ctx, tm, p);
}

void ship_choice(SH2Context& ctx, const Timing& tm, u32 p, u32 s) {
    u32* r = ctx.r;
    // Each player has 4 bytes, the digit word and then the timer word: player 1's are at 4 and 6.
    const u32 digit_at = kChoiceCountdown + 4 * p, timer_at = digit_at + 2;
    block(ctx, tm, 6);
    // One-time set-up. The bit is tested in s, the ship word read at the start of the dispatch,
    // and cleared in memory so that the next frame skips this block.
    if (s & player_word(kChoiceStartMask, p)) {
        block(ctx, tm, 20);
        and16(kShipWord, ~player_word(kChoiceStartMask, p));
        st8(kShipChoice + p, ld8(kFirstShipTable + p));
        const u32 w = ld16(kShipWord);
        // Two players are kept off the same default ship: on a match this player moves to the next
        // one, and 3 wraps to 1.
        if (((w & kOutOfPlayBits) == 0 || (w & player_word(kShipClashMask, p))) &&
            ld8(kShipChoice) == ld8(kShipChoice + 1)) {
            block(ctx, tm, 7);
            u32 v = (ld8(kShipChoice + p) + 1) & 0xFF;
            if (v > 3) v = 1;
            st8(kShipChoice + p, v);
        }
        block(ctx, tm, 8);
        st16(digit_at, kChoiceDigits);
        // With 10 and 1 stored, the timer is seen as 1, 0 and then -1, so the first digit, 9,
        // appears on the third frame.
        st16(timer_at, 1);
        r[4] = p;
        polled_call(ctx, tm, f_060234E4, 0x0601B5B4);
        block(ctx, tm, 3);
        r[4] = p;
        r[5] = ld8(kShipChoice + p);
        polled_call(ctx, tm, f_060235EC, 0x0601B5BC);
    }
    block(ctx, tm, 7);
    const i32 timer = i32(lds16(timer_at));
    st16(timer_at, u32(timer - 1));
    if (timer < 0) {
        block(ctx, tm, 8);
        st16(timer_at, kDigitFrames);
        const i32 digit = i32(exts16(lds16(digit_at) - 1));
        st16(digit_at, u32(digit));
        if (digit < 0) {
            block(ctx, tm, 4);
            // When time runs out an A press is put into the input word, and the button test below
            // confirms the current ship in the same frame.
            or16(input_word(p), kButtonA);
        } else if (p <= 1) {
            block(ctx, tm, 8);
            r[4] = text_at(p == 0 ? 0x96 : 0xBE);
            // Digits are 4 apart in the glyph numbers: 9 gives 0xCBC0 + 36 = 0xCBE4.
            r[5] = kDigitGlyphs + 4 * u32(digit);
            polled_call(ctx, tm, f_060234CE, p == 0 ? 0x0601B60C : 0x0601B61C);
        }
    }
    block(ctx, tm, 9);
    if ((ld16(input_word(p)) & kButtonsABC) || (ld16(kPlayerFlags) & kForceChoice)) {
        r[4] = p;
        polled_call(ctx, tm, f_0601AF32, 0x0601B63A);
        block(ctx, tm, 3);
        // A negative result means the ship file was not read. The player then stays in the choice,
        // and the selection step below still runs.
        if (i32(r[0]) >= 0) {
            block(ctx, tm, 2);
            r[4] = kConfirmSound;
            polled_call(ctx, tm, f_060120EC, 0x0601B646);
            block(ctx, tm, 8);
            // Ends the choice: with this bit clear the dispatch no longer comes here.
            and16(kShipWord, ~player_word(kPlayerBitTable, p));
            activate_ship(ctx, tm, p, (ld8(kShipChoice + p) << 8) + p + 2, 0x0601B662);
            block(ctx, tm, 3);
            r[4] = ld32(kStagePhase);
            polled_call(ctx, tm, f_0601250E, 0x0601B66A);
            if (p <= 1) {
                block(ctx, tm, 8);
                r[4] = text_at(p == 0 ? 0x04 : 0x3C);
                r[5] = kBlankTextCell;
                r[6] = 12;
                r[7] = 4;
                polled_call(ctx, tm, f_060114DA, 0x0601B67E);
            }
            block(ctx, tm, 4);
            r[4] = p;
            r[5] = ld8(kShipChoice + p);
            polled_call(ctx, tm, f_060066C8, 0x0601B688);
            block(ctx, tm, 2);
            r[4] = p;
            polled_call(ctx, tm, f_06022CA8, 0x0601B68E);
            return;
        }
    }
    if (p <= 1) {
        block(ctx, tm, 8);
        r[4] = p;
        r[5] = lds8(kShipChoice + p);
        r[6] = lds16(kPadState + p * kPadStateSize + pad_word::kRepeat);
        polled_call(ctx, tm, f_0601B134, p == 0 ? 0x0601B6A4 : 0x0601B6B4);
        block(ctx, tm, 2);
        // The low byte of the result becomes the choice, ready for the next frame's confirm test.
        st8(kShipChoice + p, r[0]);
    }
}

} // namespace

// Takes the player in the low byte of r[4]. The order of the tests is a priority: out of play
// hides a lost ship, and a lost ship hides a pending choice.
void f_0601B1FC(SH2Context& ctx) {
    enter(ctx, r_0601B1FC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    push(ctx, ctx.pr);
    block(ctx, tm, 12);
    const u32 p = ctx.r[4] & 0xFF;
    const u32 s = ld16(kShipWord);
    if (s & player_word(kOutOfPlayMask, p)) {
        block(ctx, tm, 4);
        if (s & player_word(kCountdownMask, p))
            countdown(ctx, tm, p);
        else
            wait_to_join(ctx, tm, p);
    } else if (ld16(kPlayerFlags) & player_word(kShipLostMask, p)) {
        ship_lost(ctx, tm, p);
    } else if (s & player_word(kPlayerBitTable, p)) {
        ship_choice(ctx, tm, p, s);
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0601B8A4(SH2Context& ctx) {
    enter(ctx, r_0601B8A4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 6);
    // On game over neither player is stepped, and the closing jump to f_060154E6 is skipped as
    // well.
    if (ld16(kShipWord) & kGameOver) {
        rts(ctx);
        return;
    }
    push(ctx, ctx.pr);
    block(ctx, tm, 2);
    // Player 0 has to go first, since player 1's countdown follows the shared timer that player 0
    // has just updated.
    ctx.r[4] = 0;
    polled_call(ctx, tm, f_0601B1FC, 0x0601B8B4);
    block(ctx, tm, 2);
    ctx.r[4] = 1;
    polled_call(ctx, tm, f_0601B1FC, 0x0601B8BA);
    block(ctx, tm, 5);
    if (ld16(kShipWord) & kCaptionBit) {
        ctx.r[4] = 1;
        polled_call(ctx, tm, f_06022BDC, 0x0601B8C6);
    }
    block(ctx, tm, 3);
    // PR goes back before the jump, so f_060154E6 returns directly to this routine's caller.
    ctx.pr = pop(ctx);
    branch_poll(ctx, tm);
    jump(ctx, f_060154E6);
}

} // namespace p_mnk
