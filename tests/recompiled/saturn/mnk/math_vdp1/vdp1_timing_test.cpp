// Timing tiers of the VDP1 library: combat on the master charges block units
// and no branch-poll ticks, the slave charges nothing but its polls, and the
// instruction tier leaves the same memory and device stores as the others.
#include "tests/recompiled/saturn/mnk/math_vdp1/vdp1_fixture.h"

namespace {
using namespace vdp1_test;
using namespace p_mnk;
using namespace p_mnk::vdp1;

class Vdp1Timing : public Vdp1Test {
  protected:
    // Runs the whole-screen erase and the frame-change mode, as a screen set-up does.
    std::vector<Store> set_up_screen() {
        g_stores.clear();
        put32(kDrawWidth, 320);
        put32(kDrawHeight, 224);
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        ctx.r[4] = 0;
        run(f_0605BDB0);
        ctx.r[4] = 2;
        run(f_0605BDA8);
        return g_stores;
    }
    u32 units() const { return ostrel_timing::pending_issue_units + 15 * u32(ticks()); }
};

TEST_F(Vdp1Timing, tiers_charge_by_their_rules_and_store_the_same) {
    const auto plain = set_up_screen();
    EXPECT_EQ(ticks(), 1); // the erase's one call
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);

    set({.combat = 1, .mode = 0x0602});
    const auto block = set_up_screen();
    EXPECT_GT(units(), 0u);

    set({.combat = 1, .mode = 0x0602});
    ctx.cpu = 1;
    const auto slave = set_up_screen();
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    EXPECT_EQ(ticks(), 1);
    ctx.cpu = 0;

    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    const auto issued = set_up_screen();
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);

    EXPECT_EQ(block, plain);
    EXPECT_EQ(slave, plain);
    EXPECT_EQ(issued, plain);
    EXPECT_EQ(plain.size(), 4u); // EWDR, EWLR, EWRR, FBCR
}

} // namespace
