// The bomb launch: the launch effect of a plain bomb, the stock with the
// stockpile rule and the free-bomb setting, the plain bomb's placing and the
// web bomb's markers on the player's locks.
#include "runtime/host/game_options.h"
#include "runtime/video/roster.h"
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Calls the launch routine on one ship slot with its callees replaced by fakes, then checks both
// the order and arguments of the calls and the memory left behind. The members step_result,
// bomb_slot, unmarked, locked and markers_left steer what the fakes answer, so a test picks a path
// by setting them before launch(). The held button 0x0001 chooses the web bomb with its markers;
// without it the plain bomb is placed and its launch effect starts. Stock, effect flags and the
// ship word carry over from one launch to the next within a test, so repeated launches have to
// reset what would block them.
constexpr u32 kShip = slot_at(15);
constexpr u32 kParts = 0x06040000;
constexpr u32 kEffect = kParts + 0x1E0;
constexpr u32 kController = slot_at(21);
constexpr u32 kBomb = slot_at(201);
constexpr u32 kMarker = slot_at(300);

class BombLaunch : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        // These options are process-wide host globals, not emulated memory. They are saved here
        // and put back in TearDown, or a changed rule would leak into later tests.
        saved_stock_ = enhanced::extend_stock;
        saved_reserve_[0] = enhanced::reserve[0];
        saved_reserve_[1] = enhanced::reserve[1];
        enhanced::extend_stock = false;
        enhanced::reserve[0] = enhanced::reserve[1] = 0;
        roster::fourth[0] = roster::fourth[1] = false;
        // With player 1 current, the second entry of each pair below applies: special bit 0x8000,
        // controller slot 21 and the slot range starting at 200. The first entries differ, so
        // using the wrong player shows up.
        put32(kCurrentPlayer, 1);
        put16(p_stv::kPressedButtons, 0x0002);
        put8(p_stv::kBombs + 1, 3);
        put_words(ps::kSpecialBits, {0x4000, 0x8000});
        put_words(ps::kControllerSlots, {20, 21});
        put_words(ps::kPlayerSlotRanges, {100, 200});
        put32(ps::kLaunchOffset, fx(1.0));
        put32(ps::kLaunchOffset + 4, fx(-2.0));
        put32(ps::kLaunchOffset + 8, fx(3.0));
        put32(kShip + sl::kX, fx(10.0));
        put32(kShip + sl::kY, fx(20.0));
        put32(kShip + sl::kZ, fx(30.0));
        put8(kShip + sl::kOwner, 0x82);
        put32(kShip + ps::slot::kPartBlock, kParts);
        fake<cal::kSound>();
        fake<cal::kAnimStart>();
        // The lambdas capture this and read the members at call time, so a test can change an
        // answer between two launches.
        fake<cal::kAnimStep>([this](SH2Context& c) { c.r[0] = step_result; });
        fake<0x0600DCE6>();
        fake_result<0x06005F14>(kController);
        fake<0x06005CD8>([this](SH2Context& c) { c.r[0] = bomb_slot; });
        fake<cal::kBombsRedraw>();
        fake<ps::callee::kUnmarkedCount>([this](SH2Context& c) { c.r[0] = unmarked; });
        // The next locked entry after r5 among `locked` entries, cycling; -1 with none.
        fake<ps::callee::kNextLock>(
            [this](SH2Context& c) { c.r[0] = locked == 0 ? 0xFFFFFFFF : (c.r[5] + 1) % locked; });
        // The marker's ordinal is the fifth argument and comes on the stack, so it is read through
        // r15 while the call is running. Once markers_left reaches 0 the fake returns 0, as for a
        // full range.
        fake<ps::callee::kMarkerSpawn>([this](SH2Context& c) {
            ordinals.push_back(get32(c.r[15]));
            c.r[0] = markers_left == 0 ? 0 : (markers_left--, kMarker);
        });
    }
    void TearDown() override {
        enhanced::extend_stock = saved_stock_;
        enhanced::reserve[0] = saved_reserve_[0];
        enhanced::reserve[1] = saved_reserve_[1];
        roster::fourth[0] = roster::fourth[1] = false;
        ShipsTest::TearDown();
    }
    void launch() {
        // Both logs start empty for each launch, so the call indexes and ordinals in a test refer
        // to the latest launch only.
        g_calls.clear();
        ordinals.clear();
        call_on(f_0601870C, kShip);
    }
    u32 step_result = 0, bomb_slot = kBomb, unmarked = 0, locked = 0, markers_left = 100;
    std::vector<u32> ordinals;

  private:
    bool saved_stock_ = false;
    i32 saved_reserve_[2] = {};
};

