// The flying enemy's handler: its frame copies and dispatch, the set-up and
// approach, the first form's hits, shedding, spray, muzzle and fire, the
// second form's launcher, countdown and destruction, and the removal.
#include "tests/recompiled/arcade/arcade_1/large_flyer_fixture.h"

namespace arcade_1_test {
namespace {

using namespace flyer;

// A marker is put at the head of each of four tables and looked for in the stack frame. The
// distance from source to copy differs for all four, yet three copy calls are logged, so one table
// must be copied without a call.
TEST_F(LargeFlyerTest, every_frame_copies_the_tables_and_a_phase_past_six_does_nothing_else) {
    put32(0x060EA418, 0x11223344);
    put32(0x060EA5C0, 0x55667788);
    put32(0x060EA620, 0x99AABBCC);
    put32(0x060EA578, 0x0BADF00D);
    put8(kSlot + kPhase, 7);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kByteCopy, kByteCopy, kLongCopy}));
    EXPECT_EQ(calls_to(kByteCopy)[0], (Call{kByteCopy, kFrame + 0x1AC, 0x060EA418, 128,
                                            calls_to(kByteCopy)[0].r7, calls_to(kByteCopy)[0].stacked}));
    EXPECT_EQ(get32(kFrame + 0x1AC), 0x11223344u);
    EXPECT_EQ(get32(kFrame + 0x24), 0x55667788u);
    EXPECT_EQ(get32(kFrame + 0x14), 0x99AABBCCu);
    EXPECT_EQ(get32(kFrame + 0x9C), 0x0BADF00Du);
    EXPECT_EQ(get8(kSlot + kPhase), 7u);
    EXPECT_EQ(get8(kSlot), 0xDEu);
}

// The first round queues nothing, so the reservation of nine records fails at once. The second
// lets it succeed and fails the linked entry. In both, the slot is freed and the count of enemies
// that appeared stays at 2.
TEST_F(LargeFlyerTest, set_up_fails_without_records_or_linked_entry) {
    put32(kEnemiesAppeared, 2);
    for (bool linked_missing : {false, true}) {
        SCOPED_TRACE(linked_missing);
        put8(kSlot, 1);
        put8(kSlot + kPhase, 0);
        queued_results().clear();
        if (linked_missing) {
            queue(kReserve, {kRun});
            queue(kLink, {0xFFFFFFFF});
        }
        frame();
        EXPECT_EQ(work(), linked_missing ? (std::vector<u32>{kReserve, kLink}) : std::vector<u32>{kReserve});
        EXPECT_EQ(calls_to(kReserve)[0].r5, 9u);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get32(kEnemiesAppeared), 2u);
    }
}

