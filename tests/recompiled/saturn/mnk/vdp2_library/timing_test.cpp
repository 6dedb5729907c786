// Timing tiers of the library: the word copy charges per word in combat, and
// the issue tier reports the words while leaving the same memory behind.
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

void fade_step(SH2Context& ctx) {
    ctx.pc = ctx.pr;
}

class Vdp2Timing : public Vdp2Test {
  protected:
    // Adds polled ticks and units still pending on one scale, with a tick worth 15 units.
    u32 units() const { return ostrel_timing::pending_issue_units + 15 * u32(ticks()); }
    u32 copy_units(u32 bytes) {
        set({.combat = 1, .mode = 0x0602});
        ctx.poll_budget = kBudget;
        ctx.r[4] = 0x060C2000;
        ctx.r[5] = 0x060C1000;
        ctx.r[6] = bytes;
        run(f_0605D17E);
        return units();
    }
};

TEST_F(Vdp2Timing, combat_charges_the_word_copy_per_word) {
    // The arguments are bytes, so these are 0, 2, 4 and 6 words. Equal differences between the
    // last pairs show a constant cost per word.
    const u32 none = copy_units(0), two = copy_units(4), four = copy_units(8), six = copy_units(12);
    EXPECT_LT(none, two);
    EXPECT_GT(four - two, 0u);
    EXPECT_EQ(six - four, four - two);
}

TEST_F(Vdp2Timing, issue_tier_reports_the_words_and_keeps_the_results) {
    stand_in(0x0605DA54, fade_step);
    for (u32 o = 0; o < 0xE0; o += 2)
        put16(kVdp2RegisterImage + o, 0x2000 + o);
    // The commit clears the pending word and the changed groups, so both must be set again before
    // each run.
    const auto commit = [&] {
        put16(kVdp2Dirty, 1);
        put_bytes(kVdp2ChangedGroups, {0x18});
        put32(0x0607ADE8, kVdp2 + 0x100);
        put32(0x0607ADEC, kVdp2 + 0x108);
        g_stores.clear();
        run(f_0605D0D2);
        return g_stores;
    };
    const auto plain = commit();
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    const auto issued = commit();
    EXPECT_EQ(issued, plain);
    EXPECT_EQ(plain.size(), 108u + 8u);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    EXPECT_FALSE(sh2_issue::retiring());
    EXPECT_EQ(get16(kVdp2Dirty), 0u);
    EXPECT_EQ(get8(kVdp2ChangedGroups), 0u);
}

} // namespace
