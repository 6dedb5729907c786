// One frame of a player's life cycle in play, read from and written back to
// the player's bits of the ship word and the game flags word: playing, ship
// lost (respawn, out, or a continue offered), the continue countdown, out of
// the play (waiting to join), the entry into play and the ship choice.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"

namespace p_stv {

// Carries one player through a frame of the life cycle, with the player number in the low byte of
// r4. The ship word is read once at the start, and its bits choose the way: an out player goes to
// the countdown or the waiting state, a loss flag leads to ship_lost, and otherwise the ship
// choice runs if it is open. A granted start press in the countdown or the waiting state meets in
// entry_into_play, which gives the ship back or opens the choice. The next call finds its way
// through the bits and counters left in memory. The countdown word and tick are shared by both
// players, while the choice has a pair for each.
Routine r_06018C54{module, 0x06018C54, f_06018C54, 946};

namespace {
using namespace ships;
constexpr u32 kPlayMode = 6;
constexpr u32 kRespawn = 0x56;
constexpr u32 kEntry = 2;
constexpr u32 kOutReport = 0x20;
// The old tick is tested before a step, so 120 gives the first step on the 122nd counting call and
// 90 gives the later ones on the 92nd. The word runs from 9 through 0 and ends at -1, ten steps in
// all.
constexpr u32 kCountStart = 9;
constexpr u32 kOfferTicks = 120;
constexpr u32 kCountTicks = 90;
// Buttons can hurry the countdown once it shows 7 or less.
constexpr i32 kSkipBelow = 8;
constexpr u32 kCountSound = 5;
constexpr u32 kConfirmSound = 0x8008;
constexpr u32 kChoiceCountStart = 10;
constexpr u32 kCountCells = 0xCBC0;
constexpr u32 kBlankCell = 0xCA00;
constexpr u32 kEntryText = 4;

// The frame's locals: the player word, the report long, the slot word.
constexpr u32 kLocalPlayer = 0;
constexpr u32 kLocalReport = 4;
constexpr u32 kLocalSlot = 8;

bool in_play_mode() {
    return ld8(kModeByte) == kPlayMode;
}
u32 status_column(u32 p) {
    return ld32(kTextPlane) + (p == 0 ? 0x84 : 0xBC);
}

class PlayerFrame {
  public:
    // given_ keeps r4 whole for the call at the end of choice(), while p_ is its low byte. entry_
    // is a snapshot, so changes made to the ship word during the frame do not alter the way taken.
    PlayerFrame(SH2Context& ctx, const Timing& tm)
        : ctx_(ctx), tm_(tm), frame_(ctx, {14, 13, 12, 11, 10, 9, 8}, 12), given_(ctx.r[4]),
          p_(ctx.r[4] & 0xFF) {
        st16(frame_.base() + kLocalPlayer, p_);
        st32(frame_.base() + kLocalReport, kOutReport | p_);
        st16(frame_.base() + kLocalSlot, kPlayerSlot + p_);
        entry_ = ld16(player::kShipWord);
    }
    void run() {
        if ((entry_ & mask(masks::kOut)) != 0) {
            if ((entry_ & mask(masks::kCountdown)) != 0) return countdown();
            return out_state();
        }
        // Reached only when the player's out mask is clear, so a loss flag left standing beside it
        // is not handled again.
        if ((ld16(kGameFlags) & mask(masks::kLoss)) != 0) return ship_lost();
        choice();
    }

