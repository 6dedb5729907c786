// The backup-data page: the cursor, the clear and its message turns.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

constexpr u32 kBeforeClearEntry = 0x00003770;
u32 g_before_clear_calls = 0;
void before_clear_stand_in(SH2Context& ctx) {
    g_before_clear_calls++;
    rts(ctx);
}

class BackupClear : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_before_clear_calls = 0;
        // The call goes through the word at 0x06000674, so both the pointer and the routine
        // registered at its target are set up.
        put32(0x06000674, kBeforeClearEntry);
        stand_in(kBeforeClearEntry, before_clear_stand_in);
    }
    // Keeps only the prints of the two cursor texts and sets their argument to 0, so that a case
    // can list a mark by place and text alone.
    std::vector<PrintCall> marks() const {
        std::vector<PrintCall> m;
        for (const PrintCall& p : g_prints)
            if (p.text == kCursorMark || p.text == kBlankMark) m.push_back({p.at, p.text, 0});
        return m;
    }
};

TEST_F(BackupClear, cursor_starts_on_leave_and_each_move_toggles_it) {
    const u32 row10 = cell(10, 12), row12 = cell(12, 12);
    const Edges move{0x08, 0}, confirm{0x10, 0};
    struct Case {
        const char* name;
        std::vector<Edges> script;
        std::vector<PrintCall> marks;
        u32 clears, waits;
    } cases[] = {
        {"confirm at once leaves", {confirm}, {{row12, kCursorMark, 0}}, 0, 2},
        {"two moves come back",
         {move, {0, 0x04}, {0, 0x02}},
         {{row12, kCursorMark, 0},
          {row12, kBlankMark, 0},
          {row10, kCursorMark, 0},
          {row10, kBlankMark, 0},
          {row12, kCursorMark, 0}},
         0,
         4},
        {"move and confirm in one frame clear",
         {{0x18, 0}},
         {{row12, kCursorMark, 0}, {row12, kBlankMark, 0}, {row10, kCursorMark, 0}},
         1,
         64},
    };
    // SetUp runs once for the whole table, so each case clears the logs and counters itself;
    // otherwise its marks and waits would add to those of the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_prints.clear();
        g_waits = 0;
        g_before_clear_calls = 0;
        g_edge_script = c.script;
        put8(kSystemPressed, 0x14); // the press that opened the page
        mark_saved();
        run(f_06009576);
        expect_saved();
        EXPECT_EQ(marks(), c.marks);
        EXPECT_EQ(g_before_clear_calls, c.clears);
        EXPECT_EQ(g_waits, c.waits);
        // The text at 0x06060D18 must be the last print exactly when a clear took place, so a
        // plain leave that printed it would fail too.
        EXPECT_EQ(g_prints.back().text == 0x06060D18, c.clears == 1);
    }
}

TEST_F(BackupClear, clear_keeps_the_stage_adjustments_and_zeroes_the_bookkeeping) {
    // 0xFE and 0x80 are negative as signed bytes, so a copy that widened or clamped them would
    // show.
    put_bytes(kSettingsBlock, {1, 0xFE, 3, 4, 0x80, 0x7F});
    for (u32 i = 0; i < 16; i++)
        put_lane16(area::kPlayTimeCounters + 4 * i, 0x1111);
    stored(area::kPlayLogNext) = 7;
    for (u32 i = 0; i < 160; i++)
        put8(kDefaultRanking + i, i);
    // Moves and confirms during the message turns change nothing.
    g_edge_script = {{0x18, 0}};
    // Even turns press 0x14 and odd ones 0x28, both with 0x06 on port 2. With the opening press
    // that makes 71 entries, more than the 64 waits expected, so keys keep arriving through the
    // whole message.
    for (u32 k = 0; k < 70; k++)
        g_edge_script.push_back({u8(k % 2 ? 0x28 : 0x14), 0x06});
    run(f_06009576);
    EXPECT_EQ(g_before_clear_calls, 1u);
    EXPECT_EQ(g_waits, 64u);
    const u8 want[] = {1, 0xFE, 3, 4, 0x80, 0x7F};
    for (u32 s = 0; s < 6; s++) {
        // The stored settings take the odd bytes from kSettings + 1, one byte in every two, while
        // the working copy in kSettingsBlock is packed.
        EXPECT_EQ(stored(area::kSettings + 1 + 2 * s), want[s]) << s;
        EXPECT_EQ(get8(kSettingsBlock + s), want[s]) << s;
    }
    for (u32 i = 0; i < 16; i++)
        EXPECT_EQ(lane16(area::kPlayTimeCounters + 4 * i), 0u);
    EXPECT_EQ(stored(area::kPlayLogNext), 0u);
    EXPECT_EQ(get8(kRankingTable + 5), 5u); // the default ranking, reloaded
    EXPECT_EQ(get8(kBookkeepingFaultFlag), 0u);
    // The argument is compared with itself, which leaves only the place and the text to be
    // checked.
    EXPECT_EQ(g_prints.back(), (PrintCall{cell(16, 15), 0x06060D18, g_prints.back().arg}));
}

} // namespace
} // namespace stv_test
