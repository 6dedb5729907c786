// The pickups: weapon items and upgrades by level and top-level count, extra
// lives, and bombs with and without the Enhanced Edition rules.
#include "runtime/host/game_options.h"
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kShip = 0x0607C000;
// The routine that changes the weapon level. It is faked below with a version that really stores
// the level, because the tests read it back.
constexpr u32 kSetLevel = 0x06017044;

// Calls the pickup routines directly on a ship of player 1, so the per-player bytes are read at
// offset 1. The bonus tables hold 1000 + i and 5000 + i, which lets a paid score name both its
// table and its entry.
class ItemPickups : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<cal::kSound>();
        fake<cal::kAddScore>();
        fake<cal::kLivesRedraw>();
        fake<cal::kBombsRedraw>();
        // Stores r5 as the level of the player found in the low bit of the ship's word at 0x70;
        // with 0x0101 that is player 1.
        fake<kSetLevel>([](SH2Context& c) { put8(pl::kWeaponLevel + (get16(c.r[4] + 0x70) & 1), c.r[5]); });
        // Both tables are filled up to and including their last index, 18 here and 6 below,
        // because the full counters still pay that entry.
        for (u32 i = 0; i <= 18; i++)
            put32(ps::kTopLevelBonus + 4 * i, 1000 + i);
        for (u32 i = 0; i <= 6; i++)
            put32(ps::kBombBonus + 4 * i, 5000 + i);
        put16(kShip + 0x70, 0x0101); // player 1, ship 1
        rules(false, false, false);
        enhanced::reserve[0] = enhanced::reserve[1] = 0;
    }
    // The rules are host variables outside the emulated memory, so they are switched off again
    // before the next test can see them.
    void TearDown() override {
        rules(false, false, false);
        ShipsTest::TearDown();
    }
    // Sets all three rules at once, so no case inherits one from the case before it.
    static void rules(bool stock, bool step, bool cap) {
        enhanced::extend_stock = stock;
        enhanced::single_step = step;
        enhanced::cap_bonus = cap;
    }
    // The sound number is the first argument of each call, so this gives the sounds in the order
    // they were asked for.
    static std::vector<u32> sounds() {
        std::vector<u32> out;
        for (const Call& c : calls_to(cal::kSound))
            out.push_back(c.r4());
        return out;
    }
    // The amount is the second argument; the first is the ship, which the weapon test checks on
    // its own.
    static std::vector<u32> scores() {
        std::vector<u32> out;
        for (const Call& c : calls_to(cal::kAddScore))
            out.push_back(c.r5());
        return out;
    }
};

