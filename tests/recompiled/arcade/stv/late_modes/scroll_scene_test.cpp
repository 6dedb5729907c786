// Mode 14's scroll scene: its set-up on the 32nd frame with the vertical
// positions from the screen height (through the program's double routines),
// the scroll's start, each screen's bound, and the page with the clock's year.
#include "tests/recompiled/arcade/stv/late_modes/attract_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using p_stv::kLanguageWord;
using p_stv::kScrollBlock;
using p_stv::kSceneDrift;
using late::kSequenceTimer;

// Puts mode 14 at a chosen sub-mode and timer, runs f_0604E6C8 for one pass, and checks the scroll
// block, the steps at kSceneDrift and the recorded calls. The scene goes from sub-mode 7, which
// places the screens, through 8, which starts them moving, to 9, which stops each at its bound,
// fades and puts up the year's page before 10. The timer is counted up before it is compared, so a
// test for frame 32 puts 31. Loops call SetUp and TearDown by hand around each case, and the last
// test watches the stores themselves to check their order.
TEST_F(AttractTest, SceneSetUpPlacesTheScreensByHeight) {
    struct Case {
        u32 height, vertical;
        u16 nbg2;
    };
    for (const Case& c :
         {Case{224, 0x01200000, 224}, Case{240, 0x01100000, 208}, Case{600, 0xFFA80000, 0xFF68}}) {
        SCOPED_TRACE(c.height);
        SetUp();
        put8(kSubModeByte, 7);
        put32(kSequenceTimer, 31);
        put32(0x0608DA8C, c.height);
        for (u32 k = 0; k < 6; k++)
            put32(kSceneDrift + 4 * k, 0x5555);
        put32(kScrollBlock + 0, 0x1234);
        run_entry(f_0604E6C8, 1);
        EXPECT_EQ(get32(kScrollBlock + 4), c.vertical);
        EXPECT_EQ(get32(kScrollBlock + 20), c.vertical);
        EXPECT_EQ(get16(kScrollBlock + 34), c.nbg2);
        EXPECT_EQ(get32(kScrollBlock + 0), 0u);
        EXPECT_EQ(get32(kScrollBlock + 16), 0u);
        for (u32 k = 0; k < 6; k++)
            EXPECT_EQ(get32(kSceneDrift + 4 * k), 0u);
        EXPECT_EQ(get8(kSubModeByte), 8u);
        EXPECT_EQ(get32(kSequenceTimer), 0u);
        // The set-up's frame skips the per-frame block.
        EXPECT_TRUE(calls_to(0x060588AC).empty());
        EXPECT_EQ(calls_to(0x06011A48)[0].r4, 0x805Au);
        EXPECT_EQ(calls_to(0x0602EA3E)[0].r4, 0x0606CB08u);
        TearDown();
    }
    SetUp();
    put8(kSubModeByte, 7);
    put32(kSequenceTimer, 30);
    run_entry(f_0604E6C8, 1);
    EXPECT_EQ(get32(kSequenceTimer), 31u);
    EXPECT_EQ(calls_to(0x060588AC).size(), 1u);
    EXPECT_TRUE(calls_to(0x06011A48).empty());
}

