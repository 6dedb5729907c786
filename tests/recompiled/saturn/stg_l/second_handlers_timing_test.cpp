// The stage 6 handlers charge their time by the tier in force: outside
// combat only the poll before each call, in combat their blocks' issue
// units, and in the fully timed tier their instructions are issued.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kParentTest = 0x060328FC;

class SecondHandlersTimingTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kParentTest, Answer<kParentTest>::fn);
        Answer<kParentTest>::value() = 0;
    }
};

TEST_F(SecondHandlersTimingTest, EachTierChargesTheWalkedPath) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u8 phase;
        i32 polls;
    } const cases[] = {
        {"boss", p_stg_l::f_060E6838, 7, 0},
        {"beam", p_stg_l::f_060E7202, 4, 0},
        {"pair spawner", p_stg_l::f_060E76DC, 3, 0},
        {"pair spawner, parent gone", p_stg_l::f_060E76DC, 2, 1},
        {"trail streak", p_stg_l::f_060E7870, 3, 0},
        {"first effect", p_stg_l::f_060E7C66, 3, 0},
        {"second effect", p_stg_l::f_060E7DF8, 3, 0},
        {"spinner", p_stg_l::f_060E7F66, 4, 0},
        {"particle at its end", p_stg_l::f_060E84BC, 1, 0},
        {"heavy enemy", p_stg_l::f_060E8564, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto place = [&] { put_bytes(kObj, {1, 0, c.phase}); };
        set({});
        place();
        ctx.poll_budget = kBudget;
        run(c.fn);
        EXPECT_EQ(ticks(), c.polls);
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);

        set({.combat = 1});
        place();
        ctx.poll_budget = kBudget;
        run(c.fn);
        EXPECT_GT(ticks() * 15 + i32(ostrel_timing::pending_issue_units), 0);

        set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
        sh2_issue::reset();
        place();
        run(c.fn);
        EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    }
}

} // namespace
} // namespace stg_l_test
