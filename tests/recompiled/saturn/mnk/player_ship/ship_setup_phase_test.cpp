// The ship's set-up frame: fields, weapon level and bombs by mode and entry
// flags, status items and web locks, graphics, part records, and the place
// and glide from the camera or the parked wait.
#include <algorithm>

#include "recompiled/saturn/mnk/player_weapons/ship_flight.h"
#include "tests/recompiled/saturn/mnk/player_ship/handler_fixture.h"

namespace {
using namespace ship_test;

// Drives the ship's set-up frame with handle(0) and reads the result back from simulated memory
// and from the recorded calls. SetUp writes a common baseline (mode 6, camera z 256, starting
// bombs 5), then a test passes its entry word through start() and overwrites the inputs it is
// about before the call. The entry word holds the ship number in its high byte, the player in bit
// 0 and the entry flags in the other low bits. Inputs must be in place before handle(0), because
// the whole set-up happens in that one call.
constexpr u32 kCopyPalette = 0x0605E750;

class SetupPhase : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        record<kCopyPalette>();
        put_bytes(kModeByte, {6});
        put32(kCameraPosition + 8, 256 << 16);
        // The tables are indexed by ship number, two bytes an entry, so this is the entry for ship
        // 2, which the tests choose with 0x0200 in the start word.
        put16(kBaseSpeeds + 2 * 2, 0x0120);
        put16(kBombBitMasks, 0x0004);
        put16(kBombBitMasks + 2, 0x0008);
        put16(kShipWord, 0x000C);
        put_bytes(kStartingBombs, {5});
    }
    void start(u16 start_word) { put16(kShipSlot + slot::kStartWord, start_word); }
};

