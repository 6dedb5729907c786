// The text pages around their test bodies, the shared page end and the
// diagnostics page with its backup RAM check.
#include <utility>

#include "recompiled/arcade/cabinet/pages/pages.h"
#include "recompiled/arcade/diagnostics/module.h"
#include "runtime/board/board.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kPrinter = 0x06017DF4, kBottomLines = 0x060183D8, kWait = 0x0601547E;
constexpr u32 kNewSwitches = 0x0600072C, kHeldSwitches = 0x06000728;

// What the printer saw: attribute, string and the cursor at the call.
struct Print {
    // The attribute comes from r4 and the text address from r5, while column and row are read from
    // the cursor variables in memory, because the pages set the cursor there before a print.
    u32 attribute, text, column, row;
    bool operator==(const Print&) const = default;
};
std::vector<Print> g_prints;
u32 g_body_result;
int g_waits;
u32 g_end_after; // the wait that sets a select switch, counted from 1
u32 g_end_bits;

// Reads the cursor but never advances it, so two prints with no cursor change between them are
// logged at the same place.
void printer(SH2Context& ctx) {
    g_prints.push_back({ctx.r[4], ctx.r[5], get32(kCursorColumn), get32(kCursorRow)});
    rts(ctx);
}
// Changes r0 alone, so a register found altered after the run was altered by the page and not by
// its body.
void restoring_body(SH2Context& ctx) {
    ctx.r[0] = g_body_result;
    rts(ctx);
}
// The count is raised before the comparison, so g_end_after = 1 fires on the first wait. Until
// then the switch word keeps what the test put there, and a page that waits for a switch would
// loop forever if neither the test nor this routine set one.
void wait(SH2Context& ctx) {
    if (++g_waits == int(g_end_after)) put16(kNewSwitches, g_end_bits);
    rts(ctx);
}

class TextPageTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_prints.clear();
        g_waits = 0;
        // With these defaults a page leaves its closing wait after one pass; tests of the wait
        // itself override them.
        g_end_after = 1;
        g_end_bits = 0x0004;
        stand_in(kPrinter, printer);
        stand_in(kBottomLines, recorder<kBottomLines>);
        stand_in(kWait, wait);
    }
};

struct PageCase {
    const char* name;
    SH2Fn page;
    u32 body;
    Print title, label;
    u32 verdict_column, verdict_row; // where the cursor is when the verdict prints
};

// Runs three pages with four body results each. Per run it expects three prints in the order
// title, label, verdict, then the bottom lines and a single wait.
TEST_F(TextPageTest, each_page_prints_title_label_and_the_verdict_of_its_body) {
    const PageCase pages[] = {
        {"serial", f_0601D3DC, 0x06020D80, {0x7000, 0x06027CDC, 15, 1}, {0x7000, 0x06027CEC, 10, 20}, 10, 20},
        {"work area",
         f_0601D484,
         0x06020CDE,
         {0x7000, 0x06027D14, 16, 0},
         {0x7000, 0x06027D24, 10, 10},
         30,
         10},
        {"device", f_0601D534, 0x06021C98, {0x7000, 0x06027D3C, 16, 1}, {0x7000, 0x06027D48, 10, 20}, 10, 20},
    };
    struct Verdict {
        u32 result, attribute, text;
    };
    // Just the result 1 selects the 0x1000 text. The values 2 and 0xFFFFFFFF are there to tell
    // "equal to 1" from "not zero": a page testing for non-zero would print the wrong verdict for
    // both.
    const Verdict verdicts[] = {{1, 0x1000, 0x06027D04},
                                {0, 0x2000, 0x06027D0C},
                                {2, 0x2000, 0x06027D0C},
                                {0xFFFFFFFF, 0x2000, 0x06027D0C}};
    for (const PageCase& p : pages) {
        for (const Verdict& v : verdicts) {
            SCOPED_TRACE(testing::Message() << p.name << " result " << v.result);
            // SetUp runs once for all twelve combinations, so the logs are emptied by hand;
            // otherwise the second run would find six prints instead of three.
            g_prints.clear();
            g_calls.clear();
            g_waits = 0;
            g_body_result = v.result;
            // Declared inside the loop, so its lifetime ends with the pass and the next page's
            // body gets an override of its own.
            RoutineOverride b(p.body, restoring_body);
            mark_saved();
            run(p.page);
            expect_saved();
            // Must be an ASSERT: the checks below index g_prints up to 2, which would be out of
            // range after a shorter run.
            ASSERT_EQ(g_prints.size(), 3u);
            EXPECT_EQ(g_prints[0], p.title);
            EXPECT_EQ(g_prints[1], p.label);
            // The stand-in printer moves no cursor, so "after the label" is the label's place.
            EXPECT_EQ(g_prints[2], (Print{v.attribute, v.text, p.verdict_column, p.verdict_row}));
            // The expected registers are copied from the recorded call itself, so this checks that
            // there was one call and that it went to kBottomLines, not what it was given.
            EXPECT_EQ(g_calls, (std::vector<Call>{{kBottomLines, g_calls[0].r4, g_calls[0].r5, g_calls[0].r6,
                                                   g_calls[0].r7}}));
            EXPECT_EQ(g_waits, 1);
        }
    }
}

