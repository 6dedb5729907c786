// The mode-4 screen's set-up: the calls of both screen-value paths, the
// scroll-screen entries and their fields, the work area, the camera and
// the product formed by the run-time library, and the state it leaves.
#include "tests/recompiled/saturn/stg_e/mode4_screen_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kEntry0 = 0x060C970C, kEntry1 = kEntry0 + 0x140, kEntry2 = kEntry1 + 0x140;

class SetupTest : public Mode4Test {
  protected:
    void SetUp() override {
        Mode4Test::SetUp();
        // These two longs are expected to be copied from entry 0 into the work area at 0x060EFAD0
        // and 0x060EFAD4.
        put32(kEntry0 + 24, 0x00340000);
        put32(kEntry0 + 28, 0x00560000);
        // A marker in a field that the set-up fills for entries 0 and 1 but must leave alone for
        // entry 2.
        put32(kEntry2 + 0xE4, 0x12345678);
        // The bytes run from 1 to 72, all different and none zero, so a copy that is shifted, cut
        // short or missing shows up.
        for (u32 i = 0; i < 72; i++)
            put_bytes(0x060E98EC + i, {u8(i + 1)});
        put32(0x060F0C04, 0x0A0A0A0A);
        put32(0x060F0C08, 0x0B0B0B0B);
        // Work-area longs start with values other than the expected ones: the count must go from 7
        // to -3, while the leave counter must keep its 33.
        put32(kCount, 7);
        put32(kLeave, 33);
        put32(0x06090118, 17);
    }
};

