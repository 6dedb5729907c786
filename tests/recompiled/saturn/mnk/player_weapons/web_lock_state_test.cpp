// Applying a web-lock state, the ship set-up's reset of a player's locks, and
// the web toggle handler with its hold-back during the lock stance.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Fills the state and ship tables with values that name their own index, then dirties both
// players' working words. A correct routine must replace the chosen player's words and leave the
// other player's seeds standing.
class WebLockState : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        // Threshold 10 + s identifies the state: 13 can come from state 3 alone.
        for (u32 s = 0; s < 6; s++)
            put16(kChargeThresholds + 2 * s, 10 + s);
        // Each ship type owns 8 bytes of state rows, one long per toggle position. The non-zero
        // high half would show up if the long were used whole, since the state is in the low half.
        // Type 1, for instance, gives state 1 for toggle 0 and state 4 for toggle 1.
        for (u32 t = 0; t < 4; t++) {
            put16(kEntryCounts + 2 * t, 3 + t);
            put16(kSearchIntervals + 2 * t, 20 + t);
            put32(kStateRows + 8 * t, 0x00A50000 + t);         // toggle 0: state t
            put32(kStateRows + 8 * t + 4, 0x00A50000 + 5 - t); // toggle 1: state 5 - t
        }
        // Words that must be reset.
        for (u32 p = 0; p < 2; p++) {
            // Non-zero seeds, so a zero afterwards proves that the word was written.
            put16(kLockCharge + 2 * p, 77);
            put16(kSearchCountdown + 2 * p, 9);
            put16(kWebAimAngle + 2 * p, 0x1234);
            put16(kWebAimTarget + 2 * p, 0x4321);
        }
    }
    // The player comes in r5 here, while the ship type that selects the entry count and interval
    // comes from the current-ship word set by player().
    void apply(u32 p, u32 state) {
        ctx.r[4] = kShip;
        ctx.r[5] = p;
        ctx.r[6] = state;
        run(f_0601EA1E);
    }
    // Takes the ship slot alone; the player is the current one, so player() has to run first.
    void toggle_handler() {
        ctx.r[4] = kShip;
        run(f_0601F4B2);
    }
};

