// The VDP1 library's set-up routines: the reset's register writes and end
// command, the TV mode from the size table, the erase window's scaling, and
// the frame-change mode's record and FBCR.
#include "tests/recompiled/saturn/mnk/math_vdp1/vdp1_fixture.h"

namespace {
using namespace vdp1_test;
using namespace p_mnk;
using namespace p_mnk::vdp1;

// Calls the set-up routines one at a time and compares the device stores they make, in order and
// with their sizes, with a list worked out by hand. The work RAM images and records they keep are
// checked beside the stores. The watch goes on appending to g_stores, so each case that compares
// the list clears it first. Many inputs carry rubbish in their high halves to show which arguments
// are read as words.
constexpr u32 kTvmr = 0x25D00000, kFbcr = 0x25D00002;

class Vdp1Setup : public Vdp1Test {};

TEST_F(Vdp1Setup, reset_writes_the_defaults_and_leaves_an_end_command) {
    for (u32 mask : {0u, 6u, 15u}) {
        SCOPED_TRACE(mask);
        g_stores.clear();
        put16(kFbcrImage, 16);
        put16(kPixel8Mode, 1);
        put16(kInterlaceWord, 8);
        put32(kVdp1Initialised, 0);
        // r4 points at this long, which receives the VRAM base.
        put32(0x060C0000, 0);
        ctx.i = mask;
        ctx.t = 1;
        ctx.poll_budget = kBudget;
        mark_saved();
        ctx.r[4] = 0x060C0000;
        run(f_0605B938);
        const std::vector<Store> want = {
            {kTvmr, 0, 2},      {kFbcr, 0, 2},         {kPtmr, 2, 2},      {kEwdr, 0x8000, 2},
            {kEwlr, 0, 2},      {kEwrr, 0xFFFF, 2},    {kEwdr, 0x8000, 2}, {kEwlr, 0x0000, 2},
            {kEwrr, 0x50DF, 2}, {0x25C00000, 0x80, 1}, {0x25C00001, 0, 1},
        };
        EXPECT_EQ(g_stores, want);
        EXPECT_EQ(get32(0x060C0000), 0x25C00000u);
        EXPECT_EQ(get32(kVdp1Initialised), 1u);
        EXPECT_EQ(get16(kFbcrImage), 0u);
        EXPECT_EQ(get16(kPixel8Mode), 0u);
        EXPECT_EQ(get16(kInterlaceWord), 0u);
        EXPECT_EQ(i32(get32(kDrawWidth)), 320);
        EXPECT_EQ(get16(kEraseWindowArgs + 8), 223u);
        EXPECT_EQ(ctx.i, mask);
        EXPECT_EQ(ctx.t, 1u);
        expect_saved();
        // Both writes of SR and the three calls poll.
        EXPECT_EQ(ticks(), 5);
    }
}

TEST_F(Vdp1Setup, fbcr_word_is_sixteen_for_any_non_zero_flag) {
    // 0x10000 and 0x80000000 have a zero low word, so the flag must be tested as a long. The
    // 0xAAAA put in beforehand shows that a zero flag is stored too.
    for (const auto& [flag, want] : {std::pair{0u, 0u}, {1u, 16u}, {0x80000000u, 16u}, {0x10000u, 16u}}) {
        SCOPED_TRACE(flag);
        put16(kFbcrImage, 0xAAAA);
        ctx.r[4] = flag;
        run(f_0605BB5C);
        EXPECT_EQ(get16(kFbcrImage), want);
    }
}

TEST_F(Vdp1Setup, tv_mode_takes_the_size_and_flags_from_the_low_words) {
    struct Case {
        u32 mode, size, interlace;
        u32 tvmr, entry;
        bool doubled;
        u32 pixel8, double_interlace;
    };
    // Sizes 8 and 9 fall back to entry 0 and are not masked, which would turn 9 into 1. Mode 9
    // stores 1 in TVMR yet does not count as 8-bit pixels, as mode 1 does. Interlace 1 doubles the
    // height and sets the word to 8, while 2 sets the word only: entry 2 is 240 lines high, 480
    // when doubled.
    const Case cases[] = {
        {0, 2, 0, 0, 2, false, 0, 0},
        {1, 9, 1, 1, 0, true, 1, 8},
        {9, 2, 2, 1, 2, false, 0, 8},
        {3, 7, 0, 3, 7, false, 1, 0},
        {0x00010001, 0x00010002, 0x00010001, 1, 2, true, 1, 8},
        {0xFFFF0004, 0xFFFF0008, 0xFFFF0000, 4, 0, false, 0, 0},
    };
    // Both entries must give the same result for every case; they differ only in the poll.
    for (SH2Fn fn : {f_0605B9CC, f_0605BDA2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mode);
            g_stores.clear();
            put16(kTvSpare, 0x5555);
            ctx.poll_budget = kBudget;
            ctx.r[4] = c.mode;
            ctx.r[5] = c.size;
            ctx.r[6] = c.interlace;
            ctx.r[7] = 0x77;
            run(fn);
            EXPECT_EQ(g_stores, (std::vector<Store>{{kTvmr, c.tvmr, 2}}));
            EXPECT_EQ(get16(kTvmrImage), c.tvmr);
            EXPECT_EQ(i32(get32(kDrawWidth)), i32(table_width(c.entry)));
            EXPECT_EQ(i32(get32(kDrawHeight)), i32(table_height(c.entry) * (c.doubled ? 2 : 1)));
            EXPECT_EQ(get16(kPixel8Mode), c.pixel8);
            EXPECT_EQ(get16(kInterlaceWord), c.double_interlace);
            EXPECT_EQ(get16(kTvSpare), 0u);
            EXPECT_EQ(ctx.r[7], 0u);
            // The entry jumps back into the routine's code: one poll.
            EXPECT_EQ(ticks(), fn == f_0605BDA2 ? 1 : 0);
        }
    }
}

