// The routine table's last entries: a call computed from SR that reaches no
// routine, so the run ends there, with nothing stored by the later entries.
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

TEST_F(CdLayerTest, the_table_tail_entries_end_the_run_at_their_computed_call) {
    for (u32 address : {0x0606CC24u, 0x0606CC28u, 0x0606CC2Cu}) {
        ctx.i = 15;
        ctx.t = 1;
        EXPECT_DEATH(run(address), "call to 0606CD27, not an entry of an active module")
            << std::hex << address;
    }
}

TEST_F(CdLayerTest, the_later_table_tail_entries_store_nothing_before_their_call) {
    static std::vector<u32> stores;
    stores.clear();
    sh2_set_watch(0, 0xFFFFFFFF);
    g_sh2_watch_report = [](u32 a, u32, int, const void*) { stores.push_back(a); };
    static u32 reached;
    reached = 0;
    RoutineOverride target(0x0606CC36, [](SH2Context& c) {
        reached = c.pr;
        rts(c);
    });
    for (u32 address : {0x0606CC28u, 0x0606CC2Cu}) {
        reached = 0;
        ctx.pr = mnk_test::kReturn;
        ostrel_call(ctx, address);
        EXPECT_EQ(reached, 0x0606CC38u) << std::hex << address;
        EXPECT_TRUE(stores.empty()) << std::hex << address;
    }
    sh2_set_watch(0, 0);
}

} // namespace
} // namespace cd_layer_test
