// Modes 12 and 13, the ranking name entry: each ranked player's place, score
// and labels, the name entries against a 29-second limit, a closing wait,
// then the names into the rankings and the save; mode 12 goes on to the
// records screen, mode 13 fades out to mode 8.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "recompiled/saturn/mnk/main_loop/save_write.h"
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/main_loop/top_ten.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/startup/pad_input.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Loops for as long as the mode byte reads 12 or 13. Each pass runs one step picked by the
// sub-mode byte, then a fixed series of calls, then raises two counters. The steps run 0, 1, 2,
// and mode 13 adds 3; a step hands over by writing the sub-mode or mode byte, so the pass that
// writes a new mode still runs to its end before the loop stops. The ship word tells which players
// take part from set-up through to storing. The screen timer is shared by the entry, the closing
// wait and the final wait, each of which relies on the value left for it.
Routine r_0600B516{module, 0x0600B516, f_0600B516, 660};

namespace {
constexpr u32 kRankingMusic = 0x806B;
// One bit per player in the ship word, and the value for both is the two ORed together: 4 | 8 =
// 12. The equality tests below rely on set_up having cleared the word's other bits.
constexpr u32 kFirstRanked = 0x0004, kSecondRanked = 0x0008, kBothRanked = 0x000C;
// 29 x 60 passes; the count stands still while the pause byte is set.
constexpr u32 kEntryTime = 1740;
constexpr i32 kCloseWait = -60;
constexpr u32 kStart = 0x0800;
constexpr u32 kCaptions = 0x06073600;      // long per language
constexpr u32 kScorePictureCells = 0x0606A4B4;
constexpr u32 kFinalWait = 10;

// Every member except place_layout is an offset that cell() adds to the text plane's address;
// place_layout is handed on as a plain argument.
struct Layout {
    u32 place, place_layout, label, score, picture, caption, field;
};
// A lone ranked player gets this layout whether it is player 0 or 1, while kPair is indexed by
// player.
constexpr Layout kSingle{0x784, 2, 0x794, 0xB1C, 0xB4C, 0x9A8, 0x994};
constexpr Layout kPair[2] = {{0x184, 0, 0x514, 0x19C, 0x1CC, 0x3A8, 0x394},
                             {0x73C, 3, 0x7B4, 0xA82, 0xAB2, 0x924, 0x910}};

u32 cell(u32 offset) {
    return ld32(kTextPlane) + offset;
}
u32 language() {
    return ld32(kTextLanguage);
}

void place(SH2Context& ctx, const Timing& tm, u32 p, const Layout& at, u32 ret) {
    direct(ctx, tm, f_060231E0, ret, cell(at.place), lds8(saves::kEntryPositions + p), at.place_layout);
}
// The table holds two longs per language, one for each player: language 1 and player 1 read the
// long at 8 + 4 = 12.
void label(SH2Context& ctx, const Timing& tm, u32 p, const Layout& at, u32 ret) {
    direct(ctx, tm, f_06011498, ret, cell(at.label), ld32(kScreenBlockTable + 8 * language() + 4 * p));
}
void score(SH2Context& ctx, const Timing& tm, u32 p, const Layout& at, u32 ret) {
    direct(ctx, tm, f_06022FD4, ret, cell(at.score), ld32(kPlayerScores + 4 * p));
}
// The last argument grows with the language: 4 for language 0, 5 for language 1.
void picture(SH2Context& ctx, const Timing& tm, const Layout& at, u32 ret) {
    direct(ctx, tm, f_0601145A, ret, cell(at.picture), ld16(kScorePictureCells + 2 * language()), 5,
           language() + 4);
}
void caption(SH2Context& ctx, const Timing& tm, const Layout& at, u32 ret) {
    direct(ctx, tm, f_06011498, ret, cell(at.caption), ld32(kCaptions + 4 * language()));
}
// Stores the address itself, not an offset, so it must be computed after the text plane pointer
// has its final value for this screen.
void field(SH2Context& ctx, const Timing& tm, u32 p, const Layout& at) {
    block(ctx, tm, 6);
    st32(kEntryFieldAddress + 4 * p, cell(at.field));
}

// Runs for one pass. The field address of a player is stored before that player's first f_0600AF6C
// call, which is passed just the player number. The results of these first calls are ignored;
// entries() is what evaluates them.
void set_up(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 10);
    st16(kPad1Repeat, ld16(kPad1Pressed));
    st16(kPad2Repeat, ld16(kPad2Pressed));
    direct(ctx, tm, f_0600B2CC, 0x0600B53E);
    direct(ctx, tm, f_06011FF4, 0x0600B546, kRankingMusic);
    block(ctx, tm, 10);
    // Dropping the other bits here matters twice: for the comparisons that follow, and for
    // entries(), which compares the whole word with the done mask.
    st16(kShipWord, ld16(kShipWord) & kBothRanked);
    st16(kEntryDoneMask, 0);
    const u32 ranked = ld16(kShipWord);
    if (ranked == kFirstRanked || ranked == kSecondRanked) {
        const u32 p = ranked == kFirstRanked ? 0 : 1;
        place(ctx, tm, p, kSingle, 0x0600B574);
        label(ctx, tm, p, kSingle, 0x0600B58A);
        score(ctx, tm, p, kSingle, 0x0600B59A);
        picture(ctx, tm, kSingle, 0x0600B5B2);
        caption(ctx, tm, kSingle, 0x0600B5C6);
        field(ctx, tm, p, kSingle);
        direct(ctx, tm, f_0600AF6C, 0x0600B5DA, p);
        block(ctx, tm, 3);
        st8(kSubModeByte, 1);
    } else if (ranked == kBothRanked) {
        place(ctx, tm, 0, kPair[0], 0x0600B602);
        place(ctx, tm, 1, kPair[1], 0x0600B614);
        label(ctx, tm, 0, kPair[0], 0x0600B62A);
        label(ctx, tm, 1, kPair[1], 0x0600B640);
        score(ctx, tm, 0, kPair[0], 0x0600B650);
        score(ctx, tm, 1, kPair[1], 0x0600B660);
        picture(ctx, tm, kPair[0], 0x0600B678);
        picture(ctx, tm, kPair[1], 0x0600B690);
        caption(ctx, tm, kPair[0], 0x0600B6A4);
        caption(ctx, tm, kPair[1], 0x0600B6B8);
        field(ctx, tm, 0, kPair[0]);
        field(ctx, tm, 1, kPair[1]);
        direct(ctx, tm, f_0600AF6C, 0x0600B6D6, 0);
        direct(ctx, tm, f_0600AF6C, 0x0600B6DE, 1);
        block(ctx, tm, 3);
        st8(kSubModeByte, 1);
    } else {
        // Nobody is ranked, so there is nothing to enter and mode 9 follows, at its sub-mode 1.
        // The rest of the set-up and of this pass still run before the loop sees the new mode.
        block(ctx, tm, 4);
        st8(kModeByte, 9);
        st8(kSubModeByte, 1);
    }
    block(ctx, tm, 8);
    st32(kScreenTimer, kEntryTime);
    st32(kEntryIdleFrames, 0);
    direct5(ctx, tm, f_06060CB8, 0x0600B70A, 0, 1, 10, kColourOffsetDark, kNormalColour);
    block(ctx, tm, 3);
    st8(kSlidePhase, 0);
    direct(ctx, tm, f_0600B1D6, 0x0600B716);
    block(ctx, tm, 6);
    st32(kRankingCountdown, 0);
    st8(kPausePlayer, 0);
}

