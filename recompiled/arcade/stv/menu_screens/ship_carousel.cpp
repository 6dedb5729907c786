// The ship carousel object: a player's three ships on a ring that turns,
// eased, to the chosen ship, with two markers blinking while the player is
// still choosing.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

// Runs once per frame for a player's carousel as a small state machine: set up, at rest, turning.
// Set-up obtains five records, three ships followed by two markers, and fills them. Whatever the
// state, the same call then goes on to place and draw the ships from the slot's current angle, so
// the set-up frame is already drawn. The ship byte of the player drives the turning, and the ship
// word decides whether the markers appear.
Routine r_0600A640{module, 0x0600A640, f_0600A640, 180};

namespace {

constexpr u32 kCentres = 0x06061200;
constexpr u32 kTables = 0x06061268; // marker_x_table up to carousel_headings
// The last table starts at 0x30 and holds two halves, one per player, which gives 52 bytes, a
// whole number of longs for the copy loop.
constexpr u32 kTableBytes = 52;
constexpr u32 kDrawParameters = 0x0606EE58;

// The frame copies of the tables, by their offset from marker_x_table.
constexpr u32 kMarkerX = 0x00;
constexpr u32 kMarkerY = 0x08;
constexpr u32 kSlotAngles = 0x10;
constexpr u32 kChoiceAngles = 0x16;
constexpr u32 kShipPatterns = 0x1C;
constexpr u32 kMarkerPatterns = 0x28;
constexpr u32 kMarkerPhases = 0x2C;
constexpr u32 kHeadings = 0x30;
constexpr u32 kFrameBytes = 68;

// Slot fields.
constexpr u32 kState = 2;
constexpr u32 kSprite = 16;
constexpr u32 kCentre = 52;
constexpr u32 kAngle = 92;
constexpr u32 kStartAngle = 94;
constexpr u32 kPlayer = 0x70;
constexpr u32 kShownChoice = 114;
constexpr u32 kTargetChoice = 116;
constexpr u32 kBlinkCount = 122;
constexpr u32 kFirstRecord = 0xBC;

// Record fields.
constexpr u32 kShotRecordSize = 96;
constexpr u32 kPattern = 4;
constexpr u32 kPosition = 36;
constexpr u32 kOffsetX = 60;
constexpr u32 kSpeed = 72;
constexpr u32 kPhase = 74;
constexpr u32 kPitch = 76;
constexpr u32 kHeading = 78;

constexpr u32 kSetUp = 0, kAtRest = 1, kTurning = 2;
constexpr u32 kRecords = 5, kShips = 3, kMarkers = 2;
constexpr u32 kRingSize = 0x7800;
constexpr u32 kTurnSpeed = 0x0400;
constexpr u32 kBlinkBit = 3;

void common_fields(u32 record, u32 pattern) {
    st16(record + kPattern, pattern);
    st16(record + 6, 0x0080);
    st16(record + 8, 0);
}
void draw_fields(u32 record) {
    st16(record + 82, 0x0100);
    st32(record + 92, kDrawParameters);
}
} // namespace

