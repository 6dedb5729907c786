// The stage 6 boss's attack machine, run through fight frames: the three
// patterns' lists by parity and the chosen player's side, their pauses by
// rank, the one draw that picks the next pattern, and the pause itself.
#include "tests/recompiled/arcade/arcade_6/boss_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kRank = 0x40; // row entry 2

class BossAttacks : public BossTest {
  protected:
    // Boss and player 1 both start at y = 16.0. A level player counts as not below, so a test
    // needs to add just one unit, 0x00100001, to change sides.
    void SetUp() override {
        BossTest::SetUp();
        put32(0x0608DBA4, kRank);
        put32(kBoss + 56, 0x00100000);
        put32(0x060BD9D0, 0x00100000); // player 1 level with the boss
    }
    // Entries are 16 bits wide, so entry 2, the one kRank selects, lies 4 bytes into the table.
    void row(u32 table, u32 value) { put16(table + 4, value); }
    // Runs fight frames until n volleys have been fired, skipping pauses.
    std::vector<Stacked> volleys(size_t n) {
        std::vector<Stacked> v;
        // After 200 frames the search gives up and returns what it has, so callers must check the
        // size before indexing. A frame's volleys are added together, so the result can also
        // exceed n.
        for (int k = 0; k < 200 && v.size() < n; k++) {
            g_stacked.clear();
            fight_frame();
            v.insert(v.end(), g_stacked.begin(), g_stacked.end());
        }
        return v;
    }
};

// The pause after the first volley comes from 0x060F44D4, where 0x0102 counts as 2, and the one
// after the last from 0x060F44B4, which gives 9. The word at +126 holds the volleys still to come,
// 2 after the first of three.
TEST_F(BossAttacks, pattern_0_fires_odd_even_odd_groups_then_picks_1_or_2) {
    row(0x060F44C4, 3);
    row(0x060F44D4, 0x0102); // only the low byte counts
    row(0x060F44B4, 9);
    g_randoms = {0x00000001};
    fight_frame();
    ASSERT_EQ(g_stacked.size(), 1u);
    EXPECT_EQ(g_stacked[0], (Stacked{kBossParts, kBoss, 0x060F4374, 0, 208, 0x8030}));
    EXPECT_EQ(get8(kBoss + 0x96), 2u);
    EXPECT_EQ(get16(kBoss + 126), 2u);
    put32(0x060BD9D0, 0x00100001); // now below the boss
    g_stacked.clear();
    fight_frame();
    EXPECT_TRUE(g_stacked.empty()) << "the pause of 2: the next volley two frames on";
    EXPECT_EQ(get8(kBoss + 0x96), 1u);
    fight_frame();
    ASSERT_EQ(g_stacked.size(), 1u);
    EXPECT_EQ(g_stacked[0].r5, 0x060F4374u + 24);
    // With the player now below, the angle argument is half a turn, 0x8000, where the level player
    // of the first volley got 0.
    EXPECT_EQ(g_stacked[0].r6, 0x8000u);
    const std::vector<Stacked> last = volleys(1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].r5, 0x060F4374u);
    EXPECT_EQ(get8(kBoss + 0x96), 9u);
    EXPECT_EQ(get16(kBoss + 114), 2u);
    EXPECT_EQ(count(kRandom), 1u) << "the machine's only draw";
}

TEST_F(BossAttacks, pattern_1_aims_once_for_the_whole_pattern) {
    put16(kBoss + 114, 1);
    row(0x060F4464, 2);
    row(0x060F4474, 0);
    row(0x060F4454, 4);
    g_answers[kAimAt] = 0x2345;
    g_randoms = {0x00000003};
    const std::vector<Stacked> v = volleys(1);
    // The answer is changed between the two volleys, so a second aiming would show up as 0x7777 in
    // the next one.
    g_answers[kAimAt] = 0x7777;
    const std::vector<Stacked> w = volleys(1);
    ASSERT_EQ(v.size() + w.size(), 2u);
    EXPECT_EQ(v[0], (Stacked{kVolley, kBoss, 0x060F43A4, 0x2345, 256, 0x80}));
    EXPECT_EQ(w[0].r5, 0x060F4414u);
    EXPECT_EQ(w[0].r6, 0x2345u) << "the aim stays fixed";
    EXPECT_EQ(count(kAimAt), 1u);
    EXPECT_EQ(get8(kBoss + 0x96), 4u);
    EXPECT_EQ(get16(kBoss + 114), 2u) << "random & 2";
}

// The first volley uses the even list, since six are left when it is fired, and the lists then
// alternate. Each side of the player has its own pair.
TEST_F(BossAttacks, pattern_2_fires_six_volleys_by_the_players_side) {
    struct Case {
        u32 player_y;
        u32 odd, even;
    } cases[] = {{0x00100001, 0x060F45B4, 0x060F44E4}, {0x00100000, 0x060F4754, 0x060F4684}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_y);
        SetUp();
        put16(kBoss + 114, 2);
        put32(0x060BD9D0, c.player_y);
        row(0x060F44A4, 1);
        row(0x060F4494, 0);
        row(0x060F4484, 0x33);
        // Every bit but the lowest is set, and pattern 0 must still follow, so the upper bits have
        // no say in the choice.
        g_randoms = {0xFFFFFFFE};
        const std::vector<Stacked> v = volleys(6);
        ASSERT_EQ(v.size(), 6u);
        for (size_t k = 0; k < 6; k++) {
            EXPECT_EQ(v[k].r5, k % 2 == 0 ? c.even : c.odd) << k;
            EXPECT_EQ(v[k].r6, 0u);
        }
        EXPECT_EQ(get8(kBoss + 0x96), 0x33u);
        EXPECT_EQ(get16(kBoss + 114), 0u);
        EXPECT_EQ(get16(kBoss + 126), 0u);
        TearDown();
    }
}

TEST_F(BossAttacks, the_machine_stands_still_outside_its_patterns_and_off_the_fight) {
    // Pattern 3 matches none of the three patterns, so a fight frame fires nothing.
    put16(kBoss + 114, 3);
    fight_frame();
    EXPECT_TRUE(g_stacked.empty());
    put16(kBoss + 114, 0);
    put8(kBoss + 0x96, 5);
    for (u32 phase : {3u, 4u, 5u}) {
        put8(kBoss + 2, phase);
        // Leaves the boss with some distance still to slide, so phase 4 does not arrive and move
        // on during its frame.
        put32(kBoss + 76, 0x00100000);
        frame();
    }
    EXPECT_TRUE(g_stacked.empty());
    EXPECT_EQ(get8(kBoss + 0x96), 5u) << "the pause waits for the fight";
}

} // namespace
