// The ranking panel's views: the calls each makes in order with the entries
// of the chosen category and stage, the category name's glyphs, the view
// flag, and the name loops' second entries.
#include <cstring>

#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Runs the two views of the ranking panel with their helpers recorded and compares the order and
// arguments of the calls. The stage and category bytes in memory choose the five entries and the
// name to show. Each view then draws the name one glyph at a time and leaves its own value in the
// view flag. The last test enters both name loops in the middle, on a stack frame and registers
// built by hand.
constexpr u32 kFill64 = 0x060114DA;
constexpr u32 kStream = 0x0601176C;
constexpr u32 kCopy32 = 0x060115FE;
constexpr u32 kCopy = 0x0601159E;
constexpr u32 kPlaceRow = 0x060E6DB0;
constexpr u32 kDatedRow = 0x060E7188;
constexpr u32 kGlyphMap = 0x00220000;
constexpr u32 kPanelMap = 0x00228000;
constexpr u32 kName = 0x00238000;
constexpr u32 kFlag = 0x060EFB15;

class ViewsTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kFill64>();
        record<kStream>();
        record<kCopy32>();
        record<kCopy>();
        record<kPlaceRow>();
        record<kDatedRow>();
        put32(0x060EFB18, kGlyphMap);
        put32(0x060EFB1C, kPanelMap);
        put32(0x0020008C, 0x00250000);
        // Character c gets glyph 0x10 + c - 32, so a wrong character shows as a wrong source: 'A'
        // is 65, glyph 0x31, at kGlyphMap + 0x62.
        for (u32 c = 32; c < 128; c++)
            put16(0x060ECA24 + 2 * (c - 32), 0x10 + (c - 32));
        for (u32 k = 0; k < 8; k++)
            put32(0x060EFA68 + 4 * k, kName + 16 * k);
    }
    // Sets the two selection bytes and the name of that category. The names are 16 bytes apart, so
    // a name with its final zero must fit in 16 or it runs into the next one.
    void choose(u8 stage, u8 category, const char* name) {
        put_bytes(0x060916CD, {stage, category});
        // The bound includes the final zero, which is what ends the drawing loop.
        for (u32 i = 0; i <= std::strlen(name); i++)
            put_bytes(kName + 16 * category + i, {u8(name[i])});
    }
    std::vector<Call> name_copies() const {
        std::vector<Call> out;
        // The places view also uses this copy for a piece at 0x25E78398, so the name's glyphs are
        // told apart by their target addresses.
        for (const Call& c : calls_to(kCopy))
            if (c.r5 >= 0x25E78B9A && c.r5 < 0x25E78C00) out.push_back(c);
        return out;
    }
    void expect_name(const char* name) const {
        const std::vector<Call> copies = name_copies();
        ASSERT_EQ(copies.size(), std::strlen(name));
        for (u32 i = 0; i < copies.size(); i++)
            EXPECT_EQ(copies[i], (Call{kCopy, kGlyphMap + 2 * (0x10 + u32(u8(name[i])) - 32),
                                       0x25E78B9A + 2 * i, 1, 2, 0x3000}))
                << i;
    }
};

TEST_F(ViewsTest, places_view_calls_in_order_for_the_chosen_entries) {
    choose(3, 2, "ABCDEFGHI");
    // Starts from the opposite value, so the 0 checked at the end must have been written by the
    // view.
    put_bytes(kFlag, {1});
    // Leaves a stray value in r6 on entry; the rows must still get their own numbers 0 to 4 there.
    ctx.r[6] = 0xDEAD;
    run(p_stg_e::f_060E7574, 0);
    std::vector<u32> order{kFill64,   kStream,   kCopy32,   kCopy,    kPlaceRow,
                           kPlaceRow, kPlaceRow, kPlaceRow, kPlaceRow};
    order.insert(order.end(), 9, kCopy);
    EXPECT_EQ(addresses(), order);
    EXPECT_EQ(log()[0].r4, 0x25E78316u);
    EXPECT_EQ(log()[0].r6, 31u);
    EXPECT_EQ(log()[0].r7, 20u);
    EXPECT_EQ(log()[1].r4, 0x00200080u);
    EXPECT_EQ(log()[2], (Call{kCopy32, 0x00250000, 0x25E5E0CA, 16, 10, 1}));
    EXPECT_EQ(log()[3], (Call{kCopy, kPanelMap + 0x6A06, 0x25E78398, 6, 12, 1}));
    const std::vector<Call> rows = calls_to(kPlaceRow);
    for (u32 k = 0; k < 5; k++) {
        // The entries take 480 bytes a category, 80 a stage and 16 each, so category 2, stage 3
        // starts at 960 + 240.
        EXPECT_EQ(rows[k].r4, 0x060907CC + 480 * 2 + 240 + 16 * k) << k;
        EXPECT_EQ(rows[k].r5, 0x25E7802C + 0x80 * (3 * k + 9)) << k;
        EXPECT_EQ(rows[k].r6, k);
    }
    expect_name("ABCDEFGHI");
    EXPECT_EQ(get8(kFlag), 0u);
}

