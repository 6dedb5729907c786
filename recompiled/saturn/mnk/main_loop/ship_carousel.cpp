// The ship carousel of a player on the ship selection screen: the three ship
// models on an ellipse turning to the chosen ship, and the blinking markers
// while the player is still choosing.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

// Runs one player's carousel as a small state machine on an object slot, then draws it in the same
// call. Phase 0 reserves and fills five sprite records, phase 1 waits for the player's ship choice
// to differ from the shown ship, and phase 2 turns the slot's angle until the new ship is reached.
// Records 0 to 2 are the models, placed from that angle on each call, and records 3 and 4 are the
// markers. The choice itself is read from kShipChoice and not changed here.
Routine r_0600A7F6{module, 0x0600A7F6, f_0600A7F6, 420};

namespace {
constexpr u32 kCarouselCentre = 0x0606A044; // 3 longs per player
constexpr u32 kMarkerX = 0x0606A0AC;
constexpr u32 kMarkerY = 0x0606A0B4;
constexpr u32 kModelAngle = 0x0606A0BC;
constexpr u32 kShipAngle = 0x0606A0C2;
constexpr u32 kCarouselPatterns = 0x0606A0C8; // [player][model]
constexpr u32 kMarkerPatterns = 0x0606A0D4;
constexpr u32 kMarkerBlinkPhase = 0x0606A0D8;
constexpr u32 kCarouselHeading = 0x0606A0DC;
constexpr u32 kModelTable = 0x060735E0;
constexpr u32 kRecordSize = 96;
constexpr u32 kRecords = 5;
constexpr u32 kTurnFactor = 0x400;
// Stored in each model record's kSpeed, from which f_0603518C takes the distance from the centre.
constexpr u32 kRadius = 0x7800;

namespace rec {
constexpr u32 kPattern = 4, kDrawMode = 6, kColour = 8, kX = 36, kY = 40, kZ = 44, kOffsetX = 60, kSpeed = 72,
              kBlinkPhase = 74, kPitch = 76, kHeading = 78, kScale2 = 82, kModels = 92;
}

void fill_common(u32 record, u32 pattern) {
    st16(record + rec::kPattern, pattern);
    st16(record + rec::kDrawMode, 0x0080);
    st16(record + rec::kColour, 0);
}

// Prepares the slot for player p (0 or 1). The ship choice must already be 1 to 3, because ship -
// 1 indexes the angle table.
void set_up(SH2Context& ctx, const Timing& tm, u32 slot, u32 p) {
    direct(ctx, tm, f_060177E4, 0x0600A826, slot, kRecords);
    // The first record's address is taken from r0 at once, before another call can replace it.
    const u32 first = ctx.r[0];
    block(ctx, tm, 12);
    for (u32 k = 0; k < 3; k++)
        st32(slot + select_slot::kCentre + 4 * k, ld32(kCarouselCentre + 12 * p + 4 * k));
    const u32 ship = ld8(kShipChoice + p);
    // The carousel starts at the chosen ship's angle, so the first appearance needs no turn.
    st16(slot + select_slot::kAngle, ld16(kShipAngle + 2 * (ship - 1)));
    for (u32 i = 0; i < 3; i++) {
        block(ctx, tm, 24);
        const u32 m = first + kRecordSize * i;
        fill_common(m, ld16(kCarouselPatterns + 6 * p + 2 * i));
        st16(m + rec::kSpeed, kRadius);
        st16(m + rec::kHeading, ld16(kCarouselHeading + 2 * p));
        st16(m + rec::kScale2, 0x0100);
        st32(m + rec::kModels, kModelTable);
        if (i < 2) branch_poll(ctx, tm);
    }
    for (u32 j = 0; j < 2; j++) {
        block(ctx, tm, 26);
        const u32 m = first + kRecordSize * (3 + j);
        fill_common(m, ld16(kMarkerPatterns + 2 * j));
        // Each marker has its own x, while y depends on the player, so a player's two markers
        // stand at one height.
        st32(m + rec::kX, ld32(kMarkerX + 4 * j));
        st32(m + rec::kY, ld32(kMarkerY + 4 * p));
        st32(m + rec::kZ, 0);
        st16(m + rec::kBlinkPhase, ld16(kMarkerBlinkPhase + 2 * j));
        st16(m + rec::kScale2, 0x0100);
        st32(m + rec::kModels, kModelTable);
        if (j < 1) branch_poll(ctx, tm);
    }
    block(ctx, tm, 6);
    st16(slot + select_slot::kShownShip, ship);
    st8(slot + select_slot::kPhase, 1);
}
} // namespace

