// The mode-15 screen's frame: the return outside mode 15, the dispatch over
// the game's state table, the pass end's skip and Start tests, the frame
// service and the three further entries.
#include "tests/recompiled/saturn/stg_e/attract_sequence_crosscheck_fixture.h"

namespace stg_e_test {
namespace {

using namespace crosscheck;

const std::vector<u32> kService{kFrameWait, kPeripherals, kSample, kSoftReset};

TEST_F(CrossCheckTest, outside_mode_15_returns_with_the_mode_in_r0) {
    put_bytes(kMode, {14, 3});
    run(p_stg_e::f_060E3B1C, 0);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(ctx.r[0], 14u);
    EXPECT_EQ(ctx.r[2], 0x0608FFB8u);
    EXPECT_EQ(ctx.t, 0u);
    EXPECT_EQ(get8(kSubMode), 3u);
}

TEST_F(CrossCheckTest, a_state_past_the_table_runs_only_the_pass_end) {
    put32(kFrames, 0xFFFFFFFF);
    put32(kPasses, 7);
    screen(28, 2);
    std::vector<u32> expected = kService;
    expected.insert(expected.end(), kService.begin(), kService.end());
    EXPECT_EQ(addresses(), expected);
    EXPECT_EQ(get32(kFrames), 1u);
    EXPECT_EQ(get32(kPasses), 9u);
    EXPECT_EQ(calls_to(kPeripherals)[0].r4, 0x060900ACu);
    EXPECT_EQ(calls_to(kPeripherals)[0].r5, 0x060900B0u);
}

TEST_F(CrossCheckTest, outside_combat_each_call_and_the_jump_back_to_the_loop_head_charge_one_poll_tick) {
    screen(28, 2);
    // Per frame the mode check's jump back to the loop head and the four
    // calls of the frame service; the start's forward jump to the mode check,
    // the dispatch's jump to the tail and the Start tests' branches take none.
    EXPECT_EQ(ticks(), 2 * (1 + 4));
}

TEST_F(CrossCheckTest, the_skip_byte_selects_mode_2_without_the_start_tests) {
    put_bytes(kSkip, {1});
    put16(kPad1, 0x0800);
    put16(kShipWord, 0x0070);
    screen(28, 5);
    EXPECT_EQ(addresses(), kService);
    EXPECT_EQ(get8(kMode), 2u);
    EXPECT_EQ(get8(kSubMode), 0u);
}

TEST_F(CrossCheckTest, start_ends_the_screen_on_a_pad_the_ship_word_permits) {
    struct Case {
        u16 pad1, pad2, ship;
        u32 step;
        u32 offs, stops;
        bool leaves;
        u8 player1, player2;
    } const cases[] = {
        {0x0800, 0, 0x0010, 0, 1, 0, true, 0, 9},      {0x0800, 0, 0x0020, 1, 0, 0, false, 9, 9},
        {0, 0x0800, 0x0020, 3, 1, 1, true, 9, 0},      {0x0800, 0x0800, 0x0070, 1, 2, 2, true, 0, 0},
        {0x0800, 0x0800, 0x0030, 2, 2, 0, true, 0, 0}, {0x0400, 0x0400, 0x0070, 0, 0, 0, false, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship);
        SCOPED_TRACE(c.pad1 + c.pad2);
        log().clear();
        put16(kPad1, c.pad1);
        put16(kPad2, c.pad2);
        put16(kShipWord, c.ship);
        put32(kLoadStep, c.step);
        put_bytes(0x06075414, {9, 9});
        screen(28, 1);
        EXPECT_EQ(count(kDisplayOff), c.offs);
        EXPECT_EQ(count(kStopBackground), c.stops);
        EXPECT_EQ(get8(kMode), c.leaves ? 2u : 9u);
        EXPECT_EQ(get8(0x06075414), c.player1);
        EXPECT_EQ(get8(0x06075415), c.player2);
        EXPECT_EQ(count(kFrameWait), 1u); // the frame service still runs
    }
}

TEST_F(CrossCheckTest, a_soft_reset_stops_both_streams) {
    attract_test::Frames::reset() = true;
    screen(28, 5);
    std::vector<u32> expected = kService;
    expected.push_back(kStopStreams);
    EXPECT_EQ(addresses(), expected);
    EXPECT_EQ(get8(kMode), 2u);
}

void seen_handler(SH2Context& c) {
    log().push_back({0x060E3B68 + 0x40, c.r[4], c.r[5], c.r[6], c.r[7], c.r[11]});
    rts(c);
}

TEST_F(CrossCheckTest, a_table_value_that_is_no_handler_leaves_through_its_target) {
    put16(kStateTable + 2 * 27, 0x40);
    stand_in(0x060E3B68 + 0x40, seen_handler);
    put_bytes(kMode, {15, 27});
    p_stg_e::f_060E3B1C(ctx); // the SH-2 leaves with the frame still pushed
    ASSERT_EQ(log().size(), 1u);
    const Call& c = log()[0];
    EXPECT_EQ(c.address, 0x060E3BA8u);
    EXPECT_EQ(c.r4, 32u);
    EXPECT_EQ(c.r5, 30u);
    EXPECT_EQ(c.r6, 92u);
    EXPECT_EQ(c.extra, 0x0608FFB9u); // r11
    EXPECT_EQ(ctx.r[15], kTop);
}

TEST_F(CrossCheckTest, the_pass_end_and_mode_check_entries_continue_the_walk) {
    // Entered at the pass end with the frame already on the stack.
    ctx.r[15] = kTop;
    put32(kTop + 4, kReturn);
    put_bytes(kMode, {15, 28});
    attract_test::Frames::limit() = 2;
    p_stg_e::f_060E5132(ctx);
    EXPECT_EQ(count(kFrameWait), 2u);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ctx.pc, kReturn);

