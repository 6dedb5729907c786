// Large eight-digit numbers: the clamp, the blank leading zeros, and the digit
// runs of both sizes.
#include <algorithm>

#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

// A byte offset into the plane: cells take 2 bytes and rows lie 0x80 bytes apart, so 0x404 is row
// 8, column 2.
constexpr u32 kAt = 0x404;

class LargeNumbers : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        formatted_print();
    }
    // The digits shown at the eight positions, '-' for a blank position; a
    // position must be wholly one digit's run or wholly blank.
    static std::string shown(u32 width, u32 height, u32 first) {
        std::string s;
        for (u32 i = 0; i < 8; i++) {
            const u32 at = kAt + 2 * width * i;
            const u32 c = cell(at);
            const bool blank = c == 0xCA00;
            // The run of digit d starts width * height * d cells after first, so the top left cell
            // alone gives d: 0x51EA - 0x51C0 is 42, and 42 / 6 is 7. The loops then check the rest
            // of the rectangle against that d. A cell that does not start a run leaves a remainder
            // and fails at once. For a blank position d is computed but not used.
            const u32 d = (c - first) / (width * height);
            for (u32 y = 0; y < height; y++)
                for (u32 x = 0; x < width; x++) {
                    const u32 want = blank ? 0xCA00 : first + width * height * d + width * y + x;
                    if (cell(at + 0x80 * y + 2 * x) != want) return "bad position " + std::to_string(i);
                }
            s += blank ? '-' : char('0' + d);
        }
        return s;
    }
};

TEST_F(LargeNumbers, leading_zeros_are_blank_and_big_values_clamp) {
    struct Case {
        u32 n;
        const char* want;
    } cases[] = {
        {0, "-------0"},        {12345, "---12345"},     {100000, "--100000"},     {7, "-------7"},
        {99999999, "99999999"}, {100000000, "99999999"}, {0xFFFFFFFF, "99999999"}, {10203, "---10203"},
    };
    for (const Case& k : cases) {
        struct Shape {
            SH2Fn fn;
            u32 w, h, first;
        };
        for (const auto& [fn, w, h, first] :
             {Shape{f_06022DBE, 2, 3, 0x51C0}, Shape{f_06022FD4, 3, 4, 0x1200}}) {
            clear_calls();
            // A zero cell is neither the blank nor the start of a run in either size, so a
            // position left unwritten fails instead of passing with the cells of the previous
            // number.
            std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
            ctx.r[4] = kPlane + kAt;
            ctx.r[5] = k.n;
            run(fn);
            EXPECT_EQ(shown(w, h, first), k.want) << k.n << " in " << w << "x" << h;
            // This has to stop the test on failure, because the next lines index g_prints[0].
            ASSERT_EQ(g_prints.size(), 1u);
            EXPECT_EQ(g_prints[0].format, kLargeNumberFormat);
            // The value is already clamped when it reaches the print, and it is compared unsigned:
            // 0xFFFFFFFF becomes 99999999 and is not taken as -1.
            EXPECT_EQ(g_prints[0].value, std::min(k.n, 99999999u));
        }
    }
}

TEST_F(LargeNumbers, digit_runs_fill_their_rectangles_row_by_row) {
    ctx.r[4] = kPlane + kAt;
    ctx.r[5] = 7;
    run(f_06022DBE);
    // The last of eight positions, each 4 bytes wide. The cell at a + 0x102 is row 2, column 1,
    // which is 2 * 2 + 1 = 5 cells into the run: 0x51EA + 5 = 0x51EF.
    const u32 a = kAt + 4 * 7;
    EXPECT_EQ(cell(a), 0x51EAu);
    EXPECT_EQ(cell(a + 2), 0x51EBu);
    EXPECT_EQ(cell(a + 0x80), 0x51ECu);
    EXPECT_EQ(cell(a + 0x102), 0x51EFu);
    ctx.r[4] = kPlane + kAt;
    ctx.r[5] = 1;
    run(f_06022FD4);
    // Positions are 6 bytes wide here and a run has 12 cells, so digit 1 starts at 0x120C. Row 3,
    // column 2 is 3 * 3 + 2 = 11 cells further, 0x1217.
    const u32 b = kAt + 6 * 7;
    EXPECT_EQ(cell(b), 0x120Cu);
    EXPECT_EQ(cell(b + 4), 0x120Eu);
    EXPECT_EQ(cell(b + 0x80), 0x120Fu);
    EXPECT_EQ(cell(b + 0x184), 0x1217u);
    EXPECT_EQ(cell(b + 6), 0u) << "the area ends with the last digit";
}

} // namespace
