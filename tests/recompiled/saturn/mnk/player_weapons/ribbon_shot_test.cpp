// The ribbon lock shot: its launch frame, the ribbon's segments by the number
// of points shown, the retraction, the off-screen end of an old shot, the
// break-off, and a flight frame's hit note and hit entry.
#include "tests/recompiled/saturn/mnk/player_weapons/lock_shots_fixture.h"

namespace {
using namespace lock_shots_test;

// Each test prepares a shot slot and its ring of trail points, runs the shot's routine for one
// frame, and checks the slot, the ring and the display list. The phase word picks the part of the
// routine under test: a launch leaves phase 1, a lost target turns phase 1 into 3, and the
// drawing, retraction and off-screen tests start in phase 4. The hit words and the trail cut link
// flight to drawing, since a hits-left word below its base makes a frame cut the ribbon. Loops
// over cases must revive the slot and empty the display list themselves, because a frame can
// release the one and add to the other.
class RibbonShot : public LockShotsTest {
  protected:
    void SetUp() override {
        LockShotsTest::SetUp();
        // The colours differ from entry to entry, so the launch test can tell that entry 0 was
        // taken; the widths are all the same.
        for (u32 i = 0; i < 8; i++) {
            put16(kRibbonColours + 2 * i, 0x1110 + i);
            put32(kRibbonWidths + 4 * i, 0x8000);
        }
        // The drift differs on each axis, so a moved point shows in its low digits which component
        // was added: x 0x50000 becomes 0x50001.
        put32(kTrailDriftVector, 1);
        put32(kTrailDriftVector + 4, 2);
        put32(kTrailDriftVector + 8, 3);
    }
    void frame() {
        ctx.r[4] = kShot;
        run(f_0601FF28);
    }
};

TEST_F(RibbonShot, launch_frame_sets_up_and_records_the_launch_point_only) {
    put32(kShot + slot::kPosition, 0x10000);
    put32(kShot + slot::kPosition + 4, 0x20000);
    // The low byte, 3, picks the offset record: 3 times 12 bytes is 36, where the next lines write
    // the offset. The 1 in the high byte must not take part in that index.
    set_word(lock_shot::kLaunchWord, 0x0103);
    put32(kRibbonOffsets + 36, 0x50000);
    put32(kRibbonOffsets + 40, u32(-0x30000));
    put32(kRibbonOffsets + 44, 0x1000);
    // Ring 0 is taken, so the launch has to claim ring 1, and the count and head are checked 2
    // bytes into their tables.
    put_bytes(kTrailClaims, {0xFF});
    // The direction's low byte becomes the high byte of the heading word: 0xF0 gives 0xF000.
    g_direction = 0xFFFFFFF0;
    frame();
    EXPECT_EQ(word(lock_shot::kTrailIndex), 1u);
    EXPECT_EQ(get16(kShot + slot::kSprite + 8), 0x1110u);
    EXPECT_EQ(get16(kShot + slot::kSprite + 6), 0xC0u);
    EXPECT_EQ(word(lock_shot::kShotWord), 16u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kShot + lock_shot::kHitMask), 55u);
    EXPECT_EQ(get8(kShot + lock_shot::kHitLevel), 4u);
    EXPECT_EQ(word(lock_shot::kHitsLeft), 8u);
    EXPECT_EQ(word(lock_shot::kHitsBase), 8u);
    EXPECT_EQ(word(lock_shot::kFlightTime), 0u);
    EXPECT_EQ(word(lock_shot::kTrailCut), 0u);
    // The aim point is the shot's own position plus the offset record: 0x10000 + 0x50000 is
    // 0x60000, and 0x20000 - 0x30000 is -0x10000.
    EXPECT_EQ(get32(kShot + lock_shot::kAimPoint), 0x60000u);
    EXPECT_EQ(get32(kShot + lock_shot::kAimPoint + 4), u32(-0x10000));
    EXPECT_EQ(get32(kShot + lock_shot::kAimPoint + 8), kDepth + 0x1000);
    EXPECT_EQ(word(lock_shot::kHeading), 0xF000u);
    EXPECT_EQ(get32(kShot + slot::kTarget), kTargetSlot);
    const auto dir = calls_to(weapon_entry::kDirection);
    ASSERT_EQ(dir.size(), 1u);
    // The direction is taken from the offset itself, not from the aim point, so the shot's
    // position does not affect the heading.
    EXPECT_EQ(dir[0].r4, 0x50000u);
    EXPECT_EQ(dir[0].r5, u32(-0x30000));
    EXPECT_EQ(get16(kTrailCounts + 2), 1u);
    EXPECT_EQ(get16(kTrailHeads + 2), 1u);
    // The stored y is exactly the launch height: the drift of 2 is not added in the launch frame.
    EXPECT_EQ(get32(trail_point(1, 0) + 4), 0x20000u);
    EXPECT_EQ(listed(), 0u) << "the launch frame draws nothing";
    EXPECT_TRUE(calls_to(weapon_entry::kHitEntry).empty());
}

