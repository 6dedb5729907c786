// The cabinet pages' shared routines: block moves, the progress printer of
// the long checks, the test sequence and the bitmap line of the patterns.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

class PagesKitTest : public KitTest {
  protected:
    // These recorders also note the cursor, so the last two values of an expected printer call are
    // the column and row of the text.
    void printers() {
        stand_in(0x06017DF4, cursor_recorder<0x06017DF4>);
        stand_in(0x06017596, cursor_recorder<0x06017596>);
    }
};

TEST_F(PagesKitTest, BlockMovesStepOneElementAtATime) {
    struct Case {
        const char* why;
        SH2Fn fn;
        // For the fill, src is the value itself and not an address, which is why r5 must come back
        // unchanged there.
        u32 dst, src, count;
        std::vector<u32> source, want; // want: the destination's elements after
        u32 r2, r5;
        // One tick falls between two elements, so a move of count elements takes count - 1: none
        // for one, two for three.
        i32 ticks;
    };
    constexpr u32 kSrc = 0x06040000, kDst = 0x06041000;
    // In the overlapping case the destination starts two longs into the source. 1 and 2 are
    // written over 3 and 4 before those are read, so the third and fourth reads give 1 and 2
    // again. A memmove would give 1, 2, 3, 4 and break this.
    const Case cases[] = {
        {"a single long", f_06018C88, kDst, kSrc, 1, {0x11223344}, {0x11223344}, 0x11223344, kSrc + 4, 0},
        {"a half-word keeps its sign in r2", f_06018C7A, kDst, kSrc, 1, {0x8001}, {0x8001}, 0xFFFF8001, kSrc + 2, 0},
        {"three longs, two ticks", f_06018C88, kDst, kSrc, 3, {1, 2, 3}, {1, 2, 3}, 3, kSrc + 12, 2},
        {"two above the source repeats the first two", f_06018C88, kSrc + 8, kSrc, 4, {1, 2, 3, 4, 5, 6},
         {1, 2, 1, 2}, 2, kSrc + 16, 3},
        {"the fill keeps its value", f_06018C96, kDst, 0xCAFEF00D, 3, {}, {0xCAFEF00D, 0xCAFEF00D, 0xCAFEF00D}, 0x77,
         0xCAFEF00D, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const u32 width = c.fn == f_06018C7A ? 2 : 4;
        for (u32 k = 0; k < c.source.size(); k++)
            width == 2 ? put16(kSrc + 2 * k, c.source[k]) : put32(kSrc + 4 * k, c.source[k]);
        // A marker: the copies overwrite r2 with the last element, sign-extended for half-words,
        // while the fill must leave 0x77.
        ctx.r[2] = 0x77;
        ctx.r[4] = c.dst;
        ctx.r[5] = c.src;
        ctx.r[6] = c.count;
        // The context lives on through the cases, so the budget is refilled to keep one case's
        // ticks out of the next one's count.
        ctx.poll_budget = kBudget;
        run(c.fn);
        for (u32 k = 0; k < c.want.size(); k++)
            EXPECT_EQ(width == 2 ? get16(c.dst + 2 * k) : get32(c.dst + 4 * k), c.want[k]) << k;
        EXPECT_EQ(ctx.r[2], c.r2);
        EXPECT_EQ(ctx.r[4], c.dst + width * c.count);
        EXPECT_EQ(ctx.r[5], c.r5);
        EXPECT_EQ(ctx.r[6], 0u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ticks(), c.ticks);
    }
}

std::vector<std::pair<u32, int>> g_watched;
void watch_report(u32 address, u32, int size, const void*) { g_watched.push_back({address, size}); }

TEST_F(PagesKitTest, BlockMoveStoresInTheWatchWindowAreReported) {
    g_watched.clear();
    g_sh2_watch_report = watch_report;
    // The fill writes longs at 0x06041000, 0x06041004 and 0x06041008; the four-byte window covers
    // the middle one, so exactly one report is due.
    sh2_set_watch(0x06041004, 4);
    ctx.r[4] = 0x06041000;
    ctx.r[5] = 0;
    ctx.r[6] = 3;
    run(f_06018C96);
    // The window and hook are global and are removed before the ASSERT, which could return early
    // and leave them set for later tests.
    sh2_set_watch(0, 0);
    g_sh2_watch_report = nullptr;
    ASSERT_EQ(g_watched.size(), 1u);
    EXPECT_EQ(g_watched[0], (std::pair<u32, int>{0x06041004, 4}));
}

TEST_F(PagesKitTest, ProgressPrinterShowsThePercentageAtEveryListedCell) {
    constexpr u32 kBlock = 0x06050000;
    struct Case {
        const char* why;
        u32 count, last;
        // Byte offsets into a text plane of 64 two-byte cells a row: 0x0A46 is 2630 = 20 * 128 +
        // 70, hence row 20, column 35. Likewise 0x0282 gives row 5, column 1.
        std::vector<u16> cells;
        std::vector<Call> want;
    };
    // The figure is count * 100 / last, cut to a whole number: 1 of 3 prints 33. It uses the count
    // before this call raises it. Full progress takes two prints instead of three, and a last
    // count of 0 prints 0.
    const Case cases[] = {
        {"an empty list prints nothing", 5, 10, {}, {}},
        {"full progress", 7, 7, {0x0A46},
         {{0x06017DF4, 0x5000, 0x060276FC, 35, 20}, {0x06017DF4, 0x2000, 0x06027700, 37, 20}}},
        {"nothing yet", 0, 200, {0x0A46},
         {{0x06017DF4, 0x5000, 0x06027704, 35, 20},
          {0x06017596, 0x5000, 0, 37, 20},
          {0x06017DF4, 0x2000, 0x06027700, 39, 20}}},
        {"truncated, two places", 1, 3, {0x0104, 0x0282},
         {{0x06017DF4, 0x5000, 0x06027704, 2, 2},
          {0x06017596, 0x5000, 33, 4, 2},
          {0x06017DF4, 0x2000, 0x06027700, 6, 2},
          {0x06017DF4, 0x5000, 0x06027704, 1, 5},
          {0x06017596, 0x5000, 33, 3, 5},
          {0x06017DF4, 0x2000, 0x06027700, 5, 5}}},
        {"no last count divides by nothing", 4, 0, {0x0A46},
         {{0x06017DF4, 0x5000, 0x06027704, 35, 20},
          {0x06017596, 0x5000, 0, 37, 20},
          {0x06017DF4, 0x2000, 0x06027700, 39, 20}}},
    };
    printers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        g_calls.clear();
        put32(kBlock + test_block::kCount, c.count);
        put32(kBlock + test_block::kLast, c.last);
        for (u32 k = 0; k < c.cells.size(); k++)
            put16(kBlock + test_block::kCells + 2 * k, c.cells[k]);
        // The end mark must follow the cells of this case, because the block still holds those of
        // earlier cases behind it.
        put16(kBlock + test_block::kCells + 2 * u32(c.cells.size()), 0xFFFF);
        mark_saved();
        ctx.r[4] = kBlock;
        run(f_06018BA0);
        expect_saved();
        EXPECT_EQ(g_calls, c.want);
        // The count goes up even when the list is empty and nothing was printed.
        EXPECT_EQ(get32(kBlock + test_block::kCount), c.count + 1);
    }
}

