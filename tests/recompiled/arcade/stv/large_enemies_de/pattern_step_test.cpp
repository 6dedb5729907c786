// The twin-gun enemy's pattern step: the bank ramp and its pattern, the depth
// moves and flags of each pattern number, and when the glow part is drawn.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kStep = large_entry::kStepToward, kLimit = 0x06027B34; // the landed limit routine
constexpr u32 kGlow = large_entry::kGlowPart, kFollower = 0x060412DC;
constexpr u32 kEased = large_entry::kEasedApproach, kDepthStep = large_entry::kDepthStep;
constexpr u32 kEntry = 0x060C1BB4;
constexpr u32 kCourse = 0x00400000; // 64.0

// The long at r4 toward r5 by r6, as the game's.
void step_toward(SH2Context& ctx) {
    // Logged before the store; r4 is the address of the long, not its value.
    g_seen.push_back({kStep, ctx.r[4], ctx.r[5], ctx.r[6], 0, 0});
    // The differences below are taken in 64 bits because two longs of opposite sign can lie
    // further apart than an i32 holds.
    const i32 v = i32(ld32(ctx.r[4])), t = i32(ctx.r[5]), s = i32(ctx.r[6]);
    // The result tells the caller where the long stands: -1 when it was already on the target, 1
    // when this call lands on it, 0 while it is still on the way. Both -1 and 1 end the depth
    // approach.
    if (v == t) {
        ctx.r[0] = 0xFFFFFFFF;
    } else if (i64(t) - v < s && i64(v) - t < s) {
        st32(ctx.r[4], u32(t));
        ctx.r[0] = 1;
    } else {
        // A distance of exactly s also comes here, as the test above is strict: the long reaches
        // the target but the result is still 0, and the next call gives -1.
        st32(ctx.r[4], u32(v < t ? v + s : v - s));
        ctx.r[0] = 0;
    }
    rts(ctx);
}

class PatternStep : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        stand_in(kStep, step_toward);
        stand_in(kLimit, limit_seen);
        stand_in(kGlow, seeing<kGlow>);
        stand_in(kFollower, seeing<kFollower>);
        stand_in(kEased, seeing<kEased>);
        stand_in(kDepthStep, seeing<kDepthStep>);
        // Entry i holds 0x100 + i, so a pattern read back names the index that was chosen: 0x10D
        // is entry 13.
        for (u32 i = 0; i < kBankPatterns; i++)
            put16(kBankPatternTable + 2 * i, 0x100 + i);
        put32(kLinkedEntryPointer, kEntry);
        put32(kEntry + kCourseDepth, kCourse);
        // In stage 2 the bank step also writes the run's patterns; the first test switches to
        // stage 6 to see them left alone.
        put32(kCurrentStage, 2);
        put32(kObject + field::kZ, 0x00100000);
        put16(kObject + field::kScreenY, 0);
    }
    void pattern(u32 number) { put16(kObject + field::kPatternNumber, number); }
    void step() {
        g_seen.clear();
        g_calls.clear();
        call_pushed(f_0603B5E8, kObject, 0, 0, 0, {});
    }
    u32 z() const { return get32(kObject + field::kZ); }
    size_t glows() const { return seen_of(kGlow).size(); }
};

