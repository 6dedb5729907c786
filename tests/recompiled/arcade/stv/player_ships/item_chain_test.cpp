// The item chain's senders: the carrier generator and its delay, the
// container and its drop.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kGenerator = 0x0607B9C0;
constexpr u32 kBox = 0x0607D000;
constexpr u32 kRelease = 0x06015792, kCompanion = 0x060157C8, kShadow = 0x06015800, kDrop = 0x0601592A;
constexpr u32 kPerspective = 0x0600E352;

// Shared by the generator, container and drop tests. Numbers come from the seed in memory, so a
// test can work out the draws itself, and the division and counting helpers give real results.
class ItemChain : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<cal::kRandom>(random_behaviour);
        // Divisor in r0, dividend in r1; dividing by 0 gives 0.
        fake<cal::kUnsignedDivide>([](SH2Context& c) { c.r[0] = c.r[0] == 0 ? 0 : c.r[1] / c.r[0]; });
        // f_06027C6E: r4 + random % (r5 - r4), unsigned.
        fake<cal::kRandomRange>([](SH2Context& c) {
            const u32 lo = c.r[4], hi = c.r[5];
            // Draws on a copy of the registers, so the caller sees a change in r0 alone while the
            // seed in memory moves on. Equal bounds still cost a draw, but are returned as they
            // are to avoid a remainder by 0.
            SH2Context draw = c;
            random_behaviour(draw);
            c.r[0] = hi == lo ? lo : lo + draw.r[0] % (hi - lo);
        });
        fake<cal::kCountKind>(count_kind_behaviour);
        put32(kRandomSeed, 99);
        // Six entries of two words, a minimum and an excluded maximum, with ranges that do not
        // meet, so an observed delay tells which entry was used. Entry 2 gives 210 to 219.
        for (u32 n = 0; n < 6; n++)
            put_words(ps::kCarrierDelays + 4 * n, {u16(100 * n + 10), u16(100 * n + 20)});
    }
    void players(u32 present1, u32 level1, u32 present2, u32 level2) {
        put8(kPresence, present1);
        put8(pl::kWeaponLevel, level1);
        put8(kPresence + 1, present2);
        put8(pl::kWeaponLevel + 1, level2);
    }
};

TEST_F(ItemChain, average_weapon_level_of_the_present_players) {
    struct Case {
        u32 p1, l1, p2, l2, average;
    };
    // An absent player's level is ignored, and the average is rounded down: 2 and 3 give 2. With
    // nobody present the result is 5, which picks the last delay entry.
    const Case cases[] = {
        {0, 4, 0, 4, 5}, {1, 3, 0, 1, 3}, {0, 3, 1, 1, 1}, {1, 2, 1, 3, 2}, {1, 3, 1, 4, 3}};
    for (const Case& c : cases) {
        players(c.p1, c.l1, c.p2, c.l2);
        mark_saved();
        run(f_060159F8);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.average);
    }
}

