// The message reveal object over a made-up script and displacement tables:
// blocks in one frame without a delay, the re-read of a wait's own entry,
// the flickering readout, wraps, copy modes and the ends.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Steps the message reveal object through a script one frame at a time and compares the text
// plane, the cursor and the script pointer after each step. A script entry is two halfwords: a
// block's width and height, or a negative code with its value. Codes are looked up in one
// displacement table while the message starts and in another while it runs, and the state byte at
// +2 tells the stages apart. Sound, readout and blanking calls go to recorders.
constexpr u32 kSlot = slot_at(330);
constexpr u32 kScript = 0x06050000;
constexpr u32 kMap = 0x06040000; // item 5's data
constexpr u32 kSound = 0x06011B44, kReadout = 0x060372A4, kBlank = 0x0603720C;

// Script codes and the displacements the made-up tables give them.
enum : i16 { kEnd = -1, kWait = -2, kReadoutStart = -3, kJump = -4, kDelay = -5, kStop = -15 };
// Start codes have a table of their own, so -1 occurs in both sets: it leads to displacement 48
// here and to 50 while the message runs.
enum : i16 { kSetColumn = -7, kSetRow = -10, kSetDelay = -11, kStartEnd = -1 };

class MessageReveal : public StageControlTest {
  protected:
    void SetUp() override {
        StageControlTest::SetUp();
        // Codes -22 to 0 map to entries 0 to 22, so code -7 is found at entry 15. Filling the
        // tables first gives codes without a made-up command a default displacement.
        for (u32 c = 0; c <= 22; c++) {
            put16(0x060356F4 + 2 * c, 194);
            put16(0x06035A78 + 2 * c, 96);
        }
        const std::pair<i16, u16> start[] = {
            {kStartEnd, 48}, {kSetColumn, 74}, {kSetRow, 80}, {kSetDelay, 134}};
        for (auto [code, d] : start)
            put16(0x060356F4 + 2 * u32(code + 22), d);
        const std::pair<i16, u16> run_table[] = {{kEnd, 50},   {kWait, 336},  {kReadoutStart, 142},
                                                 {kJump, 218}, {kDelay, 288}, {kStop, 138}};
        for (auto [code, d] : run_table)
            put16(0x06035A78 + 2 * u32(code + 22), d);
        // Item entries are 8 bytes with the data address in the second word. The halfword at +24
        // of the slot selects item 5.
        put32(kItemTable + 8 * 5 + 4, kMap);
        // A cell's value tells where it was copied from. Values repeat after 4096 cells, which is
        // 64 columns by 64 rows in map_cell.
        for (u32 k = 0; k < 0x4000; k++)
            put16(kMap + 2 * k, 0x2000 + (k & 0xFFF));
        record<kSound>();
        record<kReadout>();
        record<kBlank>();
        record<sc::kRandom>();
        record<sc::kUnsignedRemainder>();
        put8(kSlot, 0xF3);
        put8(kSlot + 2, 0);
        put32(kSlot + 160, kScript);
        put16(kSlot + 24, 5);
        put_words(kSlot + 34, {1, 3});
    }
    // Entries beyond the list keep what an earlier script left there, so a list needs a code that
    // stops the reading.
    void script(std::initializer_list<std::pair<i16, i16>> entries) {
        u32 a = kScript;
        for (auto [w0, w1] : entries) {
            put16(a, u16(w0));
            put16(a + 2, u16(w1));
            a += 4;
        }
    }
    void frame() {
        ctx.r[4] = kSlot;
        mark_saved();
        ctx.macl = 0x99;
        run(f_0603566E);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x99u);
    }
    static u32 map_cell(i32 column, i32 row) { return 0x2000 + u32(column + 64 * row); }
};

TEST_F(MessageReveal, blocks_without_delay_come_in_one_frame_and_a_wait_reads_its_own_entry_again) {
    // The blocks are 2 and 3 wide and start at column 2, so one frame fills columns 2 to 6. The
    // wait is entry 5, and the pointer stays on it at 5 * 4 = 20 bytes.
    script({{kSetColumn, 2}, {kSetRow, 5}, {kSetDelay, 0}, {2, 1}, {3, 1}, {kWait, 3}, {1, 1}, {kEnd, 0}});
    put16(kSlot + 128, 9);
    frame();
    for (i32 c = 2; c < 7; c++)
        EXPECT_EQ(cell(c, 5), map_cell(c, 5)) << c;
    EXPECT_EQ(cell(7, 5), 0u);
    EXPECT_EQ(get16(kSlot + 20), 0xEC00u);
    EXPECT_EQ(get32(kSlot + 160), kScript + 20);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(calls_to(kSound).size(), 2u);
    EXPECT_EQ(calls_to(kSound)[0].r4, 9u);
    // The wait counts down, then its own entry is taken as a block of width
    // -2: the column moves back by 2 before the next block.
    frame();
    frame();
    EXPECT_EQ(cell(5, 5), map_cell(5, 5));
    frame();
    EXPECT_EQ(get16(kSlot + 28), 6u); // 7 - 2 + 1
    EXPECT_EQ(cell(5, 5), map_cell(5, 5));
    // The end code only sets state 3. The slot is still in use after this frame and is freed by
    // the next one.
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get8(kSlot), 0xF3u);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
}

