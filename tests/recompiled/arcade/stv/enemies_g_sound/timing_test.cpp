// What the family's routines charge: a poll tick at each call and at each
// loop repeat off combat; in combat on the master no tick of their own, only
// the estimate of their words.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

constexpr u32 kDmaState = 0x0605ECEE, kDmaStart = 0x0605EBCE, kDmaReset = 0x0605EB8C;
inline std::deque<u32> g_dma_answers;

class Timing : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        g_dma_answers.clear();
        stand_in(kDmaState, answer<kDmaState, &g_dma_answers, 0>);
        stand_in(kDmaStart, logging<kDmaStart>);
        stand_in(kDmaReset, logging<kDmaReset>);
        put32(0x0608DF08, 0x060F0400);
    }
};

TEST_F(Timing, TicksAtCallsAndRepeatsOffCombatAndNoneInCombat) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, r5, r6;
        std::vector<u32> dma;
        i32 ticks;
    };
    const Case cases[] = {
        {"colour offset (leaf)", f_0604A348, 0x13F, 0, 0, {}, 0},
        {"count of five slots", f_0604B006, 0xC5, 208, 5, {}, 4},
        {"item copy waiting twice", f_0604A2DE, 3, 0x800, 0, {2, 1, 0}, 7},
        {"exit handler", f_060484EE, kEnemy, 0, 0, {}, 3},
    };
    for (const stv_test::Flags& f : {stv_test::Flags{0, 0}, stv_test::Flags{1, 0}, stv_test::Flags{1, 1}}) {
        for (const Case& c : cases) {
            SetUp();
            set(f);
            put8(kEnemy + 2, 1);
            g_dma_answers.assign(c.dma.begin(), c.dma.end());
            ctx.poll_budget = stv_test::kBudget;
            ctx.r[4] = c.r4;
            ctx.r[5] = c.r5;
            ctx.r[6] = c.r6;
            run(c.fn);
            if (!f.combat)
                EXPECT_EQ(ticks(), c.ticks) << c.name;
            else if (!f.fast)
                EXPECT_TRUE(only_the_estimate()) << c.name;
            else  // each fast poll counts a unit, which with the estimate's may make a tick
                EXPECT_LE(15 * u32(ticks()), estimated() + u32(c.ticks)) << c.name << " fast";
        }
    }
}

} // namespace
} // namespace family_test
