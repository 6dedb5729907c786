// The large enemy's first body: destruction, turret and body aim, the
// launcher's salvos, the main shot and its follow-up, and the frame's
// movement, drawing and removal test.
#include "tests/recompiled/saturn/stg_b/large_enemy_fixture.h"

namespace stg_b_test {
namespace {
using namespace large;

// The starting state keeps each part of the frame quiet: healthy, outside the play depth, no salvo
// and no body turn. A test then switches on only what it checks, and one that needs several parts
// active calls in_play as well.
class FirstBodyTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        put8(kSlot, 222);
        put16(kSlot + 146, 100);    // healthy
        put32(kSlot + 60, fx(5));   // away from the play depth unless a test says
        put16(child(1) + 74, 3);    // no salvo running
        // The body turns only on multiples of four, so a counter of 1 holds it still.
        put32(kFrameCounter, 1);    // no body turn
        put16(kSlot + 112, 0x0010); // hovering
        put16(kSlot + 20, 19);
    }
    // The play depth, a far player and a firing height.
    void in_play() {
        // Each value sits inside its limit: 0x1FFFF is the last depth before 0x20000, -40 is
        // beyond the -30.0 height, and 0x00700001 is one step over the main shot's 112.0, which
        // also satisfies the salvo's 96.0.
        put32(kSlot + 60, 0x1FFFF);
        put32(kSlot + 56, fx(-40));
        answers()[kDistance] = 0x00700001;
    }
};

TEST_F(FirstBodyTest, destruction_scores_changes_the_look_and_skips_the_rest_of_the_frame) {
    answers()[kHit] = 0xFFFFFFFF;
    put16(kSlot + 102, 0x0123);
    put8(kSlot + 154, 9);
    handle(2);
    // Four calls and nothing more: the aim, movement and drawing that normally follow must not run
    // once the hit reaction has answered -1.
    EXPECT_EQ(order(), (std::vector<u32>{kHit, kShotPattern, kScore, kShotList}));
    EXPECT_EQ(calls_to(kHit)[0].r5, 0x060ECD70u);
    // The shot pattern index tells the losses apart: 3 for the whole enemy here, 1 for the turret
    // and 2 for the launcher in the tests below.
    EXPECT_EQ(calls_to(kShotPattern)[0].r5, 3u);
    EXPECT_EQ(calls_to(kScore)[0].r5, 5000u);
    EXPECT_EQ(registers(kShotList), (Call{kShotList, kSlot + 16, kFrame + 156, 320, 64, 0}));
    // The look changes in two places, the turret record's pattern and the body's own at +20, and
    // phase 5 takes over from the next frame.
    EXPECT_EQ(get16(child(0) + 4), 93u);
    EXPECT_EQ(get16(kSlot + 20), 83u);
    EXPECT_EQ(get8(kSlot + 154), 0u);
    EXPECT_EQ(get16(kSlot + 118), 1u);
    EXPECT_EQ(get16(kSlot + 24), 0x0123u);
    EXPECT_EQ(get8(kSlot + 2), 5u);
}

