// The ambush pod's motion step: the web-lock switch, the step byte's axis
// steering and depth approach, circling with its three turns, speed, end and
// drift, counting, and the leave step with its two or three draws.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kLimits = 0x060EF728, kTimes = 0x060EF748, kEndDistances = 0x060EF758;
constexpr u32 kWebLock = 0x060214E0, kDirection = 0x060355B8, kAim = 0x06031B90, kDistance = 0x06045EAE;
constexpr u32 kHeadingVelocity = 0x06045F14;
constexpr u32 kSpawnWord = 112, kReaims = 114, kMode = 116, kSide = 120, kCircling = 122, kLeaveAim = 128;
constexpr u32 kFiringDistance = 76, kDepthTarget = 84;
using WebLock = Answer<kWebLock>;
using Direction = Answer<kDirection>;
using Aim = Answer<kAim>;
using HeadingVelocity = Answer<kHeadingVelocity>;

// The distance class: answers a set class and stores a set distance.
struct Distance {
    static u32& answer() {
        static u32 a;
        return a;
    }
    static u32& distance() {
        static u32 d;
        return d;
    }
    static void fn(SH2Context& c) {
        log().push_back({kDistance, c.r[4], c.r[5], c.r[6], c.r[7], 0});
        put32(c.r[6], distance());
        c.r[0] = answer();
        rts(c);
    }
};

class PodMotionTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kWebLock, WebLock::fn);
        stand_in(kDirection, Direction::fn);
        stand_in(kAim, Aim::fn);
        stand_in(kDistance, Distance::fn);
        stand_in(kHeadingVelocity, HeadingVelocity::fn);
        WebLock::value() = 0;
        Aim::value() = 0x2000;
        Distance::answer() = 0;
        Distance::distance() = fx(200);
        // Entry 2 lies at byte offset 8 in the tables of longs and at 4 in the table of halfwords,
        // as the next three lines use it.
        put32(kGameProgress, 0x40); // entry 2
        put32(kLimits + 8, fx(100));
        put16(kTimes + 4, 50);
        put32(kEndDistances + 8, fx(77));
        put_bytes(kObj, {0xD5, 0, 1, 0});
        put16(kObj + kSide, 1);
        put16(kObj + kSpeed, 0x200);
        put16(kObj + kHeading, 0x1000);
        put_vec(kObj + kX, fx(10), fx(20), fx(10));
    }
    void step(u16 mode) {
        // The mode is written before every run because the step may change it.
        put16(kObj + kMode, mode);
        mark_saved();
        ctx.r[4] = kObj;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        ctx.macl = 0x13572468;
        p_stg_o::f_060E65A6(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.macl, 0x13572468u);
    }
    u32 mode() const { return get16(kObj + kMode); }
};

