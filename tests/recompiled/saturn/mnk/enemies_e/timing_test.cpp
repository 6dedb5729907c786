// Timing tiers: outside combat only the calls and loop turns tick; in
// combat on the master the blocks charge their units; in stage play with
// load timing the words are reported. The effects are the same in all three.
#include "tests/recompiled/saturn/mnk/enemies_e/remains_fixture.h"

namespace {
using namespace remains_test;

struct Routine6 {
    const char* name;
    SH2Fn fn;
};
const Routine6 kRoutines[] = {{"set-up", f_0604940C},   {"falling", f_060494C4}, {"bursting", f_06049D24},
                              {"shedding", f_0604A4D0}, {"chains", f_0604B104},  {"wobbling", f_0604B5D4}};

class RemainsTiming : public RemainsTest {
  protected:
    // Each routine's first call on a fresh object, and what it leaves.
    std::vector<u8> first_call(SH2Fn fn, const mnk_test::Flags& flags) {
        reset_memory();
        make_remains(0x1022, 0x0123, 0x25);
        put16(kObject + kCountdown, 0x0309);
        put32(kSetUp + 12, kOffsets);
        put16(kObject + kHasOffsets, 1);
        phase(1);
        set(flags);
        ctx.poll_budget = kBudget;
        if (fn == f_0604940C)
            call(fn, kObject, kSetUp, 0);
        else
            handle(fn);
        std::vector<u8> left = bytes(kObject, 0xC0);
        const std::vector<u8> spawned = bytes(kFirstFree, 4 * 0xC0);
        left.insert(left.end(), spawned.begin(), spawned.end());
        return left;
    }
};

TEST_F(RemainsTiming, tiers_charge_differently_with_the_same_effects) {
    for (const Routine6& r : kRoutines) {
        SCOPED_TRACE(r.name);
        const std::vector<u8> outside = first_call(r.fn, {});
        const u32 outside_units = units();
        EXPECT_GT(ticks(), 0);
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);

        const std::vector<u8> combat = first_call(r.fn, {.combat = 1, .mode = 0x0602});
        EXPECT_GT(units(), outside_units);
        EXPECT_EQ(combat, outside);

        sh2_issue::reset();
        const std::vector<u8> issued =
            first_call(r.fn, {.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
        EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
        EXPECT_EQ(issued, outside);
    }
}

} // namespace
