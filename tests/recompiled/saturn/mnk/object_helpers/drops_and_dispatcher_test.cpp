// The bomb total, the ship burst, the drop roll and the carrier dispatcher.
#include "tests/recompiled/saturn/mnk/object_helpers/items_fixture.h"

namespace {
using namespace items_test;
namespace ic = item_callee;

constexpr u32 kObject = slot_address(14);
constexpr u32 kDispatcher = slot_address(3);

// The run-time division takes its divisor in r0 and its dividend in r1, and returns in r0. A zero
// divisor gives 0 here, which also avoids undefined behaviour on the host.
void remainder(SH2Context& c) {
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0];
}
void quotient(SH2Context& c) {
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] / c.r[0];
}

class Drops : public ItemTest {
  protected:
    void SetUp() override {
        ItemTest::SetUp();
        record<ic::kSpawnList, ic::kUnsignedRemainder, ic::kUnsignedDivide, ic::kRandomBetween,
               ic::kCountKind, ic::kSpawn>();
        effect(ic::kUnsignedRemainder, remainder);
        effect(ic::kUnsignedDivide, quotient);
        // The 32 directions are distinct, so a direction found in a spawn list tells which index
        // was drawn: 0x0105 means index 5.
        for (u32 i = 0; i < 32; i++)
            put16(kSpawnDirectionTable + 2 * i, 0x0100 + i);
    }
    // List entries are 16 bytes long, with the direction in the halfword at offset 10.
    u32 list_word(u32 list, u32 k) { return get16(list + 16 * k + 10); }
};

TEST_F(Drops, bomb_total_counts_the_present_players_signed) {
    struct Case {
        u8 present1, present2;
        u8 bombs1, bombs2;
        u32 total;
    };
    // An absent player's bombs are left out, and the counts are signed bytes: 0x80 alone gives
    // 0xFFFFFF80, and 0xFF with 1 gives 0.
    const Case cases[] = {
        {0, 0, 3, 4, 0}, {0, 1, 3, 4, 4}, {1, 1, 2, 3, 5}, {1, 0, 0x80, 4, 0xFFFFFF80}, {1, 1, 0xFF, 1, 0},
    };
    for (const Case& c : cases) {
        put_bytes(kPlayerPresent, {c.present1, c.present2});
        put_bytes(kBombs, {c.bombs1, c.bombs2});
        EXPECT_EQ(call(p_mnk::f_06017978, 0), c.total);
    }
}

TEST_F(Drops, burst_draws_five_directions_then_spawns_the_whole_list) {
    seed(0x1234);
    // A mark in the sixth entry shows that the burst rewrites five directions and leaves the rest
    // of the list alone.
    put16(kBurstList + 16 * 5 + 10, 0xBEEF);
    queue(ic::kSpawnList, {0x0608A000});
    EXPECT_EQ(call(p_mnk::f_060179D0, kObject), 0x0608A000u);
    // The expected draws are replayed from the same seed, and the low five bits of each pick one
    // of the 32 directions.
    u32 s = 0x1234;
    for (u32 k = 0; k < 5; k++) {
        s = next_random(s);
        EXPECT_EQ(list_word(kBurstList, k), 0x0100 + (s & 31));
    }
    // The seed word must hold the fifth draw, which proves that no further draw was made.
    EXPECT_EQ(get32(0x0607AD6C), s);
    EXPECT_EQ(list_word(kBurstList, 5), 0xBEEFu);
    const auto spawn = calls_to(ic::kSpawnList);
    ASSERT_EQ(spawn.size(), 1u);
    EXPECT_EQ(spawn[0].r4, kObject + 16);
    EXPECT_EQ(spawn[0].r5, kBurstList);
    EXPECT_EQ(spawn[0].r6, 256u);
    EXPECT_EQ(spawn[0].r7, 128u);
}

