// The flung piece (start, flight, hand-over to the plane effect, leaving the
// screen) and the destructible part (hits, score, explosion and the signal of
// the last one).
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

enum : u32 {
    kCycleStart = 0x060162A2,
    kScale = 0x0600414C,
    kReserve = 0x06017716,
    kCycleStep = 0x060162DE,
    kSlow = 0x06016FAA,
    kRelease = 0x0601788A,
    kActivate = 0x06007EC8,
    kOffScreen = 0x060165E4,
    kMove = 0x06016330,
    kDraw = 0x0600E9CE,
    kProject = 0x06015844,
    kOnParent = 0x06015A52,
    kHitPoints = 0x0602AE7C,
    kHit = 0x06027A2E,
    kAward = 0x0602A246,
    kCount = 0x06015928,
    kDrawBiased = 0x0600EC4C,
};
// Entry 9 of a table of 96-byte records, used as the record that holds the flung piece's second
// image.
constexpr u32 kImage = 0x060BF44C + 9 * 96;
constexpr u32 kPlaneRecord = 0x060C0000;

// The vector scaling, recorded with the vector it was handed.
void scale(SH2Context& c) {
    // The first vector word is logged before the loop overwrites it, so a test can check the
    // unscaled offset. The vector is changed in place.
    log().push_back({kScale, c.r[4], c.r[5], c.r[6], 0, get32(c.r[4])});
    // The division by 4 is fixed here and does not read the ratio passed in the registers; the
    // start test checks separately that 1 and 4 were asked for.
    for (u32 k = 0; k < 3; k++)
        put32(c.r[4] + 4 * k, u32(i32(get32(c.r[4] + 4 * k)) / 4));
    rts(c);
}

class FlungTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kCycleStart>();
        stand_in(kScale, scale);
        record<kReserve>(kImage);
        record<kCycleStep>();
        record<kSlow>();
        record<kRelease>();
        record<kActivate>();
        record<kOffScreen>();
        record<kMove>();
        record<kDraw>();
        record<kProject>();
        put32(kSlot + 8, kParentSlot);
        put32(0x060C5538, kPlaneRecord);
        // The plane lies at depth -500, the limit the flight test works around.
        put32(kPlaneRecord + 32, fx(-500));
        // Four cycle scripts 0x20 apart, so the address passed on shows which one was chosen.
        for (u32 i = 0; i < 4; i++)
            put32(0x060EED64 + 4 * i, 0x060E7200 + 0x20 * i);
        put32(kSlot + 0xBC, kImage);
    }
};

// The launch speed is a quarter of the offset from the parent: 4, -8 and 16 become 1, -2 and 4, so
// the piece flies away along the line from parent to piece. The first move and both draws happen
// in this same call.
TEST_F(FlungTest, start_flings_away_from_the_parent_and_draws_both_records) {
    u32 seed = 0x2468;
    put32(kRandomSeed, seed);
    // Only the two lowest bits choose the script: 0xFFFE gives entry 2.
    put16(kSlot + 0x70, 0xFFFE);
    put32(kSlot + 52, fx(10) + 0x40000);
    put32(kSlot + 56, fx(20) - 0x80000);
    put32(kSlot + 60, fx(30) + 0x100000);
    put32(kParentSlot + 52, fx(10));
    put32(kParentSlot + 56, fx(20));
    put32(kParentSlot + 60, fx(30));
    put16(kSlot + 20, 0x0033);
    // The reservation sets the held count as the real one does.
    put_bytes(kSlot + 0x9D, {1});
    run(p_stg_s::f_060E208E);
    EXPECT_EQ(get8(kSlot), 0x72u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    const std::vector<Call> cycles = calls_to(kCycleStart);
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles[0].r4, kSlot + 16);
    EXPECT_EQ(cycles[0].r5, 0x060E7200u + 0x20 * 2);
    EXPECT_EQ(cycles[0].r6, 16u);
    EXPECT_EQ(cycles[0].r7, (next_random(seed) & 3) + 1);
    EXPECT_EQ(calls_to(kScale)[0], (Call{kScale, kSlot + 64, 1, 4, 0, 0x40000}));
    EXPECT_EQ(get32(kSlot + 64), 0x10000u);
    EXPECT_EQ(get32(kSlot + 68), u32(-0x20000));
    EXPECT_EQ(get32(kSlot + 72), 0x40000u);
    EXPECT_EQ(get32(kSlot + 76), 0x1800u);
    EXPECT_EQ(get16(kImage + 8), 0xE200u);
    EXPECT_EQ(get16(kSlot + 24), 0x4200u);
    EXPECT_EQ(get16(kImage + 4), 0x0033u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kCycleStart, kScale, kReserve, kMove, kDraw, kProject, kDraw}));
    EXPECT_EQ(calls_to(kProject)[0].r5, kImage + 36);
    EXPECT_EQ(calls_to(kDraw)[1].r4, kImage);
}

// Without a reserved record the held count stays 0, so the slot is freed in the starting call. The
// piece is still moved and drawn once, but the projection and the second draw are left out.
TEST_F(FlungTest, no_free_record_ends_the_piece_after_one_frame_without_image) {
    returns(kReserve, 0);
    run(p_stg_s::f_060E208E);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kCycleStart, kScale, kReserve, kMove, kDraw}));
}

