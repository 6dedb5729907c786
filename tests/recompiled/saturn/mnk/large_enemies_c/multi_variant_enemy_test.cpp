/*
 * Drives f_0603D39C, one handler that behaves by phase and by kind. Phase 0 reserves a record,
 * places the enemy and sets its fields; phase 1 runs a frame of hit test, motion, shots and
 * drawing, and can hand a destroyed slot to an explosion. The spawn word chooses the kind, whose
 * low byte goes into the kind word, where higher bits then hold the running state.
 * MultiVariantTest checks set-up and destruction, and MultiVariantFrameTest writes both words and
 * runs single frames. Many loops call SetUp again so that no case inherits memory or calls.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {
using namespace large_slot;
using namespace variant;

constexpr u32 kReserve = 0x06017716;
constexpr u32 kRelease = 0x0601788A;
constexpr u32 kReactivate = 0x06007EC8;
constexpr u32 kHitTest = 0x06027A2E;
constexpr u32 kWebLock = 0x060214E0;
constexpr u32 kDirection = 0x060355B8;
// The handler's locals: 32 bytes of stack lie above them, the speed is at +0, and the 120-byte
// volley table copy starts at +4 and fills the rest of the 124.
constexpr u32 kFrameTop = kStack - 32 - 124;

class MultiVariantTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        // Each long carries its own offset, so a copy tells which part of the table it came from.
        for (u32 k = 0; k < 120; k += 4)
            put32(variant::kVolleyTable + k, 0x33000000 + k);
        put_bytes(kShotBaseDelays, {20, 21});
        put16(kHitPointTable, 40);
        put16(kHitPointTable + 2, 41);
        put32(kPlacementArgs + 16, 0x0ABC0000);
    }
    // Sets the spawn word and runs the handler once in the slot's starting phase.
    void set_up(u32 spawn) {
        set_w(kSpawnWord, spawn);
        run(f_0603D39C);
    }
};

TEST_F(MultiVariantTest, set_up_draws_its_randoms_and_counts_by_kind) {
    // The randoms include three for a placement. Kind 7 therefore draws three itself and kind 10
    // two, while kind 4 is not placed and draws one. Kinds 18, 19 and 20 are left out of the
    // appeared count.
    struct Case {
        u32 spawn;
        size_t randoms;
        u32 placement;
        u32 appeared;
    };
    const Case cases[] = {
        {7, 6, large_callee::kPlaceAhead, 1},  {0x0200 | 10, 5, large_callee::kPlaceFlat, 1},
        {19, 5, large_callee::kPlaceFlat, 0},  {18, 6, large_callee::kPlaceAhead, 0},
        {20, 5, large_callee::kPlaceAhead, 0}, {4, 1, 0, 1},
    };
    for (const Case& k : cases) {
        // Without this the appeared counter would add up over the cases.
        SetUp();
        // The placement's own three draws are the stand-in's; the handler's are counted.
        queue(large_callee::kRandom, {0, 0, 0, 0, 0, 0});
        // A nonzero result means that a record was reserved; 0 stands for a full pool.
        queue(kReserve, {kRecordAddress});
        put32(kGameProgress, 16);
        set_up(k.spawn);
        const size_t placements = k.placement ? 1 : 0;
        EXPECT_EQ(count(large_callee::kRandom) + 3 * placements, k.randoms) << k.spawn;
        if (k.placement) {
            EXPECT_EQ(count(k.placement), 1u) << k.spawn;
        }
        EXPECT_EQ(get32(kEnemiesAppeared), k.appeared) << k.spawn;
        EXPECT_EQ(get8(kSlot), kKind);
        EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
        EXPECT_EQ(w(kHitPoints), 41u) << "progress 16: the second hit-point word";
        EXPECT_EQ(get8(kSlot + kShotBase), 20u) << "and still the first delay byte";
        // The higher spawn bits, such as 0x0200, stay out of the kind word at this point.
        EXPECT_EQ(w(kKindWord), k.spawn & 0xFF);
        EXPECT_EQ(get8(kSlot + kHitFlags), 0x20u);
    }
}

TEST_F(MultiVariantTest, the_placement_block_takes_whole_parts_and_ranges) {
    queue(0x06034380, {});
    set_l(kX, 0x00120000);
    set_l(kY, 0xFFF00000);
    set_l(kZ, 0x00300000);
    set_up(18);
    const Call p = calls_to(large_callee::kPlaceAhead)[0];
    EXPECT_EQ(p.r4, kSlot + kX);
    // The halves are the integer parts of the position: 0xFFF00000 is -16.0 and is stored as
    // 0xFFF0.
    EXPECT_EQ(get16(kPlacementArgs), 0x12u);
    EXPECT_EQ(get16(kPlacementArgs + 2), 0xFFF0u);
    EXPECT_EQ(get16(kPlacementArgs + 4), 0x30u);
    EXPECT_EQ(get32(kPlacementArgs + 8), 0x100000u);
    EXPECT_EQ(get32(kPlacementArgs + 12), 0u);
    EXPECT_EQ(get32(kPlacementArgs + 16), 0x560000u);
    // The long at the top of the stack joins the first two halves, x in the upper and y in the
    // lower.
    EXPECT_EQ(p.stack, 0x0012FFF0u) << "the block is on the stack";
    SetUp();
    set_up(7);
    EXPECT_EQ(get32(kPlacementArgs + 16), 0x0ABC0000u) << "kind 7 keeps the last z range";
}

TEST_F(MultiVariantTest, kind_7_aims_across_and_takes_its_form_by_side) {
    struct Case {
        u32 x, spawn_after, dx;
    };
    // The aim goes to the opposite side at 352.0: from x = 0 that is -352.0, and from x = -1.0 it
    // is 352.0 + 1.0. An x of zero or more changes the spawn word to 8, a negative one leaves 7,
    // and later frames read the side from it.
    const Case cases[] = {
        {0, 8, 0xFEA00000}, {0x10000, 8, 0xFEA00000 - 0x10000}, {0xFFFF0000, 7, 0x01610000}};
    for (const Case& k : cases) {
        SetUp();
        set_l(kX, k.x);
        set_l(kY, 0);
        queue(large_callee::kRandom, {0, 0x30000});
        queue(kDirection, {0xF0});
        set_up(7);
        const Call d = calls_to(kDirection)[0];
        EXPECT_EQ(d.r4, k.dx) << std::hex << k.x;
        // The second draw, 3.0, less 56.0 is the target height; y itself is 0 here.
        EXPECT_EQ(d.r5, 0x30000u - 0x380000u);
        // The direction is a byte and the heading a word, so 0xF0 moves up by eight bits.
        EXPECT_EQ(w(kHeading), 0xF000u);
        EXPECT_EQ(w(kSpawnWord), k.spawn_after);
        EXPECT_EQ(w(kKindWord), 7u);
    }
}

TEST_F(MultiVariantTest, a_full_pool_frees_the_slot_before_any_draw) {
    queue(kReserve, {0});
    // The word would count as an appearance and need draws, so zeros below show that the
    // reservation comes first.
    set_up(0x0207);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(kEnemiesAppeared), 0u);
    EXPECT_EQ(count(large_callee::kRandom), 0u);
}

TEST_F(MultiVariantTest, destruction_counts_by_kind_and_hands_the_slot_on) {
    struct Case {
        u32 spawn;
        u32 destroyed;
    };
    // Kinds 10, 18, 19 and 20 do not count as destroyed, but 0x0200 in the spawn word makes kind
    // 19 count.
    const Case cases[] = {{19, 0}, {0x0200 | 19, 1}, {10, 0}, {18, 0}, {20, 0}, {8, 1}, {4, 1}};
    for (const Case& k : cases) {
        SetUp();
        put_bytes(kSlot, {kKind, 0, 1});
        set_w(kSpawnWord, k.spawn);
        set_w(kHeading, 0x4000);
        queue(kHitTest, {0xFFFFFFFF});
        // The draw picks the explosion handler by number: 3 reads the long at +12, which the
        // reactivation call must receive.
        queue(large_callee::kRandom, {3});
        put32(kExplosionHandlers + 12, 0x0602C333);
        run(f_0603D39C);
        EXPECT_EQ(get32(kEnemiesDestroyed), k.destroyed) << k.spawn;
        // The slot goes on with a speed of -512 and heading 0, not with the heading it had.
        EXPECT_EQ(w(kSpeed), 0xFE00u);
        EXPECT_EQ(w(kHeading), 0u);
        EXPECT_EQ(order({kHitTest}), (std::vector<u32>{large_callee::kShotPattern, 0x0602A246, kRelease,
                                                       kWebLock, large_callee::kRandom, kReactivate}));
        EXPECT_EQ(calls_to(large_callee::kShotPattern)[0].r5, 2u);
        EXPECT_EQ(calls_to(kReactivate)[0].r4, 0x0602C333u);
    }
}

// The table is copied before the phase is looked at, so even a phase with no work of its own fills
// the frame.
TEST_F(MultiVariantTest, other_phases_only_copy_the_volley_table) {
    put_bytes(kSlot, {kKind, 0, 2});
    run(f_0603D39C);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(get32(kFrameTop + 4), 0x33000000u);
    // The last of the 30 longs, at 116 = 0x74.
    EXPECT_EQ(get32(kFrameTop + 4 + 116), 0x33000074u);
}

class MultiVariantFrameTest : public MultiVariantTest {
  protected:
    // Runs one frame in phase 1. A spawn word of 0 means the low byte of the kind word, which
    // suits cases where the two agree.
    void frame(u32 kind_word, u32 spawn = 0) {
        put_bytes(kSlot, {kKind, 0, 1});
        set_w(kKindWord, kind_word);
        set_w(kSpawnWord, spawn ? spawn : kind_word & 0xFF);
        run(f_0603D39C);
    }
};

TEST_F(MultiVariantFrameTest, shot_triggers_raise_the_pending_shot_with_the_second_form) {
    struct Case {
        u32 kind_word, spawn, y, random, after;
        size_t randoms;
    };
    // Raising a shot sets 0x800 together with 0x100, so 8 becomes 0x908. Kind 4 takes it from its
    // spawn word without a draw; 8 accepts a draw of 0x40, and 9 takes 0x41 at y = 1 but not at y
    // = 0. With 0x800 already set there is neither a draw nor the second form.
    const Case cases[] = {
        {4, 0x800 | 4, 0, 0, 0x904, 0}, {5, 5, 0, 0, 5, 0},        {8, 8, 0, 0x40, 0x908, 1},
        {9, 9, 0, 0x41, 9, 1},          {9, 9, 1, 0x41, 0x909, 1}, {0x808, 8, 0, 0, 0x808, 0},
    };
    for (const Case& k : cases) {
        SetUp();
        set_l(kY, k.y);
        // Permission is refused so that the shot is not fired in the same frame and its bit can
        // still be read.
        queue(large_callee::kFirePermission, {0});
        queue(large_callee::kRandom, {k.random});
        frame(k.kind_word, k.spawn);
        EXPECT_EQ(w(kKindWord), k.after) << std::hex << k.kind_word;
        EXPECT_EQ(count(large_callee::kRandom), k.randoms + 0) << std::hex << k.kind_word;
    }
}

TEST_F(MultiVariantFrameTest, kind_7_crosses_past_its_screen_edge) {
    struct Case {
        u32 spawn;
        u32 screen_x, y, after;
    };
    // Form 7 must pass 160 on the right, form 8 -160 on the left (0xFF60). The comparison is
    // strict, and y must lie above -144.0 as well: 0xFF700000 fails, one unit more passes.
    // Crossing adds 0x8100 to the kind word.
    const Case cases[] = {
        {7, 161, 0, 0x8107},          {7, 160, 0, 7},         {7, 161, 0xFF700000, 7},
        {7, 200, 0xFF700001, 0x8107}, {8, 0xFF5F, 0, 0x8107}, {8, 0xFF60, 0, 7},
    };
    for (const Case& k : cases) {
        SetUp();
        set_w(kScreenX, k.screen_x);
        set_l(kY, k.y);
        set_w(kSpeed, 0xFE00);
        frame(7, k.spawn);
        EXPECT_EQ(w(kKindWord), k.after) << k.spawn << " " << std::hex << k.screen_x;
        // The speed is kept sign-extended in the frame, while the velocity call gets its size,
        // 0x200.
        EXPECT_EQ(get32(kFrameTop), 0xFFFFFE00u);
        EXPECT_EQ(calls_to(large_callee::kHeadingVelocity)[0].r6, 0x200u);
        // The two forms turn through the pictures in opposite directions, one picture per frame.
        EXPECT_EQ(calls_to(large_callee::kPhaseWord)[0].r5, k.spawn == 7 ? 0x100u : 0xFF00u);
    }
}

TEST_F(MultiVariantFrameTest, motion_kinds_drift_swing_and_fall) {
    // kind 10: the drift way by drift_word, held within 1.0
    set_l(kVx, 0xF000);
    set_w(kDriftWord, 0);
    queue(large_callee::kRandom, {7});
    frame(10);
    EXPECT_EQ(l(kVx), 0x10000u);
    SetUp();
    set_l(kVx, 0);
    set_w(kDriftWord, 1);
    queue(large_callee::kRandom, {8});
    frame(10);
    EXPECT_EQ(l(kVx), 0u) << "a draw of 8 leaves it";
    EXPECT_EQ(count(large_callee::kRandom), 1u);
    // kind 15: z from the swing velocity
    struct Swing {
        u32 x, vx, z;
    };
    // The velocities are written with 0x1999 already taken off or added, the change the frame
    // itself makes. After it they are 0x4CCC, which gives a z of 4.0, and 0x2665, which gives 0.
    const Swing swings[] = {{0xFFFF0000, 0x4CCC - 0x1999, 0x40000}, {0, 0x2665 + 0x1999, 0}, {0, 0, 0}};
    for (const Swing& k : swings) {
        SetUp();
        set_l(kX, k.x);
        set_l(kVx, k.vx);
        frame(15);
        EXPECT_EQ(l(kZ), k.z) << std::hex << k.vx;
    }
    // kind 18: the fall past -112.0, shooting off
    struct Fall {
        u32 y, z, vy, kind_after;
    };
    // y must be above -112.0 for the fall, and the comparison is strict. The fall drops bit 0x4000
    // from the kind word; vy becomes 0x1999 with a nonzero z and 0 with z = 0. At exactly -112.0
    // the word stays as it was.
    const Fall falls[] = {
        {0xFF900001, 5, 0x1999, 0x12}, {0xFF900001, 0, 0, 0x12}, {0xFF900000, 5, 0, 0x4012}};
    for (const Fall& k : falls) {
        SetUp();
        set_l(kY, k.y);
        set_l(kZ, k.z);
        frame(0x4012);
        EXPECT_EQ(l(kVy), k.vy);
        EXPECT_EQ(w(kKindWord), k.kind_after);
    }
    // 0x107: falls straight down
    SetUp();
    set_l(kVx, 0x30000);
    frame(0x107, 7);
    // The sideways speed is dropped at once, not braked.
    EXPECT_EQ(l(kVx), 0u);
    EXPECT_EQ(l(kVy), 0x1999u);
}

TEST_F(MultiVariantFrameTest, the_tail_limits_vx_and_turns_the_animation_by_it) {
    struct Case {
        u32 vx, phase, vx_after, phase_after, pattern;
    };
    // vx is cut to 6.0 before it turns the animation, at 102.4 units for each 1.0: 6 x 102.4 is
    // 614. A vx of -1.0 takes 102 from 0 and wraps below 32 pictures to 0x1F9A. The pattern is the
    // picture number plus 1, so 0x1F gives 32.
    const Case cases[] = {
        {0x70000, 0, 0x60000, 614, 3},
        {0xFFFF0000, 0, 0xFFFF0000, 0x1F9A, 32},
    };
    for (const Case& k : cases) {
        SetUp();
        set_l(kVx, k.vx);
        set_w(kAnimPhase, k.phase);
        frame(0x30);
        EXPECT_EQ(l(kVx), k.vx_after);
        EXPECT_EQ(w(kAnimPhase), k.phase_after);
        EXPECT_EQ(w(kPattern), k.pattern);
    }
}

TEST_F(MultiVariantFrameTest, depth_modes_approach_their_targets) {
    struct Case {
        u32 kind_word, z, target, z_after;
    };
    // Mode 0x1000 takes off a 32nd of z, 100.0 / 32 = 0x32000, and a small z such as 0x8000 goes
    // straight to 0. Mode 0x2000 climbs by 1.0 towards the target, 0x3000 rests at the target of
    // 40.0, and without mode bits z stays.
    const Case cases[] = {
        {0x1030, 0x640000, 0, 0x640000 - 0x32000}, {0x1030, 0x8000, 0, 0},          {0x2030, 0, 40, 0x10000},
        {0x3030, 0x280000, 40, 0x280000},          {0x0030, 0x640000, 0, 0x640000},
    };
    for (const Case& k : cases) {
        SetUp();
        set_l(kZ, k.z);
        set_w(kTargetDepth, k.target);
        frame(k.kind_word);
        EXPECT_EQ(l(kZ), k.z_after) << std::hex << k.kind_word << " " << k.z;
    }
}

TEST_F(MultiVariantFrameTest, shots_fire_their_list_when_the_test_passes) {
    struct Case {
        u32 kind_word, spawn, counter, hold, permission, z;
        bool fired;
        u32 list, heading;
    };
    // Spawn bits 0x100 and 0x400 choose the list, at 0, 24, 48 or 84, and 0x400 also uses the
    // aimed heading. A running counter stops a shot, and the hold word stops one raised by 0x4000
    // but not one raised by 0x800. For 0x800, permission and a z above -16.0 are both needed.
    const Case cases[] = {
        {0x4030, 0x30, 0, 0, 1, 0, true, 0, 0},          {0x4030, 0x130, 0, 0, 1, 0, true, 24, 0},
        {0x4030, 0x430, 0, 0, 1, 0, true, 48, 0x1200},   {0x4030, 0x530, 0, 0, 1, 0, true, 84, 0x1200},
        {0x4030, 0x30, 3, 0, 1, 0, false, 0, 0},         {0x4030, 0x30, 0, 1, 1, 0, false, 0, 0},
        {0x0030, 0x30, 0, 0, 1, 0, false, 0, 0},         {0x0830, 0x30, 0, 1, 1, 0, true, 0, 0},
        {0x0830, 0x30, 0, 0, 0, 0, false, 0, 0},         {0x0830, 0x30, 0, 0, 1, 0xFFF00000, false, 0, 0},
        {0x0830, 0x30, 0, 0, 1, 0xFFF00001, true, 0, 0},
    };
    for (const Case& k : cases) {
        SetUp();
        put_bytes(kSlot + kShotCounter, {u8(k.counter), 20});
        set_w(kShotHold, k.hold);
        set_l(kZ, k.z);
        put16(kFireDistances, 7);
        queue(large_callee::kFirePermission, {k.permission});
        queue(large_callee::kAimedHeading, {0x1200});
        queue(large_callee::kRandom, {0x13});
        frame(k.kind_word, k.spawn);
        ASSERT_EQ(count(0x060324A4), k.fired ? 1u : 0u) << std::hex << k.kind_word << " " << k.spawn;
        if (k.fired) {
            const Call v = calls_to(0x060324A4)[0];
            // The list pointer leads into the copy on the stack, which begins 4 bytes into the
            // frame.
            EXPECT_EQ(v.r5, kFrameTop + 4 + k.list);
            EXPECT_EQ(v.r6, k.heading);
            EXPECT_EQ(v.r7, 0x100u);
            EXPECT_EQ(v.stack, 64u);
            // A shot reloads the counter from the base delay of 20, and the draw of 0x13 adds 3.
            EXPECT_EQ(get8(kSlot + kShotCounter), 20u + 3u);
            EXPECT_EQ(w(kKindWord) & kShotPending, 0u);
            EXPECT_EQ(calls_to(large_callee::kFirePermission)[0].r5, 7u << 16);
        } else if (k.counter) {
            // A frame that is still waiting takes one off the counter.
            EXPECT_EQ(get8(kSlot + kShotCounter), k.counter - 1);
        }
    }
}

TEST_F(MultiVariantFrameTest, stages_pick_the_side_part_and_the_copys_view) {
    struct Case {
        u32 stage, spawn;
        size_t sides;
        u32 view, offset, heading;
    };
    // Stage 7 has no side part, while 5 and 1 have one. Spawn bit 0x100 swaps its side, from -32
    // with heading 0 to 32 with heading 0x8000. The view number is 2 in stage 5 and 1 in the
    // others.
    const Case cases[] = {
        {7, 0x230, 0, 1, 0, 0},
        {5, 0x230, 1, 2, 0xFFFFFFE0, 0},
        {1, 0x330, 1, 1, 32, 0x8000},
    };
    for (const Case& k : cases) {
        SetUp();
        put32(kStagePhase, k.stage);
        set_l(kFirstRecord, kRecordAddress);
        frame(0x30, k.spawn);
        ASSERT_EQ(count(large_callee::kSidePart), k.sides);
        if (k.sides) {
            const Call s = calls_to(large_callee::kSidePart)[0];
            EXPECT_EQ(s.r6, k.offset);
            EXPECT_EQ(s.r7, 0x100u);
            EXPECT_EQ(s.stack, k.heading);
        }
        EXPECT_EQ(calls_to(large_callee::kPlaceInView)[0].stack, k.view);
    }
}

TEST_F(MultiVariantFrameTest, the_removal_frame_draws_nothing_and_kind_20_keeps_its_colour_flag) {
    // Bit 0x8000 marks an enemy that may be removed, and an all-ones answer from the screen test
    // removes it in this frame.
    queue(large_callee::kOffScreen, {0xFFFFFFFF});
    frame(0x8030);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kRelease), 1u);
    // The counts are unsigned, so a sum of 0 means that none of the three was called.
    EXPECT_EQ(count(large_callee::kSidePart) + count(0x0600E6E6) + count(0x0602AA2A), 0u);
    SetUp();
    frame(20);
    EXPECT_EQ(count(0x0602AA2A), 0u);
    EXPECT_EQ(count(0x0600E6E6), 1u);
}

TEST_F(MultiVariantFrameTest, the_break_away_enemy_pushes_and_brakes_in_turn) {
    set_l(kX, 0);
    set_l(kVx, 0);
    set_l(kVy, 5);
    set_w(kDriftWord, 0x10);
    int frames = 0;
    // Runs until the state changes by itself; the limit of 100 keeps a missing change from looping
    // forever.
    while (w(kKindWord) != 0x213 && frames < 100) {
        // The first frame enters the pushing state, and the later ones carry on with the word the
        // handler left.
        frame(frames == 0 ? 0x113 : w(kKindWord), 19);
        frames++;
    }
    EXPECT_EQ(frames, 51);
    // Each frame adds 0xCCC. Fifty give 163800 and fifty-one 167076, so the speed that ends the
    // push lies between them.
    EXPECT_EQ(l(kVx), 51u * 0xCCC);
    EXPECT_EQ(w(kDriftWord), 0u) << "bit 4 flipped on the change";
    frames = 0;
    while (w(kKindWord) != 0x113 && frames < 100) {
        queue(large_callee::kRandom, {0x8});
        frame(w(kKindWord), 19);
        frames++;
    }
    // One frame more than the pushing took, and the velocity is back at exactly 0.
    EXPECT_EQ(frames, 52);
    EXPECT_EQ(l(kVx), 0u);
}

TEST_F(MultiVariantFrameTest, kind_19_breaks_away_above_zero_or_by_chance_below_75) {
    struct Case {
        u32 y, first, second;
        u32 kind_after, drift_after;
        size_t randoms;
    };
    // A y below 0 breaks away without a draw, and 80.0 stays without one. Just under 75.0 a first
    // draw of 0x21 breaks away and a second supplies the drift word, while 0x22 stays after one
    // draw.
    const Case cases[] = {
        {0xFFFF8000, 0, 0, 0x5113, 1, 0},
        {0x500000, 0, 0, 19, 1, 0},
        {0x4AFFFF, 0x21, 0x10, 0x5113, 0x10, 2},
        {0x4AFFFF, 0x22, 0, 19, 1, 1},
    };
    for (const Case& k : cases) {
        SetUp();
        set_l(kY, k.y);
        set_w(kDriftWord, 1);
        queue(large_callee::kRandom, {k.first, k.second});
        frame(19);
        EXPECT_EQ(w(kKindWord), k.kind_after) << std::hex << k.y;
        EXPECT_EQ(w(kDriftWord), k.drift_after);
        EXPECT_EQ(count(large_callee::kRandom), k.randoms);
        // Breaking away also starts the step timer at 1.
        EXPECT_EQ(w(kStepTimer), k.kind_after == 19 ? 0u : 1u);
    }
}

TEST_F(MultiVariantFrameTest, kind_0x10A_turns_toward_its_side_and_speeds_up) {
    struct Case {
        u32 x, heading, speed, frame_counter, heading_after, speed_after;
    };
    // The heading turns by 0x100 in the first two cases, but at x = 0 it rests at 0x4800. The
    // speed gains 0x20 at frame counters 0 and 4 but not at 1, and 0x810 gains nothing more.
    const Case cases[] = {
        {0, 0, 0x7F0, 0, 0x100, 0x810},
        {0xFFFF0000, 0x4800, 0x810, 0, 0x4900, 0x810},
        {0, 0x4800, 0xFE00, 4, 0x4800, 0xFE20},
        {0, 0x4800, 0x100, 1, 0x4800, 0x100},
    };
    for (const Case& k : cases) {
        SetUp();
        set_l(kX, k.x);
        set_w(kHeading, k.heading);
        set_w(kSpeed, k.speed);
        put32(kFrameCounter, k.frame_counter);
        frame(0x10A, 10);
        EXPECT_EQ(w(kHeading), k.heading_after);
        EXPECT_EQ(w(kSpeed), k.speed_after);
        // A negative speed is passed by size: 0xFE20 is -480 and arrives as 0x1E0.
        EXPECT_EQ(calls_to(large_callee::kHeadingVelocity)[0].r6, u32(std::abs(i32(i16(k.speed_after)))));
    }
}

} // namespace
} // namespace large_enemies_test