TEST_F(FirstBodyTest, the_turret_follows_the_aim_until_the_hit_points_fall_to_17) {
    struct Case {
        i16 hit_points;
        u16 flags;
        bool turns, lost_now;
        u32 shot;
    } cases[] = {
        {18, 0x0010, true, false, 0},
        {17, 0x0010, false, true, 0x06080000},
        {-3, 0x0010, false, true, 0},
        {5, 0x1010, false, false, 0},
    };
    // Hit points are compared as signed numbers, so -3 counts as below the limit just like 17.
    // Flag 0x1000 records the loss, and the case that already has it set neither turns nor bursts
    // again.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hit_points);
        put16(kSlot + 146, u16(k.hit_points));
        put16(kSlot + 112, k.flags);
        put16(kSlot + 92, 0x2000);
        put16(kSlot + 94, 0x0800);
        put16(child(0) + 78, 0x7000);
        answers()[kAim] = 0xFFFF9000;
        answers()[kTurn] = 0x6800;
        answers()[kShotList] = k.shot;
        handle(2);
        // The aim is stored in every case, even after the turret is gone, and keeps only the low
        // sixteen bits.
        EXPECT_EQ(get16(kSlot + 118), 0x9000u);
        EXPECT_EQ(count(kTurn), k.turns ? 1u : 0u);
        if (k.turns) {
            EXPECT_EQ(given(registers(kTurn), 3), (Call{kTurn, 0x7000, 0xFFFF9000, 0x800, 0, 0}));
            EXPECT_EQ(get16(child(0) + 78), 0x6800u);
        }
        EXPECT_EQ(count(kShotPattern), k.lost_now ? 1u : 0u);
        if (k.lost_now) {
            EXPECT_EQ(calls_to(kShotPattern)[0].r5, 1u);
            EXPECT_EQ(get16(kSlot + 112) & 0x1000, 0x1000u);
            // A turret that is lost snaps to the body's angle at +92 instead of keeping its own
            // 0x7000.
            EXPECT_EQ(get16(child(0) + 78), 0x2000u);
            EXPECT_EQ(calls_to(kShotList)[0].r5, kFrame + 172);
            const auto shifts = calls_to(kShift);
            // The shot list can return zero when nothing was made; the shift must then be skipped,
            // since it works on an address inside the new shot.
            ASSERT_EQ(shifts.size(), k.shot ? 1u : 0u);
            if (k.shot) {
                EXPECT_EQ(registers(kShift), (Call{kShift, k.shot + 52, 0x800, 0, u32(-16), 0}));
            }
        }
    }
}

TEST_F(FirstBodyTest, the_body_turns_every_fourth_frame_unless_held_or_a_salvo_runs) {
    struct Case {
        u32 frame;
        u16 flags, salvo_delay;
        i16 turret, heading;
        bool turns;
        u32 half;
    } cases[] = {
        {8, 0x0010, 3, 0x6000, 0x0800, true,
         (0x1234 - 0x0800) >> 1}, // the turret goes now, to the body's angle
        {8, 0x1010, 1, i16(-0x7000), 0x7000, true, 0x7000},
        {9, 0x0010, 3, 0x6000, 0x0800, false, 0},
        {8, 0x8010, 3, 0x6000, 0x0800, false, 0},
        {8, 0x0010, 0, 0x6000, 0x0800, false, 0},
    };
    // A turn needs a frame number divisible by four, flag 0x8000 clear and a salvo delay other
    // than 0, because 0 means that a salvo is running. The last three cases each break one of
    // these.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.frame + k.flags + k.salvo_delay);
        put32(kFrameCounter, k.frame);
        put16(kSlot + 112, k.flags);
        put16(child(1) + 74, k.salvo_delay);
        put16(child(0) + 78, u16(k.turret));
        put16(kSlot + 94, u16(k.heading));
        put16(kSlot + 92, 0x1234);
        put16(kSlot + 146, 5); // the turret is lost, or goes now
        // The clamp and turn answers are picked so that they can be followed: the clamped 0x700
        // must reappear as the third argument of the turn, and the turn's answer must become the
        // new body angle.
        answers()[kClamp] = 0x0700;
        answers()[kTurn] = 0xFFFFC3FF;
        handle(2);
        ASSERT_EQ(count(kClamp), k.turns ? 1u : 0u);
        if (!k.turns) continue;
        // The second case already has flag 0x1000, so its own turret angle is used, sign-extended.
        // In the first, the turret is lost in this frame and has taken the body's 0x1234.
        const u32 turret = (k.flags & 0x1000) ? u32(i32(k.turret)) : 0x1234;
        // The step starts as half the distance from heading to turret, without its sign and
        // without wrapping round the circle: (-0x7000 - 0x7000) / 2 is -0xE000 / 2, so 0x7000 is
        // offered. The clamp then holds it between 0x100 and 0x800.
        EXPECT_EQ(calls_to(kClamp)[0].r4, k.half);
        EXPECT_EQ(calls_to(kClamp)[0].r5, 0x100u);
        EXPECT_EQ(calls_to(kClamp)[0].r6, 0x800u);
        const Call turn = calls_to(kTurn).back();
        EXPECT_EQ(turn.r4, 0x1234u);
        EXPECT_EQ(turn.r5, turret);
        EXPECT_EQ(turn.r6, 0x700u);
        // -0x3C01 + 0x8400 = 0x47FF: body index 8, heading 8 * 0x800.
        EXPECT_EQ(get16(kSlot + 92), 0xC3FFu);
        EXPECT_EQ(get16(kSlot + 20), 19u + 8);
        EXPECT_EQ(get16(kSlot + 94), 0x4000u);
    }
}

