// The growing explosion's start, wait, growth and play, and the spark's
// start, streaks and removal.
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

constexpr u32 kStart = entry::kAnimationStart, kStep = entry::kAnimationStep;
constexpr u32 kLink = entry::kLinkEntry, kPlace = entry::kPlaceOnEntry, kMove = entry::kMoveXYZ;
constexpr u32 kFollow = entry::kFollowOffset, kOffset = entry::kOffsetStep, kVelocity = entry::kPitchVelocity;
constexpr u32 kSound = 0x06011B44, kQueue = 0x0600ECAA, kStreak = 0x06010208;
// Slot 120 of the table, 0xC0 bytes per slot, well apart from kSlot at index 300.
constexpr u32 kParent = 0x0607B9C0 + 120 * 0xC0;

class EffectTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kStart>();
        record<kStep>();
        record<kLink>();
        record<kPlace>();
        record<kMove>();
        record<kFollow>();
        record<kOffset>();
        record<kVelocity>();
        record<kSound>();
        record<kQueue>();
        record<kStreak>();
        stand_in(entry::kUnsignedToDouble, unsigned_to_double_stand_in);
        put8(kSlot, 1);
    }
    // The value comes in r0 and the result's address on top of the stack, which is popped here.
    // Unlike the signed routine, it keeps 0x80000000 and above positive.
    static void unsigned_to_double_stand_in(SH2Context& ctx) {
        put_double(get32(ctx.r[15]), double(ctx.r[0]));
        ctx.r[15] += 4;
        rts(ctx);
    }
    // Sets no phase, so repeated calls play successive frames and the effect moves through its
    // phases by itself.
    void go(SH2Fn fn) {
        g_calls.clear();
        ctx.r[4] = kSlot;
        run_kept(fn);
    }
    u32 phase() const { return get8(kSlot + object::kPhase); }
};

TEST_F(EffectTest, GrowingExplosionStart) {
    struct Case {
        const char* name;
        u32 target, entry, angle;
        u32 growth, shrink, draws;
    };
    // Growth is an eighth and shrinkage a thirty-second of the distance from 0x100 to the target,
    // rounded toward zero: 0x3F0 gives 0x2F0 / 8 = 0x5E and 0x2F0 / 32 = 0x17. A target of 0xC0
    // gives negative steps, -8 and -2. An angle of 0 asks for a random start delay.
    const Case cases[] = {
        {"at once, free-standing", 0x300, 0, 1, 0x40, 0x10, 1},
        {"delayed", 0x3F0, 0, 0, 0x5E, 0x17, 2},
        {"linked", 0x200, 3, 1, 0x20, 0x08, 1},
        {"target below natural size", 0x0C0, 0, 1, 0xFFF8, 0xFFFE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.random.clear();
        // Nonzero velocities show the difference: a free-standing explosion clears them, a linked
        // one leaves them.
        put_point(kSlot + slot::kVelocityX, 7, 8, 9);
        put8(kSlot + object::kPhase, 0);
        put16(kSlot + slot::kTargetSize, c.target);
        put16(kSlot + slot::kEntryId, c.entry);
        put16(kSlot + slot::kHeading, c.angle);
        put8(kSlot + slot::kHitFlags, 3);
        go(f_060293BE);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kSlot + slot::kGrowthStep), c.growth);
        EXPECT_EQ(get16(kSlot + slot::kShrinkStep), c.shrink);
        EXPECT_EQ(get16(kSlot + slot::kSizeWord), 0x100u);
        EXPECT_EQ(get16(kSlot + slot::kDrawMode), 0x1080u);
        EXPECT_EQ(get16(kSlot + slot::kColour), 0x06B0u);
        EXPECT_EQ(get8(kSlot + slot::kHitFlags), 0u);
        ASSERT_EQ(g_log.random.size(), c.draws);
        // The delay is the low five bits of the second draw, so 0 to 31 frames; without that draw
        // it is 0.
        EXPECT_EQ(get16(kSlot + slot::kStartDelay), c.draws == 2 ? g_log.random[1] & 31 : 0u);
        std::vector<u32> want{kStart, kStep, kSound};
        if (c.entry) want.push_back(kLink);
        EXPECT_EQ(called(), want);
        // The low bit of the first draw chooses between sounds 36 and 37.
        EXPECT_EQ(g_calls[2].r4, 36 + (g_log.random[0] & 1));
        EXPECT_EQ(get32(kSlot + slot::kVelocityX), c.entry ? 7u : 0u);
        if (c.entry) {
            EXPECT_EQ(g_calls[3].r5, 3u);
        }
    }
}

