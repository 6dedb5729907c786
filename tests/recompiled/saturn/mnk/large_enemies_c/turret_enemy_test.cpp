/*
 * Drives the turret enemy through set-up, live frames, firing and destruction, with its callees
 * replaced by recorders. A test writes the slot and the turret record, queues what the callees
 * will return, runs the entry routine and then checks memory, arguments and call order. The phase
 * byte selects the path: 0 sets up, 1 runs a live frame, and 2 just copies the volley list. Queued
 * results are consumed in call order, so the sequence in which random draws are queued matters.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/turret_enemy_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kReserve = 0x06017716;
constexpr u32 kRelease = 0x0601788A;
constexpr u32 kClearGroups = 0x0604432E;
constexpr u32 kScriptStart = 0x06034380;
constexpr u32 kScriptStep = 0x060344D4;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kScoreAward = 0x0602A246;
constexpr u32 kActivate = 0x06007EC8;
// An address 72 bytes below the starting stack pointer. The 36-byte copy of the volley list begins
// 4 bytes above it, so the last test can read it after the routine has returned.
constexpr u32 kFrameBase = kStack - 32 - 40;

class TurretEnemySetUpTest : public TurretEnemyTest {
  protected:
    // Starts from phase 0 with a successful reservation. Results queued by the caller beforehand
    // survive, because just the recorded calls are cleared.
    void set_up(u32 options) {
        put_bytes(kSlot, {0, 0, 0});
        set_w(kOptions, options);
        set_l(kFirstRecord, kTurretRec0);
        // A recognisable pointer that the shadow marker must be handed in r5.
        put32(turret_rec(0) + 92, 0x0600C000);
        queue(kReserve, {kTurretRec0});
        calls().clear();
        run(f_0603FCE8);
    }
};

// With no records reserved there is nothing to give back, so the reservation is the sole call.
// When linking then fails with -1, the three records already held must be released before the slot
// is freed.
TEST_F(TurretEnemySetUpTest, set_up_without_records_or_entry_frees_the_slot) {
    queue(kReserve, {0});
    run(f_0603FCE8);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), std::vector<u32>{kReserve});

    // A non-zero kind makes the clearing of the slot visible in the second half.
    put_bytes(kSlot, {0x44, 0, 0});
    queue(kReserve, {kTurretRec0});
    queue(kLink, {0xFFFFFFFF});
    calls().clear();
    run(f_0603FCE8);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kLink, kRelease}));
    EXPECT_EQ(calls_to(kReserve)[0].r5, 3u);
    EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
}

TEST_F(TurretEnemySetUpTest, the_linked_variant_starts_256_deeper_than_its_entry) {
    // Two draws are used in this order: the first leaves 2 in the trail counter, and the low bits
    // of 0x2D become the fire countdown 0x0D.
    queue(large_callee::kRandom, {0xFFFFFFFE, 0x2D});
    set_up(0x03FF);
    EXPECT_EQ(get8(kSlot), kKind);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
    EXPECT_EQ(w(kColour), 0x21C0u);
    EXPECT_EQ(w(kBaseColour), 0x21C0u);
    // 0x01000000 is 256.0 in 16.16 fixed point.
    EXPECT_EQ(l(kLinkDepth), 0x01000000u);
    EXPECT_EQ(count(kFollow), 1u);
    EXPECT_EQ(count(kScriptStart), 0u);
    // This variant does not add to the appeared count; the script variant does.
    EXPECT_EQ(get32(kEnemiesAppeared), 0u);
    // Of the options 0x03FF just the low byte reaches the state word.
    EXPECT_EQ(w(kStateWord), 0xFFu);
    EXPECT_EQ(w(kDrawFlags), 0x00A0u);
    EXPECT_EQ(w(kPattern), 1u);
    EXPECT_EQ(get8(kSlot + kSize), 20u);
    EXPECT_EQ(l(kGraphics), kShadowPictures);
    EXPECT_EQ(get8(kSlot + kHitMask), 0x45u);
    EXPECT_EQ(get8(kSlot + kHitFlags), 0x20u);
    EXPECT_EQ(w(kHitShape), 1u);
    EXPECT_EQ(w(kTurretHold), 0u);
    EXPECT_EQ(get16(turret_rec(0) + 78), 0x8000u);
    EXPECT_EQ(w(kTrailCounter), 2u);
    EXPECT_EQ(w(kCountdown), 0u);
    EXPECT_EQ(get8(kSlot + kFireCountdown), 0x0Du);
    EXPECT_EQ(get8(kSlot + kFireInterval), 24u);
    EXPECT_EQ(w(kHitPoints), 12u);
    EXPECT_EQ(w(kMass), 0x0200u);
    EXPECT_EQ(get8(kSlot + 152), 1u);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kLink, kClearGroups, kFollow, kProject, kFillTurret,
                                         kShadowFromSlot, kShadowMark, large_callee::kRandom,
                                         large_callee::kRandom, kFollowBody}));
    const Call fill = calls_to(kFillTurret)[0];
    EXPECT_EQ(fill.r5, 0u);
    EXPECT_EQ(fill.r6, kTurretPictures);
    EXPECT_EQ(calls_to(kShadowFromSlot)[0].r5, 1u);
    EXPECT_EQ(calls_to(kShadowMark)[0].r4, turret_rec(2));
    EXPECT_EQ(calls_to(kShadowMark)[0].r5, 0x0600C000u);
    const Call follow = calls_to(kFollowBody)[0];
    // The OR is zero only if r5, r6 and r7 are each zero.
    EXPECT_EQ(follow.r5 | follow.r6 | follow.r7, 0u);
}

// The counter is taken as a signed word modulo 3. 5 leaves 2 and gives 0x0740. 0x8000 is -32768
// and leaves -2, which matches no colour, so the old one stands. 0xFFFD is -3 and leaves 0, giving
// 0x01C0.
TEST_F(TurretEnemySetUpTest, the_script_variant_takes_its_colour_from_the_counter_remainder) {
    struct Case {
        u32 counter, colour;
    } cases[] = {
        {0, 0x01C0},      {1, 0x0700},      {5, 0x0740},      {0x7FFF, 0x0700},
        {0x8000, 0x1234}, {0xFFFF, 0x1234}, {0xFFFD, 0x01C0},
    };
    for (const Case& k : cases) {
        put16(kVariantCounter, k.counter);
        put32(kEnemiesAppeared, 7);
        // A marker colour, so a row in which no colour is written can be told from one that
        // writes.
        set_w(kColour, 0x1234);
        set_w(kBaseColour, 0x1234);
        set_up(0x0010);
        EXPECT_EQ(w(kColour), k.colour) << k.counter;
        EXPECT_EQ(w(kBaseColour), k.colour);
        // The counter steps after it is used and wraps from 0xFFFF to 0.
        EXPECT_EQ(get16(kVariantCounter), (k.counter + 1) & 0xFFFF);
        EXPECT_EQ(get32(kEnemiesAppeared), 8u);
        EXPECT_EQ(calls_to(kScriptStart)[0].r5, kFirstStep);
        const auto remainders = calls_to(large_callee::kSignedRemainder);
        // The remainder is requested three times whichever colour is chosen, even when the first
        // comparison would already match.
        ASSERT_EQ(remainders.size(), 3u);
        for (const Call& r : remainders) {
            EXPECT_EQ(r.r4, kVariantCounter);
            EXPECT_EQ(r.r5, 3u);
        }
        EXPECT_EQ(w(kStateWord), 0x10u);
        EXPECT_EQ(count(kFollow), 0u);
    }
}

TEST_F(TurretEnemySetUpTest, view_mode_1_marks_the_colour_word_only) {
    put16(kTurretView + 176, 1);
    set_up(0x00FF);
    EXPECT_EQ(w(kColour), 0x21C0u | 0x2000u);
    EXPECT_EQ(w(kBaseColour), 0x21C0u);
}

TEST_F(TurretEnemyTest, destruction_scores_1600_and_hands_over_to_one_of_eight_wrecks) {
    // The two passes pair a flag word of 0 with a hit result of -1 and 0x0200 with a result of 1.
    // Both must end in the same destruction sequence.
    for (u32 flags : {0u, 0x0200u}) {
        alive(0x10);
        set_l(kVx, 0x10000);
        set_l(kVy, 0);
        put16(0x060C5524, flags);
        put32(kEnemiesDestroyed, 0);
        queue(kHit, {flags ? 1u : 0xFFFFFFFFu});
        queue(large_callee::kRandom, {0x0E});
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kHit, kScoreAward, kWreck, large_callee::kRandom, kActivate}));
        EXPECT_EQ(calls_to(kHit)[0].r5, kHitBlock);
        EXPECT_EQ(calls_to(kScoreAward)[0].r5, 1600u);
        EXPECT_EQ(calls_to(kWreck)[0].r5, kWreckScript);
        EXPECT_EQ(calls_to(kWreck)[0].r6, 0u);
        // The draw 0x0E keeps its low three bits, 6, which selects handler 0x06042000 + 6 * 0x10.
        EXPECT_EQ(calls_to(kActivate)[0].r4, 0x06042060u);
        // The amounts taken off equal the two longs the fixture stores at 48 and 52 in the view
        // entry.
        EXPECT_EQ(l(kVx), 0x10000u - 0x4000u);
        EXPECT_EQ(l(kVy), 0u - 0x800u);
        EXPECT_EQ(get32(kEnemiesDestroyed), 1u);
    }
}

// Mode 0x1000 heads for 0, 0x2000 for the linked entry's depth, and 0x3000 for the signed
// parameter under option 0x0200, otherwise for -50. The step is 2.0, but option 0x0100 makes it
// 4.0 minus the scroll in the first two modes: a scroll of -1.5 gives 5.5, and 1.0 gives 3.0.
TEST_F(TurretEnemyTest, the_depth_modes_step_z_toward_their_targets) {
    struct Case {
        u32 mode, options, scroll;
        u16 parameter;
        u32 target, step;
    } cases[] = {
        {0x1000, 0, 0x00050000, 0, 0, 0x00020000},
        {0x1000, 0x0100, 0xFFFE8000, 0, 0, 0x00058000},
        {0x2000, 0, 0x00010000, 0, 0x00320000, 0x00020000},
        {0x2000, 0x0100, 0x00010000, 0, 0x00320000, 0x00030000},
        {0x3000, 0x0200, 0x00010000, u16(-20), 0xFFEC0000, 0x00020000},
        {0x3000, 0x0100, 0x00010000, 9, 0xFFCE0000, 0x00020000},
    };
    for (const Case& k : cases) {
        alive(k.mode);
        set_w(kOptions, k.options);
        set_w(kParameter, k.parameter);
        put32(0x06090100, k.scroll);
        set_l(kZ, 0x00100000);
        frame();
        const auto steps = calls_to(large_callee::kStepLong);
        ASSERT_EQ(steps.size(), 1u) << k.mode;
        EXPECT_EQ(steps[0].r4, kSlot + kZ);
        EXPECT_EQ(steps[0].r5, k.target) << k.mode << " " << k.options;
        EXPECT_EQ(steps[0].r6, k.step) << k.mode << " " << k.options;
    }
    // With no mode bits set, depth is not stepped at all.
    alive(0x0010);
    frame();
    EXPECT_EQ(count(large_callee::kStepLong), 0u);
}

TEST_F(TurretEnemyTest, the_exit_flag_removes_it_once_out_of_the_play_window) {
    alive(0x8000);
    frame();
    EXPECT_EQ(get8(kSlot), kKind);
    EXPECT_EQ(count(large_callee::kOffScreen), 1u);
    queue(large_callee::kOffScreen, {0xFFFFFFFF});
    // The removal frame stops at the release: nothing is aimed or drawn after the records have
    // gone.
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kHit, kScriptStep, large_callee::kOffScreen, kRelease}));
    alive(0x4000);
    frame();
    EXPECT_EQ(count(large_callee::kOffScreen), 0u);
}

TEST_F(TurretEnemyTest, a_frame_trails_turns_animates_shadows_and_draws_in_order) {
    alive(0x0007);
    put_bytes(kSlot + kFireCountdown, {9});
    queue(large_callee::kAimHeading, {0x0900});
    frame();
    EXPECT_EQ(order({large_callee::kStepLong}),
              (std::vector<u32>{kHit, kScriptStep, kTrailSpawnerByView, large_callee::kAimHeading,
                                large_callee::kTowardWord, kFollowBody, large_callee::kPhaseWord, kBodyShadow,
                                kTurretShadow, kDraw, kDraw, kDraw, kDraw, kDepthMark}));
    const Call trail = calls_to(kTrailSpawnerByView)[0];
    EXPECT_EQ(trail.r5, 0x0800u);
    EXPECT_EQ(trail.r6, kSlot + kTrailCounter);
    ASSERT_EQ(trail_copy().size(), 9u);
    for (u32 k = 0; k < 9; k++)
        EXPECT_EQ(trail_copy()[k], 0x0C000000u + 4 * k);
    EXPECT_EQ(calls_to(large_callee::kAimHeading)[0].r4, turret_rec(0));
    // The turret turns at most 0x200 a frame, so an aim of 0x0900 is approached and not reached.
    EXPECT_EQ(get16(turret_rec(0) + 78), 0x0200u);
    EXPECT_EQ(get16(turret_rec(0) + 4), 1u);
    const Call phase = calls_to(large_callee::kPhaseWord)[0];
    EXPECT_EQ(phase.r4, kSlot + kAnimPhase);
    EXPECT_EQ(phase.r5, 9u + 64u); // no fire flag: the countdown stands
    EXPECT_EQ(phase.r6, 8u);
    EXPECT_EQ(w(kPattern), 1u);
    const Call body = calls_to(kBodyShadow)[0];
    EXPECT_EQ(body.r5, 0x8001u);
    EXPECT_EQ(body.r6, 2u);
    EXPECT_EQ(body.r7, 3u);
    const Call turret = calls_to(kTurretShadow)[0];
    EXPECT_EQ(turret.r5, 0x8002u);
    EXPECT_EQ(turret.r6, 1u);
    EXPECT_EQ(turret.r7, 2u);
    EXPECT_EQ(turret.stack, 3u);
    // The two shadow pieces go first, then the body, then the turret.
    EXPECT_EQ(drawn(), (std::vector<u32>{turret_rec(1), turret_rec(2), kSlot + kRecord, turret_rec(0)}));
    EXPECT_EQ(calls_to(kDepthMark)[0].r6, 1u);
}

TEST_F(TurretEnemyTest, the_linked_state_and_a_held_turret_skip_shadow_drawing_and_aiming) {
    // 0x30FF is the linked state 0xFF under depth mode 0x3000. The hold word separately stops
    // aiming, so the odd heading 0x1234 must survive.
    alive(0x30FF);
    set_w(kTurretHold, 1);
    put16(turret_rec(0) + 78, 0x1234);
    frame();
    EXPECT_EQ(drawn(), (std::vector<u32>{kSlot + kRecord, turret_rec(0)}));
    EXPECT_EQ(count(large_callee::kAimHeading), 0u);
    EXPECT_EQ(get16(turret_rec(0) + 78), 0x1234u);
}

// Firing needs flag 0x4000 without 0x8000, a countdown at 0, an aim under 0x2000 away after this
// frame's turn, a positive range result and a depth strictly between -2.0 and 2.0. Flag 0x0800
// overrides the fire flag, the exit flag, the countdown and the aim.
TEST_F(TurretEnemyTest, a_volley_needs_the_fire_flag_a_run_out_countdown_aim_range_and_depth) {
    struct Case {
        u32 state, countdown, aim, range, z;
        bool fires;
        u32 countdown_after;
    } cases[] = {
        {0x4000, 0, 0, 1, 0, true, 24 + 3},
        {0x4400, 0, 0, 1, 0x0001FFFF, true, 24 + 3},
        {0xC000, 0, 0, 1, 0, false, 0},
        {0x0000, 0, 0, 1, 0, false, 0},
        {0x4000, 3, 0, 1, 0, false, 2},
        {0x4000, 0, 0x2200, 1, 0, false, 0}, // turned to 0x200: still 0x2000 apart
        {0x4000, 0, 0x2100, 1, 0, true, 27},
        {0x4000, 0, 0, 0, 0, false, 0},
        {0x4000, 0, 0, 0xFFFFFFFF, 0, false, 0},
        {0x4000, 0, 0, 1, 0x00020000, false, 0},
        {0x4000, 0, 0, 1, 0xFFFE0000, false, 0},
        {0x0800, 7, 0x6000, 1, 0, true, 27},
        {0x8C00, 7, 0x6000, 1, 0, true, 27},
    };
    for (const Case& k : cases) {
        alive(k.state);
        put_bytes(kSlot + kFireCountdown, {u8(k.countdown)});
        set_l(kZ, k.z);
        queue(large_callee::kAimHeading, {k.aim});
        queue(kRange, {k.range});
        // The low bits of 0xF3 add 3 to the interval of 24, so a volley reloads the countdown to
        // 27.
        queue(large_callee::kRandom, {0xF3});
        queue(kShots, {kObjectTable + 270 * kObjectSlotSize});
        frame();
        results().clear();
        const auto shots = calls_to(kShots);
        ASSERT_EQ(shots.size(), k.fires ? 1u : 0u) << std::hex << k.state << " " << k.aim << " " << k.z;
        EXPECT_EQ(get8(kSlot + kFireCountdown), k.countdown_after) << std::hex << k.state;
        if (!k.fires) continue;
        // A volley clears 0x0400 and 0x0800, so a forced shot happens once per request.
        EXPECT_EQ(w(kStateWord), k.state & 0xF3FF);
        EXPECT_EQ(shots[0].r4, kSlot);
        EXPECT_EQ(get32(shots[0].r5 + 12), 0x0B00000Cu);
        // The shot heading comes from the turret picture, not its exact heading: pictures count
        // from 1 and stand 2048 units apart.
        EXPECT_EQ(shots[0].r6, u32(get16(turret_rec(0) + 4) - 1) << 11);
        EXPECT_EQ(shots[0].r7, 256u);
        EXPECT_EQ(shots[0].stack, 64u);
        const Call range = calls_to(kRange)[0];
        EXPECT_EQ(range.r4, kSlot + kRecord);
        EXPECT_EQ(range.r5, 90u << 16);
    }
}

// From 30720 to -30720 the short way is 4096 units across the half turn, but the plain difference
// is far larger. At 512 a frame the turret wraps to -32768 on the fourth frame; the difference is
// then 2048, under the 0x2000 limit, and firing begins.
TEST_F(TurretEnemyTest, across_the_half_turn_the_unwrapped_difference_holds_fire) {
    alive(0x4000);
    put_bytes(kSlot + kFireCountdown, {0});
    put16(turret_rec(0) + 78, 30720);
    std::vector<u32> fired;
    for (u32 k = 1; k <= 5; k++) {
        queue(large_callee::kAimHeading, {u32(-30720)});
        queue(kRange, {1});
        queue(kShots, {kObjectTable + 270 * kObjectSlotSize});
        frame();
        results().clear();
        if (count(kShots)) fired.push_back(k);
        // A volley would have reloaded the countdown, so flag and countdown are restored for the
        // next frame. The turret heading is left to carry over.
        set_w(kStateWord, 0x4000);
        put_bytes(kSlot + kFireCountdown, {0});
    }
    EXPECT_EQ(fired, (std::vector<u32>{4, 5}));
}

TEST_F(TurretEnemyTest, other_phases_only_copy_the_volley_list) {
    put_bytes(kSlot, {kKind, 0, 2});
    frame();
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(get32(kFrameBase + 4), 0x0B000000u);
    // The last of the nine longs, at 4 + 32, shows that the whole list was copied.
    EXPECT_EQ(get32(kFrameBase + 36), 0x0B000020u);
}

} // namespace
} // namespace large_enemies_test