// The height is extended before it is doubled: 0x8000 becomes 0xFFFF8000 and then 0xFFFF0000.
// Doubling it as a word would leave 0.
TEST_F(Vdp1Setup, tv_mode_sizes_are_sign_extended_words) {
    put16(kTvSizeTable + 4 * 5, 0xFFF0);
    put16(kTvSizeTable + 4 * 5 + 2, 0x8000);
    ctx.r[4] = 0;
    ctx.r[5] = 5;
    ctx.r[6] = 1;
    run(f_0605B9CC);
    EXPECT_EQ(get32(kDrawWidth), 0xFFFFFFF0u);
    EXPECT_EQ(get32(kDrawHeight), 0xFFFF0000u); // doubled as a long
}

TEST_F(Vdp1Setup, erase_window_scales_to_the_mode_and_carries_without_clamping) {
    struct Case {
        const char* name;
        u32 pixel8, interlace;
        u32 x1, y1, x2, y2;
        u32 ewlr, ewrr;
    };
    // EWRR is (x2 + 1) / 8 shifted left by 9, plus y2: 352 / 8 = 44 gives 0x5800, and 223 makes it
    // 0x58DF. With 8-bit pixels x is divided by 16, and with double interlace y is halved. The
    // parts are added, not ORed, so a bottom of -1 borrows from the x field: 0x5800 + 0xFFFF =
    // 0x57FF. An x2 of 0xFFFF wraps to 0 when 1 is added.
    const Case cases[] = {
        {"352 x 224", 0, 0, 0, 0, 351, 223, 0x0000, 0x58DF},
        {"320 x 224", 0, 0, 0, 0, 319, 223, 0x0000, 0x50DF},
        {"352 x 240", 0, 0, 0, 0, 351, 239, 0x0000, 0x58EF},
        {"8-bit pixels", 1, 0, 0, 0, 703, 223, 0x0000, 0x58DF},
        {"double interlace", 0, 8, 0, 1, 351, 447, 0x0000, 0x58DF},
        {"inset window", 0, 0, 8, 16, 319, 223, 0x0210, 0x50DF},
        {"right x wraps", 0, 0, 0, 0, 0xFFFF, 223, 0x0000, 0x00DF},
        {"bottom -1", 0, 0, 0, 0, 351, 0xFFFFFFFF, 0x0000, 0x57FF},
        {"bottom -1, right 0", 0, 0, 0, 0, 0xFFFF, 0x0000FFFF, 0x0000, 0xFFFF},
        {"top beyond 9 bits", 0, 0, 0, 0x0300, 7, 0x0200, 0x0300, 0x0400},
        {"interlaced -1 halves the word", 0, 8, 0, 0xFFFFFFFF, 7, 0xFFFFFFFF, 0x7FFF, 0x81FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_stores.clear();
        put16(kPixel8Mode, c.pixel8);
        put16(kInterlaceWord, c.interlace);
        // The fifth argument goes on the stack as a long, of which only the low word may count.
        push(ctx, 0xABCD0000 | (c.y2 & 0xFFFF));
        mark_saved();
        ctx.r[4] = 0x12345;
        ctx.r[5] = c.x1;
        ctx.r[6] = c.y1;
        ctx.r[7] = c.x2;
        // run() cannot be used here, as it expects the stack pointer at kStack on return. The
        // routine leaves the pushed argument in place, so the test takes it off itself.
        ctx.pr = kReturn;
        f_0605BAC2(ctx);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        ctx.r[15] = kStack;
        EXPECT_EQ(g_stores, (std::vector<Store>{{kEwdr, 0x2345, 2}, {kEwlr, c.ewlr, 2}, {kEwrr, c.ewrr, 2}}));
        EXPECT_EQ(get16(kEwlrImage), c.ewlr);
        EXPECT_EQ(get16(kEwrrImage), c.ewrr);
        const u32 args[] = {0x2345, c.x1 & 0xFFFF, c.y1 & 0xFFFF, c.x2 & 0xFFFF, c.y2 & 0xFFFF};
        for (u32 k = 0; k < 5; k++)
            EXPECT_EQ(get16(kEraseWindowArgs + 2 * k), args[k]) << k;
        expect_saved();
    }
}

TEST_F(Vdp1Setup, whole_screen_erase_covers_the_drawing_area_and_keeps_the_colour) {
    struct Case {
        u32 width, height, ewrr, y2;
    };
    // The right and bottom edges are the size less 1. A height of 0 gives y2 = 0xFFFF, which
    // borrows from the x field: 0x5000 + 0xFFFF = 0x4FFF.
    const Case cases[] = {{352, 224, 0x58DF, 223}, {320, 240, 0x50EF, 239}, {320, 0, 0x4FFF, 0xFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        g_stores.clear();
        put32(kDrawWidth, 0xAAAA0000 | c.width);
        put32(kDrawHeight, 0xBBBB0000 | c.height);
        ctx.poll_budget = kBudget;
        // The colour is taken from the low word, 0x8000.
        ctx.r[4] = 0x00018000;
        run(f_0605BDB0);
        EXPECT_EQ(g_stores, (std::vector<Store>{{kEwdr, 0x8000, 2}, {kEwlr, 0, 2}, {kEwrr, c.ewrr, 2}}));
        EXPECT_EQ(get16(kEraseColour), 0x8000u);
        EXPECT_EQ(get16(kEraseWindowArgs + 8), c.y2);
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(ticks(), 1);
    }
}

TEST_F(Vdp1Setup, frame_change_mode_records_the_kind_interval_and_fbcr) {
    struct Case {
        u32 arg;
        u32 kind, erase, interval, fbcr_low;
    };
    // Bit 15 turns the erase off and the low 15 bits are the interval, so 0x8003 is interval 3
    // without erase. 0xFFFF and 0xFFFE are exceptions: they have kinds of their own and keep the
    // whole word as interval. Intervals 0 and 1 are kind 0 and add nothing to FBCR; the other
    // kinds set its low bits to 3.
    const Case cases[] = {
        {1, 0, 1, 1, 0},           {0, 0, 1, 0, 0},
        {0x8001, 0, 0, 1, 0},      {2, 1, 1, 2, 3},
        {0x8003, 1, 0, 3, 3},      {0x7FFF, 1, 1, 0x7FFF, 3},
        {0xFFFF, 2, 0, 0xFFFF, 3}, {0xFFFE, 3, 0, 0xFFFE, 3},
        {0x8000, 0, 0, 0, 0},      {0x0001FFFF, 2, 0, 0xFFFF, 3},
    };
    // The FBCR image is ORed into the store: 16 with 3 gives 19.
    for (u32 base : {0u, 16u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.arg);
            g_stores.clear();
            put16(kFbcrImage, base);
            put32(kFrameChangeCounter, 5);
            put32(kFrameChangeRequest, 1);
            put32(kFrameChangeWait, 1);
            mark_saved();
            ctx.r[4] = c.arg;
            run(f_0605BDA8);
            EXPECT_EQ(get16(kChangeMode), c.arg & 0xFFFF);
            EXPECT_EQ(get16(kFrameChangeMode), c.kind);
            EXPECT_EQ(get32(kFrameChangeErase), c.erase);
            EXPECT_EQ(get32(kFrameChangeInterval), c.interval);
            EXPECT_EQ(g_stores, (std::vector<Store>{{kFbcr, base | c.fbcr_low, 2}}));
            // Setting the mode must not disturb a frame change in progress, so the counter,
            // request and wait keep their values.
            EXPECT_EQ(get32(kFrameChangeCounter), 5u);
            EXPECT_EQ(get32(kFrameChangeRequest), 1u);
            EXPECT_EQ(get32(kFrameChangeWait), 1u);
            expect_saved();
            EXPECT_EQ(ticks(), 0);
        }
    }
}

} // namespace