// One pass of the name entry. A set pause byte skips everything, so the timer, the idle count and
// the closing wait all freeze together.
void entries(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 6);
    if (ld8(kPausePlayer) != 0) return;
    block(ctx, tm, 6);
    st32(kScreenTimer, ld32(kScreenTimer) - 1);
    const u32 ranked = ld16(kShipWord);
    bool ran = true;
    u32 result = 0;
    if (ranked == kFirstRanked) {
        direct(ctx, tm, f_0600AF6C, 0x0600B74E, 0);
        result = ctx.r[0];
    } else if (ranked == kSecondRanked) {
        direct(ctx, tm, f_0600AF6C, 0x0600B75C, 1);
        result = ctx.r[0];
    } else if (ranked == kBothRanked) {
        direct(ctx, tm, f_0600AF6C, 0x0600B76A, 0);
        result = ctx.r[0];
        direct(ctx, tm, f_0600AF6C, 0x0600B774, 1);
        // ORing the two results means that a nonzero result from either player restarts the shared
        // idle count.
        result |= ctx.r[0];
    } else {
        ran = false;
    }
    if (ran) {
        block(ctx, tm, 6);
        st32(kEntryIdleFrames, result == 0 ? ld32(kEntryIdleFrames) + 1 : 0);
    }
    direct(ctx, tm, f_0600B1D6, 0x0600B792);
    block(ctx, tm, 8);
    // The timer running out does not by itself leave this step; the done mask must hold exactly
    // the bits of the ranked players.
    if (ld16(kEntryDoneMask) != ld16(kShipWord)) return;
    block(ctx, tm, 4);
    // The first pass with all entries done cuts the remaining time to -1, and the same timer then
    // counts the closing wait: -2 on the next pass, -60 after 59 passes, when sub-mode 2 is set.
    // If the timer was already negative when the masks matched, it is left alone and the wait is
    // shorter by that much.
    if (i32(ld32(kScreenTimer)) >= 0) {
        st32(kScreenTimer, 0xFFFFFFFF);
        return;
    }
    block(ctx, tm, 4);
    if (i32(ld32(kScreenTimer)) <= kCloseWait) st8(kSubModeByte, 2);
}

