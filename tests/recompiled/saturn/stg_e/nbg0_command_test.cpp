// The NBG0 command: each command's calls with their arguments in order (the
// fade's target is the pushed long), the opened entry's cleared fields, the
// hold while the screen value is set, and the scroll reset that ends every
// call.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Runs the command routine with recorders in place of the routines it calls, and compares the log
// with the calls each command number should lead to. Numbers 0 and 7 to 11 have actions of their
// own, while the other numbers tried here stream an item, load a palette and fade. kSelector
// chooses between two sets of data. The runs go through command(), which also checks that both
// scroll longs end at 0 and the dirty word at 1.
constexpr u32 kScreenValue = 0x06090138;
constexpr u32 kSelector = 0x060EFA98;
constexpr u32 kScrollX = 0x060D863C;
constexpr u32 kDirty = 0x0607ADAC;
constexpr u32 kCalcImage = 0x060D94A8;
constexpr u32 kChanged = 0x060D94DC;
constexpr u32 kEntry = 0x060C970C;

constexpr u32 kOpen = 0x06024EE0;
constexpr u32 kPalette = 0x0604E044;
constexpr u32 kOn = 0x06044304;
constexpr u32 kOff = 0x06044318;
constexpr u32 kPriority = 0x0605E920;
constexpr u32 kRatio = 0x0605D6D2;
constexpr u32 kFade = 0x0605EAB0;
constexpr u32 kStream = 0x06011822;

// The arguments a call is checked by: the registers each callee takes, and
// the pushed long for the fade.
struct Expected {
    u32 address, r4, r5, r6, r7, pushed;
};
// expect_calls() compares only r4 and r5 of a ratio call, so the zeros are fillers.
Expected ratio(u32 value) {
    return {kRatio, 4, value, 0, 0, 0};
}
// The start goes in r7 and the target on the stack: fade(60, 27, 0) runs from 27 to 0 over 60
// frames.
Expected fade(u32 frames, u32 start, u32 target) {
    return {kFade, 4, 1, frames, start, target};
}

class CommandTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kOpen>(kEntry);
        record<kPalette>();
        record<kOn>();
        record<kOff>();
        record<kPriority>();
        record<kRatio>();
        record<kFade>();
        record<kStream>();
        // Nonzero scroll and a clear dirty word make the reset at the end of a command visible.
        put32(kScrollX, 0x12345678);
        put32(kScrollX + 4, 0x9ABCDEF0);
        put16(kDirty, 0);
    }
    void command(u32 n) {
        log().clear();
        run(p_stg_e::f_060E13EE, n);
        EXPECT_EQ(get32(kScrollX), 0u);
        EXPECT_EQ(get32(kScrollX + 4), 0u);
        EXPECT_EQ(get16(kDirty), 1u);
    }
    void expect_calls(const std::vector<Expected>& expected) {
        ASSERT_EQ(log().size(), expected.size());
        for (size_t i = 0; i < expected.size(); i++) {
            SCOPED_TRACE(i);
            const Call& got = log()[i];
            const Expected& e = expected[i];
            EXPECT_EQ(got.address, e.address);
            // Registers past a callee's own arguments are left out of the comparison. What falls
            // through to 4 is kOpen and kFade.
            const int args = e.address == kStream || e.address == kOn || e.address == kOff ? 1
                             : e.address == kRatio || e.address == kPriority               ? 2
                             : e.address == kPalette                                       ? 3
                                                                                           : 4;
            const u32 got_args[] = {got.r4, got.r5, got.r6, got.r7};
            const u32 want_args[] = {e.r4, e.r5, e.r6, e.r7};
            for (int k = 0; k < args; k++)
                EXPECT_EQ(got_args[k], want_args[k]) << "r" << 4 + k;
            if (e.address == kFade) {
                EXPECT_EQ(got.extra, e.pushed);
            }
        }
    }
};

