// The stage 5 overlay's record: what the runtime identifies it by, and that
// its routine table holds each translated routine once, in address order,
// with its instruction count.
#include <cstring>

#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

using ModuleTest = StgSTest;

TEST_F(ModuleTest, record_names_the_stage_5_image) {
    const SH2Module* m = sh2_module("STG_S");
    // The lookup must return the record itself, not an equal copy. An assertion is used because m
    // is dereferenced straight after.
    ASSERT_EQ(m, &p_stg_s::module);
    EXPECT_EQ(m->base, 0x060E0000u);
    EXPECT_EQ(m->size, 0x11480u);
    EXPECT_EQ(m->crc, 0x02ACB667u);
    EXPECT_EQ(m->kind, u32(kModuleOverlay));
    EXPECT_EQ(sh2_module_family(m), ModuleFamily::SaturnOverlay);
}

TEST_F(ModuleTest, routines_in_address_order_with_their_sizes) {
    const std::pair<u32, u16> expected[] = {
        {0x060E0000, 57},  {0x060E0072, 93},  {0x060E015A, 52},  {0x060E01C2, 26},  {0x060E0224, 364},
        {0x060E0660, 227}, {0x060E0878, 63},  {0x060E08F6, 18},  {0x060E091A, 20},  {0x060E0966, 125},
        {0x060E0AA0, 302}, {0x060E0D5E, 621}, {0x060E1358, 24},  {0x060E1388, 366}, {0x060E16DA, 203},
        {0x060E18EA, 406}, {0x060E1C9E, 184}, {0x060E1E3E, 239}, {0x060E208E, 167}, {0x060E2268, 90},
        {0x060E231C, 31},  {0x060E239C, 31},  {0x060E23DA, 31},  {0x060E2418, 31},  {0x060E2456, 16},
        {0x060E2476, 16},  {0x060E2496, 16},
    };
    const SH2Module& m = p_stg_s::module;
    // The strict comparison rejects a repeated address as well as a misplaced one.
    for (u32 k = 1; k < m.nfuncs; k++)
        EXPECT_LT(m.funcs[k - 1].address, m.funcs[k].address);
    // The list is looked up by address, not by index, so entries it leaves out do not fail here.
    // The progress word table at 0x060EE168 is one of them: it is in the routine table but not in
    // this list.
    for (auto [address, size] : expected) {
        bool found = false;
        for (u32 k = 0; k < m.nfuncs; k++)
            if (m.funcs[k].address == address) {
                found = true;
                EXPECT_EQ(m.sizes[k], size) << std::hex << address;
            }
        // Without this check an address missing from the table would pass, because the size
        // comparison would never run.
        EXPECT_TRUE(found) << std::hex << address;
    }
}

TEST_F(ModuleTest, a_routine_sets_its_own_ran_flag) {
    const SH2Module& m = p_stg_s::module;
    u32 k = 0;
    while (k < m.nfuncs && m.funcs[k].address != 0x060E08F6)
        k++;
    ASSERT_LT(k, m.nfuncs);
    // The flag lives in the shared module record, so it is cleared first; otherwise a 1 left by an
    // earlier run would satisfy the check.
    m.ran[k] = 0;
    run(p_stg_s::f_060E08F6, 0x060BF44C);
    EXPECT_EQ(m.ran[k], 1u);
}

} // namespace
} // namespace stg_s_test