TEST_F(BombLaunch, a_plain_bomb_is_placed_and_the_launch_effect_starts) {
    launch();
    const std::vector<u32> want{0x06005CD8, cal::kSound, cal::kBombsRedraw, cal::kAnimStart};
    EXPECT_EQ(order(), want);
    EXPECT_EQ(g_calls[0].r4(), ps::kPlainBombHandler);
    EXPECT_EQ(g_calls[0].r5(), 200u);
    EXPECT_EQ(g_calls[0].r6(), 44u);
    EXPECT_EQ(g_calls[1].r4(), 0x16u);
    EXPECT_EQ(g_calls[2].r4(), 1u);
    EXPECT_EQ(g_calls[3].r4(), kEffect);
    EXPECT_EQ(g_calls[3].r5(), ps::kLaunchScript);
    // The bomb goes to the ship's position plus the launch offset: 10 + 1, 20 - 2 and 30 + 3.
    EXPECT_EQ(get32(kBomb + sl::kX), fx(11.0));
    EXPECT_EQ(get32(kBomb + sl::kY), fx(18.0));
    EXPECT_EQ(get32(kBomb + sl::kZ), fx(33.0));
    // The ship's owner byte is 0x82, so the bomb must not inherit the high bit.
    EXPECT_EQ(get8(kBomb + sl::kOwner), 2u);
    EXPECT_EQ(get16(kBomb + sl::kWord112), 1u);
    // Bit 0 of this word marks the launch effect as running; while it is set, the next call steps
    // the effect instead of launching.
    EXPECT_EQ(get16(kShip + sl::kWord128), 1u);
    EXPECT_EQ(get16(kEffect + 8), 112u);
    // The effect keeps the bare launch offset, not the position added to it as for the bomb.
    EXPECT_EQ(get32(kEffect + 60), fx(1.0));
    EXPECT_EQ(get32(kEffect + 68), fx(3.0));
    EXPECT_EQ(get8(p_stv::kBombs + 1), 2u);
    EXPECT_EQ(get8(ps::player::kLaunched + 1), 1u);
    EXPECT_EQ(get16(pl::kShipWord), 0x8000u);
}

TEST_F(BombLaunch, the_launch_effect_holds_back_every_launch) {
    // Bit 0 set means an effect is running; the extra bits 0x1800 are there to show later that the
    // whole word is cleared. Stock and a press are both present, so only the effect holds the
    // launch back.
    put16(kShip + sl::kWord128, 0x1801);
    step_result = 3;
    launch();
    EXPECT_EQ(order(), (std::vector<u32>{cal::kAnimStep, 0x0600DCE6}));
    EXPECT_EQ(g_calls[1].r4(), kShip + 16);
    EXPECT_EQ(g_calls[1].r5(), kEffect);
    EXPECT_EQ(get8(p_stv::kBombs + 1), 3u);
    // With the top bit set the result is negative and ends the effect: nothing more is called with
    // it, and the launch still has to wait for a later call.
    step_result = 0x80000001; // a jump entry: the whole flag word goes
    launch();
    EXPECT_EQ(order(), std::vector<u32>{cal::kAnimStep});
    EXPECT_EQ(get16(kShip + sl::kWord128), 0u);
    EXPECT_EQ(get8(p_stv::kBombs + 1), 3u);
}