TEST_F(ItemChain, generator_waits_its_delay_then_sends_one_carrier_at_a_time) {
    players(1, 1, 0, 0);
    // This flag holds the generator in its first phase, before a number is drawn.
    put16(kGameFlags, 0x40);
    call_on(f_06015A80, kGenerator);
    EXPECT_EQ(get8(kGenerator + object::kPhase), 0u);
    EXPECT_EQ(get32(kRandomSeed), 99u);

    put16(kGameFlags, 0);
    call_on(f_06015A80, kGenerator);
    EXPECT_EQ(get8(kGenerator + object::kPhase), 1u);
    const u32 delay = get16(kGenerator + sl::kWord122);
    EXPECT_GE(delay, 110u);
    EXPECT_LT(delay, 120u);

    // Held by the flags or by the level limit: the timer keeps its value.
    for (const u32 flags : {0x20u, 0x40u}) {
        put16(kGameFlags, flags);
        call_on(f_06015A80, kGenerator);
        EXPECT_EQ(get16(kGenerator + sl::kWord122), delay);
    }
    // Under flag 0x0100 the average level matters: (3 + 4) / 2 = 3 holds the timer, while (2 + 3)
    // / 2 = 2 below lets it run.
    players(1, 3, 1, 4);
    put16(kGameFlags, 0x0100);
    call_on(f_06015A80, kGenerator);
    EXPECT_EQ(get16(kGenerator + sl::kWord122), delay);
    players(1, 2, 1, 3);
    call_on(f_06015A80, kGenerator);
    EXPECT_EQ(get16(kGenerator + sl::kWord122), delay - 1);

    // At 0 with a carrier still there: no spawn, no new delay.
    put16(kGameFlags, 0);
    put16(kGenerator + sl::kWord122, 0);
    // A carrier in a later slot of the four blocks the spawn as well. The timer stays at 0, so the
    // next call tries again.
    put8(slot_at(126), 9);
    const u32 seed = get32(kRandomSeed);
    call_on(f_06015A80, kGenerator);
    EXPECT_EQ(get16(kGenerator + sl::kWord122), 0u);
    EXPECT_EQ(get32(kRandomSeed), seed);

    // Gone: a carrier in slot 124 with x from the first draw, then the delay.
    put8(slot_at(126), 0);
    call_on(f_06015A80, kGenerator);
    const u32 first = seed * 5 + 0x3573;
    EXPECT_EQ(get32(slot_at(124) + 4), ps::kCarrierHandler);
    // Bits 16 to 23 give a whole number from 0 to 255, and 0xFF800000 is -128.0, so x lies between
    // -128 and 127.
    EXPECT_EQ(get32(slot_at(124) + sl::kX), (first & 0x00FF0000) + 0xFF800000);
    const u32 second = first * 5 + 0x3573;
    EXPECT_EQ(get16(kGenerator + sl::kWord122), 210 + second % 10);

    // Every slot taken by other kinds: no x draw, a delay all the same.
    for (u32 n = 124; n < 128; n++)
        put8(slot_at(n), 3);
    put16(kGenerator + sl::kWord122, 0);
    put32(kRandomSeed, 5);
    call_on(f_06015A80, kGenerator);
    // The first number from seed 5 is 13708, and 13708 % 10 = 8 gives 218. An x draw before it
    // would lead to 213.
    EXPECT_EQ(get16(kGenerator + sl::kWord122), 210 + (5 * 5 + 0x3573) % 10);
}

TEST_F(ItemChain, delay_entry_with_equal_bounds_gives_its_minimum) {
    players(0, 0, 0, 0);
    // Entry 5, the one used when no player is present.
    put_words(ps::kCarrierDelays + 20, {77, 77});
    mark_saved();
    run(f_06015A54);
    expect_saved();
    EXPECT_EQ(ctx.r[0], 77u);
    EXPECT_EQ(calls_to(cal::kRandomRange)[0].r4(), 77u);
}

// Adds the container's own callees. Kind 1 leads the handler through set-up; the tests that start
// later write kind 12 and the phase themselves.
class Container : public ItemChain {
  protected:
    void SetUp() override {
        ItemChain::SetUp();
        fake<kRelease>();
        // Checked during the call, since this shows that the field at 0x6C is set before the
        // companion routine runs.
        fake<kCompanion>([](SH2Context& c) { EXPECT_EQ(get32(c.r[4] + 0x6C), 0x06070768u); });
        fake<kShadow>();
        fake<kDrop>();
        fake<kPerspective>();
        fake<cal::kAnimStart>(anim_start_behaviour);
        fake<cal::kAnimStep>();
        // Leaves a known velocity so that the first frame's own fall step shows: 0x1000 + 0x800 =
        // 0x1800.
        fake<cal::kVelocityFromDirection>([](SH2Context& c) { put32(c.r[4] + 0x44, 0x00001000); });
        fake<cal::kHitStep>();
        fake<cal::kDecaySteps>();
        fake<cal::kSound>();
        fake<cal::kDecayPlanar>();
        fake<cal::kMovePlanar>();
        fake<cal::kOffScreenUnlocked>();
        put8(kBox, 1);
    }
};

