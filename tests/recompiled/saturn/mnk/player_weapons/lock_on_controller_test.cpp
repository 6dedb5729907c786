// The lock-on controller: the button and its mode-14 mask, charging, the web
// up with its capped charge, one lock per search, the skipped drawing of a
// full list, the launch of every held lock (slots running out, the stance
// words, the handlers by state, the fourth ship), the lock markers and the
// web's figures. The routines of its own subsystem run for real; the ship
// and camera stand at depth 0, so the segment drawing skips every point.
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

constexpr u32 kUnit = 0x10000;
constexpr u32 kLockButton = 0x0400;
constexpr u32 kRange = 30;
constexpr u32 kPan = 0x50;

// Sets up one ship at the origin in state 1 with flat range curves, three lock entries and 24
// launch slots from slot 100. Each test prepares charge, locks and enemies, runs one controller
// frame through frame(), and reads the entries, the started objects and the logged calls.
class LockOnController : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        // The controller adds 64 to the direction to get a sound's pan, so 0x10 from here reaches
        // the sound routine as 0x50.
        stub<weapon_entry::kDirection>([](SH2Context& c) { c.r[0] = kPan - 64; });
        stub<weapon_entry::kSound>();
        stub<weapon_entry::kStartScript>();
        stub<weapon_entry::kAnimate>();
        stub<weapon_entry::kOffScreen>([](SH2Context& c) { c.r[0] = 0; });
        stub<weapon_entry::kRingXY>();
        stub<weapon_entry::kRingXZ>();
        stub<weapon_entry::kTurnThree>();
        // The display list starts full, so what the controller would draw is not added to it; the
        // tests look at calls instead.
        put16(kDisplayListCount, kDisplayListEntries);
        for (u32 p = 0; p < 2; p++) {
            put16(kControlSettings + 30 * p + control::kLockOnMask, kLockButton);
            put16(kChargeThreshold + 2 * p, 50);
            put16(kChargeCap + 2 * p, 200);
            put16(kSearchInterval + 2 * p, 4);
            entry_count(p, 3);
        }
        // Every state gets its own sound and stance time, so 0x701 or 61 in a result shows that
        // state 1 was read. The charge step is 10 in all states.
        for (u32 s = 0; s < 6; s++) {
            put16(kChargeSteps + 2 * s, 10);
            put32(kLaunchSounds + 4 * s, 0x700 + s);
            put16(kStanceTimes + 2 * s, 60 + s);
        }
        // A slope of 0 makes the range 30 at every charge, so tests can change the charge without
        // moving enemies in or out of range.
        for (u32 k = 0; k < 13; k++)
            put_words(kRangeCurveA + 6 * k, {u16(15 * k), 0, kRange});
        for (u32 k = 0; k < 14; k++)
            put_words(kRangeCurveB + 6 * k, {u16(15 * k), 0, kRange});
        for (u32 k = 0; k < 13; k++)
            put16(kConeBranches + 2 * k, 116);
        for (u32 k = 0; k < 90; k++)
            put32(0x060041B4 + 4 * k, 0x8000);
        // The first launch slot of each of the two players. The first player's objects are
        // therefore looked for from slot 100 on.
        put16(kMarkerFirstSlot, 100);
        put16(kMarkerFirstSlot + 2, 150);
        object(kShip, 3, 0, 0, 0);
        player(0, 1);
        state(1);
    }
    void state(u32 s, u32 p = 0) { put16(kAppliedState + 2 * p, s); }
    void frame(u16 held) {
        put16(kHeldButtons, held);
        ctx.r[4] = kShip;
        run(f_0601DB38);
    }
    // An enemy d units from the ship along x.
    void enemy_at(u32 i, u8 kind, u32 d) { object(enemy(i), kind, d * kUnit, 0, 0); }
    // The web's figures in the tested states include at least one ring in the XY plane, so a call
    // of that routine tells that the web was drawn.
    bool drawn() const { return !calls_to(weapon_entry::kRingXY).empty(); }
    // The charge values the curves took: their divisions by 15.
    std::vector<u32> divided_by_15() const {
        // The divide routine takes the divisor in r0 and the dividend in r1. The range and the
        // cone both divide the charge by 15, so these are the charges they got after their caps,
        // in call order.
        std::vector<u32> out;
        for (const Call& c : calls_to(weapon_entry::kDivide))
            if (c.r0 == 15) out.push_back(c.r1);
        return out;
    }
    static u32 weapon_slot(u32 n) { return kObjectTable + 192 * n; }
};

