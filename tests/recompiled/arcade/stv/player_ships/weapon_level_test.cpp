// Setting a weapon level: the script restart, the count, each ship's
// parameters and the shared level value.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kShip = 0x0607C000;

// The tests check tables the fixture fills itself, so a wrong table address or level index shows
// up as a different number. Calls to the outside routines are replaced by fakes before a level is
// set.
class WeaponLevel : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<cal::kSharedLevel>();
        // f_06027B02: the signed word r4 limited to plus or minus r5.
        fake<cal::kLimit>([](SH2Context& c) {
            // Both arguments are cut to their signed low words first, so upper halves left in r4
            // or r5 do not matter. With r4 = -300 and r5 = 200 the result is -200, returned
            // sign-extended in r0.
            const i32 v = i16(c.r[4]), m = i16(c.r[5]);
            c.r[0] = u32(v > m ? m : v < -m ? -m : v);
        });
        // The six script addresses lie 0x100 apart, so the pointer read back tells which level was
        // used: level 5 gives 0x06071500.
        for (u32 level = 0; level < 6; level++)
            put32(ps::kVolleyScripts + 4 * level, 0x06071000 + 0x100 * level);
        // Every parameter table word: its table's low byte times 16 plus the level.
        for (u32 t = 0x0606206E; t < 0x0606214E; t += 2)
            put16(t, ((t - 0x0606206E) / 16) * 16 + ((t - 0x0606206E) % 16) / 2);
    }
    // The player number goes both into the ship object's word and into kCurrentPlayer, so the two
    // agree for the call. It also picks the array element the tests look at: offset p for byte
    // fields, 2p for words and 4p for longs.
    void set(u32 p, u32 ship, u32 level) {
        put16(kShip + ps::slot::kWord112, p);
        put32(kCurrentPlayer, p);
        put32(kCurrentShip, ship);
        ctx.r[5] = level;
        call_on(f_06017044, kShip);
    }
    // For table 0x060620FE and level 3, the table is number 9 counted from 0x0606206E, so the word
    // read is 9 * 16 + 3 = 147. The largest filled value is 215, so the tests' masking to a byte
    // loses nothing.
    static u32 param(u32 table, u32 level) { return get16(table + 2 * level); }
};

TEST_F(WeaponLevel, level_restarts_the_script_clears_the_count_and_ends_in_the_shared_value) {
    put8(pl::kLevelUpCount + 1, 3);
    put32(pl::kVolleyScript + 4, 0x06071234);
    set(1, 2, 7);
    // Level 7 was asked for and 5 is stored, the last level that has a script. The script pointers
    // below come from that limited level too.
    EXPECT_EQ(get8(pl::kWeaponLevel + 1), 5u);
    EXPECT_EQ(get32(pl::kVolleyScriptStart + 4), 0x06071500u);
    EXPECT_EQ(get32(pl::kVolleyScript + 4), 0x06071500u);
    EXPECT_EQ(get8(pl::kLevelUpCount + 1), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{cal::kSharedLevel}));
}

TEST_F(WeaponLevel, each_ship_gets_its_own_parameters) {
    put8(kVolleyCountdown, 9);
    put8(pl::kBurstRemaining, 9);
    set(0, 1, 3);
    // For ship 1 the interval and burst length are kept as bytes, the slot range, free slots and
    // spread values as words.
    EXPECT_EQ(get8(pl::kInterval), param(0x060620FE, 3) & 0xFF);
    EXPECT_EQ(get8(pl::kBurstLength), param(0x0606210E, 3) & 0xFF);
    EXPECT_EQ(get16(ps::kWeaponSlotRange), param(0x060620AE, 3));
    EXPECT_EQ(get16(ps::kWeaponFreeSlots), param(0x060620BE, 3));
    // Both bytes held 9 before the call, so the zeros prove that ship 1 drops a burst or volley in
    // progress.
    EXPECT_EQ(get8(pl::kBurstRemaining), 0u);
    EXPECT_EQ(get8(kVolleyCountdown), 0u);
    EXPECT_EQ(get16(pl::kSpread), param(0x060620EE, 3));
    EXPECT_EQ(get16(pl::kSpreadStep), param(0x060620CE, 3));

    // Ship 2: only the slot words; a running volley keeps its countdown.
    put8(kVolleyCountdown + 1, 9);
    // 0x55 differs from the filled table words a level of 1 could supply, so its survival shows
    // that the interval is not written for ship 2.
    put8(pl::kInterval + 1, 0x55);
    set(1, 2, 1);
    EXPECT_EQ(get16(ps::kWeaponSlotRange + 2), param(0x0606206E, 1));
    EXPECT_EQ(get16(ps::kWeaponFreeSlots + 2), param(0x0606207E, 1));
    EXPECT_EQ(get8(kVolleyCountdown + 1), 9u);
    EXPECT_EQ(get8(pl::kInterval + 1), 0x55u);

    // Ship number 0: nothing ship-specific, the level still set.
    put16(ps::kWeaponSlotRange, 0x4444);
    set(0, 0, 2);
    EXPECT_EQ(get16(ps::kWeaponSlotRange), 0x4444u);
    EXPECT_EQ(get8(pl::kWeaponLevel), 2u);
}

// For ship 3 the word at kSpreadStep holds the target heading, not a spread step.
TEST_F(WeaponLevel, ship_3_resets_or_limits_its_target_heading_by_level) {
    struct Case {
        u32 level;
        u16 target, heading, limit;
        u16 target_after, heading_after;
    };
    // Level 1 zeroes both target and heading. Levels 2 and 4 leave the heading alone and limit the
    // target: -300 becomes -200, while 100 is already inside plus or minus 200.
    const Case cases[] = {
        {1, 0x1234, 0x0567, 200, 0, 0},
        {2, u16(-300), 0x0567, 200, u16(-200), 0x0567},
        {4, 100, 0x0567, 200, 100, 0x0567},
    };
    for (const Case& c : cases) {
        put16(pl::kSpreadStep, c.target);
        put16(pl::kHeading, c.heading);
        // This replaces the filler in the limit table for the case's level; the filler there would
        // be 13 * 16 + level, 210 for level 2.
        put16(0x0606213E + 2 * c.level, c.limit);
        set(0, 3, c.level);
        EXPECT_EQ(get16(pl::kSpreadStep), c.target_after) << c.level;
        EXPECT_EQ(get16(pl::kHeading), c.heading_after) << c.level;
        EXPECT_EQ(get8(pl::kInterval), param(0x0606211E, c.level) & 0xFF);
        EXPECT_EQ(get8(pl::kBurstLength), param(0x0606212E, c.level) & 0xFF);
        EXPECT_EQ(get16(ps::kWeaponSlotRange), param(0x0606208E, c.level));
        EXPECT_EQ(get16(ps::kWeaponFreeSlots), param(0x0606209E, c.level));
    }
}

} // namespace
} // namespace stv_test
