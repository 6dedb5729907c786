// Timing tiers of the ranking screen and its camera: a poll tick at every call
// and taken backward branch outside combat; in the block tier during combat,
// issue units in place of the ticks.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/main_loop/ranking_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;
using namespace p_mnk::entry;

class RankingTiming : public RankingTest {
  protected:
    void SetUp() override {
        RankingTest::SetUp();
        stubs<kNbg0Motion, kSoundFrameHook, kPeripheralRead, kSoftResetCheck>();
    }
    void camera_call(u32 phase) {
        put16(kRankingCamera + ranking_camera::kPhase, phase);
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        ctx.r[4] = kRankingCamera;
        ctx.pr = kReturn;
        f_0600BCDC(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
    }
};

TEST_F(RankingTiming, camera_ticks_once_per_call_it_makes) {
    struct Case {
        const char* name;
        u32 phase;
        i32 ticks;
    } cases[] = {
        {"only the picture: twelve calls", 9, 12},
        {"placing and the first flight", 0, 14},
        {"a flight", 5, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera_call(c.phase);
        EXPECT_EQ(ticks(), c.ticks);
    }
}

TEST_F(RankingTiming, camera_charges_units_in_the_block_tier_instead_of_ticks) {
    set({.combat = 1, .mode = 0x0602});
    camera_call(9);
    const u32 units = u32(ticks()) * 15 + ostrel_timing::pending_issue_units;
    EXPECT_GT(units, 12u);
    camera_call(9);
    EXPECT_EQ(u32(ticks()) * 15 + ostrel_timing::pending_issue_units, units);
}

TEST_F(RankingTiming, screen_ticks_at_each_call_and_at_the_loop_branch) {
    // Sub-mode 3 with NBG0 held: per pass the four calls by address and the pad
    // sampling with its two port reads; the loop branch is taken twice.
    set_mode(9, 3);
    put_bytes(kPausePlayer, {1});
    stub<kSoftResetCheck>([this](SH2Context&) {
        if (passes_ == 3) set_mode(2, 0);
    });
    ctx.poll_budget = kBudget;
    EXPECT_TRUE(run(f_0600BF06));
    EXPECT_EQ(passes_, 3);
    EXPECT_EQ(ticks(), 3 * (5 + 2) + 2);
}

} // namespace
