// The sprite palette loader: two loads of 64 colours, upper half first, then
// the byte it was started with cleared; the count between the loads costs
// branch polls only.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kLoad = 0x0605AFAC;
constexpr u32 kSlot = slot_at(20);

// The byte at the slot as each load found it.
std::vector<u32> g_kind_at_load;
void load_stand_in(SH2Context& ctx) {
    g_kind_at_load.push_back(get8(kSlot));
    recorder<kLoad>(ctx);
}

class SpritePalette : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        g_kind_at_load.clear();
        stand_in(kLoad, load_stand_in);
        g_answers[kLoad] = 64;
        put8(kSlot, 7);
        put8(kSlot + 1, 0x5A);
    }
};

TEST_F(SpritePalette, loads_the_upper_half_first_and_clears_the_byte_after_both) {
    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE(run);
        g_calls.clear();
        g_kind_at_load.clear();
        put8(kSlot, 7);
        handler(p_arcade_5::f_060E5AB8, kSlot);
        EXPECT_EQ(g_calls, (std::vector<Call>{{kLoad, 0x100, 0x380, 64, 0x060F1124, 0x060E5ACA},
                                              {kLoad, 0x100, 0x340, 64, 0x060F10A4, 0x060E5AE2}}));
        EXPECT_EQ(g_kind_at_load, (std::vector<u32>{7, 7})) << "cleared only after both loads";
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kSlot + 1), 0x5Au) << "one byte only";
        EXPECT_EQ(ctx.r[0], 64u);
        EXPECT_EQ(ctx.r[2], 0u);
        EXPECT_EQ(ctx.r[3], kSlot);
        EXPECT_EQ(ctx.pr, kReturn);
    }
}

TEST_F(SpritePalette, the_count_between_the_loads_polls_at_its_four_branches_back) {
    struct Case {
        bool fast;
        i32 ticks;
        u32 pending;
    } cases[] = {{false, 6, 0}, {true, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fast);
        SetUp();
        set({.combat = false, .fast = c.fast});
        handler(p_arcade_5::f_060E5AB8, kSlot);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending);
        TearDown();
    }
}

} // namespace
