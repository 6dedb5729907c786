// The stage 2 overlay's record: the image it stands for and the handlers
// that the object table runner reaches through it.
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

// Compares the overlay's module record with fixed values, then looks up handler addresses and
// expects the matching recompiled functions. Code that reaches a handler by its address depends on
// this mapping, so a moved or unregistered function shows up here.
TEST_F(StgATest, record_names_the_stage_2_image_and_its_handlers) {
    EXPECT_STREQ(p_stg_a::module.name, "STG_A");
    EXPECT_EQ(p_stg_a::module.base, 0x060E0000u);
    EXPECT_EQ(p_stg_a::module.size, 0x91A8u);
    EXPECT_EQ(p_stg_a::module.crc, 0x4A932D6Du);
    EXPECT_EQ(p_stg_a::module.kind, u32(kModuleOverlay));
    EXPECT_EQ(sh2_module_family(&p_stg_a::module), ModuleFamily::SaturnOverlay);
    struct Entry {
        u32 address;
        SH2Fn fn;
    } const entries[] = {
        {0x060E1D24, p_stg_a::f_060E1D24}, {0x060E1DD0, p_stg_a::f_060E1DD0},
        {0x060E1E9E, p_stg_a::f_060E1E9E}, {0x060E230E, p_stg_a::f_060E230E},
        {0x060E236E, p_stg_a::f_060E236E}, {0x060E2408, p_stg_a::f_060E2408},
        {0x060E24B2, p_stg_a::f_060E24B2}, {0x060E2508, p_stg_a::f_060E2508},
        {0x060E33D4, p_stg_a::f_060E33D4}, {0x060E35F8, p_stg_a::f_060E35F8},
        {0x060E3AA0, p_stg_a::f_060E3AA0}, {0x060E3C18, p_stg_a::f_060E3C18},
        {0x060E3DE4, p_stg_a::f_060E3DE4},
    };
    // The lookup must return the very same function pointer. The address is printed in hex on
    // failure, so the broken row can be found in the table.
    for (const Entry& e : entries)
        EXPECT_EQ(sh2_lookup(e.address), e.fn) << std::hex << e.address;
}

} // namespace
} // namespace stg_a_test