// With every claim byte set the launch cannot get a ring. The shot and its lock entry are both
// freed, the claims stay as they were, and the phase never leaves 0.
TEST_F(RibbonShot, launch_without_a_free_ring_releases_the_shot_at_once) {
    rings_all_taken();
    frame();
    EXPECT_EQ(get8(kShot), 0u);
    EXPECT_EQ(get8(kEntry), 0u);
    for (u32 r = 0; r < 32; r++)
        EXPECT_EQ(get8(kTrailClaims + r), 1u);
    EXPECT_EQ(phase(), 0u);
}

// A segment spans up to four points, and the shown points are the count less the cut: 12 points
// with a cut of 2 show 10, which gives two segments. The head is the slot that is written next, so
// with head 5 the newest point is in slot 4 and the fourth one back is in slot 1.
TEST_F(RibbonShot, ribbon_segments_follow_the_points_shown) {
    struct Case {
        u32 count, head, cut;
        u16 flash; // the pattern word at the head
        u32 gap;   // a ring slot made a gap point, or 32
        u32 listed;
    } cases[] = {
        {3, 3, 0, 0x55, 32, 2},   // the flash and the shot to the first point
        {3, 3, 0, 0, 32, 1},      // a pattern of 0 shows no flash
        {6, 6, 0, 0, 32, 2},      // the shot to point 4, then on to point 6
        {10, 10, 0, 0, 32, 2},    // two segments of four; points 9 and 10 not drawn
        {12, 12, 2, 0x55, 32, 2}, // cut: no flash
        {32, 5, 0, 0x55, 32, 8},  // a full ring: eight segments, no flash
        {32, 5, 0, 0, 1, 6},      // point 4 back a gap: segments 0 and 1 queue nothing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "count " << k.count << " cut " << k.cut << " gap " << k.gap);
        ring(k.count, k.head);
        if (k.gap < 32) put32(trail_point(kRing, k.gap), kGapPoint);
        put16(kLaunchFlashPatterns + 2 * k.head, k.flash);
        phase(4);
        set_word(lock_shot::kTrailCut, k.cut);
        // Equal hit words keep the frame from cutting the ribbon. Otherwise a cut of 0 would grow
        // to 2 and the cases that expect a flash would show none.
        set_word(lock_shot::kHitsLeft, 0);
        set_word(lock_shot::kHitsBase, 0);
        put16(kDisplayListCount, 0);
        put16(kPartPoolCount, 0);
        frame();
        EXPECT_EQ(get8(kShot), 1u);
        ASSERT_EQ(listed(), k.listed);
        // A flash needs a pattern, an uncut ribbon and a ring that is not yet full. It is queued
        // first and so moves segment 0 to place 1 of the list.
        const bool flash = k.flash != 0 && k.cut == 0 && k.count < 32;
        if (k.gap == 32) {
            EXPECT_EQ(listed(flash ? 1 : 0), kShot + slot::kSprite) << "segment 0 is the shot's own record";
        }
        if (flash) {
            const u32 f = listed(0);
            EXPECT_EQ(get16(f + 4), k.flash);
            EXPECT_EQ(get16(f + 8), 96u);
            EXPECT_EQ(get32(f + 44), kDepth) << "at the ring's first point, before the drift";
            EXPECT_EQ(get8(f + 1), 2u);
        }
        // The loop starts after the flash, if there is one, and after the shot's own record,
        // because just the extra segments carry kind 7.
        for (u32 i = flash ? 2 : 1; i < listed(); i++)
            EXPECT_EQ(get8(listed(i) + 1), 7u);
        EXPECT_TRUE(calls_to(weapon_entry::kHitEntry).empty());
        put16(kLaunchFlashPatterns + 2 * k.head, 0);
    }
}

// The drift runs from the oldest point up to the gap: slots 0 to 5 move, while slot 7 beyond the
// gap at slot 6 keeps its place.
TEST_F(RibbonShot, frames_end_by_moving_the_trail_up_to_its_first_gap) {
    ring(8, 8);
    put32(trail_point(kRing, 6), kGapPoint);
    phase(4);
    frame();
    EXPECT_EQ(get32(trail_point(kRing, 5)), 0x50001u);
    EXPECT_EQ(get32(trail_point(kRing, 5) + 8), kDepth + 3);
    EXPECT_EQ(get32(trail_point(kRing, 7)), 0x70000u);
}

