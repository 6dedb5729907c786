// The spark orb: creation by side, the 48-frame charge on the parent, the
// sparks' circle, animation and spawn pass, the slowing flight and the burst
// that ends it.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(280);
// First of three consecutive 96-byte records, one for each spark; spark(k) steps through them.
constexpr u32 kRun = 0x060B799C + 96 * 6;
constexpr u32 kReserve = 0x0601562A, kSound = 0x06011B44, kFollow = 0x0602F42E, kSpawn = 0x0602EDEC;
constexpr u32 kFlat = 0x0600ECAA, kQueue = 0x0600E352, kHitTest = 0x06024D50, kScript = 0x060141CC;
constexpr u32 kStep = 0x0601417A, kRelease = 0x06015792;

// The run that reserve hands out. Zero makes the reservation fail, and SetUp restores the normal
// value.
u32 g_run = kRun;
void reserve(SH2Context& ctx) {
    g_calls.push_back({kReserve, ctx.r[4], ctx.r[5], 0, 0});
    ctx.r[0] = g_run;
    // A successful reservation leaves its traces in the slot, the count at +0x9D and the run's
    // address at +0xBC. A failed one writes neither, so the handler has only the zero in r0 to go
    // by.
    if (g_run != 0) {
        st8(ctx.r[4] + 0x9D, ctx.r[5]);
        st32(ctx.r[4] + 0xBC, g_run);
    }
    rts(ctx);
}
// Arguments of one spawn call. The list is identified by its first long instead of its address,
// and the count is the fifth argument, which SH-2 code passes on the stack after r4 to r7.
struct Pass {
    u32 reference, list_first_long, angle, first, count;
};
std::vector<Pass> g_passes;
// Reads the list and the stacked argument during the call, while r15 still points at the fifth
// argument.
void spawn(SH2Context& ctx) {
    g_calls.push_back({kSpawn, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_passes.push_back({ctx.r[4], ld32(ctx.r[5]), ctx.r[6], ctx.r[7], ld32(ctx.r[15])});
    rts(ctx);
}

class SparkOrb : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kSound, kFollow, kFlat, kQueue, kHitTest, kScript, kStep, kRelease>();
        stand_in(kReserve, reserve);
        stand_in(kSpawn, spawn);
        g_run = kRun;
        g_passes.clear();
        // Stands for a parent that is still there; a test that needs a lost parent sets the answer
        // to 0.
        g_answers[kFollow] = slot_at(200);
        put8(kSlot, 1);
        put32(0x060F4980, 0x06111111); // list 0
        put32(0x060F49A0, 0x06222222); // list 1
        // Four big-endian longs, 11 to 14, written as pairs of words: the patterns of the spark
        // animation.
        put_words(0x060F4970, {0, 11, 0, 12, 0, 13, 0, 14});
    }
    void frame() { handler(p_arcade_6::f_060E7D8E, kSlot); }
    u32 spark(u32 k) const { return kRun + 96 * k; }
    // Puts the orb straight into a later phase with the fields that creation would have left, so
    // the draws and the reservation are skipped.
    void in_phase(u32 phase, u32 side, u32 speed) {
        put8(kSlot + 2, phase);
        put16(kSlot + 112, side);
        put16(kSlot + 88, speed);
        put32(kSlot + 0xBC, kRun);
        put8(kSlot + 16, 12);
    }
};

