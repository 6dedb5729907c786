// The mode-8 screen's two pages: the wait for the closed window and the data
// file, the script entries drawn on the page's side, the buttons of a shown
// entry, a change of choice, and the close back to the menu.
#include "tests/recompiled/saturn/stg_e/mode8_screen_fixture.h"

namespace stg_e_test {
namespace {

using namespace mode8;

// Runs the screen in sub-modes 2 and 3, the left and the right page, and holds the logged calls
// and stored values against expected ones. A call of page() picks a step and lets one pass go by,
// so the step read back tells how far that pass came. Steps run from 0, the wait, through 3, an
// entry on show, to 5, the end of the close. SetUp() lays out a script for each page from kEntries
// on, the left one found by A and the right one by B.
constexpr u32 kEntries = 0x060EF000;

class Mode8PagesTest : public Mode8Test {
  protected:
    void SetUp() override {
        Mode8Test::SetUp();
        put_bytes(kA, {2});
        put_bytes(kB, {1});
        // Each page finds its script in a table of longs, so A = 2 reads offset 8 and B = 1 reads
        // offset 4.
        put32(0x060EFA30 + 8, kEntries);
        put32(0x060EFA3C + 4, kEntries + 0x100);
        put_bytes(0x060EC6E5 + 1, {6});
        // An entry is five bytes: flags, two values for the picture, two for the text.
        put_bytes(kEntries, {1, 3, 1, 4, 2});
        put_bytes(kEntries + 0x100, {1, 3, 1, 4, 2});
        put32(kFrames, 0x30);
    }
    // Clears the log first, so the calls read afterwards belong to this one pass.
    void page(u32 side, u8 step, u16 pressed = 0, u16 repeat = 0) {
        log().clear();
        put_bytes(kStep, {step});
        put16(kPad1, pressed);
        put16(kRepeat, repeat);
        screen(2 + side, 1);
    }
    // 0xFF01 is -255 as a signed halfword. Step 0 compares the level with the target, so both are
    // set.
    void closed(u8 file) {
        put16(kLevel, 0xFF01);
        put16(kTarget, 0xFF01);
        put_bytes(kFileInMemory, {file});
    }
};

TEST_F(Mode8PagesTest, the_left_page_waits_for_the_closed_window_and_file_1_then_draws_at_once) {
    struct Case {
        u16 level;
        u8 file;
        bool goes_on;
    } const cases[] = {{0xFF01, 1, true}, {0xFF10, 1, false}, {0xFF01, 0xFF, false}, {0xFF01, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SCOPED_TRACE(int(c.file));
        closed(c.file);
        // Replaces the level closed() has just set: 0xFF10 is -240, 15 short of the target, so
        // that case waits.
        put16(kLevel, c.level);
        put16(kSpeed, 5);
        page(0, 0);
        if (!c.goes_on) {
            EXPECT_TRUE(state_calls().empty());
            EXPECT_EQ(get8(kStep), 0u);
            continue;
        }
        // The left page gets from step 0 to step 3 in this one pass; the right page needs three.
        EXPECT_EQ(state_addresses(), (std::vector<u32>{kVramClear, kViewerFrame, kPicture, kText}));
        EXPECT_EQ(calls_to(kViewerFrame)[0].r4, 0u);
        EXPECT_EQ(get32(kScript), kEntries);
        EXPECT_EQ(get16(kTarget), 0u);
        EXPECT_EQ(get16(kSpeed), 20u);
        EXPECT_EQ(get8(kStep), 3u);
    }
}

TEST_F(Mode8PagesTest, the_right_page_waits_for_its_stage_file_and_ends_a_pass_after_steps_0_and_1) {
    closed(6);
    page(1, 0);
    EXPECT_EQ(state_addresses(), (std::vector<u32>{kVramClear}));
    EXPECT_EQ(get8(kStep), 1u);
    page(1, 1);
    EXPECT_EQ(state_addresses(), (std::vector<u32>{kViewerFrame}));
    EXPECT_EQ(calls_to(kViewerFrame)[0].r4, 1u);
    EXPECT_EQ(get32(kScript), kEntries + 0x100);
    EXPECT_EQ(get8(kStep), 2u);
    closed(1);
    page(1, 0);
    EXPECT_TRUE(state_calls().empty());
}

// Bit 0 of the first byte becomes the marker-off byte. Bit 1 clears the viewer, hands the picture
// 3 as its second value and draws no text. Bit 2 adds 0x80 to the second values, so 2 and 1 arrive
// as 0x82 and 0x81. A first byte of 0 ends the script: no calls, step 4, and marker-off keeps its
// 0x77.
TEST_F(Mode8PagesTest, an_entry_draws_by_its_flags_on_the_pages_side) {
    struct Case {
        std::initializer_list<u8> entry;
        std::vector<Call> calls; // side 0; the viewer calls take the side in r4
        u32 step, marker_off;
    } const cases[] = {
        {{0, 9, 9, 9, 9}, {}, 4, 0x77},
        {{2, 7, 1, 5, 1}, {{kViewerClear, 0, 0, 0, 0, 0}, {kPicture, 7, 3, 0, 0, 0}}, 3, 0},
        {{3, 7, 1, 5, 1}, {{kViewerClear, 0, 0, 0, 0, 0}, {kPicture, 7, 3, 0, 0, 0}}, 3, 1},
        {{1, 5, 1, 9, 4}, {{kPicture, 5, 1, 0, 0, 0}, {kText, 0, 9, 4, 0, 0}}, 3, 1},
        {{4, 0, 2, 0, 1}, {{kPicture, 0, 0x82, 0, 0, 0}, {kText, 0, 0, 0x81, 0, 0}}, 3, 0},
    };
    for (u32 side : {0u, 1u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(side);
            SCOPED_TRACE(int(*c.entry.begin()));
            put_bytes(kEntries + 0x40, c.entry);
            put32(kScript, kEntries + 0x40);
            put_bytes(kMarkerOff, {0x77});
            page(side, 2);
            const auto got = state_calls();
            ASSERT_EQ(got.size(), c.calls.size());
            for (size_t i = 0; i < got.size(); i++) {
                const Call& w = c.calls[i];
                EXPECT_EQ(got[i].address, w.address);
                if (w.address == kPicture) {
                    EXPECT_EQ(got[i].r4, w.r4);
                    EXPECT_EQ(got[i].r5, w.r5);
                } else {
                    EXPECT_EQ(got[i].r4, side);
                }
                if (w.address == kText) {
                    EXPECT_EQ(got[i].r5, w.r5);
                    EXPECT_EQ(got[i].r6, w.r6);
                }
            }
            EXPECT_EQ(get8(kStep), c.step);
            EXPECT_EQ(get8(kMarkerOff), c.marker_off);
        }
    }
}

// Start is looked at first, then B: 0x0900 holds both and plays, 0x0500 holds B and A and goes on
// to the close. Neither gets as far as kStepA. A or C acts after that call and moves the script on
// by one five-byte entry, back to step 2.
TEST_F(Mode8PagesTest, a_shown_entry_takes_start_b_a_or_c_and_blinks_its_marker) {
    struct Case {
        u16 pressed;
        u8 marker_off;
        std::vector<u32> calls;
        u32 step, script;
    } const cases[] = {
        {0x0900, 0, {kPlay}, 3, kEntries},
        {0x0500, 0, {}, 4, kEntries},
        {0x0400, 0, {kStepA, kSound}, 2, kEntries + 5},
        {0x0200, 1, {kStepA, kSound}, 2, kEntries + 5},
        {0x0000, 0, {kStepA, kMarker}, 3, kEntries},
        {0x0000, 1, {kStepA}, 3, kEntries},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        put32(kScript, kEntries);
        put_bytes(kMarkerOff, {c.marker_off});
        page(0, 3, c.pressed);
        EXPECT_EQ(state_addresses(), c.calls);
        EXPECT_EQ(get8(kStep), c.step);
        EXPECT_EQ(get32(kScript), c.script);
        for (const Call& s : calls_to(kSound))
            EXPECT_EQ(s.r4, 9u);
        for (const Call& m : calls_to(kMarker)) {
            EXPECT_EQ(m.r4, 0u);
            // The frame count starts at 0x30 and goes up once a pass, so the fifth case sees 0x34
            // and still hands over 0x10.
            EXPECT_EQ(m.r5, 0x10u);
        }
    }
}

TEST_F(Mode8PagesTest, a_new_choice_restarts_the_script_and_a_new_stage_file_closes_the_window) {
    returns(kStepA, 0xFFFFFFFF);
    page(0, 3, 0, 0x4000);
    EXPECT_EQ(state_addresses(), (std::vector<u32>{kStepA, kVramClear}));
    EXPECT_EQ(get8(kStep), 1u);

    returns(kStepB, 1);
    put_bytes(kFileInMemory, {6}); // the file of B = 1
    page(1, 3, 0, 0x80FF);
    EXPECT_EQ(state_addresses(), (std::vector<u32>{kStepB}));
    // 0x80FF goes in and 0x8088 comes out: the low byte keeps only bits 7 and 3.
    EXPECT_EQ(calls_to(kStepB)[0].r4, 0x8088u);
    EXPECT_EQ(get8(kStep), 1u);

    // B is still 1 and wants file 6, so file 2 in memory sends the page back to the wait at step
    // 0.
    put_bytes(kFileInMemory, {2});
    put16(kTarget, 0);
    page(1, 3, 0, 0x8000);
    EXPECT_EQ(state_addresses(), (std::vector<u32>{kStepB, kViewerClear}));
    EXPECT_EQ(calls_to(kViewerClear)[0].r4, 1u);
    EXPECT_EQ(get16(kTarget), 0xFF01u);
    EXPECT_EQ(get16(kSpeed), 20u);
    EXPECT_EQ(get8(kStep), 0u);
}

TEST_F(Mode8PagesTest, closing_waits_for_the_dark_window_then_reopens_the_menu) {
    for (u32 side : {0u, 1u}) {
        SCOPED_TRACE(side);
        put16(kLevel, 0);
        put_bytes(kSubMode, {u8(2 + side)});
        page(side, 4);
        EXPECT_EQ(state_addresses(), (std::vector<u32>{kSound}));
        EXPECT_EQ(calls_to(kSound)[0].r4, 0x8031u);
        EXPECT_EQ(get16(kTarget), 0xFF01u);
        EXPECT_EQ(get16(kSpeed), 32u);
        EXPECT_EQ(get8(kStep), 5u);

        // The window is made dark by hand instead of being walked down; the panels are then drawn
        // from the A = 2 and B = 1 of SetUp().
        put16(kLevel, 0xFF01);
        page(side, 5);
        EXPECT_EQ(state_addresses(), (std::vector<u32>{kReload, kShipPanel, kStagePanel}));
        EXPECT_EQ(calls_to(kShipPanel)[0].r4, 2u);
        EXPECT_EQ(calls_to(kStagePanel)[0].r4, 1u);
        EXPECT_EQ(get16(kTarget), 0u);
        EXPECT_EQ(get16(kSpeed), 12u);
        EXPECT_EQ(get8(kSubMode), 1u);
    }
}

TEST_F(Mode8PagesTest, a_step_past_5_runs_only_the_tail) {
    page(0, 6, 0x0800);
    EXPECT_TRUE(state_calls().empty());
    page(1, 0xFF, 0x0800);
    EXPECT_TRUE(state_calls().empty());
}

} // namespace
} // namespace stg_e_test