TEST_F(ItemPickups, weapon_items_and_upgrades_by_level_and_top_level_count) {
    struct Case {
        SH2Fn fn;
        u32 level, count, top, need;
        u32 r0, level_after, count_after, top_after;
        std::vector<u32> sounds, scores;
    };
    // The negative results the item object acts on: -2 comes with a raised level and -1 with a
    // weapon item that was only counted. A result from 0 up is the index of the bonus paid.
    const u32 kDown = u32(-2), kCounted = u32(-1);
    // At levels 4 and 5 the top-level count picks the bonus and then rises, stopping at 18; a
    // weapon item at level 4 with the count already 18 also goes to level 5. Below that, a weapon
    // item raises the level when its count reaches the need, as 2 + 1 does for 3. A need of 0 is
    // not met by a count of 10, and an upgrade raises the level without touching the count.
    const Case cases[] = {
        {f_06015CE8, 4, 0, 17, 0, 17, 4, 0, 18, {30}, {1017}},
        {f_06015CE8, 4, 0, 18, 0, 18, 5, 0, 18, {0x801F}, {1018}},
        {f_06015CE8, 5, 0, 18, 0, 18, 5, 0, 18, {30}, {1018}},
        {f_06015C42, 5, 0, 18, 0, 18, 5, 0, 18, {28}, {1018}},
        {f_06015C42, 4, 0, 3, 0, 3, 4, 0, 4, {28}, {1003}},
        {f_06015CE8, 1, 2, 0, 3, kDown, 2, 3, 0, {0x801F}, {}},
        {f_06015CE8, 1, 1, 0, 3, kCounted, 1, 2, 0, {28}, {}},
        {f_06015CE8, 2, 9, 0, 0, kCounted, 2, 10, 0, {28}, {}},
        {f_06015C42, 0, 7, 0, 3, kDown, 1, 7, 0, {0x801F}, {}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(pl::kWeaponLevel + 1, c.level);
        put8(pl::kLevelUpCount + 1, c.count);
        put8(kBonusCounters, c.top);
        // The need is looked up by the level held before the pickup.
        put8(ps::kLevelNeeds + c.level, c.need);
        call_on(c.fn, kShip);
        EXPECT_EQ(ctx.r[0], c.r0) << c.level << " " << c.top;
        // The routine must also make the ship's owner the current player.
        EXPECT_EQ(get32(kCurrentPlayer), 1u);
        EXPECT_EQ(get8(pl::kWeaponLevel + 1), c.level_after);
        EXPECT_EQ(get8(pl::kLevelUpCount + 1), c.count_after);
        EXPECT_EQ(get8(kBonusCounters), c.top_after);
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_EQ(scores(), c.scores);
        if (!c.scores.empty()) {
            EXPECT_EQ(calls_to(cal::kAddScore)[0].r4(), kShip);
        }
    }
}

TEST_F(ItemPickups, extra_life_up_to_nine_with_redraw_and_sound) {
    // At nine the count stays, but the redraw and the sound still follow.
    for (const u32 lives : {8u, 9u}) {
        g_calls.clear();
        put8(p_stv::kLives + 1, lives);
        call_on(f_06015C08, kShip);
        EXPECT_EQ(get8(p_stv::kLives + 1), 9u);
        EXPECT_EQ(order(), (std::vector<u32>{cal::kLivesRedraw, cal::kSound}));
        EXPECT_EQ(calls_to(cal::kLivesRedraw)[0].r4(), 1u);
        EXPECT_EQ(sounds(), (std::vector<u32>{0x8003}));
    }
}

TEST_F(ItemPickups, bomb_stock_and_the_full_stock_bonus_under_each_rule) {
    // Stock below seven: one more bomb, sound 29.
    put8(p_stv::kBombs + 1, 6);
    call_on(f_06015B48, kShip);
    EXPECT_EQ(get8(p_stv::kBombs + 1), 7u);
    EXPECT_EQ(sounds(), (std::vector<u32>{29}));
    EXPECT_EQ(ctx.r[0], 0u);

    // The bonus steps paid by successive full-stock pickups, from step 0.
    struct Case {
        bool stock, step, cap;
        std::vector<u32> paid;
    };
    // The numbers are steps, not scores. The step normally advances by 2 up to 6, or by 1 under
    // the single-step rule, and the cap lowers the limit to 5: from 4 the double step would reach
    // 6 and is cut to 5. The last step then repeats.
    const Case cases[] = {
        {false, false, false, {0, 2, 4, 6, 6}},
        {false, true, false, {0, 1, 2, 3, 4, 5, 6, 6}},
        {false, false, true, {0, 2, 4, 5, 5}},
        {false, true, true, {0, 1, 2, 3, 4, 5, 5}},
    };
    for (const Case& c : cases) {
        rules(c.stock, c.step, c.cap);
        put8(pl::kBombBonusStep, 0);
        put8(p_stv::kBombs + 1, 7);
        g_calls.clear();
        // The log is not cleared between these calls, so the scores of the whole series come out
        // as one list.
        for (size_t k = 0; k < c.paid.size(); k++)
            call_on(f_06015B48, kShip);
        std::vector<u32> expected;
        for (u32 s : c.paid)
            expected.push_back(5000 + s);
        EXPECT_EQ(scores(), expected) << c.step << c.cap;
        EXPECT_EQ(get8(p_stv::kBombs + 1), 7u);
        EXPECT_TRUE(calls_to(cal::kBombsRedraw).empty());
    }

    // Cap switched on while the step already holds 6: entry 5 paid, step 5.
    rules(false, false, true);
    // The cap has to act on the stored step before the bonus is looked up, not only when the step
    // advances.
    put8(pl::kBombBonusStep, 6);
    g_calls.clear();
    call_on(f_06015B48, kShip);
    EXPECT_EQ(scores(), (std::vector<u32>{5005}));
    EXPECT_EQ(get8(pl::kBombBonusStep), 5u);
}

TEST_F(ItemPickups, extended_stock_goes_to_nine_then_into_the_reserve_keeping_every_register) {
    rules(true, false, false);
    // Overwrites r0 to r14 and macl, as a callee might, to show that the added redraw call does
    // not disturb the code that follows it. r15 is left alone because it is the stack pointer.
    fake<cal::kBombsRedraw>([](SH2Context& c) {
        for (int i = 0; i < 15; i++)
            c.r[i] = 0xDEAD0000u + i;
        c.macl = 0xDEAD;
    });
    struct Case {
        u32 stock, reserve, stock_after, reserve_after;
    };
    // Stock 7 and 8 still grow; at 9 the bomb goes to the reserve, 4 to 5. A reserve of -1 is left
    // as it is, where a plain increment would turn it into 0.
    const Case cases[] = {{7, 0, 8, 0}, {8, 0, 9, 0}, {9, 4, 9, 5}, {9, 0xFFFFFFFF, 9, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        g_calls.clear();
        put8(p_stv::kBombs + 1, c.stock);
        enhanced::reserve[1] = i32(c.reserve);
        ctx.macl = 0x1111;
        call_on(f_06015B48, kShip);
        EXPECT_EQ(get8(p_stv::kBombs + 1), c.stock_after);
        EXPECT_EQ(u32(enhanced::reserve[1]), c.reserve_after);
        EXPECT_EQ(ctx.macl, 0x1111u);
        // Even a bomb that raises the stock takes the full-stock path here, with its score and
        // sound 28 instead of 29.
        EXPECT_EQ(order(), (std::vector<u32>{cal::kBombsRedraw, cal::kSound, cal::kAddScore}));
        EXPECT_EQ(calls_to(cal::kBombsRedraw)[0].r4(), 1u);
        EXPECT_EQ(sounds(), (std::vector<u32>{28}));
    }
    // The ship belongs to player 1, so the other player's reserve must not move.
    EXPECT_EQ(enhanced::reserve[0], 0);
}

} // namespace
} // namespace stv_test