// The second draw gives the size of the turn and the side its sign: 0x1234 yields 0x34 on side 1
// and -0x34, stored as 0xFFCC, on side 0. The first draw, 0xFFFFFE05, must lose its upper bits and
// come out as speed 0x205.
TEST_F(SparkOrb, creation_takes_speed_and_turn_from_two_draws_by_side) {
    struct Case {
        u32 side, turn;
    } cases[] = {{1, 0x0034}, {0, 0xFFCC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        SetUp();
        put16(kSlot + 112, c.side);
        put16(kSlot + 124, 0x1234);
        g_randoms = {0xFFFFFE05, 0x1234};
        frame();
        // The reservation comes before the sound, which is why a failed one can stay silent.
        EXPECT_EQ(order(), (std::vector<u32>{kRandom, kRandom, kReserve, kSound}));
        EXPECT_EQ(g_calls[2].r5, 3u);
        EXPECT_EQ(g_calls[3].r4, 74u);
        EXPECT_EQ(get16(kSlot + 88), 0x205u);
        EXPECT_EQ(get16(kSlot + 90), c.turn);
        EXPECT_EQ(get8(kSlot + 16), 12u);
        EXPECT_EQ(get8(kSlot + 0x91), 0x41u);
        EXPECT_EQ(get16(kSlot + 0x8E), 1u);
        EXPECT_EQ(get32(kSlot + 108), 0x060F886Cu);
        EXPECT_EQ(get16(kSlot + 124), 0x1234u) << "the spin is not reset";
        for (u32 k = 0; k < 3; k++) {
            EXPECT_EQ(get16(spark(k) + 6), 0x80u);
            EXPECT_EQ(get16(spark(k) + 8), 0x200u);
            EXPECT_EQ(get32(spark(k) + 92), 0x060F886Cu);
        }
        EXPECT_EQ(get8(kSlot + 2), 1u);
        TearDown();
    }
}

TEST_F(SparkOrb, without_three_free_records_it_vanishes_silently) {
    g_run = 0;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kSound), 0u);
}

// The frame that leaves the charging phase still draws through kFlat. Only the frame after it uses
// kQueue, so the switch shows one frame later than the phase byte.
TEST_F(SparkOrb, charge_lasts_48_frames_with_flat_sparks_then_flies_projected) {
    in_phase(1, 1, 0x200);
    int frames = 0;
    while (get8(kSlot + 2) == 1 && frames < 60) {
        g_calls.clear();
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 48);
    EXPECT_EQ(count(kFlat), 3u) << "the last charging frame still queues flat";
    EXPECT_EQ(get16(spark(0) + 82), 0x180u);
    EXPECT_EQ(get16(spark(2) + 82), 0x180u);
    g_calls.clear();
    frame();
    EXPECT_EQ(count(kQueue), 3u);
    EXPECT_EQ(count(kFollow), 0u) << "the parent is no longer followed";
}

TEST_F(SparkOrb, a_lost_parent_frees_the_slot_but_keeps_the_records) {
    in_phase(1, 1, 0x200);
    g_answers[kFollow] = 0;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    // Following the parent is the frame's first call and here its only one: nothing is drawn, and
    // kRelease is not called for the three records.
    EXPECT_EQ(order(), (std::vector<u32>{kFollow}));
}

