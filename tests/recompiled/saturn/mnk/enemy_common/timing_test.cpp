#include "tests/recompiled/saturn/mnk/enemy_common/hits_fixture.h"

namespace hits_test {
namespace {

class HitTimingTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        put32(kHitFillIndex, 1);
        place(kObject, fx(10), fx(20), fx(30), 0x01);
        for (int i = 0; i < 3; i++) // none strikes: the walk reaches its end
            add_box(1, 0x01, kOwnerA, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1));
    }
};

// The walks poll at each taken backward branch and before each call.
TEST_F(HitTimingTest, walks_poll_at_their_loop_branches_outside_combat) {
    EXPECT_EQ(call(f_06027F00, kObject), 0xFFFFFFFFu);
    EXPECT_EQ(ticks(), 2);
    EXPECT_EQ(call(f_0602806C, kObject, 0), 0u);
    EXPECT_EQ(ticks(), 2 + 2);
}

// The walk has no block charges of its own: in combat its polls tick
// nothing, and what it charges is the estimate of its words.
TEST_F(HitTimingTest, branch_polls_charge_nothing_in_combat) {
    set({.combat = 1});
    const u64 estimated = timing_estimate::charged_units;
    call(f_06027F00, kObject);
    EXPECT_GT(timing_estimate::charged_units, estimated);
    EXPECT_EQ(15 * u64(ticks()) + ostrel_timing::pending_issue_units, timing_estimate::charged_units - estimated);
    set({.fast = 1});
    const i32 before = ticks();
    for (int i = 0; i < 10; i++)
        call(f_06027F00, kObject);
    EXPECT_EQ(ticks() - before, 1); // one tick per 15 polls
}

} // namespace
} // namespace hits_test
