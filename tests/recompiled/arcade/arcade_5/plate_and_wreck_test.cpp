// The destructible plate (set-up, hit, the last one's launch signal) and the
// falling wreck (its start draws, volley frames, fall and hand-over, colour
// by the controller's depth and its shadow record).
#include <algorithm>

#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

// Runs two object handlers one frame at a time on a prepared slot, then checks the slot's fields
// and the calls made. The functions the handlers call are recorded, not run, so g_calls holds
// their addresses and argument registers while g_answers and g_randoms supply results. Plate's
// frame() forces the phase on entry; Wreck's leaves it alone, so one test can follow a whole
// flight. Both clear g_calls, so indexes into it count from the start of the latest frame.
constexpr u32 kParent = 0x06013AA2, kDefaults = 0x060E08D2, kHitPoints = 0x06027B5C, kHit = 0x06024826;
constexpr u32 kPoints = 0x06026F26, kHandOver = 0x06005F68, kKinds = 0x06013978, kDrawBiased = 0x0600E8B8;
constexpr u32 kLaunch = 0x060F136E;

class Plate : public ObjectTest {
  protected:
    static constexpr u32 kSlot = slot_at(230);
    void SetUp() override {
        ObjectTest::SetUp();
        record<kParent, kDefaults, kHitPoints, kHit, kPoints, kHandOver, kKinds, kDrawBiased>();
        put8(kSlot, 1);
        put16(kSlot + 112, 0x0042);
    }
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E2244, kSlot);
    }
};

TEST_F(Plate, first_frame_sets_it_up_and_draws_it) {
    put16(kSlot + 20, 9);
    frame(0);
    EXPECT_EQ(get8(kSlot), 113u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 20), 0x42u);
    EXPECT_EQ(get16(kSlot + 142), 6u);
    EXPECT_EQ(get8(kSlot + 145), 2u);
    EXPECT_EQ(get8(kSlot + 144), 0x20u);
    EXPECT_EQ(get16(kSlot + 158), 0x100u);
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kDefaults, kHitPoints, kHit, kDrawBiased}));
    EXPECT_EQ(g_calls[2].r5, 0x060EC964u);
    EXPECT_EQ(g_calls[3].r5, 0x060EC9B4u);
    EXPECT_EQ(g_calls[4].r4, kSlot + 16);
    EXPECT_EQ(g_calls[4].r5, 0xFFEC0000u);
    EXPECT_EQ(g_calls[4].pr, kReturn);

    // A new value at +112 after set-up must not reach +20, which keeps 0x42. Phase 5 also shows
    // that later phases still take hits and draw, without the defaults or hit points being loaded
    // again.
    put16(kSlot + 112, 0x77);
    frame(5);
    EXPECT_EQ(get16(kSlot + 20), 0x42u) << "the pattern is set once";
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kHit, kDrawBiased}));
}

TEST_F(Plate, destroyed_it_scores_becomes_an_explosion_and_the_last_one_signals) {
    for (u32 left : {1u, 0u}) {
        SCOPED_TRACE(left);
        SetUp();
        put8(kLaunch, 0x05);
        // An answer of -1 from the hit step means destroyed. The answer to kKinds, asked about
        // kind 113, then decides the signal: 1 leaves 0x05 in place, 0 writes 0xFF.
        g_answers[kHit] = 0xFFFFFFFF;
        g_answers[kKinds] = left;
        frame(1);
        EXPECT_EQ(order(), (std::vector<u32>{kParent, kHit, kPoints, kHandOver, kKinds}));
        EXPECT_EQ(g_calls[2].r5, 5000u);
        EXPECT_EQ(g_calls[3].r4, 0x0602926Cu);
        EXPECT_EQ(g_calls[3].r5, kSlot);
        EXPECT_EQ(g_calls[4].r4, 113u);
        EXPECT_EQ(get8(kLaunch), left ? 0x05u : 0xFFu);
        TearDown();
    }
}

TEST_F(Plate, a_lost_parent_frees_it_and_leaves_the_signal) {
    g_answers[kParent] = 0xFFFFFFFF;
    put8(kLaunch, 1);
    frame(1);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kLaunch), 1u);
    EXPECT_EQ(order(), (std::vector<u32>{kParent}));
}