void f_0600A7F6(SH2Context& ctx) {
    enter(ctx, r_0600A7F6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 slot = ctx.r[4];
    push(ctx, ctx.pr);
    block(ctx, tm, 14);
    const u32 p = ld16(slot + select_slot::kPlayer) & 1;
    switch (ld8(slot + select_slot::kPhase)) {
    case 0:
        set_up(ctx, tm, slot, p);
        break;
    case 1: {
        block(ctx, tm, 10);
        const u32 ship = ld8(kShipChoice + p);
        // A new choice is noticed in this phase alone. If the cursor goes from 1 to 2 and on to 3
        // during the turn, the carousel first finishes at 2, returns here and then starts for 3.
        if (ship != ld16(slot + select_slot::kShownShip)) {
            block(ctx, tm, 6);
            st16(slot + select_slot::kNextShip, ship);
            st8(slot + select_slot::kPhase, 2);
        }
        break;
    }
    case 2: {
        block(ctx, tm, 12);
        const u32 next = ld16(slot + select_slot::kNextShip);
        direct(ctx, tm, f_0602B3C8, 0x0600A99A, slot + select_slot::kAngle,
            ld16(kShipAngle + 2 * (exts16(next) - 1)), kTurnFactor);
        block(ctx, tm, 4);
        // A zero result from the turn counts as arrival. Until then the slot stays in phase 2 with
        // the same target.
        if (ctx.r[0] == 0) {
            block(ctx, tm, 6);
            st16(slot + select_slot::kShownShip, next);
            st8(slot + select_slot::kPhase, 1);
        }
        break;
    }
    default:
        break;
    }

    // Loaded after the switch because phase 0 reserves the records in this very call. set_up does
    // not write this field itself, so it relies on the reservation to fill it.
    const u32 first = ld32(slot + select_slot::kRecordRun);
    for (u32 i = 0; i < 3; i++) {
        block(ctx, tm, 14);
        const u32 m = first + kRecordSize * i;
        // The sum is stored as 16 bits, so angles wrap: 0xC000 + 0x8000 becomes 0x4000.
        st16(m + rec::kPitch, ld16(kModelAngle + 2 * i) + ld16(slot + select_slot::kAngle));
        ctx.r[4] = m;
        polled_call(ctx, tm, f_0603518C, 0x0600AA2A);
        block(ctx, tm, 10);
        // Doubling x alone turns the circle into an ellipse twice as wide. It must come after
        // f_0603518C has set the offset and before f_0600ED8C draws with it.
        st32(m + rec::kOffsetX, ld32(m + rec::kOffsetX) << 1);
        set_arguments(ctx, slot + select_slot::kRecord, m);
        polled_call(ctx, tm, f_0600ED8C, 0x0600AA3C);
        if (i < 2) branch_poll(ctx, tm);
    }

    block(ctx, tm, 12);
    // Markers need the player's choosing bit and a carousel at rest, so they vanish during a turn.
    // The counter stands still meanwhile and goes on from its old value.
    if ((ld16(kShipWord) & ld16(kPlayerBitTable + 2 * p)) != 0 && ld8(slot + select_slot::kPhase) == 1) {
        block(ctx, tm, 10);
        const u32 counter = (ld16(slot + select_slot::kBlinkCounter) + 1) & 0xFFFF;
        st16(slot + select_slot::kBlinkCounter, counter);
        // Bit 3 changes every 8 counts: 0 to 7 give 0 and 8 to 15 give 1. A marker is drawn when
        // its stored blink phase equals this bit. The wrap from 0xFFFF to 0 keeps the rhythm,
        // since 65536 is a multiple of 16.
        const u32 b = (counter >> 3) & 1;
        for (u32 j = 0; j < 2; j++) {
            block(ctx, tm, 10);
            const u32 m = first + kRecordSize * (3 + j);
            if (ld16(m + rec::kBlinkPhase) == b) {
                ctx.r[4] = m;
                polled_call(ctx, tm, f_0600E89C, 0x0600AA9A);
            }
            if (j < 1) branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