  private:
    // The mask tables hold one halfword per player, which lets the same code serve both.
    u32 mask(u32 table) const { return ld16(table + 2 * p_); }
    void set_mask(u32 table) { st16(player::kShipWord, ld16(player::kShipWord) | mask(table)); }
    void clear_mask(u32 table) { st16(player::kShipWord, ld16(player::kShipWord) & (0xFFFF - mask(table))); }
    // The pause bit goes with the mask, unless the mask holds that bit itself.
    void clear_with_pause(u32 table) {
        // For a mask of 0x0040 the word is ANDed with 0xFBBF.
        st16(player::kShipWord, ld16(player::kShipWord) & ((0xFBFF - mask(table)) & 0xFFFF));
    }
    void clear_loss() { st16(kGameFlags, ld16(kGameFlags) & (0xFFFF - mask(masks::kLoss))); }
    void ship_object(u32 start, u32 ret) {
        u32* r = ctx_.r;
        r[4] = kShipHandler;
        r[5] = ld16(frame_.base() + kLocalSlot);
        r[6] = start;
        polled_call(ctx_, tm_, f_06005F38, ret);
    }
    void firmware_flags(u32 value, u32 ret) {
        // The value goes into the player's own byte, but the service gets the start of the buffer.
        st8(kFirmwareStatusBuffer + p_, value);
        ctx_.r[4] = kFirmwareStatusBuffer;
        service_call(ctx_, tm_, kInPlayService, ret);
    }
    void report(u32 ret) {
        ctx_.r[4] = ld32(frame_.base() + kLocalReport);
        service_call(ctx_, tm_, service::kPlayReport, ret);
    }
    void on_player(SH2Fn fn, u32 ret) {
        ctx_.r[4] = p_;
        polled_call(ctx_, tm_, fn, ret);
    }
    void status_rows(u32 ret) { weapons::call1(ctx_, tm_, f_0601F71C, p_, ret); }
    // Unlike status_rows, this leaves the frame, so the caller must return at once.
    void tail_status_rows() {
        ctx_.r[4] = p_;
        branch_poll(ctx_, tm_);
        frame_.tail(f_0601F71C);
    }
    void ret() { frame_.ret(); }

    void ship_lost();
    void countdown();
    void run_out();
    void out_state();
    void entry_into_play();
    void choice();

