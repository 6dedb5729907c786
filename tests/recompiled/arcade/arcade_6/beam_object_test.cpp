// The beam object: spawning by placement mode, the announce blink, opening,
// active hit sweeps and closing, and the colour and segment drawing.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(200), kShip = slot_at(14), kMarker = 0x060A1000;
constexpr u32 kReserve = 0x0601562A, kNearestShip = 0x06027C96, kRandomPoint = 0x0604AB08;
constexpr u32 kProject = 0x0604B0A2, kOnScreen = 0x0604ADD2, kFollowZ = 0x06027428;
constexpr u32 kStopSound = 0x0604C4F8, kSound = 0x0604C3DC, kTimerByRank = 0x06027BEC;
constexpr u32 kQueue = 0x0604B04C, kRelease = 0x06015792, kVelocity = 0x060315C4;
constexpr u32 kHitBox = 0x060265A0, kSweep = 0x06024EA4, kSegments = 0x06010854;
constexpr u32 kColours = 0x060F550C, kOpening = 0x060F5044, kClosing = 0x060F5090;
constexpr u32 kBlockA = 0x060F984C, kBlockB = 0x060F9860, kSegmentList = 0x060F9844;
constexpr u32 kLanguage = 0x0608DBC0;

std::vector<std::vector<u32>> g_blocks; // each random-point call's five stacked longs
std::deque<u32> g_widths;               // the scale the projection leaves, per try
u32 g_sweep_fifth;
// Keeps the five stacked longs as they are on entry, then moves the position at r4 by 1.0 in x and
// 2.0 in z. A later try that starts from this one therefore shows the move in its bases.
void point_stand_in(SH2Context& ctx) {
    g_calls.push_back({kRandomPoint, ctx.r[4], 0, 0, 0});
    std::vector<u32> b;
    for (u32 i = 0; i < 20; i += 4)
        b.push_back(ld32(ctx.r[15] + i));
    g_blocks.push_back(b);
    st32(ctx.r[4], ld32(ctx.r[4]) + 0x00010000);
    st32(ctx.r[4] + 8, ld32(ctx.r[4] + 8) + 0x00020000);
    rts(ctx);
}
void project_stand_in(SH2Context& ctx) {
    g_calls.push_back({kProject, ctx.r[4], 0, 0, 0});
    if (!g_widths.empty()) {
        st16(ctx.r[4] + 82, g_widths.front());
        st16(ctx.r[4] + 80, g_widths.front());
        g_widths.pop_front();
    }
    rts(ctx);
}
void sweep_stand_in(SH2Context& ctx) {
    g_calls.push_back({kSweep, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    // The fifth argument comes on the stack, after the four in registers.
    g_sweep_fifth = ld32(ctx.r[15]);
    rts(ctx);
}

class BeamObject : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        g_blocks.clear();
        g_widths.clear();
        stand_in(kRandomPoint, point_stand_in);
        stand_in(kProject, project_stand_in);
        stand_in(kSweep, sweep_stand_in);
        record<kReserve, kNearestShip, kOnScreen, kFollowZ, kStopSound, kSound, kTimerByRank, kQueue,
               kRelease, kVelocity, kHitBox, kSegments>();
        g_answers[kReserve] = kMarker;
        g_answers[kSound] = 0x0042;
        // The timer word takes the low half, 0x75; the 1 above it shows that the rest is dropped.
        g_answers[kTimerByRank] = 0x10075;
        put32(kSlot + 0xBC, kMarker);
        // A colour read back tells its index: 0xC05 is entry 5.
        for (u32 i = 0; i < 12; i++)
            put16(kColours + 2 * i, 0xC00 + i);
        // The handle of an earlier sound, which spawning passes to kStopSound; the word then holds
        // the new one, 0x42.
        put16(kSlot + 0x72, 0x0007);
    }
    void frame() {
        g_calls.clear();
        handler(p_arcade_6::f_060EBD52, kSlot);
    }
};

