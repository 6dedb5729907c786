// The approach controller and the scenery callbacks: the run of the approach
// from start to stop, the speed's snap and step, and entry 2's ratio ramp,
// priority raise and release.
#include "tests/recompiled/arcade/arcade_1/arcade_1_fixture.h"

namespace arcade_1_test {
namespace {

using namespace p_arcade_1;

constexpr u32 kAbsolute = 0x0605376C;
constexpr u32 kSetPriority = 0x0605B17C, kIntegerPart = 0x06057B54, kConfigureScreen = 0x0605B820;
constexpr u32 kRemainder = 0x060531F4, kOpenEntry = 0x06021D00, kSpawn = 0x06005CD8;

// Negates in unsigned arithmetic, so 0xFFFFFFFF gives 1 and 0x80000000 comes back unchanged
// without signed overflow.
void absolute(SH2Context& c) {
    log().push_back({kAbsolute, c.r[4], 0, 0, 0, 0});
    c.r[0] = i32(c.r[4]) < 0 ? 0 - c.r[4] : c.r[4];
    rts(c);
}
// The arithmetic shift rounds toward minus infinity: 0xFFFF8000 (-0.5) gives -1, not 0.
void integer_part(SH2Context& c) {
    log().push_back({kIntegerPart, c.r[4], 0, 0, 0, 0});
    c.r[0] = u32(i32(c.r[4]) >> 16);
    rts(c);
}
// Takes the dividend in r1 and the divisor in r0, and logs them in that order. The result has the
// dividend's sign, so -3 by 5 gives -3; a zero divisor gives 0.
void remainder(SH2Context& c) {
    log().push_back({kRemainder, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) % i32(c.r[0]));
    rts(c);
}

class ApproachTest : public Arcade1Test {
  protected:
    void SetUp() override {
        Arcade1Test::SetUp();
        stand_in(kAbsolute, absolute);
    }
    void frame() { run_frame(f_060E0000, kSlot); }
};

TEST_F(ApproachTest, runs_from_start_to_stop_as_the_distance_runs_out) {
    struct Mark {
        int call;
        u32 speed, distance, phase;
    } const marks[] = {
        {1, 0x1000, 0x027FF000, 1},    {64, 0x40000, 0x01FE0000, 1}, {181, 0x3F000, 0x002A1000, 2},
        {193, 0x33000, 0xFFFFB000, 2}, {194, 0, 0xFFFFB000, 3},      {200, 0, 0xFFFFB000, 3},
    };
    int call = 0;
    for (const Mark& m : marks) {
        // The call numbers are running totals over one continuous run, so the marks must stay in
        // ascending order.
        while (call < m.call) {
            frame();
            call++;
        }
        SCOPED_TRACE(m.call);
        EXPECT_EQ(get32(kForwardSpeed), m.speed);
        EXPECT_EQ(get32(kApproachDistance), m.distance);
        EXPECT_EQ(ctx.r[0], m.distance);
        EXPECT_EQ(get8(kSlot + 2), m.phase);
        EXPECT_EQ(get32(kScrollStepDepth), u32(i32(m.speed) >> 2));
    }
    // With target and step both 0 a later call has nothing to change, which is why call 200
    // matches call 194.
    EXPECT_EQ(get32(kForwardTarget), 0u);
    EXPECT_EQ(get32(kForwardStep), 0u);
}

// A difference of 0x7AE is below the step of 0x1000 and lands on the target at once; 0x2000 moves
// by one step only. The absolute value is asked for only when the speed differs from the target
// and the step is not 0.
TEST_F(ApproachTest, speed_snaps_only_when_the_difference_is_below_the_step) {
    struct Case {
        u32 speed, target, step, after;
        bool measured;
    } const cases[] = {
        {0x107AE, 0x10000, 0x1000, 0x10000, true}, // 1.03 toward 1.0
        {0x11000, 0x10000, 0x1000, 0x10000, true}, // exactly one step: moves by it
        {0x12000, 0x10000, 0x1000, 0x11000, true},
        {0x0E000, 0x10000, 0x1000, 0x0F000, true},  // below the target: up
        {0x10000, 0x10000, 0x1000, 0x10000, false}, // equal: no measure
        {0x20000, 0x10000, 0, 0x20000, false},      // no step: no measure
        {0xFFFFFFFF, 0, 0x1000, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.speed);
        log().clear();
        // Phase 3 leaves the speed, target and step placed here alone, so only the stepping is
        // under test.
        put8(kSlot + 2, 3);
        put32(kApproachDistance, fx(100));
        put32(kForwardSpeed, k.speed);
        put32(kForwardTarget, k.target);
        put32(kForwardStep, k.step);
        frame();
        EXPECT_EQ(get32(kForwardSpeed), k.after);
        // The signed difference is stored even when nothing is measured: 0x0E000 toward 0x10000
        // leaves 0xFFFFE000.
        EXPECT_EQ(get32(kSlot + 0x54), k.speed - k.target);
        EXPECT_EQ(calls_to(kAbsolute).size(), k.measured ? 1u : 0u);
        EXPECT_EQ(get32(kScrollStepDepth), u32(i32(k.after) >> 2));
        // The distance shrinks by the speed after the step, so 0x12000 takes off 0x11000.
        EXPECT_EQ(get32(kApproachDistance), fx(100) - k.after);
    }
}

// Phase 1 ends strictly below 48.0 and phase 2 at 0 or less, compared as signed, so 0x80000000
// counts as passed. A call advances by one phase at most: phase 1 at distance 0 goes to 2, not 3.
// Phase 9 is left as it is.
TEST_F(ApproachTest, slow_down_and_stop_test_the_distance_seen_at_entry) {
    struct Case {
        u32 phase, distance, next_phase;
    } const cases[] = {
        {1, 0x00300000, 1}, {1, 0x002FFFFF, 2}, {1, 0, 2}, {2, 1, 2},
        {2, 0, 3},          {2, 0x80000000, 3}, {9, 0, 9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.phase << " " << std::hex << k.distance);
        put8(kSlot + 2, k.phase);
        put32(kApproachDistance, k.distance);
        put32(kForwardSpeed, 0);
        put32(kForwardTarget, 0);
        put32(kForwardStep, 0);
        frame();
        EXPECT_EQ(get8(kSlot + 2), k.next_phase);
    }
}

// Places entry 2 as an active entry with its callback installed and the priority not yet raised.
// The tests of the other entries reuse the recorders and address their own entry.
class SceneryTest : public Arcade1Test {
  protected:
    static constexpr u32 kEntry = kEntryTable + 2 * kEntrySize;
    void SetUp() override {
        Arcade1Test::SetUp();
        record<kSetPriority>();
        record<kConfigureScreen>();
        stand_in(kIntegerPart, integer_part);
        put16(kEntry + entry::kFlags, 0x8000);
        put16(kEntry + entry::kScreen, 1);
        put8(kEntry + entry::kCallbackControl, 0x80);
        put32(kEntry + entry::kCallback, 0x060E01CA);
    }
};

// The d in the cases is 256.0 minus the depth. Nothing is written from 272.0 up; below that the
// ratio holds at 15 until depth 8.0, then gains one per 8.0, reaching 30 just short of 128.0. At
// 128.0 the entry is released.
TEST_F(SceneryTest, entry_2_ramps_the_rbg0_ratio_and_is_released_before_the_camera_plane) {
    struct Case {
        u32 z_after; // the depth after the call's move
        i32 ratio;   // -1: nothing written
        bool released;
    } const cases[] = {
        {0xFFF00000, -1, false}, // d = 272.0
        {0xFFF00001, 15, false}, {0xFFFFFFFF, 15, false}, {0, 15, false},         {0x0007FFFF, 15, false},
        {0x00080000, 16, false}, {0x007FFFFF, 30, false}, {0x00800000, -1, true}, {0x01000000, -1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.z_after);
        log().clear();
        // Bit 0 marks the priority as raised, so no case may call kSetPriority, even one that
        // starts above 0. Control, flags and callback are placed anew each time because a release
        // clears them.
        put8(kEntry + entry::kCallbackControl, 0x81); // raised already
        put16(kEntry + entry::kFlags, 0x8000);
        put32(kEntry + entry::kCallback, 0x060E01CA);
        put32(kForwardSpeed, 0x100);
        // The routine moves the entry before it judges the depth, so the start lies one speed
        // short of the wanted value.
        put32(kEntry + entry::kZ, k.z_after - 0x100);
        put8(kRegisterChanges, 0);
        // These fillers expose a stray store: 0x7777 must survive where no ratio is due, and a
        // release may clear only bit 4 of 0xFFFF.
        put16(vdp2::kRbg0Ratio, 0x7777);
        put16(vdp2::kColourControl, 0xFFFF);
        run_frame(f_060E01CA, kEntry);
        EXPECT_EQ(get32(kEntry + entry::kPreviousZ), k.z_after - 0x100);
        EXPECT_EQ(get32(kEntry + entry::kZ), k.z_after);
        EXPECT_TRUE(calls_to(kSetPriority).empty());
        if (k.released) {
            EXPECT_EQ(get8(kRegisterChanges), vdp2::kChangedControl);
            EXPECT_EQ(get16(vdp2::kColourControl), 0xFFEFu);
            EXPECT_EQ(get16(kEntry + entry::kFlags), 0u);
            EXPECT_EQ(get32(kEntry + entry::kCallback), 0u);
            EXPECT_EQ(get8(kEntry + entry::kCallbackControl), 0u);
            // r6 and r7 are compared with the registers left at the end, so this pins the screen,
            // the configuration and the stacked long, not particular values for those two.
            EXPECT_EQ(log().back(), (Call{kConfigureScreen, 1, kClosingScreenConfig, ctx.r[6], ctx.r[7], 0}));
        } else {
            EXPECT_TRUE(calls_to(kConfigureScreen).empty());
            EXPECT_EQ(get16(vdp2::kRbg0Ratio), k.ratio < 0 ? 0x7777u : u32(k.ratio));
            EXPECT_EQ(get8(kRegisterChanges), k.ratio < 0 ? 0u : vdp2::kChangedRatios);
        }
    }
}

// What the vertical-blank commit, taken at each instruction of the ratio
// stretch in combat, finds of the changed byte and the CCRR image: each store
// as soon as its own instruction has been reported.
struct Seen {
    u32 at, changed, ratio;
    bool operator==(const Seen&) const = default;
};
// Global because the hook is handed nothing but the context.
std::vector<Seen> g_seen;
// Keeps only reports from +0x68 to +0x90 of the callback, both ends included; the rest of the
// routine would clutter the list.
void record_what_the_commit_sees(SH2Context&) {
    const u32 at = sh2_issue::exception_address();
    if (at >= 0x060E0232 && at <= 0x060E025A)
        g_seen.push_back({at, get8(kRegisterChanges), get16(vdp2::kRbg0Ratio)});
}

// Pins the order of the two stores: the changed byte is visible from +0x70 while the ratio is
// still old, and the new ratio first shows at +0x90. Merging or swapping the stores would alter
// what an interrupt in between finds.
TEST_F(SceneryTest, in_combat_a_vertical_blank_inside_the_ratio_stretch_sees_the_stores_made_before_it) {
    // +0x68 MOV.L @(disp,PC),R1  +0x6A MOV.B @R1,R0  +0x6C OR #8,R0  +0x6E MOV.B R0,@R1
    // +0x70 MOV #15,R0  +0x72 MOV.L @(disp,PC),R2  +0x74 MOV.W R0,@R2
    const u16 words[] = {0xD100, 0x6010, 0xCB08, 0x2100, 0xE00F, 0xD200, 0x2201};
    for (u32 k = 0; k < std::size(words); k++)
        put16(0x060E0232 + 2 * k, words[k]);
    put8(kEntry + entry::kCallbackControl, 0x81);
    put32(kForwardSpeed, 0x100);
    put32(kEntry + entry::kZ, 0xFFF00001 - 0x100); // d just below 272.0: the ratio's floor
    put8(kRegisterChanges, 0);
    put16(vdp2::kRbg0Ratio, 0x7777);
    set({1});
    g_seen.clear();
    // The hook is shared state, so the former one is put back before anything is compared.
    const auto saved = sh2_issue::interrupt_check;
    sh2_issue::interrupt_check = record_what_the_commit_sees;
    run_frame(f_060E01CA, kEntry);
    sh2_issue::interrupt_check = saved;
    constexpr u32 b = 0x060E01CA, kOld = 0x7777, kSet = vdp2::kChangedRatios;
    const std::vector<Seen> expected{{b + 0x68, 0, kOld},    {b + 0x6A, 0, kOld},    {b + 0x6C, 0, kOld},
                                     {b + 0x6E, 0, kOld},    {b + 0x70, kSet, kOld}, {b + 0x72, kSet, kOld},
                                     {b + 0x74, kSet, kOld}, {b + 0x90, kSet, 15}};
    EXPECT_EQ(g_seen, expected);
}

// The test looks at the depth before the move. The calls start at -2.0, 2.0 and 6.0: the second
// raises the priority and sets bit 0 of the control byte, and that bit keeps the third from
// raising it again.
TEST_F(SceneryTest, priority_rises_once_on_the_first_call_that_starts_above_0) {
    put32(kForwardSpeed, fx(4));
    put32(kEntry + entry::kZ, 0xFFFE0000); // -2.0
    run_frame(f_060E01CA, kEntry);         // starts at -2.0
    run_frame(f_060E01CA, kEntry);         // starts at 2.0: raises
    run_frame(f_060E01CA, kEntry);
    ASSERT_EQ(calls_to(kSetPriority).size(), 1u);
    EXPECT_EQ(calls_to(kSetPriority)[0].r4, 1u);
    EXPECT_EQ(calls_to(kSetPriority)[0].r5, 5u);
    EXPECT_EQ(get8(kEntry + entry::kCallbackControl), 0x81u);
}

// A speed of -0.5 takes 0x7FFFFFFF to 0x7FFF7FFF; the old depth goes to kPreviousZ and stays in
// r1.
TEST_F(SceneryTest, entries_0_and_1_move_by_the_speed_and_keep_the_old_depth) {
    for (SH2Fn fn : {f_060E01AA, f_060E01BA}) {
        put32(kForwardSpeed, 0xFFFF8000);
        put32(kEntry + entry::kZ, 0x7FFFFFFF);
        run_frame(fn, kEntry);
        EXPECT_EQ(get32(kEntry + entry::kPreviousZ), 0x7FFFFFFFu);
        EXPECT_EQ(get32(kEntry + entry::kZ), 0x7FFF7FFFu);
        EXPECT_EQ(ctx.r[1], 0x7FFFFFFFu);
    }
}

// The counter is read as signed 16 bits: 0x8003 is -32765, a multiple of 5, while 0x8000 is -32768
// and is not. X gains 64.0 and wraps at 1024.0, so 0x03C00000 becomes 0 and 0xFF800000 becomes
// 0x03C00000.
TEST_F(SceneryTest, second_look_steps_x_when_the_counter_before_the_increment_is_a_multiple_of_5) {
    stand_in(kRemainder, remainder);
    const u32 e = kEntryTable + kEntrySize;
    struct Case {
        u16 counter;
        u32 x, after;
    } const cases[] = {
        {0, 0, 0x00400000},      {1, 0, 0},
        {5, 0x03C00000, 0},      {0xFFFB, 0xFF800000, 0x03C00000},
        {0xFFFD, 0, 0},          {32765, 0, 0x00400000},
        {0x7FFF, 0, 0},          {0x8000, 0, 0},
        {0x8003, 0, 0x00400000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counter);
        put16(e + entry::kCounter, k.counter);
        put32(e + entry::kX, k.x);
        run_frame(f_060E0108, e);
        EXPECT_EQ(get32(e + entry::kX), k.after);
        EXPECT_EQ(get16(e + entry::kCounter), u32(u16(k.counter + 1)));
    }
}

TEST_F(SceneryTest, second_look_reopens_entry_1_and_starts_the_sprite) {
    const u32 e = kEntryTable + kEntrySize;
    record<kOpenEntry>();
    record<kSpawn>();
    // The entry handed back here is the one whose callback and modes are checked below, and the
    // spawned slot must come back in r0.
    queue(kOpenEntry, {e});
    queue(kSpawn, {0x0607B9C0 + 330 * 192});
    put8(kRegisterChanges, 0x01);
    put16(vdp2::kColourControl, 0x0100);
    put16(vdp2::kSpriteRatio, 0x1234);
    put16(e + entry::kMode, 7);
    put16(e + entry::kModeB2, 7);
    run_frame(f_060E0132, 0);
    EXPECT_EQ(order(), (std::vector<u32>{kSetPriority, kOpenEntry, kSpawn}));
    EXPECT_EQ(log()[0].r4, 8u);
    EXPECT_EQ(log()[0].r5, 2u);
    // The stacked long is compared with itself, which leaves it open.
    EXPECT_EQ(log()[1], (Call{kOpenEntry, 0x060E88BC, 0x060EC154, 0, 1, log()[1].stacked}));
    EXPECT_EQ(log()[2].r4, 0x060E06B8u);
    EXPECT_EQ(log()[2].r5, 320u);
    EXPECT_EQ(log()[2].r6, 64u);
    EXPECT_EQ(ctx.r[0], 0x0607B9C0u + 330 * 192);
    EXPECT_EQ(get32(e + entry::kCallback), 0x060E0108u);
    EXPECT_EQ(get8(e + entry::kCallbackControl), 0x80u);
    EXPECT_EQ(get16(e + entry::kMode), 0u);
    EXPECT_EQ(get16(e + entry::kModeB2), 0u);
    // Existing bits must survive: 0x0202 is added to the colour control and 0x90 to the changed
    // byte, while only the low byte of the sprite ratio is replaced, by 5.
    EXPECT_EQ(get16(vdp2::kColourControl), 0x0302u);
    EXPECT_EQ(get16(vdp2::kSpriteRatio), 0x1205u);
    EXPECT_EQ(get8(kRegisterChanges), 0x91u);
}

} // namespace
} // namespace arcade_1_test
