// Timing of the screen set-up routines: combat charges their blocks, the
// issue tier reports their words and leaves the same stores, and outside
// combat loops and calls poll where the routines branch back or call.
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

constexpr u32 kRecord = 0x06049000;

void returns(SH2Context& ctx) {
    ctx.pc = ctx.pr;
}

class SettersTiming : public Vdp2Test {
  protected:
    u32 units() const { return ostrel_timing::pending_issue_units + 15 * u32(ticks()); }
    struct Run {
        std::vector<Store> stores;
        u32 units;
    };
    Run run_with(SH2Fn fn, const u32 (&args)[4], const Flags& flags) {
        std::memset(g_wram_h, 0, kWorkRamSize);
        put16(kRamctlImage, 0x1000);
        set(flags);
        ctx.poll_budget = kBudget;
        g_stores.clear();
        watch(0x06040000, 0xC0000);
        for (int i = 0; i < 4; i++)
            ctx.r[4 + i] = args[i];
        run(fn);
        return {g_stores, units()};
    }
};

TEST_F(SettersTiming, combat_charges_and_the_issue_tier_keeps_the_stores) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 args[4];
    };
    const Case cases[] = {
        {"priority", f_0605E920, {0xFFFF, 5, 0, 0}},
        {"shadow", f_0605E598, {0xFF, 0, 0, 0}},
        {"sprite control", f_0605E6F0, {3, 0, 1, 0}},
        {"sprite defaults", f_0605DF6C, {0, 0, 0, 0}},
        {"priority defaults", f_0605E320, {0, 0, 0, 0}},
        {"ratio defaults", f_0605E404, {0, 0, 0, 0}},
        {"offset adder", f_0605DEFC, {1, 2, 3, 4}},
        {"colour release", f_0605E7F4, {0x04, 0, 0, 0}},
        {"colour layout", f_0605E816, {0x10, 16, 1, 0}},
        {"VRAM record clear", f_0605EB38, {kRecord, 0, 0, 0}},
        {"VRAM configuration", f_0605EB50, {kRecord, 0, 0, 0}},
        {"screen record clear", f_0605EF90, {kRecord, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run plain = run_with(c.fn, c.args, {});
        const Run combat = run_with(c.fn, c.args, {.combat = 1, .mode = 0x0602});
        const Run issued =
            run_with(c.fn, c.args, {.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
        EXPECT_GT(combat.units, 0u);
        EXPECT_EQ(combat.stores, plain.stores);
        EXPECT_EQ(issued.stores, plain.stores);
        EXPECT_FALSE(sh2_issue::retiring());
    }
}

TEST_F(SettersTiming, loops_and_calls_poll) {
    // The release's seven passes back through its loop.
    ctx.r[4] = 1;
    run(f_0605E7F4);
    EXPECT_EQ(ticks(), 7);
    // A value-fade step polls before each of its calls of the set-up.
    stand_in(0x0605D6D2, returns);
    ctx.poll_budget = kBudget;
    put32(0x060D9508, 0x0104);
    put_bytes(0x060D952E, {3, 9, 2, 1}); // value, target, state, upward
    run(f_0605DA54);
    EXPECT_EQ(ticks(), 2);
}

} // namespace
