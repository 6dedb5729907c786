// Timing tiers of the kind handlers and the effects beside them: outside
// combat only the calls and loop turns tick, in combat on the master the
// blocks charge their units, in stage play with load timing the words are
// reported; what each call leaves in memory is the same in all three.
#include "tests/recompiled/saturn/mnk/enemies_e/kind_fixture.h"

namespace {
using namespace kind_test;

struct Handler {
    const char* name;
    SH2Fn fn;
    u32 phase;
};
const Handler kHandlers[] = {
    {"hand-over", f_0604C022, 1},        {"fragments", f_0604C0D4, 1},      {"ring", f_0604C2E2, 1},
    {"shootable faller", f_0604C5E0, 1}, {"landing faller", f_0604CB74, 1}, {"emitter", f_0604D106, 1},
    {"effect start", f_0604D384, 0},     {"kind 6", f_0604D512, 1},         {"kind 7", f_0604D6B0, 1},
    {"kind 8", f_0604D882, 1},           {"destroyed", f_0604DA10, 1},      {"burst", f_0604DB76, 0},
    {"one-shot", f_0604DE1C, 2},
};

class KindTiming : public KindTest {
  protected:
    std::vector<u8> first_call(const Handler& h, const mnk_test::Flags& flags) {
        reset_memory();
        log().clear();
        put32(0x060C5538, 0x060C970C);
        make_enemy(h.phase, 0x1213);
        put16(kEnemy + ks::kScriptCount, 0x0503);
        put16(kEnemy + ks::kHeading, 0x00F0);
        put32(kEnemy + ks::kLink, 0x060C984C);
        put32(kEnemy + 0x88, kSetUp);
        put32(kd::kRingShotList, 0);
        set(flags);
        ctx.poll_budget = kBudget;
        if (h.fn == f_0604D384)
            call(h.fn, kEnemy + 16, 5);
        else
            handle_enemy(h.fn);
        std::vector<u8> left = bytes(kEnemy, kObjectSlotSize);
        const std::vector<u8> spawned = bytes(slot_at(320), 2 * kObjectSlotSize);
        left.insert(left.end(), spawned.begin(), spawned.end());
        return left;
    }
};

TEST_F(KindTiming, tiers_charge_differently_with_the_same_effects) {
    for (const Handler& h : kHandlers) {
        SCOPED_TRACE(h.name);
        const std::vector<u8> outside = first_call(h, {});
        EXPECT_GT(ticks(), 0) << "the calls' polls tick";
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);

        const std::vector<u8> combat = first_call(h, {.combat = 1, .mode = 0x0602});
        EXPECT_GT(units(), 0u) << "the blocks charge";
        EXPECT_EQ(combat, outside);

        sh2_issue::reset();
        const std::vector<u8> issued =
            first_call(h, {.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
        EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
        EXPECT_EQ(issued, outside);
    }
}

TEST_F(KindTiming, the_slave_charges_no_blocks) {
    for (const Handler& h : kHandlers) {
        ctx.cpu = 1;
        first_call(h, {.combat = 1});
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u) << h.name;
        EXPECT_GT(ticks(), 0) << h.name;
    }
}

} // namespace