    SH2Context& ctx_;
    const Timing& tm_;
    Frame frame_;
    u32 given_, p_, entry_ = 0;
};

void PlayerFrame::ship_lost() {
    const u32 lives = lds8(kLives + p_);
    if (i32(lives) > 0) {
        st32(frame_.base() + kLocalReport, p_);
        st8(kLives + p_, lives - 1);
        // The start word packs ship, start kind and player: ship 2 of player 2 gives 0x0257. The
        // entries below use 2 as the kind and give 0x0203.
        ship_object(ld8(kShipBytes + p_) << 8 | kRespawn | p_, 0x06019064);
        // Without this the next frame would take another life for the same loss.
        clear_loss();
        return ret();
    }
    // No continue is offered when the flag forbids it or outside play mode; the player is then out
    // at once.
    if (ld32(kNoContinue) != 0 || !in_play_mode()) {
        set_mask(masks::kOut);
        on_player(f_060054C2, 0x06019098);
        if (in_play_mode()) report(0x060190AC);
        polled_call(ctx_, tm_, f_060193F4, 0x060190B0);
    } else {
        firmware_flags(1, 0x060190F0);
        set_mask(masks::kOffer);
        if ((ld16(player::kShipWord) & mask(masks::kHalt)) != 0) {
            st16(player::kShipWord, ld16(player::kShipWord) | player::kPauseBit);
            direct(ctx_, tm_, f_060206D8, 0x06019114);
        }
        // The countdown is shared, so a second player's offer also sets the first one's count back
        // to 9.
        st16(kCountdownWord, kCountStart);
        st16(kCountdownTick, kOfferTicks);
        status_rows(0x06019122);
    }
    // The word is read again, since the steps above have changed it.
    if ((ld16(player::kShipWord) & mask(masks::kHalt)) == 0)
        st16(player::kShipWord, ld16(player::kShipWord) | player::kOutOrOffered);
    ret();
}

// Both players in the countdown share it: player 1's call steps it and
// player 2's only redraws when a step has just set the tick word.
void PlayerFrame::countdown() {
    u32* r = ctx_.r;
    const u32 pressed = kInputPressed + 2 * p_;
    firmware_flags(1, 0x06018CB4);
    if ((ld16(pressed) & kStartButton) != 0) {
        r[4] = p_;
        // A refused start falls through, and the countdown goes on as if the button had not been
        // pressed.
        if (service_call(ctx_, tm_, kStartVector, 0x06018CC6) != 0) {
            direct(ctx_, tm_, f_0602089A, 0x06018CD0);
            // If both were counting, the one who stays gets a full countdown again. The pair is
            // tested before clear_with_pause rewrites the word.
            if ((ld16(player::kShipWord) & player::kPausePair) == player::kPausePair) {
                st16(kCountdownWord, kCountStart);
                st16(kCountdownTick, kOfferTicks);
            }
            clear_with_pause(masks::kOffer);
            on_player(f_060054A4, 0x06018CF8);
            on_player(f_060054C2, 0x06018CFE);
            if (in_play_mode()) report(0x06018D16);
            return entry_into_play();
        }
    }
    // As long as this byte is nonzero the count is put back to 9 in each call and cannot run down.
    if (lds8(kStartEventByte) != 0) {
        st16(kCountdownWord, kCountStart);
        st16(kCountdownTick, kCountTicks);
        return tail_status_rows();
    }
    if (i32(lds16(kCountdownWord)) < kSkipBelow && (ld16(pressed) & kButtons) != 0) {
        const u32 c = exts16(lds16(kCountdownWord) - 1);
        st16(kCountdownWord, c);
        // A press while the count is 0 takes it to -1 and ends the offer.
        if (i32(c) < 0) return run_out();
        st16(kCountdownTick, kCountTicks);
        status_rows(0x06018DDC);
        sound(ctx_, tm_, kCountSound, 0x06018DE2);
    }
    if ((ld16(player::kShipWord) & player::kPausePair) == player::kPausePair && p_ == 1) {
        // Player 1's next call lowers the tick to 89, so player 2 meets the value 90 once for each
        // step and redraws once.
        if (lds16(kCountdownTick) != kCountTicks) return ret();
        if (i32(lds16(kCountdownWord)) < 0) return run_out();
        return tail_status_rows();
    }
    const u32 t = lds16(kCountdownTick);
    st16(kCountdownTick, t - 1);
    if (i32(t) >= 0) return ret();
    // The tick is set before the count is tested, because player 2 recognises a step by it,
    // including the one that goes below 0.
    st16(kCountdownTick, kCountTicks);
    const u32 c = exts16(lds16(kCountdownWord) - 1);
    st16(kCountdownWord, c);
    if (i32(c) < 0) return run_out();
    status_rows(0x06018E44);
    r[4] = kCountSound;
    branch_poll(ctx_, tm_);
    frame_.tail(f_06011B44);
}

void PlayerFrame::run_out() {
    // With these bits gone, run() no longer chooses the countdown for this player.
    clear_mask(masks::kCountdown);
    firmware_flags(0, 0x06018E78);
    polled_call(ctx_, tm_, f_06019456, 0x06018E7C);
    polled_call(ctx_, tm_, f_060193F4, 0x06018E80);
    on_player(f_060054C2, 0x06018E86);
    if (!in_play_mode()) return ret();
    ctx_.r[4] = ld32(frame_.base() + kLocalReport);
    // The service is reached by a tail jump, so its address is read from the vector cell and the
    // argument is loaded before the frame is given up.
    const u32 target = ld32(service::kPlayReport);
    branch_poll(ctx_, tm_);
    frame_.tail_via(target);
}

void PlayerFrame::out_state() {
    firmware_flags(0, 0x06018EE0);
    if ((ld16(kInputPressed + 2 * p_) & kStartButton) == 0) return ret();
    if ((ld16(kGameFlags) & player::kNoJoining) != 0) return ret();
    ctx_.r[4] = p_;
    if (service_call(ctx_, tm_, kStartVector, 0x06018F04) == 0) return ret();
    // The pause bit has to be tested here, since clear_with_pause takes it away.
    if ((ld16(player::kShipWord) & player::kPauseBit) != 0)
        direct(ctx_, tm_, f_0602089A, 0x06018F1C);
    clear_with_pause(masks::kOut);
    // Zero makes entry_into_play open the ship choice instead of giving back the old ship.
    st8(kShipBytes + p_, 0);
    entry_into_play();
}

// A continuing player gets the ship back at once; a joining one (ship byte
// cleared) goes through the ship choice first.
void PlayerFrame::entry_into_play() {
    u32* r = ctx_.r;
    // A loss flag left over from the last ship would send the player into ship_lost on the next
    // frame.
    clear_loss();
    r[4] = status_column(p_);
    r[5] = kEntryText;
    direct(ctx_, tm_, f_0601F514, 0x06018F6A);
    st8(kCounterRedraw, 1);
    const u32 ship_byte = kShipBytes + p_;
    if ((ld8(ship_byte) & 3) == 0) {
        set_mask(masks::kChoiceRequest);
        r[4] = ld16(frame_.base() + kLocalPlayer);
        r[5] = 1;
        r[6] = 0;
        polled_call(ctx_, tm_, f_060194B8, 0x06018F8C);
    } else {
        // Keeps just the ship number, 1 to 3, before it goes into the start word.
        st8(ship_byte, ld8(ship_byte) & 3);
        ship_object(ld8(ship_byte) * 256 + p_ + kEntry, 0x06018FFA);
        weapons::call1(ctx_, tm_, f_0601FD3E, p_, 0x06019000);
        r[4] = p_;
        r[5] = 1;
        r[6] = lds8(ship_byte);
        polled_call(ctx_, tm_, f_060194B8, 0x0601900A);
    }
    // Bit 0x0040 is dropped once neither player is out any more.
    if ((ld16(player::kShipWord) & player::kOutPair) == 0)
        st16(player::kShipWord, ld16(player::kShipWord) & 0xFFBF);
    ret();
}

void PlayerFrame::choice() {
    u32* r = ctx_.r;
    if ((entry_ & mask(masks::kChoice)) == 0) return ret();
    const u32 ship_byte = kShipBytes + p_;
    const u32 count = kChoiceCount + 4 * p_, tick = kChoiceTick + 4 * p_;
    const u32 pressed = kInputPressed + 2 * p_;
    // The first choice frame: the default ship is set and the counters are started.
    if ((entry_ & mask(masks::kChoiceStart)) != 0) {
        clear_mask(masks::kChoiceStart);
        st8(ship_byte, ld8(masks::kDefaultShip + p_));
        const u32 w = ld16(player::kShipWord);
        // The ships must differ when neither player is out, or when the player's rule bit asks for
        // it.
        const bool apart = (w & player::kOutPair) == 0 || (w & mask(masks::kRule)) != 0;
        if (apart && lds8(kShipBytes) == lds8(kShipBytes + 1)) {
            const u32 next = (ld8(ship_byte) + 1) & 0xFF;
            // The numbers wrap from 3 to 1: if both hold 3, this player gets 1.
            st8(ship_byte, next > 3 ? 1 : next);
        }
        st16(count, kChoiceCountStart);
        // A tick of 1 is read as 1, 0 and -1, so the first number, 9, appears on the third choice
        // frame.
        st16(tick, 1);
        weapons::call1(ctx_, tm_, f_06020524, p_, 0x060191D2);
        r[4] = p_;
        r[5] = lds8(ship_byte);
        direct(ctx_, tm_, f_0602062C, 0x060191DC);
    }
    const u32 t = lds16(tick);
    st16(tick, t - 1);
    if (i32(t) < 0) {
        st16(tick, kCountTicks);
        const u32 n = exts16(lds16(count) - 1);
        st16(count, n);
        if (i32(n) < 0) {
            // Running out of time is entered as a press in the player's input word, so the
            // confirmation below handles both cases.
            st16(pressed, ld16(pressed) | 1);
        } else {
            r[4] = ld32(kTextPlane) + (p_ == 0 ? 0x96 : 0xBE);
            // Each number takes 4 in cell codes: 9 gives 0xCBE4 and 0 gives 0xCBC0.
            r[5] = kCountCells + 4 * n;
            direct(ctx_, tm_, f_0602050E, 0x06019248);
        }
    }
    // When joining is closed the present choice is confirmed without a press.
    if ((ld16(pressed) & kButtons) != 0 || (ld16(kGameFlags) & player::kNoJoining) != 0) {
        sound(ctx_, tm_, kConfirmSound, 0x060192A2);
        clear_mask(masks::kChoice);
        ship_object((lds8(ship_byte) * 256 + p_ + kEntry) & 0xFFFF, 0x060192C8);
        r[4] = ld32(kTextPlane) + (p_ == 0 ? 4 : 0x3C);
        r[5] = kBlankCell;
        r[6] = 12;
        r[7] = 4;
        direct(ctx_, tm_, f_0601101E, p_ == 0 ? 0x060192E6 : 0x060192FA);
        r[4] = p_;
        r[5] = ld8(ship_byte);
        polled_call(ctx_, tm_, f_060052CA, 0x06019306);
        polled_call(ctx_, tm_, f_06005020, 0x0601930C);
        r[4] = p_;
        branch_poll(ctx_, tm_);
        return frame_.tail(f_0601FD3E);
    }
    // The ship byte's address rides on the stack over the call.
    st32(frame_.base() + kLocalPlayer, ship_byte);
    push(ctx_, ship_byte);
    r[4] = given_;
    r[5] = lds8(ship_byte);
    r[6] = lds8(p_ == 0 ? kRepeat1 : kRepeat2);
    polled_call(ctx_, tm_, f_06018B98, p_ == 0 ? 0x06019344 : 0x0601935C);
    // The result in r0 becomes the new ship byte, and the next frame passes it in again as the
    // present choice.
    st8(pop(ctx_), r[0]);
    ret();
}
} // namespace

void f_06018C54(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06018C54);
    PlayerFrame(ctx, tm).run();
}

} // namespace p_stv
