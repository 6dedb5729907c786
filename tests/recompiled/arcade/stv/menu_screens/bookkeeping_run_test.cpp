// The bookkeeping run: its pages in order, the service figures page it runs
// into, and the two time printers.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

constexpr u32 kFiguresEntry = 0x00003760;
constexpr u32 kFiguresVector = 0x0600068C;
constexpr u32 kLongFormat = 0x06060CD0, kShortFormat = 0x06060CE8;

std::vector<u32> g_pages;
u32 g_figures[8];
u32 g_figure_calls = 0;

// Each address gives its own instance, so the log shows which page was entered and in what order.
template <u32 address> void page_stand_in(SH2Context& ctx) {
    g_pages.push_back(address);
    rts(ctx);
}
// Fills the caller's buffer, whose address comes in r4, with eight 32-bit words.
void figures_stand_in(SH2Context& ctx) {
    g_figure_calls++;
    for (u32 i = 0; i < 8; i++)
        st32(ctx.r[4] + 4 * i, g_figures[i]);
    rts(ctx);
}
class BookkeepingRun : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_pages.clear();
        g_figure_calls = 0;
        put32(kFiguresVector, kFiguresEntry);
        stand_in(kFiguresEntry, figures_stand_in);
        put_text(kLongFormat, "%d:%d:%d:%d");
        put_text(kShortFormat, "%d:%d");
        // SetUp gives the figures distinct values, 100 to 800, so that one read from the wrong
        // place does not pass by chance.
        for (u32 i = 0; i < 8; i++)
            g_figures[i] = 100 * (i + 1);
    }
};

// Dividing by 60 gives seconds, then minutes, hours and days follow: 5627040 is 93784 seconds, or
// 86400 + 7200 + 180 + 4. The division is signed and truncates toward zero, so 0x80000000 gives
// 414 days below zero, shown as -14 after the modulo, with the other fields negative too.
TEST_F(BookkeepingRun, time_printers_split_a_count_of_sixtieths) {
    struct Case {
        u32 count;
        const char *long_text, *short_text;
    } cases[] = {
        {0, "0:0:0:0", "0:0"},
        {5627040, "1:2:3:4", "3:4"},             // 1 day, 2 h, 3 min, 4 s
        {215999, "0:0:59:59", "59:59"},          // just under an hour
        {216000, "0:1:0:0", "0:0"},              // whole hours dropped by the short one
        {544320000, "5:0:0:0", "0:0"},           // 105 days: the day count modulo 100
        {0x80000000, "-14:-6:-3:-14", "-3:-14"}, // negative: every field 0 or below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        for (auto [fn, text] : {std::pair<SH2Fn, const char*>{f_060094CE, c.long_text},
                                std::pair<SH2Fn, const char*>{f_06009536, c.short_text}}) {
            // Both printers write to the same place, so the cells are blanked first; the tail of a
            // longer text would otherwise be read as part of a shorter one.
            for (u32 k = 0; k < 16; k++)
                st16(cell(12, 23) + 2 * k, 0x0A00);
            g_prints.clear();
            mark_saved();
            ctx.r[4] = cell(12, 23);
            ctx.r[5] = c.count;
            run(fn);
            expect_saved();
            EXPECT_EQ(cells_text(cell(12, 23)), text);
            ASSERT_EQ(g_prints.size(), 1u);
            EXPECT_EQ(g_prints[0].text, fn == f_060094CE ? kLongFormat : kShortFormat);
        }
    }
}

