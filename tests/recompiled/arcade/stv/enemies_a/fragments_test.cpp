// The fragment spawner's placement and random draws, and the interval
// countdown.
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

// Checks the routine that spawns a fragment near a parent and the countdown that spaces out
// repeated events. The descriptor supplies offsets, spreads, a handler and heading values; spawn()
// passes it with the parent's record and a slot range and returns the new slot's address, or 0
// when the range is full. Expected positions are rebuilt from the random numbers logged in g_log,
// so the tests depend on the order of the draws rather than on fixed results.
constexpr u32 kDescriptor = 0x06090100;
constexpr u32 kParent = 0x0607B9C0 + 100 * 0xC0;
constexpr u32 kHandler = 0x0602A000;
constexpr u32 kFirst = 320, kCount = 64;

class FragmentTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        put_point(kParent + slot::kX, 0x00100000, 0x00200000, 0x00300000);
        // These are 16.16 fixed-point numbers: offsets of 1.0, -1.0 and 0.5 from the parent.
        put_point(kDescriptor + fragment::kOffsets, 0x00010000, 0xFFFF0000, 0x00008000);
        put_point(kDescriptor + fragment::kSpreads, 0x00010000, 0x00020000, 0x00040000);
        put32(kDescriptor + fragment::kHandler, kHandler);
        // The three zero words after the heading turn off the random heading and the extra draw,
        // leaving just the three position draws.
        put_words(kDescriptor + fragment::kHeading, {0x1200, 0, 0, 0});
        put32(kRandomSeed, 0x00C0FFEE);
    }
    u32 spawn() {
        // The routine takes the address of the record inside the parent's slot, not of the slot
        // itself.
        ctx.r[4] = kParent + slot::kRecord;
        ctx.r[5] = kDescriptor;
        ctx.r[6] = kFirst;
        ctx.r[7] = kCount;
        run_kept(f_0602826E);
        return ctx.r[0];
    }
};

TEST_F(FragmentTest, PlacedWithinTheSpreads) {
    const u32 object = spawn();
    ASSERT_EQ(object, slot_address(kFirst));
    EXPECT_EQ(get8(object), 1u);
    EXPECT_EQ(get32(object + 4), kHandler);
    ASSERT_EQ(g_log.random.size(), 3u);
    // Each divisor is twice the spread, so that a draw can fall on either side of the centre.
    EXPECT_EQ(g_log.divisors, (std::vector<u32>{0x00020000, 0x00040000, 0x00080000}));
    const u32 base[3] = {0x00110000, 0x001F0000, 0x00308000};
    const u32 spread[3] = {0x00010000, 0x00020000, 0x00040000};
    // A coordinate runs from base - spread to base + spread - 1; for x that is 0x100000 to
    // 0x11FFFF.
    for (u32 k = 0; k < 3; k++)
        EXPECT_EQ(get32(object + slot::kX + 4 * k), base[k] + g_log.random[k] % (2 * spread[k]) - spread[k]);
    EXPECT_EQ(get16(object + slot::kHeading), 0x1200u);
}

