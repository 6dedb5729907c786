/*
 * Covers how a member leaves play. f_06041C26 takes it off a population counter and reports its
 * screen state, f_06041CCA turns the slot into an explosion, and f_06041C80 advances that
 * explosion until it returns 1. The explosion test needs that order, because the stepping works on
 * the pattern base and phase the set-up left in the slot. Movement and drawing are only logged,
 * while the phase step computes real values so that the animation can end.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kMove = 0x06016330;
constexpr u32 kDraw = 0x0600DF42;

// The phase word step as the game's, with its wrap flag.
void phase_step(SH2Context& c) {
    // Adds r5 to the word at r4 and keeps it below r6 pictures of 256 units each. With r6 = 16,
    // 0x0F80 + 0x80 reaches 0x1000, wraps to 0 and raises the flag. r6 must be at least 1, or the
    // modulo has a zero divisor.
    record(c, large_callee::kPhaseWord);
    // Cleared first, so the flag speaks for this step alone.
    put_bytes(kPhaseWrapFlag, {0});
    u32 w = (get16(c.r[4]) + c.r[5]) & 0xFFFF;
    const u32 limit = c.r[6] << 8;
    if (w >= limit) {
        w %= limit;
        put_bytes(kPhaseWrapFlag, {0xFF});
    }
    put16(c.r[4], w);
    c.r[0] = w >> 8;
    rts(c);
}

class MemberEndTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        stand_in(kMove, recorder<kMove>);
        stand_in(kDraw, recorder<kDraw>);
        stand_in(large_callee::kPhaseWord, phase_step);
    }
    u32 release(u32 index) {
        ctx.r[5] = index;
        run(f_06041C26);
        return ctx.r[0];
    }
};

TEST_F(MemberEndTest, release_takes_a_counted_member_off_the_counter_of_r5) {
    // Of the markers tried, 0x00FF alone lowers a counter. The index counts by its low half, so
    // 0x10003 lowers counter 3. The result follows the screen flag whatever the marker: 0xFFFF
    // gives all ones, 0 and 1 give 0.
    struct Case {
        u32 marker, screen, index;
        i32 counters[4];
        u32 result;
    } cases[] = {
        {0x00FF, 0, 0, {2, 5, 5, 5}, 0},       {0x00FF, 0xFFFF, 1, {3, 4, 5, 5}, 0xFFFFFFFF},
        {0x00FF, 1, 0x10003, {3, 5, 5, 4}, 0}, {0x0100, 0xFFFF, 1, {3, 5, 5, 5}, 0xFFFFFFFF},
        {0x0000, 0, 2, {3, 5, 5, 5}, 0},       {0x0004, 0, 2, {3, 5, 5, 5}, 0},
    };
    for (const Case& k : cases) {
        put16(wave_work::kCounters, 3);
        for (u32 i = 1; i < 4; i++)
            put16(wave_work::kCounters + 2 * i, 5);
        set_w(wave_slot::kCounted, k.marker);
        set_w(wave_slot::kScreenFlag, k.screen);
        EXPECT_EQ(release(k.index), k.result) << k.marker << " " << k.screen;
        for (u32 i = 0; i < 4; i++)
            EXPECT_EQ(i16(get16(wave_work::kCounters + 2 * i)), k.counters[i])
                << k.marker << " counter " << i;
    }
    // There is no floor at zero: the counter goes from 0 to 0xFFFF.
    put16(wave_work::kCounters, 0);
    set_w(wave_slot::kCounted, 0x00FF);
    release(0);
    EXPECT_EQ(get16(wave_work::kCounters), 0xFFFFu); // below 0, as the game leaves it
}

TEST_F(MemberEndTest, the_explosion_takes_its_records_colour_and_ends_in_25_steps) {
    put16(wave_work::kRecords + 56 + wave_record::kColour, 0x4321);
    put_bytes(kSlot, {0xC4, 0, 2});
    // The colour still comes from the record at +56, so the high byte of this word plays no part
    // in the choice.
    set_w(wave_slot::kRecordWord, 0x0101);
    set_w(wave_slot::kSpinPhase, 0x0345);
    put_bytes(kSlot + large_slot::kHitFlags, {0x20, 0x95});
    ctx.r[5] = 49;
    run(f_06041CCA);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 3u);
    EXPECT_EQ(w(large_slot::kColour), 0x4321u);
    EXPECT_EQ(w(wave_slot::kSavedColour), 0x4321u);
    EXPECT_EQ(w(large_slot::kPattern), 49u);
    EXPECT_EQ(w(wave_slot::kPatternBase), 49u);
    EXPECT_EQ(get8(kSlot + large_slot::kHitFlags), 0u);
    EXPECT_EQ(get8(kSlot + large_slot::kHitMask), 0u);
    EXPECT_EQ(w(wave_slot::kSpinPhase), 0u);

    std::vector<u32> patterns;
    u32 steps = 0;
    // The bound of 30 ends the loop even if the routine does not return 1.
    for (; steps < 30; steps++) {
        run(f_06041C80);
        patterns.push_back(w(large_slot::kPattern));
        if (ctx.r[0] == 1) break;
        ASSERT_EQ(ctx.r[0], 0u);
    }
    // The break skips the increment, hence the + 1.
    EXPECT_EQ(steps + 1, 25u);
    EXPECT_EQ(patterns[0], 49u);
    EXPECT_EQ(patterns[2], 49u);
    EXPECT_EQ(patterns[3], 50u);
    EXPECT_EQ(patterns[23], 56u);
    // The finishing step still shows the last picture, 56, instead of going back to 49.
    EXPECT_EQ(patterns[24], 56u);
    EXPECT_EQ(count(kMove), 25u);
    EXPECT_EQ(count(kDraw), 25u);
    EXPECT_EQ(calls_to(kDraw)[24].r4, kSlot + 16);
    EXPECT_EQ(calls_to(kMove)[0].r4, kSlot);
    // With move and draw left out, one phase step per frame remains.
    EXPECT_EQ(order({kMove, kDraw}).size(), 25u);
    EXPECT_EQ(order()[0], kMove);
    EXPECT_EQ(order()[1], kDraw);
}

} // namespace
} // namespace large_enemies_test
