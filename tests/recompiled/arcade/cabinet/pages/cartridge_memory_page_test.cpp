// The cartridge memory test page: window sizes to blocks, the choice of the
// memory test, the listing and result texts, and the switch wait.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kPrinter = 0x06017DF4, kWait = 0x0601547E, kSizer = 0x0601F480;
constexpr u32 kOwnTest = 0x0601F550, kDiagnosticsTest = 0x0002F55A;
// Either 0x0200 or 0x0004 in this word ends the page's switch wait in the tests below.
constexpr u32 kNewSwitches = 0x0600072C;
constexpr u32 kAbsent = 0x06032314, kTooSmall = 0x0603232C, kPassed = 0x0603233C, kFailed = 0x06032344;

// One call of the text printer. Column and row do not come in registers: they are what the cursor
// held at the moment of the call, so a cursor set too late shows as a wrong place.
struct Print {
    u32 attribute, text, column, row;
    bool operator==(const Print&) const = default;
};
// The parameter block passed in r4, copied as it stood on entry to the memory test. Position and
// mark are 16-bit fields at 16 and 18; bytes 20 to 31 are not recorded, so no test here pins them.
struct MemoryTest {
    u32 at, first, length, counter, progress, position, mark, text_map, divisor;
    bool operator==(const MemoryTest&) const = default;
};
std::vector<Print> g_prints;
std::vector<MemoryTest> g_tests;
u8 g_sizes[4];
u32 g_result;
int g_waits;

void printer(SH2Context& ctx) {
    g_prints.push_back({ctx.r[4], ctx.r[5], get32(kCursorColumn), get32(kCursorRow)});
    rts(ctx);
}
void sizer(SH2Context& ctx) {
    // Stands in for the window detection: each test picks the four size codes the page will find.
    for (u32 n = 0; n < 4; n++)
        st8(kCartridgeWindowSizes + n, g_sizes[n]);
    rts(ctx);
}
// One instance per entry address, so a record tells which of the two memory tests was called.
template <u32 A> void memory_test(SH2Context& ctx) {
    const u32 b = ctx.r[4];
    g_tests.push_back({A, ld32(b), ld32(b + 4), ld32(b + 8), ld32(b + 12), ld16(b + 16), ld16(b + 18),
                       ld32(b + 32), ld32(b + 36)});
    // With 0 the page prints the passed text, with 1 the failed one.
    ctx.r[0] = g_result;
    rts(ctx);
}
void wait(SH2Context& ctx) {
    // The first call belongs to the page's set-up, so the third is the second pass of the switch
    // wait. Without this press the wait would not end.
    if (++g_waits == 3) st16(kNewSwitches, 0x0200);
    rts(ctx);
}

class CartridgePageTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_prints.clear();
        g_tests.clear();
        g_waits = 0;
        g_result = 0;
        stand_in(kPrinter, printer);
        stand_in(kSizer, sizer);
        stand_in(kOwnTest, memory_test<kOwnTest>);
        stand_in(kDiagnosticsTest, memory_test<kDiagnosticsTest>);
        stand_in(kWait, wait);
        stand_in(0x06017F2A, recorder<0x06017F2A>);
        stand_in(kit::kVdp1Setup, recorder<kit::kVdp1Setup>);
        stand_in(kit::kLongCopy, recorder<kit::kLongCopy>);
        stand_in(0x060183D8, recorder<0x060183D8>);
    }
    // The texts printed at column 28 of the window rows after the listing.
    std::vector<Print> results() const {
        // The attribute is left out of the filter, so a result in the wrong colour still comes
        // back and fails the comparison.
        std::vector<Print> v;
        for (const Print& p : g_prints)
            if (p.column == 28 &&
                (p.text == kAbsent || p.text == kTooSmall || p.text == kPassed || p.text == kFailed))
                v.push_back(p);
        return v;
    }
};

