/*
 * Runs the enemy routine f_0603C2B4 one frame at a time and checks its life from set-up through
 * active flight and volleys to destruction or departure. The phase byte selects the path, and the
 * spawn word and kind word select variants within it. The flight step is only recorded here, so
 * speed and picture stay as a test sets them. Most checks read the slot and the log of calls;
 * order() matters where a later call relies on an earlier one. Answers are queued before the run,
 * in the order the routine will ask for them.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {
using namespace large_slot;

constexpr u32 kFlightStep = 0x0603C78C;
constexpr u32 kWebLock = 0x060214E0;
constexpr u32 kHitTest = 0x06027A2E;
constexpr u32 kReserve = 0x06017716;
constexpr u32 kRelease = 0x0601788A;
constexpr u32 kReactivate = 0x06007EC8;
constexpr u32 kVolley = 0x060324A4;
constexpr u32 kQueue = 0x0600E6E6;

class FlyingEnemyTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        stand_in(kFlightStep, recorders().at(kFlightStep));
        // Fifteen longs and six longs with different high bytes, so a pointer into the stack frame
        // shows which table was copied there and from which entry.
        for (u32 k = 0; k < 60; k += 4)
            put32(flyer::kVolleyTable + k, 0x11000000 + k);
        for (u32 k = 0; k < 24; k += 4)
            put32(flyer::kChildList + k, 0x22000000 + k);
        // The two entries differ, which shows which one the progress value selected.
        put16(flyer::kHitPointTable, 7);
        put16(flyer::kHitPointTable + 2, 9);
        // Each handler address carries its index, so the chosen one can be read from the call.
        for (u32 i = 0; i < 8; i++)
            put32(kExplosionHandlers + 4 * i, 0x0602C000 + i);
    }
    // Skips the set-up: phase 1 with the words an active enemy would have, so a test starts
    // directly in the frame it is about.
    void active(u32 spawn, u32 kind_word) {
        put8(kSlot + slot::kKind, flyer::kKind);
        put8(kSlot + slot::kPhase, 1);
        set_w(kSpawnWord, spawn);
        set_w(kKindWord, kind_word);
        set_l(kFirstRecord, kRecordAddress);
    }
    static void put8(u32 a, u32 v) { put_bytes(a, {u8(v)}); }
};

TEST_F(FlyingEnemyTest, set_up_takes_its_pictures_colours_and_mark_by_kind) {
    struct Case {
        u32 spawn;
        u32 colour, pictures, mark, pattern;
    };
    // The low seven bits of the spawn word are the kind. Kinds 0, 5, 19 and 22 get picture set C
    // and the mark; kind 7 gets neither, and bit 8 switches it to set B. Only kind 19 has the
    // 0x2280 colour, and the row with bit 0x0200 starts on picture 49 instead of 33.
    const Case cases[] = {
        {19, 0x2280, flyer::kPicturesC, 0xFF, 33},
        {0x0100 | 0, 0x0280, flyer::kPicturesC, 0xFF, 33},
        {0x0200 | 5, 0x0280, flyer::kPicturesC, 0xFF, 49},
        {22, 0x0280, flyer::kPicturesC, 0xFF, 33},
        {7, 0x0280, flyer::kPictures, 0, 33},
        {0x0100 | 7, 0x0280, flyer::kPicturesB, 0, 33},
    };
    for (const Case& k : cases) {
        SetUp();
        set_w(kSpawnWord, k.spawn);
        put32(kGameProgress, 16);
        run(f_0603C2B4);
        EXPECT_EQ(get8(kSlot), flyer::kKind) << k.spawn;
        EXPECT_EQ(w(kColour), k.colour) << k.spawn;
        EXPECT_EQ(w(kBaseColour), k.colour) << k.spawn;
        EXPECT_EQ(l(kGraphics), k.pictures) << k.spawn;
        EXPECT_EQ(w(flyer::kInvertedMark), k.mark) << k.spawn;
        EXPECT_EQ(w(kPattern), k.pattern) << k.spawn;
        EXPECT_EQ(w(kKindWord), k.spawn & 0x7F) << k.spawn;
        EXPECT_EQ(w(kHitPoints), 9u) << "progress 16 reads the second entry";
        EXPECT_EQ(get8(kSlot + kHitMask), 0x45u);
        EXPECT_EQ(get32(kEnemiesAppeared), 1u);
        EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
        EXPECT_EQ(count(kHitTest) + count(kQueue) + count(kFlightStep), 0u)
            << "the set-up neither tests nor draws";
        const std::vector<u32> want = {large_callee::kClearGroups, 0x06034380, 0x0600C1F4};
        // The exact list also excludes any shot reservation or child creation for these spawn
        // words.
        EXPECT_EQ(order(), want);
    }
}

TEST_F(FlyingEnemyTest, a_full_shot_pool_frees_the_slot_after_the_children) {
    set_w(kSpawnWord, 0x2800 | 7);
    // Zero from the reservation stands for a full pool.
    queue(kReserve, {0});
    run(f_0603C2B4);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 0u);
    // The enemy is not counted as having appeared, although its children were requested before the
    // reservation failed.
    EXPECT_EQ(get32(kEnemiesAppeared), 0u);
    ASSERT_EQ(count(large_callee::kLinkedChildren), 1u);
    const Call child = calls_to(large_callee::kLinkedChildren)[0];
    // The frame holds 24 bytes of child list followed by 60 bytes of volley table, 84 in all, so
    // the child copy sits at its bottom.
    EXPECT_EQ(child.r5, kStack - 32 - 84) << "the frame copy of the child list";
    EXPECT_EQ(get32(child.r5), 0x22000000u);
    EXPECT_EQ(child.r6, 0xD0u);
    EXPECT_EQ(child.r7, 48u);
    EXPECT_EQ(count(large_callee::kMarkRecord), 0u);
}

TEST_F(FlyingEnemyTest, other_phases_only_copy_the_tables) {
    // Phase 2 is neither set-up nor active.
    put_bytes(kSlot, {0xEE, 0, 2});
    set_w(kKindWord, 0x1234);
    run(f_0603C2B4);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(w(kKindWord), 0x1234u);
    // The volley copy begins after the 24 bytes of the child list. Both copies are there although
    // nothing was called, so they are made before the phase is examined.
    EXPECT_EQ(get32(kStack - 32 - 84 + 24), 0x11000000u);
    EXPECT_EQ(get32(kStack - 32 - 84), 0x22000000u);
}

TEST_F(FlyingEnemyTest, destruction_turns_speed_and_heading_by_bit_8_and_the_mark) {
    struct Case {
        u32 spawn, mark, held;
        u32 speed, heading, handler;
        size_t randoms;
    };
    // Either bit 8 of the spawn word or the mark gives speed 0x200 and keeps heading 0x4000. With
    // neither, both are negated: 0xFE00 and 0xC000. A nonzero web answer selects the plain
    // explosion and skips the random draw.
    const Case cases[] = {
        {0x0107, 0, 0, 0x0200, 0x4000, 0x0602C005, 1},
        {7, 0xFF, 0, 0x0200, 0x4000, 0x0602C005, 1},
        {7, 0, 0, 0xFE00, 0xC000, 0x0602C005, 1},
        {7, 0, 0xFFFFFFFF, 0xFE00, 0xC000, kPlainExplosion, 0},
    };
    for (const Case& k : cases) {
        SetUp();
        active(k.spawn, 7);
        set_w(flyer::kInvertedMark, k.mark);
        set_w(kHeading, 0x4000);
        // A nonzero answer from the hit test is what starts the destruction.
        queue(kHitTest, {0xFFFFFFFF});
        queue(kWebLock, {k.held});
        // Three low bits pick the handler: 0x0D & 7 = 5, hence 0x0602C005.
        queue(large_callee::kRandom, {0x0D});
        run(f_0603C2B4);
        EXPECT_EQ(w(kSpeed), k.speed);
        EXPECT_EQ(w(kHeading), k.heading);
        EXPECT_EQ(w(kWord98), 0x180u);
        EXPECT_EQ(get32(kEnemiesDestroyed), 1u);
        EXPECT_EQ(count(large_callee::kRandom), k.randoms);
        // The reserved shots are given back before the slot is handed to its explosion handler,
        // and the web answer has to come before the draw that depends on it.
        const std::vector<u32> want =
            k.randoms
                ? std::vector<u32>{kHitTest, large_callee::kShotPattern, 0x0602A246, kRelease,
                                   kWebLock, large_callee::kRandom,      kReactivate}
                : std::vector<u32>{kHitTest,   large_callee::kShotPattern, 0x0602A246, kRelease, kWebLock,
                                   kReactivate};
        EXPECT_EQ(order(), want);
        EXPECT_EQ(calls_to(large_callee::kShotPattern)[0].r5, 3u);
        EXPECT_EQ(calls_to(0x0602A246)[0].r5, 1000u);
        EXPECT_EQ(calls_to(kReactivate)[0].r4, k.handler);
        EXPECT_EQ(calls_to(kReactivate)[0].r5, kSlot);
    }
}

TEST_F(FlyingEnemyTest, timed_volleys_wait_for_permission_the_draw_and_the_depth_window) {
    struct Case {
        u32 delay, permission, draw, z, second;
        bool fired;
        u32 delay_after, kind_after;
        size_t randoms;
    };
    const u32 request = flyer::kVolleyRequest | 7;
    // The checks run in sequence, and the number of draws shows where a row stopped. A delay of 2
    // or a refused permission ends it before any draw. Draw 0x21 fails where 0x20 and 0x40
    // succeed. A depth of 0x20000 either way fails only after its draw, so the depth is tested
    // last. A delay of 1 reaches zero and fires in the same frame.
    const Case cases[] = {
        {1, 1, 0x20, 0x1FFFF, 2, true, 10, request, 2},    {1, 1, 0x20, 0x1FFFF, 0x21, true, 10, 7, 2},
        {2, 1, 0x20, 0, 0, false, 1, request, 0},          {0, 0, 0x20, 0, 0, false, 0, request, 0},
        {0, 1, 0x21, 0, 0, false, 0, request, 1},          {0, 1, 0x40, 0x20000, 0, false, 0, request, 1},
        {0, 1, 0x40, 0xFFFE0000, 0, false, 0, request, 1}, {0, 1, 0x40, 0xFFFE0001, 5, true, 10, request, 2},
    };
    for (const Case& k : cases) {
        SetUp();
        active(flyer::kSpawnTimedVolleys | 7, request);
        set_w(flyer::kVolleyDelay, k.delay);
        set_l(kZ, k.z);
        put32(kFrameEntry + 32, 0x7FFFFFFF);
        queue(large_callee::kFirePermission, {k.permission});
        // The second value is used only after a volley: 0x21 drops the request, while 2 and 5 keep
        // it for another volley after the reloaded delay of 10.
        queue(large_callee::kRandom, {k.draw, k.second});
        run(f_0603C2B4);
        EXPECT_EQ(count(kVolley), k.fired ? 1u : 0u) << k.delay << " " << k.z;
        EXPECT_EQ(w(flyer::kVolleyDelay), k.delay_after);
        EXPECT_EQ(w(kKindWord), k.kind_after);
        EXPECT_EQ(count(large_callee::kRandom), k.randoms);
        if (k.fired) {
            const Call v = calls_to(kVolley)[0];
            // List B starts 36 bytes into the volley table, which itself starts 24 bytes into the
            // frame.
            EXPECT_EQ(v.r5, kStack - 32 - 84 + 24 + 36) << "the frame copy of list B";
            EXPECT_EQ(v.r6, 0u);
            EXPECT_EQ(v.r7, 0x100u);
            EXPECT_EQ(v.stack, 64u);
            EXPECT_EQ(calls_to(large_callee::kFirePermission)[0].r5, 0x00600000u);
        }
    }
}

TEST_F(FlyingEnemyTest, frame_gated_volleys_fire_list_a_on_level_frames_near_depth_zero) {
    struct Case {
        u32 pattern, z;
        bool fired;
    };
    // Pictures 1, 17, 33 and 49 lie sixteen apart and fire, while their neighbours 2 and 34 do
    // not. Depth must be strictly within 0x20000 of zero on either side.
    const Case cases[] = {{2, 0, false},          {1, 0, true},         {17, 0, true}, {33, 0x1FFFF, true},
                          {49, 0xFFFE0001, true}, {49, 0x20000, false}, {34, 0, false}};
    for (const Case& k : cases) {
        SetUp();
        active(7, flyer::kVolleyRequest | 7);
        set_w(kPattern, k.pattern);
        set_l(kZ, k.z);
        run(f_0603C2B4);
        ASSERT_EQ(count(kVolley), k.fired ? 1u : 0u) << k.pattern;
        // Firing consumes the request; a frame that does not qualify leaves it for a later one.
        EXPECT_EQ(w(kKindWord) & flyer::kVolleyRequest, k.fired ? 0u : flyer::kVolleyRequest);
        if (k.fired) {
            EXPECT_EQ(calls_to(kVolley)[0].r5, kStack - 32 - 84 + 24);
            EXPECT_EQ(calls_to(kVolley)[0].r6, 0x8000u);
        }
        // Without the timed spawn bit no chance is involved.
        EXPECT_EQ(count(large_callee::kRandom), 0u);
    }
}

TEST_F(FlyingEnemyTest, leaving_sets_the_drift_and_removal_follows_the_screen_test) {
    struct Case {
        u32 x, vx;
    };
    // The drift is x shifted right by eight with its sign: 0x01000000 gives 0x10000, and -1 stays
    // -1 instead of becoming zero.
    const Case cases[] = {{0x01000000, 0x10000}, {0, 0}, {0xFFFFFFFF, 0xFFFFFFFF}};
    for (const Case& k : cases) {
        SetUp();
        active(flyer::kSpawnDriftOut | 7, flyer::kLeaving | 7);
        set_l(kX, k.x);
        run(f_0603C2B4);
        EXPECT_EQ(l(kVx), k.vx);
        EXPECT_EQ(count(kQueue), 1u) << "on screen: moved and drawn";
    }
    SetUp();
    active(7, flyer::kLeaving | 7);
    // A nonzero answer means off screen. The slot and the reserved shots are then released, and
    // the frame ends without moving or drawing.
    queue(large_callee::kOffScreen, {0xFFFFFFFF});
    run(f_0603C2B4);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kRelease), 1u);
    EXPECT_EQ(count(kQueue) + count(0x0602AA2A), 0u);
}

TEST_F(FlyingEnemyTest, the_projected_copy_follows_player_1s_frame_entry) {
    struct Case {
        u32 state, z, depth;
        u8 flag;
        bool placed, queued;
        u32 mark;
    };
    // Placing the copy and drawing it are separate decisions. State 0 places it and replaces the
    // hit flags with 0x20. It is drawn only if z is greater than the entry's depth, equality not
    // being enough, and the plane flag is set. State 6 does neither and leaves the flags alone.
    const Case cases[] = {
        {0, 0x50000, 0x40000, 0xFF, true, true, 0x20},
        {0, 0x40000, 0x40000, 0xFF, true, false, 0x20},
        {0, 0x50000, 0x40000, 0, true, false, 0x20},
        {6, 0x50000, 0x40000, 0xFF, false, false, 0x01},
    };
    for (const Case& k : cases) {
        SetUp();
        active(flyer::kSpawnCopy | 7, 7);
        put_bytes(kSlot + kHitFlags, {0x01});
        put16(kFrameEntry + 0xB0, k.state);
        put32(kFrameEntry + 32, k.depth);
        put_bytes(kShadowPlaneFlag, {k.flag});
        set_l(kZ, k.z);
        run(f_0603C2B4);
        ASSERT_EQ(count(large_callee::kPlaceInView), k.placed ? 1u : 0u);
        if (k.placed) {
            const Call p = calls_to(large_callee::kPlaceInView)[0];
            EXPECT_EQ(p.r5, kRecordAddress);
            EXPECT_EQ(p.r6, 2u);
            EXPECT_EQ(p.r7, 3u);
            EXPECT_EQ(p.stack, 1u);
        }
        const auto queued = calls_to(kQueue);
        ASSERT_EQ(queued.size(), k.queued ? 2u : 1u);
        EXPECT_EQ(queued.back().r4, kSlot + 16) << "the enemy itself is drawn last";
        EXPECT_EQ(get8(kSlot + kHitFlags), k.mark);
    }
}

TEST_F(FlyingEnemyTest, an_active_frame_runs_its_steps_in_order) {
    active(7, 7);
    run(f_0603C2B4);
    // Hits are tested first, so a destroyed enemy does not fly or draw again in that frame.
    EXPECT_EQ(order(), (std::vector<u32>{kHitTest, kFlightStep, 0x0602AA2A, kQueue}));
    EXPECT_EQ(calls_to(kHitTest)[0].r5, flyer::kHitBlock);
}

TEST_F(FlyingEnemyTest, block_timing_charges_the_frame_in_combat) {
    active(7, 7);
    set({0, 1, 0, 0, 0});
    run(f_0603C2B4);
    // Pending issue units are counted in at fifteen to a tick, so a charge that has not yet
    // reached the tick counter still shows.
    const i32 in_combat = ticks() + i32(ostrel_timing::pending_issue_units) / 15;
    SetUp();
    active(7, 7);
    run(f_0603C2B4);
    EXPECT_GT(ticks(), 0) << "outside combat every call polls";
    EXPECT_GT(in_combat, 0);
}

} // namespace
} // namespace large_enemies_test