TEST_F(BombLaunch, nothing_without_stock_press_or_room) {
    // Each row removes one condition and keeps the other two. In the last, the slot request
    // returns 0, and the unchanged stock shows that a bomb is paid for only after its slot is
    // found.
    struct Case {
        const char* name;
        u32 stock, pressed, bomb;
    };
    for (const Case& c :
         {Case{"no stock", 0, 2, kBomb}, Case{"no press", 3, 1, kBomb}, Case{"range full", 3, 2, 0}}) {
        put8(p_stv::kBombs + 1, c.stock);
        put16(p_stv::kPressedButtons, c.pressed);
        bomb_slot = c.bomb;
        launch();
        EXPECT_EQ(get8(p_stv::kBombs + 1), c.stock) << c.name;
        EXPECT_EQ(get8(ps::player::kLaunched + 1), 0u) << c.name;
        EXPECT_TRUE(calls_to(cal::kSound).empty()) << c.name;
        EXPECT_EQ(get16(pl::kShipWord), 0u) << c.name;
    }
}

TEST_F(BombLaunch, the_stock_with_the_stockpile_rule_and_free_bombs) {
    // With a reserve of 3 and a stock of 9, four launches use up the reserve and then take one
    // from the stock, leaving 0 and 8. With free bombs neither number moves, though the launches
    // still count.
    struct Case {
        const char* name;
        bool stockpile;
        i32 reserve;
        u32 stock, free_bombs, launches;
        u32 stock_after;
        i32 reserve_after;
    };
    const Case cases[] = {
        {"stock 1", false, 0, 1, 0, 2, 0, 0},
        {"stockpile spends the reserve first", true, 3, 9, 0, 4, 8, 0},
        {"stockpile off ignores the reserve", false, 2, 5, 0, 1, 4, 2},
        {"free bombs", true, 2, 5, 1, 3, 5, 2},
    };
    for (const Case& c : cases) {
        enhanced::extend_stock = c.stockpile;
        enhanced::reserve[1] = c.reserve;
        put8(p_stv::kBombs + 1, c.stock);
        put32(kTestSetting, c.free_bombs);
        // Starting at 0xFF makes the byte counter wrap: one launch leaves 0, four leave 3.
        put8(ps::player::kLaunched + 1, 0xFF);
        u32 sounds = 0;
        for (u32 k = 0; k < c.launches; k++) {
            // The launch before set the effect bit, which would hold this one back. The ship word
            // is left alone, since its special bit does not stop a plain bomb.
            put16(kShip + sl::kWord128, 0);
            launch();
            sounds += u32(calls_to(cal::kSound).size());
        }
        EXPECT_EQ(get8(p_stv::kBombs + 1), c.stock_after) << c.name;
        EXPECT_EQ(enhanced::reserve[1], c.reserve_after) << c.name;
        // The row with a stock of 1 asks for two launches, but the second finds nothing left and
        // makes no sound.
        const u32 launched = c.stock == 1 ? 1 : c.launches;
        EXPECT_EQ(sounds, launched) << c.name;
        EXPECT_EQ(get8(ps::player::kLaunched + 1), (0xFF + launched) & 0xFF) << c.name;
    }
}

TEST_F(BombLaunch, a_web_bomb_sends_markers_to_the_locked_entries_in_turn) {
    put16(p_stv::kHeldButtons, 0x0001);
    unmarked = 3;
    locked = 3;
    // The charge words are two bytes apart, so + 2 is player 1's; the launch must bring it to 0.
    put16(kLockCharge + 2, 7);
    launch();
    EXPECT_EQ(calls_to(0x06005F14)[0].r4(), ps::kLockControllerHandler);
    EXPECT_EQ(calls_to(0x06005F14)[0].r5(), 21u);
    EXPECT_EQ(get16(kController + sl::kWord116), 1u);
    EXPECT_EQ(get8(kLockLaunchCount), 3u);
    const auto spawns = calls_to(ps::callee::kMarkerSpawn);
    ASSERT_EQ(spawns.size(), 16u);
    for (u32 k = 0; k < 16; k++) {
        EXPECT_EQ(spawns[k].r4(), 1u);
        EXPECT_EQ(spawns[k].r5(), kShip);
        EXPECT_EQ(spawns[k].r6(), ps::kMarkerHandler);
        // Player 1's entries begin 64 bytes in and are 8 bytes each. The search starts after entry
        // 0, so sixteen markers over three locks go to entries 1, 2, 0, 1 and so on.
        EXPECT_EQ(spawns[k].r7(), kWebLockEntries + 64 + 8 * ((k + 1) % 3)) << k;
        EXPECT_EQ(ordinals[k], k);
    }
    // Byte 2 of each of the three locked entries becomes 0xFF; the fourth entry, which is not
    // locked, stays 0.
    for (u32 i = 0; i < 3; i++)
        EXPECT_EQ(get8(kWebLockEntries + 64 + 8 * i + 2), 0xFFu);
    EXPECT_EQ(get8(kWebLockEntries + 64 + 8 * 3 + 2), 0u);
    EXPECT_EQ(get16(kLockCharge + 2), 0u);
    EXPECT_EQ(order().back(), cal::kBombsRedraw);
    EXPECT_EQ(get16(pl::kShipWord), 0x8000u);
    EXPECT_EQ(get8(p_stv::kBombs + 1), 2u);
}