TEST_F(PagesKitTest, TestSequenceRunsEveryPageAndEndsInTheLastByAJump) {
    static std::vector<u32> order;
    static u32 stack_at_last;
    order.clear();
    const u32 pages[] = {0x0601ED38, 0x06018CA4, 0x0601E090, 0x0601D618, 0x0601D8B0, 0x0601E4B0, 0x0601F6F8,
                         0x06020AD0, 0x0601E698, 0x0601D484, 0x060224E4, 0x060226E0, 0x0601F080, 0x0601D3DC};
    const auto page = [](SH2Context& c) {
        order.push_back(c.pr);
        rts(c);
    };
    for (u32 a : pages)
        stand_in(a, page);
    stand_in(0x0601D534, [](SH2Context& c) {
        order.push_back(c.pr);
        // The last page is entered by a jump: the return address is already the caller's, and the
        // stack must be back at kStack because nothing runs afterwards to unwind it.
        stack_at_last = c.r[15];
        rts(c);
    });
    run(f_0601D354);
    const std::vector<u32> want = {0x0601D35C, 0x0601D362, 0x0601D368, 0x0601D36E, 0x0601D374,
                                   0x0601D37A, 0x0601D380, 0x0601D386, 0x0601D38C, 0x0601D390,
                                   0x0601D396, 0x0601D39C, 0x0601D3A2, 0x0601D3A6, kReturn};
    EXPECT_EQ(order, want);
    EXPECT_EQ(stack_at_last, kStack);
    EXPECT_EQ(ticks(), 14);
}