TEST_F(MessageReveal, the_readout_flickers_then_settles_on_the_value) {
    script({{kSetDelay, 1}, {kSetColumn, 4}, {1, 1}, {kReadoutStart, 0x0504}, {kStop, 0}, {1, 1}, {kEnd, 0}});
    put16(kSlot + 128, 7);
    put32(kSlot + 52, 64);
    // The two made-up remainders become the flicker values; the settled 64 comes from the slot's
    // word at +52.
    answer(sc::kUnsignedRemainder, {17, 83});
    frame(); // F: block, readout start, stop
    EXPECT_TRUE(calls_to(kReadout).empty());
    std::vector<u32> shown, sounds;
    // Calls are cleared for each frame but gathered over four, so the lists fix the order of
    // values and sounds, not the frame they fall in.
    for (int f = 1; f <= 4; f++) {
        g_calls.clear();
        frame();
        for (const Call& c : calls_to(kReadout))
            shown.push_back(c.r5);
        for (const Call& c : calls_to(kSound))
            sounds.push_back(c.r4);
    }
    EXPECT_EQ(shown, (std::vector<u32>{17, 83, 64}));
    EXPECT_EQ(sounds, (std::vector<u32>{7, 7, 5, 7}));
    EXPECT_EQ(get16(kSlot + 124), 0u);
    // The readout's pair is the cursor where the readout started.
    EXPECT_EQ(get16(kSlot + 46), 5u);
}

TEST_F(MessageReveal, wraps_and_copy_modes) {
    struct Case {
        const char* what;
        i16 column, row, w, h, mode;
        i16 end_column, end_row;
        u32 first_cell;
    };
    // At column 42 a block 2 wide reaches 44, and the cursor drops by the block's height: 4 + 2 =
    // 6. From row 26 it would reach 28, so it goes back to row 3.
    const Case cases[] = {
        {"plain in place", 10, 4, 2, 2, 0, 12, 4, map_cell(10, 4)},
        {"attribute in place", 10, 4, 2, 2, 1, 12, 4, map_cell(10, 4) | 0xEC00},
        {"attribute from the source, page in rows", 10, 4, 2, 2, 2, 12, 4, map_cell(6, 2 + 3) | 0xEC00},
        {"wrap to the next band", 42, 4, 2, 2, 0, 1, 6, map_cell(42, 4)},
        {"wrap past the bottom", 42, 26, 2, 2, 0, 3, 3, map_cell(42, 26)},
    };
    // Copy mode, source column and source row by start commands.
    put16(0x060356F4 + 2 * u32(-20 + 22), 148);
    // Codes -19 and -18 set the source column 6 and row 2, which the mode 2 case reads from
    // instead of the cursor's own position.
    put16(0x060356F4 + 2 * u32(-19 + 22), 86);
    put16(0x060356F4 + 2 * u32(-18 + 22), 92);
    for (const Case& c : cases) {
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
        put8(kSlot + 2, 0);
        put32(kSlot + 160, kScript);
        // In mode 2 this 3 is added to the source row, so the first cell comes from row 2 + 3 = 5.
        put16(kSlot + 112, c.mode == 2 ? 3 : 0);
        script({{kSetDelay, 1},
                {kSetColumn, c.column},
                {kSetRow, c.row},
                {-20, c.mode},
                {-19, 6},
                {-18, 2},
                {c.w, c.h},
                {kStop, 0}});
        frame();
        EXPECT_EQ(cell(c.column, c.row), c.first_cell) << c.what;
        // The second corner lies one row of 64 and one column further on in the source, hence the
        // 65.
        EXPECT_EQ(cell(c.column + 1, c.row + 1),
                  c.mode == 2 ? map_cell(7, 3 + 3) | 0xEC00 : c.first_cell + 65)
            << c.what;
        EXPECT_EQ(i32(i16(get16(kSlot + 28))), c.end_column) << c.what;
        EXPECT_EQ(i32(i16(get16(kSlot + 30))), c.end_row) << c.what;
    }
}

TEST_F(MessageReveal, ends_and_idle_states) {
    struct Case {
        const char* what;
        u32 state, script;
        u32 kind_after, state_after;
    };
    // A script pointer of 0 frees the slot at once. An end code in the start table leads to state
    // 3 instead, which leaves the freeing to another frame.
    const Case cases[] = {
        {"no script", 0, 0, 0, 0},
        {"start-table end", 1, kScript, 0xF3, 3},
        {"state 3 frees", 3, kScript, 0, 3},
        {"state 4 idles", 4, kScript, 0xF3, 4},
    };
    script({{kStartEnd, 0}, {1, 1}});
    for (const Case& c : cases) {
        put8(kSlot, 0xF3);
        put8(kSlot + 2, c.state);
        put32(kSlot + 160, c.script);
        frame();
        EXPECT_EQ(get8(kSlot), c.kind_after) << c.what;
        EXPECT_EQ(get8(kSlot + 2), c.state_after) << c.what;
        // The script holds a 1 by 1 block behind its end code; an empty cell here shows that it
        // was not reached.
        EXPECT_EQ(cell(0, 0), 0u) << c.what;
    }
}

} // namespace
} // namespace stv_test