// Side 1 turns the spin by +0x2000 and side 0 by -0x2000, from 0x0100 to 0x2100 or 0xE100. The
// sparks then stand 0x5500 or -0x5500 apart, with sums cut to 16 bits: 0xE100 + 0xAB00 gives
// 0x8C00.
TEST_F(SparkOrb, sparks_circle_spin_and_spawn_by_side) {
    struct Case {
        u32 side, spin, spacing, list, pattern;
        u32 angles[3];
    } cases[] = {
        {1, 0x2100, 0x5500, 0x06222222, 11, {0x2100, 0x7600, 0xCB00}},
        {0, 0xE100, 0xAB00, 0x06111111, 14, {0xE100, 0x8C00, 0x3700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        SetUp();
        in_phase(1, c.side, 0x200);
        put16(kSlot + 124, 0x0100);
        put16(kSlot + 122, 0x0000);
        put32(kSlot + 52, 0x00100000);
        put32(kSlot + 56, 0x00200000);
        // The second direction table is the first a quarter turn on.
        for (u32 d = 0; d < 320; d++)
            put16(0x0604C550 + 2 * d, d);
        frame();
        EXPECT_EQ(get16(kSlot + 124), c.spin);
        EXPECT_EQ(get16(kSlot + 114), c.spacing);
        // The counter wraps within 0x400 and its high byte picks the pattern: 0x080 selects entry
        // 0, pattern 11, while 0 - 0x80 becomes 0x380 and selects entry 3, pattern 14.
        EXPECT_EQ(get16(kSlot + 122), c.side == 1 ? 0x080u : 0x380u) << "the animation runs backwards on side 0";
        for (u32 k = 0; k < 3; k++) {
            // Each table entry holds its own index, so a position reveals which entry was read.
            // For angle 0x2100, d is 0x21, giving x = 0x00100000 + 0xC600 and y = 0x00200000 -
            // 0x61 * 0x600 = 0x001DBA00.
            const u32 d = c.angles[k] >> 8;
            EXPECT_EQ(get32(spark(k) + 36), 0x00100000u + d * 0x600) << k;
            EXPECT_EQ(get32(spark(k) + 40), 0x00200000u - (d + 64) * 0x600) << k;
            EXPECT_EQ(get16(spark(k) + 4), c.pattern) << k;
        }
        ASSERT_EQ(g_passes.size(), 1u);
        // One spawn pass serves the whole orb, and it works from the third spark and its angle.
        EXPECT_EQ(g_passes[0].reference, spark(2));
        EXPECT_EQ(g_passes[0].list_first_long, c.list);
        EXPECT_EQ(g_passes[0].angle, c.angles[2]);
        EXPECT_EQ(g_passes[0].first, 0x140u);
        EXPECT_EQ(g_passes[0].count, 64u);
        TearDown();
    }
}

// Any non-zero hit answer bursts the orb, negative ones included. Speed drops by 4 a frame and
// stops at 0: 0x100 becomes 0xFC, while 3 ends at 0 instead of wrapping, and reaching 0 bursts the
// orb as well.
TEST_F(SparkOrb, flight_bursts_on_a_hit_or_at_rest) {
    struct Case {
        u32 speed, hit;
        bool bursts;
    } cases[] = {{0x100, 0, false}, {0x100, 5, true}, {0x100, 0xFFFFFFFF, true}, {0x004, 0, true}, {0x003, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        SetUp();
        in_phase(2, 1, c.speed);
        put32(kSlot + 52, 0x00100000);
        g_answers[kHitTest] = c.hit;
        frame();
        ASSERT_NE(first(kHitTest), nullptr);
        EXPECT_EQ(first(kHitTest)->r5, 0x000C0000u) << "radius 12.0";
        EXPECT_EQ(get8(kSlot + 2), c.bursts ? 3u : 2u);
        EXPECT_EQ(count(kScript), c.bursts ? 1u : 0u);
        if (c.bursts) {
            EXPECT_EQ(first(kScript)->r5, 0x060F13DAu);
        }
        EXPECT_EQ(count(kQueue), 3u) << "the sparks are queued in that frame";
        EXPECT_EQ(get16(kSlot + 88), c.speed > 4 ? c.speed - 4 : 0u);
        TearDown();
    }
}

TEST_F(SparkOrb, burst_tests_by_its_script_radius_and_ends_with_the_records) {
    in_phase(3, 1, 0);
    // The byte at +19 is the radius in whole units, so 0x1C must reach the hit test as 28.0 in
    // 16.16.
    put8(kSlot + 19, 0x1C);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kStep, kHitTest, kQueue}));
    EXPECT_EQ(g_calls[1].r5, 0x001C0000u);
    EXPECT_EQ(g_calls[2].r4, kSlot + 16);
    g_calls.clear();
    // A script answer with the top bit set means the burst is over: the records are released and
    // the slot freed, with no hit test or drawing in that frame.
    g_answers[kStep] = 0x80000000;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kStep, kRelease}));
    EXPECT_EQ(get8(kSlot), 0u);
}

} // namespace