// In these rows a low digit of F gives a random start, while the others are placed through the
// linked entry. The two words that start in phase 2 have bit 4 set and bit 15 clear.
TEST_F(LargeFlyerTest, set_up_places_by_spawn_word_and_picks_the_next_phase) {
    struct Case {
        u16 spawn_word;
        bool random_start;
        u8 next_phase;
    } const cases[] = {{0x000F, true, 1}, {0x001F, true, 2}, {0x8010, false, 1}, {0x0010, false, 2}};
    // Progress 0x47 picks entry 2 in steps of 32 for the reload and the spray countdown, and entry
    // 4 in steps of 16 for the hit points.
    put32(kGameProgress, 0x47);
    put8(0x060ECCA0 + 2, 0x1C);
    put16(0x060ECCB8 + 4, 300);
    put16(0x060ECCD0 + 8, 120);
    for (u32 i = 0; i < 8; i++)
        put16(0x060EA620 + 2 * i, u16(0xFFF0 + i));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.spawn_word);
        put8(kSlot, 1);
        put8(kSlot + kPhase, 0);
        put16(kSlot + kSpawnWord, k.spawn_word);
        put16(kSlot + kFacing, 0x1234);
        put32(kEnemiesAppeared, 2);
        u32 seed = 0x0F0F0F0F + k.spawn_word;
        put32(kRandomSeed, seed);
        queued_results().clear();
        queue(kReserve, {kRun});
        frame();
        EXPECT_EQ(get8(kSlot), 0xDEu);
        EXPECT_EQ(get8(kSlot + kPhase), k.next_phase);
        EXPECT_EQ(get32(kEnemiesAppeared), 3u);
        if (k.random_start) {
            // The first draw picks the side and the second the distance. X is in 16.16 form, so
            // the enemy starts 250 to 313 units to the right, or as far to the left.
            const u32 side = next_random(seed), spread = next_random(seed) & 0x3F0000;
            EXPECT_EQ(get32(kSlot + kX), (side & 1) ? 0xFA0000 + spread : 0xFF060000 - spread);
            EXPECT_EQ(get32(kSlot + kY), 0u);
            EXPECT_EQ(get32(kSlot + kZ), 0xFF800000u);
            EXPECT_TRUE(calls_to(kLinkedPlace).empty());
        } else {
            EXPECT_EQ(calls_to(kLinkedPlace).size(), 1u);
        }
        // The local seed has moved on by two draws for a random start and by none otherwise, so
        // this line checks the order of draws in both paths.
        EXPECT_EQ(get8(kSlot + kIntervalTimer), next_random(seed) & 31);
        EXPECT_EQ(get8(kSlot + kHitMask), 0x85u);
        EXPECT_EQ(get8(kSlot + kScoreCredit), 32u);
        EXPECT_EQ(get16(kSlot + kHitPoints), 120u);
        EXPECT_EQ(get8(kSlot + kIntervalReload), 0x1Cu);
        EXPECT_EQ(get16(record_at(1) + 74), 300u);
        EXPECT_EQ(get16(kSlot + kHoverTimer), 0x1234u);
        EXPECT_EQ(get16(kSlot + kHoverHeight), 200u);
        EXPECT_EQ(get16(record_at(3) + 4), 83u);
        EXPECT_EQ(get16(record_at(4) + 4), 93u);
        // Records 0 to 4 get a look and records 5 to 8 a script, which makes up the nine reserved.
        EXPECT_EQ(calls_to(kRecordLook).size(), 5u);
        EXPECT_EQ(calls_to(kLinkedParts)[0],
                  (Call{kLinkedParts, kSlot, kFrame + 0xE4, 208, 48, calls_to(kLinkedParts)[0].stacked}));
        for (u32 j = 0; j < 4; j++) {
            // The offsets are signed words widened to 16.16: 0xFFF0 becomes 0xFFF00000, or -16.
            // Record 5 + j takes the word pair at 2 * j.
            EXPECT_EQ(get32(record_at(5 + j) + 60), u32(i32(i16(0xFFF0 + 2 * j))) << 16);
            EXPECT_EQ(get32(record_at(5 + j) + 64), u32(i32(i16(0xFFF1 + 2 * j))) << 16);
            EXPECT_EQ(get32(record_at(5 + j) + 68), 0xFFFC0000u);
        }
        EXPECT_EQ(calls_to(kScripted)[3], (Call{kScripted, record_at(8), 0x180, 2, calls_to(kScripted)[3].r7,
                                                calls_to(kScripted)[3].stacked}));
    }
}

TEST_F(LargeFlyerTest, the_approach_moves_with_the_entry_until_on_screen) {
    put8(kSlot + kPhase, 1);
    put8(kSlot + kSize, 24);
    put32(kCameraPosition + 8, 0x00400000);
    put32(kSlot + kZ, 0x00100000);
    queue(kDepthScale, {0x0800, 0x0800});
    // The first answer, 0xFFFFFFFF, keeps the approach going; the second, 0, means on screen and
    // moves it to phase 2.
    queue(kOnScreen, {0xFFFFFFFF, 0});
    frame();
    EXPECT_EQ(work(), (std::vector<u32>{kLinkedShift, kProject, kDepthScale, kOnScreen}));
    EXPECT_EQ(calls_to(kDepthScale)[0].r4, 0x10000u);
    // The depth is the camera's z less the enemy's: 0x00400000 - 0x00100000.
    EXPECT_EQ(calls_to(kDepthScale)[0].r5, 0x00300000u);
    EXPECT_EQ(calls_to(kOnScreen)[0].r5, 0xC0u); // 24 x 0x800 >> 8
    EXPECT_EQ(get8(kSlot + kPhase), 1u);
    frame();
    EXPECT_EQ(get8(kSlot + kPhase), 2u);
}

