// The ship's hit check and hit-list entry, and the smallest vertical
// distance from an object to a present player.
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// The first fixture tests the ship's hit check, which turns the slot's hit count into a report and
// a flash value, and also puts the ship on the hit list with a box picked by the player flags. The
// second tests the vertical distance from an object to the nearest present player. Both compare
// results left in r0 with the calls recorded by the stubs, so a loop over cases has to clear the
// call list between runs.
class HitCheck : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        stub<weapon_entry::kHitEntry>();
        player(1);
        // Player index 1 reads the second record of each table: 30 bytes on for the settings, 4
        // for the box pointers and 2 for the box bits. The two boxes have different addresses so
        // that the chosen one can be told apart.
        put16(kControlSettings + 30 + control::kShotMask, 0x8100);
        // With all buttons held, removing the mask 0x8100 must leave 0x7EFF.
        put16(kHeldButtons, 0xFFFF);
        put32(kHitBoxes + 4, 0x06001000);
        put32(kWideHitBoxes + 4, 0x06002000);
        put16(kHitBoxBits + 2, 0x0004);
        put_bytes(kShip + ship_slot::kToucher, {9});
    }
};

// The low byte of the hits plus the flash of 0 becomes the new flash, so 0x0203 gives 3. A flash
// already running keeps its value and the hits are thrown away, yet the hit entry is still made.
TEST_F(HitCheck, hits_turn_into_a_report_unless_the_ship_flashes) {
    struct Case {
        const char* name;
        u16 hits;
        u8 flash;
        u32 result;
        u8 flash_after;
    };
    const Case cases[] = {
        {"no hit", 0, 0, 0, 0},
        {"no hit while flashing", 0, 7, 0, 7},
        {"one hit", 1, 0, 0xFFFFFFFF, 1},
        {"the low byte of the count", 0x0203, 0, 0xFFFFFFFF, 3},
        {"hits while flashing are dropped", 2, 9, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A run strips the held word and clears the toucher, so each case sets them up again;
        // otherwise those checks would pass on what the case before left behind.
        SetUp();
        put16(kShip + ship_slot::kHits, c.hits);
        put_bytes(kShip + ship_slot::kFlash, {c.flash});
        ctx.r[4] = kShip;
        run(f_0601D9F2);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(get8(kShip + ship_slot::kFlash), c.flash_after);
        EXPECT_EQ(get16(kShip + ship_slot::kHits), 0u);
        // Every call: shot buttons out of the held word, the entry, the toucher cleared.
        EXPECT_EQ(get16(kHeldButtons), 0x7EFFu);
        EXPECT_EQ(get8(kShip + ship_slot::kClass), kShipClass);
        EXPECT_EQ(get8(kShip + ship_slot::kToucher), 0u);
        ASSERT_EQ(calls_to(weapon_entry::kHitEntry).size(), 1u);
        g_calls.clear();
    }
}

// The player's bit is 0x0004: flags 0x0003 are not zero but miss it and keep the normal box. The
// size byte changes together with the box, from 2 to 4.
TEST_F(HitCheck, the_flag_word_picks_the_wide_box) {
    struct Case {
        u16 flags;
        u32 box;
        u8 size;
    };
    for (const Case& c :
         {Case{0x0000, 0x06001000, 2}, Case{0x0004, 0x06002000, 4}, Case{0x0003, 0x06001000, 2}}) {
        SCOPED_TRACE(c.flags);
        g_calls.clear();
        put16(kPlayerFlagWord, c.flags);
        ctx.r[4] = kShip;
        run(f_0601D9F2);
        const auto entry = calls_to(weapon_entry::kHitEntry);
        ASSERT_EQ(entry.size(), 1u);
        EXPECT_EQ(entry[0].r4, kShip);
        EXPECT_EQ(entry[0].r5, c.box);
        EXPECT_EQ(get8(kShip + ship_slot::kHitSize), c.size);
    }
}

class PlayerDistance : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
    }
};

// Presence values 1 and 2 both count. With heights 9 below and 4 above, the result is 4 from two
// measurements. An absent player is not measured, and with nobody present the result is
// 0xFFFFFFFF, so a caller must not take it for a real distance.
TEST_F(PlayerDistance, smallest_distance_to_a_present_player) {
    struct Case {
        const char* name;
        u8 present0, present1;
        i32 y0, y1;
        u32 result;
        size_t measured;
    };
    const i32 y = 5 << 16;
    const Case cases[] = {
        {"nobody present", 0, 0, 0, 0, 0xFFFFFFFF, 0},
        {"player 1 alone, at the same height", 2, 0, y, 0, 0, 1},
        {"player 2 alone", 0, 1, 0, y + 3, 3, 1},
        {"the nearer of two", 2, 2, y - 9, y + 4, 4, 2},
        {"equal distances", 2, 2, y - 4, y + 4, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        put_bytes(kPlayerPresent, {c.present0, c.present1});
        put32(kPlayerPositions + 4, u32(c.y0));
        // The second player's position record starts 12 bytes on, and y is its second long.
        put32(kPlayerPositions + 12 + 4, u32(c.y1));
        put32(kShip + ship_slot::kY, u32(y));
        ctx.r[4] = kShip;
        run(f_0601DAD0);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(calls_to(weapon_entry::kAbsolute).size(), c.measured);
    }
}

} // namespace