// Spawning and the first announce step share one frame, so the timer already stands at 49 and the
// marker is projected and queued.
TEST_F(BeamObject, spawning_fills_slot_and_marker_then_announces) {
    put32(kSlot + 0x34, 0x12345678);
    put32(kSlot + 0x3C, 0x00000000);
    put32(kLanguage, 1);
    frame();
    EXPECT_EQ(get8(kSlot), 125u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x16), 0x1080u);
    EXPECT_EQ(get8(kSlot + 0x10), 8u);
    EXPECT_EQ(get16(kSlot + 0x58), 0x5000u);
    EXPECT_EQ(get8(kSlot + 0x98), 80u);
    EXPECT_EQ(get16(kSlot + 0x92), 80u);
    EXPECT_EQ(get16(kSlot + 0x60), 0x480u);
    EXPECT_EQ(get16(kSlot + 0x62), 3u);
    EXPECT_EQ(get16(kSlot + 0x7A), 49u);
    EXPECT_EQ(get16(kSlot + 0x72), 0x42u);
    EXPECT_EQ(get16(kSlot + 0x5E), 0x8000u);
    EXPECT_EQ(get32(kSlot + 0xA0), kOpening);
    EXPECT_EQ(get16(kMarker + 4), 1u);
    EXPECT_EQ(get16(kMarker + 6), 0x80u);
    EXPECT_EQ(get16(kMarker + 8), 0xE0u);
    EXPECT_EQ(get32(kMarker + 92), 0x060F9550u);
    EXPECT_EQ(get32(kMarker + 36), 0x12355678u);
    EXPECT_EQ(get32(kMarker + 44), 0x00020000u);
    EXPECT_EQ(get16(kMarker + 84), 0x1FFu);
    EXPECT_EQ(get16(kMarker + 14), 0xFFBFu);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kRandomPoint, kFollowZ, kStopSound, kSound, kProject,
                                         kQueue, kSegments}));
    EXPECT_EQ(given(g_calls[0], 2), (Call{kReserve, kSlot, 1, 0, 0}));
    EXPECT_EQ(g_calls[3].r4, 7u);
    EXPECT_EQ(g_calls[4].r4, 0x802Du);
    ASSERT_EQ(g_blocks.size(), 1u);
    EXPECT_EQ(g_blocks[0][0] >> 16, 0x1234u) << "x base of block A";
    EXPECT_EQ(get16(kBlockA), 0x1234u);
    EXPECT_EQ(given(g_calls[7], 3), (Call{kSegments, kSlot + 0x10, kSlot + 0x34, kSegmentList, 0}));
    EXPECT_EQ(get16(kSegmentList), 0x263u + 6) << "timer 49, x of 0 or more";
}

// Without a marker the slot's first byte goes to 0, yet the call runs on through the sweep and the
// segments. The sound handle and the marker memory are left untouched.
TEST_F(BeamObject, no_free_marker_record_frees_the_slot_but_still_hits_and_draws) {
    g_answers[kReserve] = 0;
    put8(kSlot, 3);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kVelocity, kHitBox, kSweep, kSegments}));
    EXPECT_EQ(get16(kSlot + 0x72), 7u) << "no sound request";
    EXPECT_EQ(get16(kMarker + 6), 0u);
}

TEST_F(BeamObject, mode_1_stands_at_or_beyond_the_nearest_ship) {
    // 48.0 is the limit on either side of 0 and counts as far. Nearer ships give their own x and
    // draw no random number. From the limit on, the beam stands at 64.0 plus the low 20 bits of
    // the random number, less than 16.0, with the ship's sign: 0xFFF12345 keeps 0x12345 and gives
    // 0x00400000 + 0x12345 = 0x00412345.
    struct Case {
        u32 ship_x, random, x;
        bool drawn;
    } cases[] = {{0x002FFFFF, 0, 0x002FFFFF, false},
                 {0x00300000, 0xFFF12345, 0x00412345, true},
                 {0xFFD00000, 0x000FFFFF, 0xFFC00000 - 0x000FFFFF, true},
                 {0xFFD00001, 0, 0xFFD00001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship_x);
        SetUp();
        put16(kSlot + 0x70, 1);
        g_answers[kNearestShip] = kShip;
        put32(kShip + 0x34, c.ship_x);
        g_randoms = {c.random};
        frame();
        EXPECT_EQ(get32(kSlot + 0x34), c.x);
        EXPECT_EQ(count(kRandom), c.drawn ? 1u : 0u);
        EXPECT_EQ(count(kRandomPoint), 0u);
        TearDown();
    }
    // With no answer set for the nearest ship, mode 1 falls back to the random point.
    SetUp();
    put16(kSlot + 0x70, 1);
    frame();
    EXPECT_EQ(count(kRandomPoint), 1u) << "no player: block A";
}

TEST_F(BeamObject, mode_2_tries_again_from_the_last_try_until_small_and_on_screen) {
    put16(kSlot + 0x70, 2);
    // One width per try. 0x101 is too large and is turned down before the screen test, 0x100
    // passes but is off screen, and 0x80 passes both, which makes three points and two screen
    // tests.
    g_widths = {0x101, 0x100, 0x80};
    stand_in(kOnScreen, [](SH2Context& ctx) {
        // Turns down the first call and accepts the second. The count is static and outlives the
        // test, but two calls a run leave it even for the next.
        static int n = 0;
        g_calls.push_back({kOnScreen, ctx.r[4], 0, 0, 0});
        ctx.r[0] = n++ % 2 == 0 ? 0xFFFFFFFF : 0;
        rts(ctx);
    });
    frame();
    EXPECT_EQ(count(kRandomPoint), 3u);
    EXPECT_EQ(count(kOnScreen), 2u);
    ASSERT_EQ(g_blocks.size(), 3u);
    EXPECT_EQ(g_blocks[1][0] >> 16, 1u) << "x base from the first try";
    EXPECT_EQ(g_blocks[1][1] >> 16, 2u) << "z base from the first try";
    EXPECT_EQ(get16(kBlockB + 4), 4u);
}