class FirstFormTest : public LargeFlyerTest {
  protected:
    void SetUp() override {
        LargeFlyerTest::SetUp();
        put8(kSlot + kPhase, 2);
        put16(kSlot + kHitPoints, 50);
        // A countdown above 0 holds the spray back, and it is also needed for the body to turn.
        put16(record_at(1) + kSprayCountdown, 5);
        put32(kSlot + kY, 0xFFE00000);
        put32(kSlot + kZ, 0);
    }
};

TEST_F(FirstFormTest, destruction_scores_and_hands_over_to_the_second_form) {
    queue(kHits, {0xFFFFFFFF});
    put16(kSlot + 0x66, 0x0123);
    frame();
    // The list has no movement or drawing: the frame that destroys the first form ends after its
    // effects and leaves the rest to phase 5.
    EXPECT_EQ(work(), (std::vector<u32>{kHits, kShotPattern, kScore, kGroup}));
    EXPECT_EQ(calls_to(kHits)[0].r5, 0x060ECC70u);
    EXPECT_EQ(calls_to(kShotPattern)[0].r5, 3u);
    EXPECT_EQ(calls_to(kScore)[0].r5, 5000u);
    EXPECT_EQ(calls_to(kGroup)[0],
              (Call{kGroup, kSlot + 16, kFrame + 0x9C, 320, 64, calls_to(kGroup)[0].stacked}));
    // Patterns 93 and 83 are those the set-up gave to records 4 and 3, now used by the second
    // form's launcher and body.
    EXPECT_EQ(get16(record_at(0) + 4), 93u);
    EXPECT_EQ(get16(kSlot + kPattern), 83u);
    // In the second form this word tells whether the launcher is still attached: 1 here, and 0
    // once it has broken off.
    EXPECT_EQ(get16(kSlot + kAimAngle), 1u);
    EXPECT_EQ(get16(kSlot + kColour), 0x0123u);
    EXPECT_EQ(get8(kSlot + kPhase), 5u);
}

// At 17 hit points both parts come off in one frame, the tracker first. Each goes through the same
// three steps of shot pattern, group and shift, so the expected list has the sequence twice.
TEST_F(FirstFormTest, a_heavy_hit_sheds_the_tracker_then_the_sprayer) {
    put16(kSlot + kHitPoints, 17);
    put16(kSlot + kBodyAngle, 0x2000);
    put16(kSlot + kFacing, 0x4000);
    // Two results are needed because each shed part becomes an object that is then shifted to its
    // place on the body.
    queue(kGroup, {kParentSlot, kParentSlot});
    frame();
    std::vector<u32> shedding;
    for (u32 a : work())
        if (a == kShotPattern || a == kGroup || a == kShift) shedding.push_back(a);
    EXPECT_EQ(shedding, (std::vector<u32>{kShotPattern, kGroup, kShift, kShotPattern, kGroup, kShift}));
    EXPECT_EQ(calls_to(kShotPattern)[0].r5, 1u);
    EXPECT_EQ(calls_to(kShotPattern)[1].r5, 2u);
    EXPECT_EQ(calls_to(kGroup)[1].r5, kFrame + 0xACu);
    EXPECT_EQ(calls_to(kShift)[0],
              (Call{kShift, kParentSlot + 0x34, 0x4000, 0, u32(-16), calls_to(kShift)[0].stacked}));
    EXPECT_EQ(calls_to(kShift)[1].r6, 10u);
    // Bit 12 marks the tracker as shed and bit 13 the sprayer. Later frames read these bits to
    // leave the parts out.
    EXPECT_EQ(get16(kSlot + kSpawnWord), 0x3000u);
    EXPECT_EQ(get16(record_at(0) + kTrackingAngle), 0x2000u);
    EXPECT_EQ(get16(record_at(1) + kSprayCountdown), 6u);
    EXPECT_TRUE(calls_to(kTurnToward).empty()); // no tracking once shed, no body turn on this frame
    // shed parts are no longer drawn or flagged
    EXPECT_EQ(calls_to(kQueue).size(), 4u);
    EXPECT_EQ(calls_to(kDepthFlag).size(), 0u);
}