// The level handed to the weapon routine and the level byte left in memory are checked apart,
// because they can differ: with no flag the routine gets 0 while the stored byte stays 3. Bombs
// start at 9, so 9 afterwards means kept, 5 means reloaded from the starting count and 3 is the
// demonstration amount.
TEST_F(SetupPhase, weapon_level_and_bombs_by_mode_and_entry_flags) {
    struct Case {
        const char* name;
        u8 mode;
        u16 flags;
        u8 level;
        u32 level_passed;
        u8 level_after;
        u8 bombs_after;
    };
    const Case cases[] = {
        {"mode 6, flags 5 and 6: kept", 6, 0x60, 3, 3, 3, 9},
        {"mode 6, flag 6 at level 3: one less", 6, 0x40, 3, 2, 2, 5},
        {"mode 6, flag 6 at level 0 stays 0", 6, 0x40, 0, 0, 0, 5},
        {"mode 6, no flag: 0", 6, 0x00, 3, 0, 3, 5},
        {"demonstration play: 4 and 3 bombs", 14, 0x60, 1, 4, 1, 3},
        {"another mode: 0", 7, 0x20, 2, 0, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the baseline for the case, so the recorded calls and bytes of the previous case
        // can't satisfy the checks.
        SetUp();
        put_bytes(kModeByte, {c.mode});
        start(0x0200 | c.flags);
        put_bytes(kWeaponLevels, {c.level});
        put_bytes(kBombs, {9});
        handle(0);
        const auto level = calls_to(he::kWeaponLevel);
        ASSERT_EQ(level.size(), 1u);
        EXPECT_EQ(level[0].r4, kShipSlot);
        EXPECT_EQ(level[0].r5, c.level_passed);
        EXPECT_EQ(get8(kWeaponLevels), c.level_after);
        EXPECT_EQ(get8(kBombs), c.bombs_after);
    }
}

TEST_F(SetupPhase, fields_status_items_and_glide_from_the_lower_edge) {
    start(0x0200 | 0x04);
    put16(kPlayerFlagWord, 0x0010);
    // The player flag word and the bonus bits share bit 0x0010, which is what earns the speed
    // bonus checked below.
    put16(kSpeedBonusBits, 0x0010);
    put_bytes(kLaunchCounts, {4});
    put16(kWebToggle, 1);
    // The status text of the applied lock value (0 here) at player 1's cell.
    put32(0x06075560, 0x06030000);
    put_bytes(0x06030000, {'A', 'B', 0});
    put32(kGraphicsIndex, 0x06010000);
    // Graphics entries are 8 bytes long and the index is 0x54 + 2 x 2 = 0x58 for ship 2: a
    // halfword first, then a pointer at offset 4. Both must reappear as arguments of the palette
    // copy.
    put16(0x06010000 + 8 * 0x58, 0x1234);
    put32(0x06010000 + 8 * 0x58 + 4, 0x06020000);
    handle(0);
    EXPECT_EQ(get8(kShipSlot), 0x11u);
    // Base speed 0x0120 plus 0x80 for the matching bonus bit gives 0x01A0.
    EXPECT_EQ(get16(kShipSlot + ship_slot::kSpeed), 0x01A0u);
    EXPECT_EQ(get8(kShipSlot + ship_slot::kFlash), 180u);
    EXPECT_EQ(get8(kShipSlot + ship_slot::kHitSize), 10u);
    EXPECT_EQ(get8(kShipSlot + slot::kChildCount), 7u);
    EXPECT_EQ(get8(kPlayerPresent), 1u);
    EXPECT_EQ(get8(kLaunchCounts), 0u);
    EXPECT_EQ(get16(kWebToggle), 0u); // flag 4 clear resets the lock mode
    // The word started as 0x000C; player 1's mask 0x0004 is taken out and player 2's 0x0008 stays.
    EXPECT_EQ(get16(kShipWord), 0x0008u);
    // Status items and graphics, in order.
    const std::vector<u32> order = {he::kWeaponLevel, he::kLoadSprite, kCopyPalette};
    std::vector<u32> seen;
    // Keeps just the three routines of interest, so other calls may come between them; comparing
    // whole lists also proves that each of the three ran exactly once.
    for (u32 at : called())
        if (std::find(order.begin(), order.end(), at) != order.end()) seen.push_back(at);
    EXPECT_EQ(seen, order);
    EXPECT_NE(get16(kPlane + 0x184), 0u);
    const Call sprite = calls_to(he::kLoadSprite)[0];
    EXPECT_EQ(sprite.r5, 9u);
    EXPECT_EQ(sprite.r6, 1u);
    // Palette 0x54 + 2 x ship number, for player 1's colour.
    const Call palette = calls_to(kCopyPalette)[0];
    EXPECT_EQ(palette.r4, 0x100u);
    EXPECT_EQ(palette.r5, 0x40u);
    EXPECT_EQ(palette.r6, 0x1234u);
    EXPECT_EQ(palette.r7, 0x06020000u);
    EXPECT_EQ(get16(kShipSlot + ship_slot::kColour), 0x40u);
    EXPECT_EQ(get32(kShipSlot + ship_slot::kParts), kShipPartRecords);
    EXPECT_EQ(get32(kShipPartRecords + 0x5C), kShipPatternData);
    // The first part record differs from the other six in its pattern source and in the top bits
    // of this word.
    EXPECT_EQ(get16(kShipPartRecords + 6), 0x9080u);
    for (u32 n = 1; n < 7; n++) {
        EXPECT_EQ(get32(kShipPartRecords + 0x60 * n + 0x5C), kCommonPatternTable);
        EXPECT_EQ(get16(kShipPartRecords + 0x60 * n + 6), 0x0080u);
    }
    // Camera z 256: 96 to the left, 112 below; the glide goes straight up.
    EXPECT_EQ(i32(get32(kShipSlot + ship_slot::kX)), -96 << 16);
    EXPECT_EQ(get32(kShipSlot + ship_slot::kY), 112u << 16);
    EXPECT_EQ(get32(kShipSlot + ship_slot::kVx), 0u);
    EXPECT_LT(i32(get32(kShipSlot + ship_slot::kVy)), 0);
    EXPECT_EQ(get32(kShipSlot + ship_slot::kSteps), 0u);
    EXPECT_EQ(get32(kShipSlot + ship_slot::kCarriedX), 0u);
    EXPECT_EQ(get32(kShipSlot + ship_slot::kCarriedY), 0u);
    EXPECT_EQ(get8(kShipSlot + slot::kPhase), 2u);
    EXPECT_EQ(get16(kDisplayListCount), 0u); // not drawn on the set-up frame
}

TEST_F(SetupPhase, player_2_centred_start_and_kept_lock_mode) {
    // Bit 0 selects player 2. Flag 4 does two things here: x starts at 0 instead of 96 to the
    // left, and the lock mode set below survives.
    start(0x0201 | 0x10);
    put16(kShipWord, 0x0048);
    put16(kWebToggle + 2, 1);
    handle(0);
    EXPECT_EQ(get32(kShipSlot + ship_slot::kX), 0u);
    EXPECT_EQ(get16(kShipSlot + ship_slot::kColour), 0x80u);
    EXPECT_EQ(get8(kShipSlot + ship_slot::kOwnerByte), 6u);
    // Player 2's part records follow player 1's seven: 7 x 0x60 = 0x2A0.
    EXPECT_EQ(get32(kShipSlot + ship_slot::kParts), kShipPartRecords + 0x2A0);
    EXPECT_EQ(get16(kWebToggle + 2), 1u);
    const Call sprite = calls_to(he::kLoadSprite)[0];
    EXPECT_EQ(sprite.r5, 10u);
    EXPECT_EQ(sprite.r6, 2u);
}

TEST_F(SetupPhase, a_parked_ship_waits_without_velocity) {
    // Flag 3 parks the ship, so the frame ends in phase 1 rather than the gliding phase 2.
    start(0x0200 | 0x08);
    // A camera y other than 0 shows that the parked ship's y of 0 is not a copy of the camera's.
    put32(kCameraPosition + 4, 5 << 16);
    handle(0);
    EXPECT_EQ(get8(kShipSlot + slot::kPhase), 1u);
    EXPECT_EQ(get8(kPlayerPresent), 1u);
    EXPECT_EQ(get32(kShipSlot + ship_slot::kY), 0u);
    EXPECT_EQ(get32(kShipSlot + ship_slot::kVy), 0u);
    EXPECT_EQ(get16(kShipSlot + ship_slot::kCounter), 0u);
}

} // namespace