TEST_F(TextPageTest, a_page_clears_rows_0_to_43_of_map_and_plane_only) {
    // A row has 64 cells of two bytes, so 44 rows are 2816 cells; the extra 64 fill row 44, which
    // must survive. Map and plane get different fill values so that one copied over the other
    // would show.
    for (u32 i = 0; i < 2816 + 64; i++) {
        put16(kTextMap + 2 * i, 0x1111);
        put16(kTextPlane + 2 * i, 0x2222);
    }
    g_body_result = 1;
    stand_in(0x06020D80, restoring_body);
    run(f_0601D3DC);
    // First and last cleared cell of each area, then the first cell of row 44, which still holds
    // its fill.
    EXPECT_EQ(get16(kTextMap), 0u);
    EXPECT_EQ(get16(kTextMap + 2 * 2815), 0u);
    EXPECT_EQ(get16(kTextPlane), 0u);
    EXPECT_EQ(get16(kTextPlane + 2 * 2815), 0u);
    EXPECT_EQ(get16(kTextMap + 2 * 2816), 0x1111u);
    EXPECT_EQ(get16(kTextPlane + 2 * 2816), 0x2222u);
}

TEST_F(TextPageTest, the_verdict_follows_the_label_through_the_real_printer) {
    // A label ending with a newline puts the verdict at column 0 of the next row.
    put_bytes(0x06027CEC, {'O', 'K', 10, 0});
    // The label "OK" is printed at column 10, row 20; its newline moves the cursor to column 0 of
    // row 21, where this verdict lands. A cell holds the attribute combined with the character
    // code, hence 0x1000 | 'P'.
    put_bytes(0x06027D04, {'P', 0});
    g_body_result = 1;
    stand_in(0x06020D80, restoring_body);
    RoutineOverride real(kPrinter, f_06017DF4);
    run(f_0601D3DC);
    EXPECT_EQ(cell(10, 20), 0x7000u | 'O');
    EXPECT_EQ(cell(0, 21), 0x1000u | 'P');
}

// Runs the page end shared by the text pages on its own, with the switch word set before it
// starts.
TEST_F(TextPageTest, page_end_waits_for_a_newly_set_select_switch) {
    struct Case {
        const char* name;
        u32 bits;
        bool ends;
    };
    const Case cases[] = {{"0x0004", 0x0004, true},  {"0x0200", 0x0200, true},  {"0x0002", 0x0002, false},
                          {"0x0008", 0x0008, false}, {"0x0400", 0x0400, false}, {"0x0800", 0x0800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_waits = 0;
        g_calls.clear();
        // Set before the run, so an ending bit is already there when the first wait returns. A bit
        // that does not end the wait stays until the fifth wait replaces it with 0x0200.
        put16(kNewSwitches, c.bits);
        put16(kHeldSwitches, 0x0204); // held switches alone never end the wait
        g_end_after = 5;
        g_end_bits = 0x0200;
        mark_saved();
        run(f_0601D5DC);
        expect_saved();
        // One wait even though the switch was set beforehand: the page end waits first and looks
        // at the switches afterwards.
        EXPECT_EQ(g_waits, c.ends ? 1 : 5);
        EXPECT_EQ(ctx.r[0], 44u);
        // r2 is left with the bits that ended the wait: for 0x0004 that is the preset value, for
        // 0x0008 it is the 0x0200 written by the fifth wait.
        EXPECT_EQ(ctx.r[2], c.ends ? c.bits : 0x0200u);
        EXPECT_EQ(ctx.t, 0u);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].at, kBottomLines);
    }
}