// Three conditions must hold together: a frame counter divisible by 4, bit 15 of the spawn word
// clear, and a spray countdown other than 0. Each of the last three rows breaks just one of them.
TEST_F(FirstFormTest, the_body_turns_after_the_tracker_every_fourth_frame) {
    struct Case {
        u32 frame_counter;
        u16 spawn_word, countdown;
        bool turns;
    } const cases[] = {{4, 0, 5, true}, {5, 0, 5, false}, {8, 0x8000, 5, false}, {8, 0, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.frame_counter);
        put32(kFrameCounter, k.frame_counter);
        put16(kSlot + kSpawnWord, k.spawn_word);
        put16(record_at(1) + kSprayCountdown, k.countdown);
        put16(record_at(0) + kTrackingAngle, 0x1000);
        put16(kSlot + kFacing, 0x0000);
        put16(kSlot + kBodyAngle, 0);
        put32(kSlot + kZ, 0x40000); // passive: no spray or muzzle
        queued_results().clear();
        queue(kAimToward, {0x1000});
        frame();
        const std::vector<Call> clamps = calls_to(kClamp);
        ASSERT_EQ(clamps.size(), k.turns ? 1u : 0u);
        if (k.turns) {
            // Half of the difference of 0x1000 is 0x800, which the bounds of 0x100 and 0x800 let
            // through whole.
            EXPECT_EQ(clamps[0], (Call{kClamp, 0x800, 0x100, 0x800, 0, 0}));
            EXPECT_EQ(get16(kSlot + kBodyAngle), 0x0800u);
        }
        const u32 body = get16(kSlot + kBodyAngle);
        // Adding 0x400, half of a 0x800 step, rounds to the nearest of 32 directions. For 0x0800
        // the sum is 0x8C00, giving direction 17 and pattern 36; for 0 it is 0x8400, giving 16 and
        // pattern 35.
        EXPECT_EQ(get16(kSlot + kPattern), 19 + (((exts16(body) + 0x8400) >> 11) & 31));
        // The facing is derived back from the pattern, so it takes whole steps: pattern 36 gives
        // 0x8800.
        EXPECT_EQ(get16(kSlot + kFacing), u32(u16((get16(kSlot + kPattern) - 19) << 11)));
        EXPECT_EQ(get16(record_at(0) + 4), 51 + (((exts16(0x1000) + 0x8400) >> 12) & 15));
    }
}

TEST_F(FirstFormTest, a_spray_is_16_groups_one_every_fourth_frame_then_a_new_countdown) {
    put8(kSlot + kPhase, 3); // no hit handling, no turning
    put16(record_at(1) + kSprayCountdown, 0);
    put16(record_at(1) + kSprayStep, 0);
    put16(kSlot + kSprayPhase, 0);
    // A long interval keeps the muzzle from firing during the 80 frames this loop may take.
    put8(kSlot + kIntervalTimer, 200);
    put32(kGameProgress, 0x60);
    put16(0x060ECCB8 + 6, 77);
    std::vector<u32> angles;
    // The spray is over when its countdown is loaded again, here with 77 from entry 3 for progress
    // 0x60. The bound of 80 leaves room for 16 groups at four frames each.
    for (int n = 0; n < 80 && get16(record_at(1) + kSprayCountdown) == 0; n++) {
        queued_results().clear();
        queue(kNearest, {0x700000});
        frame();
        for (const Call& g : calls_to(kPartGroup))
            angles.push_back(g.r6);
    }
    ASSERT_EQ(angles.size(), 16u);
    // The angles run from 0x1000 to 0x8800 in steps of 0x800.
    for (u32 i = 0; i < 16; i++)
        EXPECT_EQ(angles[i], ((i + 1) << 11) + 0x800);
    EXPECT_EQ(get16(record_at(1) + kSprayCountdown), 77u);
    EXPECT_EQ(get16(record_at(1) + kSprayCount), 0u);
    EXPECT_EQ(calls_to(kNearest).size(), 1u);
}

