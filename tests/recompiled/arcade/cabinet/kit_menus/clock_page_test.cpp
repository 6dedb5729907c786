// The clock-setting page against the board's SMPC and cabinet clock: the
// operator's presses come one a frame from a script run by the field wait.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

std::vector<u32> g_script; // the presses of the frames to come
u32 g_frames;
void scripted_wait(SH2Context& ctx) {
    g_calls.push_back({kit::kFieldWait, 0, 0, 0, 0});
    put16(kMenuSwitches + kPressedOffset, g_frames < g_script.size() ? g_script[g_frames] : 0);
    if (g_frames++ > g_script.size() + 2) put32(kRunFlag, 0); // a script that never leaves
    rts(ctx);
}
// The cursor to layout entry r4: column 0 of row r4.
void entry_rows(SH2Context& ctx) {
    set_cursor(0, ctx.r[4]);
    rts(ctx);
}

class ClockPageTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_frames = 0;
        stand_in(0x06017DF4, cursor_recorder<0x06017DF4>);
        stand_in(0x060178B0, cursor_recorder<0x060178B0>);
        stand_in(0x060182D0, entry_rows);
        stand_in(0x060182F0, [](SH2Context& c) { rts(c); });
        stand_in(kit::kFieldWait, scripted_wait);
        // Monday 15 July 2024 (weekday 3 as the test sets it), 10:30:00.
        const u8 clock[7] = {0x20, 0x24, 0x37, 0x15, 0x10, 0x30, 0x00};
        stv_clock_set(clock);
        ctx.poll_budget = 256;
    }
    size_t prints_of(u32 text) const {
        return size_t(std::count_if(g_calls.begin(), g_calls.end(), [&](const Call& c) { return c.r5 == text; }));
    }
};

TEST_F(ClockPageTest, SelectAtOnceLeavesOnTheExitField) {
    g_script = {kSelectBits};
    run(f_0601A928);
    EXPECT_EQ(g_frames, 2u);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(get32(kRunFlag), 0u);
    // The editable date from the clock, nothing selected on it.
    EXPECT_EQ(cell(0, 16), 0x5031u);
    EXPECT_EQ(cell(1, 16), 0x5035u);
    EXPECT_EQ(cell(2, 16), 0x702Fu);
    EXPECT_EQ(cell(8, 16), 0x5032u);
    EXPECT_EQ(cell(9, 16), 0x5034u);
    EXPECT_EQ(cell(0, 17), 0x5031u);
    EXPECT_EQ(cell(3, 17), 0x5033u);
    EXPECT_EQ(cell(4, 17), 0x5030u);
    EXPECT_EQ(prints_of(0x06027ACC), 0u);
}

TEST_F(ClockPageTest, EditedDateIsClampedWrittenAndNoticed) {
    const u32 move = kMoveBits, select = kSelectBits;
    g_script = {move, select, select, move, move, select};
    for (u32 k = 2; k < 11; k++)
        g_script.push_back(move);
    g_script.insert(g_script.end(), {select, move, select});
    run(f_0601A928);
    u8 now[7];
    stv_clock_read(now);
    // Day 35 came back to 31 on the way to the month; July became August.
    EXPECT_EQ(std::vector<u32>(now, now + 6), (std::vector<u32>{0x20, 0x24, 0x38, 0x31, 0x10, 0x30}));
    // The notice in the frame of the write and the two after it.
    EXPECT_EQ(prints_of(0x06027ACC), 3u);
    EXPECT_EQ(get32(kRunFlag), 0u);
}

} // namespace
} // namespace kit_test
