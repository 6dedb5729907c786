// Map cell tests: which entry decides, how a position becomes a page and a
// cell, and what the two routines answer.
#include "tests/recompiled/saturn/mnk/enemy_common/contact_fixture.h"

namespace contact_test {
namespace {
using namespace helper_slot;

constexpr u32 kPagesAt = 0x06034000;
// 32 rows of 32 cells at two bytes each make 2048 bytes, so the pages lie back to back without
// overlapping.
constexpr u32 kPageBytes = 0x800;

u32 entry_at(u32 k) {
    return kLinkedEntryTable + k * kLinkedEntrySize;
}
u32 page_at(u32 k) {
    return kPagesAt + k * kPageBytes;
}

class MapCellTest : public ContactTest {
  protected:
    // An entry in use at the origin: map units equal world units, pages two to
    // a row, periods of two pages, extents and depth range wide.
    void map(u32 k, bool in_use = true) {
        const u32 e = entry_at(k);
        // 0x7FFF sets all the other bits, so an entry marked free proves that the top bit alone
        // decides.
        put16(e + linked_field::kFlags, in_use ? 0x8000 : 0x7FFF);
        put16(e + map_entry::kWrapStepX, 0x4000);
        put16(e + map_entry::kWrapStepY, 0x4000);
        put16(e + map_entry::kRowWidth, 2);
        put_vec(e + linked_field::kX, 0, 0, 0);
        // This scale amounts to a divisor of 1.0. The period of 1024 units below spans two pages
        // of 512, matching the row width of 2.
        put32(e + linked_field::kScale, 0x01000000);
        for (u32 p = 0; p < 16; p++)
            put32(e + map_entry::kPages + 4 * p, page_at(p));
        put32(e + map_entry::kExtentX, fx(10000));
        put32(e + map_entry::kExtentY, fx(10000));
        put32(e + map_entry::kDepthRange, fx(100));
        put32(e + map_entry::kPeriodX, fx(1024));
        put32(e + map_entry::kPeriodY, fx(1024));
    }
    void at(u32 x, u32 y, u32 z = 0) { put_vec(kObject + kX, x, y, z); }
    void fill(u32 page, u32 cell) { put16(page_at(page) + 2 * cell, 0x0001); }
    // A position lookup divides once for x and once for y, so 2 means that one entry was looked up
    // and 4 would mean two.
    u32 lookups() { return calls()[helper_callee::kFixedDivide]; }
};

TEST_F(MapCellTest, position_to_page_and_cell) {
    // A page is 512 units wide and a cell 16. For (600, 700) both page indices are 1, giving page
    // 1 * 2 + 1 = 3; the remainders 88 and 188 give sub-column 5 and sub-row 11. In the negative
    // case -1 raw plus 0x800000 is 0x7FFFFF, which falls in sub-column 7.
    struct Case {
        const char* name;
        u32 x, y;
        u32 page, cell;
    } const cases[] = {
        {"row width 2: page 3, cell 357", fx(600), fx(700), 3, 11 * 32 + 5},
        {"512.0 begins page column 1", 0x02000000, 0, 1, 0},
        {"just below it: column 0, sub-column 31", 0x01FFFFFF, 0, 0, 31},
        {"x folded by its period", fx(1024 + 17), 0, 0, 1},
        {"negative x wrapped up by 0x4000 x 512", 0xFFFFFFFF, 0, 0, 0x007FFFFF / 0x00100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        map(0);
        at(c.x, c.y);
        // The blank map must answer -1 first. Only then does the 0 after filling a single cell
        // prove that this cell, and no other, was read.
        EXPECT_EQ(call(f_06029EF0, kObject), 0xFFFFFFFFu);
        fill(c.page, c.cell);
        mark_saved();
        ctx.macl = 0x5A5A5A5A;
        EXPECT_EQ(call(f_06029EF0, kObject), 0u);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x5A5A5A5Au);
        EXPECT_EQ(call(f_0602A07C, kObject), 0u);
    }
}

TEST_F(MapCellTest, a_position_divisor_scales_world_into_map_units) {
    map(0);
    put32(entry_at(0) + linked_field::kScale, 0x00010000); // divisor 0x100: a x 256
    at(fx(2), fx(1));
    fill(1, 16 * 32); // (512.0, 256.0): page column 1, sub-row 16
    EXPECT_EQ(call(f_06029EF0, kObject), 0u);
}

TEST_F(MapCellTest, the_first_usable_entry_holding_the_depth_decides) {
    // Entry 0 lies at z = -5 and the object at 0, so the depth distance is 5 and a range of 5 is
    // not enough. Once an entry holds the depth its answer is final: in the last case x = 20 is
    // beyond the extent of 5, and entry 3 is not asked although its cell is filled.
    struct Case {
        const char* name;
        bool first_in_use;
        u32 first_depth_range;
        u32 first_extent;
        u32 result;
        u32 lookups;
    } const cases[] = {
        {"first free: the second decides", false, fx(100), fx(10000), 0, 2},
        {"first with no depth range: the second decides", true, 0, fx(10000), 0, 2},
        {"first exactly one range away: skipped", true, fx(5), fx(10000), 0, 2},
        {"first holds the depth, outside its extent", true, fx(100), fx(5), 0xFFFFFFFF, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        map(0, c.first_in_use);
        // Both entries point at the same pages, so the filled cell serves whichever one decides.
        map(3);
        put32(entry_at(0) + map_entry::kDepthRange, c.first_depth_range);
        put32(entry_at(0) + map_entry::kExtentX, c.first_extent);
        put32(entry_at(0) + linked_field::kZ, fx(-5));
        at(fx(20), fx(20));
        fill(0, 1 * 32 + 1);
        EXPECT_EQ(call(f_06029EF0, kObject), c.result);
        EXPECT_EQ(lookups(), c.lookups);
    }
}

TEST_F(MapCellTest, no_entry_decides_without_a_lookup) {
    // Even entries are in use but have no depth range, odd ones are free, so both reasons for
    // skipping occur in turn. Five entries have four gaps between them, hence 4 ticks.
    for (u32 k = 0; k < 5; k++) {
        map(k, k % 2 == 0);
        if (k % 2 == 0) put32(entry_at(k) + map_entry::kDepthRange, 0);
    }
    at(fx(20), fx(20));
    EXPECT_EQ(call(f_06029EF0, kObject), 0xFFFFFFFFu);
    EXPECT_EQ(lookups(), 0u);
    // The entry loop polls at its backward branch, between the entries.
    EXPECT_EQ(ticks(), 4);
}

TEST_F(MapCellTest, first_entry_test_reports_below_zero_and_ignores_the_use_bit) {
    // This routine looks at entry 0 alone. A z of -1 raw answers 1 at once, before the depth
    // distance is taken, which is why no absolute-value call may appear. A distance equal to the
    // range is outside, as in the other routine.
    struct Case {
        const char* name;
        u32 z;
        bool in_use;
        u32 result;
    } const cases[] = {
        {"z just below 0", 0xFFFFFFFF, true, 1},
        {"z at 0 goes on", 0, true, 0},
        {"use bit clear", fx(3), false, 0},
        {"exactly the depth range away", fx(100), true, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        map(0, c.in_use);
        at(fx(20), fx(20), c.z);
        fill(0, 1 * 32 + 1);
        EXPECT_EQ(call(f_0602A07C, kObject), c.result);
        if (c.result == 1) {
            EXPECT_EQ(calls()[helper_callee::kAbsolute], 0);
        }
    }
}

TEST_F(MapCellTest, a_zero_period_reads_coordinate_0_and_flags_the_error) {
    map(0);
    put32(entry_at(0) + map_entry::kPeriodX, 0);
    at(fx(600), fx(20));
    // With a working period x = 600 would fall in page column 1. The zero period turns x into 0,
    // so the cell read is sub-row 1, sub-column 0 of page 0.
    fill(0, 1 * 32 + 0);
    EXPECT_EQ(call(f_0602A07C, kObject), 0u);
    EXPECT_EQ(get32(kRuntimeError), 0x44Eu);
}

TEST_F(MapCellTest, a_zero_wrap_step_leaves_a_negative_coordinate_instead_of_looping) {
    map(0);
    put16(entry_at(0) + map_entry::kWrapStepX, 0);
    // Adding a step of 0 could never bring x up to 0, so a loop that waited for that would hang
    // this test.
    at(0xFFFFFFFF, fx(20));
    fill(0, 1 * 32 + 0); // -1 raw divides to page column 0, sub-column 0
    EXPECT_EQ(call(f_06029EF0, kObject), 0u);
    EXPECT_EQ(call(f_0602A07C, kObject), 0u);
}

} // namespace
} // namespace contact_test