// The diagnostics page.
constexpr u32 kPattern = 0x06032261;
constexpr u32 kSetMask = 0x06026F00, kChangeMask = 0x06026F10, kDiagnostics = 0x0002F000;
// Besides the two argument registers it keeps the processor's interrupt mask level at the moment
// of the call; 15 holds off all maskable interrupts, 0 lets them in.
struct MaskCall {
    u32 at, r4, r5, i;
    bool operator==(const MaskCall&) const = default;
};
std::vector<MaskCall> g_mask_calls;
// The address is a template argument so that each instantiation can log which routine it stands
// for. It leaves ctx.i alone, so the levels in the log are the ones the page set itself.
template <u32 A> void mask_service(SH2Context& ctx) {
    g_mask_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.i});
    rts(ctx);
}

// The page with the diagnostics program as the board has it.
class DiagnosticsProgramPageTest : public TextPageTest {
  protected:
    void SetUp() override {
        TextPageTest::SetUp();
        g_mask_calls.clear();
        put32(service::kSetInterruptMask, kSetMask);
        put32(service::kChangeInterruptMask, kChangeMask);
        stand_in(kSetMask, mask_service<kSetMask>);
        stand_in(kChangeMask, mask_service<kChangeMask>);
        stand_in(kit::kLongCopy, recorder<kit::kLongCopy>);
        put_bytes(kPattern, {0x12, 0x34, 0x56, 0x78});
    }
    // Backup bytes lie at every second address, so byte i is at offset 2 * i and the 8192 bytes
    // span 16384 addresses.
    static u32 backup(u32 i) { return get8(kBackupBytes + 2 * i); }
    // Repeats the pattern over the whole backup area. The index is i & 3, so the list must have at
    // least four bytes.
    void fill_backup(std::initializer_list<u8> pattern) {
        const std::vector<u8> p(pattern);
        for (u32 i = 0; i < 8192; i++)
            st8(kBackupBytes + 2 * i, p[i & 3]);
    }
};

// The page with the diagnostics program stood in.
class DiagnosticsPageTest : public DiagnosticsProgramPageTest {
  protected:
    void SetUp() override {
        DiagnosticsProgramPageTest::SetUp();
        stand_in(kDiagnostics, mask_service<kDiagnostics>);
    }
};

TEST_F(DiagnosticsPageTest, runs_the_diagnostics_with_interrupts_held_off_and_ends_in_the_page_end) {
    fill_backup({0x12, 0x34, 0x56, 0x78});
    // Starts at a level other than 0 and 15, so that both the raise to 15 and the final 0 are
    // visible; the page does not put the 6 back.
    ctx.i = 6;
    mark_saved();
    run(f_0601ED38);
    expect_saved();
    // The order matters: the level is already 15 at the first service call and still 15 when the
    // diagnostics start, and it is 0 by the last call. Registers copied from the log itself are
    // not checked.
    EXPECT_EQ(g_mask_calls, (std::vector<MaskCall>{{kSetMask, 0xFFFFFFFF, g_mask_calls[0].r5, 15},
                                                   {kChangeMask, 0xFFFFFFFF, 0, 15},
                                                   {kDiagnostics, g_mask_calls[2].r4, g_mask_calls[2].r5, 15},
                                                   {kChangeMask, 0xFFFFFFF8, 0, 0}}));
    EXPECT_EQ(ctx.i, 0u);
    // Title twice, 18 page texts, the check line, the verdict, the footer.
    ASSERT_EQ(g_prints.size(), 23u);
    EXPECT_EQ(g_prints[0], (Print{0x7000, 0x06032148, 16, 1}));
    EXPECT_EQ(g_prints[1], (Print{0x7000, 0x06032148, 16, 1}));
    EXPECT_EQ(g_prints[2], (Print{0x3000, 0x06032170, 6, 4}));
    EXPECT_EQ(g_prints[12], (Print{0x7000, 0x060321D0, 4, 16}));
    EXPECT_EQ(g_prints[13].column, 4u); // only the column is set for the texts after it
    EXPECT_EQ(g_prints[20], (Print{0x4000, 0x06032268, 27, 13}));
    EXPECT_EQ(g_prints[21], (Print{0x1000, 0x06032270, 27, 13}));
    EXPECT_EQ(g_prints[22], (Print{0x7000, 0x06032158, 12, 23}));
    ASSERT_EQ(g_calls.size(), 2u);
    // 0x580 is a count of longs: 1408 longs are 5632 bytes, or 2816 cells, the same 44 rows that a
    // text page clears.
    EXPECT_EQ(g_calls[0], (Call{kit::kLongCopy, kTextPlane, kTextMap, 0x580, g_calls[0].r7}));
    EXPECT_EQ(g_calls[1].at, kBottomLines);
}

