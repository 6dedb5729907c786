// The mode-8 screen's frame: the return without a pass outside mode 8, the
// tail that every pass runs whatever its state, the counters, the soft
// reset and the registers the states are handed.
#include "tests/recompiled/saturn/stg_e/mode8_screen_fixture.h"

namespace stg_e_test {
namespace {

using namespace mode8;

const std::vector<u32> kTailCalls{kRunObjects,  kLevelStep, kMover,     kLoader,     kFrameWait,
                                  kPeripherals, kSample,    kSoftReset, kSoundFrame, kPadRefresh};

TEST_F(Mode8Test, outside_mode_8_returns_without_a_pass) {
    put32(kPasses, 5);
    put_bytes(kMode, {3, 1});
    run(p_stg_e::f_060E7C88, 0);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kSubMode), 1u);
    EXPECT_EQ(get32(kPasses), 5u);
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(get32(kTop + 4), kB);
    EXPECT_EQ(get32(kTop + 8), kA);
    EXPECT_EQ(get32(kTop + 12), kC);
}

TEST_F(Mode8Test, states_without_a_handler_run_only_the_tail) {
    for (u32 sub : {4u, 5u, 6u, 0xFFu}) {
        SCOPED_TRACE(sub);
        log().clear();
        put32(kPasses, 0xFFFFFFFF);
        put32(kFrames, 41);
        screen(sub, 2);
        std::vector<u32> expected = kTailCalls;
        expected.insert(expected.end(), kTailCalls.begin(), kTailCalls.end());
        EXPECT_EQ(addresses(), expected);
        EXPECT_EQ(calls_to(kMover)[0].r4, 0x060EFB6Cu);
        EXPECT_EQ(calls_to(kPeripherals)[1].r4, 0x060900ACu);
        EXPECT_EQ(calls_to(kPeripherals)[1].r5, 0x060900B0u);
        EXPECT_EQ(get32(kPasses), 1u); // wraps at 32 bits
        EXPECT_EQ(get32(kFrames), 43u);
        EXPECT_EQ(get8(kSubMode), sub);
    }
}

TEST_F(Mode8Test, outside_combat_each_call_and_branch_charges_one_poll_tick) {
    screen(4, 2);
    // The entry's branch, then per pass the loop, the dispatch, ten calls
    // and the branch past the leaving call.
    EXPECT_EQ(ticks(), 1 + 2 * 13);
}

TEST_F(Mode8Test, a_soft_reset_runs_the_leaving_routine_and_ends_the_screen) {
    Passes::reset() = true;
    screen(4, 5);
    std::vector<u32> expected = kTailCalls;
    expected.insert(expected.begin() + 8, kLeave);
    EXPECT_EQ(addresses(), expected);
    EXPECT_EQ(get8(kMode), 2u);
}

TEST_F(Mode8Test, the_states_get_the_pass_values_in_r4_to_r7_and_the_step_word) {
    // The right page's step 3 draws the marker only after looking at r4; its
    // step 0 compares r6 with r5 and r7 with the stage's file.
    put16(kPad1, 0x8100); // B: sign-extended it is negative, zero-extended B is seen
    put_bytes(kStep, {3});
    screen(3, 1);
    EXPECT_EQ(get8(kStep), 4u);

    log().clear();
    put16(kTarget, 0xFF01);
    put16(kLevel, 0xFF01);
    put_bytes(kFileInMemory, {0xFF});
    put_bytes(kB, {2});
    put_bytes(0x060EC6E5 + 2, {0xFF}); // zero-extended: never -1
    put_bytes(kStep, {0});
    screen(3, 1);
    EXPECT_EQ(get8(kStep), 0u);
    put_bytes(0x060EC6E5 + 2, {4});
    put_bytes(kFileInMemory, {4});
    screen(3, 1);
    EXPECT_EQ(get8(kStep), 1u);
    EXPECT_EQ(count(kVramClear), 1u);
}

} // namespace
} // namespace stg_e_test
