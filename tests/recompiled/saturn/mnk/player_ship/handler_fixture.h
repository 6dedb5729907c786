// Set-up for the ship handler's tests: a ship slot, the game image's phase
// table and entry phases, and recording stand-ins for every callee the
// handler reaches by address.
#pragma once
#include "recompiled/saturn/mnk/player_ship/ship_handler.h"
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace ship_test {
namespace he = handler_entry;

constexpr u32 kShipSlot = 0x0607DEF8 + 192 * 14;
constexpr u32 kPads = 0x060F1000;
constexpr u16 kPhaseOffsets[11] = {0x0020, 0x03CE, 0x040C, 0x065A, 0x051E, 0x0544,
                                   0x05B4, 0x043C, 0x0464, 0x047E, 0x0C68};

class HandlerTest : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        for (u32 k = 0; k < 11; k++)
            put16(kPhaseTable + 2 * k, kPhaseOffsets[k]);
        put32(kPadRecordPointer, kPads);
        record<he::kLivesCounter, he::kWeaponLevel, he::kStatusText, he::kLoadSprite, he::kMainShot,
               he::kShipWeapon, he::kCopyPattern, he::kSurfaceTest, he::kUnsignedRemainder, he::kRingSprites,
               he::kTrackedSound, he::kStopTrackedSound, he::kLowerCounter, he::kDestructionEffects,
               ship_entry::kBombStockCells, ship_entry::kLoadSpriteSet, ship_entry::kTransferPattern,
               ship_entry::kAbs, ship_entry::kRandom, ship_entry::kHitBox>();
    }
    // One call of the handler for the ship slot, as the object runner makes it,
    // with the caller's registers marked.
    void handle(u32 phase) {
        put_bytes(kShipSlot + slot::kPhase, {u8(phase)});
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x900 + i;
        ctx.macl = 0x5EED;
        run(update_player_input_0601BA40, kShipSlot);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x900u + i) << "r" << i;
        EXPECT_EQ(ctx.macl, 0x5EEDu);
    }
    size_t count(u32 at) const { return calls_to(at).size(); }
};

} // namespace ship_test
