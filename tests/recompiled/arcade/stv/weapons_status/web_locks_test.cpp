// The web-lock table's walks, the candidate test, the target scans and the
// upkeep of held locks.
#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

// Exercises the web-lock table: walking and counting entries, testing an enemy as a candidate,
// scanning for new targets and keeping or dropping held ones. WebLocks sets capacities and
// entries, Candidates adds a ship with a cone axis, and Scans and Upkeep build on that. Three
// things are tied together: entries name a target and its kind byte, lock bytes mark enemies as
// taken for the scan, and the aim angle sets the direction used by the cone test.
constexpr u32 kShip = 0x0607B9C0 + 0xC0 * 10;

class WebLocks : public WeaponsTest {
  protected:
    void capacity(u32 p, u32 n) {
        put16(kLockCapacity + 2 * p, n);
    }
    // A nonzero kind byte is what makes an entry count as in use.
    void use(u32 p, u32 i, u8 kind = 7, u8 fired = 0) {
        put8(entry_at(p, i), kind);
        put8(entry_at(p, i) + entry::kFired, fired);
    }
};

// The search starts one past the given entry, wraps at the capacity and tries the given entry
// last, so a lone entry 2 finds itself. Starting after 0xFFFFFFFF begins at entry 0. With nothing
// in use or a capacity of 0 the answer is 0xFFFFFFFF.
TEST_F(WebLocks, next_entry_in_use_wraps_and_finds_itself_again) {
    struct Case {
        std::vector<u32> in_use;
        u32 after, capacity, r0;
    };
    const Case cases[] = {
        {{2, 5}, 2, 8, 5},          {{2, 5}, 5, 8, 2}, {{2, 5}, 0xFFFFFFFF, 8, 2},
        {{2, 5}, 7, 8, 2},          {{2}, 2, 8, 2},    {{2, 5}, 2, 0, 0xFFFFFFFF},
        {{}, 3, 8, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        // Wipes the capacity and the entries of the previous case, so both are set after it.
        std::memset(g_wram_h, 0, kWorkRamSize);
        capacity(1, c.capacity);
        for (u32 i : c.in_use)
            use(1, i);
        mark_saved();
        ctx.r[4] = 1;
        ctx.r[5] = c.after;
        run(f_0601C2C8);
        EXPECT_EQ(ctx.r[0], c.r0) << c.after;
        expect_saved();
    }
}

TEST_F(WebLocks, free_entry_and_unfired_count_read_only_below_the_capacity) {
    capacity(0, 4);
    use(0, 0);
    use(0, 1, 7, 0xFF);
    use(0, 3);
    put8(entry_at(0, 2) + entry::kFired, 0); // free, never counted
    ctx.r[4] = 0;
    run(f_0601C33A);
    // The free entry comes back as an address, and as 0 when there is none.
    EXPECT_EQ(ctx.r[0], entry_at(0, 2));
    ctx.r[4] = 0;
    run(f_0601C3AE);
    // Entries 0 and 3 count; entry 1 has fired and entry 2 is free.
    EXPECT_EQ(ctx.r[0], 2u);
    use(0, 2);
    use(0, 4); // beyond the capacity
    ctx.r[4] = 0;
    run(f_0601C33A);
    // Entries 5 to 7 are still free but lie beyond the capacity of 4, so they are not offered.
    EXPECT_EQ(ctx.r[0], 0u);
    capacity(0, 0);
    ctx.r[4] = 0;
    run(f_0601C3AE);
    EXPECT_EQ(ctx.r[0], 0u);
}

// With a fourth ship in play the returned addresses are in the window at 0x41000000, where player
// index 1 starts at 0x80.
TEST_F(WebLocks, entries_move_to_the_extension_window_with_the_lock_state) {
    roster::fourth[1] = true;
    capacity(1, 9);
    ctx.r[4] = 1;
    run(f_0601C33A);
    EXPECT_EQ(ctx.r[0], 0x41000080u);
    // use() writes to work RAM, yet the search through the window must see these entries as taken.
    for (u32 i = 0; i < 8; i++)
        use(1, i);
    ctx.r[4] = 1;
    run(f_0601C33A);
    EXPECT_EQ(ctx.r[0], 0x410000C0u); // the ninth entry, held by the runtime
}

TEST_F(WebLocks, lock_bytes_clear_exactly_their_48_bytes) {
    // One byte more on either side is filled, to show a clear that misses its bounds.
    for (u32 a = kLockBytes - 1; a <= kLockBytes + kLockByteCount; a++)
        put8(a, 0xFF);
    // r0 has to come through unchanged, so it gets a recognizable value.
    ctx.r[0] = 0x1234;
    run(f_0601C38C);
    EXPECT_EQ(get8(kLockBytes - 1), 0xFFu);
    EXPECT_EQ(get8(kLockBytes + kLockByteCount), 0xFFu);
    for (u32 i = 0; i < kLockByteCount; i++)
        EXPECT_EQ(get8(kLockBytes + i), 0u);
    EXPECT_EQ(ctx.r[0], 0x1234u);
}

TEST_F(WebLocks, shot_target_check_needs_the_owner_and_a_lockable_target) {
    constexpr u32 kShot = 0x0607B9C0 + 0xC0 * 300;
    struct Case {
        u8 owner_kind, serial, kind, phase, flags;
        u32 r0;
    };
    // The first case passes; the others break one condition apiece. The owner's kind byte must
    // equal the one stored in the shot, the target's kind and phase must be nonzero, and bit 0x20
    // must be set: 0xDF has every bit but that one.
    const Case cases[] = {
        {3, 3, 7, 1, 0x20, 0},          {0, 3, 7, 1, 0x20, 0xFFFFFFFF}, {4, 3, 7, 1, 0x20, 0xFFFFFFFF},
        {3, 3, 0, 1, 0x20, 0xFFFFFFFF}, {3, 3, 7, 0, 0x20, 0xFFFFFFFF}, {3, 3, 7, 1, 0xDF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        put32(kShot + object::kParent, kShip);
        put8(kShip, c.owner_kind);
        put8(kShot + slot::kOwnerKind, c.serial);
        put32(kShot + slot::kTarget, enemy(4));
        put8(enemy(4), c.kind);
        put8(enemy(4) + object::kPhase, c.phase);
        put8(enemy(4) + slot::kFlags, c.flags);
        ctx.r[4] = kShot;
        run(f_0601C3F0);
        EXPECT_EQ(ctx.r[0], c.r0) << int(c.owner_kind) << " " << int(c.kind) << " " << int(c.phase);
    }
}

class Candidates : public WebLocks {
  protected:
    void SetUp() override {
        WebLocks::SetUp();
        put_point(kShip + slot::kPosition, 0, 0x00640000, 0);
        // The cone's axis up the screen (-y), 64 units long as the
        // direction tables make it.
        put_point(kLockDirection, 0, 0xFFC00000, 0);
    }
    // The range is a fifth argument and goes on the stack. The routine must leave r15 as it found
    // it, and the caller then removes the 4 bytes.
    u32 test(u32 e, u32 kind, u32 half_angle, u32 range) {
        push(ctx, range);
        mark_saved();
        ctx.r[4] = kShip;
        ctx.r[5] = e;
        ctx.r[6] = kind;
        ctx.r[7] = half_angle;
        const u32 sp = ctx.r[15];
        run(f_0601BB32);
        EXPECT_EQ(ctx.r[15], sp);
        ctx.r[15] += 4;
        return ctx.r[0];
    }
};

TEST_F(Candidates, conditions_by_weapon_kind) {
    // Enemy at (x, y) whole units, z 16.16; ship at (0, 100, 0).
    struct Case {
        i32 x, y;
        u32 z, kind, half_angle, range, r0;
    };
    // Kind 1 looks at distance alone. Kinds 0, 3 and 5 use the given half angle: the enemy at (30,
    // 60) is offset by (30, -40), so the cosine is 40 / 50 = 0.8, or 36.9 degrees, inside 40 but
    // outside 30. Kinds 2 and 4 accept 82.9 degrees whether 0 or 500 is passed. Kind 6 is refused.
    const Case cases[] = {
        {0, 50, 0, 1, 0, 51, 0},                   // distance 50 < 51
        {0, 50, 0, 1, 0, 50, 0xFFFFFFFF},          // equal distance fails
        {0, 51, 0, 1, 0, 50, 0},                   // one nearer passes
        {0, 50, 0, 1, 0, 0, 0xFFFFFFFF},           // range 0 rejects all
        {0, 100, 0, 0, 40, 500, 0xFFFFFFFF},       // y equal: kinds 0, 5 reject
        {0, 100, 0, 5, 40, 500, 0xFFFFFFFF},
        {30, 60, 0, 0, 40, 500, 0},                // 36.9 degrees off the axis
        {30, 60, 0, 0, 30, 500, 0xFFFFFFFF},
        {30, 60, 0, 3, 40, 500, 0},
        {0, 100, 0, 3, 40, 500, 0},                // on the ship: the cosine overflows high
        {0, 150, 0, 3, 177, 500, 0xFFFFFFFF},      // behind: beyond 178 degrees
        {0, 150, 0, 3, 0xFFFF, 500, 0xFFFFFFFF},   // 65535 acts as 178
        {80, 90, 0, 2, 0, 500, 0},                 // 82.9 degrees, inside 88
        {80, 90, 0, 4, 500, 500, 0},
        {80, 101, 0, 2, 0, 500, 0xFFFFFFFF},       // beyond 90 degrees
        {0, 100, 0x00200000, 1, 0, 1, 0},          // z halved: distance 0... see below
        {0, 50, 0, 6, 0, 500, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        const u32 e = enemy(3);
        put_point(e + slot::kPosition, u32(c.x) << 16, u32(c.y) << 16, c.z);
        // The enemy's depth is halved before the comparison: 0x00200000 becomes 0x00100000, the
        // ship's own depth in that case, so the distance is 0 and a range of 1 is enough.
        put_point(kShip + slot::kPosition, 0, 0x00640000, c.z == 0x00200000 ? 0x00100000 : 0);
        g_calls.clear();
        EXPECT_EQ(test(e, c.kind, c.half_angle, c.range), c.r0) << c.x << "," << c.y << " kind " << c.kind;
    }
}

TEST_F(Candidates, range_comes_from_the_low_halfword_and_equal_distance_fails) {
    const u32 e = enemy(0);
    put_point(e + slot::kPosition, 0, 0x00320000, 0); // 50 units from the ship
    EXPECT_EQ(test(e, 1, 0, 50), 0xFFFFFFFFu);
    EXPECT_EQ(test(e, 1, 0, 51), 0u);
    // Only 0x0033 = 51 is taken as the range, one more than the distance of 50.
    EXPECT_EQ(test(e, 1, 0, 0xFFFF0033), 0u);
}

class Scans : public Candidates {};

TEST_F(Scans, first_new_target_is_the_lowest_free_candidate) {
    put16(p_stv::kAimAngle, 0x8000);
    make_lockable(enemy(2));
    make_lockable(enemy(5));
    make_lockable(enemy(9));
    // Must come after make_lockable, which sets the phase to 1. With phase 0 this enemy does not
    // qualify.
    put8(enemy(9) + object::kPhase, 0);
    put_point(enemy(2) + slot::kPosition, 0, 0x00500000, 0);
    put_point(enemy(5) + slot::kPosition, 0, 0x00500000, 0);
    put_point(enemy(9) + slot::kPosition, 0, 0x00500000, 0);
    // Enemy 2 would be found first; its lock byte marks it as taken, so the scan goes on to enemy
    // 5.
    put8(kLockBytes + 2, 0xFF);
    std::vector<u32> tested;
    mark_saved();
    ctx.r[4] = kShip;
    ctx.r[5] = 1;
    ctx.r[6] = 0;
    ctx.r[7] = 100;
    run(f_0601B9F0);
    EXPECT_EQ(ctx.r[0], enemy(5));
    expect_saved();
    // The direction table entry 0x80 set lock_direction.
    EXPECT_EQ(get32(kLockDirection + 8), 0u);
}

TEST_F(Scans, all_lock_bytes_set_still_refresh_the_direction) {
    put16(p_stv::kDirectionXTable + 2 * 0x12, 0x0100);
    put16(p_stv::kDirectionYTable + 2 * 0x12, 0xFF00);
    // The high byte of the angle, 0x12, is the table index. Table values are scaled by 0x4000 and
    // y changes sign: x 0x0100 gives 0x00400000, and y 0xFF00, which is -256, gives 0x00400000
    // too.
    put16(p_stv::kAimAngle, 0x12FF);
    for (u32 i = 0; i < kLockByteCount; i++) {
        put8(kLockBytes + i, 1);
        make_lockable(enemy(i));
    }
    ctx.r[4] = kShip;
    ctx.r[5] = 1;
    ctx.r[7] = 100;
    run(f_0601B9F0);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(kLockDirection), 0x00400000u);
    EXPECT_EQ(get32(kLockDirection + 4), 0x00400000u);
}

// Start numbers are object slots, and enemy i is slot 208 + i. The scan tries 48 slots, going from
// 255 back to 208: from 230, which is enemy 22, it meets enemy 30 before enemy 10. An enemy
// qualifies when its depth is below 0x00100000.
TEST_F(Scans, homing_target_scans_circularly_from_the_start_slot) {
    constexpr u32 kObject = 0x0607B9C0 + 0xC0 * 20;
    struct Case {
        u32 start;
        std::vector<u32> lockable;
        u32 z, found;
    };
    const Case cases[] = {
        {255, {0, 47}, 0, 47},          // 255 first
        {255, {0, 3}, 0, 0},            // then from 208
        {208, {47, 10}, 0, 10},
        {230, {10, 30}, 0x000FFFFF, 30},
        {230, {22, 30}, 0x00100000, 0xFF}, // exactly 16.0 deep: none
        {256, {48}, 0, 48},             // the start slot is tested whatever it is
        {200, {40}, 0, 0xFF},           // 200-247: slot 248 is never reached
    };
    for (const Case& c : cases) {
        std::memset(g_wram_h, 0, kWorkRamSize);
        for (u32 i : c.lockable) {
            // The kind byte differs for each enemy, so the byte copied into the object shows which
            // one was taken.
            make_lockable(enemy(i), u8(0x40 + i));
            put32(enemy(i) + slot::kPosition + 8, c.z);
        }
        // Recognizable values, since a scan without a result must leave the object's target and
        // kind as they were.
        put32(kObject + slot::kTarget, 0x1234);
        put8(kObject + slot::kOwnerKind, 0x56);
        mark_saved();
        ctx.r[4] = kObject;
        ctx.r[5] = c.start;
        run(f_0601BA72);
        expect_saved();
        if (c.found == 0xFF) {
            EXPECT_EQ(ctx.r[0], 0u);
            EXPECT_EQ(get32(kObject + slot::kTarget), 0x1234u);
            EXPECT_EQ(get8(kObject + slot::kOwnerKind), 0x56u);
        } else {
            EXPECT_EQ(ctx.r[0], enemy(c.found)) << c.start;
            EXPECT_EQ(get32(kObject + slot::kTarget), enemy(c.found));
            EXPECT_EQ(get8(kObject + slot::kOwnerKind), 0x40 + c.found);
        }
    }
}

class Upkeep : public Candidates {
  protected:
    // Runs one upkeep pass for player p. The default kind 1 tests by distance alone, so a test
    // decides through positions whether a target passes.
    void pass(u32 p, u32 kind = 1, u32 range = 500) {
        put32(p_stv::kCurrentPlayer, p);
        mark_saved();
        ctx.r[4] = kShip;
        ctx.r[5] = kind;
        ctx.r[6] = 0;
        ctx.r[7] = range;
        run(f_0601BDD4);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 0u);
    }
    void hold(u32 p, u32 i, u32 e, u8 kind, u8 misses = 0) {
        put8(entry_at(p, i), kind);
        put8(entry_at(p, i) + entry::kMisses, misses);
        put32(entry_at(p, i) + entry::kTarget, e);
    }
};

// A target that passes resets the miss count, here from 9 to 0. A failing one raises it: 239
// becomes 240 and the entry stays, 240 becomes 241 and the entry is freed with the count left in
// place. A changed kind byte in the target's slot frees the entry at once.
TEST_F(Upkeep, held_targets_are_kept_dropped_and_always_marked) {
    capacity(1, 4);
    make_lockable(enemy(1), 7); // stays: passes the test
    put_point(enemy(1) + slot::kPosition, 0, 0x00500000, 0);
    hold(1, 0, enemy(1), 7, 9);
    make_lockable(enemy(2), 8); // another kind now in the slot
    hold(1, 1, enemy(2), 7);
    make_lockable(enemy(3), 7); // out of range, 240th failure
    put_point(enemy(3) + slot::kPosition, 0x7FFF0000, 0, 0);
    hold(1, 2, enemy(3), 7, 239);
    make_lockable(enemy(4), 7); // 241st failure
    put_point(enemy(4) + slot::kPosition, 0x7FFF0000, 0, 0);
    hold(1, 3, enemy(4), 7, 240);
    // Entry 4 is in use but past the capacity of 4, so enemy 5 must not be marked.
    put32(entry_at(1, 4) + entry::kTarget, enemy(5)); // beyond the capacity
    put8(entry_at(1, 4), 7);
    pass(1);
    EXPECT_EQ(get8(entry_at(1, 0)), 7u);
    EXPECT_EQ(get8(entry_at(1, 0) + entry::kMisses), 0u);
    EXPECT_EQ(get8(entry_at(1, 1)), 0u);
    EXPECT_EQ(get8(entry_at(1, 2)), 7u);
    EXPECT_EQ(get8(entry_at(1, 2) + entry::kMisses), 240u);
    EXPECT_EQ(get8(entry_at(1, 3)), 0u);
    EXPECT_EQ(get8(entry_at(1, 3) + entry::kMisses), 241u);
    // Enemies 2 and 4 were dropped in this pass and are marked all the same. As the scan skips
    // marked enemies, they cannot be taken as new while the bytes stand.
    for (u32 i = 1; i <= 4; i++)
        EXPECT_EQ(get8(kLockBytes + i), 0xFFu) << i;
    EXPECT_EQ(get8(kLockBytes + 5), 0u);
}

TEST_F(Upkeep, no_capacity_examines_nothing_but_sets_the_direction) {
    put16(p_stv::kDirectionXTable + 2 * 0xFF, 0x0080);
    put16(p_stv::kAimAngle, 0xFFFF);
    capacity(0, 0);
    hold(0, 0, enemy(1), 7);
    pass(0);
    // The direction is set before or apart from any entry: index 0xFF holds 0x0080, and 0x0080 x
    // 0x4000 = 0x00200000.
    EXPECT_EQ(get32(kLockDirection), 0x00200000u);
    EXPECT_EQ(get8(kLockBytes + 1), 0u);
}

TEST_F(Upkeep, lock_count_over_both_players_in_play) {
    const u32 e = enemy(6);
    make_lockable(e, 9);
    capacity(0, 2);
    capacity(1, 8);
    hold(0, 1, e, 9);
    hold(1, 0, e, 9);
    // Index 7 is the last entry below player 1's capacity of 8, so the count must reach the end.
    hold(1, 7, e, 9);
    hold(1, 3, e, 8); // another kind byte
    put8(kPresence, 1);
    put8(kPresence + 1, 1);
    mark_saved();
    ctx.r[4] = e;
    run(f_0601BD32);
    EXPECT_EQ(ctx.r[0], 3u);
    expect_saved();
    // Without player 1's presence its two entries drop out, leaving the one of player 0.
    put8(kPresence + 1, 0);
    ctx.r[4] = e;
    run(f_0601BD32);
    EXPECT_EQ(ctx.r[0], 1u);
    // A freed entry still naming a freed object counts.
    put8(e, 0);
    put8(entry_at(0, 0), 0);
    put32(entry_at(0, 0) + entry::kTarget, e);
    put8(entry_at(0, 1), 0);
    ctx.r[4] = e;
    run(f_0601BD32);
    EXPECT_EQ(ctx.r[0], 2u);
}

// The slot's address is turned back into its index, 47, by dividing its distance from the first
// enemy by the slot size.
TEST_F(Upkeep, mark_held_divides_by_the_slot_size) {
    ctx.r[4] = enemy(47);
    run(f_0601BD16);
    EXPECT_EQ(get8(kLockBytes + 47), 0xFFu);
    EXPECT_EQ(ctx.r[15], kStack);
}

} // namespace
} // namespace stv_test

namespace stv_test {
namespace {

// Outside combat every call and every taken backward branch counts one poll
// tick; in combat the master's branches count nothing (only the estimate of
// the words is charged), but with fast combat one tick per 15.
TEST_F(WebLocks, time_is_charged_at_calls_and_loop_branches) {
    struct Case {
        Flags flags;
        i32 ticks;
    };
    for (const Case& c : {Case{{}, 16}, Case{{1, 0}, 0}}) {
        set(c.flags);
        // Refilled before each run, so that one case's charge does not carry into the next.
        ctx.poll_budget = kBudget;
        run(f_0601C38C);
        if (c.flags.combat)
            EXPECT_TRUE(only_the_estimate());
        else
            EXPECT_EQ(ticks(), c.ticks);
    }
    // The scan: the cone axis call and one branch per enemy slot.
    set({});
    ctx.poll_budget = kBudget;
    ctx.r[4] = kShip;
    run(f_0601B9F0);
    // One tick for the axis call and 48 for the slots. No enemy has been made lockable, so no
    // candidate test adds a call.
    EXPECT_EQ(ticks(), 1 + 48);
}

} // namespace
} // namespace stv_test
