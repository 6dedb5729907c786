#include "recompiled/saturn/mnk/stage_events/script_message.h"
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace stage_events_test {
namespace {

constexpr u32 kString = 0x06052000;

std::vector<std::array<u32, 4>>& copies() {
    static std::vector<std::array<u32, 4>> v;
    return v;
}
void colour_copy(SH2Context& c) {
    copies().push_back({c.r[4], c.r[5], c.r[6], c.r[7]});
    rts(c);
}

class PlaneStringsTest : public TextLayerTest {
  protected:
    void SetUp() override {
        TextLayerTest::SetUp();
        copies().clear();
        stand_in(script_callee::kColourCopy, colour_copy);
    }
    // The bytes must include their closing 0.
    void string(i32 column, i32 row, u32 base, std::initializer_list<u8> bytes) {
        put_bytes(kString, bytes);
        ctx.r[4] = u32(column);
        ctx.r[5] = u32(row);
        ctx.r[6] = base;
        ctx.r[7] = kString;
        run(f_0603C278);
    }
};

TEST_F(PlaneStringsTest, strings_write_a_cell_a_byte_without_wrapping) {
    string(10, 3, 0xEC00, {0});
    EXPECT_EQ(written(), 0u);
    string(10, 3, 0xEC00, {0x41, 0x42, 0});
    // 404 is 2 * (3 * 64 + 10): 64 cells a row, two bytes a cell.
    EXPECT_EQ(get16(kPlane + 404), 0xEC41u);
    EXPECT_EQ(get16(kPlane + 406), 0xEC42u);
    EXPECT_EQ(written(), 2u);
    string(1, 5, 0xEC00, {0xF0, 0});
    EXPECT_EQ(cell(1, 5), 0xECF0u);
    string(63, 7, 0x20000 + 0xFF00, {0x01, 0x02, 0});
    EXPECT_EQ(cell(63, 7), 0xFF01u) << "the sum keeps its low 16 bits";
    EXPECT_EQ(cell(0, 8), 0xFF02u) << "column 64 is the next row's first cell";
    string(0x10005, 0x10002, 0, {0x33, 0});
    EXPECT_EQ(cell(5, 2), 0x33u) << "column and row are 16-bit";
}

TEST_F(PlaneStringsTest, colour_sets_copy_by_selector) {
    struct Case {
        u32 selector, source, count;
    };
    // Selectors outside 1 to 4 fall back to 32 entries; 0x10002 acts as 2, so the low 16 bits
    // decide.
    const Case cases[] = {{1, 0x002FAF10, 16},          {2, 0x002FAF30, 16},      {3, 0x002FAF50, 16},
                          {4, 0x002FAF10, 48},          {0, 0x002FAF10, 32},      {5, 0x002FAF10, 32},
                          {0xFFFFFFFF, 0x002FAF10, 32}, {0x10002, 0x002FAF30, 16}};
    for (const Case& k : cases) {
        copies().clear();
        // The copy sees 0x620 in r5: the upper half is dropped.
        ctx.r[4] = 0x10620;
        ctx.r[5] = k.selector;
        run(f_0603BF6E);
        ASSERT_EQ(copies().size(), 1u);
        EXPECT_EQ(copies()[0][0], 0x100u);
        EXPECT_EQ(copies()[0][1], 0x620u);
        EXPECT_EQ(copies()[0][2], k.count) << k.selector;
        EXPECT_EQ(copies()[0][3], k.source) << k.selector;
    }
}

} // namespace
} // namespace stage_events_test