constexpr u32 kReserve = 0x0601562A, kVelocity = 0x06014498, kSteps = 0x06014E84, kRunDown = 0x060150BA;
constexpr u32 kVolley = 0x0602EBDC, kRelease = 0x06015792, kAnimate = 0x0601417A, kMove = 0x06014380;
constexpr u32 kDraw = 0x0600E63A, kShadow = 0x06013894;
constexpr u32 kViewDepth = 0x060F1380, kPlaneEntry = 0x060BD9B8, kEntry = 0x060C1BB4;
constexpr u32 kVolleys = 0x060ECD54, kLastVolley = 0x060ECD74;
constexpr u32 kRecord = 0x060B799C + 96 * 3;

class Wreck : public ObjectTest {
  protected:
    static constexpr u32 kSlot = slot_at(221);
    void SetUp() override {
        ObjectTest::SetUp();
        record<kReserve, kDefaults, kVelocity, kSteps, kRunDown, kVolley, kRelease, kHandOver, kAnimate, kMove, kDraw,
               kShadow>();
        g_answers[kReserve] = kRecord;
        put32(kSlot + 188, kRecord); // as the reservation leaves it
        put8(kSlot, 1);
        // The plane's height is reached in two steps, through the pointer at kPlaneEntry and then
        // 32 bytes into that entry. 0xFF000000 is -256 in signed 16.16.
        put32(kPlaneEntry, kEntry);
        put32(kEntry + 32, 0xFF000000);
    }
    void frame() {
        g_calls.clear();
        handler(p_arcade_5::f_060E16B6, kSlot);
    }
    u32 volleys_of(u32 list) const {
        u32 n = 0;
        for (const Call& c : g_calls)
            n += c.at == kVolley && c.r5 == list;
        return n;
    }
};

TEST_F(Wreck, start_draws_speed_angle_count_and_sets_its_flight) {
    put8(kSlot + 2, 1);
    put8(kSlot + 144, 0x3F);
    put16(kSlot + 20, 0x0055);
    // The second draw is centred: 0 gives -0x4000 here and 0x7FFF gives 0x3FFF in the next test.
    // The third is raised by 5, so 7 gives n = 12 and 0 gives n = 5.
    g_randoms = {0xFFFFFFFF, 0x0000, 0x7}; // speed 1535, angle -0x4000, n 12
    frame();
    EXPECT_EQ(get8(kSlot), 0xFFu);
    EXPECT_EQ(get16(kSlot + 88), 1535u);
    EXPECT_EQ(get32(kSlot + 72), 1535u << 8);
    EXPECT_EQ(get16(kSlot + 124), 12u);
    EXPECT_EQ(get16(kSlot + 122), 13u) << "n, then one flight step";
    EXPECT_EQ(get8(kSlot + 144), 0u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kRecord + 8), 0xE200u);
    EXPECT_EQ(get16(kRecord + 4), 0x55u);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kDefaults, kRandom, kRandom, kVelocity, kRandom, kSteps, kRunDown,
                                         kAnimate, kMove, kDraw, kShadow, kDraw}))
        << "n even: no volley on the start frame";
    EXPECT_EQ(g_calls[1].r4, kRecord);
    EXPECT_EQ(g_calls[4].r5, 0xFFFFC000u);
    EXPECT_EQ(g_calls[6].r5, 34u);
    EXPECT_EQ(g_calls[11].r5, kRecord + 36);
    EXPECT_EQ(g_calls[12].r4, kRecord);
}

TEST_F(Wreck, a_failed_reservation_frees_the_slot_but_runs_the_frame) {
    // With no record the defaults call drops out, so the velocity call sits at index 3 here
    // instead of 4. The phase still advances to 2 although the slot byte is already 0.
    g_answers[kReserve] = 0;
    g_randoms = {0, 0x7FFF, 0};
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    const std::vector<u32> calls = order();
    EXPECT_EQ(std::vector<u32>(calls.begin(), calls.begin() + 2), (std::vector<u32>{kReserve, kRandom}));
    EXPECT_EQ(g_calls[3].r5, 0x3FFFu);
    EXPECT_EQ(volleys_of(kVolleys), 1u) << "n = 5, odd: a volley on the start frame";
}