TEST_F(BeamObject, announce_blinks_the_marker_near_depth_0_and_opens_at_0) {
    frame();
    std::vector<u32> patterns;
    // The spawning frame left 49, so pass k shows timer 48 - k. The pattern changes every four
    // frames: 2 at 48 and 45, 1 at 44, 2 again at 40.
    for (int k = 0; k < 48; k++) {
        frame();
        patterns.push_back(get16(kMarker + 4));
    }
    EXPECT_EQ(patterns[0], 2u);  // 48
    EXPECT_EQ(patterns[3], 2u);  // 45
    EXPECT_EQ(patterns[4], 1u);  // 44
    EXPECT_EQ(patterns[8], 2u);  // 40
    frame();
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 0x7A), 0x75u);
    EXPECT_EQ(count(kProject), 0u) << "the frame reaching 0 shows no marker";
    EXPECT_EQ(given(*first(kTimerByRank), 2), (Call{kTimerByRank, 70, 120, 0, 0}));

    SetUp();
    put32(kSlot + 0x3C, 0xFFF60000); // placed at -8.0
    frame();
    EXPECT_EQ(count(kProject) + count(kQueue), 0u) << "z 8.0 from 0";
}

// Opening and closing take a pair of words per frame from the script at 0xA0 into 0x60 and 0x62.
// The frame that ends opening already sweeps, and the one that starts closing stops the sound and
// still sweeps.
TEST_F(BeamObject, opening_active_and_closing_run_their_scripts) {
    put8(kSlot, 125);
    put8(kSlot + 2, 2);
    put16(kSlot + 0x7A, 2);
    put32(kSlot + 0xA0, kOpening);
    put16(kOpening, 0x20);
    put16(kOpening + 2, 0x30);
    put16(kClosing, 0x40);
    put16(kClosing + 2, 0x50);
    frame();
    EXPECT_EQ(get16(kSlot + 0x60), 0x20u);
    EXPECT_EQ(get16(kSlot + 0x62), 0x30u);
    EXPECT_EQ(get16(kSlot + 0x7A), 1u);
    EXPECT_EQ(order(), (std::vector<u32>{kSegments}));
    frame();
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get16(kSlot + 0x60), 0x180u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x77u);
    EXPECT_EQ(get16(kSlot + 0x7A), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kVelocity, kHitBox, kSweep, kSegments}));
    EXPECT_EQ(g_calls[2], (Call{kSweep, kSlot, kSlot + 0x34, kSlot + 0x40, 0x800A}));
    EXPECT_EQ(g_sweep_fifth, 0x00500000u);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(get8(kSlot + 0x91), 0u);
    EXPECT_EQ(get32(kSlot + 0xA0), kClosing);
    EXPECT_EQ(order(), (std::vector<u32>{kStopSound, kVelocity, kHitBox, kSweep, kSegments}));
    frame();
    EXPECT_EQ(get16(kSlot + 0x60), 0x40u);
    EXPECT_EQ(get16(kSlot + 0x7A), 0xFFFFu);
    const u32 colour = get16(kSlot + 0x18);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kRelease}));
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get16(kSlot + 0x18), colour) << "the last frame draws nothing";
}

TEST_F(BeamObject, colour_band_by_depth_and_segment_pattern_by_timer) {
    // The colour index is a base by depth plus the timer's lowest bit. Going away from 0 the bases
    // are 0, 4, 8, 2, 6 and 10, and the edges -100.0, -300.0, -500.0 and -1000.0 belong to the
    // nearer band: 0xFF9C0000 with timer 7 gives 0 + 1, one unit further with timer 6 gives 4 + 0.
    // The segment is 0x263 plus the timer's low three bits for negative x, and 0x26A minus them
    // otherwise: timer 49 leaves 1, giving 0x264 or 0x269.
    struct Case {
        u32 z, x, timer, colour, segment;
    } cases[] = {{0xFF9C0000, 0, 7, 1, 0x263},        {0xFF9BFFFF, 0, 6, 4, 0x264},
                 {0xFED40000, 0x80000000, 49, 5, 0x264}, {0xFED3FFFF, 0xFFFFFFFF, 2, 8, 0x265},
                 {0xFE0C0000, 0, 0, 8, 0x26A},        {0xFE0BFFFF, 0, 1, 3, 0x269},
                 {0xFD440000, 0, 0, 2, 0x26A},        {0xFC180000, 0, 0, 6, 0x26A},
                 {0xFC17FFFF, 0, 1, 11, 0x269},       {0x7FFFFFFF, 0, 0x8001, 1, 0x269}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        SetUp();
        // A phase outside the cycle goes straight to the hit test and the drawing.
        put8(kSlot + 2, 9);
        put32(kSlot + 0x3C, c.z);
        put32(kSlot + 0x34, c.x);
        put16(kSlot + 0x7A, c.timer);
        frame();
        EXPECT_EQ(get16(kSlot + 0x18), 0xC00 + c.colour);
        EXPECT_EQ(get16(kSegmentList), c.segment);
        EXPECT_EQ(order(), (std::vector<u32>{kVelocity, kHitBox, kSweep, kSegments}));
        TearDown();
    }
}

} // namespace