// The muzzle frame sets bits 15 and 14 of the spawn word, turning 0x2000 into 0xE000. The shots
// wait while bit 15 is set. Once it is cleared, the next frame fires and clears bit 14, so the
// shots are not repeated.
TEST_F(FirstFormTest, the_muzzle_arms_the_fire_which_runs_once_bit_15_is_gone) {
    put8(kSlot + kPhase, 3);
    put16(kSlot + kSpawnWord, 0x2000); // the sprayer is gone
    put16(kSlot + kBodyAngle, 0x0400);
    put16(record_at(0) + kTrackingAngle, 0x0400);
    // Pattern 21 less the base of 19 is direction 2, which selects entry 2 in both offset tables
    // below.
    put16(kSlot + kPattern, 21);
    put16(kSlot + kFacing, 0x1000);
    put8(kSlot + kIntervalTimer, 1);
    put8(kSlot + kIntervalReload, 40);
    put_words(0x060EA418 + 4 * 2, {3, 0xFFFE}); // muzzle offsets of index 2
    put_words(0x060EA498 + 4 * 2, {7, 0x0009}); // fire offsets of index 2
    queue(kNearest, {0x700001});
    queue(kMuzzle, {kParentSlot});
    frame();
    EXPECT_EQ(calls_to(kMuzzle).at(0), (Call{kMuzzle, kSlot, 0x060710D4, 0x1000, 256, 64}));
    // The muzzle object faces the opposite way: 0x1000 + 0x8000.
    EXPECT_EQ(get16(kParentSlot + kFacing), 0x9000u);
    EXPECT_EQ(get32(kParentSlot + 0x4C), 3u << 16);
    EXPECT_EQ(get32(kParentSlot + 0x50), 0xFFFE0000u);
    EXPECT_EQ(get8(kSlot + kIntervalTimer), 40u);
    EXPECT_EQ(get16(kSlot + kSpawnWord), 0xE000u);
    EXPECT_TRUE(calls_to(kFireParts).empty());
    put16(kSlot + kSpawnWord, 0x6000); // bit 15 cleared elsewhere
    frame();
    EXPECT_EQ(get16(0x060F1EF8 + 4), 7u);
    EXPECT_EQ(get16(0x060F1EF8 + 6), 9u);
    EXPECT_EQ(calls_to(kFireParts).at(0), (Call{kFireParts, kSlot, 0x060F1EF8, 0x1000, 5, 0}));
    EXPECT_EQ(get16(kSlot + kSpawnWord), 0x2000u);
}

TEST_F(LargeFlyerTest, the_first_form_body_draws_and_is_removed_only_while_departing) {
    struct Case {
        u16 spawn_word;
        bool tested;
    } const cases[] = {{0x0010, false}, {0x00F0, true}, {0x3020, true}};
    put8(kSlot + kPhase, 4);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.spawn_word);
        put8(kSlot, 0xDE);
        put16(kSlot + kSpawnWord, k.spawn_word);
        queued_results().clear();
        // The out-of-view answer is queued in each case, so whether the enemy is removed depends
        // on the test being made at all.
        queue(kOutOfView, {0xFFFFFFFF});
        frame();
        std::vector<u32> expected{kMovementStep,  kMoveXY, kPlaceRotated, kOnBody, kOnBody, kOnBody,
                                  kTiltedRecords, kQueue,  kQueue,        kQueue,  kQueue,  kDepthFlags};
        // An attached part adds one draw and one depth flag. With 0x3020 both parts are gone and
        // neither pair is expected.
        if ((k.spawn_word & 0x1000) == 0) expected.insert(expected.end(), {kQueue, kDepthFlag});
        if ((k.spawn_word & 0x2000) == 0) expected.insert(expected.end(), {kQueue, kDepthFlag});
        if (k.tested) expected.insert(expected.end(), {kOutOfView, kRelease});
        EXPECT_EQ(work(), expected);
        EXPECT_EQ(get8(kSlot), k.tested ? 0u : 0xDEu);
        EXPECT_EQ(calls_to(kPlaceRotated)[0],
                  (Call{kPlaceRotated, record_at(0), kSlot + 16, kFrame + 0x120,
                        calls_to(kPlaceRotated)[0].r7, calls_to(kPlaceRotated)[0].stacked}));
    }
}