TEST_F(CartridgePageTest, each_size_class_tests_its_window_from_its_first_address) {
    // Codes 0 to 3 give lengths of 0x00100000 << code. The divisor is the length in longs less
    // one: 0x00100000 / 4 - 1 = 0x0003FFFF. Position grows by 0x100 per window, two map rows of
    // 128 bytes, in step with the result rows 7, 9, 11 and 13.
    const u8 sizes[4] = {0, 1, 2, 3};
    std::memcpy(g_sizes, sizes, 4);
    mark_saved();
    run(f_0601F080);
    expect_saved();
    const std::vector<MemoryTest> expected = {
        {kOwnTest, 0x22000000, 0x00100000, 0, 0x06018BA0, 0x03C2, 0xFFFF, kTextMap, 0x0003FFFF},
        {kOwnTest, 0x22800000, 0x00200000, 0, 0x06018BA0, 0x04C2, 0xFFFF, kTextMap, 0x0007FFFF},
        {kOwnTest, 0x23000000, 0x00400000, 0, 0x06018BA0, 0x05C2, 0xFFFF, kTextMap, 0x000FFFFF},
        {kOwnTest, 0x23800000, 0x00800000, 0, 0x06018BA0, 0x06C2, 0xFFFF, kTextMap, 0x001FFFFF},
    };
    EXPECT_EQ(g_tests, expected);
    EXPECT_EQ(results(), (std::vector<Print>{{0x1000, kPassed, 28, 7},
                                             {0x1000, kPassed, 28, 9},
                                             {0x1000, kPassed, 28, 11},
                                             {0x1000, kPassed, 28, 13}}));
    // Size texts 9 bytes apart in column 16 of the listing.
    std::vector<u32> sizes_listed;
    for (const Print& p : g_prints)
        if (p.column == 16 && p.attribute == 0x5000) sizes_listed.push_back(p.text);
    EXPECT_EQ(sizes_listed, (std::vector<u32>{0x060322B4, 0x060322BD, 0x060322C6, 0x060322CF}));
    EXPECT_EQ(image(0) & 0x8000, 0x8000u);
    // One wait in the set-up, one pass with no switch, and the pass that brings the press.
    EXPECT_EQ(g_waits, 3);
}

TEST_F(CartridgePageTest, absent_and_small_windows_are_not_tested) {
    // 0xFF marks an absent window; 4, the first code past the testable sizes, gives the too-small
    // text.
    const u8 sizes[4] = {0xFF, 4, 0xFF, 0xFF};
    std::memcpy(g_sizes, sizes, 4);
    put16(kNewSwitches, 0x0004); // already pressed: no wait at all
    run(f_0601F080);
    EXPECT_TRUE(g_tests.empty());
    EXPECT_EQ(results(), (std::vector<Print>{{0x3000, kAbsent, 28, 7},
                                             {0x5000, kTooSmall, 28, 9},
                                             {0x3000, kAbsent, 28, 11},
                                             {0x3000, kAbsent, 28, 13}}));
    u32 absent_listed = 0;
    // The listing shows the absent text too, in its size column, so it is counted there apart from
    // the results at column 28.
    for (const Print& p : g_prints)
        absent_listed += p.column == 16 && p.text == kAbsent;
    EXPECT_EQ(absent_listed, 3u);
    EXPECT_EQ(g_waits, 1); // only the set-up's
}

TEST_F(CartridgePageTest, the_board_word_chooses_the_diagnostics_test) {
    struct Case {
        u8 select;
        u32 test;
        bool line;
    };
    // The two values that choose the diagnostics test have bits 0 to 2 all set; 0x06 lacks bit 0
    // and 0x03 lacks bit 2.
    for (const Case& c : {Case{0x07, kDiagnosticsTest, true}, Case{0xFF, kDiagnosticsTest, true},
                          Case{0x06, kOwnTest, false}, Case{0x03, kOwnTest, false}}) {
        SCOPED_TRACE(int(c.select));
        // SetUp runs once for the whole loop, so each case has to empty the logs itself.
        g_prints.clear();
        g_tests.clear();
        g_waits = 0;
        g_result = 1;
        const u8 sizes[4] = {0xFF, 0xFF, 0, 0xFF};
        std::memcpy(g_sizes, sizes, 4);
        put8(kBoardTestSelect, c.select);
        run(f_0601F080);
        // Only window 2 holds a size code, so one test must run; the assertion also guards the
        // index below.
        ASSERT_EQ(g_tests.size(), 1u);
        EXPECT_EQ(g_tests[0].at, c.test);
        // The extra line, when shown, is the fourth print; otherwise another text has that place.
        EXPECT_EQ(g_prints[3] == (Print{0x6000, 0x06032304, 15, 3}), c.line);
        EXPECT_EQ(results()[2], (Print{0x2000, kFailed, 28, 11}));
    }
}

} // namespace
} // namespace kit_test
