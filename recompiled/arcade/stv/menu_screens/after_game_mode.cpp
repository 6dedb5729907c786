// Mode 11, after a game: each player whose result took a ranking place sees
// the place and score and enters a name; when every entry has ended and a
// closing wait has run, the names go into the ranking and the play log with
// fresh checksums, and the ranking display of mode 7 follows.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"

namespace p_stv {

Routine r_0600B2B0{module, 0x0600B2B0, f_0600B2B0, 360};

namespace {
using mode_calls::via;

constexpr u32 kMode = 11;
constexpr u32 kRankingMode = 7;
constexpr i32 kEntryFrames = 1740;
// The closing wait runs below zero: the timer is put at -1 once the entries are done and counts
// down to -60, 59 frames later.
constexpr i32 kClosingWait = -60;

constexpr u32 kPlayer2Pressed = 0x0606ED3A;
constexpr u32 kPauseKey = 0x80;
constexpr u32 kDecisionKeys = 0x0F;
constexpr u32 kPlayRecords = 0x0608DC10;
constexpr u32 kLabelBlocks = 0x0606EE78;
constexpr u32 kScoreCells = 0x06061670;
constexpr u32 kPeripheralResults = 0x0608DB2C, kPeripheralResults2 = 0x0608DB30;
// The same bits serve in the ship word and, by comparison with it, in the entry-done mask.
constexpr u32 kRanked1 = 0x0004, kRanked2 = 0x0008, kRankedBits = 0x000C;
constexpr u32 kMusic = 0x806B;


// One player's part of a layout: text offsets of the place numeral (with its
// layout bits), the player's cell block, the score, the cells beside it, the
// label block and the name field.
struct Layout {
    u32 numeral, numeral_bits, block, score, cells, label, name;
};
// kAlone serves whichever player is ranked alone, while kBoth is indexed by player.
constexpr Layout kAlone = {0x784, 2, 0x794, 0xB1C, 0xB4C, 0x9A8, 0x994};
constexpr Layout kBoth[2] = {{0x184, 0, 0x514, 0x19C, 0x1CC, 0x3A8, 0x394},
                             {0x73C, 3, 0x7B4, 0xA82, 0xAB2, 0x924, 0x910}};

void own(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    branch_poll(ctx, tm);
    call(ctx, fn, ret);
}

// Keeps the text plane and language read once in set_up, so one screen is drawn with the same pair
// throughout. Its methods load the argument registers and call the drawing routine; ret differs by
// call site.
struct Drawer {
    SH2Context& ctx;
    const Timing& tm;
    u32 plane, language;

