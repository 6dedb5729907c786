// The ranking camera: its script of flights and pauses, where each ends, the
// heading rows of its fourth pause, and how every call shows the camera on
// NBG1 (zoom from z, the picture point at the centre of the screen).
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/main_loop/ranking_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;
using namespace p_mnk::entry;

constexpr u32 kCam = kRankingCamera;

class RankingCamera : public RankingTest {
  protected:
    // Makes one camera call and holds it to the SH-2 calling convention: r8 to r14 get marker
    // values that must survive, and the stack pointer and return address must come back right.
    void step() {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x400 + i;
        ctx.r[4] = kCam;
        ctx.pr = kReturn;
        const u32 sp = ctx.r[15];
        f_0600BCDC(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x400u + i) << "r" << i;
    }
    // Phase and timer are 16-bit words, while position and velocity are six long words in a row
    // from kX, which is why one loop writes them all. The velocities default to 0, so a phase that
    // only moves stays where it is placed.
    void place(u32 phase, u32 timer, i32 x, i32 y, i32 z, i32 vx = 0, i32 vy = 0, i32 vz = 0) {
        put16(kCam + ranking_camera::kPhase, phase);
        put16(kCam + ranking_camera::kTimer, timer);
        const i32 v[] = {x, y, z, vx, vy, vz};
        for (u32 k = 0; k < 6; k++)
            put32(kCam + ranking_camera::kX + 4 * k, u32(v[k]));
    }
    i32 at(u32 k) const { return i32(get32(kCam + ranking_camera::kX + 4 * k)); }
    i32 velocity(u32 k) const { return i32(get32(kCam + ranking_camera::kVx + 4 * k)); }
    u32 phase() const { return get16(kCam + ranking_camera::kPhase); }
    u32 timer() const { return get16(kCam + ranking_camera::kTimer); }
};

// Phase 0 places the camera and flies in the same call. The planted position and velocity must
// vanish, while the timer of 7 must stay. The distance queue is empty, so the flight answers 100
// and does not stop.
TEST_F(RankingCamera, first_call_places_on_start_and_makes_first_move_toward_a) {
    put32(kCameraStart, 0x00500000);
    put32(kCameraStart + 4, 0x00600000);
    put32(kCameraStart + 8, 0x02000000);
    place(0, 7, 1, 2, 3, 4, 5, 6);
    step();
    ASSERT_EQ(count(kHalfDistance), 1u);
    EXPECT_EQ(calls_to(kHalfDistance)[0].r4, kCam);
    EXPECT_EQ(calls_to(kHalfDistance)[0].r5, kCameraPointA);
    ASSERT_EQ(count(kFlyToward), 1u);
    // The flight takes the peak speed in r6 and the end speed in r7, here 16.0 and 0.5 in 16.16
    // fixed point.
    const Call fly = calls_to(kFlyToward)[0];
    EXPECT_EQ(fly.r5, kCameraPointA);
    EXPECT_EQ(fly.r6, 0x00100000u);
    EXPECT_EQ(fly.r7, 0x00008000u);
    EXPECT_LT(position(kHalfDistance), position(kFlyToward));
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(timer(), 7u);
    // The first move: the start point plus the velocity that the flight set.
    EXPECT_EQ(at(0), 0x00500000 + i32(kFlightVelocity));
    EXPECT_EQ(at(1), 0x00600000 + i32(kFlightVelocity) + 1);
    EXPECT_EQ(at(2), 0x02000000 + i32(kFlightVelocity) + 2);
}