// The item is a base plus the whole 32-bit command: 148 + 3 is 151 in the first set, 209 + 12 is
// 221 in the second. The palette is 0x8000 plus the low half read as signed, so 0xFFFF counts as
// -1 and gives 0x7FFF. The action is picked by the low half too, which is why 0x00010007 acts as
// 7.
TEST_F(CommandTest, each_command_sets_and_fades_the_ratio_as_its_table_says) {
    struct Case {
        const char* name;
        u32 n, selector;
        std::vector<Expected> calls;
    } const cases[] = {
        {"7 turns colour calculation off", 7, 0, {ratio(33)}},
        {"8 fades in over 60 frames", 8, 0, {ratio(0), fade(60, 0, 27)}},
        {"9 fades over one frame", 9, 0, {ratio(0), fade(1, 0, 31)}},
        {"10 fades out over one frame", 10, 0, {ratio(31), fade(1, 31, 0)}},
        {"3 streams item 151 and palette 3",
         3,
         0,
         {{kStream, 151, 0, 0, 0, 0}, {kPalette, 0x8003, 0x100, 0x700, 0, 0}, ratio(27), fade(60, 27, 0)}},
        {"the second set streams from 209",
         12,
         1,
         {{kStream, 221, 0, 0, 0, 0}, {kPalette, 0x800C, 0x100, 0x700, 0, 0}, ratio(27), fade(60, 27, 0)}},
        {"the top half goes into the item only",
         0x00010001,
         0,
         {{kStream, 148 + 0x00010001, 0, 0, 0, 0},
          {kPalette, 0x8001, 0x100, 0x700, 0, 0},
          ratio(27),
          fade(60, 27, 0)}},
        {"a negative command wraps the palette number",
         0x0000FFFF,
         0,
         {{kStream, 148 + 0xFFFF, 0, 0, 0, 0},
          {kPalette, 0x7FFF, 0x100, 0x700, 0, 0},
          ratio(27),
          fade(60, 27, 0)}},
        {"0x10007 is command 7", 0x00010007, 0, {ratio(33)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kSelector, c.selector);
        command(c.n);
        expect_calls(c.calls);
    }
}

// The entry is what kOpen returns, and the clearing goes through that pointer: two bytes at 0xBD,
// a long at 0x20, a halfword at 0xB0. The 0x77 at 0xBC sits right before the cleared pair and has
// to survive. Selector 0 takes the record at 0x060EFE28, selector 5 the one 0xA4 further on.
TEST_F(CommandTest, command_0_opens_the_picture_and_clears_the_entrys_fields) {
    struct Case {
        u32 selector, record;
    } const cases[] = {{0, 0x060EFE28}, {5, 0x060EFECC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        put32(kSelector, c.selector);
        put_bytes(kEntry + 0xBD, {9, 9});
        put32(kEntry + 0x20, 0xFFFFFFFF);
        put16(kEntry + 0xB0, 0xFFFF);
        put_bytes(kEntry + 0xBC, {0x77});
        returns(kOpen, kEntry);
        command(0);
        expect_calls({{kOpen, 0x060E8EDC, c.record, 0, 0, 0},
                      {kPalette, 0x8000, 0x100, 0x700, 0, 0},
                      {kOn, 1, 0, 0, 0, 0},
                      {kPriority, 4, 7, 0, 0, 0},
                      {kPriority, 32, 6, 0, 0, 0},
                      ratio(31),
                      fade(60, 31, 0)});
        EXPECT_EQ(get16(kEntry + 0xBD), 0u);
        EXPECT_EQ(get32(kEntry + 0x20), 0u);
        EXPECT_EQ(get16(kEntry + 0xB0), 0u);
        EXPECT_EQ(get8(kEntry + 0xBC), 0x77u);
    }
}

// With 0 from kOpen the palette call drops out, and the five calls after it stay the same.
TEST_F(CommandTest, command_0_without_an_entry_loads_no_palette) {
    returns(kOpen, 0);
    command(0);
    expect_calls({{kOpen, 0x060E8EDC, 0x060EFE28, 0, 0, 0},
                  {kOn, 1, 0, 0, 0, 0},
                  {kPriority, 4, 7, 0, 0, 0},
                  {kPriority, 32, 6, 0, 0, 0},
                  ratio(31),
                  fade(60, 31, 0)});
}

TEST_F(CommandTest, command_11_switches_nbg0_and_its_colour_calculation_off) {
    // 0x00FF to 0x00FE drops bit 0 alone; 0x04 to 0x84 adds bit 7 and keeps the bit already set.
    put16(kCalcImage, 0x00FF);
    put_bytes(kChanged, {0x04});
    command(11);
    expect_calls({{kOff, 1, 0, 0, 0, 0}});
    EXPECT_EQ(get16(kCalcImage), 0x00FEu);
    EXPECT_EQ(get8(kChanged), 0x84u);
}

// The four numbers cover opening, the ratio, the switch-off and streaming. None logs a call, yet
// command() still has to find the scroll cleared.
TEST_F(CommandTest, a_set_screen_value_holds_every_command_but_the_scroll_reset) {
    put32(kScreenValue, 1);
    for (u32 n : {0u, 7u, 11u, 3u}) {
        SCOPED_TRACE(n);
        command(n);
        EXPECT_TRUE(log().empty());
    }
}

} // namespace
} // namespace stg_e_test
