// Mode 14's end: the zoom-out's increments and centred scroll values, the
// blend's ratios and its end, the hold's fade and the hand-over to the demo
// play; and a whole pass of the sequence from sub-mode 0 to mode 12.
#include "tests/recompiled/arcade/stv/late_modes/attract_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using late::kSequenceTimer;
using p_stv::kLanguageWord;
using p_stv::kScrollBlock;

TEST_F(AttractTest, ZoomOutAboutTheCentre) {
    struct Case {
        u32 timer, language;
        u32 step, vertical, horizontal;
        u32 next_sub_mode;
        size_t screens;
    };
    const Case cases[] = {
        {0, 0, 0x400, 0x6E4000, 0xBD4000, 22, 0},
        {0, 1, 0x400, 0x6E4000, 0xAD4000, 22, 0},
        {63, 0, 0x10000, 0, 0x100000, 23, 3},
        {63, 1, 0x10000, 0, 0, 23, 0},
        {100, 1, 101 * 1024, 0xFFBF4000, 0xFF9A4000, 23, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timer << " language " << c.language);
        SetUp();
        at_step(22, c.timer, c.language);
        run_entry(f_0604E6C8, 1);
        EXPECT_EQ(get32(kScrollBlock + 8), c.step);
        EXPECT_EQ(get32(kScrollBlock + 12), c.step);
        EXPECT_EQ(get32(kScrollBlock + 4), c.vertical);
        EXPECT_EQ(get32(kScrollBlock + 0), c.horizontal);
        EXPECT_EQ(get8(kSubModeByte), c.next_sub_mode);
        EXPECT_EQ(calls_to(0x0605B820).size(), c.screens);
        // The frame's reserved long keeps the last half size, the width's.
        EXPECT_EQ(get32(kStack - 36), 176u << 16);
        TearDown();
    }
}

TEST_F(AttractTest, BlendAwayAndHold) {
    struct Case {
        const char* name;
        u32 sub_mode, timer, language;
        u32 next_sub_mode, next_timer;
        std::vector<u32> ratios;
        u16 ccctl;
        size_t fades;
    };
    const Case cases[] = {
        {"23 first ratio", 23, 0, 0, 23, 1, {0}, 0x0003, 0},
        {"23 last ratio", 23, 31, 0, 23, 32, {31}, 0x0003, 0},
        {"23 ends, blend off", 23, 32, 0, 24, 1, {}, 0x0002, 0},
        {"23 English counts only", 23, 5, 1, 23, 6, {}, 0x0003, 0},
        {"23 English ends", 23, 32, 1, 24, 1, {}, 0x0003, 0},
        {"24 waits", 24, 1, 0, 24, 2, {}, 0x0003, 0},
        {"24 fades on 300", 24, 299, 0, 25, 0, {}, 0x0003, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        at_step(c.sub_mode, c.timer, c.language);
        put16(0x060D1908, 0x0003);
        run_entry(f_0604E6C8, 1);
        EXPECT_EQ(get8(kSubModeByte), c.next_sub_mode);
        EXPECT_EQ(get32(kSequenceTimer), c.next_timer);
        std::vector<u32> ratios;
        for (const Call& r : calls_to(0x06059F2E))
            ratios.push_back(r.r5);
        EXPECT_EQ(ratios, c.ratios);
        EXPECT_EQ(get16(0x060D1908), c.ccctl);
        EXPECT_EQ(calls_to(0x0605D514).size(), c.fades);
        TearDown();
    }
}

TEST_F(AttractTest, HandOverToTheDemoPlay) {
    put8(kSubModeByte, 25);
    put32(kSequenceTimer, 29);
    put16(0x060C1AF4, 0x0505);
    run_entry(f_0604FAD4, 10); // the tail alone first, then sub-mode 25 ends the mode
    EXPECT_EQ(get8(kModeByte), 12u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
    EXPECT_EQ(get32(kSequenceTimer), 30u);
    EXPECT_EQ(get16(0x060C1AF4), 0x0205u);
    // A start granted in the same frame wins.
    TearDown();
    SetUp();
    put8(kSubModeByte, 25);
    put32(kSequenceTimer, 29);
    put8(0x0606ED35, 8);
    put16(0x060BD9A2, 0x10);
    g_granted[0] = 1;
    run_entry(f_0604E6C8, 10);
    EXPECT_EQ(get8(kModeByte), 10u);
}

// One whole pass: sub-mode 0 to mode 12, every frame of every step, with
// both openings; the frame count is the sum of the steps' frames.
TEST_F(AttractTest, WholeSequenceReachesTheDemoPlay) {
    struct Case {
        u8 toggle;
        u32 frames;
    };
    // 1 (set-up) + 255 or 93 (openings) + 212 + 304 + 425 + 1234 + 902 + 426.
    for (const Case& c : {Case{1, 1 + 255 + 212 + 304 + 425 + 1234 + 902 + 426},
                          Case{0, 1 + 93 + 212 + 304 + 425 + 1234 + 902 + 426}}) {
        SetUp();
        put8(0x06078354, c.toggle);
        put8(kSubModeByte, 0);
        put32(0x0608DA8C, 224);
        put32(0x060D1FF4, 0x060D2040);
        run_entry(f_0604E6C8, 100000);
        EXPECT_EQ(get8(kModeByte), 12u);
        EXPECT_EQ(calls_to(kFrameWait).size(), c.frames);
        TearDown();
    }
}

} // namespace
} // namespace stv_test