TEST_F(FirstBodyTest, patterns_and_heading_follow_the_angles) {
    struct Case {
        u16 turret, body;
        u32 turret_pattern, body_pattern;
    } cases[] = {{0x0000, 0x0000, 51 + 8, 19 + 16},
                 {0x8000, 0x8000, 51 + 0, 19 + 0},
                 {0x7BFF, 0x7BFF, 51 + 15, 19 + 31},
                 {0x7C00, 0x7C00, 51 + 0, 19 + 0}};
    // Adding 0x8400 in sixteen bits reproduces both indexes: the top four bits choose among 16
    // turret patterns and the top five among 32 body patterns. For 0x7BFF the sum is 0xFFFF,
    // giving 15 and 31; for 0x7C00 it wraps to 0, giving 0 and 0.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.turret);
        // With the turret marked as lost it no longer follows the aim, so the planted angle
        // reaches the pattern choice unchanged.
        put16(kSlot + 112, 0x1010);
        put16(child(0) + 78, k.turret);
        put16(kSlot + 92, k.body);
        handle(2);
        EXPECT_EQ(get16(child(0) + 4), k.turret_pattern);
        EXPECT_EQ(get16(kSlot + 20), k.body_pattern);
        // The heading keeps only the direction index, shifted back up by eleven bits, so it moves
        // in steps of 0x800 while +92 holds the finer angle.
        EXPECT_EQ(get16(kSlot + 94), (k.body_pattern - 19) << 11);
    }
}

TEST_F(FirstBodyTest, away_from_the_play_depth_or_leaving_only_the_launcher_animates) {
    struct Case {
        u32 z;
        u16 flags;
    } cases[] = {{0x20000, 0x0010}, {0xFFFE0000, 0x0010}, {0, 0x00F0}};
    // The limits themselves are outside: 2.0 and -2.0 both count as away. The third case is at
    // depth 0 but has the leaving flags 0x00F0, which have the same effect.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z + k.flags);
        put32(kSlot + 60, k.z);
        put16(kSlot + 112, k.flags);
        // The planted distance and fire count must both survive, which shows that the firing code
        // was not entered.
        put32(kSlot + 76, 0x1234);
        put8(kSlot + 150, 1);
        answers()[kPhaseStep] = 7;
        handle(3);
        EXPECT_FALSE(called(kDistance));
        EXPECT_FALSE(called(kHit)); // phase 3 runs without the hit reaction
        EXPECT_EQ(get32(kSlot + 76), 0x1234u);
        EXPECT_EQ(get8(kSlot + 150), 1u);
        EXPECT_EQ(registers(kPhaseStep).r4, kSlot + 122);
        EXPECT_EQ(registers(kPhaseStep).r5, 32u);
        EXPECT_EQ(registers(kPhaseStep).r6, 16u);
        // The animation step still runs, and its answer is added to the launcher's first pattern,
        // 67.
        EXPECT_EQ(get16(child(1) + 4), 67u + 7);
    }
}