TEST_F(PagesKitTest, TestSequenceStopsAtAPageThatReturnsElsewhere) {
    stand_in(0x0601ED38, [](SH2Context& c) { rts(c); });
    // Sets a different pc instead of returning. 0601D362 in the message is the return address of
    // the second call, so the first page has passed the check.
    stand_in(0x06018CA4, [](SH2Context& c) { c.pc = 0x06010000; });
    ctx.pr = kReturn;
    EXPECT_DEATH(f_0601D354(ctx), "returned to 06010000, expected 0601D362");
}

TEST_F(PagesKitTest, BitmapLineCoversExactlyItsPixels) {
    struct Case {
        const char* why;
        u32 x0, y0, x1, y1;
        std::vector<std::pair<u32, u32>> bytes; // offset in the bitmap, value
    };
    // A byte holds two pixels, the even column in the high nibble, and a row is 256 bytes. Pixels
    // 1 to 3 thus fill the low nibble of byte 0 and all of byte 1. In the vertical case column 5
    // is the low nibble of byte 2 in rows 1 to 3.
    const Case cases[] = {
        {"1 to 3: a low nibble and a whole byte", 1, 0, 3, 0, {{0, 0x03}, {1, 0x33}, {2, 0}}},
        {"0 to 3: two whole bytes", 0, 0, 3, 0, {{0, 0x33}, {1, 0x33}, {2, 0}}},
        {"0 to 2: a whole byte and a high nibble", 0, 0, 2, 0, {{0, 0x33}, {1, 0x30}, {2, 0}}},
        {"ends swapped", 3, 0, 1, 0, {{0, 0x03}, {1, 0x33}, {2, 0}}},
        {"a diagonal draws on its first row", 2, 1, 5, 9, {{256 + 1, 0x33}, {256 + 2, 0x33}, {9 * 256 + 1, 0}}},
        {"one pixel", 4, 2, 4, 2, {{512 + 2, 0x30}, {256 + 2, 0}, {768 + 2, 0}}},
        {"vertical, upward, odd column", 5, 3, 5, 1, {{256 + 2, 0x03}, {512 + 2, 0x03}, {768 + 2, 0x03}, {1024 + 2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (u32 k = 0; k < 4096; k += 4)
            put32(kPatternBitmap + k, 0);
        // The colour is a fifth argument, passed on the stack. Just its low nibble, 3, is drawn;
        // the other digits are there to show that they are ignored.
        push(ctx, 0x12345603);
        mark_saved();
        ctx.r[4] = c.x0;
        ctx.r[5] = c.y0;
        ctx.r[6] = c.x1;
        ctx.r[7] = c.y1;
        run(f_060192D2);
        // The caller takes its own argument off the stack, and this must come before the check of
        // the saved registers.
        ctx.r[15] += 4;
        expect_saved();
        for (const auto& [offset, value] : c.bytes)
            EXPECT_EQ(get8(kPatternBitmap + offset), value) << offset;
    }
}

TEST_F(PagesKitTest, BitmapLineKeepsTheOtherNibble) {
    put8(kPatternBitmap, 0xAB);
    put8(kPatternBitmap + 1, 0xCD);
    push(ctx, 1);
    ctx.r[4] = 1;
    ctx.r[5] = 0;
    ctx.r[6] = 2;
    ctx.r[7] = 0;
    run(f_060192D2);
    // Pixel 1 is the low nibble of 0xAB and pixel 2 the high nibble of 0xCD, so A and D must
    // survive the colour 1.
    EXPECT_EQ(get8(kPatternBitmap), 0xA1u);
    EXPECT_EQ(get8(kPatternBitmap + 1), 0x1Du);
}

} // namespace
} // namespace kit_test
