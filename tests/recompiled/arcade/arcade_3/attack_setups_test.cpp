// The attack set-ups: the pattern word by rank row and lost parts, and the
// phase entries with their selector, modes, commands and timers.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(230);
constexpr u32 kCoreFire = 0x060EB366, kSelector = 0x0608DB70, kRank = 0x0608DBA4;
// kPatterns has eight rows of eight bytes, while kCounts (bytes) and kLengths (halfwords) have one
// entry per row. The row is the rank divided by 32.
constexpr u32 kPatterns = 0x060E62BA, kCounts = 0x060E5A58, kLengths = 0x060E5AC8;
constexpr u32 kInterp = 0x06027BEC;

class AttackSetups : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        put32(kSelector, 0x55);
        // Each pattern byte holds its own index plus 0x80, so the high byte of the resulting word
        // tells which row and column were read.
        for (u32 k = 0; k < 64; k++)
            put8(kPatterns + k, 0x80 + k);
    }
};

// The word is the pattern byte above the count. Rank 255 and draw 5 give index 7 * 8 + 5 = 61,
// hence 0xBD, and a count of 255 halves to 0x7F. Just the low three bits of the draw matter:
// 0xFFFFFFF8 is column 0. The minimum of 1 belongs to the halving, so an unhalved 0 stays 0.
TEST_F(AttackSetups, pattern_word_by_rank_row_draw_and_lost_parts) {
    struct Case {
        u32 rank, draw, count;
        u16 lost;
        u32 word;
    } cases[] = {
        {31, 0xFFFFFFF8, 0, 0x0000, 0x8000}, // row 0, column 0; count 0 kept without losses
        {32, 7, 9, 0x0003, 0x8F09},          // row 1; the first pair's bits do not halve
        {255, 5, 255, 0x0004, 0xBD7F},       // row 7; bit 2 halves
        {100, 0, 1, 0x0008, 0x9801},         // bit 3: 1 halves to at least 1
        {0, 0, 0, 0x000C, 0x8001},           // 0 halves to at least 1
        {0, 0, 3, 0x0004, 0x8001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rank << " " << c.count);
        SetUp();
        put32(kRank, c.rank);
        put8(kCounts + (c.rank >> 5), c.count);
        put16(kSlot + 118, c.lost);
        g_randoms = {c.draw};
        routine(p_arcade_3::f_060E3762, kSlot);
        EXPECT_EQ(get16(kSlot + 128), c.word);
        EXPECT_EQ(count(kRandom), 1u);
        EXPECT_EQ(get32(kSelector), 0x55u) << "the selector is not touched";
        EXPECT_EQ(get8(kSlot + 2), 0u);
    }
}

// The wind-up shortens from 90 at rank 0 to 45 at rank 255 and takes no random draw, so its length
// depends on the rank alone.
TEST_F(AttackSetups, wind_up_enters_phase_6_with_the_rank_timer) {
    for (u32 rank : {0u, 255u}) {
        SCOPED_TRACE(rank);
        SetUp();
        put32(kRank, rank);
        routine(p_arcade_3::f_060E3800, kSlot);
        EXPECT_EQ(get32(kSelector), 0u);
        EXPECT_EQ(get16(kSlot + 38), 0u);
        EXPECT_EQ(get16(kSlot + 114), 2u);
        EXPECT_EQ(get16(kSlot + 124), 3u);
        EXPECT_EQ(get8(kSlot + 2), 6u);
        EXPECT_EQ(get16(kSlot + 140), rank ? 45u : 90u);
        EXPECT_EQ(count(kRandom), 0u);
    }
    // The interpolation is replaced only after the loop, which needs the real one. The answer 77
    // lies within the range and must reach the timer unchanged.
    record<kInterp>();
    g_answers[kInterp] = 77;
    routine(p_arcade_3::f_060E3800, kSlot);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], (Call{kInterp, 90, 45, g_calls[0].r6, g_calls[0].r7}));
    EXPECT_EQ(get16(kSlot + 140), 77u);
}

// The base length is 180, 120 or 240 for stages 0 to 2, plus the low six bits of the draw: 63
// gives 120 + 63 = 183, but 64 adds nothing. Stage 3 takes no draw and leaves timer and command
// alone, yet the phase and the other fields are still set.
TEST_F(AttackSetups, part_attack_timer_and_command_by_fight_stage) {
    struct Case {
        u16 stage;
        u32 draw, timer, command, draws;
    } cases[] = {
        {0, 0, 180, 1, 1}, {0, 0xFFFFFFFF, 243, 1, 1}, {1, 63, 183, 2, 1},        {1, 64, 120, 2, 1},
        {2, 0, 240, 2, 1}, {2, 63, 303, 2, 1},         {3, 0, 0x1111, 0x2222, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.draw);
        SetUp();
        put16(kSlot + 116, c.stage);
        // These marks would survive only if timer and command are not written, as stage 3 expects.
        put16(kSlot + 140, 0x1111);
        put16(kSlot + 124, 0x2222);
        g_randoms = {c.draw};
        routine(p_arcade_3::f_060E3860, kSlot);
        EXPECT_EQ(get32(kSelector), 2u);
        EXPECT_EQ(get16(kSlot + 38), 4u);
        EXPECT_EQ(get16(kSlot + 114), 2u);
        EXPECT_EQ(get16(kCoreFire), 0xFFFFu);
        EXPECT_EQ(get16(kSlot + 140), c.timer);
        EXPECT_EQ(get16(kSlot + 124), c.command);
        EXPECT_EQ(get8(kSlot + 2), 4u);
        EXPECT_EQ(count(kRandom), c.draws);
    }
}

// Rank 200 is row 6. Its length 0xFFF0 counts as -16, and adding 15 gives -1, stored as 0xFFFF.
// The remainder is taken of the full unsigned draw; masking it first, as the other set-ups do,
// would give another result.
TEST_F(AttackSetups, roaming_length_by_rank_row_plus_the_whole_draw_mod_60) {
    put32(kRank, 200);
    put16(kLengths + 2 * 6, 0xFFF0); // a signed length
    g_randoms = {0xFFFFFFFF};        // 4294967295 mod 60 = 15
    // A value other than 0, so that the reset of +38 can be seen.
    put16(kSlot + 38, 9);
    routine(p_arcade_3::f_060E38DE, kSlot);
    EXPECT_EQ(get16(kSlot + 140), 0xFFFFu);
    EXPECT_EQ(get32(kSelector), 2u);
    EXPECT_EQ(get16(kSlot + 38), 0u);
    EXPECT_EQ(get16(kSlot + 114), 2u);
    EXPECT_EQ(get8(kSlot + 2), 5u);
    EXPECT_EQ(count(kRandom), 1u);
}

} // namespace
