// The stage 3 ship carrier: the reset of a record's drawing fields, the
// set-up by side (and without a free record), the sounds as the layer stops
// and the mark comes, the slide by the slide table, the release of the ship
// and the end once the layer entry closes.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kSlot = slot_at(230);
// Record 5 of the 96-byte records and layer entry 2, chosen to be different from the first ones so
// that a missing index would show.
constexpr u32 kRecord = 0x060B799C + 5 * 96;
constexpr u32 kEntry = 0x060C1BB4 + 2 * 0x140;
constexpr u32 kShip1 = 0x0607C440, kShip2 = 0x0607C500;
constexpr u32 kLink = 0x060136A4, kReserve = 0x0601562A, kScript = 0x060141CC, kStep = 0x0601417A;
constexpr u32 kRequest = 0x0604C3DC, kStop = 0x0604C4F8, kSound = 0x06011B44, kPlace = 0x06013748;
constexpr u32 kQueue = 0x0600F03E, kPlaceSlide = 0x06013AD6, kRelease = 0x06015792;
constexpr u32 kShipWord = 0x060BD9A2;

class ShipCarrier : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        record<kLink, kReserve, kScript, kStep, kRequest, kStop, kSound, kPlace, kQueue, kPlaceSlide, kRelease>();
        put8(kSlot, 1);
        put32(kSlot + 0xA0, kEntry);
        put32(kSlot + 0xBC, kRecord);
        // 0x8000 marks the layer entry as open. Without it the carrier would go to its ending
        // phase.
        put16(kEntry, 0x8000);
        // The four side tables get values that end in the side number, so an expected value also
        // tells which side was looked up.
        for (u32 side = 0; side < 2; side++) {
            put32(0x060EA844 + 4 * side, 0x00100000 + side);
            put32(0x060EDC3C + 4 * side, 0x060E9000 + side);
            put32(0x060EDC44 + 4 * side, 0x060E9100 + side);
            put32(0x060EDC4C + 4 * side, 0x060E9200 + side);
        }
    }
    void call() { handler(p_arcade_2::f_060E0B50, kSlot); }
    // A carrier past its set-up, holding player 1's ship.
    void holding(u32 phase) {
        // Starts at a chosen phase without the set-up. The long at +0x0C names the ship and 0xFFFF
        // at +0x72 says that it is being carried; both are needed for the carry.
        put8(kSlot + 2, phase);
        put32(kSlot + 0x0C, kShip1);
        put16(kSlot + 0x72, 0xFFFF);
    }
};