// The scroll is the camera point less half a screen scaled by the increment. With z at 0x02000000
// (512.0) the increment is 2.0, so the 176 pixels of half the width become 352. 0x01234567 / 256
// is 0x12345, kept as 0x12300, and the same shortened value must be used for the scroll. A z of 0
// gives an increment of 0 and the scroll is the point itself.
TEST_F(RankingCamera, nbg1_shows_the_camera_point_at_the_centre_at_256_over_z) {
    struct Case {
        i32 x, y, z;
        u32 increment; // z / 256 with the low 8 bits dropped
        i32 scroll_x, scroll_y;
    } cases[] = {
        {0x01000000, 0x00800000, 0x01000000, 0x00010000, 0x01000000 - 176 * 0x10000,
         0x00800000 - 112 * 0x10000},
        {0x00400000, 0x00400000, 0x02000000, 0x00020000, 0x00400000 - 352 * 0x10000,
         0x00400000 - 224 * 0x10000},
        {0x00100000, 0x00200000, 0x01234567, 0x00012300, 0x00100000 - 176 * 0x12300,
         0x00200000 - 112 * 0x12300},
        {0x00100000, 0x00200000, 0, 0, 0x00100000, 0x00200000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        g_calls.clear();
        // Phase 9 lies outside the script and the velocity is 0, so the call only shows the
        // planted point.
        place(9, 0, c.x, c.y, c.z);
        step();
        EXPECT_EQ(get32(kZoomNbg1), c.increment);
        EXPECT_EQ(get32(kNbg1YIncrement), c.increment);
        const Call divide = calls_to(kFixedDivide).at(0);
        EXPECT_EQ(divide.r4, u32(c.z));
        EXPECT_EQ(divide.r5, 0x01000000u);
        ASSERT_EQ(count(kScrollPosition), 1u);
        const Call scroll = calls_to(kScrollPosition)[0];
        EXPECT_EQ(scroll.r4, u32(c.scroll_x));
        EXPECT_EQ(scroll.r5, u32(c.scroll_y));
        EXPECT_EQ(scroll.r6, 0u);
        // The increments and the scroll go inside one open change of NBG1.
        const std::vector<u32> order = {kScrollOpen,  kFixedDivide,   kUnsignedToDouble, kDoubleMultiply,
                                        kDoubleToInt, kFixedMultiply, kUnsignedToDouble, kDoubleMultiply,
                                        kDoubleToInt, kFixedMultiply, kScrollPosition,   kScrollClose};
        EXPECT_EQ(addresses(), order);
        EXPECT_EQ(calls_to(kScrollOpen)[0].r4, 8u);
        EXPECT_EQ(calls_to(kUnsignedToDouble)[0].r0, 176u);
        EXPECT_EQ(calls_to(kUnsignedToDouble)[1].r0, 112u);
    }
}

TEST_F(RankingCamera, odd_screen_size_is_halved_downward_before_conversion) {
    // Shifted as a signed number, 0xFFFFFFFF would stay as it is instead of becoming 0x7FFFFFFF.
    put32(kScreenWidth, 0xFFFFFFFF); // unsigned halving, not an arithmetic shift
    put32(kScreenHeight, 225);
    place(9, 0, 0, 0, 0x01000000);
    step();
    EXPECT_EQ(calls_to(kUnsignedToDouble).at(0).r0, 0x7FFFFFFFu);
    EXPECT_EQ(calls_to(kUnsignedToDouble).at(1).r0, 112u);
}

TEST_F(RankingCamera, flights_stop_where_they_are_once_closer_than_their_threshold) {
    struct Case {
        const char* name;
        u32 phase;
        u32 distance;
        u32 point, peak, end;
        u32 next_phase, next_timer;
        bool stops;
    } cases[] = {
        {"to A, 3 left", 1, 3, kCameraPointA, 0x00100000, 0x00008000, 2, 10, true},
        {"to A, 0 left (a speed of 0)", 1, 0, kCameraPointA, 0x00100000, 0x00008000, 2, 10, true},
        {"to A, 4 left", 1, 4, kCameraPointA, 0x00100000, 0x00008000, 1, 0, false},
        {"to B, 1 left", 2, 1, kCameraPointB, 0x00080000, 0x00010000, 3, 60, true},
        {"to B, 2 left", 2, 2, kCameraPointB, 0x00080000, 0x00010000, 2, 0, false},
        {"back to A, arrived", 5, 0, kCameraPointA, 0x000C0000, 0x00010000, 5, 0, false},
        {"back to A, far", 5, 300, kCameraPointA, 0x000C0000, 0x00010000, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // A timer of 0 matters for phase 2, which flies only once its pause has run out.
        place(c.phase, 0, 0x10000, 0x20000, 0x01000000);
        distances_ = {c.distance};
        step();
        ASSERT_EQ(count(kFlyToward), 1u);
        const Call fly = calls_to(kFlyToward)[0];
        EXPECT_EQ(fly.r4, kCam);
        EXPECT_EQ(fly.r5, c.point);
        EXPECT_EQ(fly.r6, c.peak);
        EXPECT_EQ(fly.r7, c.end);
        EXPECT_EQ(phase(), c.next_phase);
        EXPECT_EQ(timer(), c.next_timer);
        EXPECT_EQ(count(kHalfDistance), 0u);
        // A stop clears the velocity that the flight has just set, before it is added, so the
        // camera keeps its position to the last bit.
        const i32 moved = c.stops ? 0 : i32(kFlightVelocity);
        EXPECT_EQ(velocity(0), c.stops ? 0 : moved);
        EXPECT_EQ(at(0), 0x10000 + moved);
        EXPECT_EQ(at(1), 0x20000 + (c.stops ? 0 : moved + 1));
    }
}

// The call that brings the timer to 0 still belongs to the pause: it prepares the move, and the
// flight to B starts one call later. The drift needs no flight, so its velocity of -1.0 already
// moves y in that last call.
TEST_F(RankingCamera, pauses_count_down_then_prepare_the_next_move) {
    struct Case {
        const char* name;
        u32 phase, timer;
        u32 next_timer;
        size_t half_distances;
        u32 toward;
        i32 vy;
    } cases[] = {
        {"before B, still pausing", 2, 5, 4, 0, 0, 0x77},
        {"before B, the last pause call", 2, 1, 0, 1, kCameraPointB, 0x77},
        {"before the drift, still pausing", 3, 60, 59, 0, 0, 0x77},
        {"before the drift, the last pause call", 3, 1, 0, 0, 0, -0x10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // The odd velocities show that a pause does not hold the camera by itself: y still moves
        // by 0x77. It rests in the script because the stop before has cleared the velocity.
        place(c.phase, c.timer, 0x10000, 0x00200000, 0x01000000, 0x55, 0x77, 0x99);
        step();
        EXPECT_EQ(timer(), c.next_timer);
        EXPECT_EQ(phase(), c.phase);
        EXPECT_EQ(count(kFlyToward), 0u);
        ASSERT_EQ(count(kHalfDistance), c.half_distances);
        if (c.half_distances) {
            EXPECT_EQ(calls_to(kHalfDistance)[0].r5, c.toward);
        }
        // Only y's velocity is set for the drift; x and z keep theirs.
        EXPECT_EQ(velocity(0), 0x55);
        EXPECT_EQ(velocity(1), c.vy);
        EXPECT_EQ(velocity(2), 0x99);
        EXPECT_EQ(at(1), 0x00200000 + c.vy);
    }
}

// The limit is tested before the move, so 0x00200001 against 0x00200000 still takes a full step
// and ends below the limit. On equality the camera stops without moving. The mixed signs matter
// because -0x00050000 would count as far above the limit if compared unsigned.
TEST_F(RankingCamera, drift_stops_once_y_is_no_longer_above_the_limit_signed) {
    struct Case {
        i32 y, limit;
        bool stops;
    } cases[] = {
        {0x00300000, 0x00200000, false}, {0x00200001, 0x00200000, false}, {0x00200000, 0x00200000, true},
        {0x001FFFFF, 0x00200000, true},  {-0x00050000, 0x00030000, true}, {0x00030000, -0x00050000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " against " << c.limit);
        put32(kCameraYLimit, u32(c.limit));
        place(3, 0, 0, c.y, 0x01000000, 0, -0x10000, 0);
        step();
        EXPECT_EQ(phase(), c.stops ? 4u : 3u);
        EXPECT_EQ(timer(), c.stops ? 60u : 0u);
        EXPECT_EQ(velocity(1), c.stops ? 0 : -0x10000);
        EXPECT_EQ(at(1), c.stops ? c.y : c.y - 0x10000);
    }
}

TEST_F(RankingCamera, last_pause_brings_the_heading_rows_and_heads_back_to_a) {
    put32(kTextPlane, 0x25E72000);
    put32(kTextLanguage, 2);
    // The item table holds one 16-bit number per language, so language 2 is at +4.
    put16(kRankingItemTable + 4, 0x0123);
    struct Case {
        u32 timer, next_timer;
        bool heading;
    } cases[] = {{60, 59, false}, {2, 1, false}, {1, 0, true}, {0, 0xFFFF, false}};
    // Only the step from 1 to 0 brings the heading. A timer already at 0 wraps to 0xFFFF and the
    // camera stays in phase 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        g_calls.clear();
        place(4, c.timer, 0, 0, 0x01000000);
        step();
        EXPECT_EQ(timer(), c.next_timer);
        EXPECT_EQ(phase(), c.heading ? 5u : 4u);
        if (!c.heading) {
            EXPECT_EQ(count(kFillCellRows) + count(kItemTransfer) + count(kHalfDistance), 0u);
            continue;
        }
        ASSERT_EQ(count(kFillCellRows), 1u);
        const Call fill = calls_to(kFillCellRows)[0];
        EXPECT_EQ(fill.r4, 0x25E72000u);
        EXPECT_EQ(fill.r5, 0xCA00u);
        EXPECT_EQ(fill.r6, 44u);
        EXPECT_EQ(fill.r7, 6u);
        ASSERT_EQ(count(kItemTransfer), 1u);
        const Call copy = calls_to(kItemTransfer)[0];
        EXPECT_EQ(copy.r4, 0x0123u);
        EXPECT_EQ(copy.r5, 0u);
        EXPECT_EQ(copy.r6, 0x1E000u);
        EXPECT_EQ(copy.r7, 0x300u);
        ASSERT_EQ(count(kHalfDistance), 1u);
        EXPECT_EQ(calls_to(kHalfDistance)[0].r5, kCameraPointA);
        EXPECT_LT(position(kFillCellRows), position(kItemTransfer));
        EXPECT_LT(position(kItemTransfer), position(kHalfDistance));
        EXPECT_EQ(count(kFlyToward), 0u);
    }
}

TEST_F(RankingCamera, phases_outside_the_script_only_move) {
    // The values on both sides of 0x8000 make sure that the phase is refused whether it reads as
    // negative or as large.
    for (u32 ph : {6u, 0x7FFFu, 0xFFFFu, 0x8000u}) {
        SCOPED_TRACE(ph);
        g_calls.clear();
        place(ph, 3, 0x10000, 0x20000, 0x01000000, 0x100, -0x200, 0x300);
        step();
        EXPECT_EQ(phase(), ph);
        EXPECT_EQ(timer(), 3u);
        EXPECT_EQ(count(kFlyToward) + count(kHalfDistance), 0u);
        EXPECT_EQ(at(0), 0x10100);
        EXPECT_EQ(at(1), 0x20000 - 0x200);
        EXPECT_EQ(at(2), 0x01000300);
        EXPECT_EQ(count(kScrollPosition), 1u);
    }
}

// The stop in call 2 loads 10, so calls 3 to 12 pause and call 13 flies to B and stops at once.
// Calls 14 to 73 pause, the last of them making the one drift step. Call 74 finds y on the limit,
// calls 75 to 134 pause, and 135 and 136 fly back.
TEST_F(RankingCamera, whole_script_runs_its_pauses_for_10_60_and_60_calls) {
    put32(kCameraStart, 0x00100000);
    put32(kCameraStart + 4, 0x00500000);
    put32(kCameraStart + 8, 0x01000000);
    // The drift stops after its first step: y is then exactly on the limit.
    put32(kCameraYLimit, 0x00500000 - 0x10000);
    // One answer for each of the flights in calls 1, 2, 13 and 135; call 136 gets the default of
    // 100. 50 keeps the first flight going, 3 and 1 are just below their thresholds, and the 0
    // shows that phase 5 goes on regardless.
    distances_ = {50, 3, 1, 0};
    place(0, 0, 0, 0, 0);
    // The flight stand-in moves the camera; from the first stop on, only the drift does.
    std::vector<std::pair<int, u32>> phases; // (call, phase) after each change
    u32 last = 0;
    for (int n = 1; n <= 136; n++) {
        step();
        if (phase() != last) phases.push_back({n, last = phase()});
        // Puts the camera on round numbers once the first flight has stopped, with the velocity
        // still 0, so that the drift reaches the limit exactly and the final position can be
        // worked out.
        if (n == 2) place(phase(), timer(), 0x00100000, 0x00500000, 0x01000000);
    }
    EXPECT_EQ(phases, (std::vector<std::pair<int, u32>>{{1, 1}, {2, 2}, {13, 3}, {74, 4}, {134, 5}}));
    std::vector<int> half_at, fly_at;
    int n = 0;
    // Counts camera calls by the NBG1 change each one opens. The flight and half-distance calls
    // come before that change in their own call, hence n + 1.
    for (const Call& c : g_calls) {
        n += c.address == kScrollOpen;
        if (c.address == kHalfDistance) half_at.push_back(n + 1);
        if (c.address == kFlyToward) fly_at.push_back(n + 1);
    }
    EXPECT_EQ(half_at, (std::vector<int>{1, 12, 134}));
    EXPECT_EQ(fly_at, (std::vector<int>{1, 2, 13, 135, 136}));
    EXPECT_EQ(calls_to(kHalfDistance)[1].r5, kCameraPointB);
    EXPECT_EQ(count(kFillCellRows), 1u);
    // One drift step of -1.0, then the rests; the last flights set a velocity again.
    EXPECT_EQ(at(0), 0x00100000 + 2 * i32(kFlightVelocity));
    EXPECT_EQ(at(1), 0x00500000 - 0x10000 + 2 * (i32(kFlightVelocity) + 1));
}

} // namespace