    log().clear();
    attract_test::Frames::done() = 0;
    ctx.r[15] = kTop;
    put_bytes(kMode, {15, 28});
    p_stg_e::f_060E520E(ctx);
    EXPECT_EQ(count(kFrameWait), 2u);
    EXPECT_EQ(ctx.r[15], kStack);

    // The dispatch entry runs one state and goes on through the pass end.
    log().clear();
    attract_test::Frames::done() = 0;
    ctx.r[15] = kTop;
    put_bytes(kMode, {15, 28});
    p_stg_e::f_060E3B38(ctx);
    EXPECT_EQ(count(kFrameWait), 2u);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ctx.pc, kReturn);
}

TEST_F(CrossCheckTest, the_draw_tail_builds_the_list_and_moves_the_screens) {
    // The second opening's hold draws through the tail on every pass.
    put32(0x060EFAF8, 0x00010000);
    put32(0x060EFAFC, 0xFFFF8000);
    put32(0x060EFB00, 2);
    put32(0x060EFB04, 0);
    put32(0x060EFB08, 1);
    put32(0x060EFB0C, 0xFFFFFFFF);
    put32(0x060D863C, 0);
    put32(0x060D8640, 0x7FFFFFFF);
    put32(0x060D864C, 5);
    put32(0x060D8650, 6);
    put16(0x060D865C, 0);
    put16(0x060D865E, 0x7FFF);
    put16(0x060B59BE, 12);
    screen(6, 1);
    const std::vector<u32> tail{kOpenList, kClip, kOrigin, kParts, kRunObjects, kRender, kEndList, kCaption};
    std::vector<u32> expected = tail;
    expected.insert(expected.end(), kService.begin(), kService.end());
    EXPECT_EQ(addresses(), expected);
    EXPECT_EQ(calls_to(kOpenList)[0].r4, 1u);
    EXPECT_EQ(calls_to(kClip)[0].r5, 0x060EFAF4u);
    EXPECT_EQ(calls_to(kOrigin)[0].r5, 0x060EFAF4u);
    EXPECT_EQ(get16(0x060EFAF4), 176u);
    EXPECT_EQ(get16(0x060EFAF6), 112u);
    EXPECT_EQ(get16(0x060B59BE), 0u);
    EXPECT_EQ(get32(0x060D863C), 0xFFFF0000u);
    EXPECT_EQ(get32(0x060D8640), 0x80007FFFu); // wraps at 32 bits
    EXPECT_EQ(get32(0x060D864C), 3u);
    EXPECT_EQ(get32(0x060D8650), 6u);
    EXPECT_EQ(get16(0x060D865C), 0xFFFFu);
    EXPECT_EQ(get16(0x060D865E), 0x8000u);
    EXPECT_EQ(get16(0x0607ADAC), 1u);
}

} // namespace
} // namespace stg_e_test