TEST_F(ShipCarrier, the_record_reset_sets_the_drawing_fields_and_leaves_r0_78_and_r5_0) {
    // The filler makes an untouched field visible: the long at +0x3C must still hold it after the
    // reset.
    for (u32 a = 0; a < 96; a += 4)
        put32(kRecord + a, 0xEEEEEEEE);
    ctx.r[4] = kRecord;
    ctx.r[5] = 0x1234;
    run(p_arcade_2::f_060E0B30);
    EXPECT_EQ(get16(kRecord + 0x56), 0x0100u);
    EXPECT_EQ(get16(kRecord + 0x08), 0x0100u);
    EXPECT_EQ(get16(kRecord + 0x06), 0x0080u);
    EXPECT_EQ(get16(kRecord + 0x52), 0x0100u);
    EXPECT_EQ(get16(kRecord + 0x4E), 0u);
    for (u32 a : {0x30u, 0x34u, 0x38u})
        EXPECT_EQ(get32(kRecord + a), 0u);
    EXPECT_EQ(get32(kRecord + 0x3C), 0xEEEEEEEEu);
    // 78 is 0x4E, the offset of the word cleared above. The register results are checked as well
    // as the memory, because the routine leaves them to its caller.
    EXPECT_EQ(ctx.r[0], 78u);
    EXPECT_EQ(ctx.r[5], 0u);
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(ShipCarrier, set_up_by_side_word_and_the_players_out_of_play_bits) {
    // Bit 0x0010 takes player 1 out of play and 0x0020 player 2. The first two rows set the other
    // player's bit, which must have no effect. A carrier whose player is out still stores the
    // ship's address, but goes to phase 7 with nothing carried and no slide drawn. Sides 2 and 3
    // use bit 0 for their tables and have no ship.
    struct Case {
        const char* what;
        u32 side, ship_word, phase, ship, carrying;
        bool slide_drawn;
    } cases[] = {
        {"player 1", 0, 0x0020, 1, kShip1, 0xFFFF, true},
        {"player 2", 1, 0x0010, 1, kShip2, 0xFFFF, true},
        {"player 1 out of play", 0, 0x0010, 7, kShip1, 0, false},
        {"player 2 out of play", 1, 0x0020, 7, kShip2, 0, false},
        {"side 2: side bit 0, no ship", 2, 0, 1, 0, 0, true},
        {"side 3: side bit 1, no ship", 3, 0, 1, 0, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        put16(kSlot + 0x70, k.side);
        put16(kShipWord, k.ship_word);
        put32(kSlot + 0x34, 0x00200000);
        put32(kSlot + 0x38, 0xFFF00000);
        g_answers[kReserve] = kRecord;
        g_randoms = {0x12345679};
        call();
        const u32 bit = k.side & 1;
        const bool player = k.side < 2;
        // The log must match in full. The script and step pairs are for the reserved record first
        // and then for the slot's own drawing fields, and the random draw is made for a player's
        // carrier alone.
        std::vector<u32> expected{kLink, kReserve, kScript, kStep, kScript, kStep};
        if (player) expected.push_back(kRandom);
        for (u32 a : {kStep, kPlace, kQueue})
            expected.push_back(a);
        if (k.slide_drawn) {
            expected.push_back(kPlaceSlide);
            expected.push_back(kQueue);
        }
        EXPECT_EQ(order(), expected);
        EXPECT_EQ(get8(kSlot), 63u);
        EXPECT_EQ(get8(kSlot + 2), k.phase);
        // The starting position is copied from +0x34 onwards to +0x4C onwards; z was not set, so
        // its copy is 0.
        EXPECT_EQ(get32(kSlot + 0x4C), 0x00200000u);
        EXPECT_EQ(get32(kSlot + 0x50), 0xFFF00000u);
        EXPECT_EQ(get32(kSlot + 0x54), 0u);
        EXPECT_EQ(*first(kReserve), (Call{kReserve, kSlot, 1, first(kReserve)->r6, first(kReserve)->r7}));
        EXPECT_EQ(g_calls[2].r5, 0x060E9100 + bit);
        EXPECT_EQ(g_calls[4], (Call{kScript, kSlot + 0x10, 0x060E9200 + bit, g_calls[4].r6, g_calls[4].r7}));
        EXPECT_EQ(get32(kRecord + 0x5C), 0x060EDB8Cu);
        EXPECT_EQ(get32(kRecord + 0x3C), 0x00100000u + bit);
        EXPECT_EQ(get16(kRecord + 0x06), 0x0080u) << "both records reset";
        // The slot's own drawing fields begin at +0x10, so this is the same field as +0x06 of the
        // reserved record.
        EXPECT_EQ(get16(kSlot + 0x16), 0x0080u);
        EXPECT_EQ(get32(kSlot + 0x6C), 0x060E9000u + bit);
        EXPECT_EQ(get32(kSlot + 0x0C), k.ship);
        EXPECT_EQ(get16(kSlot + 0x72), k.carrying);
        // 9 is the last hex digit of the draw 0x12345679; without a player nothing is drawn and
        // the byte stays 0.
        EXPECT_EQ(get8(kSlot + 0x12), player ? 9u : 0u);
        if (k.slide_drawn) { EXPECT_EQ(first(kPlaceSlide)->r5, kSlot + 0x10); }
        TearDown();
    }
}

TEST_F(ShipCarrier, without_a_free_record_the_set_up_repeats_and_nothing_is_drawn) {
    put32(kSlot + 0x34, 0x00200000);
    put32(kSlot + 0x0C, kShip1);
    put16(kSlot + 0x72, 0xFFFF); // an earlier tenant's carry flag
    // Stale values like these must not move a ship while the set-up has not succeeded. Phase 0 is
    // kept, so the next frame tries again.
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kReserve, kPlace}));
    EXPECT_EQ(get8(kSlot), 63u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
    EXPECT_EQ(get32(kSlot + 0x4C), 0x00200000u);
    EXPECT_EQ(get32(kShip1 + 0x34), 0u) << "no ship is carried";
}