// Hands each ranked player's 16-byte record to f_06006B50, then calls the save routine of the
// current mode once, however many records were handed over.
void store_and_save(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 8);
    u32 stored = 0;
    if (ld16(kShipWord) & kFirstRanked) {
        direct(ctx, tm, f_06006B50, 0x0600B7D0, kPlayRecords);
        stored++;
    }
    block(ctx, tm, 6);
    if (ld16(kShipWord) & kSecondRanked) {
        direct(ctx, tm, f_06006B50, 0x0600B7E4, kPlayRecords + 16);
        stored++;
    }
    block(ctx, tm, 6);
    if (stored != 0) {
        const u32 mode = ld8(kModeByte);
        if (mode == 12) {
            block(ctx, tm, 3);
            polled_call(ctx, tm, f_06005A44, 0x0600B802);
        } else if (mode == 13) {
            block(ctx, tm, 3);
            polled_call(ctx, tm, f_06005B9E, 0x0600B80C);
        }
    }
    block(ctx, tm, 3);
    // This zeroes the flag bytes of both records, so it has to come after the records have been
    // stored.
    polled_call(ctx, tm, f_0600637A, 0x0600B812);
    block(ctx, tm, 6);
    const u32 mode = ld8(kModeByte);
    if (mode == 12) {
        // Mode 12 leaves here at once, without the final wait, entering mode 9 at sub-mode 1 just
        // as set_up does when nobody is ranked.
        st8(kModeByte, 9);
        st8(kSubModeByte, 1);
    } else if (mode == 13) {
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_06012072, 0x0600B830);
        // The same call as in set_up with the two colour arguments exchanged, so it runs from
        // normal to dark.
        direct5(ctx, tm, f_06060CB8, 0x0600B840, 0, 1, 10, kNormalColour, kColourOffsetDark);
        block(ctx, tm, 6);
        st32(kScreenTimer, kFinalWait);
        st8(kSubModeByte, 3);
    }
}

// Tests the value from before the decrement: starting from 10, the passes that read 10 down to 0
// stay, and the twelfth, which reads -1, goes on to mode 8. Start on either pad leaves at once.
void final_wait(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 10);
    const i32 t = i32(ld32(kScreenTimer));
    st32(kScreenTimer, u32(t) - 1);
    if (t >= 0 && (ld16(kPad1Pressed) & kStart) == 0 && (ld16(kPad2Pressed) & kStart) == 0) return;
    block(ctx, tm, 4);
    st8(kModeByte, 8);
    st8(kSubModeByte, 0);
}

bool ranking_mode() {
    const u32 mode = ld8(kModeByte);
    return mode == 12 || mode == 13;
}
} // namespace

void f_0600B516(SH2Context& ctx) {
    enter(ctx, r_0600B516);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    push(ctx, ctx.pr);
    block(ctx, tm, 8);
    while (ranking_mode()) {
        block(ctx, tm, 6);
        switch (ld8(kSubModeByte)) {
        case 0:
            set_up(ctx, tm);
            break;
        case 1:
            entries(ctx, tm);
            break;
        case 2:
            store_and_save(ctx, tm);
            break;
        case 3:
            final_wait(ctx, tm);
            break;
        default:
            break;
        }
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_0604F6DE, 0x0600B8A0);
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_0606116E, 0x0600B8A6);
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_060154E6, 0x0600B8AC);
        direct(ctx, tm, f_06061530, 0x0600B8B6, kPeripheralDataPointer, kPortStatusPointer);
        block(ctx, tm, 3);
        polled_call(ctx, tm, sample_controller_edges_0600562A, 0x0600B8BC);
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_0602231C, 0x0600B8C2);
        block(ctx, tm, 10);
        st32(kFrameCounter, ld32(kFrameCounter) + 1);
        st32(kSecondPassCounter, ld32(kSecondPassCounter) + 1);
        // The poll belongs to the jump back, so it is skipped on the last pass. The loop condition
        // reads the mode byte again afterwards.
        if (ranking_mode()) branch_poll(ctx, tm);
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