// The piece is handed over only when its depth is below the plane's, so -500 itself keeps flying
// and -501 does not. Hand-over wins over the off-screen result: in the last case the slot keeps
// its kind and restarts at phase 0 instead of being freed.
TEST_F(FlungTest, flight_hands_over_past_the_plane_or_ends_off_screen) {
    struct Case {
        i32 z;
        u32 off_screen;
        std::vector<u32> calls;
        u32 kind, phase;
    } const cases[] = {
        {-400, 0, {kCycleStep, kSlow, kMove, kDraw, kProject, kDraw}, 0x72, 1},
        {-500, 0, {kCycleStep, kSlow, kMove, kDraw, kProject, kDraw}, 0x72, 1},
        {-400, u32(-1), {kCycleStep, kSlow, kOffScreen, kRelease}, 0, 1},
        {-501, u32(-1), {kCycleStep, kSlow, kRelease, kActivate}, 0x72, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        log().clear();
        returns(kOffScreen, c.off_screen);
        put_bytes(kSlot, {0x72, 0, 1});
        // A held count of 1 stands for the image record, which both endings must give back.
        put_bytes(kSlot + 0x9D, {1});
        put32(kSlot + 60, fx(c.z));
        // A flight step adds 0x800 to the first of these speeds and takes 0x800 from the second,
        // even in the frame that ends the flight.
        put32(kSlot + 68, 0x100);
        put32(kSlot + 72, 0x100);
        put16(kSlot + 0x70, 2);
        put16(kSlot + 0x72, 3);
        run(p_stg_s::f_060E208E);
        std::vector<u32> got = addresses();
        // The off-screen test is removed from both lists, so the comparison covers the order of
        // the other calls and not when that test is made.
        std::erase(got, kOffScreen);
        std::vector<u32> expected = c.calls;
        std::erase(expected, kOffScreen);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(get8(kSlot), c.kind);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(get32(kSlot + 68), 0x900u);
        EXPECT_EQ(get32(kSlot + 72), u32(0x100 - 0x800));
        if (c.phase == 0) {
            EXPECT_EQ(calls_to(kActivate)[0].r4, 0x0604923Au);
            EXPECT_EQ(calls_to(kActivate)[0].r5, kSlot);
            EXPECT_EQ(get16(kSlot + 0x70), 0x180u);
            EXPECT_EQ(get16(kSlot + 0x72), 0u);
        }
    }
}

class DestructibleTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kOnParent>();
        record<kHitPoints>();
        record<kHit>();
        record<kAward>();
        record<kActivate>();
        record<kCount>();
        record<kDrawBiased>();
        put_bytes(0x060F14AE, {0x01});
    }
};

// Set-up, the hit test and the draw share one call, so the part can be hit in its first frame. The
// picture number comes from the word at offset 0x70.
TEST_F(DestructibleTest, start_tests_hits_and_draws_in_the_same_call) {
    put16(kSlot + 0x70, 0x0042);
    run(p_stg_s::f_060E2268);
    EXPECT_EQ(get8(kSlot), 0x71u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 20), 0x0042u);
    EXPECT_EQ(get16(kSlot + 0x8E), 6u);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x100u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kOnParent, kHitPoints, kHit, kDrawBiased}));
    EXPECT_EQ(calls_to(kHitPoints)[0].r5, 0x060ECA44u);
    EXPECT_EQ(calls_to(kHit)[0].r5, 0x060ECA94u);
    EXPECT_EQ(calls_to(kDrawBiased)[0].r5, 0xFFEC0000u);
}

// A hit result of -1 means destroyed: the score of 5000 is given, the explosion takes over the
// slot and nothing is drawn. The parts of kind 0x71 are counted after that, and only a count of 0
// turns the shared byte into 0xFF; with one left it stays 0x01.
TEST_F(DestructibleTest, destroyed_scores_explodes_and_the_last_signals) {
    struct Case {
        u32 left;
        u32 launcher;
    } const cases[] = {{1, 0x01}, {0, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        log().clear();
        put_bytes(kSlot, {0x71, 0, 1});
        put_bytes(0x060F14AE, {0x01});
        returns(kHit, u32(-1));
        returns(kCount, c.left);
        run(p_stg_s::f_060E2268);
        EXPECT_EQ(addresses(), (std::vector<u32>{kOnParent, kHit, kAward, kActivate, kCount}));
        EXPECT_EQ(calls_to(kAward)[0].r5, 5000u);
        EXPECT_EQ(calls_to(kActivate)[0].r4, 0x0602C69Eu);
        EXPECT_EQ(calls_to(kActivate)[0].r5, kSlot);
        EXPECT_EQ(calls_to(kCount)[0].r4, 0x71u);
        EXPECT_EQ(get8(0x060F14AE), c.launcher);
    }
}

// Both results are -1 here, and the missing parent has to win: the slot is freed with no hit test,
// no score and no signal in the shared byte.
TEST_F(DestructibleTest, parent_gone_vanishes_before_the_hit_test) {
    returns(kOnParent, u32(-1));
    returns(kHit, u32(-1));
    put_bytes(kSlot, {0x71, 0, 1});
    run(p_stg_s::f_060E2268);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(addresses(), std::vector<u32>{kOnParent});
    EXPECT_EQ(get8(0x060F14AE), 1u);
}

} // namespace
} // namespace stg_s_test
