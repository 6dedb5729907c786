// The stage 5 boss body: its dispatch and frame tails, the spawn and rise,
// the unfolding's orders, the approach, the dash cycle's orders and time
// limit, the recoils, and its destruction down to the freed slot.
#include <algorithm>

#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(209), kParent = slot_at(230);
constexpr u32 kRecords = 0x060B799C + 96 * 50;
constexpr u32 kTable = 0x060E4D64;
// One offset for each phase from 0 to 21. Phases 5, 6, 16 and 18 share 3040.
constexpr u16 kOffsets[22] = {58,   226,  410,  634,  870,  3040, 3040, 988,  1170, 1196, 1504,
                              1560, 1862, 1898, 1966, 2062, 3040, 2374, 3040, 2476, 2706, 2910};
// The order bytes run without a gap from kPairA to 0x060F136D, 18 bytes in all. kLevel is the same
// word that the attack director's test calls kStageWord.
constexpr u32 kPairA = 0x060F135C, kPairB = 0x060F1364, kPairC = 0x060F1368, kLevel = 0x060F1370;
constexpr u32 kBossDepth = 0x060F1384, kDepthMark = 0x060F137C, kCamera = 0x0608DB70;
constexpr u32 kPlaneEntry = 0x060BD9B8, kEntry = 0x060C1BB4, kFlags = 0x060BD9A0;

constexpr u32 kDefaults = 0x060E08F6, kHitPoints = 0x06027B5C, kReserve = 0x0601562A, kHandOff = 0x0601AEF0;
constexpr u32 kSound = 0x06011B44, kOffsetMove = 0x0601444A, kAtParent = 0x06013AD6, kPiece = 0x060E40EA;
constexpr u32 kSteps = 0x06014E84, kBrake = 0x060150BA, kTargets24 = 0x060E4340, kHit = 0x06024A90;
constexpr u32 kPoints = 0x06026F26, kStageEndFlag = 0x06027864, kDirection = 0x06031E14, kMove = 0x060143C8;
constexpr u32 kDecay = 0x060151AC, kQueue = 0x0600EE28, kImage = 0x06013894, kSeek3 = 0x0601542E;
constexpr u32 kGoneC = 0x060E4AF8, kGoneB = 0x060E4B18, kGoneA = 0x060E4B38, kSweep = 0x060E4AD2;
constexpr u32 kFire = 0x060E4A60, kVolley = 0x060E4A86, kAim = 0x060E4A26, kTrack = 0x060E4AAC;
constexpr u32 kRandomAim = 0x060E391C, kDashTarget = 0x060E4B64, kHalf = 0x06014C24, kDash = 0x06014C80;
constexpr u32 kTrackFromAngle = 0x060E4350, kMessage = 0x0603764A, kGroup = 0x0602EBDC, kRemove = 0x06005E78;
constexpr u32 kFall = 0x06014380, kRunDown = 0x060150DE, kFragment = 0x0602826E, kSpawnSlot = 0x06005CD8;
constexpr u32 kRelease = 0x06015792;

class Body : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kDefaults, kHitPoints, kReserve, kHandOff, kSound, kOffsetMove, kAtParent, kPiece, kSteps, kBrake,
               kTargets24, kHit, kPoints, kStageEndFlag, kDirection, kMove, kDecay, kQueue, kImage, kSeek3, kGoneC,
               kGoneB, kGoneA, kSweep, kFire, kVolley, kAim, kTrack, kRandomAim, kDashTarget, kHalf, kDash,
               kTrackFromAngle, kMessage, kGroup, kRemove, kFall, kRunDown, kFragment, kSpawnSlot, kRelease>();
        for (u32 i = 0; i < 22; i++)
            put16(kTable + 2 * i, kOffsets[i]);
        // Reserving records succeeds unless a test sets this answer to 0.
        g_answers[kReserve] = kRecords;
        put8(kSlot, 1);
        put32(kSlot + 8, kParent);
        put32(kSlot + 188, kRecords);
        // The plane is reached through a pointer, so the fall needs a valid entry here; its height
        // is the word at offset 32.
        put32(kPlaneEntry, kEntry);
    }
    // Sets the phase and runs one frame with an empty call list. The rest of the slot is kept, so
    // consecutive calls carry on with the timers and positions of the frame before.
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E4D1C, kSlot);
    }
    size_t count(u32 at) const {
        const std::vector<u32> v = order();
        return size_t(std::count(v.begin(), v.end(), at));
    }
    // Only for a function that the frame has called, since the result of the search is
    // dereferenced at once.
    const Call& first(u32 at) const {
        return *std::find_if(g_calls.begin(), g_calls.end(), [at](const Call& c) { return c.at == at; });
    }
};

