// The stage 7 overlay's record: what the runtime identifies it by, and that
// its routine table holds each translated routine once, in address order,
// with its instruction count.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

using ModuleTest = StgETest;

// Reads the overlay's record and its routine table as plain data, then runs two small routines to
// see the ran flag and the tick count. The table's address, size and ran arrays share one index,
// so a routine found by its address leads to its size and its flag.
TEST_F(ModuleTest, record_names_the_stage_7_image) {
    const SH2Module* m = sh2_module("STG_E");
    ASSERT_EQ(m, &p_stg_e::module);
    EXPECT_EQ(m->base, 0x060E0000u);
    EXPECT_EQ(m->size, 0x11EB1u);
    EXPECT_EQ(m->crc, 0x5C946609u);
    EXPECT_EQ(m->kind, u32(kModuleOverlay));
    EXPECT_EQ(sh2_module_family(m), ModuleFamily::SaturnOverlay);
}

TEST_F(ModuleTest, routines_in_address_order_with_their_sizes) {
    const std::pair<u32, u16> expected[] = {
        {0x060E129E, 40},  {0x060E12E6, 37},  {0x060E13E2, 6},   {0x060E13EE, 160}, {0x060E156C, 128},
        {0x060E1700, 369}, {0x060E1A58, 124}, {0x060E1B82, 246}, {0x060E1DA0, 393}, {0x060E2D50, 595},
        {0x060E32C2, 6},   {0x060E32DC, 6},   {0x060E32E8, 7},
    };
    const SH2Module& m = p_stg_e::module;
    // Strictly rising addresses also rule out a routine listed twice; the loop after this one
    // checks the sizes of some of them.
    for (u32 k = 1; k < m.nfuncs; k++)
        EXPECT_LT(m.funcs[k - 1].address, m.funcs[k].address);
    for (auto [address, size] : expected) {
        bool found = false;
        for (u32 k = 0; k < m.nfuncs; k++)
            if (m.funcs[k].address == address) {
                found = true;
                EXPECT_EQ(m.sizes[k], size) << std::hex << address;
            }
        EXPECT_TRUE(found) << std::hex << address;
    }
}

TEST_F(ModuleTest, a_routine_sets_its_own_ran_flag) {
    const SH2Module& m = p_stg_e::module;
    u32 k = 0;
    while (k < m.nfuncs && m.funcs[k].address != 0x060E13E2)
        k++;
    ASSERT_LT(k, m.nfuncs);
    // Cleared first, so that the 1 read back comes from the run below.
    m.ran[k] = 0;
    run(p_stg_e::f_060E13E2, 0);
    EXPECT_EQ(m.ran[k], 1u);
}

TEST_F(ModuleTest, outside_combat_a_leaf_charges_nothing) {
    run(p_stg_e::f_060E32C2, 1);
    EXPECT_EQ(ticks(), 0);
}

} // namespace
} // namespace stg_e_test
