// The rank: the stage's base from the area's tables and the options, the sum
// of its parts, and the weapon, stage-clear and lost-ship moves.
#include "tests/recompiled/saturn/mnk/game_state/flow_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
using namespace p_mnk::flow;

using RankTest = FlowTest;

// With difficulty 5, stage 4 and loop 1, the stage table is read at 6 * 5 + 4 = 34 and the loop
// table at 2 * 5 + 1 = 11. The base becomes 200 + 20 = 220 and the rank 220 + 3 + 2 = 225. Area 3
// keeps 77, so its rank is 82.
TEST_F(RankTest, stage_base_comes_from_the_areas_own_table_pair) {
    struct Case {
        u32 area, stage_table, loop_table;
    };
    const Case cases[] = {
        {1, 0x0606AE7F, 0x0606AF3F},
        {2, 0x0606AEAF, 0x0606AF4F},
        {4, 0x0606AEDF, 0x0606AF5F},
        {12, 0x0606AF0F, 0x0606AF6F},
        {3, 0, 0}, // no table: the base keeps its value
    };
    for (const Case& c : cases) {
        SetUp();
        put32(flow::kAreaCode, c.area);
        put32(kDifficultySetting, 5);
        put32(kStageNumber, 4);
        put32(kLoopNumber, 1);
        put32(kRankBase, 77);
        put32(kRankTime, 3);
        put32(kRankWeapon, 2);
        put_bytes(kPlayerPresent, {1, 2});
        put_bytes(kShotCountdowns, {9, 9, 9, 9});
        if (c.stage_table) {
            put_bytes(c.stage_table + 6 * 5 + 4, {0xC8}); // read unsigned
            put_bytes(c.loop_table + 2 * 5 + 1, {20});
        }
        run(f_06013778);
        const u32 base = c.stage_table ? 0xC8 + 20 : 77;
        EXPECT_EQ(get32(kRankBase), base) << c.area;
        EXPECT_EQ(get32(kGameProgress), base + 5);
        // These bytes are cleared whether or not the area has a table; the first four were set to
        // nonzero values above to prove the write.
        for (u32 a : {kPlayerPresent, kPlayerPresent + 1, kShotCountdowns, kShotCountdowns + 1, kWeaponCountdowns,
                      kWeaponCountdowns + 1})
            EXPECT_EQ(get8(a), 0u);
    }
}

TEST_F(RankTest, stage_offsets_and_flag_bonuses_adjust_the_base_and_it_is_capped) {
    struct Case {
        u32 base;
        i8 offset;
        u16 flags;
        u32 expected;
    };
    // The offset is applied and held at 0 before the flag bonus is added: 3 - 100 becomes 0, and
    // the 8 for 0x0300 then gives 8. Adding everything first would end at 0. Alone, 0x0001 adds 4
    // and 0x0020 adds 48; the combined 0x033F adds 64.
    const Case cases[] = {
        {10, 5, 0, 15},        {10, -3, 0, 7},      {10, -10, 0, 0}, // exactly to 0
        {10, -11, 0, 0},       {10, 0, 0x033F, 74}, {10, 0, 0x0001, 14},  {10, 0, 0x0020, 58},
        {250, 0, 0x0100, 255}, {200, 100, 0, 255},  {3, -100, 0x0300, 8}, // the base is 0 before the bonus
    };
    for (const Case& c : cases) {
        SetUp();
        // Area 0 has no table pair, so the base stored by the test survives as the starting value.
        put32(flow::kAreaCode, 0);
        put32(kRankBase, c.base);
        put32(kStageNumber, 2);
        put32(kPlayFlagE, 1);
        put_bytes(kStageRankOffsets + 2, {u8(c.offset)});
        put32(kCodeSoundOption, 1);
        put16(kPlayerFlagWord, c.flags);
        run(f_06013778);
        EXPECT_EQ(get32(kRankBase), c.expected) << c.base << " " << int(c.offset) << " " << c.flags;
    }
}

// Neither kPlayFlagE nor kCodeSoundOption is set here, so the offset of 50 and the flag bonuses
// are present in memory but must leave the base at 10.
TEST_F(RankTest, offsets_and_bonuses_need_their_switches) {
    put32(kRankBase, 10);
    put_bytes(kStageRankOffsets, {50});
    put16(kPlayerFlagWord, 0x0333);
    run(f_06013778);
    EXPECT_EQ(get32(kRankBase), 10u);
}