// The flag is bit 10 of the mode. Without it the web lock isn't even asked; with it, a held pod
// goes to 0x4000 and circles at once, so its counter moves from 5 to 6 in the same frame.
TEST_F(PodMotionTest, a_held_pod_with_the_switch_flag_starts_circling) {
    struct Case {
        u16 mode;
        u32 held;
        u16 after;
        size_t tests;
    } const cases[] = {
        {0x0407, 0xFFFFFFFF, 0x4000, 1},
        {0x0407, 0, 0x0407, 1},
        {0x0007, 0xFFFFFFFF, 0x0007, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        log().clear();
        WebLock::value() = c.held;
        put16(kObj + kCircling, 5);
        step(c.mode);
        EXPECT_EQ(calls_to(kWebLock).size(), c.tests);
        // Only the high byte is compared, as the table's 0x4000 says nothing about the step byte.
        EXPECT_EQ(mode() & 0xFF00, c.after & 0xFF00);
        // Circling ran in the same frame once switched: its counter moved.
        EXPECT_EQ(get16(kObj + kCircling), c.after == 0x4000 ? 6u : 5u);
    }
}

// Steps 0 to 6 bring the depth 1.5 nearer to 0, and step 4 alone also steers. From 7 up neither
// happens, which is why most other tests here use step 7: it keeps this part out of their results.
TEST_F(PodMotionTest, the_step_byte_approaches_depth_zero_or_steers_about_the_axis) {
    struct Case {
        u16 step;
        u32 z_after;
        bool steers;
    } const cases[] = {
        {0, fx(10) - 0x18000, false}, {3, fx(10) - 0x18000, false}, {4, fx(10) - 0x18000, true},
        {6, fx(10) - 0x18000, false}, {7, fx(10), false},           {0xFF, fx(10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        log().clear();
        put32(kObj + kZ, fx(10));
        // The steering case changes the heading, so it is reset along with the depth.
        put16(kObj + kHeading, 0x1000);
        Direction::value() = 0xFFFFFFE0; // -32: an eighth turn back
        step(c.step);
        EXPECT_EQ(get32(kObj + kZ), c.z_after);
        EXPECT_EQ(calls_to(kDirection).size(), c.steers ? 1u : 0u);
        if (!c.steers) continue;
        // The direction asked for is that of (-x, -y), from the pod back to the axis.
        EXPECT_EQ(calls_to(kDirection)[0].r4, 0u - fx(10));
        EXPECT_EQ(calls_to(kDirection)[0].r5, 0u - fx(20));
        // Toward 0x3400 - 0x2000 = 0x1400 by at most 0x300.
        EXPECT_EQ(get16(kObj + kHeading), 0x1300u);
        ASSERT_EQ(calls_to(kHeadingVelocity).size(), 1u);
        EXPECT_EQ(calls_to(kHeadingVelocity)[0].r5, 0x1300u);
        EXPECT_EQ(calls_to(kHeadingVelocity)[0].r6, 0x200u);
    }
}

// Except when too close, the turn is limited by the speed just raised from 0x200 to 0x210, so the
// heading moves from 0x1000 to 0x1210, or to 0x0DF0 on the other side. Closer than three quarters
// of the limit of 100, the goal is straight away from the player at 0xA000. The signed difference
// of -0x7000 is then cut to 0x600, which gives 0x0A00.
TEST_F(PodMotionTest, circling_turns_by_the_distance_class) {
    struct Case {
        const char* name;
        u32 answer, distance;
        i16 side;
        u16 heading_after;
    } const cases[] = {
        // Aim 0x2000; limit is the speed after its step, 0x210.
        {"far class: a third of a quarter ahead", 1, fx(0), 1, 0x1210},
        {"inside the screen, other side", 0xFFFFFFFF, fx(0), -1, 0x0DF0},
        {"near class, at three quarters of the limit", 0, fx(75), 1, 0x1210},
        {"near class, closer: straight away at 0x600", 0, fx(75) - 1, 1, 0x0A00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        Distance::answer() = c.answer;
        Distance::distance() = c.distance;
        put16(kObj + kSide, u16(c.side));
        put16(kObj + kHeading, 0x1000);
        put16(kObj + kSpeed, 0x200);
        put16(kObj + kCircling, 1);
        step(0x4007);
        EXPECT_EQ(get16(kObj + kHeading), c.heading_after);
        ASSERT_EQ(calls_to(kDistance).size(), 1u);
        EXPECT_EQ(calls_to(kDistance)[0].r4, kObj + 16);
        // The class is measured against the limit for the current progress, the same 100 that the
        // three-quarter test uses.
        EXPECT_EQ(calls_to(kDistance)[0].r5, fx(100));
        EXPECT_EQ(calls_to(kDistance)[0].r7, 0u);
        EXPECT_EQ(calls_to(kAim).size(), 1u);
    }
}

// The table's time is 50: count 49 still circles and count 50 goes on to leaving. Speed rises by
// 0x10 up to 0x400, and the new speed decides the drift, so 0x70 becomes 0x80 and stays at its
// depth while 0x71 becomes 0x81 and moves 1.0 toward the target.
TEST_F(PodMotionTest, circling_speeds_up_drifts_in_depth_and_ends_after_its_time) {
    struct Case {
        const char* name;
        u16 count, speed;
        i16 reaims;
        u16 speed_after, mode_after;
        u32 z_after;
        bool first;
    } const cases[] = {
        {"first frame marks the spawn word", 0, 0x70, 0, 0x80, 0x4007, fx(10), true},
        {"drifts above 0x80", 10, 0x71, 0, 0x81, 0x4007, fx(10) + 0x10000, false},
        {"top speed held", 10, 0x400, 0, 0x400, 0x4007, fx(10) + 0x10000, false},
        {"last frame", 49, 0x200, 0, 0x210, 0x4007, fx(10) + 0x10000, false},
        {"ends into leaving", 50, 0x200, 0, 0x210, 0xC000, fx(10) + 0x10000, false},
        {"the pod's own word lengthens it", 50, 0x200, 3, 0x210, 0x4007, fx(10) + 0x10000, false},
        {"bit 10 of the count raises the step", 0x400, 0x200, 0, 0x210, 0x4008, fx(10) + 0x10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kObj + kSpawnWord, 0x0012);
        put16(kObj + kCircling, c.count);
        put16(kObj + kSpeed, c.speed);
        put16(kObj + kReaims, u16(c.reaims));
        put32(kObj + kZ, fx(10));
        put32(kObj + kDepthTarget, fx(90));
        put32(kObj + kFiringDistance, 1);
        step(0x4007);
        EXPECT_EQ(get16(kObj + kSpeed), c.speed_after);
        EXPECT_EQ(mode(), c.mode_after);
        EXPECT_EQ(get32(kObj + kZ), c.z_after);
        // Bit 15 of the spawn word is the one that keeps a waiting pod from triggering its firing
        // cycle.
        EXPECT_EQ(get16(kObj + kSpawnWord), c.first ? 0x8012u : 0x0012u);
        EXPECT_EQ(get16(kObj + kCircling), u16(c.count + 1));
        // A mode other than 0x4007 means that the time ran out; until then the planted 1 must
        // stay.
        EXPECT_EQ(get32(kObj + kFiringDistance), c.mode_after != 0x4007 ? fx(77) : 1u);
    }
}

// The whole mode word is incremented, so 0x80FF carries into the high byte and becomes 0x8100. In
// phase 2 neither mode nor phase may change, or the firing cycle would be broken off.
TEST_F(PodMotionTest, counting_raises_the_step_and_leaves_except_in_the_firing_cycle) {
    struct Case {
        u8 phase;
        u16 mode, mode_after;
        u8 phase_after;
    } const cases[] = {{1, 0x8007, 0x8008, 3}, {2, 0x8007, 0x8007, 2}, {3, 0x80FF, 0x8100, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        put_bytes(kObj + kPhase, {c.phase});
        step(c.mode);
        EXPECT_EQ(mode(), c.mode_after);
        EXPECT_EQ(get8(kObj + kPhase), c.phase_after);
    }
}

TEST_F(PodMotionTest, the_leave_step_turns_away_and_draws_two_or_three_numbers) {
    // Seeds whose first draw is even, odd with a low third draw, odd with a high one.
    u32 even = 0, odd_low = 0, odd_high = 0;
    // Seed 0 stands for "not found yet", so the search begins at 1 and goes on until each of the
    // three paths has its seed. A third draw above 0xF0000000 comes up about once in sixteen.
    for (u32 seed = 1; !(even && odd_low && odd_high); seed++) {
        const u32 a = next_random(seed), b = next_random(a), third = next_random(b);
        if ((a & 1) == 0 && !even) even = seed;
        if ((a & 1) == 1 && third <= 0xF0000000 && !odd_low) odd_low = seed;
        if ((a & 1) == 1 && third > 0xF0000000 && !odd_high) odd_high = seed;
    }
    struct Case {
        const char* name;
        u32 seed;
        u32 draws;
        u16 reaims_after, offset;
        i16 side;
    } const cases[] = {
        {"even first draw", even, 2, 0, 0x4000, 1},
        {"odd, no re-aim", odd_low, 3, 1, 0x2000, 1},
        {"odd, re-aimed", odd_high, 3, 2, 0x2000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put32(kRandomSeed, c.seed);
        put16(kObj + kSide, u16(c.side));
        put16(kObj + kSpeed, 0x3F8);
        put32(kObj + kZ, fx(10));
        put_bytes(kObj + kPhase, {1});
        step(0xC001);
        u32 r = c.seed;
        for (u32 i = 0; i < c.draws; i++)
            r = next_random(r);
        EXPECT_EQ(get32(kRandomSeed), r);
        // The second draw sets the depth target on every path. The mask keeps whole numbers from 0
        // to 127, so the target lies between 64 and 191.
        const u32 depth_draw = next_random(next_random(c.seed));
        EXPECT_EQ(get32(kObj + kDepthTarget), (depth_draw & 0x007F0000) + 0x00400000);
        EXPECT_EQ(get16(kObj + kReaims), c.reaims_after);
        EXPECT_EQ(get16(kObj + kLeaveAim), 0x2000u);
        EXPECT_EQ(calls_to(kAim).size(), c.reaims_after == 2 ? 2u : 1u);
        EXPECT_EQ(mode(), 0xC001u);
        EXPECT_EQ(get8(kObj + kPhase), 3u);
        EXPECT_EQ(get16(kObj + kSpeed), 0x400u);
        // Toward 1.5 nearer 0 first, then 1.0 toward the new depth target.
        EXPECT_EQ(get32(kObj + kZ), fx(10) - 0x18000 + 0x10000);
        // Faced away (0xA000), then at most 0x1000 toward side x (aim + offset).
        const u32 goal = u16(i32(c.side) * i32(i16(0x2000 + c.offset)));
        const i32 diff = i16(u16(goal - 0xA000));
        const i32 turned = diff > 0x1000 ? 0x1000 : diff < -0x1000 ? -0x1000 : diff;
        EXPECT_EQ(get16(kObj + kHeading), u16(0xA000 + turned));
    }
}

// The top four bits are matched as a whole: 0xF007 contains the bits of circling, counting and
// leaving but does none of them. Step 7 keeps the step byte quiet too, so the log must be empty.
TEST_F(PodMotionTest, other_modes_only_run_the_step_byte) {
    for (u16 m : {0x0007, 0x1007, 0x2007, 0xF007}) {
        SCOPED_TRACE(m);
        step(m);
        EXPECT_EQ(mode(), m);
        EXPECT_EQ(get16(kObj + kHeading), 0x1000u);
    }
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_o_test
