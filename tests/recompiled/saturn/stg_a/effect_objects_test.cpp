// The arms' pose lookup, the gathering spark and the shrinking puff.
#include "recompiled/saturn/stg_a/effect_objects.h"
#include "recompiled/saturn/stg_a/stage_layers.h"
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

// Addresses the handlers call, used both to install the recorders and to name the expected calls.
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kShell = 0x06016032;
constexpr u32 kApproach = 0x060169B6;
constexpr u32 kPerspective = 0x0600E6E6;
constexpr u32 kQueue = 0x0600F03E;
constexpr u32 kStartScript = 0x0601617C;
constexpr u32 kStepScript = 0x0601612A;
constexpr u32 kDecaySteps = 0x06016E34;
constexpr u32 kDecay = 0x0601706A;
constexpr u32 kMove = 0x06016330;

// Code that holds a guest address reaches these handlers through sh2_lookup. Comparing function
// pointers also catches a handler that exists but is registered under another address.
TEST_F(StgATest, handlers_are_reached_through_the_record) {
    struct Entry {
        u32 address;
        SH2Fn fn;
    } const entries[] = {
        {0x060E0000, p_stg_a::f_060E0000}, {0x060E01A2, p_stg_a::f_060E01A2},
        {0x060E04AC, p_stg_a::f_060E04AC}, {0x060E0582, p_stg_a::f_060E0582},
        {0x060E06C0, p_stg_a::f_060E06C0}, {0x060E090A, p_stg_a::f_060E090A},
        {0x060E094C, p_stg_a::f_060E094C}, {0x060E1078, p_stg_a::f_060E1078},
        {0x060E144A, p_stg_a::f_060E144A}, {0x060E159C, p_stg_a::f_060E159C},
        {0x060E198C, p_stg_a::f_060E198C},
    };
    for (const Entry& e : entries)
        EXPECT_EQ(sh2_lookup(e.address), e.fn) << std::hex << e.address;
}

// The index is limited as an unsigned number: 0x8000 and 0xFFFF land on entry 12 just like 13,
// where a signed test would have let them through as negative offsets. The result is
// sign-extended, so the stored 0xFFF0 comes back as 0xFFFFFFF0.
TEST_F(StgATest, pose_lookup_reads_the_pattern_entry_with_12_and_above_as_12) {
    constexpr u32 kTable = 0x060E67FC;
    for (u32 i = 0; i < 13; i++)
        put16(kTable + 2 * i, 0xFFF0 + i); // made-up classes, negative to show the sign extension
    put16(kTable + 26, 0x7777);            // just past the table: never read
    put32(kStack - 4, 0xCAFEF00D);         // frame bytes 24-27: the last two keep their value
    struct Case {
        u16 pattern;
        u32 entry;
    } const cases[] = {{0, 0},   {1, 1},       {11, 11},     {12, 12},
                       {13, 12}, {0x7FFF, 12}, {0x8000, 12}, {0xFFFF, 12}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pattern);
        put16(kSlot + 0x14, k.pattern);
        ctx.r[4] = kSlot;
        // Cleared before each direct call, so that the check against kReturn cannot pass on the
        // value left by the previous case.
        ctx.pc = 0;
        p_stg_a::f_060E090A(ctx);
        EXPECT_EQ(ctx.r[0], 0xFFFFFFF0u + k.entry);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        // The handler copies the table into its frame, which starts at kStack - 28, and the
        // selected entry must be there. Thirteen words fill 26 bytes, so the word at kStack - 2
        // lies beyond the copy and must survive.
        EXPECT_EQ(get16(kStack - 28 + 2 * k.entry), 0xFFF0u + k.entry);
        EXPECT_EQ(get16(kStack - 2), 0xF00Du);
    }
}

class GatheringSparkTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kRandom>();
        record<kShell>();
        record<kApproach>();
        record<kPerspective>();
        // 0x51 is the kind the spark expects in its parent; a test below changes it to break the
        // link. The three longs at 0xA4 are the point on which the spark gathers.
        link(kSlot, kParentSlot, 0x51, 0, 0, 0);
        put32(kParentSlot + 0xA4, fx(10));
        put32(kParentSlot + 0xA8, fx(-20));
        put32(kParentSlot + 0xAC, fx(300));
    }
};

// One random number feeds four fields. The rows fit this split, shown for 0x12345678: pattern is 1
// plus the low two bits, 1; pitch is 0x1E00 from bits 2-7, less 0x20; heading is bits 8-15 in
// place, 0x5600; radius is 0x4000 plus 0x1200 from bits 24-29. The last row sets bits outside
// these fields and shows that they are dropped.
TEST_F(GatheringSparkTest, set_up_takes_pattern_pitch_heading_and_radius_from_one_draw) {
    struct Case {
        u32 r;
        u16 pattern, pitch, heading, radius;
    } const cases[] = {
        {0x00000000, 1, 0xFFE0, 0x0000, 0x4000},
        {0xFFFFFFFF, 4, 0x3EE0, 0xFF00, 0x7F00},
        {0x12345678, 1, 0x1DE0, 0x5600, 0x5200},
        {0xC0FF0003, 4, 0xFFE0, 0x0000, 0x4000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.r);
        log().clear();
        results().clear();
        queue(kRandom, {k.r});
        put_bytes(kSlot + 2, {0});
        run(p_stg_a::f_060E04AC);
        EXPECT_EQ(order(), (std::vector<u32>{kRandom, kShell}));
        EXPECT_EQ(log()[1].r4, kSlot + 0x10);
        EXPECT_EQ(log()[1].r5, kSlot + 0x10);
        EXPECT_EQ(get8(kSlot), 4u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 0x14), k.pattern);
        EXPECT_EQ(get16(kSlot + 0x16), 0x80u);
        EXPECT_EQ(get16(kSlot + 0x5C), k.pitch);
        EXPECT_EQ(get16(kSlot + 0x5E), k.heading);
        EXPECT_EQ(get16(kSlot + 0x58), k.radius);
        EXPECT_EQ(get32(kSlot + 0x6C), 0x06078F28u);
        // The position starts as a copy of the parent's gathering point, and the step length at
        // 0x40 starts at zero. This frame does not draw the spark.
        EXPECT_EQ(get32(kSlot + 0x34), fx(10));
        EXPECT_EQ(get32(kSlot + 0x38), fx(-20));
        EXPECT_EQ(get32(kSlot + 0x3C), fx(300));
        EXPECT_EQ(get32(kSlot + 0x40), 0u);
    }
}

// The step grows by 0x8000, half a unit, before the approach call uses it. The returned distance
// decides the rest: exactly 0x10000 is still drawn, 0xFFFF frees the slot without drawing.
TEST_F(GatheringSparkTest, approaches_with_a_growing_step_and_vanishes_on_arrival) {
    struct Case {
        u32 step_before, distance;
        bool drawn;
    } const cases[] = {
        {0, 0x00500000, true},  {0x00018000, 0x00010000, true},  {0x00018000, 0x0000FFFF, false},
        {0x00020000, 0, false}, {0x00020000, 0x80000000, false}, // negative: below 1.0 as the signed compare
                                                                 // takes it
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.distance);
        log().clear();
        results().clear();
        queue(kApproach, {k.distance});
        put_bytes(kSlot, {4, 0, 1});
        put32(kSlot + 0x40, k.step_before);
        run(p_stg_a::f_060E04AC);
        const u32 step = k.step_before + 0x8000;
        EXPECT_EQ(get32(kSlot + 0x40), step);
        ASSERT_GE(log().size(), 1u);
        // The spark's position is passed in both r4 and r6, with the parent's point in r5 and the
        // new step in r7.
        EXPECT_EQ(log()[0],
                  (Call{kApproach, kSlot + 0x34, kParentSlot + 0xA4, kSlot + 0x34, step, log()[0].stack}));
        if (k.drawn) {
            EXPECT_EQ(order(), (std::vector<u32>{kApproach, kPerspective}));
            EXPECT_EQ(log()[1].r4, kSlot + 0x10);
            EXPECT_EQ(get8(kSlot), 4u);
        } else {
            EXPECT_EQ(order(), std::vector<u32>{kApproach});
            EXPECT_EQ(get8(kSlot), 0u);
        }
    }
}

