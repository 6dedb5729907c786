// The draw routines' time: outside combat one tick at every call and every
// loop back and nowhere else; in combat the blocks' units instead.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/draw_fixture.h"

namespace {
using namespace draw_test;

class DrawTiming : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        direction(0, 0, 256);
        put16(kRecord + record::kZoomFactor, 256);
        put16(kRecord + record::kZoomWord, 256);
        place(0, 0, fx(100));
        put16(kRecord + record::kPattern, 1);
        put32(kPatterns, kPartList);
        // One part, wide enough for every layout; depth offsets 0.
        put16(kPartList, 1);
        for (u32 k = 0; k < 10; k++)
            put16(kPartList + 2 + 2 * k, k == 8 ? 0 : 4);
        put16(kPartList + 2 + 12, 0); // the layered parts' depth offset
    }
};

struct Case {
    const char* name;
    SH2Fn fn;
    i32 polls;
};
const Case kCases[] = {
    {"normal sprite parts", f_0600C228, 1},
    {"scaled sprite parts", f_0600C2CE, 2},
    {"scaled quad parts", f_0600C3DE, 2},
    // Three run-time calls for the depth offset, the ladder's integer part,
    // the zoom, the projection, the corners, the command and the loop back.
    {"zoomed layered parts", f_0600C51C, 9},
    {"two-factor layered parts", f_0600C73E, 7},
    {"layered quad parts", f_0600CA5A, 12}, // and three for the bias
    {"flat quad parts", f_0600D072, 9},
    {"spun quad parts", f_0600CCD6, 11}, // its corners are its own
    {"line", f_0600D2CE, 1},
    {"nothing", f_0600D316, 0},
    {"polygon", f_0600D31E, 1},
    {"four-point sprite", f_0600D636, 1},
    {"four-point sprite, list character", f_0600D3AC, 1},
    {"polyline parts", f_0600D446, 16 + 3 + 2}, // sixteen divisions, three vertex loops
    {"turned sprite parts", f_0600D694, 2},
};

TEST_F(DrawTiming, outside_combat_each_call_and_loop_back_ticks_once) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ctx.poll_budget = kBudget;
        draw(c.fn);
        EXPECT_EQ(ticks(), c.polls);
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    }
}

TEST_F(DrawTiming, in_combat_the_blocks_charge_their_units_instead) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        set({.combat = 1});
        ctx.poll_budget = kBudget;
        draw(c.fn);
        // The empty state's return is a block of its own.
        EXPECT_GT(units(), 0u);
    }
}

} // namespace