TEST_F(ViewsTest, dates_view_rows_name_and_flag) {
    choose(5, 7, "XY");
    put_bytes(kFlag, {0});
    run(p_stg_e::f_060E76E0, 0);
    std::vector<u32> order{kFill64, kDatedRow, kDatedRow, kDatedRow, kDatedRow, kDatedRow, kCopy, kCopy};
    EXPECT_EQ(addresses(), order);
    const std::vector<Call> rows = calls_to(kDatedRow);
    for (u32 k = 0; k < 5; k++) {
        EXPECT_EQ(rows[k].r4, 0x060907CC + 3360 + 400 + 16 * k) << k;
        // Rows are 0x180 bytes apart, which is three map rows of 0x80.
        EXPECT_EQ(rows[k].r5, 0x25E78496 + 0x180 * k) << k;
    }
    EXPECT_EQ(rows[4].r4 + 16, 0x060916CCu) << "the last entry ends at the selection bytes";
    expect_name("XY");
    EXPECT_EQ(get8(kFlag), 1u);
}

TEST_F(ViewsTest, an_empty_name_draws_nothing_and_still_sets_the_flag) {
    choose(0, 0, "");
    put_bytes(kFlag, {0});
    run(p_stg_e::f_060E76E0, 0);
    EXPECT_TRUE(name_copies().empty());
    EXPECT_EQ(get8(kFlag), 1u);
    // The log still holds the first view's calls, so the check after this run covers both views.
    run(p_stg_e::f_060E7574, 0);
    EXPECT_TRUE(name_copies().empty());
    EXPECT_EQ(get8(kFlag), 0u);
}

// The two loops do the same work but keep their table, map, style and copy addresses in different
// registers, so each case names which register holds what. The name pointer is in r14 and the
// target in r11 for both.
TEST_F(ViewsTest, second_entries_draw_from_r14_without_a_first_test) {
    struct Case {
        SH2Fn fn;
        u8 flag;
        int index_reg, map_reg, style_reg, copy_reg;
    } const cases[] = {{p_stg_e::f_060E7632, 0, 9, 10, 12, 13}, {p_stg_e::f_060E7758, 1, 10, 9, 13, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flag));
        log().clear();
        put_bytes(kName, {'Q', 'R', 0});
        put_bytes(kFlag, {u8(1 - c.flag)});
        // The frame must match what the routine takes down on its way out: eight saved registers,
        // the return address, the macl value, then four bytes of room. The saved values have to be
        // marked before they are pushed and before the loop's own registers overwrite them.
        mark_saved();
        ctx.r[15] = kStack;
        push_saved(ctx, 8);
        push(ctx, kReturn);
        push(ctx, 0x13572468);
        ctx.r[15] -= 4;
        ctx.r[14] = kName;
        ctx.r[11] = 0x25E78B9C;
        ctx.r[c.index_reg] = 0x060ECA24;
        ctx.r[c.map_reg] = 0x060EFB18;
        ctx.r[c.style_reg] = 0x3000;
        ctx.r[c.copy_reg] = 0x0601159E;
        // A wrong pr on entry shows that the return address comes from the stack.
        ctx.pr = 0x0BADBAD0;
        c.fn(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.macl, 0x13572468u);
        ASSERT_EQ(addresses(), (std::vector<u32>{kCopy, kCopy}));
        // The first glyph goes to the target given in r11 and the next one two bytes on; the zero
        // after 'R' ends the loop.
        EXPECT_EQ(log()[0].r5, 0x25E78B9Cu);
        EXPECT_EQ(log()[1].r5, 0x25E78B9Eu);
        EXPECT_EQ(log()[1].r4, kGlyphMap + 2 * (0x10 + 'R' - 32));
        EXPECT_EQ(get8(kFlag), c.flag);
    }
}

} // namespace
} // namespace stg_e_test