void f_0600A640(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600A640);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 tables = r[15];
    for (u32 i = 0; i < kTableBytes; i += 4)
        st32(tables + i, ld32(kTables + i));
    r[14] = r[4];
    const u32 slot = r[14];
    r[13] = ld16(slot + kPlayer) & 1;
    const u32 player = r[13];
    const u32 ship_byte = kShipBytes + player;
    // Choices count from 1, so choice 1 reads offset 0x16 and choice 3 reads 0x1A; any other
    // number would read a neighbouring table.
    auto choice_angle = [&](u32 choice) { return ld16(tables + kChoiceAngles + 2 * (choice - 1)); };

    switch (ld8(slot + kState)) {
    case kSetUp: {
        r[4] = slot;
        r[5] = kRecords;
        polled_call(ctx, tm, f_060156EC, 0x0600A66E);
        r[12] = r[0];
        for (u32 k = 0; k < 3; k++)
            st32(slot + kCentre + 4 * k, ld32(kCentres + 12 * player + 4 * k));
        const u32 angle = choice_angle(ld8(ship_byte));
        // Starting at the angle of the ship already chosen, together with the matching shown
        // choice below, keeps the ring from turning when the screen opens.
        st16(slot + kAngle, angle);
        st16(slot + kStartAngle, angle);
        for (u32 i = 0; i < kShips; i++) {
            if (i != 0) branch_poll(ctx, tm);
            const u32 record = r[12] + kShotRecordSize * i;
            // Three patterns per player lie in a row: ship 2 of player 1 has index 3 * 1 + 2 = 5,
            // at offset 0x26.
            common_fields(record, ld16(tables + kShipPatterns + 2 * (3 * player + i)));
            st16(record + kSpeed, kRingSize);
            st16(record + kHeading, ld16(tables + kHeadings + 2 * player));
            draw_fields(record);
        }
        for (u32 j = 0; j < kMarkers; j++) {
            if (j != 0) branch_poll(ctx, tm);
            const u32 record = r[12] + kShotRecordSize * (kShips + j);
            common_fields(record, ld16(tables + kMarkerPatterns + 2 * j));
            st32(record + kPosition, ld32(tables + kMarkerX + 4 * j));
            st32(record + kPosition + 4, ld32(tables + kMarkerY + 4 * player));
            st32(record + kPosition + 8, 0);
            st16(record + kPhase, ld16(tables + kMarkerPhases + 2 * j));
            draw_fields(record);
        }
        st16(slot + kShownChoice, ld8(ship_byte));
        st8(slot + kState, kAtRest);
        break;
    }
    case kAtRest:
        if (lds16(slot + kShownChoice) != ld8(ship_byte)) {
            // The target is fixed for the whole turn. A choice changed meanwhile is noticed only
            // back at rest, where it starts another turn.
            st16(slot + kTargetChoice, ld8(ship_byte));
            st8(slot + kState, kTurning);
        }
        break;
    case kTurning:
        // The address of the angle is passed, not its value, so that f_060280A8 can move it in
        // place. A result of 0 ends the turn and makes the target the shown choice.
        r[4] = slot + kAngle;
        r[5] = exts16(choice_angle(lds16(slot + kTargetChoice)));
        r[6] = kTurnSpeed;
        polled_call(ctx, tm, f_060280A8, 0x0600A74A);
        if (r[0] == 0) {
            st16(slot + kShownChoice, ld16(slot + kTargetChoice));
            st8(slot + kState, kAtRest);
        }
        break;
    default:
        break;
    }

    // Only the set-up pass receives the record address in r0, so every pass takes it from the
    // slot.
    r[12] = ld32(slot + kFirstRecord);
    for (r[11] = 0; r[11] < kShips; r[11]++) {
        if (r[11] != 0) branch_poll(ctx, tm);
        r[10] = r[12] + kShotRecordSize * r[11];
        // The ship's fixed place on the ring plus the ring's angle, kept to 16 bits so that a full
        // turn wraps around.
        st16(r[10] + kPitch, ld16(tables + kSlotAngles + 2 * r[11]) + ld16(slot + kAngle));
        r[4] = r[10];
        polled_call(ctx, tm, f_060319E8, 0x0600A79A);
        // Doubling in place widens the ring sideways. It relies on f_060319E8 having just written
        // a fresh offset, or the value would grow with each frame.
        st32(r[10] + kOffsetX, ld32(r[10] + kOffsetX) << 1);
        r[4] = slot + kSprite;
        r[5] = r[10];
        branch_poll(ctx, tm);
        call(ctx, f_0600E9F8, 0x0600A7AA);
    }

    // The player's choice bit is cleared from the ship word when the ship is decided, which ends
    // the blinking; it also pauses while the ring turns.
    if ((lds16(ships::masks::kChoice + 2 * player) & ld16(menu::kShipWord)) != 0 && ld8(slot + kState) == kAtRest) {
        st16(slot + kBlinkCount, ld16(slot + kBlinkCount) + 1);
        // Bit 3 flips every 8 counts: 8 to 15 give 1, 16 to 23 give 0. A marker is drawn only
        // while its phase equals this bit.
        const u32 b = (ld16(slot + kBlinkCount) >> kBlinkBit) & 1;
        for (r[11] = 0; r[11] < kMarkers; r[11]++) {
            if (r[11] != 0) branch_poll(ctx, tm);
            r[10] = r[12] + kShotRecordSize * (kShips + r[11]);
            if (lds16(r[10] + kPhase) == b) {
                r[4] = r[10];
                branch_poll(ctx, tm);
                call(ctx, f_0600E508, 0x0600A7EA);
            }
        }
    }
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_stv