TEST_F(FragmentTest, DrawCountsByDescriptor) {
    struct Case {
        const char* name;
        u16 range, extra_switch, extra_range;
        size_t draws;
    };
    const Case cases[] = {
        {"fixed heading, no extra", 0, 0, 0, 3},
        {"random heading", 0x100, 0, 0, 4},
        {"extra draw", 0, 1, 5, 4},
        {"extra range 1 draws nothing", 0x100, 1, 1, 4},
        {"extra switch 0 draws nothing", 0, 0, 5, 3},
        {"both", 0x100, 0x8000, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log = {};
        // Frees the slot the previous case filled, so that each case spawns into the same one.
        put8(slot_address(kFirst), 0);
        put_words(kDescriptor + fragment::kHeadingRange, {c.range, c.extra_switch, c.extra_range});
        const u32 object = spawn();
        ASSERT_EQ(g_log.random.size(), c.draws);
        // The three position draws come first, so a random heading uses the fourth, at index 3.
        const u32 heading = c.range ? 0x1200 + g_log.random[3] % c.range : 0x1200;
        EXPECT_EQ(get16(object + slot::kHeading), heading & 0xFFFF);
        // Four draws alone are ambiguous: with a heading range the fourth went to the heading,
        // without one it was the extra draw.
        const bool extra_drawn = c.draws == 5 || (c.range == 0 && c.draws == 4);
        if (extra_drawn) {
            EXPECT_EQ(g_log.divisors.back(), c.extra_range);
        }
    }
}

TEST_F(FragmentTest, ZeroSpreadsStillDraw) {
    put_point(kDescriptor + fragment::kSpreads, 0, 0, 0);
    const u32 object = spawn();
    EXPECT_EQ(g_log.random.size(), 3u);
    // Twice a zero spread is a zero divisor, for which the remainder routine stores this error
    // code; the fragment still lands exactly on its base position.
    EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), 0x44Eu);
    EXPECT_EQ(get32(object + slot::kX), 0x00110000u);
    EXPECT_EQ(get32(object + slot::kY), 0x001F0000u);
    EXPECT_EQ(get32(object + slot::kZ), 0x00308000u);
}

TEST_F(FragmentTest, FullRangeWritesNothing) {
    for (u32 i = kFirst; i < kFirst + kCount; i++) {
        put8(slot_address(i), 1);
        put32(slot_address(i) + slot::kX, 0x5A5A5A5A);
    }
    EXPECT_EQ(spawn(), 0u);
    // An unchanged seed shows that the slot search comes before any draw, so a failed spawn does
    // not shift later random numbers.
    EXPECT_EQ(get32(kRandomSeed), 0x00C0FFEEu);
    EXPECT_EQ(get32(slot_address(kFirst) + slot::kX), 0x5A5A5A5Au);
}

TEST_F(FragmentTest, OtherFieldsKeepThePreviousOccupant) {
    // A value left by an earlier occupant. The spawner does not clear it, so a fragment's handler
    // cannot count on zeros in the fields that are not set.
    put32(slot_address(kFirst) + slot::kVelocityX, 0x12345678);
    const u32 object = spawn();
    EXPECT_EQ(get32(object + slot::kVelocityX), 0x12345678u);
}

class IntervalTest : public EnemiesTest {
  protected:
    std::vector<u32> results(u32 counter, u32 reload, int calls) {
        put8(kSlot + slot::kIntervalCounter, counter);
        put8(kSlot + slot::kIntervalReload, reload);
        std::vector<u32> out;
        for (int k = 0; k < calls; k++) {
            ctx.r[4] = kSlot;
            run_kept(f_0602824C);
            // Only zero or non-zero matters to these tests, so other return values are folded to
            // 1.
            out.push_back(ctx.r[0] == 0 ? 0 : 1);
        }
        return out;
    }
};

TEST_F(IntervalTest, Patterns) {
    // A counter already at 0 returns 0 and takes the reload value at once.
    EXPECT_EQ(results(0, 5, 1), (std::vector<u32>{0}));
    EXPECT_EQ(get8(kSlot + slot::kIntervalCounter), 5u);
    EXPECT_EQ(results(2, 0, 3), (std::vector<u32>{1, 1, 0}));
    EXPECT_EQ(results(0, 0, 3), (std::vector<u32>{0, 0, 0}));
    // A reload of 3 gives three non-zero calls between zeros, so the event comes on every fourth
    // call.
    EXPECT_EQ(results(3, 3, 8), (std::vector<u32>{1, 1, 1, 0, 1, 1, 1, 0}));
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(IntervalTest, HighValuesAreUnsigned) {
    // Reload 0xFF makes the period 256, so zeros fall on calls 0, 256 and 512, and 513 calls just
    // include the third.
    const std::vector<u32> r = results(0, 0xFF, 513);
    for (size_t k = 0; k < r.size(); k++)
        EXPECT_EQ(r[k], k % 256 == 0 ? 0u : 1u) << k;
    // Counter 0x80 must count as 128: that many non-zero calls, then 0 on the 129th.
    EXPECT_EQ(results(0x80, 1, 129).back(), 0u);
}

} // namespace
} // namespace enemies_test