// The counter at +122 starts at n and gains one a frame, with volleys on odd counts. For n = 5,
// counts 5 to 13 fire on frames 0 to 8 and the last volley comes at 15, on frame 10. For n = 12
// the first odd count is 13, on frame 1, and the last volley comes at 37, on frame 25, the first
// odd count from 3n = 36 on.
TEST_F(Wreck, volley_frames_by_count_then_the_fall) {
    struct Case {
        u32 random, first, last;
    } cases[] = {{0, 0, 10}, {7, 1, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        // The round before leaves a later phase in the slot and nothing here rewrites it, so the
        // flight restarts only because SetUp resets the slot.
        SetUp();
        put32(kSlot + 60, 0x00100000);
        g_randoms = {0, 0, c.random};
        std::vector<u32> volley_frames;
        u32 last_frame = 0;
        for (u32 f = 0; f <= c.last + 1; f++) {
            if (f == c.last + 1) { EXPECT_EQ(get8(kSlot + 2), 3u); }
            frame();
            if (volleys_of(kVolleys)) volley_frames.push_back(f);
            if (volleys_of(kLastVolley)) last_frame = f;
        }
        std::vector<u32> expected;
        // The last frame has the right parity too, but there the other list takes the volley's
        // place, so the bound is exclusive.
        for (u32 f = c.first; f < c.last; f += 2)
            expected.push_back(f);
        EXPECT_EQ(volley_frames, expected);
        EXPECT_EQ(last_frame, c.last);
        for (const Call& call : g_calls)
            if (call.at == kVolley) {
                EXPECT_EQ(call.r4, kSlot + 16);
                EXPECT_EQ(call.r6, 320u);
                EXPECT_EQ(call.r7, 64u);
            }
        TearDown();
    }
}

TEST_F(Wreck, fall_ends_once_the_plane_is_strictly_above) {
    put8(kSlot + 2, 3);
    put32(kSlot + 68, 0x100);
    put32(kSlot + 72, 0x100);
    put32(kSlot + 60, 0xFF000000);
    frame();
    // A fall step adds 0x800 to +68 and takes 0x800 from +72, so 0x100 becomes 0x900 and -0x700.
    EXPECT_EQ(get32(kSlot + 68), 0x900u);
    EXPECT_EQ(get32(kSlot + 72), 0xFFFFF900u);
    EXPECT_EQ(order(), (std::vector<u32>{kAnimate, kMove, kDraw, kShadow, kDraw})) << "equal z falls on";

    // The smallest step below the plane ends the fall. That frame releases the shadow record and
    // hands over without animating, moving or drawing.
    put32(kSlot + 60, 0xFEFFFFFF);
    put16(kSlot + 112, 7);
    put16(kSlot + 114, 7);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kRelease, kHandOver}));
    EXPECT_EQ(g_calls[1].r4, 0x06045706u);
    EXPECT_EQ(g_calls[1].r5, kSlot);
    EXPECT_EQ(get16(kSlot + 112), 0x100u);
    EXPECT_EQ(get16(kSlot + 114), 0u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
}

TEST_F(Wreck, colour_by_the_controller_depth_and_later_phases_run_the_tail_alone) {
    // Colour 0x6200 applies when the depth is at or above z, compared as signed numbers. The last
    // row proves the sign: an unsigned compare would rank 0x80000000 above 0x7FFFFFFF and give
    // 0x4200.
    struct Case {
        u32 z, depth, colour;
    } cases[] = {{0x10000, 0xFFFF, 0x4200}, {0x10000, 0x10000, 0x6200}, {0x80000000, 0x7FFFFFFF, 0x6200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        SetUp();
        // Phase 9 makes no plane test, so even the lowest z in the last row is still drawn and not
        // handed over.
        put8(kSlot + 2, 9);
        put32(kSlot + 60, c.z);
        put32(kViewDepth, c.depth);
        frame();
        EXPECT_EQ(get16(kSlot + 24), c.colour);
        EXPECT_EQ(order(), (std::vector<u32>{kAnimate, kMove, kDraw, kShadow, kDraw}));
        TearDown();
    }
}

} // namespace