TEST_F(PatternStep, BankRampsForTheBankValueAndShowsThePattern) {
    pattern(256);
    // Bit 0x20 turns the bank step on; bit 0x10, used by later tests, does so too.
    put16(kObject + field::kVariant, 0x0020);
    put16(kObject + field::kBank, 3);
    // A step takes one off the bank value and adds 1002 to the speed: 3 * 1002 = 3006 after three
    // steps. The last two show that the ramp stops at bank 0.
    for (int n = 0; n < 5; n++)
        step();
    EXPECT_EQ(get32(kObject + field::kBankSpeed), 3006u);
    EXPECT_EQ(get16(kObject + field::kBank), 0u);
    // Zeroed so that 3006 can only come from the next step. 3006 / 5700 is 0, which selects the
    // middle entry, 13.
    put32(kObject + field::kVelocityX, 0);
    step();
    EXPECT_EQ(get32(kObject + field::kVelocityX), 3006u);
    EXPECT_EQ(get16(kObject + field::kPattern), 0x10Du);

    // The quotient truncates toward zero; the run's first two records follow.
    struct Case {
        u32 speed;
        i32 bank;
        u32 entry;
    };
    // The ramp runs before the divide, and the entry is 13 plus the quotient. -6701 + 1002 = -5699
    // gives 0 and entry 13; -4698 - 1002 = -5700 gives -1 and entry 12.
    const Case cases[] = {{u32(-5699 - 1002), 1, 13}, {u32(-5700), 0, 12}, {5700, 0, 14}, {u32(-4698), -1, 12}};
    for (const Case& c : cases) {
        put32(kObject + field::kBankSpeed, c.speed);
        put16(kObject + field::kBank, u32(c.bank));
        // Marks the third record, which must stay as it is when the first two take the pattern.
        fill_records(2, 1, 0x44);
        step();
        EXPECT_EQ(get16(kObject + field::kPattern), 0x100 + c.entry) << c.speed;
        EXPECT_EQ(get16(record(0) + rec::kPattern), 0x100 + c.entry) << c.speed;
        EXPECT_EQ(get16(record(1) + rec::kPattern), 0x100 + c.entry) << c.speed;
        EXPECT_EQ(records(2, 1), std::vector<u8>(kRunRecordSize, 0x44));
        ASSERT_EQ(calls_of(enemies_entry::kDivide).size(), 1u);
        EXPECT_EQ(calls_of(enemies_entry::kDivide)[0].r5, 5700u);
    }

    // Stage 6 keeps the run's own patterns; the bank step is off without a flag.
    put32(kCurrentStage, 6);
    put16(record(0) + rec::kPattern, 0x7777);
    step();
    EXPECT_EQ(get16(record(0) + rec::kPattern), 0x7777u);
    // 0x0F0F leaves both 0x10 and 0x20 clear while setting other bits, so a test of the wrong bit
    // would show as a divide or a written pattern.
    put16(kObject + field::kVariant, 0x0F0F);
    put16(kObject + field::kPattern, 0);
    step();
    EXPECT_EQ(get16(kObject + field::kPattern), 0u);
    EXPECT_TRUE(calls_of(enemies_entry::kDivide).empty());
}

TEST_F(PatternStep, DepthApproachAndPushAway) {
    struct Case {
        u32 number, y, z;
        u32 want_z, want_number, want_count;
        size_t glows;
    };
    // The limits are -35.0 and 25.0, and a y equal to the limit already counts as reached: number
    // 0 approaches one raw unit below -35.0 but not on it.
    const u32 below = 0xFFDD0000 - 1, low = 0xFFDD0000, high = 0x190000;
    // For z = 64.0 the step is 64.0 >> 5 = 2.0, leaving 62.0. For z = 0.5 the shift gives less
    // than 1.0, so the step is raised to 1.0 and lands on 0; number 3 then becomes 3 + 256 = 259
    // and the step count rises by one.
    const Case cases[] = {
        // Below the limit at depth 0: done at once, the script reads its next step.
        {0, below, 0, 0, 256, 1, 0},
        // Below: steps of z >> 5 made positive, at least 1.0.
        {1, below, 0x00400000, 0x003E0000, 1, 0, 1},
        {2, 0, u32(-0x00400000), u32(-0x003E0000), 2, 0, 0},
        {3, 0, 0x00008000, 0, 259, 1, 0},
        // At the limit: pushed away from the course depth when less than 8.0 off.
        {0, low, kCourse - 0x7FFFF, kCourse - 2 * 0x7FFFF, 0, 0, 1},
        {2, high, kCourse + 0x80000, kCourse + 0x80000, 2, 0, 1},
        {1, high, kCourse - 0x80000, kCourse - 0x80000, 1, 0, 1},
        // The glow part only when the course lies less than 24.0 further on.
        {0, low, kCourse - 0x180000, kCourse - 0x180000, 0, 0, 0},
        {0, low, kCourse - 0x17FFFF, kCourse - 0x17FFFF, 0, 0, 1},
    };
    for (const Case& c : cases) {
        pattern(c.number);
        put32(kObject + field::kY, c.y);
        put32(kObject + field::kZ, c.z);
        put16(kObject + field::kStepCount, 0);
        step();
        // The push adds the present distance once more: 0x7FFFF short of the course becomes 2 *
        // 0x7FFFF short, while exactly 8.0 stays put.
        EXPECT_EQ(z(), c.want_z) << c.number << " " << c.z;
        EXPECT_EQ(get16(kObject + field::kPatternNumber), c.want_number) << c.z;
        EXPECT_EQ(get16(kObject + field::kStepCount), c.want_count) << c.z;
        EXPECT_EQ(glows(), c.glows) << c.z;
    }
    // Pattern 256 that the first case left does nothing.
    pattern(256);
    // The last case left z one raw unit inside the 24.0 range, so a missing glow part is due to
    // the number, not the depth.
    put32(kObject + field::kY, below);
    step();
    EXPECT_TRUE(seen_of(kStep).empty());
    const auto glow = seen_of(kGlow);
    EXPECT_TRUE(glow.empty());
}