class SecondFormTest : public LargeFlyerTest {
  protected:
    void SetUp() override {
        LargeFlyerTest::SetUp();
        put32(kGameProgress, 0x30);
        put16(0x060ECCD0 + 6, 60); // full hit points 60: the threshold is 10
        put16(0x060ECCA8 + 2, 0x0103);
    }
};

// Hit points start at half of the full 60. The frame already moves, draws and tests the view, but
// it doesn't ask for hits.
TEST_F(SecondFormTest, its_set_up_takes_a_frame_without_hits) {
    put8(kSlot + kPhase, 5);
    u32 seed = 0x31415926;
    put32(kRandomSeed, seed);
    frame();
    EXPECT_TRUE(calls_to(kHits).empty());
    EXPECT_EQ(get8(kSlot + kPhase), 6u);
    EXPECT_EQ(get16(kSlot + kHitPoints), 30u);
    EXPECT_EQ(get8(kSlot + kIntervalReload), 3u);
    EXPECT_EQ(get8(kSlot + kIntervalTimer), 3u);
    // A single draw sets the countdown, between 32 and 47 frames.
    EXPECT_EQ(get16(kSlot + kDestructTimer), (next_random(seed) & 15) + 32);
    EXPECT_EQ(get16(record_at(4) + kLauncherState), 0u);
    EXPECT_EQ(work(), (std::vector<u32>{kRandom, kMovementStep, kMoveXY, kOnBody, kOnBodyOnly, kOnBody,
                                        kTiltedRecords, kQueue, kDepthFlag, kQueue, kDepthFlag, kOutOfView}));
}

// The limit is 60 / 6 = 10 and belongs to the breaking side, so 11 holds and 10 breaks. Hit points
// are compared as signed, which makes 0xFFFF, or -1, break too.
TEST_F(SecondFormTest, the_launcher_breaks_off_at_a_sixth_of_the_hit_points) {
    struct Case {
        u16 hit_points;
        bool breaks;
    } const cases[] = {{11, false}, {10, true}, {0xFFFF, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hit_points);
        put8(kSlot + kPhase, 6);
        put16(kSlot + kAimAngle, 1);
        put16(kSlot + kHitPoints, k.hit_points);
        // An interval above 0 keeps a launch from starting in the same frame and adding calls of
        // its own.
        put8(kSlot + kIntervalTimer, 5);
        frame();
        EXPECT_EQ(calls_to(kDivide).at(0), (Call{kDivide, 60, 6, 0, 0, 0}));
        EXPECT_EQ(get16(kSlot + kAimAngle), k.breaks ? 0u : 1u);
        EXPECT_EQ(calls_to(kShotPattern).size(), k.breaks ? 1u : 0u);
        if (k.breaks) {
            EXPECT_EQ(calls_to(kGroup)[0].r5, kFrame + 0xBCu);
            EXPECT_EQ(calls_to(kQueue).size(), 2u); // the launcher is not drawn
        }
    }
}

