// Mode 14's loop: the frame tail's ways out and start buttons, the per-frame
// block's frame points and scroll movement, the dispatch's ends, and the
// frame counters; run through both entries with the callees stood in.
#include "tests/recompiled/arcade/stv/late_modes/attract_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kPlayer1Pressed = 0x0606ED35, kPressed2 = 0x0606ED3A;
constexpr u32 kShips = 0x060BD9A2, kEvent = 0x060BDF98;

TEST_F(AttractTest, FrameTailWaysOutAndStarts) {
    struct Case {
        const char* name;
        u8 event, press1, press2;
        u16 ships;
        u32 grant1, grant2;
        u32 mode;            // mode_byte after the pass
        size_t status_calls; // play_status_service calls
        std::vector<u32> joined;
        u8 redraw;
    };
    const Case cases[] = {
        {"no press", 0, 0, 0, 0x30, 1, 1, 0, 0, {}, 0},
        {"player 1 granted", 0, 8, 0, 0x10, 1, 0, 10, 1, {0}, 1},
        {"player 1 not allowed here", 0, 8, 0, 0x20, 1, 1, 0, 0, {}, 0},
        {"player 1 refused", 0, 8, 0, 0x30, 0, 0, 0, 1, {}, 0},
        {"player 2 granted", 0, 0, 8, 0x20, 0, 1, 10, 1, {1}, 1},
        {"both granted", 0, 8, 8, 0x30, 1, 1, 10, 2, {0, 1}, 1},
        {"other bits pressed", 0, 0xF7, 0xF7, 0x30, 1, 1, 0, 0, {}, 0},
        {"board event wins over a start", 1, 8, 8, 0x30, 1, 1, 2, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put8(kSubModeByte, 26); // the frame tail alone
        put8(kEvent, c.event);
        put8(kPlayer1Pressed, c.press1);
        put8(kPressed2, c.press2);
        put16(kShips, c.ships);
        put16(0x06070C18, 0x0101);
        g_granted[0] = c.grant1;
        g_granted[1] = c.grant2;
        run_entry(f_0604FAD4, 1);
        EXPECT_EQ(get8(kModeByte), c.mode == 0 ? 0u : c.mode);
        EXPECT_EQ(calls_to(kStatusEntry).size(), c.status_calls);
        for (const Call& s : calls_to(kStatusEntry))
            EXPECT_EQ(s.r4, 0x06070C18u);
        std::vector<u32> joined;
        for (const Call& j : calls_to(0x06012E2A))
            joined.push_back(j.r4);
        EXPECT_EQ(joined, c.joined);
        EXPECT_EQ(calls_to(0x06012BF2).size(), c.joined.size());
        EXPECT_EQ(get8(0x060C1B88), c.redraw);
        if (c.mode != 0) {
            EXPECT_EQ(get8(kSubModeByte), 0u);
        }
        // A press of an allowed player clears its status byte before the services.
        const bool asked1 = c.event == 0 && (c.press1 & 8) && (c.ships & 0x10);
        EXPECT_EQ(get8(0x06070C18), asked1 ? 0u : 1u);
        // No VDP1 frame, no objects in a frame-tail-only pass.
        EXPECT_TRUE(calls_to(0x060588AC).empty());
        EXPECT_EQ(calls_to(0x0605DE0C).size(), 1u);
        TearDown();
    }
}

TEST_F(AttractTest, TailOnlyPassesCountFramesAndReadPeripherals) {
    put8(kSubModeByte, 255);
    put32(0x0608DB90, 0xFFFFFFFF);
    put32(0x060BD9A8, 7);
    put8(0x0606ED42, 0x80); // held, but the hold setting is off
    run_entry(f_0604FAD4, 3);
    EXPECT_EQ(get32(0x0608DB90), 2u);
    EXPECT_EQ(get32(0x060BD9A8), 10u);
    const auto reads = calls_to(0x0605DE0C);
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0].r4, 0x0608DB2Cu);
    EXPECT_EQ(reads[0].r5, 0x0608DB30u);
    EXPECT_EQ(order(),
              (std::vector<u32>{kFrameWait, 0x0605DE0C, kFrameWait, 0x0605DE0C, kFrameWait, 0x0605DE0C}));
}

