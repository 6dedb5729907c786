// Keeping the web locks: the aim direction, the lock flags, the count of
// entries naming an object, the refresh of held locks and the search for a
// new target. The acceptance test runs for real, in state 1 (a circle of the
// given range about the ship).
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

constexpr u32 kUnit = 0x10000;

class LockSearch : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        for (u32 a = 0; a < 320; a++)
            put16(kDirectionXTable + 2 * a, u16(a * 3 + 1));
        object(kShip, 3, 0, 0, 0);
        player(1);
    }
    // An enemy d units from the ship along x.
    void enemy_at(u32 i, u8 kind, u32 d, u8 flags = slot::kLockable, u8 phase = 1) {
        object(enemy(i), kind, d * kUnit, 0, 0, flags, phase);
    }
    void refresh(u32 range) {
        ctx.r[4] = kShip;
        ctx.r[5] = 1;
        ctx.r[6] = 0;
        ctx.r[7] = range;
        run(f_0601E914);
        EXPECT_EQ(ctx.r[0], 0u);
    }
    u32 search(u32 range) {
        ctx.r[4] = kShip;
        ctx.r[5] = 1;
        ctx.r[6] = 0;
        ctx.r[7] = range;
        run(f_0601E530);
        return ctx.r[0];
    }
};

TEST_F(LockSearch, aim_direction_takes_the_high_byte_of_the_heading) {
    struct Case {
        u32 heading, index;
    } cases[] = {{0x01FF, 1}, {0xFF00, 255}, {0x123400FF, 0}};
    for (const Case& c : cases) {
        ctx.r[4] = c.heading;
        run(f_0601E82A);
        EXPECT_EQ(get32(kWebDirection), (c.index * 3 + 1) << 14);
        EXPECT_EQ(get32(kWebDirection + 4), 0 - (((c.index + 64) * 3 + 1) << 14));
        EXPECT_EQ(get32(kWebDirection + 8), 0u);
    }
}

TEST_F(LockSearch, lock_flag_of_a_slot_and_the_count_of_entries_naming_it) {
    ctx.r[4] = enemy(5);
    run(f_0601E856);
    EXPECT_EQ(get8(kLockFlags + 5), 0xFFu);
    EXPECT_EQ(get8(kLockFlags + 4), 0u);

    put_bytes(enemy(5), {9});
    entry_count(0, 4);
    entry_count(1, 4);
    hold(0, 0, enemy(5), 9);
    hold(0, 3, enemy(5), 9);
    hold(0, 1, enemy(5), 8); // another kind
    hold(1, 2, enemy(5), 9);
    hold(1, 1, enemy(6), 9);
    struct Case {
        u8 present0, present1;
        u32 count;
    } cases[] = {{1, 1, 3}, {1, 0, 2}, {0, 1, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        put_bytes(kPlayerPresent, {c.present0, c.present1});
        ctx.r[4] = enemy(5);
        run(f_0601E872);
        EXPECT_EQ(ctx.r[0], c.count);
    }
}

TEST_F(LockSearch, refresh_drops_stale_targets_and_counts_rejections) {
    put16(kWebAimAngle + 2, 0x0300);
    entry_count(1, 7);
    enemy_at(0, 9, 5);
    enemy_at(1, 9, 5);
    enemy_at(2, 9, 50);
    enemy_at(3, 9, 50);
    enemy_at(4, 9, 5, 0x00);
    enemy_at(5, 9, 5);
    hold(1, 0, enemy(0), 8);              // slot now holds another kind
    hold(1, 1, enemy(1), 9, 0xFF, 0, 30); // inside: counter back to 0, launched too
    hold(1, 2, enemy(2), 9, 0, 0, 239);   // outside: kept at 240
    hold(1, 3, enemy(3), 9, 0, 0, 240);   // outside: the 241st drops it
    hold(1, 4, enemy(4), 9);              // lost its lockable bit
    // entry 5 free, entry 6 held again after it
    hold(1, 6, enemy(5), 9, 0, 0, 3);
    refresh(10);
    EXPECT_EQ(get32(kWebDirection), (3 * 3 + 1u) << 14);
    struct Expect {
        u32 i;
        u8 tag, outside;
    } expect[] = {{0, 0, 0}, {1, 9, 0}, {2, 9, 240}, {3, 0, 241}, {4, 0, 0}, {5, 0, 0}, {6, 9, 0}};
    for (const Expect& e : expect) {
        SCOPED_TRACE(e.i);
        EXPECT_EQ(get8(game_entry(1, e.i)), e.tag);
        EXPECT_EQ(get8(game_entry(1, e.i) + 3), e.outside);
    }
    for (u32 i = 0; i < 6; i++)
        EXPECT_EQ(get8(kLockFlags + i), 0xFFu) << "every visited target flagged, dropped ones too: " << i;
    EXPECT_EQ(get8(kLockFlags + 6), 0u);
}

TEST_F(LockSearch, refresh_with_no_entries_only_sets_the_direction) {
    put16(kWebAimAngle + 2, 0x0500);
    entry_count(1, 0);
    hold(1, 0, enemy(0), 9);
    refresh(10);
    EXPECT_EQ(get32(kWebDirection), (5 * 3 + 1u) << 14);
    EXPECT_EQ(get8(kLockFlags), 0u);
}

TEST_F(LockSearch, refresh_reaches_the_fourth_ships_ninth_entry) {
    roster::fourth[1] = true;
    entry_count(1, 9);
    enemy_at(7, 9, 50);
    hold(1, 8, enemy(7), 9, 0, 0, 240);
    refresh(10);
    EXPECT_EQ(ld8(entry_address(1, 8)), 0u);
    EXPECT_EQ(get8(kLockFlags + 7), 0xFFu);
}

TEST_F(LockSearch, search_takes_the_lowest_qualifying_unflagged_slot) {
    enemy_at(3, 9, 50); // out of range
    enemy_at(4, 9, 5);  // flagged
    put_bytes(kLockFlags + 4, {0xFF});
    enemy_at(5, 9, 5, slot::kLockable, 0); // not started
    enemy_at(6, 9, 5, 0x10);               // not a lock target
    enemy_at(7, 0, 5);                     // free
    enemy_at(9, 9, 8);
    enemy_at(10, 9, 2); // nearer, but later
    EXPECT_EQ(search(10), enemy(9));
    put_bytes(kLockFlags + 9, {0xFF});
    EXPECT_EQ(search(10), enemy(10));
    put_bytes(kLockFlags + 10, {0xFF});
    EXPECT_EQ(search(10), 0u);
}

TEST_F(LockSearch, search_sets_the_direction_even_when_nothing_qualifies) {
    put16(kWebAimAngle + 2, 0x0700);
    EXPECT_EQ(search(10), 0u);
    EXPECT_EQ(get32(kWebDirection), (7 * 3 + 1u) << 14);
    object(kObjectTable + 192 * 207, 9, 0, 0, 0); // below the enemy slots
    EXPECT_EQ(search(10), 0u);
}

} // namespace