TEST_F(SecondFormTest, a_launch_cycle_takes_50_frames_after_its_start) {
    put8(kSlot + kPhase, 6);
    put16(kSlot + kAimAngle, 1);
    put16(kSlot + kHitPoints, 40);
    put8(kSlot + kIntervalTimer, 0);
    put8(kSlot + kIntervalReload, 7);
    put16(kSlot + kSprayPhase, 0);
    // One permission is queued, enough to start the cycle; the 50 frames counted below come after
    // that starting frame.
    queue(kFireWindow, {1});
    frame();
    EXPECT_EQ(get16(record_at(4) + kLauncherState), 1u);
    int frames = 0, launches = 0;
    std::vector<u32> patterns;
    while (frames < 100) {
        frame();
        frames++;
        launches += int(calls_to(kPartGroup).size());
        patterns.push_back(get16(record_at(4) + 4));
        if (get16(record_at(4) + kLauncherState) == 0) break;
    }
    EXPECT_EQ(frames, 50);
    EXPECT_EQ(launches, 1);
    // The launcher opens from pattern 93, still shown in the second frame, to 94 in the third and
    // 97 in the fifteenth, and is back at 93 when the state returns to 0.
    EXPECT_EQ(patterns[1], 93u);
    EXPECT_EQ(patterns[2], 94u);
    EXPECT_EQ(patterns[14], 97u);
    EXPECT_EQ(patterns.back(), 93u);
    EXPECT_EQ(get8(kSlot + kIntervalTimer), 7u);
    EXPECT_EQ(get16(kSlot + kSprayPhase), 0u);
}

// Objects are thrown when the countdown, read before the frame, is a multiple of 8. From 32 that
// makes four throws, and the explosion comes in the 32nd frame, when the value is 1.
TEST_F(SecondFormTest, the_countdown_throws_objects_and_ends_in_the_explosion) {
    put8(kSlot + kPhase, 6);
    put16(kSlot + kAimAngle, 0);
    put16(kSlot + kDestructTimer, 32);
    put16(kSlot + kFacing, 0x2345);
    put32(kEnemiesDestroyed, 9);
    // A single object is supplied, so the word at +0x58 checked below was written by the first
    // throw.
    queue(kEffect, {kParentSlot});
    std::vector<u32> thrown_at;
    int frames = 0;
    while (calls_to(kActivate).empty() && frames < 60) {
        const u32 t = get16(kSlot + kDestructTimer);
        frame();
        frames++;
        if (!calls_to(kEffect).empty()) thrown_at.push_back(t);
    }
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(thrown_at, (std::vector<u32>{32, 24, 16, 8}));
    EXPECT_EQ(get16(kParentSlot + 0x58), 0x100u);
    EXPECT_EQ(work(), (std::vector<u32>{kHits, kAimedShots, kChildren, kChildren, kRelease, kActivate}));
    // Running out of time earns no score, though the enemy is still counted as destroyed.
    EXPECT_TRUE(calls_to(kScore).empty());
    EXPECT_EQ(calls_to(kChildren)[1], (Call{kChildren, kSlot, kFrame + 0x54, kFrame + 0x08, 320, 64}));
    EXPECT_EQ(get32(kFrame + 0x08), 0x380u);
    EXPECT_EQ(calls_to(kActivate)[0].r4, 0x06028F6Cu);
    EXPECT_EQ(get32(kEnemiesDestroyed), 10u);
}

// A hit result of 0xFFFFFFFF explodes the enemy at once with 8 still on the countdown, and the
// score call comes before the explosion's own calls.
TEST_F(SecondFormTest, a_destroyed_second_form_scores_10000_and_a_departing_one_only_aims) {
    put8(kSlot + kPhase, 6);
    put16(kSlot + kAimAngle, 0);
    put16(kSlot + kDestructTimer, 8);
    queue(kHits, {0xFFFFFFFF});
    frame();
    EXPECT_EQ(work(),
              (std::vector<u32>{kHits, kScore, kAimedShots, kChildren, kChildren, kRelease, kActivate}));
    EXPECT_EQ(calls_to(kScore)[0].r5, 10000u);
    // The departing word suspends the countdown: 8 would otherwise throw an object in this frame,
    // but it stays at 8 and the enemy just takes the aimed angle as its facing.
    put16(kSlot + kSpawnWord, 0x00F0);
    queued_results().clear();
    queue(kAimToward, {0x7700});
    frame();
    EXPECT_TRUE(calls_to(kEffect).empty());
    EXPECT_EQ(get16(kSlot + kDestructTimer), 8u);
    EXPECT_EQ(get16(kSlot + kFacing), 0x7700u);
    EXPECT_EQ(work().back(), kOutOfView);
}

} // namespace
} // namespace arcade_1_test
