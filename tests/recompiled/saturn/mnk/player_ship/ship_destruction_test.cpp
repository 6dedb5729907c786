// The dying ship's sequence and its end: the next ship handed to the ship
// sequence, or the player's game ended; the slot freed.
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "tests/recompiled/saturn/mnk/player_ship/handler_fixture.h"

namespace {
using namespace ship_test;

class ShipDestruction : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        put_bytes(kModeByte, {14}); // no play record is written in the demonstration play
        put_bytes(kShipSlot, {0x12});
        // Phase 10 takes one word of this table per call and a 0 ends the sequence, so 5, 6, 0
        // lasts three calls.
        put_words(kDestructionTable, {5, 6, 0});
        put_bytes(kPlayerPresent, {2, 2});
    }
};

TEST_F(ShipDestruction, runs_the_table_then_frees_the_slot) {
    put_bytes(kLives, {2});
    put16(kShipSlot + ship_slot::kPattern, 1);
    handle(10);
    EXPECT_EQ(get16(kShipSlot + ship_handler::kDestructionValue), 5u);
    EXPECT_EQ(get16(kShipSlot + ship_slot::kBoost), 1u);
    EXPECT_EQ(count(ship_entry::kTransferPattern), 1u);
    EXPECT_EQ(get16(kDisplayListCount), 1u); // queued without projection
    // The second call takes the 6. The slot must still be in use after it, because the end comes
    // with the 0 word and not with the last value.
    handle(10);
    EXPECT_EQ(get8(kShipSlot), 0x12u);
    handle(10);
    EXPECT_EQ(get8(kShipSlot), 0u);
    EXPECT_EQ(count(he::kLowerCounter), 1u);
    EXPECT_EQ(count(he::kDestructionEffects), 1u);
    // One transfer for the 5 and one for the 6; the call that meets the 0 adds none.
    EXPECT_EQ(count(ship_entry::kTransferPattern), 2u);
    EXPECT_EQ(get16(kPlayerFlags), 0x08u);
    EXPECT_EQ(get8(kPlayerPresent), 2u);
}

TEST_F(ShipDestruction, the_last_ship_ends_the_players_game) {
    struct Case {
        const char* name;
        u16 start;
        u8 lives;
        u32 effects;
        u16 flags;
        u8 presence;
    };
    // With a ship left the end makes one effects call and presence stays 2; with no ships left it
    // makes three and presence drops to 0. The flag is 0x08 for player 1 and 0x10 for player 2,
    // set in both outcomes.
    const Case cases[] = {
        {"player 1 with a ship left", 0, 1, 1, 0x08, 2},
        {"player 1, last ship", 0, 0, 3, 0x08, 0},
        {"player 2, last ship", 1, 0, 3, 0x10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // A table that starts with 0 ends on the first call, so nothing is transferred or queued.
        put_words(kDestructionTable, {0});
        put16(kShipSlot + slot::kStartWord, c.start);
        put_bytes(kLives + (c.start & 1), {c.lives});
        handle(10);
        EXPECT_EQ(count(he::kDestructionEffects), c.effects);
        EXPECT_EQ(count(he::kLowerCounter), 1u);
        EXPECT_EQ(get16(kPlayerFlags), c.flags);
        EXPECT_EQ(get8(kPlayerPresent + (c.start & 1)), c.presence);
        EXPECT_EQ(get8(kShipSlot), 0u);
        EXPECT_EQ(count(ship_entry::kTransferPattern), 0u);
        EXPECT_EQ(get16(kDisplayListCount), 0u);
    }
}

} // namespace
