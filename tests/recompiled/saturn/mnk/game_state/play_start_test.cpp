// The loop number and start stage of a play, the player joins and the
// continue credits.
#include "tests/recompiled/saturn/mnk/game_state/flow_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
using namespace p_mnk::flow;

using PlayStartTest = FlowTest;

// f_06014A56 runs on counters that hold junk, and f_06014B24 then runs on the memory it left. The
// second expectation therefore shows that the loop number is worked out afresh: with loop_option 2
// and options 1 it goes from 1 to 0, while flags 0x0040 or 0x0080 give 1 both times.
TEST_F(PlayStartTest, loop_number_of_a_play_and_of_a_new_game) {
    struct Case {
        u16 flags;
        u8 loop_option, options;
        u32 play, new_game;
    };
    const Case cases[] = {
        {0x0040, 0, 0, 1, 1}, {0x0080, 0, 0, 1, 1},
        {0, 2, 0, 0, 0},      {0, 2, 1, 1, 0}, // the records' option counts only at the play's start
        {0, 1, 1, 0, 0},      {0x0030, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kPlayerFlagWord, c.flags);
        put_bytes(kPackedSettings, {c.loop_option});
        put_bytes(kGameVariant, {c.options});
        // The 9s here and the 7s below make the later zero checks depend on f_06014A56 writing
        // those fields.
        for (u32 a : {kRankTime, kRankTimeFrames, kRankWeapon})
            put32(a, 9);
        put_bytes(kWeaponBonusChain, {7, 7});
        run(f_06014A56);
        EXPECT_EQ(get32(kLoopNumber), c.play) << c.flags;
        for (u32 a : {kRankTime, kRankTimeFrames, kRankWeapon})
            EXPECT_EQ(get32(a), 0u);
        EXPECT_EQ(get16(kWeaponBonusChain), 0u);
        run(f_06014B24);
        EXPECT_EQ(get32(kLoopNumber), c.new_game) << c.flags;
    }
}

// Mode 6 takes stage 0, or the test menu's byte when the start flag is set. Mode 7 takes stage and
// difficulty from the second and third choice bytes. Mode 14 picks from a list by the pass counter
// and advances it. Mode 2 leaves the stage at the 77 stored beforehand.
TEST_F(PlayStartTest, stage_index_by_mode) {
    struct Case {
        u32 mode, start_flag, language;
        u8 counter;
        u32 stage, difficulty;
        u8 counter_after;
    };
    const Case cases[] = {
        {6, 0, 0, 0, 0, 3, 0},     {6, 0xFFFFFFFF, 0, 0, 4, 3, 0},
        {7, 0, 0, 0, 2, 6, 0},     {14, 0, 0, 23, 13, 3, 24}, // position 3 of the first list
        {14, 0, 1, 23, 23, 3, 24},                            // the second list
        {14, 0, 0, 255, 15, 3, 0},                            // position 5; the counter wraps
        {2, 0, 0, 0, 77, 3, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kModeByte, c.mode << 8);
        put32(kTestMenuStart, c.start_flag);
        put_bytes(kTestMenuValues, {4});
        put_bytes(kSingleStageChoice, {1, 2, 6});
        put32(kTextLanguage, c.language);
        put_bytes(kScreenPassCounts + 1, {c.counter});
        // Each list byte is 10 plus its offset, so the resulting stage tells which byte was read.
        // Counter 23 leaves 3 over 10, giving 13 in the first list and 23 in the second, which
        // starts ten bytes on; 255 leaves 5 and gives 15.
        for (u32 i = 0; i < 20; i++)
            put_bytes(kDemoStageLists + i, {u8(10 + i)});
        put32(kStageNumber, 77);
        put32(kDifficultySetting, 3);
        run(f_06014AB0);
        EXPECT_EQ(get32(kStageNumber), c.stage) << c.mode;
        EXPECT_EQ(get32(kDifficultySetting), c.difficulty);
        EXPECT_EQ(get8(kScreenPassCounts + 1), c.counter_after);
        ASSERT_EQ(count(via::kClearShotCounter), 1u);
        EXPECT_EQ(calls_to(via::kClearShotCounter)[0].pr, kReturn); // a tail jump
    }
}

// 0xFF must arrive as -1 and 0xFE as -2 in the 32-bit fields; a zero-extending read would store
// 255 and 254.
TEST_F(PlayStartTest, single_stage_choice_bytes_are_signed) {
    put16(kModeByte, 7 << 8);
    put_bytes(kSingleStageChoice, {0, 0xFF, 0xFE});
    run(f_06014AB0);
    EXPECT_EQ(get32(kStageNumber), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kDifficultySetting), 0xFFFFFFFEu);
}

TEST_F(PlayStartTest, joining_marks_the_player_in_play_and_prepares_them) {
    struct Case {
        u16 before;
        u32 player;
        u16 after;
    };
    // 0x0010 and 0x0020 are the out bits of players 0 and 1. Joining clears the player's own bit
    // and sets 0x1000 or 0x2000, and 0x0040 is then set only if an out bit remains. From 0x0030,
    // player 0 leaves 0x0020, so the result is 0x1000 + 0x0040 + 0x0020 = 0x1060.
    const Case cases[] = {
        {0x0030, 0, 0x1060}, {0x1060, 1, 0x3000},
        {0x0030, 1, 0x2050}, {0x0020, 0, 0x1060},     // already in: 0x0040 follows the other out bit
        {0x0040, 0, 0x1000}, {0x0030, 0x102, 0x0070}, // low byte 2: neither player
    };
    for (const Case& c : cases) {
        SetUp();
        put16(flow::kShipWord, c.before);
        ctx.r[4] = c.player;
        run(f_06014DE6);
        EXPECT_EQ(get16(flow::kShipWord), c.after) << std::hex << c.before << " " << c.player;
        ASSERT_EQ(addresses(), (std::vector<u32>{via::kSoundRequest, via::kPrepareShip}));
        EXPECT_EQ(g_calls[0].r4, 0x8005u);
        const Call& prep = g_calls[1];
        // Only the low byte of the player number is passed on, so 0x102 arrives as 2. The return
        // address is the caller's own, which makes the last call a tail jump.
        EXPECT_EQ((std::vector<u32>{prep.r4, prep.r5, prep.r6, prep.pr}),
                  (std::vector<u32>{c.player & 0xFF, 0, 0, kReturn}));
    }
}

// The result is 1 when play may continue. A count of 0 must stay 0, because stepping below it
// would give 0xFF, the value that stands for unlimited credits and is never reduced.
TEST_F(PlayStartTest, continue_credits_are_taken_one_at_a_time_unless_unlimited) {
    const std::tuple<u8, u32, u8> cases[] = {{1, 1, 0}, {0, 0, 0}, {0xFF, 1, 0xFF}, {5, 1, 4}};
    for (const auto& [before, result, after] : cases) {
        put_bytes(kCreditCount, {before});
        run(f_060139E8);
        EXPECT_EQ(ctx.r[0], result) << int(before);
        EXPECT_EQ(get8(kCreditCount), after);
    }
}

} // namespace