    void numeral(u32 at, u32 player, u32 bits, u32 ret) {
        ctx.r[4] = plane + at;
        ctx.r[5] = lds8(kRankingPlaces + player);
        ctx.r[6] = bits;
        polled_call(ctx, tm, f_06020220, ret);
    }
    void block(u32 at, u32 address_of_block, u32 ret) {
        ctx.r[4] = plane + at;
        ctx.r[5] = ld32(address_of_block);
        polled_call(ctx, tm, f_06010FDC, ret);
    }
    void player_block(u32 at, u32 player, u32 ret) {
        // The pointer table has 8 bytes per language and 4 per player within it: language 1 with
        // player index 1 reads at +12.
        block(at, menu::kPlayerCellBlocks + 8 * language + 4 * player, ret);
    }
    void label(u32 at, u32 ret) { block(at, kLabelBlocks + 4 * language, ret); }
    void score(u32 at, u32 player, u32 ret) {
        ctx.r[4] = plane + at;
        ctx.r[5] = ld32(kPlayerScores + 4 * player);
        polled_call(ctx, tm, f_06020010, ret);
    }
    void cells(u32 at, u32 ret) {
        ctx.r[4] = plane + at;
        ctx.r[5] = lds16(kScoreCells + 2 * language);
        ctx.r[6] = 5;
        ctx.r[7] = 4 + language;
        polled_call(ctx, tm, f_06010F9E, ret);
    }
    void entry(u32 player, u32 ret) {
        ctx.r[4] = player;
        own(ctx, tm, f_0600AD74, ret);
    }
};

// Sub-mode 0, done in a single turn: draws the layout that fits the ranked players, starts their
// entries and the timer, then hands over to entry_step by setting sub-mode 1.
void set_up(SH2Context& ctx, const Timing& tm) {
    st8(kRepeat1, ld8(kPlayer1Pressed));
    st8(kRepeat2, ld8(kPlayer2Pressed));
    own(ctx, tm, f_0600B08C, 0x0600B2E6);
    ctx.r[4] = kMusic;
    polled_call(ctx, tm, f_06011A38, 0x0600B2EE);
    // Stray bits must go, because the switches here and in entry_step, and the comparison with the
    // done mask, test the whole word.
    st16(menu::kShipWord, ld16(menu::kShipWord) & kRankedBits);
    st16(menu::kEntryDoneMask, 0);
    Drawer d{ctx, tm, ld32(menu::kTextPlane), ld32(kLanguageWord)};
    switch (ld16(menu::kShipWord)) {
    case kRanked1:
    case kRanked2: {
        const u32 p = ld16(menu::kShipWord) == kRanked1 ? 0 : 1;
        // The two players' return addresses lie a constant 0x60 apart, so one set of offsets
        // serves both.
        const u32 base = p == 0 ? 0x0600B31A : 0x0600B37A;
        d.numeral(kAlone.numeral, p, kAlone.numeral_bits, base);
        d.player_block(kAlone.block, p, base + 0x0C);
        d.score(kAlone.score, p, base + 0x18);
        d.cells(kAlone.cells, base + 0x28);
        d.label(kAlone.label, base + 0x36);
        // The layout is shared, but the field's address is still stored in the player's own slot.
        st32(menu::kEntryTextCells + 4 * p, d.plane + kAlone.name);
        d.entry(p, base + 0x44);
        break;
    }
    case kRanked1 | kRanked2:
        d.numeral(kBoth[0].numeral, 0, kBoth[0].numeral_bits, 0x0600B3DA);
        d.numeral(kBoth[1].numeral, 1, kBoth[1].numeral_bits, 0x0600B3E6);
        d.player_block(kBoth[0].block, 0, 0x0600B3F2);
        d.player_block(kBoth[1].block, 1, 0x0600B3FE);
        d.score(kBoth[0].score, 0, 0x0600B40A);
        d.score(kBoth[1].score, 1, 0x0600B416);
        d.cells(kBoth[0].cells, 0x0600B426);
        d.cells(kBoth[1].cells, 0x0600B436);
        d.label(kBoth[0].label, 0x0600B444);
        d.label(kBoth[1].label, 0x0600B452);
        st32(menu::kEntryTextCells, d.plane + kBoth[0].name);
        st32(menu::kEntryTextCells + 4, d.plane + kBoth[1].name);
        d.entry(0, 0x0600B466);
        d.entry(1, 0x0600B46E);
        break;
    // With nobody ranked no entry is drawn or started; the mode still passes through the timer and
    // the closing step.
    default:
        break;
    }
    st32(kModeTimer, u32(kEntryFrames));
    st32(menu::kEntryIdleFrames, 0);
    mode_calls::fade(ctx, tm, 10, kOffsetsBlack, kOffsetsZero, 0x0600B48A);
    st8(menu::kPanPhase, 0);
    own(ctx, tm, f_0600AF9A, 0x0600B496);
    st32(menu::kLeaveCountdown, 0);
    // A freeze byte left set would make entry_step return early until the pause key is pressed.
    st8(kFreezeByte, 0);
    st8(kSubModeByte, 1);
}

// Sub-mode 1, one frame of name entry: runs the ranked players' entries, then, once the done mask
// equals the ship word, the closing wait that leads to sub-mode 2.
void entry_step(SH2Context& ctx, const Timing& tm) {
    if (ld8(kFreezeByte) != 0) {
        // Returning at once keeps the press that ends the pause from reaching the test at the
        // bottom, which would set it again. The timer and the entries stand still meanwhile.
        if ((ld8(kSystemPressed) & kPauseKey) != 0) st8(kFreezeByte, 0);
        return;
    }
    st32(kModeTimer, ld32(kModeTimer) - 1);
    const u32 ships = ld16(menu::kShipWord);
    bool called = true;
    u32 input = 0;
    auto entry = [&](u32 player, u32 ret) {
        ctx.r[4] = player;
        own(ctx, tm, f_0600AD74, ret);
        // The result has to be taken from r[0] before the next call can overwrite it.
        return ctx.r[0];
    };
    switch (ships) {
    case kRanked1:
        input = entry(0, 0x0600B4CA);
        break;
    case kRanked2:
        input = entry(1, 0x0600B4D6);
        break;
    case kRanked1 | kRanked2:
        input = entry(0, 0x0600B4E2);
        input |= entry(1, 0x0600B4EA);
        break;
    default:
        called = false;
        break;
    }
    // A non-zero result from either player restarts the idle count. With no entry called the count
    // is left alone.
    if (called) st32(menu::kEntryIdleFrames, input != 0 ? 0 : ld32(menu::kEntryIdleFrames) + 1);
    own(ctx, tm, f_0600AF9A, 0x0600B50A);
    if (ld16(menu::kShipWord) == ld16(menu::kEntryDoneMask)) {
        // On the first frame with the entries done and the timer not yet negative, the wait starts
        // and the keys are not looked at, so a press that finished the last name does not also
        // skip the wait. A timer already negative goes straight to the other branch.
        if (i32(ld32(kModeTimer)) >= 0) {
            st32(kModeTimer, 0xFFFFFFFF);
        } else {
            u32 pressed = 0;
            // A player without a ranking place cannot cut the wait short.
            if ((ld16(menu::kShipWord) & kRanked1) != 0) pressed = ld8(kPlayer1Pressed);
            if ((ld16(menu::kShipWord) & kRanked2) != 0) pressed |= ld8(kPlayer2Pressed);
            // This comes before the limit test, so a decision key gives -60 and sub-mode 2 in the
            // same frame.
            if ((pressed & kDecisionKeys) != 0) st32(kModeTimer, u32(kClosingWait));
            if (i32(ld32(kModeTimer)) <= kClosingWait) st8(kSubModeByte, 2);
        }
    }
    // Tested last, so the frame of the press is still played in full and the freeze holds from the
    // next one.
    if ((ld8(kSystemPressed) & kPauseKey) != 0 && ld32(display_text::kFreezeSetting) != 0)
        st8(kFreezeByte, ld8(kFreezeByte) | 1);
}

// Sub-mode 2: hands over the 16-byte record of each ranked player, then makes the three closing
// calls whether or not anyone was ranked.
void closing_step(SH2Context& ctx, const Timing& tm) {
    if ((ld16(menu::kShipWord) & kRanked1) != 0) {
        ctx.r[4] = kPlayRecords;
        own(ctx, tm, f_0600563C, 0x0600B57A);
    }
    if ((ld16(menu::kShipWord) & kRanked2) != 0) {
        ctx.r[4] = kPlayRecords + 16;
        own(ctx, tm, f_0600563C, 0x0600B58C);
    }
    own(ctx, tm, f_06004FDC, 0x0600B592);
    own(ctx, tm, f_06005020, 0x0600B598);
    own(ctx, tm, f_060050A0, 0x0600B59E);
    // Changing the mode byte is what ends the loop in f_0600B2B0, after one more frame_tail.
    st8(kModeByte, kRankingMode);
    st8(kSubModeByte, 1);
}

// Runs after whichever step was taken, also during a pause, so both frame counters go on while the
// mode timer stands still.
void frame_tail(SH2Context& ctx, const Timing& tm) {
    polled_call(ctx, tm, f_0604B8B2, 0x0600B5B0);
    polled_call(ctx, tm, f_0605D9CA, 0x0600B5B6);
    polled_call(ctx, tm, f_0601352E, 0x0600B5BC);
    ctx.r[4] = kPeripheralResults;
    ctx.r[5] = kPeripheralResults2;
    polled_call(ctx, tm, f_0605DE0C, 0x0600B5C6);
    st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
    st32(kPlayFrameCounter, ld32(kPlayFrameCounter) + 1);
}
} // namespace

// The mode's own frame loop. Both bytes are read from game memory again on each turn, so the steps
// steer it just by storing a new mode or sub-mode; entered with another mode, it returns without
// running a frame.
void f_0600B2B0(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600B2B0);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= 36;
    while (ld8(kModeByte) == kMode) {
        switch (ld8(kSubModeByte)) {
        case 0:
            set_up(ctx, tm);
            break;
        case 1:
            entry_step(ctx, tm);
            break;
        case 2:
            closing_step(ctx, tm);
            break;
        default:
            break;
        }
        frame_tail(ctx, tm);
        branch_poll(ctx, tm);
    }
    // The 36 bytes reserved on the stack must be released first, then pr and the saved registers
    // come off in the reverse of their pushing order.
    ctx.r[15] += 36;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
