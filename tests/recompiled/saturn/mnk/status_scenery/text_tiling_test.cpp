// The tiled text layer and the ratio line's three outcomes.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

class TextTiling : public StatusTest {};

TEST_F(TextTiling, tiling_repeats_the_4x4_picture_over_the_whole_layer) {
    run(f_06023464);
    // A row is 0x80 bytes of halfword cells, so the picture repeats every four cells both ways.
    // Cell x = 5, y = 6 must hold 0xCA10 + 4 * 2 + 1 = 0xCA19.
    for (u32 y = 0; y < 64; y++)
        for (u32 x = 0; x < 64; x++)
            ASSERT_EQ(cell(0x80 * y + 2 * x), 0xCA10 + 4 * (y % 4) + x % 4) << y << "," << x;
    // The halfword just behind the layer must stay zero, which catches a fill that runs one cell
    // too far.
    EXPECT_EQ(get16(kPlane + kPlaneBytes), 0u);
}

TEST_F(TextTiling, ratio_line_prints_the_truncated_percentage_or_the_fixed_text) {
    formatted_print();
    divisions();
    struct Case {
        // Two of three gives 200 / 3 = 66, cut and not rounded. The case of -2 of -1 gives 200
        // only with a signed division.
        i32 total, count;
        const char* want; // nullptr: nothing printed
    } cases[] = {
        {0, 0, nullptr}, {0, 1, "FIXED"}, {3, 2, "66"},       {7, 7, "100"},
        {5, 6, "FIXED"}, {-1, -2, "200"}, {50000000, 1, "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.total);
        clear_calls();
        // Wiped for each case, or text_at could read what an earlier case printed.
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
        put32(kEnemiesAppeared, u32(k.total));
        put32(kEnemiesDestroyed, u32(k.count));
        ctx.macl = 0x4242;
        run(f_0602361E);
        EXPECT_EQ(ctx.macl, 0x4242u);
        const auto prints = g_prints;
        if (!k.want) {
            EXPECT_TRUE(prints.empty());
            continue;
        }
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_EQ(prints[0].format, std::string(k.want) == "FIXED" ? kRatioFixedText : kRatioFormat);
        EXPECT_EQ(text_at(0x514), k.want);
    }
}

} // namespace