TEST_F(BombLaunch, untargeted_markers_until_the_range_fills) {
    put16(p_stv::kHeldButtons, 0x0001);
    for (u32 left : {100u, 10u}) {
        markers_left = left;
        // The special bit left by the previous web bomb would block this one, so it is cleared by
        // hand.
        put16(pl::kShipWord, 0);
        launch();
        const auto spawns = calls_to(ps::callee::kMarkerSpawn);
        // With room for ten markers the eleventh request returns 0 and ends the loop, so the log
        // holds 11 calls. With ample room it stops at 16.
        EXPECT_EQ(spawns.size(), left == 100 ? 16u : 11u);
        for (const Call& s : spawns)
            EXPECT_EQ(s.r7(), 0u);
        // No unmarked entries were reported, so the lock search is skipped altogether and each
        // marker gets 0 as its target.
        EXPECT_TRUE(calls_to(ps::callee::kNextLock).empty());
    }
    // The bomb bit still set: no web bomb and nothing spent.
    const u32 stock = get8(p_stv::kBombs + 1);
    launch();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(p_stv::kBombs + 1), stock);
}

TEST_F(BombLaunch, a_web_bomb_in_lock_sub_state_four_bounds_the_counter) {
    put16(p_stv::kHeldButtons, 0x0001);
    // In sub-state 4 the launch clears flag 0x4000 and sets 0x0800, leaving 0x1000 as it was:
    // 0x5000 becomes 0x1800. The counter is cut to 15 only when 0x1000 is set, so 40 becomes 15
    // while 10 stays.
    struct Case {
        u32 sub_state, flags, counter, flags_after, counter_after;
    };
    const Case cases[] = {
        {4, 0x5000, 40, 0x1800, 15},
        {4, 0x5000, 10, 0x1800, 10},
        {4, 0x4000, 40, 0x0800, 40},
        {3, 0x5000, 40, 0x5000, 40},
    };
    for (const Case& c : cases) {
        put16(pl::kShipWord, 0);
        put16(kShip + sl::kWord114, c.sub_state);
        put16(kShip + sl::kWord128, c.flags);
        put16(kShip + sl::kWord122, c.counter);
        launch();
        EXPECT_EQ(get16(kShip + sl::kWord128), c.flags_after) << c.sub_state << " " << c.counter;
        EXPECT_EQ(get16(kShip + sl::kWord122), c.counter_after);
    }
}

TEST_F(BombLaunch, the_fourth_ship_of_either_player_moves_both_players_entries) {
    put16(p_stv::kHeldButtons, 0x0001);
    put32(kCurrentPlayer, 0);
    put8(p_stv::kBombs, 1);
    unmarked = 2;
    locked = 2;
    // The current player is 0, yet the flag is set for player 1: one fourth ship on either side is
    // enough to move the entries.
    roster::fourth[1] = true;
    launch();
    const auto spawns = calls_to(ps::callee::kMarkerSpawn);
    ASSERT_EQ(spawns.size(), 16u);
    // The entries now start at 0x41000000, still 8 bytes apart. With two locks the search after
    // entry 0 gives entry 1 first and then entry 0.
    EXPECT_EQ(spawns[0].r7(), 0x41000008u);
    EXPECT_EQ(spawns[1].r7(), 0x41000000u);
}

} // namespace
} // namespace stv_test
