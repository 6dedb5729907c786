// The homing trail shot: its launch with the game's and the fourth ship's
// values, the fourth ship's lock test and homing hook, the retraction's spark,
// the launch flash and the trail's colours, and the end of an old shot.
#include "tests/recompiled/saturn/mnk/player_weapons/lock_shots_fixture.h"

namespace {
using namespace lock_shots_test;

// Gives the shot a known table for each value it looks up, so an expected number in a test tells
// which entry was read. Tests set a phase and the shot's words by hand, call frame() once for each
// step, then read back the slot, the trail ring and the display list.
class HomingTrailShot : public LockShotsTest {
  protected:
    void SetUp() override {
        LockShotsTest::SetUp();
        for (u32 i = 0; i < 8; i++) {
            put32(kTrailShotWidths + 4 * i, 0x8000);
            // The two colour rows lie 16 bytes apart, eight halfwords each: row 0 holds 0x100 to
            // 0x107 and row 1 0x200 to 0x207. A colour read back therefore gives both its row and
            // its index.
            for (u32 v = 0; v < 2; v++)
                put16(kTrailShotColours + 16 * v + 2 * i, 0x100 * (v + 1) + i);
        }
        // Entry i holds 0x300 + i, so a spark pattern of 0x303 means that index 3 was chosen.
        for (u32 i = 0; i < 12; i++)
            put16(kTrailSparkPatterns + 2 * i, 0x300 + i);
        roster::available = true;
        roster::legacy = false;
    }
    void TearDown() override {
        // The launch test writes offsets into web_data, and roster's data outlives a test object,
        // so the bytes are zeroed before the next test can read them.
        std::memset(roster::web_data, 0, sizeof roster::web_data);
        roster::available = false;
        LockShotsTest::TearDown();
    }
    void frame() {
        ctx.r[4] = kShot;
        run(f_060205BC);
    }
    // The roster flag alone is not enough: the launch test shows that a shot with the flag but
    // another variant keeps the game's values. Callers pass 2 to get the fourth ship's behaviour.
    void fourth_ship(u32 variant) {
        roster::fourth[0] = true;
        set_word(lock_shot::kVariant, variant);
    }
};

// Runs phase 0 once for each case. The second case has the roster flag but variant 1 and must
// still get the game's level and start time. With variant 2 the start time is 7, the hit level
// follows the weapon kind (6 for kind 1, 8 for kind 4), and the offsets come from the window
// instead of the game's table.
TEST_F(HomingTrailShot, launch_takes_the_game_or_the_fourth_ship_values) {
    struct Case {
        const char* name;
        bool lock_state;
        u32 variant, kind; // the player's lock weapon kind
        u32 level, start;
        bool window_offsets;
    } cases[] = {
        {"game", false, 1, 1, 0xF9, 0x21, false},
        {"lock state, not variant 2", true, 1, 1, 0xF9, 0x21, false},
        {"fourth ship, kind 1", true, 2, 1, 6, 7, true},
        {"fourth ship, kind 4", true, 2, 4, 8, 7, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share one memory image, so the ring claim, the slot's live byte and the phase
        // go back to their state before launch. Without this the second case would not find ring 0
        // free and the index check would fail.
        put_bytes(kTrailClaims, {0});
        put_bytes(kShot, {1});
        phase(0);
        roster::fourth[0] = k.lock_state;
        set_word(lock_shot::kVariant, k.variant);
        set_word(slot::kPlayer, 1);
        put16(kAppliedState + 2, k.kind);
        set_word(lock_shot::kLaunchWord, 0x0902);
        put_bytes(kTrailShotHitLevels + 1, {0xF9});
        put16(kTrailShotStartTimes + 2, 0x21);
        // Both offset sources are filled with different numbers in every case, so a read from the
        // wrong one shows in the aim point.
        put32(kTrailShotOffsets + 24, 0x30000);
        put32(kTrailShotOffsets + 32, 0x1000);
        roster::web_data[24 + 1] = 0x05; // x 0x00050000 through the window
        roster::web_data[32 + 2] = 0x20; // z 0x00002000
        put32(kShot + slot::kPosition, 0x10000);
        frame();
        EXPECT_EQ(get8(kShot), 1u);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(word(lock_shot::kTrailIndex), 0u);
        EXPECT_EQ(get16(kShot + slot::kSprite + 4), 16u);
        EXPECT_EQ(get16(kShot + slot::kSprite + 8), 48u);
        EXPECT_EQ(get16(kShot + slot::kSprite + 6), 0xC0u);
        EXPECT_EQ(get8(kShot + lock_shot::kHitMask), 55u);
        EXPECT_EQ(get8(kShot + lock_shot::kHitLevel), k.level);
        EXPECT_EQ(word(lock_shot::kFlightTime), k.start);
        EXPECT_EQ(word(lock_shot::kHitsLeft), 8u);
        EXPECT_EQ(word(lock_shot::kHitsBase), 8u);
        // The aim point is the shot's position plus the offset: 0x10000 + 0x30000 = 0x40000 from
        // the game's table, 0x10000 + 0x50000 = 0x60000 through the window.
        EXPECT_EQ(get32(kShot + lock_shot::kAimPoint), k.window_offsets ? 0x60000u : 0x40000u);
        EXPECT_EQ(get32(kShot + lock_shot::kAimPoint + 8), kDepth + (k.window_offsets ? 0x2000 : 0x1000));
        EXPECT_EQ(get32(kShot + slot::kTarget), kTargetSlot);
        // The launch already stores the first trail point, but it puts nothing in the display
        // list.
        EXPECT_EQ(get16(kTrailCounts), 1u);
        EXPECT_EQ(listed(), 0u);
    }
}

// With no ring to claim, the launch must give up both the shot's slot and its lock entry, or the
// entry would stay held with no shot to finish it. The last claim byte is checked to show that
// another shot's ring was not taken over.
TEST_F(HomingTrailShot, launch_without_a_free_ring_removes_the_shot) {
    rings_all_taken();
    frame();
    EXPECT_EQ(get8(kShot), 0u);
    EXPECT_EQ(get8(kEntry), 0u);
    EXPECT_EQ(get8(kTrailClaims + 31), 1u);
}

// The limit is inclusive: 0x01800000 is 384.0 in 16.16, and 0x017FFFFF, the value just below it,
// keeps the target. The game's shot at the same 384.0 stays in phase 1, so the test belongs to the
// fourth ship alone.
TEST_F(HomingTrailShot, fourth_ship_lets_go_of_a_target_beyond_y_384) {
    struct Case {
        bool fourth;
        u32 target_y;
        u32 phase;
    } cases[] = {{false, 0x01800000, 1}, {true, 0x017FFFFF, 1}, {true, 0x01800000, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.fourth << " " << k.target_y);
        ring(6, 6);
        put_bytes(kEntry, {0x42});
        // The fourth ship's path needs the address of the lock it holds, since letting go moves
        // the shot to phase 3 and also zeroes that entry's first byte.
        put32(kShot + lock_shot::kWebLockEntry, kEntry);
        phase(1);
        roster::fourth[0] = k.fourth;
        set_word(lock_shot::kVariant, 2);
        set_word(lock_shot::kFlightTime, 40);
        put32(kTargetSlot + slot::kPosition + 4, k.target_y);
        frame();
        EXPECT_EQ(phase(), k.phase);
        EXPECT_EQ(get8(kEntry), k.phase == 3 ? 0u : 0x42u);
    }
}

// One frame takes the flight time from 149 to 150. From there the game's shot gets spawn index
// 0x44B6 and makes no hit entry, while the fourth ship's shot keeps index 0 and still makes one.
TEST_F(HomingTrailShot, late_homing_stops_the_game_shots_hits_but_not_the_fourth_ships) {
    struct Case {
        bool fourth;
        u32 spawn_index;
        size_t hit_entries;
    } cases[] = {{false, 0x44B6, 0}, {true, 0, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fourth);
        g_calls.clear();
        ring(6, 6);
        phase(1);
        // The flag is only ever switched on in this loop, so the game's case has to come first.
        if (k.fourth) fourth_ship(2);
        set_word(lock_shot::kFlightTime, 149);
        set_word(lock_shot::kHitsLeft, 8);
        set_word(lock_shot::kHitsBase, 8);
        frame();
        EXPECT_EQ(word(lock_shot::kFlightTime), 150u);
        EXPECT_EQ(word(lock_shot::kSpawnIndex), k.spawn_index);
        EXPECT_EQ(calls_to(weapon_entry::kHitEntry).size(), k.hit_entries);
        // Both kinds still add a trail point in this frame, 6 becoming 7; only the hits differ.
        EXPECT_EQ(get16(kTrailCounts + 2 * kRing), 7u);
    }
}

// The cut grows by 2 each frame and the shot lives while the trail count is above it. The first
// frame ends at a cut of 2 against 5 points, so the shot stays; the second starts at 3, reaches 5
// and removes it.
TEST_F(HomingTrailShot, retraction_shows_a_spark_then_removes_the_shot) {
    ring(5, 5);
    phase(4);
    set_word(lock_shot::kHitsLeft, 7);
    set_word(lock_shot::kHitsBase, 8);
    set_word(lock_shot::kFlightTime, 27);
    put32(kShot + slot::kVelocity, 0x123);
    put32(kShot + slot::kVelocity + 4, 0x456);
    put32(kShot + slot::kPosition + 4, 0x9000);
    g_direction = 0x22;
    frame();
    EXPECT_EQ(word(lock_shot::kTrailCut), 2u);
    const auto rem = calls_to(lock_shot_entry::kUnsignedRemainder);
    ASSERT_EQ(rem.size(), 1u);
    // The remainder routine takes the dividend in r1 and the divisor in r0. 27 modulo the 12
    // patterns is 3, which gives the 0x303 checked below.
    EXPECT_EQ(rem[0].r1, 27u);
    EXPECT_EQ(rem[0].r0, 12u);
    const u32 spark = pool_record(0);
    ASSERT_EQ(listed(0), spark);
    EXPECT_EQ(get8(spark + 1), 11u);
    EXPECT_EQ(get16(spark + 4), 0x303u);
    EXPECT_EQ(get16(spark + 6), 0x80u);
    EXPECT_EQ(get16(spark + 8), 0u);
    EXPECT_EQ(get16(spark + 16), 16u);
    EXPECT_EQ(get32(spark + 40), 0x9000u);
    // The direction 0x22 goes into the high byte of the angle halfword. It is worked out from the
    // shot's x and y velocity, passed in r4 and r5.
    EXPECT_EQ(get16(spark + 78), 0x2200u);
    EXPECT_EQ(get16(spark + 82), 0x300u);
    EXPECT_EQ(get32(spark + 92), kCommonPatternTable);
    const auto dir = calls_to(weapon_entry::kDirection);
    ASSERT_EQ(dir.size(), 1u);
    EXPECT_EQ(dir[0].r4, 0x123u);
    EXPECT_EQ(dir[0].r5, 0x456u);
    EXPECT_EQ(get8(kShot), 1u);

    // Both counts go back to zero so that the second frame's entries are not mixed with the first
    // frame's spark.
    put16(kDisplayListCount, 0);
    put16(kPartPoolCount, 0);
    set_word(lock_shot::kTrailCut, 3);
    frame();
    EXPECT_TRUE(released()) << "a count of 5 is not above the cut of 5";
    EXPECT_EQ(listed(), 0u);
}

// A trail of 3 points has one segment, 6 points two and 32 points eight. The flash adds one more
// list entry while the ring is not yet full, so 6 points list 3 entries and 32 points list 8.
TEST_F(HomingTrailShot, launch_flash_and_trail_colours) {
    struct Case {
        const char* name;
        u32 count;
        bool fourth;
        u32 flash_from, flash_to; // ring slots, or 99 for the shot
        u32 listed;
        u32 own_colour, second_colour;
    } cases[] = {
        {"short trail", 3, false, 99, 0, 2, 0x100, 0},
        {"two segments", 6, false, 0, 4, 3, 0x100, 0x101},
        {"two segments, fourth ship", 6, true, 0, 4, 3, 0x78F0, 0x78F1},
        {"full ring, fourth ship", 32, true, 0, 0, 8, 0x78F0, 0x78F1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_calls.clear();
        ring(k.count, k.count & 31);
        // The flash pattern is looked up by the trail count. For 32 the index wraps to 0 and a
        // pattern is still present there, so the missing flash comes from the full ring and not
        // from an empty table entry.
        put16(kLaunchFlashPatterns + 2 * (k.count & 31), 0x77);
        phase(4);
        roster::fourth[0] = k.fourth;
        set_word(lock_shot::kVariant, k.fourth ? 2 : 0);
        put32(kShot + slot::kPosition, 0x50000);
        put16(kDisplayListCount, 0);
        put16(kPartPoolCount, 0);
        g_direction = 0x20;
        frame();
        ASSERT_EQ(listed(), k.listed);
        EXPECT_EQ(get16(kShot + slot::kSprite + 8), k.own_colour);
        const bool flash = k.count < 32;
        if (flash) {
            const u32 f = listed(0);
            EXPECT_EQ(f, pool_record(0));
            EXPECT_EQ(get16(f + 4), 0x77u);
            EXPECT_EQ(get16(f + 8), 48u);
            // 0x20 - 0x60 wraps to 0xC0 in a byte, hence 0xC000.
            EXPECT_EQ(get16(f + 78), 0xC000u) << "the direction's high byte less 0x60";
            EXPECT_EQ(get16(f + 82), 0x180u);
            const u32 from_x = k.flash_from == 99 ? 0x50000 : 0x10000 * k.flash_from;
            EXPECT_EQ(get32(f + 36), from_x);
            const auto dir = calls_to(weapon_entry::kDirection);
            ASSERT_EQ(dir.size(), 1u);
            // The flash points from its start to a ring slot, and slot n lies at x = n units. For
            // the short trail that is 0 - 0x50000, which wraps as u32 just as the register does;
            // for 6 points it is 0x40000 - 0.
            EXPECT_EQ(dir[0].r4, 0x10000 * k.flash_to - from_x);
        }
        EXPECT_EQ(listed(flash ? 1 : 0), kShot + slot::kSprite);
        // The flash goes into the list before the segments, so each segment's index moves up by
        // one when there is a flash.
        if (k.second_colour != 0) { EXPECT_EQ(get16(listed(flash ? 2 : 1) + 8), k.second_colour); }
        if (k.count == 32) { EXPECT_EQ(get16(listed(7) + 8), 0x78F7u); }
        put16(kLaunchFlashPatterns + 2 * (k.count & 31), 0);
    }
}

// Calls the placement routine directly, with the start point in r5, the end point in r6 and the
// pattern in r7. At a pool count of 128 it must return before it asks for a direction or touches
// the display list.
TEST_F(HomingTrailShot, flash_placement_needs_a_pool_record) {
    put16(kPartPoolCount, 128);
    ctx.r[4] = kShot;
    ctx.r[5] = trail_point(kRing, 0);
    ctx.r[6] = trail_point(kRing, 4);
    ctx.r[7] = 0x77;
    run(f_06020544);
    EXPECT_EQ(listed(), 0u);
    EXPECT_TRUE(calls_to(weapon_entry::kDirection).empty());
}

// The limit is strict: a flight time of 600 stays and 601 ends. Shot and trail stand at x 256.0,
// off the screen.
TEST_F(HomingTrailShot, an_old_shot_ends_off_screen_after_600_frames) {
    for (u32 flight : {600u, 601u}) {
        SCOPED_TRACE(flight);
        ring(12, 12, 0x01000000);
        // The slot and the lock entry are made live again in each pass, because an ended shot
        // gives them up.
        put_bytes(kShot, {1});
        put_bytes(kEntry, {0x42});
        put32(kShot + slot::kPosition, 0x01000000);
        phase(4);
        set_word(lock_shot::kFlightTime, flight);
        put16(kDisplayListCount, 0);
        put16(kPartPoolCount, 0);
        frame();
        EXPECT_EQ(released(), flight == 601);
    }
}

} // namespace