// One frame with the button down adds the step of 10 to the charge and one without it leaves 0, so
// the counter shows which mask was used. In mode 14 a setting of 0x0010 has no effect and 0x0400
// works regardless.
TEST_F(LockOnController, lock_button_mask_is_fixed_in_mode_14) {
    struct Case {
        const char* name;
        u8 mode;
        u16 setting, held;
        u16 counter;
    } cases[] = {
        {"setting held", 0, 0x0400, 0x0400, 10},
        {"setting not held", 0, 0x0010, 0x0400, 0},
        {"mode 14 ignores the setting", 14, 0x0010, 0x0010, 0},
        {"mode 14 takes A", 14, 0x0010, 0x0400, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set({0, 0, 0, 0, u16(c.mode << 8)});
        put16(kControlSettings + control::kLockOnMask, c.setting);
        put16(kLockCharge, 0);
        frame(c.held);
        EXPECT_EQ(get16(kLockCharge), c.counter);
    }
}

// 40 + 10 reaches the threshold of 50 without passing it, and the web only goes up above it. Such
// a frame still refreshes the flags of targets already held, but does not clear the others, search
// or draw.
TEST_F(LockOnController, counter_at_the_threshold_only_charges_and_refreshes) {
    enemy_at(0, 9, 5);
    hold(0, 0, enemy(0), 9, 0, 5);
    put16(kLockCharge, 40);
    put_bytes(kLockFlags + 1, {0x55});
    frame(kLockButton);
    EXPECT_EQ(get16(kLockCharge), 50u);
    EXPECT_EQ(get16(kShip + slot::kShipFlags), 0u) << "no charged flag";
    EXPECT_FALSE(drawn());
    EXPECT_EQ(get8(kLockFlags), 0xFFu) << "the held lock was refreshed";
    EXPECT_EQ(get8(kLockFlags + 1), 0x55u) << "the flags are not cleared";
    EXPECT_EQ(get8(game_entry(0, 1)), 0u) << "no search";

    // Same charge with the only entry emptied: the flag now stays 0, so the 0xFF above came from
    // the held lock and not from the enemy being near.
    put16(kLockCharge, 40);
    put_bytes(game_entry(0, 0), {0});
    put_bytes(kLockFlags, {0});
    frame(kLockButton);
    EXPECT_EQ(get8(kLockFlags), 0u) << "nothing held: no refresh";
}

// 290 + 10 goes past the cap of 200 in the table. The range curve of state 0 has its own cap of
// 170 and the cone takes 200, so two different charges reach the divisions. The ship's flag 0x4000
// is added and the other bits stay.
TEST_F(LockOnController, web_up_aims_flags_the_ship_and_caps_the_charge) {
    state(0);
    put16(kLockCharge, 290);
    put16(kShip + slot::kShipFlags, 0x0001);
    frame(kLockButton);
    EXPECT_EQ(get16(kShip + slot::kShipFlags), 0x4001u);
    EXPECT_EQ(divided_by_15(), (std::vector<u32>{170, 200})) << "range capped at 170, cone at 200";
    EXPECT_EQ(get32(kWebPoints), 0u);
    EXPECT_EQ(get32(kWebPoints + 4), 0 - kRange * kUnit) << "the cone's tip at range x 65536";
    // Points are 12 bytes each; point 16 must lie at the same y as point 0, 30 units toward
    // smaller y.
    EXPECT_EQ(get32(kWebPoints + 16 * 12 + 4), 0 - kRange * kUnit);
}

// A search runs only when the countdown is 0 and an entry is free, and takes at most one enemy.
// The countdown is reloaded with 4 only when another lock was already held, so the first lock
// leaves it at 0. A full list skips the drawing only while it holds locks that are not launched.
TEST_F(LockOnController, one_lock_per_search_at_the_countdowns_pace) {
    struct Case {
        const char* name;
        u32 held;          // entries 0.. held before the frame
        bool all_launched; // the held entries are launched
        u16 countdown;
        bool enemy; // a free enemy in range
        bool drawn;
        u32 taken; // entry that takes the enemy, or 9
        u16 countdown_after;
        bool flags_cleared;
    } cases[] = {
        {"first lock: countdown not reloaded", 0, false, 0, true, true, 0, 0, true},
        {"second lock reloads the countdown", 1, false, 0, true, true, 1, 4, true},
        {"full list with unlaunched locks skips the drawing", 3, false, 0, true, false, 9, 0, true},
        {"full list of launched locks is drawn, no search", 3, true, 0, true, true, 9, 0, false},
        {"countdown counts down, nothing else", 1, false, 3, true, true, 9, 2, false},
        {"nothing found leaves the entry free", 0, false, 0, false, true, 9, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the fixture's setup again, so that locks, flags and countdown of the last case do
        // not reach this one.
        SetUp();
        // Held targets are enemies 10 and up, apart from enemy 2, the one free to be taken. All
        // stand well inside the range of 30.
        for (u32 i = 0; i < c.held; i++) {
            enemy_at(10 + i, 9, 5);
            hold(0, i, enemy(10 + i), 9, c.all_launched ? 0xFF : 0, 5);
        }
        if (c.enemy) enemy_at(2, 7, 6);
        put16(kSearchCountdown, c.countdown);
        put16(kLockCharge, 100);
        // Flag 40 belongs to no enemy of this test, so a refresh cannot write it; it changes only
        // when the whole set is cleared for a search.
        put_bytes(kLockFlags + 40, {0x55});
        frame(kLockButton);
        EXPECT_EQ(drawn(), c.drawn);
        EXPECT_EQ(get16(kSearchCountdown), c.countdown_after);
        EXPECT_EQ(get8(kLockFlags + 40), c.flags_cleared ? 0u : 0x55u);
        for (u32 i = c.held; i < 3; i++) {
            const u32 e = game_entry(0, i);
            if (i == c.taken) {
                // A new lock holds the enemy's kind in byte 0 and its address at byte 4. Byte 1 is
                // the marker's age, already 1 because the markers run after the search in the same
                // frame.
                EXPECT_EQ(get8(e), 7u);
                EXPECT_EQ(get32(e + 4), enemy(2));
                EXPECT_EQ(get8(e + 1), 1u) << "marked in the same call";
                EXPECT_EQ(get16(e + 2), 0u);
            } else {
                EXPECT_EQ(get8(e), 0u) << i;
            }
        }
    }
}

// With movement 4, button up clears 0x4000 and sets 0x0800: 0x5000 becomes 0x1800. Only with bit
// 0x1000 set is the counter also held to 15, so 40 becomes 15, 12 stays, and without the bit 40
// stays. Other movements keep both words. The charge drops to 0 in every case.
TEST_F(LockOnController, button_up_without_locks_ends_the_stance) {
    struct Case {
        const char* name;
        u16 movement, flags, counter;
        u16 flags_after, counter_after;
    } cases[] = {
        {"stance 4, counter 40", 4, 0x5000, 40, 0x1800, 15},
        {"stance 4, counter 12", 4, 0x5000, 12, 0x1800, 12},
        {"stance 4 without the stance bit", 4, 0x4000, 40, 0x0800, 40},
        {"stance 3", 3, 0x5000, 40, 0x5000, 40},
        {"moving", 0, 0x4000, 40, 0x4000, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kShip + slot::kMovement, c.movement);
        put16(kShip + slot::kShipFlags, c.flags);
        put16(kShip + slot::kCounter, c.counter);
        put16(kLockCharge, 33);
        put16(kSearchCountdown, 2);
        frame(0);
        EXPECT_EQ(get16(kShip + slot::kShipFlags), c.flags_after);
        EXPECT_EQ(get16(kShip + slot::kCounter), c.counter_after);
        EXPECT_EQ(get16(kLockCharge), 0u);
        EXPECT_EQ(get16(kSearchCountdown), 2u) << "the launch leaves the countdown";
        EXPECT_EQ(get8(kUnclaimedLocks), 0u);
        EXPECT_TRUE(calls_to(weapon_entry::kSound).empty());
    }
}

// Locks are served in entry order. One that gets a slot keeps its kind and is marked 0xFF in byte
// 2; one that does not is freed, so that it can be taken again. The ship gets the state's stance
// time of 61 if something started and 15 if nothing did.
TEST_F(LockOnController, launch_starts_one_object_per_held_lock) {
    struct Case {
        const char* name;
        u32 free_slots;
        u32 launched, dropped;
        u16 stance;
    } cases[] = {
        {"all start", 24, 3, 0, 61},
        {"two slots for three locks", 2, 2, 1, 61},
        {"no slot at all", 0, 0, 3, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The first 24 - free_slots slots are taken, so the search has to pass over them. With two
        // free, the objects land in slots 122 and 123.
        for (u32 i = 0; i < 24; i++)
            put_bytes(weapon_slot(100 + i), {u8(i < 24 - c.free_slots ? 1 : 0)});
        for (u32 i = 0; i < 3; i++) {
            enemy_at(i, 9, 5);
            hold(0, i, enemy(i), 9, 0, 5);
        }
        put_bytes(kShip + slot::kFlags, {0x37});
        frame(0);
        // The count is of held locks, not of started objects, so it is 3 even when no slot is
        // free.
        EXPECT_EQ(get8(kUnclaimedLocks), 3u);
        for (u32 i = 0; i < 3; i++) {
            const bool ok = i < c.launched;
            EXPECT_EQ(get8(game_entry(0, i)), ok ? 9u : 0u) << i;
            EXPECT_EQ(get8(game_entry(0, i) + 2), ok ? 0xFFu : 0u) << i;
        }
        EXPECT_EQ(get16(kShip + slot::kCounter), c.stance);
        EXPECT_EQ(get16(kShip + slot::kShipFlags) & 0x0800, 0x0800u);
        const auto sounds = calls_to(weapon_entry::kSound);
        // The sound belongs to the button release: it plays once whether three objects start or
        // none.
        ASSERT_EQ(sounds.size(), 1u) << "one launch sound";
        EXPECT_EQ(sounds[0].r4, 0x701u);
        EXPECT_EQ(sounds[0].r5, kPan);
        for (u32 n = 0; n < c.launched; n++) {
            const u32 obj = weapon_slot(100 + 24 - c.free_slots + n);
            EXPECT_EQ(get32(obj + slot::kHandler), kStrandHandler);
            EXPECT_EQ(get32(obj + slot::kEntry), game_entry(0, n));
            EXPECT_EQ(get16(obj + slot::kIndex), n);
            EXPECT_EQ(get16(obj + slot::kEntryIndex), n);
            // The ship's flag byte 0x37 does not pass whole to the objects; each must end up with
            // 0x0F.
            EXPECT_EQ(get8(obj + slot::kFlags), 0x0Fu);
            // Every object carries the number of locks held at the release, 3, even if fewer
            // objects could start.
            EXPECT_EQ(get8(obj + slot::kVolley), 3u);
        }
    }
}

// States 0 and 3 share a handler, as do 2 and 4, and the variant word tells them apart. States 1
// and 5 have handlers of their own and leave that word alone.
TEST_F(LockOnController, launch_handler_index_and_variant_by_state) {
    struct Case {
        u32 state;
        u32 handler;
        bool by_frame;
        u32 variant; // 0xFFFF: not written
    } cases[] = {
        {0, kSpreadShotHandler, false, 0}, {1, kStrandHandler, false, 0xFFFF},
        {2, kHomingHandler, true, 0},   {3, kSpreadShotHandler, false, 1},
        {4, kHomingHandler, true, 1},   {5, kLockShotHandler, true, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SetUp();
        state(c.state);
        // Only the low bits of the counter matter. For the states that number by frame, 6 gives
        // the indexes 6, 7 and 0 through (6 + i) & 7; the others number from 0.
        put32(kSecondPassCounter, 0x12340006);
        for (u32 i = 0; i < 24; i++)
            put16(weapon_slot(100 + i) + slot::kVariant, 0xFFFF);
        for (u32 i = 0; i < 3; i++) {
            enemy_at(i, 9, 5);
            hold(0, i, enemy(i), 9, 0, 5);
        }
        frame(0);
        for (u32 i = 0; i < 3; i++) {
            const u32 obj = weapon_slot(100 + i);
            EXPECT_EQ(get32(obj + slot::kHandler), c.handler);
            EXPECT_EQ(get16(obj + slot::kIndex), c.by_frame ? (6 + i) & 7 : i);
            EXPECT_EQ(get16(obj + slot::kVariant), c.variant);
        }
        EXPECT_EQ(get16(kShip + slot::kCounter), 60 + c.state);
        EXPECT_EQ(calls_to(weapon_entry::kSound)[0].r4, 0x700 + c.state);
    }
}

// State 1 starts homing objects with variant 2 and state 2 starts strands with variant 0, the
// reverse of the game's handlers. Nine locks are launched and numbered 0 to 8 even for the homing
// handler: numbering by frame with the counter at 5 would start at 5 and wrap at 8.
TEST_F(LockOnController, fourth_ship_launch_swaps_its_two_states) {
    roster::fourth[0] = true;
    entry_count(0, 9);
    put32(kSecondPassCounter, 5);
    struct Case {
        u32 state, handler, variant;
    } cases[] = {{1, kHomingHandler, 2}, {2, kStrandHandler, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        state(c.state);
        // The setup is not repeated between these two cases, so the slots filled by the first are
        // freed here; the second expects its objects from slot 100 again.
        for (u32 i = 0; i < 24; i++)
            put_bytes(weapon_slot(100 + i), {0});
        for (u32 i = 0; i < 9; i++) {
            enemy_at(i, 9, 5);
            hold(0, i, enemy(i), 9, 0, 5);
        }
        frame(0);
        for (u32 i = 0; i < 9; i++) {
            const u32 obj = weapon_slot(100 + i);
            EXPECT_EQ(get32(obj + slot::kHandler), c.handler) << i;
            EXPECT_EQ(get16(obj + slot::kIndex), i);
            EXPECT_EQ(get16(obj + slot::kVariant), c.variant);
            // The fourth ship's entries are not all where the game keeps its own, so their address
            // comes from entry_address and the byte is read with ld8.
            EXPECT_EQ(get32(obj + slot::kEntry), entry_address(0, i));
            EXPECT_EQ(ld8(entry_address(0, i) + 2), 0xFFu);
        }
    }
}

// Each held entry's age goes up by one a frame and stops at 255. Only the entry at age 0 has its
// marker set up, with sprite values, script and sound. Entry 2 is left empty and must be passed
// over.
TEST_F(LockOnController, markers_start_on_the_first_frame_and_follow_the_target) {
    entry_count(0, 4);
    enemy_at(0, 9, 5);
    enemy_at(1, 9, 5);
    enemy_at(2, 9, 5);
    put16(enemy(0) + slot::kScreenX, 0x0102);
    put16(enemy(0) + slot::kScreenY, 0x0304);
    // All launched, so the button-up frame starts nothing.
    hold(0, 0, enemy(0), 9, 0xFF, 0);   // new
    hold(0, 1, enemy(1), 9, 0xFF, 255); // old
    hold(0, 3, enemy(2), 9, 0xFF, 7);   // off the screen
    // Only enemy 2 counts as off the screen. Its marker is still animated and aged, but the
    // target's screen position is not copied to it, so the 0xAAAA put there below stays.
    stub<weapon_entry::kOffScreen>([](SH2Context& c) { c.r[0] = c.r[4] == enemy(2) ? 0xFFFFFFFF : 0; });
    const u32 m3 = marker_address(0, 3);
    put16(m3 + 12, 0xAAAA);
    frame(0);
    EXPECT_EQ(get8(game_entry(0, 0) + 1), 1u);
    EXPECT_EQ(get8(game_entry(0, 1) + 1), 255u);
    EXPECT_EQ(get8(game_entry(0, 3) + 1), 8u);
    const auto sounds = calls_to(weapon_entry::kSound);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].r4, 10u);
    EXPECT_EQ(sounds[0].r5, kPan);
    const u32 m0 = kMarkers;
    EXPECT_EQ(get16(m0 + 8), 32u);
    EXPECT_EQ(get16(m0 + 6), 0x0080u);
    EXPECT_EQ(get32(m0 + 92), kCommonPatternTable);
    ASSERT_EQ(calls_to(weapon_entry::kStartScript).size(), 1u);
    EXPECT_EQ(calls_to(weapon_entry::kStartScript)[0].r4, m0);
    EXPECT_EQ(calls_to(weapon_entry::kStartScript)[0].r5, kMarkerScript);
    std::vector<u32> animated;
    for (const Call& c : calls_to(weapon_entry::kAnimate))
        animated.push_back(c.r4);
    // Markers are 96 bytes apart and run in entry order: 0, 1, then 3.
    EXPECT_EQ(animated, (std::vector<u32>{m0, m0 + 96, m3}));
    EXPECT_EQ(get16(m0 + 12), 0x0102u);
    EXPECT_EQ(get16(m0 + 14), 0x0304u);
    EXPECT_EQ(get16(m3 + 12), 0xAAAAu) << "off the screen keeps its position";

    g_calls.clear();
    // The entries are still held, but a count of 0 means none of them is visited.
    entry_count(0, 0);
    frame(0);
    EXPECT_TRUE(calls_to(weapon_entry::kAnimate).empty());
}

// The markers are the controller's last phase, reached by a branch: in the
// fully timed tier their blocks and poll points charge on the controller's
// timing, so the stretch between two of their calls is not free.
TEST_F(LockOnController, markers_charge_between_their_calls_in_the_fully_timed_tier) {
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    enemy_at(0, 9, 5);
    hold(0, 0, enemy(0), 9, 0xFF, 3);
    u64 at_animate = 0, at_off_screen = 0;
    // Both stubs note the running charge at the moment of their call. The marker is animated
    // before its target's screen test, so a higher value in the second means that the code between
    // them was charged.
    stub<weapon_entry::kAnimate>([&](SH2Context&) { at_animate = timing_estimate::charged_units; });
    stub<weapon_entry::kOffScreen>([&](SH2Context& c) {
        at_off_screen = timing_estimate::charged_units;
        c.r[0] = 0;
    });
    frame(0);
    ASSERT_EQ(calls_to(weapon_entry::kOffScreen).size(), 1u);
    EXPECT_GT(at_off_screen, at_animate);
}

TEST_F(LockOnController, fourth_ship_marker_of_the_ninth_entry_is_in_the_window) {
    roster::fourth[1] = true;
    player(1, 2);
    entry_count(1, 9);
    enemy_at(0, 9, 5);
    hold(1, 8, enemy(0), 9, 0xFF, 3);
    frame(0);
    ASSERT_EQ(calls_to(weapon_entry::kAnimate).size(), 1u);
    // 768 is 8 * 96, the ninth marker. 1536 is 16 * 96, the room the first player's markers take
    // before the second player's begin.
    EXPECT_EQ(calls_to(weapon_entry::kAnimate)[0].r4, kWideMarkers + 1536 + 768);
}

// The spin angle is 5 times the frame counter's signed low half: -1 gives -5, or 0xFB in a byte.
// State 1 draws one ring of 51 points. State 4 builds a dome of 35: an XZ ring of 17 from point 0
// and two XY rings of 9, from points 17 and 26, which are then turned together.
TEST_F(LockOnController, figures_of_the_rings_and_the_dome) {
    put32(kFrameCounter, 0x0000FFFF); // f = -1
    put16(kWebAimAngle, 0xC123);
    put16(kLockCharge, 100);
    frame(kLockButton);
    auto rings = calls_to(weapon_entry::kRingXY);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].r4, (kRange << 8) & 0xFFFF);
    EXPECT_EQ(rings[0].r5, u32(-5) & 0xFF);
    EXPECT_EQ(rings[0].r6, 16u);
    EXPECT_EQ(rings[0].r7, 51u);
    EXPECT_EQ(rings[0].stack[0], kWebPoints);

    g_calls.clear();
    state(4);
    // The frame before added its step to the charge, so it goes back to 100 for the second figure.
    put16(kLockCharge, 100);
    frame(kLockButton);
    rings = calls_to(weapon_entry::kRingXY);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].stack[0], kWebPoints + 12 * 17);
    EXPECT_EQ(rings[1].stack[0], kWebPoints + 12 * 26);
    EXPECT_EQ(rings[1].r5, 192u);
    EXPECT_EQ(rings[1].r7, 9u);
    ASSERT_EQ(calls_to(weapon_entry::kRingXZ).size(), 1u);
    EXPECT_EQ(calls_to(weapon_entry::kRingXZ)[0].r7, 17u);
    const auto turns = calls_to(weapon_entry::kTurnThree);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].r4, 0u);
    EXPECT_EQ(turns[0].r5, u32(-5) & 0xFF);
    // The aim angle is a signed halfword and its high byte is passed sign extended: 0xC123 becomes
    // 0xFFFFFFC1.
    EXPECT_EQ(turns[0].r6, u32(i32(i16(0xC123)) >> 8));
    EXPECT_EQ(turns[0].r7, 35u);
    EXPECT_EQ(turns[0].stack[0], kWebPoints);
    EXPECT_EQ(turns[0].stack[1], 1u);
}

} // namespace
