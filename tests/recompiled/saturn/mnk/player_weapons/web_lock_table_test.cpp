// The web-lock lists: cyclic walking, allocation, counting, the lock flags,
// the attack objects' validity test and the fourth ship's wider layout.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Adds no set-up of its own: each test lays out its list with entry_count and hold, then calls one
// list routine with the player in r4 where it needs one.
class WebLockTable : public WeaponsTest {};

// The search starts one past the given index, wraps at the player's entry count and tries the
// index itself last. With count 8 and entries 1 and 5 in use, starting after 5 passes 6, 7 and 0
// and returns 1. An index of -1 therefore means a search from entry 0, and a result of -1 means
// none was found.
TEST_F(WebLockTable, next_entry_searches_cyclically_after_the_index) {
    struct Case {
        const char* name;
        u32 count;
        std::vector<u32> used;
        u32 after;
        u32 result;
    } cases[] = {
        {"after the last starts at 0", 8, {0, 5}, 7, 0},
        {"minus one starts at 0", 8, {0, 5}, 0xFFFFFFFF, 0},
        {"the next one up", 8, {1, 5}, 1, 5},
        {"wraps past the end", 8, {1, 5}, 5, 1},
        {"the index itself comes last", 8, {3}, 3, 3},
        {"none in use", 8, {}, 2, 0xFFFFFFFF},
        {"count 0", 0, {0}, 0xFFFFFFFF, 0xFFFFFFFF},
        {"only the first count entries", 3, {4}, 0, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the entries that the previous case left in use.
        SetUp();
        entry_count(1, c.count);
        for (u32 i : c.used)
            hold(1, i, enemy(i), 5);
        ctx.r[4] = 1;
        ctx.r[5] = c.after;
        run(f_0601F35C);
        EXPECT_EQ(ctx.r[0], c.result);
    }
}

// The result is an address, with 0 for no room. Since the entry is not marked, two allocations
// without a store between them would return the same one.
TEST_F(WebLockTable, allocation_returns_the_first_free_entry_or_zero) {
    entry_count(0, 4);
    hold(0, 0, enemy(0), 5);
    hold(0, 2, enemy(2), 5);
    ctx.r[4] = 0;
    run(allocate_web_lock_0601F3CE);
    EXPECT_EQ(ctx.r[0], game_entry(0, 1));
    EXPECT_EQ(get8(game_entry(0, 1)), 0u) << "the caller marks the entry";

    hold(0, 1, enemy(1), 5);
    hold(0, 3, enemy(3), 5);
    run(allocate_web_lock_0601F3CE);
    EXPECT_EQ(ctx.r[0], 0u) << "all in use";
    entry_count(0, 0);
    // Entry 0 is free here, so the 0 result proves that the count is tested before the first entry
    // is looked at.
    put_bytes(game_entry(0, 0), {0});
    run(allocate_web_lock_0601F3CE);
    EXPECT_EQ(ctx.r[0], 0u) << "count 0";
}

// Entries 0 and 4 count. Entry 2 is held but already launched, and entry 6 lies past the count of
// 6.
TEST_F(WebLockTable, count_takes_held_unlaunched_entries_only) {
    entry_count(1, 6);
    hold(1, 0, enemy(0), 5);
    hold(1, 2, enemy(2), 5, 0xFF);
    hold(1, 4, enemy(4), 5);
    hold(1, 6, enemy(6), 5); // past the count
    ctx.r[4] = 1;
    run(count_web_locks_0601F442);
    EXPECT_EQ(ctx.r[0], 2u);
}

// Fills from two bytes before the flags to two bytes into the lock lists, so a clear that starts
// early or runs long destroys a guard value.
TEST_F(WebLockTable, clearing_the_flags_touches_exactly_the_48_bytes) {
    for (u32 a = kLockFlags - 2; a < kWebLocks + 2; a++)
        put_bytes(a, {0xFF});
    run(f_0601F420);
    EXPECT_EQ(get8(kLockFlags - 1), 0xFFu);
    for (u32 i = 0; i < 48; i++)
        EXPECT_EQ(get8(kLockFlags + i), 0u) << i;
    EXPECT_EQ(get16(kLockFlags + 48), 0xFFFFu);
    EXPECT_EQ(get8(kWebLocks), 0xFFu);
}

// Valid gives 0, otherwise -1. The ship's kind must still equal the kind recorded in the object,
// which detects a slot taken over by something else; the target needs a non-zero kind, a non-zero
// phase and flag 0x20. The value 0xDF sets all the other flags to show that they do not help.
TEST_F(WebLockTable, attack_object_validity_checks_ship_then_target) {
    constexpr u32 kObject = 0x0607DEF8 + 192 * 120;
    const u32 target = enemy(3);
    struct Case {
        const char* name;
        u8 ship_kind, linked, kind, phase, flags;
        u32 result;
    } cases[] = {
        {"both hold", 7, 7, 9, 1, 0x20, 0},
        {"ship slot reused", 8, 7, 9, 1, 0x20, 0xFFFFFFFF},
        {"target freed", 7, 7, 0, 1, 0x20, 0xFFFFFFFF},
        {"target not started", 7, 7, 9, 0, 0x20, 0xFFFFFFFF},
        {"target not lockable", 7, 7, 9, 1, 0xDF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kShip, {c.ship_kind});
        put32(kObject + slot::kParent, kShip);
        put_bytes(kObject + slot::kParentKind, {c.linked});
        put32(kObject + slot::kTarget, target);
        object(target, c.kind, 0, 0, 0, c.flags, c.phase);
        ctx.r[4] = kObject;
        run(f_0601F484);
        EXPECT_EQ(ctx.r[0], c.result);
    }
}

// Player 1 flies the fourth ship, yet player 0's list gets the ninth entry too. The window gives
// each player 128 bytes with 8 per entry, so player 1's ninth lies at 128 + 64.
TEST_F(WebLockTable, fourth_ship_layout_shares_eight_entries_and_adds_a_ninth) {
    roster::fourth[1] = true;
    entry_count(0, 9);
    hold(0, 3, enemy(3), 5);
    EXPECT_EQ(get8(game_entry(0, 3)), 5u);
    EXPECT_EQ(get32(game_entry(0, 3) + 4), enemy(3));
    hold(1, 8, enemy(8), 6);
    EXPECT_EQ(get8(game_entry(1, 7) + 8), 0u) << "the ninth entry lives outside the game's list";
    EXPECT_EQ(ld8(kFourthShipLocks + 128 + 64), 6u);

    ctx.r[4] = 0;
    for (u32 i = 0; i < 8; i++)
        if (i != 3) hold(0, i, enemy(i), 5);
    // The first eight entries are now held, which leaves the ninth as the first free one. It stays
    // unmarked, so the count that follows is 8.
    run(allocate_web_lock_0601F3CE);
    EXPECT_EQ(ctx.r[0], kFourthShipLocks + 64) << "the window's address for the ninth entry";
    run(count_web_locks_0601F442);
    EXPECT_EQ(ctx.r[0], 8u);
}

// At 8 bytes an entry, entry 7 starts at 56 and player 1's list at 64. Once the table word is 9,
// the same call gives an address in the window, so addresses must be worked out again after a
// layout change.
TEST_F(WebLockTable, game_layout_places_players_64_bytes_apart) {
    entry_count(0, 8);
    entry_count(1, 8);
    EXPECT_EQ(entry_address(0, 7), kWebLocks + 56);
    EXPECT_EQ(entry_address(1, 0), kWebLocks + 64);
    put16(0x0606D104, 9); // the table word alone switches the layout
    EXPECT_EQ(entry_address(1, 0), kFourthShipLocks + 128);
}

} // namespace