// The link is tested ahead of the phase. A parent of the wrong kind frees the slot with no
// recorded call, and the phase byte stays as it was, which shows that set-up did not run in phase
// 0.
TEST_F(GatheringSparkTest, a_broken_link_frees_it_in_any_phase_and_other_phases_only_draw) {
    for (u8 phase : {0, 1, 7}) {
        SCOPED_TRACE(int(phase));
        log().clear();
        put_bytes(kSlot, {4, 0, phase});
        put_bytes(kParentSlot, {0x52});
        run(p_stg_a::f_060E04AC);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kSlot + 2), phase);
    }
    // With the link restored, phase 7 skips set-up and approach but still reaches the drawing.
    put_bytes(kParentSlot, {0x51});
    put_bytes(kSlot, {4, 0, 7});
    run(p_stg_a::f_060E04AC);
    EXPECT_EQ(order(), std::vector<u32>{kPerspective});
    EXPECT_EQ(get8(kSlot), 4u);
}

class ShrinkingPuffTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kRandom>();
        record<kStartScript>();
        record<kStepScript>();
        record<kDecaySteps>();
        record<kDecay>();
        record<kMove>();
        record<kQueue>();
    }
};

// Halving rounds towards zero: -5 gives -2, and 0x8001 (-32767) gives 0xC001 (-16383), where an
// arithmetic shift would give -3 and 0xC000. The jitter runs from -16 to 15, x from the low half
// of the random number and y from the high half. For 0xFFE5FFF0 that is 16 - 16 = 0 in x and 5 -
// 16 = -11 in y.
TEST_F(ShrinkingPuffTest, set_up_halves_the_zoom_jitters_and_runs_the_common_steps) {
    struct Case {
        u16 zoom, half;
        u32 r;
        u16 x, y;
    } const cases[] = {
        {400, 200, 0x00000000, 100 - 16, 200 - 16},
        {0xFFFB, 0xFFFE, 0x001F001F, 100 + 15, 200 + 15}, // -5 halves to -2
        {0x8001, 0xC001, 0xFFE5FFF0, 100, 200 + 5 - 16},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.zoom);
        log().clear();
        results().clear();
        queue(kRandom, {k.r});
        put_bytes(kSlot, {1, 0, 0});
        put16(kSlot + 0x62, k.zoom);
        // The low halves are filled so that the test can see the jitter change whole units while
        // the fractions survive. The depth likewise drops by 3 units, from 1 to -2, with its
        // fraction kept.
        put32(kSlot + 0x34, fx(100) | 0x1234);
        put32(kSlot + 0x38, fx(200) | 0x5678);
        put32(kSlot + 0x3C, fx(1) | 0x9ABC);
        put16(kSlot + 0x7A, 0);
        run(p_stg_a::f_060E144A);
        EXPECT_EQ(order(),
                  (std::vector<u32>{kRandom, kStartScript, kDecaySteps, kStepScript, kDecay, kMove, kQueue}));
        EXPECT_EQ(log()[1].r5, 0x060E68C6u);
        EXPECT_EQ(log()[2].r4, kSlot);
        EXPECT_EQ(log()[2].r5, 10u);
        EXPECT_EQ(log()[6].r4, kSlot + 0x10);
        EXPECT_EQ(get8(kSlot), 0x7Au);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get8(kSlot + 0x10), 24u);
        EXPECT_EQ(get16(kSlot + 0x14), 9u);
        EXPECT_EQ(get16(kSlot + 0x16), 0x80u);
        EXPECT_EQ(get16(kSlot + 0x18), 0x450u);
        EXPECT_EQ(get32(kSlot + 0x6C), 0x060E7C58u);
        EXPECT_EQ(get16(kSlot + 0x5A), k.half);
        // Set-up runs the common steps but not the shrinking, so the zoom is still whole after
        // this frame.
        EXPECT_EQ(get16(kSlot + 0x62), k.zoom);
        // One slow-down step has already been counted in the set-up frame, so 7 has become 6.
        EXPECT_EQ(get16(kSlot + 0x7A), 6u);
        EXPECT_EQ(get32(kSlot + 0x34), fx(k.x) | 0x1234);
        EXPECT_EQ(get32(kSlot + 0x38), fx(k.y) | 0x5678);
        EXPECT_EQ(get32(kSlot + 0x3C), fx(-2) | 0x9ABC);
    }
}