TEST_F(ShipCarrier, the_set_up_frame_carries_the_ship_at_the_hold_offset) {
    put16(kSlot + 0x70, 0);
    g_answers[kReserve] = kRecord;
    put32(kSlot + 0xBC, kRecord);
    put16(kRecord + 4, 3);
    put32(kRecord + 0x24, 0x00010000);
    put32(kRecord + 0x28, 0x00020000);
    put32(kRecord + 0x2C, 0x00030000);
    // The record's word at +4 is 3, so the offset pair lies 3 x 4 = 12 bytes into the table: -2
    // and 5 whole units. The ship goes to x 1.0 - 2.0 = -1.0 and y 2.0 + 5.0 = 7.0, while z is
    // copied unchanged at 3.0.
    put16(0x060EA8B0 + 12, 0xFFFE);
    put16(0x060EA8B0 + 14, 5);
    call();
    EXPECT_EQ(get32(kShip1 + 0x34), 0x00010000u - 0x00020000u);
    EXPECT_EQ(get32(kShip1 + 0x38), 0x00070000u);
    EXPECT_EQ(get32(kShip1 + 0x3C), 0x00030000u);
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(ShipCarrier, the_stop_sound_waits_for_the_layer_and_the_slide_sound_for_the_mark) {
    holding(1);
    // While the layer still moves, phase 1 neither requests the sound nor steps the animation. At
    // 0 the request is made and the low word of its answer is kept as the handle.
    put32(kEntry + 0x34, 0x100);
    call();
    EXPECT_EQ(count(kRequest), 0u);
    EXPECT_EQ(count(kStep), 0u) << "the own animation is held";
    put32(kEntry + 0x34, 0);
    g_answers[kRequest] = 0xFFFF8123;
    call();
    EXPECT_EQ(get16(kSlot + 0x74), 0x8123u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(count(kStep), 0u);

    g_calls.clear();
    call();
    EXPECT_EQ(count(kStop), 0u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    // The mark byte at +0x13 ends the wait of phase 2: the first sound is stopped by its saved
    // handle, then the slide sound starts.
    put8(kSlot + 0x13, 0x81);
    g_calls.clear();
    call();
    EXPECT_EQ(order()[0], kStop);
    EXPECT_EQ(g_calls[0].r4, 0xFFFF8123u) << "the handle sign-extended";
    EXPECT_EQ(*first(kSound), (Call{kSound, 0x8031, first(kSound)->r5, first(kSound)->r6, first(kSound)->r7}));
    EXPECT_EQ(get8(kSlot + 2), 3u);
}

TEST_F(ShipCarrier, the_slide_table_moves_the_record_by_side_and_ends_on_a_negative_entry) {
    // Index 4 reads the word at byte 8. The offset is the entry plus 48, in whole units: 2 gives
    // 50, negative for an even side and positive for an odd one. The entry 0xFFD0 is -48, so the
    // offset becomes 0 and its sign bit moves the carrier to phase 4.
    struct Case {
        u32 side, entry;
        u32 offset;
    } cases[] = {{0, 2, u32(-(2 + 48)) << 16}, {1, 2, 50u << 16}, {5, 0xFFD0, 0u}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side);
        SetUp();
        holding(3);
        put16(kSlot + 0x70, k.side);
        put16(kSlot + 0x7C, 4);
        put16(0x060EA84C + 8, k.entry);
        put32(kRecord + 0x3C, 0);
        call();
        EXPECT_EQ(get16(kSlot + 0x7C), 5u);
        EXPECT_EQ(get32(kRecord + 0x3C), k.offset);
        EXPECT_EQ(get8(kSlot + 2), k.entry & 0x8000 ? 4u : 3u);
        EXPECT_EQ(ctx.r[15], kStack);
        TearDown();
    }
}

TEST_F(ShipCarrier, the_release_watch_lets_the_ship_go_at_the_mark_and_a_jump_ends_it) {
    holding(4);
    // The mark is on the reserved record, not on the slot. It lets the ship go by writing 0xFFFF
    // to the ship's word at +0x7A and clearing the carry flag, and the mark itself is cleared.
    put8(kRecord + 3, 0x01);
    g_answers[kStep] = 0x80000001; // a jump entry whose flags byte has bit 0
    call();
    EXPECT_EQ(g_calls[0], (Call{kStep, kRecord, g_calls[0].r5, g_calls[0].r6, g_calls[0].r7}));
    EXPECT_EQ(get8(kSlot + 2), 5u);
    EXPECT_EQ(get8(kRecord + 3), 0u);
    EXPECT_EQ(get16(kShip1 + 0x7A), 0xFFFFu);
    EXPECT_EQ(get16(kSlot + 0x72), 0u);
    EXPECT_EQ(count(kPlaceSlide), 1u);

    g_calls.clear();
    put32(kShip1 + 0x34, 0x77);
    holding(6);
    // holding() sets the carry flag, so it is cleared again to match the state after a release;
    // the ship's x must then keep its 0x77.
    put16(kSlot + 0x72, 0);
    call();
    EXPECT_EQ(get32(kShip1 + 0x34), 0x77u) << "no carry after the release";
}

TEST_F(ShipCarrier, a_closed_layer_entry_ends_the_carrier_on_the_next_frame) {
    holding(2);
    // The closing is noticed in phase 2 and sets phase 8, but that frame is still drawn in full.
    // The record is released and the slot freed one call later, with no drawing.
    put16(kEntry, 0x0000);
    call();
    EXPECT_EQ(get8(kSlot + 2), 8u);
    EXPECT_EQ(count(kQueue), 2u) << "still drawn in that frame";
    g_calls.clear();
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kRelease}));
    EXPECT_EQ(g_calls[0].r4, kSlot);
    EXPECT_EQ(get8(kSlot), 0u);
}

} // namespace
