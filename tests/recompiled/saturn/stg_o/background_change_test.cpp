// The later background set-up of stage 3: reduction off, the second cycle
// patterns, one more plane opened, NBG2's priority lowered, and the last of
// these as a tail call returning straight to the event script's runner.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kOpenPlane = 0x06024EE0;
constexpr u32 kZoomControl = 0x060D8664;
constexpr u32 kCycleImage = 0x060D85DC;
constexpr u32 kSecondCycles = 0x060E8C8C;
constexpr u32 kPriorityNbg23 = 0x060D94B6; // high byte NBG3, low byte NBG2
constexpr u32 kLinkedEntries = 0x060C970C;
constexpr u32 kEntrySize = 0x140;
using OpenPlane = Answer<kOpenPlane>;

class BackgroundChangeTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        put16(kZoomControl, 0x0303);
        for (u32 i = 0; i < 8; i++) {
            put16(kCycleImage + 2 * i, 0xEEEE);
            put16(kSecondCycles + 2 * i, 0x1230 + i);
        }
        put16(kPriorityNbg23, 0x0503);
    }
    void expect_changed() {
        EXPECT_EQ(get16(kZoomControl), 0u);
        for (u32 i = 0; i < 8; i++)
            EXPECT_EQ(get16(kCycleImage + 2 * i), 0x1230 + i) << i;
        EXPECT_EQ(get16(kPriorityNbg23), 0x0502u);
    }
};

TEST_F(BackgroundChangeTest, switches_the_registers_and_opens_the_later_plane) {
    stand_in(kOpenPlane, OpenPlane::fn);
    OpenPlane::value() = 0xFFFFFFFF;
    ctx.r[4] = 0x55; // the command's word, ignored
    run_handler(p_stg_o::f_060E046C, 0x55);
    expect_changed();
    const std::vector<Call> want{{kOpenPlane, 0x060E8E0C, 0x060EE6DC, 0, 0xFFFFFFFF, kReturn}};
    EXPECT_EQ(log(), want);
}

TEST_F(BackgroundChangeTest, with_every_plane_in_use_opens_nothing_and_still_switches) {
    for (u32 e = 0; e < 5; e++)
        put16(kLinkedEntries + e * kEntrySize, 0x8000 | e);
    std::vector<u8> before(5 * kEntrySize);
    for (u32 i = 0; i < before.size(); i++)
        before[i] = u8(get8(kLinkedEntries + i));
    run_handler(p_stg_o::f_060E046C);
    expect_changed();
    for (u32 i = 0; i < before.size(); i++)
        ASSERT_EQ(get8(kLinkedEntries + i), before[i]) << i;
}

} // namespace
} // namespace stg_o_test