TEST_F(EffectTest, GrowingExplosionLife) {
    put8(kSlot + object::kPhase, 0);
    put16(kSlot + slot::kTargetSize, 0x300);
    put16(kSlot + slot::kEntryId, 0);
    put16(kSlot + slot::kHeading, 1);
    go(f_060293BE);
    // One wait frame, then eight growth frames, each drawn, no script step.
    go(f_060293BE);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(phase(), 2u);
    for (u32 k = 1; k <= 8; k++) {
        go(f_060293BE);
        EXPECT_EQ(called(), (std::vector<u32>{kMove, kQueue}));
        EXPECT_EQ(get16(kSlot + slot::kSizeWord), 0x100 + 0x40 * k);
    }
    // The eighth step brings the size to 0x100 + 8 * 0x40 = 0x300, the target, and that ends the
    // growth.
    EXPECT_EQ(phase(), 3u);
    // Play: shrinks by 0x10 while above 0x100, then holds.
    for (u32 k = 1; k <= 33; k++)
        go(f_060293BE);
    EXPECT_EQ(get16(kSlot + slot::kSizeWord), 0x100u);
    EXPECT_EQ(called(), (std::vector<u32>{kStep, kMove, kQueue}));
    // The end of the script frees the slot before anything is moved or queued for drawing.
    g_results[kStep] = {0xFFFFFF80};
    go(f_060293BE);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(called(), std::vector<u32>{kStep});
    // A linked effect is placed on its entry instead of moving.
    put8(kSlot + object::kPhase, 3);
    put16(kSlot + slot::kEntryId, 2);
    go(f_060293BE);
    EXPECT_EQ(called(), (std::vector<u32>{kStep, kPlace, kQueue}));
    // A phase past the last one does nothing.
    put8(kSlot + object::kPhase, 4);
    go(f_060293BE);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EffectTest, GrowingExplosionThatNeverReachesItsTarget) {
    put8(kSlot + object::kPhase, 0);
    // The distance of 5 divided by 8 rounds to a growth step of 0, so the size stays at 0x100 and
    // the effect remains in phase 2.
    put16(kSlot + slot::kTargetSize, 0x105);
    put16(kSlot + slot::kHeading, 1);
    go(f_060293BE);
    go(f_060293BE);
    for (int k = 0; k < 5; k++)
        go(f_060293BE);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get16(kSlot + slot::kSizeWord), 0x100u);
}

TEST_F(EffectTest, SparkLife) {
    put32(kSlot + object::kParent, kParent);
    for (u32 i = 0; i < 16; i++)
        put16(kSparkColourTable + 2 * i, 0x7000 + i);
    put8(kSlot + object::kPhase, 0);
    // The bytes of this draw differ, so their use can be seen: AB becomes the high byte of the
    // heading, and 7F cut to six bits that of the pitch.
    put32(kRandomSeed, seed_before(0x00AB7F05));
    go(f_06028DFC);
    EXPECT_EQ(get8(kSlot), 4u);
    EXPECT_EQ(get16(kSlot + slot::kDrawMode), 0x00C0u);
    EXPECT_EQ(get16(kSlot + slot::kPitch), 0x3F00u);
    EXPECT_EQ(get16(kSlot + slot::kSpeed), 0x4140u);
    EXPECT_EQ(get16(kSlot + slot::kHeading), 0xAB00u);
    EXPECT_EQ(called(), (std::vector<u32>{kVelocity, kOffset}));
    EXPECT_EQ(phase(), 1u);
    // Each of the seven streak frames draws once for a colour, picked by the low four bits from
    // the 16 table entries. The last streak argument grows from 2.0 to 8.0 in 16.16.
    for (u32 k = 1; k <= 7; k++) {
        SCOPED_TRACE(k);
        g_log.random.clear();
        go(f_06028DFC);
        EXPECT_EQ(called(), (std::vector<u32>{kFollow, kOffset, kStreak}));
        ASSERT_EQ(g_log.random.size(), 1u);
        EXPECT_EQ(get16(kSlot + slot::kColour), 0x7000 + (g_log.random[0] & 15));
        EXPECT_EQ(g_calls[2], (Call{kStreak, kSlot + 0x10, kParent + 0x34, kSlot + 0x34, (k + 1) << 16}));
    }
    g_log.random.clear();
    // The eighth frame after the start still follows the parent, then frees the slot without a
    // colour draw or a streak.
    go(f_06028DFC);
    EXPECT_EQ(called(), std::vector<u32>{kFollow});
    EXPECT_TRUE(g_log.random.empty());
    EXPECT_EQ(get8(kSlot), 0u);
}

TEST_F(EffectTest, SparkWhoseParentIsGone) {
    put8(kSlot, 4);
    put8(kSlot + object::kPhase, 3);
    // A nonzero follow result means the parent is gone: the slot is freed at once, while the phase
    // stays at 3 and no random number is used.
    g_results[kFollow] = {1};
    go(f_06028DFC);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(phase(), 3u);
    EXPECT_TRUE(g_log.random.empty());
}

} // namespace
} // namespace enemies_test
