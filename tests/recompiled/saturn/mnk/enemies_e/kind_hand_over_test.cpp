// The hand-over to the kind handler: the release, the shot pattern from bits
// 8-11, the kind handler from bits 0-3, kinds that select none, the idle
// phases, and the fixed charges of its first blocks.
#include "tests/recompiled/saturn/mnk/enemies_e/kind_fixture.h"

namespace {
using namespace kind_test;

class KindHandOver : public KindTest {
  protected:
    void SetUp() override {
        KindTest::SetUp();
        stand_in(kRelease, recorder<kRelease>);
    }
};

TEST_F(KindHandOver, fires_the_pattern_and_installs_the_kind_handler) {
    struct Case {
        // The pattern is (script_word >> 8) & 15 and the kind is script_word & 15: 0x8A37 gives
        // pattern 10 and kind 7. A kind of -1 marks words whose low nibble is above 8, which have
        // no table entry.
        u32 phase, script_word, pattern;
        int kind;
    } const cases[] = {
        {1, 0x0305, 3, 5}, {0, 0x0305, 3, 5},  {1, 0x0000, 0, 0},  {1, 0x0F08, 15, 8},
        {1, 0xF0F6, 0, 6}, {1, 0x8A37, 10, 7}, {1, 0x0109, 1, -1}, {1, 0xFF0F, 15, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script_word);
        log().clear();
        make_enemy(c.phase, c.script_word);
        // Bytes 1 and 3 start non-zero so that an installed handler shows its clearing of them,
        // while a kind without a handler shows byte 1 untouched.
        put_bytes(kEnemy + 1, {7});
        put_bytes(kEnemy + 3, {7});
        handle_enemy(f_0604C022);
        EXPECT_EQ(order(), (std::vector<u32>{kRelease, callee::kShotPattern}));
        EXPECT_EQ(log()[0].r4, kEnemy);
        EXPECT_EQ(log()[1].r4, kEnemy + 16);
        EXPECT_EQ(log()[1].r5, c.pattern);
        if (c.kind < 0) {
            EXPECT_EQ(get32(kEnemy + 4), 0x0604C022u) << "the slot keeps this handler";
            EXPECT_EQ(get8(kEnemy + 2), c.phase);
            EXPECT_EQ(get8(kEnemy + 1), 7u);
        } else {
            EXPECT_EQ(get32(kEnemy + 4), kKindTable[c.kind]);
            EXPECT_EQ(get8(kEnemy + 0), 1u);
            EXPECT_EQ(get8(kEnemy + 1), 0u);
            EXPECT_EQ(get8(kEnemy + 2), 1u);
            EXPECT_EQ(get8(kEnemy + 3), 0u);
        }
        EXPECT_EQ(get16(kEnemy + ks::kScriptWord), c.script_word);
    }
}

TEST_F(KindHandOver, phase_2_and_above_do_nothing) {
    for (const u32 phase : {2u, 3u, 0x80u}) {
        make_enemy(phase, 0x0305);
        const std::vector<u8> before = bytes(kEnemy, kObjectSlotSize);
        handle_enemy(f_0604C022);
        EXPECT_EQ(bytes(kEnemy, kObjectSlotSize), before);
    }
    EXPECT_TRUE(log().empty());
}

u32 g_units_at[2];
int g_seen;
void note_units(SH2Context& c) {
    // The first sample belongs to the release and the second to the shot pattern; the mask keeps
    // the index inside the two entries. Each unit of poll budget spent counts as 15 issue units,
    // added to those still pending.
    g_units_at[g_seen++ & 1] =
        u32(ostrel_timing::pending_issue_units) + 15 * u32(mnk_test::kBudget - c.poll_budget);
    rts(c);
}

TEST_F(KindHandOver, charges_its_fixed_units_at_entry_branch_and_after_the_release) {
    set({.combat = 1});
    stand_in(kRelease, note_units);
    stand_in(callee::kShotPattern, note_units);
    g_seen = 0;
    make_enemy(1, 0x0000);
    handle_enemy(f_0604C022);
    EXPECT_EQ(g_units_at[0], 17u + 3u) << "entry, then the fall-through of the phase test";
    EXPECT_EQ(g_units_at[1], 17u + 3u + 14u + 6u) << "the shift run in its two charges";

    set({.combat = 1});
    // Charges are measured against kBudget, so the budget must be full again or the earlier run
    // would be counted too.
    ctx.poll_budget = mnk_test::kBudget;
    make_enemy(2, 0x0000);
    handle_enemy(f_0604C022);
    EXPECT_EQ(units(), 17u + 4u) << "entry, then the taken branch";

    set({});
    ctx.poll_budget = mnk_test::kBudget;
    make_enemy(2, 0x0000);
    handle_enemy(f_0604C022);
    EXPECT_EQ(units(), 0u) << "nothing outside combat";
}

} // namespace