TEST_F(FirstBodyTest, the_salvo_countdown_needs_range_height_and_the_matching_sector) {
    struct Case {
        const char* name;
        u16 delay, heading, anim;
        u32 distance, y;
        u16 after;
    } cases[] = {
        {"counts down", 3, 0x0800, 0x0100, 0x00600001, fx(-31), 2},
        {"96.0 is not far enough", 3, 0x0800, 0x0100, 0x00600000, fx(-31), 3},
        {"-30.0 is not high enough", 3, 0x0800, 0x0100, 0x00600001, fx(-30), 3},
        {"the last step waits for the sector", 1, 0x1800, 0x0100, 0x00600001, fx(-31), 1},
        {"and takes it when it matches", 1, 0x1800, 0x0180, 0x00600001, fx(-31), 0},
    };
    // Both limits are strict, so exactly 96.0 and exactly -30.0 leave the delay alone. Steps from
    // 3 to 2 ignore direction, but the step from 1 to 0 waits until the launcher's sector equals
    // the heading's.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        put32(kSlot + 60, 0);
        put16(child(1) + 74, k.delay);
        put16(kSlot + 92, 0x0800);
        // The heading's sector is its top five bits, so 0x1800 gives 3. The launcher's is the
        // animation value divided by 128: 0x0100 gives 2 and must wait, 0x0180 gives 3 and
        // matches.
        put16(kSlot + 94, k.heading);
        put16(kSlot + 112, 0x1010);
        put16(kSlot + 122, k.anim);
        put32(kSlot + 56, k.y);
        answers()[kDistance] = k.distance;
        handle(4 - 1);
        EXPECT_EQ(get32(kSlot + 76), k.distance);
        EXPECT_EQ(get16(child(1) + 74), k.after);
        // Even the frame that brings the delay to 0 fires nothing; the salvo starts on a later
        // frame.
        EXPECT_FALSE(called(kParts));
    }
}

TEST_F(FirstBodyTest, a_salvo_fires_one_volley_per_new_sector_and_reloads_after_sixteen) {
    put32(kProgress, 0x40);
    // The planted 77 is the halfword used for the reload while the progress value is 0x40.
    put16(0x060ECDB8 + 4, 77);
    struct Case {
        u16 anim, sector, count;
        bool fires;
        u16 sector_after, count_after, delay_after;
    } cases[] = {
        {0x0180, 3, 4, false, 3, 4, 0},   // the sector is the last one
        {0x0200, 3, 4, true, 4, 5, 0},    // a new sector
        {0x0F80, 30, 15, true, 0, 0, 77}, // the sixteenth volley
        {0xFFC0, 5, 0, true, 0, 1, 0},    // -64 / 128 truncates to sector 0
    };
    // A volley is fired only when the sector differs from the last one stored. The sixteenth
    // resets both sector and count and loads the delay, which ends the salvo.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.anim);
        put32(kSlot + 60, 0);
        put16(kSlot + 112, 0x0010);
        put16(kSlot + 122, k.anim);
        // A delay of 0 is what marks a salvo as running.
        put16(child(1) + 74, 0);
        put16(child(1) + 76, k.sector);
        put16(child(1) + 78, k.count);
        answers()[kPhaseStep] = 2;
        handle(3);
        const auto volleys = calls_to(kParts);
        ASSERT_EQ(volleys.size(), k.fires ? 1u : 0u);
        if (k.fires) {
            // The division has to truncate towards zero, as in the last case: -64 / 128 is 0,
            // where an arithmetic shift would give -1.
            const u32 sector = u32(i32(i16(k.anim)) / 128);
            // The angle is one sector ahead: sector 4 gives 0x2000 + 0x800 = 0x2800. Sector 31
            // gives 0x10000, which is expected in full and not cut to sixteen bits.
            EXPECT_EQ(volleys[0], (Call{kParts, kSlot, kFrame + 204, (sector << 11) + 0x800, 256, 64}));
        }
        EXPECT_EQ(get16(child(1) + 76), k.sector_after);
        EXPECT_EQ(get16(child(1) + 78), k.count_after);
        EXPECT_EQ(get16(child(1) + 74), k.delay_after);
    }
}

