// A ranked player's name entry: Left and Right choose from the character
// set, A or C enter, B steps back, Start or the end mark finish; the entry
// also finishes when the screen's time is up or after 900 idle frames.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

Routine r_0600AEBE{module, 0x0600AEBE, f_0600AEBE, 80};
Routine r_0600AF6C{module, 0x0600AF6C, f_0600AF6C, 300};

namespace {
constexpr u32 kRight = 0x8000, kLeft = 0x4000, kDirections = 0xC000;
constexpr u32 kStart = 0x0800, kB = 0x0100, kButtons = 0x0F00;
constexpr u32 kCharsetSize = 42;
constexpr u32 kNotEntered = 64;
// Character codes, compared with what the character set holds and not with the index, which stays
// below 42.
constexpr u32 kEndMark = 61, kBackMark = 62;
constexpr u32 kIdleLimit = 900;
constexpr u32 kNameInRecord = 10;
constexpr u32 kSoundChoice = 7, kSoundEntered = 9, kSoundDone = 0x8008;
constexpr u32 kAlternate = 0xA000;
constexpr u32 kPressed[2] = {kPad1Pressed, kPad2Pressed};
constexpr u32 kRepeat[2] = {kPad1Repeat, kPad2Repeat};

// A player has 8 bytes at kEntryCursor: the position in the name (long at + 0) and the index into
// the character set (long at + 4). The names are 4 bytes apart, with three in use.
u32 position_at(u32 p) {
    return kEntryCursor + 8 * p;
}
u32 index_at(u32 p) {
    return kEntryCursor + 8 * p + 4;
}
u32 name_at(u32 p) {
    return kEntryName + 4 * p;
}

// Marks all three characters as not entered in both places that hold them, the working name and
// the play record.
void initialise(SH2Context& ctx, const Timing& tm, u32 p) {
    block(ctx, tm, 20);
    st32(position_at(p), 0);
    st32(index_at(p), 0);
    for (u32 k = 0; k < 3; k++)
        st8(name_at(p) + k, kNotEntered);
    for (u32 k = 0; k < 3; k++)
        st8(kPlayRecords + 16 * p + kNameInRecord + k, kNotEntered);
}

// The finished name blinks, one position redrawn a frame.
void finished_blink(SH2Context& ctx, const Timing& tm, u32 p) {
    // Eight-frame cycle: frames 0 to 2 redraw the three characters with kAlternate, frames 4 to 6
    // with 0, and frames 3 and 7 draw nothing. Frame 5 gives k = 1, so the second character is
    // drawn with 0.
    block(ctx, tm, 10);
    const u32 frames = ld32(kSecondPassCounter);
    const u32 k = frames & 3;
    if (k == 3) return;
    direct(ctx, tm, f_0600AE1E, 0x0600AFCA, p, k, ld8(name_at(p) + k), (frames & 4) ? 0 : kAlternate);
}

void entry_frame(SH2Context& ctx, const Timing& tm, u32 p) {
    block(ctx, tm, 10);
    // Tested before the pads are read, so a finished player's buttons no longer change the name.
    if (ld16(kEntryDoneMask) & ld16(kEntryPlayerMasks + 2 * p)) return finished_blink(ctx, tm, p);
    const u32 pressed = ld16(kPressed[p]), repeat = ld16(kRepeat[p]);
    block(ctx, tm, 8);
    // Uses the repeat word, so a held direction keeps stepping. Left and Right together give
    // 0xC000, match neither case and move nothing. The index wraps both ways: Left from 0 gives
    // 41, Right from 41 gives 0.
    const u32 direction = repeat & kDirections;
    if (direction == kLeft || direction == kRight) {
        block(ctx, tm, 10);
        i32 index = i32(ld32(index_at(p))) + (direction == kLeft ? -1 : 1);
        if (index < 0) index = kCharsetSize - 1;
        if (index >= i32(kCharsetSize)) index = 0;
        st32(index_at(p), u32(index));
        direct(ctx, tm, f_060120EC, 0x0600B012, kSoundChoice);
    }
    block(ctx, tm, 14);
    const i32 timer = i32(ld32(kScreenTimer));
    const u32 idle = ld32(kEntryIdleFrames);
    // The time is up when the signed timer drops below 0, not at 0. Time-up and idling enter this
    // block without a button.
    if ((pressed & kButtons) != 0 || timer < 0 || idle > kIdleLimit) {
        block(ctx, tm, 8);
        const u32 c = ld8(kEntryCharset + ld32(index_at(p)));
        const u32 position = ld32(position_at(p));
        // Finishing is tested before stepping back or entering. Start, time-up and idling first
        // store the character under the cursor; the end mark is not stored.
        if (c == kEndMark || (pressed & kStart) || timer < 0 || idle > kIdleLimit) {
            if (c == kEndMark)
                direct(ctx, tm, f_0600AE8E, 0x0600B06C, p);
            else
                st8(name_at(p) + position, c);
            direct(ctx, tm, f_0600AEBE, 0x0600B07C, p);
            return;
        }
        block(ctx, tm, 6);
        if (c == kBackMark || (pressed & kB)) {
            if (position == 0) return;
            // f_0600AE8E is called while the old position is still stored, f_0600AD84 once the new
            // one is, so this order matters.
            direct(ctx, tm, f_0600AE8E, 0x0600B09E, p);
            block(ctx, tm, 4);
            st32(position_at(p), position - 1);
            direct(ctx, tm, f_0600AD84, 0x0600B0AC, p);
            return;
        }
        block(ctx, tm, 8);
        // Stored and drawn at the current position before it moves on. The third character takes
        // the position from 2 to 3 and finishes the entry, so a position of 3 is not used for a
        // store.
        st8(name_at(p) + position, c);
        direct(ctx, tm, f_0600AD84, 0x0600B0C4, p);
        block(ctx, tm, 6);
        st32(position_at(p), position + 1);
        if (i32(position + 1) >= 3) {
            direct(ctx, tm, f_0600AEBE, 0x0600B0DA, p);
            return;
        }
        direct(ctx, tm, f_060120EC, 0x0600B0E4, kSoundEntered);
    }
    block(ctx, tm, 6);
    // Blink of the current position: eight frames with one routine, eight with the other.
    if (ld32(kSecondPassCounter) & 8)
        direct(ctx, tm, f_0600AD84, 0x0600B0F6, p);
    else
        direct(ctx, tm, f_0600ADD0, 0x0600B0FE, p);
}
} // namespace