TEST_F(AttractTest, PerFrameBlockPointsAndScrollMoves) {
    struct Case {
        u32 width, height;
        std::pair<i32, i32> clip, origin;
    };
    for (const Case& c : {Case{352, 224, {351, 223}, {176, 112}}, Case{320, 224, {319, 223}, {160, 112}}}) {
        SetUp();
        put32(0x0608DA88, c.width);
        put32(0x0608DA8C, c.height);
        put8(kSubModeByte, 5); // a waiting step that goes on to the per-frame block
        put32(late::kSequenceTimer, 0);
        const u32 view = kScrollBlock, velocity = p_stv::kSceneDrift;
        put32(view + 0, 0x7FFFFFFF);
        put32(velocity + 0, 0xFFFFFFFF); // wraps at 32 bits
        put32(view + 4, 0x00010000);
        put32(velocity + 4, 0x00008000);
        put32(view + 16, 5);
        put32(velocity + 8, 7);
        put32(view + 20, 0);
        put32(velocity + 12, 0x80000000);
        put16(view + 32, 0x7FFF);
        put32(velocity + 16, 0xFFFFFFFF); // -1: 0x7FFF + 1 kept to 16 bits
        put16(view + 34, 0x0003);
        put32(velocity + 20, 0x00010005);
        put16(0x0608DF0E, 9);
        run_entry(f_0604E6C8, 1);
        ASSERT_EQ(g_points.size(), 2u);
        EXPECT_EQ(g_points[0], c.clip);
        EXPECT_EQ(g_points[1], c.origin);
        EXPECT_EQ(get32(view + 0), 0x80000000u);
        EXPECT_EQ(get32(view + 4), 0x00008000u);
        EXPECT_EQ(get32(view + 16), 0xFFFFFFFEu);
        EXPECT_EQ(get32(view + 20), 0x80000000u);
        EXPECT_EQ(get16(view + 32), 0x8000u);
        EXPECT_EQ(get16(view + 34), 0xFFFEu);
        EXPECT_EQ(get16(0x0608DF0E), 0u);
        EXPECT_EQ(get16(late::kVdp2Dirty), 1u);
        EXPECT_EQ(order(),
                  (std::vector<u32>{0x060588AC, 0x06058AF4, 0x06058AB8, 0x0600DB78, 0x06005FC8, 0x06010460,
                                    0x06058954, 0x0601F498, 0x0601FCAA, kFrameWait, 0x0605DE0C}));
        EXPECT_EQ(calls_to(0x060588AC)[0].r4, 1u);
        TearDown();
    }
}

// An offset that is none of the table's ends the routine through the runtime
// at the base plus the offset.
TEST_F(AttractTest, UnknownOffsetLeavesThroughTheRuntime) {
    put8(kSubModeByte, 3);
    put16(late::kJumpTable + 6, 2);
    stand_in(0x0604E6FA, record<0x0604E6FA>);
    build_frame();
    ctx.pr = kReturn;
    f_0604E6C8(ctx);
    EXPECT_EQ(order(), (std::vector<u32>{0x0604E6FA}));
    EXPECT_EQ(ctx.r[14], late::kSequenceTimer);
    EXPECT_EQ(ctx.r[5], 92u);
}

// The loop polls at every call and at its backward jump; a pass of only the
// frame tail makes two calls and one jump back.
TEST_F(AttractTest, PollsAtCallsAndTheLoopTest) {
    put8(kSubModeByte, 26);
    put8(kModeByte, 14);
    run_entry(f_0604FAD4, 2);
    EXPECT_EQ(ticks(), 5);
}

} // namespace
} // namespace stv_test

namespace stv_test {
namespace {

using namespace p_stv;

// The loop-test entry: with another mode the frame comes down at once; with
// mode 14 it runs whole frames from the loop head.
TEST_F(AttractTest, LoopTestEntry) {
    put8(kModeByte, 10);
    run_entry(f_0604FBBC, 1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ticks(), 0);
    TearDown();
    SetUp();
    put8(kSubModeByte, 5);
    run_entry(f_0604FBBC, 2);
    EXPECT_EQ(calls_to(0x060588AC).size(), 2u);
    EXPECT_EQ(calls_to(kFrameWait).size(), 2u);
    EXPECT_EQ(get32(late::kSequenceTimer), 2u);
}

// The mode's own entry builds the frame that the loop test takes down: the
// main loop's registers and PR come back whatever the mode did with them.
TEST_F(AttractTest, ModeEntryKeepsTheMainLoopsRegisters) {
    for (u32 passes : {0u, 2u}) {
        SCOPED_TRACE(passes);
        SetUp();
        put8(kSubModeByte, 5);
        if (passes == 0) put8(kModeByte, 10);
        g_passes = passes ? passes : 1;
        ctx.r[15] = kStack;
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x5A5A0000u + u32(i);
        ctx.pr = kReturn;
        f_0604E6AC(ctx);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.pr, kReturn);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x5A5A0000u + u32(i)) << i;
        // Saved below the caller's stack in the prologue's order.
        for (int i = 14; i >= 8; i--)
            EXPECT_EQ(get32(kStack - 4 * u32(15 - i)), 0x5A5A0000u + u32(i)) << i;
        EXPECT_EQ(get32(kStack - 32), kReturn);
        EXPECT_EQ(calls_to(kFrameWait).size(), passes);
    }
}

} // namespace
} // namespace stv_test