// The diagnostics program itself, active from power-on as the board has it,
// with its three memory tests stood in: the page runs it with interrupts held
// off, it returns, and the page lets the interrupts in again.
TEST_F(DiagnosticsProgramPageTest, runs_the_diagnostics_program_and_goes_on_when_it_returns) {
    // A blank firmware image: its copy blocks copy nothing.
    struct BlankFirmware {
        // The destructor swaps the real image back, also when a failed ASSERT leaves the test
        // early, so later tests do not run with blank firmware.
        std::vector<u8> kept = std::exchange(g_board.firmware, std::vector<u8>(kFirmwareSize, 0));
        ~BlankFirmware() { g_board.firmware.swap(kept); }
    } blank;
    sh2_activate(&p_diagnostics::module);
    stand_in(0x0002F134, mask_service<0x0002F134>);
    stand_in(0x0002F1C4, mask_service<0x0002F1C4>);
    stand_in(0x0002F258, mask_service<0x0002F258>);
    fill_backup({0x12, 0x34, 0x56, 0x78});
    ctx.i = 6;
    mark_saved();
    run(f_0601ED38);
    expect_saved();
    // Two mask calls, three memory tests and the closing mask call. The diagnostics entry itself
    // is not logged here, as the real program runs in its place.
    ASSERT_EQ(g_mask_calls.size(), 6u);
    EXPECT_EQ(g_mask_calls[2], (MaskCall{0x0002F134, g_mask_calls[2].r4, g_mask_calls[2].r5, 15}));
    EXPECT_EQ(g_mask_calls[3].at, 0x0002F1C4u);
    EXPECT_EQ(g_mask_calls[4].at, 0x0002F258u);
    EXPECT_EQ(g_mask_calls[5], (MaskCall{kChangeMask, 0xFFFFFFF8, 0, 0}));
    EXPECT_EQ(ctx.i, 0u);
    // The footer is printed after the diagnostics, so finding it last shows that the page carried
    // on to its end.
    EXPECT_EQ(g_prints.back(), (Print{0x7000, 0x06032158, 12, 23}));
}

TEST_F(DiagnosticsPageTest, backup_check_verdicts_and_the_rewritten_pattern) {
    struct Case {
        const char* name;
        std::initializer_list<u8> pattern, before;
        u32 attribute, text;
    };
    const Case cases[] = {
        {"all match", {0x12, 0x34, 0x56, 0x78}, {0x12, 0x34, 0x56, 0x78}, 0x1000, 0x06032270},
        {"first byte differs", {0x12, 0x34, 0x56, 0x78}, {0x13, 0x34, 0x56, 0x78}, 0x2000, 0x06032278},
        {"a pattern byte of 0x80 or more never matches",
         {0x12, 0x84, 0x56, 0x78},
         {0x12, 0x84, 0x56, 0x78},
         0x2000,
         0x06032278},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_prints.clear();
        put_bytes(kPattern, c.pattern);
        fill_backup(c.before);
        mark_saved();
        // Calls the backup check directly rather than the whole page, which leaves two prints: the
        // check line and its verdict.
        run(f_0601EF68);
        expect_saved();
        ASSERT_EQ(g_prints.size(), 2u);
        EXPECT_EQ(g_prints[1], (Print{c.attribute, c.text, 27, 13}));
        const std::vector<u8> p(c.pattern);
        // Samples the first four bytes, one just past the middle and the last one. Byte 4097 must
        // hold p[1] and byte 8191 p[3], whatever the verdict was, since the check writes the
        // pattern again after a mismatch too.
        for (u32 i : {0u, 1u, 2u, 3u, 4097u, 8191u})
            EXPECT_EQ(backup(i), p[i & 3]) << i;
    }
}

} // namespace
} // namespace kit_test
