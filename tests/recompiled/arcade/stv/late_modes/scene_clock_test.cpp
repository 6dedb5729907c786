// Mode 4's clock in both layouts: the values it draws by seconds and
// frames, the mark, the cursor it hands the drawing routines, its sounds and
// its count; the origins and size tables come from the handler's frame.
#include "tests/recompiled/arcade/stv/late_modes/mode4_fixture.h"

namespace stv_test::mode4 {
namespace {

using namespace p_stv;

// The seconds long is signed, though held here as u32: it counts up from -3. The frames long
// counts down from 59 to 0, and the frame after 0 begins the next second.
constexpr u32 kEvents = 0x060D08AC, kControl = 0x060D08B0, kSeconds = 0x060D08D4, kFrames = 0x060D08D8;
constexpr u32 kRunFlag = 0x060D08DC, kLanguage = 0x0608DBC0, kFractionTable = 0x06068A28;
constexpr u32 kGlyph = 0x06037084, kBlock = 0x06036FB0, kFontNumber = 0x06036CDC, kFill = 0x060371B4;
constexpr u32 kBlockNumber = 0x06036AA4, kSound = 0x06011B44;
constexpr u32 kMinus1 = 0xFFFFFFFF, kMinus2 = 0xFFFFFFFE;

// A drawing call as the clock makes it; stack1 only where it passes two
// stack longs.
struct Draw {
    // The number to draw is in r7 for kFontNumber but in stack0 for kBlockNumber. The cursor words
    // are read at the moment of the call, so a cursor reused in the handler's frame still shows
    // each position.
    u32 to, r4, r5, r6, r7, stack0, stack1, column, row;
};

// Runs the whole handler with the clock's control bit set, then filters the log that record()
// keeps: draws() and sounds() hold, in call order, what was logged since the last SetUp.
class ClockTest : public Mode4Test {
  protected:
    void SetUp() override {
        Mode4Test::SetUp();
        put32(kRunFlag, 1);
        put32(kControl, 0x2);
        put32(0x060694DC, 0x001E000A); // block layout origin (30, 10)
        put32(0x060694E0, 0x00140006); // font layout origin (20, 6)
        // Entry k holds 100 + k, so a drawn fraction tells its table index: 113 is entry 13.
        for (u32 k = 0; k < 60; k++)
            put8(kFractionTable + k, 100 + k);
    }
    static std::vector<Draw> draws() {
        std::vector<Draw> v;
        for (const Call& c : g_calls) {
            if (c.to != kGlyph && c.to != kBlock && c.to != kFontNumber && c.to != kFill &&
                c.to != kBlockNumber)
                continue;
            // record() reads two stack longs at every call, passed or not. Those that are no
            // arguments become 0 here, or stack leftovers would enter the comparison.
            const bool two = c.to == kFontNumber || c.to == kBlockNumber;
            v.push_back({c.to, c.r4, c.r5, c.r6, c.r7, c.to == kBlock ? 0 : c.stack0, two ? c.stack1 : 0,
                         c.to == kFill ? 0 : c.column, c.to == kFill ? 0 : c.row});
        }
        return v;
    }
    static std::vector<u32> sounds() {
        std::vector<u32> v;
        for (const Call& c : calls_to(kSound))
            v.push_back(c.r4);
        return v;
    }
};

// EXPECT_EQ on two vectors of Draw compares element by element through this; googletest finds
// PrintTo by its name to show a Draw that differs.
bool operator==(const Draw& a, const Draw& b) {
    return a.to == b.to && a.r4 == b.r4 && a.r5 == b.r5 && a.r6 == b.r6 && a.r7 == b.r7 &&
           a.stack0 == b.stack0 && a.stack1 == b.stack1 && a.column == b.column && a.row == b.row;
}
void PrintTo(const Draw& d, std::ostream* os) {
    *os << std::hex << "{" << d.to << " " << d.r4 << " " << d.r5 << " " << d.r6 << " " << d.r7 << " "
        << d.stack0 << " " << d.stack1 << " (" << std::dec << d.column << "," << d.row << ")}";
}

TEST_F(ClockTest, StepsByLayoutSecondsAndFrames) {
    // f + 8 and f + 48 are the first and last of the eleven size longs copied to the frame; f + 52
    // starts the ten that follow.
    const u32 f = kFrame;
    struct Case {
        const char* name;
        u32 language, seconds, frames, events;
        std::vector<Draw> draws;
        std::vector<u32> sounds;
        u32 seconds_after, frames_after;
    };
    // Up to S = 0 the clock draws S and table entry F; above 0 it draws S - 1 and entry 59 - F, so
    // S = 2 with F = 30 gives 1 and 129. The mark's cases count once before drawing: F goes from
    // 59 to 58, giving entry 1 (101), and the usual count leaves 57.
    const Case cases[] = {
        {"first frame, blocks: 3 and fraction 0, both sounds",
         0,
         u32(-3),
         0,
         0,
         {{kBlockNumber, f, 121, f + 8, 0xF400, 100, kMinus2, 30, 10},
          {kBlockNumber, f, 1, f + 52, 0xF400, u32(-3), kMinus2, 30, 8}},
         {4, 5},
         u32(-2),
         59},
        {"counting down, font",
         1,
         u32(-2),
         13,
         0,
         {{kFontNumber, f, 0x81, 0xFC00, 113, kMinus2, 1, 20, 6},
          {kFill, 27, 4, 4, 4, 0xFC00, 0, 0, 0},
          {kFontNumber, f, 0x81, 0xFC00, u32(-2), kMinus1, 2, 20, 6},
          {kGlyph, f, 0x81, 48, 0xFC00, 2, 0, 24, 6}},
         {},
         u32(-2),
         12},
        {"the value 1 one column left, font",
         1,
         u32(-1),
         8,
         0,
         {{kFontNumber, f, 0x81, 0xFC00, 108, kMinus2, 1, 20, 6},
          {kFill, 27, 4, 4, 4, 0xFC00, 0, 0, 0},
          {kFontNumber, f, 0x81, 0xFC00, u32(-1), kMinus1, 2, 19, 6},
          {kGlyph, f, 0x81, 48, 0xFC00, 2, 0, 24, 6}},
         {4},
         u32(-1),
         7},
        {"the mark, font: two frames counted",
         1,
         1,
         59,
         0,
         {{kGlyph, f, 0x81, 45, 0xFC00, 0, 0, 22, 8},
          {kFontNumber, f, 0x81, 0xFC00, 101, kMinus2, 1, 20, 6},
          {kFill, 27, 4, 4, 4, 0xFC00, 0, 0, 0},
          {kFontNumber, f, 0x81, 0xFC00, 0, kMinus1, 2, 20, 6},
          {kGlyph, f, 0x81, 48, 0xFC00, 2, 0, 24, 6}},
         {},
         1,
         57},
        {"the mark, blocks",
         0,
         1,
         59,
         0,
         {{kBlock, f, 0xA1, f + 48, 0xF400, 0, 0, 29, 5},
          {kBlockNumber, f, 121, f + 8, 0xF400, 101, kMinus2, 30, 10},
          {kBlockNumber, f, 1, f + 52, 0xF400, 0, kMinus2, 30, 8}},
         {},
         1,
         57},
        {"counting up, font: 1 once S is 2",
         1,
         2,
         30,
         0,
         {{kFontNumber, f, 0x81, 0xFC00, 129, kMinus2, 1, 20, 6},
          {kFill, 27, 4, 4, 4, 0xFC00, 0, 0, 0},
          {kFontNumber, f, 0x81, 0xFC00, 1, kMinus1, 2, 19, 6},
          {kGlyph, f, 0x81, 48, 0xFC00, 2, 0, 24, 6}},
         {},
         2,
         29},
        {"counting up, blocks, a whole second",
         0,
         7,
         0,
         0,
         {{kBlockNumber, f, 121, f + 8, 0xF400, 159, kMinus2, 30, 10},
          {kBlockNumber, f, 1, f + 52, 0xF400, 6, kMinus2, 30, 8}},
         {4, 5},
         8,
         59},
        {"quiet: no sounds, the count goes on",
         0,
         0,
         0,
         0x1000,
         {{kBlockNumber, f, 121, f + 8, 0xF400, 100, kMinus2, 30, 10},
          {kBlockNumber, f, 1, f + 52, 0xF400, 0, kMinus2, 30, 8}},
         {},
         1,
         59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the call log and restores the fixture's values, so a case sees only its own
        // draws.
        SetUp();
        put32(kLanguage, c.language);
        put32(kSeconds, c.seconds);
        put32(kFrames, c.frames);
        // Bit 12 (0x1000) is also the one the emitter part sets in this word at its show: the
        // clock then draws and counts without sounds.
        put32(kEvents, c.events);
        put8(0x0608DA81, 2);
        run_passes(1);
        EXPECT_EQ(draws(), c.draws);
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_EQ(get32(kSeconds), c.seconds_after);
        EXPECT_EQ(get32(kFrames), c.frames_after);
        // The clock runs before the scene frame.
        EXPECT_EQ(order().back(), kPeripheralRead);
        EXPECT_TRUE(scene_frame_ran());
    }
}

// Sound 4 on every eighth frame, sound 5 at each whole second, over one
// second from F = 0; the clock off in the control bits stands still.
TEST_F(ClockTest, SoundsOverASecondAndTheClockBit) {
    put32(kSeconds, u32(-3));
    put32(kFrames, 0);
    put8(0x0608DA81, 2);
    // Pass 1 has F = 0 and plays 4 and 5, then S becomes -2 and F 59. Passes 2 to 61 run F from 59
    // to 0: sound 4 at 56, 48 and so on down to 0 makes eight, and the last pass adds sound 5 and
    // moves S to -1.
    run_passes(61);
    EXPECT_EQ(sounds(), (std::vector<u32>{4, 5, 4, 4, 4, 4, 4, 4, 4, 4, 5}));
    EXPECT_EQ(get32(kSeconds), u32(-1));
    EXPECT_EQ(get32(kFrames), 59u);

    SetUp();
    put32(kControl, 0);
    put32(kSeconds, 4);
    put8(0x0608DA81, 2);
    run_passes(3);
    EXPECT_TRUE(draws().empty());
    EXPECT_EQ(get32(kSeconds), 4u);
    // The cleared bit stops only the clock; the scene frame ran in all three passes.
    EXPECT_EQ(calls_to(kObjects).size(), 3u);
}

// The handler copies the origins and size tables once per call: a change of
// the game data between passes does not show.
TEST_F(ClockTest, FrameCopiesTakenOncePerCall) {
    put8(0x0608DA81, 2);
    put32(kSeconds, u32(-3));
    put32(0x0606950C, 0x00020003);
    // Runs inside the first pass's peripheral read, so the second pass is the one that would show
    // the new origin if the handler read it again.
    g_between = [] {
        put32(0x060694DC, 0x00050005);
        put32(0x0606950C, 0x00090009);
    };
    run_passes(2);
    const auto d = draws();
    // Two block draws a pass, with no mark while S is below 0; d[2] is therefore the first draw of
    // the second pass.
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(std::make_pair(d[2].column, d[2].row), std::make_pair(30u, 10u));
    EXPECT_EQ(get32(kFrame + 8), 0x00020003u);
}

} // namespace
} // namespace stv_test::mode4