// The count of misses selects a chance, and a roll at or below it wins. A win spawns the list from
// its first entry and clears the count; a loss starts two entries later and adds one. With no
// bombs held the chance rises by 8, so 40 lets a roll of 48 win. A chance of -3 still beats a roll
// of 99, which a signed comparison would call a loss.
TEST_F(Drops, drop_roll_weighs_the_misses_and_the_bombs_held) {
    struct Case {
        const char* what;
        i16 misses;
        i8 chance;
        u8 bombs;
        u32 roll; // the second draw mod 100
        u32 first_entry;
        i16 misses_after;
    };
    const Case cases[] = {
        {"roll equal to the threshold wins", 2, 40, 1, 40, 0, 0},
        {"roll above the threshold loses", 2, 40, 1, 41, 2, 3},
        {"no bombs add eight", 2, 40, 0, 48, 0, 0},
        {"no bombs, capped at 100", 3, 93, 0, 99, 0, 0},
        {"a threshold above 100 stays with bombs held", 4, 120, 1, 99, 0, 0},
        {"a negative threshold always wins", 5, -3, 1, 99, 0, 0},
        {"misses of 7 and more use the last entry", 9, 0, 1, 5, 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The checks below count the calls of one case, so set-up runs again for each. It also
        // puts the plain remainder back, replacing the previous case's effect, which refers to a
        // loop variable that is gone.
        SetUp();
        // The chance sits in the expected entry and 77 in the other seven, so a wrong index would
        // turn the losing rolls of 41 and 5 into wins. Nine misses read entry 7.
        for (u32 j = 0; j < 8; j++)
            put_bytes(kDropChanceTable + j, {u8(j == u32(c.misses < 7 ? c.misses : 7) ? c.chance : 77)});
        put16(kDropMissCount, u16(c.misses));
        put_bytes(kPlayerPresent, {1, 0});
        // The second player is absent, so these 9 bombs must not count. If they did, the roll of
        // 48 would lose.
        put_bytes(kBombs, {c.bombs, 9});
        seed(0x00ABCDEF);
        const u32 v = next_random(0x00ABCDEF);
        // The second draw comes out as the roll: the remainder is taken of it.
        effect(ic::kUnsignedRemainder, [&](SH2Context& cx) { cx.r[0] = c.roll; });
        call(p_mnk::f_06017A22, kObject);
        // One draw supplies seven directions: entry k takes five bits starting at bit 4k, so
        // neighbouring entries share one bit.
        for (u32 k = 0; k < 7; k++)
            EXPECT_EQ(list_word(kDropList, k), 0x0100 + ((v >> (4 * k)) & 31));
        const auto rem = calls_to(ic::kUnsignedRemainder);
        ASSERT_EQ(rem.size(), 1u);
        // Two draws in all, the first for the directions and the second for the roll.
        EXPECT_EQ(get32(0x0607AD6C), next_random(v));
        const auto spawn = calls_to(ic::kSpawnList);
        ASSERT_EQ(spawn.size(), 1u);
        EXPECT_EQ(spawn[0].r4, kObject + 16);
        EXPECT_EQ(spawn[0].r5, kDropList + 16 * c.first_entry);
        EXPECT_EQ(spawn[0].r6, 256u);
        EXPECT_EQ(i16(get16(kDropMissCount)), c.misses_after);
    }
}

TEST_F(Drops, average_level_of_the_present_players) {
    struct Case {
        u8 present1, present2, level1, level2;
        u32 average;
    };
    // With nobody present the average is 5, with one player it is that player's level, and with
    // two the half is dropped: (2 + 5) / 2 is 3.
    const Case cases[] = {
        {0, 0, 1, 1, 5}, {1, 0, 3, 0, 3}, {0, 1, 0, 4, 4}, {1, 1, 2, 5, 3}, {1, 1, 4, 4, 4}};
    for (const Case& c : cases) {
        put_bytes(kPlayerPresent, {c.present1, c.present2});
        put_bytes(kWeaponLevels, {c.level1, c.level2});
        EXPECT_EQ(call(p_mnk::f_06017AF0, 0), c.average);
    }
    // The interval's range is the average level's entry.
    put_bytes(kPlayerPresent, {0, 0});
    // Each level has a pair of halfwords, the lower and upper bound, and level 5 applies as nobody
    // is present. The lower bound 0xFFF0 must reach the random routine sign-extended.
    put_words(kSpawnIntervalTable + 4 * 5, {0xFFF0, 300});
    queue(ic::kRandomBetween, {123});
    EXPECT_EQ(call(p_mnk::f_06017B4C, 0), 123u);
    ASSERT_EQ(calls_to(ic::kRandomBetween).size(), 1u);
    EXPECT_EQ(calls_to(ic::kRandomBetween)[0].r4, 0xFFFFFFF0u);
    EXPECT_EQ(calls_to(ic::kRandomBetween)[0].r5, 300u);
}

// The byte at offset 2 is the phase: 0 arms the timer and 1 counts it down, one per unpaused
// frame. The steps below build on each other's state, so their order matters.
TEST_F(Drops, dispatcher_arms_counts_down_and_sends_one_carrier_at_a_time) {
    put_bytes(kPlayerPresent, {1, 0});
    put_bytes(kWeaponLevels, {2, 0});
    always(ic::kRandomBetween, 2);
    put_bytes(kDispatcher, {1, 0, 0});
    // Phase 0 waits while the flags hold 0x40.
    put16(kPlayerFlags, 0x0040);
    call(p_mnk::f_06017B78, kDispatcher);
    EXPECT_EQ(get8(kDispatcher + 2), 0u);
    EXPECT_TRUE(g_log.empty());
    put16(kPlayerFlags, 0x2000); // with an average level of 2 this does not pause
    call(p_mnk::f_06017B78, kDispatcher);
    EXPECT_EQ(get8(kDispatcher + 2), 1u);
    EXPECT_EQ(get16(kDispatcher + kSpawnTimer), 2u);
    // Paused frames keep the timer.
    put16(kPlayerFlags, 0x0020);
    call(p_mnk::f_06017B78, kDispatcher);
    EXPECT_EQ(get16(kDispatcher + kSpawnTimer), 2u);
    put16(kPlayerFlags, 0x0100);
    put_bytes(kWeaponLevels, {3, 0});
    call(p_mnk::f_06017B78, kDispatcher);
    EXPECT_EQ(get16(kDispatcher + kSpawnTimer), 2u);
    // Two free frames bring the timer from 2 to 0. The search for a carrier still in flight starts
    // on the frame after that, not on the one that reaches 0.
    put16(kPlayerFlags, 0);
    call(p_mnk::f_06017B78, kDispatcher);
    call(p_mnk::f_06017B78, kDispatcher);
    EXPECT_EQ(get16(kDispatcher + kSpawnTimer), 0u);
    EXPECT_TRUE(calls_to(ic::kCountKind).empty());
    // A carrier still in 124-127 holds the timer at 0.
    queue(ic::kCountKind, {1});
    call(p_mnk::f_06017B78, kDispatcher);
    EXPECT_TRUE(calls_to(ic::kSpawn).empty());
    ASSERT_EQ(calls_to(ic::kCountKind).size(), 1u);
    // The arguments ask for kind 9 in four slots from 124 on.
    EXPECT_EQ(calls_to(ic::kCountKind)[0].r4, 9u);
    EXPECT_EQ(calls_to(ic::kCountKind)[0].r5, 124u);
    EXPECT_EQ(calls_to(ic::kCountKind)[0].r6, 4u);
    // None left: a carrier with a random whole-unit x, and the timer re-armed.
    const u32 carrier = slot_address(125);
    queue(ic::kCountKind, {0});
    queue(ic::kSpawn, {carrier});
    seed(0x00F00000);
    const u32 r = next_random(0x00F00000);
    // The log is emptied so that the counts below belong to this one frame.
    g_log.clear();
    call(p_mnk::f_06017B78, kDispatcher);
    ASSERT_EQ(calls_to(ic::kSpawn).size(), 1u);
    EXPECT_EQ(calls_to(ic::kSpawn)[0].r4, kCarrierHandler);
    // Bits 16 to 23 of the draw become a whole number from 0 to 255, less 128. Here the draw is
    // 0x04B03573, which leaves 0x00B00000 and gives 0x00300000, or 48.0.
    EXPECT_EQ(get32(carrier + 52), (r & 0x00FF0000) - 0x00800000);
    EXPECT_EQ(calls_to(ic::kRandomBetween).size(), 1u);
    EXPECT_EQ(get16(kDispatcher + kSpawnTimer), 2u);
    // A full range: no x drawn, the timer re-armed all the same.
    put16(kDispatcher + kSpawnTimer, 0);
    queue(ic::kCountKind, {0});
    queue(ic::kSpawn, {0});
    // The draw counter runs on through the test, so it is compared with its value before the call.
    // A failed spawn returns 0, and no x may be drawn for it.
    const int draws = helpers_test::calls()[helper_callee::kRandom];
    call(p_mnk::f_06017B78, kDispatcher);
    EXPECT_EQ(helpers_test::calls()[helper_callee::kRandom], draws);
    EXPECT_EQ(get16(kDispatcher + kSpawnTimer), 2u);
}

} // namespace