TEST_F(Body, spawn_frame_sets_up_and_reserves_without_drawing) {
    // Filled with 0x77 first, so the zeros below show that the spawn cleared every order byte.
    for (u32 i = 0; i < 18; i++)
        put8(kPairA + i, 0x77);
    frame(0);
    EXPECT_EQ(get8(kSlot), 122u);
    EXPECT_EQ(get16(kSlot + 142), 15u);
    EXPECT_EQ(get8(kSlot + 145), 0x84u);
    EXPECT_EQ(get16(kSlot + 20), 0x1CCu);
    EXPECT_EQ(get16(kSlot + 122), 30u);
    EXPECT_EQ(get16(kSlot + 32), 0xFFE8u);
    for (u32 i = 0; i < 18; i++)
        EXPECT_EQ(get8(kPairA + i), 0u);
    // Phase 0 runs on into the reservation, so a successful spawn arrives at phase 2 within one
    // frame.
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kRecords + 6), 0x8080u);
    // The second and third of the reserved records, 96 and 192 bytes in, get their own offsets:
    // the high halves are 11 and -12.
    EXPECT_EQ(get32(kRecords + 96 + 60), 0x000B0000u);
    EXPECT_EQ(get32(kRecords + 192 + 60), 0xFFF40000u);
    EXPECT_EQ(get32(kRecords + 192 + 64), 0x00390000u);
    EXPECT_EQ(count(kQueue), 0u);
    EXPECT_EQ(first(kSound).r4, 73u);

    // With nothing to reserve, phase 1 does nothing else and stays, so the next frame can try
    // again.
    g_answers[kReserve] = 0;
    frame(1);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kSlot + 2), 1u);
}