TEST_F(Container, set_up_frame_runs_a_whole_falling_frame) {
    put16(kBox + sl::kScreenX, 0x1234);
    call_on(f_060160B0, kBox);
    EXPECT_EQ(get8(kBox), 12u);
    EXPECT_EQ(get8(kBox + object::kPhase), 1u);
    EXPECT_EQ(get8(kBox + sl::kHitMask), 2u);
    EXPECT_EQ(get8(kBox + sl::kOwner), 32u);
    EXPECT_EQ(get16(kBox + sl::kHitPoints), 1u);
    EXPECT_EQ(get16(kBox + sl::kHitSize), 20u);
    EXPECT_EQ(get16(kBox + sl::kSpeed), 16u);
    EXPECT_EQ(get16(kBox + sl::kScreenX), 0u);
    EXPECT_EQ(get32(kBox + sl::kVelocityY), 0x1800u);
    EXPECT_EQ(order(), (std::vector<u32>{kCompanion, cal::kAnimStart, cal::kVelocityFromDirection,
                                         cal::kHitStep, cal::kAnimStep, cal::kMovePlanar,
                                         cal::kOffScreenUnlocked, kPerspective, kShadow}));
    EXPECT_EQ(calls_to(cal::kVelocityFromDirection)[0].r5(), 0xFFFF8000u);
    EXPECT_EQ(calls_to(cal::kAnimStart)[0].r5(), 0x060633E8u);
    EXPECT_EQ(calls_to(kShadow)[0].r4(), kBox);
}

TEST_F(Container, a_hit_drops_and_explodes_and_the_explosion_end_removes_it) {
    put8(kBox, 12);
    put8(kBox + object::kPhase, 1);
    put32(kBox + sl::kVelocityY, 0x100);
    // A result of -2 means struck: the drop is made and the explosion begins in the same frame,
    // which also falls by 0x800, from 0x100 to 0x900, and draws.
    fake_result<cal::kHitStep>(u32(-2));
    call_on(f_060160B0, kBox);
    EXPECT_EQ(get8(kBox + object::kPhase), 2u);
    EXPECT_EQ(get32(kBox + sl::kPatternData), 0x0607114Cu);
    EXPECT_EQ(get16(kBox + sl::kColour), 0x0680u);
    EXPECT_EQ(get32(kBox + sl::kVelocityY), 0x900u);
    EXPECT_EQ(calls_to(kDrop)[0].r4(), kBox);
    EXPECT_EQ(calls_to(cal::kDecaySteps)[0].r5(), 20u);
    EXPECT_EQ(calls_to(cal::kSound)[0].r4(), 0x20u);
    EXPECT_EQ(calls_to(cal::kAnimStart)[0].r5(), 0x060654F2u);
    EXPECT_EQ(calls_to(kPerspective).size(), 1u);

    // Exploding: the script's end removes it before any move or draw.
    g_calls.clear();
    fake_result<cal::kAnimStep>(0x80000000);
    call_on(f_060160B0, kBox);
    EXPECT_EQ(order(), (std::vector<u32>{cal::kAnimStep, kRelease}));
    EXPECT_EQ(get8(kBox), 0u);

    // Off the screen and not held by a web lock: removed.
    put8(kBox, 12);
    put8(kBox + object::kPhase, 1);
    fake_result<cal::kHitStep>(0);
    fake_result<cal::kAnimStep>(0);
    fake_result<cal::kOffScreenUnlocked>(u32(-1));
    g_calls.clear();
    call_on(f_060160B0, kBox);
    EXPECT_EQ(get8(kBox), 0u);
    EXPECT_EQ(calls_to(kRelease).size(), 1u);
    EXPECT_TRUE(calls_to(kPerspective).empty());
}

class Drop : public ItemChain {
  protected:
    void SetUp() override {
        ItemChain::SetUp();
        fake<cal::kSpawnList>();
        fake<cal::kUnsignedRemainder>(unsigned_remainder_behaviour);
        // Distinct values let the checks tell which direction entry was read.
        for (u32 i = 0; i < 32; i++)
            put16(ps::kBurstDirections + 2 * i, 0x0200 + i);
        for (u32 i = 0; i < 8; i++)
            put8(ps::kDropChances + i, 10 * i);
    }
};