// Each path is checked both ways: the calls it must make, and the calls of the other path that it
// must not make. Both paths end in state 1 without running the objects, so the set-up turn draws
// nothing.
TEST_F(SetupTest, the_screen_value_chooses_its_graphics_and_palettes) {
    struct Case {
        u32 screen_value;
        std::vector<u32> only; // calls made on this path alone
        std::vector<u32> never;
    } const cases[] = {
        {1, {0x06011A38, 0x0603BF6E}, {0x06012D24, 0x06039E68}},
        {0, {0x06012D24, 0x06039E68}, {0x06011A38, 0x0603BF6E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen_value);
        // The log is shared by both cases, so without this the second would still see the first
        // path's calls and fail its never list.
        log().clear();
        put32(kScreenValue, c.screen_value);
        screen(0, 1);
        for (u32 a : c.only)
            EXPECT_GT(count(a), 0u) << std::hex << a;
        for (u32 a : c.never)
            EXPECT_EQ(count(a), 0u) << std::hex << a;
        if (c.screen_value != 0) {
            const auto palettes = calls_to(0x0603BF6E);
            ASSERT_EQ(palettes.size(), 2u);
            EXPECT_EQ((std::vector<u32>{palettes[0].r4, palettes[0].r5, palettes[1].r4, palettes[1].r5}),
                      (std::vector<u32>{0x6E0, 0, 0x630, 3}));
            EXPECT_EQ(calls_to(0x06011A38).at(0).r4, 128u);
        } else {
            EXPECT_EQ(calls_to(0x06039E68).at(0).r4, 42u);
        }
        EXPECT_EQ(get8(kSubMode), 1u);
        EXPECT_EQ(count(kRunObjects), 0u);
        put_bytes(kSubMode, {0});
    }
}

TEST_F(SetupTest, opens_its_entries_in_order_and_writes_their_fields) {
    screen(0, 1);
    const auto opens = calls_to(kOpenEntry);
    ASSERT_EQ(opens.size(), 4u);
    const std::vector<std::vector<u32>> expected{{0x060E9AE8, 0x060F1A90, 0, 3},
                                                 {0x060E99D0, 0x060F18A4, 0, 0},
                                                 {0x060E9A5C, 0x060F1948, 0, 1},
                                                 {0x060E9944, 0x060F19EC, 0, 2}};
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ((std::vector<u32>{opens[i].r4, opens[i].r5, opens[i].r6, opens[i].r7}), expected[i]);
    EXPECT_EQ(get32(0x060EFAC8), kEntry0);
    EXPECT_EQ(get32(0x060EFACC), kEntry1);
    EXPECT_EQ(get32(0x060EFAD0), 0x00340000u);
    EXPECT_EQ(get32(0x060EFAD4), 0x00560000u);
    // As signed longs these are -0x100000 for entry 0 and -0x1000000 for entry 2, with entry 1 at
    // zero.
    EXPECT_EQ(get32(kEntry0 + 32), 0xFFF00000u);
    EXPECT_EQ(get32(kEntry1 + 32), 0u);
    EXPECT_EQ(get32(kEntry2 + 32), 0xFF000000u);
    EXPECT_EQ(get32(kEntry0 + 0xE4), 0x060F0E2Cu);
    EXPECT_EQ(get32(kEntry1 + 0xE4), 0x060F0FC0u);
    EXPECT_EQ(get32(kEntry2 + 0xE4), 0x12345678u);
}

// Compares memory after one set-up turn with fixed values, including longs that must come through
// unchanged, such as the screen size 352 by 224 planted by the fixture.
TEST_F(SetupTest, leaves_the_work_area_camera_and_video_images_set) {
    screen(0, 1);
    struct Long {
        u32 address, value;
    } const longs[] = {
        {0x0608FFC0, 352},
        {0x0608FFC4, 224},
        {0x06090118, 16},
        {0x060900E0, 0},
        {0x060900E8, 0x01000000},
        {0x060900F4, 0x01000000},
        {0x060900D4, 0x8000},
        {0x060900D8, 0x8000},
        {0x060900DC, 0x00010000},
        {0x060D1D5C, 0x0A0A0A0A},
        {0x060D1D60, 0x0B0B0B0B},
        {0x060D1D64, 0},
        {0x060D8674, 0x25E6FFFC},
        {0x060D8678, 0x25E6FFFE},
        {kCount, 0xFFFFFFFD},
        {kFrames, 0},
        {kInputMode, 1},
        {kCues, 0},
        {kFlags, 0},
        {kFrameCounter, 0},
        {kLeave, 33},
        {0x060EFAC0, 0},
        {0x060EFAC4, 0},
    };
    for (const Long& l : longs)
        EXPECT_EQ(get32(l.address), l.value) << std::hex << l.address;
    for (u32 i = 0; i < 72; i++)
        EXPECT_EQ(get8(0x060D85F4 + i), i + 1);
    EXPECT_EQ(get16(0x060D8664), 1u);
    EXPECT_EQ(get16(0x0607ADAC), 1u);
    EXPECT_EQ(get8(0x060C553C), 0xFFu);
    // The low halves are the last column and row of the screen: 352 - 1 = 0x15F and 224 - 1 =
    // 0xDF. The high half is 1 in both.
    const Call erase = calls_to(0x0605BAC2).at(0);
    EXPECT_EQ((std::vector<u32>{erase.r7, erase.extra}), (std::vector<u32>{0x0001015F, 0x000100DF}));
    EXPECT_EQ(count(0x0605E920), 9u);
    EXPECT_EQ(calls_to(0x0605E920).at(0).r4, 0x900u);
    // Index 8 is the last of the nine calls counted above.
    EXPECT_EQ(calls_to(0x0605E920).at(8).r5, 0u);
    const Call runner = calls_to(0x06007C38).at(0);
    EXPECT_EQ((std::vector<u32>{runner.r4, runner.r5, runner.r6}), (std::vector<u32>{0x06024D34, 0, 7}));
    // Index 1 picks the second call to this address; the first is not checked here.
    EXPECT_EQ(calls_to(0x060121FC).at(1).r5, 0x25F00000u);
    EXPECT_EQ(count(kFrameWait), 3u); // two in the set-up, one in the loop tail
}

} // namespace
} // namespace stg_e_test