// r4 player: completes the entry; ends in the sound request.
void f_0600AEBE(SH2Context& ctx) {
    enter(ctx, r_0600AEBE);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = ctx.r[4] & 0xFFFF;
    push(ctx, ctx.pr);
    block(ctx, tm, 12);
    // Sets this player's bit and keeps the other player's.
    st16(kEntryDoneMask, ld16(kEntryDoneMask) | ld16(kEntryPlayerMasks + 2 * p));
    // Gets the working name before it is copied, so whatever it changes there also reaches the
    // play record.
    direct(ctx, tm, f_0600ACFA, 0x0600AEE2, name_at(p));
    block(ctx, tm, 16);
    for (u32 k = 0; k < 3; k++)
        st8(kPlayRecords + 16 * p + kNameInRecord + k, ld8(name_at(p) + k));
    block(ctx, tm, 4);
    ctx.r[4] = kSoundDone;
    ctx.pr = pop(ctx);
    jump(ctx, f_060120EC);
}

// r4 player; r0 the player's repeat word.
void f_0600AF6C(SH2Context& ctx) {
    enter(ctx, r_0600AF6C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = ctx.r[4] & 0xFFFF;
    push(ctx, ctx.pr);
    block(ctx, tm, 12);
    const u32 sub_mode = ld8(kSubModeByte);
    // Sub-modes other than 0 and 1 do nothing but return the repeat word. The player number must
    // be 0 or 1, since it indexes two-entry tables.
    if (sub_mode == 0)
        initialise(ctx, tm, p);
    else if (sub_mode == 1)
        entry_frame(ctx, tm, p);
    block(ctx, tm, 5);
    ctx.r[0] = ld16(kRepeat[p & 1]);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
