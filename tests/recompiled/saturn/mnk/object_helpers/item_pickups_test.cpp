// What taking an item gives: weapon levels, bonus chains, lives and bombs,
// with their sounds at the collector's bearing.
#include "tests/recompiled/saturn/mnk/object_helpers/items_fixture.h"

namespace {
using namespace items_test;
namespace ic = item_callee;

// Recorded like the callees in ic. The weapon cases expect one call to it when the result is -2,
// that is, when a level has been gained.
constexpr u32 kLevelValue = 0x06013704;
constexpr u32 kShip = slot_address(15);

class Pickups : public ItemTest {
  protected:
    void SetUp() override {
        ItemTest::SetUp();
        // The recorders go in after ItemTest::SetUp, which clears the log and the queued and fixed
        // answers of the previous run.
        record<ic::kScore, ic::kLivesCells, ic::kBombCells, ic::kDirection, ic::kSound, kLevelValue>();
        always(ic::kDirection, 0);
        put16(kShip + kItemWord, 0x0201); // player 2, ship kind 2
        // Entry i holds 1000 + i, so a logged award names the chain position it was read from:
        // 1017 is entry 17. The bomb table does the same from 500.
        for (u32 i = 0; i < 19; i++)
            put32(kWeaponBonusPoints + 4 * i, 1000 + i);
        for (u32 i = 0; i < 7; i++)
            put32(kBombBonusPoints + 4 * i, 500 + i);
        for (u32 l = 0; l < 6; l++)
            put32(0x06073CAC + 4 * l, 0x06076000 + 0x10 * l);
    }
    std::vector<u32> sounds() const {
        std::vector<u32> v;
        for (const Call& c : calls_to(ic::kSound))
            v.push_back(c.r4);
        return v;
    }
    std::vector<u32> points() const {
        std::vector<u32> v;
        for (const Call& c : calls_to(ic::kScore))
            v.push_back(c.r5);
        return v;
    }
};

// Below seven the item adds a bomb, plays sound 29 and gives no points. At seven it pays the entry
// at the current chain position, then moves on by two up to a cap. With option 1 the positions
// paid are 0, 2, 4, 5, 5; with option 0 they are 0, 2, 4, 6, 6.
TEST_F(Pickups, bomb_item_adds_to_seven_then_advances_the_chain_by_two) {
    put_bytes(kBombs + 1, {6});
    EXPECT_EQ(call(p_mnk::f_06017C40, kShip), 0u);
    EXPECT_EQ(get8(kBombs + 1), 7u);
    // Player 2 is index 1, which is why the per-player bytes in these tests are read at + 1.
    EXPECT_EQ(get32(kCurrentPlayer), 1u);
    EXPECT_EQ(sounds(), (std::vector<u32>{29}));
    ASSERT_EQ(calls_to(ic::kBombCells).size(), 1u);
    EXPECT_EQ(calls_to(ic::kBombCells)[0].r4, 1u);
    EXPECT_TRUE(points().empty());

    for (u8 option : {u8(1), u8(0)}) {
        SCOPED_TRACE(int(option));
        g_log.clear();
        put_bytes(kGameVariant, {option});
        put_bytes(kBombBonusChain, {0});
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(call(p_mnk::f_06017C40, kShip), 0u);
        const u32 top = option ? 5 : 6;
        EXPECT_EQ(points(), (std::vector<u32>{500, 502, 504, 500 + top, 500 + top}));
        EXPECT_EQ(sounds(), std::vector<u32>(5, 28));
        EXPECT_EQ(get8(kBombs + 1), 7u);
        EXPECT_EQ(get8(kBombBonusChain), top);
    }
}

// Starting from 8 the count rises to 9, and starting from 9 it stays there; both runs must log one
// redraw and one sound.
TEST_F(Pickups, extra_life_stops_at_nine_and_still_redraws_and_sounds) {
    for (u8 lives : {u8(8), u8(9)}) {
        g_log.clear();
        put_bytes(kLives + 1, {lives});
        call(p_mnk::f_06017D6E, kShip);
        EXPECT_EQ(get8(kLives + 1), 9u);
        ASSERT_EQ(calls_to(ic::kLivesCells).size(), 1u);
        EXPECT_EQ(sounds(), (std::vector<u32>{0x8003}));
        EXPECT_EQ(order().back(), ic::kSound); // the request ends the routine
    }
}

// A result of -2 means a level was gained; at level 4 and above, other results are the chain
// position just paid. The direct item raises levels below 4 at once, while the counted one needs
// tally + 1 to reach the level's threshold: 2 + 1 meets 3, 0 + 1 does not, and threshold 0 gives
// no level even at 200 + 1. At level 4 both pay the chain, and position 18 also brings level 5.
TEST_F(Pickups, weapon_items_raise_the_level_or_step_the_bonus_chain) {
    struct Case {
        const char* what;
        SH2Fn action;
        u8 level, chain, tally, threshold;
        u32 result;
        u8 level_after, chain_after;
        std::vector<u32> points, sounds;
    };
    const Case cases[] = {
        {"direct at 3", p_mnk::f_06017DD0, 3, 5, 0, 0, u32(-2), 4, 5, {}, {0x801F}},
        {"direct at 4, chain 17", p_mnk::f_06017DD0, 4, 17, 0, 0, 17, 4, 18, {1017}, {28}},
        {"direct at 4, chain 18", p_mnk::f_06017DD0, 4, 18, 0, 0, u32(-2), 5, 18, {1018}, {0x801F}},
        {"direct at 5, chain 18", p_mnk::f_06017DD0, 5, 18, 0, 0, 18, 5, 18, {1018}, {28}},
        {"counted at 4, chain 17", p_mnk::f_06017ECC, 4, 17, 0, 0, 17, 4, 18, {1017}, {30}},
        {"counted at 4, chain 18", p_mnk::f_06017ECC, 4, 18, 0, 0, u32(-2), 5, 18, {1018}, {0x801F}},
        {"counted reaching the threshold", p_mnk::f_06017ECC, 2, 0, 2, 3, u32(-2), 3, 0, {}, {0x801F}},
        {"counted below the threshold", p_mnk::f_06017ECC, 2, 0, 0, 3, u32(-1), 2, 0, {}, {28}},
        {"counted with no threshold", p_mnk::f_06017ECC, 1, 0, 200, 0, u32(-1), 1, 0, {}, {28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh SetUp per case empties the log, so the points and sounds compared below belong
        // to one call.
        SetUp();
        put_bytes(kWeaponLevels, {0, c.level});
        put_bytes(kWeaponBonusChain, {c.chain});
        put_bytes(kWeaponItemTally, {9, c.tally});
        put_bytes(kWeaponItemThresholds + c.level, {c.threshold});
        EXPECT_EQ(call(c.action, kShip), c.result);
        EXPECT_EQ(get8(kWeaponLevels + 1), c.level_after);
        EXPECT_EQ(get8(kWeaponLevels), 0u);
        EXPECT_EQ(get8(kWeaponBonusChain), c.chain_after);
        EXPECT_EQ(points(), c.points);
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_EQ(get8(kWeaponItemTally), 9u); // player 1's tally is not touched
        // Gaining a level starts the tally again from zero.
        if (c.result == u32(-2)) {
            EXPECT_EQ(get8(kWeaponItemTally + 1), 0u);
            EXPECT_EQ(calls_to(kLevelValue).size(), 1u);
        } else if (c.action == p_mnk::f_06017ECC && c.level < 4) {
            EXPECT_EQ(get8(kWeaponItemTally + 1), u32(c.tally + 1));
        }
    }
}

// The parameter is the direction plus 64: -64 gives 0, -30 gives 34 and 20 gives 84. At the far
// end 64 + 64 = 128 comes out as 0.
TEST_F(Pickups, the_sound_parameter_follows_the_bearing_from_the_camera) {
    put32(kCameraPosition, 0x00100000);
    put32(kCameraPosition + 8, 0x00500000);
    put32(kShip + 52, 0x00300000);
    put32(kShip + 60, 0x00200000);
    struct Case {
        u32 direction, parameter;
    };
    for (const Case& c : {Case{0, 64}, Case{u32(-64), 0}, Case{64, 0}, Case{20, 84}, Case{u32(-30), 34}}) {
        g_log.clear();
        always(ic::kDirection, c.direction);
        // Resetting the count keeps every pass on the path that adds a bomb.
        put_bytes(kBombs + 1, {0});
        call(p_mnk::f_06017C40, kShip);
        const auto dir = calls_to(ic::kDirection);
        ASSERT_EQ(dir.size(), 1u);
        EXPECT_EQ(dir[0].r4, 0x00200000u); // x - camera x
        EXPECT_EQ(dir[0].r5, 0xFFD00000u); // -|z - camera z|
        EXPECT_EQ(calls_to(ic::kSound)[0].r5, c.parameter);
    }
}

} // namespace