// Ship type 2 gives 3 + 2 = 5 entries and interval 20 + 2 = 22, and state 3 gives threshold 13.
// States outside 0 to 5 fall back to 0, including 0xFFFF, and the high half of the argument is
// dropped before that test.
TEST_F(WebLockState, state_words_are_set_from_the_tables) {
    struct Case {
        const char* name;
        u32 arg, state;
    } cases[] = {
        {"state 3", 3, 3},
        {"state 5", 5, 5},
        {"6 becomes 0", 6, 0},
        {"0xFFFF becomes 0", 0xFFFF, 0},
        {"only the low half counts", 0x00010003, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player(1, 2);
        apply(1, c.arg);
        EXPECT_EQ(get16(kAppliedState + 2), c.state);
        EXPECT_EQ(get16(kRequestedState + 2), c.state);
        EXPECT_EQ(get16(kChargeThreshold + 2), 10 + c.state);
        EXPECT_EQ(get16(kChargeCap + 2), 200u);
        EXPECT_EQ(get16(kEntryCount + 2), 5u);
        EXPECT_EQ(get16(kSearchInterval + 2), 22u);
        EXPECT_EQ(get16(kLockCharge + 2), 0u);
        EXPECT_EQ(get16(kSearchCountdown + 2), 0u);
        EXPECT_EQ(get16(kWebAimAngle + 2), 0u);
        EXPECT_EQ(get16(kWebAimTarget + 2), 0u);
        EXPECT_EQ(get16(kLockCharge), 77u) << "player 0 untouched";
        EXPECT_EQ(get16(kWebAimAngle), 0x1234u);
    }
}

// Type 2's table rows would give 5 entries and interval 22, so 9 and 1 show that the fourth ship
// bypasses them.
TEST_F(WebLockState, fourth_ship_gets_nine_entries_and_interval_one) {
    roster::fourth[0] = true;
    player(0, 2);
    apply(0, 1);
    EXPECT_EQ(get16(kEntryCount), 9u);
    EXPECT_EQ(get16(kSearchInterval), 1u);
}

// Toggle 0x10001 counts as 1, and the row of type 3 then gives state 5 - 3 = 2. Tags are cleared
// in all eight entries, but the other bytes stay, as the age of 7 shows: a zero tag is enough to
// free an entry.
TEST_F(WebLockState, reset_applies_the_row_state_and_drops_the_tags) {
    player(1, 3);
    entry_count(1, 2);
    for (u32 i = 0; i < 8; i++) {
        hold(0, i, enemy(i), 4, 0, 7);
        hold(1, i, enemy(i), 4, 0, 7);
    }
    ctx.r[4] = kShip;
    ctx.r[5] = 1;
    ctx.r[6] = 0x10001; // toggle 1
    run(reset_web_locks_0601EA7E);
    EXPECT_EQ(get16(kWebToggle + 2), 1u);
    EXPECT_EQ(get16(kAppliedState + 2), 2u);
    for (u32 i = 0; i < 8; i++) {
        EXPECT_EQ(get8(game_entry(1, i)), 0u) << "all eight, whatever the count";
        EXPECT_EQ(get8(game_entry(1, i) + 1), 7u) << "only the tags";
        EXPECT_EQ(get8(game_entry(0, i)), 4u) << "player 0 untouched";
    }
}

// The rows hold states 2 and 3 for type 2 and states 1 and 4 for type 1, so none of the expected
// states comes from them. With the fourth ship's flag set, type 2 gets 1 or 2 by toggle and type 1
// gets 0 either way.
TEST_F(WebLockState, reset_of_the_fourth_ship_selects_states_1_and_2_and_clears_nine_tags) {
    roster::fourth[0] = true;
    struct Case {
        u32 ship_type, toggle, state;
    } cases[] = {{2, 0, 1}, {2, 1, 2}, {1, 0, 0}, {1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ship " << c.ship_type << " toggle " << c.toggle);
        player(0, c.ship_type);
        for (u32 i = 0; i < 9; i++)
            hold(0, i, enemy(i), 4);
        ctx.r[4] = kShip;
        ctx.r[5] = 0;
        ctx.r[6] = c.toggle;
        run(reset_web_locks_0601EA7E);
        EXPECT_EQ(get16(kAppliedState), c.state);
        // Read through entry_address because the ninth entry lies outside the game's own list.
        for (u32 i = 0; i < 9; i++)
            EXPECT_EQ(ld8(entry_address(0, i)), 0u) << i;
    }
}

// Type 1 moves from state 1 to state 4 on a press. Outside the stance the change applies at once
// and ship flag 0x0800 is cleared, press or not. With flag 0x1000 set, the request is recorded but
// the applied state stays 1, flag 0x0800 is raised, and a counter of 40 is cut to 14 while 15 is
// left alone.
TEST_F(WebLockState, toggle_press_switches_or_holds_back_in_the_stance) {
    stub<weapon_entry::kStateText>();
    stub<weapon_entry::kSoundRequest>();
    struct Case {
        const char* name;
        u8 mode;
        u16 mask, buttons;
        u16 ship_flags, stance_counter;
        u16 applied_after, flags_after, counter_after;
        bool pressed;
    } cases[] = {
        {"press applies the other state", 0, 0x0040, 0x0040, 0x0800, 40, 4, 0x0000, 40, true},
        {"no press, equal states", 0, 0x0040, 0x0000, 0x0800, 40, 1, 0x0000, 40, false},
        {"press in the stance, counter 40", 0, 0x0040, 0x0040, 0x1000, 40, 1, 0x1800, 14, true},
        {"press in the stance, counter 15", 0, 0x0040, 0x0040, 0x1000, 15, 1, 0x1800, 15, true},
        {"mode 14 takes C", 14, 0x0040, 0x0200, 0x0000, 0, 4, 0x0000, 0, true},
        {"mode 14 ignores the setting", 14, 0x0040, 0x0040, 0x0000, 0, 1, 0x0000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        stub<weapon_entry::kStateText>();
        stub<weapon_entry::kSoundRequest>();
        set({0, 0, 0, 0, u16(c.mode << 8)});
        player(1, 1);
        // The 30 skips player 0's settings block, since the current player is 1.
        put16(kControlSettings + 30 + control::kWebToggleMask, c.mask);
        put16(kPressedButtons, c.buttons);
        put16(kWebToggle + 2, 0);
        put16(kRequestedState + 2, 1);
        put16(kAppliedState + 2, 1);
        put16(kShip + slot::kShipFlags, c.ship_flags);
        put16(kShip + slot::kCounter, c.stance_counter);
        toggle_handler();
        EXPECT_EQ(get16(kAppliedState + 2), c.applied_after);
        EXPECT_EQ(get16(kShip + slot::kShipFlags), c.flags_after);
        EXPECT_EQ(get16(kShip + slot::kCounter), c.counter_after);
        const auto texts = calls_to(weapon_entry::kStateText);
        // An assertion rather than an expectation, because the first recorded call is read below
        // and must exist.
        ASSERT_EQ(texts.size(), c.pressed ? 1u : 0u);
        if (c.pressed) {
            EXPECT_EQ(get16(kWebToggle + 2), 1u);
            // The request is 4 even when the stance holds it back, so the difference between
            // requested and applied state is what keeps the change pending.
            EXPECT_EQ(get16(kRequestedState + 2), 4u);
            EXPECT_EQ(texts[0].r4, 1u);
            EXPECT_EQ(texts[0].r5, 4u);
            ASSERT_EQ(calls_to(weapon_entry::kSoundRequest).size(), 1u);
            EXPECT_EQ(calls_to(weapon_entry::kSoundRequest)[0].r4, 11u);
        }
    }
}

// No button is pressed; requested 5 against applied 0 is enough to apply the state, which is how a
// held-back request gets through later. The lock's tag survives, unlike in the ship set-up's
// reset, and no text is shown because that belongs to the press.
TEST_F(WebLockState, toggle_applying_a_change_resets_the_charge_but_keeps_locks) {
    stub<weapon_entry::kStateText>();
    stub<weapon_entry::kSoundRequest>();
    player(0, 0);
    entry_count(0, 3);
    hold(0, 1, enemy(1), 6);
    put16(kRequestedState, 5);
    put16(kAppliedState, 0);
    toggle_handler();
    EXPECT_EQ(get16(kAppliedState), 5u);
    EXPECT_EQ(get16(kLockCharge), 0u);
    EXPECT_EQ(get16(kChargeThreshold), 15u);
    EXPECT_EQ(get8(game_entry(0, 1)), 6u);
    EXPECT_TRUE(calls_to(weapon_entry::kStateText).empty());
}

// The button word stays set, so each call counts as a new press. The toggle goes to 1 and back to
// 0, giving state 2 and then state 1, where type 2's rows would give 3 and 2.
TEST_F(WebLockState, fourth_ship_toggle_selects_states_1_and_2) {
    stub<weapon_entry::kStateText>();
    stub<weapon_entry::kSoundRequest>();
    roster::fourth[1] = true;
    player(1, 2);
    put16(kControlSettings + 30 + control::kWebToggleMask, 0x0001);
    put16(kPressedButtons, 0x0001);
    for (u32 want : {2u, 1u}) {
        toggle_handler();
        EXPECT_EQ(get16(kRequestedState + 2), want);
        EXPECT_EQ(get16(kAppliedState + 2), want);
    }
}

} // namespace
