// Numbers in block digits: the digit split through the program's division,
// both directions, leading zeros, narrow glyphs and counts out of range.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kCursor = 0x06078000;
constexpr u32 kTable = 0x06078040;

class BlockDigits : public StageControlTest {
  protected:
    // Digit glyphs all w x h, with digit d's width given in widths when set.
    void table(i32 w, i32 h, std::initializer_list<std::pair<u32, i32>> widths = {}) {
        for (u32 d = 0; d < 10; d++)
            put_words(kTable + 4 * d, {u16(w), u16(h)});
        for (auto [d, wd] : widths)
            put16(kTable + 4 * d, u32(wd));
    }
    void print(u32 first, u32 value, i32 n, u32 mask = 0) {
        ctx.r[4] = kCursor;
        ctx.r[5] = first;
        ctx.r[6] = kTable;
        ctx.r[7] = mask;
        mark_saved();
        ctx.macl = 0x5A5A5A5A;
        run_with(f_06036AA4, {value, u32(n)});
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x5A5A5A5Au);
        EXPECT_EQ(ctx.r[4], kCursor);
        EXPECT_EQ(ctx.r[6], kTable);
    }
    // The first code of digit d in a table of w x h glyphs from base 1.
    static u32 code_of(u32 d, u32 w, u32 h) { return 1 + d * w * h; }
};

TEST_F(BlockDigits, glyphs_stand_left_to_right_or_right_to_left) {
    table(2, 3);
    cursor_at(kCursor, 10, 5);
    print(1, 42, 2, 0xF000);
    const u32 four[] = {0xF019, 0xF01A, 0xF01B, 0xF01C, 0xF01D, 0xF01E};
    for (u32 k = 0; k < 6; k++) {
        EXPECT_EQ(cell(10 + i32(k % 2), 5 + i32(k / 2)), four[k]);
        EXPECT_EQ(cell(12 + i32(k % 2), 5 + i32(k / 2)), 0xF00D + k);
    }
    EXPECT_EQ(column_of(kCursor), 14);
    EXPECT_EQ(row_of(kCursor), 5);
    const std::vector<Division> split = {{42, 10, 0x06036B10}, {2, 1, 0x06036B10}};
    EXPECT_EQ(g_divisions, split);

    std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
    cursor_at(kCursor, 14, 5);
    print(1, 42, -2, 0xF000);
    EXPECT_EQ(cell(12, 5), 0xF00Du);
    EXPECT_EQ(cell(10, 5), 0xF019u);
    EXPECT_EQ(column_of(kCursor), 10);
}

TEST_F(BlockDigits, leading_zeros_counts_and_signs) {
    struct Case {
        const char* what;
        u32 first, value;
        i32 n;
        std::vector<u32> digits; // left to right
    };
    const Case cases[] = {
        {"0 suppressed", 0x8001, 0, 3, {0}},
        {"0 shown", 1, 0, 3, {0, 0, 0}},
        {"7 shown", 1, 7, 2, {0, 7}},
        {"7 suppressed", 0x8001, 7, 2, {7}},
        {"negative magnitude", 1, u32(-305), 3, {3, 0, 5}},
        {"high bits of r5 ignored", 0xFFFF0001, 305, 3, {3, 0, 5}},
        {"ten places", 1, 1234567890, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {"count 11", 1, 5, 11, {}},
        {"count -11", 1, 5, -11, {}},
        {"count 0", 1, 5, 0, {}},
        {"count 0 with the flag", 0x8001, 5, 0, {}},
    };
    table(1, 1);
    for (const Case& c : cases) {
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
        cursor_at(kCursor, 3, 2);
        print(c.first, c.value, c.n);
        for (size_t k = 0; k < c.digits.size(); k++)
            EXPECT_EQ(cell(3 + i32(k), 2), code_of(c.digits[k], 1, 1)) << c.what << " " << k;
        EXPECT_EQ(cell(3 + i32(c.digits.size()), 2), 0u) << c.what;
        EXPECT_EQ(column_of(kCursor), 3 + i32(c.digits.size())) << c.what;
    }
}

TEST_F(BlockDigits, narrow_glyphs_get_a_spare_column_left_to_right_only) {
    // Digit 1 narrow: its codes follow digit 0's four cells.
    table(2, 2, {{1, -1}});
    cursor_at(kCursor, 10, 4);
    print(1, 11, 2);
    EXPECT_EQ(cell(10, 4), 0u);
    EXPECT_EQ(cell(11, 4), 5u);
    EXPECT_EQ(cell(11, 5), 6u);
    EXPECT_EQ(cell(12, 4), 5u);
    EXPECT_EQ(cell(13, 4), 0u);
    EXPECT_EQ(column_of(kCursor), 14);

    std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
    cursor_at(kCursor, 14, 4);
    print(1, 11, -2);
    EXPECT_EQ(cell(13, 4), 5u);
    EXPECT_EQ(cell(12, 4), 5u);
    EXPECT_EQ(cell(14, 4), 0u);
    EXPECT_EQ(column_of(kCursor), 12);
}

TEST_F(BlockDigits, the_or_mask_is_ored_not_added) {
    table(1, 1);
    put16(kTable, 0x1E); // digit 0 spans codes 1 to 30, so digit 1 starts at 0x1F
    cursor_at(kCursor, 0, 0);
    print(1, 1, 1, 0x0010);
    EXPECT_EQ(cell(0, 0), 0x001Fu);
}

} // namespace
} // namespace stv_test