// Hits left 7 under a base of 8 adds 2 to the cut in this frame. With two points nothing is left
// to show and the shot is released; with three, one point remains and one segment is drawn.
TEST_F(RibbonShot, retraction_cuts_two_points_a_frame_and_releases_at_the_end) {
    struct Case {
        u32 count;
        bool released;
    } cases[] = {{2, true}, {3, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        ring(k.count, k.count);
        // The case before may have released the slot and its entry, so both are made live again.
        put_bytes(kShot, {1});
        put_bytes(kEntry, {0x42});
        phase(4);
        set_word(lock_shot::kHitsLeft, 7);
        set_word(lock_shot::kHitsBase, 8);
        set_word(lock_shot::kTrailCut, 0);
        put16(kDisplayListCount, 0);
        frame();
        EXPECT_EQ(word(lock_shot::kTrailCut), 2u);
        EXPECT_EQ(released(), k.released);
        EXPECT_EQ(listed(), k.released ? 0u : 1u);
        EXPECT_EQ(get32(trail_point(kRing, 0)), k.released ? 0u : 1u) << "a released shot does not drift";
    }
}

// The end needs three things at once: a flight time above 300, a head off screen and a last joint
// off screen. Each case that survives lacks one of them; with 4 points there is no joint to test,
// so the shot stays even though its head is far out.
TEST_F(RibbonShot, an_old_shot_ends_when_its_head_and_last_joint_are_off_screen) {
    struct Case {
        u32 flight;
        u32 x;     // of the shot and its points
        u32 count; // 4 or fewer points leave no joint
        bool released;
    } cases[] = {
        {300, 0x01000000, 12, false},
        {301, 0x01000000, 12, true},
        {301, 0, 12, false},
        {301, 0x01000000, 4, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "flight " << k.flight << " x " << k.x << " count " << k.count);
        ring(k.count, k.count, k.x);
        put_bytes(kShot, {1});
        put_bytes(kEntry, {0x42});
        put32(kShot + slot::kPosition, k.x);
        phase(4);
        set_word(lock_shot::kFlightTime, k.flight);
        put16(kDisplayListCount, 0);
        put16(kPartPoolCount, 0);
        frame();
        EXPECT_EQ(released(), k.released);
    }
}

// A target byte of 0 breaks off the flight. The lock entry is freed, but the shot lives on so that
// its ribbon can run out.
TEST_F(RibbonShot, losing_the_target_breaks_off_brakes_and_records_a_gap) {
    ring(5, 5);
    phase(1);
    put_bytes(kTargetSlot, {0});
    put32(kShot + slot::kVelocity, 0x50000);
    put32(kShot + slot::kVelocity + 4, u32(-0x20000));
    put32(kShot + slot::kVelocity + 8, 0x31000);
    set_word(lock_shot::kHitsLeft, 8);
    set_word(lock_shot::kHitsBase, 8);
    frame();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(word(lock_shot::kHitsLeft), 7u);
    EXPECT_EQ(word(lock_shot::kTrailCut), 2u) << "the lost hit starts the retraction";
    // The aim point now holds the brake instead of a place: each component is a sixteenth of the
    // speed's magnitude, so 0x50000 gives 0x5000 and -0x20000 gives 0x2000.
    EXPECT_EQ(get32(kShot + lock_shot::kAimPoint), 0x5000u);
    EXPECT_EQ(get32(kShot + lock_shot::kAimPoint + 4), 0x2000u);
    EXPECT_EQ(get32(kShot + lock_shot::kAimPoint + 8), 0x3100u);
    EXPECT_EQ(get8(kEntry), 0u);
    EXPECT_EQ(get32(kShot + lock_shot::kWebLockEntry), 0u);
    EXPECT_EQ(get32(kShot + slot::kVelocity), 0x50000u) << "positive components keep their speed";
    EXPECT_EQ(get32(kShot + slot::kVelocity + 4), u32(-0x1E000));
    // The position started at 0, so it shows that the shot moves by the speed after braking:
    // -0x20000 + 0x2000 is -0x1E000.
    EXPECT_EQ(get32(kShot + slot::kPosition + 4), u32(-0x1E000));
    EXPECT_EQ(get16(kTrailCounts + 2 * kRing), 6u);
    // The new sixth point is the gap mark and not the shot's position, which stops the ribbon and
    // the drift there.
    EXPECT_EQ(get32(trail_point(kRing, 5)), kGapPoint);
    EXPECT_EQ(get8(kShot), 1u);
}

// The shot lies 3.0 and 4.0 from its aim in x and y, near enough for a hit entry. The note costs
// one hit, 8 to 7, and is cleared so that the next frame does not count it again; the phase stays
// 1 because hits remain.
TEST_F(RibbonShot, flight_takes_a_hit_note_and_makes_a_hit_entry_close_to_its_aim) {
    ring(3, 3);
    phase(1);
    put32(kShot + slot::kPosition, 0x30000);
    put32(kShot + slot::kPosition + 4, 0x40000);
    put32(kShot + lock_shot::kAimPoint, 0);
    put32(kShot + lock_shot::kAimPoint + 4, 0);
    put32(kShot + lock_shot::kAimPoint + 8, kDepth);
    put32(kShot + slot::kTarget, kTargetSlot);
    set_word(lock_shot::kHitsLeft, 8);
    set_word(lock_shot::kHitsBase, 9);
    put_bytes(kShot + lock_shot::kHitNote, {0x42});
    frame();
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(word(lock_shot::kSpawnIndex), 5u);
    EXPECT_EQ(word(lock_shot::kHitsLeft), 7u);
    EXPECT_EQ(get8(kShot + lock_shot::kHitNote), 0u);
    const auto hits = calls_to(weapon_entry::kHitEntry);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].r4, kShot);
    EXPECT_EQ(hits[0].r5, kLockShotHitBox);
    EXPECT_EQ(get16(kTrailCounts + 2 * kRing), 4u);
    EXPECT_EQ(word(lock_shot::kTrailCut), 2u);
}

} // namespace