TEST_F(RankTest, rank_is_the_sum_of_its_parts_held_to_255_and_16_in_the_demonstration) {
    struct Case {
        u32 mode, base, time, weapon, rank;
    };
    // The sums 255 and 254 sit at the limit and just under it. The limit is tested on the wrapped
    // 32-bit sum, so 0xFFFFFFFF + 2 yields 1, not 255. In mode 14 the same 255 comes out as 16.
    const Case cases[] = {
        {6, 200, 50, 5, 255},    {6, 200, 50, 4, 254},
        {6, 200, 100, 100, 255}, {6, 0, 0xFFFFFFFF, 2, 1}, // the 32-bit sum wraps
        {14, 200, 50, 5, 16},
    };
    for (const Case& c : cases) {
        put16(kModeByte, c.mode << 8);
        put32(kRankBase, c.base);
        put32(kRankTime, c.time);
        put32(kRankWeapon, c.weapon);
        run(f_060139B0);
        EXPECT_EQ(get32(kGameProgress), c.rank) << c.base + c.time + c.weapon;
    }
}

TEST_F(RankTest, weapon_part_follows_the_average_level_of_the_players_in_play) {
    struct Case {
        u8 presence1, presence2, level1, level2;
        u32 index; // 0xFF: 0 stored without a table read
    };
    // Any nonzero presence counts as a player, and the average rounds down: 5 and 0 give 2, 3 and
    // 4 give 3. The level of an absent player is ignored, so 9 and 4 with only the second present
    // give 4.
    const Case cases[] = {
        {0, 0, 5, 5, 0xFF}, {1, 0, 5, 0, 5}, {1, 1, 5, 0, 2},
        {1, 2, 3, 4, 3},    {0, 2, 9, 4, 4}, {1, 1, 9, 9, 5}, // above 5 is held to 5
    };
    for (const Case& c : cases) {
        SetUp();
        // Entry 0 holds 7, not 0, which keeps a real table read apart from the plain 0 stored when
        // nobody is in play.
        for (u32 i = 0; i < 6; i++)
            put_bytes(kWeaponRankTable + i, {u8(10 * i + 7)});
        put_bytes(kPlayerPresent, {c.presence1, c.presence2});
        put_bytes(kWeaponLevels, {c.level1, c.level2});
        put32(kRankWeapon, 99);
        run(f_06013704);
        EXPECT_EQ(get32(kRankWeapon), c.index == 0xFF ? 0u : 10 * c.index + 7);
        // The divide is called even for one player but must be skipped for none, where the divisor
        // would be 0.
        EXPECT_EQ(count(via::kUnsignedDivide), c.index == 0xFF ? 0u : 1u);
    }
}

TEST_F(RankTest, stage_clear_bonus_needs_every_counted_enemy_shot_down) {
    struct Case {
        i32 appeared, shot;
        u32 time;
        u8 bonus;
        u32 after;
    };
    // An appeared count of 0 gives no bonus, however many were shot. The comparison is signed:
    // with -1 appeared, 0 shot is enough, which an unsigned test would refuse. The limit of 127
    // applies to the whole sum, so a time part of 200 with a bonus of 0 is lowered to 127.
    const Case cases[] = {
        {0, 5, 20, 5, 20},      {10, 9, 20, 5, 20},    {10, 10, 20, 5, 25}, {10, 12, 20, 5, 25},
        {10, 10, 120, 10, 127}, {10, 10, 200, 0, 127}, {-1, 0, 20, 5, 25},
    };
    for (const Case& c : cases) {
        put32(kEnemiesAppeared, u32(c.appeared));
        put32(kEnemiesDestroyed, u32(c.shot));
        put32(kStageNumber, 3);
        put_bytes(kStageClearBonusTable + 3, {c.bonus});
        put32(kRankTime, c.time);
        run(f_06013936);
        EXPECT_EQ(get32(kRankTime), c.after) << c.appeared << "/" << c.shot;
    }
}

TEST_F(RankTest, a_lost_ship_takes_four_from_the_time_part_not_below_zero) {
    // The value is held at 0 before it can wrap: 3 - 4 in an unsigned word would otherwise become
    // a huge time part and push up the rank.
    const std::pair<u32, u32> cases[] = {{0, 0}, {3, 0}, {4, 0}, {5, 1}, {200, 196}};
    for (const auto& [before, after] : cases) {
        put32(kRankTime, before);
        run(f_0601396A);
        EXPECT_EQ(get32(kRankTime), after) << before;
    }
}

} // namespace