TEST_F(Drop, list_choice_by_counter_chance_bombs_and_roll) {
    struct Case {
        u16 counter;
        i8 last_chance; // the table's byte 7
        bool bombs;
        u32 roll;
        u32 list, counter_after;
    };
    // The counter, held at 7, picks the chance, and a roll up to and including it wins: list 0,
    // and the counter returns to 0. A loss uses list 2 and adds 1. Without bombs the chance grows
    // by 8, so 30 becomes 38.
    const Case cases[] = {
        {3, 70, true, 30, 0, 0},  // chance 30: roll 30 wins
        {3, 70, true, 31, 2, 4},  // roll 31 loses
        {3, 70, false, 38, 0, 0}, // no bombs: 38
        {9, 70, true, 70, 0, 0},  // counter 7 or more: the last byte
        {9, 95, false, 99, 0, 0}, // 95 + 8 held to 100
        {9, -3, true, 99, 0, 0},  // a negative chance always wins
        {0, 70, true, 1, 2, 1},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put16(kContainerDropCounter, c.counter);
        put8(ps::kDropChances + 7, u8(c.last_chance));
        put8(kPresence, 1);
        put8(p_stv::kBombs, c.bombs ? 2 : 0);
        // The absent second player's 5 bombs must not count, or the cases without bombs would
        // fail.
        put8(kPresence + 1, 0);
        put8(p_stv::kBombs + 1, 5);
        fake_result<cal::kUnsignedRemainder>(c.roll);
        put32(kBox + sl::kX, 1);
        call_on(f_0601592A, kBox);
        const auto spawn = calls_to(cal::kSpawnList);
        ASSERT_EQ(spawn.size(), 1u);
        EXPECT_EQ(spawn[0].r4(), kBox + 16);
        EXPECT_EQ(spawn[0].r5(), ps::kDropLists + 16 * c.list) << c.counter << " " << c.roll;
        EXPECT_EQ(spawn[0].r6(), 256u);
        EXPECT_EQ(spawn[0].r7(), 128u);
        EXPECT_EQ(get16(kContainerDropCounter), c.counter_after);
        EXPECT_EQ(calls_to(cal::kUnsignedRemainder)[0].r[0], 100u);
    }
}

TEST_F(Drop, one_random_number_gives_all_seven_directions_four_bits_apart) {
    put32(kRandomSeed, 0x0BADF00D);
    call_on(f_0601592A, kBox);
    // Directions are five-bit windows four bits apart, so neighbours share a bit. Here the number
    // is 0x3A65E5B4: list 0 takes 0x14 and gets 0x0214, list 1 takes 0x1B and gets 0x021B.
    const u32 bits = 0x0BADF00D * 5 + 0x3573;
    for (u32 k = 0; k < 7; k++)
        EXPECT_EQ(get16(ps::kDropLists + 16 * k + 10), 0x0200u + ((bits >> (4 * k)) & 31)) << k;
    // The roll uses the second number, so it does not depend on the same bits as the directions.
    EXPECT_EQ(calls_to(cal::kUnsignedRemainder)[0].r[1], bits * 5 + 0x3573);
}

TEST_F(Drop, bomb_stock_sums_the_present_players_signed_bytes) {
    struct Case {
        u8 p1, b1, p2, b2;
        u32 sum;
    };
    // Stock bytes are signed: 0xFF counts as -1, so -1 + 2 = 1. An absent player adds nothing,
    // whatever the byte holds.
    const Case cases[] = {{0, 3, 0, 4, 0}, {1, 3, 1, 4, 7}, {1, 0xFF, 1, 2, 1}, {0, 3, 1, 4, 4}};
    for (const Case& c : cases) {
        put_bytes(kPresence, {c.p1, c.p2});
        put_bytes(p_stv::kBombs, {c.b1, c.b2});
        mark_saved();
        run(f_06015880);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.sum);
    }
}

} // namespace
} // namespace stv_test
