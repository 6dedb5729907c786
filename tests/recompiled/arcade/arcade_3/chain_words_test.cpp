// The segment chain's record routines: the word list and fill with their
// stacked argument, the compare that skips the last record, the easing by
// frame phase, and the destroyed phase's start.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kRecords = 0x060B799C, kList = 0x060E8200, kFrameCounter = 0x060BD9A8;
constexpr u32 rec(u32 i) {
    return kRecords + 96 * i;
}


class ChainWords : public ObjectTest {
  protected:
    // r4-r7 and the stacked fifth argument as a caller leaves them.
    u32 words(SH2Fn fn, u32 a, u32 b, u32 count, u32 fifth) {
        ctx.r[15] = kStack - 4;
        put32(ctx.r[15], fifth);
        mark_saved();
        ctx.r[4] = kRecords;
        ctx.r[5] = a;
        ctx.r[6] = b;
        ctx.r[7] = count;
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        return get32(kStack - 4);
    }
};

TEST_F(ChainWords, list_and_fill_write_word_a_b_of_each_record) {
    for (u32 i = 0; i < 4; i++)
        put16(kList + 2 * i, 0x1110 * (i + 1));
    struct Case {
        u32 a, b, count, offset;
    } cases[] = {{3, 2, 3, 34}, {2, 1, 1, 26}, {1, 0, 0, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.count);
        SetUp();
        for (u32 i = 0; i < 4; i++)
            put16(kList + 2 * i, 0x1110 * (i + 1));
        EXPECT_EQ(words(p_arcade_3::f_060E0F32, c.a, c.b, c.count, kList), kList + 2 * c.count)
            << "the list address advances in its stack slot";
        for (u32 i = 0; i < 4; i++)
            EXPECT_EQ(get16(rec(i) + c.offset), i < c.count ? 0x1110 * (i + 1) : 0u) << i;
        words(p_arcade_3::f_060E0F6E, c.a, c.b, c.count, 0x00012345);
        for (u32 i = 0; i < 4; i++)
            EXPECT_EQ(get16(rec(i) + c.offset), i < c.count ? 0x2345u : 0u) << i;
    }
}

TEST_F(ChainWords, compare_tests_count_minus_one_records_and_stops_at_a_difference) {
    struct Case {
        u32 count, differs; // the record whose length and target differ (9: none)
        u32 result;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {8, 9, 0}, {8, 7, 0}, {8, 6, 0xFFFFFFFF}, {8, 0, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.differs);
        SetUp();
        for (u32 i = 0; i < 8; i++) {
            put16(rec(i) + 18, 100);
            put16(rec(i) + 24, i == c.differs ? 101 : 100);
        }
        words(p_arcade_3::f_060E0FF4, 1, 0, c.count, 0);
        EXPECT_EQ(ctx.r[0], c.result);
    }
}

TEST_F(ChainWords, outside_combat_each_branch_back_counts_a_poll_tick) {
    // Eight records: the copy and the fill go back seven times, the compare
    // (seven records tested) six.
    struct Case {
        SH2Fn fn;
        i32 ticks;
    } cases[] = {{p_arcade_3::f_060E0F32, 7}, {p_arcade_3::f_060E0F6E, 7}, {p_arcade_3::f_060E0FF4, 6}};
    for (const Case& c : cases) {
        SetUp();
        set({});
        ctx.poll_budget = kBudget;
        words(c.fn, 1, 0, 8, kList);
        EXPECT_EQ(ticks(), c.ticks);
    }
}

TEST_F(ChainWords, in_combat_the_fill_is_charged_its_estimate_per_pass) {
    // The fill's words as the image might hold them: a four-word loop (a
    // store, two plain words and the branch back), RTS and its slot, then 61
    // empty words. The entry charges the loop once and the return (the words
    // past it are no path's), each of the seven branches back the loop's body
    // again.
    const u16 loop[] = {0x2451, 0x7460, 0x4710, 0x8BFB, 0x000B, 0x0009};
    for (u32 i = 0; i < std::size(loop); i++)
        put16(0x060E0F6E + 2 * i, loop[i]);
    const timing_estimate::Cost cost = timing_estimate::cost_of(0x060E0F6E, 67);
    ASSERT_GT(cost.poll, 0u);
    set({.combat = 1});
    ctx.poll_budget = kBudget;
    words(p_arcade_3::f_060E0F6E, 1, 0, 8, 0x1234);
    EXPECT_EQ(15 * u32(ticks()) + ostrel_timing::pending_issue_units, cost.entry + 7 * cost.poll);
    EXPECT_EQ(get16(rec(7) + 18), 0x1234u) << "the fill's own work is unchanged";
}

TEST_F(ChainWords, easing_moves_the_records_of_this_frames_phase_by_their_steps) {
    stand_in(kAbs, abs_stand_in);
    struct Case {
        u16 c, t, s, expect;
    } cases[] = {
        {100, 40, 16, 84},         {40, 100, 16, 56},    {100, 96, 16, 96},  {116, 100, 16, 100},
        {0x7F00, 0x8100, 0x100, 0x8000}, {0x8000, 0, 16, 0x8010}, {50, 40, 0, 50}, {40, 40, 0xFFFE, 38},
    };
    put32(kFrameCounter, 0x0B); // phase 3
    for (u32 i = 0; i < 8; i++) {
        const Case& c = cases[i];
        put8(rec(i), 0x80 | (i < 7 ? 3 : 2)); // the last record is off phase
        put_words(rec(i) + 18, {c.c, c.c, c.c});
        put_words(rec(i) + 24, {c.t, c.t, c.t});
        put_words(rec(i) + 30, {c.s, c.s, c.s});
    }
    mark_saved();
    ctx.r[4] = kRecords;
    ctx.r[5] = 8;
    run(p_arcade_3::f_060E1044);
    expect_saved();
    for (u32 i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        const u32 want = i < 7 ? cases[i].expect : cases[i].c;
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get16(rec(i) + 18 + 2 * k), want) << k;
    }
    EXPECT_EQ(count(kAbs), 21u);
    ctx.r[4] = kRecords;
    ctx.r[5] = 0;
    g_calls.clear();
    run(p_arcade_3::f_060E1044);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ChainWords, destruction_start_sets_phase_13_a_random_timer_and_the_side_bit) {
    constexpr u32 kArm = slot_at(220), kCore = slot_at(210);
    struct Case {
        u16 side;
        u32 draw, timer, bit;
    } cases[] = {{1, 0, 180, 0x10}, {0, 0xFFFFFFFF, 243, 0x20}, {2, 64, 180, 0x20}, {3, 7, 187, 0x10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        SetUp();
        put16(kArm + 0x70, c.side);
        put16(kArm + 0x66, 0x1234);
        put16(kArm + 0x18, 0x7FFF);
        put8(kArm + 0x96, 9);
        put16(kCore + 0x76, 0x0101);
        g_randoms = {c.draw};
        mark_saved();
        ctx.r[4] = kArm;
        ctx.r[5] = kCore;
        run(p_arcade_3::f_060E118C);
        expect_saved();
        EXPECT_EQ(get8(kArm + 2), 13u);
        EXPECT_EQ(get16(kArm + 0x18), 0x1234u);
        EXPECT_EQ(get16(kArm + 0x8C), c.timer);
        EXPECT_EQ(get8(kArm + 0x96), 0u);
        EXPECT_EQ(get16(kCore + 0x76), 0x0101u | c.bit);
        EXPECT_EQ(count(kRandom), 1u);
    }
}

} // namespace
