// The ranking place figure: the figure's run and width, and where each layout
// puts the fixed or the table label.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

constexpr u32 kAt = 0x810;

class RankingPlace : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        // Label blocks of 2 x 1 cells: 0x7700 + 16n, + 1.
        for (u32 n = 0; n < 10; n++) {
            const u32 block = kTexts + 0x10 * n;
            put32(kPlaceLabels + 4 * n, block);
            put_words(block, {2, 1, u16(0x7700 + 16 * n), u16(0x7701 + 16 * n)});
        }
    }
    // Offset of the one cell in the layer holding c, or -1.
    static i32 where(u32 c) {
        i32 found = -1;
        for (u32 o = 0; o < kPlaneBytes; o += 2)
            if (cell(o) == c) found = found < 0 ? i32(o) : -2;
        return found;
    }
    static u32 count_written() {
        u32 n = 0;
        for (u32 o = 0; o < kPlaneBytes; o += 2)
            n += cell(o) != 0;
        return n;
    }
};

TEST_F(RankingPlace, figure_and_label_land_where_the_layout_flags_say) {
    struct Case {
        u32 place, flags, area;
        u32 figure_first;
        i32 figure_at, figure_width;
        i32 label_at; // fixed label's first cell 0x2620, or the table block's
        u32 label_entry;
    } cases[] = {
        {0, 0, 0, 0x229A, 0, 8, 16, 0},
        {8, 2, 1, 0x255A, 0, 8, 0x410, 8},
        {9, 0, 0, 0x25B2, -4, 10, 16, 0},
        {9, 0, 1, 0x25B2, -4, 10, 0x90, 9},
        {9, 1, 0, 0x25B2, 0, 10, 20, 0},
        {9, 1, 1, 0x25B2, 0, 10, 0x94, 9},
        {200, 3, 1, 0x25B2, 0, 10, 0x394 + 0x80, 9},
        {3, 6, 0, 0x229A + 88 * 3, 0, 8, 16 + 0x380, 0}, // bit 1 moves the label only
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.place * 16 + k.flags);
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
        put32(p_mnk::kTextLanguage, k.area);
        ctx.r[4] = kPlane + kAt;
        ctx.r[5] = k.place;
        ctx.r[6] = k.flags;
        ctx.macl = 0x3333;
        run(f_060231E0);
        EXPECT_EQ(ctx.macl, 0x3333u);
        const i32 w = k.figure_width;
        EXPECT_EQ(where(k.figure_first), i32(kAt) + k.figure_at);
        EXPECT_EQ(where(k.figure_first + u32(w) - 1), i32(kAt) + k.figure_at + 2 * (w - 1));
        EXPECT_EQ(where(k.figure_first + u32(w) * 11 - 1), i32(kAt) + k.figure_at + 2 * (w - 1) + 0x500);
        if (k.area == 0) {
            EXPECT_EQ(where(0x2620), i32(kAt) + k.label_at);
            EXPECT_EQ(where(0x262F), i32(kAt) + k.label_at + 6 + 0x180);
            EXPECT_EQ(count_written(), u32(w) * 11 + 16);
        } else {
            EXPECT_EQ(where(0x7700 + 16 * k.label_entry), i32(kAt) + k.label_at);
            EXPECT_EQ(count_written(), u32(w) * 11 + 2);
        }
    }
}

} // namespace