// Both tests use the new zoom. The colour changes when it is below the half zoom, so 212 - 12 =
// 200 against 200 keeps it and 199 pales. Removal needs a zoom of zero or less: 13 leaves 1 and
// stays, 12 leaves 0 and goes. The subtraction is done in 16 bits before the sign is looked at,
// hence the row that wraps to a positive value.
TEST_F(ShrinkingPuffTest, shrinks_by_12_pales_below_half_and_ends_at_zero) {
    struct Case {
        u16 zoom, half;
        u16 colour;
        u8 kind;
    } const cases[] = {
        {212, 200, 0x450, 0x7A}, // 200: equal to the half zoom keeps the colour
        {211, 200, 0x460, 0x7A},  {13, 200, 0x460, 0x7A},
        {12, 6, 0x460, 0},        {5, 0xFFF0, 0x450, 0}, // removed at -7, still above a half zoom of -16
        {0x8005, 0, 0x450, 0x7A},                        // wraps to 0x7FF9: stays
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.zoom);
        log().clear();
        put_bytes(kSlot, {0x7A, 0, 1});
        put16(kSlot + 0x18, 0x450);
        put16(kSlot + 0x62, k.zoom);
        put16(kSlot + 0x5A, k.half);
        put16(kSlot + 0x7A, 1);
        run(p_stg_a::f_060E144A);
        EXPECT_EQ(get16(kSlot + 0x62), u16(k.zoom - 12));
        EXPECT_EQ(get16(kSlot + 0x18), k.colour);
        EXPECT_EQ(get8(kSlot), k.kind);
        EXPECT_EQ(order(), (std::vector<u32>{kStepScript, kDecay, kMove, kQueue})); // still moved and drawn
        EXPECT_EQ(get16(kSlot + 0x7A), 0u);
    }
}

// A slow-down counter of 0 skips the decay call. In phase 2 the counter still runs down from 3 to
// 2, but a zoom of 5, which phase 1 would have taken below zero, is left alone and the slot lives
// on.
TEST_F(ShrinkingPuffTest, after_the_slow_down_and_in_other_phases_only_the_common_steps_run) {
    put_bytes(kSlot, {0x7A, 0, 1});
    put16(kSlot + 0x62, 100);
    put16(kSlot + 0x7A, 0);
    run(p_stg_a::f_060E144A);
    EXPECT_EQ(order(), (std::vector<u32>{kStepScript, kMove, kQueue}));
    log().clear();
    put_bytes(kSlot, {0x7A, 0, 2});
    put16(kSlot + 0x62, 5);
    put16(kSlot + 0x7A, 3);
    run(p_stg_a::f_060E144A);
    EXPECT_EQ(order(), (std::vector<u32>{kStepScript, kDecay, kMove, kQueue}));
    EXPECT_EQ(get16(kSlot + 0x62), 5u);
    EXPECT_EQ(get8(kSlot), 0x7Au);
    EXPECT_EQ(get16(kSlot + 0x7A), 2u);
}

} // namespace
} // namespace stg_a_test