TEST_F(Body, rise_patterns_pieces_and_leaving_the_parent) {
    // The heights are negative and tested in their high half: -172 keeps the first pattern and
    // -220 has the second. Just below -220 the two pieces appear, and just below -244 the rise
    // ends. The limits themselves, 0xFF240000 and 0xFF0C0000, still belong to the earlier step.
    struct Case {
        u32 y, pattern, pieces, phase;
    } cases[] = {{0xFF540000, 0x1CC, 0, 2}, {0xFF240000, 0x10D, 0, 2}, {0xFF23FFFF, 0x10D, 2, 2},
                 {0xFF0C0000, 0x10D, 2, 2}, {0xFF0BFFFF, 0x10E, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        SetUp();
        put32(kSlot + 80, c.y);
        put32(kDepthMark, 0x00123456);
        put16(kSlot + 122, 0xFFFF);
        frame(2);
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
        EXPECT_EQ(count(kPiece), c.pieces);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(get32(kSlot + 68), 0xFFFFF800u) << "the rise speeds up once the timer was negative";
        // Neither the hit test nor the free movement runs while the body is still rising with its
        // parent.
        EXPECT_EQ(count(kHit) + count(kMove), 0u);
        EXPECT_EQ(count(kQueue), 2u);
        if (c.phase == 3) {
            // On leaving the parent the marked depth is taken over as the boss's own.
            EXPECT_EQ(get32(kBossDepth), 0x00123456u);
            EXPECT_EQ(first(kSteps).r5, 32u);
            EXPECT_EQ(get8(kPairC + 1), 1u);
            EXPECT_EQ(get8(kPairC + 4), 1u);
        }
        TearDown();
    }
}

TEST_F(Body, unfolding_writes_its_tables_then_orders_the_parts) {
    // Timer 31 picks word 31, at byte 62, from each of three tables. The 5 is written as it is and
    // negated to 0xFFFB, the 6 as it is, and the 7 negated to 0xFFF9.
    put16(0x060EA052 + 62, 5);
    put16(0x060EA092 + 62, 6);
    put16(0x060EA0D2 + 62, 7);
    put16(kSlot + 122, 31);
    put8(kPairA, 0xFF);
    frame(3);
    EXPECT_EQ(get16(0x060EE3A8 + 86), 5u);
    EXPECT_EQ(get16(0x060EE3A8 + 68), 0xFFFBu);
    EXPECT_EQ(get16(0x060EE3A8 + 70), 6u);
    EXPECT_EQ(get16(0x060EE3A8 + 32), 0xFFF9u);
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(get16(kSlot + 20), 0x110u);
    // The kPairC orders, set to 1 at the end of the rise, now become 2, and two records of kPairA
    // get their first order.
    EXPECT_EQ(get8(kPairA + 2), 1u);
    EXPECT_EQ(get8(kPairA + 6), 1u);
    EXPECT_EQ(get8(kPairC + 1), 2u);
    EXPECT_EQ(get8(kPairC + 4), 2u);
    EXPECT_EQ(count(kTargets24), 2u);
    // Loads the frame limit of the approach that follows.
    EXPECT_EQ(get16(kSlot + 122), 300u);
    EXPECT_EQ(get16(kSlot + 92), 0xFFC4u);
    EXPECT_EQ(get16(kSlot + 128), 60u);
    EXPECT_EQ(count(kHit), 0u) << "the quiet tail";

    // At 10 the unfolding is not yet complete, so the phase must not change.
    put16(kSlot + 122, 10);
    frame(3);
    EXPECT_EQ(get8(kSlot + 2), 3u);
}

TEST_F(Body, approach_ends_on_arrival_or_after_300_frames) {
    for (u32 arrived : {0u, 0xFFFFFFFFu}) {
        SetUp();
        g_answers[kSeek3] = arrived;
        // The answer 0 has to end the approach with 5 frames still on the timer, while 0xFFFFFFFF
        // comes with a timer that has already run out. Both ways lead to the same state.
        put16(kSlot + 122, arrived ? 0xFFFF : 5);
        put16(kSlot + 128, 1);
        frame(4);
        EXPECT_EQ(get8(kSlot + 2), 7u);
        EXPECT_EQ(get32(kLevel), 3u);
        EXPECT_EQ(get8(kSlot + 144), 0x20u);
        EXPECT_EQ(get32(kCamera), 2u);
        EXPECT_EQ(get16(kSlot + 94), 0u);
        TearDown();
    }
}

TEST_F(Body, cycle_orders_by_parts_gone_and_dash_count) {
    // With both counts at 2 the sweep is ordered. Otherwise the order goes to fire or volley, with
    // a value from the planted bytes while neither count reaches 2, and with 30 when one count is
    // at least 2 and the other 0.
    struct Case {
        u32 gone_c, gone_b, random;
        u32 call, value;
    } cases[] = {{2, 2, 0, kSweep, 0x31}, {0, 1, 1, kFire, 0x32}, {1, 0, 0, kVolley, 0x33},
                 {2, 0, 0, kVolley, 30},  {0, 3, 0, kFire, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gone_c);
        SCOPED_TRACE(c.gone_b);
        SetUp();
        g_answers[kGoneC] = c.gone_c;
        g_answers[kGoneB] = c.gone_b;
        // Different bytes at the three addresses show which table the order's value was read from.
        put8(0x060EC1E0, 0x31);
        put8(0x060EC058, 0x32);
        put8(0x060EBFA8, 0x33);
        g_randoms = {c.random};
        frame(7);
        // The number of dashes is 1 to 3: random 0 gives 1 and random 1 gives 2.
        EXPECT_EQ(get16(kSlot + 128), c.random % 3 + 1);
        // Must stop the test on failure, because first() below needs the call to exist.
        ASSERT_EQ(count(c.call), 1u);
        EXPECT_EQ(first(c.call).r4, c.value);
        EXPECT_EQ(get8(kSlot + 2), 9u) << "runs the new dash target in the same frame";
        EXPECT_TRUE(count(kRandomAim) == 1 && count(kDashTarget) == 1 && count(kHalf) == 1);
        TearDown();
    }
}

TEST_F(Body, dash_steers_part_a_ends_or_leaves_at_the_time_limit) {
    // Only the low half of the answer tells whether the dash is over: 10 goes on, and 9 ends it
    // even with a 1 in the high half.
    g_answers[kDash] = 0x0000000A;
    g_answers[kDirection] = 0xFFFFFFC0;
    frame(9);
    // The direction is shifted up by eight bits to form the angle: 0xFFFFFFC0 becomes 0xFFFFC000.
    EXPECT_EQ(first(kTrackFromAngle).r4, 0xFFFFC000u);
    EXPECT_EQ(get8(kSlot + 2), 9u);

    g_answers[kDash] = 0x00010009; // 9 in the low half
    // One frame past the limit of 2700, so the end of this dash leads to the departure in phase 17
    // instead of another dash.
    put16(kSlot + 126, 2701);
    frame(9);
    EXPECT_EQ(get8(kSlot + 2), 17u);
    EXPECT_EQ(get16(kSlot + 92), 0x9000u);
    EXPECT_EQ(get8(kPairA + 1), 1u);
    EXPECT_EQ(get8(kPairA + 6), 2u);
    EXPECT_EQ(get16(kSlot + 118), 0xFF00u);
    EXPECT_EQ(first(kMessage).r4, 0xFFFFFFFFu);

    put16(kSlot + 126, 2700 - 1); // the draw step counts this frame
    // Two dashes remain. The first end leaves one and goes to phase 8, the second leaves none and
    // goes to phase 10, where the same word becomes the brake's timer.
    put16(kSlot + 128, 2);
    frame(9);
    EXPECT_EQ(get8(kSlot + 2), 8u);
    frame(9);
    EXPECT_EQ(get8(kSlot + 2), 10u);
    EXPECT_EQ(get16(kSlot + 128), 10u);
    EXPECT_EQ(first(kSteps).r5, 20u);
}

TEST_F(Body, brake_and_wait_for_sweeping_parts) {
    put16(kSlot + 128, 10);
    int frames = 0;
    for (put8(kSlot + 2, 10); get8(kSlot + 2) == 10; frames++)
        frame(10);
    // The timer counts from 10 down to 0 in 11 frames, and the twelfth finds it negative.
    EXPECT_EQ(frames, 12);
    // A part still sweeping holds the body back, but not for ever: frame 251 sees the timer at 10
    // - 250 = -240 and goes on.
    put8(kPairA + 4, 2);
    put16(kSlot + 128, 10);
    frames = 0;
    // The limit of 300 keeps the test from hanging should the wait never end.
    for (put8(kSlot + 2, 10); get8(kSlot + 2) == 10 && frames < 300; frames++)
        frame(10);
    EXPECT_EQ(frames, 251);
}

TEST_F(Body, hit_tail_destruction_and_the_half_strength_recoil) {
    g_answers[kHit] = 0xFFFFFFFF;
    put32(0x060CC268, 4);
    // Phase 30 lies beyond the 22 offsets, so this frame shows the common tail without the work of
    // a phase.
    frame(30);
    EXPECT_EQ(get8(kSlot + 2), 19u);
    EXPECT_EQ(first(kPoints).r5, 100000u);
    EXPECT_EQ(get32(0x060CC268), 5u);
    EXPECT_EQ(count(kStageEndFlag), 1u);
    EXPECT_EQ(count(kQueue), 2u);

    // The recoil needs less than half of the initial strength: 50 of 100 is not enough, 49 is. The
    // flag at offset 130 is set when it happens, and once set it prevents a second recoil even at
    // 10.
    struct Case {
        u32 hp, initial, final_flag;
        bool recoil;
    } cases[] = {{50, 100, 0, false}, {49, 100, 0, true}, {10, 100, 0xFFFF, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        SetUp();
        put16(kSlot + 146, c.hp);
        put16(kSlot + 148, c.initial);
        put16(kSlot + 130, c.final_flag);
        g_answers[kDirection] = 0x20;
        frame(9);
        EXPECT_EQ(get8(kSlot + 2) == 11, c.recoil);
        if (c.recoil) {
            EXPECT_EQ(get16(kSlot + 130), 0xFFFFu);
            // The direction 0x20 shifted up by eight bits is kept as the recoil's heading.
            EXPECT_EQ(get16(kSlot + 120), 0x2000u);
            EXPECT_EQ(first(kAim).r4, 127u);
            EXPECT_EQ(first(kVolley).r4, 0xFFFFFFFFu);
            EXPECT_EQ(first(kTrack).r4, 0xFFFFFFFFu);
        }
        TearDown();
    }
}

// With two parts gone in each group, the recoil changes the pattern and removes what remains of
// the two outer groups.
TEST_F(Body, recoil_final_branch_removes_parts_b_and_c) {
    g_answers[kGoneA] = 2;
    g_answers[kGoneB] = 2;
    g_answers[kGoneC] = 2;
    g_randoms = {0, 0};
    put16(kSlot + 94, 0x1234);
    put16(kSlot + 120, 0x8000);
    frame(11);
    EXPECT_EQ(get16(kSlot + 130), 0xFFFFu);
    EXPECT_EQ(get16(kSlot + 20), 0x112u);
    EXPECT_EQ(get16(kSlot + 142), 16u);
    std::vector<u32> kinds;
    // Collected in call order, so kind 124 has to be removed before kind 125.
    for (const Call& c : g_calls)
        if (c.at == kRemove) kinds.push_back(c.r4);
    EXPECT_EQ(kinds, (std::vector<u32>{124, 125}));
    EXPECT_EQ(get16(kSlot + 118), 0xF000u) << "recoil heading 0x8000 is negative";
    EXPECT_EQ(get8(kSlot + 2), 12u);
    EXPECT_EQ(get16(kSlot + 92), 0xE000u);
    EXPECT_EQ(get16(kSlot + 88), 0x300u);
}

TEST_F(Body, destroyed_it_falls_sinks_fades_and_frees_its_slot) {
    // The plane lies at 0x00100000 and the body starts above it, so phase 19 can only begin the
    // fall.
    put32(kEntry + 32, 0x00100000);
    put32(kSlot + 60, 0x00200000);
    g_randoms = {0, 0};
    frame(19);
    EXPECT_EQ(get8(kSlot + 2), 20u);
    EXPECT_EQ(get16(kSlot + 20), 0x111u);
    EXPECT_EQ(first(kRemove).r4, 123u);
    EXPECT_EQ(first(kMessage).r4, 0u);
    EXPECT_EQ(count(kFall), 1u);

    // One unit below the plane is enough to start the sinking phase.
    put32(kSlot + 60, 0x000FFFFF);
    // The high byte 0xAB must survive, since the fade may change only the ratio in the low byte.
    put16(0x060D191A + 2, 0xAB05);
    frame(20);
    EXPECT_EQ(get8(kSlot + 2), 21u);
    EXPECT_EQ(get16(kSlot + 24), 0x3200u);
    EXPECT_EQ(get16(kSlot + 122), 31u);
    EXPECT_EQ(get16(0x060D191A + 2), 0xAB00u) << "ratio 0 on the fading draw";
    EXPECT_EQ(count(kQueue), 1u);
    EXPECT_EQ(first(kSound).r4, 72u);

    // The timer follows the depth: 5 below the plane gives timer 5 and ratio 31 - 5 = 26, which is
    // 0x1A. At the start of the sinking it was 31, hence ratio 0.
    put32(kSlot + 60, 0x00100000 - 0x00050000);
    g_randoms = {0};
    frame(21);
    EXPECT_EQ(get16(kSlot + 122), 5u);
    EXPECT_EQ(get16(0x060D191A + 2), 0xAB1Au);
    EXPECT_EQ(count(kFragment), 0u);

    // At 0x41, or 65, below the plane the body is finished: the slot is cleared, its records are
    // released and nothing more is drawn.
    put32(kSlot + 60, 0x00100000 - 0x00410000);
    frame(21);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(first(kSpawnSlot).r4, 0x06012CCCu);
    EXPECT_EQ(get16(kFlags) & 0x20, 0x20u);
    EXPECT_EQ(count(kRelease), 1u);
    EXPECT_EQ(count(kQueue), 0u);
}

TEST_F(Body, an_unknown_offset_continues_at_the_table_base_plus_it) {
    // The base lies 14 bytes before the table, so offset 100 leads to 0x060E4DBA, where no phase
    // of the handler begins.
    constexpr u32 kElsewhere = 0x060E4D56 + 100;
    record<kElsewhere>();
    put16(kTable + 2 * 5, 100);
    put8(kSlot + 2, 5);
    ctx.r[4] = kSlot;
    run(p_arcade_5::f_060E4D1C);
    EXPECT_EQ(order(), (std::vector<u32>{kElsewhere}));
}

} // namespace