TEST_F(PatternStep, ScreenAndVelocityConditions) {
    struct Case {
        u32 number, screen_y, vy, vx;
        u32 want_z, steps;
        size_t glows;
    };
    // 48.0 short of the course, so the glow parts in this table come from the vertical velocity,
    // not from nearness.
    const u32 z0 = 0x00100000;
    // The screen rows straddle their bounds: number 5 still waits at -122 and 9 moves at -121;
    // number 6 waits at -100 and moves at -99.
    const Case cases[] = {
        {4, 0, 0, 0, z0 - 0x10000, 1, 0},
        {5, u32(-122), 0, 0, z0, 0, 0},
        {9, u32(-121), 0, 0, z0 - 0x20000, 1, 0},
        {6, u32(-100), 0, 0, z0, 0, 0},
        {6, u32(-99), 0, 0, z0 - 0x18000, 1, 0},
        {7, 0, 0, 0, z0 - 0x20000, 1, 0},
        {7, 0, u32(-1), 0, z0 - 0x20000, 1, 1},
        {8, 0, 0, 0, z0 - 0x20000, 1, 0},
        {8, 0, u32(-1), 0, z0 - 0x20000, 1, 1},
        {261, 0, 1, 0, z0 + 0x10000, 1, 1},
        {262, 0, u32(-1), 0, z0 + 0x10000, 1, 1},
        {265, 0, 0, 0, z0 + 0x10000, 1, 0},
        {263, 0, 1, 0, z0 + 0x10000, 1, 0},
        {260, 0, 1, 0, z0, 0, 0},
        {264, 0, 1, 0, z0, 0, 0},
        {272, 0, 1, 0, z0, 0, 0},
    };
    for (const Case& c : cases) {
        pattern(c.number);
        put16(kObject + field::kScreenY, c.screen_y);
        put32(kObject + field::kVelocityY, c.vy);
        put32(kObject + field::kZ, z0);
        // Both words must be cleared for each row: bit 0x10 left in the variant by number 261
        // would switch the bank step on for the rows after it.
        put16(kObject + field::kSpawnFlags, 0);
        put16(kObject + field::kVariant, 0);
        step();
        EXPECT_EQ(z(), c.want_z) << c.number;
        EXPECT_EQ(seen_of(kStep).size(), c.steps) << c.number;
        EXPECT_EQ(glows(), c.glows) << c.number;
        // These are the numbers that move z up by 1.0; the rows that lower it or leave it alone
        // set no flags.
        const bool flags = c.number == 261 || c.number == 262 || c.number == 263 || c.number == 265;
        EXPECT_EQ(get16(kObject + field::kSpawnFlags), flags ? 0xC0u : 0u) << c.number;
        EXPECT_EQ(get16(kObject + field::kVariant), flags ? 0x10u : 0u) << c.number;
    }
    // The glow part's arguments: 60.0 below, word 0x180, half a turn.
    pattern(7);
    put32(kObject + field::kVelocityY, u32(-1));
    step();
    ASSERT_EQ(glows(), 1u);
    EXPECT_EQ(seen_of(kGlow)[0], (Seen{kGlow, kObject + 16, 0, 60, 0x180, 0xFFFF8000}));
}

TEST_F(PatternStep, LimitedVelocitySelectsTheBankPattern) {
    struct Case {
        u32 vx, want_vx, entry;
    };
    // The divisor here is 15123, again around entry 13. The velocity is limited before the divide:
    // 0x30000 / 15123 is 13, so entry 26, where the unlimited 0x40000 would give 17 and entry 30.
    const Case cases[] = {{u32(-15123), u32(-15123), 12}, {u32(-15122), u32(-15122), 13}, {0x40000, 0x30000, 26}};
    pattern(8);
    for (const Case& c : cases) {
        put32(kObject + field::kVelocityX, c.vx);
        step();
        EXPECT_EQ(get32(kObject + field::kVelocityX), c.want_vx);
        EXPECT_EQ(get16(kObject + field::kPattern), 0x100 + c.entry) << c.vx;
        EXPECT_EQ(calls_of(enemies_entry::kDivide)[0].r5, 15123u);
    }
}