TEST_F(BookkeepingRun, runs_the_six_pages_in_order_then_the_figures_page_back_to_the_caller) {
    stand_in(0x060083C6, page_stand_in<0x060083C6>);
    stand_in(0x06008560, page_stand_in<0x06008560>);
    stand_in(0x060086DC, page_stand_in<0x060086DC>);
    stand_in(0x060088A8, page_stand_in<0x060088A8>);
    stand_in(0x06008B94, page_stand_in<0x06008B94>);
    stand_in(0x06008DEC, page_stand_in<0x06008DEC>);
    g_time_count = 5627040;
    g_figures[0] = 5;
    g_figures[1] = 7; // larger than element 0: row 8 wraps
    g_figures[5] = 216000;
    g_figures[4] = 215999;
    // 3660 sixtieths are 61 seconds, which the short printer shows as 1:1.
    g_figures[2] = 60 * 61;
    g_figures[3] = 0;
    // The signed format makes the wrapped difference of row 8 readable: 5 - 7 prints as -2.
    put_text(0x06060B0C, "%d");
    put_text(0x06060B24, "%u");
    put_text(0x06060B3C, "%u");
    g_confirm_after = 3;
    put32(kStageFrameCounter, 0);
    mark_saved();
    run(f_060083A8);
    expect_saved();
    EXPECT_EQ(g_pages,
              (std::vector<u32>{0x060083C6, 0x06008560, 0x060086DC, 0x060088A8, 0x06008B94, 0x06008DEC}));
    // The figures are taken once, on entry, however long the page shows.
    EXPECT_EQ(g_figure_calls, 1u);
    // The time count is asked for once, and no counter is read through the service during this
    // page.
    EXPECT_EQ(g_service_calls, (std::vector<ServiceCall>{{kTimeCountEntry, 0, 0, 0}}));
    EXPECT_EQ(g_waits, 3u);
    EXPECT_EQ(ld32(kStageFrameCounter), 3u);
    EXPECT_EQ(g_fills.size(), 1u);
    struct Row {
        u32 at, text;
    } const texts[] = {
        {cell(3, 5), 0x06060ADC},     {cell(7, 5), 0x06060AFC},     {cell(8, 5), 0x06060B0C},
        {cell(9, 5), 0x06060B24},     {cell(10, 5), 0x06060B3C},    {cell(12, 5), 0x06060B54},
        {cell(14, 5), 0x06060B68},    {cell(16, 5), 0x06060B7C},    {cell(17, 5), 0x06060B88},
        {cell(18, 5), 0x06060B9C},    {cell(19, 5), 0x06060BB0},    {cell(12, 23), kLongFormat},
        {cell(14, 23), kLongFormat},  {cell(17, 23), kShortFormat}, {cell(18, 23), kShortFormat},
        {cell(19, 23), kShortFormat}, {cell(26, 9), 0x0606046C}};
    // The size is asserted first because the loop indexes the log by the expected rows.
    ASSERT_EQ(g_prints.size(), std::size(texts));
    for (size_t i = 0; i < std::size(texts); i++) {
        EXPECT_EQ(g_prints[i].at, texts[i].at) << i;
        EXPECT_EQ(g_prints[i].text, texts[i].text) << i;
    }
    EXPECT_EQ(cells_text(cell(8, 5)), "-2");
    EXPECT_EQ(cells_text(cell(9, 5)), "7");
    EXPECT_EQ(cells_text(cell(10, 5)), "5");
    EXPECT_EQ(cells_text(cell(12, 23)), "1:2:3:4");
    // Row 14 shows figure 5, and rows 17, 18 and 19 show figures 4, 2 and 3, so the order on
    // screen differs from the order in the buffer.
    EXPECT_EQ(cells_text(cell(14, 23)), "0:1:0:0");
    EXPECT_EQ(cells_text(cell(17, 23)), "59:59");
    EXPECT_EQ(cells_text(cell(18, 23)), "1:1");
    EXPECT_EQ(cells_text(cell(19, 23)), "0:0");
}

// The confirm key is already down on entry, once in the system byte and once in the port 2 byte. A
// page that read it before waiting would leave with 0 waits; one wait shows that the key is taken
// in the turn after.
TEST_F(BookkeepingRun, figures_page_reads_the_confirm_key_only_after_its_first_wait) {
    for (auto [system, port2] : {std::pair{0x14u, 0u}, std::pair{0u, 0x02u}}) {
        for (u32 a : {0x060083C6u, 0x06008560u, 0x060086DCu, 0x060088A8u, 0x06008B94u, 0x06008DECu})
            stand_in(a, page_stand_in<0x0>);
        g_waits = 0;
        put8(kSystemPressed, system);
        put8(kPort2Pressed, port2);
        run(f_060083A8);
        EXPECT_EQ(g_waits, 1u);
    }
}

} // namespace
} // namespace stv_test
