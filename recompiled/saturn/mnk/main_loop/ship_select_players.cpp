// A player's side of the ship selection screen: its set-up with the ship
// objects, the cursor step over the ships (with the runtime's fourth ship),
// joining the screen and confirming the choice.
#include "recompiled/saturn/mnk/main_loop/backup_devices.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/video/roster.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/memory_map.h"

namespace p_mnk {

// Lets a player join the ship selection screen, step through the ships and confirm one. Joining
// settles a clash with the other player's ship and then runs the set-up, which starts the handlers
// that draw the player's side. The cursor step stores the new ship in the player's kShipChoice
// byte and returns it in r0. Confirming adds flag bits for held buttons, clears the player's bit
// in kShipWord and stores a new checksum of the scores block. All four routines index by the low
// byte of the player number, and kShipWord tells three of them who is in play.
Routine r_06009F2A{module, 0x06009F2A, f_06009F2A, 64};
Routine r_06009FB8{module, 0x06009FB8, f_06009FB8, 50};
Routine r_0600A15E{module, 0x0600A15E, f_0600A15E, 46};
Routine r_0600A1C4{module, 0x0600A1C4, f_0600A1C4, 110};

namespace {
constexpr u32 kOtherSideEmpty = 0x0040;
constexpr u32 kOutOfPlay = 0x0030;
constexpr u32 kDirections = 0xC000, kRight = 0x8000;
constexpr u32 kStart = 0x0800, kA = 0x0400, kC = 0x0200, kB = 0x0100, kModifierSound = 0x1700;
constexpr u32 kSideAreas = 0x0606B0AC; // signed byte per player
constexpr u32 kPictureHandler = 0x0600ABA4;
constexpr u32 kCarouselHandler = 0x0600A7F6;
constexpr u32 kFlagsForC = 0x0606B0E0;
constexpr u32 kSaveBlockBytes = 0xF04;
constexpr u32 kSoundCursor = 7, kSoundModifier = 21, kSoundConfirm = 0x8008;
constexpr u32 kFullTime = 1200;

// f_06007E74 leaves the slot's address in r0, so the player number has to be stored through r0
// before another call replaces it.
void activate(SH2Context& ctx, const Timing& tm, u32 handler, u32 slot_index, u32 player, u32 ret) {
    direct(ctx, tm, f_06007E74, ret, handler, slot_index);
    block(ctx, tm, 3);
    st16(ctx.r[0] + select_slot::kPlayer, player);
}
} // namespace

// r4 player, r5 ship.
void f_06009F2A(SH2Context& ctx) {
    enter(ctx, r_06009F2A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = ctx.r[4], ship = exts8(ctx.r[5]), P = p & 0xFF;
    push(ctx, ctx.pr);
    block(ctx, tm, 12);
    // The picture slot is filled only while bit 0x0040 of the ship word is set; the carousel slot
    // below is filled in both cases.
    if (ld16(kShipWord) & kOtherSideEmpty) {
        direct(ctx, tm, f_06009A58, 0x06009F4A, p, ship);
        activate(ctx, tm, kPictureHandler, kPictureSlot + P, P, 0x06009F56);
    }
    direct(ctx, tm, f_06009A58, 0x06009F6A, lds8(kSideAreas + P), 0);
    direct(ctx, tm, f_06009BB4, 0x06009F74, p, ship);
    activate(ctx, tm, kCarouselHandler, kCarouselSlot + P, P, 0x06009F80);
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// r4 player, r5 current ship, r6 pad word; r0 the new ship.
void f_06009FB8(SH2Context& ctx) {
    enter(ctx, r_06009FB8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 P = ctx.r[4] & 0xFF, current = ctx.r[5], pad = ctx.r[6];
    block(ctx, tm, 8);
    // With neither Left nor Right pressed the ship comes back unchanged. pr has not been pushed
    // yet, so this early return must not pop it.
    if ((pad & kDirections) == 0) {
        ctx.r[0] = current;
        return rts(ctx);
    }
    push(ctx, ctx.pr);
    direct(ctx, tm, f_0601B100, 0x06009FD2, current, pad);
    direct(ctx, tm, f_0601B096, 0x06009FDA, exts8(ctx.r[0]));
    u32 n = ctx.r[0];
    block(ctx, tm, 6);
    // Both bits of 0x0030 must be clear, so one player out of play is enough to switch off the
    // duplicate check.
    const bool both_play = (ld16(kShipWord) & kOutOfPlay) == 0;
    if (roster::enabled) {
        // The roster's answer replaces the ship worked out by the two calls above. Left and Right
        // together give 0xC000, which is not equal to kRight, so the pair counts as a move to the
        // left.
        n = roster::move(P, (pad & kDirections) == kRight, both_play);
    } else {
        roster::fourth[P & 1] = false;
    }
    // Stored before the comparison below, which reads both players' bytes from memory.
    st8(kShipChoice + P, n);
    block(ctx, tm, 12);
    // Landing on the other player's ship makes the cursor step once more in the same direction,
    // starting from the ship just reached.
    if (both_play && !roster::enabled && lds8(kShipChoice) == lds8(kShipChoice + 1)) {
        direct(ctx, tm, f_0601B100, 0x0600A00A, n, pad);
        n = ctx.r[0];
    }
    direct(ctx, tm, f_060120EC, 0x0600A014, kSoundCursor);
    block(ctx, tm, 4);
    // r0 is loaded after the sound call, which is free to overwrite it.
    ctx.r[0] = n;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// r4 player joins the screen.
void f_0600A15E(SH2Context& ctx) {
    enter(ctx, r_0600A15E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = ctx.r[4], P = p & 0xFF;
    push(ctx, ctx.pr);
    block(ctx, tm, 10);
    st8(kPlayerStartMarks + P, 0);
    st8(kCreditsStale, 1);
    direct(ctx, tm, f_06014DE6, 0x0600A178, p);
    roster::fourth[p & 1] = false;
    block(ctx, tm, 14);
    // If both players are in play on the same ship, the one joining moves on and the other keeps
    // the choice. Ships run from 1 to 3 here: a 2 becomes 3, while a 3 gives 4 and wraps to 1.
    if ((ld16(kShipWord) & kOutOfPlay) == 0 && lds8(kShipChoice) == lds8(kShipChoice + 1)) {
        block(ctx, tm, 8);
        const u32 next = (ld8(kShipChoice + P) + 1) & 0xFF;
        st8(kShipChoice + P, next > 3 ? 1 : next);
    }
    // The choice is read again from memory, so the set-up sees the ship after any step above.
    direct(ctx, tm, f_06009F2A, 0x0600A1AC, p, lds8(kShipChoice + P));
    block(ctx, tm, 5);
    // A player joining gives the screen's timer its full count of 1200 again.
    st32(kScreenTimer, kFullTime);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// r4 player, r5 pressed pad word: the choice confirmed.
void f_0600A1C4(SH2Context& ctx) {
    enter(ctx, r_0600A1C4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = ctx.r[4], P = p & 0xFF, pad = ctx.r[5] & 0xFFFF;
    push(ctx, ctx.pr);
    block(ctx, tm, 16);
    u32 sound = kSoundConfirm;
    // The button flags need time left on the signed timer, Start in the pressed word, a non-zero
    // code option and text language 0. Any other confirmation keeps the normal sound and leaves
    // the flags alone.
    if (i32(ld32(kScreenTimer)) > 0 && (pad & kStart) && ld32(kCodeSoundOption) != 0 && ld32(kTextLanguage) == 0) {
        block(ctx, tm, 8);
        // The three tests are independent, so A and B held together set both players' table bits
        // for this player's entry. The tables hold 16-bit words, hence the offset of 2 * P.
        if (pad & kA) st16(kPlayerFlagWord, ld16(kPlayerFlagWord) | ld16(kHitBoxBits + 2 * P));
        block(ctx, tm, 8);
        if (pad & kB) st16(kPlayerFlagWord, ld16(kPlayerFlagWord) | ld16(kSpeedBonusBits + 2 * P));
        block(ctx, tm, 8);
        if (pad & kC) st16(kPlayerFlagWord, ld16(kPlayerFlagWord) | ld16(kFlagsForC + 2 * P));
        block(ctx, tm, 4);
        // The mask 0x1700 covers A, B and C and also 0x1000, which changes the sound without
        // setting a flag.
        if (pad & kModifierSound) sound = kSoundModifier;
    }
    direct(ctx, tm, f_060120EC, 0x0600A24E, sound);
    direct(ctx, tm, f_06009C46, 0x0600A256, p);
    block(ctx, tm, 10);
    st16(kShipWord, ld16(kShipWord) & ~ld16(kPlayerBitTable + 2 * P));
    direct(ctx, tm, f_060066C8, 0x0600A272, P, ld8(kShipChoice + P));
    // The stage-rankings checksum, as the jump at the end would store it.
    direct(ctx, tm, f_060056FC, 0x0600A27E, kScoresSave, kSaveBlockBytes);
    block(ctx, tm, 4);
    // The checksum is still in r0 from the call above and covers 0xF04 bytes from kScoresSave.
    st32(saves::kScoresChecksum, ctx.r[0]);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