// Sub-mode 8 is left on frame 60, and the three vertical steps are set in that same pass.
TEST_F(AttractTest, ScrollStartsAndStopsAtEachBound) {
    put8(kSubModeByte, 8);
    put32(kSequenceTimer, 59);
    run_entry(f_0604E6C8, 1);
    EXPECT_EQ(get8(kSubModeByte), 9u);
    // The steps are 1.5 and 1.25 in 16.16 fixed point. The third is a plain 1, because NBG2's
    // position is a 16-bit whole number.
    EXPECT_EQ(get32(kSceneDrift + 4), 0x00018000u);
    EXPECT_EQ(get32(kSceneDrift + 12), 0x00014000u);
    EXPECT_EQ(get32(kSceneDrift + 20), 1u);

    struct Case {
        const char* name;
        u32 nbg0, nbg1;
        u16 nbg2;
        bool stop0, stop1, stop2;
    };
    // Each screen has its own test. NBG0 is compared with 144.0 as a signed 16.16 long, NBG1 as a
    // signed long with the raw number 16, so that 0x10000 passes, and NBG2 as an unsigned
    // half-word with 16, so that 0x8000 passes. One screen reaching its bound leaves the other two
    // moving.
    const Case cases[] = {
        {"all above", 0x00900000, 16, 16, false, false, false},
        {"nbg0 below 144.0", 0x008FFFFF, 16, 16, true, false, false},
        {"nbg1 below 16 raw units", 0x00900000, 15, 16, false, true, false},
        {"nbg1 at 1.0 is not below", 0x00900000, 0x10000, 16, false, false, false},
        {"nbg2 below 16", 0x00900000, 16, 15, false, false, true},
        {"nbg2 0x8000 counts unsigned", 0x00900000, 16, 0x8000, false, false, false},
        {"negative values", 0xFFFF0000, 0xFFFFFFC0, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put8(kSubModeByte, 9);
        // Frame 11 is far from the fade on 180 and the page on 212, so only the bounds can clear a
        // step.
        put32(kSequenceTimer, 10);
        put32(kScrollBlock + 4, c.nbg0);
        put32(kScrollBlock + 20, c.nbg1);
        put16(kScrollBlock + 34, c.nbg2);
        put32(kSceneDrift + 4, 0x10);
        put32(kSceneDrift + 12, 0x10);
        put32(kSceneDrift + 20, 1);
        run_entry(f_0604E6C8, 1);
        EXPECT_EQ(get32(kSceneDrift + 4), c.stop0 ? 0u : 0x10u);
        EXPECT_EQ(get32(kSceneDrift + 12), c.stop1 ? 0u : 0x10u);
        EXPECT_EQ(get32(kSceneDrift + 20), c.stop2 ? 0u : 1u);
        EXPECT_TRUE(calls_to(0x0605D514).empty());
        TearDown();
    }
}

TEST_F(AttractTest, PageOfTheClockYear) {
    struct Case {
        u32 language;
        u8 year;
        std::vector<u32> items, blocks;
    };
    // The first block is the low digit of the clock's year byte, so 0x97 gives 7 and 0x00 gives 0,
    // and block 10 follows it. Any other language than 0 takes the text page without items or
    // blocks; 0x100 has a low byte of 0 and shows that more than that byte is tested.
    const Case cases[] = {
        {0, 0x97, {0xBA, 0xBB}, {7, 10}},
        {0, 0x00, {0xBA, 0xBB}, {0, 10}},
        {0x100, 0x97, {}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        at_step(9, 211, c.language);
        // The clock is reached through a pointer, and the year is the byte at offset 5 from where
        // it points.
        put32(0x060D1FF4, 0x060D2040);
        put8(0x060D2045, c.year);
        // 256.0 is above NBG0's bound, so the step found cleared below was cleared by the page and
        // not by the bound.
        put32(kScrollBlock + 4, 0x01000000);
        put32(kSceneDrift + 4, 0x18000);
        run_entry(f_0604E6C8, 1);
        std::vector<u32> items, blocks;
        for (const Call& i : calls_to(0x06011266))
            items.push_back(i.r4);
        EXPECT_EQ(items, c.items);
        const auto cells = calls_to(0x0604FBE0);
        for (const Call& b : cells)
            blocks.push_back(b.r5);
        EXPECT_EQ(blocks, c.blocks);
        if (cells.size() == 2) {
            EXPECT_EQ(cells[0].r4, 0x25E7E128u);
            EXPECT_EQ(cells[1].r4, 0x25E7E12Eu); // just right of the first block
        }
        EXPECT_EQ(calls_to(0x06038344).size(), c.language ? 1u : 0u);
        std::vector<u32> screens;
        for (const Call& s : calls_to(0x0605B820))
            screens.push_back(s.r5);
        EXPECT_EQ(screens, (std::vector<u32>{c.language ? 0x0606C32Cu : 0x0606C2A0u, 0x0606C10C, 0x0606C10C,
                                             0x0606C1F0}));
        EXPECT_EQ(get8(kSubModeByte), 10u);
        EXPECT_EQ(get32(kSceneDrift + 4), 0u);
        // The per-frame block still moves by the cleared steps: nothing.
        EXPECT_EQ(get32(kScrollBlock + 4), 0u);
        TearDown();
    }
}

TEST_F(AttractTest, SceneFadeOutOnlyAtFrame180) {
    // The frame is compared for equality: 179 counts to 180 and fades, while 180 counts to 181 and
    // does not fade again.
    for (u32 before : {178u, 179u, 180u}) {
        SetUp();
        put8(kSubModeByte, 9);
        put32(kSequenceTimer, before);
        put32(kScrollBlock + 4, 0x01000000);
        run_entry(f_0604E6C8, 1);
        const auto fades = calls_to(0x0605D514);
        EXPECT_EQ(fades.size(), before == 179 ? 1u : 0u) << before;
        if (!fades.empty()) {
            EXPECT_EQ(fades[0].r7, 0x06070F70u);
            EXPECT_EQ(fades[0].top, 0x06070F76u);
        }
        TearDown();
    }
}

} // namespace
} // namespace stv_test

namespace stv_test {
namespace {

using namespace p_stv;

// The addresses in the order they were written. Memory read after the run would show only that the
// steps are 0, not which was cleared first.
std::vector<u32> g_stored;
void note_store(u32 address, u32, int, const void*) {
    g_stored.push_back(address);
}

// The steps are cleared in the game's order, x steps from NBG2 down, then
// the y steps, wherever a step clears all six.
TEST_F(AttractTest, StepsClearedInTheGamesOrder) {
    // x steps lie at offsets 0, 8 and 16 from kSceneDrift and y steps at 4, 12 and 20, so each
    // half of the list runs downwards.
    const std::vector<u32> order_of_clears = {0x060D08F0, 0x060D08E8, 0x060D08E0,
                                              0x060D08F4, 0x060D08EC, 0x060D08E4};
    struct Case {
        u32 sub_mode, timer;
    };
    // These are the set-up of sub-mode 0, the scene's set-up on frame 32, the year's page on frame
    // 212, and sub-mode 20 on its frame 32.
    for (const Case& c : {Case{0, 0}, Case{7, 31}, Case{9, 211}, Case{20, 31}}) {
        SetUp();
        put8(kSubModeByte, c.sub_mode);
        put32(late::kSequenceTimer, c.timer);
        // The page of sub-mode 9 reads the year through this pointer.
        put32(0x060D1FF4, 0x060D2040);
        // Above sub-mode 9's bounds, so that it cuts no step first.
        put32(kScrollBlock + 4, 0x01000000);
        put32(kScrollBlock + 20, 0x01000000);
        put16(kScrollBlock + 34, 100);
        g_stored.clear();
        // 24 bytes cover exactly the six longs of the steps, so a store to the scroll block next
        // to them in the test is not listed.
        sh2_set_watch(p_stv::kSceneDrift, 24);
        g_sh2_watch_report = note_store;
        run_entry(f_0604E6C8, 1);
        EXPECT_EQ(g_stored, order_of_clears) << c.sub_mode;
        TearDown();
    }
}

} // namespace
} // namespace stv_test