TEST_F(FirstBodyTest, losing_the_launcher_bursts_once_and_leaves_the_salvo_delay_raised) {
    in_play();
    // At 23 the launcher is lost while the turret, which goes at 17, is still in place, so only
    // one burst can appear.
    put16(kSlot + 146, 23);
    put16(child(1) + 74, 0);
    put16(kSlot + 94, 0x1800);
    answers()[kShotList] = 0x06081000;
    handle(3);
    EXPECT_EQ(calls_to(kShotPattern)[0].r5, 2u);
    // The delay is lifted from 0 to 1, so the salvo that was running no longer counts as running.
    // In the turning test, a delay of 0 is what holds the body still.
    EXPECT_EQ(get16(child(1) + 74), 1u);
    EXPECT_EQ(get16(kSlot + 112) & 0x2000, 0x2000u);
    EXPECT_EQ(registers(kShift), (Call{kShift, 0x06081000 + 52, 0x1800, 10, u32(-1), 0}));
    EXPECT_FALSE(called(kPhaseStep));
    // The second frame finds flag 0x2000 already set: no second burst, and the launcher's
    // animation step stays off.
    handle(3);
    EXPECT_FALSE(called(kShotPattern));
    EXPECT_FALSE(called(kPhaseStep));
}

TEST_F(FirstBodyTest, the_main_shot_needs_the_turret_lined_up_a_far_player_and_the_height) {
    struct Case {
        const char* name;
        u8 fire_count;
        u16 body, turret;
        u32 distance, y, shot;
        bool fires;
        u8 count_after;
    } cases[] = {
        {"fires", 0, 0x4000, 0x4000, 0x00700001, fx(-31), 0x06082000, true, 9},
        {"fires with no room, reloads all the same", 1, 0x4000, 0x4000, 0x00700001, fx(-31), 0, true, 9},
        {"counting", 2, 0x4000, 0x4000, 0x00700001, fx(-31), 0, false, 1},
        {"not lined up", 0, 0x4000, 0x4800, 0x00700001, fx(-31), 0, false, 0},
        {"112.0 is too near", 0, 0x4000, 0x4000, 0x00700000, fx(-31), 0, false, 0},
        {"-30.0 is too low", 0, 0x4000, 0x4000, 0x00700001, fx(-30), 0, false, 0},
    };
    // The pair holds two signed halves that become 16.16 values, 7 as 7.0 and 0xFFFB as -5.0, and
    // it is picked by the body's direction index.
    put32(0x060EA51C + 4 * 3, 0x0007FFFB); // pair 3
    // A count of 0 or 1 fires if the turret's angle equals the body's, the distance is above 112.0
    // and y is below -30.0. A blocked shot leaves the count at 0, so it can go as soon as the
    // conditions hold.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        in_play();
        put32(kSlot + 56, k.y);
        // Turret and launcher are both marked as lost, so neither the aim nor a salvo interferes,
        // and the turret keeps the angle that the case gives it.
        put16(kSlot + 112, 0x3010);
        put8(kSlot + 150, k.fire_count);
        // The byte at +151 is the reload value. It is copied into the count even if no shot could
        // be made, so a full shot list costs the enemy its turn.
        put8(kSlot + 151, 9);
        put16(kSlot + 92, k.body);
        put16(child(0) + 78, k.turret);
        // An angle of 0x4000 at +92 would give index 24; the expectations below rest on the 3
        // stored here, in both the pattern and the heading.
        put16(kSlot + 20, 19 + 3); // the body's direction index 3
        put16(kSlot + 94, 3 << 11);
        answers()[kDistance] = k.distance;
        answers()[kLinkedShots] = k.shot;
        handle(3);
        EXPECT_EQ(get8(kSlot + 150), k.count_after);
        // Firing sets bits 14 and 15 together. The follow-up must not run in the same frame.
        EXPECT_EQ(get16(kSlot + 112) & 0xC000, k.fires ? 0xC000u : 0u);
        EXPECT_FALSE(called(kFollowUp));
        ASSERT_EQ(count(kLinkedShots), k.fires ? 1u : 0u);
        if (!k.fires) continue;
        EXPECT_EQ(calls_to(kLinkedShots)[0], (Call{kLinkedShots, kSlot, 0x0607595C, 0x1800, 256, 64}));
        if (k.shot) {
            // The shot's angle is the heading turned by half a circle: 0x1800 + 0x8000 = 0x9800.
            EXPECT_EQ(get16(k.shot + 94), 0x9800u);
            EXPECT_EQ(get32(k.shot + 76), fx(7));
            EXPECT_EQ(get32(k.shot + 80), fx(-5));
        }
    }
}

