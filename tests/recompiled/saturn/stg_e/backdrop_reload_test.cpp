// The backdrop picture put back: both items of the pair streamed in order,
// then exactly the first 512 bytes of VRAM cleared by the real word fill,
// whatever the items put there.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kStreamItem = 0x0601176C;
constexpr u32 kVram = 0x25E00000;

using BackdropTest = StgETest;

// An item streamed into the start of VRAM, over and past the cleared range.
void stream_over_the_start(SH2Context& c) {
    log().push_back({kStreamItem, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    for (u32 at = kVram; at < kVram + 0x400; at += 2)
        st16(at, 0xBEEF);
    rts(c);
}

TEST_F(BackdropTest, streams_the_pair_then_clears_the_first_256_words) {
    stand_in(kStreamItem, stream_over_the_start);
    st16(kVram + 0x7FE, 0x1234);
    run(p_stg_e::f_060E7B0E, 0);
    ASSERT_EQ(addresses(), (std::vector<u32>{kStreamItem, kStreamItem}));
    EXPECT_EQ(log()[0].r4, 0x00200010u);
    EXPECT_EQ(log()[1].r4, 0x00200018u);
    for (u32 at = kVram; at < kVram + 0x200; at += 2)
        ASSERT_EQ(ld16(at), 0u) << std::hex << at;
    EXPECT_EQ(ld16(kVram + 0x200), 0xBEEFu);
    EXPECT_EQ(ld16(kVram + 0x3FE), 0xBEEFu);
    EXPECT_EQ(ld16(kVram + 0x7FE), 0x1234u);
}

TEST_F(BackdropTest, the_fill_is_its_last_call_with_the_caller_s_return) {
    record<kStreamItem>();
    record<0x06011678>();
    run(p_stg_e::f_060E7B0E, 0);
    ASSERT_EQ(addresses(), (std::vector<u32>{kStreamItem, kStreamItem, 0x06011678}));
    const Call& fill = log()[2];
    EXPECT_EQ(fill.r4, kVram);
    EXPECT_EQ(fill.r5, 256u);
    EXPECT_EQ(fill.r6, 0u);
}

} // namespace
} // namespace stg_e_test