TEST_F(PatternStep, FlagPatternsAndTheAcceleratedRun) {
    for (u32 n : {258u, 259u}) {
        pattern(n);
        // Starts with bit 0 set to show that 0x40 is added to the flags and does not replace them.
        put16(kObject + field::kSpawnFlags, 0x0001);
        step();
        EXPECT_EQ(get16(kObject + field::kSpawnFlags), 0x41u);
    }
    for (u32 n : {512u, 515u}) {
        pattern(n);
        put16(kObject + field::kSpawnFlags, 0);
        // 16.0 short of the course, near enough for the glow part.
        put32(kObject + field::kZ, kCourse - 0x100000);
        step();
        EXPECT_EQ(get16(kObject + field::kSpawnFlags), 0xC0u);
        EXPECT_EQ(glows(), 1u);
    }
    struct Case {
        u32 start, target;
    };
    for (const Case c : {Case{4096, 0xFF800000}, Case{8192, 0x800000}}) {
        pattern(c.start);
        put16(kObject + field::kVariant, 0);
        put16(kObject + field::kSpawnFlags, 0);
        put32(kObject + field::kVelocityZ, 0x1234);
        step();
        EXPECT_EQ(get32(kObject + field::kVelocityZ), 0u);
        EXPECT_EQ(get16(kObject + field::kSpawnFlags), 0xC0u);
        EXPECT_EQ(get16(kObject + field::kVariant), 0x10u);
        EXPECT_EQ(get16(kObject + field::kPatternNumber), c.start + 1);
        EXPECT_TRUE(calls_of(enemies_entry::kDivide).empty()); // the bank flag waits a frame
        step();
        // Just these two calls, in this order: z is still 16.0 short of the course, yet the
        // follow-on number draws no glow part.
        ASSERT_EQ(g_seen.size(), 2u);
        // The fifth value is compared with itself, so it is left unchecked.
        EXPECT_EQ(g_seen[0], (Seen{kEased, kObject + 72, kObject + 60, c.target, 0x2666, g_seen[0].fifth}));
        EXPECT_EQ(g_seen[1].target, kDepthStep);
        EXPECT_EQ(g_seen[1].r4, kObject + 16);
        EXPECT_EQ(calls_of(enemies_entry::kDivide).size(), 1u);
    }
}

TEST_F(PatternStep, DepthFollowerAndItsHitBytes) {
    pattern(16);
    struct Case {
        u32 scroll, want_step, z;
        bool near;
    };
    // The wanted steps fit an eighth of the scroll speed with a floor of 0x0CCC: 0x10000 / 8 =
    // 0x2000, while 0x4000 / 8 = 0x800 and the negative speed are raised to the floor.
    const Case cases[] = {{0x10000, 0x2000, kCourse - 0x180000, false},
                          {0x4000, 0x0CCC, kCourse - 0x17FFFF, true},
                          {u32(-0x10000), 0x0CCC, kCourse, true}};
    for (const Case& c : cases) {
        put32(kDepthScrollSpeed, c.scroll);
        put32(kObject + field::kZ, c.z);
        // Cleared for each case, so that a far body shows the bytes unwritten and not left over
        // from a near one.
        put8(kObject + 144, 0);
        put8(kObject + 145, 0);
        step();
        const auto f = seen_of(kFollower);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0], (Seen{kFollower, kObject, kObject + 112, 0, c.want_step, 24})) << c.scroll;
        EXPECT_EQ(glows(), c.near ? 1u : 0u);
        EXPECT_EQ(get8(kObject + 145), c.near ? 0xC5u : 0u);
        EXPECT_EQ(get8(kObject + 144), c.near ? 0x20u : 0u);
    }
}

TEST_F(PatternStep, TimeIsChargedAtEachCall) {
    // The approach's step and the glow part: two calls.
    pattern(0);
    // The lowest signed y, far below the -35.0 limit, so number 0 takes the approach.
    put32(kObject + field::kY, 0x80000000);
    put32(kObject + field::kZ, kCourse - 0x100000);
    ctx.poll_budget = stv_test::kBudget;
    step();
    EXPECT_EQ(ticks(), 2);
    // With the bank step: its divide too.
    put16(kObject + field::kVariant, 0x10);
    ctx.poll_budget = stv_test::kBudget;
    // The first step left z at 48.0 - 1.5 = 46.5, still on the way and within glow range, so the
    // same two calls recur and the divide makes three.
    step();
    EXPECT_EQ(ticks(), 3);
}

} // namespace
} // namespace large_test
