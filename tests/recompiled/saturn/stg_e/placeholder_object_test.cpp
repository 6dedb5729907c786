// The placeholder object: freed on the frame after a plain spawn, left alone
// in any later state.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kSlot = 0x0607DEF8 + 5 * 192;

using PlaceholderTest = StgETest;

TEST_F(PlaceholderTest, only_a_slot_in_state_zero_is_freed) {
    struct Case {
        u8 state, kind_after;
    } const cases[] = {{0, 0}, {1, 0x31}, {2, 0x31}, {0xFF, 0x31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        for (u32 i = 0; i < 192; i += 4)
            put32(kSlot + i, 0x5A5A0000 + i);
        put_bytes(kSlot, {0x31, 0x00, c.state});
        put32(kSlot + 4, 0x060E3AFC);
        run(p_stg_e::f_060E3AFC, kSlot);
        EXPECT_EQ(get8(kSlot), c.kind_after);
        EXPECT_EQ(get8(kSlot + 2), c.state);
        EXPECT_EQ(get32(kSlot + 4), 0x060E3AFCu);
        for (u32 i = 8; i < 192; i += 4)
            ASSERT_EQ(get32(kSlot + i), 0x5A5A0000 + i) << i;
        EXPECT_EQ(ctx.r[4], kSlot);
    }
}

} // namespace
} // namespace stg_e_test