TEST_F(FirstBodyTest, the_follow_up_waits_for_bit_15_alone_to_clear) {
    put32(0x060EA59C + 4 * 2, 0x0030FFD0);
    // Bit 14 says that a follow-up is owed and bit 15 holds it back, so 0x4000 alone lets it go,
    // 0xC000 waits and 0x8000 has nothing to send. The depth is still the fixture's 5.0, so the
    // follow-up does not depend on the play depth.
    for (u16 bits : {0x4000, 0xC000, 0x8000}) {
        SCOPED_TRACE(bits);
        put16(kSlot + 112, 0x0010 | bits);
        put16(kSlot + 20, 19 + 2);
        put16(kSlot + 94, 0x1000);
        put16(0x060F1FF8 + 4, 0);
        handle(4 - 1);
        ASSERT_EQ(count(kFollowUp), bits == 0x4000 ? 1u : 0u);
        if (bits != 0x4000) continue;
        EXPECT_EQ(calls_to(kFollowUp)[0], (Call{kFollowUp, kSlot, 0x060F1FF8, 0x1000, 5, 0}));
        // The pair for direction 2 is split into the two halfwords at +4 and +6 of the list that
        // is passed on, and the owed bit is cleared so that it is sent once.
        EXPECT_EQ(get16(0x060F1FF8 + 4), 0x0030u);
        EXPECT_EQ(get16(0x060F1FF8 + 6), 0xFFD0u);
        EXPECT_EQ(get16(kSlot + 112), 0x0010u);
    }
}

TEST_F(FirstBodyTest, the_tail_draws_the_records_still_held_and_tests_removal_only_past_hover) {
    struct Case {
        u16 flags;
        u32 outside;
        bool record0, record1, tested;
        u32 kind;
    } cases[] = {
        {0x0000, 0xFFFFFFFF, true, true, false, 222}, {0x1010, 0, false, true, false, 222},
        {0x2020, 0, true, false, true, 222},          {0x30F0, 0xFFFFFFFF, false, false, true, 0},
        {0x00F0, 1, true, true, true, 222},
    };
    // Flags 0x1000 and 0x2000 each remove one record from the drawing. Removal is tested for 0x20
    // and 0xF0 in the low byte but not for 0 or 0x10, so the first case stays although the play
    // area answers -1.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.flags);
        put8(kSlot, 222);
        put16(kSlot + 112, k.flags);
        answers()[kPlayArea] = k.outside;
        handle(4);
        // The whole order is compared: movement and placing come before the records are queued, so
        // that they are drawn where they now stand.
        std::vector<u32> expected = {kMove,      kVelocity, kPlace, kWithColour, kWithColour, kWithColour,
                                     kSideParts, kQueue,    kQueue, kQueue,      kQueue,      kColourDepth};
        if (k.record0) expected.insert(expected.end(), {kQueue, kDepthFlag});
        if (k.record1) expected.insert(expected.end(), {kQueue, kDepthFlag});
        if (k.tested) expected.push_back(kPlayArea);
        // Only an answer of -1 frees the slot; the last case answers 1 and keeps its kind. The
        // release comes last, after the records have been queued.
        if (k.kind == 0) expected.push_back(kRelease);
        EXPECT_EQ(order(), expected);
        const auto queued_records = calls_to(kQueue);
        EXPECT_EQ(queued_records[0].r4, child(2));
        EXPECT_EQ(queued_records[2].r4, child(4));
        EXPECT_EQ(queued_records[3].r4, kSlot + 16);
        EXPECT_EQ(registers(kPlace).r4, child(0));
        EXPECT_EQ(registers(kPlace).r5, kSlot + 16);
        EXPECT_EQ(registers(kPlace).r6, kFrame + 288);
        EXPECT_EQ(calls_to(kColourDepth)[0].r5, 2u);
        EXPECT_EQ(calls_to(kColourDepth)[0].r6, 5u);
        EXPECT_EQ(get8(kSlot), k.kind);
    }
}

} // namespace
} // namespace stg_b_test
