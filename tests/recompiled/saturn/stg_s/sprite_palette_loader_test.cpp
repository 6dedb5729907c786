// The palette loader: both palettes, the second one first, then the slot is
// free whatever its phase.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kColourLoad = 0x0605E750;

class PaletteLoaderTest : public StgSTest {};

TEST_F(PaletteLoaderTest, loads_both_palettes_and_frees_the_slot) {
    for (const u8 phase : {u8(0), u8(1), u8(0xFF)}) {
        log().clear();
        record<kColourLoad>();
        put_bytes(kSlot, {0x33, 0, phase});
        run(p_stg_s::f_060E5B78);
        const std::vector<Call> expected{{kColourLoad, 0x100, 0x380, 64, 0x060F1264, kSlot},
                                         {kColourLoad, 0x100, 0x340, 64, 0x060F11E4, kSlot}};
        EXPECT_EQ(log(), expected) << int(phase);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kSlot + 2), phase);
    }
}

} // namespace
} // namespace stg_s_test
